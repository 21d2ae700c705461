/*
 * Declares six table screens as data and gives each a constructor that hands its declaration to
 * the shared PointTableScreen base. A declaration pairs a period (months, days or hours) with a
 * side (energy or operating hours) and adds captions and sheet settings. The namespace-scope
 * constants are initialised from top to bottom, and initialising them calls the period functions,
 * so the strings those functions read must stand above the declarations. PointTables hands out
 * pointers to the same constants.
 */
#include "metering/PointTables.h"
#include "common/base/Screens.h"

using namespace Qt::StringLiterals;

namespace Metering {

namespace {

// "01" ... as `pattern` gives each number: numbered(1, 12, "%1월") is "01월" ... "12월".
QStringList numbered(int from, int to, const QString& pattern = u"%1"_s) {
    // Numbers are padded to two digits, so 3 with "%1시" gives "03시". A start above the end gives
    // an empty list.
    QStringList out;
    for (int n = from; n <= to; ++n)
        out << pattern.arg(n, 2, 10, QLatin1Char('0'));
    return out;
}

// The lead list is a copy, so the caller's stays as it was. The result has one entry per lead
// column, count equal ones and the total: {70, 70, 100} with twelve months gives 16 entries.
QList<int> widths(QList<int> lead, int count, int each, int total) {
    for (int i = 0; i < count; ++i)
        lead << each;
    return lead << total;
}

// Must stay above the PointTableDecl constants, because the period functions append it while those
// are being initialised.
const QString Total = u"합계"_s;

const TablePeriod& Months() {
    // Built on the first call and shared from then on. There are twelve values but thirteen
    // titles, the last being the total.
    static const TablePeriod p{"MONTH", "MT", numbered(1, 12), numbered(1, 12, u"%1월"_s) << Total,
                               widths({70, 70, 100}, 12, 62, 74), 9, false, 12, 10, 8};
    return p;
}

const TablePeriod& Days() {
    static const TablePeriod p{"DAY", "MT", numbered(1, 31), numbered(1, 31, u"%1일"_s) << Total,
                               widths({60, 60, 100}, 31, 45, 70), 8, true, 12, 10, 8};
    return p;
}

const TablePeriod& Hours24() {
    static const TablePeriod p = [] {
        QList<int> w = widths({60, 60, 100}, 24, 45, 43);
        // Three leading widths come before the hours, so hour 12 is entry 15 and hour 20 is entry
        // 23. Changing the number of lead columns means changing this offset.
        for (int hour : {12, 21, 22, 23})
            w[3 + hour] = 43;
        w[3 + 20] = 60;
        return TablePeriod{"TIME", "TM", numbered(0, 23, u"%1:00"_s), numbered(0, 23, u"%1시"_s) << Total,
                           w, 8, false, 8, 8, 21};
    }();
    return p;
}

const TableSide& EnergySide() {
    static const TableSide s{Energy(), {u"코드"_s, u"에너지명"_s, u"검침장소"_s}, {u"에너자코드"_s, u"에너지명"_s}};
    return s;
}

const TableSide& HoursSide() {
    static const TableSide s{Hours(), {u"장비코드"_s, u"장비명"_s, u"설치장소"_s}, {u"장비코드"_s, u"장비명"_s}};
    return s;
}

// Sheet widths of the hourly workbooks: A 7, B 6, C 9, the hours 3, the total 6.
QMap<int, double> hourlySheetWidths() {
    QMap<int, double> w{{1, 7}, {2, 6}, {3, 9}, {28, 6}};
    for (int c = 4; c <= 27; ++c)
        w.insert(c, 3);
    return w;
}

QMap<int, double> monthlyEnergyWidths() {
    // Sheet columns 4 to 15 are the twelve months and 16 is the total; columns 1 and 2 get no
    // width here.
    QMap<int, double> w{{3, 12}, {16, 8}};
    for (int c = 4; c <= 15; ++c)
        w.insert(c, 6);
    return w;
}

// The energy hourly screens keep the daily screen's window caption, as the organisation knows them.
const QString DailyEnergyCaption = u"검침 장소별 일 에너지 사용량 조회 프로그램"_s;

const PointTableDecl FEG1031{"TFEG1031_F", Months(), EnergySide(), u"검침 장소별 월 에너지 사용량 조회 프로그램"_s,
                             u"검침 장소별 월 에너지 사용량 조회"_s, 126, 25, true, {}, {}, monthlyEnergyWidths(),
                             53.2, 14};
const PointTableDecl FEG1034{"TFEG1034_F", Days(), EnergySide(), DailyEnergyCaption,
                             u"검침 장소별 일 에너지 사용량 조회"_s, 124, 29, true, {}, {}, {}};
const PointTableDecl FEG1036{"TFEG1036_F", Hours24(), EnergySide(), DailyEnergyCaption,
                             u"검침 장소별 시간별 에너지 사용량 조회"_s, 97, 0, true, {}, {}, hourlySheetWidths(),
                             42, 17};
const PointTableDecl EOP1031{"TEOP1031_F", Months(), HoursSide(), u"설치 장소별 월 가동시간 조회 프로그램"_s,
                             u"설치장소 월 가동시간 조회"_s, 100, 0, false, {}, {},
                             {{1, 10}, {2, 15}, {3, 15}}, 53.2, 53.2};
const PointTableDecl EOP1034{"TEOP1034_F", Days(), HoursSide(), u"설치 장소별 일 가동시간 조회 프로그램"_s,
                             u"설치장소 일 장비 가동시간 조회"_s, 100, 0, true, {}, {}, {}};
const PointTableDecl EOP1036{"TEOP1036_F", Hours24(), HoursSide(), DailyEnergyCaption,
                             u"설치장소 시간별 가동시간 조회"_s, 104, 0, true,
                             {u"코드"_s, u"장비명"_s, u"설치장소"_s}, u"검침일자"_s, hourlySheetWidths(), 42, 17};

const Screens::Registrar<TFEG1031_F> r1;
const Screens::Registrar<TFEG1034_F> r2;
const Screens::Registrar<TFEG1036_F> r3;
const Screens::Registrar<TEOP1031_F> r4;
const Screens::Registrar<TEOP1034_F> r5;
const Screens::Registrar<TEOP1036_F> r6;

} // namespace

const QList<const PointTableDecl*>& PointTables() {
    // The pointers stay valid for the whole run because they refer to namespace-scope constants.
    // The order is the one the header promises.
    static const QList<const PointTableDecl*> all{&FEG1031, &FEG1034, &FEG1036, &EOP1031, &EOP1034, &EOP1036};
    return all;
}

} // namespace Metering

TFEG1031_F::TFEG1031_F() : PointTableScreen(Metering::FEG1031) {}
TFEG1034_F::TFEG1034_F() : PointTableScreen(Metering::FEG1034) {}
TFEG1036_F::TFEG1036_F() : PointTableScreen(Metering::FEG1036) {}
TEOP1031_F::TEOP1031_F() : PointTableScreen(Metering::EOP1031) {}
TEOP1034_F::TEOP1034_F() : PointTableScreen(Metering::EOP1034) {}
TEOP1036_F::TEOP1036_F() : PointTableScreen(Metering::EOP1036) {}
