// Writing new workbooks with libxlsxwriter.
#include "platform/CellEscapes.h"
#include "platform/Excel.h"
#include "platform/ExcelRows.h"
#include "platform/Jpeg.h"
#include "platform/WorkbookCheck.h"

#include <QBuffer>
#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QImageReader>
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>
#include <xlsxwriter.h>

namespace Excel {

namespace {

uint8_t borderStyle(Border b) {
    switch (b) {
    case Border::None: return LXW_BORDER_NONE;
    case Border::Thin: return LXW_BORDER_THIN;
    case Border::Medium: return LXW_BORDER_MEDIUM;
    case Border::Thick: return LXW_BORDER_THICK;
    case Border::Dashed: return LXW_BORDER_DASHED;
    case Border::Dotted: return LXW_BORDER_DOTTED;
    case Border::Double: return LXW_BORDER_DOUBLE;
    case Border::Hair: return LXW_BORDER_HAIR;
    }
    return LXW_BORDER_NONE;
}

lxw_color_t rgb(const QColor& c) { return lxw_color_t((c.red() << 16) | (c.green() << 8) | c.blue()); }

QString styleKey(const Style& s) {
    return QStringLiteral("%1|%2|%3|%4%5%6|%7|%8,%9,%10,%11|%12|%13|%14|%15%16|%17")
        .arg(s.font.name)
        .arg(s.font.size)
        .arg(s.font.color.name())
        .arg(s.font.bold)
        .arg(s.font.italic)
        .arg(s.font.underline)
        .arg(s.fill.isValid() ? s.fill.name() : QString())
        .arg(int(s.left))
        .arg(int(s.top))
        .arg(int(s.right))
        .arg(int(s.bottom))
        .arg(s.borderColor.name())
        .arg(int(s.halign))
        .arg(int(s.valign))
        .arg(s.wrap)
        .arg(s.shrink)
        .arg(s.numberFormat);
}

const Style& defaultStyle() {
    static const Style plain;
    return plain;
}

bool isDefault(const Style& s) { return s == defaultStyle(); }

// UTF-16 to UTF-8 into a buffer kept from cell to cell, so a text costs no allocation of its own.
const char* utf8(const QString& text, std::string& out) {
    out.clear();
    if (!appendUtf8(text, out)) {
        const QByteArray bytes = text.toUtf8();
        out.assign(bytes.constData(), size_t(bytes.size()));
    }
    escapeCellText(out); // reads back as it stands
    return out.c_str();
}

class Writer {
public:
    explicit Writer(lxw_workbook* wb) : m_wb(wb) {}

    lxw_format* format(const Style& s, const QString& dateFormat = {}) {
        Style st = s;
        if (st.numberFormat.isEmpty() && !dateFormat.isEmpty())
            st.numberFormat = dateFormat;
        // Most cells repeat one of a few styles: compare with those before building a key.
        for (auto it = m_recent.crbegin(); it != m_recent.crend(); ++it)
            if (it->first == st)
                return it->second;
        const QString key = styleKey(st);
        if (lxw_format* f = m_formats.value(key)) {
            remember(st, f);
            return f;
        }
        lxw_format* f = workbook_add_format(m_wb);
        const QByteArray name = st.font.name.toUtf8();
        format_set_font_name(f, name.constData());
        format_set_font_size(f, st.font.size);
        format_set_font_color(f, rgb(st.font.color));
        if (st.font.bold)
            format_set_bold(f);
        if (st.font.italic)
            format_set_italic(f);
        if (st.font.underline)
            format_set_underline(f, LXW_UNDERLINE_SINGLE);
        if (st.fill.isValid()) {
            format_set_pattern(f, LXW_PATTERN_SOLID);
            format_set_bg_color(f, rgb(st.fill));
        }
        format_set_left(f, borderStyle(st.left));
        format_set_top(f, borderStyle(st.top));
        format_set_right(f, borderStyle(st.right));
        format_set_bottom(f, borderStyle(st.bottom));
        if (st.left != Border::None || st.top != Border::None || st.right != Border::None || st.bottom != Border::None)
            format_set_border_color(f, rgb(st.borderColor));
        switch (st.halign) {
        case HAlign::General: break;
        case HAlign::Left: format_set_align(f, LXW_ALIGN_LEFT); break;
        case HAlign::Center: format_set_align(f, LXW_ALIGN_CENTER); break;
        case HAlign::Right: format_set_align(f, LXW_ALIGN_RIGHT); break;
        case HAlign::Fill: format_set_align(f, LXW_ALIGN_FILL); break;
        case HAlign::Justify: format_set_align(f, LXW_ALIGN_JUSTIFY); break;
        case HAlign::CenterAcross: format_set_align(f, LXW_ALIGN_CENTER_ACROSS); break;
        }
        if (st.valign == VAlign::Top)
            format_set_align(f, LXW_ALIGN_VERTICAL_TOP);
        else if (st.valign == VAlign::Center)
            format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
        if (st.wrap)
            format_set_text_wrap(f);
        if (st.shrink)
            format_set_shrink(f);
        if (!st.numberFormat.isEmpty()) {
            const QByteArray nf = st.numberFormat.toUtf8();
            format_set_num_format(f, nf.constData());
        }
        m_formats.insert(key, f);
        remember(st, f);
        return f;
    }

