// The layout drawing screen: the drawing store, the viewer on a stored drawing, and the outside
// programs of its pop-up menu.
#include "EquipTesting.h"
#include "equipment/DrawingResample.h"
#include "equipment/DrawingStore.h"
#include "equipment/DrawingViewer.h"
#include "equipment/FDW6021.h"
#include "equipment/OutsidePrograms.h"
#include "platform/Jpeg.h"
#include "platform/SettingsFile.h"
#include "support/Hostile.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

using namespace Qt::StringLiterals;
using namespace ScreenTesting;

namespace {

class DrawingScreen : public EquipFixture {
protected:
    void SetUp() override {
        EquipFixture::SetUp();
        exec(u"INSERT INTO TF_DRW_IMG (EQM_CODE, EQM_NM, EQM_DV, ESBH_LC, SPL_QTY) VALUES ('PM-10', '급수 "
             u"펌프', "
             u"'공조', '기계실', 2)"_s);
        exec(u"INSERT INTO TF_DRW_IMG (EQM_CODE, EQM_NM) VALUES ('PM-1', '배수 펌프')"_s);
    }
    // A picture file of the given format; its colours tell pictures apart.
    QString pictureFile(const QString& name, QColor colour, const char* format = "BMP",
                        QSize size = {600, 400}) {
        QImage image(size, QImage::Format_RGB888);
        image.fill(colour);
        for (int x = 0; x < size.width(); ++x)
            image.setPixelColor(x, x % size.height(), Qt::white);
        const QString path = programDir() + u"/"_s + name;
        if (qstrcmp(format, "JPEG") == 0) {
            QFile f(path);
            f.open(QIODevice::WriteOnly);
            f.write(Jpeg::encode(image));
        } else {
            EXPECT_TRUE(image.save(path, format));
        }
        return path;
    }
    QByteArray storedBytes(const QString& code) {
        return scalar(u"SELECT DWIMG FROM TF_DWING_IMG WHERE DWIMG_CD = ?"_s, {code}).toByteArray();
    }
    TFDW6021_F* screen() { return open<TFDW6021_F>(); }

