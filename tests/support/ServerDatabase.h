#pragma once
// A fresh database of the test's own on the Firebird server that the client/server tests reach
// through ZOVEK_TEST_SERVER, ZOVEK_TEST_SERVER_PASSWORD and ZOVEK_TEST_SERVER_DIR. For a fixture
// whose SetUp made no data module (m_createDM = false):
//
//   if (!ServerDatabase::available()) GTEST_SKIP() << ...;
//   ASSERT_EQ(m_server.create(u"approval"_s, m_dm), QString());
//   ...
//   m_server.drop(); // in TearDown
#include "core/DM.h"
#include "platform/AppSettings.h"
#include "platform/Registry.h"
#include "support/ZovekFixture.h"

#include <QCoreApplication>
#include <QFile>
#include <QString>
#include <memory>

class ServerDatabase {
public:
    static bool available() { return !qEnvironmentVariable("ZOVEK_TEST_SERVER").isEmpty(); }

    // Creates zovek-<name>-<pid>.fdb in the server's folder, makes the data module and connects it
    // there. Empty when ready, else what failed.
    QString create(const QString& name, std::unique_ptr<TDM>& dm) {
        const QString password = qEnvironmentVariable("ZOVEK_TEST_SERVER_PASSWORD");
        m_path = qEnvironmentVariable("ZOVEK_TEST_SERVER_DIR") + QStringLiteral("/zovek-%1-%2.fdb")
                                                                     .arg(name)
                                                                     .arg(QCoreApplication::applicationPid());
        const QString target = this->target();
        AppSettings::setValue(AppSettings::DbPassword, password);
        QString error;
        if (!Firebird::createDatabase(target, QStringLiteral("SYSDBA"), password, &error))
            return error.isEmpty() ? QStringLiteral("no database") : error;
        dm = std::make_unique<TDM>();
        Registry::setValue(TDM::DsnKey, QStringLiteral("Dbname"), target);
        if (!DM->ensureConnected())
            return DM->lastError().isEmpty() ? QStringLiteral("not connected") : DM->lastError();
        return {};
    }

    // Disconnects and removes the file (where the server's folder is reachable, it stays small).
    void drop() {
        if (DM)
            DM->disconnect();
        if (!m_path.isEmpty())
            QFile::remove(m_path);
    }

    // A copy of the pristine database in the server's folder (zovek-<name>-<pid>.fdb) that the
    // server may write, with the data source and password pointed at it; the data module is the
    // caller's to make. The file's path; empty when the copy failed.
    static QString pointAtPristineCopy(const QString& name) {
        const QString file = qEnvironmentVariable("ZOVEK_TEST_SERVER_DIR") +
                             QStringLiteral("/zovek-%1-%2.fdb").arg(name).arg(QCoreApplication::applicationPid());
        QFile::remove(file);
        if (!QFile::copy(TestSupport::pristineDatabase(), file))
            return {};
        QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                        QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther);
        AppSettings::setValue(AppSettings::DbPassword, qEnvironmentVariable("ZOVEK_TEST_SERVER_PASSWORD"));
        Registry::setValue(TDM::DsnKey, QStringLiteral("Dbname"),
                           qEnvironmentVariable("ZOVEK_TEST_SERVER") + QLatin1Char(':') + file);
        return file;
    }

    QString path() const { return m_path; }
    // host:path, as a workstation names the database.
    QString target() const { return qEnvironmentVariable("ZOVEK_TEST_SERVER") + QLatin1Char(':') + m_path; }

private:
    QString m_path;
};