    void remember(const Style& st, lxw_format* f) {
        if (m_recent.size() >= 16)
            m_recent.removeFirst();
        m_recent.append({st, f});
    }

    // The format of a cell's style. A column mostly keeps one style down its rows, so the style
    // last written in the same column is tried before any search.
    lxw_format* cellFormat(int col, const Style& s) {
        if (col >= 1 && col <= Limits::MaxColumn) {
            if (size_t(col) > m_byColumn.size())
                m_byColumn.resize(size_t(col), {defaultStyle(), nullptr});
            auto& [style, f] = m_byColumn[size_t(col) - 1];
            if (!(style == s)) {
                f = isDefault(s) ? nullptr : format(s);
                style = s;
            }
            return f;
        }
        return isDefault(s) ? nullptr : format(s);
    }

    lxw_error writeCell(lxw_worksheet* ws, int row, int col, const Cell& c) {
        return writeValue(ws, row, col, c.value, cellFormat(col, c.style), c.style);
    }

    // A sheet's styles are given formats as its cells first use them, in the order cells are written.
    void startSheet(const Sheet& sheet) {
        m_sheet = &sheet;
        m_byId.clear();
    }
    lxw_format* idFormat(StyleId id) {
        if (id >= m_byId.size())
            m_byId.resize(size_t(id) + 1, Unset);
        lxw_format*& f = m_byId[id];
        if (f == Unset)
            f = isDefault(m_sheet->style(id)) ? nullptr : format(m_sheet->style(id));
        return f;
    }
    // Texts and numbers go out as the sheet keeps them; other values as a whole cell's would.
    lxw_error writeKept(lxw_worksheet* ws, int row, int col, const KeptValue& value, StyleId id) {
        switch (value.kind) {
        case KeptValue::Text:
        case KeptValue::NullText:
            return worksheet_write_string(ws, lxw_row_t(row - 1), lxw_col_t(col - 1),
                                          escapeCellText(m_sheet->text(value), value.size, m_text), idFormat(id));
        case KeptValue::Number:
            return worksheet_write_number(ws, lxw_row_t(row - 1), lxw_col_t(col - 1), value.number, idFormat(id));
        case KeptValue::Empty:
            return writeValue(ws, row, col, QVariant(), idFormat(id), m_sheet->style(id));
        case KeptValue::Other:
            break;
        }
        return writeValue(ws, row, col, m_sheet->other(value), idFormat(id), m_sheet->style(id));
    }

