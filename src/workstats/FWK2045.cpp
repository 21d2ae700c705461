#include "workstats/FWK2045.h"
#include "common/base/Screens.h"

using namespace Qt::StringLiterals;

namespace {
const Screens::Registrar<TFWK2045_F> registrar;
}

// Its report form is TFWK20451_F; the hours are not drilled into.
TFWK2045_F::TFWK2045_F()
    : WorkYearGraph([] {
          WorkYearGraphDecl d = WorkYearGraphDecl::of(u"TFWK2045_F"_s, u"소요시간"_s, u"A.REQ_DT"_s, 45);
          d.drillDown = false;
          return d;
      }()) {}
