/*
 * Gives the graph screens their common actions, the month condition of a count and the closing
 * part of a cause print tab. finishCauseTab adds the sort boxes, buttons and note, and passes the
 * caller's print function through printButtons to the panel. The chosen button groups go back
 * through `choices`, for the caller to read when it prints.
 */
#include "workstats/GraphScreen.h"
#include "common/output/PrinterSetup.h"
#include "common/output/ScreenPrint.h"
#include "common/base/Screens.h"
#include "common/statistics/YearCompareGraph.h"
#include "core/LikeFilter.h"
#include "platform/Dialogs.h"

#include "workstats/StatScreenParts.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <QPrinter>

// An exact filter binds the value to the "?" in its own SQL. Otherwise the value is wrapped in
// percent signs, 5 becoming %5%, LikeCondition puts its binds into `out`, and its condition
// replaces "%1" in `within`.
YearFilter MonthCondition(const MonthFilter& filter, const QString& value) {
    if (!filter.contains)
        return {filter.sql, {value}};
    YearFilter out;
    out.sql = filter.within.arg(LikeCondition(filter.sql, QStringLiteral("%") + value + QStringLiteral("%"), &out.binds));
    return out;
}

GraphScreen::GraphScreen() = default;

// Defined here because the header only forward-declares QPrinter, and the unique_ptr needs the
// complete type to delete it.
GraphScreen::~GraphScreen() = default;

void GraphScreen::PRNBtnClick() { PrintFormImage(this); }

void GraphScreen::Btn_FilePrtClick() { SaveScreenImage(this); }

void GraphScreen::BtnSetupClick() {
    PrinterSetup(m_printer);
}

void GraphScreen::BtnCloseClick() { Screens::closeScreen(this); }

QWidget* GraphScreen::printButtons(const char* panelName, const char* const (&names)[4],
                                   std::function<void(ListOutputMode)> run) {
    const char* const all[5] = {panelName, names[0], names[1], names[2], names[3]};
    return StatParts::printButtons(all, this, std::move(run), [this] { BtnSetupClick(); }, [this] { BtnCloseClick(); });
}

QWidget* GraphScreen::finishCauseTab(QGroupBox* box, QVBoxLayout* v, QGridLayout* form, const QString& monthItem,
                                     const char* noteName, std::function<void(ListOutputMode)> run,
                                     CauseListChoices* choices) {
    using namespace StatParts;
    // The boxes go below whatever rows the caller has filled, so the conditions must be in the
    // form before this call.
    const QList<QButtonGroup*> radios =
        sortBoxes(this, form, form->rowCount(),
                  {{"RG_SORTITEM", QStringLiteral("정렬항목"), {QStringLiteral("분석코드"), monthItem}},
                   {"RG_SORTTYPE", QStringLiteral("정렬방법"), {QStringLiteral("오름차순"), QStringLiteral("내림차순")}},
                   {"RG_ALLAMT", QStringLiteral("전체합계"), {QStringLiteral("보이기"), QStringLiteral("감추기")}}});
    *choices = {radios[0], radios[1], radios[2]};
    choices->allAmount->button(1)->setChecked(true);
    v->addLayout(form);
    v->addWidget(printButtons("Panel14", {"BtnPRINT", "BtnPREVIEW", "BtnSetup1", "BtnCLOSE3"}, std::move(run)));
    v->addWidget(note(noteName, QStringLiteral("[주의]                   인쇄에서 증감건수와 증감율은 분석코드로 검색 "
                                               "할때만 정확히 표시됩니다.")));
    return printPage("TabSheet2", "Panel10", box);
}
