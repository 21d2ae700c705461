// The diary's energy panel: the readings of the day, the day before and the month by kind, the
// stored diaries when the diary's database holds no readings, and a database that lacks a table
// or cannot be opened.
#include "DiaryTesting.h"
#include "platform/AppSettings.h"

#include <QButtonGroup>
#include <QDir>
#include <QFile>
#include <QRadioButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace {

class EnergyPanelTest : public DiaryFixture {
protected:
    // The panel's column (0 previous day, 1 day, 2 month) as shown, kind by kind.
    QStringList shown(int which) const {
        QStringList out;
        for (int k = 0; k < Energy::KindCount; ++k)
            out << s->energy()->edit(EnergyPanel::Which(which), k)->text();
        return out;
    }
    int source() const { return w<QWidget>("ENG_USAGE")->findChildren<QRadioButton*>().at(1)->isChecked() ? 1 : 0; }
    // A second database beside the program: a copy of a new database without the given table.
    void secondDatabase(const QString& dropped) {
        QDir(programDir()).mkpath(u"Data"_s);
        const QString file = programDir() + u"/Data/KAMBRIN.FDB"_s;
        ASSERT_TRUE(QFile::copy(TestSupport::pristineDatabase(), file));
        QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(u"QIBASE"_s, u"second"_s);
            db.setDatabaseName(file);
            db.setUserName(AppSettings::value(AppSettings::DbUser));
            db.setPassword(AppSettings::value(AppSettings::DbPassword));
            ASSERT_TRUE(db.open()) << db.lastError().text().toStdString();
            QSqlQuery q(db);
            ASSERT_TRUE(q.exec(u"DROP TABLE "_s + dropped)) << q.lastError().text().toStdString();
            db.close();
        }
        QSqlDatabase::removeDatabase(u"second"_s);
        AppSettings::setValue(AppSettings::DiarySourceDb, u"Data/KAMBRIN.FDB"_s);
    }
};

TEST_F(EnergyPanelTest, ReadingsOfTheDayTheDayBeforeAndTheMonth) {
    const QDate day(2024, 3, 1), before(2024, 2, 29), later(2024, 3, 20);
    // code, day, quantity
    const QList<std::tuple<QString, QDate, QString>> readings{
        {u"GAS-01"_s, day, u"12.50"_s},   {u"GAS-02"_s, day, u"0.10"_s},   {u"ELC-01"_s, day, u"1234.40"_s},
        {u"WAT-01"_s, day, u"7.00"_s},    {u"LQD-01"_s, day, u"2.00"_s},   {u"OGL-01"_s, day, u"3.49"_s},
        {u"OIL-01"_s, day, u"0.50"_s},    {u"OLE-01"_s, day, u"1.00"_s},   {u"XYZ-01"_s, day, u"99.00"_s},
        {u"GAS-01"_s, before, u"8.00"_s}, {u"MDE-01"_s, before, u"4.60"_s}, {u"GAS-01"_s, later, u"100.00"_s},
        {u"ELC-01"_s, later, u"5000.00"_s}};
    for (const auto& [code, d, qty] : readings)
        addReading(d, code, u"09:00"_s, qty);
    open();
    s->spAPPENDClick(1);
    date()->setMaskText(u"2024-03"_s);
    EXPECT_FALSE(s->Btn_EnergyClick()); // an incomplete date: nothing
    EXPECT_EQ(shown(1), QStringList(6, QString()));
    date()->setMaskText(u"2024-03-01"_s);
    ASSERT_TRUE(s->Btn_EnergyClick());
    EXPECT_EQ(source(), 1);
    EXPECT_EQ(shown(0), (QStringList{u"8"_s, u"0"_s, u"0"_s, u"5"_s, u"0"_s, u"0"_s}));
    EXPECT_EQ(shown(1), (QStringList{u"13"_s, u"1,234"_s, u"7"_s, u"0"_s, u"5"_s, u"2"_s}));
    EXPECT_EQ(shown(2), (QStringList{u"113"_s, u"6,234"_s, u"7"_s, u"0"_s, u"5"_s, u"2"_s}));
    EXPECT_EQ(w("ME_PRE_DAY")->text(), u"2024-02-29"_s);
    // The day column is saved as it shows.
    w("ED_TLOTS")->setText(u"맑음"_s);
    w("ED_CHARGE")->setText(u"홍길동"_s);
    w("ED_PART_CD")->setText(u"PART-1"_s);
    s->BtnSAVEClick();
    EXPECT_EQ(scalar(u"SELECT CAST(GAS AS VARCHAR(20)) || '/' || CAST(LQD_OGN AS VARCHAR(20)) FROM TF_BSE_DY"_s).toString(),
              u"13.00/5.00"_s);
}

