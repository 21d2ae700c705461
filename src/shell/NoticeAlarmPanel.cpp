/*
 * Offers the alarm's sound and period in two boxes and passes each choice to Notices, whose tick
 * uses them.
 */
#include "shell/NoticeAlarmPanel.h"

#include "shell/Notices.h"

#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

NoticeAlarmPanel::NoticeAlarmPanel(QWidget* parent) : QWidget(parent) {
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(new QLabel(QStringLiteral("알람설정"), this));
    CB_WMP = new QComboBox(this);
    CB_WMP->setObjectName(QStringLiteral("CB_WMP"));
    CB_WMP->addItems(NoticeRule::soundNames());
    // Adding items to an empty box selects the first one; -1 takes that back, so no sound is
    // chosen.
    CB_WMP->setCurrentIndex(-1);
    CB_WMP->setToolTip(QStringLiteral(
        " 공지사항 업데이트를 알리는 알람음을 9가지중 에서 선택하여 설정 하실수 있습니다."));
    CB_Mot_Time = new QComboBox(this);
    CB_Mot_Time->setObjectName(QStringLiteral("CB_Mot_Time"));
    CB_Mot_Time->addItems(NoticeRule::periodTexts());
    CB_Mot_Time->setCurrentText(QStringLiteral("1시간"));
    CB_Mot_Time->setToolTip(QStringLiteral(
        " 공지사항 업데이트를 알리는 알람 시간을 10분 ~ 5시간 간격으로 선택하여 설정 하실수 있습니다."));
    lay->addWidget(CB_WMP);
    lay->addWidget(CB_Mot_Time);
    // Matches the shared state to the empty box. The connections come after the boxes are filled,
    // so building the panel does not restart the alarm's count.
    Notices::setAlarmSound({});
    connect(CB_WMP, &QComboBox::currentTextChanged, this, [](const QString& t) { Notices::setAlarmSound(t); });
    connect(CB_Mot_Time, &QComboBox::currentTextChanged, this, [this] { CB_Mot_TimeChange(); });
}

// Restarts the count from now: "10분" chosen at 09:00:00 puts the next check at about 09:10:00.
void NoticeAlarmPanel::CB_Mot_TimeChange() { Notices::setAlarmPeriod(CB_Mot_Time->currentText(), Notices::now()); }
