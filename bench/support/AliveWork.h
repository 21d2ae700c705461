#pragma once
#include "core/DM.h"
#include "support/StallMeter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QString>

#include <functional>

// What the benchmarks of work done with the window alive (backups, restores) share: the work
// timed with the longest gap of the window's event loop meanwhile, and a table of rows to carry.
namespace Bench {

struct Timed {
    double ms = 0;
    double gapMs = 0;
    bool ok = false;
};

inline Timed timedAlive(const std::function<bool()>& work) {
    QCoreApplication::processEvents();
    StallMeter gaps;
    QElapsedTimer clock;
    clock.start();
    Timed t;
    t.ok = work();
    t.ms = double(clock.nsecsElapsed()) / 1e6;
    // The window's next chance to paint ends the last gap.
    QCoreApplication::processEvents();
    t.gapMs = double(gaps.worst());
    return t;
}

// B_ROWS with `rows` rows of a few columns each, written in one statement.
inline bool fillRows(TDM& dm, int rows) {
    using namespace Qt::StringLiterals;
    if (!dm.ExecQuery(u"CREATE TABLE B_ROWS (ID INTEGER NOT NULL PRIMARY KEY, NM VARCHAR(60), "
                      u"NOTE VARCHAR(60), AMT NUMERIC(15, 2))"_s))
        return false;
    Transaction t;
    return dm.ExecQuery(
               u"EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < %1) DO BEGIN "
               u"INSERT INTO B_ROWS (ID, NM, NOTE, AMT) VALUES (:I, '설비 점검 기록 ' || :I, "
               u"UUID_TO_CHAR(GEN_UUID()) || '-' || (:I * 7919), :I * 1.25); I = I + 1; END END"_s.arg(
                   rows)) &&
           t.commit();
}

} // namespace Bench
