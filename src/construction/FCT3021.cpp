/*
 * Registers the progress payments of a work and keeps their amounts consistent. Entering a work
 * code runs keyChanged, which reads the work, its highest payment number and its payments in
 * LoadWorkPayments and copies the work's values into the inputs with showWork. Each later change
 * goes through afterChange to applyAmountRules, which has Amounts::paymentRules compute the tax,
 * totals and unpaid amount. A double click in the list picks a payment for change or delete.
 * EditMode decides between these paths, and m_listedWork records whose payments the shared
 * register list holds.
 */
#include "construction/FCT3021.h"
#include "common/base/GridModel.h"
#include "common/registration/LookupDialog.h"
#include "common/base/Screens.h"
#include "construction/Amounts.h"
#include "construction/Works.h"
#include "core/DM.h"
#include "core/SqlRoutines.h"
#include "platform/Dialogs.h"
#include "platform/NumberFormat.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTableView>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

// Positions in d.fields below, entry for entry, as edit() and fieldRow() expect them: RsAmt is 7
// because RS_AMT is the eighth field. A field moved there without a change here would send amounts
// into the wrong input.
enum Field {
    Code, Number, Cust, Name, ContractDate, InDate, OutDate, RsAmt, CayAmt, AdiTax, DecAmt, TotAmt, PayDate,
    CasAmt, PryAmt, OthAmt, TaxAmt, TotalAmt, YetAmt, Remark
};
// List columns: the grid's, then the work's code, the contractor's code and what the payment
// paid (cash, note, other and tax), which the print groups on and sums.
// The amounts are listed as the database writes them, exact to the last place (the driver would
// hand them over as doubles and look up each column's scale whenever a list opens).
#define AMOUNT(column) "CAST(A." column " AS VARCHAR(24)) " column

// Positions in the grid below, counted from 0. The code reads list cells through them, so they
// have to follow any column that is inserted or moved.
enum Column { NumberColumn = 0, TotalColumn = 11, CodeColumn = 21, CustColumn = 22, PaidColumn = 23 };

