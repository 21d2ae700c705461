#include "platform/Report.h"
#include "platform/ExcelRows.h"
#include "platform/FetchAll.h"
#include "platform/NumberFormat.h"

#include <QAbstractItemModel>
#include <QPageSize>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QDateTime>

namespace Report {

namespace {
Item& addItem(QList<Item>& items, ItemKind kind, const QRectF& rect) {
    Item it;
    it.kind = kind;
    it.rect = rect;
    items << it;
    return items.last();
}
} // namespace

template <class Self> Item& ItemShorthands<Self>::label(const QRectF& rect, const QString& text, Qt::Alignment align) {
    Item& it = addItem(static_cast<Self*>(this)->itemList(), ItemKind::Label, rect);
    it.text = text;
    it.align = align;
    return it;
}

template <class Self>
Item& ItemShorthands<Self>::field(const QRectF& rect, const QString& name, const QString& format, Qt::Alignment align) {
    Item& it = addItem(static_cast<Self*>(this)->itemList(), ItemKind::Field, rect);
    it.field = name;
    it.format = format;
    it.align = align;
    return it;
}

template <class Self> Item& ItemShorthands<Self>::line(const QPointF& from, const QPointF& to, qreal width) {
    Item& it = addItem(static_cast<Self*>(this)->itemList(), ItemKind::Line, QRectF(from, to));
    it.penWidth = width;
    return it;
}

template <class Self> Item& ItemShorthands<Self>::box(const QRectF& rect, const QColor& fill, qreal width) {
    Item& it = addItem(static_cast<Self*>(this)->itemList(), ItemKind::Box, rect);
    it.fill = fill;
    it.penWidth = width;
    return it;
}

template <class Self> Item& ItemShorthands<Self>::image(const QRectF& rect, const QImage& picture) {
    Item& it = addItem(static_cast<Self*>(this)->itemList(), ItemKind::Image, rect);
    it.image = picture;
    return it;
}

template <class Self> Item& ItemShorthands<Self>::richText(const QRectF& rect, const QString& html) {
    Item& it = addItem(static_cast<Self*>(this)->itemList(), ItemKind::RichText, rect);
    it.text = html;
    return it;
}

template <class Self>
Item& ItemShorthands<Self>::pageNumber(const QRectF& rect, const QString& pattern, Qt::Alignment align) {
    Item& it = addItem(static_cast<Self*>(this)->itemList(), ItemKind::PageNumber, rect);
    it.text = pattern;
    it.align = align;
    return it;
}

template <class Self>
Item& ItemShorthands<Self>::framedText(const QRectF& rect, const QString& text, qreal inset, Qt::Alignment align) {
    box(rect);
    Item& it = label(rect.adjusted(inset, inset, -inset, -inset), text, align);
    it.wordWrap = true;
    return it;
}

template struct ItemShorthands<Items>;
template struct ItemShorthands<Band>;

ModelSource::ModelSource(const QAbstractItemModel* model) : m_model(model) {
    if (!model)
        return;
    FetchAllRows(model);
    for (int c = 0; c < model->columnCount(); ++c) {
        const QString title = model->headerData(c, Qt::Horizontal).toString();
        if (!title.isEmpty() && !m_columns.contains(title))
            m_columns.insert(title, c);
    }
    // A query model also answers to its field names, whatever titles the grid shows.
    if (auto* query = qobject_cast<const QSqlQueryModel*>(model)) {
        const QSqlRecord rec = query->record();
        for (int c = 0; c < rec.count(); ++c)
            m_columns.insert(rec.fieldName(c).toUpper(), c);
    }
}

int ModelSource::rowCount() const { return m_model ? m_model->rowCount() : 0; }

QVariant ModelSource::value(int row, const QString& field) const {
    if (!m_model)
        return {};
    int col = m_columns.value(field, -1);
    if (col < 0)
        col = m_columns.value(field.toUpper(), -1);
    if (col < 0) {
        bool ok = false;
        col = field.toInt(&ok);
        if (!ok)
            return {};
    }
    return m_model->data(m_model->index(row, col));
}

QStringList Page::texts() const {
    QStringList out;
    for (const Placed& p : items)
        if (!p.item.text.isEmpty() && p.item.kind != ItemKind::RichText && p.item.kind != ItemKind::Image)
            out << p.item.text;
    return out;
}

QList<Placed> Page::find(const QString& text) const {
    QList<Placed> out;
    for (const Placed& p : items)
        if (p.item.text.contains(text))
            out << p;
    return out;
}

Band& Document::addBand(BandKind kind, qreal height) {
    Band b;
    b.kind = kind;
    b.height = height;
    bands << b;
    return bands.last();
}

QSizeF Document::paperSize() const {
    const QSizeF a4 = QPageSize(QPageSize::A4).size(QPageSize::Millimeter);
    return orientation == QPageLayout::Landscape ? a4.transposed() : a4;
}

qreal Document::contentWidth() const { return paperSize().width() - margins.left() - margins.right(); }

namespace {

QString fieldText(const Item& item, const QVariant& v) {
    if (v.isNull())
        return {};
    if (!item.format.isEmpty())
        return NumberFormat::format(item.format, v);
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    // A figure with every digit it holds, never a double's shortest text ("3e+05"); a text as
    // it stands (a fetched decimal column's text is its stored digits already).
    return Excel::isNumberType(v.typeId()) ? NumberFormat::plain(v) : v.toString();
}

// Runs the bands over the rows and collects the pages.
class Builder {
public:
    Builder(const Document& doc, const DataSource& rows) : m_doc(doc), m_rows(rows) {
        m_paper = doc.paperSize();
        qreal footer = 0;
        for (const Band& b : doc.bands)
            if (b.enabled && b.kind == BandKind::PageFooter)
                footer += b.height;
        m_footerHeight = footer;
        m_limit = m_paper.height() - doc.margins.bottom() - footer;
    }

