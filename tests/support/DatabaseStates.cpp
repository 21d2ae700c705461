/*
 * Makes Firebird database files in chosen states and tells what state a file is in. Work goes two
 * ways: SQL through withConnection, which has closed its connection again by the time it returns,
 * and plain reads and writes of the file's bytes. So a database made whole by SQL can next be cut,
 * blanked or restamped, then read back as marker rows. The page functions take the page size from
 * the file's own header, so count or zero other pages before the header page is destroyed.
 */
#include "support/DatabaseStates.h"
#include "support/ZovekFixture.h"

#include "core/DM.h"

#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtEndian>

#include <functional>

using namespace Qt::StringLiterals;

namespace TestSupport {

bool withConnection(const QString& file, const std::function<bool(QSqlDatabase&)>& use) {
    static int serial = 0;
    const QString name = u"database-states-%1"_s.arg(++serial);
    bool ok = false;
    {
        // The handle lives in this block alone, because removeDatabase needs every QSqlDatabase
        // and query on the connection gone. Queries made inside `use` must not outlive it.
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QIBASE"_s, name);
        db.setDatabaseName(file);
        db.setUserName(u"SYSDBA"_s);
        db.setConnectOptions(u"ISC_DPB_LC_CTYPE=UTF8"_s);
        if (db.open()) {
            ok = use(db);
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

namespace {

// ReadWrite keeps the bytes around the written range; WriteOnly alone would empty the file first.
bool writeAt(const QString& file, qint64 at, const QByteArray& bytes) {
    QFile f(file);
    return f.open(QIODevice::ReadWrite) && f.seek(at) && f.write(bytes) == bytes.size();
}

} // namespace

bool makeWholeDatabase(const QString& file, int rows) {
    QFile::remove(file);
    if (!QFile::copy(pristineDatabase(), file))
        return false;
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // Rows long enough to fill pages of their own at the end of the file.
    return withConnection(file, [rows](QSqlDatabase& db) {
        QSqlQuery q(db);
        if (!q.exec(u"create table T_END (ID INTEGER NOT NULL, FILL VARCHAR(400), PRIMARY KEY (ID))"_s))
            return false;
        // The table is created before this transaction opens, since Firebird accepts inserts only
        // into a table already committed. A failed insert returns without committing any row.
        db.transaction();
        q.prepare(u"insert into T_END (ID, FILL) values (?, ?)"_s);
        for (int id = 1; id <= rows; ++id) {
            q.addBindValue(id);
            q.addBindValue(QString(400, QChar(u'a' + id % 26)));
            if (!q.exec())
                return false;
        }
        q.finish();
        return db.commit();
    });
}

QList<int> markerRows(const QString& file) {
    // The -1 stays unless the select runs, so an empty table gives an empty list and not {-1}.
    QList<int> out{-1};
    withConnection(file, [&out](QSqlDatabase& db) {
        QSqlQuery q(db);
        if (!q.exec(u"select ID from T_END order by ID"_s))
            return false;
        out.clear();
        while (q.next())
            out << q.value(0).toInt();
        return true;
    });
    return out;
}

QList<int> rowsUpTo(int n) {
    QList<int> out;
    for (int i = 1; i <= n; ++i)
        out << i;
    return out;
}

int pageSize(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray head = f.read(18);
    return head.size() < 18 ? 0 : qFromLittleEndian<quint16>(head.constData() + 16);
}

// A partial last page is not counted: 20000 bytes at 8192 a page give 2.
qint64 pageCount(const QString& file) {
    const int size = pageSize(file);
    return size > 0 ? QFile(file).size() / size : 0;
}

bool cutTo(const QString& file, qint64 bytes) {
    return QFile(file).resize(bytes);
}

// The range must lie within the file, or the write lengthens it. With 8192-byte pages, first 3 and
// count 2 blank bytes 24576 to 40959.
bool zeroPages(const QString& file, qint64 first, qint64 count) {
    const int size = pageSize(file);
    return size > 0 && writeAt(file, first * size, QByteArray(count * size, '\0'));
}

bool restamp(const QString& file, quint32 seed) {
    // The header page's creation date: eight bytes at 44.
    QByteArray stamp(8, '\0');
    // The seed and its complement fill the two halves: seed 1 gives 01 00 00 00 FE FF FF FF.
    qToLittleEndian<quint32>(seed, stamp.data());
    qToLittleEndian<quint32>(~seed, stamp.data() + 4);
    return writeAt(file, 44, stamp);
}

bool makeForeignDatabase(const QString& file) {
    QFile::remove(file);
    QString error;
    if (!Firebird::createDatabase(file, u"SYSDBA"_s, u"masterkey"_s, &error, true))
        return false;
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return withConnection(file, [](QSqlDatabase& db) {
        QSqlQuery q(db);
        return q.exec(u"create table CUSTOMER (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(40))"_s) &&
               q.exec(u"insert into CUSTOMER (ID, NAME) values (1, 'first')"_s);
    });
}

bool makeRandomFile(const QString& file, int pages, quint32 seed, bool withHeader) {
    QByteArray bytes(qsizetype(pages) * 8192, '\0');
    QRandomGenerator random(seed);
    for (char& c : bytes)
        c = char(random.bounded(256));
    // Set after the random fill, which would overwrite it, and needing at least one page. The size
    // matches the 8192 used above, so pageSize() reads it back.
    if (withHeader) {
        bytes[0] = 1; // header page
        qToLittleEndian<quint16>(8192, bytes.data() + 16);
        qToLittleEndian<quint16>(0x800C, bytes.data() + 18); // on-disk structure 12
    }
    QFile f(file);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

QString validationReport(const QString& file) {
    QTemporaryDir dir;
    const QString copy = dir.filePath(u"check.fdb"_s);
    if (!QFile::copy(file, copy))
        return u"cannot copy "_s + file;
    QProcess gfix;
    gfix.setProcessChannelMode(QProcess::MergedChannels);
    gfix.start(u"gfix"_s, {u"-v"_s, u"-full"_s, u"-n"_s, u"-user"_s, u"SYSDBA"_s, copy});
    // Also false when gfix could not be started. On this return gfix is destroyed before dir, so a
    // process still running is killed before its copy is deleted.
    if (!gfix.waitForFinished(300000))
        return u"gfix did not end"_s;
    const QString out = QString::fromLocal8Bit(gfix.readAll()).trimmed();
    // Any output counts as a finding, even with exit code 0.
    if (gfix.exitStatus() == QProcess::NormalExit && gfix.exitCode() == 0 && out.isEmpty())
        return {};
    return u"gfix %1: %2"_s.arg(gfix.exitCode()).arg(out.isEmpty() ? u"(nothing)"_s : out);
}

// An unreadable file gives an empty array, so two missing files compare equal.
QByteArray fileHash(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(&f);
    return hash.result();
}

bool setWritten(const QString& file, const QDateTime& at) {
    QFile f(file);
    return f.open(QIODevice::ReadWrite) && f.setFileTime(at, QFileDevice::FileModificationTime);
}

} // namespace TestSupport
