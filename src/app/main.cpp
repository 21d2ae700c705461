#include "core/DM.h"
#include "platform/Dialogs.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZOVEK"));

    TDM dm(&app);
    if (!dm.ensureConnected())
        Dialogs::error(QStringLiteral("데이터베이스에 연결할 수 없습니다.\n") + dm.lastError());

    QMainWindow w;
    w.setObjectName(QStringLiteral("ZOVEK_F"));
    w.setCentralWidget(new QMdiArea(&w));
    w.setWindowTitle(QStringLiteral("ZOVEK"));
    w.resize(1024, 700);
    w.show();
    if (qEnvironmentVariableIsSet("ZOVEK_QUIT_AFTER_START"))
        return 0;
    return app.exec();
}
