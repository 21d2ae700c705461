#pragma once
#include "common/output/ListOutput.h"
#include "common/base/Look.h"

#include <QWidget>
#include <functional>
#include <memory>

class QButtonGroup;
class QGridLayout;
class QGroupBox;
class QPrinter;
class QVBoxLayout;

// The object names of one tab's inputs: the two years, the month, the category (a combo), the
// department with its lookup button and name label, and the month's lookup button (none: null).
struct MonthTabNames {
    const char* year1;
    const char* year2;
    const char* month;
    const char* category;
    const char* part;
    const char* partName;
    const char* partLookup;
    const char* monthLookup;
};

// A condition of the count on one input: `sql` with one "?", bound with the text (exact); or
// (contains) the column holding the text anywhere, its condition put in place of "%1" of `within`.
struct MonthFilter {
    QString sql;
    bool contains = true;
    QString within = QStringLiteral("%1");
};

struct YearFilter;
// The filter's condition on a value of its input.
YearFilter MonthCondition(const MonthFilter& filter, const QString& value);

// What the year-against-year graph screens share besides their graph: the screen print
// ("인쇄"), the screen picture ("이미지"), the printer set-up ("셋업") and closing ("종료").
class GraphScreen : public QWidget {
    Q_OBJECT
public:
    ~GraphScreen() override;

    void PRNBtnClick();
    void Btn_FilePrtClick();
    void BtnSetupClick();
    void BtnCloseClick();

protected:
    GraphScreen();
    // The button panel of a print tab: print, preview (each running `run`), set-up and close,
    // named in that order.
    QWidget* printButtons(const char* panel, const char* const (&names)[4], std::function<void(ListOutputMode)> run);
    // The end of a cause print tab whose box holds `v` with the conditions in `form`: the sort
    // item (the code or `monthItem`), direction and "전체합계" (hidden) boxes, the print buttons
    // running `run`, the note named `noteName`; the page around the box.
    struct CauseListChoices {
        QButtonGroup* sortItem;
        QButtonGroup* sortType;
        QButtonGroup* allAmount;
    };
    QWidget* finishCauseTab(QGroupBox* box, QVBoxLayout* v, QGridLayout* form, const QString& monthItem,
                            const char* noteName, std::function<void(ListOutputMode)> run, CauseListChoices* choices);

    // The graph print runs "확인" again with its own tab's inputs, which a good "확인" fills. A
    // "확인" that shows its query without filling them (no previous figure to compare, a month
    // that is no number) empties them when the user pressed it, so that the print refuses rather
    // than print the query before; while the print runs it, they are what is printed and stay.
    // The print sets this for the length of its "확인" (QScopedValueRollback).
    bool m_printRerun = false;

private:
    std::unique_ptr<QPrinter> m_printer;
    Look::WheelAsArrows m_wheel;
};
