#pragma once

class QWidget;

namespace Look {
// Keeps a control's corners rounded at whatever size it takes.
void keepRounded(QWidget* control, int radius);
} // namespace Look
