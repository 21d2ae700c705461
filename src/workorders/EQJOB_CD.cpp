/*
 * Builds its lookup from workTypeTexts() and registers three places that can receive the code: two
 * edits of TFWK2023_F and one of TFWK2032_F.
 */
#include "workorders/EQJOB_CD.h"
#include "common/base/Screens.h"
#include "workorders/FWK2023.h"

using namespace Qt::StringLiterals;

namespace {

const LookupDecl& lookupDecl() {
    // Created on the first call rather than at program start, and kept, so the returned reference
    // stays valid.
    static const LookupDecl d = workCodeLookup(workTypeTexts(), u"작업 공종명 검색 프로그램"_s, u"공종명"_s,
                                               u"공종명"_s, u"공종정보"_s);
    return d;
}

const Screens::Registrar<TEQJOB_CD_F> registrar(Screens::WindowKind::OwnWindow, Screens::Closing::Hide);

// The register's own filter and print-condition codes, and the processing screen's work type.
const CallerSlots::Registrar callers(u"TEQJOB_CD_F"_s, {{0, u"TFWK2023_F"_s, u"Ed_QEQJOB_CD"_s, {}},
                                                       {1, u"TFWK2023_F"_s, u"ED_PEQJOB_CD"_s, {}},
                                                       {2, u"TFWK2032_F"_s, u"ED_EQJOB_CD"_s, {}}});

} // namespace

TEQJOB_CD_F::TEQJOB_CD_F() : LookupDialog(lookupDecl()) {}
