#pragma once
#include "common/output/ListOutput.h"

#include <functional>
// The pieces the statistics and graph screens build their tabs from.
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QToolButton>
#include <functional>

enum class ListOutputMode;

class Chart;
class MaskEdit;
class QButtonGroup;
class QComboBox;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QTabWidget;
class QVBoxLayout;
class QGroupBox;
class QBoxLayout;
class StatGrid;
class QLabel;
class QLayout;
class QLineEdit;
class QWidget;

namespace StatParts {

template <class W> W* named(W* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// The screen as a maximisable child: its class name, caption, least size and background, and
// its page control with the tabs on the bottom edge (the pages in order).
QTabWidget* screenPages(QWidget* screen, const QString& className, const QString& caption,
                        const QList<QPair<QWidget*, QString>>& pages);

// The query page: a top band whose first panel holds the inputs in a grid, the rest below.
struct QueryPage {
    QWidget* page;
    QVBoxLayout* outer; // the top band, then what the screen adds
    QHBoxLayout* top;   // the input panel, then the title and button panels
    QGridLayout* form;  // the input panel's grid
};
QueryPage queryPage(const char* inputPanel);

// A button of the button panels, with its hint.
QToolButton* button(const char* name, const QString& text, const QString& hint = {});
// The same, pressing it runs the receiver's handler.
template <class R, class F>
QToolButton* button(const char* name, const QString& text, const QString& hint, R* receiver, F handler) {
    QToolButton* b = button(name, text, hint);
    QObject::connect(b, &QToolButton::clicked, receiver, handler);
    return b;
}
// Six buttons in the panel Panel3, two by three, at the end of `top`.
void placeButtons(QHBoxLayout* top, QToolButton* const (&buttons)[6]);
// The button panel Panel3 of the graph screens, two by three: 확인, 이미지, 셋업, 인쇄, 엑셀,
// 종료, each running the screen's handler of the same name. Returns the Excel button.
template <class R> QToolButton* graphButtons(QHBoxLayout* top, R* r) {
    QToolButton* b[] = {
        button("btnOk4", QStringLiteral("확인"),
               QStringLiteral(" 전년도와 당년도를 입력하고  버튼을 누르면 그래프가 화면에 출력됩니다."), r, &R::btnOk4Click),
        button("Btn_FilePrt", QStringLiteral("이미지"),
               QStringLiteral(" 현재 출력된 화면을 이미지 파일로 전환하는 작업을 수행 합니다."), r, &R::Btn_FilePrtClick),
        button("BtnSetup", QStringLiteral("셋업"), QStringLiteral(" 프린터를 인쇄 조건에 맞도록 셋업 하실수 있습니다."), r,
               &R::BtnSetupClick),
        button("PRNBtn", QStringLiteral("인쇄"), QStringLiteral(" 현재 출력된 화면을 인쇄하는 작업을 수행 합니다."), r,
               &R::PRNBtnClick),
        button("BtnExcel", QStringLiteral("엑셀"), {}, r, &R::BtnExcelClick),
        button("BtnClose", QStringLiteral("종료"), QStringLiteral(" 작업을 마치고 메인메뉴로 복귀합니다."), r, &R::BtnCloseClick),
    };
    placeButtons(top, b);
    return b[4];
}
// The chart panel Panel5 over the grid panel Panel6, into `column`.
void chartOverGrid(QBoxLayout* column, QWidget* chart, QWidget* grid);

// An editable combo box with fixed items; letters typed turn to upper case unless told otherwise.
QComboBox* combo(const char* name, const QStringList& items = {}, bool upperCase = true);
// A date edit ("9999-99-99") or a year edit ("9999") with its hint.
MaskEdit* dateEdit(const char* name);
MaskEdit* yearEdit(const char* name, const QString& hint);
// An upper-case code edit.
QLineEdit* codeEdit(const char* name, int maxLength = 20);
// Two inputs side by side with "~" between them.
QLayout* rangeRow(QWidget* from, QWidget* to);
// A code edit, its lookup button and the name label of the code.
QLayout* codeRow(QWidget* code, QWidget* lookup, QLabel* name);
// A titled box of radio buttons, the first checked; ids are the item indexes.
QButtonGroup* radioBox(QObject* owner, const char* name, const QString& title, const QStringList& items,
                       QGroupBox** box);
// A print tab: its condition box centred on the page (in the widget `area`).
QWidget* printPage(const char* name, const char* area, QGroupBox* box);
struct SortBox {
    const char* name;
    QString title;
    QStringList items;
};
// The radio boxes side by side over the form's two columns at `row`.
QList<QButtonGroup*> sortBoxes(QObject* owner, QGridLayout* form, int row, const QList<SortBox>& boxes);
// A word-wrapped note.
QLabel* note(const char* name, const QString& text);
// A coloured panel of the top band, and the title panel with its large yellow text.
QFrame* panel(const char* name);
QLabel* titlePanel(const char* name, const QString& text);

// The statistics grid StringGrid1, with its "셀정열:" radios placed in `form` at (row, 0) over
// `span` columns.
StatGrid* statGrid(QGridLayout* form, int row, int span);

// An input with its lookup button (if any) beside it.
QLayout* withButton(QWidget* input, QToolButton* lookup);
// The button panel of a print tab: "인쇄" and "미리보기" run the print in their mode, "셋업" and
// "종료" the screen's handlers; names in that order.
QWidget* printButtons(QObject* owner, const char* panel, const char* const (&names)[4],
                      const std::function<void(ListOutputMode)>& run, const std::function<void()>& setup,
                      const std::function<void()>& close);
// The chart Chartfx1 over the grid on the left, the cause-analysis panel (300 wide) on the right,
// below the top band of `outer`.
Chart* chartBesidePanel(QVBoxLayout* outer, QWidget* grid, QWidget* panel);

// The reception categories and the processing states the screens offer.
const QStringList& Categories();
const QStringList& States();

// The reception categories of the work orders (or the first column of another statement) into
// each combo box, as the database gives them, each once; none chosen.
void fillCategories(const QList<QComboBox*>& combos,
                    const QString& statement = QStringLiteral("SELECT DISTINCT ACCP_NM FROM TF_WK_INOUT"));
// The condition labels of a work graph report: the years (when the first is given), the month
// (when given), the category and the department's name, or "인쇄조건 : 전체" without both.
QStringList graphConditions(const QString& year1, const QString& year2, const QString& month,
                            const QString& category, const QString& partName);
// The same with the noun of the years and month ("공사": "공사년도 : ", "  공사월 : "), the named
// conditions given (title, text) and "인쇄조건 : 전체" when `all`.
QStringList graphConditions(const QString& noun, const QString& year1, const QString& year2, const QString& month,
                            const QList<QPair<QString, QString>>& named, bool all);
// The button panel of a print tab (panel, 인쇄, 미리보기, 셋업, 종료 by name): print and
// preview run `run` with their mode.
QWidget* printButtons(const char* const (&names)[5], QObject* context, std::function<void(ListOutputMode)> run,
                      std::function<void()> setup, std::function<void()> close);

// The checks of a query in order: the first that fails shows its box (caption "오류") and takes
// the focus to its input; false then.
struct InputCheck {
    bool failed;
    QWidget* input;
    QString message;
};
bool passChecks(const QList<InputCheck>& checks);

// Empties every edit, mask edit and combo box below the root.
void ClearInputs(QWidget* root);
// Rounded corners: radius 20 for the named panels, 10 for the named inputs.
void RoundCorners(QWidget* root, const QStringList& panels, const QStringList& inputs);

} // namespace StatParts
