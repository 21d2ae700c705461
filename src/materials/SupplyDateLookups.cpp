// The date lookups of the supply screens: the stored requests by department name and the
// stored orders by supplier name; "입력" writes the chosen one into the screen by its slot.
#include "common/registration/LookupDialog.h"
#include "common/base/Screens.h"
#include "materials/SupplyDateLookups.h"
#include "core/LikeFilter.h"

#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace {

// Fills in what the two lookups share. The text in what appears in both the search label and the
// top note: "부서명" gives "검색할 부서명" as the label.
LookupDecl lookup(const QString& caption, QList<Reg::GridColumn> columns, const QString& what,
                  const QString& tableLabel) {
    LookupDecl d;
    d.caption = caption;
    d.columns = std::move(columns);
    d.searchLabel = u"검색할 "_s + what;
    d.topNote = u"※. 검색할 "_s + what + u"을 입력후 검색 버튼을 눌러주세요."_s;
    d.bottomNote = u"※. 검색된 자료를 선택한후 입력 버튼을 눌러주세요."_s;
    d.tableLabel = tableLabel;
    d.size = {560, 330};
    return d;
}

// The declaration is static because SupplyDateLookup keeps a reference to it for as long as the
// dialog exists. PART_CD and CUST_CD have the width 0 but must stay selected, since requestCallers
// writes them into the screen. DISTINCT folds the lines of one request into a single row, and the
// joins leave out requests whose department or supplier has no master row.
const SupplyDateLookupDecl& requestDates() {
    static const SupplyDateLookupDecl d{
        lookup(u"신청일자 검색 프로그램"_s,
               {{u"신청일자"_s, "APL_DATE", 90}, {u"신청월"_s, "APPL_MT", 50}, {u"부서명"_s, "PART_NM", 150},
                {u"거래처명"_s, "CUST_NM", 150}, {u"부서코드"_s, "PART_CD", 0}, {u"거래처#"_s, "CUST_CD", 0}},
               u"부서명"_s, u"신청일자 정보"_s),
        u"SELECT DISTINCT A.APL_DATE, A.APPL_MT, B.PART_NM, C.CUST_NM, A.PART_CD, A.CUST_CD "
        "FROM TF_APPL A, TF_PART B, TF_CUSTOM C WHERE A.PART_CD = B.PART_CD AND A.CUST_CD = C.CUST_CD "
        "AND %1 ORDER BY A.APL_DATE"_s,
        u"B.PART_NM"_s};
    return d;
}

// Built like requestDates, with the supplier's name as the searched column. ODR_NO is among the
// DISTINCT columns, so two orders to one supplier on the same day remain two rows.
const SupplyDateLookupDecl& orderDates() {
    static const SupplyDateLookupDecl d{
        lookup(u"발주일자 검색 프로그램"_s,
               {{u"발주일자"_s, "ODR_DATE", 90}, {u"납기일자"_s, "DELI_DT", 90}, {u"발주번호"_s, "ODR_NO", 120},
                {u"거래처명"_s, "CUST_NM", 150}, {u"거래처#"_s, "CUST_CD", 0}},
               u"거래처"_s, u"발주일자 정보"_s),
        u"SELECT DISTINCT A.ODR_DATE, A.DELI_DT, A.ODR_NO, B.CUST_NM, A.CUST_CD "
        "FROM TF_ORDER A, TF_CUSTOM B WHERE A.CUST_CD = B.CUST_CD AND %1 ORDER BY A.ODR_DATE"_s,
        u"B.CUST_NM"_s};
    return d;
}

// What "입력" writes, in order; the date last, so that the screen's day is loaded with the rest
// in place (the order's day fills its first order only when the lookup wrote none).
const CallerSlots::Registrar requestCallers(
    u"TAPL_DATE_F"_s,
    {{0, u"TFRM4041_F"_s, {}, {},
      {{u"APPL_MT"_s, u"ED_APPL_MT"_s}, {u"PART_CD"_s, u"ED_PART_CD"_s}, {u"CUST_CD"_s, u"ED_CUST_CD"_s},
       {u"APL_DATE"_s, u"ME_APL_DATE"_s}}},
     {1, u"TFRM4041_F"_s, {}, {},
      {{u"APL_DATE"_s, u"ME_QAPL_DATE"_s}, {u"APPL_MT"_s, u"ED_QAPPL_MT"_s}, {u"PART_CD"_s, u"ED_QPART_CD"_s}}},
     {2, u"TFRM4041_F"_s, {}, u"Cursor_Next"_s,
      {{u"APL_DATE"_s, u"ME_PAPL_DATE"_s}, {u"APPL_MT"_s, u"ED_PAPPL_MT"_s}, {u"PART_CD"_s, u"ED_PPART_CD"_s}}}});

// Slot 0 is the one the entry page's date button passes to LookupDialog::open. Each pair names a
// column of the lookup's row first and the field that receives it second.
const CallerSlots::Registrar orderCallers(
    u"TODR_DATE_F"_s, {{0, u"TFRM4042_F"_s, {}, {},
                        {{u"ODR_DATE"_s, u"ME_ODR_DATE"_s}, {u"DELI_DT"_s, u"ME_DELI_DT"_s},
                         {u"ODR_NO"_s, u"ED_ODR_NO"_s}, {u"CUST_CD"_s, u"ED_CUST_CD"_s}}}});

// Nothing refers to these objects by name; their construction at program start does the
// registering, so they are not to be removed as unused.
const Screens::Registrar<TAPL_DATE_F> requestRegistrar(Screens::WindowKind::OwnWindow, Screens::Closing::Hide);
const Screens::Registrar<TODR_DATE_F> orderRegistrar(Screens::WindowKind::OwnWindow, Screens::Closing::Hide);

} // namespace

// decl must outlive the dialog, as m_l is a reference to it. The first search runs in this body
// and not in the base constructor, because searchStatement needs m_l and a virtual call reaches
// this class's override only once the base part is finished.
SupplyDateLookup::SupplyDateLookup(const SupplyDateLookupDecl& decl)
    : LookupDialog(decl.lookup, nullptr, false), m_l(decl) {
    BTN_OKClick(); // every date
    searchEdit()->setFocus();
}

// The condition takes the place of "%1" in the select while its value goes into s.binds, so the
// typed text does not become part of the SQL. "영업" is searched as "%영업%"; an empty text becomes
// "%%", which LIKE matches with any name that is not null.
LookupSearch SupplyDateLookup::searchStatement(const QString& text) {
    LookupSearch s;
    s.sql = m_l.select.arg(LikeCondition(m_l.nameColumn, u"%"_s + text + u"%"_s, &s.binds));
    return s;
}

TAPL_DATE_F::TAPL_DATE_F() : SupplyDateLookup(requestDates()) {}
TODR_DATE_F::TODR_DATE_F() : SupplyDateLookup(orderDates()) {}
