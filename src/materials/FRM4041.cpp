/*
 * Sets up the material request screen by handing the SupplyScreen base a declaration of table
 * columns, inputs and messages, then adds a page where the request is approved and printed.
 * Loading a line or running the query copies date, month and department into the print inputs, so
 * the print page follows the other two. Printing builds its statement from those print inputs,
 * while the Excel sheet takes the query page's inputs and grid. One ApprovalPage object serves the
 * query, the cursor button and the printed sheet.
 */
#include "materials/FRM4041.h"
#include "common/approval/ApprovalPage.h"
#include "common/output/FillExcelTemplate.h"
#include "common/registration/LookupDialog.h"
#include "common/base/MaskEdit.h"
#include "common/base/Screens.h"
#include "common/base/Weekday.h"
#include "materials/MaterialParts.h"
#include "platform/Paths.h"

#include <QButtonGroup>
#include <QDir>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QSqlQueryModel>
#include <QTabWidget>
#include "common/base/ShownList.h"
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace MaterialParts;

namespace {

// The table is a function-local static because requestDecl keeps its address; it is built at the
// first call and stays in place until the program ends.
const SupplyTable& requests() {
    static const SupplyTable t{u"TF_APPL"_s, u"APL_DATE"_s, {},
                               {u"APPL_MT"_s, u"PART_CD"_s, u"CUST_CD"_s, u"ITEM_CD"_s, u"APL_PRICE"_s, u"APPL_QTY"_s,
                                u"APPL_AMT"_s, u"APL_MEMO"_s, u"CHN_DT"_s, u"CHN_ID"_s, u"ETC_USE"_s}};
    return t;
}

// The entry, query and print pages share this department input. Only the control names, the lookup
// slot and the length differ: 20 characters for entry and print, 7 for the query.
SupplyField part(const char* name, const char* label, const char* button, int slot, int maxLength) {
    SupplyField f{name, u"부서코드"_s, SupplyField::Code, maxLength, u"PART_CD"_s, label, button, true,
                  u"TPART_CD_F"_s, slot};
    return f;
}

// The names of the date, price, quantity, amount and memo inputs are not set here, so the ones a
// new SupplyDecl starts with stay in force. lineLoaded reads the date input through that name.
const SupplyDecl& requestDecl() {
    static const SupplyDecl decl = [] {
        SupplyDecl d;
        d.table = &requests();
        d.caption = u"자재 신청내역 등록 프로그램"_s;
        d.word = u"신청"_s;
        d.sheet = u"자재 신청서"_s;
        d.dateLookup = u"TAPL_DATE_F"_s;
        d.priceColumn = u"APL_PRICE"_s;
        d.qtyColumn = u"APPL_QTY"_s;
        d.amtColumn = u"APPL_AMT"_s;
        d.memoColumn = u"APL_MEMO"_s;
        SupplyField month{"ED_APPL_MT", u"월"_s, SupplyField::Edit, 2, u"APPL_MT"_s};
        SupplyField head = part("ED_PART_CD", "Lb_PART_NM", "SP_PART_CD", 8, 20);
        month.refusal = u"신청(월) 지정후 작업하시요..."_s;
        head.refusal = u"부서코드를 지정후 작업하시요..."_s;
        // The list takes copies of both fields, so their refusals have to be set before this step.
        d.head = {month, head};
        d.query = {{"ME_QAPL_DATE", u"신청일자"_s, SupplyField::Date, 10, u"APL_DATE"_s},
                   {"ED_QAPPL_MT", u"월"_s, SupplyField::Edit, 2, u"APPL_MT"_s},
                   part("ED_QPART_CD", "Lb_QPART_NM", "Sp_QPART_CD", 9, 7)};
        d.print = {{"ME_PAPL_DATE", u"신청일자"_s, SupplyField::Date, 10, u"APL_DATE"_s},
                   {"ED_PAPPL_MT", u"월"_s, SupplyField::Edit, 2, u"APPL_MT"_s},
                   part("ED_PPART_CD", "Lb_PPART_NM", "SP_PPART_CD", 10, 20)};
        d.supplierSlot = 10;
        d.itemSlot = 15;
        d.sortItems = {u"신청일자"_s, u"신청(월)"_s, u"부서코드"_s};
        // Runs parallel to sortItems: the second text there, 신청(월), belongs to the second order
        // here, by APPL_MT. Keep both lists the same length and in the same order.
        d.sortOrders = {u" ORDER BY A.APL_DATE , A.SEQ_NO "_s, u" ORDER BY A.APPL_MT "_s, u" ORDER BY A.PART_CD "_s};
        d.dateRefusal = u"신청일자를 정확하게 지정후 작업하세요..."_s;
        d.queryDateRefusal = u"자재 신청 일자가 잘못 되었습니다. 자재 신청 일자를 정확히 입력 하십시요."_s;
        d.printDateRefusal = u"자재 신청 일자가 잘못 되었습니다."_s;
        // Begins with AND, so it needs a WHERE condition before it and the aliases A and D already
        // in the statement.
        d.partJoin = u" AND A.PART_CD = D.PART_CD"_s;
        d.memoTitle = u"신청내역"_s;
        return d;
    }();
    return decl;
}

const Screens::Registrar<TFRM4041_F> registrar;

} // namespace