    Layout run() {
        Layout out;
        out.paperSize = m_paper;
        out.title = m_doc.title;
        flow();
        // Second pass: page numbers know the page count now.
        const QString total = QString::number(m_pages.size());
        for (int p = 0; p < m_pages.size(); ++p)
            numberPage(m_pages[p], p + 1, total);
        out.pages = std::move(m_pages);
        return out;
    }

    // The pages one at a time, numbered: a first pass over the rows only counts them, so no more
    // than one page is held whatever the rows.
    bool stream(const PageSink& take) {
        m_countOnly = true;
        flow();
        m_countOnly = false;
        m_total = QString::number(m_pages.size());
        m_pages.clear();
        m_take = &take;
        flow();
        return !m_stopped;
    }

private:
    void flow() {
        m_y = 0;
        const int n = m_rows.rowCount();
        if (n == 0 && !m_doc.printIfEmpty)
            return;

        QList<const Band*> groupHeaders, groupFooters;
        for (const Band& b : m_doc.bands) {
            if (!b.enabled)
                continue;
            if (b.kind == BandKind::GroupHeader)
                groupHeaders << &b;
            else if (b.kind == BandKind::GroupFooter)
                groupFooters << &b;
        }
        // Each group level remembers the row where its current group began.
        QList<int> groupStart(groupHeaders.size() + groupFooters.size(), 0);

        startPage(true);
        for (int r = 0; r < n && !m_stopped; ++r) {
            if (r > 0) {
                // Footers of groups that end here, innermost first.
                for (int g = int(groupFooters.size()) - 1; g >= 0; --g) {
                    const Band* f = groupFooters[g];
                    if (changed(f->groupField, r))
                        placeBand(*f, r - 1, groupStart[groupHeaders.size() + g], r);
                }
            }
            for (int g = 0; g < groupFooters.size(); ++g)
                if (r == 0 || changed(groupFooters[g]->groupField, r))
                    groupStart[groupHeaders.size() + g] = r;
            for (int g = 0; g < groupHeaders.size(); ++g) {
                const Band* h = groupHeaders[g];
                if (r == 0 || changed(h->groupField, r)) {
                    groupStart[g] = r;
                    placeBand(*h, r, r, r + 1);
                }
            }
            for (const Band& b : m_doc.bands)
                if (b.enabled && b.kind == BandKind::Detail)
                    placeBand(b, r, r, r + 1);
        }
        if (m_stopped)
            return;
        if (n > 0)
            for (int g = int(groupFooters.size()) - 1; g >= 0; --g)
                placeBand(*groupFooters[g], n - 1, groupStart[groupHeaders.size() + g], n);
        for (const Band& b : m_doc.bands)
            if (b.enabled && b.kind == BandKind::Summary)
                placeBand(b, n - 1, 0, n);
        finishPage();
    }

    static void numberPage(Page& page, int number, const QString& total) {
        const QString shown = QString::number(number);
        for (Placed& placed : page.items)
            if (placed.item.kind == ItemKind::PageNumber)
                placed.item.text = QString(placed.item.text)
                                       .replace(QLatin1String("%1"), shown)
                                       .replace(QLatin1String("%2"), total);
    }

