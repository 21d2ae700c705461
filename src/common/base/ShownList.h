#pragma once
// A list screen's grid shown straight from its list model: the grid's columns pick the list's
// fields and give each the screen's text (a figure in its format, a date, a code as it stands),
// cell by cell as the view asks, so no copy of the rows is ever made and a list of any length
// keeps what its model keeps. The rest of a long list is read beside the window, a slice per
// turn of the event loop, so opening it, scrolling it to its end or totalling it never freezes
// the window; rows the view reaches before they are read show blank until they come.
#include <QAbstractTableModel>
#include <QColor>
#include <QElapsedTimer>
#include <QFont>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTableView>
#include <QTimer>
#include <functional>
#include <utility>

class QButtonGroup;
class QLabel;
class QGroupBox;
class QSqlQueryModel;

// One column of the grid: the list's field it shows and how.
struct ShownColumn {
    ShownColumn(int shownField = -1, const QString& pattern = {},
                std::function<QString(const QVariant&)> own = {})
        : field(shownField), format(pattern), text(std::move(own)) {}
    int field;                                       // the list's column; -1: always blank
    QString format;                                  // a figure's NumberFormat pattern ("#,##0")
    std::function<QString(const QVariant&)> text;    // the screen's own text, where no pattern serves
};

class ShownListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    ShownListModel(QAbstractItemModel* rows, const QStringList& titles, QObject* parent = nullptr);

    // The grid's columns, in its order; the list's field types name each column's kind (its
    // title's CellKindRole) for the grid's exports.
    void setColumns(const QList<ShownColumn>& columns);
    const QList<ShownColumn>& columns() const { return m_columns; }
    QAbstractItemModel* rows() const { return m_rows; }
    // Shows another list (a screen that shows its printout's rows in the grid).
    void setRows(QAbstractItemModel* rows);

    // The "셀정열" choice: every cell placed (0 left, 1 centred, 2 right) and, with `bold`, bold;
    // -1 (the start) leaves the cells as the style has them.
    void setAlignmentChoice(int choice, bool bold = true);
    // Each row of the list in order as it is read (the first ones at once, the rest beside the
    // window), then `done` once the last has come: how a screen totals its list. A new open of
    // the list forgets them.
    void walkRows(std::function<void(int row)> each, std::function<void()> done);
    // True once every row of the list is read.
    bool wholeRead() const;
    // Waits until every row of the list is read and walked (the walk's `done` has run), the window
    // painting meanwhile and a notice shown after a second: what an export then takes from the list
    // and from the totals its walk makes is of one moment. False when the program is ending or the
    // list went (its connection closed).
    bool settle();
    // The text a cell shows, read whatever its row (as code and exports read it).
    QString shownText(int row, int column) const;
    // The text of a column's value as the grid shows it.
    QString textOf(int column, const QVariant& value) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // While a view paints, a row far past those read waits for the reading instead of reading
    // up to it on the window's thread.
    void setPainting(bool painting) { m_painting = painting; }
    // True when the view asked for rows not read yet since it was last asked.
    bool takeWaited() { return std::exchange(m_waited, false); }
    // The blank lines the grid shows before its first list (1, as a string grid has), and
    // whether a list that finds nothing keeps the lines shown before it.
    void setLeastRows(int rows, bool keepLines = true);
    // The grid's font, which the alignment choice makes bold.
    QFont boldFont;

signals:
    // The whole list has been read (after each open).
    void rowsRead();
    // The list was let go because the connection closed (a backup, a restore): the grid keeps no
    // lines of it, and the screen drops what it shows of it (its count, its totals).
    void released();

private:
    void attach(QAbstractItemModel* rows);
    void takeShape();
    void startReading();
    void readSlice();
    void walkTo(int held);
    int heldRows() const;
    bool isFar(int row) const;

    QPointer<QAbstractItemModel> m_rows;
    QStringList m_titles;
    QList<ShownColumn> m_columns;
    QList<bool> m_number;         // the column's field is a number (written with every digit)
    QList<int> m_kinds;           // CellKind of each column, from its field
    int m_least = 1;
    int m_floor = 1;              // blank rows kept when a list finds none, as string grids keep them
    int m_align = -1;
    bool m_bold = true;
    bool m_keepLines = true;
    bool m_painting = false;
    mutable bool m_waited = false;
    int m_walked = 0;             // rows handed to the walk so far
    int m_shownHeld = 0;          // rows read when the view was last told
    std::function<void(int)> m_each;
    std::function<void()> m_done;
    QTimer m_reader;
};

// The grid of a shown list: paints only what is read, and reads on beside the window.
class ShownListView : public QTableView {
    Q_OBJECT
public:
    explicit ShownListView(QWidget* parent = nullptr);
    ShownListModel* list() const { return qobject_cast<ShownListModel*>(model()); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // After a second of rows shown blank while they are read, a notice over the grid says so.
    void noteWaiting(bool waiting);

    QPointer<QLabel> m_notice;
    QElapsedTimer m_waiting;
};

// The grid `name` of a list: its columns' titles and widths (pixels), banded, one 20-pixel line
// per row, on `ground` (invalid: the style's), showing `rows` through a ShownListModel.
ShownListView* NewShownList(const QString& name, QAbstractItemModel* rows, const QStringList& titles,
                            const QList<int>& widths, const QColor& ground);

// The "셀정열" radios RB1_Left ("오른쪽"), RB1_Center ("중앙", checked) and RB1_Right ("왼쪽") of a
// shown list: each places the cells when clicked, the texts on the side opposite to its caption.
QGroupBox* ShownAlignmentChoice(ShownListView* grid, QButtonGroup** group);
