/*
 * Declares a count screen with three alternative groupings of the same orders: the caller's column
 * first, then the category name and the state name. The static declaration leaves class name,
 * caption and title open, so a screen built on it sets those before passing it to WorkCountScreen.
 */
#include "workstats/FWK2042.h"
#include "common/base/Screens.h"

using namespace Qt::StringLiterals;

namespace {
const Screens::Registrar<TFWK2042_F> registrar;

WorkGrouping grouping(const QString& item, const QString& column) {
    return WorkGrouping::byColumn(item, column, u"TF_WK_INOUT A"_s);
}
} // namespace

WorkCountDecl TFWK2042_F::declaration(const QString& firstItem, const QString& firstColumn) {
    WorkCountDecl d;
    d.okButton = "btnOk";
    d.closeButton = "BtnCLOSE";
    d.labelTitles = {firstItem};
    d.labelWidths = {100};
    d.countWidth = 50;
    d.totalWidth = 65;
    d.groupings = {grouping(firstItem, firstColumn), grouping(u"접수구분"_s, u"A.ACCP_NM"_s),
                   grouping(u"처리구분"_s, u"A.PROC_NM"_s)};
    d.drillHeading = u"DB정보[작업내역]"_s;
    d.excel.dateColumn = 10;
    d.excel.widths.insert(1, 8);
    // Together with the single entries for 1 and 20, the two loops give each column from 1 to 20
    // exactly one width.
    for (int c = 2; c <= 8; ++c)
        d.excel.widths.insert(c, 4);
    for (int c = 9; c <= 19; ++c)
        d.excel.widths.insert(c, 5);
    d.excel.widths.insert(20, 7);
    d.excel.marginLeft = 53.2;
    d.excel.marginRight = 53.2;
    return d;
}

TFWK2042_F::TFWK2042_F()
    : WorkCountScreen([] {
          WorkCountDecl d = declaration(u"월별"_s, u"A.ACCP_MONTH"_s);
          d.className = u"TFWK2042_F"_s;
          d.caption = u"공종별 월 작업건수 자료조회 프로그램"_s;
          d.title = u"공종별 월 작업건수 조회"_s;
          return d;
      }()) {}