const WorkListDecl& screenDecl() {
    static const WorkListDecl built = [] {
        WorkListDecl w;
        RegistrationDecl& d = w.reg;
        d.caption = u"기성 결재 내역 등록 프로그램"_s;
        d.table = u"TF_RES_APPR"_s;
        // Inner joins: a payment whose work or contractor has no record does not appear in the
        // list.
        d.listFrom = u"TF_RES_APPR A JOIN TF_CST_MNGMT B ON A.CST_CODE = B.CST_CODE "
                     "JOIN TF_CUSTOM C ON A.CUST_CD = C.CUST_CD"_s;
        d.listAlias = u"A"_s;
        d.tableLabel = u"기성결재 내역"_s;
        d.key = Reg::CodeSeq;
        d.inputColumns = 4;
        const int upper = Reg::Upper;
        const int amount = Reg::Amount;
        d.fields = {{"ED_CST_CODE", "CST_CODE", u"공사코드"_s, 20, upper, u"기성결재코드"_s},
                    {"ED_APPR_NO", "APPR_NO", u"횟수"_s, 10, Reg::Number, {}},
                    {"ED_CUST_CD", "CUST_CD", u"거래처#"_s, 20, upper, u"거래처코드"_s},
                    {"ED_CST_NM", "CST_NM", u"공사명"_s, 50, upper, u"기성결재명"_s},
                    {"ME_CNT_DATE", "CNT_DATE", u"계약일자"_s, 10, Reg::Date, {}},
                    {"ME_IN_DATE", "IN_DATE", u"시작일자"_s, 10, Reg::Date, {}},
                    {"ME_OUT_DATE", "OUT_DATE", u"종료일자"_s, 10, Reg::Date, {}},
                    {"ED_RS_AMT", "RS_AMT", u"공사금액"_s, 20, amount, {}},
                    {"ED_CAY_AMT", "CAY_AMT", u"전회누계"_s, 20, amount, {}},
                    {"ED_ADI_TAX", "ADI_TAX", u"부가세"_s, 20, amount, {}},
                    {"ED_DEC_AMT", "DEC_AMT", u"공제금액"_s, 20, amount, {}},
                    {"ED_TOT_AMT", "TOT_AMT", u"공사합계"_s, 20, amount, {}},
                    {"ME_APPR_DATE", "APPR_DATE", u"결재일자"_s, 10, Reg::Date, {}},
                    {"ED_CAS_AMT", "CAS_AMT", u"현금결재"_s, 20, amount, {}},
                    {"ED_PRY_AMT", "PRY_AMT", u"어음결재"_s, 20, amount, {}},
                    {"ED_OTH_AMT", "OTH_AMT", u"기타결재"_s, 20, amount, {}},
                    {"ED_TAX_AMT", "TAX_AMT", u"세액"_s, 20, amount, {}},
                    {"ED_TOTAL_AMT", "TOTAL_AMT", u"결재누계"_s, 20, amount, {}},
                    {"ED_YET_AMT", "YET_AMT", u"미결재액"_s, 20, amount, {}},
                    {"ED_ETC_USE", "ETC_USE", u"비고"_s, 50, upper | Reg::Korean, {}}};
        d.titles[0] = u"기성 결재 내역 등록"_s;
        d.titles[1] = u"기성 결재 내역 조회"_s;
        d.titles[2] = u"기성 결재 내역 인쇄"_s;
        // The last three columns have width 0 and serve the code: the work's code (21), the
        // contractor's code (22) and the sum paid (23). AMOUNT joins string literals at compile
        // time, so it takes a literal column name and not a variable.
        d.grid = {{u"횟수"_s, "A.APPR_NO", 45},         {u"거래처명"_s, "C.CUST_NM", 110},
                  {u"공사명"_s, "A.CST_NM", 160},       {u"계약일자"_s, "A.CNT_DATE", 85},
                  {u"공사합계"_s, AMOUNT("TOT_AMT"), 100, 12, true}, {u"전회누계"_s, AMOUNT("CAY_AMT"), 100, 12, true},
                  {u"결재일자"_s, "A.APPR_DATE", 85},   {u"현금결재"_s, AMOUNT("CAS_AMT"), 100, 12, true},
                  {u"어음결재"_s, AMOUNT("PRY_AMT"), 100, 12, true}, {u"기타결재"_s, AMOUNT("OTH_AMT"), 100, 12, true},
                  {u"세액"_s, AMOUNT("TAX_AMT"), 90, 12, true},     {u"결재누계"_s, AMOUNT("TOTAL_AMT"), 100, 12, true},
                  {u"미결재액"_s, AMOUNT("YET_AMT"), 100, 12, true},  {u"시작일자"_s, "A.IN_DATE", 85},
                  {u"종료일자"_s, "A.OUT_DATE", 85},    {u"부가세"_s, AMOUNT("ADI_TAX"), 90, 12, true},
                  {u"공제금액"_s, AMOUNT("DEC_AMT"), 90, 12, true},  {u"공사금액"_s, AMOUNT("RS_AMT"), 100, 12, true},
                  {u"변경일시"_s, "A.CHN_DT", 140},     {u"변경자ID"_s, "A.CHN_ID", 70},
                  {u"비고"_s, "A.ETC_USE", 150},        {u"공사코드"_s, "A.CST_CODE", 0},
                  {u"거래처코드"_s, "A.CUST_CD", 0},
                  {u"결재금액"_s, "CAST(COALESCE(A.CAS_AMT, 0) + COALESCE(A.PRY_AMT, 0) + COALESCE(A.OTH_AMT, 0) + "
                                  "COALESCE(A.TAX_AMT, 0) AS VARCHAR(24)) PAID_AMT", 0}};
        d.query = {"ED_QCST_CODE", "ED_QCST_NM", "SP_QCST_CODE", 3, {}, {}, Name};
        d.print = {"ED_PCST_CODE", "ED_PCST_NM", "SP_PCST_CODE", 4, u"   공사코드 : "_s, u"   공 사 명 : "_s, Name};
        d.filterCombos = true;
        d.sort = {{u"공사코드"_s, "A.CST_CODE"}, {u"거래처코드"_s, "A.CUST_CD"}, {u"공사명"_s, "A.CST_NM"}};
        d.printLike = true;
        d.lookupClass = u"TCST_CODE_F"_s;
        d.report = {u"결재 내역 정보 List"_s,
                    {{u"공사코드"_s, "A.CST_CODE", 8},
                     {u"횟수"_s, "A.APPR_NO", 4, Qt::AlignHCenter},
                     {u"거래처명"_s, "C.CUST_NM", 14},
                     {u"계약일자"_s, "A.CNT_DATE", 10, Qt::AlignHCenter},
                     {u"시작일자"_s, "A.IN_DATE", 10, Qt::AlignHCenter},
                     {u"공사금액"_s, AMOUNT("TOT_AMT"), 11, Qt::AlignRight},
                     {u"부가세"_s, AMOUNT("ADI_TAX"), 10, Qt::AlignRight},
                     {u"기성합계"_s, AMOUNT("RS_AMT"), 11, Qt::AlignRight},
                     {u"결재일자"_s, "A.APPR_DATE", 10, Qt::AlignHCenter},
                     {u"현금결재"_s, AMOUNT("CAS_AMT"), 11, Qt::AlignRight},
                     {u"기타결재"_s, AMOUNT("OTH_AMT"), 10, Qt::AlignRight},
                     {u"결재누계"_s, AMOUNT("TOTAL_AMT"), 11, Qt::AlignRight},
                     {u"미결재액"_s, AMOUNT("YET_AMT"), 11, Qt::AlignRight},
                     {u"비고"_s, "A.ETC_USE", 10}},
                    true, {}, {}};
        d.names.save = "BTNSAVE";
        d.names.ok = "BtnOK";
        d.names.print = "BtnPRINT";
        d.names.preview = "BtnPREVIE";
        d.listName = u"QR_RES_APPR"_s;
        d.queryName = u"QR_RES_APPR1"_s;
        d.pagedLists = true;

        w.contractorSlots[0] = 17;
        w.contractorSlots[1] = 18;
        w.totalLabel = "LB_TOTAL_AMT";
        w.totalCaption = u"결재금액합계 : "_s;
        // Builds one sum for each of the four ways of paying and joins them with plus signs, which
        // gives one expression of the form CAST(cash + note + other + tax AS BIGINT).
        QStringList each;
        for (const char* c : {"A.CAS_AMT", "A.PRY_AMT", "A.OTH_AMT", "A.TAX_AMT"})
            each << Works::wholeWonSumSql(QString::fromLatin1(c));
        w.totalSql = u"CAST("_s + each.join(u" + "_s) + u" AS BIGINT)"_s;
        // The total reads every listed payment: its work and contractor are matched in memory
        // (the codes joined as expressions keep their indexes out), the payments read through
        // their key work by work, instead of two key lookups for each payment.
        w.totalFrom = u"TF_RES_APPR A JOIN TF_CST_MNGMT B ON A.CST_CODE = B.CST_CODE || '' "
                      "JOIN TF_CUSTOM C ON A.CUST_CD = C.CUST_CD || ''"_s;
        w.reportTitle = u"결재 내역 정보 List"_s;
        w.contractorCondition = u"공사업체명 : "_s;
        // The print groups on the work code, the contractor's code and the work name, found at
        // list columns 21, 22 and 2.
        w.groupColumns[0] = CodeColumn;
        w.groupColumns[1] = CustColumn;
        w.groupColumns[2] = 2;
        // The print's total adds the hidden sum paid, column 23, so it covers cash, note, other
        // and tax of each payment together.
        w.totals = {{}, u"결재합계"_s, PaidColumn, 11};
        w.sheetTitle = u" 기성결재 내역 LIST"_s;
        w.sheetTotalColumn = 10;
        w.sheetConditionSize = 12;
        // 21 grid columns stand before the hidden work code, and 18 run up to and including the
        // amount of the work.
        w.registerColumns = 21;
        w.queryColumns = 18;
        return w;
    }();
    return built;
}

