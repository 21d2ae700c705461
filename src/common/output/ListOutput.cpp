#include "common/output/ListOutput.h"
#include "common/base/Company.h"
#include "core/FetchedFigures.h"
#include "core/SupportLog.h"
#include "common/base/WaitNotice.h"
#include "platform/Dialogs.h"
#include "platform/FetchAll.h"
#include "platform/NumberFormat.h"
#include "platform/SheetBeside.h"
#include "platform/Termination.h"
#include "platform/WorkbookCheck.h"

#include <QCursor>
#include <QDir>
#include <QGuiApplication>
#include <QPointer>
#include <QSqlField>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <array>

namespace {

const QColor kSkyBlue(166, 202, 240);       // Excel 15780518
const QColor kTitleBlue = Excel::fromExcelColor(16711680);
const QString kSheetFont = QStringLiteral("굴림체");

Qt::Alignment cellAlign(Qt::Alignment a) {
    return (a & Qt::AlignHorizontal_Mask ? a & Qt::AlignHorizontal_Mask : Qt::AlignLeft) | Qt::AlignVCenter;
}

QFont font(double points, bool bold = false) {
    QFont f;
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// Column rectangles across the printable width, in proportion to the columns' widths.
QList<QPair<qreal, qreal>> columnSpans(const ListSpec& spec, qreal width) {
    qreal total = 0;
    for (const ListColumn& c : spec.columns)
        total += std::max(1, c.width);
    QList<QPair<qreal, qreal>> spans;
    qreal x = 0;
    for (const ListColumn& c : spec.columns) {
        const qreal w = total > 0 ? width * std::max(1, c.width) / total : 0;
        spans << qMakePair(x, w);
        x += w;
    }
    return spans;
}

using Spans = QList<QPair<qreal, qreal>>;

// "<title>  <countLabel> n 건.  <sumLabel> s 원" across the band, or the sum under its report
// column with the titles just before it.
void totalsLine(Report::Band& band, qreal width, const Spans& spans, const QStringList& titles, const ListTotals& t) {
    using namespace Report;
    band.line(QPointF(0, 0.5), QPointF(width, 0.5), 0.3);
    auto sumField = [&](const QRectF& r, double points, bool bold) {
        Item& sum = band.field(r, QString::number(t.sumColumn), QStringLiteral("#,##0"), Qt::AlignRight | Qt::AlignVCenter);
        sum.aggregate = Aggregate::Sum;
        sum.font = font(points, bold);
    };
    if (t.sumColumn >= 0 && t.sumUnder >= 0 && t.sumUnder < spans.size()) {
        const qreal end = spans[t.sumUnder].first;
        const qreal each = 30;
        for (int i = 0; i < titles.size(); ++i) {
            const qreal x = end - each * (titles.size() - i);
            band.label(QRectF(std::max<qreal>(0, x), 1.5, each, 6), titles[i], Qt::AlignRight | Qt::AlignVCenter).font =
                font(10, true);
        }
        sumField(QRectF(end, 1.5, spans[t.sumUnder].second, 6), 9, true);
        return;
    }
    band.label(QRectF(2, 1.5, 30, 6), titles.value(0)).font = font(10, true);
    qreal x = width * 0.35;
    if (!t.countLabel.isEmpty()) {
        band.label(QRectF(x, 1.5, 24, 6), t.countLabel, Qt::AlignRight | Qt::AlignVCenter).font = font(10);
        Item& count = band.field(QRectF(x + 25, 1.5, 20, 6), {}, QStringLiteral("#,##0"), Qt::AlignRight | Qt::AlignVCenter);
        count.aggregate = Aggregate::Count;
        count.font = font(10);
        band.label(QRectF(x + 46, 1.5, 10, 6), QStringLiteral("건.")).font = font(10);
        x += 62;
    }
    if (t.sumColumn >= 0) {
        band.label(QRectF(x, 1.5, 24, 6), t.sumLabel, Qt::AlignRight | Qt::AlignVCenter).font = font(10);
        sumField(QRectF(x + 25, 1.5, 40, 6), 10, false);
        if (!t.sumUnit.isEmpty())
            band.label(QRectF(x + 66, 1.5, 10, 6), t.sumUnit).font = font(10);
    }
}

} // namespace

Report::Document ListReportDocument(const ListSpec& spec, const QString& company, const QDateTime& printedAt) {
    using namespace Report;
    Document doc;
    doc.title = spec.title;
    doc.orientation = spec.landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
    doc.margins = QMarginsF(10, 10, 10, 10);
    const qreal W = doc.contentWidth();
    const auto spans = columnSpans(spec, W);

    // Title: first page only.
    const int condLines = std::max<int>(1, int(spec.conditions.size()));
    Band& title = doc.addBand(BandKind::Title, 20 + 5.5 * condLines);
    title.label(QRectF(0, 1, W, 12), spec.title, Qt::AlignCenter).font = font(22, true);
    title.line(QPointF(W * 0.2, 14), QPointF(W * 0.8, 14), 0.3);
    for (int i = 0; i < spec.conditions.size(); ++i)
        title.label(QRectF(0, 17 + 5.5 * i, W * 0.6, 5), spec.conditions[i]).font = font(9);
    title.label(QRectF(W * 0.55, 17 + 5.5 * (condLines - 1), W * 0.45, 5),
                QStringLiteral("인쇄일자 : ") + printedAt.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")),
                Qt::AlignRight | Qt::AlignVCenter)
        .font = font(9);

    // Column titles on every page, sky blue between two heavy rules; a column may take two lines.
    bool twoLines = false;
    for (const ListColumn& c : spec.columns)
        twoLines = twoLines || c.below >= 0;
    const qreal headH = twoLines ? 12 : 8;
    const qreal rowH = twoLines ? 10 : 6;
    Band& header = doc.addBand(BandKind::ColumnHeader, headH);
    header.background = kSkyBlue;
    header.line(QPointF(0, 0), QPointF(W, 0), 0.5);
    header.line(QPointF(0, headH), QPointF(W, headH), 0.5);
    for (int i = 0; i < spec.columns.size(); ++i) {
        const ListColumn& c = spec.columns[i];
        const qreal h = c.below >= 0 ? headH / 2 : headH;
        header.label(QRectF(spans[i].first + 0.5, 0, spans[i].second - 1, h), c.title, Qt::AlignCenter).font = font(9, true);
        if (c.below >= 0)
            header.label(QRectF(spans[i].first + 0.5, h, spans[i].second - 1, h), c.belowTitle, Qt::AlignCenter).font =
                font(9, true);
    }

    Band& detail = doc.addBand(BandKind::Detail, rowH);
    for (int i = 0; i < spec.columns.size(); ++i) {
        const ListColumn& c = spec.columns[i];
        const qreal h = c.below >= 0 ? rowH / 2 : rowH;
        detail.field(QRectF(spans[i].first + 1, 0, spans[i].second - 2, h), QString::number(c.modelColumn), c.format,
                     cellAlign(c.align))
            .font = font(9);
        if (c.below >= 0)
            detail.field(QRectF(spans[i].first + 1, h, spans[i].second - 2, h), QString::number(c.below), c.format,
                         cellAlign(c.align))
                .font = font(9);
    }
    if (twoLines)
        detail.line(QPointF(0, rowH), QPointF(W, rowH), 0.1);

    if (spec.groupColumn >= 0) {
        Band& group = doc.addBand(BandKind::GroupFooter, 8);
        group.groupField = QString::number(spec.groupColumn);
        group.enabled = spec.groupFooter;
        if (spec.totals.sumUnder >= 0) // a columned group's line is ruled below as well
            group.line(QPointF(0, 7.5), QPointF(W, 7.5), 0.2);
        totalsLine(group, W, spans, {spec.groupTitle}, spec.totals);
    }
    if (!spec.summaryTitle.isEmpty()) {
        QStringList titles{spec.summaryTitle};
        if (spec.totals.sumUnder >= 0 && !spec.totals.sumLabel.isEmpty())
            titles << spec.totals.sumLabel;
        totalsLine(doc.addBand(BandKind::Summary, 8), W, spans, titles, spec.totals);
    }

    // Five texts to the first line; further ones go in lines of four under the second to fifth.
    const int textLines = spec.summaryTexts.size() <= 5 ? 1 : 1 + int((spec.summaryTexts.size() - 5 + 3) / 4);
    Band& summary = doc.addBand(BandKind::Summary,
                                spec.summaryCount || !spec.summaryTexts.isEmpty() ? 2 + 6 * textLines : 2);
    summary.line(QPointF(0, 0.5), QPointF(W, 0.5), 0.5);
    for (int i = 0; i < spec.summaryTexts.size(); ++i) {
        const int line = i < 5 ? 0 : 1 + (i - 5) / 4, column = i < 5 ? i : 1 + (i - 5) % 4;
        summary.label(QRectF(W / 5 * column, 1.5 + 6 * line, W / 5, 6), spec.summaryTexts[i]).font = font(10);
    }
    if (spec.summaryCount) {
        summary.label(QRectF(W - 80, 1.5, 30, 6), spec.summaryCountLabel, Qt::AlignRight | Qt::AlignVCenter);
        Item& count = summary.field(QRectF(W - 48, 1.5, 30, 6), {}, QStringLiteral("#,##0"), Qt::AlignRight | Qt::AlignVCenter);
        count.aggregate = Aggregate::Count;
        summary.label(QRectF(W - 16, 1.5, 16, 6), QStringLiteral("건"));
    }

    Band& footer = doc.addBand(BandKind::PageFooter, 8);
    footer.line(QPointF(0, 1), QPointF(W, 1), 0.2);
    footer.label(QRectF(0, 2, W * 0.7, 6), company).font = font(9);
    footer.pageNumber(QRectF(W * 0.7, 2, W * 0.3, 6), spec.pageNumberText).font = font(9);
    return doc;
}

Report::Layout LayoutListReport(const ListSpec& spec, const QAbstractItemModel* rows, const QString& company,
                                const QDateTime& printedAt) {
    if (!rows)
        return {};
    return ListReportDocument(spec, company, printedAt).layout(Report::ModelSource(rows));
}

bool PrintListReport(const ListSpec& spec, const QAbstractItemModel* rows, ListOutputMode mode, const QString& pdfPath) {
    if (!rows)
        return false;
    FetchAllRows(rows);
    if (rows->rowCount() == 0)
        return false; // nothing to print, silently
    const Report::Document doc = ListReportDocument(spec, CompanyName(), QDateTime::currentDateTime());
    const Report::ModelSource source(rows);
    // A preview, a print or a PDF is laid out a page at a time: a long list holds a few pages.
    if (mode == ListOutputMode::Preview) {
        Report::preview(doc, source);
        return true;
    }
    QString error;
    bool cancelled = false;
    const bool ok = mode == ListOutputMode::Print
                        ? Report::print(doc, source, &error, &cancelled)
                        : !pdfPath.isEmpty() && Report::writePdf(doc, source, pdfPath, &error);
    if (!ok && !cancelled)
        Dialogs::error(QStringLiteral("인쇄도중 에러발생!!!"), QStringLiteral("오류"));
    return ok;
}

bool OutputReport(const Report::Layout& layout, ListOutputMode mode, const QString& pdfPath) {
    QString error;
    bool cancelled = false;
    bool ok = true;
    switch (mode) {
    case ListOutputMode::Print:
        ok = Report::print(layout, &error, &cancelled);
        break;
    case ListOutputMode::Preview:
        Report::preview(layout, true);
        break;
    case ListOutputMode::Pdf:
        ok = !pdfPath.isEmpty() && Report::writePdf(layout, pdfPath, &error);
        break;
    }
    if (!ok && !cancelled)
        Dialogs::error(QStringLiteral("인쇄도중 에러발생!!!"), QStringLiteral("오류"));
    return ok;
}

namespace {

// Reads a list's rows in order, page by page as the model gives them, one row ahead so that each
// row is told whether it is the last: `row(r, last)`, which ends the reading by returning false.
// A model that offers more rows but gains none ends the list there instead of spinning for ever.
template <typename Row> void eachListRow(const QAbstractItemModel* rows, Row row) {
    auto* model = const_cast<QAbstractItemModel*>(rows);
    int count = model->rowCount();
    for (int r = 0;; ++r) {
        while (r + 1 >= count && model->canFetchMore(QModelIndex())) {
            FetchRest(model);
            const int now = model->rowCount();
            if (now == count)
                break;
            count = now;
        }
        if (r >= count || !row(r, r + 1 >= count))
            return;
    }
}

// The sheet of a list: its title block, column titles, widths and page set-up in a sheet of its
// own, its rows written to where the caller sends them as they are read.
class ListSheet {
public:
    ListSheet(const ListSpec& spec, const QAbstractItemModel* rows, const QDate& today, Excel::Sheet& sh)
        : m_spec(spec), m_rows(rows), m_sh(sh), m_h(std::max(1, spec.headerRow)),
          m_n(int(spec.columns.size())) {
        using namespace Excel;
        putTitle(1, 1, spec.sheetTitle.isEmpty() ? spec.title : spec.sheetTitle, 24);
        putTitle(2, 1, QStringLiteral("조회일자: ") + today.toString(QStringLiteral("yyyy-MM-dd")),
                 spec.sheetConditionSize);
        if (!spec.sheetCondition.isEmpty())
            putTitle(3, 1, spec.sheetCondition, spec.sheetConditionSize);
        for (const ListSheetText& t : spec.sheetTexts)
            putTitle(t.row, t.col, t.text, t.size);
        if (m_n == 0)
            return;

        // Column titles, framed as the rows below them.
        Style head;
        head.font = spec.sheetHeadFont ? *spec.sheetHeadFont : titleFont(spec.headerFontSize);
        head.fill = kSkyBlue;
        head.halign = HAlign::Center;
        head.valign = VAlign::Center;
        for (int i = 0; i < m_n; ++i)
            sh.set(m_h, i + 1, spec.columns[i].title, head);
        sh.setRowHeight(m_h, spec.headerHeight > 0         ? spec.headerHeight
                             : spec.grid == ListGrid::Data ? 28
                                                           : 20);
        m_outer = spec.grid == ListGrid::Data || spec.mediumFrame ? Border::Medium : Border::Thin;
        sh.setBorders(Range{m_h, 1, m_h, m_n}, m_outer, Border::Thin);

        // Each column's cells are of the kind the column is (numbers and dates typed, with the
        // format the screen shows them in), texts as they stand. Its width is measured as its
        // cells are read.
        m_body.font.name = kSheetFont;
        m_body.font.size = spec.sheetBodySize;
        m_body.valign = VAlign::Center;
        m_body.shrink = true;
        const auto* query = qobject_cast<const QSqlQueryModel*>(rows);
        const QSqlRecord fields = query ? query->record() : QSqlRecord();
        for (int i = 0; i < m_n; ++i) {
            const ListColumn& col = spec.columns[i];
            CellKind kind = col.kind;
            if (kind == CellKind::Auto && query && col.modelColumn < fields.count())
                kind = KindOfField(fields.fieldName(col.modelColumn),
                                   FetchedFigures::FieldType(fields.field(col.modelColumn)));
            if (kind == CellKind::Auto)
                kind = DeclaredKind(rows, col.modelColumn);
            if (kind == CellKind::Auto && (col.format.contains(u'0') || col.format.contains(u'#')))
                kind = CellKind::Number;
            const double title = Excel::displayWidth(col.title) * head.font.size / 11.0 * 1.1 + 2;
            Column c{{}, kind, col.format, {}, title};
            c.text = framed(i, spec.plainRows ? Style{} : m_body);
            m_columns.push_back(std::move(c));
            if (col.sheetWidth > 0)
                sh.setColumnWidth(i + 1, col.sheetWidth);
        }

        PageSetup& pg = sh.page;
        pg.landscape = spec.landscape;
        pg.paper = 9;
        pg.left = spec.sheetMargins.left();
        pg.top = spec.sheetMargins.top();
        pg.right = spec.sheetMargins.right();
        pg.bottom = spec.sheetMargins.bottom();
        pg.headerMargin = spec.sheetHeaderMargin;
        pg.footerMargin = spec.sheetFooterMargin;
        pg.firstTitleRow = pg.lastTitleRow = m_h;
        pg.firstTitleCol = pg.lastTitleCol = 1;
        pg.footer = QStringLiteral("&C&P/&N");
        pg.zoom = spec.sheetZoom;
        // A screen's own title block and widths; the widths it sets are not fitted after.
        if (spec.finishSheet)
            spec.finishSheet(sh);
    }

