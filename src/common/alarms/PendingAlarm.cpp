/*
 * Rings for the pending rows of the shown day and category while a screen is open. A one-second
 * timer calls tick(), which updates the clock fields and then runs the day roll, the refresh and
 * the check, in that order, when each has fallen due. check() walks the screen's list and asks
 * once per matching row until the answer is No. Hooks and boxes may end with the screen destroyed,
 * so the code tests a QPointer to itself before it touches members again.
 */
#include "common/alarms/PendingAlarm.h"
#include "core/DM.h"
#include "common/base/Look.h"
#include "common/base/MaskEdit.h"
#include "platform/Sound.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

QComboBox* combo(const char* name, const QStringList& items, bool editable) {
    auto* c = new QComboBox;
    c->setObjectName(QString::fromLatin1(name));
    c->setEditable(editable);
    if (editable) {
        c->setInsertPolicy(QComboBox::NoInsert);
        Look::typeUpperCase(c->lineEdit());
    }
    c->addItems(items);
    // Nothing is chosen at first, although adding items to an empty combo box selects the first
    // one.
    c->setCurrentIndex(-1);
    return c;
}

// A row's value as text; a date as "yyyy-MM-dd", the form of the shown day.
QString cellText(const QSqlQueryModel* rows, int row, int column) {
    const QVariant v = rows->index(row, column).data();
    return v.typeId() == QMetaType::QDate ? v.toDate().toString(u"yyyy-MM-dd"_s) : v.toString();
}

} // namespace

const QStringList& PendingAlarm::sounds() {
    static const QStringList s{u"WMP.WAV"_s, u"WMP1"_s, u"WMP2"_s, u"WMP3"_s, u"WMP4"_s, u"WMP5"_s,
                               u"WMP6"_s,    u"WMP7"_s, u"WMP8"_s, u"WMP9"_s, u"WMP10"_s};
    return s;
}

const QStringList& PendingAlarm::periods() {
    static const QStringList p{u"10초"_s, u"20초"_s, u"30초"_s, u"40초"_s, u"50초"_s, u"1분"_s};
    return p;
}

int PendingAlarm::periodMs(const QString& text) {
    const qsizetype i = periods().indexOf(text);
    // The position gives the time, so periods() must stay in steps of ten seconds: the first entry
    // gives 10000 and "1분", the sixth, 60000.
    return i < 0 ? 0 : int(i + 1) * 10000;
}

QString PendingAlarm::caption() {
    return u" 접수된 작업내용 확인 "_s;
}

PendingAlarm::PendingAlarm(const PendingAlarmDecl& decl, Hooks hooks, QWidget* screen)
    : QObject(screen), m_decl(decl), m_hooks(std::move(hooks)),
      m_roll(ReachedSchedule::Every::Day, decl.rollAt) {
    // Made without a parent; it gets one when the screen puts it in a layout.
    m_settings = new QWidget;
    m_settings->setObjectName(u"AlarmSettings"_s);
    auto* row = new QHBoxLayout(m_settings);
    row->setContentsMargins(0, 0, 0, 0);
    m_category = combo(m_decl.categoryCombo, {}, true);
    m_category->setToolTip(m_decl.categoryHint);
    m_sound = combo("CB_WMP", sounds(), false);
    // A start sound that is not listed gives index -1, so no sound is chosen and check() stays
    // silent.
    m_sound->setCurrentIndex(int(sounds().indexOf(m_decl.startSound)));
    row->addWidget(new QLabel(u"알람설정"_s));
    row->addWidget(m_category);
    row->addWidget(new QLabel(u"알람음"_s));
    row->addWidget(m_sound);
    if (m_decl.choosePeriod) {
        m_period = combo("CB_ArmTime", periods(), false);
        row->addWidget(new QLabel(u"알람시간"_s));
        row->addWidget(m_period);
        connect(m_period, &QComboBox::currentTextChanged, this, &PendingAlarm::periodChosen);
    } else {
        m_periodMs = FixedPeriodMs;
    }
    // m_period is null when the period is fixed.
    for (QComboBox* c : {m_category, m_sound, m_period})
        if (c)
            c->setMinimumContentsLength(6);

    // The hidden clock fields.
    m_stamp = new QLabel(screen);
    m_stamp->setObjectName(u"ST_CHN_DT"_s);
    m_stamp->hide();
    m_nowTime = new MaskEdit(MaskEdit::TimeSec, screen);
    m_nowTime->setObjectName(u"ME_NowTime"_s);
    m_nowTime->hide();

    const QDateTime now = AlarmClock::now();
    showClock(now);
    // A screen opened at 09:00 does not roll the day at once, while one opened at 00:01 still
    // rolls at 00:02.
    m_roll.start(now);
    // The first refresh ends in a check, so a screen with a period choice is also checked once
    // before any period is chosen.
    m_nextRefresh = now.addMSecs(FirstMs);
    if (!m_decl.choosePeriod)
        m_nextCheck = now.addMSecs(FirstMs);
    m_clock = new QTimer(this);
    m_clock->setObjectName(u"Timer1"_s);
    connect(m_clock, &QTimer::timeout, this, &PendingAlarm::tick);
    m_clock->start(1000);
}

