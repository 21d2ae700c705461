// The material-usage screen's query and print tabs: the period's lines, their Excel list and
// their printout.
#include "common/GridModel.h"
#include "common/MaskEdit.h"
#include "core/DM.h"
#include "core/SqlRoutines.h"
#include "materials/SGEDIT.h"
#include "platform/Dialogs.h"

#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

enum { LDate, LSeq, LCode, LName, LSpec, LUnit, LQty, LUsage, LRemark };

const QStringList ListTitles{u"접수일자"_s, u"순번"_s, u"자재코드"_s, u"품명"_s,   u"규격"_s,
                             u"단위"_s,     u"수량"_s, u"사용내역"_s, u"비고"_s};

// The sort keys by caption; no column holds a warehouse, so "창고코드" sorts by department
// as "부서코드" does.
QString sortKey(const QString& caption) {
    if (caption == u"자재코드"_s)
        return u"RES_CODE"_s;
    if (caption == u"창고코드"_s || caption == u"부서코드"_s)
        return u"PART_CD"_s;
    return u"ACCP_DATE, ACCP_SEQ, RES_SEQ"_s;
}

} // namespace

bool TSGEDIT_F::listStatement(const PeriodTab& tab, QString* sql, QVariantList* binds) const {
    if (!CheckPeriod(tab, u"예방정비 접수 일자가 잘못 되었습니다. 시작 ~ 종료 일자를 정확히 입력 하십시요."_s))
        return false;
    *sql = u"SELECT ACCP_DATE, ACCP_SEQ, RES_CODE, RES_NM, RES_SPEC, UNIT, RES_QTY, RES_EPM, ETC_USE "
           "FROM TF_RESEPM WHERE RES_KIND = 'W' AND ACCP_DATE >= ? AND ACCP_DATE <= ?"_s;
    *binds = {tab.from->date(), tab.to->date()};
    AddCodeFilters(tab, {u"RES_CODE"_s, u"PART_CD"_s}, sql, binds);
    const QString caption = tab.sortItem->checkedButton() ? tab.sortItem->checkedButton()->text() : QString();
    *sql += u" ORDER BY "_s + sortKey(caption) + (tab.sortType->checkedId() == 1 ? u" DESC"_s : u" ASC"_s);
    return true;
}

void TSGEDIT_F::btnOkClick() {
    QString sql;
    QVariantList binds;
    if (!listStatement(m_query, &sql, &binds))
        return;
    if (!OpenListModel(m_list, sql, binds, ListTitles))
        return; // the grid shows nothing; "엑셀" stays as it was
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
    const double widths[] = {0, 0, 0, 22, 22, 5, 8, 20, 8};
    for (int c = 0; c < ListTitles.size(); ++c)
        spec.columns << ListColumn{ListTitles.at(c), c, 10, c == LQty ? Qt::AlignRight : Qt::AlignLeft,
                                   c == LQty ? u"#,##0"_s : QString(), widths[c]};
    spec.sheetTexts = {{2, 1, u"조회기간: "_s + m_query.from->maskText() + u" ~ "_s + m_query.to->maskText(), 12},
                       {2, 6, u"조회일자: "_s + QDate::currentDate().toString(u"yyyy-MM-dd"_s), 12},
                       {3, 1, u"자재코드: "_s + m_query.codes.at(0)->text(), 12},
                       {3, 4, u"처리부서: "_s + m_query.names.at(1)->text(), 12}};
    m_listGrid->setEnabled(false);
    ExportListToExcel(spec, m_list);
    m_listGrid->setEnabled(true);
    m_excel->setEnabled(false);
}

ListSpec TSGEDIT_F::reportSpec() const {
    ListSpec spec;
    spec.title = u"자재 사용 내역 List"_s;
    if (m_print.from->maskText().trimmed() != u"-  -"_s)
        spec.conditions << u"접수일자: "_s + m_print.from->maskText() + u"부터 "_s + m_print.to->maskText() + u" 까지"_s;
    if (!m_print.codes.at(0)->text().trimmed().isEmpty())
        spec.conditions << u"자재코드: "_s + m_print.codes.at(0)->text();
    if (!m_print.names.at(1)->text().isEmpty())
        spec.conditions << u"처리부서: "_s + m_print.names.at(1)->text();
    const int chars[] = {10, 4, 10, 16, 14, 5, 6, 18, 8};
    for (int c = 0; c < ListTitles.size(); ++c)
        spec.columns << ListColumn{ListTitles.at(c), c, chars[c], c == LQty ? Qt::AlignRight : Qt::AlignLeft,
                                   c == LQty ? u"#,##0"_s : QString(), 0};
    spec.summaryCount = true;
    spec.summaryCountLabel = u"합계견수"_s;
    return spec;
}

bool TSGEDIT_F::BtnPREVIEW1Click(ListOutputMode mode, const QString& pdfPath) {
    QString sql;
    QVariantList binds;
    if (!listStatement(m_print, &sql, &binds))
        return false;
    if (!OpenListModel(m_list, sql, binds, ListTitles) || m_list->rowCount() == 0)
        return false;
    return PrintListReport(reportSpec(), m_list, mode, pdfPath);
}

void TSGEDIT_F::BtnSETUP1Click() {
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>();
    Dialogs::printSetup(m_printer.get());
}
