#include "MainWindowFixture.h"

#include "common/base/Company.h"
#include "common/base/Session.h"
#include "platform/AppSettings.h"
#include "platform/Jpeg.h"
#include "platform/Paths.h"
#include "platform/Registry.h"
#include "platform/SettingsFile.h"
#include "shell/ClientMode.h"
#include "shell/LOGO.h"
#include "shell/LogoCH.h"
#include "shell/MainWindowHooks.h"
#include "shell/Notices.h"
#include "shell/ProgramIcon.h"
#include "shell/ZovekApplication.h"
#include "support/Hostile.h"
#include "support/SmallDisk.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMdiArea>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTreeWidget>
#include <QWindow>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

using StartTest = MainWindowFixture;

TEST_F(StartTest, ClientModePointsTheDataSource) {
    const QString fixed = Paths::fixedDatabasePath();
    struct Case {
        const char* mode;
        const char* ip;
        const char* server;
        QString expected; // empty: left unchanged
    } cases[] = {
        {"FALSE", "", "", fixed},
        {"TRUE", "203.0.113.5", "", "203.0.113.5:" + fixed},
        {"TRUE", "203.0.113.5", "db.example", "db.example:" + fixed},
        {"TRUE", "", "", ""}, // no address: nowhere to point
        // A reply that is no host name or address never becomes the host.
        {"TRUE", "evil:/etc/passwd", "", ""},
        {"TRUE", "<html>503</html>", "", ""},
        {"TRUE", "203.0.113.5\n/tmp/x", "", ""},
        {"TRUE", "2001:db8::1", "", "2001:db8::1:" + fixed},
        {"TRUE", "203.0.113.5", "db host", ""},
        {"true", "203.0.113.5", "", ""},
        {"", "203.0.113.5", "", ""},
    };
    for (const Case& c : cases) {
        AppSettings::setValue(AppSettings::DbServer, c.server);
        EXPECT_EQ(ClientMode::dsnTarget(c.mode, c.ip), c.expected) << c.mode << " " << c.ip;
    }
    AppSettings::setValue(AppSettings::DbServer, "");

    // At start-up: the mode file is read, "/ip" is asked for, and the data source follows.
    SettingsFile::writeLine(ClientMode::FileName, "FALSE");
    m_publicIp = "198.51.100.7";
    TZOVEK_F* w = openMainWindow();
    ASSERT_EQ(m_requests.size(), 1);
    EXPECT_EQ(m_requests[0].path(), "/ip");
    EXPECT_EQ(w->False_Oh->text(), "FALSE");
    EXPECT_EQ(w->Ed_IPAddr->text(), "198.51.100.7");
    EXPECT_EQ(Registry::value(TDM::DsnKey, "Dbname"), fixed);
    EXPECT_EQ(w->Ed_Server->text(), fixed);
}

// Without network the address is empty and the start goes on to the locked window.
// The notice alarm's settings are in the left panel: a sound can be chosen and the period
// changed there, also before a login.
TEST_F(StartTest, AlarmSettingsAreInTheLeftPanel) {
    TZOVEK_F* w = openMainWindow();
    auto* sound = w->pnl1->findChild<QComboBox*>("CB_WMP");
    auto* period = w->pnl1->findChild<QComboBox*>("CB_Mot_Time");
    ASSERT_TRUE(sound && period);
    EXPECT_TRUE(sound->isVisible() && period->isVisible());
    EXPECT_EQ(period->currentText(), "1시간");
    sound->setCurrentText("WMP1");
    EXPECT_EQ(Notices::alarmSound(), "WMP1");
    period->setFocus();
    QTest::keyClick(period, Qt::Key_Home); // 10분
    EXPECT_EQ(period->currentText(), "10분");
    EXPECT_EQ(Notices::alarm().intervalMs(), 600000);
    // The window and the tray carry the program's own icon.
    EXPECT_FALSE(w->windowIcon().isNull());
    EXPECT_FALSE(w->TrayIcon->icon().isNull());
    // At each of its sizes, the picture the letter drawn with the font gives.
    for (const int side : {16, 32, 48, 64}) {
        const QImage shown = w->windowIcon().pixmap(side, side).toImage().convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(shown, drawnProgramIcon(side).toImage().convertToFormat(QImage::Format_ARGB32)) << side;
    }
}

