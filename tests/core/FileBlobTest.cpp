// Files and large values written into blobs come back byte for byte, whatever the sizes of the
// pieces they were written in; a file is written only inside a save and all or nothing.
#include "core/DM.h"
#include "core/FbSession.h"
#include "support/ZovekFixture.h"

#include <QBuffer>
#include <QSqlDriver>
#include <QSqlQuery>

#include <cstring>
#include <ibase.h>

using namespace Qt::StringLiterals;

namespace {

QByteArray pattern(qsizetype size, int seed) {
    QByteArray b(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        b[i] = char((i * 7919 + seed * 31) >> 3);
    return b;
}

} // namespace

class FileBlobs : public ZovekFixture {
protected:
    void SetUp() override {
        ZovekFixture::SetUp();
        exec(u"create table T_FILES (ID INTEGER NOT NULL, NM VARCHAR(10), WHO VARCHAR(10), DATA BLOB "
             u"SUB_TYPE 0, "
             "PRIMARY KEY (ID))"_s);
    }
    QByteArray stored(int id) {
        return scalar(u"select DATA from T_FILES where ID = ?"_s, {id}).toByteArray();
    }
    int rows() { return scalar(u"select count(*) from T_FILES"_s).toInt(); }
    static constexpr const char* Insert = "INSERT INTO T_FILES (ID, NM, DATA, WHO) VALUES (?, ?, ?, ?)";
    // Stores the bytes as a file in a save of their own.
    void storeFile(int id, QByteArray bytes) {
        QBuffer file(&bytes);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        Transaction t;
        ASSERT_TRUE(
            DM->ExecWithFile(QString::fromLatin1(Insert), {id, u"도면"_s, QVariant(), QVariant()}, 2, file))
            << DM->lastError().toStdString();
        ASSERT_TRUE(t.commit());
    }
};

TEST_F(FileBlobs, AFileIsStoredAsItIsReadAndComesBackWhole) {
    const QList<qsizetype> sizes{0, 1, 65534, 65535, 65536, 200001};
    int id = 0;
    for (qsizetype size : sizes) {
        const QByteArray bytes = pattern(size, ++id);
        ASSERT_NO_FATAL_FAILURE(storeFile(id, bytes));
        EXPECT_EQ(stored(id), bytes) << size;
    }
    EXPECT_EQ(scalar(u"select NM from T_FILES where ID = 1"_s).toString(), u"도면"_s);
    EXPECT_TRUE(scalar(u"select WHO from T_FILES where ID = 1"_s).isNull());
}

// Outside a save nothing is written; a refused row undoes the save, its file with it.
TEST_F(FileBlobs, WrittenOnlyInsideASaveAndAllOrNothing) {
    QByteArray bytes = pattern(100000, 1);
    QBuffer file(&bytes);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(DM->ExecWithFile(QString::fromLatin1(Insert), {1, u"a"_s, QVariant(), u"b"_s}, 2, file));
    EXPECT_FALSE(DM->lastError().isEmpty());
    {
        Transaction t;
        QSqlQuery q = DM->newQuery();
        ASSERT_TRUE(DM->ExecQuery(q, u"INSERT INTO T_FILES (ID, NM) VALUES (9, 'kept?')"_s));
        file.seek(0);
        // A name longer than its column is refused by the engine, not cut.
        EXPECT_FALSE(DM->ExecWithFile(QString::fromLatin1(Insert),
                                      {2, u"열한글자가넘는이름입니다"_s, QVariant(), u"b"_s}, 2, file));
        EXPECT_EQ(DM->lastFailureKind(), EngineFailure::Kind::TooLong) << DM->lastError().toStdString();
        EXPECT_FALSE(t.commit());
    }
    EXPECT_EQ(rows(), 0);
}

// Values bound through the driver reach the engine in pieces of 16 KB, gathered on the way into
// larger segments: every size around the pieces' edges comes back whole.
TEST_F(FileBlobs, BoundBlobsComeBackWholeAtEverySize) {
    const QList<qsizetype> sizes{0, 1, 16383, 16384, 65532, 65535, 65536 + 7, 300001};
    int id = 0;
    for (qsizetype size : sizes) {
        const QByteArray bytes = pattern(size, ++id);
        QSqlQuery q = DM->newQuery();
        ASSERT_TRUE(DM->ExecQuery(q, u"INSERT INTO T_FILES (ID, DATA) VALUES (?, ?)"_s, {id, bytes}))
            << DM->lastError().toStdString();
        EXPECT_EQ(stored(id), bytes) << size;
    }
}

// Segments of any size written straight to the client, small and large mixed.
TEST_F(FileBlobs, MixedSegmentsComeBackInOrder) {
    const QVariant h = DM->Database1.driver()->handle();
    isc_db_handle db = 0;
    std::memcpy(&db, h.constData(), sizeof db);
    ISC_STATUS_ARRAY st{};
    isc_tr_handle tr = 0;
    ASSERT_FALSE(isc_start_transaction(st, &tr, 1, &db, 0, nullptr));
    ISC_QUAD id{};
    isc_blob_handle blob = 0;
    ASSERT_FALSE(isc_create_blob2(st, &db, &tr, &blob, &id, 0, nullptr));
    QByteArray all;
    int seed = 0;
    for (int size : {1, 40000, 30000, 65535, 3, 20000, 20000, 20000, 20000, 5}) {
        const QByteArray piece = pattern(size, ++seed);
        all += piece;
        ASSERT_FALSE(isc_put_segment(st, &blob, static_cast<unsigned short>(size), piece.constData()));
    }
    ASSERT_FALSE(isc_close_blob(st, &blob));
    alignas(XSQLDA) char area[XSQLDA_LENGTH(1)] = {};
    auto* in = reinterpret_cast<XSQLDA*>(area);
    in->version = SQLDA_VERSION1;
    in->sqln = in->sqld = 1;
    in->sqlvar[0].sqltype = SQL_BLOB;
    in->sqlvar[0].sqllen = sizeof id;
    in->sqlvar[0].sqldata = reinterpret_cast<ISC_SCHAR*>(&id);
    ASSERT_FALSE(isc_dsql_execute_immediate(st, &db, &tr, 0, "INSERT INTO T_FILES (ID, DATA) VALUES (1, ?)",
                                            SQL_DIALECT_V6, in))
        << FbSession::statusText(st, u" "_s).toStdString();
    ASSERT_FALSE(isc_commit_transaction(st, &tr));
    EXPECT_EQ(stored(1), all);
}

namespace {

// A device that takes nothing written into it.
class FullDevice : public QIODevice {
protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64) override { return -1; }
};

} // namespace