// The approval page has to be added first: the loop reaches its line edits through the third tab,
// and ME_APPL_CD is created while that page is built.
TFRM4041_F::TFRM4041_F() : SupplyScreen(requestDecl()) {
    addPrintPage(buildApprovalPage(), u"전자결재/인쇄"_s);
    // Only line edits that exist at this moment get the filter, nested ones included. One added to
    // the page later needs it installed separately.
    for (QLineEdit* e : pages()->widget(2)->findChildren<QLineEdit*>())
        e->installEventFilter(this);
    w("ME_APPL_CD")->clear();
}

QWidget* TFRM4041_F::buildApprovalPage() {
    auto* page = named(new QWidget, "TabSheet3");
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    m_approval = new ApprovalPage(Approval::MaterialRequest(), this, page);
    outer->addWidget(m_approval);
    QFormLayout* form = nullptr;
    QWidget* box = conditionsPanel(true, &form);
    auto* code = named(new QLineEdit, "ME_APPL_CD");
    code->setReadOnly(true);
    // Row 0 puts the approval code above the rows conditionsPanel has already placed in the form.
    form->insertRow(0, u"결재코드"_s, code);
    form->addRow(printButtons([this](ListOutputMode mode) { BtnPRINTClick(mode); }));
    form->addRow(pressButton("SP_PAPL_DATE", u"신청일자 검색"_s, [] { LookupDialog::open(u"TAPL_DATE_F"_s, 2); }, 120));
    // Both buttons belong to the box but stand in no layout. The explicit hide is needed because
    // Qt shows a child together with its parent unless the child itself was hidden.
    for (auto [name, handler] : {std::pair<const char*, std::function<void()>>{"Cursor_Next", [this] { Cursor_NextClick(); }},
                                 {"Sp_ImgSave", [this] { Sp_ImgSaveClick(); }}})
        pressButton(name, u"커셔이동"_s, handler)->setParent(box), box->findChild<QToolButton*>(QString::fromLatin1(name))->hide();
    auto* v = new QVBoxLayout(m_approval->conditions());
    v->setContentsMargins(0, 0, 0, 0);
    // The conditions scroll when the window is smaller than they are.
    auto* area = new QScrollArea;
    area->setWidget(box);
    // Lets the box widen with the area; scroll bars appear once the area is smaller than the box
    // can shrink.
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    v->addWidget(area);
    return page;
}

void TFRM4041_F::showEvent(QShowEvent* e) {
    SupplyScreen::showEvent(e);
    m_approval->PreparePage();
}

// Entering a print input or pressing a key in it sets the same flag that queried and
// Cursor_NextClick set before selecting a record. The event is only noted here; the base still
// decides what becomes of it.
bool TFRM4041_F::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::KeyPress)
        m_approval->ApprovalLoadFlag = 1;
    return SupplyScreen::eventFilter(watched, event);
}

