#pragma once
#include "common/registration/LookupDialog.h"

class QLabel;

// The inspection plans still pending over all dates, by equipment name, in plan-date order, so
// that the A/S results screen can jump to the day of a forgotten plan: "입력" writes the plan's
// date into that screen's date, which lists the day.
class TDLYSCHAS_F : public LookupDialog {
    Q_OBJECT
public:
    TDLYSCHAS_F();

protected:
    LookupSearch searchStatement(const QString& text) override;

private:
    QLabel* m_count = nullptr;
};
