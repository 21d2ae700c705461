#include "shell/ZovekApplication.h"
#include "core/DM.h"
#include "core/EngineFailure.h"
#include "core/SupportLog.h"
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
    } catch (const DbError& e) {
        // Refused because the program is ending (a signal): it is going, nothing to tell.
        if (DM && DM->shuttingDown())
            return;
        text = e.message(); // said in Korean already
        if (EngineFailure::carriesEngineWords(text))
            text = EngineFailure::report(EngineFailure::classify(text), text, EngineFailure::Action::Save,
                                         QStringLiteral("uncaught database error"));
    } catch (const std::exception& e) {
        // A fault of the program: its own words are for the log, when it can be written.
        text = QStringLiteral("프로그램 내부 오류가 발생하여 하던 일을 멈추었습니다.\n") +
               (SupportLog::write(QStringLiteral("uncaught error"), QString::fromUtf8(e.what()))
                    ? QStringLiteral("자세한 내용은 프로그램 폴더의 Log 파일에 남겼으니 관리자에게 문의하세요.")
                    : QStringLiteral("프로그램 폴더에 Log 파일을 쓸 수 없어 자세한 내용을 남기지 못했습니다.\n"
                                     "관리자에게 문의하세요."));
    } catch (...) {
        text = QStringLiteral("알 수 없는 오류가 발생했습니다.");
    }
    Dialogs::message(text, QStringLiteral("알림"), Dialogs::Icon::Information, Dialogs::Ok);
}
