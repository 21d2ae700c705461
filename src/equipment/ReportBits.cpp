/*
 * Lays out a list report's heading and detail bands in one pass, so captions and values share the
 * same column edges.
 */
#include "equipment/ReportBits.h"

namespace ReportBits {

Report::Band& addColumns(Report::Document& doc, const QList<Column>& columns, qreal headHeight, qreal rowHeight,
                         int headPoints, int rowPoints) {
    const qreal w = doc.contentWidth();
    doc.addBand(Report::BandKind::ColumnHeader, headHeight);
    doc.addBand(Report::BandKind::Detail, rowHeight);
    // Both bands are added before either reference is taken, since appending may move the stored
    // bands.
    Report::Band& head = doc.bands[doc.bands.size() - 2];
    Report::Band& detail = doc.bands.last();
    qreal x = 0;
    for (const Column& c : columns) {
        // With a 190 mm page and widths 30, 40 and 0, the last column gets 120.
        const qreal cw = c.width > 0 ? c.width : w - x;
        head.label({x, 0, cw, headHeight}, c.caption, Qt::AlignCenter).font.setPointSize(headPoints);
        detail.field({x + 1, 0, cw - 2, rowHeight}, QString::fromLatin1(c.field), c.format, c.align | Qt::AlignVCenter)
            .font.setPointSize(rowPoints);
        x += cw;
    }
    return head;
}

} // namespace ReportBits
