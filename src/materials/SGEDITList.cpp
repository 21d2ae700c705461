// The material-usage screen's query and print tabs: the period's lines, their Excel list and
// their printout.
#include "common/base/GridModel.h"
#include "common/base/MaskEdit.h"
#include "core/DM.h"
#include "core/SqlRoutines.h"
#include "materials/SGEDIT.h"
#include "platform/Dialogs.h"

#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

// Positions in the SELECT of listStatement, so the two must change together: LQty is 6 because
// RES_QTY is the seventh column read. The titles and widths given to PeriodListColumns follow the
// same order.
enum { LDate, LSeq, LCode, LName, LSpec, LUnit, LQty, LUsage, LRemark };


// The sort keys by caption; no column holds a warehouse, so "창고코드" sorts by department
// as "부서코드" does.
QString sortKey(const QString& caption) {
    if (caption == u"자재코드"_s)
        return u"RES_CODE"_s;
    if (caption == u"창고코드"_s || caption == u"부서코드"_s)
        return u"PART_CD"_s;
    // An empty caption, which listStatement passes when no sort button is checked, ends up here
    // too.
    return u"ACCP_DATE, ACCP_SEQ, RES_SEQ"_s;
}

} // namespace

// On a refused period it returns false before touching sql or binds, so the caller must not run
// them.
bool TSGEDIT_F::listStatement(const PeriodTab& tab, QString* sql, QVariantList* binds) const {
    if (!CheckPeriod(tab, m_md.periodMessage))
        return false;
    *sql = u"SELECT ACCP_DATE, ACCP_SEQ, RES_CODE, RES_NM, RES_SPEC, UNIT, RES_QTY, RES_EPM, ETC_USE "
           "FROM TF_RESEPM WHERE RES_KIND = 'W' AND ACCP_DATE >= ? AND ACCP_DATE <= ?"_s;
    *binds = {tab.from->date(), tab.to->date()};
    // The filters come after the two dates because the "?" marks are filled by position. The
    // column names are in the order of the tab's code fields: material first, department second.
    AddCodeFilters(tab, {u"RES_CODE"_s, u"PART_CD"_s}, sql, binds);
    const QString caption = tab.sortItem->checkedButton() ? tab.sortItem->checkedButton()->text() : QString();
    *sql += u" ORDER BY "_s + sortKey(caption) + (tab.sortType->checkedId() == 1 ? u" DESC"_s : u" ASC"_s);
    return true;
}

void TSGEDIT_F::btnOkClick() {
    if (!openList(m_query))
        return; // the grid shows nothing; "엑셀" stays as it was
    // An empty result does not switch the button off either, which is why BTN_EXCELClick checks
    // the row count itself.
    if (m_list->rowCount() > 0)
        m_excel->setEnabled(true);
}

void TSGEDIT_F::BTN_EXCELClick() {
    if (m_list->rowCount() == 0)
        return;
    ListSpec spec;
    spec.title = u"자재 사용내역 조회 LIST"_s;
    spec.landscape = true;
    spec.headerHeight = 28;
    spec.columns = PeriodListColumns(m_md.listTitles, {}, LQty, u"#,##0"_s, {0, 0, 0, 22, 22, 5, 8, 20, 8});
    spec.sheetTexts = {{2, 1, u"조회기간: "_s + m_query.from->maskText() + u" ~ "_s + m_query.to->maskText(), 12},
                       {2, 6, u"조회일자: "_s + QDate::currentDate().toString(u"yyyy-MM-dd"_s), 12},
                       {3, 1, u"자재코드: "_s + m_query.codes.at(0)->text(), 12},
                       {3, 4, u"처리부서: "_s + m_query.names.at(1)->text(), 12}};
    // The grid is disabled while its model is being exported. Afterwards "엑셀" goes off as well, so
    // a second export needs a new query that finds rows.
    m_listGrid->setEnabled(false);
    ExportListToExcel(spec, m_list);
    m_listGrid->setEnabled(true);
    m_excel->setEnabled(false);
}

ListSpec TSGEDIT_F::reportSpec() const {
    ListSpec spec;
    spec.title = u"자재 사용 내역 List"_s;
    // An empty date mask still holds its separators: trimmed, it reads "-  -", so comparing with
    // an empty text would not recognise it. The start date alone decides whether the period line
    // is printed.
    if (m_print.from->maskText().trimmed() != u"-  -"_s)
        spec.conditions << u"접수일자: "_s + m_print.from->maskText() + u"부터 "_s + m_print.to->maskText() + u" 까지"_s;
    if (!m_print.codes.at(0)->text().trimmed().isEmpty())
        spec.conditions << u"자재코드: "_s + m_print.codes.at(0)->text();
    // The department is printed by the name in its label, not by the code typed; without a name
    // the condition is left out.
    if (!m_print.names.at(1)->text().isEmpty())
        spec.conditions << u"처리부서: "_s + m_print.names.at(1)->text();
    spec.columns = PeriodListColumns(m_md.listTitles, {10, 4, 10, 16, 14, 5, 6, 18, 8}, LQty, u"#,##0"_s);
    spec.summaryCount = true;
    spec.summaryCountLabel = u"합계견수"_s;
    return spec;
}