    // `f` is the format of `style` (null for the default one); dates without a number format
    // take a date format.
    lxw_error writeValue(lxw_worksheet* ws, int row, int col, const QVariant& v, lxw_format* f, const Style& style) {
        const lxw_row_t r = lxw_row_t(row - 1);
        const lxw_col_t k = lxw_col_t(col - 1);
        if (v.isNull() || !v.isValid())
            return f ? worksheet_write_blank(ws, r, k, f) : LXW_NO_ERROR;
        if (isNumberType(v.typeId()))
            return worksheet_write_number(ws, r, k, v.toDouble(), f);
        switch (v.typeId()) {
        case QMetaType::QString:
            // Text is always text: a leading "=" never becomes a formula.
            return worksheet_write_string(ws, r, k, utf8(*static_cast<const QString*>(v.constData()), m_text), f);
        case QMetaType::Bool:
            return worksheet_write_boolean(ws, r, k, v.toBool(), f);
        case QMetaType::QDate:
        case QMetaType::QDateTime: {
            const QDateTime dt = v.typeId() == QMetaType::QDate ? QDateTime(v.toDate(), QTime(0, 0)) : v.toDateTime();
            lxw_datetime d {dt.date().year(), dt.date().month(), dt.date().day(),
                            dt.time().hour(), dt.time().minute(), double(dt.time().second())};
            const QString fallback = v.typeId() == QMetaType::QDate ? QStringLiteral("yyyy-mm-dd")
                                                                     : QStringLiteral("yyyy-mm-dd hh:mm:ss");
            return worksheet_write_datetime(ws, r, k, &d, format(style, fallback));
        }
        case QMetaType::QTime: {
            // A time of day is the day's fraction, shown as a time.
            const QTime t = v.toTime();
            return worksheet_write_number(ws, r, k, t.msecsSinceStartOfDay() / 86400000.0,
                                          format(style, QStringLiteral("hh:mm")));
        }
        default:
            return worksheet_write_string(ws, r, k, utf8(v.toString(), m_text), f);
        }
    }

private:
    lxw_workbook* m_wb;
    QHash<QString, lxw_format*> m_formats;
    QList<std::pair<Style, lxw_format*>> m_recent;
    std::vector<std::pair<Style, lxw_format*>> m_byColumn;
    const Sheet* m_sheet = nullptr;
    // Formats of the current sheet's styles by index; Unset until a cell first uses one.
    inline static lxw_format* const Unset = reinterpret_cast<lxw_format*>(std::uintptr_t(1));
    std::vector<lxw_format*> m_byId;
    std::string m_text;
};

QString sheetName(QString name, int index) {
    static const QString bad = QStringLiteral("[]:*?/\\");
    for (QChar& c : name)
        if (bad.contains(c))
            c = u'_';
    name = name.left(31);
    return name.isEmpty() ? QStringLiteral("Sheet%1").arg(index + 1) : name;
}

bool pictureBytes(const Picture& p, QByteArray* bytes) {
    if (!p.data.isEmpty()) {
        *bytes = p.data;
        return true;
    }
    QFile f(p.file);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    *bytes = f.readAll();
    return !bytes->isEmpty();
}

// Pixel size and density of a picture as the writer sizes it (density 96 when the file has none).
bool pictureGeometry(const QByteArray& bytes, QSizeF* px, QSizeF* dpi) {
    Jpeg::Info info;
    if (Jpeg::readInfo(bytes, &info)) {
        *px = QSizeF(info.width, info.height);
        *dpi = QSizeF(info.xDpi > 0 ? info.xDpi : 96, info.yDpi > 0 ? info.yDpi : 96);
        return true;
    }
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    const QImage img = reader.read();
    if (img.isNull())
        return false;
    *px = QSizeF(img.size());
    const double dx = img.dotsPerMeterX() * 0.0254, dy = img.dotsPerMeterY() * 0.0254;
    *dpi = QSizeF(dx > 1 ? dx : 96, dy > 1 ? dy : 96);
    return true;
}

QString lxwMessage(lxw_error e) { return QString::fromUtf8(lxw_strerror(e)); }

// The first failure of a workbook's writes, with the system's error number when one is known
// (a file that could not be made or written) and the words for the log.
struct Failure {
    lxw_error first = LXW_NO_ERROR;
    int err = 0;
    QString words;
    void operator()(lxw_error e) {
        if (e != LXW_NO_ERROR && first == LXW_NO_ERROR)
            first = e;
    }
    void operator()(lxw_error e, int errorNumber, const QString& what) {
        if (e == LXW_NO_ERROR || first != LXW_NO_ERROR)
            return;
        first = e;
        err = errorNumber;
        words = what;
    }
};

// The file the library keeps a streamed sheet's rows in until the close: an unlinked temporary
// beside the target. The library says nothing when a write to it fails (a full disk, the file-size
// limit), and leaves it open when the close fails, its room on the disk taken until the program
// ends: both are looked after here.
class RowFile {
public:
    void take(lxw_worksheet* ws) {
        struct stat st {};
        if (!ws || !ws->optimize_tmpfile || ::fstat(::fileno(ws->optimize_tmpfile), &st) != 0)
            return;
        m_ws = ws;
        m_fd = ::fileno(ws->optimize_tmpfile);
        m_dev = st.st_dev;
        m_ino = st.st_ino;
    }
    // The error number of the first write to it that failed; 0 while none did. Asked after each
    // cell, while the library's own error number of the failed write still stands.
    int failed() {
        if (m_err == 0 && m_ws && m_ws->optimize_tmpfile && ::ferror_unlocked(m_ws->optimize_tmpfile))
            m_err = errno != 0 ? errno : EIO;
        return m_err;
    }
    // Before the close: what the file still buffers is written out, so a last failed write is seen.
    int flushed() {
        if (m_ws && m_ws->optimize_tmpfile)
            std::fflush(m_ws->optimize_tmpfile);
        return failed();
    }
    // In place of the close (the workbook is given up): closed now, with its room on the disk.
    void closeNow() {
        if (m_ws && m_ws->optimize_tmpfile) {
            std::fclose(m_ws->optimize_tmpfile);
            m_ws->optimize_tmpfile = nullptr;
        }
        m_ws = nullptr;
        m_fd = -1;
    }
    // After the close, which frees the sheet: the file, when the library left it open.
    void closeIfLeft() {
        m_ws = nullptr;
        struct stat st {};
        if (m_fd >= 0 && ::fstat(m_fd, &st) == 0 && st.st_dev == m_dev && st.st_ino == m_ino && st.st_nlink == 0)
            ::close(m_fd);
        m_fd = -1;
    }

private:
    lxw_worksheet* m_ws = nullptr;
    int m_fd = -1;
    dev_t m_dev = 0;
    ino_t m_ino = 0;
    int m_err = 0;
};

// A write refused for a reason of the workbook's own (not of the disk or folder), in Korean;
// empty for the others.
QString ownReason(lxw_error e) {
    switch (e) {
    case LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE:
        return QStringLiteral("엑셀 시트 한 장에 담을 수 있는 행(1,048,576행)이나 열(16,384열)을 넘어 엑셀 파일을 "
                              "저장하지 못했습니다.");
    case LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED:
        return QStringLiteral("한 셀에 담을 수 있는 글자 수(32,767자)를 넘는 값이 있어 엑셀 파일을 저장하지 못했습니다.");
    case LXW_ERROR_IMAGE_DIMENSIONS:
        return QStringLiteral("엑셀 파일에 넣을 그림을 읽을 수 없어 저장하지 못했습니다.");
    case LXW_ERROR_MEMORY_MALLOC_FAILED:
        return QStringLiteral("메모리가 부족하여 엑셀 파일을 저장하지 못했습니다.");
    case LXW_ERROR_CREATING_XLSX_FILE:
    case LXW_ERROR_CREATING_TMPFILE:
    case LXW_ERROR_READING_TMPFILE:
    case LXW_ERROR_ZIP_FILE_OPERATION:
    case LXW_ERROR_ZIP_PARAMETER_ERROR:
    case LXW_ERROR_ZIP_BAD_ZIP_FILE:
    case LXW_ERROR_ZIP_INTERNAL_ERROR:
    case LXW_ERROR_ZIP_FILE_ADD:
    case LXW_ERROR_ZIP_CLOSE:
        return {};
    default:
        return QStringLiteral("엑셀 파일을 만들지 못했습니다.");
    }
}

// Closes the workbook, then (unless `lastRow` < 0) reads the package back: the library says
// nothing of a part its temporary file cut short. A sheet streamed row by row must reach
// `lastRow`. A workbook whose writes failed already is given up instead: no package is made only to
// be removed. False, with no file left and the cause in *error, when a write before, the close or
// the read-back failed. `rows` (may be null) is the row file of a streamed sheet.
bool closeChecked(lxw_workbook* wb, RowFile* rows, const QString& path, const Failure& failure, int lastRow,
                  QString* error) {
    Failure failed = failure;
    if (rows && failed.first == LXW_NO_ERROR)
        if (const int err = rows->flushed())
            failed(LXW_ERROR_CREATING_TMPFILE, err, QStringLiteral("writing the sheet's rows to its temporary file"));
    const auto refuse = [&](lxw_error e, int err, const QString& words) {
        const QString own = ownReason(e);
        refuseWrite(path, own.isEmpty() ? err : 0, words.isEmpty() ? lxwMessage(e) : words, error);
        if (error && !own.isEmpty())
            *error = own;
        return false;
    };
    if (failed.first != LXW_NO_ERROR) {
        if (rows)
            rows->closeNow();
        lxw_workbook_free(wb);
        return refuse(failed.first, failed.err, failed.words);
    }
    // The worksheets are read back as the close writes them.
    std::optional<SheetsAhead> ahead;
    if (lastRow >= 0)
        ahead.emplace(path, lastRow);
    errno = 0;
    const lxw_error closed = workbook_close(wb);
    const int err = errno;
    if (rows)
        rows->closeIfLeft();
    if (ahead)
        ahead->written();
    if (closed != LXW_NO_ERROR)
        return refuse(closed, err, {});
    QString words;
    if (lastRow >= 0 && !checkPackage(path, lastRow, &words, ahead ? &*ahead : nullptr))
        return refuseWrite(path, err, words, error);
    return true;
}

// A sheet's row heights, merges and cells, row by row from the top: a sheet written as its rows
// come takes nothing for a row above the one it is writing.
void writeCells(Writer& writer, lxw_worksheet* ws, const Sheet& sh, Failure& check) {
    writer.startSheet(sh);
    for (auto it = sh.strayCells().cbegin(); it != sh.strayCells().cend(); ++it)
        check(writer.writeCell(ws, it.key().first, it.key().second, *it));
    QList<Range> merges = sh.merges();
    std::stable_sort(merges.begin(), merges.end(),
                     [](const Range& a, const Range& b) { return a.row1 < b.row1; });
    auto merge = merges.cbegin();
    auto height = sh.rowHeights().cbegin();
    const int rows = int(sh.rows().size());
    const int last = std::max({rows, sh.rowHeights().isEmpty() ? 0 : sh.rowHeights().lastKey(),
                               merges.isEmpty() ? 0 : merges.last().row1});
    for (int r = 1; r <= last; ++r) {
        for (; height != sh.rowHeights().cend() && height.key() <= r; ++height)
            if (height.key() == r)
                worksheet_set_row(ws, lxw_row_t(r - 1), height.value(), nullptr);
        // A merge first, its first cell's value after it.
        for (; merge != merges.cend() && merge->row1 <= r; ++merge) {
            const Range& m = *merge;
            const Style& first = sh.styleAt(m.row1, m.col1);
            lxw_format* f = !isDefault(first) ? writer.format(first) : nullptr;
            check(worksheet_merge_range(ws, lxw_row_t(m.row1 - 1), lxw_col_t(m.col1 - 1),
                                        lxw_row_t(m.row2 - 1), lxw_col_t(m.col2 - 1), "", f));
        }
        if (r > rows)
            continue;
        const SheetRow& row = sh.rows()[size_t(r) - 1];
        for (size_t c = 0; c < row.styles.size(); ++c) {
            const StyleId id = row.styles[c];
            if (id == SheetRow::Gap)
                continue;
            if (id & SheetRow::Whole)
                check(writer.writeCell(ws, r, int(c) + 1, sh.whole(id)));
            else
                check(writer.writeKept(ws, r, int(c) + 1, row.values[c], id));
        }
    }
}

// A sheet's column widths, pictures and page set-up; `keep` holds the pictures' bytes until the
// workbook is closed. The first sheet is the active one.
void writeLayout(lxw_worksheet* ws, const Sheet& sh, int index, QList<QByteArray>& keep, Failure& check) {
    for (auto it = sh.columnWidths().cbegin(); it != sh.columnWidths().cend(); ++it)
        worksheet_set_column(ws, lxw_col_t(it.key() - 1), lxw_col_t(it.key() - 1), it.value(), nullptr);
    for (const Picture& p : sh.pictures()) {
        QByteArray bytes;
        QSizeF px, dpi;
        if (!pictureBytes(p, &bytes) || !pictureGeometry(bytes, &px, &dpi)) {
            check(LXW_ERROR_IMAGE_DIMENSIONS);
            continue;
        }
        keep << bytes;
        lxw_image_options opt{};
        // The writer sizes a picture as pixels * 96 / dpi at 96 pixels an inch; scale to points.
        if (p.widthPt > 0)
            opt.x_scale = (p.widthPt * 96.0 / 72.0) / (px.width() * 96.0 / dpi.width());
        if (p.heightPt > 0)
            opt.y_scale = (p.heightPt * 96.0 / 72.0) / (px.height() * 96.0 / dpi.height());
        opt.x_offset = int32_t(p.offsetXPt * 96.0 / 72.0);
        opt.y_offset = int32_t(p.offsetYPt * 96.0 / 72.0);
        opt.object_position = LXW_OBJECT_MOVE_AND_SIZE;
        check(
            worksheet_insert_image_buffer_opt(ws, lxw_row_t(p.row - 1), lxw_col_t(p.col - 1),
                                              reinterpret_cast<const unsigned char*>(keep.last().constData()),
                                              size_t(keep.last().size()), &opt));
    }
    const PageSetup& pg = sh.page;
    if (pg.landscape)
        worksheet_set_landscape(ws);
    else
        worksheet_set_portrait(ws);
    worksheet_set_paper(ws, uint8_t(pg.paper));
    worksheet_set_margins(ws, pg.left / 72.0, pg.right / 72.0, pg.top / 72.0, pg.bottom / 72.0);
    if (!pg.header.isEmpty()) {
        const QByteArray h = pg.header.toUtf8();
        lxw_header_footer_options o{};
        o.margin = pg.headerMargin / 72.0;
        check(worksheet_set_header_opt(ws, h.constData(), &o));
    }
    if (!pg.footer.isEmpty()) {
        const QByteArray ft = pg.footer.toUtf8();
        lxw_header_footer_options o{};
        o.margin = pg.footerMargin / 72.0;
        check(worksheet_set_footer_opt(ws, ft.constData(), &o));
    }
    if (pg.firstTitleRow > 0)
        check(worksheet_repeat_rows(ws, lxw_row_t(pg.firstTitleRow - 1),
                                    lxw_row_t(std::max(pg.lastTitleRow, pg.firstTitleRow) - 1)));
    if (pg.firstTitleCol > 0)
        check(worksheet_repeat_columns(ws, lxw_col_t(pg.firstTitleCol - 1),
                                       lxw_col_t(std::max(pg.lastTitleCol, pg.firstTitleCol) - 1)));
    if (pg.zoom > 0 && pg.zoom != 100)
        worksheet_set_print_scale(ws, uint16_t(pg.zoom));
    if (pg.windowZoom > 0 && pg.windowZoom != 100)
        worksheet_set_zoom(ws, uint16_t(pg.windowZoom));
    if (pg.overThenDown)
        worksheet_print_across(ws);
    if (pg.centerHorizontally)
        worksheet_center_horizontally(ws);
    if (index == 0)
        worksheet_activate(ws);
}

} // namespace

bool Workbook::save(const QString& path, QString* error) const {
    const QByteArray file = QFile::encodeName(path);
    QByteArray scratch = scratchDirFor(path);
    lxw_workbook_options options{};
    options.tmpdir = scratch.data();
    errno = 0;
    lxw_workbook* wb = workbook_new_opt(file.constData(), &options);
    if (!wb)
        return refuseWrite(path, errno, lxwMessage(LXW_ERROR_CREATING_XLSX_FILE), error);
    Writer writer(wb);
    QList<QByteArray> keep; // picture buffers must live until the workbook is closed
    Failure check;
    // Read only: the sheets' cells are never copied.
    static const QList<Sheet> oneEmpty {Sheet()};
    const QList<Sheet>& sheets = m_sheets.isEmpty() ? oneEmpty : m_sheets;
    for (int i = 0; i < sheets.size(); ++i) {
        const Sheet& sh = sheets[i];
        const QByteArray name = sheetName(sh.name(), i).toUtf8();
        lxw_worksheet* ws = workbook_add_worksheet(wb, name.constData());
        if (!ws) {
            check(LXW_ERROR_SHEETNAME_ALREADY_USED);
            break;
        }
        writeCells(writer, ws, sh, check);
        writeLayout(ws, sh, i, keep, check);
    }
    return closeChecked(wb, nullptr, path, check, 0, error);
}

// A new workbook of one sheet whose rows go to the library's row file as they come, never held
// whole: what SheetStream and RowWriter share.
struct StreamedBook {
    QString path;
    QByteArray scratch;
    lxw_workbook* wb = nullptr;
    lxw_worksheet* ws = nullptr;
    std::unique_ptr<Writer> writer;
    RowFile rows;
    Failure check;
    QString error; // the cause of a refused write, kept for a second close
    bool closed = false;