TEST_F(EnergyPanelTest, WithoutReadingsTheDiariesGiveThePreviousDayAndTheMonth) {
    secondDatabase(u"TF_ENG_USE"_s);
    addDiary(QDate(2024, 2, 29), 1, u"PART-1"_s, {}, 10);
    addDiary(QDate(2024, 3, 1), 1, u"PART-1"_s, u"점검"_s, 20);
    addDiary(QDate(2024, 3, 1), 2, u"PART-2"_s, u"점검"_s, 30);
    addDiary(QDate(2024, 3, 31), 1, u"PART-2"_s, {}, 40);
    open();
    s->spAPPENDClick(2);
    EXPECT_EQ(source(), 0);
    // Nothing was prepared: the date stays blank.
    EXPECT_TRUE(date()->isBlank());
    date()->setMaskText(u"2024-03-01"_s);
    load(2);
    // The day column is this diary's own; the other two are sums of the diaries.
    EXPECT_EQ(shown(1).at(0), u"30.00"_s);
    EXPECT_EQ(shown(0).at(0), u"10"_s);
    EXPECT_EQ(shown(2).at(0), u"90"_s);
    w("ED_Gas")->setText(u"35"_s);
    ASSERT_TRUE(s->Btn_EnergyClick());
    EXPECT_EQ(shown(1).at(0), u"35"_s);
    s->BtnSAVEClick();
    EXPECT_EQ(scalar(u"SELECT CAST(GAS AS VARCHAR(20)) FROM TF_BSE_DY WHERE ACCP_SEQ = 2"_s).toString(), u"35.00"_s);
    EXPECT_EQ(scalar(u"SELECT CAST(GAS AS VARCHAR(20)) FROM TF_BSE_DY WHERE ACCP_SEQ = 1 AND ENG_YRMH = '2024-03'"_s)
                  .toString(),
              u"20.00"_s);
}

TEST_F(EnergyPanelTest, ASecondDatabaseWithoutDiariesOrUnreachablePreparesNothing) {
    struct Case {
        const char* what;
        QString setting;
        QString dropped;
        int boxes;
    };
    const QList<Case> cases{{"no diaries", u"Data/KAMBRIN.FDB"_s, u"TF_BSE_DY"_s, 0},
                            {"unreachable", u"Data/NOWHERE.FDB"_s, {}, 1}};
    for (const Case& c : cases) {
        if (!c.dropped.isEmpty())
            secondDatabase(c.dropped);
        AppSettings::setValue(AppSettings::DiarySourceDb, c.setting);
        open();
        date()->setMaskText(u"2024-03-01"_s);
        w("ED_Gas")->setText(u"5"_s);
        dialogs().clear();
        s->spAPPENDClick(1);
        EXPECT_EQ(s->EditMode, 1) << c.what;
        EXPECT_EQ(w("ED_ACCP_SEQ")->text(), u"1"_s) << c.what; // not cleared nor prepared again
        EXPECT_FALSE(s->Btn_EnergyClick() && c.boxes > 0) << c.what;
        EXPECT_EQ(w("ED_Gas")->text(), u"5"_s) << c.what;
        EXPECT_EQ(dialogs().texts().size(), 2 * c.boxes) << c.what;
        Screens::closeAll();
    }
}

// A day's oil reading of 9,999,999,999.99, shown whole as the panel shows its figures, is past
// what the diary keeps: the box names the figure and its limit, and nothing is written.
TEST_F(EnergyPanelTest, ADayFigurePastItsColumnIsRefusedByName) {
    addReading(QDate(2024, 3, 1), u"OIL-01"_s, u"09:00"_s, u"9999999999.99"_s);
    open();
    s->spAPPENDClick(1);
    date()->setMaskText(u"2024-03-01"_s);
    ASSERT_TRUE(s->Btn_EnergyClick());
    EXPECT_EQ(shown(1).at(5), u"10,000,000,000"_s);
    w("ED_TLOTS")->setText(u"맑음"_s);
    w("ED_CHARGE")->setText(u"홍길동"_s);
    w("ED_PART_CD")->setText(u"PART-1"_s);
    dialogs().clear();
    s->BtnSAVEClick();
    EXPECT_EQ(dialogs().texts(),
              QStringList{u"경유 사용량이 너무 커서 저장할 수 없습니다.\n(경유 사용량은 9,999,999,999.99까지 저장할 수 있습니다.)"_s});
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM TF_BSE_DY"_s).toInt(), 0);
}

} // namespace
