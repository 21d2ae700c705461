#include "construction/FCT3101.h"
#include "common/base/Screens.h"

using namespace Qt::StringLiterals;

namespace {

const Screens::Registrar<TFCT3101_F> registrar;

// The works with their contractor; a work whose contractor is missing is counted and listed all
// the same, under an empty contractor name.
const QString Source = u"TF_CST_MNGMT A LEFT OUTER JOIN TF_CUSTOM B ON A.CUST_CD = B.CUST_CD"_s;

// The contractor is joined by its key, so at most one row per work: the groupings that show no
// contractor name count the works alone.
WorkGrouping grouping(const QString& item, const QString& column, const QString& suffix = {}) {
    WorkGrouping g = WorkGrouping::byColumn(item, column, Source, suffix);
    if (!column.startsWith(u"B."_s))
        g.source = u"TF_CST_MNGMT A"_s;
    return g;
}

} // namespace

WorkCountDecl TFCT3101_F::declaration() {
    WorkCountDecl d;
    d.className = u"TFCT3101_F"_s;
    d.caption = u"공종별 월 공사 건수 조회 프로그램"_s;
    d.title = u"공종별 월 공사건수 조회"_s;
    d.okButton = "btnOk";
    d.closeButton = "BtnCLOSE";
    d.labelTitles = {u"월별"_s};
    d.labelWidths = {100};
    d.countWidth = 50;
    d.totalWidth = 65;
    // Under the name groupings a row's drill-down lists the works of that name.
    d.groupings = {grouping(u"공사월"_s, u"A.CST_MONTH"_s, u"월"_s), grouping(u"업체명"_s, u"B.CUST_NM"_s),
                   grouping(u"공사명"_s, u"A.CST_NM"_s)};
    d.drillHeading = u"DB정보[공사명]"_s;
    d.drillNote = u"A.CST_NM"_s;

    d.columns = StatColumns{};
    d.columns.pivot = u"A.MNG_CODE"_s;
    for (int n = 1; n <= 18; ++n)
        d.columns.codes << u"MNG-"_s + QString::number(n);
    d.columns.titleTable = u"TF_CSTMNG_TY"_s;
    d.columns.titleKey = u"MNG_CODE"_s;
    d.columns.titleColumn = u"MNG_NM"_s;
    d.source = Source;
    d.dateColumn = u"A.IN_DATE"_s;
    d.textDates = true; // start dates are texts, compared as typed
    d.dateLabel = u"공사일자"_s;
    d.fromName = "ME_QCST_DT1";
    d.toName = "ME_QCST_DT2";
    d.gridHint = u"  숫자에 마우스로 클릭하면 공사명과 공사 횟수를 확인할 수 있습니다."_s;

    d.filters = {
        CountFilter{.label = u"업체코드"_s,
                    .name = "ED_QCUST_CD",
                    .column = u"A.CUST_CD"_s,
                    .items = {},
                    .initial = {},
                    .lookupClass = u"TCUST_CD_F"_s,
                    .slot = 33,
                    .lookupButton = "Sp_QCUST_CD",
                    .nameLabel = "LB_QCUST_NM",
                    .nameTable = u"TF_CUSTOM"_s,
                    .nameKey = u"CUST_CD"_s,
                    .nameColumn = u"CUST_NM"_s,
                    .excelTitle = u"업체명 : "_s,
                    .excelColumn = 6,
                    .itemsStatement = {}},
        CountFilter{.label = u"공사코드"_s,
                    .name = "ED_QCST_CODE",
                    .column = u"A.CST_CODE"_s,
                    .items = {},
                    .initial = {},
                    .lookupClass = u"TCST_CODE_F"_s,
                    .slot = 8,
                    .lookupButton = "SP_QCST_CODE",
                    .nameLabel = "LB_QCST_NM",
                    .nameTable = u"TF_CST_MNGMT"_s,
                    .nameKey = u"CST_CODE"_s,
                    .nameColumn = u"CST_NM"_s,
                    .excelTitle = u"공사명 : "_s,
                    .excelColumn = 1,
                    .itemsStatement = {}},
    };

    d.emptyDisablesExcel = true;
    d.excel.dateColumn = 8;
    d.excel.subtitleSize = 12;
    d.excel.titleSize = 12;
    d.excel.titleHeight = 20;
    d.excel.redTotals = true;
    d.excel.marginLeft = 50;
    d.excel.marginRight = 30;
    d.excel.zoom = 70;
    d.excel.windowZoom = 85;
    return d;
}

TFCT3101_F::TFCT3101_F() : WorkCountScreen(declaration()) {}
