#include "metering/HourAdvice.h"
#include "common/base/MaskEdit.h"
#include "common/base/Screens.h"
#include "core/DM.h"
#include "platform/Dialogs.h"
#include "platform/SettingsFile.h"
#include "platform/SettingsNotifier.h"
#include "platform/Sound.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTimer>
#include <QToolButton>

using namespace Qt::StringLiterals;

const QStringList& HourAdvice::sounds() {
    static const QStringList s{u"WMP1"_s, u"WMP2"_s, u"WMP3"_s, u"WMP4"_s, u"WMP5"_s,
                               u"WMP6"_s, u"WMP7"_s, u"WMP8"_s, u"WMP9"_s};
    return s;
}

HourAdvice::HourAdvice(const HourAdviceDecl& decl, Hooks hooks, QWidget* screen)
    : QObject(screen), m_decl(decl), m_hooks(std::move(hooks)),
      m_roll(ReachedSchedule::Every::Day, decl.rollAt) {
    m_settings = new QWidget;
    m_settings->setObjectName(u"AdviceSettings"_s);
    auto* row = new QHBoxLayout(m_settings);
    row->setContentsMargins(0, 0, 0, 0);

    m_nowTime = new MaskEdit(MaskEdit::TimeSec);
    m_nowTime->setObjectName(u"ME_NowTime"_s);
    m_nowTime->setReadOnly(true);
    m_nowTime->setMaximumWidth(80);
    m_minute = new MaskEdit(MaskEdit::Time);
    m_minute->setObjectName(QString::fromLatin1(m_decl.minuteEdit));
    m_minute->setMaximumWidth(60);
    auto* setTime = new QToolButton;
    setTime->setObjectName(QString::fromLatin1(m_decl.timeButton));
    setTime->setText(u"설정"_s);
    connect(setTime, &QToolButton::clicked, this, &HourAdvice::openTimeDialog);
    // The time dialog's "불러오기" presses this hidden button through the settings notifier.
    auto* reloadButton = new QToolButton(screen);
    reloadButton->setObjectName(QString::fromLatin1(m_decl.reloadButton));
    reloadButton->hide();
    connect(reloadButton, &QToolButton::clicked, this, &HourAdvice::reload);
    SettingsNotifier::listen(this, m_decl.minuteFile, [this] { reload(); });

    auto* box = new QGroupBox(m_decl.timerCaption);
    box->setObjectName(u"RG_SORTITEM"_s);
    auto* radios = new QHBoxLayout(box);
    radios->setContentsMargins(4, 0, 4, 0);
    m_switch = new QButtonGroup(this);
    for (const QString& item : {u"On"_s, u"Off"_s}) {
        auto* r = new QRadioButton(item);
        radios->addWidget(r);
        m_switch->addButton(r, int(m_switch->buttons().size()));
    }
    m_switch->button(0)->setChecked(true);

    // Only the listed sounds can be chosen: a typed text never becomes a path.
    m_sound = new QComboBox;
    m_sound->setObjectName(u"CB_WMP"_s);
    m_sound->addItems(sounds());
    m_sound->setCurrentIndex(-1);
    m_sound->setToolTip(m_decl.soundHint);

    row->addWidget(new QLabel(u"시스템시간"_s));
    row->addWidget(m_nowTime);
    row->addWidget(new QLabel(u"출력[분]"_s));
    row->addWidget(m_minute);
    row->addWidget(setTime);
    row->addWidget(box);
    row->addWidget(new QLabel(u"알람음설정"_s));
    row->addWidget(m_sound);
    row->addStretch();

    m_roll.start(AlarmClock::now());
    // A typed minute holds until the next reload.
    connect(m_minute, &QLineEdit::textChanged, this, &HourAdvice::minuteChanged);
    m_clock = new QTimer(this);
    m_clock->setObjectName(u"Timer2"_s);
    connect(m_clock, &QTimer::timeout, this, &HourAdvice::tick);
    m_clock->start(1000);
}

