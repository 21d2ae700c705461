#include "common/approval/PictureStore.h"
#include "OtherStation.h"
#include "core/Conflicts.h"
#include "platform/Jpeg.h"
#include "support/ZovekFixture.h"

#include <QDir>
#include <QFile>
#include <QImage>

using namespace PictureStore;
using namespace Qt::StringLiterals;

namespace {

// Equipment photos: JPEG as read, asked for, with a size check; found by code and name.
Definition photos(QStringList* checked = nullptr) {
    Definition d{u"TF_EQSTD_IMG"_s,
                 {u"EQIMG_CD"_s, u"EQIMG_NM"_s},
                 {},
                 {{u"EQIMG"_s, {}}},
                 {u"IN_USER"_s, u"IN_DATE"_s},
                 Format::Jpeg,
                 true,
                 {}};
    if (checked)
        d.sizeCheck = [checked](const QString& f) { *checked << f; };
    return d;
}

// Layout drawings: bitmaps, found by the code alone.
Definition drawings() {
    return {u"TF_DWING_IMG"_s,
            {u"DWIMG_CD"_s, u"DWIMG_NM"_s},
            {u"DWIMG_CD"_s},
            {{u"DWIMG"_s, {}}},
            {u"DWIMG_NM"_s, u"IN_USER"_s},
            Format::Bitmap,
            false,
            {}};
}

// The before and after photos of an after-service log, found by the log's key.
Definition afterServicePhotos() {
    return {u"TF_ASDET_ARV"_s,
            {u"ASDET_CD"_s, u"AS_DATE"_s, u"AS_SEQ"_s},
            {},
            {{u"DEFWK_IMG"_s, u"DEF"_s}, {u"AFTWK_IMG"_s, u"AFT"_s}},
            {},
            Format::Jpeg,
            false,
            {}};
}

Values photoValues(const QString& code, const QString& user = u"kim"_s) {
    return {{u"EQIMG_CD"_s, code},
            {u"EQIMG_NM"_s, u"냉동기"_s},
            {u"IN_USER"_s, user},
            {u"IN_DATE"_s, u"2024-03-01"_s}};
}

QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class PictureStoreTest : public ZovekFixture {
protected:
    // A picture file of the given kind: "jpg", "png", "bmp", "bad" (a JPEG header and junk), "ico"
    // (an icon whose image is cut off), "svg" (a drawing that names a file), "txt".
    QString file(const QString& kind, QColor colour = Qt::red) {
        QImage img(40, 30, QImage::Format_RGB32);
        img.fill(colour);
        const QString path =
            QDir(programDir()).filePath(u"pic_%1_%2.%3"_s.arg(colour.name().mid(1)).arg(m_n++).arg(kind));
        if (kind == u"jpg"_s) {
            EXPECT_TRUE(Jpeg::encodeFile(img, path));
        } else if (kind == u"png"_s || kind == u"bmp"_s) {
            EXPECT_TRUE(img.save(path, kind.toUpper().toLatin1()));
        } else {
            QFile f(path);
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            if (kind == u"bad"_s)
                f.write(QByteArray("\xFF\xD8\xFF\xE0 this is no picture at all", 30));
            else if (kind == u"ico"_s) // one 16 x 16 image of 200 bytes at byte 22, where the file ends
                f.write(QByteArray::fromHex("000001000100101000000100200000c8000000160000000000"));
            else if (kind == u"svg"_s)
                f.write("<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' "
                        "width='40' height='30'><image width='40' height='30' xlink:href='/etc/hostname'/></svg>");
            else
                f.write("plain text");
        }
        return path;
    }
    int m_n = 0;
};

TEST_F(PictureStoreTest, FirstStoreCreatesTheRowLaterOnesReplaceItsPicture) {
    QStringList checked;
    const QString first = file(u"jpg"_s, Qt::red), second = file(u"jpg"_s, Qt::blue);
    ASSERT_EQ(Store(photos(&checked), 0, first, photoValues(u"EQ-1"_s)), Result::Stored);
    // The second store finds the row; its creation columns stay those of the first.
    ASSERT_EQ(Store(photos(&checked), 0, second, photoValues(u"EQ-1"_s, u"lee"_s)), Result::Stored);
    EXPECT_EQ(checked, (QStringList{first, second}));
    EXPECT_EQ(dialogs().texts(),
              (QStringList{u"선택하신 파일을 저장하시겠습니까?"_s, u"선택하신 파일을 저장하시겠습니까?"_s}));
    EXPECT_EQ(rowCount(u"SELECT * FROM TF_EQSTD_IMG"_s), 1);
    EXPECT_EQ(scalar(u"SELECT IN_USER FROM TF_EQSTD_IMG"_s).toString(), u"kim"_s);

    Row row;
    ASSERT_TRUE(Find(photos(), photoValues(u"EQ-1"_s), &row, {u"IN_DATE"_s}));
    EXPECT_EQ(row.pictures.value(0), bytesOf(second)); // a JPEG is kept byte for byte
    EXPECT_EQ(row.extra.value(u"IN_DATE"_s).toString(), u"2024-03-01"_s);
    EXPECT_GT(Decode(row.pictures.value(0), Format::Jpeg).pixelColor(5, 5).blue(), 200);
}

TEST_F(PictureStoreTest, AnsweringNoStoresNothing) {
    dialogs().answers << Dialogs::No;
    QImage shown;
    EXPECT_EQ(Store(photos(), 0, file(u"jpg"_s), photoValues(u"EQ-1"_s), {}, &shown), Result::Skipped);
    EXPECT_TRUE(shown.isNull());
    EXPECT_EQ(rowCount(u"SELECT * FROM TF_EQSTD_IMG"_s), 0);
}

TEST_F(PictureStoreTest, EachFormatTakesWhatItShouldAndRefusesTheRest) {
    struct Case {
        Format format;
        QString kind;
        bool stored;
        QString error; // the start of the reason before "\rwhile trying to load "
    };
    const QList<Case> cases{
        {Format::Jpeg, u"jpg"_s, true, {}},
        {Format::Jpeg, u"png"_s, false, u"JPEG 파일이 아닙니다."_s},
        {Format::Jpeg, u"bad"_s, false, {}},
        {Format::Jpeg, u"missing"_s, false, UnopenableText()},
        {Format::AnyAsJpeg, u"png"_s, true, {}},
        {Format::AnyAsJpeg, u"bmp"_s, true, {}},
        {Format::AnyAsJpeg, u"txt"_s, false, u"알 수 없는 그림 파일 형식입니다."_s},
        // Every reader's reason reads in Korean: a damaged icon, a drawing that names files.
        {Format::AnyAsJpeg, u"ico"_s, false, UnreadableText()},
        {Format::AnyAsJpeg, u"svg"_s, false, u"알 수 없는 그림 파일 형식입니다."_s},
        {Format::Bitmap, u"bmp"_s, true, {}},
        {Format::Bitmap, u"jpg"_s, false, u"비트맵 그림이 아닙니다."_s},
    };
    for (const Case& c : cases) {
        exec(u"DELETE FROM TF_EQSTD_IMG"_s);
        dialogs().clear();
        Definition d = photos();
        d.format = c.format;
        d.ask = false;
        const QString path =
            c.kind == u"missing"_s ? QDir(programDir()).filePath(u"none.jpg"_s) : file(c.kind);
        const std::string label = (c.kind + u" as "_s + QString::number(int(c.format))).toStdString();
        EXPECT_EQ(Store(d, 0, path, photoValues(u"EQ-1"_s)), c.stored ? Result::Stored : Result::Failed)
            << label;
        EXPECT_EQ(rowCount(u"SELECT * FROM TF_EQSTD_IMG"_s), c.stored ? 1 : 0) << label;
        if (c.stored) {
            EXPECT_TRUE(dialogs().texts().isEmpty()) << label;
            const QByteArray kept = scalar(u"SELECT EQIMG FROM TF_EQSTD_IMG"_s).toByteArray();
            EXPECT_FALSE(Decode(kept, c.format).isNull()) << label;
            EXPECT_EQ(c.format == Format::Bitmap ? kept.startsWith("BM") : Jpeg::looksLikeJpeg(kept), true)
                << label;
        } else {
            ASSERT_EQ(dialogs().texts().size(), 1) << label;
            const QString text = dialogs().texts().first();
            EXPECT_TRUE(text.endsWith(u"\rwhile trying to load "_s + path)) << label << text.toStdString();
            EXPECT_TRUE(text.startsWith(c.error)) << label << text.toStdString();
            EXPECT_FALSE(text.startsWith(u"\r"_s)) << label; // the reason is never empty
        }
    }
}

TEST_F(PictureStoreTest, RowsAreFoundByExactValuesOnly) {
    // A drawing of EQ-12 exists; storing and finding EQ-1 must never reach it.
    const Values eq12{{u"DWIMG_CD"_s, u"EQ-12"_s}, {u"DWIMG_NM"_s, u"펌프"_s}, {u"IN_USER"_s, u"kim"_s}};
    const QString red = file(u"bmp"_s, Qt::red);
    ASSERT_EQ(Store(drawings(), 0, red, eq12), Result::Stored);
    const Values eq1{{u"DWIMG_CD"_s, u"EQ-1"_s}, {u"DWIMG_NM"_s, u"냉각탑"_s}, {u"IN_USER"_s, u"lee"_s}};
    EXPECT_FALSE(Find(drawings(), eq1, nullptr));
    ASSERT_EQ(Store(drawings(), 0, file(u"bmp"_s, Qt::green), eq1), Result::Stored);
    EXPECT_EQ(rowCount(u"SELECT * FROM TF_DWING_IMG"_s), 2);
    Row row;
    ASSERT_TRUE(Find(drawings(), eq12, &row));
    EXPECT_EQ(Decode(row.pictures.value(0), Format::Bitmap).pixelColor(1, 1), QColor(Qt::red));

    // Removing by the key takes that row alone; a second time there is no row to remove.
    ASSERT_EQ(Remove(drawings(), row.key), Removal::Removed);
    EXPECT_EQ(scalar(u"SELECT DWIMG_CD FROM TF_DWING_IMG"_s).toString(), u"EQ-1"_s);
    EXPECT_EQ(Remove(drawings(), row.key), Removal::NoRow);
}

TEST_F(PictureStoreTest, BlankKeyStoresNothing) {
    const QString path = file(u"jpg"_s);
    Values v = photoValues(u"  "_s);
    EXPECT_EQ(Store(photos(), 0, path, v), Result::Failed);
    EXPECT_EQ(dialogs().texts().last(),
              u"EQIMG_CD 항목에 값이 있어야 합니다.\rwhile trying to load "_s + path);
    EXPECT_EQ(rowCount(u"SELECT * FROM TF_EQSTD_IMG"_s), 0);
}

TEST_F(PictureStoreTest, RowCreatedMeanwhileByAnotherStationIsUpdated) {
    // Before and after photos of one after-service log; the other station creates the row with
    // its after photo and commits only once this station is storing the before photo.
    const Definition logPhotos = afterServicePhotos();
    const QString after = file(u"jpg"_s, Qt::blue);
    OtherStation other(
        u"INSERT INTO TF_ASDET_ARV (ASDET_CD, AS_DATE, AS_SEQ, AFT, AFTWK_IMG) VALUES (?, ?, ?, 'Y', ?)"_s,
        {u"D2403011"_s, u"2024-03-01"_s, 1, bytesOf(after)});
    other.begun();
    const Values log{{u"ASDET_CD"_s, u"D2403011"_s}, {u"AS_DATE"_s, u"2024-03-01"_s}, {u"AS_SEQ"_s, 1}};
    EXPECT_EQ(Store(logPhotos, 0, file(u"jpg"_s, Qt::red), log), Result::Stored);
    EXPECT_EQ(other.finish(), QString());
    EXPECT_TRUE(dialogs().texts().isEmpty());

    EXPECT_EQ(rowCount(u"SELECT * FROM TF_ASDET_ARV"_s), 1);
    Row row;
    ASSERT_TRUE(Find(logPhotos, log, &row));
    EXPECT_EQ(row.flags, (QStringList{u"Y"_s, u"Y"_s}));
    EXPECT_FALSE(row.pictures.value(0).isEmpty());
    EXPECT_EQ(row.pictures.value(1), bytesOf(after));
}

// Two workstations stamping one record at once: the store that meets the other's change waits
// for it, loses the race when it commits and is tried again; both pictures are kept, no box.
TEST_F(PictureStoreTest, AStoreThatMeetsAnotherStationsChangeIsTriedAgain) {
    const Definition logPhotos = afterServicePhotos();
    const Values log{{u"ASDET_CD"_s, u"D2403012"_s}, {u"AS_DATE"_s, u"2024-03-01"_s}, {u"AS_SEQ"_s, 1}};
    ASSERT_EQ(Store(logPhotos, 0, file(u"jpg"_s, Qt::red), log), Result::Stored);
    const QString after = file(u"jpg"_s, Qt::blue);
    OtherStation other(u"UPDATE TF_ASDET_ARV SET AFT = 'Y', AFTWK_IMG = ? WHERE ASDET_CD = 'D2403012'"_s,
                       {bytesOf(after)});
    other.begun();
    EXPECT_EQ(Store(logPhotos, 0, file(u"jpg"_s, Qt::green), log), Result::Stored);
    EXPECT_EQ(other.finish(), QString());
    EXPECT_TRUE(dialogs().texts().isEmpty()) << dialogs().texts().join(u'|').toStdString();
    Row row;
    ASSERT_TRUE(Find(logPhotos, log, &row));
    EXPECT_EQ(row.flags, (QStringList{u"Y"_s, u"Y"_s}));
    EXPECT_EQ(row.pictures.value(1), bytesOf(after));
}

// A store that loses every try says so in Korean, not as a picture that could not be loaded.
TEST_F(PictureStoreTest, AStoreThatKeepsLosingSaysSoInKorean) {
    const QString path = file(u"jpg"_s);
    ASSERT_EQ(Store(photos(), 0, path, photoValues(u"EQ-1"_s)), Result::Stored);
    exec(u"CREATE EXCEPTION E_TEST_RACE 'deadlock update conflicts with concurrent update'"_s);
    exec(u"CREATE TRIGGER T_TEST_RACE FOR TF_EQSTD_IMG BEFORE UPDATE AS BEGIN EXCEPTION E_TEST_RACE; END"_s);
    dialogs().clear();
    EXPECT_EQ(Store(photos(), 0, file(u"jpg"_s, Qt::green), photoValues(u"EQ-1"_s)), Result::Failed);
    EXPECT_EQ(dialogs().texts().last(), Conflicts::LostRaceText());
}
