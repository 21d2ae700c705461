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
};

// Takes a laid-out page (its index from 0); false stops the layout.
using PageSink = std::function<bool(Page&& page, int index)>;

class Document {
public:
    QString title;                          // print-job name
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins {10, 10, 10, 10};     // millimetres
    QFont font {QStringLiteral("NanumGothic"), 9};
    QList<Band> bands;
    QList<Item> pageItems;                  // at page positions on every page
    // The page body: items at page positions (millimetres from the sheet's top-left corner),
    // drawn at the end of every page over what the bands printed there.
    Items body() { return Items{pageItems}; }
    bool printIfEmpty = false;              // an empty source gives no pages

    Band& addBand(BandKind kind, qreal height);
    QSizeF paperSize() const;               // A4 in the orientation, millimetres
    qreal contentWidth() const;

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
    // Counts the pages; `between` runs every few milliseconds of a long count (to let the
    // window paint).
    Pager(const Document& doc, const DataSource& rows, const std::function<void()>& between = {});
    ~Pager();
    Pager(const Pager&) = delete;
    Pager& operator=(const Pager&) = delete;

    int pageCount() const;
    QSizeF paperSize() const;
    const Document& document() const { return m_doc; }
    // Page `index` (from 0), numbered of pageCount(); empty when out of range.
    Page page(int index) const;
    // Pages from `from` on, one at a time, until `take` says stop; false when stopped.
    bool pages(int from, const PageSink& take) const;
    // Runs every few milliseconds of a long page (a sum over many rows); none by default.
    void setBetween(std::function<void()> between) { m_between = std::move(between); }

private:
    Document m_doc;
    const DataSource& m_rows;
    std::unique_ptr<std::vector<PageMark>> m_marks;
    // Sums of groups and summaries worked out for pages laid out before: item, rows from, to.
    mutable std::map<std::tuple<const Item*, int, int>, QString> m_sums;
    std::function<void()> m_between;
};

// Paints one laid-out page; the painter's device gives the resolution.
void paintPage(QPainter& painter, const Layout& layout, int pageIndex);
// Paints all pages on a printer that is already set up; false when painting could not start.
bool paint(const Layout& layout, QPrinter& printer, QString* error = nullptr);
// Asks for the printer (Dialogs::printSetup) and prints; false when cancelled or failed
// (*cancelled tells which).
bool print(const Layout& layout, QString* error = nullptr, bool* cancelled = nullptr);
// Writes a PDF file.
bool writePdf(const Layout& layout, const QString& path, QString* error = nullptr);
// print and writePdf laying out and painting a page at a time: what they hold is one page,
// however many rows the document runs over.
bool print(const Document& doc, const DataSource& rows, QString* error = nullptr, bool* cancelled = nullptr);
bool writePdf(const Document& doc, const DataSource& rows, const QString& path, QString* error = nullptr);
// Pages handed one at a time to the sink, in order; false when the sink stopped them.
using PageRun = std::function<bool(const PageSink&)>;
// Asks for the printer (Dialogs::printSetup) on `printer`, as set up before (a page set-up), and
// prints the pages `run` hands over on paper of `paper` millimetres.
bool print(const QSizeF& paper, const QString& title, const PageRun& run, QPrinter& printer,
           QString* error = nullptr, bool* cancelled = nullptr);
// Shows the print preview (our own: pages laid out and painted as they are shown); modal waits
// until it is closed, modeless returns at once.
void preview(const Layout& layout, bool modal = true, QWidget* parent = nullptr);
// The preview of a document over rows, each page laid out as it is shown; waits until closed.
void preview(const Document& doc, const DataSource& rows, QWidget* parent = nullptr);

// What shows that a print, a PDF or a preview's count takes long: called on the window's thread
// with the time waited so far (ms) and with -1 when it has ended. The window keeps painting
// meanwhile; input waits. Set once by the screens' framework.
void onWaiting(std::function<void(qint64)> show);

} // namespace Report
