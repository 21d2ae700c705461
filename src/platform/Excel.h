#pragma once
#include <QColor>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Spreadsheets. A Workbook is built in memory and written as a new .xlsx; sheets of existing
// workbooks are read as grids of texts; stored .xlsx templates are filled in place.
// Rows and columns count from 1, as cell names do ("A1" is row 1, column 1).
namespace Excel {

enum class Border { None, Thin, Medium, Thick, Dashed, Dotted, Double, Hair };
enum class HAlign { General, Left, Center, Right, Fill, Justify, CenterAcross };
enum class VAlign { Bottom, Top, Center };

struct Font {
    QString name = QStringLiteral("굴림체");
    double size = 11;
    QColor color = Qt::black;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool operator==(const Font&) const = default;
};

struct Style {
    Font font;
    QColor fill;                 // invalid = no fill
    Border left = Border::None, top = Border::None, right = Border::None, bottom = Border::None;
    QColor borderColor = Qt::black;
    HAlign halign = HAlign::General;
    VAlign valign = VAlign::Bottom;
    bool wrap = false;
    bool shrink = false;
    QString numberFormat;        // e.g. "#,##0"; empty = General
    bool operator==(const Style&) const = default;
};

size_t qHash(const Font& f, size_t seed = 0) noexcept;
size_t qHash(const Style& s, size_t seed = 0) noexcept;

struct Cell {
    QVariant value;              // numbers are written as numbers, QDate/QDateTime as dates
    Style style;
};

struct Range {
    int row1 = 1, col1 = 1, row2 = 1, col2 = 1;
    bool contains(int r, int c) const { return r >= row1 && r <= row2 && c >= col1 && c <= col2; }
    bool operator==(const Range&) const = default;
};

// A style as a sheet keeps it: its index in the sheet's table of styles (0 is the default style).
using StyleId = quint32;

// A value as a sheet keeps it: a number, a text held as UTF-8 in the sheet's one buffer (so a
// long list costs no string of its own per cell, nothing to free and nothing to convert when
// written), or any other value in the sheet's list of other values.
struct KeptValue {
    enum Kind : quint32 { Empty, Text, NullText, Number, Other };
    Kind kind = Empty;
    quint32 size = 0;            // Text: bytes, without the ending NUL
    union {
        double number;
        quint64 at = 0;          // Text: offset in the sheet's texts; Other: index in its values
    };
};

// The cells of one sheet row: values[col - 1] and styles[col - 1], up to the row's last touched
// column. A style of Gap marks an untouched cell; one with the Whole bit set a cell kept whole
// (values and styles beside it unused), the rest an index into the sheet's styles.
struct SheetRow {
    static constexpr StyleId Gap = 0xFFFFFFFFu;
    static constexpr StyleId Whole = 0x80000000u;
    std::vector<KeptValue> values;
    std::vector<StyleId> styles;
};

struct Picture {
    int row = 1, col = 1;        // anchor cell (top-left corner of the picture)
    QString file;                // a JPEG or PNG file ...
    QByteArray data;             // ... or its bytes
    double widthPt = 0;          // size in points; 0 = the picture's own size
    double heightPt = 0;
    double offsetXPt = 0, offsetYPt = 0;
};

struct PageSetup {
    bool landscape = false;
    int paper = 9;               // 9 = A4
    // Margins in points.
    double left = 53.2, right = 53.2, top = 70, bottom = 28, headerMargin = 36.4, footerMargin = 14;
    int firstTitleRow = 0, lastTitleRow = 0; // rows repeated on each page (0 = none)
    int firstTitleCol = 0, lastTitleCol = 0; // columns repeated on each page
    QString header;              // header text, e.g. "&C&P/&N"
    QString footer;              // footer text
    int zoom = 100;              // print scale in percent
    int windowZoom = 100;        // the sheet's zoom on screen
    bool overThenDown = false;   // page order; default down, then over
    bool centerHorizontally = false;
};

class Sheet {
public:
    explicit Sheet(const QString& name = QStringLiteral("Sheet1")) : m_name(name) {}
    QString name() const { return m_name; }

