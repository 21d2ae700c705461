/*
 * Declares the construction works register and adds what it works out around the inputs. A
 * WorkListDecl, built once, describes the table, inputs, list, report, total and Excel sheet, and
 * WorkListScreen receives it. A change of the contractor code or the work type code passes through
 * afterChange, which shows the matching name beside the input. The rate button sends the unit
 * price and the completed amount through Amounts::progressRate and writes the result into the rate
 * input. The year and month cut from the start date go out through extraValues as two further
 * columns.
 */
#include "construction/FCT3012.h"
#include "common/base/MaskEdit.h"
#include "common/base/Screens.h"
#include "construction/Amounts.h"
#include "construction/Works.h"
#include "core/SqlRoutines.h"
#include "platform/Dialogs.h"
#include "common/base/TypingLimit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

using namespace Qt::StringLiterals;

namespace {

// These are positions in d.fields below, entry for entry: Cust is 2 because CUST_CD is the third
// field. edit() and fieldRow() are called with them, so a field added or moved there has to be
// added or moved here too.
enum Field { Code, Name, Cust, Type, InDate, OutDate, CtQty, Unit, Price, RsQty, RsAmt, Rate, Remark };
// List columns besides the grid's: the contractor's code, which the print groups on.
constexpr int CustColumn = 14;

const WorkListDecl& screenDecl() {
    static const WorkListDecl built = [] {
        WorkListDecl w;
        RegistrationDecl& d = w.reg;
        d.caption = u"공사 내역 등록 프로그램"_s;
        d.table = u"TF_CST_MNGMT"_s;
        d.listFrom = Works::joinFrom();
        d.listAlias = u"A"_s;
        d.tableLabel = u"공사 내역"_s;
        d.code = {u"CST-"_s, 1, 0};
        const int upper = Reg::Upper;
        d.fields = {{"ED_CST_CODE", "CST_CODE", u"공사코드"_s, 20, upper, u"공사코드"_s},
                    {"ED_CST_NM", "CST_NM", u"공사명"_s, 30, upper | Reg::Korean, u"공사명"_s},
                    {"ED_CUST_CD", "CUST_CD", u"거래처#"_s, 20, upper, u"거래처코드"_s},
                    {"ED_MNG_CODE", "MNG_CODE", u"공종코드"_s, 20, upper, {}},
                    {"ME_IN_DATE", "IN_DATE", u"시작일자"_s, 10, Reg::Date, {}},
                    {"ME_OUT_DATE", "OUT_DATE", u"종료일자"_s, 10, Reg::Date, {}},
                    {"ED_CT_QTY", "CT_QTY", u"계약수량"_s, 20, Reg::Whole, {}},
                    {"ED_CST_UT", "CST_UT", u"단위"_s, 10, upper | Reg::Korean, {}},
                    {"ED_CST_PRC", "CST_PRC", u"단가"_s, 20, Reg::Amount, {}},
                    {"ED_RS_QTY", "RS_QTY", u"기성수량"_s, 20, Reg::Whole, {}},
                    {"ED_RS_AMT", "RS_AMT", u"기성금액"_s, 20, Reg::Amount, {}},
                    {"ED_CST_PT", "CST_PT", u"비율"_s, 5, Reg::Amount, {}},
                    {"ED_ETC_USE", "ETC_USE", u"비고"_s, 50, upper | Reg::Korean, {}}};
        d.titles[0] = u"공사 내역 등록"_s;
        d.titles[1] = u"공사 내역 조회"_s;
        d.titles[2] = u"공사 내역 인쇄"_s;
        // Other settings point at these columns by position, counted from 0. The contractor's code
        // has width 0 and stands last, at 14, which is the value of CustColumn; a column inserted
        // before it shifts that constant and the group and total columns below.
        d.grid = {{u"공사코드"_s, "A.CST_CODE", 70},  {u"거래처명"_s, "B.CUST_NM", 120},
                  {u"공사명"_s, "A.CST_NM", 180},     {u"시작일자"_s, "A.IN_DATE", 85},
                  {u"종료일자"_s, "A.OUT_DATE", 85},  {u"계약수량"_s, "A.CT_QTY", 65, 12, true},
                  {u"단위"_s, "A.CST_UT", 50},        {u"단가"_s, "A.CST_PRC", 100, 12, true},
                  {u"기성수량"_s, "A.RS_QTY", 65, 12, true}, {u"기성금액"_s, "A.RS_AMT", 110, 12, true},
                  {u"비율"_s, "A.CST_PT", 50, 12, true},     {u"변경일시"_s, "A.CHN_DT", 140},
                  {u"변경자ID"_s, "A.CHN_ID", 70},    {u"비고"_s, "A.ETC_USE", 150},
                  {u"거래처코드"_s, "A.CUST_CD", 0}};
        d.query = {"ED_QCST_CODE", "ED_QCST_NM", "SP_QCST_CODE", 0, {}, {}};
        d.print = {"ED_PCST_CODE", "ED_PCST_NM", "SP_PCST_CODE", 1, u"  공사코드 : "_s, u"  공 사 명 : "_s};
        d.filterCombos = true;
        d.sort = {{u"공사코드"_s, "A.CST_CODE"}, {u"거래처코드"_s, "A.CUST_CD"}, {u"공사명"_s, "A.CST_NM"}};
        d.printLike = true;
        d.lookupClass = u"TCST_CODE_F"_s;
        d.report = {u"공사 내역 정보 List"_s,
                    {{u"공사코드"_s, "A.CST_CODE", 9},
                     {u"거래처명"_s, "B.CUST_NM", 14},
                     {u"공사명"_s, "A.CST_NM", 20},
                     {u"시작일자"_s, "A.IN_DATE", 10, Qt::AlignHCenter},
                     {u"종료일자"_s, "A.OUT_DATE", 10, Qt::AlignHCenter},
                     {u"계약수량"_s, "A.CT_QTY", 7, Qt::AlignHCenter},
                     {u"단위"_s, "A.CST_UT", 5, Qt::AlignHCenter},
                     {u"단가"_s, "A.CST_PRC", 12, Qt::AlignRight},
                     {u"기성수량"_s, "A.RS_QTY", 7, Qt::AlignHCenter},
                     {u"기성금액"_s, "A.RS_AMT", 13, Qt::AlignRight},
                     {u"비율"_s, "A.CST_PT", 5, Qt::AlignHCenter},
                     {u"비고"_s, "A.ETC_USE", 12}},
                    true, {}, {}};
        d.names.save = "BTNSAVE";
        d.names.ok = "BtnOK";
        d.names.print = "BtnPRINT";
        d.names.preview = "BtnPREVIEW";
        d.excelOnce = true;
        d.listName = u"QR_CST_MNGMT"_s;
        d.queryName = u"QR_CST_MNGMT1"_s;
        d.listLabel = u"공사 내역"_s;

        w.contractorSlots[0] = 15;
        w.contractorSlots[1] = 16;
        w.totalLabel = "LB_QRS_AMT";
        w.totalCaption = u"합계금액 : "_s;
        // A work without a completed amount counts as 0 here.
        w.totalSql = u"SUM(COALESCE(A.RS_AMT, 0))"_s;
        w.totalFrom = Works::wholeJoinFrom();
        w.reportTitle = u"공사 내역 정보 List"_s;
        w.contractorCondition = u"공사업체명 : "_s;
        // The print groups on the work code (0), the contractor's code (14) and the work name (2).
        w.groupColumns[0] = 0;
        w.groupColumns[1] = CustColumn;
        w.groupColumns[2] = 2;
        w.totals = {{}, u"금액합계"_s, 9, 9};
        w.sheetTitle = u" 공사 내역 LIST"_s;
        w.sheetTotalColumn = 8;
        // 14 is the number of grid entries before the contractor's code, 11 the number up to and
        // including the rate.
        w.registerColumns = 14;
        w.queryColumns = 11;
        return w;
    }();
    return built;
}

const Screens::Registrar<TFCT3012_F> registrar;

} // namespace

