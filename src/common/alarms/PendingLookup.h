#pragma once
// The search for pending rows of every day (unprocessed work orders, unprocessed inspection
// plans): lists them, optionally only those whose name column contains the typed text, ordered
// by date, with their count; "입력" hands the chosen row's date to the screen that shows one day
// at a time, while that screen is open. A search is a declaration:
//
//   PendingLookupDecl d{.lookup = ..., .select = u"SELECT A.ACCP_DATE, B.RPI_NM ... WHERE ... A.PROC_NM = '미처리'"_s,
//                       .filterColumn = "B.RPI_NM", .order = u"A.ACCP_DATE, A.ACCP_SEQ"_s, .dateColumn = "ACCP_DATE",
//                       .caller = u"TFWK2032_F"_s, .callerDate = u"ME_ACCP_DATE"_s};
//
// The select lists the grid's columns first; further columns stay hidden.
#include "common/registration/LookupDialog.h"

class QLabel;

struct PendingLookupDecl {
    LookupDecl lookup;              // caption, grid columns, labels, notes, failure box
    QString select;                 // the pending rows with their masters' names
    const char* filterColumn = "";  // contains the typed text ("B.RPI_NM")
    QString order;                  // "A.ACCP_DATE, A.ACCP_SEQ"
    const char* dateColumn = "";    // handed over
    QList<int> centred = {};        // grid columns shown centred
    QString caller;                 // the screen class that takes the date
    QString callerDate;             // its date edit (a MaskEdit)
};

class PendingLookup : public LookupDialog {
    Q_OBJECT
public:
    explicit PendingLookup(const PendingLookupDecl& decl, QWidget* parent = nullptr);

    QLabel* countLabel() const { return m_count; }

protected:
    LookupSearch searchStatement(const QString& text) override;
    bool deliverRow(int row) override;
    void listed() override;

private:
    PendingLookupDecl m_p;
    QLabel* m_count = nullptr;
};
