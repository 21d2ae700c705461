#pragma once
// A second workstation on the same database: its own connection on its own thread, so that it
// can hold a transaction open while this station's code runs.
#include "core/DM.h"
#include "support/HeldTransactions.h"

#include <QDeadlineTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>
#include <atomic>
#include <chrono>
#include <semaphore>
#include <thread>

class OtherStation {
public:
    // Runs the statement in a transaction of its own connection; `begun()` returns once it ran.
    // The transaction commits once this station's connection is running a write (the one that
    // meets the rows it holds and waits for them), or when finish() is called first.
    OtherStation(QString sql, QVariantList binds) {
        DM->ensureConnected();
        m_target = DM->Database1.databaseName();
        m_user = DM->Database1.userName();
        m_password = DM->Database1.password();
        m_thisStation = TestSupport::attachmentId();
        m_thread = std::thread([this, sql = std::move(sql), binds = std::move(binds)] { run(sql, binds); });
    }
    ~OtherStation() { finish(); }

    void begun() { m_ran.acquire(); }
    // Waits for the commit; the other station's error, empty when it committed.
    QString finish() {
        m_finishing = true;
        if (m_thread.joinable())
            m_thread.join();
        return m_error;
    }

private:
    QSqlDatabase connect(const QString& name) const {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), name);
        db.setDatabaseName(m_target);
        db.setUserName(m_user);
        db.setPassword(m_password);
        db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
        return db;
    }
    // Until this station's connection runs a write, as the engine's monitoring shows it.
    void waitForThisStation() {
        const QString name = QStringLiteral("other-station-watch");
        {
            QSqlDatabase watch = connect(name);
            const QDeadlineTimer ceiling(120000); // a hang fails the test, it is no timing check
            bool seen = false;
            while (watch.open() && !seen && !m_finishing && !ceiling.hasExpired()) {
                watch.transaction(); // the monitoring tables are a snapshot per transaction
                QSqlQuery q(watch);
                q.prepare(QStringLiteral("SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$ATTACHMENT_ID = ? AND "
                                         "MON$STATE = 1 AND UPPER(TRIM(MON$SQL_TEXT)) NOT STARTING WITH 'SELECT'"));
                q.addBindValue(m_thisStation);
                seen = q.exec() && q.next() && q.value(0).toInt() > 0;
                q = QSqlQuery();
                watch.commit();
                if (!seen)
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
            watch.close();
        }
        QSqlDatabase::removeDatabase(name);
    }
    void run(const QString& sql, const QVariantList& binds) {
        const QString name = QStringLiteral("other-station");
        {
            QSqlDatabase db = connect(name);
            if (db.open() && db.transaction()) {
                QSqlQuery q(db);
                q.prepare(sql);
                for (const QVariant& v : binds)
                    q.addBindValue(v);
                if (!q.exec())
                    m_error = q.lastError().text();
                m_ran.release();
                waitForThisStation();
                q.finish();
                if (!db.commit())
                    m_error = db.lastError().text();
            } else {
                m_error = db.lastError().text();
                m_ran.release();
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
    }

    QString m_target, m_user, m_password;
    qint64 m_thisStation = 0;
    std::atomic<bool> m_finishing{false};
    std::binary_semaphore m_ran{0};
    QString m_error;
    std::thread m_thread;
};
