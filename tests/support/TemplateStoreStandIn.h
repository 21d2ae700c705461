#pragma once
// The template store as the template fills meet it in tests: opening it hands over the test's
// template at once, or closes without one when none is set.
#include "common/base/Screens.h"
#include "common/output/TemplatePicker.h"
#include "platform/Excel.h"

#include <QDialog>
#include <QDir>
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

// The month screens' stored template, "month.xlsx" in `folder` with its sheet "월별", stood in for
// the store: their Excel button fills a copy of it. False when it could not be written.
inline bool standInMonthTemplate(const QString& folder) {
    storedTemplate() = QDir(folder).filePath(QStringLiteral("month.xlsx"));
    Excel::Workbook tpl;
    tpl.addSheet(QStringLiteral("월별")).set(4, 1, QStringLiteral("양식"));
    if (!tpl.save(storedTemplate()))
        return false;
    standInTemplateStore();
    return true;
}

// Any form's stored template, "form.xlsx" in `folder` with one sheet "양식", stood in for the
// store. False when it could not be written.
inline bool standInFormTemplate(const QString& folder) {
    storedTemplate() = QDir(folder).filePath(QStringLiteral("form.xlsx"));
    Excel::Workbook form;
    form.addSheet(QStringLiteral("양식")).set(1, 1, QStringLiteral("양식"));
    if (!form.save(storedTemplate()))
        return false;
    standInTemplateStore();
    return true;
}

} // namespace TestSupport
