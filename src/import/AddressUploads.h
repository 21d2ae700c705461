#pragma once
// The uploaders of the two national address books, which the postcode and road-address lookups
// search. Each year's edition replaces the last: 저장 on a book that holds rows asks whether the
// new rows replace them (in the save's one transaction, so a failed replacement keeps the old
// edition whole) or are added to them (an edition spread over several workbooks).
#include "import/UploaderScreen.h"

namespace Upload {
const UploaderDecl& lotNumberDecl();
const UploaderDecl& roadNameDecl();
} // namespace Upload

class TPosZip_F : public UploaderScreen {
    Q_OBJECT
public:
    TPosZip_F() : UploaderScreen(Upload::lotNumberDecl()) {}
    // Its save button (AdvToolButton1).
    bool EpmpsClick() { return SaveGridRows(); }
};

class TDoroMnu_F : public UploaderScreen {
    Q_OBJECT
public:
    TDoroMnu_F() : UploaderScreen(Upload::roadNameDecl()) {}
};
