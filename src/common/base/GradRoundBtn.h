#pragma once
#include <QColor>
#include <QPixmap>
#include <QPointer>
#include <QWidget>


// A button drawn as a caption on a vertical gradient with cut corners, lit top and left edges and
// shaded right and bottom edges; lighter under the mouse, flat while pressed. Takes no focus.
class TGradRoundBtn : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QColor BeginColor READ BeginColor WRITE setBeginColor)
    Q_PROPERTY(QColor EndColor READ EndColor WRITE setEndColor)
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(int RoundDegree READ RoundDegree WRITE setRoundDegree)
public:
    enum TGradType { gtVert, gtHorz, gtVertCenter, gtHorzCenter };
    Q_ENUM(TGradType)

    explicit TGradRoundBtn(QWidget* parent = nullptr);

    QColor BeginColor() const { return m_begin; }
    void setBeginColor(const QColor& c) { m_begin = c; update(); }
    QColor EndColor() const { return m_end; }
    void setEndColor(const QColor& c) { m_end = c; update(); }
    QColor HighLightLineColor() const { return m_highlight; }
    void setHighLightLineColor(const QColor& c) { m_highlight = c; update(); }
    QColor ShadowLineColor() const { return m_shadow; }
    void setShadowLineColor(const QColor& c) { m_shadow = c; update(); }
    QColor MouseInBeginColor() const { return m_inBegin; }
    void setMouseInBeginColor(const QColor& c) { m_inBegin = c; }
    QColor MouseInEndColor() const { return m_inEnd; }
    void setMouseInEndColor(const QColor& c) { m_inEnd = c; }
    QString Caption() const { return m_caption; }
    void setCaption(const QString& s) { m_caption = s; update(); }
    // Only the vertical gradient is drawn: any value reads back as gtVert.
    TGradType GradType() const { return gtVert; }
    void setGradType(TGradType) { update(); }
    int RoundDegree() const { return m_round; }
    // 0 to 10; other values are ignored.
    void setRoundDegree(int r);
    int TextOffSetX() const { return m_textOffset; }
    void setTextOffSetX(int x) { m_textOffset = x; update(); }
    // A picture drawn at the left; its top-left pixel's colour is transparent.
    QPixmap Bitmap() const { return m_bitmap; }
    void setBitmap(const QPixmap& p) { m_bitmap = p; }
    // Images of an image list (replace the bitmap when set).
    QList<QPixmap> ImageList() const { return m_images; }
    void setImageList(const QList<QPixmap>& images) { m_images = images; update(); }
    int ImageIndex() const { return m_imageIndex; }
    void setImageIndex(int i) { m_imageIndex = i; update(); }

    bool isPressed() const { return m_pressed; }
    bool isMouseInside() const { return m_inside; }

    // Draws the face into an image (paintEvent paints the same).
    void paintFace(QPainter& p);

signals:
    void clicked();
    void OnMouseEnter();
    void OnMouseLeave();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;
    void changeEvent(QEvent* e) override;

private:
    QColor m_begin{255, 255, 255}, m_end{197, 197, 197};
    QColor m_highlight{255, 255, 255}, m_shadow{128, 128, 128};
    QColor m_inBegin{255, 255, 255}, m_inEnd{149, 149, 149};
    QString m_caption;
    int m_round = 3;
    int m_textOffset = 0;
    QPixmap m_bitmap;
    QList<QPixmap> m_images;
    int m_imageIndex = 0;
    bool m_pressed = false;
    bool m_inside = false;
};
