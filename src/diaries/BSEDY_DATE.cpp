/*
 * Finds daily diary rows in TF_BSE_DY by department name and hands the chosen row to inputs of
 * TFWK2051_F. decl() describes the window, searchStatement() builds the query, and the slot lists
 * map result columns to inputs. These three meet only through column names, so a rename has to be
 * made in all of them.
 */
#include "diaries/BSEDY_DATE.h"
#include "common/base/Screens.h"
#include "core/LikeFilter.h"

#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace {

const LookupDecl& decl() {
    static const LookupDecl d = [] {
        LookupDecl l;
        l.caption = u"작성일자 검색 프로그램"_s;
        // ACCP_NM has width 0 but must stay in the list and the query, since slot 1 copies it.
        l.columns = {{u"접수일자"_s, "ACCP_DATE", 90},
                     {u"순번"_s, "ACCP_SEQ", 50},
                     {u"부서코드"_s, "PART_CD", 90},
                     {u"부서명"_s, "PART_NM", 160},
                     {u"접수구분"_s, "ACCP_NM", 0}};
        l.searchLabel = u"검색할 부서명"_s;
        l.topNote = u"※. 검색할 부서명을 입력후 검색 버튼을 눌러주세요."_s;
        l.bottomNote = u"※. 검색된 자료를 선택한후 입력 버튼을 눌러주세요."_s;
        l.tableLabel = u"작성일자 정보"_s;
        l.size = {560, 330};
        return l;
    }();
    return d;
}

const Screens::Registrar<TBSEDY_DATE_F> registrar(Screens::WindowKind::OwnWindow, Screens::Closing::Hide);

// Slot 0 the entry page's date and number (the date lists its day first); slot 1 the approval
// page's date, department and category, then its cursor moves to the diary's approval.
const CallerSlots::Registrar callers(
    u"TBSEDY_DATE_F"_s,
    {{0, u"TFWK2051_F"_s, {}, {}, {{u"ACCP_DATE"_s, u"ME_ACCP_DATE"_s}, {u"ACCP_SEQ"_s, u"ED_ACCP_SEQ"_s}}},
     {1, u"TFWK2051_F"_s, {}, u"Cursor_Next"_s,
      {{u"ACCP_DATE"_s, u"ME_PIACCP_DATE"_s}, {u"PART_CD"_s, u"ED_PIPART_CD"_s}, {u"ACCP_NM"_s, u"CB_PIACCP_NM"_s}}}});

} // namespace

TBSEDY_DATE_F::TBSEDY_DATE_F() : LookupDialog(decl(), nullptr, false) {
    BTN_OKClick();
    searchEdit()->setFocus();
}

// Empty text gives the pattern "%%", which matches every department name. The join drops diary
// rows whose PART_CD is empty or absent from TF_PART.
LookupSearch TBSEDY_DATE_F::searchStatement(const QString& text) {
    LookupSearch s;
    s.sql = u"SELECT DISTINCT A.ACCP_DATE, A.ACCP_SEQ, A.PART_CD, B.PART_NM, A.ACCP_NM FROM TF_BSE_DY A, TF_PART B "
            "WHERE A.PART_CD = B.PART_CD AND "_s +
            LikeCondition(u"B.PART_NM"_s, u"%"_s + text + u"%"_s, &s.binds) + u" ORDER BY A.ACCP_DATE, A.ACCP_SEQ"_s;
    return s;
}