// A stored file is read back into a device as it comes, whole at every size; a null blob writes
// nothing, a missing row says so, and a save reads its own row.
TEST_F(FileBlobs, AStoredFileIsReadBackIntoADeviceWhole) {
    const QString select = u"select DATA from T_FILES where ID = ?"_s;
    const QList<qsizetype> sizes{0, 1, 65534, 65535, 65536, 200001};
    int id = 0;
    for (qsizetype size : sizes) {
        const QByteArray bytes = pattern(size, ++id);
        ASSERT_NO_FATAL_FAILURE(storeFile(id, bytes));
        QBuffer out;
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        EXPECT_EQ(DM->ReadFile(select, {id}, out), TDM::FileRead::Written) << DM->lastError().toStdString();
        EXPECT_EQ(out.data(), bytes) << size;
    }
    exec(u"INSERT INTO T_FILES (ID, NM) VALUES (100, 'none')"_s);
    QBuffer out;
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    EXPECT_EQ(DM->ReadFile(select, {100}, out), TDM::FileRead::Null);
    EXPECT_EQ(DM->ReadFile(select, {101}, out), TDM::FileRead::NoRow);
    EXPECT_TRUE(out.data().isEmpty());
    {
        Transaction t;
        QSqlQuery q = DM->newQuery();
        ASSERT_TRUE(
            DM->ExecQuery(q, u"INSERT INTO T_FILES (ID, DATA) VALUES (102, ?)"_s, {QByteArray("own row")}));
        EXPECT_EQ(DM->ReadFile(select, {102}, out), TDM::FileRead::Written) << DM->lastError().toStdString();
        EXPECT_EQ(out.data(), "own row");
    }
    EXPECT_EQ(rows(), int(sizes.size()) + 1);
}

// A device that refuses what it is given, and a select of anything but a blob, fail with their
// own words; the data module goes on reading.
TEST_F(FileBlobs, AReadThatCannotBeWrittenFailsAndNothingIsLeftOpen) {
    exec(u"INSERT INTO T_FILES (ID, NM, DATA) VALUES (1, 'a', 'some bytes')"_s);
    const QVariant h = DM->Database1.driver()->handle();
    isc_db_handle db = 0;
    std::memcpy(&db, h.constData(), sizeof db);
    const int open = FbSession::transactions(db);
    FullDevice full;
    ASSERT_TRUE(full.open(QIODevice::WriteOnly));
    EXPECT_EQ(DM->ReadFile(u"select DATA from T_FILES where ID = ?"_s, {1}, full), TDM::FileRead::Failed);
    EXPECT_EQ(DM->lastError(), u"파일을 쓰는 중 오류가 발생했습니다."_s);
    QBuffer out;
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    EXPECT_EQ(DM->ReadFile(u"select NM from T_FILES where ID = ?"_s, {1}, out), TDM::FileRead::Failed);
    EXPECT_FALSE(DM->lastError().isEmpty());
    EXPECT_EQ(DM->ReadFile(u"select DATA from T_FILES where ID = ?"_s, {1}, out), TDM::FileRead::Written);
    EXPECT_EQ(out.data(), "some bytes");
    EXPECT_EQ(FbSession::transactions(db), open);
}
