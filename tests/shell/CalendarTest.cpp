/*
 * Drives the date and time form through its own widgets and checks what it asks of the system
 * clock. The fixture installs a recording clock before the form is shown, so a click on BtnApply
 * leaves a request that can be compared. Tests select a date, reload the fields through FormShow,
 * click a button by its object name, then look at the selected date, the two fields, the requests
 * and the message boxes.
 */
#include "common/base/Screens.h"
#include "platform/SystemClock.h"
#include "shell/CarForm.h"
#include "support/ZovekFixture.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

class CalendarTest : public ZovekFixture {
protected:
    void SetUp() override {
        m_withDatabase = false;
        m_createDM = false;
        ZovekFixture::SetUp();
        // The raw pointer is taken before the move, since install receives the unique_ptr; m_clock
        // only borrows the clock and must not be used once TearDown installs nullptr.
        auto c = std::make_unique<SystemClock::RecordingClock>();
        m_clock = c.get();
        SystemClock::install(std::move(c));
        m_form = Screens::showOrCreate<TCarForm>();
        ASSERT_NE(m_form, nullptr);
    }
    void TearDown() override {
        Screens::closeAll();
        SystemClock::install(nullptr);
        ZovekFixture::TearDown();
    }
    // ASSERT_NE returns from this helper only: a missing button fails the test, but the caller
    // carries on.
    void click(const QString& name) {
        auto* b = m_form->findChild<QAbstractButton*>(name);
        ASSERT_NE(b, nullptr) << name.toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
    }
    void showDate(const QDate& d) {
        m_form->Calendar1->setSelectedDate(d);
        m_form->FormShow();
    }
    QString fields() const { return m_form->Yearedt->text() + "/" + m_form->Monthedt->text(); }

    SystemClock::RecordingClock* m_clock = nullptr;
    TCarForm* m_form = nullptr;
};

} // namespace

TEST_F(CalendarTest, SpinButtonsStepYearsAndMonths) {
    EXPECT_EQ(m_form->Calendar1->selectedDate(), QDate::currentDate());
    EXPECT_EQ(m_form->Calendar1->firstDayOfWeek(), Qt::Sunday);
    struct Case {
        QDate from;
        const char* button;
        QDate to;
    };
    // Month steps carry into the year, and a day the target month lacks becomes its last one: 31
    // January 2026 plus a month gives 28 February, 29 February 2024 plus a year gives 28 February
    // 2025.
    const Case cases[] = {
        {QDate(2025, 12, 15), "SpinButton2Up", QDate(2026, 1, 15)},
        {QDate(2026, 1, 31), "SpinButton2Down", QDate(2025, 12, 31)},
        {QDate(2026, 1, 31), "SpinButton2Up", QDate(2026, 2, 28)},
        {QDate(2024, 2, 29), "SpinButton1Up", QDate(2025, 2, 28)},
        {QDate(2024, 2, 29), "SpinButton1Down", QDate(2023, 2, 28)},
    };
    for (const Case& c : cases) {
        showDate(c.from);
        click(c.button);
        EXPECT_EQ(m_form->Calendar1->selectedDate(), c.to) << c.button << " " << c.from.toString().toStdString();
        EXPECT_EQ(fields(), QStringLiteral("%1/%2").arg(c.to.year()).arg(c.to.month()));
    }
    EXPECT_TRUE(dialogs().texts().isEmpty());
}

TEST_F(CalendarTest, ApplySetsTheClockFromTheFieldsTheDayAndTheShownTime) {
    click("BtnApply");
    ASSERT_EQ(m_clock->requests.size(), 1);
    EXPECT_EQ(m_clock->requests[0],
              QDateTime(QDate::currentDate(), QTime::fromString(m_form->ClockLabel->text(), "hh:mm:ss")));
    ASSERT_EQ(dialogs().messages().size(), 1);
    EXPECT_EQ(dialogs().texts()[0], "날짜 및 시간 설정이 새롭게 설정되었습니다.");
    EXPECT_EQ(dialogs().messages()[0].icon, Dialogs::Icon::Information);

    // A typed year goes with the calendar's own day.
    showDate(QDate(2026, 5, 20));
    // Month 5 and day 20 remain from showDate, so the request is 2030-05-20 at 08:09:10.
    m_form->Yearedt->setText("2030");
    m_form->ClockLabel->setText("08:09:10");
    click("BtnApply");
    ASSERT_EQ(m_clock->requests.size(), 2);
    EXPECT_EQ(m_clock->requests[1], QDateTime(QDate(2030, 5, 20), QTime(8, 9, 10)));
}

TEST_F(CalendarTest, RefusedOrImpossibleDatesGiveBoxes) {
    m_clock->refuse = true;
    click("BtnApply");
    ASSERT_EQ(dialogs().messages().size(), 1);
    EXPECT_EQ(dialogs().texts()[0], "날짜 및 시간 설정이 실패하였습니다.");
    EXPECT_EQ(dialogs().messages()[0].icon, Dialogs::Icon::Error);

    // Day 31 with a 30-day month typed in, or a year that is no number: nothing is set.
    m_clock->refuse = false;
    // Emptied so that the check below counts only the two clicks that follow.
    m_clock->requests.clear();
    showDate(QDate(2026, 1, 31));
    m_form->Monthedt->setText("4");
    dialogs().clear();
    click("BtnApply");
    m_form->Yearedt->setText("abc");
    click("SpinButton1Up");
    // One box per click: 31 April at BtnApply, then the year "abc" at the spin button.
    EXPECT_EQ(dialogs().messages().size(), 2);
    EXPECT_TRUE(m_clock->requests.isEmpty());
    EXPECT_EQ(m_form->Calendar1->selectedDate(), QDate(2026, 1, 31));
}
