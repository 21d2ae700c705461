// The program itself, started where the database file is missing but a restore's copy lies beside
// it: it never creates a new, empty database. A smoke start answers its box with the first
// button, so it takes the whole copy; with only a damaged copy it ends with nothing created.
#include "ProgramStart.h"
#include "support/ZovekFixture.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

class StartAfterRestore : public NoDatabaseFixture {
protected:
    QString start() { return ProgramStart::run(m_program.path(), m_windows.path()); }

    // The rows of T_END in the file, or {-1} when it has no such table.
    QList<int> rows(const QString& file) {
        QList<int> out{-1};
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(u"QIBASE"_s, u"look"_s);
            db.setDatabaseName(file);
            db.setUserName(u"SYSDBA"_s);
            if (db.open()) {
                {
                    // The query's transaction ends with the query, before the detach: a detach
                    // with a transaction open is refused and would leave the file attached.
                    QSqlQuery q(db);
                    if (q.exec(u"select ID from T_END order by ID"_s)) {
                        out.clear();
                        while (q.next())
                            out << q.value(0).toInt();
                    }
                }
                db.close();
            }
        }
        QSqlDatabase::removeDatabase(u"look"_s);
        return out;
    }

    QTemporaryDir m_program;
    QTemporaryDir m_windows;
};

} // namespace

TEST_F(StartAfterRestore, TheProgramTakesTheWholeCopyAndNeverCreatesAnEmptyDatabase) {
    const QString data = m_program.path() + u"/Data"_s;
    ASSERT_TRUE(QDir().mkpath(data));
    const QString db = data + u"/ZOVEK.FDB"_s;
    const QString kept = db + u".20260314-120000"_s;
    const QString restored = db + u".restore"_s;
    ASSERT_TRUE(QFile::copy(TestSupport::pristineDatabase(), kept));
    QFile::setPermissions(kept, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    {
        QSqlDatabase prepare = QSqlDatabase::addDatabase(u"QIBASE"_s, u"prepare"_s);
        prepare.setDatabaseName(kept);
        prepare.setUserName(u"SYSDBA"_s);
        ASSERT_TRUE(prepare.open()) << prepare.lastError().text().toStdString();
        QSqlQuery q(prepare);
        ASSERT_TRUE(q.exec(u"create table T_END (ID INTEGER NOT NULL, PRIMARY KEY (ID))"_s));
        ASSERT_TRUE(q.exec(u"insert into T_END (ID) values (7)"_s));
        q.finish();
        prepare.close();
    }
    QSqlDatabase::removeDatabase(u"prepare"_s);
    const QString keptAway = kept + u".away"_s;
    ASSERT_TRUE(QFile::rename(kept, keptAway));

    // Only a damaged copy: the program ends and nothing is created.
    QFile junk(restored);
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(8192 * 4, '\x01'));
    junk.close();
    QString out = start();
    EXPECT_FALSE(QFile::exists(db)) << out.toStdString();

    // A whole kept copy besides: the program takes it.
    ASSERT_TRUE(QFile::rename(keptAway, kept));
    out = start();
    ASSERT_TRUE(QFile::exists(db)) << out.toStdString();
    EXPECT_EQ(rows(db), QList<int>{7});
    EXPECT_EQ(rows(kept), QList<int>{7});
}
