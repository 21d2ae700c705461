#pragma once
#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QPageLayout>
#include <QRectF>
#include <QString>
#include <QVariant>
#include <functional>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

class QAbstractItemModel;
class QPainter;
class QPrinter;
class QWidget;

// Band reports. A report is a list of bands, each a fixed-height strip of items placed in
// millimetres from the band's top-left corner. Layout runs the bands over the rows of a data
// source and produces pages of items at page positions; rendering paints those pages for the
// printer, the preview or a PDF file. Tests inspect the laid-out pages.
namespace Report {

enum class BandKind { Title, PageHeader, ColumnHeader, Detail, GroupHeader, GroupFooter, Summary, PageFooter };

enum class ItemKind {
    Label,      // fixed text
    Field,      // a value of the current row, formatted with `format` (NumberFormat) when given
    PageNumber, // `text` with "%1" the page number and "%2" the page count, e.g. "PAGE = %1", "%1/%2"
    Line,       // from the rectangle's top-left to its bottom-right (a horizontal rule: height 0)
    Box,        // rectangle, filled with `fill` when valid
    Image,      // picture scaled into the rectangle (stamps, photos, rendered charts)
    RichText,   // HTML laid into the rectangle
};

enum class Aggregate { None, Count, Sum };

struct Item {
    ItemKind kind = ItemKind::Label;
    QRectF rect;                 // millimetres, relative to the band (or the page for page items)
    QString text;                // label text, page-number pattern or HTML
    QString field;               // Field: the data source's field name
    QString format;              // Field: number format; empty = value as text
    Aggregate aggregate = Aggregate::None; // Field in group footer or summary: count or sum
    QFont font;                  // properties left unset come from the report's font
    QColor color = Qt::black;    // text and line colour
    QColor fill;                 // box fill / text background; invalid = none
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
    qreal penWidth = 0.2;        // millimetres
    QImage image;
    bool keepAspect = true;      // Image: keep the picture's proportions
    bool enabled = true;         // a disabled item is not printed
    bool wordWrap = false;       // Label/Field: lines break at the rectangle's width (memos)
};

// Shorthands that add an item to the list `Self` keeps (a band's, or the page body's) and
// return it for further settings.
template <class Self> struct ItemShorthands {
    Item& label(const QRectF& rect, const QString& text, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);
    Item& field(const QRectF& rect, const QString& name, const QString& format = {},
                Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);
    Item& line(const QPointF& from, const QPointF& to, qreal width = 0.2);
    Item& box(const QRectF& rect, const QColor& fill = {}, qreal width = 0.2);
    Item& image(const QRectF& rect, const QImage& picture);
    Item& richText(const QRectF& rect, const QString& html);
    Item& pageNumber(const QRectF& rect, const QString& pattern, Qt::Alignment align = Qt::AlignRight | Qt::AlignVCenter);
    // A framed box holding a text that breaks into lines at its width, from the top-left.
    Item& framedText(const QRectF& rect, const QString& text, qreal inset = 0.8,
                     Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop);
};

// The shorthands over a list kept elsewhere.
struct Items : ItemShorthands<Items> {
    explicit Items(QList<Item>& items) : list(items) {}
    QList<Item>& itemList() { return list; }
    QList<Item>& list;
};

struct Band : ItemShorthands<Band> {
    BandKind kind = BandKind::Detail;
    qreal height = 6;            // millimetres
    QList<Item> items;
    QColor background;           // invalid = none
    QString groupField;          // GroupHeader/GroupFooter: a new group starts when it changes
    bool enabled = true;
    QList<Item>& itemList() { return items; }
};

extern template struct ItemShorthands<Items>;
extern template struct ItemShorthands<Band>;

// The rows a report runs over.
class DataSource {
public:
    virtual ~DataSource() = default;
    virtual int rowCount() const = 0;
    virtual QVariant value(int row, const QString& field) const = 0;
};

// Rows of an item model; a field is a header title or a column number ("0", "1", ...).
// A query model is fetched to its end first.
class ModelSource : public DataSource {
public:
    explicit ModelSource(const QAbstractItemModel* model);
    int rowCount() const override;
    QVariant value(int row, const QString& field) const override;

private:
    int column(const QString& field) const;
    const QAbstractItemModel* m_model;
    QHash<QString, int> m_columns;
    mutable QHash<QString, int> m_found; // field -> column (-1: none), as first looked up
};

// One item at its place on a page, with its final text.
struct Placed {
    BandKind band;
    Item item; // rect in page millimetres; text resolved for fields and page numbers
};

struct Page {
    QList<Placed> items;
    // Texts of the page's items (for tests and searching).
    QStringList texts() const;
    // Items whose text contains `text`.
    QList<Placed> find(const QString& text) const;
};

struct Layout {
    QSizeF paperSize;   // millimetres, oriented
    QString title;      // document name for the print job
    QList<Page> pages;
    QMarginsF margins;  // millimetres: the part of the sheet the pages were laid out in
};

// Takes a laid-out page (its index from 0); false stops the layout.
using PageSink = std::function<bool(Page&& page, int index)>;

// Runs between steps of long work on the window's thread (every thousand rows or so; it lets the
// window paint when a while has passed); false stops the work (the program is ending).
using Between = std::function<bool()>;

class Document {
public:
    QString title;                          // print-job name
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins {10, 10, 10, 10};     // millimetres
    QSizeF paper;                           // millimetres as laid out; empty = A4 in the orientation
    QFont font {QStringLiteral("NanumGothic"), 9};
    QList<Band> bands;
    QList<Item> pageItems;                  // at page positions on every page
    // The page body: items at page positions (millimetres from the sheet's top-left corner),
    // drawn at the end of every page over what the bands printed there.
    Items body() { return Items{pageItems}; }
    bool printIfEmpty = false;              // an empty source gives no pages

