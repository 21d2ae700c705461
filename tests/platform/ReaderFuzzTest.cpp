// Files that users bring, damaged on purpose: truncated, bytes flipped, runs nested millions
// deep, cells at the far corners of the sheet, parts that inflate far beyond their file, pictures
// that claim huge sizes or repeat their scans. Each ends in a clean result or a Korean message,
// never a crash, a hang or an unbounded allocation.
#include "platform/Excel.h"
#include "platform/Jpeg.h"
#include "support/XlsxParts.h"
#include "support/ZovekFixture.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <random>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

using XlsxParts::writeWorkbook;

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Truncations at fixed fractions and seeded runs of flipped bytes of a good file.
QList<QPair<QString, QByteArray>> damaged(const QByteArray& good, std::mt19937& random) {
    QList<QPair<QString, QByteArray>> out;
    for (int cut : {1, 3, 10, 30, 50, 70, 90, 99})
        out.append({u"cut at %1%"_s.arg(cut), good.left(good.size() * cut / 100)});
    for (int i = 0; i < 40; ++i) {
        QByteArray bad = good;
        const int flips = 1 + int(random() % 8);
        for (int f = 0; f < flips; ++f)
            bad[qsizetype(random() % quint32(bad.size()))] = char(random() & 0xFF);
        out.append({u"flipped #%1"_s.arg(i), bad});
    }
    return out;
}

long peakKilobytes() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

class ReaderFuzzTest : public NoDatabaseFixture {
protected:
    QString file(const QString& name) const { return QDir(programDir()).filePath(name); }
    // A hang shows as a case that does not end; each gets far more time than it needs.
    static constexpr qint64 kHangMs = 30000;
};

TEST_F(ReaderFuzzTest, DamagedAndHostileWorkbooksEndInAResultOrAMessage) {
    std::mt19937 random(14);
    const QString good = file(u"good.xlsx"_s);
    ASSERT_TRUE(writeWorkbook(good,
                              R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1"><v>12.5</v></c></row>)"
                              R"(<row r="2"><c r="A2" t="inlineStr"><is><t>둘</t></is></c>)"
                              R"(<c r="B2" t="d"><v>2024-03-05T08:30:00</v></c>)"
                              R"(<c r="C2" t="str"><f>"x"</f><v>_x0001__x005F_x0041_</v></c></row>)",
                              "<si><t>하나</t></si>"));
    Excel::SheetData sheet;
    QString error;
    ASSERT_TRUE(Excel::readSheet(good, &sheet, &error)) << error.toStdString();
    EXPECT_EQ(sheet.text(1, 1), u"하나"_s);
    EXPECT_EQ(sheet.text(2, 1), u"둘"_s);
    EXPECT_EQ(sheet.text(2, 2), u"2024-03-05 08:30:00"_s);
    EXPECT_EQ(sheet.text(2, 3), u"\u0001_x0041_"_s);

    struct Case {
        QString what;
        QString path;
        QString refusal; // empty: a result or any message; else the message must say this
    };
    QList<Case> cases;
    const QByteArray goodBytes = readAll(good);
    int n = 0;
    for (const auto& [what, bytes] : damaged(goodBytes, random)) {
        const QString path = file(u"damaged%1.xlsx"_s.arg(n++));
        writeAll(path, bytes);
        cases.append({what, path, {}});
    }
    // Two million runs nested in one shared string.
    QByteArray nested = "<si>";
    nested += QByteArray("<r>").repeated(2000000) + "<t>x</t>" + QByteArray("</r>").repeated(2000000) + "</si>";
    ASSERT_TRUE(writeWorkbook(file(u"nested.xlsx"_s), R"(<row r="1"><c r="A1" t="s"><v>0</v></c></row>)", nested));
    cases.append({u"nested runs"_s, file(u"nested.xlsx"_s), {}});
    // Two cells at the far corners: laid out it would be 16,384 columns by a million rows.
    ASSERT_TRUE(writeWorkbook(file(u"corners.xlsx"_s),
                              R"(<row r="1"><c r="XFD1"><v>1</v></c></row><row r="1048576"><c r="A1048576"><v>2</v></c></row>)"));
    cases.append({u"far corners"_s, file(u"corners.xlsx"_s), u"사용 범위가 너무 넓습니다"_s});
    // A sheet part that inflates to far more than a worksheet may hold.
    ASSERT_TRUE(writeWorkbook(file(u"bomb.xlsx"_s), QByteArray(Excel::Limits::MaxFileBytes, ' ')));
    cases.append({u"inflation bomb"_s, file(u"bomb.xlsx"_s), u"너무 큽니다"_s});
    // A pipe named as a workbook.
    ASSERT_EQ(mkfifo(QFile::encodeName(file(u"pipe.xlsx"_s)).constData(), 0600), 0);
    cases.append({u"named pipe"_s, file(u"pipe.xlsx"_s), u"엑셀 파일이 없습니다"_s});

    for (const Case& c : cases) {
        QElapsedTimer clock;
        clock.start();
        Excel::SheetData data;
        QString why;
        const bool ok = Excel::readSheet(c.path, &data, &why);
        EXPECT_LT(clock.elapsed(), kHangMs) << c.what.toStdString();
        if (!c.refusal.isEmpty()) {
            EXPECT_FALSE(ok) << c.what.toStdString();
            EXPECT_TRUE(why.contains(c.refusal)) << c.what.toStdString() << ": " << why.toStdString();
        }
        if (!ok) {
            EXPECT_TRUE(why.contains(QRegularExpression(u"[가-힣]"_s))) << c.what.toStdString() << ": " << why.toStdString();
        }
    }
    EXPECT_LT(peakKilobytes(), 1500L * 1024);
}

