/*
 * Paints a button entirely by itself and turns mouse events into signals. The mouse handlers
 * record whether the button is pressed and whether the mouse is inside, then repaint at once;
 * paintFace reads both flags to choose colours and edges. A click is reported on release, not on
 * press.
 */
#include "common/base/GradRoundBtn.h"

#include <QBitmap>
#include <QMouseEvent>
#include <QPainter>

TGradRoundBtn::TGradRoundBtn(QWidget* parent) : QWidget(parent) {
    resize(50, 25);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
}

void TGradRoundBtn::setRoundDegree(int r) {
    if (r < 0 || r > 10)
        return;
    m_round = r;
    update();
}

namespace {
// a + (b - a) * y / h rounded to nearest, as the gradient rows are computed.
int mulDiv(int y, int diff, int h) {
    if (h == 0)
        return 0;
    const long long num = static_cast<long long>(y) * diff;
    // Gives only the offset to add to the starting colour. Working on the absolute value rounds
    // halves away from zero for rising and falling colours alike: y 1, diff -5, h 2 gives (10 + 2)
    // / 4 = 3, so -3.
    const long long q = (std::llabs(num) * 2 + h) / (2LL * h);
    return static_cast<int>(num < 0 ? -q : q);
}
} // namespace

void TGradRoundBtn::paintFace(QPainter& p) {
    const int w = width(), h = height(), r = m_round;
    QColor top = m_begin, bottom = m_end;
    // Pressed wins over mouse inside: the face is then one flat colour, the normal begin colour.
    if (m_pressed)
        bottom = top;
    else if (m_inside)
        top = m_inBegin, bottom = m_inEnd;
    for (int y = 0; y < h; ++y) {
        const QColor c(top.red() + mulDiv(y, bottom.red() - top.red(), h),
                       top.green() + mulDiv(y, bottom.green() - top.green(), h),
                       top.blue() + mulDiv(y, bottom.blue() - top.blue(), h));
        // Each row near a corner is shortened by one pixel more than its inner neighbour. With r 3
        // and h 25, rows 0, 1, 2 are inset by 3, 2, 1 and rows 23, 24 by 1, 2.
        int l = 0;
        if (y < r)
            l = r - y;
        else if (y > h - r)
            l = r - (h - y);
        if (w - 2 * l > 0)
            p.fillRect(l, y, w - 2 * l, 1, c);
    }
    p.setPen(QColor(128, 128, 128));
    p.setBrush(Qt::NoBrush);
    // An outline one pixel wide reaches one pixel past its rectangle at the right and bottom,
    // hence w - 1 and h - 1.
    p.drawRoundedRect(QRect(0, 0, w - 1, h - 1), r, r);
    if (!m_pressed) {
        p.setPen(m_highlight);
        p.drawLine(r, 1, w - r - 1, 1);
        p.drawLine(1, r, 1, h - r - 1);
        p.drawLine(1, r, r, 1);
        p.setPen(m_shadow);
        p.drawLine(w - 2, r, w - 2, h - r - 1);
        p.drawLine(r, h - 2, w - r - 1, h - 2);
        p.drawLine(w - r - 1, h - 1, w - 2, h - r);
    }
    p.setPen(palette().color(QPalette::ButtonText));
    p.setFont(font());
    const QSize ext = p.fontMetrics().size(Qt::TextSingleLine, m_caption);
    // A caption wider than the button starts at 2 instead of a negative position, so its beginning
    // stays readable when the offset is 0.
    const int x = (w - ext.width() > 0 ? (w - ext.width()) / 2 : 2) + m_textOffset;
    const int ty = h - ext.height() > 0 ? (h - ext.height()) / 2 : 2;
    p.drawText(QRect(x, ty, ext.width(), ext.height()), Qt::AlignLeft | Qt::AlignTop, m_caption);

    QPixmap picture;
    // A non-empty image list hides the bitmap even when the index is out of range; no picture is
    // drawn then.
    if (!m_images.isEmpty()) {
        if (m_imageIndex >= 0 && m_imageIndex < m_images.size())
            picture = m_images.at(m_imageIndex);
    } else if (!m_bitmap.isNull()) {
        picture = m_bitmap;
        // The mask is set on a local copy, so m_bitmap keeps its key colour and can be masked
        // again at the next paint.
        const QColor key = picture.toImage().pixelColor(0, 0);
        picture.setMask(picture.createMaskFromColor(key, Qt::MaskInColor));
    }
    if (!picture.isNull())
        p.drawPixmap(4, (h - picture.height()) / 2, picture);
}

void TGradRoundBtn::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paintFace(p);
}

void TGradRoundBtn::mousePressEvent(QMouseEvent* e) {
    QWidget::mousePressEvent(e);
    if (e->button() == Qt::LeftButton) {
        m_pressed = true;
        repaint();
    }
}

void TGradRoundBtn::mouseReleaseEvent(QMouseEvent* e) {
    QWidget::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton) {
        const bool wasPressed = m_pressed;
        m_pressed = false;
        repaint();
        // Letting go outside the button cancels the click. The signal comes last, so a slot that
        // opens a dialog finds the button already drawn released.
        if (wasPressed && rect().contains(e->position().toPoint()))
            emit clicked();
    }
}

void TGradRoundBtn::enterEvent(QEnterEvent*) {
    m_inside = true;
    // The flag is set before the signal and the repaint follows it, so a slot sees the new state
    // and colours it sets are drawn at once. The slot must not delete the button, which is still
    // used afterwards.
    emit OnMouseEnter();
    repaint();
}

void TGradRoundBtn::leaveEvent(QEvent*) {
    m_inside = false;
    emit OnMouseLeave();
    repaint();
}

void TGradRoundBtn::changeEvent(QEvent* e) {
    if (e->type() == QEvent::FontChange)
        update();
    QWidget::changeEvent(e);
}
