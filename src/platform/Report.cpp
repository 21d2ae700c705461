#include "platform/Report.h"
#include "platform/ExactSum.h"
#include "platform/ExcelRows.h"
#include "platform/FetchAll.h"
#include "platform/NumberFormat.h"

#include <QAbstractItemModel>
#include <QPageSize>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QDateTime>
#include <QElapsedTimer>
#include <map>
#include <tuple>
#include <unordered_map>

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

int ModelSource::column(const QString& field) const {
    if (const auto found = m_found.constFind(field); found != m_found.cend())
        return *found;
    int col = m_columns.value(field, -1);
    if (col < 0)
        col = m_columns.value(field.toUpper(), -1);
    if (col < 0) {
        bool ok = false;
        col = field.toInt(&ok);
        if (!ok)
            col = -1;
    }
    m_found.insert(field, col);
    return col;
}

QVariant ModelSource::value(int row, const QString& field) const {
    if (!m_model)
        return {};
    const int col = column(field);
    return col < 0 ? QVariant() : m_model->data(m_model->index(row, col));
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
    if (!paper.isEmpty())
        return paper;
    const QSizeF a4 = QPageSize(QPageSize::A4).size(QPageSize::Millimeter);
    return orientation == QPageLayout::Landscape ? a4.transposed() : a4;
}

qreal Document::contentWidth() const { return paperSize().width() - margins.left() - margins.right(); }

QPageLayout Document::pageLayout() const { return sheetOf(paperSize(), margins); }

Document Document::fittedTo(const QPageLayout& sheet) const {
    Document out = *this;
    const QSizeF sheetPaper = sheet.fullRect(QPageLayout::Millimeter).size();
    const QMarginsF sheetMargins = sheet.margins(QPageLayout::Millimeter);
    const qreal room = sheetPaper.width() - sheetMargins.left() - sheetMargins.right();
    const qreal width = contentWidth();
    const qreal scale = room > 0 && width > room ? room / width : 1;
    out.orientation = sheet.orientation();
    out.paper = sheetPaper / scale;
    out.margins = sheetMargins / scale;
    // What stands at page positions keeps its place beside the bands.
    const QPointF shift(out.margins.left() - margins.left(), out.margins.top() - margins.top());
    for (Item& it : out.pageItems)
        it.rect.translate(shift);
    return out;
}

QPageLayout sheetOf(const QSizeF& given, const QMarginsF& margins) {
    const QSizeF paper = given.isEmpty() ? QPageSize(QPageSize::A4).size(QPageSize::Millimeter) : given;
    const bool landscape = paper.width() > paper.height();
    const QSizeF upright = landscape ? paper.transposed() : paper;
    return QPageLayout(QPageSize(upright, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait, margins, QPageLayout::Millimeter);
}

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

// One band placed over rows: its row for fields, the rows [from, to) for counts and sums.
struct Step {
    const Band* band;
    int row, from, to;
};

} // namespace

// Where a page begins: the row whose bands break onto it and the bands of that row still to be
// placed, with the rows where the open groups began. Page 0 begins at the start (row -1).
struct PageMark {
    int row = -1;
    std::vector<Step> rest;
    QList<int> groupStart;
};

namespace {

// Runs the bands over the rows, from the start or from where a page begins. Counting only adds
// the bands' heights (where the page breaks fall depends on them alone) and marks each page's
// beginning; laying out places the items, and hands each page over numbered or keeps them all.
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
        for (const Band& b : m_doc.bands) {
            if (!b.enabled)
                continue;
            if (b.kind == BandKind::GroupHeader)
                m_groupHeaders << &b;
            else if (b.kind == BandKind::GroupFooter)
                m_groupFooters << &b;
        }
    }

    Layout run() {
        Layout out;
        out.paperSize = m_paper;
        out.title = m_doc.title;
        out.margins = m_doc.margins;
        m_keep = true;
        walk(PageMark{}, 0);
        // Page numbers know the page count now.
        const QString total = QString::number(m_pages.size());
        for (int p = 0; p < m_pages.size(); ++p)
            numberPage(m_pages[p], p + 1, total);
        out.pages = std::move(m_pages);
        return out;
    }

    // Counts the pages and marks where each begins; `between` runs every 1024 rows, and stops the
    // count by saying false (*stopped).
    std::vector<PageMark> count(const Between& between, bool* stopped) {
        m_counting = true;
        m_between = between;
        walk(PageMark{}, 0);
        m_counting = false;
        *stopped = m_stopped;
        return std::move(m_marks);
    }

    // Lays out pages from the mark of page `index`, handing each over numbered of `total`, until
    // `take` says stop or the rows end; false when stopped.
    // Sums already worked out (kept by a pager for the pages it lays out later), and what runs
    // every 1024 rows of a long sum.
    void remember(std::map<std::tuple<const Item*, int, int>, QString>* sums, const Between& between) {
        m_sums = sums;
        m_between = between;
    }

    bool layFrom(const PageMark& mark, int index, int total, const PageSink& take) {
        m_total = QString::number(total);
        m_take = &take;
        walk(mark, index);
        return !m_stopped;
    }

