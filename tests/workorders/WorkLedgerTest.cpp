// The work ledger of the processing screen: the query with its counts and hours, the ledger's
// approval record and stamp files, and the print.
#include "ProcessingTesting.h"
#include "common/approval/ApprovalPage.h"
#include "masterdata/DocStores.h"
#include "platform/Excel.h"
#include "platform/Jpeg.h"
#include "platform/Paths.h"
#include "support/ScreenTesting.h"
#include "support/TemplateStoreStandIn.h"

#include <QBuffer>
#include <QComboBox>
#include <QImage>
#include "common/base/ShownList.h"
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// A test opens the screen itself, so it can still add approval records or change titles before the
// screen reads them.
class Ledger : public ProcessingFixture {
protected:
    const QDate First{2026, 3, 2};
    void SetUp() override {
        ProcessingFixture::SetUp();
        Session::setCurrentOperator({u"tester"_s, u"1"_s, {}});
        Session::setActionCheck({});
        // Three orders of department 1 on the first day, one of them of a reason no master
        // holds (counted, not listed); one order of another department on the test day.
        order(First, 1, u"08:00"_s, u"완료"_s, u"0"_s);
        order(First, 2, u"08:30"_s);
        order(First, 3, u"09:00"_s, u"완료"_s, u"DLY-X"_s);
        // The hours follow the sequence number: 0.75, 1.50 and 2.25. Setting the department here
        // puts all three orders, the unlisted one included, into PART-1.
        exec(u"UPDATE TF_WK_INOUT SET PART_CD = 'PART-1', REQ_DT = ACCP_SEQ * 0.75 WHERE ACCP_DATE = ?"_s, {First});
        order(Day, 1, u"10:00"_s, u"완료"_s, u"0"_s, u"점검"_s);
        exec(u"UPDATE TF_WK_INOUT SET REQ_DT = 1000.25 WHERE ACCP_DATE = ?"_s, {Day});
    }
    static QByteArray jpeg() {
        QImage img(24, 24, QImage::Format_RGB32);
        img.fill(Qt::red);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        img.save(&buffer, "JPG");
        return bytes;
    }
    // Leaving out the department clears it, so a later query is not narrowed by the one before.
    void query(const QString& from, const QString& to, const QString& part = {}) {
        mask("ME_QACCP_DATE1")->setMaskText(from);
        mask("ME_QACCP_DATE2")->setMaskText(to);
        w("ED_QPART_CD")->setText(part);
        s->btnOkClick();
    }
    QStringList counts() {
        return {label("LB_SUM"), label("LB_Comp"), label("LB_Unfi"), label("LB_REQ_DT")};
    }
    // Reads what the grid displays, so hours come back as text such as 1.50. Rows that the grid
    // keeps but has emptied give empty strings.
    QStringList gridColumn(int column) {
        QStringList out;
        const QAbstractItemModel* g = s->ledgerGrid()->model();
        for (int r = 0; r < g->rowCount(); ++r)
            out << g->index(r, column).data().toString();
        return out;
    }
    // Slot 0 goes with the record's DI stamp and slot 1 with EX, as the tests pair them.
    bool stampFile(int slot) { return QFile::exists(Approval::StampFilePath(slot)); }
};

