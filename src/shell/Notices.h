#pragma once
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

#include "shell/NoticeRule.h"

class QWidget;

// The main window's side of the notice: the switch it last read, showing the notice when due,
// and the alarm that shows it again every period with a looping sound and a question.
namespace Notices {

// The clock the notice reads (the main window's; the system time until one is set).
void setClock(std::function<QDateTime()> clock);
QDateTime now();

// Reads the switch and the time window from the first notice row (Sp_MoticeOnOffClick).
// Throws DbError when the table cannot be read; the switch then keeps its last values.
void refreshSwitch();
const NoticeSwitch& currentSwitch();

bool isDue(const QDateTime& now);
// Shows the notice window when due (the main window's show, "공지로드"); the window or nullptr.
QWidget* showIfDue(const QDateTime& now);
// Opens the switch screen (Motice_OnOffClick).
void openSwitchScreen();

// The alarm tick, called every second by the main window's clock (Timer2Timer).
void tick(const QDateTime& now);
// The alarm sound chosen on the main window: "WMP1".."WMP9", or empty for none.
void setAlarmSound(const QString& name);
QString alarmSound();
// The alarm period chosen on the main window (CB_Mot_TimeChange): restarts the count.
void setAlarmPeriod(const QString& text, const QDateTime& now);
const NoticeAlarm& alarm();
// The WAV the alarm plays: <program folder>/<sound>.WAV, matched without regard to case;
// empty when no sound is chosen or the file is missing.
QString alarmSoundFile();

// The question the alarm asks while its sound plays.
QString alarmQuestion();

// Writes columns of the notice row `code` (names from code): updates the row, or adds it when
// it is not there yet, in one transaction. False (DM's lastError()) when nothing was written.
bool storeNoticeRow(const QString& code, const QStringList& columns, const QVariantList& values);

// Back to the state of a new start (tests).
void reset();

} // namespace Notices
