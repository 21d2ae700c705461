// Painting laid-out report pages on printers, the preview and PDF files.
#include "platform/Dialogs.h"
#include "platform/EventPump.h"
#include "platform/PartFiles.h"
#include "platform/Report.h"
#include "platform/ReportPace.h"
#include "platform/ReportPreview.h"
#include "platform/RichText.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>
#include <QTemporaryFile>
#include <QTextDocument>
#include <cmath>
#include <cstdio>
#include <optional>

namespace Report {

std::function<void(qint64)>& waitingHook() {
    static std::function<void(qint64)> hook;
    return hook;
}

void onWaiting(std::function<void(qint64)> show) { waitingHook() = std::move(show); }

Pace::Pace() {
    m_total.start();
    m_slice.start();
}

Pace::~Pace() {
    if (m_told && waitingHook())
        waitingHook()(-1);
}

void Pace::breathe() {
    if (waitingHook()) {
        waitingHook()(m_total.elapsed());
        m_told = true;
    }
    // Once the program is ending no loop starts here: the end runs when the work has stopped.
    if (!Termination::signalled())
        EventPump::run();
    m_slice.restart();
}


namespace {

// Paints pages one after another on a paged device, each on a sheet of its own; stops, leaving
// the rest, once the program is ending.
class Sheets {
public:
    Sheets(QPagedPaintDevice& device, QString* error) : m_device(device), m_error(error) {
        if (!m_painter.begin(&device))
            fail(QStringLiteral("painter could not start"));
    }
    bool add(const Layout& layout, int pageIndex) {
        if (!m_ok)
            return false;
        if (!m_pace.tick()) {
            m_stopped = true;
            return fail(QStringLiteral("the program is ending"));
        }
        if (m_added > 0 && !m_device.newPage())
            return fail(QStringLiteral("new page failed"));
        paintPage(m_painter, layout, pageIndex);
        ++m_added;
        return true;
    }
    // A page of its own (laid out for a sheet of `paper` millimetres).
    bool add(Page&& page, const QSizeF& paper) {
        m_one.paperSize = paper;
        m_one.pages = {std::move(page)};
        const bool painted = add(m_one, 0);
        m_one.pages.clear();
        return painted;
    }
    bool finish() {
        if (!m_painter.isActive())
            return false;
        // A page given up on the way (a long sum stopped) leaves the print short: it goes nowhere.
        if (Termination::signalled())
            m_stopped = true;
        if (m_stopped)
            if (auto* printer = dynamic_cast<QPrinter*>(&m_device))
                printer->abort(); // the job goes nowhere
        return m_painter.end() && m_ok;
    }
    bool stopped() const { return m_stopped; }

private:
    bool fail(const QString& what) {
        if (m_error)
            *m_error = what;
        m_ok = false;
        return false;
    }
    QPagedPaintDevice& m_device;
    QString* m_error;
    QPainter m_painter;
    Layout m_one;
    bool m_ok = true, m_stopped = false;
    int m_added = 0;
    Pace m_pace;
};

// The pages a print dialog asked for, from 0, in the order they go to paper (each once: copies
// are painted by the caller).
QList<int> chosenPages(const QPrinter& printer, int count, int current) {
    QList<int> out;
    const auto range = [&](int from, int to) { // from 1, both included
        for (int p = std::max(from, 1); p <= std::min(to, count); ++p)
            out << p - 1;
    };
    const QPageRanges ranges = printer.pageRanges();
    if (printer.printRange() == QPrinter::PageRange && !ranges.isEmpty()) {
        for (const QPageRanges::Range& r : ranges.toRangeList())
            range(r.from, r.to);
    } else if (printer.printRange() == QPrinter::CurrentPage) {
        if (current >= 0)
            range(current + 1, current + 1);
    } else {
        range(1, count);
    }
    if (printer.pageOrder() == QPrinter::LastPageFirst)
        std::reverse(out.begin(), out.end());
    return out;
}

// Paints the chosen pages with their copies: a printer that makes copies itself (a print
// server's queue) gets each page once; on one that does not (a PDF file) every copy is painted,
// the whole set again for collated copies, else each page as often before the next.
bool paintChosen(const Pages& pages, const QList<int>& chosen, int copies, bool collate, QPagedPaintDevice& device,
                 QString* error, bool* stopped) {
    Sheets sheets(device, error);
    const QSizeF paper = pages.paperSize();
    bool going = true;
    // Pages that follow one another are laid out by one walk over the rows.
    const auto paintRuns = [&](int times) {
        for (qsizetype i = 0; i < chosen.size() && going;) {
            qsizetype last = i;
            while (last + 1 < chosen.size() && chosen[last + 1] == chosen[last] + 1)
                ++last;
            pages.run(chosen[i], chosen[last], [&](Page&& page, int) {
                for (int c = 0; c < times && going; ++c)
                    going = sheets.add(c + 1 < times ? Page(page) : std::move(page), paper);
                return going;
            });
            i = last + 1;
        }
    };
    if (collate) {
        for (int c = 0; c < copies && going; ++c)
            paintRuns(1);
    } else {
        paintRuns(copies);
    }
    const bool ok = sheets.finish();
    *stopped = sheets.stopped();
    return ok;
}

// A PDF the print dialog sends to a file is written under a name of its own beside it and put
// under the chosen name only once it is whole: a print stopped or failed half way leaves no file,
// and an older file of that name stays until the new one replaces it.
class PdfTarget {
public:
    explicit PdfTarget(QPrinter& printer) : m_printer(printer) {
        if (printer.outputFormat() != QPrinter::PdfFormat || printer.outputFileName().isEmpty())
            return;
        m_target = printer.outputFileName();
        const QFileInfo target(m_target);
        QTemporaryFile part(target.absoluteDir().filePath(u'.' + target.fileName() + QStringLiteral(".XXXXXX")));
        if (!part.open()) {
            m_failed = true;
            return;
        }
        part.setAutoRemove(false);
        m_part = part.fileName();
        part.close();
        printer.setOutputFileName(m_part);
    }
    ~PdfTarget() { finish(false); }
    PdfTarget(const PdfTarget&) = delete;
    PdfTarget& operator=(const PdfTarget&) = delete;
    // False when the file could not be begun beside its place.
    bool ready() const { return !m_failed; }
    // Puts the file under its name when it is whole; false when that failed.
    bool finish(bool whole) {
        if (m_part.isEmpty())
            return whole;
        m_printer.setOutputFileName(m_target);
        const QString part = std::exchange(m_part, QString());
        if (whole && std::rename(QFile::encodeName(part).constData(), QFile::encodeName(m_target).constData()) == 0)
            return true;
        QFile::remove(part);
        return false;
    }

private:
    QPrinter& m_printer;
    QString m_target, m_part;
    bool m_failed = false;
};

bool pdfPages(const Pages& pages, const QString& path, QString* error) {
    if (Termination::signalled())
        return false;
    const int count = pages.count(); // counted now, the window painting meanwhile
    if (!pages.complete())
        return false;
    QList<int> all;
    for (int i = 0; i < count; ++i)
        all << i;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    bool stopped = false, ok = false;
    {
        QPdfWriter writer(&file);
        writer.setResolution(300);
        writer.setTitle(pages.title());
        writer.setCreator(QStringLiteral("ZOVEK"));
        const QPageLayout sheet = pages.pageLayout();
        writer.setPageLayout(QPageLayout(sheet.pageSize(), sheet.orientation(), QMarginsF()));
        ok = paintChosen(pages, all, 1, true, writer, error, &stopped);
    }
    if (!ok || stopped) {
        file.cancelWriting();
        return false;
    }
    if (!PartFiles::commitWhole(file)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

// The texts of a page: the font and pen set only when they change, and a line that fits its
// rectangle drawn at its place straight away (what drawText in a rectangle does for it through a
// text layout and a clip of its own, each costly in a PDF of many pages).
class Lettering {
public:
    explicit Lettering(QPainter& painter) : m_painter(painter) {}
    void use(const QFont& font, qreal scale, const QColor& color) {
        if (!m_fontSet || !(font == m_font) || scale != m_scale) {
            m_font = font;
            m_scale = scale;
            QFont f = font;
            if (f.pointSizeF() > 0 && !qFuzzyCompare(scale, 1.0))
                f.setPointSizeF(f.pointSizeF() * scale);
            m_painter.setFont(f);
            m_metrics.emplace(m_painter.font(), m_painter.device());
            m_fontSet = true;
        }
        if (!m_penSet || color != m_color) {
            m_painter.setPen(color);
            m_color = color;
            m_penSet = true;
        }
    }
    // Lines and boxes set pens of their own.
    void forgetPen() { m_penSet = false; }
    // Draws one line of text aligned in the rectangle as drawText would; false when it does not
    // fit (drawText then clips it).
    bool drawLine(const QRectF& rect, Qt::Alignment align, const QString& text) {
        const qreal width = m_metrics->horizontalAdvance(text);
        const qreal leading = std::ceil(std::max<qreal>(m_metrics->leading(), 0));
        const qreal height = leading + m_metrics->ascent() + m_metrics->descent();
        if (width > rect.width() || height > rect.height())
            return false;
        qreal x = rect.x(), y = rect.y();
        if (align & Qt::AlignRight)
            x += rect.width() - width;
        else if (align & Qt::AlignHCenter)
            x += (rect.width() - width) / 2;
        if (align & Qt::AlignBottom)
            y += rect.height() - height;
        else if (align & Qt::AlignVCenter)
            y += (rect.height() - height) / 2;
        m_painter.drawText(QPointF(x, y + leading + m_metrics->ascent()), text);
        return true;
    }

private:
    QPainter& m_painter;
    QFont m_font;
    qreal m_scale = 1;
    bool m_fontSet = false;
    std::optional<QFontMetricsF> m_metrics;
    QColor m_color;
    bool m_penSet = false;
};

} // namespace

void paintPage(QPainter& painter, const Layout& layout, int pageIndex) {
    if (pageIndex < 0 || pageIndex >= layout.pages.size())
        return;
    QPaintDevice* device = painter.device();
    // The painter may come from a printer with its own page rectangle; scale millimetres to it.
    const qreal pxPerMmX = device->width() / layout.paperSize.width();
    const qreal pxPerMmY = device->height() / layout.paperSize.height();
    auto toPx = [&](const QRectF& r) {
        return QRectF(r.x() * pxPerMmX, r.y() * pxPerMmY, r.width() * pxPerMmX, r.height() * pxPerMmY);
    };
    // Fonts are in points; scale them when the device's pixels are not its logical dots.
    const qreal fontScale = (pxPerMmY * 25.4) / device->logicalDpiY();

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    Lettering lettering(painter);
    for (const Placed& placed : layout.pages[pageIndex].items) {
        const Item& it = placed.item;
        const QRectF rect = toPx(it.rect);
        QPen pen(it.color);
        pen.setWidthF(std::max<qreal>(it.penWidth * pxPerMmX, 0.0));
        switch (it.kind) {
        case ItemKind::Label:
        case ItemKind::Field:
        case ItemKind::PageNumber: {
            if (it.fill.isValid())
                painter.fillRect(rect, it.fill);
            if (it.text.isEmpty())
                break;
            lettering.use(it.font, fontScale, it.color);
            // A label's own line breaks stay (the vertical 결/재 of an approval box).
            const int lines = it.wordWrap ? Qt::TextWordWrap
                                          : (it.text.contains(QLatin1Char('\n')) ? 0 : Qt::TextSingleLine);
            if (lines != Qt::TextSingleLine || !lettering.drawLine(rect, it.align, it.text))
                painter.drawText(rect, int(it.align) | lines, it.text);
            break;
        }
        case ItemKind::Line:
            painter.setPen(it.penWidth > 0 ? pen : QPen(Qt::NoPen));
            lettering.forgetPen();
            painter.drawLine(rect.topLeft(), rect.bottomRight());
            break;
        case ItemKind::Box:
            painter.setPen(it.penWidth > 0 && it.color.alpha() > 0 ? pen : QPen(Qt::NoPen));
            lettering.forgetPen();
            painter.setBrush(it.fill.isValid() ? QBrush(it.fill) : QBrush(Qt::NoBrush));
            painter.drawRect(rect);
            painter.setBrush(Qt::NoBrush);
            break;
        case ItemKind::Image: {
            if (it.image.isNull())
                break;
            QRectF target = rect;
            if (it.keepAspect) {
                const QSizeF s = QSizeF(it.image.size()).scaled(rect.size(), Qt::KeepAspectRatio);
                target = QRectF(rect.x() + (rect.width() - s.width()) / 2, rect.y() + (rect.height() - s.height()) / 2,
                                s.width(), s.height());
            }
            painter.drawImage(target, it.image);
            break;
        }
        case ItemKind::RichText: {
            ContainedTextDocument doc;
            doc.documentLayout()->setPaintDevice(device);
            doc.setDefaultFont(it.font);
            doc.setHtml(it.text);
            doc.setTextWidth(rect.width());
            painter.save();
            painter.translate(rect.topLeft());
            doc.drawContents(&painter, QRectF(QPointF(0, 0), rect.size()));
            painter.restore();
            break;
        }
        }
    }
    painter.restore();
}

void useSheet(QPrinter& printer, const QPageLayout& sheet) {
    // The whole sheet is painted, so the margins are free of the printer's least ones.
    printer.setFullPage(true);
    QPageLayout whole = sheet;
    whole.setMode(QPageLayout::FullPageMode);
    printer.setPageLayout(whole);
}

bool print(Pages& pages, QPrinter& printer, QString* error, bool* cancelled, int current) {
    bool stoppedHere = false;
    bool& stopped = cancelled ? *cancelled : stoppedHere;
    stopped = true;
    // No dialog opens once the program is ending, nor does a print start after one.
    if (Termination::signalled() || !pages.complete())
        return false;
    printer.setDocName(pages.title());
    useSheet(printer, pages.pageLayout());
    if (!Dialogs::printPages(&printer, pages.count(), current >= 0 ? current + 1 : 0) || Termination::signalled())
        return false;
    stopped = false;
    if (!printer.isValid()) {
        if (error)
            *error = QStringLiteral("no printer");
        return false;
    }
    // A paper or orientation chosen in the print dialog lays the pages out again for it.
    const QPageLayout chosen = printer.pageLayout();
    if (!chosen.isEquivalentTo(pages.pageLayout()) && !pages.setPageLayout(chosen)) {
        stopped = true;
        return false;
    }
    const QList<int> wanted = chosenPages(printer, pages.count(), current);
    if (wanted.isEmpty()) {
        stopped = true; // no page of the report lies in the range asked for: nothing to print
        return false;
    }
    PdfTarget file(printer);
    if (!file.ready()) {
        if (error)
            *error = QStringLiteral("the PDF file could not be begun beside its place");
        return false;
    }
    useSheet(printer, pages.pageLayout());
    const int copies = printer.supportsMultipleCopies() ? 1 : std::max(1, printer.copyCount());
    const bool painted = paintChosen(pages, wanted, copies, printer.collateCopies(), printer, error, &stopped);
    return file.finish(painted && !stopped) && painted && !stopped;
}

bool print(const Layout& layout, QString* error, bool* cancelled) {
    QPrinter printer(QPrinter::HighResolution);
    const std::unique_ptr<Pages> pages = pagesOf(layout);
    return print(*pages, printer, error, cancelled);
}

bool print(const Document& doc, const DataSource& rows, QString* error, bool* cancelled) {
    QPrinter printer(QPrinter::HighResolution);
    const std::unique_ptr<Pages> pages = pagesOf(doc, rows);
    return print(*pages, printer, error, cancelled);
}

bool writePdf(const Pages& pages, const QString& path, QString* error) { return pdfPages(pages, path, error); }

bool writePdf(const Layout& layout, const QString& path, QString* error) {
    return pdfPages(*pagesOf(layout), path, error);
}

bool writePdf(const Document& doc, const DataSource& rows, const QString& path, QString* error) {
    return pdfPages(*pagesOf(doc, rows), path, error);
}

void preview(const Document& doc, const DataSource& rows, QWidget* parent) {
    // Once the program is ending no count starts and no window opens: the end goes its own way.
    if (Termination::signalled())
        return;
    std::unique_ptr<Pages> pages = pagesOf(doc, rows);
    pages->count();
    if (!pages->complete() || Termination::signalled())
        return;
    PreviewDialog dialog(std::move(pages), parent);
    dialog.exec();
}

void preview(const Layout& layout, bool modal, QWidget* parent) {
    if (Termination::signalled())
        return;
    auto* dialog = new PreviewDialog(pagesOf(layout), parent);
    if (modal) {
        dialog->exec();
        delete dialog;
    } else {
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->show();
    }
}

} // namespace Report