// The second line of the print's two-line columns: report column, list column, title.
struct SecondLine {
    int reportColumn;
    int listColumn;
    const char* title;
};
// The first number counts the report's columns, the second the list's, both from 0. {4, 14} puts
// the end date, list column 14, under the start date, report column 4; a change in either layout
// has to be followed here.
const SecondLine SecondLines[] = {{2, 2, "공사명"},    {4, 14, "종료일자"}, {5, 5, "전회누계"},
                                  {6, 16, "공제금액"}, {9, 8, "어음결재"}, {10, 10, "세액"}};

// Widths of the Excel list's columns B to R.
const double SheetWidths[] = {10, 14, 7, 6, 5, 5, 5, 5, 5, 5, 6, 5, 7, 7, 5, 6, 6};

const Screens::Registrar<TFCT3021_F> registrar;

} // namespace

// Builds the inputs' extras: the work lookup, the contractor's name and the button that fetches
// the previous total. The button starts hidden, and modeChanged shows it in mode 1 alone.
TFCT3021_F::TFCT3021_F() : WorkListScreen(screenDecl()) {
    addLookupButton(Code, "SP_CST_CODE", u"TCST_CODE_F"_s, 2);
    m_custName = addNameLabel(Cust, "LB_CUST_NM");
    m_previousTotal = new QToolButton;
    m_previousTotal->setObjectName(u"SP_CAY_AMT"_s);
    m_previousTotal->setText(u"불러오기"_s);
    m_previousTotal->setToolTip(u"최근 결재의 결재누계를 전회누계로 가져옵니다"_s);
    m_previousTotal->hide();
    connect(m_previousTotal, &QToolButton::clicked, this, &TFCT3021_F::SP_CAY_AMTClick);
    fieldRow(CayAmt)->addWidget(m_previousTotal);
    // What the work gives and what the rules compute is shown, not typed.
    for (int f : {Number, Cust, Name, InDate, OutDate, RsAmt, AdiTax, TotAmt, TotalAmt, YetAmt}) {
        QLineEdit* e = edit(f);
        e->setReadOnly(true);
        e->setProperty("zovekClear", true);
        // Read-only still allows the focus; without it the Tab key passes over these fields. Text
        // set by code still arrives and still signals its change.
        e->setFocusPolicy(Qt::NoFocus);
        QPalette pal = e->palette();
        pal.setColor(QPalette::Base, QColor(236, 236, 236));
        e->setPalette(pal);
    }
    // Run once here so that the computed fields agree with the other inputs before the first
    // change.
    applyAmountRules();
}

