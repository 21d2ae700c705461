#pragma once
#include "common/registration/LookupDialog.h"

// The lookups of the equipment module: each lists the rows whose name contains the typed text
// and hands the chosen row's code to the caller edit its slot names. Callers add their slots in
// their own files (CallerSlots::Registrar), so a screen built later becomes a caller by itself.

// Equipment by name: writes FEQ_CODE.
class TSTD_CODE_F : public LookupDialog {
    Q_OBJECT
public:
    TSTD_CODE_F();
};

// A/S work types by name: writes JOB_CODE.
class TJOB_CODE_F : public LookupDialog {
    Q_OBJECT
public:
    TJOB_CODE_F();
};

// Inspection divisions by name: writes INSP_CD.
class TINSP_CD_F : public LookupDialog {
    Q_OBJECT
public:
    TINSP_CD_F();
};

// Equipment locations of the drawing module by name: writes EQM_CODE.
class TEQM_CODE_F : public LookupDialog {
    Q_OBJECT
public:
    TEQM_CODE_F();
};

// Equipment rated data of the drawing module by name: writes FEQ_CODE.
class TFEQ_CODE_F : public LookupDialog {
    Q_OBJECT
public:
    TFEQ_CODE_F();
};

// Detailed A/S logs by equipment name: writes ASDET_CD.
class TDETAL_CD_F : public LookupDialog {
    Q_OBJECT
public:
    TDETAL_CD_F();
};
