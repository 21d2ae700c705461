/*
 * SetUp() copies the pristine database into the server's folder, points the settings and data
 * source at the copy, then connects the data module and a separate QIBASE connection to the same
 * target. TearDown() undoes this in reverse, letting go of both connections before the file is
 * deleted. The process id in the file name keeps test programs running at once apart.
 */
#pragma once
// A database on the Firebird server for this test, with this station's data module and a second
// station's connection ("other"); skipped when no server is configured (ZOVEK_TEST_SERVER).
#include "common/base/Screens.h"
#include "platform/AppSettings.h"
#include "platform/Registry.h"
#include "support/ZovekFixture.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

class ServerFixture : public ZovekFixture {
protected:
    explicit ServerFixture(QString stem) : m_stem(std::move(stem)) {}

    void SetUp() override {
        using namespace Qt::StringLiterals;
        // Must come before the base SetUp(), which would otherwise make a data module before the
        // settings below point at the server.
        m_createDM = false;
        ZovekFixture::SetUp();
        const QString host = qEnvironmentVariable("ZOVEK_TEST_SERVER");
        if (host.isEmpty())
            GTEST_SKIP() << "no Firebird server (ZOVEK_TEST_SERVER)";
        // A copy of the pristine database in the server's folder, writable by the server.
        m_file = qEnvironmentVariable("ZOVEK_TEST_SERVER_DIR") +
                 u"/zovek-%1-%2.fdb"_s.arg(m_stem).arg(QCoreApplication::applicationPid());
        // QFile::copy() refuses to overwrite, so a file left under the same name would fail the
        // assertion below.
        QFile::remove(m_file);
        ASSERT_TRUE(QFile::copy(TestSupport::pristineDatabase(), m_file));
        QFile::setPermissions(m_file, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                          QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther);
        // The server opens this path itself, so the folder must have the same path for the test
        // and the server: host "db" and "/t/zovek-a-7.fdb" give "db:/t/zovek-a-7.fdb".
        const QString target = host + u':' + m_file;
        const QString password = qEnvironmentVariable("ZOVEK_TEST_SERVER_PASSWORD");
        AppSettings::setValue(AppSettings::DbPassword, password);
        AppSettings::setValue(AppSettings::DbLockTimeoutMs, u"1000"_s);
        m_dm = std::make_unique<TDM>();
        Registry::setValue(TDM::DsnKey, "Dbname", target);
        ASSERT_TRUE(DM->ensureConnected()) << DM->lastError().toStdString();

        QSqlDatabase other = QSqlDatabase::addDatabase(u"QIBASE"_s, u"other"_s);
        other.setDatabaseName(target);
        other.setUserName(u"SYSDBA"_s);
        other.setPassword(password);
        other.setConnectOptions(u"ISC_DPB_LC_CTYPE=UTF8"_s);
        ASSERT_TRUE(other.open()) << other.lastError().text().toStdString();
    }
    void TearDown() override {
        using namespace Qt::StringLiterals;
        Screens::closeAll();
        if (QSqlDatabase::contains(u"other"_s)) {
            // The temporary handle is gone by the end of this statement; removeDatabase() warns
            // while one is still in use.
            QSqlDatabase::database(u"other"_s, false).close();
            QSqlDatabase::removeDatabase(u"other"_s);
        }
        m_dm.reset();
        // Empty after a skip: googletest runs TearDown() even then.
        if (!m_file.isEmpty())
            QFile::remove(m_file);
        ZovekFixture::TearDown();
    }
    // The second station's connection.
    static QSqlDatabase other() { return QSqlDatabase::database(QStringLiteral("other"), false); }

    QString m_file;

private:
    QString m_stem;
};
