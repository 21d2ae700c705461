// The print preview of the program's own: a page is laid out and painted when it is shown.
#include "platform/ReportPreview.h"
#include "platform/Dialogs.h"
#include "platform/ReportPace.h"
#include "platform/Termination.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace Report {

namespace {

// The pages kept besides the one shown: turning back and forth does not lay them out again.
constexpr int kHeldPages = 4;
// Zooming multiplies or divides by this, so steps are even in ratio: 1.0 goes to 1.25, then
// 1.5625.
constexpr qreal kZoomStep = 1.25;
constexpr qreal kLeastZoom = 0.1, kMostZoom = 5.0;
constexpr int kSheetMargin = 12; // pixels of the grey around the sheet

} // namespace

PreviewDialog::PreviewDialog(std::unique_ptr<Pages> pages, QWidget* parent)
    : QDialog(parent), m_pages(std::move(pages)) {
    setObjectName(u"ReportPreview"_s);
    setWindowTitle(m_pages->title().isEmpty() ? u"인쇄 미리보기"_s : u"인쇄 미리보기 - "_s + m_pages->title());
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);

    auto* bar = new QToolBar(this);
    bar->setObjectName(u"PreviewTools"_s);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Hands back the action so that the four page-turning ones can be kept for updateControls to
    // enable and disable; the others are not kept.
    auto act = [&](const QString& name, const QString& text, auto slot) {
        QAction* a = bar->addAction(text);
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    m_first = act(u"FirstPage"_s, u"처음"_s, [this] { showPage(0); });
    m_previous = act(u"PreviousPage"_s, u"이전"_s, [this] { showPage(m_current - 1); });
    m_pageBox = new QSpinBox(bar);
    m_pageBox->setObjectName(u"PageNumber"_s);
    // At least 1, so a report without pages leaves the box at 1..1 instead of an upside-down
    // range.
    m_pageBox->setRange(1, std::max(1, pageCount()));
    // Typing "12" then turns straight to page 12 when the entry is finished, without laying out
    // page 1 on the way.
    m_pageBox->setKeyboardTracking(false);
    bar->addWidget(m_pageBox);
    m_ofPages = new QLabel(u" / %1 쪽 "_s.arg(pageCount()), bar);
    bar->addWidget(m_ofPages);
    // Connected only after setRange, which moves a new box from 0 to 1: that signal would call
    // showPage, which draws into m_sheet and m_scroll, made further down. The box counts from 1,
    // showPage from 0.
    connect(m_pageBox, &QSpinBox::valueChanged, this, [this](int shown) { showPage(shown - 1); });
    m_next = act(u"NextPage"_s, u"다음"_s, [this] { showPage(m_current + 1); });
    m_last = act(u"LastPage"_s, u"마지막"_s, [this] { showPage(pageCount() - 1); });
    bar->addSeparator();
    act(u"ZoomIn"_s, u"확대"_s, [this] { setZoom(m_zoom * kZoomStep); });
    act(u"ZoomOut"_s, u"축소"_s, [this] { setZoom(m_zoom / kZoomStep); });
    act(u"FitPage"_s, u"쪽 맞춤"_s, [this] { fitPage(); });
    act(u"FitWidth"_s, u"폭 맞춤"_s, [this] { fitWidth(); });
    m_zoomShown = new QLabel(bar);
    m_zoomShown->setObjectName(u"ZoomShown"_s);
    bar->addWidget(m_zoomShown);
    bar->addSeparator();
    act(u"PageSetup"_s, u"페이지 설정"_s, [this] { pageSetup(); });
    act(u"PrintPages"_s, u"인쇄"_s, [this] { printPages(); });
    act(u"ClosePreview"_s, u"닫기"_s, [this] { reject(); });

    m_sheet = new QLabel;
    m_sheet->setObjectName(u"PreviewSheet"_s);
    m_sheet->setAlignment(Qt::AlignCenter);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(u"PreviewArea"_s);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_scroll->setAlignment(Qt::AlignCenter);
    // The scroll area takes ownership of the label. It does not resize its widget by itself, so
    // renderNow sets the label's size after each drawing.
    m_scroll->setWidget(m_sheet);

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    v->addWidget(bar);
    v->addWidget(m_scroll, 1);

    const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                          : QRect(0, 0, 1024, 768);
    resize(std::min(screen.width(), 1000), std::min(screen.height(), 900));
    fitNow();
    render();
    updateControls();
    // The page keys turn pages wherever the focus is: before the page box steps by ten or the
    // sheet's area scrolls.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
}

PreviewDialog::~PreviewDialog() = default;

// For pages over rows, the first call, and the first after a new sheet, walks the rows to count
// them; later calls ask the Pager already made.
int PreviewDialog::pageCount() const { return m_pages->count(); }

