// The history card of one equipment on the A/S results screen: the card in two statements a
// keystroke, its completed jobs with count and total, the Excel form and the print.
#include "equipment/HistoryCard.h"
#include "EquipTesting.h"
#include "common/approval/ApprovalPage.h"
#include "core/DM.h"
#include "equipment/FEM5021.h"
#include "equipment/FEM5022.h"
#include "platform/Excel.h"
#include "support/TemplateStoreStandIn.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include "common/base/ShownList.h"

using namespace Qt::StringLiterals;
using namespace ScreenTesting;
using namespace EquipTesting;

namespace {

// EQ-1 has three completed jobs, one pending job and a photo, while EQ-12, whose code starts with
// EQ-1, has one completed job and no photo. A match by prefix instead of the whole code would
// therefore show up in a test as a wrong picture, count or total.
class HistoryCardTest : public EquipFixture {
protected:
    void SetUp() override {
        EquipFixture::SetUp();
        TestSupport::standInTemplateStore();
        addWorkType(u"JOB-0"_s, u"점검계획"_s);
        addEquipment(u"EQ-1"_s, u"냉각탑"_s, u"공조설비"_s);
        addEquipment(u"EQ-12"_s, u"보일러"_s, u"열원설비"_s);
        // The line break is stored as CR LF, while the Excel check expects a bare LF in its cell,
        // so this row also tests that conversion.
        exec(u"UPDATE TF_EQM_STD SET SPL_LC = '옥상', ESBH_LC = '본관 옥상', FEQ_QTY = 2, FEQ_STD = '용량 300RT\r\n모터 30kW' "
             "WHERE FEQ_CODE = 'EQ-1'"_s);
        photo = fileBytes(jpeg(u"eq.jpg"_s, Qt::red));
        exec(u"INSERT INTO TF_EQSTD_IMG (EQIMG_CD, EQIMG_NM, EQIMG) VALUES ('EQ-1', '냉각탑', ?)"_s, {photo});
        // The two halves tell the rounding rules apart: to even they give 1234 + 1236 + 100 =
        // 2570, rounded up they would give 1235 + 1236 + 100 = 2571. The pending 999 and the 5 of
        // EQ-12 must stay out of that sum.
        job(u"2024-03-05"_s, 1, u"EQ-1"_s, u"1234.50"_s, u"완료"_s);
        job(u"2024-03-05"_s, 2, u"EQ-1"_s, u"1235.50"_s, u"완료"_s);
        job(u"2024-04-01"_s, 1, u"EQ-1"_s, u"100"_s, u"완료"_s);
        job(u"2024-04-02"_s, 1, u"EQ-1"_s, u"999"_s, u"미처리"_s);
        job(u"2024-04-03"_s, 1, u"EQ-12"_s, u"5"_s, u"완료"_s);
        s = open<TFEM5022_F>();
        card = s->historyCard();
    }
    void TearDown() override {
        // The template path outlives the test, so it is emptied here; otherwise the next test
        // would find a template that it did not set up.
        TestSupport::storedTemplate().clear();
        EquipFixture::TearDown();
    }
    // addPlan() makes the row, and the UPDATE then finds it by date and number to add the
    // inspection date, amount and memo. The memo holds both key parts, as in 내역 2024-03-05-2, so a
    // test can read the order of the jobs from the memos alone.
    void job(const QString& date, int seq, const QString& eq, const QString& amount, const QString& state) {
        addPlan(date, seq, eq, {}, state, u"점검 "_s + date);
        exec(u"UPDATE TF_EQM_CAD SET INSP_DATE = ?, AS_AMT = ?, AS_MEMO = ? WHERE AS_DATE = ? AND AS_SEQ = ?"_s,
             {date, amount, u"내역 "_s + date + u"-"_s + QString::number(seq),
              QDate::fromString(date, u"yyyy-MM-dd"_s), seq});
    }
    QStringList listed(int col) {
        QStringList out;
        const QAbstractItemModel* grid = card->list()->model();
        for (int r = 0; r < grid->rowCount(); ++r)
            out << grid->index(r, col).data().toString();
        return out;
    }
    QByteArray photo;
    TFEM5022_F* s = nullptr;
    HistoryCard* card = nullptr;
};

TEST_F(HistoryCardTest, TypingACodeShowsItsCardInTwoStatements) {
    QLineEdit* code = ed(s, u"ED_QFEQ_CODE"_s);
    code->setFocus();
    for (const QChar ch : u"EQ-1"_s) {
        // Counted anew for each key, so the prefixes E, EQ and EQ-, which belong to no equipment,
        // are held to two statements as well.
        const quint64 before = DM->statementCount();
        typeText(code, QString(ch));
        EXPECT_LE(DM->statementCount() - before, 2u) << QString(ch).toStdString();
    }
    EXPECT_EQ(ed(s, u"ED_QFEQ_NM"_s)->text(), u"냉각탑"_s);
    EXPECT_EQ(ed(s, u"ED_QFEQ_DV"_s)->text(), u"공조설비"_s);
    EXPECT_EQ(child<QLabel>(s, u"ST_QPART_NM"_s)->text(), u"시설팀"_s);
    EXPECT_EQ(ed(s, u"ED_QFEQ_QTY"_s)->text(), u"2"_s);
    EXPECT_TRUE(child<QPlainTextEdit>(s, u"MO_QFEQ_STD"_s)->toPlainText().startsWith(u"용량 300RT"_s));
    EXPECT_FALSE(child<StampImage>(s, u"Image1"_s)->image().isNull());
    // A longer code has no photo of its own: none is shown, never the shorter code's.
    typeText(code, u"2"_s);
    EXPECT_EQ(ed(s, u"ED_QFEQ_NM"_s)->text(), u"보일러"_s);
    EXPECT_TRUE(child<StampImage>(s, u"Image1"_s)->image().isNull());
}

// A stored photo that does not decode gives the register's box on the card too, on either tab,
// and no picture.
TEST_F(HistoryCardTest, APhotoThatDoesNotDecodeGivesTheRegistersBox) {
    // The bytes begin like a JPEG but hold no picture, so the failure comes from decoding. The
    // length 12 is four bytes, seven characters and the closing zero of the literal.
    exec(u"UPDATE TF_EQSTD_IMG SET EQIMG = ? WHERE EQIMG_CD = 'EQ-1'"_s,
         {QByteArray("\xFF\xD8\xFF\xE0 broken", 12)});
    auto* reg = open<TFEM5021_F>();
    dialogs().clear();
    ed(reg, u"ED_FEQ_CODE"_s)->setText(u"EQ-1"_s);
    ASSERT_EQ(dialogs().messages().size(), 1);
    // Copied, because the loop clears the dialogs before it compares the card's box with this one.
    const Dialogs::Box registerBox = dialogs().messages().at(0);
    EXPECT_TRUE(registerBox.text.startsWith(u"저장된 장비 사진을 읽을 수 없습니다."_s));
    for (const char* code : {"ED_QFEQ_CODE", "ED_PFEQ_CODE"}) {
        dialogs().clear();
        ed(s, QString::fromLatin1(code))->setText(u"EQ-1"_s);
        ASSERT_EQ(dialogs().messages().size(), 1) << code;
        EXPECT_EQ(dialogs().messages().at(0).text, registerBox.text) << code;
        EXPECT_EQ(dialogs().messages().at(0).caption, registerBox.caption) << code;
        EXPECT_TRUE(child<StampImage>(s, u"Image1"_s)->image().isNull()) << code;
        EXPECT_TRUE(child<StampImage>(s, u"Image2"_s)->image().isNull()) << code;
    }
}

TEST_F(HistoryCardTest, CompletedJobsWithCountAndEvenRoundedTotal) {
    ed(s, u"ED_QFEQ_CODE"_s)->setText(u"EQ-1"_s);
    struct Case {
        int item, dir;
        QStringList memos;
    };
    // Direction 1 is the exact reverse of direction 0, also for the two jobs of 2024-03-05, which
    // are ordered by their number within the day.
    const Case cases[] = {
        {0, 0, {u"내역 2024-03-05-1"_s, u"내역 2024-03-05-2"_s, u"내역 2024-04-01-1"_s}},
        {0, 1, {u"내역 2024-04-01-1"_s, u"내역 2024-03-05-2"_s, u"내역 2024-03-05-1"_s}},
    };
    for (const Case& c : cases) {
        setRadio(s, u"Rg_SortItem"_s, c.item);
        setRadio(s, u"Rg_SortType"_s, c.dir);
        click(s, u"btnOk1"_s);
        EXPECT_EQ(listed(4), c.memos);
    }
    // The last case leaves the newest job on top, and the sheet rows below rely on that order. A
    // single amount is shown with its half rounded up, 1234.50 as 1,235, unlike the same amount in
    // the total.
    EXPECT_EQ(listed(3), (QStringList{u"100"_s, u"1,236"_s, u"1,235"_s}));
    EXPECT_EQ(child<QLabel>(s, u"Lb_CrKunSu"_s)->text(), u" 총 [3] 건."_s);
    // 1234.50 adds 1234 and 1235.50 adds 1236: halves go to the even number.
    EXPECT_EQ(child<QLabel>(s, u"St_AMT"_s)->text(), u"2,570 원"_s);
    EXPECT_EQ(fileBytes(programDir() + u"/ImgPrt/EQIMG.JPG"_s).left(2), QByteArray("\xFF\xD8"));
    EXPECT_TRUE(child<QPushButton>(s, u"Btn_Excel"_s)->isEnabled());

    // The sheet: card, picture and the jobs under the template's heading row.
    Excel::Workbook form;
    form.addSheet(u"카드"_s).set(16, 1, u"A/S일자"_s);
    TestSupport::storedTemplate() = QDir(programDir()).filePath(u"card.xlsx"_s);
    ASSERT_TRUE(form.save(TestSupport::storedTemplate()));
    QString path;
    ASSERT_TRUE(card->Btn_ExcelClick(&path)) << dialogs().texts().join(u'|').toStdString();
    Excel::SheetData sheet;
    ASSERT_TRUE(Excel::readSheet(path, &sheet));
    EXPECT_EQ(sheet.text(1, 1), u"장비 이력 카 - 드"_s);
    EXPECT_EQ(sheet.text(2, 2), u"EQ-1"_s);
    EXPECT_EQ(sheet.text(4, 2), u"본관 옥상"_s);
    EXPECT_EQ(sheet.text(4, 4), u"2,570 원"_s);
    EXPECT_EQ(sheet.text(4, 6), u"처리건수:  총 [3] 건."_s);
    EXPECT_EQ(sheet.text(8, 5), u"시설팀"_s);
    EXPECT_EQ(sheet.text(6, 7), u"용량 300RT\n모터 30kW"_s);
    EXPECT_EQ(sheet.text(16, 1), u"A/S일자"_s);
    // Jobs start right under heading row 16: the three of them take rows 17 to 19, newest first as
    // in the list.
    EXPECT_EQ(sheet.text(17, 1), u"2024-04-01"_s);
    EXPECT_EQ(sheet.text(19, 8), QString());
    EXPECT_EQ(sheet.text(17, 5), u"내역 2024-04-01-1"_s);
    ASSERT_EQ(sheet.pictures.size(), 1);
    EXPECT_EQ(std::make_pair(sheet.pictures[0].row, sheet.pictures[0].col), std::make_pair(5, 1));
    EXPECT_FALSE(child<QPushButton>(s, u"Btn_Excel"_s)->isEnabled());
}

TEST_F(HistoryCardTest, PrintHasTheCardTheJobsTheCountAndTheTotal) {
    ed(s, u"ED_PFEQ_CODE"_s)->setText(u"EQ-1"_s);
    EXPECT_EQ(ed(s, u"ED_PFEQ_NM"_s)->text(), u"냉각탑"_s);
    EXPECT_EQ(ed(s, u"ED_PSPL_LC"_s)->text(), u"옥상"_s);
    const QString pdf = programDir() + u"/card.pdf"_s;
    ASSERT_TRUE(card->BtnPRINT1Click(ListOutputMode::Pdf, pdf));
    const QString words = pdfWords(pdf);
    // The words are listed without blanks, since pdfWords() gives the text that way: the memo 내역
    // 2024-03-05-2 is looked for as 내역2024-03-05-2. The printed total has two decimals, the label
    // on the screen none.
    for (const QString& w : {u"장비이력카-드A/S현황"_s, u"장비코드:EQ-1"_s, u"공조설비"_s, u"처리건수:3건"_s,
                             u"합계금액:2,570.00원"_s, u"내역2024-03-05-2"_s, u"(주)한국시설관리"_s})
        EXPECT_TRUE(words.contains(w)) << w.toStdString();
    EXPECT_FALSE(words.contains(u"2024-04-02"_s)); // pending jobs stay out
    ed(s, u"ED_PFEQ_CODE"_s)->setText(u"EQ-9"_s);
    EXPECT_FALSE(card->BtnPRINT1Click(ListOutputMode::Pdf, pdf)); // nothing completed: nothing printed
}

} // namespace