TEST_F(Ledger, QueryListsCountsAndLoadsTheLedgersApprovalRecord) {
    // The key is W, the start date as yymmdd and the number of the department: 2026-03-01 and
    // PART-1 give W2603011. The end date has no place in it, so this record ending on 2026-03-06
    // is still found by a query ending on 2026-03-05.
    exec(u"INSERT INTO TF_WK_ARV (WK_CODE, IN_DATE, OUT_DATE, PART_CD, ACCP_NM, DI, DI_IMG) "
         "VALUES ('W2603011', '2026-03-01', '2026-03-06', 'PART-1', '', 'Y', ?)"_s,
         {jpeg()});
    open();
    query(u"2026-03-01"_s, u"2026-03-05"_s, u"PART-1"_s);
    ASSERT_TRUE(dialogs().messages().isEmpty()) << lastText().toStdString();
    EXPECT_EQ(gridColumn(1), (QStringList{u"08:00"_s, u"08:30"_s}));
    EXPECT_EQ(gridColumn(11), (QStringList{u"0.75"_s, u"1.50"_s}));
    EXPECT_EQ(s->ledgerGrid()->model()->headerData(1, Qt::Horizontal).toString(), u"접수시간"_s);
    // The counts take all three orders of PART-1: two completed (08:00 and 09:00) and one pending
    // (08:30). The hours cover the two listed rows, 0.75 + 1.50 = 2.25; with the third they would
    // be 4.50.
    EXPECT_EQ(counts(), (QStringList{u"접수건수 3 건"_s, u"완료 2 건"_s, u"미처리 1 건"_s,
                                     u"소요시간 : 2.25 시간"_s}));
    EXPECT_TRUE(w<QToolButton>("BTN_EXCEL")->isEnabled());
    // The record of the ledger is loaded: its own end date replaces the query's.
    ApprovalPage* page = s->approvalPage();
    EXPECT_EQ(w("ED_WK_Code")->text(), u"W2603011"_s);
    EXPECT_EQ(mask("ME_PACCP_DATE1")->maskText(), u"2026-03-01"_s);
    EXPECT_EQ(mask("ME_PACCP_DATE2")->maskText(), u"2026-03-06"_s);
    EXPECT_EQ(label("ST_PPART_NM"), u"전기"_s);
    EXPECT_FALSE(page->stampImage(0).isNull());
    EXPECT_TRUE(stampFile(0));
    EXPECT_FALSE(stampFile(1));

    // Hours of thousands are grouped.
    query(u"2026-03-05"_s, u"2026-03-05"_s);
    EXPECT_EQ(label("LB_REQ_DT"), u"소요시간 : 1,000.25 시간"_s);
    // No record of that ledger: no stamps of another reach the files.
    EXPECT_EQ(w("ED_WK_Code")->text(), u"W260305"_s);
    EXPECT_TRUE(page->stampImage(0).isNull());
    EXPECT_FALSE(stampFile(0));

    // A period without orders empties everything and leaves nothing to export.
    query(u"2026-02-01"_s, u"2026-02-02"_s);
    EXPECT_EQ(gridColumn(1).join(QString()), QString());
    EXPECT_EQ(counts(), (QStringList{QString(), QString(), QString(), QString()}));
    EXPECT_FALSE(w<QToolButton>("BTN_EXCEL")->isEnabled());
    EXPECT_EQ(mask("ME_PACCP_DATE1")->maskText(), u"2026-02-01"_s);

    // A date that is no day: the box, nothing copied.
    mask("ME_QACCP_DATE1")->setMaskText(u"2026-13-01"_s);
    s->btnOkClick();
    EXPECT_EQ(lastText(), u"작업접수 일자가 잘못 되었습니다. 시작 ~ 종료 일자를 정확히 입력 하십시요."_s);
    // Still the start of the query before: the date check returns before the typed dates reach the
    // approval page.
    EXPECT_EQ(mask("ME_PACCP_DATE1")->maskText(), u"2026-02-01"_s);
}

// Filters typed past their column (the department code takes 30 keys for a 20-character column,
// the category's "%" around it pass the column too): the ledger lists what matches, no box.
TEST_F(Ledger, FiltersTypedPastTheirColumnListWhatMatches) {
    struct Case {
        const char* what;
        QString part, category;
        QStringList times;
    };
    // The texts fill their edits: 6 + 24 and 1 + 28 + 1 characters make 30 for the department, and
    // 20 for the category become 22 with a "%" at each end. The second pattern matches PART-1 and
    // so lists its two orders.
    const QList<Case> cases{
        {"a department code no row holds", u"PART-1"_s + QString(24, u'X'), {}, {}},
        {"a department pattern with wildcards", u"P"_s + QString(28, u'%') + u"1"_s, {}, {u"08:00"_s, u"08:30"_s}},
        {"a category filling its edit", {}, u"가"_s.repeated(20), {}},
    };
    open();
    mask("ME_QACCP_DATE1")->setMaskText(u"2026-03-02"_s);
    mask("ME_QACCP_DATE2")->setMaskText(u"2026-03-02"_s);
    QComboBox* category = combo("CB_QACCP_NM");
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Typed keys insert into what is there, so both edits must start empty in each round.
        w("ED_QPART_CD")->clear();
        category->setEditText({});
        // The text goes in key by key, as an operator would type it, so the edit's own limit
        // applies. The comparison after the keys fails if a character was refused.
        for (const auto& [edit, text] : {std::pair{w("ED_QPART_CD"), k.part}, {category->lineEdit(), k.category}}) {
            edit->setFocus();
            for (const QChar ch : text)
                QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(ch), Qt::NoModifier);
            EXPECT_EQ(edit->text(), text); // within the typing limit
        }
        dialogs().clear();
        ScreenTesting::click(s, u"btnOk"_s);
        EXPECT_TRUE(dialogs().messages().isEmpty()) << lastText().toStdString();
        QStringList times = gridColumn(1);
        times.removeAll(QString()); // the grid keeps its rows, emptied
        EXPECT_EQ(times, k.times);
    }
}

