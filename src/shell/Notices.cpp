#include "shell/Notices.h"

#include "common/alarms/AlarmClock.h"
#include "common/base/Screens.h"
#include "core/DM.h"
#include "core/SqlRoutines.h"
#include "shell/Motice.h"

#include <QLineEdit>
#include <QSqlQuery>

namespace Notices {

namespace {
struct State {
    NoticeSwitch sw;
    NoticeAlarm alarm;
    QString sound;
};
State& state() {
    static State s;
    return s;
}
} // namespace

namespace {
std::function<QDateTime()>& clockRef() {
    static std::function<QDateTime()> c;
    return c;
}
} // namespace

void setClock(std::function<QDateTime()> clock) { clockRef() = std::move(clock); }
QDateTime now() { return clockRef() ? clockRef()() : QDateTime::currentDateTime(); }

void refreshSwitch() {
    QSqlQuery q = DM->newQuery();
    if (!DM->OpenQuery(q, QStringLiteral("SELECT ONOFF, SAT_TIME, END_TIME FROM TF_MOTICE")))
        throw DbError(DM->lastError());
    NoticeSwitch sw;
    sw.onOff.clear(); // an empty table is never due
    if (q.next()) {
        sw.onOff = q.value(0).toString();
        sw.satTime = q.value(1).toString();
        sw.endTime = q.value(2).toString();
    }
    state().sw = sw;
}

const NoticeSwitch& currentSwitch() { return state().sw; }

bool isDue(const QDateTime& now) { return NoticeRule::isDue(state().sw, now.time()); }

QWidget* showIfDue(const QDateTime& now) {
    if (!isDue(now))
        return nullptr;
    try {
        return Screens::showOrCreate<TMotice_F>();
    } catch (const DbError&) {
        // A window that fails while being created is dropped without a message.
        return nullptr;
    }
}

void openSwitchScreen() { Screens::showOrCreate(QStringLiteral("TMoticeMenu_F")); }

void setAlarmSound(const QString& name) { state().sound = name; }
QString alarmSound() { return state().sound; }

void setAlarmPeriod(const QString& text, const QDateTime& now) { state().alarm.setPeriod(text, now); }
const NoticeAlarm& alarm() { return state().alarm; }

QString alarmSoundFile() { return AlarmBox::soundFile(state().sound, NoticeRule::soundNames()); }

QString alarmQuestion() {
    return AlarmBox::question({QStringLiteral("  공지사항이 업데이트 되었습니다.!!! "),
                               QStringLiteral("  본 공지사항을 보신분은 공지내용을 담당자에게 전달해주세요. ")});
}

void tick(const QDateTime& now) {
    State& s = state();
    // The clock keeps ticking while an alarm's question is open: nothing starts until it closes.
    if (AlarmBox::isOpen() || !s.alarm.intervalElapsed(now))
        return;
    // Nor while a save holds the connection: the notice is read at a later tick.
    if (DM && DM->busy())
        return;
    if (!isDue(now))
        return;
    s.alarm.fired(now);
    if (auto* w = qobject_cast<TMotice_F*>(showIfDue(now))) {
        // Reload the stored notice, but never over edits the operator has not saved.
        if (!w->hasUnsavedEdits())
            w->ED_MOTICE_CD->setText(QString());
    }
    const QString wav = alarmSoundFile();
    if (wav.isEmpty())
        return;
    // No: the sound goes on until a later alarm question is answered with Yes.
    AlarmBox::ringAndAsk(wav, alarmQuestion(), QStringLiteral(" 공지사항 확인 "));
}

bool storeNoticeRow(const QString& code, const QStringList& columns, const QVariantList& values) {
    QStringList sets;
    for (const QString& c : columns)
        sets << CheckIdentifier(c) + QStringLiteral(" = ?");
    Transaction t;
    QSqlQuery q = DM->newQuery();
    if (!DM->ExecQuery(q, QStringLiteral("UPDATE TF_MOTICE SET %1 WHERE MOTICE_CD = ?").arg(sets.join(QStringLiteral(", "))),
                       QVariantList(values) << code))
        return false;
    if (q.numRowsAffected() < 1) {
        const QString marks = QStringLiteral(", ?").repeated(columns.size());
        if (!DM->ExecQuery(q, QStringLiteral("INSERT INTO TF_MOTICE (MOTICE_CD, %1) VALUES (?%2)")
                                  .arg(columns.join(QStringLiteral(", ")), marks),
                           QVariantList{code} << values))
            return false;
        if (q.numRowsAffected() < 1) {
            DM->setLastError(QStringLiteral("공지 내용을 저장하지 못했습니다."));
            return false;
        }
    }
    return t.commit();
}

void reset() { state() = State{}; }

} // namespace Notices