    StreamedBook(const QString& target, const QString& sheet) : path(target) {
        const QByteArray file = QFile::encodeName(path);
        lxw_workbook_options options{};
        options.constant_memory = LXW_TRUE;
        scratch = scratchDirFor(path);
        options.tmpdir = scratch.data();
        errno = 0;
        wb = workbook_new_opt(file.constData(), &options);
        if (!wb) {
            check(LXW_ERROR_CREATING_XLSX_FILE, errno, {});
            return;
        }
        writer = std::make_unique<Writer>(wb);
        const QByteArray name = sheetName(sheet, 0).toUtf8();
        errno = 0;
        ws = workbook_add_worksheet(wb, name.constData());
        // The sheet is refused when its row file cannot be made beside the target.
        if (!ws) {
            check(LXW_ERROR_CREATING_TMPFILE, errno, QStringLiteral("creating the sheet's temporary row file"));
            return;
        }
        rows.take(ws);
    }
    ~StreamedBook() {
        if (!closed)
            abandon();
    }

    bool ok() const { return check.first == LXW_NO_ERROR; }
    // After each cell written: its own failure, or one of the row file's writes.
    bool wrote(lxw_error e) {
        check(e);
        if (ok())
            if (const int err = rows.failed())
                check(LXW_ERROR_CREATING_TMPFILE, err, QStringLiteral("writing the sheet's rows to its temporary file"));
        return ok();
    }
    // Writes the package and, with `lastRow` >= 0, reads it back; false with the cause in *out.
    bool close(int lastRow, QString* out) {
        if (!closed) {
            closed = true;
            if (wb) {
                lxw_workbook* book = std::exchange(wb, nullptr);
                Failure before = check;
                if (!closeChecked(book, &rows, path, before, lastRow, &error))
                    check(LXW_ERROR_CREATING_XLSX_FILE);
            } else if (!ok()) {
                refuseWrite(path, check.err, check.words.isEmpty() ? lxwMessage(check.first) : check.words, &error);
            }
        }
        if (!ok() && out)
            *out = error;
        return ok();
    }
    // Gives the workbook up: nothing more is written, no file is left and the row file is closed.
    void abandon() {
        if (closed)
            return;
        closed = true;
        check(LXW_ERROR_CREATING_XLSX_FILE, EINTR, QStringLiteral("given up before it was written"));
        if (wb) {
            rows.closeNow();
            lxw_workbook_free(std::exchange(wb, nullptr));
        }
        QFile::remove(path);
        error = writeFailureText(path, EINTR);
    }
};

// A streamed sheet's row as its cells come, written out once the next row begins. A row of texts,
// numbers and blanks in column order goes straight into the library's row file as the library
// itself writes it (the same XML, the same style indexes given in the same order, the sheet's
// dimension widened alike), without a cell of the library's own for each: most rows of a long list
// are such. Any other row (a date or a value of another kind, a column again or out of order, a row
// the library already holds) is handed to the library cell by cell, as it came.
class StreamRow {
public:
    int row() const { return m_row; }
    void start(int row) {
        m_row = row;
        m_inOrder = true;
    }
    // A text, kept as it goes into the workbook: in UTF-8, escaped, NUL-ended.
    void text(int col, const QString& text, lxw_format* f) {
        const size_t at = m_texts.size();
        if (!appendUtf8(text, m_texts)) {
            const QByteArray bytes = text.toUtf8();
            m_texts.append(bytes.constData(), size_t(bytes.size()));
        }
        const char* escaped = escapeCellText(m_texts.data() + at, m_texts.size() - at, m_escaped);
        if (escaped == m_escaped.c_str()) {
            m_texts.resize(at);
            m_texts += m_escaped;
        }
        add({col, Kind::Text, at, m_texts.size() - at, 0, f, {}, 0});
        m_texts.push_back('\0');
    }
    void number(int col, double value, lxw_format* f) { add({col, Kind::Number, 0, 0, value, f, {}, 0}); }
    void blank(int col, lxw_format* f) { add({col, Kind::Blank, 0, 0, 0, f, {}, 0}); }
    void value(int col, QVariant v, lxw_format* f, StyleId style) {
        add({col, Kind::Value, 0, 0, 0, f, std::move(v), style});
        m_inOrder = false;
    }

