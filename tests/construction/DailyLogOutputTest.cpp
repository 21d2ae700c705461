// The construction log's approval page, print and Excel form: stamps make one record per
// contractor and date and leave the waiting list when complete, contractors whose codes end
// alike keep their stamps apart, a file that is no picture changes nothing, a query writes the
// stamp files of its record; the print gives one page per log; the Excel form fills its cells.
#include "DailyLogRows.h"
#include "platform/Paths.h"
#include "support/TemplateStoreStandIn.h"
#include "support/XlsxLook.h"

#include <QFile>
#include <QSqlQueryModel>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

class DailyLogOutput : public DailyLogFixture {
protected:
    QStringList flags(const QString& code) {
        QStringList out;
        for (const char* f : {"DI", "EX", "AP", "US", "MA"})
            out << scalar(u"SELECT "_s + QString::fromLatin1(f) + u" FROM TF_CONS_ARV WHERE CNS_CODE = ?"_s,
                          {code})
                       .toString();
        return out;
    }
    QStringList stampFiles() {
        return QDir(Paths::stampDir()).entryList({u"*_IMG.JPG"_s}, QDir::Files, QDir::Name);
    }
    // The approval conditions of a contractor on a date.
    void conditions(const QString& day, const QString& cust) {
        date("ME_PCST_DATE")->setMaskText(day);
        w("ED_PCUST_CD")->setText(cust);
    }
};

TEST_F(DailyLogOutput, StampsMakeOneRecordPerContractorAndDateKeptApart) {
    addLog(u"2009-03-05"_s, 1, u"CST-1"_s, u"CST0012"_s, u"맑음"_s);
    addLog(u"2009-03-05"_s, 2, u"CST-2"_s, u"CST0112"_s, u"맑음"_s);
    openLog();
    conditions(u"2009-03-05"_s, u"CST0012"_s);
    w<QComboBox>("CB_PCST_NM")->setEditText(u"본관 방수공사"_s);
    EXPECT_EQ(w("ED_CNS_CODE")->text(), u"S09030512"_s);
    stamp(1, stampFile(Qt::red)); // 과장 first: one record with EX
    EXPECT_EQ(flags(u"S09030512"_s), (QStringList{{}, u"Y"_s, {}, {}, {}}));
    EXPECT_EQ(scalar(u"SELECT CST_NM FROM TF_CONS_ARV"_s).toString(), u"본관 방수공사"_s);
    stamp(0, stampFile(Qt::blue)); // then 담당 on the same record
    EXPECT_EQ(flags(u"S09030512"_s), (QStringList{u"Y"_s, u"Y"_s, {}, {}, {}}));
    EXPECT_EQ(rowCount(u"SELECT 1 FROM TF_CONS_ARV"_s), 1);

    // The other contractor ends in the same digits: its code takes its whole number.
    conditions(u"2009-03-05"_s, u"CST0112"_s);
    EXPECT_EQ(w("ED_CNS_CODE")->text(), u"S0903050112"_s);
    stamp(0, stampFile(Qt::green));
    EXPECT_EQ(flags(u"S09030512"_s), (QStringList{u"Y"_s, u"Y"_s, {}, {}, {}}));
    EXPECT_EQ(flags(u"S0903050112"_s), (QStringList{u"Y"_s, {}, {}, {}, {}}));
    EXPECT_EQ(scalar(u"SELECT CUST_CD FROM TF_CONS_ARV WHERE CNS_CODE = 'S0903050112'"_s).toString(),
              u"CST0112"_s);
    // The first contractor keeps its code; a stamp there leaves the other's record alone.
    conditions(u"2009-03-05"_s, u"CST0012"_s);
    EXPECT_EQ(w("ED_CNS_CODE")->text(), u"S09030512"_s);
    for (int slot = 2; slot < 5; ++slot)
        stamp(slot, stampFile(Qt::black));
    EXPECT_EQ(flags(u"S09030512"_s), QStringList(5, u"Y"_s));
    EXPECT_EQ(flags(u"S0903050112"_s), (QStringList{u"Y"_s, {}, {}, {}, {}}));

    // "감추기" drops the complete record; "보이기" lists both.
    s->approvalPage()->setArvChoice(1);
    EXPECT_EQ(ScreenTesting::column(s->approvalPage()->list()), QStringList{u"S0903050112"_s});
    s->approvalPage()->setArvChoice(0);
    EXPECT_EQ(s->approvalPage()->list()->rowCount(), 2);

    // A file that is no picture: the message, and the record as it was.
    const QString bad = QDir(programDir()).filePath(u"note.jpg"_s);
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a picture");
    f.close();
    conditions(u"2009-03-05"_s, u"CST0112"_s);
    const QByteArray before =
        scalar(u"SELECT DI_IMG FROM TF_CONS_ARV WHERE CNS_CODE = 'S0903050112'"_s).toByteArray();
    dialogs().clear();
    stamp(1, bad);
    ASSERT_EQ(dialogs().texts().size(), 1);
    EXPECT_TRUE(lastText().endsWith(u"\rwhile trying to load "_s + bad)) << lastText().toStdString();
    EXPECT_EQ(flags(u"S0903050112"_s), (QStringList{u"Y"_s, {}, {}, {}, {}}));
    EXPECT_EQ(scalar(u"SELECT DI_IMG FROM TF_CONS_ARV WHERE CNS_CODE = 'S0903050112'"_s).toByteArray(),
              before);
}

