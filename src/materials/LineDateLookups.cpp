/*
 * Runs two date lookups from one class, each described by a static declaration that names its
 * query, its calling screen and the two edits to fill. Typed text goes through searchStatement,
 * which completes the declared SELECT. The chosen row goes through deliverRow, which finds the
 * open screen and writes the owner before the date. Column 0 of both lists has to be the date,
 * since deliverRow reads it by position.
 */
#include "materials/LineDateLookups.h"
#include "common/base/MaskEdit.h"
#include "common/base/Screens.h"
#include "core/LikeFilter.h"

#include <QDate>
#include <QLineEdit>
#include <QSqlQueryModel>

using namespace Qt::StringLiterals;

namespace {

// Only texts, columns and size are set. The table and field entries keep their defaults, as
// LineDateLookup supplies its own statement and hand-over.
LookupDecl lookup(const QString& caption, QList<Reg::GridColumn> columns, const QString& what) {
    LookupDecl d;
    d.caption = caption;
    d.columns = std::move(columns);
    d.searchLabel = u"검색할 "_s + what;
    d.topNote = u"※. 검색할 "_s + what + u"을 입력후 검색 버튼을 눌러주세요."_s;
    d.bottomNote = u"※. 검색된 자료를 선택한후 입력 버튼을 눌러주세요."_s;
    d.size = {560, 330};
    return d;
}

// DISTINCT folds the lines of a set into one row. The final 1 is the list column written to the
// owner edit, here ACCP_SEQ; reordering the columns means changing it too.
const LineDateLookupDecl& usage() {
    static const LineDateLookupDecl d{
        lookup(u"작성일자 검색 프로그램"_s,
               {{u"접수일자"_s, "ACCP_DATE", 90}, {u"순번"_s, "ACCP_SEQ", 50}, {u"부서코드"_s, "PART_CD", 90},
                {u"부서명"_s, "PART_NM", 160}},
               u"부서명"_s),
        u"SELECT DISTINCT A.ACCP_DATE, A.ACCP_SEQ, A.PART_CD, B.PART_NM FROM TF_RESEPM A, TF_PART B "
        "WHERE A.PART_CD = B.PART_CD AND A.RES_KIND = 'W'"_s,
        u"B.PART_NM"_s,
        u"A.ACCP_DATE"_s,
        u"TSGEDIT_F"_s,
        u"ME_ACCP_DATE"_s,
        u"ED_ACCP_SEQ"_s,
        1};
    return d;
}

// Column 1 is CUST_CD here, so the supplier code and not its name reaches ED_CUST_CD.
const LineDateLookupDecl& deliveries() {
    static const LineDateLookupDecl d{
        lookup(u"입고일자 검색 프로그램"_s,
               {{u"입고일자"_s, "RSU_DATE", 90}, {u"업체코드"_s, "CUST_CD", 90}, {u"업체명"_s, "CUST_NM", 160},
                {u"전화번호"_s, "WORK_NO", 110}},
               u"업체명"_s),
        u"SELECT DISTINCT A.RSU_DATE, A.CUST_CD, B.CUST_NM, B.WORK_NO FROM TF_RSUIPT A, TF_CUSTOM B "
        "WHERE A.CUST_CD = B.CUST_CD"_s,
        u"B.CUST_NM"_s,
        u"A.RSU_DATE"_s,
        u"TRSUIPT_F"_s,
        u"ME_RSU_DATE"_s,
        u"ED_CUST_CD"_s,
        1};
    return d;
}

const Screens::Registrar<TACCP_DATE_F> usageRegistrar(Screens::WindowKind::OwnWindow, Screens::Closing::Hide);
const Screens::Registrar<TRSU_DATE_F> deliveryRegistrar(Screens::WindowKind::OwnWindow, Screens::Closing::Hide);

} // namespace

// The first search runs here and not in the base constructor, because searchStatement reads m_l,
// which is bound only after the base is built. The declaration must outlive the dialog; the static
// ones do.
LineDateLookup::LineDateLookup(const LineDateLookupDecl& decl) : LookupDialog(decl.lookup, nullptr, false), m_l(decl) {
    BTN_OKClick(); // every line set
    searchEdit()->setFocus();
}

LookupSearch LineDateLookup::searchStatement(const QString& text) {
    LookupSearch s{m_l.select, {}};
    // Appending AND requires the declared SELECT to contain a WHERE already and to end inside it.
    // An empty text gives the pattern "%%", which matches every name that is not null.
    s.sql += u" AND "_s + LikeCondition(m_l.nameColumn, u"%"_s + text + u"%"_s, &s.binds);
    s.sql += u" ORDER BY "_s + m_l.order;
    return s;
}

// Writes only for a real row, caller slot 0 and a screen that is found; otherwise the choice has
// no effect, though the result is still true.
bool LineDateLookup::deliverRow(int row) {
    if (row < 0 || CallerSlot != 0)
        return true;
    QWidget* screen = Screens::find(m_l.caller);
    if (!screen)
        return true;
    // The owner first, so that the date's change loads this owner's lines.
    if (auto* owner = screen->findChild<QLineEdit*>(m_l.ownerEdit))
        owner->setText(list()->index(row, m_l.ownerColumn).data().toString());
    // A value of date type is formatted for the mask, while a text value is passed on as it
    // stands.
    const QVariant date = list()->index(row, 0).data();
    if (auto* edit = screen->findChild<MaskEdit*>(m_l.dateEdit))
        edit->setMaskText(date.typeId() == QMetaType::QDate ? date.toDate().toString(u"yyyy-MM-dd"_s) : date.toString());
    searchEdit()->setFocus();
    return true;
}

TACCP_DATE_F::TACCP_DATE_F() : LineDateLookup(usage()) {}
TRSU_DATE_F::TRSU_DATE_F() : LineDateLookup(deliveries()) {}
