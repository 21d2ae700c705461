#pragma once
// A second workstation on the same database: its own connection on its own thread, so that it
// can hold a transaction open while this station's code runs.
#include "core/DM.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>
#include <chrono>
#include <semaphore>
#include <thread>

class OtherStation {
public:
    // Runs the statement in a transaction of its own connection; `begun()` returns once it ran,
    // and the transaction commits `holdMs` later.
    OtherStation(QString sql, QVariantList binds, int holdMs) {
        DM->ensureConnected();
        m_target = DM->Database1.databaseName();
        m_user = DM->Database1.userName();
        m_password = DM->Database1.password();
        m_thread = std::thread(
            [this, sql = std::move(sql), binds = std::move(binds), holdMs] { run(sql, binds, holdMs); });
    }
    ~OtherStation() { finish(); }

    void begun() { m_ran.acquire(); }
    // Waits for the commit; the other station's error, empty when it committed.
    QString finish() {
        if (m_thread.joinable())
            m_thread.join();
        return m_error;
    }

private:
    void run(const QString& sql, const QVariantList& binds, int holdMs) {
        const QString name = QStringLiteral("other-station");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), name);
            db.setDatabaseName(m_target);
            db.setUserName(m_user);
            db.setPassword(m_password);
            db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
            if (db.open() && db.transaction()) {
                QSqlQuery q(db);
                q.prepare(sql);
                for (const QVariant& v : binds)
                    q.addBindValue(v);
                if (!q.exec())
                    m_error = q.lastError().text();
                m_ran.release();
                std::this_thread::sleep_for(std::chrono::milliseconds(holdMs));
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
    std::binary_semaphore m_ran{0};
    QString m_error;
    std::thread m_thread;
};
