/*
 * Reuses the declaration of TFWK2042_F with A.PROC_ID as the first grouping, then sets the class
 * name, caption and title it leaves open.
 */
#include "workstats/FWK2044.h"
#include "workstats/FWK2042.h"
#include "common/base/Screens.h"

using namespace Qt::StringLiterals;

namespace {
const Screens::Registrar<TFWK2044_F> registrar;
}

TFWK2044_F::TFWK2044_F()
    : WorkCountScreen([] {
          WorkCountDecl d = TFWK2042_F::declaration(u"처리자"_s, u"A.PROC_ID"_s);
          d.className = u"TFWK2044_F"_s;
          d.caption = u"월별 작업건수 자료조회 프로그램"_s;
          d.title = u"처리자별 작업건수 자료조회"_s;
          return d;
      }()) {}
