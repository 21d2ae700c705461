/*
 * Runs a two-page screen in which a query fills a ledger grid and the second page handles approval
 * and printing. btnOkClick loads the ledger, looks up the approval record for the same start date
 * and item, then copies its conditions to the print inputs. Printing reads those inputs and runs
 * the statement again into a model of its own, so the grid is not touched. The Excel export works
 * from the ledger already loaded. Change handlers on both pages do nothing while m_selecting is
 * set.
 */
#include "common/base/ListModel.h"
#include "stock/FRM4032.h"
#include "common/approval/ApprovalPage.h"
#include "common/output/FillExcelTemplate.h"
#include "common/base/GridModel.h"
#include "common/base/InputText.h"
#include "common/base/Look.h"
#include "common/registration/LookupDialog.h"
#include "common/base/MaskEdit.h"
#include "common/base/Screens.h"
#include "common/base/StockRules.h"
#include "platform/Dialogs.h"
#include "stock/FRM40321.h"
#include "stock/InoutLedger.h"
#include "workstats/StatScreenParts.h"
#include "common/base/TypingLimit.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQueryModel>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace StatParts;

namespace {

const Screens::Registrar<TFRM4032_F> registrar;

} // namespace

TFRM4032_F::TFRM4032_F() {
    // The page builders fill m_q, m_p, m_approval and the widgets, so this must come before the
    // rest of the constructor, which dereferences them.
    m_pages = screenPages(this, u"TFRM4032_F"_s, u"입고/출고 수량조회 프로그램"_s,
                          {{buildQueryPage(), u"조회"_s}, {buildApprovalPage(), u"전자결재/인쇄"_s}});
    Look::applyInputHabits(this);
    // The filter goes on the dates, code and department of both pages. The casts give the braced
    // list one element type; without them it could not be deduced from differing pointer types.
    for (const PeriodInputs* in : {&m_q, &m_p}) {
        for (QLineEdit* e : {static_cast<QLineEdit*>(in->from), static_cast<QLineEdit*>(in->to), in->code})
            e->installEventFilter(this);
        in->part->installEventFilter(this);
    }
    // The approval code is built from the start date and the item, so a change to either on the
    // print page has to renew it.
    connect(m_p.from, &QLineEdit::textChanged, this, &TFRM4032_F::ME_PDATE1Change);
    connect(m_p.code, &QLineEdit::textChanged, this, [this] { ED_PITEM_CDChange(m_p.code); });
    startPages(m_pages, [this](QObject* sender) { ME_Date1Change(sender); });
    // Cleared after the handlers are connected and the pages started, so a code written by them
    // during start-up does not stay in the box.
    m_code->clear();
    m_excel->setEnabled(false);
    showCount();
    m_q.from->setFocus();
}

TFRM4032_F::~TFRM4032_F() = default;

QWidget* TFRM4032_F::buildQueryPage() {
    const QueryPage q = queryPage("Panel13");
    m_q = AddPeriodInputs(this, q.form, 0, QueryPageNames(), [this] { Sp_Item_CDClick(); }, [this] { SP_SHORT_CDClick(); });
    q.top->addWidget(titlePanel("Panel5", u"자재 입출고 수량 조회"_s), 1);
    m_excel = AddQueryButtons(q.top, {"btnOk", "btn_Excel", "btnClose", [this] { btnOkClick(); },
                                      [this] { btn_ExcelClick(); }, [this] { btnCloseClick(); }});

    // The screen owns the ledger as its parent; a view does not take ownership of the model set on
    // it.
    m_ledger = named(new ListModel(this), "QR_ITEM1");
    m_grid = named(new QTableView, "DBGrid1");
    m_grid->setModel(m_ledger);
    // These are the same seven quantity columns that btn_ExcelClick gives a number format; a new
    // quantity column belongs in both lists.
    Look::setupGrid(m_grid, {LgOpening, LgIn, LgInAfter, LgOut, LgOutAfter, LgClosing, LgCurrent});
    q.outer->addWidget(m_grid, 1);
    m_count = named(new QLabel, "Lb_JoKunSu");
    q.outer->addWidget(m_count);
    return q.page;
}

