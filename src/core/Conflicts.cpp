#include "core/Conflicts.h"
#include "core/EngineFailure.h"
#include "platform/EventPump.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QThread>

namespace Conflicts {

bool IsLostRace(const QString& databaseError) {
    const EngineFailure::Kind kind = EngineFailure::kindOfShown(databaseError);
    return kind == EngineFailure::Kind::ChangedMeanwhile || kind == EngineFailure::Kind::DuplicateKey;
}

namespace {
// Before try n (2, 3 ...): up to 10 ms times 2^(n-2), at most 320 ms, chosen at random, so that
// two workstations that met do not meet again at once. The window paints meanwhile.
void pauseBeforeTry(int n) {
    const int most = 10 << qMin(n - 2, 5);
    const int ms = most / 2 + int(QRandomGenerator::global()->bounded(most / 2 + 1));
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        EventPump::run();
        QThread::msleep(qMin<qint64>(10, qMax<qint64>(1, ms - t.elapsed())));
    }
}
} // namespace

int Retry(const std::function<bool()>& attempt, const std::function<bool()>& lostRace) {
    int tries = 0;
    while (tries < Attempts) {
        if (++tries > 1)
            pauseBeforeTry(tries);
        if (attempt() || !lostRace())
            break;
    }
    return tries;
}

QString LostRaceText() {
    return QStringLiteral("다른 PC에서 같은 자료를 같은 때에 변경하여 저장하지 못했습니다.\n"
                          "입력한 내용은 그대로 있으니 다시 저장하세요.");
}

QString Details(const QString& databaseError) {
    return IsLostRace(databaseError) ? LostRaceText() : databaseError;
}

} // namespace Conflicts