TFCT3012_F::TFCT3012_F() : WorkListScreen(screenDecl()) {
    addLookupButton(Cust, "SP_CUST_CD", u"TCUST_CD_F"_s, 14);
    m_custName = addNameLabel(Cust, "LB_CUST_NM");
    addLookupButton(Type, "SP_MNG_CODE", u"TCSTMNG_CD_F"_s, 2);
    m_typeName = addNameLabel(Type, "LB_MNG_NM");
    // The percent sign, the button and the stretch go into the row in this order; the stretch
    // comes last so that it takes the spare width and the others stay beside the input.
    fieldRow(Rate)->addWidget(new QLabel(u"%"_s));
    auto* calc = new QPushButton(u"비율"_s);
    calc->setObjectName(u"BTN_CALC"_s);
    connect(calc, &QPushButton::clicked, this, &TFCT3012_F::BTN_CALCClick);
    fieldRow(Rate)->addWidget(calc);
    fieldRow(Rate)->addStretch();
    // The completed quantity takes digits and the minus sign only.
    TypingLimit::addValidator(edit(RsQty), new QRegularExpressionValidator(QRegularExpression(u"[-0-9]*"_s), edit(RsQty)));
}

// The base handles the change first, then the two code inputs refresh their name labels. An empty
// work type code clears its label without a query, so no old name stays beside an emptied input.
void TFCT3012_F::afterChange(QLineEdit* e) {
    WorkListScreen::afterChange(e);
    if (e == edit(Cust))
        m_custName->setText(contractorName(e->text()));
    else if (e == edit(Type))
        m_typeName->setText(e->text().trimmed().isEmpty()
                                ? QString()
                                : LookupValue(u"TF_CSTMNG_TY"_s, 1, {{SqlText, u"MNG_CODE"_s, e->text().trimmed()}},
                                              u"MNG_NM"_s));
}