TEST_F(DailyLogOutput, AQueryWritesTheStampFilesOfItsRecord) {
    addLog(u"2009-03-05"_s, 1, u"CST-1"_s, u"CST0012"_s, u"맑음"_s);
    addLog(u"2009-03-06"_s, 1, u"CST-1"_s, u"CST0012"_s, u"맑음"_s);
    QImage img(20, 20, QImage::Format_RGB32);
    img.fill(Qt::red);
    const QByteArray jpeg = Jpeg::encode(img);
    exec(u"INSERT INTO TF_CONS_ARV (CNS_CODE, CST_DATE, CUST_CD, CST_NM, DI, DI_IMG, AP, AP_IMG) "
         "VALUES ('S09030512', '2009-03-05', 'CST0012', '본관 방수공사', 'Y', ?, 'Y', ?)"_s,
         {jpeg, jpeg});
    openLog();
    query(u"2009-03-05"_s, u"CST0012"_s);
    EXPECT_EQ(stampFiles(), (QStringList{u"AP_IMG.JPG"_s, u"DI_IMG.JPG"_s}));
    EXPECT_FALSE(s->approvalPage()->stampImage(0).isNull());
    EXPECT_TRUE(s->approvalPage()->stampImage(1).isNull());
    EXPECT_EQ(w("ED_CNS_CODE")->text(), u"S09030512"_s);
    EXPECT_EQ(s->approvalPage()->arvChoice(), 0);
    // The hit picked the listed record: stamps keep its code until the contractor is typed.
    EXPECT_TRUE(s->approvalPage()->ApprovalPicked);
    QTest::keyClicks(w("ED_PCUST_CD"), u"9"_s);
    EXPECT_FALSE(s->approvalPage()->ApprovalPicked);
    // A log without a record: no picture and no file.
    query(u"2009-03-06"_s, u"CST0012"_s);
    EXPECT_TRUE(stampFiles().isEmpty());
    EXPECT_FALSE(s->approvalPage()->hasRecord());
    EXPECT_TRUE(s->approvalPage()->stampImage(0).isNull());
}

TEST_F(DailyLogOutput, PrintGivesOnePagePerLog) {
    exec(u"UPDATE TF_TITLE SET TIT1 = '담당', TIT5 = '소장' WHERE TITLE_CD = 'TIT-1'"_s);
    addLog(u"2009-01-05"_s, 1, u"CST-1"_s, u"CST0012"_s, u"맑음"_s,
           u"<html><body><p>첫째 <b>방수</b> 작업</p></body></html>"_s.toUtf8(), u"홍길동"_s);
    addLog(u"2009-01-05"_s, 2, u"CST-2"_s, u"CST0112"_s, u"흐림"_s, "plain pipes");
    openLog();
    conditions(u"2009-01-05"_s, u"CST0012"_s);
    dialogs().printAnswer = false; // the printer dialog is cancelled: the selection is made
    s->BtnPRINT1Click(false);
    ASSERT_EQ(s->queryList()->rowCount(), 1);
    const QString pdf = QDir(programDir()).filePath(u"log.pdf"_s);
    ASSERT_TRUE(Report::writePdf(s->printLayout(), pdf));
    const QString words = flatPdf(pdf);
    for (const QString& t :
         {u"공사작업일지"_s, u"공사업체:한빛건설"_s, u"작성자:홍길동"_s, u"작성일자:2009년01월05일"_s,
          u"(월)요일"_s, u"날씨:맑음"_s, u"담당"_s, u"소장"_s, u"첫째방수작업"_s, u"금일작업실적"_s,
          u"장비투입현황"_s, u"Page:1/1"_s})
        EXPECT_TRUE(words.contains(t)) << t.toStdString() << " in " << words.toStdString();
    EXPECT_FALSE(words.contains(u"pipes"_s));

    // Both logs of the day, one page each, heading and sections of the same log.
    w("ED_PCUST_CD")->clear();
    s->BtnPRINT1Click(false);
    const Report::Layout layout = s->printLayout();
    ASSERT_EQ(layout.pages.size(), 2);
    const QString second = layout.pages[1].texts().join(u'|');
    EXPECT_TRUE(second.contains(u"흐림"_s));
    EXPECT_TRUE(second.contains(u"Page: 2/2"_s));
    EXPECT_EQ(layout.pages[1].find(u"pipes"_s).size(), 1); // its sections, as rich text
    EXPECT_TRUE(layout.pages[1].find(u"방수"_s).isEmpty());
    // A print date that is no day gives its box.
    date("ME_PCST_DATE")->setMaskText(u"2009-02-30"_s);
    dialogs().clear();
    EXPECT_FALSE(s->BtnPRINT1Click(true));
    EXPECT_EQ(lastText(), u"작성 일자가 잘못 되었습니다. 작성 일자를 정확히 입력 하십시요."_s);
}

