// The request sheet with its approval, the order sheet with the company seal: the Excel sheets
// read back, the printed sheets read back from their PDFs.
#include "SupplyDesk.h"
#include "common/approval/Approval.h"
#include "common/approval/ApprovalPage.h"
#include "platform/Dialogs.h"
#include "platform/Jpeg.h"
#include "platform/Paths.h"
#include "platform/XlsxPackage.h"
#include "support/TemplateStoreStandIn.h"
#include "support/XlsxLook.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlQueryModel>
#include <QSqlRecord>

using namespace Qt::StringLiterals;

namespace {

int pdfImages(const QString& pdf) {
    QProcess p;
    p.start(u"pdfimages"_s, {u"-list"_s, pdf});
    p.waitForFinished();
    return int(QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts).size()) - 2;
}

class Sheets : public SupplyFixture {
protected:
    void SetUp() override {
        SupplyFixture::SetUp();
        TestSupport::standInTemplateStore(); // in place of the real store, registered at start
        Session::setCurrentOperator({u"tester"_s, u"1"_s, {}});
        Session::setActionCheck({});
        exec(u"UPDATE TF_TITLE SET TIT1 = '담당', TIT2 = '과장', TIT3 = '부장', TIT4 = '전무', TIT5 = '사장' "
             "WHERE TITLE_CD = 'TIT-6'"_s);
        Excel::Workbook tpl;
        tpl.addSheet(u"서식"_s).set(1, 1, u"서식"_s);
        TestSupport::storedTemplate() = QDir(programDir()).filePath(u"서식.xlsx"_s);
        ASSERT_TRUE(tpl.save(TestSupport::storedTemplate()));
    }
    void TearDown() override {
        TestSupport::storedTemplate().clear();
        SupplyFixture::TearDown();
    }
    // A picture file of one colour.
    QString picture(const QString& name, QColor colour) {
        QImage img(40, 40, QImage::Format_RGB32);
        img.fill(colour);
        const QString path = QDir(programDir()).filePath(name);
        EXPECT_TRUE(Jpeg::encodeFile(img, path));
        return path;
    }
    void requests() {
        open("TFRM4041_F");
        for (const QString& item : {u"A"_s, u"B"_s}) {
            enter(1, item, u"2"_s, u"2009-03-01"_s);
            ASSERT_TRUE(s->BtnSAVEClick()) << boxes().join(u'|').toStdString();
        }
    }
    TFRM4041_F* request() { return qobject_cast<TFRM4041_F*>(s); }
    TFRM4042_F* orderScreen() { return qobject_cast<TFRM4042_F*>(s); }
};