    // An SVG naming `outside` in every way, with a red picture inside, read by the store and
    // shown by the screen: drawn with its own picture only.
    void expectSvgDrawnAlone(const QString& outside, Hostile::OpenCanary* canary) {
        const QByteArray png = Hostile::png(QSize(8, 8), Qt::red);
        const QString url = QString::fromLatin1(QUrl::fromLocalFile(outside).toEncoded());
        const QString svg =
            u"<?xml version='1.0'?><!DOCTYPE svg [<!ENTITY x SYSTEM '%1'>]>"
            u"<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' width='100' height='100'>"
            u"<image x='0' y='0' width='50' height='50' xlink:href='data:image/png;base64,%2'/>"
            u"<image x='50' y='50' width='50' height='50' xlink:href='%1'/>"
            u"<image x='50' y='0' width='50' height='50' href='%3'/>"
            u"<image x='0' y='50' width='50' height='50' xlink:href='%4'/>"
            u"<use xlink:href='%3#shape'/><text x='1' y='99'>&x;</text></svg>"_s.arg(
                outside, QString::fromLatin1(png.toBase64()), url, QFileInfo(outside).fileName());
        const QString file = programDir() + u"/outside.svg"_s;
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(svg.toUtf8());
        f.close();
        const QString previous = QDir::currentPath();
        QDir::setCurrent(QFileInfo(outside).absolutePath()); // relative names lead to it
        QImage image;
        QString error;
        ASSERT_TRUE(DrawingStore::readFile(file, &image, &error)) << error.toStdString();
        EXPECT_EQ(image.pixelColor(20, 20), QColor(Qt::red));
        for (const QPoint& p : {QPoint(75, 75), QPoint(75, 25), QPoint(25, 75)})
            EXPECT_EQ(image.pixelColor(p), QColor(Qt::white)) << p.x() << "," << p.y();
        TFDW6021_F* s = screen();
        s->StoreLayoutImage(file, u"PM-10"_s); // shown, refused as no bitmap
        QDir::setCurrent(previous);
        Hostile::expectNothingOpened(canary, outside);
    }
};

TEST_F(DrawingScreen, StoresReplacesAndRefusesWhatIsNoBitmap) {
    TFDW6021_F* s = screen();
    QLineEdit* code = ed(s, u"ED_EQM_CODE"_s);
    code->setText(u"PM-10"_s);
    // The location's data from its own table.
    EXPECT_EQ(ed(s, u"ED_EQM_NM"_s)->text(), u"급수 펌프"_s);
    EXPECT_EQ(ed(s, u"ED_ESBH_LC"_s)->text(), u"기계실"_s);
    EXPECT_EQ(ed(s, u"ED_SPL_QTY"_s)->text(), u"2"_s);
    EXPECT_TRUE(s->sourcePicture().isNull());

    // Stored as a whole bitmap file, no question asked.
    dialogs().fileAnswers << pictureFile(u"red.bmp"_s, Qt::red);
    click(s, u"ImageBtn"_s);
    EXPECT_TRUE(dialogs().messages().isEmpty()) << dialogs().texts().join('|').toStdString();
    EXPECT_TRUE(storedBytes(u"PM-10"_s).startsWith("BM"));
    EXPECT_EQ(scalar(u"SELECT DWIMG_NM FROM TF_DWING_IMG WHERE DWIMG_CD = 'PM-10'"_s).toString(),
              u"급수 펌프"_s);
    EXPECT_EQ(scalar(u"SELECT IN_USER FROM TF_DWING_IMG WHERE DWIMG_CD = 'PM-10'"_s).toString(), u"OPER1"_s);
    EXPECT_EQ(s->sourcePicture().pixelColor(5, 200), QColor(Qt::red));
    const QString created = scalar(u"SELECT IN_DATE FROM TF_DWING_IMG WHERE DWIMG_CD = 'PM-10'"_s).toString();

    // Replaced: the picture changes, the name, user and date of the creation stay.
    ed(s, u"ED_EQM_NM"_s)->setText(u"다른 이름"_s);
    Session::writeOperatorId(u"OPER2"_s);
    exec(u"UPDATE TF_DWING_IMG SET IN_DATE = '2020-01-01 00:00:00' WHERE DWIMG_CD = 'PM-10'"_s);
    s->StoreLayoutImage(pictureFile(u"blue.bmp"_s, Qt::blue), u"PM-10"_s);
    EXPECT_EQ(rowCount(u"SELECT * FROM TF_DWING_IMG"_s), 1);
    EXPECT_EQ(QImage::fromData(storedBytes(u"PM-10"_s)).pixelColor(5, 200), QColor(Qt::blue));
    EXPECT_EQ(scalar(u"SELECT DWIMG_NM FROM TF_DWING_IMG"_s).toString(), u"급수 펌프"_s);
    EXPECT_EQ(scalar(u"SELECT IN_USER FROM TF_DWING_IMG"_s).toString(), u"OPER1"_s);
    EXPECT_EQ(scalar(u"SELECT IN_DATE FROM TF_DWING_IMG"_s).toString(), u"2020-01-01 00:00:00"_s);
    EXPECT_FALSE(created.isEmpty());

    // A JPEG is shown, then refused with the file's name; the stored drawing stays.
    const QString jpeg = pictureFile(u"photo.jpg"_s, Qt::green, "JPEG");
    s->StoreLayoutImage(jpeg, u"PM-10"_s);
    ASSERT_EQ(dialogs().messages().size(), 1);
    EXPECT_TRUE(lastText().endsWith(u"\rwhile trying to load "_s + jpeg)) << lastText().toStdString();
    EXPECT_FALSE(s->viewer()->picture().isNull());
    EXPECT_GT(s->viewer()->picture().pixelColor(5, 200).green(), 200);
    EXPECT_EQ(QImage::fromData(storedBytes(u"PM-10"_s)).pixelColor(5, 200), QColor(Qt::blue));

    // A damaged file: a box, nothing stored, nothing shown changed.
    const QString bmp = pictureFile(u"cut.bmp"_s, Qt::yellow);
    QFile cut(bmp);
    cut.open(QIODevice::ReadWrite);
    cut.resize(70);
    cut.close();
    dialogs().clear();
    s->StoreLayoutImage(bmp, u"PM-10"_s);
    EXPECT_EQ(dialogs().messages().size(), 1);
    EXPECT_TRUE(lastText().contains(u"while trying to load "_s));
    EXPECT_EQ(QImage::fromData(storedBytes(u"PM-10"_s)).pixelColor(5, 200), QColor(Qt::blue));

    // A new code without a name: refused with the box, no row.
    dialogs().clear();
    code->setText(u"NEW"_s);
    s->StoreLayoutImage(pictureFile(u"new.bmp"_s, Qt::red), u"NEW"_s);
    EXPECT_TRUE(lastText().startsWith(u"DWIMG_NM 항목에 값이 있어야 합니다."_s));
    EXPECT_EQ(rowCount(u"SELECT * FROM TF_DWING_IMG"_s), 1);
}

TEST_F(DrawingScreen, ShowsOnlyTheDrawingOfExactlyTheCodeAndDeletesOnlyIt) {
    TFDW6021_F* s = screen();
    QLineEdit* code = ed(s, u"ED_EQM_CODE"_s);
    code->setText(u"PM-10"_s);
    s->StoreLayoutImage(pictureFile(u"a.bmp"_s, Qt::red), u"PM-10"_s);
    // "PM-1" begins "PM-10" but has no drawing of its own.
    code->setText(u"PM-1"_s);
    EXPECT_EQ(ed(s, u"ED_EQM_NM"_s)->text(), u"배수 펌프"_s);
    EXPECT_TRUE(s->sourcePicture().isNull());
    EXPECT_TRUE(s->viewer()->picture().isNull());
    // "삭제" of a code without a drawing deletes nothing, and says so.
    click(s, u"Sp_Cancel"_s);
    click(s, u"St_Delete"_s);
    EXPECT_EQ(rowCount(u"SELECT * FROM TF_DWING_IMG"_s), 1);
    EXPECT_EQ(dialogs().texts(),
              QStringList{u"도면 테이블에 삭제할 자료가 없습니다. 코드를 확인후 작업하세요..."_s});
    dialogs().clear();
    code->setText(u"PM-10"_s);
    EXPECT_FALSE(s->sourcePicture().isNull());
    click(s, u"St_Delete"_s);
    EXPECT_EQ(rowCount(u"SELECT * FROM TF_DWING_IMG"_s), 0);
    EXPECT_TRUE(s->sourcePicture().isNull());
    // An emptied code clears the pictures and the four boxes.
    code->clear();
    EXPECT_TRUE(ed(s, u"ED_EQM_NM"_s)->text().isEmpty());
    EXPECT_TRUE(ed(s, u"ED_SPL_QTY"_s)->text().isEmpty());
    EXPECT_TRUE(dialogs().messages().isEmpty()) << dialogs().texts().join('|').toStdString();
}

TEST_F(DrawingScreen, ADamagedStoredDrawingGivesOneBox) {
    exec(u"INSERT INTO TF_DWING_IMG (DWIMG_CD, DWIMG_NM, DWIMG) VALUES ('PM-10', 'x', ?)"_s,
         {QByteArray("BM\x10\x00\x00\x00garbage that is no bitmap", 32)});
    TFDW6021_F* s = screen();
    ed(s, u"ED_EQM_CODE"_s)->setText(u"PM-10"_s);
    ASSERT_EQ(dialogs().messages().size(), 1);
    EXPECT_TRUE(lastText().startsWith(u"저장된 도면 그림을 읽을 수 없습니다."_s));
    EXPECT_TRUE(s->sourcePicture().isNull());
    // The viewer then works on an empty picture.
    s->InitBtnClick();
    EXPECT_EQ(s->viewer()->picture().size(), QSize(600, 400));
}

// Damaged pictures of every kind the reader knows end in a message, never a crash.
TEST_F(DrawingScreen, DamagedFilesOfEveryKindAreRefused) {
    const QList<QPair<QString, QByteArray>> files = {
        {u"bad.bmp"_s, QByteArray("BM\xff\xff\xff\x7f\0\0\0\0\x36\0\0\0", 14)},
        {u"bad.jpg"_s, QByteArray("\xff\xd8\xff\xe0\0\x10JFIF\0", 11)},
        {u"bad.ico"_s, QByteArray("\0\0\1\0\xff\xff", 6)},
        {u"bad.svg"_s, QByteArray("<svg xmlns='http://www.w3.org/2000/svg' width='10'")},
        {u"bad.wmf"_s, QByteArray("\xd7\xcd\xc6\x9a\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 22)},
        {u"bad.emf"_s, QByteArray(100, '\x01')},
        {u"empty.png"_s, QByteArray()},
    };
    for (const auto& [name, bytes] : files) {
        QFile f(programDir() + u"/"_s + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        QImage image;
        QString error;
        EXPECT_FALSE(DrawingStore::readFile(f.fileName(), &image, &error)) << name.toStdString();
        // In Korean like every reader's reason, never the picture library's own English.
        EXPECT_TRUE(error.contains(QRegularExpression(u"[가-힣]"_s))) << name.toStdString() << ": " << error.toStdString();
    }
}

// An SVG drawing that names files outside itself is drawn without them: a picture file by path,
// by file: URL or relative to the folder, another document, an entity of its document type.
// The pictures it carries inside are drawn.
TEST_F(DrawingScreen, SvgIsDrawnWithoutWhatItNamesOutside) {
    Hostile::OpenCanary canary;
    const QString outside = canary.picture();
    expectSvgDrawnAlone(outside, &canary);
}

// The same naming a pipe or an endless device, in a child process with a time limit: a fault
// hangs the child only.
TEST_F(DrawingScreen, SvgNamingAPipeOrDeviceNeverHangs) {
    if (Hostile::ranInChild(120000))
        return;
    Hostile::OpenCanary canary;
    expectSvgDrawnAlone(canary.pipe(), &canary);
    expectSvgDrawnAlone(u"/dev/zero"_s, nullptr);
    // A pipe chosen as the drawing file itself is refused at once.
    QImage image;
    QString error;
    EXPECT_FALSE(DrawingStore::readFile(canary.pipe(u"drawing.svg"_s), &image, &error));
    EXPECT_FALSE(error.isEmpty());
}

// Little-endian words and double words.
QByteArray words(std::initializer_list<quint32> values, int size) {
    QByteArray out;
    for (quint32 v : values)
        for (int i = 0; i < size; ++i)
            out.append(char(v >> (8 * i) & 0xFF));
    return out;
}

// The smallest metafiles that draw one rectangle, and an SVG: drawn for showing, never stored.
TEST_F(DrawingScreen, MetafilesAndSvgAreDrawn) {
    // WMF: the placeable header with its checksum, the header, a rectangle, the end.
    QByteArray placeable = words({0x9AC6CDD7u}, 4) + words({0, 0, 0, 200, 100, 1440}, 2) + words({0}, 4);
    quint16 sum = 0;
    for (int i = 0; i < 20; i += 2)
        sum ^= quint16(uchar(placeable[i]) | uchar(placeable[i + 1]) << 8);
    placeable += words({sum}, 2);
    const QByteArray wmf = placeable + words({1, 9, 0x0300}, 2) + words({19}, 4) + words({0}, 2) +
                           words({7}, 4) + words({0}, 2) + words({7}, 4) +
                           words({0x041B, 80, 150, 10, 20}, 2) + words({3}, 4) + words({0}, 2);
    // EMF: the header record, a rectangle, the end.
    const QByteArray emf =
        words({1, 88, 0, 0, 200, 100, 0, 0, 5000, 2500, 0x464D4520u, 0x10000, 88 + 24 + 20, 3}, 4) +
        words({1, 0}, 2) + words({0, 0, 0, 1024, 768, 320, 240}, 4) + words({43, 24, 10, 20, 150, 80}, 4) +
        words({14, 20, 0, 16, 20}, 4);
    const QByteArray svg = "<svg xmlns='http://www.w3.org/2000/svg' width='120' height='80'>"
                           "<rect x='10' y='10' width='50' height='30' fill='red'/></svg>";
    for (const auto& [name, bytes] :
         {std::pair{u"a.wmf"_s, wmf}, std::pair{u"a.emf"_s, emf}, std::pair{u"a.svg"_s, svg}}) {
        QFile f(programDir() + u"/"_s + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        QImage image;
        QString error;
        bool bitmap = true;
        EXPECT_TRUE(DrawingStore::readFile(f.fileName(), &image, &error, &bitmap))
            << name.toStdString() << " " << error.toStdString();
        EXPECT_FALSE(image.isNull()) << name.toStdString();
        EXPECT_FALSE(bitmap);
    }
}

// A stored 24-bit drawing, the screen opened, the bars moved with the keyboard: the display is
// the formulas' picture.
TEST_F(DrawingScreen, TheBarsRedrawTheStoredDrawing) {
    QImage drawing(600, 400, QImage::Format_RGB888);
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 600; ++x)
            drawing.setPixel(x, y, qRgb(x % 256, y % 256, (x * 7 + y * 3) % 256));
    const QString file = programDir() + u"/layout.bmp"_s;
    ASSERT_TRUE(drawing.save(file, "BMP"));
    {
        TFDW6021_F* first = screen();
        ed(first, u"ED_EQM_CODE"_s)->setText(u"PM-10"_s);
        first->StoreLayoutImage(file, u"PM-10"_s);
        Screens::closeAll();
    }
    TFDW6021_F* s = screen();
    s->resize(1000, 700);
    ed(s, u"ED_EQM_CODE"_s)->setText(u"PM-10"_s);
    const QImage source = QImage(file).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(s->sourcePicture().convertToFormat(QImage::Format_RGB32), source);

    auto* scale = child<QScrollBar>(s, u"ScaleScrollBar"_s);
    auto* rotate = child<QScrollBar>(s, u"RotateScrollBar"_s);
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(scale, Qt::Key_Right);
    QTest::keyClick(rotate, Qt::Key_PageDown);
    click(s, u"BoganButton2"_s);
    EXPECT_NE(scale->value(), 100);
    EXPECT_EQ(child<QLabel>(s, u"ScaleValueLabel"_s)->text(), QString::number(scale->value()) + u"%"_s);
    EXPECT_EQ(child<QLabel>(s, u"RotateValueLabel"_s)->text(), QString::number(rotate->value()) + u"˚"_s);
    EXPECT_GT(rotate->value(), 0);

    // The same picture through the resampler's own pieces with the view the bars give.
    QImage expected(600, 400, QImage::Format_RGB32);
    QImage src = source;
    const DrawingResample::Shifts shifts = DrawingResample::ShiftsFor(DrawingResample::ProbePixelOrder());
    DrawingResample::DrawMap(DrawingResample::RowsOf(src),
                             DrawingResample::SplitColourPlanes(DrawingResample::RowsOf(src), shifts), shifts,
                             DrawingResample::RowsOf(expected),
                             {DrawingResample::ScaleOf(scale->value()),
                              DrawingResample::AngleOf(rotate->value()),
                              DrawingResample::Interpolation::Bilinear, 300, 200});
    EXPECT_EQ(s->viewer()->picture(), expected);

    // "초   기   화": 100 %, 0°, the middle; the interpolation stays.
    click(s, u"InitBtn"_s);
    EXPECT_EQ(scale->value(), 100);
    EXPECT_EQ(rotate->value(), 0);
    QImage plain = source;
    for (int y = 0; y < 400; ++y) {
        auto* row = reinterpret_cast<quint32*>(plain.scanLine(y));
        for (int x = 0; x < 600; ++x)
            row[x] = x == 0 || y == 399 ? 0u : row[x] & 0x00FFFFFFu;
    }
    EXPECT_EQ(s->viewer()->picture(), plain);
}

// ---- outside programs ---------------------------------------------------------------------

QAction* menuAction(TFDW6021_F* s, const QString& name) {
    auto* a = s->popupMenu()->findChild<QAction*>(name);
    if (!a)
        for (QMenu* sub : s->popupMenu()->findChildren<QMenu*>())
            for (QAction* b : sub->actions())
                if (b->objectName() == name)
                    a = b;
    EXPECT_NE(a, nullptr) << name.toStdString();
    return a;
}

TEST_F(DrawingScreen, OutsideProgramsStartFromTheirStoredLinesWithoutAShell) {
    SettingsFile::writeLine(u"PaintCourse.TXT"_s, u"\"/opt/my paint/kpaint\" --new 'a b.png'"_s);
    SettingsFile::writeLine(u"CADCourse.TXT"_s, u"librecad; touch "_s + programDir() + u"/pwned"_s);
    TFDW6021_F* s = screen();
    // Saved after the screen opened: takes effect at the next opening.
    SettingsFile::writeLine(u"PaintCourse.TXT"_s, u"other"_s);

    menuAction(s, u"PaintLoad"_s)->trigger();
    ASSERT_EQ(shell().calls.size(), 1);
    EXPECT_EQ(shell().calls[0].kind, u"watch"_s);
    EXPECT_EQ(shell().calls[0].target, u"/opt/my paint/kpaint"_s);
    EXPECT_EQ(shell().calls[0].args, (QStringList{u"--new"_s, u"'a"_s, u"b.png'"_s}));
    menuAction(s, u"CADLoad"_s)->trigger();
    EXPECT_EQ(shell().calls[1].target, u"librecad;"_s);
    EXPECT_EQ(shell().calls[1].args, (QStringList{u"touch"_s, programDir() + u"/pwned"_s}));

    // No PDF line: nothing started, nothing shown.
    menuAction(s, u"PDFLoad"_s)->trigger();
    EXPECT_EQ(shell().calls.size(), 2);
    EXPECT_EQ(s->lastExitCode(), -1);
    // The drawing viewer, not waited for.
    menuAction(s, u"Mn003"_s)->trigger();
    EXPECT_EQ(shell().calls[2].kind, u"start"_s);
    EXPECT_TRUE(shell().calls[2].target.endsWith(u"/Drovix/Drovix"_s));
    EXPECT_TRUE(dialogs().messages().isEmpty());
}

TEST(OutsideProgramLines, SplitLikeACommandLine) {
    struct Case {
        QString line, program;
        QStringList args;
    };
    const QList<Case> cases = {
        {u"kolourpaint"_s, u"kolourpaint"_s, {}},
        {u"  okular --page 2  "_s, u"okular"_s, {u"--page"_s, u"2"_s}},
        {u"\"/opt/Libre CAD/librecad\" a"_s, u"/opt/Libre CAD/librecad"_s, {u"a"_s}},
        {u"evince $(rm -rf ~) | cat"_s, u"evince"_s, {u"$(rm"_s, u"-rf"_s, u"~)"_s, u"|"_s, u"cat"_s}},
    };
    for (const Case& c : cases) {
        QString program;
        QStringList args;
        EXPECT_TRUE(OutsidePrograms::SplitCommandLine(c.line, &program, &args)) << c.line.toStdString();
        EXPECT_EQ(program, c.program);
        EXPECT_EQ(args, c.args);
    }
    QString program;
    QStringList args;
    EXPECT_FALSE(OutsidePrograms::SplitCommandLine(u"   "_s, &program, &args));
}

// With the desktop's own starter: the program runs while the event loop goes on; a line of
// shell syntax creates nothing; a missing program gives -1 and no box.
TEST_F(DrawingScreen, AProgramRunsWhileTheScreenGoesOn) {
    Shell::install(std::make_unique<Shell::DesktopShell>());
    SettingsFile::writeLine(u"PaintCourse.TXT"_s, u"/bin/sleep 0.4"_s);
    SettingsFile::writeLine(u"PNTCourse.TXT"_s, u"/bin/echo hi > "_s + programDir() + u"/made.txt"_s);
    SettingsFile::writeLine(u"CADCourse.TXT"_s, programDir() + u"/no-such-program"_s);
    TFDW6021_F* s = screen();

    int ticks = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] { ++ticks; });
    tick.start(20);
    menuAction(s, u"PaintLoad"_s)->trigger();
    EXPECT_TRUE(s->programRunning());
    const auto ended = [s] { return !s->programRunning(); };
    ASSERT_TRUE(TestSupport::eventsUntil(ended));
    EXPECT_EQ(s->lastExitCode(), 0);
    EXPECT_GE(ticks, 1); // the screen's own timers ran while the program did

    menuAction(s, u"PNTLoad"_s)->trigger();
    ASSERT_TRUE(TestSupport::eventsUntil(ended));
    EXPECT_EQ(s->lastExitCode(), 0);
    EXPECT_FALSE(QFile::exists(programDir() + u"/made.txt"_s));

    menuAction(s, u"CADLoad"_s)->trigger();
    ASSERT_TRUE(TestSupport::eventsUntil(ended));
    EXPECT_EQ(s->lastExitCode(), -1);
    EXPECT_TRUE(dialogs().messages().isEmpty());
}

} // namespace
