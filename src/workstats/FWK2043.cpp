/*
 * Registers a two-year graph screen whose declaration comes from WorkYearGraphDecl::of, with its
 * own caption and chart suffix set afterwards.
 */
#include "workstats/FWK2043.h"
#include "common/base/Screens.h"

using namespace Qt::StringLiterals;

namespace {
const Screens::Registrar<TFWK2043_F> registrar;
}

// Its report form is TFWK20431_F.
TFWK2043_F::TFWK2043_F()
    : WorkYearGraph([] {
          WorkYearGraphDecl d = WorkYearGraphDecl::of(u"TFWK2043_F"_s, u"작업건수"_s, {}, 43);
          d.caption = u"공종별 작업건수 그래프조회 프로그램"_s;
          d.chartSuffix = u"년도[공종별 작업건수 그래프]"_s;
          return d;
      }()) {}
