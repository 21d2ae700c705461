// The diary's page "전자결재/인쇄": the shared approval page on TF_BSE_ARV with the print
// conditions, opening a record from its list and moving to a diary's record.
#include "common/approval/ApprovalPage.h"
#include "common/output/PrinterSetup.h"
#include "common/base/InputText.h"
#include "common/registration/LookupDialog.h"
#include "common/base/MaskEdit.h"
#include "core/DM.h"
#include "core/Schema.h"
#include "core/SqlRoutines.h"
#include "diaries/DiaryParts.h"
#include "diaries/FWK2051.h"
#include "platform/Dialogs.h"
#include "workorders/WorkOrderParts.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QScrollArea>
#include <QSqlQueryModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace WorkOrder;

// Builds the page once; control flow then reaches it by object name. The print code finds
// "ME_PIACCP_DATE" and "Lb_PIPART_NM" with findChild, and other methods pass names such as
// "ED_PIPART_CD" to fieldText and setFieldText, so renaming an input here means changing those
// strings too.
QWidget* TFWK2051_F::buildApprovalPage() {
    auto* page = named(new QWidget, "TABSHEET2");
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    m_approval = new ApprovalPage(Approval::WorkDiary(), this, page);
    outer->addWidget(m_approval);
    connect(m_approval, &ApprovalPage::recordOpened, this, &TFWK2051_F::openApprovalRecord);

    auto* group = named(new QGroupBox(u"인쇄 조건 설정"_s), "GROUPBOX2");
    auto* form = new QFormLayout(group);
    auto* date = named(new MaskEdit(MaskEdit::Date), "ME_PIACCP_DATE");
    auto* dateLookup = toolButton("SP_PIACCP_DATE", u"…"_s);
    connect(dateLookup, &QToolButton::clicked, this, &TFWK2051_F::SP_PIACCP_DATEClick);
    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(date, 1);
    dateRow->addWidget(dateLookup);
    form->addRow(u"작성일자"_s, dateRow);
    // Read-only because the code is derived from the other inputs through UpdateApprovalCode and
    // MakeApprovalCode.
    auto* code = lineEdit("ED_BSE_Code", Schema::columnWidth(u"TF_BSE_ARV"_s, u"BSE_CODE"_s));
    code->setReadOnly(true);
    form->addRow(u"결재코드"_s, code);
    auto* part = lineEdit("ED_PIPART_CD", Schema::columnWidth(u"TF_BSE_ARV"_s, u"PART_CD"_s));
    auto* partLookup = toolButton("Sp_PIPART_CD", u"…"_s);
    connect(partLookup, &QToolButton::clicked, this, &TFWK2051_F::Sp_PIPART_CDClick);
    auto* partName = named(new QLabel, "Lb_PIPART_NM");
    // Each change of the code looks the department's name up again; an empty code clears the label
    // without a query. printLayout takes the department of its title from this label.
    connect(part, &QLineEdit::textChanged, partName, [part, partName] {
        const QString c = part->text().trimmed();
        partName->setText(c.isEmpty() ? QString()
                                      : LookupValue(u"TF_PART"_s, 1, {{SqlText, u"PART_CD"_s, c}}, u"PART_NM"_s));
    });
    auto* partRow = new QHBoxLayout;
    partRow->addWidget(part, 1);
    partRow->addWidget(partLookup);
    partRow->addWidget(partName, 1);
    form->addRow(u"처리코드"_s, partRow);
    form->addRow(u"접수구분"_s, comboBox("CB_PIACCP_NM", Schema::columnWidth(u"TF_BSE_ARV"_s, u"ACCP_NM"_s),
                                          {u"점검관리"_s, u"민원접수"_s, u"작업지시"_s, u"작업계획"_s, u"사전발굴"_s,
                                           u"기타작업"_s},
                                          false));
    // Each radioBox call below overwrites box, so a group must be put into the form before the
    // next call or its pointer is lost.
    QGroupBox* box = nullptr;
    // BtnPRINT1Click and printLayout read the checked id of this group: 0 prints the work orders
    // of m_orders, 1 the diaries of m_diaries.
    m_printLink = radioBox(this, "LEK_PRT", u"링크인쇄 On/Off"_s, {u"링크사용 On"_s, u"링크 해제Off"_s}, 2, &box);
    box->setToolTip(u" [링크사용On]: 작업관리 프로그램 데이터 사용\n[링크해제Off]: 작업관리 프로그램 데이터 사용안함]\n"
                    "설정하는 작업을 수행 합니다."_s);
    form->addRow(box);
    m_printSortItem = radioBox(this, "SORT_PITEM1", u"정렬항목"_s, {u"작성일자"_s, u"처리부서"_s, u"접수구분"_s}, 3, &box);
    form->addRow(box);
    m_printSortType = radioBox(this, "SORT_PTYPE1", u"정렬방법"_s, {u"오름차순"_s, u"내림차순"_s}, 2, &box);
    form->addRow(box);
    QHBoxLayout* buttons = printButtons(
        this, [this](bool preview) { BtnPRINT1Click(preview); }, [this] { BtnSETUP1Click(); },
        [this] { BtnCLOSEClick(); });
    auto* next = toolButton("Cursor_Next", u"커셔이동"_s);
    next->hide();
    connect(next, &QToolButton::clicked, this, &TFWK2051_F::Cursor_NextClick);
    buttons->addWidget(next);
    form->addRow(buttons);
    auto* v = new QVBoxLayout(m_approval->conditions());
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(scrolled(group));
    // Runs last because findChildren sees only the widgets that already sit in the group; an input
    // added to the form after this loop would be passed over.
    for (QWidget* w : group->findChildren<QWidget*>())
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w))
            keepRounded(w, 10);
    return page;
}

