// The construction log's page "전자결재인쇄": the shared approval page on TF_CONS_ARV, the print
// conditions' contractor, and moving the page to the record of a found or chosen log.
#include "common/approval/ApprovalPage.h"
#include "common/base/MaskEdit.h"
#include "construction/FCT3022.h"
#include "core/DM.h"
#include "core/SqlRoutines.h"
#include "core/Schema.h"
#include "platform/StrictReading.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace {

// The first value of a column over the rows of a contractor; empty when none.
QString firstOf(const QString& sql, const QString& cust) {
    QSqlQuery q = DM->newQuery();
    return DM->OpenQuery(q, sql, {cust}) && q.next() ? q.value(0).toString() : QString();
}

} // namespace

void TFCT3022_F::printCustChanged() {
    const QString code = m_printCust->text().trimmed();
    // A code longer than its column names no contractor: nothing is looked up.
    if (code.isEmpty() || Strict::characters(code) > Schema::columnWidth(u"TF_CUSTOM"_s, u"CUST_CD"_s)) {
        m_printCustName->clear();
        m_printName->setEditText({});
        m_printAuthor->clear();
        return;
    }
    m_printCustName->setText(LookupValue(u"TF_CUSTOM"_s, 1, {{SqlText, u"CUST_CD"_s, code}}, u"CUST_NM"_s));
    m_printName->setEditText(firstOf(u"SELECT FIRST 1 CST_NM FROM TF_CONS_ARV WHERE CUST_CD = ?"_s, code));
    m_printAuthor->setText(firstOf(u"SELECT FIRST 1 DAW_NM FROM TF_CST_DIALY WHERE CUST_CD = ?"_s, code));
}

// The query found logs: every record listed, the code of the print date and contractor, its
// record picked when listed, its stamps shown (none without a record) and written as the stamp
// files.
void TFCT3022_F::queryHit() {
    m_approval->ApprovalPicked = false;
    m_approval->ApprovalLoadFlag = 0;
    m_approval->setArvChoice(0);
    m_approval->UpdateApprovalCode();
    const QString code = m_approval->fieldText(Approval::ConstructionLog().codeControl);
    m_approval->SelectApprovalListRow(code);
    m_approval->LocateApprovalRow();
    m_approval->Sp_ImgSaveClick();
}

// Pressed by the date lookup's slot 2: every record listed, the chosen log's record shown and the
// list moved to it, its stamps written as the stamp files.
void TFCT3022_F::BTN_CST_NEXTClick() {
    m_approval->ApprovalPicked = false;
    m_approval->setArvChoice(0);
    m_approval->UpdateApprovalCode();
    m_approval->LocateApprovalRow();
    m_approval->MoveListCursor(Approval::ConstructionLog().codeColumn,
                               m_approval->fieldText(Approval::ConstructionLog().codeControl));
    m_approval->Sp_ImgSaveClick();
}
