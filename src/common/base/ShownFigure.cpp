#include "common/base/ShownFigure.h"
#include "platform/NumberFormat.h"

#include <QLineEdit>
#include <QTableWidgetItem>

namespace ShownFigure {

namespace {
// Kept on the edit itself, so that every screen and every reader of the edit agree.
constexpr const char* ShownProperty = "zovekShownFigure";
constexpr const char* ValueProperty = "zovekStoredFigure";
// A cell keeps the shown text and the value in roles of its own.
constexpr int ShownRole = Qt::UserRole + 71;
constexpr int ValueRole = Qt::UserRole + 72;

QString shownText(const QString& plain, const QString& pattern) {
    return pattern.isEmpty() || plain.isEmpty() ? plain : NumberFormat::format(pattern, plain);
}
} // namespace

void show(QLineEdit* edit, const QVariant& value, const QString& pattern) {
    const QString plain = NumberFormat::plain(value);
    const QString shown = shownText(plain, pattern);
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

void show(QTableWidgetItem* cell, const QVariant& value, const QString& pattern) {
    const QString plain = NumberFormat::plain(value);
    const QString shown = shownText(plain, pattern);
    cell->setData(ShownRole, shown);
    cell->setData(ValueRole, plain);
    cell->setText(shown);
}

QString text(const QTableWidgetItem* cell) {
    const QVariant shown = cell->data(ShownRole);
    return shown.isValid() && shown.toString() == cell->text() ? cell->data(ValueRole).toString()
                                                                : cell->text().trimmed();
}

} // namespace ShownFigure