void TFCT3021_F::SP_CST_CODEClick() { LookupDialog::open(u"TCST_CODE_F"_s, 2); }

// One statement for what choosing a work shows: the work, its contractor, its highest payment
// number and the contract date of its first payment.
void TFCT3021_F::LoadWorkPayments() {
    // Without a code nothing is read, and the work, its number and the list stay as they were.
    // keyChanged therefore resets the work itself before it decides whether to call this.
    const QString code = fieldText(Code);
    if (code.isEmpty())
        return;
    // The code is bound as a long text, so a code longer than its column finds no work instead
    // of failing the statement.
    QSqlQuery q = DM->newQuery();
    // RDB$DATABASE holds exactly one row and the tables are joined to it from the left, so an
    // unknown work still returns a row, filled with nulls. No row at all therefore means a failure
    // and is thrown like one.
    if (!DM->OpenQuery(q,
                       u"SELECT "_s + Works::workColumns() +
                           u", (SELECT MAX(P.APPR_NO) FROM TF_RES_APPR P WHERE P.CST_CODE = CAST(? AS VARCHAR(8000))), "
                           "(SELECT FIRST 1 P.CNT_DATE FROM TF_RES_APPR P WHERE P.CST_CODE = CAST(? AS VARCHAR(8000)) "
                           "ORDER BY P.APPR_NO) "
                           "FROM RDB$DATABASE LEFT JOIN TF_CST_MNGMT A ON A.CST_CODE = CAST(? AS VARCHAR(8000)) "
                           "LEFT JOIN TF_CUSTOM B ON B.CUST_CD = A.CUST_CD"_s,
                       {code, code, code}) ||
        !q.next())
        throw DbError(DM->lastError());
    m_work = Works::readWork(q);
    // The two subqueries follow the work's own columns, which must number eight for these
    // positions to hold. A work without payments gives null, read as 0, so its first payment is
    // proposed as 1; a highest number of 3 proposes 4.
    m_lastNumber = q.value(8).toLongLong();
    m_contractDate = q.value(9).toString();

    QStringList titles;
    for (const Reg::GridColumn& c : decl().grid)
        titles << c.title;
    // The list keeps the columns of the full list and narrows it to this work. The order by
    // payment number matters: SP_CAY_AMTClick takes the last row as the latest payment.
    if (!OpenListModel(registerList(), selectList() + u" WHERE A.CST_CODE = CAST(? AS VARCHAR(8000)) ORDER BY A.APPR_NO"_s, {code},
                       titles))
        throw DbError(DM->lastError());
    // Set only after the list has opened, so the name never stands for rows that failed to load.
    m_listedWork = code;
    // In modes 2 and 3 the number belongs to the payment taken from the list and must not be
    // replaced by a new one.
    if (EditMode <= 1)
        edit(Number)->setText(QString::number(m_lastNumber + 1));
}

void TFCT3021_F::ProposeNextCode() { LoadWorkPayments(); }