    // A cell kept whole, to be changed in place; the reference stays valid for the sheet's life.
    Cell& cell(int row, int col);
    const Cell* find(int row, int col) const;
    // Sets a value; keeps the cell's style.
    void set(int row, int col, const QVariant& value);
    void set(int row, int col, const QVariant& value, const Style& style);
    // Long lists: a style is entered once in the sheet's table and then given to each cell by
    // its index, so a cell costs its value and four bytes of style.
    StyleId addStyle(const Style& style);
    const Style& style(StyleId id) const { return m_styles[id]; }
    StyleId styleCount() const { return StyleId(m_styles.size()); }
    void set(int row, int col, QVariant value, StyleId style);
    // The same for a text, which need not be wrapped in a QVariant first.
    void setText(int row, int col, const QString& text, StyleId style);
    // The style of a cell (the default one for an untouched cell).
    const Style& styleAt(int row, int col) const;
    // Applies a change to the style of every cell of a range (cells are created). `change` must
    // depend on nothing but the style it is given: cells that share a style share its result.
    template <typename F> void styleRange(const Range& r, F change) {
        restyle(r, nullptr, [&](int, Style& s) { change(s); });
    }
    void setFont(const Range& r, const Font& font);
    void setFill(const Range& r, const QColor& colour);
    void setAlignment(const Range& r, HAlign h, VAlign v = VAlign::Bottom);
    // Outer edges with `outer`, inside lines with `inner`.
    void setBorders(const Range& r, Border outer, Border inner);

    void merge(const Range& r);
    const QList<Range>& merges() const { return m_merges; }

    void setColumnWidth(int col, double chars);
    void setRowHeight(int row, double points);
    // Fits every column not given a width to its widest text (a Korean character counts as two);
    // merged cells are left out.
    void autofit();
    double columnWidth(int col) const { return m_widths.value(col, -1); }
    double rowHeight(int row) const { return m_heights.value(row, -1); }
    const QMap<int, double>& columnWidths() const { return m_widths; }
    const QMap<int, double>& rowHeights() const { return m_heights; }

    void addPicture(const Picture& p) { m_pictures << p; }
    const QList<Picture>& pictures() const { return m_pictures; }

    PageSetup page;
    int lastRow() const;
    int lastCol() const;
    // Rows in order: rows()[row - 1]. Cells kept flat, so filling a long list costs no tree.
    const std::vector<SheetRow>& rows() const { return m_rows; }
    // A cell that rows() marks as kept whole.
    const Cell& whole(StyleId slot) const { return m_whole[slot & ~SheetRow::Whole]; }
    // A kept text as UTF-8, NUL-ended ("" for a null one); a kept value of kind Other.
    const char* text(const KeptValue& v) const { return v.kind == KeptValue::Text ? m_texts.data() + v.at : ""; }
    const QVariant& other(const KeptValue& v) const { return m_others[size_t(v.at)]; }
    QVariant value(const KeptValue& v) const;
    // Cells outside the sheet's grid (row or column below 1 or past Excel's last); writing them fails.
    const QMap<std::pair<int, int>, Cell>& strayCells() const { return m_stray; }

private:
    SheetRow& rowFor(int row, int cols); // the row, at least `cols` wide
    StyleId* slot(int row, int col);     // creates the cell; null off the grid
    const StyleId* findSlot(int row, int col) const;
    KeptValue keep(QVariant&& value);
    KeptValue keep(const QString& text);
    // Moves a cell into m_whole (when it is not there yet) and gives it.
    Cell& keepWhole(StyleId* slot, int row, int col) const;
    // Restyles each cell of a range: `place` (may be null) sorts the cells into kinds that `change`
    // is told, and each style and kind is changed once.
    void restyle(const Range& r, int (*place)(const Range&, int row, int col),
                 const std::function<void(int kind, Style&)>& change);

