/*
 * Reads and writes an input's text whether it is a mask edit, a combo box or a line edit. MaskEdit
 * is tested before QLineEdit because it is one too; other widgets read as empty and ignore writes.
 */
#include "common/InputText.h"
#include "common/MaskEdit.h"

#include <QComboBox>
#include <QLineEdit>

namespace InputText {

QString of(const QWidget* input) {
    if (auto* m = qobject_cast<const MaskEdit*>(input))
        return m->maskText().trimmed();
    if (auto* c = qobject_cast<const QComboBox*>(input))
        return c->currentText().trimmed();
    if (auto* e = qobject_cast<const QLineEdit*>(input))
        return e->text().trimmed();
    return {};
}

void set(QWidget* input, const QString& text) {
    if (auto* m = qobject_cast<MaskEdit*>(input))
        m->setMaskText(text);
    else if (auto* c = qobject_cast<QComboBox*>(input))
        c->setEditText(text);
    else if (auto* e = qobject_cast<QLineEdit*>(input))
        e->setText(text);
}

} // namespace InputText