TEST_F(Ledger, StampOnTheApprovalPageCreatesTheLedgersRecord) {
    open();
    query(u"2026-03-01"_s, u"2026-03-05"_s, u"PART-1"_s);
    QTemporaryDir dir;
    const QString file = dir.filePath(u"seal.jpg"_s);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(jpeg());
    // Closing flushes the bytes to disk before the approval page reads the file by its path.
    f.close();
    // No step has inserted a record for this ledger, so storing the stamp has to create one from
    // the query's key, period and department. Slot 1 sets the EX mark.
    ASSERT_EQ(s->approvalPage()->StoreApprovalStamp(file, 1), PictureStore::Result::Stored);
    QSqlQuery q = DM->newQuery();
    ASSERT_TRUE(DM->OpenQuery(q, u"SELECT WK_CODE, IN_DATE, OUT_DATE, PART_CD, EX FROM TF_WK_ARV"_s));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), u"W2603011"_s);
    EXPECT_EQ(q.value(1).toString(), u"2026-03-01"_s);
    EXPECT_EQ(q.value(2).toString(), u"2026-03-05"_s);
    EXPECT_EQ(q.value(3).toString(), u"PART-1"_s);
    EXPECT_EQ(q.value(4).toString(), u"Y"_s);
    // The next query of that ledger brings its stamp to the files.
    query(u"2026-03-01"_s, u"2026-03-05"_s, u"PART-1"_s);
    EXPECT_TRUE(stampFile(1));
}

TEST_F(Ledger, PrintShowsTitleCountsHoursAndPages) {
    exec(u"UPDATE TF_TITLE SET TIT1 = '담당', TIT5 = '소장' WHERE TITLE_CD = 'TIT-4'"_s);
    open();
    query(u"2026-03-01"_s, u"2026-03-05"_s, u"PART-1"_s);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(u"ledger.pdf"_s);
    ASSERT_TRUE(s->BtnPRINT1Click(false, pdf));
    const QString words = ScreenTesting::pdfWords(pdf);
    // The printed counts cover the listed rows, so they are 2, 1 and 1 where the screen shows 3, 2
    // and 1. The expected texts have no blanks because the words read from the PDF come without
    // them.
    for (const QString& expected : {u"작업접수/처리대장"_s, u"작업접수일자:2026-03-01부터2026-03-05까지"_s,
                                    u"처리부서:전기"_s, u"접수건수:2건"_s, u"처리건수:1건"_s,
                                    u"미처리건수:1건"_s, u"소요시간:2.25시간"_s, u"Page:1/1"_s,
                                    u"담당"_s, u"소장"_s})
        EXPECT_TRUE(words.contains(expected)) << expected.toStdString() << "\n" << words.toStdString();
    // Nothing to print: no report, no box.
    mask("ME_PACCP_DATE1")->setMaskText(u"2026-02-01"_s);
    mask("ME_PACCP_DATE2")->setMaskText(u"2026-02-02"_s);
    EXPECT_FALSE(s->BtnPRINT1Click(false, dir.filePath(u"none.pdf"_s)));
    EXPECT_TRUE(dialogs().messages().isEmpty());
}

// On a new database the template store that the ledger's "엑셀" opens is empty: its "실행" says
// that a template must be stored first and how, Escape closes it, and nothing is written.
TEST_F(Ledger, EmptyTemplateListSaysWhatToDo) {
    Screens::registerScreen<TECLFILE_F>(Screens::WindowKind::Modal); // the real store
    open();
    query(u"2026-03-01"_s, u"2026-03-05"_s, u"PART-1"_s);
    bool storeShown = false;
    // BTN_EXCELClick blocks in the modal store's event loop, so the store has to be driven from
    // inside it. The timer is started before the call and fires once that loop runs; Escape then
    // closes the store and lets the call return. If another window is in front, storeShown stays
    // false and the assertion after the call reports it.
    QTimer::singleShot(0, [&] {
        QWidget* store = QApplication::activeModalWidget();
        if (!store || store->objectName() != u"TECLFILE_F"_s)
            return;
        storeShown = true;
        ScreenTesting::click(store, u"Btn_Execution"_s);
        QTest::keyClick(store, Qt::Key_Escape);
    });
    s->BTN_EXCELClick();
    ASSERT_TRUE(storeShown);
    ASSERT_EQ(dialogs().texts().size(), 1);
    const QString box = dialogs().texts()[0];
    EXPECT_TRUE(box.contains(u"\"저장\" 버튼으로 엑셀 양식(.xlsx 파일)을 등록"_s)) << box.toStdString();
    EXPECT_TRUE(box.contains(u"\"실행\""_s)) << box.toStdString();
    EXPECT_EQ(Screens::find(u"TECLFILE_F"_s), nullptr);
    EXPECT_TRUE(QDir(programDir() + u"/ZkExcel"_s).entryList(QDir::Files).isEmpty());
    // Nothing was exported, so the button stays enabled; a completed export switches it off.
    EXPECT_TRUE(w<QToolButton>("BTN_EXCEL")->isEnabled());
}

