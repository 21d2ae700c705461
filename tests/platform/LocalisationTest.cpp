#include "platform/Localisation.h"

#include <QCalendarWidget>
#include <QFontInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QTranslator>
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
    auto* month = calendar.findChild<QToolButton*>(u"qt_calendar_monthbutton"_s);
    ASSERT_TRUE(month);
    EXPECT_EQ(month->text(), u"12월"_s);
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
        EXPECT_TRUE(used.startsWith(QLatin1String(family).left(11))) << used.toStdString();
    }
    // Latin text of a Korean face stays in the same family.
    QFont gulim(u"굴림"_s);
    EXPECT_EQ(QFontInfo(gulim).family(), QFontInfo(QFont(u"돋움"_s)).family());
    QLocale::setDefault(QLocale::c());
}