    Band& addBand(BandKind kind, qreal height);
    QSizeF paperSize() const;               // millimetres, oriented (A4 unless set)
    qreal contentWidth() const;
    // The sheet the report is laid out for: its paper, orientation and margins.
    QPageLayout pageLayout() const;
    // The same report on another sheet (a page set-up): its bands keep their places from the
    // new margins, and a report wider than the new sheet's width between the margins is shrunk
    // as a whole to fit it (laid out in millimetres of its own, which the painting scales to the
    // sheet), so that no column falls off the paper; the rows then break onto pages as the new
    // height gives.
    Document fittedTo(const QPageLayout& sheet) const;

    Layout layout(const DataSource& rows) const;
    // The same pages handed over one at a time and not kept (the rows are walked twice, first to
    // count the pages); false when `take` stopped it.
    bool layoutPages(const DataSource& rows, const PageSink& take) const;
};

struct PageMark;

// A document's pages over rows, each laid out when it is asked for: a first pass over the rows
// counts the pages and marks where each begins, so a page costs the same whichever it is and
// none is kept. Holds a copy of the document and the rows by reference (keep them alive).
class Pager {
public:
    // Counts the pages; `between` runs between steps of a long count (to let the window paint)
    // and stops it by saying false.
    Pager(const Document& doc, const DataSource& rows, const Between& between = {});
    ~Pager();
    Pager(const Pager&) = delete;
    Pager& operator=(const Pager&) = delete;

