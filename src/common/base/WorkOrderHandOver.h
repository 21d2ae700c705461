#pragma once
// The work order loaded on the processing screen, as the material-usage screen takes it over
// each time it is shown, and the way back: after posting, the material-usage screen calls
// SGEDIT_INClick, which brings the processing screen forward with the material-usage screen
// over it. Both screens reach each other through the screen registry by class name:
//
//   if (WorkOrderSource* source = WorkOrderSource::open())   // nullptr while it is closed
//       ME_ACCP_DATE->setMaskText(source->loadedOrder().date);
#include "common/base/Screens.h"

#include <QString>

struct LoadedWorkOrder {
    QString date; // the order's reception date, "yyyy-MM-dd" (the shown day when none is loaded)
    QString seq;  // its sequence number; empty when none is loaded
    QString partCode;
    QString workType;
    QString note;
};

class WorkOrderSource {
public:
    static constexpr const char* ScreenClass = "TFWK2032_F";
    static constexpr const char* UsageClass = "TSGEDIT_F";

    virtual ~WorkOrderSource() = default;
    virtual LoadedWorkOrder loadedOrder() const = 0;
    // "자재사용내역": the processing screen comes forward and the material-usage screen is shown
    // over it (created when it is not open).
    virtual void SGEDIT_INClick() = 0;

    // The processing screen while it is open, else nullptr.
    static WorkOrderSource* open() {
        return dynamic_cast<WorkOrderSource*>(Screens::find(QString::fromLatin1(ScreenClass)));
    }
};
