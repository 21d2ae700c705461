// The least a later start can be: a Qt Widgets program linked as the program is (the same shared
// libraries, loaded whether used or not, the same database driver and client library) that
// attaches the database given as its argument, reads one row, shows one main window with a menu
// bar, draws it once, says so on its error output and ends.
// The login comes from ISC_USER/ISC_PASSWORD, as the client library reads them.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimer>

#include <cstdio>

namespace {

// Ends the program once the window has been drawn.
class FirstPaint : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            // Said once the paint has ended, where the program says its window is shown.
            QTimer::singleShot(0, qApp, [] {
                std::fprintf(stderr, "minimal: main window shown\n");
                QCoreApplication::quit();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_seen = false;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2)
        return 2;
    int code = 0;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), QStringLiteral("minimal"));
        db.setDatabaseName(QString::fromLocal8Bit(argv[1]));
        db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
        if (!db.open()) {
            std::fprintf(stderr, "minimal: %s\n", db.lastError().text().toUtf8().constData());
            return 3;
        }
        {
            QSqlQuery q(db);
            if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS")) || !q.next())
                code = 4;
        }
        QMainWindow window;
        QMenu* menu = window.menuBar()->addMenu(QStringLiteral("파일"));
        menu->addAction(QStringLiteral("끝내기"), &app, &QCoreApplication::quit);
        FirstPaint painted;
        window.installEventFilter(&painted);
        window.showMaximized();
        app.exec();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("minimal"));
    return code;
}
