#pragma once
// A screen that another screen drives: the driver opens it through its opener, presses its mode
// button, sets the texts of its edits (the driven screen's change handling runs as for typing),
// presses its save (the save runs even while "저장" is disabled), then frees it at once with
// Screens::destroyNow. Before wiping a screen the user has open, the driver asks it whether it
// holds input the user typed and has not saved.
class QWidget;

class DrivenScreen {
public:
    virtual ~DrivenScreen() = default;
    // True while the user has typed into the screen's inputs and not saved or cleared them since.
    virtual bool holdsUnsavedInput() const = 0;
};

// The receipt and issue screens as the usage and barcode screens drive them: the handlers they
// press, and whether a double click fetched a movement to remove.
class DrivenMovement {
public:
    virtual ~DrivenMovement() = default;
    virtual void spAPPENDClick(int mode) = 0; // 1 add, 3 delete
    virtual void BTN_NEXTClick() = 0;
    virtual void DBGrid1DblClick() = 0;
    virtual bool BtnSAVEClick() = 0;
    virtual bool holdsFetchedRow() const = 0;
};

namespace Driven {
// The driven side of a screen, or nullptr for a screen that is not driven.
DrivenScreen* of(QWidget* screen);
} // namespace Driven