TEST_F(StartTest, StartWithoutNetworkStillLocksAndBuildsTheTree) {
    SettingsFile::writeLine(ClientMode::FileName, "TRUE");
    m_publicIp.clear();
    TZOVEK_F* w = openMainWindow();
    EXPECT_EQ(w->Ed_IPAddr->text(), "");
    EXPECT_TRUE(Registry::value(TDM::DsnKey, "Dbname").isEmpty() ||
                Registry::value(TDM::DsnKey, "Dbname") == Paths::databaseFile());
    EXPECT_EQ(w->TreeView1->topLevelItemCount(), 12);
    EXPECT_FALSE(w->TreeView1->isEnabled());
    EXPECT_TRUE(QDir(Paths::dataDir()).exists());
}

TEST_F(StartTest, TitleIsAskedOnceAndKept) {
    dialogs().inputAnswers.enqueue(QStringLiteral("시설관리"));
    openMainWindow();
    // (a maximised child window adds its own caption after the frame's)
    EXPECT_TRUE(m_window->windowTitle().startsWith("시설관리 (ZOVEK)"));
    EXPECT_EQ(Registry::value("\\Software\\ZOVEK\\ProgramTitle", "ProgramTitle"), "시설관리 (ZOVEK)");
    m_window.reset();
    Screens::closeAll();
    dialogs().clear();
    openMainWindow();
    EXPECT_TRUE(m_window->windowTitle().startsWith("시설관리 (ZOVEK)"));
    for (const auto& r : dialogs().records)
        EXPECT_NE(r.kind, "input");
}

// As the program shows its window: the show steps, and the first start's box for the program's
// name among them, run once the window is on the screen, never over a window not yet drawn.
TEST_F(StartTest, ShowStepsOfTheProgramComeOverAWindowOnTheScreen) {
    bool visibleAtSteps = false, exposedAtSteps = false;
    int shown = 0;
    MainWindowHooks::onShow().push_back([&] {
        ++shown;
        visibleAtSteps = m_window->isVisible();
        exposedAtSteps = m_window->windowHandle() && m_window->windowHandle()->isExposed();
    });
    dialogs().inputAnswers.enqueue(QStringLiteral("시설관리"));
    m_window = std::make_unique<TZOVEK_F>();
    m_window->showStepsOnceShown(true);
    m_window->show();
    EXPECT_EQ(shown, 0);
    EXPECT_TRUE(dialogs().records.isEmpty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown > 0; }, 60000));
    MainWindowHooks::onShow().pop_back();
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(visibleAtSteps);
    EXPECT_TRUE(exposedAtSteps);
    ASSERT_FALSE(dialogs().records.isEmpty());
    EXPECT_EQ(dialogs().records.first().kind, "input");
    EXPECT_TRUE(m_window->windowTitle().startsWith("시설관리 (ZOVEK)"));
}

TEST_F(StartTest, ClosingAsksAndReturnFromTrayLocksAgain) {
    addOperator("cho", "pw", "1");
    TZOVEK_F* w = openMainWindow();
    QSignalSpy closed(w, &TZOVEK_F::closed);
    dialogs().answers.enqueue(Dialogs::Cancel);
    w->action("EXIT_MNU")->trigger();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(closed.count(), 0);
    const auto box = dialogs().messages().last();
    EXPECT_EQ(box.text, "종료 하시겠습니까?");
    EXPECT_EQ(box.caption, "종료 상자");
    EXPECT_EQ(box.buttons, Dialogs::Ok | Dialogs::Cancel);

    login("cho", "pw");
    ASSERT_TRUE(w->TreeView1->isEnabled());
    w->MinExitClick();
    EXPECT_FALSE(w->isVisible());
    w->Setup1Click();
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->TreeView1->isEnabled());
    EXPECT_FALSE(Session::isLoggedIn());
    EXPECT_TRUE(Screens::find("TLOGOForm"));

    dialogs().answers.enqueue(Dialogs::Ok);
    w->EXIT_MNUClick();
    EXPECT_EQ(closed.count(), 1);
    EXPECT_FALSE(w->isVisible());
}

