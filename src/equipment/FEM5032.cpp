#include "equipment/FEM5032.h"
#include "equipment/FEM5031.h"
#include "common/base/Screens.h"

using namespace Qt::StringLiterals;

namespace {
const Screens::Registrar<TFEM5032_F> registrar;
}

// The month is that of the A/S date only, so a period over a year adds the same month of both
// years into one row.
TFEM5032_F::TFEM5032_F()
    : WorkCountScreen([] {
          WorkCountDecl d = TFEM5031_F::declaration();
          d.className = u"TFEM5032_F"_s;
          d.caption = u"공종별 월 A/S건수 자료조회 프로그램"_s;
          d.title = u"공종별 월 AS건수 조회"_s;
          d.labelTitles = {u"월별"_s};
          d.labelWidths = {80};
          d.countWidth = 75;
          d.totalWidth = 80;
          d.groupings = {WorkGrouping::byColumn(u"월별"_s, u"A.AS_MONTH"_s, d.source),
                         WorkGrouping::byColumn(u"기기명"_s, u"B.FEQ_NM"_s, d.source),
                         WorkGrouping::byColumn(u"장비분류"_s, u"B.FEQ_DV"_s, d.source)};
          d.excel.dateColumn = 10;
          d.excel.widths = {{1, 6}, {14, 8}};
          d.excel.marginLeft = 53.2;
          d.excel.marginRight = 53.2;
          d.excel.marginBottom = 30.8;
          d.excel.landscape = false;
          return d;
      }()) {}
