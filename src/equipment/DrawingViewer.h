#pragma once
#include "equipment/DrawingResample.h"

#include <QImage>
#include <QPoint>
#include <QWidget>

// The drawing area of the layout drawing screen ("Image2"): shows a picture stretched over the
// whole area, and is the viewer that zooms, turns and moves the source picture into a 600 x 400
// display bitmap. A mouse button pressed on it drags the drawing until released.
class DrawingViewer : public QWidget {
    Q_OBJECT
public:
    static constexpr int Width = 600;
    static constexpr int Height = 400;

    explicit DrawingViewer(QWidget* parent = nullptr);

    // What the area shows: a loaded drawing as it is, or the display bitmap after a redraw.
    const QImage& picture() const { return m_picture; }
    void setPicture(const QImage& picture);

    // Takes the source picture (cropped or padded from its top-left corner to 600 x 400 and
    // made 32-bit), prepares its colour planes and puts the centre in the middle.
    void Prepare(const QImage& source);
    // A new source picture (a drawing loaded, stored or cleared): the viewer is prepared on it
    // before its next redraw, so no redraw reads a picture that is gone.
    void sourceChanged(const QImage& source);
    // Clears the display and resamples the source into it with the current view.
    void DrawMap();
    // The drag: moves the centre by the mouse's movement since the last point, y turned up.
    void MoveCenter(int x, int y);

    DrawingResample::View& view() { return m_view; }
    const QImage& source() const { return m_source; }
    // A picture the same size and kind as the prepared ones: cropped or padded from the
    // top-left corner (black), 32 bits per pixel.
    static QImage Fitted(const QImage& image);

signals:
    void pressed();

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    QImage m_picture;
    QImage m_pending;
    bool m_stale = true;
    QImage m_source;
    QImage m_display;
    DrawingResample::Planes m_planes;
    DrawingResample::Shifts m_shifts{16, 8, 0};
    DrawingResample::View m_view;
    QPoint m_last;
    bool m_dragging = false;
};
