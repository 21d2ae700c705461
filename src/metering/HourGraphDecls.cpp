// The two sides of the hourly graph.
#include "common/base/Screens.h"
#include "metering/EOP1035.h"
#include "metering/FEG1035.h"

using namespace Qt::StringLiterals;

namespace {

// What both sides share: the day edits, the 24 hours and the chart's look.
PeriodGraphDecl hourly(const Metering::Side& side) {
    PeriodGraphDecl g;
    // Keeps the address, not a copy, so the side passed in must outlive the declaration; a
    // temporary would leave the pointer dangling.
    g.side = &side;
    g.periodKind = MaskEdit::Date;
    g.period1 = u"ME_MT_Date1"_s;
    g.period2 = u"ME_MT_Date2"_s;
    g.periodLabel = u"검침일자"_s;
    // The first message belongs to the earlier day, the second to the current day, matching
    // period1 and period2.
    g.missing1 = u"전년도 년/월일을 입력후 작업하시요..."_s;
    g.missing2 = u"당년도 년/월일을 입력후 작업하시요..."_s;
    g.periodColumn = u"MT_DATE"_s;
    g.pointColumn = side.time();
    // The three lists run in parallel, with the hour as the index. Hour 7 gives "07:00" as code
    // and title but "7:00" as legend.
    for (int h = 0; h < 24; ++h) {
        const QString hh = QString::number(h).rightJustified(2, u'0') + u":00"_s;
        g.codes << hh;
        g.titles << hh;
        g.legends << QString::number(h) + u":00"_s;
    }
    g.cornerTitle = u" 시간별"_s;
    g.valueWidth = 40;
    g.chartType = 1;
    g.scheme = 0;
    g.bottomTitle = u"[시간별]"_s;
    g.excelYears = u" 년도 "_s;
    return g;
}

HourAdviceDecl advice(const char* stem, const char* minuteEdit, const char* timeButton,
                      const char* reloadButton, const QTime& rollAt, const QString& amount) {
    // The file and dialog names are built from the stem: "Elc" gives "ElcGrpOut.TXT" and
    // "TElcGrpOut_F".
    HourAdviceDecl a;
    a.minuteFile = QString::fromLatin1(stem) + u"GrpOut.TXT"_s;
    a.minuteEdit = minuteEdit;
    a.timeButton = timeButton;
    a.reloadButton = reloadButton;
    a.timeDialog = u"T"_s + QString::fromLatin1(stem) + u"GrpOut_F"_s;
    a.rollAt = rollAt;
    a.amount = amount;
    return a;
}

const HourGraphDecl& energy() {
    // Built once, at the first call, and then shared by reference; HourGraph takes its declaration
    // by value, so a screen moves from its own copy and leaves this one intact.
    static const HourGraphDecl d = [] {
        HourGraphDecl h;
        // The reference binds to h.graph after the assignment, so the lines below change the
        // declaration itself and not a copy.
        PeriodGraphDecl& g = h.graph = hourly(Metering::Energy());
        g.className = u"TFEG1035_F"_s;
        g.caption = u"시간별 에너지 사용량 그래프 조회 프로그램"_s;
        g.heading = u"시간별 사용량 그래프 조회"_s;
        g.nameCombo = u"CB_ENG_NM"_s;
        g.shownTitle = u"년도[시간별 에너지 사용량 그래프]"_s;
        g.queryTitle = u"%1 ~ %2년도 시간별[ %3] 사용량 그래프"_s;
        g.printTab = u"그래프인쇄"_s;
        g.printHeading = u"시간별 에너지 사용량 그래프 인쇄"_s;
        g.pperiod1 = u"ME_MT_PDate1"_s;
        g.pperiod2 = u"ME_MT_PDate2"_s;
        g.sortItems = {u"검침일지"_s, u"에너지명"_s};
        g.printChartTitle = u" 년도 시간별 에너지 사용량 그래프"_s;
        h.advice = advice("Elc", "ElcGrpOut", "ElcOutTime", "ElcOutOpen", QTime(0, 2, 0), u"사용량"_s);
        h.advice.timerCaption = u"타이머 On/Off"_s;
        h.advice.soundHint =
            u" 에너지 사용량 업데이트를 알리는 알람음을 9가지중 에서 선택하여 설정 하실수 있습니다."_s;
        // The hours side leaves this at false, so its Excel form has no name cell.
        h.excelNameCell = true;
        return h;
    }();
    return d;
}

const HourGraphDecl& hours() {
    static const HourGraphDecl d = [] {
        HourGraphDecl h;
        PeriodGraphDecl& g = h.graph = hourly(Metering::Hours());
        g.className = u"TEOP1035_F"_s;
        // The operating-hours screen has always carried this caption.
        g.caption = u"일별 에너지 사용량 그래프 조회 프로그램"_s;
        g.heading = u"시간별 가동시간 그래프 조회"_s;
        g.nameCombo = u"CB_GEOP_NM"_s;
        g.shownTitle = u"년도[시간별 장비 가동시간 그래프]"_s;
        g.queryTitle = u"%1 ~ %2년도[%3 시간별 장비 가동시간 그래프]"_s;
        // The only print setting given on this side; the energy side also sets a print heading,
        // two print day edits, sort items and a print chart title.
        g.printTab = u"인쇄"_s;
        h.advice = advice("Eop", "EopGrpOut", "EopOutTime", "EopOutOpen", QTime(0, 1, 0), u"가동시간"_s);
        h.advice.openLabelHours = {6, 10};
        h.advice.timerCaption = u"타이머On/Off"_s;
        h.advice.soundHint =
            u" 시간별 가동시간 업데이트를 알리는 알람음을 9가지중 에서 선택하여 설정 하실수 있습니다"_s;
        return h;
    }();
    return d;
}

// These constructors run at program start. The declarations are function-local statics, so they do
// not depend on the order in which such objects are initialised.
const Screens::Registrar<TFEG1035_F> energyRegistrar;
const Screens::Registrar<TEOP1035_F> hoursRegistrar;

} // namespace

TFEG1035_F::TFEG1035_F() : HourGraph(energy()) {}

TEOP1035_F::TEOP1035_F() : HourGraph(hours()) {}
