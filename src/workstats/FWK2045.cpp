#include "workstats/FWK2045.h"
#include "common/Screens.h"

using namespace Qt::StringLiterals;

namespace {
const Screens::Registrar<TFWK2045_F> registrar;

WorkYearGraphDecl declaration() {
    WorkYearGraphDecl d;
    d.className = u"TFWK2045_F"_s;
    d.caption = u"공종별 소요시간 그래프 조회 프로그램"_s;
    d.title = u"공종별 소요시간 그래프 조회"_s;
    d.printTitle = u"공종별 소요시간 그래프  인쇄"_s;
    d.measure = u"A.REQ_DT"_s;
    d.valueAxis = u"[소요시간]"_s;
    d.chartSuffix = u"년도["_s + d.title + u"]"_s;
    d.drillDown = false;
    d.querySlot = 45;
    d.printSlot = 46;
    // TFWK20451_F
    d.reportCaption = u"공종별 소요시간 그래프 인쇄 프로그램"_s;
    d.reportHeading = u"공종별 소요시간 그래프 인쇄"_s;
    d.reportChartTitle = u"공종별 소요시간 그래프"_s;
    return d;
}
} // namespace

TFWK2045_F::TFWK2045_F() : WorkYearGraph(declaration()) {}
