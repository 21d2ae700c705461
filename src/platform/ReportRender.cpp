// Painting laid-out report pages on printers, the preview and PDF files.
#include "platform/Dialogs.h"
#include "platform/EventPump.h"
#include "platform/Report.h"
#include "platform/ReportPace.h"
#include "platform/ReportPreview.h"
#include "platform/RichText.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTextDocument>
#include <cmath>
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
    EventPump::run();
    m_slice.restart();
}

namespace {

QPageLayout pageLayoutFor(const Layout& layout) {
    const bool landscape = layout.paperSize.width() > layout.paperSize.height();
    return QPageLayout(QPageSize(QPageSize::A4), landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

void setUpPrinter(QPrinter& printer, const Layout& layout) {
    printer.setFullPage(true);
    printer.setPageLayout(pageLayoutFor(layout));
    printer.setDocName(layout.title);
}

// The paper and title of a document, with no pages yet.
Layout shellOf(const Document& doc) {
    Layout shell;
    shell.paperSize = doc.paperSize();
    shell.title = doc.title;
    return shell;
}

// Paints pages one after another on a paged device, each on a sheet of its own.
class Sheets {
public:
    Sheets(QPagedPaintDevice& device, QString* error) : m_device(device), m_error(error) {
        if (!m_painter.begin(&device))
            fail(QStringLiteral("painter could not start"));
    }
    bool add(const Layout& layout, int pageIndex) {
        if (!m_ok)
            return false;
        if (m_added > 0 && !m_device.newPage())
            return fail(QStringLiteral("new page failed"));
        paintPage(m_painter, layout, pageIndex);
        ++m_added;
        m_pace.tick();
        return true;
    }
    bool finish() {
        if (!m_painter.isActive())
            return false;
        return m_painter.end() && m_ok;
    }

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
    bool m_ok = true;
    int m_added = 0;
    Pace m_pace;
};

bool paintAll(const Layout& layout, QPagedPaintDevice& device, QString* error) {
    Sheets sheets(device, error);
    for (int i = 0; i < layout.pages.size() && sheets.add(layout, i); ++i) {
    }
    return sheets.finish();
}

// Paints the pages `run` hands over one at a time, so a long list's print holds a single page.
bool paintRun(Layout shell, const PageRun& run, QPagedPaintDevice& device, QString* error) {
    Sheets sheets(device, error);
    run([&](Page&& page, int) {
        shell.pages = {std::move(page)};
        const bool painted = sheets.add(shell, 0);
        shell.pages.clear();
        return painted;
    });
    return sheets.finish();
}

bool paintStreamed(const Document& doc, const DataSource& rows, QPagedPaintDevice& device, QString* error) {
    return paintRun(shellOf(doc), [&](const PageSink& take) { return doc.layoutPages(rows, take); }, device, error);
}

// Asks for the printer, set up for the layout's paper, and has `paintOn` paint on it; false when
// the set-up was cancelled (*cancelled) or there is no printer.
bool onPrinter(const Layout& shell, QString* error, bool* cancelled,
               const std::function<bool(QPrinter&)>& paintOn, QPrinter* given = nullptr) {
    if (cancelled)
        *cancelled = false;
    QPrinter own(QPrinter::HighResolution);
    QPrinter& printer = given ? *given : own;
    setUpPrinter(printer, shell);
    if (!Dialogs::printSetup(&printer)) {
        if (cancelled)
            *cancelled = true;
        return false;
    }
    if (!printer.isValid()) {
        if (error)
            *error = QStringLiteral("no printer");
        return false;
    }
    setUpPrinter(printer, shell);
    return paintOn(printer);
}

bool onPdf(const Layout& shell, const QString& path, const std::function<bool(QPagedPaintDevice&)>& paintOn) {
    QPdfWriter writer(path);
    writer.setResolution(300);
    writer.setTitle(shell.title);
    writer.setCreator(QStringLiteral("ZOVEK"));
    writer.setPageLayout(pageLayoutFor(shell));
    return paintOn(writer);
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

bool paint(const Layout& layout, QPrinter& printer, QString* error) {
    setUpPrinter(printer, layout);
    return paintAll(layout, printer, error);
}

bool print(const Layout& layout, QString* error, bool* cancelled) {
    return onPrinter(layout, error, cancelled,
                     [&](QPrinter& printer) { return paintAll(layout, printer, error); });
}

bool writePdf(const Layout& layout, const QString& path, QString* error) {
    return onPdf(layout, path, [&](QPagedPaintDevice& device) { return paintAll(layout, device, error); });
}

bool print(const Document& doc, const DataSource& rows, QString* error, bool* cancelled) {
    return onPrinter(shellOf(doc), error, cancelled,
                     [&](QPrinter& printer) { return paintStreamed(doc, rows, printer, error); });
}

bool writePdf(const Document& doc, const DataSource& rows, const QString& path, QString* error) {
    return onPdf(shellOf(doc), path,
                 [&](QPagedPaintDevice& device) { return paintStreamed(doc, rows, device, error); });
}

bool print(const QSizeF& paper, const QString& title, const PageRun& run, QPrinter& printer, QString* error,
           bool* cancelled) {
    Layout shell;
    shell.paperSize = paper;
    shell.title = title;
    return onPrinter(
        shell, error, cancelled, [&](QPrinter& p) { return paintRun(shell, run, p, error); }, &printer);
}

void preview(const Document& doc, const DataSource& rows, QWidget* parent) {
    PreviewDialog dialog(previewOf(doc, rows), parent);
    dialog.exec();
}

void preview(const Layout& layout, bool modal, QWidget* parent) {
    auto* dialog = new PreviewDialog(previewOf(layout), parent);
    if (modal) {
        dialog->exec();
        delete dialog;
    } else {
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->show();
    }
}

} // namespace Report