TEST_F(StartTest, HooksRunOnShowAndEverySecondWithTheInjectedClock) {
    int shown = 0;
    QList<QDateTime> ticks;
    MainWindowHooks::onShow().push_back([&] { ++shown; });
    MainWindowHooks::onSecondTick().push_back([&](const QDateTime& t) { ticks << t; });
    TZOVEK_F* w = openMainWindow();
    w->Timer1Timer();
    MainWindowHooks::onShow().pop_back();
    MainWindowHooks::onSecondTick().pop_back();
    EXPECT_EQ(shown, 1);
    ASSERT_EQ(ticks.size(), 1);
    EXPECT_EQ(ticks[0], QDateTime(QDate(2026, 3, 2), QTime(10, 15, 0)));
    EXPECT_EQ(w->Sys_Time->text(), "10:15:00");
}

TEST_F(StartTest, UncaughtErrorsAreShownInTheProgramWideBox) {
    ZovekApplication::showUncaught(std::make_exception_ptr(DbError("디스크가 가득 찼습니다")));
    ASSERT_EQ(dialogs().messages().size(), 1);
    EXPECT_EQ(dialogs().messages()[0].text, "디스크가 가득 찼습니다");
    EXPECT_EQ(dialogs().messages()[0].caption, "알림");
    EXPECT_EQ(dialogs().messages()[0].icon, Dialogs::Icon::Information);
}

TEST_F(StartTest, LogoTextsGetTheirDefaultsAndTheDialogSavesThem) {
    openMainWindow();
    auto* logo = Screens::find<TLOGOForm>();
    ASSERT_TRUE(logo);
    const QStringList lines = SettingsFile::readLines(TLOGOForm::LogoTextFile);
    ASSERT_EQ(lines.size(), 24);
    EXPECT_EQ(lines[0], "0000");
    EXPECT_EQ(lines[4], "Edit4=Ver 2.0");
    EXPECT_EQ(logo->Label3->text(), "Ver 2.0");
    EXPECT_EQ(logo->Label1->text(), TLOGOForm::productTitle());

    TLogoCH_F dlg;
    EXPECT_EQ(dlg.field(16)->text(), "clAqua");
    dlg.field(2)->clear();
    dlg.field(4)->setText("Ver 3.1");
    dlg.field(7)->setText("열둘"); // not a number: reported, the rest applied
    dialogs().clear();
    dlg.Btn_SaveClick();
    EXPECT_EQ(SettingsFile::readValue(TLOGOForm::LogoTextFile, "Edit2"), TLOGOForm::productTitle());
    EXPECT_EQ(logo->Label3->text(), "Ver 3.1");
    EXPECT_EQ(dialogs().texts().size(), 1);
    EXPECT_TRUE(dlg.field(4)->text().isEmpty());

    struct Case {
        const char* text;
        bool ok;
        QColor color;
    } colors[] = {{"clAqua", true, QColor(0, 255, 255)}, {"$000000FF", true, QColor(255, 0, 0)},
                  {"255", true, QColor(255, 0, 0)},     {"blau", false, {}}};
    for (const Case& c : colors) {
        QColor got;
        EXPECT_EQ(parseLogoColor(c.text, &got), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(got, c.color) << c.text;
        }
    }
    EXPECT_EQ(logoColorName(QColor(0, 255, 255)), "clAqua");
    EXPECT_EQ(logoColorName(QColor(1, 2, 3)), "$00030201");
}

