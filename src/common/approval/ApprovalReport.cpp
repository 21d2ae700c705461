// The approval box of a printed document: the vertical 결재, then a title over a stamp for each
// slot, at the right of the report's title band.
#include "common/approval/ApprovalPage.h"

using namespace Qt::StringLiterals;

void AddApprovalBox(Report::Band& band, const ApprovalBoxPlace& at, const QStringList& titles,
                    const QList<QImage>& stamps) {
    // Half the difference centres the stamp in its square: (18 - 17) / 2 leaves 0.5 mm on each
    // side.
    const qreal inset = (at.square - at.picture) / 2;
    band.box(QRectF(at.left, at.top, at.labelWidth, at.labelHeight));
    band.label(QRectF(at.left, at.top, at.labelWidth, at.labelHeight), u"결\n\n재"_s, Qt::AlignCenter);
    // Stops at the shorter of the slots and the given columns. A missing title or stamp comes out
    // empty through value().
    for (int s = 0; s < Approval::SlotCount && s < at.columns.size(); ++s) {
        const qreal x = at.columns[s];
        band.box(QRectF(x, at.top, at.cellWidth, at.titleHeight));
        band.label(QRectF(x, at.top, at.cellWidth, at.titleHeight), titles.value(s), Qt::AlignCenter);
        band.box(QRectF(x, at.top + at.titleHeight, at.cellWidth, at.square));
        const QImage stamp = stamps.value(s);
        // Stretched to the full picture size, as StampImage does on screen.
        if (!stamp.isNull())
            band.image(QRectF(x + inset, at.top + at.titleHeight + inset, at.picture, at.picture), stamp).keepAspect =
                false;
    }
}

void AddApprovalBox(Report::Document& doc, const QStringList& titles, const QList<QImage>& stamps) {
    using namespace Report;
    // The first title band gets the box; a report without one is left as it is.
    for (Band& band : doc.bands) {
        if (band.kind != BandKind::Title)
            continue;
        const qreal W = doc.contentWidth();
        constexpr qreal cell = 18, head = 5, label = 7;
        // With five slots, a width of 190 gives 190 - 7 - 90 = 93; the columns start at 100, 118,
        // 136, 154 and 172, and the last ends at 190.
        const qreal left = W - label - cell * Approval::SlotCount;
        const qreal bottom = head + cell;
        // Done before the box is added, so it touches the title's own items alone. With left at
        // 93, a text from 60 to 150 is cut at 91, and one starting at 120 gets zero width, not a
        // negative one.
        for (Item& item : band.items) {
            // The date of printing moves below the box; what would run under it stops short.
            if (item.text.startsWith(u"인쇄일자"_s))
                item.rect.moveTop(bottom + 2);
            else if (item.rect.top() < bottom && item.rect.right() > left - 2)
                item.rect.setRight(std::max(item.rect.left(), left - 2));
        }
        band.height = std::max(band.height, bottom + 8);
        ApprovalBoxPlace at;
        at.left = left;
        at.labelWidth = label;
        at.labelHeight = bottom;
        for (int s = 0; s < Approval::SlotCount; ++s)
            at.columns << left + label + cell * s;
        at.cellWidth = cell;
        at.titleHeight = head;
        at.square = cell;
        at.picture = cell - 1;
        AddApprovalBox(band, at, titles, stamps);
        return;
    }
}

// page must not be null. An empty slot adds a null image, which keeps later stamps under their own
// titles.
void AddApprovalBox(Report::Document& doc, const QStringList& titles, const ApprovalPage* page) {
    QList<QImage> stamps;
    for (int s = 0; s < Approval::SlotCount; ++s)
        stamps << page->stampImage(s);
    AddApprovalBox(doc, titles, stamps);
}