    // Writes the row out and forgets its cells; a failure goes to `book`.
    void flush(lxw_worksheet* ws, Writer& writer, const Sheet& head, StreamedBook& book) {
        if (m_cells.empty())
            return;
        const lxw_row_t r = lxw_row_t(m_row - 1);
        if (m_inOrder && ws->optimize_row && ws->file && ws->file == ws->optimize_tmpfile &&
            r > ws->optimize_row->row_num) {
            writeStraight(ws, r, book);
        } else {
            for (const Cell& c : m_cells)
                if (!book.wrote(handOver(ws, writer, head, c)))
                    break;
        }
        m_cells.clear();
        m_texts.clear();
    }

private:
    enum class Kind { Text, Number, Blank, Value };
    struct Cell {
        int col;
        Kind kind;
        size_t at, size; // a text's bytes in m_texts
        double number;
        lxw_format* f;
        QVariant value;
        StyleId style;
    };
    // The most characters a cell's text may hold.
    static constexpr size_t MostCharacters = 32767;

    void add(Cell c) {
        if (!m_cells.empty() && c.col <= m_cells.back().col)
            m_inOrder = false;
        m_cells.push_back(std::move(c));
    }

    lxw_error handOver(lxw_worksheet* ws, Writer& writer, const Sheet& head, const Cell& c) const {
        const lxw_row_t r = lxw_row_t(m_row - 1);
        const lxw_col_t k = lxw_col_t(c.col - 1);
        switch (c.kind) {
        case Kind::Text: return worksheet_write_string(ws, r, k, m_texts.data() + c.at, c.f);
        case Kind::Number: return worksheet_write_number(ws, r, k, c.number, c.f);
        case Kind::Blank: return c.f ? worksheet_write_blank(ws, r, k, c.f) : LXW_NO_ERROR;
        case Kind::Value: break;
        }
        return writer.writeValue(ws, m_row, c.col, c.value, c.f, head.style(c.style));
    }