QTime HourAdvice::minute() const {
    static const QRegularExpression form(u"^([0-5][0-9]):([0-5][0-9])$"_s);
    const QRegularExpressionMatch m = form.match(m_minute->maskText());
    return m.hasMatch() ? QTime(0, m.captured(1).toInt(), m.captured(2).toInt()) : QTime();
}

void HourAdvice::minuteChanged() {
    const QTime at = minute();
    m_advice.reset();
    if (!at.isValid())
        return; // no advice until a minute is given
    // A minute already past in this hour advises from the next hour on.
    m_advice.emplace(ReachedSchedule::Every::Hour, at);
    m_advice->start(AlarmClock::now());
}

void HourAdvice::start() {
    m_nowTime->setMaskText(AlarmClock::timeText(AlarmClock::now()));
    reload();
}

void HourAdvice::reload() {
    m_minute->setMaskText(SettingsFile::readLine(m_decl.minuteFile));
    minuteChanged(); // also when the text did not change: the hour counts from now
}

void HourAdvice::openTimeDialog() {
    Screens::showOrCreate(m_decl.timeDialog);
}

void HourAdvice::followSwitch() {
    m_enabled = m_switch->checkedId() == 0;
}

QString HourAdvice::soundFile() const {
    return AlarmBox::soundFile(m_sound->currentText(), sounds());
}

QString HourAdvice::message(const HourAdviceDecl& decl, int hour, const QString& day, const QString& name,
                            bool saving) {
    const QString hh = QString::number(hour).rightJustified(2, u'0');
    const QString prefix = hour == 3 || hour == 9 ? u"당년도 "_s : u" 당년도 "_s;
    const bool open = !saving && decl.openLabelHours.contains(hour);
    const QString label = u" ["_s + hh + (open ? u"시[ "_s : u"시] "_s);
    const QString ending =
        saving ? u" "_s + decl.amount + u"이 전년도보다 같거나 많으므로 절약모드로 전환하십시요."_s
               : u" "_s + decl.amount + u"이 전년도보다 적으므로 정상모드로 전환하십시요."_s;
    return prefix + day + label + name + ending;
}

QString HourAdvice::noFigures(const HourAdviceDecl& decl, int hour) {
    return u"["_s + QString::number(hour).rightJustified(2, u'0') + u"시] "_s + decl.amount +
           u"이 조회되지 않아 절약모드 안내를 할 수 없습니다."_s;
}

void HourAdvice::tick() {
    const QDateTime now = AlarmClock::now();
    m_nowTime->setMaskText(AlarmClock::timeText(now));
    if (AlarmBox::isOpen())
        return;
    if (DM && DM->busy())
        return; // the roll and the advice read: at a later tick
    const QPointer<HourAdvice> alive(this);
    if (m_roll.due(now) && m_hooks.roll)
        m_hooks.roll(now.date());
    if (!alive || !m_advice || !m_advice->due(now))
        return;
    // "Off" lets the hour pass: turning the advice on later waits for the next hour.
    if (m_enabled && m_switch->checkedId() == 0)
        advise(now.time().hour());
}

void HourAdvice::advise(int hour) {
    const QPointer<HourAdvice> alive(this);
    if (m_hooks.query)
        m_hooks.query();
    if (!alive)
        return;
    const std::optional<qint64> previous = m_hooks.cell(hour + 1, 1), current = m_hooks.cell(hour + 1, 2);
    if (!previous || !current) {
        Dialogs::message(noFigures(m_decl, hour), u"오류"_s, Dialogs::Icon::Information);
        return;
    }
    const QString text = message(m_decl, hour, m_hooks.dayText(), m_hooks.nameText(), *current >= *previous);
    Sound::beep();
    AlarmBox::ring(soundFile(), {Dialogs::applicationTitle(), text, Dialogs::Icon::None, Dialogs::Ok}, ~0);
}