// Compares the code made from the present inputs with the last one listed, so a change that leaves
// the code the same does not list again. m_listedCode is set before MakeApprovalCode, so a nested
// call with the same code returns at once.
void TFWK2051_F::approvalCodeChanged() {
    if (Loading || !m_approval)
        return;
    const Approval::Document& d = Approval::WorkDiary();
    const QString code = Approval::MakeApprovalCode(d, m_approval->fieldText(d.codeDateControl),
                                                    m_approval->fieldText(d.tailControl));
    if (code == m_listedCode)
        return;
    m_listedCode = code;
    m_approval->MakeApprovalCode();
}

// Moves the approval page to the record of the given diary row and tells whether it was found. The
// date, department and category go in first because the code is made from the page's inputs. A
// null date becomes an empty text.
bool TFWK2051_F::alignApproval(const QSqlRecord& row) {
    m_approval->setFieldText(u"ME_PIACCP_DATE"_s, row.value(u"ACCP_DATE"_s).toDate().toString(u"yyyy-MM-dd"_s));
    m_approval->setFieldText(u"ED_PIPART_CD"_s, row.value(u"PART_CD"_s).toString());
    m_approval->setFieldText(u"CB_PIACCP_NM"_s, row.value(u"ACCP_NM"_s).toString());
    m_approval->setArvChoice(0); // every record
    m_approval->ApprovalLoadFlag = 0;
    m_approval->UpdateApprovalCode();
    // Remembered so that approvalCodeChanged does not list the same code again.
    m_listedCode = m_approval->fieldText(u"ED_BSE_Code"_s);
    // The result is kept in a variable because Sp_ImgSaveClick has to run whether or not the
    // record was found.
    const bool found = m_approval->LocateApprovalRow();
    m_approval->Sp_ImgSaveClick();
    return found;
}

// A record opened from the approval list: its diary loaded for a change, the one of the
// record's department (the first of the day when none is).
void TFWK2051_F::openApprovalRecord() {
    // The day and department are copied before ClearInputs and the new date change the screen's
    // state.
    const QString day = m_approval->fieldText(u"ME_PIACCP_DATE"_s).left(10);
    const QString part = m_approval->fieldText(u"ED_PIPART_CD"_s);
    setLinked(false);
    EditMode = 2;
    m_mode[1]->setChecked(true);
    // Set ahead of ClearInputs so that approvalCodeChanged returns at once while the inputs are
    // emptied and refilled. The exit without a diary resets it.
    Loading = true;
    ClearInputs();
    m_date->setMaskText(day);
    int chosen = -1;
    for (int r = 0; r < m_diaries->rowCount(); ++r) {
        const QSqlRecord rec = m_diaries->record(r);
        // The first row is taken provisionally and gives way only to the first row of the wanted
        // department. With rows 10, 20, 20 and department 20, chosen goes 0, then 1, and stays
        // there because the chosen row already matches.
        if (chosen < 0 || (rec.value(u"PART_CD"_s).toString() == part &&
                           m_diaries->record(chosen).value(u"PART_CD"_s).toString() != part))
            chosen = r;
    }
    if (chosen < 0) {
        Loading = false;
        return;
    }
    // The grid's current row has to follow the loaded diary, as printedDiary starts from the
    // current row of this grid.
    m_diaryGrid->setCurrentIndex(m_diaries->index(chosen, 0));
    loadRow(m_diaries->record(chosen));
}

// Takes the same steps as alignApproval, but with the print conditions as they stand, and also
// moves the list's cursor to the row whose code column holds the resulting code.
void TFWK2051_F::Cursor_NextClick() {
    m_approval->setArvChoice(0);
    m_approval->UpdateApprovalCode();
    m_approval->LocateApprovalRow();
    m_approval->MoveListCursor(Approval::WorkDiary().codeColumn, m_approval->fieldText(u"ED_BSE_Code"_s));
    m_approval->Sp_ImgSaveClick();
}

// Slot 1 brings the chosen diary's date, department and category, which are the three print
// conditions; slot 0 would bring its number instead of the last two.
void TFWK2051_F::SP_PIACCP_DATEClick() { LookupDialog::open(u"TBSEDY_DATE_F"_s, 1); }

void TFWK2051_F::Sp_PIPART_CDClick() { LookupDialog::open(u"TPART_CD_F"_s, 7); }

void TFWK2051_F::BtnSETUP1Click() {
    PrinterSetup(m_printer);
}