    static void appendNumber(std::string& out, unsigned value) {
        char digits[16];
        out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
    }

    // `<c r="J5"` and the style the library gives the cell (its format, else its column's).
    void appendPlace(std::string& out, lxw_worksheet* ws, const Cell& c) const {
        out += "<c r=\"";
        char name[4];
        int n = 0;
        for (int col = c.col; col > 0; col = (col - 1) / 26)
            name[n++] = char('A' + (col - 1) % 26);
        while (n > 0)
            out += name[--n];
        appendNumber(out, unsigned(m_row));
        out += '"';
        const lxw_col_t k = lxw_col_t(c.col - 1);
        lxw_format* f = c.f ? c.f : ws->col_formats && k < ws->col_formats_max ? ws->col_formats[k] : nullptr;
        if (const int32_t style = f ? lxw_format_get_xf_index(f) : 0) {
            out += " s=\"";
            appendNumber(out, unsigned(style));
            out += '"';
        }
    }

    static void appendEscaped(std::string& out, const char* text, size_t size) {
        size_t from = 0;
        for (size_t i = 0; i < size; ++i) {
            const char ch = text[i];
            if (ch != '&' && ch != '<' && ch != '>')
                continue;
            out.append(text + from, i - from);
            out += ch == '&' ? "&amp;" : ch == '<' ? "&lt;" : "&gt;";
            from = i + 1;
        }
        out.append(text + from, size - from);
    }