    // Reads the rows into `cells`, then fits the widths to them. `step` runs before each row and
    // ends the reading by returning false.
    void writeRows(Excel::CellSink& cells, const std::function<bool()>& step = {}) {
        using namespace Excel;
        if (m_n == 0 || !m_rows)
            return;
        const double bodyScale = m_spec.sheetBodySize / 11.0;
        // A column whose width the screen fixed is not measured.
        std::vector<char> fitted(static_cast<size_t>(m_n));
        for (int i = 0; i < m_n; ++i)
            fitted[size_t(i)] = m_sh.columnWidth(i + 1) < 0;
        QString shown;
        eachListRow(m_rows, [&](int r, bool last) {
            if (step && !step())
                return false;
            const int row = m_h + 1 + r;
            for (int i = 0; i < m_n; ++i) {
                Column& column = m_columns[size_t(i)];
                const QModelIndex at = m_rows->index(r, m_spec.columns[i].modelColumn);
                const QVariant v = m_rows->data(at);
                shown.resize(0);
                const QString* measured = &shown;
                if (!v.isNull() && v.typeId() == QMetaType::QString &&
                    (column.kind == CellKind::Text || column.kind == CellKind::Auto)) {
                    // A text of the model is kept as it is, not copied first.
                    measured = static_cast<const QString*>(v.constData());
                    cells.setText(row, i + 1, *measured, column.text[last]);
                } else {
                    // A figure a grid shows rounded is written as the value it stands for.
                    ExportedCell cell = ExportShownCell(at, column.kind, column.format);
                    if (cell.numberFormat.isEmpty()) {
                        shown = cell.value.toString();
                        cells.setText(row, i + 1, shown, column.text[last]);
                    } else {
                        // A date or time is as wide as its format ("yyyy-mm-dd").
                        if (fitted[size_t(i)])
                            shown = cell.isNumber()
                                        ? NumberFormat::format(cell.numberFormat, cell.value.toDouble())
                                        : cell.numberFormat;
                        const auto ids = formatted(i, cell.numberFormat, cell.isNumber());
                        cells.set(row, i + 1, std::move(cell.value), ids[last]);
                    }
                }
                // A text is at most two widths a character: one that short cannot widen the column.
                if (fitted[size_t(i)] && double(2 * measured->size()) * bodyScale + 2 > column.widest)
                    column.widest = std::max(column.widest, Excel::displayWidth(*measured) * bodyScale + 2);
            }
            return cells.ok();
        });
        // Widths fitted to the texts from the header row down, unless fixed.
        for (int i = 0; i < m_n; ++i)
            if (m_sh.columnWidth(i + 1) < 0)
                m_sh.setColumnWidth(i + 1, std::min(m_columns[size_t(i)].widest, 100.0));
    }

private:
    // A body style in the list's frame: the outer line on the frame's edges, thin lines inside;
    // [0] for a row above the last, [1] for the last.
    using Framed = std::array<Excel::StyleId, 2>;
    struct Column {
        Framed text;
        CellKind kind;
        QString format;
        QHash<QString, Framed> formatted; // by number format
        double widest;
    };