// Without a work code, a unit price or a completed amount the button does nothing and says
// nothing. The texts go to progressRate as typed; only its success writes the rate, so after a
// refusal the former rate stays.
void TFCT3012_F::BTN_CALCClick() {
    if (fieldText(Code).isEmpty() || edit(Price)->text().isEmpty() || edit(RsAmt)->text().isEmpty())
        return;
    Amounts::RateError error = Amounts::RateError::None;
    const QString rate = Amounts::progressRate(edit(Price)->text(), edit(RsAmt)->text(), &error);
    switch (error) {
    case Amounts::RateError::None:
        edit(Rate)->setText(rate);
        return;
    case Amounts::RateError::ZeroPrice:
        Dialogs::message(u"단가가 0 이면 비율을 계산할수 없습니다. 단가를 입력후 작업하세요..."_s, u"비율 계산"_s,
                         Dialogs::Icon::Information);
        break;
    case Amounts::RateError::NotNumber:
        Dialogs::message(u"단가와 기성금액을 숫자로 입력후 작업하세요..."_s, u"비율 계산"_s, Dialogs::Icon::Information);
        break;
    }
    // Reached by both refusals, since success has already returned; the unit price gets the focus
    // even when the amount was the text that is no number.
    edit(Price)->setFocus();
}

// The year and month of the start date, by which the statistics count the work.
void TFCT3012_F::extraValues(QStringList& cols, QVariantList& values) const {
    // Only a date of full length counts. From "2024-03-15" left(4) gives "2024" and mid(5, 2),
    // which skips the separator at position 4, gives "03".
    const QString start = fieldText(InDate);
    const bool dated = start.size() == 10;
    // Names and values are appended to parallel lists, so both must grow by the same number of
    // entries in the same order.
    cols << u"CST_YEAR"_s << u"CST_MONTH"_s;
    // A missing or partly typed date yields a typed null for both columns, never a fragment of a
    // year or month.
    values << (dated ? QVariant(start.left(4)) : QVariant(QMetaType(QMetaType::QString)))
           << (dated ? QVariant(start.mid(5, 2)) : QVariant(QMetaType(QMetaType::QString)));
}