// The loaded line's date, month and department become the approval page's.
void TFRM4041_F::lineLoaded() {
    setText("ME_PAPL_DATE", text(requestDecl().date));
    setText("ED_PAPPL_MT", text("ED_APPL_MT"));
    setText("ED_PPART_CD", text("ED_PART_CD"));
}

// The query's sheet: its approval record, found by the exact code, with its stamps; the
// query's conditions become the print's.
void TFRM4041_F::queried(bool rows) {
    const QString date = text("ME_QAPL_DATE").left(10);
    m_approval->ApprovalLoadFlag = 1;
    m_approval->setArvChoice(0); // every record; the shown stamps are cleared
    // The code is made from date and department alone. The month takes no part, so requests of one
    // department on one day lead to the same code whatever their month.
    m_approval->SelectApprovalListRow(
        Approval::MakeApprovalCode(Approval::MaterialRequest(), date, text("ED_QPART_CD")));
    setText("ME_PAPL_DATE", date);
    setText("ED_PAPPL_MT", text("ED_QAPPL_MT"));
    setText("ED_PPART_CD", text("ED_QPART_CD"));
    setText("ED_PAPPL_USE", text("ED_QAPPL_USE"));
    if (rows)
        Sp_ImgSaveClick();
}

// Selects by the code already standing in ME_APPL_CD, where queried builds the code from its
// conditions. The flag and the choice are set before the selection in both.
void TFRM4041_F::Cursor_NextClick() {
    m_approval->ApprovalLoadFlag = 1;
    m_approval->setArvChoice(0);
    m_approval->SelectApprovalListRow(text("ME_APPL_CD"));
    Sp_ImgSaveClick();
}

bool TFRM4041_F::Sp_ImgSaveClick() { return m_approval->Sp_ImgSaveClick(); }

// Returns false without output when the print conditions are refused, the list cannot be opened or
// it has no rows. Otherwise the result is that of OutputReport.
bool TFRM4041_F::BtnPRINTClick(ListOutputMode mode, const QString& pdfPath) {
    QString sql;
    QVariantList binds;
    if (!listStatement(true, &sql, &binds))
        return false;
    const QString date = text("ME_PAPL_DATE");
    // Cuts the date by position: year from 0, month from 5, day from 8, skipping the separators at
    // 4 and 7.
    const QString yyyy = date.left(4), mm = date.mid(5, 2), dd = date.mid(8, 2);
    if (!openQueryList(sql, binds) || queryRows()->rowCount() == 0)
        return false; // nothing to print, no box
    const QString month = text("ED_PAPPL_MT");
    // A blank department means the sheet covers all of them, so 전체 stands where the department's
    // name would. With month 3 the title then ends in 3월 전체 자재 신청서.
    const QString title = text("ED_PPART_CD").trimmed().isEmpty()
                              ? yyyy + u"년도 "_s + month + u"월 전체 자재 신청서"_s
                              : yyyy + u"년도 "_s + month + u"월 "_s + text("Lb_PPART_NM") + u" 자재 신청서"_s;
    Report::Document doc = sheetDocument(queryRows(), title, u"Page: %1/%2"_s);
    AddApprovalBox(doc, m_approval->titles(), m_approval);
    // The request's date with its weekday (Sunday red, Saturday blue) and the applicant.
    const QString weekday = WeekdayName(w<MaskEdit>("ME_PAPL_DATE")->date());
    const QString user = text("ED_PAPPL_USE").trimmed();
    // Only the first title band gets the labels; the break ends the loop there. This has to happen
    // before doc.layout, which turns the bands into pages.
    for (Report::Band& band : doc.bands) {
        if (band.kind != Report::BandKind::Title)
            continue;
        const qreal W = doc.contentWidth();
        // The three labels share one line at height 17: the date takes 0 to 55, the weekday 55 to
        // 75, and the applicant starts at 80. A wider date label would run into the weekday.
        band.label(QRectF(0, 17, 55, 5), u"신청일자 : "_s + yyyy + u"년"_s + mm + u"월"_s + dd + u"일 "_s)
            .font.setPointSize(10);
        Report::Item& day = band.label(QRectF(55, 17, 20, 5), u"("_s + weekday + u")요일"_s);
        day.color = WeekdayColour(weekday);
        day.font.setPointSize(10);
        if (!user.isEmpty())
            band.label(QRectF(80, 17, W * 0.3, 5), u"신청자 : "_s + user).font.setPointSize(10);
        break;
    }
    return OutputReport(doc.layout(Report::ModelSource(queryRows())), mode, pdfPath);
}