    static Excel::Font titleFont(double size) {
        Excel::Font f;
        f.name = kSheetFont;
        f.size = size;
        f.bold = true;
        f.color = kTitleBlue;
        return f;
    }
    void putTitle(int row, int col, const QString& text, double size) {
        if (row < 1 || row >= m_h || col < 1)
            return;
        Excel::Cell& c = m_sh.cell(row, col);
        c.value = text;
        c.style.font = titleFont(size);
    }
    Framed framed(int i, Excel::Style st) {
        using Excel::Border;
        st.left = i == 0 ? m_outer : Border::Thin;
        st.right = i == m_n - 1 ? m_outer : Border::Thin;
        st.top = Border::Thin;
        Framed ids;
        st.bottom = Border::Thin;
        ids[0] = m_sh.addStyle(st);
        st.bottom = m_outer;
        ids[1] = m_sh.addStyle(st);
        return ids;
    }
    Framed formatted(int i, const QString& format, bool number) {
        Column& c = m_columns[size_t(i)];
        const auto found = c.formatted.constFind(format);
        if (found != c.formatted.cend())
            return *found;
        Excel::Style st = m_spec.plainRows ? Excel::Style{} : m_body;
        st.numberFormat = format;
        if (number)
            st.halign = Excel::HAlign::Right;
        return *c.formatted.insert(format, framed(i, st));
    }