private:
    void walk(const PageMark& from, int index) {
        const int n = m_rows.rowCount();
        if (n == 0 && !m_doc.printIfEmpty)
            return;
        m_index = index;
        m_groupStart = from.groupStart;
        m_groupStart.resize(m_groupHeaders.size() + m_groupFooters.size());
        const bool first = from.row < 0;
        if (m_counting)
            m_marks.push_back(from);
        startPage(first);
        int r = first ? 0 : from.row + 1;
        if (!first) {
            // The band that broke onto this page goes on it whatever its height.
            for (std::size_t k = 0; k < from.rest.size() && !m_stopped; ++k)
                place(from.rest, k, from.row, k > 0);
        }
        for (; r <= n && !m_stopped; ++r) {
            stepsOf(r, n);
            for (std::size_t k = 0; k < m_steps.size() && !m_stopped; ++k)
                place(m_steps, k, r, true);
            if (m_counting && m_between && (r & 1023) == 0)
                m_stopped = !m_between();
        }
        if (!m_stopped)
            finishPage();
    }

    // The bands of row r in order (footers of the groups that end before it, innermost first;
    // headers of the groups it begins; its details); r == n gives the last groups' footers and
    // the summaries.
    void stepsOf(int r, int n) {
        m_steps.clear();
        const int headers = int(m_groupHeaders.size());
        if (r == n) {
            if (n > 0)
                for (int g = int(m_groupFooters.size()) - 1; g >= 0; --g)
                    m_steps.push_back({m_groupFooters[g], n - 1, m_groupStart[headers + g], n});
            for (const Band& b : m_doc.bands)
                if (b.enabled && b.kind == BandKind::Summary)
                    m_steps.push_back({&b, n - 1, 0, n});
            return;
        }
        if (r > 0)
            for (int g = int(m_groupFooters.size()) - 1; g >= 0; --g)
                if (changed(m_groupFooters[g]->groupField, r))
                    m_steps.push_back({m_groupFooters[g], r - 1, m_groupStart[headers + g], r});
        for (int g = 0; g < m_groupFooters.size(); ++g)
            if (r == 0 || changed(m_groupFooters[g]->groupField, r))
                m_groupStart[headers + g] = r;
        for (int g = 0; g < headers; ++g)
            if (r == 0 || changed(m_groupHeaders[g]->groupField, r)) {
                m_groupStart[g] = r;
                m_steps.push_back({m_groupHeaders[g], r, r, r + 1});
            }
        for (const Band& b : m_doc.bands)
            if (b.enabled && b.kind == BandKind::Detail)
                m_steps.push_back({&b, r, r, r + 1});
    }

    // Places steps[k] of row r, on a new page when it does not fit (and `mayBreak`).
    void place(const std::vector<Step>& steps, std::size_t k, int r, bool mayBreak) {
        const Step& s = steps[k];
        if (mayBreak && m_y + s.band->height > m_limit + 1e-6 && m_y > m_doc.margins.top()) {
            finishPage();
            if (m_stopped)
                return;
            ++m_index;
            if (m_counting)
                m_marks.push_back(PageMark{r, std::vector<Step>(steps.begin() + qsizetype(k), steps.end()), m_groupStart});
            startPage(false);
        }
        put(*s.band, s.row, s.from, s.to);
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
        m_page = Page();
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
        if (m_counting)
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
                p.item.font = fontOf(it);
                m_page.items << std::move(p);
            }
        if (m_keep) {
            m_pages << std::move(m_page);
        } else if (m_take) {
            numberPage(m_page, m_index + 1, m_total);
            m_stopped = !(*m_take)(std::move(m_page), m_index);
        }
        m_page = Page();
    }

    // The item's font, what it leaves unset from the report's: resolved once per item, so the
    // pages share one font each (and the painter sees the same font again).
    const QFont& fontOf(const Item& it) {
        auto found = m_fonts.find(&it);
        if (found == m_fonts.end())
            found = m_fonts.emplace(&it, it.font.resolve(m_doc.font)).first;
        return found->second;
    }

    QString aggregate(const Item& it, int from, int to) {
        if (it.aggregate == Aggregate::Count)
            return NumberFormat::format(it.format.isEmpty() ? QStringLiteral("#,##0") : it.format, double(to - from));
        const auto key = std::make_tuple(&it, from, to);
        if (m_sums)
            if (const auto known = m_sums->find(key); known != m_sums->end())
                return known->second;
        // Added as the figures' digits: the total is the database's SUM to the last digit.
        ExactSum sum;
        for (int r = from; r < to; ++r) {
            sum += ExactSum::of(m_rows.value(r, it.field));
            if (m_between && (r & 1023) == 0) {
                if (!m_between()) {
                    m_stopped = true; // the page is given up: the program is ending
                    return {};
                }
            }
        }
        const QString text = sum.format(it.format.isEmpty() ? QStringLiteral("#,##0.##") : it.format);
        if (m_sums)
            m_sums->emplace(key, text);
        return text;
    }

    void put(const Band& b, int row, int from, int to) {
        if (m_counting) {
            m_y += b.height;
            return;
        }
        const QPointF origin(m_doc.margins.left(), m_y);
        if (b.background.isValid()) {
            Item bg;
            bg.kind = ItemKind::Box;
            bg.rect = QRectF(origin, QSizeF(m_doc.contentWidth(), b.height));
            bg.fill = b.background;
            bg.color = Qt::transparent;
            bg.penWidth = 0;
            m_page.items << Placed {b.kind, bg};
        }
        for (const Item& it : b.items) {
            if (!it.enabled)
                continue;
            Placed p {b.kind, it};
            p.item.rect.translate(origin);
            p.item.font = fontOf(it);
            if (it.kind == ItemKind::Field) {
                if (it.aggregate != Aggregate::None)
                    p.item.text = aggregate(it, from, to);
                else if (row >= 0)
                    p.item.text = fieldText(it, m_rows.value(row, it.field));
            }
            m_page.items << std::move(p);
        }
        m_y += b.height;
    }

    const Document& m_doc;
    const DataSource& m_rows;
    QSizeF m_paper;
    qreal m_footerHeight = 0;
    qreal m_limit = 0;
    qreal m_y = 0;
    QList<const Band*> m_groupHeaders, m_groupFooters;
    QList<int> m_groupStart; // per group level: the row where its current group began
    std::vector<Step> m_steps;
    std::unordered_map<const Item*, QFont> m_fonts;
    Page m_page;
    QList<Page> m_pages;     // all of them, when kept
    bool m_keep = false;
    bool m_counting = false;
    std::vector<PageMark> m_marks;
    Between m_between;
    std::map<std::tuple<const Item*, int, int>, QString>* m_sums = nullptr;
    const PageSink* m_take = nullptr;
    QString m_total;
    int m_index = 0;
    bool m_stopped = false;
};

} // namespace

Layout Document::layout(const DataSource& rows) const { return Builder(*this, rows).run(); }

bool Document::layoutPages(const DataSource& rows, const PageSink& take) const {
    const Pager pager(*this, rows);
    return pager.pages(0, take);
}

Pager::Pager(const Document& doc, const DataSource& rows, const Between& between) : m_doc(doc), m_rows(rows) {
    bool stopped = false;
    m_marks = std::make_unique<std::vector<PageMark>>(Builder(m_doc, m_rows).count(between, &stopped));
    m_counted = !stopped;
}

Pager::~Pager() = default;

int Pager::pageCount() const { return int(m_marks->size()); }

QSizeF Pager::paperSize() const { return m_doc.paperSize(); }

bool Pager::pages(int from, const PageSink& take) const {
    if (from < 0 || from >= pageCount())
        return true;
    Builder builder(m_doc, m_rows);
    builder.remember(&m_sums, m_between);
    return builder.layFrom((*m_marks)[std::size_t(from)], from, pageCount(), take);
}

Page Pager::page(int index) const {
    Page out;
    pages(index, [&](Page&& p, int) {
        out = std::move(p);
        return false;
    });
    return out;
}

} // namespace Report
