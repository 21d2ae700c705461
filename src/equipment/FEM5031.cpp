/*
 * Describes to the shared count screen how to count A/S rows per equipment and work type over a
 * period, with filters by name, class and state and a drill-down to the memos. The constructor
 * passes this declaration to WorkCountScreen, which does the querying and display. TFEM5032_F
 * starts from the same declaration and replaces its titles, groupings and sheet layout, so a
 * change to the source, filters or date column here reaches that screen too.
 */
#include "equipment/FEM5031.h"
#include "equipment/AsStats.h"
#include "workstats/StatScreenParts.h"
#include "common/base/Screens.h"

using namespace Qt::StringLiterals;

namespace {
// Works through its constructor during static initialisation, so no other line refers to it.
const Screens::Registrar<TFEM5031_F> registrar;
}

// Static because it runs while the base class is still being constructed, before the screen's own
// members exist.
WorkCountDecl TFEM5031_F::declaration() {
    WorkCountDecl d;
    d.className = u"TFEM5031_F"_s;
    d.caption = u"장비별 A/S건수 자료조회 프로그램"_s;
    d.title = u"장비별 AS건수 조회"_s;
    d.okButton = "btnOk2";
    d.closeButton = "BtnCLOSE4";
    d.labelTitles = {u"장비코드"_s, u"기기명"_s, u"분류"_s};
    d.labelWidths = {80, 130, 60};
    d.countWidth = 60;
    d.totalWidth = 65;
    // A row is an equipment under one of its names; the sort item only orders the rows. The
    // drill-down takes the rows of the code that this name's row counted.
    WorkGrouping equipment;
    equipment.key = u"B.FEQ_CODE"_s;
    equipment.moreKeys = {u"B.FEQ_NM"_s, u"B.FEQ_DV"_s};
    equipment.labels = {u"X.K"_s, u"X.K1"_s, u"X.K2"_s};
    equipment.drillKey = u"A.FEQ_CODE"_s;
    equipment.moreDrillKeys = {u"B.FEQ_NM"_s};
    equipment.drillSource = AsStats::WithEquipment;
    const QStringList items{u"장비코드"_s, u"기기명"_s, u"장비분류"_s};
    // The three groupings differ in caption and order alone: i = 1 gives 기기명 sorted by X.K1, with
    // the same keys and labels as the others.
    for (int i = 0; i < 3; ++i) {
        equipment.item = items[i];
        equipment.order = equipment.labels[i];
        d.groupings << equipment;
    }
    d.drillHeading = AsStats::DrillHeading;
    d.drillNote = AsStats::Memo;
    d.columns = AsStats::WorkTypes();
    // The A. and B. prefixes in the keys, filters and date column are aliases of this source, so a
    // replacement has to provide both.
    d.source = AsStats::WithEquipment;
    d.dateColumn = u"A.AS_DATE"_s;
    d.dateLabel = u"정비일자"_s;
    d.dateMessage = u"정비 일자를 정확하게 지정후 작업하세요..."_s;
    d.dateCaption = u"정비일자 점검"_s;
    d.fromName = "Ed_AS_DATE1";
    d.toName = "ED_AS_DATE2";

    // The names and classes offered are the register's, each once; both match exactly.
    auto registerList = [](const QString& label, const char* name, const QString& column) {
        CountFilter f;
        f.label = label;
        f.name = name;
        f.column = u"B."_s + column;
        f.upperCase = false;
        f.itemsStatement = u"SELECT "_s + column + u" FROM TF_EQM_STD"_s;
        return f;
    };
    CountFilter state;
    state.label = u"처리구분"_s;
    state.name = "CB_TRANS_DIV";
    state.column = u"A.TRANS_DIV"_s;
    state.items = StatParts::States();
    state.initial = u"완료"_s;
    d.filters = {registerList(u"기기명"_s, "Ed_FEQ_NM", u"FEQ_NM"_s),
                 registerList(u"장비분류"_s, "ED_FEQ_DV", u"FEQ_DV"_s), state};

    d.excel.dateColumn = 8;
    d.excel.widths = {{1, 15}, {2, 23}, {3, 15}};
    d.excel.marginLeft = 47.6;
    d.excel.marginRight = 28;
    d.excel.marginBottom = 31;
    return d;
}

TFEM5031_F::TFEM5031_F() : WorkCountScreen(declaration()) {}