    QString m_name;
    // find() keeps the cell it returns whole, so that the pointer stays valid and sees later
    // changes: that alters how a cell is kept, never what it holds, hence mutable.
    mutable std::vector<SheetRow> m_rows;
    mutable std::deque<Cell> m_whole;
    std::string m_texts;
    std::vector<QVariant> m_others;
    std::vector<Style> m_styles {Style()};
    QHash<Style, StyleId> m_styleIds {{Style(), 0}};
    QMap<std::pair<int, int>, Cell> m_stray;
    QList<Range> m_merges;
    QMap<int, double> m_widths;
    QMap<int, double> m_heights;
    QList<Picture> m_pictures;
};

class Workbook {
public:
    Sheet& addSheet(const QString& name = {});
    Sheet& sheet(int index) { return m_sheets[index]; }
    const QList<Sheet>& sheets() const { return m_sheets; }
    // Writes the workbook as .xlsx; false with a reason in *error.
    bool save(const QString& path, QString* error = nullptr) const;

private:
    QList<Sheet> m_sheets;
};

// Where the cells of a long list go as it is read, row after row: a sheet kept in memory, or a
// file that takes each row as it comes (SheetStream). Style ids are those of the sheet the cells
// belong to.
class CellSink {
public:
    virtual ~CellSink() = default;
    virtual void setText(int row, int col, const QString& text, StyleId style) = 0;
    virtual void set(int row, int col, QVariant value, StyleId style) = 0;
    // False once no more cells can be taken (a write failed, a row lies past the sheet's last).
    virtual bool ok() const { return true; }
};

// The cells set into a sheet kept in memory.
class SheetCells : public CellSink {
public:
    explicit SheetCells(Sheet& sheet) : m_sheet(sheet) {}
    void setText(int row, int col, const QString& text, StyleId style) override {
        m_sheet.setText(row, col, text, style);
    }
    void set(int row, int col, QVariant value, StyleId style) override {
        m_sheet.set(row, col, std::move(value), style);
    }

private:
    Sheet& m_sheet;
};

// A new .xlsx of one sheet written as its rows come, holding no more than the row being written
// (its texts go inline, not into a table of shared strings). `head` is written first: its cells
// (rows above the ones to come; no merge over several rows) and its row heights. Rows then follow
// in order, each cell styled by an id of head's table (styles may still be added to it). Column
// widths, pictures and the page set-up are taken from head when the stream is closed, so they may
// change while the rows come. `head` must outlive the stream.
class SheetStream : public CellSink {
public:
    SheetStream(const QString& path, const Sheet& head);
    ~SheetStream() override;
    SheetStream(const SheetStream&) = delete;
    SheetStream& operator=(const SheetStream&) = delete;