void TFRM4041_F::Btn_ExcelClick() {
    // The sheet takes the list's sum: the list read whole first.
    if (!queryListSettled())
        return;
    // mkpath also succeeds when the folder already exists, so repeated exports need no check.
    QDir(Paths::programDir()).mkpath(u"Injang"_s);
    QDir(Paths::programDir()).mkpath(u"ZkExcel"_s);
    const QString date = text("ME_QAPL_DATE");
    const QString yyyy = date.left(4), mm = date.mid(5, 2), dd = date.mid(8, 2);
    const QString month = text("ED_QAPPL_MT");
    const QString part = text("Lb_QPART_NM");
    const QString title = text("ED_QPART_CD").isEmpty()
                              ? yyyy + u"년도 ["_s + month + u"]월 전체 자재 신청서"_s
                              : yyyy + u"년도["_s + month + u"]월 "_s + part + u" 자재 신청서"_s;
    FillDescription d;
    d.owner = this;
    d.excelButton = m_excel;
    d.workFolder = u"Injang"_s;
    d.stem = u"자재신청서"_s;
    // Each entry is sheet row, sheet column and text, with a font size for the title. The count
    // and sum are copied from the query page's labels, which is why the list was settled first.
    d.headings = {{3, 1, title, 24},
                  {4, 1, u"신청일자 : "_s + yyyy + u"년"_s + mm + u"월"_s + dd + u"일 ["_s +
                             WeekdayName(w<MaskEdit>("ME_QAPL_DATE")->date()) + u"]요일"_s},
                  {4, 5, u"작성일자 : "_s + QDate::currentDate().toString(u"yyyy-MM-dd"_s)},
                  {5, 1, u"신청부서 : "_s + part},
                  {5, 3, u"신청자 : "_s + text("ED_QAPPL_USE")},
                  {5, 5, u"조회건수 : "_s + m_queryCount->text()},
                  {5, 9, m_querySum->text()}};
    d.grid = queryGrid()->model();
    d.dataStartRow = 7;
    // These are grid columns counted from 0, while sheet columns count from 1. Together with the
    // number formats for 5, 6 and 8 they cover the nine grid columns once each.
    d.textColumns = {0, 1, 2, 3, 4, 7}; // code, name, spec, model, unit, memo; price, quantity, amount
    d.numberFormats = {{5, u"#,##0"_s}, {6, u"#,##0"_s}, {8, u"#,##0"_s}};
    ApprovalBlock block;
    block.titleCode = u"TIT-6"_s;
    block.titleRow = 2;
    block.firstCol = 8;
    d.approval = block;
    // The amount again under the merged K:L of each row.
    for (int c = 0; c < 9; ++c)
        d.columns << QPair<int, int>{c, c + 1};
    // The loop has put grid columns 0 to 8 into sheet columns 1 to 9, so the amount stands in I.
    // Merging H:J below leaves only H, the memo, visible, hence the second copy in K.
    d.columns << QPair<int, int>{8, 11};
    const int last = LastFilledRow(d);
    // Starts at 7 to match dataStartRow; change both together.
    for (int r = 7; r <= last; ++r) {
        for (const auto& [c1, c2] : {std::pair{8, 10}, std::pair{11, 12}}) {
            Excel::TemplateFormat merge;
            merge.range = {r, c1, r, c2};
            merge.merge = true;
            d.finishing << FinishStep{merge};
        }
    }
    // Row 6 is the one above the first data row, and column 12 is L, where the second merge ends.
    addSheetFrame(d, 6, 12);
    FillExcelTemplate(d, &m_workbook);
}