TEST_F(Sheets, TheRequestIsApprovedStampByStampAndPrintedWithItsStamps) {
    requests();
    ApprovalPage* page = request()->approval();
    s->setText("ME_PAPL_DATE", u"2009-03-01"_s);
    s->setText("ED_PAPPL_MT", u"03"_s);
    s->setText("ED_PPART_CD", u"PART-1"_s);
    EXPECT_EQ(s->text("ME_APPL_CD"), u"A0903011"_s);
    // Another department's sheet whose code only begins with this one's.
    exec(u"INSERT INTO TF_APPL_ARV (APPL_CD, APL_DATE, PART_CD, DI, EX, AP, US, MA) "
         "VALUES ('A09030110', '2009-03-01', 'PART-10', 'Y', 'Y', 'Y', 'Y', 'Y')"_s);
    // The first stamp creates the record, another slot fills it.
    dialogs().fileAnswers.enqueue(picture(u"di.jpg"_s, Qt::red));
    page->LoadJPEG_bClick(0);
    dialogs().fileAnswers.enqueue(picture(u"ap.jpg"_s, Qt::blue));
    page->LoadJPEG_bClick(2);
    EXPECT_EQ(rowCount(u"SELECT 1 FROM TF_APPL_ARV WHERE APPL_CD = 'A0903011' AND DI = 'Y' AND AP = 'Y' "
                       "AND EX IS NULL AND APPL_MT = '03'"_s),
              1);
    // "감추기" lists the pending sheet only, "보이기" both.
    const struct {
        int choice;
        QStringList codes;
    } lists[] = {{1, {u"A0903011"_s}}, {0, {u"A0903011"_s, u"A09030110"_s}}};
    for (const auto& l : lists) {
        page->setArvChoice(l.choice);
        QStringList codes = ScreenTesting::column(page->list(), page->list()->record().indexOf(u"APPL_CD"_s));
        codes.sort();
        EXPECT_EQ(codes, l.codes);
    }
    // The query of the department finds its own record, not the longer code's, and exports its stamps.
    s->setText("ME_QAPL_DATE", u"2009-03-01"_s);
    s->setText("ED_QAPPL_MT", u"03"_s);
    s->setText("ED_QPART_CD", u"PART-1"_s);
    s->btnOk1Click();
    ASSERT_EQ(s->queryRows()->rowCount(), 2);
    EXPECT_FALSE(page->stampImage(0).isNull());
    EXPECT_TRUE(page->stampImage(1).isNull());
    EXPECT_TRUE(QFile::exists(Approval::StampFilePath(0)));
    EXPECT_FALSE(QFile::exists(Approval::StampFilePath(1)));
    EXPECT_TRUE(QFile::exists(Approval::StampFilePath(2)));

    // The sheet in Excel: titles, stamps, rows from row 7.
    request()->Btn_ExcelClick();
    Excel::SheetData sheet;
    ASSERT_TRUE(Excel::readSheet(request()->lastWorkbook(), &sheet));
    EXPECT_EQ(sheet.text(2, 8) + sheet.text(2, 12), u"담당사장"_s);
    EXPECT_EQ(sheet.text(3, 1), u"2009년도[03]월 전기 자재 신청서"_s);
    EXPECT_EQ(sheet.text(4, 1), u"신청일자 : 2009년03월01일 [일]요일"_s);
    EXPECT_EQ(sheet.text(7, 1) + sheet.text(8, 1), u"AB"_s);
    // Codes and names are texts; price, quantity and amount figures in "#,##0", the amount again
    // under K:L; the amounts add up to the sheet's total.
    const TestSupport::FilledBook book(request()->lastWorkbook());
    for (const auto& [cell, type, value] :
         {std::tuple{"A8", "text", "B"}, std::tuple{"F8", "number", "500"}, std::tuple{"G8", "number", "2"},
          std::tuple{"I8", "number", "1000"}, std::tuple{"K8", "number", "1000"}}) {
        const TestSupport::TypedCell t = book.typed(QString::fromLatin1(cell));
        EXPECT_EQ(QStringList({t.type, t.value}), QStringList({QString::fromLatin1(type), QString::fromUtf8(value)}))
            << cell;
        if (t.type == u"number"_s) {
            EXPECT_EQ(t.format, u"#,##0"_s) << cell;
        }
    }
    EXPECT_EQ(sheet.text(5, 9), u"합계금액 : 3,000 원"_s);
    EXPECT_EQ(book.typed(u"I7"_s).number + book.typed(u"I8"_s).number, 3000);
    ASSERT_EQ(sheet.pictures.size(), 2);
    EXPECT_EQ(std::make_tuple(sheet.pictures[0].row, sheet.pictures[0].col, qRound(sheet.pictures[0].widthPt)),
              std::make_tuple(3, 8, 45));
    EXPECT_EQ(sheet.pictures[1].col, 10);

    // The printed sheet carries the shown stamps and its page count.
    const QString pdf = programDir() + u"/request.pdf"_s;
    ASSERT_TRUE(request()->BtnPRINTClick(ListOutputMode::Pdf, pdf));
    const QString words = ScreenTesting::pdfWords(pdf);
    for (const QString& w : {u"2009년도03월전기자재신청서"_s, u"Page:1/1"_s, u"(일)요일"_s, u"담당"_s, u"신청건수:2건."_s})
        EXPECT_TRUE(words.contains(w)) << w.toStdString() << "\n" << words.toStdString();
    EXPECT_EQ(pdfImages(pdf), 2);
}

TEST_F(Sheets, AnUpdateChangesOnlyTheLoadedOrdersLine) {
    // A database from before the date's numbers were unique: two orders share a date and number.
    exec(u"DROP INDEX TF_ORDER_DATE_SEQ"_s);
    for (const QString& number : {u"ODR-1"_s, u"ODR-2"_s})
        exec(u"INSERT INTO TF_ORDER (ODR_NO, ODR_DATE, SEQ_NO, DELI_DT, CUST_CD, ITEM_CD, ODR_PRICE, ODR_QTY, ODR_AMT) "
             "VALUES (?, '2026-03-05', 1, '2026-03-20', 'CST0001', 'A', 1000, 2, 2000)"_s,
             {number});
    open("TFRM4042_F");
    s->spAPPENDClick(2);
    s->setText("ME_ODR_DATE", u"2026-03-05"_s);
    const int numberColumn = s->dayRows()->record().indexOf(u"ODR_NO"_s);
    const int row = s->dayRows()->index(0, numberColumn).data().toString() == u"ODR-2"_s ? 0 : 1;
    s->dayGrid()->setCurrentIndex(s->dayRows()->index(row, numberColumn));
    s->DBGrid1DblClick();
    s->setText("ED_ODR_QTY", u"5"_s);
    ASSERT_TRUE(s->BtnSAVEClick()) << boxes().join(u'|').toStdString();
    EXPECT_EQ(scalar(u"SELECT ODR_QTY FROM TF_ORDER WHERE ODR_NO = 'ODR-1'"_s).toDouble(), 2);
    EXPECT_EQ(scalar(u"SELECT ODR_QTY FROM TF_ORDER WHERE ODR_NO = 'ODR-2'"_s).toDouble(), 5);
    // An empty delivery date is refused.
    enter(1, u"A"_s, u"1"_s, u"2026-03-06"_s);
    ScreenTesting::child<MaskEdit>(s, u"ME_DELI_DT"_s)->clear();
    EXPECT_FALSE(s->BtnSAVEClick());
    EXPECT_EQ(boxes().value(0), u"납기일자를 지정후 작업하시요..."_s);
}

