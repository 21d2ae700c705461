#include "common/base/ShownFigure.h"
#include "platform/NumberFormat.h"

#include <QLineEdit>

namespace ShownFigure {

namespace {
// Kept on the edit itself, so that every screen and every reader of the edit agree.
constexpr const char* ShownProperty = "zovekShownFigure";
constexpr const char* ValueProperty = "zovekStoredFigure";
} // namespace

void show(QLineEdit* edit, const QVariant& value, const QString& pattern) {
    const QString plain = NumberFormat::plain(value);
    const QString shown = pattern.isEmpty() || plain.isEmpty() ? plain : NumberFormat::format(pattern, plain);
    // Remembered before the text changes: handlers that run on the change read the value.
    edit->setProperty(ShownProperty, shown);
    edit->setProperty(ValueProperty, plain);
    edit->setText(shown);
}

bool untouched(const QLineEdit* edit) {
    const QVariant shown = edit->property(ShownProperty);
    return shown.isValid() && shown.toString() == edit->text();
}

QString text(const QLineEdit* edit) {
    return untouched(edit) ? edit->property(ValueProperty).toString() : edit->text().trimmed();
}

} // namespace ShownFigure