    bool changed(const QString& field, int r) const {
        return field.isEmpty() ? false : m_rows.value(r, field) != m_rows.value(r - 1, field);
    }

    void startPage(bool first) {
        m_pages << Page();
        m_y = m_doc.margins.top();
        for (const Band& b : m_doc.bands)
            if (b.enabled && b.kind == BandKind::PageHeader)
                put(b, -1, 0, 0);
        if (first)
            for (const Band& b : m_doc.bands)
                if (b.enabled && b.kind == BandKind::Title)
                    put(b, -1, 0, 0);
        for (const Band& b : m_doc.bands)
            if (b.enabled && b.kind == BandKind::ColumnHeader)
                put(b, -1, 0, 0);
    }

    void finishPage() {
        if (m_countOnly)
            return;
        qreal y = m_paper.height() - m_doc.margins.bottom() - m_footerHeight;
        for (const Band& b : m_doc.bands)
            if (b.enabled && b.kind == BandKind::PageFooter) {
                const qreal saved = m_y;
                m_y = y;
                put(b, -1, 0, 0);
                y += b.height;
                m_y = saved;
            }
        for (const Item& it : m_doc.pageItems)
            if (it.enabled) {
                Placed p {BandKind::PageHeader, it};
                p.item.font = it.font.resolve(m_doc.font);
                m_pages.last().items << std::move(p);
            }
        if (m_take) {
            numberPage(m_pages.last(), m_taken + 1, m_total);
            m_stopped = !(*m_take)(std::move(m_pages.last()), m_taken);
            ++m_taken;
            m_pages.clear();
        }
    }

    void placeBand(const Band& b, int row, int from, int to) {
        if (m_y + b.height > m_limit + 1e-6 && m_y > m_pageBodyTop()) {
            finishPage();
            startPage(false);
        }
        put(b, row, from, to);
    }

    qreal m_pageBodyTop() const { return m_doc.margins.top(); }

    QString aggregate(const Item& it, int from, int to) const {
        if (it.aggregate == Aggregate::Count)
            return NumberFormat::format(it.format.isEmpty() ? QStringLiteral("#,##0") : it.format, double(to - from));
        double sum = 0;
        for (int r = from; r < to; ++r) {
            double v = 0;
            if (NumberFormat::parse(m_rows.value(r, it.field).toString(), &v))
                sum += v;
        }
        return NumberFormat::format(it.format.isEmpty() ? QStringLiteral("#,##0.##") : it.format, sum);
    }

    void put(const Band& b, int row, int from, int to) {
        if (m_countOnly) {
            m_y += b.height; // where the page breaks fall depends on the heights alone
            return;
        }
        Page& page = m_pages.last();
        const QPointF origin(m_doc.margins.left(), m_y);
        if (b.background.isValid()) {
            Item bg;
            bg.kind = ItemKind::Box;
            bg.rect = QRectF(origin, QSizeF(m_doc.contentWidth(), b.height));
            bg.fill = b.background;
            bg.color = Qt::transparent;
            bg.penWidth = 0;
            page.items << Placed {b.kind, bg};
        }
        for (const Item& it : b.items) {
            if (!it.enabled)
                continue;
            Placed p {b.kind, it};
            p.item.rect.translate(origin);
            p.item.font = it.font.resolve(m_doc.font); // what the item leaves unset comes from the report
            if (it.kind == ItemKind::Field) {
                if (it.aggregate != Aggregate::None)
                    p.item.text = aggregate(it, from, to);
                else if (row >= 0)
                    p.item.text = fieldText(it, m_rows.value(row, it.field));
            }
            page.items << std::move(p);
        }
        m_y += b.height;
    }

    const Document& m_doc;
    const DataSource& m_rows;
    QSizeF m_paper;
    qreal m_footerHeight = 0;
    qreal m_limit = 0;
    qreal m_y = 0;
    QList<Page> m_pages;
    bool m_countOnly = false;
    const PageSink* m_take = nullptr;
    QString m_total;
    int m_taken = 0;
    bool m_stopped = false;
};

} // namespace

Layout Document::layout(const DataSource& rows) const { return Builder(*this, rows).run(); }

bool Document::layoutPages(const DataSource& rows, const PageSink& take) const {
    return Builder(*this, rows).stream(take);
}

} // namespace Report
