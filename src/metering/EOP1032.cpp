#include "metering/EOP1032.h"
#include "common/cause/CauseAnalysis.h"
#include "common/base/Screens.h"

using namespace Qt::StringLiterals;

const MonthGraphDecl& HoursMonthGraph() {
    static const MonthGraphDecl d = [] {
        MonthGraphDecl g;
        g.side = &Metering::Hours();
        g.analysis = &CauseAnalysis::OperatingHours();
        g.className = u"TEOP1032_F"_s;
        g.caption = u"월별 장비 가동시간 그래프 조회 프로그램"_s;
        g.heading = u"월별 가동시간 그래프 조회"_s;
        g.panelCaption = u"장비 가동시간  증감 원인분석"_s;
        g.lookupClass = u"TEop_Aly_F"_s;
        g.printMonthLookup = "SP_EOP_RMONTH";
        g.firstWidth = 80;
        g.monthWidth = 75;
        g.lastMonthWidth = 75;
        g.totalWidth = 80;
        g.causeTabTitle = u"월별 가동시간 증감원인 인쇄 "_s;
        g.graphTabTitle = u"월별 가동시간 그래프 인쇄 "_s;
        g.causeHeading = u"월별 장비 가동시간 원인분석"_s;
        g.causeTitles = {u"분석코드"_s,     u"전년도"_s,       u"당년도"_s,   u"가동월"_s,
                         u"전년가동시간"_s, u"당년가동시간"_s, u"증감원인"_s, u"대책"_s};
        g.prevLabel = u"전년가동시간: "_s;
        g.curLabel = u"당년가동시간: "_s;
        g.changeLabel = u"증감가동시간; "_s;
        g.graphHeading = u"월별 가동시간 그래프 인쇄"_s;
        g.graphChartNoun = u"가동시간"_s;
        g.causeTableHeader = {u"구분"_s, u"실 적"_s, u"비고"_s};
        return g;
    }();
    return d;
}

TEOP1032_F::TEOP1032_F() : MonthGraph(HoursMonthGraph()) {}

namespace {
const Screens::Registrar<TEOP1032_F> registrar;
} // namespace