PendingAlarm::~PendingAlarm() {
    // Closing the screen silences a sound its alarm left looping.
    if (m_looping)
        Sound::stop();
}

QString PendingAlarm::changeTime() const {
    return m_stamp->text();
}

QString PendingAlarm::soundFile() const {
    return AlarmBox::soundFile(m_sound->currentText(), sounds());
}

void PendingAlarm::showClock(const QDateTime& now) {
    m_stamp->setText(AlarmClock::stampText(now));
    m_nowTime->setMaskText(AlarmClock::timeText(now));
}

// Without a period the due time becomes invalid, which tick() takes as no check planned.
void PendingAlarm::rearm(const QDateTime& now) {
    m_nextCheck = m_periodMs > 0 ? now.addMSecs(m_periodMs) : QDateTime();
}

void PendingAlarm::tick() {
    const QDateTime now = AlarmClock::now();
    showClock(now);
    if (AlarmBox::isOpen())
        return; // what falls due meanwhile runs at the first tick after the box has closed
    if (DM && DM->busy())
        return; // nor while a save holds the connection: the refresh reads, the roll reloads
    const QPointer<PendingAlarm> alive(this);
    if (m_roll.due(now) && m_hooks.roll)
        m_hooks.roll(now.date());
    // The refresh comes after the roll, so it reads the lists for the new day. Its own check sets
    // m_nextCheck anew, which keeps the test below from checking a second time in the same tick.
    if (alive && m_nextRefresh.isValid() && now >= m_nextRefresh)
        refresh();
    if (alive && m_nextCheck.isValid() && now >= m_nextCheck)
        check();
}

void PendingAlarm::refresh() {
    // Set before the hook runs, so a tick that arrives during it does not start a second refresh.
    m_nextRefresh = AlarmClock::now().addMSecs(RefreshMs);
    const QPointer<PendingAlarm> alive(this);
    if (m_hooks.refresh)
        m_hooks.refresh();
    if (alive)
        check();
}

// Text outside the list keeps the period in force. Choosing a period also restarts a periodic
// check that a ring has stopped.
void PendingAlarm::periodChosen() {
    if (const int ms = periodMs(m_period->currentText()); ms > 0)
        m_periodMs = ms;
    rearm(AlarmClock::now());
}

void PendingAlarm::check() {
    // Planned before the early returns, so a check that finds no list or no match is repeated
    // after the period.
    rearm(AlarmClock::now());
    const QPointer<QTableView> list = m_hooks.list;
    auto* rows = list ? qobject_cast<QSqlQueryModel*>(list->model()) : nullptr;
    if (!rows)
        return;
    // A list whose statement failed is empty: nothing to walk, and no box.
    const int dateColumn = rows->record().indexOf(QString::fromLatin1(m_decl.dateColumn));
    const int categoryColumn = rows->record().indexOf(QString::fromLatin1(m_decl.categoryColumn));
    if (dateColumn < 0 || categoryColumn < 0)
        return;
    const QString day = m_hooks.dayText ? m_hooks.dayText().trimmed() : QString();
    const QString category = m_category->currentText();
    const QString question = AlarmBox::question({m_decl.firstLine});
    const QPointer<PendingAlarm> alive(this);
    for (int r = 0; r < rows->rowCount(); ++r) {
        // Both comparisons are exact, including letter case; only the shown day is trimmed.
        if (cellText(rows, r, dateColumn) != day || cellText(rows, r, categoryColumn) != category)
            continue;
        // A missing sound silences the alarm: no sound and no box.
        const QString wav = soundFile();
        // The next check stays planned here, so the alarm can still ring once a sound is chosen.
        if (wav.isEmpty())
            return;
        list->setCurrentIndex(rows->index(r, 0)); // the ringing order is the list's current row
        // The check starts again at the next refresh or when a period is chosen.
        m_nextCheck = {};                         // the first ring stops the periodic check
        // With three matching rows, Yes and then No shows two boxes; the third row is not asked
        // about.
        const bool yes = AlarmBox::ringAndAsk(wav, question, caption());
        // The screen or its list may have gone while the box was open, so this comes before any
        // member is used.
        if (!alive || !list)
            return;
        // Tells the destructor whether there is a sound left to stop.
        m_looping = !yes;
        if (!yes)
            return; // No: the sound goes on looping, the walk ends
    }
}