    void setText(int row, int col, const QString& text, StyleId style) override;
    void set(int row, int col, QVariant value, StyleId style) override;
    bool ok() const override;
    // Writes the rest and the file; false with the reason in *error. A failed stream leaves no file.
    bool close(QString* error = nullptr);
    // Gives the workbook up at once (the program is ending): nothing more is written and no file
    // is left; close() then says so.
    void abandon();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// Excel's colour numbers are blue-green-red: 16711680 is blue, 15780518 sky blue.
QColor fromExcelColor(int bgr);
// "A" for 1, "AB" for 28; "A4" for (4, 1); and back.
QString columnName(int col);
QString cellName(int row, int col);
bool parseCell(const QString& name, int* row, int* col);
Range parseRange(const QString& a1); // "A4:F7" or "B2"
// Width in characters of a text as a column needs it: a non-ASCII character counts as two.
int displayWidth(const QString& text);
// Appends a text as UTF-8 to `out`; false, with nothing appended, when it holds surrogates (rare):
// those are left to Qt's own conversion, which decides how unpaired ones come out.
bool appendUtf8(const QString& text, std::string& out);

// A new unique file name in ZkExcel/ (created when missing): <stem>_<yyyyMMdd_hhmmss>[_n].xlsx.
QString newWorkFile(const QString& stem);

// A workbook of ZkExcel/ written under a temporary name beside its final one, and put under that
// name only once it is whole (written and read back): a program ended meanwhile, killed even,
// leaves no half workbook under a final name, and the next start removes what it left
// (removeStaleWorkFiles). A part never put in place is removed with the object.
class WorkFile {
public:
    explicit WorkFile(const QString& stem);
    ~WorkFile();
    WorkFile(const WorkFile&) = delete;
    WorkFile& operator=(const WorkFile&) = delete;
    // Where the workbook is written.
    QString part() const;
    // The final name: a new unique one in ZkExcel/, and after putInPlace() the one it went under.
    QString path() const;
    // Puts the whole part under its final name, never over another file (the next free name when
    // one took it meanwhile); false with the cause in Korean in *error, the part removed.
    bool putInPlace(QString* error = nullptr);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
// What workbooks cut short left in ZkExcel/, removed unless one is being written there now; the
// paths removed.
QStringList removeStaleWorkFiles();
// Saves into ZkExcel/ under a unique name (through a WorkFile) and opens it with the desktop's
// spreadsheet program. False when it could not be written or opened; *written gets the path (also
// when the opening failed).
bool saveAndOpen(const Workbook& book, const QString& stem, QString* written = nullptr, QString* error = nullptr);
// The same for a file `write` writes to the path it is given and reads back (false when it could
// not, or found it not whole).
bool writeAndOpen(const QString& stem, const std::function<bool(const QString& path)>& write,
                  QString* written = nullptr, QString* error = nullptr);

// ---- reading -------------------------------------------------------------------------
struct PictureRef {
    int row = 1, col = 1;        // anchor cell
    double widthPt = 0, heightPt = 0;
    QString media;               // part name inside the package
};

struct SheetData {
    QString name;
    QList<QStringList> rows;     // rows[0] is sheet row 1; every row as long as the widest
    QList<Range> merges;
    QList<PictureRef> pictures;
    QString text(int row, int col) const; // 1-based, "" outside
    int rowCount() const { return int(rows.size()); }
    int colCount() const { return rows.isEmpty() ? 0 : int(rows[0].size()); }
};

// What a workbook brought by a user may hold before reading stops with a message.
namespace Limits {
inline constexpr qint64 MaxFileBytes = 64LL * 1024 * 1024;
inline constexpr int MaxRow = 1048576;
inline constexpr int MaxColumn = 16384;
inline constexpr int MaxCells = 2000000;       // values kept, sparse while reading
inline constexpr qint64 MaxGridCells = 4000000; // rows × columns of the used range laid out
inline constexpr int MaxMerges = 100000;
inline constexpr int MaxPictures = 10000;
// Characters of one cell: what Excel itself lets a cell hold. A longer cell refuses the sheet
// (naming its row and column) as it is read, before its text is kept.
inline constexpr int MaxCellChars = 32767;
} // namespace Limits

// Reads the active sheet (or the first when `firstSheet`) of an .xlsx or .xls file. Numbers come
// as their shortest text ("12", "3.5"), dates as "yyyy-MM-dd" (with " hh:mm:ss" when timed),
// booleans as "TRUE"/"FALSE", formulas as their last values; a formula the file keeps no result
// for refuses the sheet, naming its cell. A damaged or oversized file gives false with a Korean message in *error, never a crash or an
// unbounded allocation (the limits above; parts of a package are bounded by XlsxPackage).
bool readSheet(const QString& path, SheetData* out, QString* error = nullptr, bool firstSheet = false);

// ---- templates -----------------------------------------------------------------------
struct TemplateCell {
    int row = 1, col = 1;
    QVariant value;              // a null value clears the cell; numbers stay numbers, a QDate,
                                 // QDateTime or QTime is a date or time cell
    bool setFont = false;        // when true the cell gets `font`, other formatting kept
    Font font;
    QString numberFormat = {};   // given: the cell shows its value so ("#,##0", "yyyy-mm-dd"),
                                 // other formatting kept; a date or time without one gets
                                 // "yyyy-mm-dd", "yyyy-mm-dd hh:mm:ss" or "hh:mm"
};

// A finishing step over a range of a filled template: each part that is given is applied to
// every cell of the range (cells are created as needed), the rest of their formatting is kept.
struct TemplateFormat {
    Range range;
    bool merge = false;            // merge the range; with eachRow every row of it on its own
    bool eachRow = false;
    std::optional<Border> outer;   // the range's four edges
    std::optional<Border> inner;   // the lines between its cells
    QColor borderColor = Qt::black;
    std::optional<HAlign> halign;
    std::optional<VAlign> valign;
    std::optional<bool> shrink;
    std::optional<Font> font;
};

struct TemplateFill {
    QList<TemplateCell> cells;
    QList<Picture> pictures;     // JPEG files or bytes at given cells and sizes; each placed once
                                 // at its cell and offset (a negative offset reaches into the rows
                                 // or columns before), the template's own pictures left where they are
    QString sheetName;           // empty = the active sheet
    QList<TemplateFormat> formats; // after the cells, in this order
    QMap<int, double> rowHeights;  // points
};

// Copies a stored .xlsx template to `target` and fills the copy: values and fonts at the given
// cells, pictures at the given cells; the rest of the template stays as it was.
bool fillTemplate(const QString& templatePath, const QString& target, const TemplateFill& fill,
                  QString* error = nullptr);
// The same into a new file in ZkExcel/, then opened with the spreadsheet program.
bool fillTemplateAndOpen(const QString& templatePath, const QString& stem, const TemplateFill& fill,
                         QString* written = nullptr, QString* error = nullptr);

} // namespace Excel
