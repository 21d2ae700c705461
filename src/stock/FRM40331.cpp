/*
 * Prints the movement list with its amounts. The constructor builds title, conditions and fourteen
 * columns, and document then reworks the standard list by resizing the title's rule and adding a
 * second sum. The totals line arrives as finished text, while the two sums are left to the report.
 * Columns address the rows by index, so the model must keep the movement list's column order.
 */
#include "stock/FRM40331.h"
#include "common/base/Company.h"

using namespace Qt::StringLiterals;

namespace {
// Relative widths adding up to 149; document uses the same numbers to place the second sum.
const int Widths[14] = {10, 5, 10, 18, 14, 8, 14, 18, 8, 8, 10, 8, 8, 10};
constexpr int InAmount = 10, OutAmount = 13; // report columns
} // namespace

TFRM40331_F::TFRM40331_F(const AmountReportTexts& t) {
    // An empty date mask trims down to its separators, which counts as no date.
    const bool dated = !t.from.trimmed().isEmpty() && t.from.trimmed() != u"-  -"_s;
    const QString start = t.from.left(4) + u"년도 "_s + t.from.mid(5, 2);
    // The shorter rule goes with the shorter title; without a date or a department the long pair
    // is used.
    if (dated && !t.part.trimmed().isEmpty()) {
        m_spec.title = start + u"월 자재 입/출고 재고금액"_s;
        m_rule = 530;
    } else {
        m_spec.title = start + u"월 전체 자재 입/출고 재고금액"_s;
        m_rule = 600;
    }
    if (dated)
        m_spec.conditions << u"입/출고일자 : "_s + t.from + u"부터 "_s + t.to + u"까지"_s;
    if (!t.part.trimmed().isEmpty())
        m_spec.conditions << u"부서/실별 : "_s + t.part;
    if (!t.itemName.trimmed().isEmpty())
        m_spec.conditions << u"자재정보 자재코드: "_s + t.item + u"  품명: "_s + t.itemName + u"  규격: "_s + t.itemSpec;
    m_spec.conditions << t.totals;
    m_spec.landscape = true;
    const QStringList heads{u"입출고일지"_s, u"구분"_s,     u"자재코드"_s, u"품  명"_s,   u"규  격"_s,
                            u"업체코드"_s,   u"거래처명"_s, u"입출고내역"_s, u"입고수량"_s, u"입고단가"_s,
                            u"입고금액"_s,   u"출고수량"_s, u"출고단가"_s, u"출고금액"_s};
    // The list's columns skip its unit (8).
    for (int c = 0; c < 14; ++c) {
        const bool number = c >= 8;
        // Report column 7 reads list column 7, but 8 reads 9 and 13 reads 14.
        m_spec.columns << ListColumn{heads[c], number ? c + 1 : c, Widths[c], number ? Qt::AlignRight : Qt::AlignLeft,
                                     number ? u"#,##0"_s : QString()};
    }
    m_spec.summaryTitle = u"합계금액"_s;
    // sumColumn counts in the list and sumUnder in the report, hence 11 and 10 for the same
    // amount.
    m_spec.totals.sumColumn = InAmount + 1;
    m_spec.totals.sumUnder = InAmount;
}

Report::Document TFRM40331_F::document(const QString& company, const QDateTime& printedAt) const {
    using namespace Report;
    Document doc = ListReportDocument(m_spec, company, printedAt);
    const qreal W = doc.contentWidth();
    int total = 0, before = 0;
    for (int c = 0; c < 14; ++c) {
        total += Widths[c];
        // Adds the widths left of the issue amount, 139 of 149.
        before += c < OutAmount ? Widths[c] : 0;
    }
    for (Band& band : doc.bands) {
        if (band.kind == BandKind::Title) {
            // The rule as the form's designed width (screen pixels at 96 per inch), centred.
            const qreal rule = m_rule * 25.4 / 96;
            for (Item& item : band.items)
                if (item.kind == ItemKind::Line)
                    item.rect = QRectF(QPointF((W - rule) / 2, item.rect.top()), QPointF((W + rule) / 2, item.rect.top()));
        }
        // The issue amounts' sum beside the receipts'.
        if (band.kind == BandKind::Summary && !band.items.isEmpty() && band.items.back().aggregate == Aggregate::Sum) {
            // A copy is taken, as appending to the list may move its items. It keeps the format
            // and height of the receipt sum.
            Item sum = band.items.back();
            sum.field = QString::number(OutAmount + 1);
            // The sum starts at 139/149 of the content width and is 10/149 wide, right under its
            // column.
            sum.rect = QRectF(W * before / total, sum.rect.top(), W * Widths[OutAmount] / total, sum.rect.height());
            band.items << sum;
        }
    }
    return doc;
}

bool TFRM40331_F::print(const QAbstractItemModel* rows, ListOutputMode mode, const QString& pdfPath) const {
    // A null or empty model ends here, before any layout.
    if (!rows || rows->rowCount() == 0)
        return false;
    return OutputReport(document(CompanyName(), QDateTime::currentDateTime()).layout(Report::ModelSource(rows)), mode,
                        pdfPath);
}