TEST_F(DailyLogOutput, ExcelFormCellsFontsAndStamps) {
    exec(u"UPDATE TF_TITLE SET TIT1 = '담당', TIT3 = '부장' WHERE TITLE_CD = 'TIT-1'"_s);
    TestSupport::standInTemplateStore();
    Excel::Workbook tpl;
    tpl.addSheet(u"일지"_s).set(7, 1, u"금일 작업 실적"_s);
    TestSupport::storedTemplate() = QDir(programDir()).filePath(u"일지.xlsx"_s);
    ASSERT_TRUE(tpl.save(TestSupport::storedTemplate()));
    struct Case {
        QString day;
        QString week, colour; // D6 and its font's colour
    };
    const QList<Case> cases{{u"2009-01-05"_s, u"[월]요일"_s, u"FF000000"_s},
                            {u"2009-01-03"_s, u"[토]요일"_s, u"FF0000FF"_s},
                            {u"2009-01-04"_s, u"[일]요일"_s, u"FFFF0000"_s}};
    for (const Case& c : cases)
        addLog(c.day, 1, u"CST-1"_s, u"CST0012"_s, u"맑음"_s,
               u"<p>첫째 줄</p><p>O'Neil <b>둘째</b></p>"_s.toUtf8(), u"홍길동"_s);
    QImage img(20, 20, QImage::Format_RGB32);
    img.fill(Qt::red);
    exec(u"INSERT INTO TF_CONS_ARV (CNS_CODE, CST_DATE, CUST_CD, DI, DI_IMG, AP, AP_IMG) "
         "VALUES ('S09010512', '2009-01-05', 'CST0012', 'Y', ?, 'Y', ?)"_s,
         {Jpeg::encode(img), Jpeg::encode(img)});
    openLog();
    for (const Case& c : cases) {
        shell().calls.clear();
        query(c.day, u"CST0012"_s);
        ASSERT_TRUE(s->Btn_ExcelClick()) << dialogs().texts().join(u'|').toStdString();
        EXPECT_FALSE(enabled(s, u"Btn_Excel"_s));
        const QString path = shell().calls.value(0).target;
        Excel::SheetData sheet;
        ASSERT_TRUE(Excel::readSheet(path, &sheet));
        const TestSupport::FilledBook book(path);
        EXPECT_EQ(sheet.text(6, 4), c.week);
        EXPECT_EQ(book.look(u"D6"_s).colour, c.colour) << c.day.toStdString();
        EXPECT_EQ(book.look(u"D6"_s).font, u"굴림 12 bold"_s);
        if (c.day != u"2009-01-05"_s) {
            EXPECT_TRUE(sheet.pictures.isEmpty()); // no record: no stamp files
            continue;
        }
        const QList<std::pair<std::pair<int, int>, QString>> cells{{{1, 6}, u"담당"_s},
                                                                   {{1, 8}, u"부장"_s},
                                                                   {{3, 2}, u"한빛건설"_s},
                                                                   {{4, 2}, u"본관 방수공사"_s},
                                                                   {{5, 2}, u"홍길동"_s},
                                                                   {{6, 1}, u"작성일자 : 2009년01월05일"_s},
                                                                   {{6, 5}, u"날씨[맑음]"_s},
                                                                   {{7, 1}, u"금일 작업 실적"_s},
                                                                   {{8, 1}, u"첫째 줄\nO'Neil 둘째"_s}};
        for (const auto& [at, text] : cells)
            EXPECT_EQ(sheet.text(at.first, at.second), text) << at.first << "," << at.second;
        for (const QString& ref : {u"B3"_s, u"A6"_s, u"E6"_s})
            EXPECT_EQ(book.look(ref).font, u"굴림 12 bold"_s) << ref.toStdString();
        EXPECT_EQ(book.look(u"A8"_s).font, u"굴림 10"_s);
        ASSERT_EQ(sheet.pictures.size(), 2);
        QList<std::tuple<int, int, int, int>> stamps;
        for (const Excel::PictureRef& p : sheet.pictures)
            stamps << std::make_tuple(p.row, p.col, qRound(p.widthPt), qRound(p.heightPt));
        std::sort(stamps.begin(), stamps.end());
        EXPECT_EQ(stamps, (QList<std::tuple<int, int, int, int>>{{2, 6, 45, 45}, {2, 8, 45, 45}}));
    }
    TestSupport::storedTemplate().clear();
}

} // namespace
