/*
 * Gives each database test its own copy of a ready-made database, and gives tests ways to wait on
 * the event loop and query the data. The database is built once per schema through the data module
 * and kept in a cache folder that test processes share under a lock file. SetUp points the
 * environment at temporary folders, installs the scripted dialogs and recording shell, copies the
 * cached database in and only then creates the data module. The query helpers go through the
 * global DM, so they need a data module to exist.
 */
#include "support/ZovekFixture.h"
#include "core/Schema.h"
#include "platform/Paths.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLockFile>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>

namespace TestSupport {

QString pristineDatabase() {
    QString cache = qEnvironmentVariable("ZOVEK_TEST_CACHE");
    if (cache.isEmpty())
        cache = QStringLiteral(ZOVEK_TEST_CACHE_DIR);
    QDir().mkpath(cache);
    // The name carries the first 16 hex digits of the fingerprint's hash, so a changed schema
    // looks for another file and never picks up the old one.
    const QString key = QString::fromLatin1(
        QCryptographicHash::hash(Schema::fingerprint().toUtf8(), QCryptographicHash::Sha1).toHex().left(16));
    const QString file = cache + QStringLiteral("/pristine-") + key + QStringLiteral(".fdb");
    if (QFile::exists(file))
        return file;

    QLockFile lock(file + QStringLiteral(".lock"));
    lock.setStaleLockTime(120000);
    lock.lock();
    // Another process may have built the file while this one waited for the lock, so it looks
    // again before building.
    if (QFile::exists(file))
        return file;

    // Build it in a scratch program folder through the data module, as a first start does.
    QTemporaryDir scratch;
    const QByteArray oldProgram = qgetenv("ZOVEK_PROGRAM_DIR");
    const QByteArray oldWindows = qgetenv("ZOVEK_WINDOWS_DIR");
    qputenv("ZOVEK_PROGRAM_DIR", scratch.path().toUtf8());
    qputenv("ZOVEK_WINDOWS_DIR", (scratch.path() + QStringLiteral("/win")).toUtf8());
    {
        // The inner scope ends the connection and destroys the module before the database file is
        // copied.
        TDM dm;
        if (!dm.ensureConnected())
            qFatal("test database: %s", qPrintable(dm.lastError()));
        dm.disconnect();
    }
    qputenv("ZOVEK_PROGRAM_DIR", oldProgram);
    qputenv("ZOVEK_WINDOWS_DIR", oldWindows);
    // The first existence check runs without the lock, so the final name must appear only once the
    // copy is complete; hence the copy to ".part" and the rename.
    const QString tmp = file + QStringLiteral(".part");
    QFile::remove(tmp);
    if (!QFile::copy(scratch.path() + QStringLiteral("/Data/ZOVEK.FDB"), tmp))
        qFatal("test database: cannot copy to %s", qPrintable(tmp));
    QFile::rename(tmp, file);
    return file;
}

void processEvents(int ms) {
    QElapsedTimer t;
    t.start();
    // The body runs before the time is tested, so 0 ms still makes one pass.
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    } while (t.elapsed() < ms);
}

bool eventsUntil(const std::function<bool()>& done, int ceilingMs) {
    QDeadlineTimer ceiling(ceilingMs);
    while (!done()) {
        if (ceiling.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        if (!done())
            QThread::msleep(1); // the work beside the window needs the processor too
    }
    return true;
}

bool settle(int ceilingMs) {
    // The dispatcher says it is about to block once a turn of the loop found nothing to run.
    QEventLoop loop;
    bool idle = false;
    const QMetaObject::Connection quiet =
        QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &loop, [&] {
            idle = true;
            loop.quit();
        });
    QTimer ceiling;
    ceiling.setSingleShot(true);
    QObject::connect(&ceiling, &QTimer::timeout, &loop, &QEventLoop::quit);
    // If this timer ends the loop first, idle is still false and the caller learns that work
    // remained.
    ceiling.start(ceilingMs);
    loop.exec();
    QObject::disconnect(quiet);
    return idle;
}

bool untilNoTransaction(int ceilingMs) {
    return eventsUntil([] { return !DM || DM->openTransactions() == 0; }, ceilingMs);
}

} // namespace TestSupport

void ZovekFixture::SetUp() {
    ASSERT_TRUE(m_programDir.isValid());
    ASSERT_TRUE(m_windowsDir.isValid());
    qputenv("ZOVEK_PROGRAM_DIR", m_programDir.path().toUtf8());
    qputenv("ZOVEK_WINDOWS_DIR", m_windowsDir.path().toUtf8());
    qputenv("ZOVEK_BACKUP_DIR", (m_programDir.path() + QStringLiteral("/ZOVEKBAK")).toUtf8());

    auto d = std::make_unique<Dialogs::ScriptedDialogs>();
    // Ownership moves to Dialogs on the next line; the plain pointer only lets the test reach the
    // object until TearDown.
    m_dialogs = d.get();
    Dialogs::install(std::move(d));
    auto s = std::make_unique<Shell::RecordingShell>();
    m_shell = s.get();
    Shell::install(std::move(s));

    if (m_withDatabase) {
        const QString pristine = TestSupport::pristineDatabase();
        QDir().mkpath(Paths::dataDir());
        ASSERT_TRUE(QFile::copy(pristine, Paths::databaseFile()));
        QFile::setPermissions(Paths::databaseFile(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    if (m_createDM)
        m_dm = std::make_unique<TDM>();
}

void ZovekFixture::TearDown() {
    m_dm.reset();
    Dialogs::install(nullptr);
    Shell::install(nullptr);
    m_dialogs = nullptr;
    m_shell = nullptr;
}

void ZovekFixture::exec(const QString& sql, const QVariantList& binds) {
    QSqlQuery q = DM->newQuery();
    // A fatal assertion returns from this helper only; the calling test goes on.
    ASSERT_TRUE(DM->ExecQuery(q, sql, binds)) << sql.toStdString() << ": " << DM->lastError().toStdString();
}

QVariant ZovekFixture::scalar(const QString& sql, const QVariantList& binds) {
    QSqlQuery q = DM->newQuery();
    if (!DM->OpenQuery(q, sql, binds)) {
        // ASSERT macros need a void function, so this records the failure and returns an invalid
        // value.
        ADD_FAILURE() << sql.toStdString() << ": " << DM->lastError().toStdString();
        return {};
    }
    return q.next() ? q.value(0) : QVariant();
}

int ZovekFixture::rowCount(const QString& sql, const QVariantList& binds) {
    QSqlQuery q = DM->newQuery();
    if (!DM->OpenQuery(q, sql, binds)) {
        ADD_FAILURE() << sql.toStdString() << ": " << DM->lastError().toStdString();
        return -1;
    }
    // Rows are counted by stepping, since QSqlQuery::size() gives -1 with drivers that cannot
    // report it.
    int n = 0;
    while (q.next())
        ++n;
    return n;
}

int ZovekFixture::readNewestWorkbook(Excel::SheetData* sheet) const {
    const QDir dir(programDir() + QStringLiteral("/ZkExcel"));
    const QStringList files = dir.entryList({QStringLiteral("*.xlsx")}, QDir::Files, QDir::Name);
    if (files.isEmpty() || !Excel::readSheet(dir.filePath(files.last()), sheet))
        return 0;
    return int(files.size());
}
