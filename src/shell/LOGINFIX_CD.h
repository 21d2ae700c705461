#pragma once
#include "common/registration/LookupDialog.h"

// The operators by name, for the operator screen's query and print filters: "입력" writes the
// chosen operator's ID. The list shows no password and no resident number.
class TLOGINFIX_CD_F : public LookupDialog {
    Q_OBJECT
public:
    TLOGINFIX_CD_F();
};
