#pragma once
// The pieces the period screens of the store build their pages from: the period, the item code
// with its lookups and the item's name and size, the department that follows the code and the
// two sorts; the print buttons; the department boxes.
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

class MaskEdit;
class QButtonGroup;
class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QToolButton;
class QLabel;
class QLineEdit;
class QPrinter;
class QTabWidget;

struct PeriodInputs {
    MaskEdit* from = nullptr;
    MaskEdit* to = nullptr;
    QLineEdit* code = nullptr;
    QLabel* name = nullptr;
    QLabel* spec = nullptr;
    QComboBox* part = nullptr;
    QButtonGroup* sortItem = nullptr;
    QButtonGroup* sortType = nullptr;
};

// Object names of one page's inputs.
struct PeriodNames {
    const char *from, *to, *code, *lookup, *shortLookup, *name, *spec, *part, *sortItem, *sortType;
};

// The inputs into `form` from row `row` on: the period ("입/출고일자" from ~ to), the item code
// with its item and short-code lookups and the item's name and size, the department, and
// the sort boxes ("자재코드"/"품명", "오름차순"/"내림차순") at the right.
PeriodInputs AddPeriodInputs(QObject* owner, QGridLayout* form, int row, const PeriodNames& names,
                             const std::function<void()>& lookup, const std::function<void()>& shortLookup);

// The names of a query page's inputs.
const PeriodNames& QueryPageNames();

// The button panel Panel3 at the end of a query page's top band: "확인", "엑셀" and "종료" with
// their hints, each running its handler. Returns the Excel button.
struct QueryButtons {
    const char *ok, *excel, *close;
    std::function<void()> onOk, onExcel, onClose;
};
QToolButton* AddQueryButtons(QHBoxLayout* top, const QueryButtons& buttons);

// The name and size of the item whose code is typed (empty for no exact code).
void ShowItem(const QString& code, QLabel* name, QLabel* spec);

// Every department name once, in the order the table gives them, into each box; none chosen.
void FillDepartmentBoxes(const QList<QComboBox*>& boxes);

// The print page's buttons "인쇄", "미리보기", "셋업" and "종료" in a row, into `form` at `row`.
struct PrintHandlers {
    std::function<void()> print, preview, setup, close;
};
void AddPrintButtons(QGridLayout* form, int row, int span, const PrintHandlers& handlers,
                     const char* closeName = "BtnCLOSE1");

// Today as "yyyy-mm-dd".
QString TodayText();

// The base of the period screens: a query page's and a print page's inputs, the department
// following the code, the printer set-up and the close.
class StockPeriodScreen : public QWidget {
    Q_OBJECT
public:
    StockPeriodScreen();
    ~StockPeriodScreen() override;
    void BtnSETUPClick();
    void btnCloseClick();

protected:
    // The department box follows the code and, when asked, the item's name and size show; what
    // it sets runs the change handling again, which must not start another round.
    void followCode(const PeriodInputs& in, bool showItem);
    // After the pages are built: the query page's dates, code and department run `queryChanged`
    // with the input that changed; turning a page rounds its corners again; the screen is
    // maximised on its first page with its labels emptied, the four dates today and the
    // departments listed.
    void startPages(QTabWidget* pages, const std::function<void(QObject*)>& queryChanged);

    PeriodInputs m_q, m_p;
    bool m_selecting = false;

private:
    std::unique_ptr<QPrinter> m_printer;
};
