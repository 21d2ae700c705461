#include "metering/FEG1032.h"
#include "common/cause/CauseAnalysis.h"
#include "common/base/Screens.h"

using namespace Qt::StringLiterals;

const MonthGraphDecl& EnergyMonthGraph() {
    static const MonthGraphDecl d = [] {
        MonthGraphDecl g;
        g.side = &Metering::Energy();
        g.analysis = &CauseAnalysis::EnergyUsage();
        g.className = u"TFEG1032_F"_s;
        g.caption = u"월별 에너지 사용량 그래프 조회 프로그램"_s;
        g.heading = u"월별 에너지 사용량 그래프 조회"_s;
        g.panelCaption = u"에너지 사용량  증감 원인분석"_s;
        g.lookupClass = u"TEng_Aly_F"_s;
        g.printMonthLookup = "SP_AS_RMONTH";
        g.departmentSlots = {26, 27, 39};
        g.monthMissing = u"에너지 사용월 을 입력후 작업하시요..."_s;
        g.causeTabTitle = u"월별 에너지 사용량 증감원인 인쇄 "_s;
        g.graphTabTitle = u"월별 에너지 사용량 그래프 인쇄"_s;
        g.causeHeading = u"월별 에너지 사용량 원인분석"_s;
        g.causeTitles = {u"분석코드"_s, u"전년도"_s,   u"당년도"_s, u"검침월"_s,   u"전년사용량"_s,
                         u"당년사용량"_s, u"증감원인"_s, u"대책"_s,   u"전년금액"_s, u"당년금액"_s};
        g.prevLabel = u"전년사용량: "_s;
        g.curLabel = u"당년사용량: "_s;
        g.changeLabel = u"증감사용량; "_s;
        g.graphHeading = u"월별 에너지 사용량 그래프 인쇄"_s;
        g.graphChartNoun = u"에너지 사용량"_s;
        g.causeTableHeader = {u"구분"_s, u"사용량"_s, u"금액"_s};
        g.excelUnit = u"㎥"_s;
        return g;
    }();
    return d;
}

TFEG1032_F::TFEG1032_F() : MonthGraph(EnergyMonthGraph()) {}

namespace {
const Screens::Registrar<TFEG1032_F> registrar;
} // namespace
