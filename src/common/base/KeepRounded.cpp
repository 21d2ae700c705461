#include "common/base/KeepRounded.h"
#include "common/base/Look.h"

#include <QEvent>
#include <QWidget>

namespace {

// Rounds the control's corners again whenever it is shown or resized; lives as long as it does.
class Rounder : public QObject {
public:
    Rounder(QWidget* control, int radius) : QObject(control), m_radius(radius) { control->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Show)
            Look::RoundControlCorners(static_cast<QWidget*>(watched), m_radius);
        return false;
    }

private:
    int m_radius;
};

} // namespace

namespace Look {
void keepRounded(QWidget* control, int radius) {
    new Rounder(control, radius);
}
} // namespace Look
