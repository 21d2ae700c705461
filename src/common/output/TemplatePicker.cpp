/*
 * Makes a modal choice look like a plain function call. PickTemplate raises a flag and shows the
 * store; while that call runs, the store leaves its path through hand(), and PickTemplate returns
 * it. FillPickedTemplate checks the extension, fills a copy and reports the result. The two shared
 * variables serve one pick at a time.
 */
#include "common/output/TemplatePicker.h"
#include "common/output/ListOutput.h"

#include "common/base/Screens.h"
#include "platform/Dialogs.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QWidget>
#include <utility>

namespace TemplatePicker {
namespace {
bool g_picking = false;
std::optional<QString> g_picked;
} // namespace

bool picking() { return g_picking; }

void hand(const QString& path) {
    // A path handed over while no pick is running is dropped.
    if (g_picking)
        g_picked = path;
}

std::optional<QString> PickTemplate(QWidget* owner) {
    g_picked.reset();
    g_picking = true;
    Screens::showOrCreate(QStringLiteral("TECLFILE_F"));
    g_picking = false;
    // The closed store is freed now, so the next fill gets a new one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (owner) {
        owner->raise();
        owner->activateWindow();
    }
    // Returning the path also empties the holder, so no pick leaves a value behind.
    return std::exchange(g_picked, std::nullopt);
}

bool FillPickedTemplate(QWidget* owner, const QString& stem, const Excel::TemplateFill& fill, QString* written) {
    const std::optional<QString> path = PickTemplate(owner);
    if (!path)
        return false;
    if (QFileInfo(*path).suffix().compare(QLatin1String("xlsx"), Qt::CaseInsensitive) != 0) {
        Dialogs::warning(QStringLiteral("엑셀 양식은 .xlsx 파일만 사용할 수 있습니다. 양식을 .xlsx로 저장하여 다시 등록하십시오."));
        return false;
    }
    QString error, filled;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const bool opened = Excel::fillTemplateAndOpen(*path, stem, fill, &filled, &error);
    QGuiApplication::restoreOverrideCursor();
    if (written)
        *written = filled;
    // A copy that was written but not opened counts as success here, its box already shown by
    // WorkbookWritten.
    if (WorkbookWritten(opened, filled))
        return true;
    WorkbookNotWritten(QStringLiteral("엑셀 양식을 채우는 중 오류가 발생하였습니다.\n") + error);
    return false;
}

} // namespace TemplatePicker
