/*
 * Builds its lookup from delayReasonTexts(), so table and field names are not repeated here. The
 * chosen code goes to one of two edits of TFWK2024_F, Ed_QDLY_CODE for caller slot 0 or
 * ED_PDLY_CODE for slot 1.
 */
#include "workorders/DLY_CODE.h"
#include "common/base/Screens.h"
#include "workorders/FWK2024.h"

using namespace Qt::StringLiterals;

namespace {

const LookupDecl& lookupDecl() {
    static const LookupDecl d = workCodeLookup(delayReasonTexts(), u"작업 미처리내역 검색 프로그램"_s, u"미처리내역"_s,
                                               u"미처리내액"_s, u"미처리 정보"_s);
    return d;
}

const Screens::Registrar<TDLY_CODE_F> registrar(Screens::WindowKind::OwnWindow, Screens::Closing::Hide);

// Only the register's own filter and print-condition codes use it.
const CallerSlots::Registrar callers(u"TDLY_CODE_F"_s, {{0, u"TFWK2024_F"_s, u"Ed_QDLY_CODE"_s, {}},
                                                       {1, u"TFWK2024_F"_s, u"ED_PDLY_CODE"_s, {}}});

} // namespace

TDLY_CODE_F::TDLY_CODE_F() : LookupDialog(lookupDecl()) {}