QWidget* TFRM4032_F::buildApprovalPage() {
    auto* page = named(new QWidget, "TabSheet2");
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    m_approval = new ApprovalPage(Approval::MaterialLedger(), this, page);
    outer->addWidget(m_approval);

    auto* group = named(new QGroupBox(u"인쇄 조건 설정"_s), "GroupBox1");
    auto* form = new QGridLayout(group);
    m_p = AddPeriodInputs(this, form, 0,
                          {"ME_PDATE1", "ME_PDATE2", "ED_PITEM_CD", "sp_PITEM_CD", "SP_PSHORT_CD", "Lb_PITEM_NM",
                           "Lb_PSTD_GUE", "CB_PPART_NM", "SORT_PITEM", "SORT_PTYPE"},
                          [this] { sp_PITEM_CDClick(); }, [this] { SP_PSHORT_CDClick(); });
    m_code = named(new QLineEdit, "ME_INOUT_CD");
    TypingLimit::set(m_code, 20);
    m_code->setMaximumWidth(140);
    auto* codeRow = new QHBoxLayout;
    codeRow->addWidget(m_code);
    codeRow->addStretch();
    // The period inputs start at row 0 and the approval code takes row 3, which pushes the print
    // buttons to row 4.
    form->addWidget(new QLabel(u"결재코드"_s), 3, 0);
    form->addLayout(codeRow, 3, 1);
    AddPrintButtons(form, 4, 4,
                    {[this] { BtnPRINTClick(); }, [this] { BtnPREVIEWClick(); }, [this] { BtnSETUPClick(); },
                     [this] { btnCloseClick(); }},
                    "btnClose1");
    // The group box sits inside the approval page's own conditions area, with a stretch above and
    // below to keep it centred in the height.
    auto* v = new QVBoxLayout(m_approval->conditions());
    v->setContentsMargins(0, 0, 0, 0);
    v->addStretch();
    v->addWidget(group, 0, Qt::AlignHCenter);
    v->addStretch();
    return page;
}

void TFRM4032_F::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // This runs at each show event, not just the first, so the preparation must bear being
    // repeated.
    m_approval->PreparePage();
}

void TFRM4032_F::resizeEvent(QResizeEvent* e) {
    // A null event skips the base class, which lets the corners be rounded again without a real
    // resize.
    if (e)
        QWidget::resizeEvent(e);
    RoundCorners(this, {u"Panel3"_s, u"Panel13"_s, u"Panel5"_s, u"GroupBox1"_s},
                 {u"ME_Date1"_s, u"ME_Date2"_s, u"Ed_Item_CD"_s, u"CB_PART_NM"_s, u"ME_PDATE1"_s, u"ME_PDATE2"_s,
                  u"ED_PITEM_CD"_s, u"ME_INOUT_CD"_s, u"CB_PPART_NM"_s});
}

// Entering or typing in a condition ends the opening of a list row.
bool TFRM4032_F::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::KeyPress)
        m_approval->ApprovalLoadFlag = 1;
    // The event is only watched. The base filter returns false, so the input still receives its
    // key or focus.
    return QWidget::eventFilter(watched, event);
}

void TFRM4032_F::ME_Date1Change(QObject* sender) {
    if (m_selecting)
        return;
    // The flag tells followCode whether the item code itself changed; a date or any other sender
    // gives false.
    followCode(m_q, sender == m_q.code);
}

// The print conditions name another document: its stamps are not these.
void TFRM4032_F::ME_PDATE1Change() {
    if (m_selecting)
        return;
    m_approval->ClearApprovalImages();
    m_approval->UpdateApprovalCode();
}

void TFRM4032_F::ED_PITEM_CDChange(QObject* sender) {
    if (m_selecting)
        return;
    // The item follows first, then the old stamps go and the approval code is renewed from the
    // changed conditions.
    followCode(m_p, sender == m_p.code);
    m_approval->ClearApprovalImages();
    m_approval->UpdateApprovalCode();
}

void TFRM4032_F::showCount() {
    m_count->setText(Look::CountText(m_ledger->rowCount()));
}

void TFRM4032_F::btnOkClick() {
    // The trimmed start date and item serve twice, in the ledger statement and in the approval
    // code, so both name the same document.
    const QString from = m_q.from->maskText().trimmed();
    const QString item = m_q.code->text().trimmed();
    // A statement that fails leaves the ledger empty, without a box; the rest still runs.
    OpenLedger(m_ledger, {from, m_q.to->maskText().trimmed(), item, qMax(0, m_q.sortItem->checkedId()),
                          qMax(0, m_q.sortType->checkedId())});
    Look::fitColumns(m_grid);
    showCount();

    // The page's own code is made before the matching row is looked for. The search code comes
    // from the query inputs because the print inputs still hold the earlier conditions at this
    // point. Its result can be ignored, since a miss has already cleared the stamps.
    m_approval->MakeApprovalCode();
    m_approval->setArvChoice(0);
    SelectApprovalInList(Approval::MakeApprovalCode(Approval::MaterialLedger(), from, item));
    // The query's conditions become the print's.
    InputText::set(m_p.code, m_q.code->text());
    InputText::set(m_p.part, m_q.part->currentText());
    // Ten characters are a full date in the form yyyy-MM-dd.
    m_p.from->setMaskText(m_q.from->maskText().left(10));
    m_p.to->setMaskText(m_q.to->maskText().left(10));
    m_approval->Sp_ImgSaveClick();
    m_excel->setEnabled(true);
}

