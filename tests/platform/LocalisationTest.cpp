/*
 * Installs the program's Korean localisation and checks what real Qt widgets then show: button
 * texts, calendar names, substituted fonts and the columns of the file dialog. The widgets are
 * created after the installation and their inner parts are found by type or by Qt's own object
 * names. Each test ends by putting the default locale back to C, because that default is shared by
 * the whole process and would colour later tests.
 */
#include "platform/Localisation.h"

#include <QCalendarWidget>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTranslator>
#include <QTreeView>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// Qt's own boxes and calendars speak Korean and the named faces map to one installed family each.
TEST(LocalisationTest, QtBoxesCalendarAndFacesAreKorean) {
    ASSERT_TRUE(Localisation::install()) << "qt6-translations-l10n is missing";

    QMessageBox box;
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Ok | QMessageBox::Cancel);
    EXPECT_TRUE(box.button(QMessageBox::Yes)->text().startsWith(u"예"_s)) << box.button(QMessageBox::Yes)->text().toStdString();
    EXPECT_TRUE(box.button(QMessageBox::No)->text().startsWith(u"아니"_s)) << box.button(QMessageBox::No)->text().toStdString();
    EXPECT_TRUE(box.button(QMessageBox::Cancel)->text().startsWith(u"취소"_s));

    QCalendarWidget calendar;
    calendar.setSelectedDate(QDate(2026, 12, 14));
    calendar.show();
    // This object name is internal to Qt's calendar; the assertion below stops the test before a
    // null button is used.
    auto* month = calendar.findChild<QToolButton*>(u"qt_calendar_monthbutton"_s);
    ASSERT_TRUE(month);
    EXPECT_EQ(month->text(), u"12월"_s);
    // The weekday names are in row 0 of the calendar's inner table, which can also hold a week
    // number column, so the row is gathered and searched instead of compared by position.
    QAbstractItemModel* days = calendar.findChild<QTableView*>()->model();
    QStringList header;
    for (int c = 0; c < days->columnCount(); ++c)
        header << days->index(0, c).data().toString();
    EXPECT_TRUE(header.contains(u"일"_s) && header.contains(u"월"_s)) << header.join(u' ').toStdString();

    const std::pair<const char16_t*, const char*> faces[] = {
        {u"굴림", "NanumGothic"}, {u"돋움", "NanumGothic"}, {u"굴림체", "NanumGothicCoding"},
        {u"바탕", "NanumMyeongjo"}, {u"HY동녘B", "NanumGothicExtraBold"},
    };
    for (const auto& [face, family] : faces) {
        EXPECT_EQ(Localisation::substituteFor(QString::fromUtf16(face)), QLatin1String(family));
        const QString used = QFontInfo(QFont(QString::fromUtf16(face))).family();
        // Eleven letters are the length of "NanumGothic", so the Coding and ExtraBold families
        // need to match only in that stem, while the line above checks the full substitute name.
        EXPECT_TRUE(used.startsWith(QLatin1String(family).left(11))) << used.toStdString();
    }
    // Latin text of a Korean face stays in the same family.
    QFont gulim(u"굴림"_s);
    EXPECT_EQ(QFontInfo(gulim).family(), QFontInfo(QFont(u"돋움"_s)).family());
    QLocale::setDefault(QLocale::c());
}

// The program's file dialog lists a folder as "폴더" in its 형식 column and writes its dates as the
// screens do, whatever the desktop's language.
TEST(LocalisationTest, FileDialogTypesAndDatesAreKorean) {
    ASSERT_TRUE(Localisation::install());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkdir(u"자료"_s));
    QFile file(dir.filePath(u"목록.txt"_s));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const QDateTime stamp(QDate(2025, 12, 16), QTime(9, 5));
    {
        // setFileTime needs an open file. The inner scope closes it again before the dialog lists
        // the folder, so the stamp is settled by then.
        QFile touched(dir.filePath(u"목록.txt"_s));
        ASSERT_TRUE(touched.open(QIODevice::ReadWrite));
        ASSERT_TRUE(touched.setFileTime(stamp, QFileDevice::FileModificationTime));
    }

    QFileDialog dialog(nullptr, u"열기"_s, dir.path());
    Localisation::prepareFileDialog(&dialog);
    auto* files = dialog.findChild<QFileSystemModel*>();
    ASSERT_TRUE(files);
    // The spy is connected before the directory is set and the dialog shown, so a load that
    // finishes early is still recorded.
    QSignalSpy loaded(files, &QFileSystemModel::directoryLoaded);
    dialog.setDirectory(dir.path());
    dialog.show();
    auto* list = dialog.findChild<QTreeView*>(u"treeView"_s);
    ASSERT_TRUE(list);
    // Rows are looked up in the view's own model and under its root index, because the view may
    // show them through a proxy with an order of its own.
    QAbstractItemModel* shown = list->model();
    // Gives the row of a name in column 0, or -1 while it is not listed. Rows can move as entries
    // arrive, so the position is asked for anew at each use.
    auto rowOf = [&](const QString& name) {
        for (int r = 0; r < shown->rowCount(list->rootIndex()); ++r)
            if (shown->index(r, 0, list->rootIndex()).data().toString() == name)
                return r;
        return -1;
    };
    // The folder is read on a thread of the model's: waited for by its signal, not by time.
    while (rowOf(u"자료"_s) < 0 || rowOf(u"목록.txt"_s) < 0)
        ASSERT_TRUE(loaded.wait(10000));
    // Column 2 is the type and column 3 the modification date; column 0 holds the name and column
    // 1 the size.
    const QModelIndex folder = shown->index(rowOf(u"자료"_s), 2, list->rootIndex());
    EXPECT_EQ(folder.data().toString(), u"폴더"_s);
    const QModelIndex date = shown->index(rowOf(u"목록.txt"_s), 3, list->rootIndex());
    EXPECT_EQ(date.data().toString(), u"2025-12-16 09:05"_s);
    EXPECT_EQ(shown->headerData(2, Qt::Horizontal).toString(), u"형식"_s);
    dialog.close();
    QLocale::setDefault(QLocale::c());
}
