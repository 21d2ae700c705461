/*
 * Shows one picture and redraws it from a prepared source while the mouse drags. sourceChanged
 * only notes the new source; the next DrawMap runs Prepare on it, resamples into the display
 * bitmap and passes that to setPicture, which schedules the repaint. A press records the point
 * from which MoveCenter measures the first move.
 */
#include "equipment/DrawingViewer.h"

#include <QMouseEvent>
#include <QPainter>
#include <cstring>

using namespace DrawingResample;

DrawingViewer::DrawingViewer(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Image2"));
    setMinimumSize(300, 200);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    m_view.cx = Width / 2;
    m_view.cy = Height / 2;
}

void DrawingViewer::setPicture(const QImage& picture) {
    m_picture = picture;
    update();
}

QImage DrawingViewer::Fitted(const QImage& image) {
    QImage out(Width, Height, QImage::Format_RGB32);
    out.fill(Qt::black);
    if (!image.isNull()) {
        // Cropped to what both sizes share: a 300 x 500 picture fills 300 x 400 and the right half
        // stays black. The 32-bit format is what the four bytes per pixel in the memcpy count on.
        const QImage part = image.copy(0, 0, std::min(Width, image.width()), std::min(Height, image.height()))
                                .convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < part.height(); ++y)
            std::memcpy(out.scanLine(y), part.constScanLine(y), size_t(part.width()) * 4);
    }
    return out;
}

void DrawingViewer::sourceChanged(const QImage& source) {
    m_pending = source;
    m_stale = true;
}

void DrawingViewer::Prepare(const QImage& source) {
    m_pending = source;
    m_stale = false;
    m_source = Fitted(source);
    m_display = QImage(Width, Height, QImage::Format_RGB32);
    m_shifts = ShiftsFor(ProbePixelOrder());
    // Needs the fitted source and the shifts, so both are set before it.
    m_planes = SplitColourPlanes(RowsOf(m_source), m_shifts);
    m_view.cx = Width / 2;
    m_view.cy = Height / 2;
}

void DrawingViewer::DrawMap() {
    // m_stale starts true, so even a first redraw without a source is prepared, on a black
    // picture.
    if (m_stale)
        Prepare(m_pending);
    DrawingResample::DrawMap(RowsOf(m_source), m_planes, m_shifts, RowsOf(m_display), m_view);
    setPicture(m_display);
}

void DrawingViewer::MoveCenter(int x, int y) {
    // From (100, 100) to (110, 95), cx grows by 10 and cy by 5. Moving m_last along counts each
    // step once.
    m_view.cx += x - m_last.x();
    m_view.cy -= y - m_last.y();
    m_last = QPoint(x, y);
    DrawMap();
}

void DrawingViewer::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!m_picture.isNull())
        painter.drawImage(rect(), m_picture);
}

void DrawingViewer::mousePressEvent(QMouseEvent* e) {
    m_last = e->position().toPoint();
    m_dragging = true;
    emit pressed();
    QWidget::mousePressEvent(e);
}

void DrawingViewer::mouseMoveEvent(QMouseEvent* e) {
    // A release the viewer never saw (a pop-up menu took it) ends the drag as well.
    if (m_dragging && e->buttons() != Qt::NoButton)
        MoveCenter(e->position().toPoint().x(), e->position().toPoint().y());
    QWidget::mouseMoveEvent(e);
}

void DrawingViewer::mouseReleaseEvent(QMouseEvent* e) {
    m_dragging = false;
    QWidget::mouseReleaseEvent(e);
}