// Page set-up and printing share this one printer, so what was chosen in the one is still set when
// the other opens.
QPrinter& PreviewDialog::printer() {
    // Made when a page set-up or a print first asks: the printing system is not woken to show pages.
    if (!m_printer) {
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        m_printer->setDocName(m_pages->title());
    }
    return *m_printer;
}

void PreviewDialog::showPage(int index) {
    // Callers may pass one page too far either way: -1 becomes 0, and 10 of 10 pages becomes 9.
    // With no pages the index stays 0.
    index = std::clamp(index, 0, std::max(0, pageCount() - 1));
    if (index == m_current && !m_held.isEmpty())
        return;
    // Set before render, since shownPage picks the page by m_current.
    m_current = index;
    render();
    updateControls();
    m_scroll->verticalScrollBar()->setValue(0);
}

// Keeps m_held in order of use, the page shown last at the back. The reference points into that
// list, so it holds only until the list next changes; renderNow copies the page at once.
const Page& PreviewDialog::shownPage() {
    for (qsizetype i = 0; i < m_held.size(); ++i)
        if (m_held[i].index == m_current) {
            m_held.move(i, m_held.size() - 1);
            return m_held.last().page;
        }
    // The index is read before the page is laid out, so the entry keeps its right number even if
    // m_current moves while events run during a long page.
    m_held.append(Held{m_current, m_pages->page(m_current)});
    // The limit counts the page just added: with pages 0 to 3 held, showing page 4 drops the one
    // unused for longest.
    while (m_held.size() > kHeldPages)
        m_held.removeFirst();
    return m_held.last().page;
}

void PreviewDialog::setZoom(qreal zoom) {
    // Ends the fitting, so a later resize of the window keeps the zoom chosen here.
    m_fit = Fit::None;
    // At the limits a step is cut short: 4.5 zoomed in gives 5.0, not 5.625, and zooming out again
    // gives 4.0.
    m_zoom = std::clamp(zoom, kLeastZoom, kMostZoom);
    render();
    updateControls();
}

void PreviewDialog::fitPage() {
    // Remembered, so that resizeEvent and laidOutAgain work out the zoom anew for the new size or
    // sheet.
    m_fit = Fit::Page;
    fitNow();
    render();
    updateControls();
}

void PreviewDialog::fitWidth() {
    m_fit = Fit::Width;
    fitNow();
    render();
    updateControls();
}

// Only sets m_zoom; callers render and update the controls afterwards. A sheet or area without
// size leaves the zoom as it was.
void PreviewDialog::fitNow() {
    if (m_fit == Fit::None)
        return;
    const QSizeF paper = m_pages->paperSize();
    const qreal dpmm = logicalDpiX() / 25.4;
    // The area's own size (its viewport follows it only once shown); fitting the width leaves
    // room for the scroll bar the page's height then needs.
    QSize room = m_scroll->contentsRect().size() - QSize(2 * kSheetMargin, 2 * kSheetMargin);
    if (m_fit == Fit::Width)
        room.rwidth() -= style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    if (paper.isEmpty() || room.width() <= 0 || room.height() <= 0)
        return;
    // A4 at 96 dpi is about 794 by 1123 pixels at zoom 1. In a room of 600 by 800, across is 0.756
    // and down 0.713: the whole page takes 0.713, the width 0.756.
    const qreal across = room.width() / (paper.width() * dpmm);
    const qreal down = room.height() / (paper.height() * dpmm);
    m_zoom = std::clamp(m_fit == Fit::Page ? std::min(across, down) : across, kLeastZoom, kMostZoom);
}

void PreviewDialog::render() {
    // A long page lets events run while it is laid out: a resize then renders again after it.
    if (m_rendering) {
        m_renderAgain = true;
        return;
    }
    m_rendering = true;
    do {
        // Cleared before drawing, not after, so a request that comes in during renderNow is still
        // seen by the loop's test.
        m_renderAgain = false;
        renderNow();
    } while (m_renderAgain);
    m_rendering = false;
}

void PreviewDialog::renderNow() {
    const QSizeF paper = m_pages->paperSize();
    const qreal dpmm = logicalDpiX() / 25.4 * m_zoom;
    // Never below one pixel, as a QPainter cannot open on an empty image.
    const QSize size(std::max(1, qRound(paper.width() * dpmm)), std::max(1, qRound(paper.height() * dpmm)));
    QImage sheet(size, QImage::Format_RGB32);
    // The zoom goes into the pixel size alone; the image's resolution stays the screen's at every
    // zoom.
    sheet.setDotsPerMeterX(qRound(logicalDpiX() / 0.0254));
    sheet.setDotsPerMeterY(qRound(logicalDpiY() / 0.0254));
    sheet.fill(Qt::white);
    // Without pages the sheet stays blank white.
    if (pageCount() > 0) {
        // paintPage takes a Layout and an index, so the shown page is wrapped as the only page of
        // one, at index 0. The painter ends with this block, before the image is turned into a
        // pixmap.
        Layout one;
        one.paperSize = paper;
        one.pages = {shownPage()};
        QPainter painter(&sheet);
        paintPage(painter, one, 0);
    }
    m_sheet->setPixmap(QPixmap::fromImage(sheet));
    m_sheet->resize(size + QSize(2 * kSheetMargin, 2 * kSheetMargin));
}