TEST_F(Sheets, TheOrderSheetCarriesTheCompanyAndItsSeal) {
    exec(u"DELETE FROM TF_EPM_PS"_s);
    exec(u"INSERT INTO TF_EPM_PS (EPM_CD, EPM_NO, EPM_NM, EPM_PRC, BUDIN, ITEM, EPM_ADD) "
         "VALUES ('1', '123-45-67890', '홍길동', '한빛시설', '서비스', '시설관리', '서울')"_s);
    open("TFRM4042_F");
    for (const QString& item : {u"A"_s, u"B"_s}) {
        enter(1, item, u"3"_s);
        ASSERT_TRUE(s->BtnSAVEClick()) << boxes().join(u'|').toStdString();
    }
    dialogs().fileAnswers.enqueue(picture(u"seal.jpg"_s, Qt::red));
    orderScreen()->ImageBtnClick();
    ASSERT_FALSE(orderScreen()->seal().isEmpty());
    s->setText("ED_QODR_NO", u"ODR-1"_s); // brings its date, supplier and delivery date
    s->btnOk1Click();
    const QString sealFile = QDir(Paths::programDir()).filePath(u"Injang/OFFSL_IMG.JPG"_s);
    EXPECT_TRUE(QFile::exists(sealFile));

    orderScreen()->Btn_ExcelClick();
    Excel::SheetData sheet;
    ASSERT_TRUE(Excel::readSheet(orderScreen()->lastWorkbook(), &sheet));
    EXPECT_EQ(sheet.text(1, 1), u"자 재 발 주 서"_s);
    EXPECT_EQ(sheet.text(4, 2), u"ODR-1"_s);
    EXPECT_EQ(sheet.text(5, 2), u"대한상사"_s);
    EXPECT_EQ(sheet.text(2, 6), u"홍길동"_s);
    EXPECT_EQ(sheet.text(9, 1) + sheet.text(10, 1), u"AB"_s);
    EXPECT_EQ(sheet.text(7, 8), u"합계금액 : 4,500 원"_s);
    // The lines' amounts are figures that add up to that total.
    const TestSupport::FilledBook book(orderScreen()->lastWorkbook());
    EXPECT_EQ(book.typed(u"A9"_s).type, u"text"_s);
    EXPECT_EQ(book.typed(u"I9"_s).format, u"#,##0"_s);
    EXPECT_EQ(book.typed(u"I9"_s).number + book.typed(u"I10"_s).number, 4500);
    ASSERT_EQ(sheet.pictures.size(), 1);
    EXPECT_EQ(std::make_tuple(sheet.pictures[0].row, sheet.pictures[0].col, qRound(sheet.pictures[0].widthPt)),
              std::make_tuple(1, 8, 50)); // H2 moved 14 points up

    s->setText("ED_PODR_NO", u"ODR-1"_s);
    const QString pdf = programDir() + u"/order.pdf"_s;
    ASSERT_TRUE(orderScreen()->BtnPRINTClick(ListOutputMode::Pdf, pdf));
    const QString words = ScreenTesting::pdfWords(pdf);
    for (const QString& w : {u"자재발주서"_s, u"대표(자)이사:홍길동"_s, u"발주번호:ODR-1"_s, u"발주회사:대한상사"_s,
                             u"납기일자:2026년03월20일"_s, u"PAGE=1"_s})
        EXPECT_TRUE(words.contains(w)) << w.toStdString() << "\n" << words.toStdString();
    EXPECT_EQ(pdfImages(pdf), 1);

    // Deleting the seal, then querying again, removes the seal file.
    orderScreen()->Sp_CancelClick();
    orderScreen()->St_DeleteClick();
    EXPECT_TRUE(orderScreen()->seal().isEmpty());
    s->btnOk1Click();
    EXPECT_FALSE(QFile::exists(sealFile));
}

} // namespace
