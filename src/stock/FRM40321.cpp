/*
 * Turns ledger rows into a landscape list with an approval box. The constructor settles title,
 * conditions and columns in the spec, document adds the box to the standard list, and print lays
 * it out over the given rows. Titles and stamps are held by value; the rows are needed only during
 * print.
 */
#include "stock/FRM40321.h"
#include "common/approval/ApprovalPage.h"
#include "common/base/Company.h"
#include "stock/InoutLedger.h"

using namespace Qt::StringLiterals;

TFRM40321_F::TFRM40321_F(const LedgerReportTexts& t, const QStringList& titles, const QList<QImage>& stamps)
    : m_titles(titles), m_stamps(stamps) {
    // Each label is left out when what it shows is blank.
    if (!t.from.trimmed().isEmpty()) {
        // From yyyy-MM-dd this takes the year and month of the start date, so a period over
        // several months is titled by its first.
        m_spec.title = t.from.left(4) + u"년도 "_s + t.from.mid(5, 2) + u"월 자재 입/출고 대장"_s;
        m_spec.conditions << u"입/출고일자 : "_s + t.from + u"부터"_s + t.to + u"까지"_s;
    }
    if (!t.item.trimmed().isEmpty())
        m_spec.conditions << u"자재코드 : "_s + t.item;
    if (!t.part.trimmed().isEmpty())
        m_spec.conditions << u"부서/실별 : "_s + t.part;
    m_spec.conditions << u"인쇄조건  : 전체 "_s;
    m_spec.landscape = true;
    // The five movement quantities print as their numbers, the three stocks grouped.
    const QString plain = u"0.##"_s, grouped = u"#,##0"_s;
    const QStringList heads{u"자재코드"_s, u"품  명"_s,   u"규  격"_s,   u"전월재고"_s, u"입고수량"_s, u"입고(후)"_s,
                            u"출고수량"_s, u"출고(후)"_s, u"기말재고"_s, u"현재고"_s,   u"비  고"_s};
    // Widths, heads and the ledger's column numbers share one index, so a new column needs an
    // entry in each.
    const int widths[LgColumns] = {12, 24, 20, 9, 9, 9, 9, 9, 9, 9, 8};
    for (int c = 0; c < LgColumns; ++c) {
        const bool number = c >= LgOpening && c <= LgCurrent;
        // 1234 prints as 1234 before the closing column and as 1,234 from there on; text columns
        // get no format.
        m_spec.columns << ListColumn{heads[c], c, widths[c], number ? Qt::AlignRight : Qt::AlignLeft,
                                     number ? (c >= LgClosing ? grouped : plain) : QString()};
    }
    m_spec.summaryCount = true;
    m_spec.pageNumberText = u"Page: %1/%2"_s;
}

Report::Document TFRM40321_F::document(const QString& company, const QDateTime& printedAt) const {
    Report::Document doc = ListReportDocument(m_spec, company, printedAt);
    AddApprovalBox(doc, m_titles, m_stamps);
    return doc;
}

bool TFRM40321_F::print(const QAbstractItemModel* rows, ListOutputMode mode, const QString& pdfPath) const {
    // Tested before the layout is built, so a null model is never dereferenced.
    if (!rows || rows->rowCount() == 0)
        return false;
    const Report::Layout layout = document(CompanyName(), QDateTime::currentDateTime()).layout(Report::ModelSource(rows));
    return OutputReport(layout, mode, pdfPath);
}