void PreviewDialog::updateControls() {
    const int n = pageCount();
    // Setting the value would otherwise signal showPage and turn the page from within an update.
    const QSignalBlocker quiet(m_pageBox);
    m_pageBox->setValue(m_current + 1);
    m_first->setEnabled(m_current > 0);
    m_previous->setEnabled(m_current > 0);
    m_next->setEnabled(m_current + 1 < n);
    m_last->setEnabled(m_current + 1 < n);
    m_zoomShown->setText(u" %1% "_s.arg(qRound(m_zoom * 100)));
}

// False for a cancelled print as well as a failed one; only a failure shows the error box.
bool PreviewDialog::printPages() {
    QString error;
    bool cancelled = false;
    const QPageLayout before = m_pages->pageLayout();
    const bool ok = print(*m_pages, printer(), &error, &cancelled, m_current);
    // A paper or orientation chosen in the print dialog laid the pages out again.
    if (!m_pages->pageLayout().isEquivalentTo(before))
        laidOutAgain();
    if (!ok && !cancelled)
        Dialogs::error(u"인쇄도중 에러발생!!!"_s, u"오류"_s);
    return ok;
}

void PreviewDialog::pageSetup() {
    if (Termination::signalled())
        return;
    const QPageLayout before = m_pages->pageLayout();
    // Puts the present sheet on the printer first, so the dialog opens with it and the comparison
    // below finds only what the user changed.
    useSheet(printer(), before);
    if (!Dialogs::pageSetup(&printer()) || Termination::signalled())
        return;
    const QPageLayout chosen = printer().pageLayout();
    if (chosen.isEquivalentTo(before))
        return;
    if (!m_pages->setPageLayout(chosen))
        return; // the program is ending
    laidOutAgain();
}

void PreviewDialog::laidOutAgain() {
    // Held pages have their items placed for the old sheet and must not be shown on the new one.
    m_held.clear();
    // A new sheet can give fewer pages: index 9 of 10 becomes 5 when only 6 are left.
    m_current = std::clamp(m_current, 0, std::max(0, pageCount() - 1));
    {
        // Narrowing the range can change the box's value, which would call showPage before the
        // zoom is fitted to the new sheet.
        const QSignalBlocker quiet(m_pageBox);
        m_pageBox->setRange(1, std::max(1, pageCount()));
    }
    m_ofPages->setText(u" / %1 쪽 "_s.arg(pageCount()));
    // A report shrunk to fit has a sheet larger in its own millimetres (at scale 0.5, A4 counts as
    // 420 by 594), so the fitted zoom changes too.
    fitNow();
    render();
    updateControls();
}

// True means the key is used up, even on the first or last page where nothing turns. Home and End
// without Ctrl are left to the focused widget, such as the page box's text.
bool PreviewDialog::turnPage(const QKeyEvent* event) {
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_PageDown: showPage(m_current + 1); return true;
    case Qt::Key_PageUp: showPage(m_current - 1); return true;
    case Qt::Key_Home:
        if (!ctrl)
            return false;
        showPage(0);
        return true;
    case Qt::Key_End:
        if (!ctrl)
            return false;
        showPage(pageCount() - 1);
        return true;
    default: return false;
    }
}

void PreviewDialog::keyPressEvent(QKeyEvent* event) {
    if (!turnPage(event))
        QDialog::keyPressEvent(event);
}

bool PreviewDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && turnPage(static_cast<QKeyEvent*>(event)))
        return true;
    // The page box and the line edit in it would take these keys as their own shortcuts.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool ctrl = key->modifiers() & Qt::ControlModifier;
        if (key->key() == Qt::Key_PageDown || key->key() == Qt::Key_PageUp ||
            (ctrl && (key->key() == Qt::Key_Home || key->key() == Qt::Key_End))) {
            // Accepting makes Qt deliver the key as an ordinary KeyPress, which the test at the
            // top then handles. The page is not turned here, so one press turns one page. The keys
            // listed must match those in turnPage.
            event->accept();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void PreviewDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // With a zoom chosen by hand the sheet keeps its size and only the area around it changes, so
    // nothing is drawn again.
    if (m_fit != Fit::None && m_sheet) {
        fitNow();
        render();
        updateControls();
    }
}

} // namespace Report