// Replaces the size in the first start-of-frame segment.
QByteArray withSize(QByteArray jpeg, int width, int height) {
    for (qsizetype i = 2; i + 9 < jpeg.size(); ++i)
        if (uchar(jpeg[i]) == 0xFF && (uchar(jpeg[i + 1]) == 0xC0 || uchar(jpeg[i + 1]) == 0xC2)) {
            jpeg[i + 5] = char(height >> 8);
            jpeg[i + 6] = char(height & 0xFF);
            jpeg[i + 7] = char(width >> 8);
            jpeg[i + 8] = char(width & 0xFF);
            break;
        }
    return jpeg;
}

// Repeats the scans of a progressive picture (from its first scan to the end) many times.
QByteArray withRepeatedScans(const QByteArray& jpeg, int times) {
    const qsizetype sos = jpeg.indexOf("\xFF\xDA");
    const QByteArray head = jpeg.left(sos);
    const QByteArray scans = jpeg.mid(sos, jpeg.size() - sos - 2); // without the end marker
    return head + scans.repeated(times) + "\xFF\xD9";
}

TEST_F(ReaderFuzzTest, DamagedAndHostilePicturesEndInAPictureOrAMessage) {
    std::mt19937 random(14);
    QImage source(320, 240, QImage::Format_RGB888);
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x)
            source.setPixelColor(x, y, QColor((x * 7) & 0xFF, (y * 5) & 0xFF, (x * y) & 0xFF));
    const QByteArray good = Jpeg::encode(source);
    Jpeg::EncodeOptions progressive;
    progressive.progressive = true;
    const QByteArray goodProgressive = Jpeg::encode(source, progressive);
    ASSERT_FALSE(Jpeg::decode(good).isNull());
    ASSERT_FALSE(Jpeg::decode(goodProgressive).isNull());

    struct Case {
        QString what;
        QByteArray bytes;
        QString refusal;
    };
    QList<Case> cases;
    for (const QByteArray& base : {good, goodProgressive})
        for (const auto& [what, bytes] : damaged(base, random))
            cases.append({what, bytes, {}});
    cases.append({u"claims 65500 × 65500"_s, withSize(good, 65500, 65500), u"너무 큽니다"_s});
    cases.append({u"progressive claims 65500 × 65500"_s, withSize(goodProgressive, 65500, 65500), u"너무 큽니다"_s});
    cases.append({u"scans repeated"_s, withRepeatedScans(goodProgressive, 400), u"스캔이 너무 많습니다"_s});

    for (const Case& c : cases) {
        QElapsedTimer clock;
        clock.start();
        QString why;
        const QImage image = Jpeg::decode(c.bytes, {}, &why);
        EXPECT_LT(clock.elapsed(), kHangMs) << c.what.toStdString();
        if (!c.refusal.isEmpty()) {
            EXPECT_TRUE(image.isNull()) << c.what.toStdString();
            EXPECT_TRUE(why.contains(c.refusal)) << c.what.toStdString() << ": " << why.toStdString();
        }
        if (image.isNull()) {
            EXPECT_TRUE(why.contains(QRegularExpression(u"[가-힣]"_s))) << c.what.toStdString() << ": " << why.toStdString();
        }
    }
    ASSERT_EQ(mkfifo(QFile::encodeName(file(u"pipe.jpg"_s)).constData(), 0600), 0);
    QString why;
    EXPECT_TRUE(Jpeg::decodeFile(file(u"pipe.jpg"_s), {}, &why).isNull());
    EXPECT_FALSE(why.isEmpty());
    EXPECT_LT(peakKilobytes(), 1500L * 1024);
}

} // namespace
