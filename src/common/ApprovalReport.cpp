// The approval box of a printed document: the vertical 결재, then a title over a stamp for each
// slot, at the right of the report's title band.
#include "common/ApprovalPage.h"

using namespace Qt::StringLiterals;

void AddApprovalBox(Report::Document& doc, const QStringList& titles, const QList<QImage>& stamps) {
    using namespace Report;
    for (Band& band : doc.bands) {
        if (band.kind != BandKind::Title)
            continue;
        const qreal W = doc.contentWidth();
        constexpr qreal cell = 18, head = 5, label = 7;
        const qreal left = W - label - cell * Approval::SlotCount;
        const qreal bottom = head + cell;
        for (Item& item : band.items) {
            // The date of printing moves below the box; what would run under it stops short.
            if (item.text.startsWith(u"인쇄일자"_s))
                item.rect.moveTop(bottom + 2);
            else if (item.rect.top() < bottom && item.rect.right() > left - 2)
                item.rect.setRight(std::max(item.rect.left(), left - 2));
        }
        band.height = std::max(band.height, bottom + 8);
        band.box(QRectF(left, 0, label, bottom));
        band.label(QRectF(left, 0, label, bottom), u"결\n\n재"_s, Qt::AlignCenter);
        for (int s = 0; s < Approval::SlotCount; ++s) {
            const qreal x = left + label + cell * s;
            band.box(QRectF(x, 0, cell, head));
            band.label(QRectF(x, 0, cell, head), titles.value(s), Qt::AlignCenter);
            band.box(QRectF(x, head, cell, cell));
            const QImage stamp = stamps.value(s);
            if (!stamp.isNull())
                band.image(QRectF(x + 0.5, head + 0.5, cell - 1, cell - 1), stamp).keepAspect = false;
        }
        return;
    }
}

void AddApprovalBox(Report::Document& doc, const QStringList& titles, const ApprovalPage* page) {
    QList<QImage> stamps;
    for (int s = 0; s < Approval::SlotCount; ++s)
        stamps << page->stampImage(s);
    AddApprovalBox(doc, titles, stamps);
}
