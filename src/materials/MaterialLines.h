#pragma once
// What the material-usage and barcode receiving screens share beyond the grid of lines: their
// window, the period lists of the query and print tabs, the printout, the item finder, the
// keys refused before a mode is chosen.
#include "common/lines/LineScreen.h"
#include "common/output/ListOutput.h"

#include <QDate>
#include <memory>

#include <QList>
#include <functional>
#include <QSqlRecord>
#include <QString>
#include <QStringList>

class MaskEdit;
class QButtonGroup;
class QLabel;
class QPrinter;
class QSqlQueryModel;
class QToolButton;
class QLineEdit;
class QTabWidget;
class QVBoxLayout;

// One code filter of a period tab: its edit, its lookup button and the name label.
struct PeriodCode {
    const char* edit;
    const char* lookup;
    const char* name;
    QString caption;
};

// The controls of a query or print tab.
struct PeriodTab {
    QWidget* page = nullptr;
    QVBoxLayout* outer = nullptr; // below the condition panel: the grid of a query tab
    MaskEdit* from = nullptr;
    MaskEdit* to = nullptr;
    QList<QLineEdit*> codes;
    QList<QLabel*> names;
    QButtonGroup* sortItem = nullptr;
    QButtonGroup* sortType = nullptr;
};

struct PeriodTabDecl {
    const char* page;           // "TabSheet2"
    QString title;              // the title panel
    const char* dates[2];
    QString dateCaption;        // "접수일자"
    QList<PeriodCode> codes;
    const char* sortItem;       // "RG_SORTITEM"
    QStringList sortItems;
    const char* sortType;       // "RG_SORTTYPE"
    // The buttons of the tab: (object name, caption).
    QList<QPair<const char*, QString>> buttons = {};
};

// Builds the tab; the lookups of the codes and then the buttons run the actions, in order.
PeriodTab BuildPeriodTab(QWidget* owner, const PeriodTabDecl& decl, const QList<std::function<void()>>& actions);

// The period of a tab checked: false after a beep, the message and the focus on the first date.
bool CheckPeriod(const PeriodTab& tab, const QString& message);

// " AND <column> LIKE ?" with "%" around the trimmed text, for each filled code edit.
void AddCodeFilters(const PeriodTab& tab, const QStringList& columns, QString* sql, QVariantList* binds);

// The item finder of the line grids, several rows at a time; the rows selected when it closed
// with OK.
QList<QSqlRecord> PickItems(const QString& codeLabel, const QString& nameLabel, int topHeight,
                            const QString& caption = QStringLiteral("자재 아이템 검색"));

// The look of both screens' windows: caption, least size, screen colour, the page control with
// its tabs on the bottom edge.
QTabWidget* LineScreenPages(QWidget* screen, const QString& caption, const QList<QPair<QWidget*, QString>>& pages);

// Today as the date edits show it, and a typed whole number or the fallback.
inline QString TodayText() { return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")); }
inline int WholeOr(const QString& text, int fallback) {
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? n : fallback;
}

// The columns of a period list: text columns but for one number column in the given format;
// widths in characters for the report, fixed sheet widths (0 fitted) for the Excel list.
QList<ListColumn> PeriodListColumns(const QStringList& titles, const QList<int>& chars, int numberColumn,
                                    const QString& format, const QList<double>& sheetWidths = {});

struct MaterialLineDecl {
    const LineScreenDecl* lines;
    QString caption;       // the window's
    QString inputTitle;    // the entry page's title panel
    QStringList modes;     // the three mode captions
    PeriodTabDecl query, print;
    // The lookups of each tab's codes: (dialog class, caller slot).
    QList<QPair<QString, int>> queryLookups, printLookups;
    QStringList listTitles;
    const char* listModel; // the period list's name
    QString periodMessage; // the box of a period that is no dates
};

class MaterialLineScreen : public LineScreen {
    Q_OBJECT
public:
    explicit MaterialLineScreen(const MaterialLineDecl& decl);
    ~MaterialLineScreen() override;

    virtual void btnOkClick() = 0;
    virtual void BTN_EXCELClick() = 0;
    // "종료": closes the screen.
    virtual void BtnCLOSE1Click();
    // "인쇄" and "미리보기" of the print tab; false when nothing was printed.
    bool BtnPREVIEW1Click(ListOutputMode mode, const QString& pdfPath = {});
    void BtnSETUP1Click();
    virtual ListSpec reportSpec() const = 0;
    QSqlQueryModel* listed() const { return m_list; }

protected:
    // The statement of a tab's period list with its bound values; false after the period's box.
    virtual bool listStatement(const PeriodTab& tab, QString* sql, QVariantList* binds) const = 0;
    // Opens the tab's list; false when the period is wrong or the statement failed.
    bool openList(const PeriodTab& tab);
    // The pages, the entry page made of the screen's header (its panel's grid) over the mode
    // buttons and the grid of lines.
    void setPages(QWidget* header);
    void ClearInputs() override;
    QList<QSqlRecord> pickItems() override;
    void modeZeroKey() override;
    MaskEdit* dateEdit() const override { return m_date; }
    bool eventFilter(QObject* watched, QEvent* event) override;

    const MaterialLineDecl& m_md;
    MaskEdit* m_date = nullptr;      // the header's date the lines are kept under
    PeriodTab m_query, m_print;
    QSqlQueryModel* m_list = nullptr;
    QTabWidget* m_pages = nullptr;
    QToolButton* m_excel = nullptr;
    QLineEdit* m_seq = nullptr;      // the number edit the grid's refused keys send the focus to
    QList<QWidget*> m_keyInputs;     // header inputs that refuse keys before a mode is chosen
    QWidget* m_keyFocus = nullptr;   // where their refusal sends the focus
    bool m_clearing = false;

private:
    std::unique_ptr<QPrinter> m_printer;
};
