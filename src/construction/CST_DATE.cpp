/*
 * Finds construction logs by contractor name and writes parts of the chosen row into TFCT3022_F.
 * The declaration gives only texts and columns; the SQL comes from searchStatement, whose select
 * list follows the same column order.
 */
#include "construction/CST_DATE.h"
#include "common/base/Screens.h"
#include "core/LikeFilter.h"

#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace {

const LookupDecl& decl() {
    static const LookupDecl d = [] {
        LookupDecl l;
        l.caption = u"공사일지 작성일자 검색 프로그램"_s;
        // CST_CODE has width 0 but must stay in the list, as slot 1 writes it to ED_QCST_CODE.
        l.columns = {{u"작성일자"_s, "CST_DATE", 90},
                     {u"순번"_s, "CST_SEQ", 50},
                     {u"업체코드"_s, "CUST_CD", 90},
                     {u"업체명"_s, "CUST_NM", 160},
                     {u"공사코드"_s, "CST_CODE", 0}};
        l.searchLabel = u"검색할 업체명"_s;
        l.topNote = u"※. 검색할 업체명을 입력후 검색 버튼을 눌러주세요."_s;
        l.bottomNote = u"※. 검색된 부서명을 선택한후 입력 버튼을 눌러주세요."_s;
        l.tableLabel = u"공사 작업일지"_s;
        l.size = {560, 330};
        return l;
    }();
    return d;
}

const Screens::Registrar<TCST_DATE_F> registrar(Screens::WindowKind::OwnWindow, Screens::Closing::Hide);

// Slot 0 the entry page's date and number (the date lists its day first); slot 1 the query's
// date and work; slot 2 the print conditions' date and contractor, then the approval page moves
// to the log's record.
const CallerSlots::Registrar callers(
    u"TCST_DATE_F"_s,
    {{0, u"TFCT3022_F"_s, {}, {}, {{u"CST_DATE"_s, u"ME_CST_DATE"_s}, {u"CST_SEQ"_s, u"ED_CST_SEQ"_s}}},
     {1, u"TFCT3022_F"_s, {}, {}, {{u"CST_DATE"_s, u"ME_QCST_DATE"_s}, {u"CST_CODE"_s, u"ED_QCST_CODE"_s}}},
     {2,
      u"TFCT3022_F"_s,
      {},
      u"BTN_CST_NEXT"_s,
      {{u"CST_DATE"_s, u"ME_PCST_DATE"_s}, {u"CUST_CD"_s, u"ED_PCUST_CD"_s}}}});

} // namespace

// The first search runs here because a virtual call made inside the base constructor would not
// reach this class's searchStatement.
TCST_DATE_F::TCST_DATE_F() : LookupDialog(decl(), nullptr, false) {
    BTN_OKClick();
    searchEdit()->setFocus();
}

// The join drops logs whose CUST_CD is not in TF_CUSTOM. Blank text leaves the pattern %%, which
// does not narrow by name. The pattern goes through s.binds, so the condition and its binds must
// be built together.
LookupSearch TCST_DATE_F::searchStatement(const QString& text) {
    LookupSearch s;
    s.sql = u"SELECT DISTINCT A.CST_DATE, A.CST_SEQ, A.CUST_CD, B.CUST_NM, A.CST_CODE FROM TF_CST_DIALY A, "
            "TF_CUSTOM B WHERE A.CUST_CD = B.CUST_CD AND "_s +
            LikeCondition(u"B.CUST_NM"_s, u"%"_s + text.trimmed() + u"%"_s, &s.binds) +
            u" ORDER BY A.CST_DATE, A.CST_SEQ"_s;
    return s;
}
