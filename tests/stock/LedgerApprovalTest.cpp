// The ledger's approval record: stamps find their record by its exact code and start date, and
// only the stamps of the queried ledger reach its print and its Excel form.
#include "StockTesting.h"
#include "common/approval/ApprovalPage.h"
#include "platform/Excel.h"
#include "stock/FRM4032.h"
#include "support/TemplateStoreStandIn.h"

#include <QDir>
#include <QProcess>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QToolButton>

using namespace Qt::StringLiterals;
using namespace ScreenTesting;

namespace {

// The number of pictures in a PDF, as pdfimages lists them.
int pdfImages(const QString& pdf) {
    // Needs the pdfimages tool on the path. Its list opens with two heading lines, which are taken
    // off the count. If the tool does not start there is no output, and the result is 0 rather
    // than negative.
    QProcess p;
    p.start(u"pdfimages"_s, {u"-list"_s, pdf});
    p.waitForFinished();
    const QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    return std::max(0, int(lines.size()) - 2);
}

// One item with two receipts in March 2026, plus helpers to store stamps and to read back the
// approval records.
class LedgerApproval : public StockFixture {
protected:
    void SetUp() override {
        StockFixture::SetUp();
        item(u"ELC001"_s, u"전선"_s);
        // The ledger's opening figure follows from this: 10 in stock less the receipts of 5 and 1
        // leaves 4 before the period.
        setStock(u"ELC001"_s, u"10"_s);
        move("2026-03-05", "입고", u"ELC001"_s, u"5"_s);
        move("2026-03-06", "입고", u"ELC001"_s, u"1"_s);
        // The five titles are set before the screen is opened. They are looked for later in the
        // print and in row 2 of the sheet.
        exec(u"UPDATE TF_TITLE SET TIT1 = '담당', TIT2 = '과장', TIT3 = '부장', TIT4 = '전무', TIT5 = '사장' "
             "WHERE TITLE_CD = 'TIT-5'"_s);
        s = qobject_cast<TFRM4032_F*>(Screens::showOrCreate(u"TFRM4032_F"_s));
        ASSERT_NE(s, nullptr);
    }
    // The end date is fixed, so a test picks its document by start date and code: 2026-03-01 with
    // "ELC" is T260301ELC.
    void query(const QString& from, const QString& code = u"ELC"_s) {
        mask(s, "ME_Date1")->setMaskText(from);
        mask(s, "ME_Date2")->setMaskText(u"2026-03-31"_s);
        w<QLineEdit>(s, "Ed_Item_CD")->setText(code);
        s->btnOkClick();
    }
    QString file(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile f(path);
        // EXPECT instead of ASSERT, since ASSERT cannot be used in a function that returns a
        // value. The file is closed when f goes out of scope, so its bytes are written out before
        // the caller uses the path.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    // code|in date|out date|item|part|DI..MA
    QStringList records() {
        // Sorted by document code, so T260301 comes before T260301ELC and the tests can address
        // the longer one as index 1. NULL columns become empty cells.
        QStringList out;
        QSqlQuery q = DM->newQuery();
        EXPECT_TRUE(DM->OpenQuery(q, u"SELECT INOUT_CD, IN_DATE, OUT_DATE, ITEM_CD, PART_NM, DI, EX, AP, US, MA "
                                      "FROM TF_INOUT_ARV ORDER BY INOUT_CD"_s));
        while (q.next()) {
            QStringList cells;
            for (int c = 0; c < 10; ++c)
                cells << q.value(c).toString();
            out << cells.join(u'|');
        }
        return out;
    }
    int shownStamps() {
        int n = 0;
        for (int slot = 0; slot < Approval::SlotCount; ++slot)
            n += !s->approvalPage()->stampImage(slot).isNull();
        return n;
    }
    QTemporaryDir dir;
    TFRM4032_F* s = nullptr;
};

TEST_F(LedgerApproval, StampsFillTheRecordOfTheExactCodeAndDate) {
    // A stored document whose code merely begins with the page's.
    exec(u"INSERT INTO TF_INOUT_ARV (INOUT_CD, IN_DATE, OUT_DATE, DI, DI_IMG) "
         "VALUES ('T260301ELC', '2026-03-01', '2026-03-31', 'Y', ?)"_s,
         {jpeg()});
    // An empty code gives the document T260301, which is also the beginning of the stored
    // T260301ELC. A search by prefix would show the wrong stamp.
    query(u"2026-03-01"_s, {});
    EXPECT_EQ(w<QLineEdit>(s, "ME_INOUT_CD")->text(), u"T260301"_s);
    EXPECT_EQ(shownStamps(), 0); // the longer code's stamps are not this ledger's
    const QString seal = file(u"seal.jpg"_s, jpeg(Qt::blue));
    ApprovalPage* page = s->approvalPage();
    struct Step {
        int slot;
        QStringList expect;
    };
    // Slot 0 sets DI and slot 4 sets MA. The first stamp creates the record, the second changes
    // the same one, and the longer code's record stays as it was in both steps.
    const QList<Step> steps{
        {0, {u"T260301|2026-03-01|2026-03-31|||Y||||"_s, u"T260301ELC|2026-03-01|2026-03-31|||Y||||"_s}},
        {4, {u"T260301|2026-03-01|2026-03-31|||Y||||Y"_s, u"T260301ELC|2026-03-01|2026-03-31|||Y||||"_s}},
    };
    for (const Step& st : steps) {
        ASSERT_EQ(page->StoreApprovalStamp(seal, st.slot), PictureStore::Result::Stored);
        EXPECT_EQ(records(), st.expect) << st.slot;
    }
    EXPECT_EQ(shownStamps(), 2);

    // The item filter names the document: now the longer code is this one.
    w<QLineEdit>(s, "ED_PITEM_CD")->setText(u"ELC001"_s);
    EXPECT_EQ(w<QLineEdit>(s, "ME_INOUT_CD")->text(), u"T260301ELC"_s);
    // Changing the document empties the page but does not load the stored stamps, although this
    // record already has one in DI.
    EXPECT_EQ(shownStamps(), 0);
    ASSERT_EQ(page->StoreApprovalStamp(seal, 1), PictureStore::Result::Stored);
    // DI keeps its earlier mark, so storing a stamp touches only its own slot.
    EXPECT_EQ(records().value(1), u"T260301ELC|2026-03-01|2026-03-31|||Y|Y|||"_s);

    // A picture that cannot be read: the box, the record as it was.
    dialogs().clear();
    // Storing fails as a whole: the AP mark must not be set when the picture could not be loaded.
    EXPECT_EQ(page->StoreApprovalStamp(file(u"bad.jpg"_s, "not a picture"), 2), PictureStore::Result::Failed);
    EXPECT_TRUE(dialogs().texts().value(0).contains(u"while trying to load"_s)) << dialogs().texts().join(u'|').toStdString();
    EXPECT_EQ(records().value(1), u"T260301ELC|2026-03-01|2026-03-31|||Y|Y|||"_s);

    // "감추기" lists the documents not yet stamped in every slot, "보이기" all of them.
    exec(u"UPDATE TF_INOUT_ARV SET DI = 'Y', EX = 'Y', AP = 'Y', US = 'Y', MA = 'Y' WHERE INOUT_CD = 'T260301'"_s);
    // T260301 now has all five marks and disappears; T260301ELC has only DI and EX and stays.
    page->setArvChoice(1);
    EXPECT_EQ(column(page->list()), QStringList{u"T260301ELC"_s});
    page->setArvChoice(0);
    QStringList all = column(page->list());
    // Sorted here because the order of the list is not what is being checked.
    all.sort();
    EXPECT_EQ(all, (QStringList{u"T260301"_s, u"T260301ELC"_s}));
}

TEST_F(LedgerApproval, TheQueriedLedgersStampsReachItsPrintAndSheet) {
    // Adds a mark column and a picture column for each slot in turn. The values below must keep
    // that alternation, a 'Y' followed by a picture, five times.
    QString sql = u"INSERT INTO TF_INOUT_ARV (INOUT_CD, IN_DATE, OUT_DATE, ITEM_CD, PART_NM"_s;
    for (int slot = 0; slot < Approval::SlotCount; ++slot)
        sql += u", "_s + Approval::SlotFlag(slot) + u", "_s + Approval::SlotPicture(slot);
    sql += u") VALUES ('T260301ELC', '2026-03-01', '2026-03-31', 'ELC', '전기', 'Y', ?, 'Y', ?, 'Y', ?, 'Y', ?, 'Y', ?)"_s;
    exec(sql, {jpeg(), jpeg(Qt::green), jpeg(Qt::blue), jpeg(Qt::yellow), jpeg(Qt::cyan)});
    TestSupport::standInTemplateStore();
    Excel::Workbook tpl;
    tpl.addSheet(u"대장"_s).set(1, 1, u"자재 입/출고 대장"_s);
    // This path is kept outside the fixture, so it is cleared again at the end of the test.
    TestSupport::storedTemplate() = QDir(programDir()).filePath(u"대장.xlsx"_s);
    ASSERT_TRUE(tpl.save(TestSupport::storedTemplate()));

    struct Case {
        QString from;
        int stamps;
    };
    // The order matters. The stamped ledger comes first, so that the second round, whose start
    // date has no record, would reveal pictures left over from it. Both receipts lie after either
    // start date, so the figures are the same in both rounds.
    for (const Case& c : {Case{u"2026-03-01"_s, 5}, Case{u"2026-03-02"_s, 0}}) {
        SCOPED_TRACE(c.from.toStdString());
        // Cleared so that the first call read below is the export of this round.
        shell().calls.clear();
        query(c.from);
        EXPECT_EQ(shownStamps(), c.stamps);
        // The stamp files must exist for the first ledger and be gone again after the query for
        // the second.
        for (int slot = 0; slot < Approval::SlotCount; ++slot)
            EXPECT_EQ(QFile::exists(Approval::StampFilePath(slot)), c.stamps > 0) << slot;
        const QString pdf = dir.filePath(c.from + u".pdf"_s);
        ASSERT_TRUE(s->BtnPRINTClick(ListOutputMode::Pdf, pdf));
        EXPECT_EQ(pdfImages(pdf), c.stamps);
        const QString words = pdfWords(pdf);
        // The titles are printed in both rounds, with or without stamps beneath them.
        for (const QString& title : {u"담당"_s, u"과장"_s, u"부장"_s, u"전무"_s, u"사장"_s})
            EXPECT_TRUE(words.contains(title)) << title.toStdString();

        s->btn_ExcelClick();
        ASSERT_TRUE(dialogs().messages().isEmpty()) << dialogs().texts().join(u'|').toStdString();
        EXPECT_FALSE(w<QToolButton>(s, "btn_Excel")->isEnabled());
        Excel::SheetData sheet;
        ASSERT_TRUE(Excel::readSheet(shell().calls.value(0).target, &sheet));
        ASSERT_EQ(sheet.pictures.size(), c.stamps);
        // Each stamp sits in row 3 below its title, in columns 7 to 11, and measures 45 by 45
        // points after rounding.
        for (int slot = 0; slot < c.stamps; ++slot)
            EXPECT_EQ(std::make_tuple(sheet.pictures[slot].row, sheet.pictures[slot].col,
                                      qRound(sheet.pictures[slot].widthPt), qRound(sheet.pictures[slot].heightPt)),
                      std::make_tuple(3, 7 + slot, 45, 45));
        // The first cell is the template's title with the year and month put in front. In row 7
        // the figures are 4 at the start, 6 received and 10 in stock. The empty cell in row 8
        // shows that the two receipts were joined into one line.
        const QList<std::pair<std::pair<int, int>, QString>> cells{
            {{1, 1}, c.from.left(4) + u"년도 03월 자재 입/출고 대장"_s},
            {{2, 7}, u"담당"_s},
            {{2, 11}, u"사장"_s},
            {{4, 1}, u"조회기간: "_s + c.from + u" ~ 2026-03-31"_s},
            {{5, 1}, u"자재코드 : ELC"_s},
            {{5, 3}, u"부서/실별 : 전기"_s},
            {{5, 5}, u"조회건수 :  총 [1] 건."_s},
            {{6, 1}, u"자재코드"_s},
            {{6, 11}, u"비  고"_s},
            {{7, 1}, u"ELC001"_s},
            {{7, 4}, u"4"_s},
            {{7, 5}, u"6"_s},
            {{7, 10}, u"10"_s},
            {{8, 1}, QString()}};
        for (const auto& [at, text] : cells)
            EXPECT_EQ(sheet.text(at.first, at.second), text) << at.first << "," << at.second;
    }
    TestSupport::storedTemplate().clear();
}

} // namespace