TEST_F(Ledger, ExcelFormCarriesHeadingsTitlesStampsAndRows) {
    exec(u"UPDATE TF_TITLE SET TIT1 = '담당', TIT2 = '대리', TIT3 = '과장', TIT4 = '부장', TIT5 = '소장' "
         "WHERE TITLE_CD = 'TIT-4'"_s);
    exec(u"INSERT INTO TF_WK_ARV (WK_CODE, IN_DATE, OUT_DATE, PART_CD, ACCP_NM, DI, DI_IMG, MA, MA_IMG) "
         "VALUES ('W2603011', '2026-03-01', '2026-03-05', 'PART-1', '', 'Y', ?, 'Y', ?)"_s,
         {jpeg(), jpeg()});
    TestSupport::standInTemplateStore();
    Excel::Workbook tpl;
    // The template holds a single heading in row 6. Finding it in the result shows that the form
    // was filled and not built anew.
    tpl.addSheet(u"대장"_s).set(6, 1, u"접수일자"_s);
    TestSupport::storedTemplate() = QDir(programDir()).filePath(u"대장.xlsx"_s);
    ASSERT_TRUE(tpl.save(TestSupport::storedTemplate()));

    open();
    query(u"2026-03-01"_s, u"2026-03-05"_s, u"PART-1"_s);
    s->BTN_EXCELClick();
    // The path is shared state outside the fixture, so it is emptied once the export has used it
    // and ahead of the assertions, which can leave the test early.
    TestSupport::storedTemplate().clear();
    ASSERT_TRUE(dialogs().messages().isEmpty()) << lastText().toStdString();
    EXPECT_FALSE(w<QToolButton>("BTN_EXCEL")->isEnabled());
    // The first shell call names the written workbook. Without a call, value(0) gives an empty
    // entry, so the read below fails instead of the test crashing.
    const QString written = shell().calls.value(0).target;
    Excel::SheetData sheet;
    ASSERT_TRUE(Excel::readSheet(written, &sheet));
    // Positions are row and column, counted from 1. Orders begin in row 7, under the headings:
    // 08:00 there, then 08:30 with its 1.5 hours in row 8. The empty row 9 shows that the unlisted
    // 09:00 order is not written, although the counts line keeps the screen's 3, 2 and 1. An order
    // without an end time shows the empty mask.
    const QList<std::pair<std::pair<int, int>, QString>> cells{
        {{2, 1}, u"2026년도 03월 작업 접수/처리 대장"_s},
        {{4, 1}, u"조회기간 : 2026-03-01 ~ 2026-03-05"_s},
        {{4, 6}, u"처리부서 : 전기"_s},
        {{5, 6}, u"처리구분 : [접수건수 3 건] [완료 2 건] [미처리 1 건]"_s},
        {{5, 13}, u"소요시간 : 2.25 시간"_s},
        {{2, 12}, u"담당"_s},
        {{2, 16}, u"소장"_s},
        {{6, 1}, u"접수일자"_s},
        {{7, 1}, u"2026-03-02"_s},
        {{7, 2}, u"08:00"_s},
        {{8, 10}, QString()},
        {{7, 12}, u"-  -     :"_s},
        {{8, 15}, u"1.5"_s},
        {{8, 16}, u"미처리"_s},
        {{9, 1}, QString()}};
    for (const auto& [at, text] : cells)
        EXPECT_EQ(sheet.text(at.first, at.second), text) << at.first << "," << at.second;
    // The note over J:K and the end over L:N, from the headings to the last row.
    for (const Excel::Range& r : {Excel::Range{6, 10, 6, 11}, Excel::Range{8, 10, 8, 11}, Excel::Range{7, 12, 7, 14},
                                  Excel::Range{8, 12, 8, 14}})
        EXPECT_TRUE(sheet.merges.contains(r)) << r.row1 << "," << r.col1;
    // Row 9 lies below the last order, so merging must have stopped at row 8.
    EXPECT_FALSE(sheet.merges.contains(Excel::Range{9, 10, 9, 11}));
    ASSERT_EQ(sheet.pictures.size(), 2);
    EXPECT_EQ(std::make_tuple(sheet.pictures[0].row, sheet.pictures[0].col, qRound(sheet.pictures[0].widthPt)),
              std::make_tuple(3, 12, 45));
    EXPECT_EQ(std::make_tuple(sheet.pictures[1].row, sheet.pictures[1].col, qRound(sheet.pictures[1].heightPt)),
              std::make_tuple(3, 16, 45));
}

} // namespace
