// The diary's print read back from PDF and from its laid-out pages: one page of 25 work orders,
// a second page with the page body again, the memo print, the title's conditions and weekday
// colours, the print's order, a missing stamp and the refusals.
#include "DiaryTesting.h"
#include "common/approval/ApprovalPage.h"
#include "platform/Jpeg.h"

#include <QButtonGroup>
#include <QDir>
#include <QImage>

using namespace Qt::StringLiterals;

namespace {

// Seeds a day's work orders and diaries, sets the print page's conditions, runs
// BtnPRINT1Click(false) to list the rows, then reads what printLayout() lays out from them. That
// order matters, since each check reads the layout of the latest run. Items, colours and positions
// are checked on the layout's pages, running text in the PDF written from it. The cancelled
// printer set-up keeps every run to listing.
class DiaryPrint : public DiaryFixture {
protected:
    void SetUp() override {
        DiaryFixture::SetUp();
        Session::setCurrentOperator({u"tester"_s, u"1"_s, {}});
        Session::setActionCheck({});
        exec(u"UPDATE TF_TITLE SET TIT1 = '담당', TIT5 = '소장' WHERE TITLE_CD = 'TIT-2'"_s);
        dialogs().printAnswer = false; // the printer set-up is cancelled: the rows are listed, nothing printed
    }
    void TearDown() override {
        // The operator set in SetUp is session state outside the fixture, so it is cleared here to
        // keep it from reaching the next test.
        Session::clearCurrentOperator();
        DiaryFixture::TearDown();
    }
    // Numbers the orders 1 to count and pads their texts to two digits. Without the padding a
    // search for "작업1" would also be met by "작업10" to "작업19".
    void orders(const QDate& day, int count, const QString& part = u"PART-1"_s) {
        for (int i = 1; i <= count; ++i)
            addOrder(day, i, part, u"점검관리"_s, u"완료"_s, u"작업%1"_s.arg(i, 2, 10, QChar(u'0')));
    }
    // The print page's conditions: the date and, when given, the department.
    void conditions(const QString& day, const QString& part = {}) {
        w<MaskEdit>("ME_PIACCP_DATE")->setMaskText(day);
        w("ED_PIPART_CD")->setText(part);
    }
    // Every call writes the same diary.pdf and reads it back at once. The texts looked for in the
    // result are written without spaces ("일일업무일지"), while Page::find takes them as laid out ("일일
    // 업무일지").
    QString pdf(const Report::Layout& layout) {
        const QString path = QDir(programDir()).filePath(u"diary.pdf"_s);
        EXPECT_TRUE(Report::writePdf(layout, path));
        return ScreenTesting::pdfWords(path);
    }
    // True only when all five headings of the page body are on the page; the first one missing
    // ends the search.
    static bool bodyOn(const Report::Page& page) {
        for (const char* t : {"명일 예정사항", "일일 에너지 사용량", "소모자재", "지시사항", "월누계"})
            if (page.find(QString::fromUtf8(t)).isEmpty())
                return false;
        return true;
    }
};

TEST_F(DiaryPrint, TwentyFiveOrdersOnOnePageAndLongerDaysOnTwo) {
    const QDate day(2024, 3, 11);
    orders(day, 25);
    orders(day.addDays(1), 70);
    open();
    conditions(u"2024-03-11"_s);
    s->BtnPRINT1Click(false);
    ASSERT_EQ(s->orders()->rowCount(), 25);
    const Report::Layout one = s->printLayout();
    ASSERT_EQ(one.pages.size(), 1);
    EXPECT_TRUE(bodyOn(one.pages[0]));
    QString words = pdf(one);
    for (const QString& t : {u"전체"_s, u"일일업무일지"_s, u"작성일자:2024-03-11"_s, u"작업01"_s, u"작업25"_s,
                             u"담당"_s, u"소장"_s, u"Page:1/1"_s})
        EXPECT_TRUE(words.contains(t)) << t.toStdString();
    // The first row lies level with the work boxes.
    EXPECT_NEAR(one.pages[0].find(u"작업01"_s).value(0).item.rect.top(), 65.0, 0.05);

    conditions(u"2024-03-12"_s);
    s->BtnPRINT1Click(false);
    const Report::Layout two = s->printLayout();
    ASSERT_EQ(two.pages.size(), 2);
    EXPECT_TRUE(bodyOn(two.pages[0]) && bodyOn(two.pages[1]));
    EXPECT_TRUE(two.pages[1].find(u"일일 업무일지"_s).isEmpty()); // the title once
    EXPECT_FALSE(two.pages[1].find(u"처리내용"_s).isEmpty());      // the column header again
    EXPECT_FALSE(two.pages[1].find(u"작업70"_s).isEmpty());
    words = pdf(two);
    EXPECT_TRUE(words.contains(u"Page:1/2"_s));
    EXPECT_TRUE(words.contains(u"Page:2/2"_s));
}

TEST_F(DiaryPrint, MemoPrintPutsTheTypedItemsInTheBoxes) {
    const QDate day(2024, 3, 11);
    addDiary(day, 1, u"PART-1"_s, u"배관 점검"_s);
    addDiary(day, 2, u"PART-2"_s, u"조명 교체"_s);
    exec(u"UPDATE TF_BSE_DY SET TLOTS = '흐림', CHARGE = '이순신' WHERE ACCP_SEQ = 1"_s);
    open();
    s->spAPPENDClick(2);
    date()->setMaskText(u"2024-03-11"_s);
    load(1);
    // These memos and the material code below are typed after the load and never saved, so the
    // print can have them only from the screen's inputs, not from the stored diary.
    memo("MO_PSCNT")->setPlainText(u"밸브 교체 완료"_s);
    memo("MO_TMR_PRG_MT")->setPlainText(u"내일 펌프 점검"_s);
    memo("MO_IDCT_MT")->setPlainText(u"안전 교육"_s);
    ASSERT_GE(s->materials()->rowCount(), 1);
    s->materials()->setCell(0, 1, u"M-77"_s);
    // Button 1 selects the memo print; it is set before the run, as the conditions are.
    ScreenTesting::setRadio(s, u"LEK_PRT"_s, 1);
    conditions(u"2024-03-11"_s, u"PART-1"_s);
    s->BtnPRINT1Click(false);
    // The diary list shows the print's diaries.
    EXPECT_EQ(ScreenTesting::column(s->diaries()), QStringList{u"1"_s});
    const Report::Layout layout = s->printLayout();
    ASSERT_EQ(layout.pages.size(), 1);
    const QString words = pdf(layout);
    for (const QString& t : {u"배관점검"_s, u"밸브교체완료"_s, u"내일펌프점검"_s, u"안전교육"_s, u"M-77"_s,
                             u"날씨:흐림"_s, u"담당자:이순신"_s, u"Page:1/1"_s})
        EXPECT_TRUE(words.contains(t)) << t.toStdString();
}

TEST_F(DiaryPrint, TitleShowsDepartmentWeekdayInItsColourAndStamps) {
    struct Case {
        QString day;
        QString weekday;
        QColor colour;
    };
    const QList<Case> cases{{u"2024-03-09"_s, u"토"_s, Qt::blue}, {u"2024-03-10"_s, u"일"_s, Qt::red},
                            {u"2024-03-11"_s, u"월"_s, Qt::black}};
    // Each date needs an order of its own, because a run that finds no row returns false and
    // leaves nothing to print.
    for (const Case& c : cases)
        addOrder(QDate::fromString(c.day, u"yyyy-MM-dd"_s), 1, u"PART-1"_s, u"점검관리"_s, u"완료"_s, u"작업"_s);
    open();
    for (const Case& c : cases) {
        conditions(c.day);
        s->BtnPRINT1Click(false);
        const Report::Page page = s->printLayout().pages.value(0);
        QList<QColor> colours;
        // Collects the colour of every item whose whole text is the weekday. Comparing with a list
        // of one colour also proves that the weekday is printed exactly once.
        for (const Report::Placed& p : page.items)
            if (p.item.text == c.weekday)
                colours << p.item.color;
        EXPECT_EQ(colours, QList<QColor>{c.colour}) << c.day.toStdString();
        EXPECT_FALSE(page.find(u"전체"_s).isEmpty()); // no department entered
    }

    // One slot stamped: one picture in the box, the other four squares empty.
    QImage img(48, 48, QImage::Format_RGB32);
    img.fill(Qt::red);
    const QString file = QDir(programDir()).filePath(u"stamp.jpg"_s);
    ASSERT_TRUE(Jpeg::encodeFile(img, file));
    conditions(u"2024-03-11"_s, u"PART-1"_s);
    // The answer is queued before the click, because the click asks for the file and takes the
    // answer while it runs.
    dialogs().fileAnswers << file;
    ScreenTesting::click(s->approvalPage(), u"LoadJPEG_b3"_s);
    // The button's name counts slots from 1 and stampImage from 0, so LoadJPEG_b3 fills index 2.
    ASSERT_FALSE(s->approvalPage()->stampImage(2).isNull());
    s->BtnPRINT1Click(false);
    const Report::Page page = s->printLayout().pages.value(0);
    int pictures = 0;
    for (const Report::Placed& p : page.items)
        if (p.item.kind == Report::ItemKind::Image) {
            ++pictures;
            EXPECT_NEAR(p.item.rect.left(), 10 + 141.3 + 0.8, 0.05); // the third column
        }
    EXPECT_EQ(pictures, 1);
    // With PART-1 entered the title shows the department's name, where the runs above without one
    // showed "전체".
    EXPECT_FALSE(page.find(u"시설팀"_s).isEmpty());
}

TEST_F(DiaryPrint, OrderAndRefusals) {
    const QDate day(2024, 3, 11);
    addOrder(day, 1, u"PART-1"_s, u"점검관리"_s, u"완료"_s, u"가"_s);
    addOrder(day, 2, u"PART-2"_s, u"민원접수"_s, u"완료"_s, u"나"_s);
    addOrder(day, 3, u"PART-1"_s, u"민원접수"_s, u"완료"_s, u"다"_s);
    open();
    conditions(u"2024-03-11"_s);
    ScreenTesting::setRadio(s, u"Rg_SortItem"_s, 1); // 처리부서
    ScreenTesting::setRadio(s, u"Rg_SortType"_s, 1); // 내림차순
    s->BtnPRINT1Click(false);
    // Only "나" belongs to PART-2, so descending order must put it first. The other two share
    // PART-1 and their order is left open, which is why only the count and the first entry are
    // checked.
    const QStringList memos = ScreenTesting::column(s->orders(), 1);
    EXPECT_EQ(memos.size(), 3);
    EXPECT_EQ(memos.value(0), u"나"_s); // PART-2 before PART-1

    // The category narrows with LIKE; an apostrophe is only a character.
    w<QComboBox>("CB_PIACCP_NM")->setEditText(u"민원"_s);
    // "민원" is just the start of "민원접수", so orders 2 and 3 match and the "점검관리" order drops out.
    s->BtnPRINT1Click(false);
    EXPECT_EQ(s->orders()->rowCount(), 2);
    w<QComboBox>("CB_PIACCP_NM")->setEditText(u"O'Neil"_s);
    EXPECT_FALSE(s->BtnPRINT1Click(false));
    EXPECT_TRUE(dialogs().texts().isEmpty()); // no row: no box

    // Month 13 does not exist. Both refusals return false, but a wrong date shows a box, while a
    // search without rows stays silent.
    conditions(u"2024-13-45"_s);
    EXPECT_FALSE(s->BtnPRINT1Click(false));
    EXPECT_EQ(lastText(), u"작업 접수/처리 일자가 잘못 되었습니다. 시작 ~ 종료 일자를 정확히 입력 하십시요."_s);
}

} // namespace