    const ListSpec& m_spec;
    const QAbstractItemModel* m_rows;
    Excel::Sheet& m_sh;
    const int m_h, m_n;
    Excel::Border m_outer = Excel::Border::Thin;
    Excel::Style m_body;
    std::vector<Column> m_columns;
};

} // namespace

Excel::Workbook ListWorkbook(const ListSpec& spec, const QAbstractItemModel* rows, const QDate& today) {
    Excel::Workbook book;
    Excel::Sheet& sh = book.addSheet(QStringLiteral("Sheet1"));
    if (!rows)
        return book;
    ListSheet list(spec, rows, today, sh);
    Excel::SheetCells cells(sh);
    list.writeRows(cells);
    return book;
}

bool WriteListWorkbook(const ListSpec& spec, const QAbstractItemModel* rows, const QDate& today,
                       const QString& path, QString* error) {
    Excel::Sheet head(QStringLiteral("Sheet1"));
    ListSheet list(spec, rows, today, head);
    Excel::SheetStream out(path, head);
    if (rows)
        list.writeRows(out);
    return out.close(error);
}

std::function<void(int)>& ExportRowHookForTests() {
    static std::function<void(int)> hook;
    return hook;
}

ListWriting WriteListWorkbookBeside(const ListSpec& spec, const QAbstractItemModel* rows, const QDate& today,
                                    const QString& path, QString* error) {
    WaitNotice::Pace pace(QStringLiteral("엑셀 파일을 만드는 중입니다. 잠시만 기다리세요."));
    // The list's screen may close meanwhile (its rows with it): the export then ends there.
    const QPointer<const QAbstractItemModel> list(rows);
    Excel::Sheet head(QStringLiteral("Sheet1"));
    ListSheet sheet(spec, rows, today, head);
    Excel::SheetStreamBeside out(path, head, [&pace] { pace.tick(); });
    bool stopped = false;
    int row = 0;
    if (rows)
        sheet.writeRows(out, [&] {
            if (const auto& hook = ExportRowHookForTests())
                hook(row);
            ++row;
            stopped = !pace.tick() || !list;
            return !stopped;
        });
    if (stopped) {
        out.abandon();
        out.result(nullptr);
        return ListWriting::Stopped;
    }
    out.finish(head);
    // The package is written and read back beside the window, which keeps painting.
    while (!out.wait(10)) {
        if (!pace.tick())
            out.abandon();
    }
    if (Termination::ending()) {
        out.result(nullptr);
        return ListWriting::Stopped;
    }
    return out.result(error) ? ListWriting::Written : ListWriting::Refused;
}

void WorkbookNotOpened(const QString& path) {
    Dialogs::info(QStringLiteral("엑셀 파일을 저장하였습니다.\n%1\n\n이 컴퓨터에서 이 파일을 여는 프로그램을 찾지 못해 열지 "
                                 "않았습니다. 스프레드시트 프로그램(LibreOffice Calc 등)으로 여세요.")
                      .arg(QDir::toNativeSeparators(path)));
}

void WorkbookNotWritten(const QString& cause) {
    if (const QString words = Excel::takeWriteWords(); !words.isEmpty())
        SupportLog::write(QStringLiteral("writing a workbook"), words);
    Dialogs::error(cause.isEmpty() ? QStringLiteral("엑셀 파일을 저장하지 못했습니다.") : cause, QStringLiteral("오류"));
}

bool WorkbookWritten(bool opened, const QString& path) {
    if (opened)
        return true;
    if (path.isEmpty())
        return false;
    // Written, only no program opens it here: the user learns where it is.
    WorkbookNotOpened(path);
    return true;
}

bool ExportListToExcel(const ListSpec& spec, const QAbstractItemModel* rows, QString* written) {
    if (!rows)
        return false; // the list is not open
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    struct CursorBack {
        ~CursorBack() { QGuiApplication::restoreOverrideCursor(); }
    } cursorBack;
    QString error;
    const QString stem = spec.sheetTitle.isEmpty() ? spec.title : spec.sheetTitle;
    QString path;
    bool stopped = false;
    // The rows go out as they are read, the workbook written beside the window: a long list is
    // never held whole a second time, and the window paints meanwhile.
    const bool opened = Excel::writeAndOpen(
        stem.trimmed(),
        [&](const QString& to) {
            const ListWriting done = WriteListWorkbookBeside(spec, rows, QDate::currentDate(), to, &error);
            stopped = done == ListWriting::Stopped;
            return done == ListWriting::Written;
        },
        &path, &error);
    if (written)
        *written = path;
    QGuiApplication::restoreOverrideCursor();
    QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    // The program is ending: nothing is left and nothing more is said.
    if (stopped)
        return false;
    if (WorkbookWritten(opened, path))
        return true;
    WorkbookNotWritten(error);
    return false;
}
