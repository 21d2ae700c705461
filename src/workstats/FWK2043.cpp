#include "workstats/FWK2043.h"
#include "common/Screens.h"

using namespace Qt::StringLiterals;

namespace {
const Screens::Registrar<TFWK2043_F> registrar;

WorkYearGraphDecl declaration() {
    WorkYearGraphDecl d;
    d.className = u"TFWK2043_F"_s;
    d.caption = u"공종별 작업건수 그래프조회 프로그램"_s;
    d.title = u"공종별 작업건수 그래프 조회"_s;
    d.printTitle = u"공종별 작업건수 그래프  인쇄"_s;
    d.valueAxis = u"[작업건수]"_s;
    d.chartSuffix = u"년도[공종별 작업건수 그래프]"_s;
    d.drillDown = true;
    d.querySlot = 43;
    d.printSlot = 44;
    // TFWK20431_F
    d.reportCaption = u"공종별 작업건수 그래프 인쇄 프로그램"_s;
    d.reportHeading = u"공종별 작업건수 그래프 인쇄"_s;
    d.reportChartTitle = u"공종별 작업건수 그래프"_s;
    return d;
}
} // namespace

TFWK2043_F::TFWK2043_F() : WorkYearGraph(declaration()) {}