// A logo file that holds every value is what the screen shows, and it stays as it is: the start
// does not write it again (and wait for the disk). A value missing is given its default and the
// file written whole. A font the system has comes first; one it lacks leaves NanumGothic alone.
// Loading the logo's fonts ahead reads the file and never writes it, not even a missing one.
TEST_F(StartTest, ACompleteLogoFileIsShownAndLeftAsItIs) {
    QByteArray complete;
    const QMap<QString, QString> given{{"Edit4", "Ver 9.9"}, {"Edit6", "No Such Font 9"}, {"Edit8", "DejaVu Sans"}};
    for (const auto& [key, value] : TLOGOForm::defaults())
        complete += (key + u'=' + given.value(key, value)).toUtf8() + '\n';
    const QString file = SettingsFile::path(TLOGOForm::LogoTextFile);
    const auto write = [&file](const QByteArray& bytes) {
        QFile f(file);
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    };
    const auto read = [&file] {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    ASSERT_TRUE(write(complete));
    {
        TLOGOForm logo;
        EXPECT_EQ(logo.Label3->text(), "Ver 9.9");
        EXPECT_EQ(logo.Label1->text(), TLOGOForm::productTitle());
        EXPECT_EQ(logo.Label7->font().families(), QStringList{"NanumGothic"});
        EXPECT_EQ(logo.Label1->font().families(), QStringList({"DejaVu Sans", "NanumGothic"}));
    }
    EXPECT_EQ(read(), complete);

    QByteArray lacking = complete;
    lacking.replace("Edit23=200\n", "");
    ASSERT_TRUE(write(lacking));
    // The fonts loaded ahead of the logo (while a start is still checked) write nothing.
    TLOGOForm::loadFonts();
    EXPECT_EQ(read(), lacking);
    { TLOGOForm logo; }
    EXPECT_TRUE(read().endsWith("Edit23=200\r\n"));
    EXPECT_EQ(SettingsFile::readValue(TLOGOForm::LogoTextFile, "Edit4"), "Ver 9.9");
    ASSERT_TRUE(QFile::remove(file));
    TLOGOForm::loadFonts();
    EXPECT_FALSE(QFile::exists(file));
}

// The logo screen shows the company record the reports print at their foot, and its note,
// titles and versions fit a window at its first size; given room they keep the file's sizes.
TEST_F(StartTest, LogoShowsTheReportsCompanyAndFitsTheWindow) {
    exec("INSERT INTO TF_EPM_PS (EPM_CD, EPM_PRC, TEL_NO, COPYRI) VALUES ('B', '둘째회사', '02-2', '(C) 둘째')");
    exec("INSERT INTO TF_EPM_PS (EPM_CD, EPM_PRC, TEL_NO, COPYRI) VALUES ('A', '첫째회사', '02-1', '(C) 첫째')");
    TZOVEK_F* w = openMainWindow();
    auto* logo = Screens::find<TLOGOForm>();
    ASSERT_TRUE(logo);
    EXPECT_EQ(CompanyName(), "첫째회사");
    EXPECT_TRUE(logo->Panel2->text().contains(" 첫째회사 TEL : 02-1 "));
    EXPECT_EQ(logo->Label6->text(), "(C) 첫째");

    const QList<QLabel*> texts = {logo->Label7, logo->Label1, logo->Label2, logo->Label3, logo->Label4};
    w->setWindowState(Qt::WindowNoState);
    for (const QSize size : {QSize(1024, 700), QSize(2600, 1400)}) {
        SCOPED_TRACE(size.width());
        w->resize(size);
        QApplication::processEvents();
        for (QLabel* l : texts) {
            EXPECT_LE(l->geometry().right(), logo->Image1->width()) << l->objectName().toStdString();
            EXPECT_GE(l->width(), l->sizeHint().width()) << l->objectName().toStdString();
        }
        EXPECT_EQ(logo->Label1->font().pointSize() == 60, size.width() > 2000);
    }
    EXPECT_EQ(logo->Label7->font().pointSize(), 12);
}

// The texts fitted ahead of the logo, as a start does while it waits for the engine, are placed
// and sized exactly as the logo fits them itself at that width; fitted for another width, or from
// other texts, they are not taken and the logo fits its own.
TEST_F(StartTest, LogoTextsFittedAheadAreTheLogosOwnFit) {
    const auto fitted = [](int width) {
        TLOGOForm logo;
        logo.resize(width, 600);
        logo.show();
        QApplication::processEvents();
        QStringList out;
        for (const QLabel* l : {logo.Label7, logo.Label1, logo.Label2, logo.Label3, logo.Label4})
            out << l->objectName() + u' ' + QString::number(l->font().pointSizeF()) + u' ' +
                       QString::number(l->x()) + u',' + QString::number(l->y()) + u' ' +
                       QString::number(l->width()) + u'x' + QString::number(l->height());
        return out.join(u'\n').toStdString();
    };
    const auto setNote = [](const QString& note) {
        QStringList lines = SettingsFile::readLines(TLOGOForm::LogoTextFile);
        lines.removeIf([](const QString& l) { return l.startsWith("Edit1="); });
        lines << "Edit1=" + note;
        return SettingsFile::writeLines(TLOGOForm::LogoTextFile, lines);
    };
    struct Case {
        int width, aheadFor;
        QString note, noteAhead; // the note the logo shows, and the one the fit ahead was made from
    } cases[] = {{800, 800, "", ""}, {1300, 1300, "", ""}, {1300, 1000, "", ""}, {900, 900, "짧은 안내", "다른 안내"}};
    const QString defaultNote = TLOGOForm::defaults().first().second;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        const QString note = c.note.isEmpty() ? defaultNote : c.note;
        TLOGOForm::prepareFit(5000); // nothing fitted ahead for the widths below
        ASSERT_TRUE(setNote(note));
        const std::string own = fitted(c.width);
        ASSERT_TRUE(setNote(c.noteAhead.isEmpty() ? note : c.noteAhead));
        TLOGOForm::prepareFit(c.aheadFor);
        ASSERT_TRUE(setNote(note));
        EXPECT_EQ(fitted(c.width), own);
    }
}

