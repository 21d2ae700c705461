#pragma once
#include <QColor>
#include <QObject>
#include <QString>
#include <QStyledItemDelegate>
#include <memory>

class QWidget;
class QAbstractItemView;
class QTableView;
class QLineEdit;
class QTabWidget;

// The look and the input habits every screen and dialog shares: colours, rounded corners,
// focus colours, Enter to the next control, the wheel as the arrow keys, banded grid columns,
// the count line and the "#,##0" number text.
namespace Look {

inline const QColor ScreenBack{179, 255, 255};
inline const QColor PanelBack{205, 195, 254};
inline const QColor GridTitle{166, 202, 240}; // sky blue
inline const QColor Focused{255, 255, 0};     // yellow
inline const QColor Unfocused{166, 202, 240}; // sky blue
inline const QColor TitleText{255, 255, 0};
QColor hotLight();
// Column band n (0..3) of a grid: column index modulo 4. Some grids (the operator lists) show
// the first two bands the other way round.
enum class Bands { Usual, FirstTwoSwapped };
QColor band(int column, Bands bands = Bands::Usual);

constexpr int MinWidth = 800;
constexpr int MinHeight = 500;

// Rounded corners of the given radius; an edit also keeps its text 4 pixels inside.
void RoundControlCorners(QWidget* control, int radius);

// A screen's caption, least size and background, and its tab control "PageControl1" (tabs at
// the bottom) filling it; the caller adds the pages.
QTabWidget* ScreenPages(QWidget* screen, const QString& caption);

// " 총 [n] 건."
QString CountText(qint64 n);

// Money and quantities: "#,##0", halves rounded away from zero; a text that is not a number
// is returned as it is.
QString formatThousands(const QVariant& value);

// Focus colours and the Enter key on every edit, mask edit, combo box and check box below root.
// Enter moves the focus to the next control in tab order and is still seen by the control.
// A left input takes the given colour (the finders leave their boxes white).
void applyInputHabits(QWidget* root, const QColor& left = Unfocused);
// Colours one input as focused or left (also used when a control is created).
void paintFocus(QWidget* input, bool focused, const QColor& left = Unfocused);
// A disabled input shows its value in black as other text (not the toolkit's pale grey): the
// value is there to be read. Every input below applyInputHabits' root gets it.
void keepReadable(QWidget* input);
// Letters typed into the edit turn to upper case, the cursor staying where it was.
void typeUpperCase(QLineEdit* edit);

// While at least one holder is alive, a wheel notch is turned into Up (away from the user) or
// Down for the focused control, so grids move their cursor one row per notch.
class WheelAsArrows {
public:
    WheelAsArrows();
    ~WheelAsArrows();
    WheelAsArrows(const WheelAsArrows&) = delete;
    WheelAsArrows& operator=(const WheelAsArrows&) = delete;
};

// Bands a grid's columns; the listed money and quantity columns show "#,##0", the centred
// columns sit in the middle of their cells and dates read "yyyy-MM-dd".
class BandDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit BandDelegate(QList<int> numberColumns, QObject* parent = nullptr, Bands bands = Bands::Usual);
    ~BandDelegate() override;
    void setCentred(QList<int> columns);
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    friend void fitColumns(QTableView* grid);
    struct Measured;
    void measureAhead(const QTableView* grid);
    QList<int> m_numbers;
    QList<int> m_centred;
    Bands m_bands;
    std::unique_ptr<Measured> m_measured; // kept between fits while the grid's look stays
    bool m_fitting = false;
};

// The grid's columns fitted to their contents as QTableView::resizeColumnsToContents does; on a
// query list shown through a band delegate whose cells differ only by column and value, each
// distinct value of a column is measured once (a list's dates, months and flags repeat), and a
// list opened again with the same values (after a stamp, a toggle) measures none of them again;
// the texts of a list's new values are laid out together, on a few threads, before the view asks.
// A delegate derived from BandDelegate may change how a cell looks, not the text it shows.
void fitColumns(QTableView* grid);

// The grid habits of registration screens and lookups: banding, centred titles, whole rows,
// one current row, read only, codes, dates and times never cut off.
void setupGrid(QAbstractItemView* grid, const QList<int>& numberColumns = {}, Bands bands = Bands::Usual);

} // namespace Look