bool TFRM4032_F::SelectApprovalInList(const QString& code) {
    // A match ends here and leaves the stamps of the selected record in place.
    if (m_approval->SelectApprovalListRow(code))
        return true;
    m_approval->ClearApprovalImages(); // no stamps of another document
    return false;
}

void TFRM4032_F::btn_ExcelClick() {
    // Left untrimmed because the title cuts by position: characters 0 to 3 are the year, 5 and 6
    // the month.
    const QString from = m_q.from->maskText();
    const QString item = m_q.code->text().trimmed();
    const QString part = m_q.part->currentText().trimmed();
    FillDescription d;
    d.owner = this;
    d.excelButton = m_excel;
    d.stem = u"자재입출고대장"_s;
    ApprovalBlock approval;
    // BtnPRINTClick reads the titles under the same code, so the sheet and the printout carry the
    // same approval headings.
    approval.titleCode = u"TIT-5"_s;
    approval.titleRow = 2;
    approval.firstCol = 7;
    d.approval = approval;
    // The month title is written to row 1 only when a department is given.
    if (!part.isEmpty())
        d.headings << HeadingCell{1, 1, from.left(4) + u"년도 "_s + from.mid(5, 2) + u"월 자재 입/출고 대장"_s, 24};
    // With an item the cell names its code; with a department alone it stays empty, as the
    // department has its own cell; with neither it says that everything was searched.
    QString search = item.isEmpty() ? QString() : u"자재코드 : "_s + item;
    if (item.isEmpty() && part.isEmpty())
        search = u"검색조건 : 전체"_s;
    d.headings << HeadingCell{4, 1, u"조회기간: "_s + from + u" ~ "_s + m_q.to->maskText(), 14}
               << HeadingCell{5, 1, search, 14}
               << HeadingCell{5, 3, part.isEmpty() ? QString() : u"부서/실별 : "_s + part, 14}
               << HeadingCell{5, 5, u"조회건수 : "_s + m_count->text(), 14}
               << HeadingCell{5, 8, u"조회일자: "_s + TodayText(), 14};
    d.grid = m_ledger;
    // Headings stand in row 6 and data begins in row 7. The finishing call below repeats the 6, so
    // the three numbers move together.
    d.headingRow = 6;
    d.headingHeight = 24;
    d.dataStartRow = 7;
    // As a number, a code such as 00120 would lose its leading zeros.
    d.textColumns = {LgItem, LgName, LgSpec, LgRemark};
    for (int c : {LgOpening, LgIn, LgInAfter, LgOut, LgOutAfter, LgClosing, LgCurrent})
        d.numberFormats.insert(c, u"#,##0"_s); // as the grid shows the quantities
    d.finishing = FramedListFinishing(6, LgColumns);
    // The grid is disabled while the sheet is filled. An early exit added before the second
    // setEnabled would leave it dead.
    m_grid->setEnabled(false);
    FillExcelTemplate(d);
    m_grid->setEnabled(true);
}

bool TFRM4032_F::BtnPRINTClick(ListOutputMode mode, const QString& pdfPath) {
    const QString from = m_p.from->maskText().trimmed();
    // A local model keeps the grid and its count as they were. It dies on return, so nothing may
    // hold on to it after the report is printed.
    ListModel rows;
    // checkedId gives -1 when no button is checked; qMax turns that into choice 0.
    if (!OpenLedger(&rows, {from, m_p.to->maskText().trimmed(), m_p.code->text().trimmed(),
                            qMax(0, m_p.sortItem->checkedId()), qMax(0, m_p.sortType->checkedId()), true}))
        return false;
    QList<QImage> stamps;
    // One image is added for each slot in slot order, so the position in the list is the slot
    // number.
    for (int s = 0; s < Approval::SlotCount; ++s)
        stamps << m_approval->stampImage(s);
    // The braces fill the texts by position: from, to, item, part.
    const TFRM40321_F report({from, m_p.to->maskText().trimmed(), m_p.code->text().trimmed(), m_p.part->currentText()},
                             Approval::ReadTitles(u"TIT-5"_s), stamps);
    return report.print(&rows, mode, pdfPath);
}

// The query and print pages open the same lookups with different numbers, so the paired handlers
// cannot be merged.
void TFRM4032_F::Sp_Item_CDClick() { LookupDialog::open(u"TITEM_CD_F"_s, 13); }
void TFRM4032_F::sp_PITEM_CDClick() { LookupDialog::open(u"TITEM_CD_F"_s, 14); }
void TFRM4032_F::SP_SHORT_CDClick() { LookupDialog::open(u"TSHORT_CD_F"_s, 2); }
void TFRM4032_F::SP_PSHORT_CDClick() { LookupDialog::open(u"TSHORT_CD_F"_s, 3); }