    // The row as the library writes one in its constant-memory mode: no spans, each cell it keeps
    // in column order (an empty text or a blank only with a format).
    void writeStraight(lxw_worksheet* ws, lxw_row_t r, StreamedBook& book) {
        for (const Cell& c : m_cells)
            if (c.kind == Kind::Text && c.size > MostCharacters &&
                lxw_utf8_strlen(m_texts.data() + c.at) > MostCharacters) {
                book.wrote(LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED);
                return;
            }
        // What the library still holds of an earlier row goes first.
        lxw_worksheet_write_single_row(ws);
        std::string& out = m_xml;
        out.clear();
        for (const Cell& c : m_cells) {
            const char* text = m_texts.data() + c.at;
            const bool blank = c.kind == Kind::Blank || (c.kind == Kind::Text && c.size == 0);
            if (blank && !c.f)
                continue;
            const lxw_col_t k = lxw_col_t(c.col - 1);
            ws->dim_rowmin = std::min(ws->dim_rowmin, r);
            ws->dim_rowmax = std::max(ws->dim_rowmax, r);
            ws->dim_colmin = std::min(ws->dim_colmin, k);
            ws->dim_colmax = std::max(ws->dim_colmax, k);
            if (out.empty()) {
                out += "<row r=\"";
                appendNumber(out, unsigned(m_row));
                out += "\">";
            }
            appendPlace(out, ws, c);
            if (blank) {
                out += "/>";
            } else if (c.kind == Kind::Number) {
                // As the library's "%.16G" writes it, whatever the locale.
                char digits[32];
                char* end = std::to_chars(digits, digits + sizeof digits, c.number, std::chars_format::general, 16).ptr;
                for (char* p = digits; p < end; ++p)
                    if (*p >= 'a' && *p <= 'z')
                        *p = char(*p - 'a' + 'A');
                out += "><v>";
                out.append(digits, end);
                out += "</v></c>";
            } else {
                const auto space = [](char ch) { return ch == ' ' || ch == '\t' || ch == '\n'; };
                out += space(text[0]) || space(text[c.size - 1]) ? " t=\"inlineStr\"><is><t xml:space=\"preserve\">"
                                                                 : " t=\"inlineStr\"><is><t>";
                appendEscaped(out, text, c.size);
                out += "</t></is></c>";
            }
        }
        if (out.empty())
            return;
        out += "</row>";
        std::fwrite(out.data(), 1, out.size(), ws->file);
        // The library takes the row for the last it wrote: a cell above it is refused, as ever.
        ws->optimize_row->row_num = r;
        book.wrote(LXW_NO_ERROR);
    }