// The mark is cleared before the base fills the list with payments of all works; otherwise the
// last row could pass for the latest payment of the chosen work.
bool TFCT3021_F::openRegisterList() {
    m_listedWork.clear();
    return WorkListScreen::openRegisterList();
}

// The work's own values over the edits (a payment changed later takes the work's current
// amount and the contract date of its first payment).
void TFCT3021_F::showWork() {
    edit(Cust)->setText(m_work.custCd);
    m_custName->setText(m_work.custNm);
    edit(Name)->setText(m_work.name);
    // left(10) keeps the date and drops a time behind it: "2024-03-15 00:00:00" becomes
    // "2024-03-15".
    edit(ContractDate)->setText(m_contractDate.left(10));
    edit(InDate)->setText(m_work.inDate.left(10));
    edit(OutDate)->setText(m_work.outDate.left(10));
    // An amount that is not stored stays blank instead of showing as 0.
    edit(RsAmt)->setText(m_work.rsAmt.isEmpty() ? QString() : NumberFormat::format(u"#,##0"_s, m_work.rsAmt));
}

void TFCT3021_F::keyChanged() {
    // In 수정 and 삭제 a payment is taken from the list; another work leaves none chosen.
    if (EditMode >= 2) {
        edit(Number)->clear();
        LoadMasterRow({});
    }
    // The old work is dropped before the new one is read. An emptied code then shows blank fields,
    // and a read that throws leaves no values of the former work behind in the members.
    m_work = Works::Work{};
    m_contractDate.clear();
    if (fieldText(Code).isEmpty())
        edit(Number)->clear();
    else
        LoadWorkPayments();
    showWork();
}

// The key of this screen is a work's code, so the check looks in the works table and not among the
// payments: a work that has no payment yet still counts as existing.
bool TFCT3021_F::keyExists() const {
    const QString code = fieldText(Code);
    return !code.isEmpty() && RecordExists(u"TF_CST_MNGMT"_s, 1, {{SqlText, u"CST_CODE"_s, code}}, u"CST_CODE"_s);
}

// Switching the mode starts with empty inputs, and the button for the previous total is offered
// only while a payment is being added.
void TFCT3021_F::modeChanged() {
    ClearInputs();
    m_previousTotal->setVisible(EditMode == 1);
}

void TFCT3021_F::DBGrid1DblClick() {
    if (EditMode == 0)
        return;
    const QModelIndex cur = registerGrid()->currentIndex();
    if (!cur.isValid())
        return;
    // Code and number are copied out first, because setting the code below refills this same list
    // and the clicked row may then hold another payment.
    const QString code = registerList()->index(cur.row(), CodeColumn).data().toString().trimmed();
    const QString number = registerList()->index(cur.row(), NumberColumn).data().toString();
    // An unchanged code is not set again, as that would signal no change anyway. In mode 1 the
    // click goes no further than this: it chooses the work, and a new payment number is proposed.
    if (fieldText(Code) != code)
        edit(Code)->setText(code); // the work and its payments
    // The clicked payment, also when its work was already chosen.
    if (EditMode >= 2)
        loadPayment(code, number);
    edit(Code)->setFocus();
}

// The order counts: the stored payment is loaded first, then showWork lays the work's current
// values over it.
void TFCT3021_F::loadPayment(const QString& code, const QString& number) {
    edit(Number)->setText(number);
    LoadMasterRow({code, number});
    showWork();
    // The row is searched by number because refilling the list may have moved it.
    for (int r = 0; r < registerList()->rowCount(); ++r)
        if (registerList()->index(r, NumberColumn).data().toString() == number)
            registerGrid()->setCurrentIndex(registerList()->index(r, NumberColumn));
}

void TFCT3021_F::SP_CAY_AMTClick() {
    QSqlQueryModel* list = registerList();
    // The last row is used only if the list holds payments of the very work that is typed and is
    // not empty. With payments 1, 2 and 3 listed, the running total of payment 3 becomes the
    // previous total; otherwise the input is cleared.
    const bool listed = !m_listedWork.isEmpty() && m_listedWork == fieldText(Code) && list->rowCount() > 0;
    edit(CayAmt)->setText(listed ? NumberFormat::plain(list->index(list->rowCount() - 1, TotalColumn).data()) : QString());
}

void TFCT3021_F::afterChange(QLineEdit* e) {
    WorkListScreen::afterChange(e);
    applyAmountRules();
}

