/*
 * Shows a calendar, editable year and month fields and a running clock, and sets the system's date
 * and time from them. The calendar's selected date is the state the steps move: each step reads
 * the typed numbers, selects a new date and writes the fields again from it. Typing alone does not
 * move the calendar. Applying combines the typed year and month with the selected day and the time
 * on the clock label.
 */
#include "shell/CarForm.h"
#include "common/base/Screens.h"
#include "platform/Dialogs.h"
#include "platform/SystemClock.h"
#include "platform/StrictReading.h"

#include <QCalendarWidget>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const Screens::Registrar<TCarForm> registrar(Screens::WindowKind::StayOnTop, Screens::Closing::Hide);

// Writes the clock label and reads it back in BtnApplyClick, so both must use the same format.
const QString kTimeFormat = QStringLiteral("hh:mm:ss");

// A spin button: two small arrows stacked beside a field.
QWidget* spinButton(QWidget* parent, const QString& name, std::function<void()> up, std::function<void()> down) {
    auto* w = new QWidget(parent);
    w->setObjectName(name);
    auto* box = new QVBoxLayout(w);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    auto* u = new QToolButton(w);
    u->setObjectName(name + QStringLiteral("Up"));
    u->setArrowType(Qt::UpArrow);
    auto* d = new QToolButton(w);
    d->setObjectName(name + QStringLiteral("Down"));
    d->setArrowType(Qt::DownArrow);
    // The arrow widget is the context of both connections, so they end with it. What the callbacks
    // capture must live at least as long.
    QObject::connect(u, &QToolButton::clicked, w, std::move(up));
    QObject::connect(d, &QToolButton::clicked, w, std::move(down));
    box->addWidget(u);
    box->addWidget(d);
    return w;
}
} // namespace

// With CustomizeWindowHint only the hints named here apply, so the title bar has no close button
// and the form brings its own.
TCarForm::TCarForm(QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint) {
    setWindowTitle(QStringLiteral("달력"));
    auto* box = new QVBoxLayout(this);

    auto* title = new QHBoxLayout;
    title->addWidget(new QLabel(QStringLiteral("달력보기"), this));
    ClockLabel = new QLabel(this);
    ClockLabel->setObjectName(QStringLiteral("ClockLabel"));
    title->addStretch();
    title->addWidget(ClockLabel);
    box->addLayout(title);

    auto* row = new QHBoxLayout;
    Yearedt = new QLineEdit(this);
    Yearedt->setObjectName(QStringLiteral("Yearedt"));
    Monthedt = new QLineEdit(this);
    Monthedt->setObjectName(QStringLiteral("Monthedt"));
    row->addWidget(Yearedt);
    row->addWidget(spinButton(this, QStringLiteral("SpinButton1"), [this] { SpinButton1UpClick(); },
                              [this] { SpinButton1DownClick(); }));
    row->addWidget(new QLabel(QStringLiteral("년"), this));
    row->addWidget(Monthedt);
    row->addWidget(spinButton(this, QStringLiteral("SpinButton2"), [this] { SpinButton2UpClick(); },
                              [this] { SpinButton2DownClick(); }));
    row->addWidget(new QLabel(QStringLiteral("월"), this));
    auto* apply = new QPushButton(QStringLiteral("적용"), this);
    apply->setObjectName(QStringLiteral("BtnApply"));
    auto* close = new QPushButton(QStringLiteral("종료"), this);
    close->setObjectName(QStringLiteral("BtnCLOSE"));
    connect(apply, &QPushButton::clicked, this, [this] { BtnApplyClick(); });
    connect(close, &QPushButton::clicked, this, [this] { BtnCLOSEClick(); });
    row->addWidget(apply);
    row->addWidget(close);
    box->addLayout(row);

    Calendar1 = new QCalendarWidget(this);
    Calendar1->setObjectName(QStringLiteral("Calendar1"));
    Calendar1->setFirstDayOfWeek(Qt::Sunday);
    Calendar1->setSelectedDate(QDate::currentDate());
    box->addWidget(Calendar1);

    m_timer = new QTimer(this);
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, [this] { Timer1Timer(); });
    m_timer->start();
    // The first timeout comes a second after the start; without this call the label would be empty
    // until then.
    Timer1Timer();
    showCalendarMonth();
}

void TCarForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

// Typed numbers that were never stepped from are replaced by the selected date's at each show.
void TCarForm::FormShow() { showCalendarMonth(); }

void TCarForm::Timer1Timer() { ClockLabel->setText(QTime::currentTime().toString(kTimeFormat)); }

void TCarForm::showCalendarMonth() {
    const QDate d = Calendar1->selectedDate();
    Yearedt->setText(QString::number(d.year()));
    Monthedt->setText(QString::number(d.month()));
}

// The value is written even when the reading fails, so callers may use it only after true.
bool TCarForm::fieldNumber(QLineEdit* field, int* value) {
    const Strict::Number n = Strict::readNumber(field->text(), {9, 0});
    const bool ok = n.ok();
    *value = int(n.whole());
    if (!ok)
        Dialogs::info(QStringLiteral("[%1]은(는) 올바른 숫자가 아닙니다.").arg(field->text()));
    return ok;
}

// The selected day is kept where the new month has it. From 29 February 2024 one year up: 1
// February 2024 becomes 1 February 2025, and min(29, 28) - 1 = 27 days more give 28 February 2025.
void TCarForm::stepYears(int years) {
    int year = 0;
    if (!fieldNumber(Yearedt, &year))
        return;
    const QDate d = Calendar1->selectedDate();
    // QDate::addYears turns 29 February into 28 February in a year without it.
    Calendar1->setSelectedDate(QDate(year, d.month(), 1).addYears(years).addDays(
        qMin(d.day(), QDate(year + years, d.month(), 1).daysInMonth()) - 1));
    showCalendarMonth();
}

void TCarForm::stepMonths(int months) {
    int year = 0;
    int month = 0;
    // The year is read first and a failure ends the test, so two bad fields bring one box, not
    // two.
    if (!fieldNumber(Yearedt, &year) || !fieldNumber(Monthedt, &month))
        return;
    // The first of the month exists for every valid year and month, so this test refuses a month
    // of 0 or 13 whatever day is selected.
    const QDate first = QDate(year, month, 1);
    if (!first.isValid()) {
        Dialogs::info(QStringLiteral("[%1-%2]은(는) 올바른 날짜가 아닙니다.").arg(year).arg(month));
        return;
    }
    // From 31 January 2025 one month up: the target is 1 February, and min(31, 28) - 1 = 27 days
    // more give 28 February. The shortened day is now the selected one, so the next step gives 28
    // March. December steps into January of the next year.
    const QDate target = first.addMonths(months);
    Calendar1->setSelectedDate(target.addDays(qMin(Calendar1->selectedDate().day(), target.daysInMonth()) - 1));
    showCalendarMonth();
}

void TCarForm::BtnApplyClick() {
    const QString text =
        Yearedt->text().trimmed() + QLatin1Char('-') + Monthedt->text().trimmed() + QLatin1Char('-') +
        QString::number(Calendar1->selectedDate().day());
    // Unlike the steps, this does not shorten the day: with the 31st selected and month 2 typed,
    // "2025-2-31" is no date and is refused. The format also wants a year of four digits.
    const QDate date = QDate::fromString(text, QStringLiteral("yyyy-M-d"));
    const QTime time = QTime::fromString(ClockLabel->text(), kTimeFormat);
    if (!date.isValid() || !time.isValid()) {
        Dialogs::info(QStringLiteral("[%1]은(는) 올바른 날짜가 아닙니다.").arg(text));
        return;
    }
    if (SystemClock::setLocal(QDateTime(date, time)))
        Dialogs::message(QStringLiteral("날짜 및 시간 설정이 새롭게 설정되었습니다."), {}, Dialogs::Icon::Information);
    else
        Dialogs::message(QStringLiteral("날짜 및 시간 설정이 실패하였습니다."), {}, Dialogs::Icon::Error);
}
