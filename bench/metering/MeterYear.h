#pragma once
#include "core/DM.h"
#include "support/BenchEnv.h"
#include "support/Quick.h"

#include <QSqlQuery>
#include <memory>
#include <set>

namespace Metering {

// 50 meter points read every hour: 438,000 readings a year (in quick mode every 15th day, every
// sixth hour). Each year is filled once (and kept
// between runs under ZOVEK_BENCH_DIR); a benchmark asks for the years it needs.
struct Year {
    BenchEnv env;
    BenchKeptDir kept; // ZOVEK_BENCH_DIR keeps the filled years between runs
    std::unique_ptr<TDM> data;
    Year() {
        data = std::make_unique<TDM>();
        data->ensureConnected();
    }
    std::set<int> filled;
    void fill(int y) {
        if (!filled.insert(y).second)
            return;
        TDM& dm = *data;
        QSqlQuery n = dm.newQuery();
        if (dm.OpenQuery(n, "SELECT COUNT(*) FROM TF_ENG_USE WHERE ENG_YEAR = ?", {QString::number(y)}) && n.next() &&
            n.value(0).toInt() >= Bench::sized(438000, 5000))
            return;
        if (dm.OpenQuery(n, "SELECT COUNT(*) FROM TF_ENG_LOCA") && n.next() && n.value(0).toInt() == 0) {
            dm.ExecQuery("INSERT INTO TF_PART (PART_CD, PART_NM) VALUES ('A', '시설팀')");
            dm.ExecQuery("EXECUTE BLOCK AS DECLARE m INTEGER = 1; BEGIN WHILE (m <= 50) DO BEGIN "
                         "INSERT INTO TF_ENG_LOCA (ENG_CODE, ENG_NM, PART_CD, MTR_LOC) VALUES "
                         "('ELCA' || LPAD(:m, 3, '0'), '전력 ' || :m, 'A', '전기실'); m = m + 1; END END");
        }
        // One block on the server: the readings of each day numbered in order, each hour's
        // reading 10 above the last.
        const QString from = QStringLiteral("%1-01-01").arg(y), to = QStringLiteral("%1-01-01").arg(y + 1);
        const int dayStep = Bench::sized(1, 15), hourStep = Bench::sized(1, 6);
        Transaction t;
        const bool ok = dm.ExecQuery(
            "EXECUTE BLOCK AS DECLARE d DATE = '" + from + "'; DECLARE h INTEGER; DECLARE m INTEGER; "
            "DECLARE s INTEGER; DECLARE t VARCHAR(10); BEGIN WHILE (d < '" + to + "') DO BEGIN s = 0; h = 0; "
            "t = CAST(d AS VARCHAR(10)); WHILE (h < 24) DO BEGIN m = 1; WHILE (m <= 50) DO BEGIN s = s + 1; "
            "INSERT INTO TF_ENG_USE (MT_DATE, SEQ_NO, ENG_CODE, PART_CD, PVSD_QTY, TOD_QTY, EPM_QTY, "
            "ENG_YEAR, ENG_YRMH, ENG_MONTH, ENG_DAY, ENG_TIME, BRAN_CD) "
            "VALUES (:d, :s, 'ELCA' || LPAD(:m, 3, '0'), 'A', "
            ":s * 10 - 10, :s * 10, 10, SUBSTRING(:t FROM 1 FOR 4), SUBSTRING(:t FROM 1 FOR 7), "
            "SUBSTRING(:t FROM 6 FOR 2), SUBSTRING(:t FROM 9 FOR 2), LPAD(:h, 2, '0') || ':00', 'ELC'); "
            "m = m + 1; END h = h + " + QString::number(hourStep) + "; END d = d + " + QString::number(dayStep) +
            "; END END");
        if (!ok || !t.commit())
            qFatal("filling the year failed: %s", qPrintable(dm.lastError()));
    }
};

inline Year& database() {
    static auto y = std::make_unique<Year>();
    return *y;
}

// The one year 2025, filled on first use.
inline Year& year() {
    database().fill(2025);
    return database();
}

// The five years 2021 to 2025 (about 2.19 million readings), filled on first use.
inline Year& fiveYears() {
    for (int y = 2021; y <= 2025; ++y)
        database().fill(y);
    return database();
}

} // namespace Metering