    int m_row = 0;
    bool m_inOrder = true;
    std::vector<Cell> m_cells;
    std::string m_texts;
    std::string m_escaped; // a text's escaped copy, its room kept from text to text
    std::string m_xml;
};

struct SheetStream::Impl : StreamedBook {
    Impl(const QString& target, const Sheet& sheet) : StreamedBook(target, sheet.name()), head(&sheet) {}
    const Sheet* head;
    int lastRow = 0;  // the last row a cell went to, which the written sheet must reach
    StreamRow current; // the row being written

    // A cell the library keeps: a value, or a blank with a format.
    void kept(int row, bool kept) {
        if (kept && ok())
            lastRow = std::max(lastRow, row);
    }

    // Whether a cell of (row, col) can be taken. A cell of a new row writes the row before out
    // first; a cell above the row being written is refused, as the library refuses it.
    bool fits(int r, int col) {
        if (r < 1 || r > Limits::MaxRow || col < 1 || col > Limits::MaxColumn || r < current.row())
            check(LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE);
        if (!ok() || closed)
            return false;
        if (r != current.row()) {
            flushRow();
            current.start(r);
        }
        return ok();
    }

    void flushRow() {
        if (ok() && wb)
            current.flush(ws, *writer, *head, *this);
    }
};

SheetStream::SheetStream(const QString& path, const Sheet& head) : d(std::make_unique<Impl>(path, head)) {
    if (!d->ok())
        return;
    // A cell of a row already written out would be lost without a word: refuse the head instead.
    for (const Range& m : head.merges())
        if (m.row2 != m.row1)
            d->check(LXW_ERROR_PARAMETER_VALIDATION);
    writeCells(*d->writer, d->ws, head, d->check);
    d->wrote(LXW_NO_ERROR);
}

SheetStream::~SheetStream() { close(); }

void SheetStream::setText(int row, int col, const QString& text, StyleId style) {
    if (!d->fits(row, col))
        return;
    // Text is always text: a leading "=" never becomes a formula.
    lxw_format* f = d->writer->idFormat(style);
    d->current.text(col, text, f);
    d->kept(row, f || !text.isEmpty());
}

void SheetStream::set(int row, int col, QVariant value, StyleId style) {
    if (!d->fits(row, col))
        return;
    lxw_format* f = d->writer->idFormat(style);
    const bool kept = f || !(value.isNull() || (value.typeId() == QMetaType::QString && value.toString().isEmpty()));
    if (value.isNull() || !value.isValid())
        d->current.blank(col, f);
    else if (isNumberType(value.typeId()))
        d->current.number(col, value.toDouble(), f);
    else if (value.typeId() == QMetaType::QString)
        d->current.text(col, *static_cast<const QString*>(value.constData()), f);
    else
        d->current.value(col, std::move(value), f, style);
    d->kept(row, kept);
}

bool SheetStream::ok() const { return d->ok() && !d->closed; }

bool SheetStream::close(QString* error) {
    QList<QByteArray> keep; // picture buffers must live until the workbook is closed
    if (!d->closed)
        d->flushRow();
    if (!d->closed && d->wb && d->ok())
        writeLayout(d->ws, *d->head, 0, keep, d->check);
    return d->close(d->lastRow, error);
}

void SheetStream::abandon() { d->abandon(); }

struct RowWriter::Impl : StreamedBook {
    using StreamedBook::StreamedBook;
    int rows = 0;
};

RowWriter::RowWriter(const QString& path, const QString& sheetName) : d(std::make_unique<Impl>(path, sheetName)) {}

RowWriter::~RowWriter() { close(); }

bool RowWriter::addRow(const QVariantList& values) {
    if (!d->ok() || d->closed)
        return false;
    if (d->rows >= MaxDataRows + 1) {
        d->check(LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE);
        return false;
    }
    ++d->rows;
    for (int c = 0; c < values.size(); ++c)
        if (!d->wrote(d->writer->writeCell(d->ws, d->rows, c + 1, Cell{values.at(c), Style()})))
            return false;
    return true;
}

int RowWriter::rows() const { return d->rows; }

// Its caller reads the copy back whole, row by row, before relying on it.
bool RowWriter::close(QString* error) { return d->close(-1, error); }

} // namespace Excel
