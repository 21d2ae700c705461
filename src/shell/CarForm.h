#pragma once
#include <QDialog>

class QCalendarWidget;
class QLabel;
class QLineEdit;
class QTimer;

// "달력": a month calendar with the running clock; "적용" sets the PC's date and time.
class TCarForm : public QDialog {
    Q_OBJECT
public:
    explicit TCarForm(QWidget* parent = nullptr);

    QCalendarWidget* Calendar1 = nullptr;
    QLineEdit* Yearedt = nullptr;
    QLineEdit* Monthedt = nullptr;
    QLabel* ClockLabel = nullptr;

    void FormShow();
    // The year and month spin buttons step from the numbers in the fields.
    void SpinButton1UpClick() { stepYears(1); }
    void SpinButton1DownClick() { stepYears(-1); }
    void SpinButton2UpClick() { stepMonths(1); }
    void SpinButton2DownClick() { stepMonths(-1); }
    // "적용": the fields' year and month, the calendar's day and the clock's time.
    void BtnApplyClick();
    void BtnCLOSEClick() { hide(); }
    void Timer1Timer();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void stepYears(int years);
    void stepMonths(int months);
    // The number in a field; false after a box when it holds none.
    bool fieldNumber(QLineEdit* field, int* value);
    void showCalendarMonth();

    QTimer* m_timer = nullptr;
};
