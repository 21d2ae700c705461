// A report's pages by number, on the sheet the user set up.
#include "platform/Report.h"
#include "platform/ReportPace.h"

namespace Report {

bool Pages::run(int from, int to, const PageSink& take) const {
    for (int i = std::max(from, 0); i <= to && i < count(); ++i)
        if (!take(page(i), i))
            return false;
    return true;
}

namespace {

// Pages laid out already: a page set-up moves them to the new margins and shrinks them as a
// whole when the space between the margins is smaller than the one they were laid out in.
class LaidOut : public Pages {
public:
    explicit LaidOut(const Layout& layout)
        : m_layout(layout), m_sheet(sheetOf(layout.paperSize, layout.margins)), m_paper(layout.paperSize) {}
    int count() const override { return int(m_layout.pages.size()); }
    Page page(int index) const override {
        Page out = m_layout.pages.value(index);
        if (!m_shift.isNull())
            for (Placed& p : out.items)
                p.item.rect.translate(m_shift);
        return out;
    }
    QSizeF paperSize() const override { return m_paper; }
    QString title() const override { return m_layout.title; }
    QPageLayout pageLayout() const override { return m_sheet; }
    bool setPageLayout(const QPageLayout& sheet) override {
        const QSizeF paper = sheet.fullRect(QPageLayout::Millimeter).size();
        const QMarginsF to = sheet.margins(QPageLayout::Millimeter);
        const QMarginsF& from = m_layout.margins;
        const QSizeF was(m_layout.paperSize.width() - from.left() - from.right(),
                         m_layout.paperSize.height() - from.top() - from.bottom());
        const QSizeF room(paper.width() - to.left() - to.right(), paper.height() - to.top() - to.bottom());
        qreal scale = 1;
        if (room.width() > 0 && was.width() > room.width())
            scale = room.width() / was.width();
        if (room.height() > 0 && was.height() * scale > room.height())
            scale = room.height() / was.height();
        m_sheet = sheet;
        m_paper = paper / scale;
        m_shift = QPointF(to.left() / scale - from.left(), to.top() / scale - from.top());
        return true;
    }

private:
    Layout m_layout;
    QPageLayout m_sheet;
    QSizeF m_paper;
    QPointF m_shift;
};

// A document's pages over rows: counted when first asked for (the window painting meanwhile,
// with the notice), each laid out when it is asked for; a page set-up counts them again.
class Paged : public Pages {
public:
    Paged(const Document& doc, const DataSource& rows) : m_doc(doc), m_rows(rows), m_sheet(doc.pageLayout()) {}
    int count() const override { return pager().pageCount(); }
    // A page whose sums run over many rows lets the window paint meanwhile, with the notice.
    Page page(int index) const override {
        Pace pace;
        Pager& p = pager();
        p.setBetween([&pace] { return pace.tick(); });
        Page out = p.page(index);
        p.setBetween({});
        return out;
    }
    // Pages laid out one after another by one walk over the rows.
    bool run(int from, int to, const PageSink& take) const override {
        Pace pace;
        Pager& p = pager();
        p.setBetween([&pace] { return pace.tick(); });
        bool taken = true;
        p.pages(from, [&](Page&& page, int index) {
            if (index > to)
                return false;
            taken = take(std::move(page), index);
            return taken && index < to;
        });
        p.setBetween({});
        return taken;
    }
    QSizeF paperSize() const override { return pager().paperSize(); }
    QString title() const override { return m_doc.title; }
    QPageLayout pageLayout() const override { return m_sheet; }
    bool setPageLayout(const QPageLayout& sheet) override {
        m_sheet = sheet;
        m_pager.reset();
        return complete();
    }
    bool complete() const override { return pager().counted(); }

private:
    Pager& pager() const {
        if (!m_pager) {
            Pace pace;
            const Document laid = m_sheet.isEquivalentTo(m_doc.pageLayout()) ? m_doc : m_doc.fittedTo(m_sheet);
            m_pager = std::make_unique<Pager>(laid, m_rows, [&pace] { return pace.tick(); });
        }
        return *m_pager;
    }

    Document m_doc;
    const DataSource& m_rows;
    QPageLayout m_sheet;
    mutable std::unique_ptr<Pager> m_pager;
};

} // namespace

std::unique_ptr<Pages> pagesOf(const Layout& layout) { return std::make_unique<LaidOut>(layout); }

std::unique_ptr<Pages> pagesOf(const Document& doc, const DataSource& rows) {
    return std::make_unique<Paged>(doc, rows);
}

} // namespace Report
