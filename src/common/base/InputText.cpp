/*
 * Reads or writes an input's text by trying the known widget kinds in turn, in the same order both
 * ways.
 */
#include "common/base/InputText.h"
#include "common/base/MaskEdit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace InputText {

QString of(const QWidget* input) {
    if (auto* m = qobject_cast<const MaskEdit*>(input))
        return m->maskText().trimmed();
    if (auto* c = qobject_cast<const QComboBox*>(input))
        return c->currentText().trimmed();
    if (auto* e = qobject_cast<const QLineEdit*>(input))
        return e->text().trimmed();
    if (auto* p = qobject_cast<const QPlainTextEdit*>(input))
        return p->toPlainText().trimmed();
    // Null or another kind of widget reads the same as a blank input.
    return {};
}

// The text goes in untrimmed; null, another kind of widget or a combo box that is not editable is
// left as it was.
void set(QWidget* input, const QString& text) {
    if (auto* m = qobject_cast<MaskEdit*>(input))
        m->setMaskText(text);
    else if (auto* c = qobject_cast<QComboBox*>(input))
        c->setEditText(text);
    else if (auto* e = qobject_cast<QLineEdit*>(input))
        e->setText(text);
    else if (auto* p = qobject_cast<QPlainTextEdit*>(input))
        p->setPlainText(text);
}

} // namespace InputText
