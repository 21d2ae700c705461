// The two sides of the daily graph.
#include "common/base/Screens.h"
#include "metering/EOP1033.h"
#include "metering/FEG1033.h"

using namespace Qt::StringLiterals;

namespace {

// What both sides share: the year-month edits, the 31 days and the chart's look.
PeriodGraphDecl daily(const Metering::Side& side) {
    PeriodGraphDecl g;
    g.side = &side;
    g.periodKind = MaskEdit::YearMonth;
    g.period1 = side.objectName("ME_%1_YRMH1");
    g.period2 = side.objectName("ME_%1_YRMH2");
    g.periodLabel = u"검침년월"_s;
    g.hint1 = u" 전년도 년/월을 입력 하세요."_s;
    g.hint2 = u" 당년도 년/월을 입력 하세요."_s;
    g.missing1 = u"전년도 년/월을 입력후 작업하시요..."_s;
    g.missing2 = u"당년도 년/월을 입력후 작업하시요..."_s;
    g.periodColumn = side.column("YRMH");
    g.pointColumn = side.column("DAY");
    for (int d = 1; d <= 31; ++d) {
        const QString dd = QString::number(d).rightJustified(2, u'0');
        g.codes << dd;
        g.titles << dd + u"일"_s;
        g.legends << QString::number(d) + u"일"_s;
    }
    g.cornerTitle = u"구 분"_s;
    g.valueWidth = 35;
    g.chartType = 2;
    g.scheme = 2;
    g.bottomTitle = u"[일별]"_s;
    g.excelYears = u"년도 "_s;
    return g;
}

const DayGraphDecl& energy() {
    static const DayGraphDecl d = [] {
        DayGraphDecl day;
        PeriodGraphDecl& g = day.graph = daily(Metering::Energy());
        g.className = u"TFEG1033_F"_s;
        g.caption = u"일별 에너지 사용량 그래프 조회 프로그램"_s;
        g.heading = u"일별 에너지 사용량 그래프 조회"_s;
        g.nameCombo = u"CB_ENG_NM"_s;
        g.shownTitle = u"년도[일별 에너지 사용량 그래프]"_s;
        g.queryTitle = u"%1 ~ %2년도[%3 일별 에너지 사용량 그래프]"_s;
        g.printTab = u"그레프인쇄"_s;
        g.printHeading = u"일별 에너지 사용량 그래프 인쇄"_s;
        g.pperiod1 = u"ME_ENG_PYRMH1"_s;
        g.pperiod2 = u"ME_ENG_PYRMH2"_s;
        g.sortItems = {u"검침년월"_s, u"에너지명"_s, u"부서코드"_s};
        g.printChartTitle = u" 년도 일 에너지 사용량 그래프"_s;
        day.rate = true;
        day.plainPictureDialog = true;
        return day;
    }();
    return d;
}

const DayGraphDecl& hours() {
    static const DayGraphDecl d = [] {
        DayGraphDecl day;
        PeriodGraphDecl& g = day.graph = daily(Metering::Hours());
        g.className = u"TEOP1033_F"_s;
        g.caption = u"일별 장비 가동시간 그래프 조회 프로그램"_s;
        g.heading = u"일별 가동시간 그래프 조회"_s;
        g.nameCombo = u"CB_GEOP_NM"_s;
        g.shownTitle = u"년도[일별 장비 가동시간 그래프]"_s;
        g.queryTitle = u"%1 ~ %2년도[%3 일별 장비 가동시간 그래프]"_s;
        g.printTab = u"인쇄"_s;
        return day;
    }();
    return d;
}

const Screens::Registrar<TFEG1033_F> energyRegistrar;
const Screens::Registrar<TEOP1033_F> hoursRegistrar;

} // namespace

TFEG1033_F::TFEG1033_F() : DayGraph(energy()) {}

TEOP1033_F::TEOP1033_F() : DayGraph(hours()) {}