// The computed amounts follow every change; writing them changes nothing further.
void TFCT3021_F::applyAmountRules() {
    // Writing a computed field can lead back here through afterChange; the flag makes that inner
    // call return at once, so the rules run once for each outer change.
    if (m_applying)
        return;
    m_applying = true;
    // The seven texts are matched by position: work amount, deduction, previous total, cash, note,
    // other and tax. Swapping two would still compile and give wrong totals.
    const Amounts::PaymentResults r = Amounts::paymentRules(
        {edit(RsAmt)->text(), edit(DecAmt)->text(), edit(CayAmt)->text(), edit(CasAmt)->text(), edit(PryAmt)->text(),
         edit(OthAmt)->text(), edit(TaxAmt)->text()});
    // Each result is paired with its input, and a text that is already right is not written again.
    const std::pair<int, QString> shown[] = {{AdiTax, r.adiTax}, {TotAmt, r.totAmt}, {TotalAmt, r.totalAmt}, {YetAmt, r.yetAmt}};
    for (const auto& [field, text] : shown)
        if (edit(field)->text() != text)
            edit(field)->setText(text);
    m_applying = false;
}

// A change or delete needs the number of an existing payment, which only the list supplies; the
// other modes pass.
bool TFCT3021_F::checkInputs() {
    if (EditMode >= 2 && fieldText(Number).isEmpty()) {
        Dialogs::message(u"화면 오른쪽에서 자료를 가져온후 작업하세요..."_s, u"오류"_s, Dialogs::Icon::Information);
        return false;
    }
    return true;
}

// Another workstation took the number meanwhile: the next free one is proposed and what was
// typed stays, to be saved again.
bool TFCT3021_F::saveFailed(int mode, const QString&) {
    // Only an add proposes its own number, so only an add can be rescued by a new one.
    if (mode != 1)
        return false;
    const QString code = fieldText(Code);
    const QString taken = fieldText(Number);
    QSqlQuery q = DM->newQuery();
    // Looks whether the number really is in the table. If it is not, or the query fails, the save
    // failed for another reason and false leaves it to the caller.
    if (!DM->OpenQuery(q, u"SELECT FIRST 1 1 FROM TF_RES_APPR WHERE CST_CODE = ? AND APPR_NO = ?"_s, {code, taken}) ||
        !q.next())
        return false;
    // Reads the highest number again and proposes the next: if 4 was taken and is now the highest,
    // 5 appears. The refused number had to be copied before this, since the input is overwritten
    // and the message names both. The previous total is not fetched anew, so the message asks for
    // it to be checked.
    LoadWorkPayments();
    Dialogs::message(u"결재횟수 "_s + taken + u"은(는) 이미 등록되어 있습니다.\n새 결재횟수 "_s + fieldText(Number) +
                         u"(으)로 전회누계를 확인한후 다시 저장하세요..."_s,
                     u"결재횟수 점검"_s, Dialogs::Icon::Information);
    return true;
}

// The base builds the common list, and each output then gets its own changes: the Excel sheet its
// fonts, widths and number formats, the print its second lines.
ListSpec TFCT3021_F::listSpec(bool excel) const {
    ListSpec spec = WorkListScreen::listSpec(excel);
    if (excel) {
        Excel::Font head;
        head.name = u"굴림"_s;
        head.size = 8;
        head.bold = true;
        spec.sheetHeadFont = head;
        spec.sheetBodySize = 7;
        // Column A keeps the width it has, so the widths start at index 1: SheetWidths[0] belongs
        // to column B. The loop stops at the shorter of the two lists.
        for (int i = 1; i < spec.columns.size() && i <= int(std::size(SheetWidths)); ++i)
            spec.columns[i].sheetWidth = SheetWidths[i - 1];
        // The amounts as the list shows them ("#,##0"), not with the two places the column keeps.
        const QList<Reg::GridColumn>& grid = screenDecl().reg.grid;
        // Grid and sheet columns are matched by position, and the format goes only to those the
        // grid declares as numbers.
        for (int i = 0; i < spec.columns.size() && i < grid.size(); ++i)
            if (grid.at(i).number)
                spec.columns[i].format = u"#,##0"_s;
        return spec;
    }
    // Only the print reaches this point; the Excel branch has returned and keeps one line for each
    // payment.
    for (const SecondLine& s : SecondLines) {
        spec.columns[s.reportColumn].below = s.listColumn;
        spec.columns[s.reportColumn].belowTitle = QString::fromUtf8(s.title);
    }
    return spec;
}
