// The diary's approval page: five stamps make one record, departments whose numbers are
// prefixes of each other keep their own records, several files for a slot keep the last, a file
// that is no picture changes nothing, and opening a record loads its diary for a change.
#include "DiaryTesting.h"
#include "common/approval/ApprovalPage.h"
#include "common/registration/LookupDialog.h"
#include "platform/Jpeg.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace {

class DiaryApproval : public DiaryFixture {
protected:
    void SetUp() override {
        DiaryFixture::SetUp();
        Session::setCurrentOperator({u"tester"_s, u"1"_s, {}});
        Session::setActionCheck({});
        exec(u"INSERT INTO TF_PART (PART_CD, PART_NM) VALUES ('PART-12', '건축팀')"_s);
    }
    void TearDown() override {
        Session::clearCurrentOperator();
        DiaryFixture::TearDown();
    }
    QString stampFile(QColor colour) {
        QImage img(48, 48, QImage::Format_RGB32);
        img.fill(colour);
        const QString path = QDir(programDir()).filePath(u"stamp_%1_%2.jpg"_s.arg(colour.name().mid(1)).arg(m_n++));
        EXPECT_TRUE(Jpeg::encodeFile(img, path));
        return path;
    }
    // Loads the diary of the department in update mode and stamps a slot with the files.
    void stamp(int slot, const QStringList& files) {
        dialogs().fileAnswers << files.join(u'\n');
        ScreenTesting::click(s->approvalPage(), u"LoadJPEG_b%1"_s.arg(slot + 1));
    }
    QStringList flags(const QString& code) {
        QStringList out;
        for (const char* f : {"DI", "EX", "AP", "US", "MA"})
            out << scalar(u"SELECT "_s + QString::fromLatin1(f) + u" FROM TF_BSE_ARV WHERE BSE_CODE = ?"_s, {code}).toString();
        return out;
    }
    QStringList listed() { return ScreenTesting::column(s->approvalPage()->list()); }
    int m_n = 0;
};

TEST_F(DiaryApproval, StampsMakeOneRecordPerDepartmentThatLeavesTheWaitingList) {
    const QDate day(2024, 1, 5);
    addDiary(day, 1, u"PART-1"_s, u"점검"_s);
    addDiary(day, 2, u"PART-12"_s, u"보수"_s);
    open();
    s->spAPPENDClick(2);
    date()->setMaskText(u"2024-01-05"_s);
    // Department 12 first, so that a prefix search for department 1 would meet its record.
    load(2);
    EXPECT_EQ(w("ED_BSE_Code")->text(), u"B24010512"_s);
    stamp(0, {stampFile(Qt::red)});
    load(1);
    EXPECT_EQ(w("ED_BSE_Code")->text(), u"B2401051"_s);
    // Two files for one slot: the last one stays.
    stamp(0, {stampFile(Qt::green), stampFile(Qt::blue)});
    EXPECT_GT(s->approvalPage()->stampImage(0).pixelColor(10, 10).blue(), 200);
    for (int slot = 1; slot < 5; ++slot)
        stamp(slot, {stampFile(Qt::black)});
    EXPECT_EQ(flags(u"B2401051"_s), QStringList(5, u"Y"_s));
    EXPECT_EQ(flags(u"B24010512"_s), (QStringList{u"Y"_s, {}, {}, {}, {}}));
    EXPECT_EQ(rowCount(u"SELECT 1 FROM TF_BSE_ARV"_s), 2);
    // The complete record leaves the waiting list.
    s->approvalPage()->setArvChoice(1);
    EXPECT_EQ(listed(), QStringList{u"B24010512"_s});

    // A file that is no picture changes nothing.
    const QString bad = QDir(programDir()).filePath(u"note.jpg"_s);
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a picture");
    f.close();
    const QByteArray before = scalar(u"SELECT DI_IMG FROM TF_BSE_ARV WHERE BSE_CODE = 'B2401051'"_s).toByteArray();
    dialogs().clear();
    stamp(0, {bad});
    ASSERT_EQ(dialogs().texts().size(), 1);
    EXPECT_TRUE(dialogs().texts().first().endsWith(u"\rwhile trying to load "_s + bad)) << lastText().toStdString();
    EXPECT_EQ(scalar(u"SELECT DI_IMG FROM TF_BSE_ARV WHERE BSE_CODE = 'B2401051'"_s).toByteArray(), before);
}

TEST_F(DiaryApproval, OpeningARecordLoadsItsDiaryForAChange) {
    const QDate day(2024, 1, 5);
    addDiary(day, 1, u"PART-1"_s, u"점검"_s);
    addDiary(day, 2, u"PART-12"_s, u"보수"_s);
    exec(u"INSERT INTO TF_BSE_ARV (BSE_CODE, IN_DATE, PART_CD, ACCP_NM, DI) VALUES ('B24010512', '2024-01-05', "
         "'PART-12', '민원접수', 'Y')"_s);
    open();
    s->approvalPage()->setArvChoice(0);
    auto* grid = ScreenTesting::child<QTableView>(s->approvalPage(), u"DBGrid4"_s);
    ASSERT_NE(grid, nullptr);
    grid->setCurrentIndex(s->approvalPage()->list()->index(0, 0));
    s->approvalPage()->DBGrid4DblClick();
    EXPECT_EQ(s->EditMode, 2);
    EXPECT_EQ(date()->maskText(), u"2024-01-05"_s);
    EXPECT_EQ(w("ED_ACCP_SEQ")->text(), u"2"_s);
    EXPECT_EQ(w("ED_PART_CD")->text(), u"PART-12"_s);
    EXPECT_EQ(memo("MO_WKCNT")->toPlainText(), u"보수"_s);
    EXPECT_TRUE(s->approvalPage()->hasRecord());

    // A diary with a record loaded in delete mode is changed instead.
    s->spAPPENDClick(3);
    date()->setMaskText(u"2024-01-05"_s);
    load(2);
    EXPECT_EQ(s->EditMode, 2);

    // The date lookup's second slot fills the approval conditions.
    auto* lookup = LookupDialog::open(u"TBSEDY_DATE_F"_s, 1);
    lookup->searchEdit()->setText(u"시설"_s);
    ASSERT_EQ(lookup->list()->rowCount(), 1);
    lookup->BTN_INSERTClick();
    EXPECT_EQ(w<MaskEdit>("ME_PIACCP_DATE")->maskText(), u"2024-01-05"_s);
    EXPECT_EQ(w("ED_PIPART_CD")->text(), u"PART-1"_s);
}

} // namespace