    // False when the count was stopped: the pages are not all known.
    bool counted() const { return m_counted; }
    int pageCount() const;
    QSizeF paperSize() const;
    const Document& document() const { return m_doc; }
    // Page `index` (from 0), numbered of pageCount(); empty when out of range.
    Page page(int index) const;
    // Pages from `from` on, one at a time, until `take` says stop; false when stopped.
    bool pages(int from, const PageSink& take) const;
    // Runs between steps of a long page (a sum over many rows); none by default.
    void setBetween(Between between) { m_between = std::move(between); }

private:
    Document m_doc;
    const DataSource& m_rows;
    bool m_counted = true;
    std::unique_ptr<std::vector<PageMark>> m_marks;
    // Sums of groups and summaries worked out for pages laid out before: item, rows from, to.
    mutable std::map<std::tuple<const Item*, int, int>, QString> m_sums;
    Between m_between;
};

// A report's pages by number, each laid out when it is asked for, on the sheet the user set up:
// what the preview shows and what a print or a PDF paints.
class Pages {
public:
    virtual ~Pages() = default;
    virtual int count() const = 0;
    // Page `index` (from 0); empty when out of range.
    virtual Page page(int index) const = 0;
    // Pages `from` to `to` (from 0, both included) in order, laid out one after another; false
    // when `take` stopped them.
    virtual bool run(int from, int to, const PageSink& take) const;
    // The sheet in the millimetres the pages are laid out in (the paper's own, unless the report
    // was shrunk to fit it); painting scales it to the paper.
    virtual QSizeF paperSize() const = 0;
    virtual QString title() const = 0;
    // The paper, orientation and margins the pages are laid out for: the report's own until a
    // page set-up chose others.
    virtual QPageLayout pageLayout() const = 0;
    // Lays the pages out again on another sheet (see Document::fittedTo; pages laid out before
    // are moved and shrunk to fit it). False when the program began to end meanwhile.
    virtual bool setPageLayout(const QPageLayout& sheet) = 0;
    // False when the pages could not all be counted (the program is ending).
    virtual bool complete() const { return true; }
};

// The sheet of a paper of `paper` millimetres (oriented) with the margins: A4 when it is A4.
QPageLayout sheetOf(const QSizeF& paper, const QMarginsF& margins);
// Sets a printer to a report's sheet: its paper and orientation, and the report's margins, which
// the report keeps itself (it paints the whole sheet, so a page set-up opens with them).
void useSheet(QPrinter& printer, const QPageLayout& sheet);

// Pages laid out already.
std::unique_ptr<Pages> pagesOf(const Layout& layout);
// A document's pages over rows (kept by reference), counted now (the window painting meanwhile,
// with the wait notice) and each laid out as it is asked for.
std::unique_ptr<Pages> pagesOf(const Document& doc, const DataSource& rows);

// Paints one laid-out page; the painter's device gives the resolution.
void paintPage(QPainter& painter, const Layout& layout, int pageIndex);

// Prints and PDF files lay out and paint a page at a time: what they hold is one page, however
// many rows the report runs over. Each asks at every page whether the program is ending, and
// stops there: a print is then cancelled (*cancelled, no box wanted) and a PDF not written.
//
// Asks for the printer (Dialogs::printSetup) on `printer`, its sheet the pages' own (what a page
// set-up chose stays), and prints what the print dialog asked for: its page range, copies and
// page order, and the paper and orientation if they were changed there (the pages are laid out
// again for them). `current` is the page a preview shows (from 0; -1 none), for a print of the
// current page. False when cancelled (*cancelled) or failed.
bool print(Pages& pages, QPrinter& printer, QString* error = nullptr, bool* cancelled = nullptr, int current = -1);
// The same on a printer of its own.
bool print(const Layout& layout, QString* error = nullptr, bool* cancelled = nullptr);
bool print(const Document& doc, const DataSource& rows, QString* error = nullptr, bool* cancelled = nullptr);
// Writes every page to a PDF file, put under its name only once it is whole.
bool writePdf(const Pages& pages, const QString& path, QString* error = nullptr);
bool writePdf(const Layout& layout, const QString& path, QString* error = nullptr);
bool writePdf(const Document& doc, const DataSource& rows, const QString& path, QString* error = nullptr);
// Shows the print preview (our own: pages laid out and painted as they are shown); modal waits
// until it is closed, modeless returns at once. Nothing is shown once the program is ending.
void preview(const Layout& layout, bool modal = true, QWidget* parent = nullptr);
// The preview of a document over rows, each page laid out as it is shown; waits until closed.
void preview(const Document& doc, const DataSource& rows, QWidget* parent = nullptr);

// What shows that a print, a PDF or a preview's count takes long: called on the window's thread
// with the time waited so far (ms) and with -1 when it has ended. The window keeps painting
// meanwhile; input waits. Set once by the screens' framework.
void onWaiting(std::function<void(qint64)> show);

} // namespace Report
