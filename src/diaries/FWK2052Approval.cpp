// The weekly report's page "전자결재/인쇄": the shared approval page on TF_DTSE_ARV with the print
// group (the report code cut into year, month and week), and the week-code lookup.
#include "common/approval/ApprovalPage.h"
#include "common/registration/LookupDialog.h"
#include "common/base/Screens.h"
#include "diaries/BES_CD.h"
#include "diaries/FWK2052.h"
#include "workorders/WorkOrderParts.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace WorkOrder;

namespace {

// Builds the page that prints a report and shows its approval, and the dialog that looks up a week
// code. A code put into ED_PBES_CD refills the year, month and week edits through textChanged. The
// approval page then renews the approval code, and its list and record are moved to match.
// alignApproval does this for a code handed in by the window, Btn_Bes_NextClick for one already in
// the edit. Both need the edits filled before UpdateApprovalCode runs.
const LookupDecl& lookupDecl() {
    static const LookupDecl d = [] {
        LookupDecl l = NameLookup(u"주간 업무코드  검색 프로그램"_s, u"TF_DTSE_RP"_s, "BES_CD", "BES_CD",
                                  {{u"업무코드"_s, "BES_CD", 90},
                                   {u"작성년도"_s, "DRIUP_YR", 80},
                                   {u"작성월"_s, "DRIUP_MT", 60},
                                   {u"주차"_s, "WEEK_NO", 60}},
                                  u"코드"_s, u"주간업무정보"_s);
        l.topNote = u"※. 검색할 코드를 입력후 검색 버튼을 눌러주세요."_s;
        l.bottomNote = u"※. 검색된 년도를 선택한후 입력 버튼을 눌러주세요."_s;
        return l;
    }();
    return d;
}

const Screens::Registrar<TBES_CD_F> lookupRegistrar(Screens::WindowKind::OwnWindow, Screens::Closing::Hide);

// Slot 0 the register's code (the report loads), slot 1 the query's code filter, slot 2 the
// print group's code, then the approval list moves to the report.
const CallerSlots::Registrar callers(u"TBES_CD_F"_s, {{0, u"TFWK2052_F"_s, u"ED_BES_CD"_s},
                                                      {1, u"TFWK2052_F"_s, u"Ed_QBES_CD"_s},
                                                      {2, u"TFWK2052_F"_s, u"ED_PBES_CD"_s, u"Btn_Bes_Next"_s}});

} // namespace

TBES_CD_F::TBES_CD_F() : LookupDialog(lookupDecl()) {}

QWidget* TFWK2052_F::buildApprovalPage() {
    auto* page = named(new QWidget, "TABSHEET3");
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    m_approval = new ApprovalPage(Approval::WeeklyReport(), this, page);
    outer->addWidget(m_approval);

    auto* group = named(new QGroupBox(u"인쇄 조건설정"_s), "GROUPBOX2");
    auto* form = new QFormLayout(group);
    QLineEdit* code = lineEdit("ED_PBES_CD", 20);
    auto* lookup = toolButton("Sp_PBES_CD", u"…"_s);
    connect(lookup, &QToolButton::clicked, this, &TFWK2052_F::Sp_PBES_CDClick);
    auto* codeRow = new QHBoxLayout;
    codeRow->addWidget(code, 1);
    codeRow->addWidget(lookup);
    form->addRow(u"업무코드"_s, codeRow);
    auto* parts = new QHBoxLayout;
    parts->addWidget(lineEdit("ED_PDRIUP_YR", 20));
    parts->addWidget(new QLabel(u"월"_s));
    parts->addWidget(lineEdit("ED_PDRIUP_MT", 20));
    parts->addWidget(new QLabel(u"주차"_s));
    parts->addWidget(lineEdit("ED_PWEEK_NO", 20));
    form->addRow(u"작성년도"_s, parts);
    // The user cannot type here; alignApproval reads the text back after UpdateApprovalCode and
    // uses it as the key into the approval list.
    QLineEdit* approvalCode = lineEdit("ED_DTSE_CD", 20);
    approvalCode->setReadOnly(true);
    form->addRow(u"결재코드"_s, approvalCode);
    QGroupBox* box = nullptr;
    // The checked ids of this box and the next go from BtnPRINTClick to openQuery as sort item and
    // sort type, so they decide which report comes first and is printed.
    m_printSortItem = radioBox(this, "RG_SORTPITEM", u"정렬항목"_s, {u"업무코드"_s, u"작성년도"_s}, 2, &box);
    form->addRow(box);
    m_printSortType = radioBox(this, "RG_SORTPTYPE", u"정렬방법"_s, {u"오름차순"_s, u"내림차순"_s}, 2, &box);
    form->addRow(box);
    group->setToolTip(u"업무코드 없이 인쇄하면 전체가 인쇄됩니다."_s);
    QHBoxLayout* buttons = printButtons(
        this, [this](bool preview) { BtnPRINTClick(preview); }, [this] { BtnSETUPClick(); },
        [this] { BtnCLOSEClick(); });
    // Hidden because the lookup's slot 2 names it as the step after filling ED_PBES_CD; a new name
    // here must also go into the registrar entry.
    auto* next = toolButton("Btn_Bes_Next", u"커셔이동"_s);
    next->hide();
    connect(next, &QToolButton::clicked, this, &TFWK2052_F::Btn_Bes_NextClick);
    buttons->addWidget(next);
    form->addRow(buttons);
    // The print group's code gives the year, month and week (the page makes the approval code).
    connect(code, &QLineEdit::textChanged, this, [this, code] {
        // The cut is by position: 20090101 gives 2009, 01 and 01. A shorter code leaves the later
        // parts empty, so 200901 has no week, and characters past the eighth are ignored.
        const QString t = code->text();
        edit("ED_PDRIUP_YR")->setText(t.mid(0, 4));
        edit("ED_PDRIUP_MT")->setText(t.mid(4, 2));
        edit("ED_PWEEK_NO")->setText(t.mid(6, 2));
    });
    auto* v = new QVBoxLayout(m_approval->conditions());
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(scrolled(group));
    // Must come after the rows are added, since the edits become children of the group only
    // through its layouts.
    for (QLineEdit* e : group->findChildren<QLineEdit*>())
        keepRounded(e, 10);
    return page;
}

void TFWK2052_F::alignApproval(const QString& code) {
    m_approval->setArvChoice(0); // every record
    m_approval->ApprovalLoadFlag = 0;
    // setText runs the textChanged handler at once, so year, month and week are in place before
    // the next call. An unchanged code sends no signal, but its parts are then already there.
    edit("ED_PBES_CD")->setText(code);
    m_approval->UpdateApprovalCode();
    m_approval->MoveListCursor(Approval::WeeklyReport().codeColumn, edit("ED_DTSE_CD")->text());
    m_approval->LocateApprovalRow();
    m_approval->Sp_ImgSaveClick();
}

// Unlike alignApproval, this searches the list by the trimmed report code rather than the approval
// code, locates the approval row before moving the list, and leaves ApprovalLoadFlag as it is.
void TFWK2052_F::Btn_Bes_NextClick() {
    m_approval->setArvChoice(0);
    m_approval->UpdateApprovalCode();
    m_approval->LocateApprovalRow();
    m_approval->MoveListCursor(u"BES_CD"_s, edit("ED_PBES_CD")->text().trimmed());
    m_approval->Sp_ImgSaveClick();
}
