#pragma once
#include "common/cause/CauseAnalysis.h"
#include "common/registration/LookupDialog.h"

// The lookups of stored cause analyses: the analyses whose month contains the typed text,
// listed with the name of their department (an analysis without one, or whose department is
// gone, is listed all the same), written back into the screen that opened the lookup by slot
// rows of several fields (CallerSlots). A screen's lookup is this declaration and a class name:
//
//   class TWKALY_CD_F : public LookupDialog { Q_OBJECT public: TWKALY_CD_F(); };
//   TWKALY_CD_F::TWKALY_CD_F() : LookupDialog(CauseLookupDecl(CauseAnalysis::WorkCounts(), ...)) {}
struct CauseLookupColumn {
    QString title;
    QString column; // a column of the table, or a master's name: PART_NM, CUST_NM, CST_NM
    int width = 80;
};

// `what` names the month in the texts ("작업월": "검색할 작업월", the two notes); `hidden` are
// the table's further columns the slots write (PART_CD ...).
struct CauseLookupOptions {
    QString orderColumn;            // a column of the table; empty: the code
    bool departmentRequired = false; // only analyses whose department exists are listed
};
LookupDecl CauseLookupDecl(const CauseAnalysis::AnalysisTable& t, const QString& caption, const QString& what,
                           const QList<CauseLookupColumn>& columns, const QStringList& hidden = {},
                           const CauseLookupOptions& options = {});