// The pictures beside the program and the one called up for the mark are read within the picture
// store's bounds. A damaged file, a drawing that names files of its own, a picture of too many
// pixels or a pipe shows nothing and is told, never hangs (run in a child process, so that a fault
// hangs the child only); beside the program it is told once a run, after the showing that met it.
// A whole picture is shown, and a mark whose file was deleted is gone at the next showing.
TEST_F(StartTest, LogoPicturesAreReadWithinBoundsAndWhatCannotBeReadIsTold) {
    if (Hostile::ranInChild(240000))
        return;
    const QDir dir(programDir());
    const auto write = [&dir](const QString& name, const QString& kind) {
        const QString path = dir.filePath(name);
        QFile::remove(path);
        if (kind == u"jpg"_s || kind == u"wide"_s) {
            QImage img(40, 30, QImage::Format_RGB32);
            img.fill(Qt::red);
            EXPECT_TRUE(Jpeg::encodeFile(img, path));
            if (kind == u"wide"_s) { // the same picture whose frame header claims 20000 x 20000 pixels
                QFile f(path);
                EXPECT_TRUE(f.open(QIODevice::ReadWrite));
                QByteArray bytes = f.readAll();
                const qsizetype frame = bytes.indexOf("\xFF\xC0");
                EXPECT_GT(frame, 0);
                if (frame > 0)
                    bytes.replace(frame + 5, 4, QByteArray::fromHex("4e204e20"));
                f.seek(0);
                f.write(bytes);
            }
        } else if (kind == u"pipe"_s) {
            EXPECT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else {
            QFile f(path);
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            if (kind == u"bad"_s)
                f.write(QByteArray("\xFF\xD8\xFF\xE0 this is no picture at all", 30));
            else if (kind == u"svg"_s)
                f.write("<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' "
                        "width='40' height='30'><image width='40' height='30' xlink:href='/etc/hostname'/></svg>");
        }
        return path;
    };
    struct Case {
        QString kind;
        QString reason; // what the box says of the file; empty: the picture is shown
    } cases[] = {
        {u"jpg"_s, {}},
        {u"bad"_s, u"JPEG 그림을 읽을 수 없습니다. 손상되었거나 잘린 파일입니다."_s},
        {u"svg"_s, u"알 수 없는 그림 파일 형식입니다."_s},
        {u"wide"_s, u"그림이 너무 큽니다"_s},
        {u"pipe"_s, u"그림 파일을 열 수 없습니다."_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind.toStdString());
        const QString logoFile = write(u"LOGO.JPG"_s, c.kind);
        dialogs().clear();
        TLOGOForm logo;
        logo.show();
        QApplication::processEvents(); // the showing, then its box
        EXPECT_EQ(logo.Image1->pixmap().isNull(), !c.reason.isEmpty());
        const QStringList boxes = dialogs().texts();
        if (c.reason.isEmpty()) {
            EXPECT_TRUE(boxes.isEmpty());
        } else {
            ASSERT_EQ(boxes.size(), 1);
            EXPECT_TRUE(boxes[0].startsWith(u"로고 그림 파일을 읽을 수 없습니다.\n"_s + logoFile + u'\n'))
                << boxes[0].toStdString();
            EXPECT_TRUE(boxes[0].contains(c.reason)) << boxes[0].toStdString();
            // The box speaks Korean: the picture library's own words go to the log.
            EXPECT_FALSE(QString(boxes[0]).remove(logoFile).contains(QRegularExpression(u"[A-Za-z]{5,}"_s)))
                << boxes[0].toStdString();
            // The same file at the next showing shows nothing and says nothing more.
            logo.hide();
            QApplication::processEvents();
            logo.show();
            QApplication::processEvents();
            EXPECT_TRUE(logo.Image1->pixmap().isNull());
            EXPECT_EQ(dialogs().texts().size(), 1);
        }

        // "호출" with the same file, over a mark called up before: a whole picture takes its
        // place, one that cannot be read leaves it as it was.
        dialogs().fileAnswers << write(u"mark.jpg"_s, u"jpg"_s);
        logo.callUpMark();
        ASSERT_EQ(logo.Image2->pixmap().size(), QSize(40, 30));
        const qint64 before = logo.Image2->pixmap().cacheKey();
        dialogs().clear();
        dialogs().fileAnswers << logoFile;
        logo.callUpMark();
        if (c.reason.isEmpty()) {
            EXPECT_NE(logo.Image2->pixmap().cacheKey(), before);
            EXPECT_EQ(logo.Image2->pixmap().size(), QSize(40, 30));
            EXPECT_TRUE(dialogs().texts().isEmpty());
        } else {
            EXPECT_EQ(logo.Image2->pixmap().cacheKey(), before);
            ASSERT_EQ(dialogs().texts().size(), 1);
            EXPECT_TRUE(dialogs().texts()[0].startsWith(u"회사로고 이미지 파일을 읽을 수 없습니다.\n"_s + logoFile))
                << dialogs().texts()[0].toStdString();
            EXPECT_TRUE(dialogs().texts()[0].contains(c.reason)) << dialogs().texts()[0].toStdString();
        }
    }
    QFile::remove(dir.filePath(u"LOGO.JPG"_s));

    // The saved mark is shown at each showing; once its file is deleted, it is gone at the next.
    write(u"Make.JPG"_s, u"jpg"_s);
    TLOGOForm logo;
    logo.show();
    QApplication::processEvents();
    EXPECT_EQ(logo.Image2->pixmap().size(), QSize(40, 30));
    ASSERT_TRUE(QFile::remove(dir.filePath(u"Make.JPG"_s)));
    logo.hide();
    QApplication::processEvents();
    logo.show();
    QApplication::processEvents();
    EXPECT_TRUE(logo.Image2->pixmap().isNull());
}

// "저장" of the mark writes its picture whole or not at all: a save the disk refuses leaves the
// file that was there, and says so.
TEST_F(StartTest, TheMarkIsSavedWholeOrNotAtAll) {
    const QString folder = programDir() + u"/small"_s;
    SmallDisk disk(folder);
    if (!disk.available())
        GTEST_SKIP() << "mounting a small disk needs root";
    QImage img(40, 30, QImage::Format_RGB32);
    img.fill(Qt::blue);
    const QString picked = programDir() + u"/picked.jpg"_s;
    ASSERT_TRUE(Jpeg::encodeFile(img, picked));
    TLOGOForm logo;
    logo.show();
    QApplication::processEvents();
    dialogs().fileAnswers << picked;
    logo.callUpMark();
    ASSERT_EQ(logo.Image2->pixmap().size(), QSize(40, 30));

    // Elsewhere the mark is written and reads back as the picture it shows.
    const QString saved = programDir() + u"/saved.jpg"_s;
    dialogs().fileAnswers << saved;
    logo.saveMark();
    EXPECT_TRUE(dialogs().texts().isEmpty());
    EXPECT_EQ(QImage(saved).size(), QSize(40, 30));

    const QString kept = folder + u"/Make.JPG"_s;
    {
        QFile f(kept);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("keep");
    }
    ASSERT_TRUE(disk.fill());
    dialogs().fileAnswers << kept;
    logo.saveMark();
    EXPECT_EQ(dialogs().texts(), QStringList{u"회사로고 이미지를 저장할 수 없습니다."_s});
    QFile f(kept);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("keep"));
}

// The main window after a login, with its Korean texts rendered, kept beside the tests.
TEST_F(StartTest, ScreenshotAfterLogin) {
    ASSERT_TRUE(QFontDatabase::families().contains("NanumGothic"));
    QFont font("NanumGothic", 10);
    QApplication::setFont(font);
    EXPECT_TRUE(QFontMetrics(font).inFont(QChar(u'에')));
    addOperator("admin", "pw", "1");
    TZOVEK_F* w = openMainWindow();
    w->setWindowState(Qt::WindowNoState);
    w->resize(1280, 800);
    login("admin", "pw");
    w->TreeView1->expandAll();
    QApplication::processEvents();
    const QString file = QCoreApplication::applicationDirPath() + "/MainWindow.png";
    ASSERT_TRUE(w->grab().save(file));
    EXPECT_GT(QFileInfo(file).size(), 10000);
}
