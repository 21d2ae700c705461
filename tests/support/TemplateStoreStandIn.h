#pragma once
// The template store as the template fills meet it in tests: opening it hands over the test's
// template at once, or closes without one when none is set.
#include "common/base/Screens.h"
#include "common/output/TemplatePicker.h"

#include <QDialog>
#include <QString>
#include <QTimer>

namespace TestSupport {

inline QString& storedTemplate() {
    static QString path;
    return path;
}

class TemplateStoreStandIn : public QDialog {
public:
    TemplateStoreStandIn() {
        QTimer::singleShot(0, this, [this] {
            if (!storedTemplate().isEmpty())
                TemplatePicker::hand(storedTemplate());
            reject();
        });
    }
};

// Puts the stand-in in place of the store (for the rest of the test program).
inline void standInTemplateStore() {
    Screens::registerScreen(
        QStringLiteral("TECLFILE_F"), [] { return new TemplateStoreStandIn; }, Screens::WindowKind::Modal);
}

} // namespace TestSupport
