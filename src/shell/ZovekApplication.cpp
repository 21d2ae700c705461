#include "shell/ZovekApplication.h"
#include "platform/Dialogs.h"
#include "platform/Localisation.h"
#include "platform/PlainLabels.h"

ZovekApplication::ZovekApplication(int& argc, char** argv) : QApplication(argc, argv) {
    Localisation::install();
    PlainLabels::install();
}

bool ZovekApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        showUncaught(std::current_exception());
        return false;
    }
}

void ZovekApplication::showUncaught(std::exception_ptr error) {
    QString text;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        text = QString::fromUtf8(e.what());
    } catch (...) {
        text = QStringLiteral("알 수 없는 오류가 발생했습니다.");
    }
    Dialogs::message(text, QStringLiteral("알림"), Dialogs::Icon::Information, Dialogs::Ok);
}
