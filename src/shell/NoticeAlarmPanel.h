#pragma once
#include <QWidget>

class QComboBox;

// The main window's "알람설정" group: the alarm sound (CB_WMP) and period (CB_Mot_Time).
// Neither choice is kept: every start begins with no sound and "1시간".
class NoticeAlarmPanel : public QWidget {
    Q_OBJECT
public:
    explicit NoticeAlarmPanel(QWidget* parent = nullptr);

    QComboBox* CB_WMP = nullptr;
    QComboBox* CB_Mot_Time = nullptr;

    void CB_Mot_TimeChange();
};
