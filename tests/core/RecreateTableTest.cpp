/*
 * Runs RecreateTable on the fixture's database and checks the outcome it returns, the boxes shown,
 * the rows left and the workbook copied under ZkExcel. Two declarations drive the cases:
 * historyCard has numbers, blanks and a heading without a column, while roadNames stands for a
 * table with search indexes. A test first sets up the table, queues an answer where it wants No,
 * makes the call and then reads the table, boxes and copies back. The answer has to be queued
 * before the call, because the box is answered while the call runs. Where a test makes two calls,
 * the recorded boxes are cleared in between so that their positions count from 0 again.
 */
#include "core/DM.h"
#include "core/RecreateTable.h"
#include "core/Schema.h"
#include "platform/Excel.h"
#include "support/ZovekFixture.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace {

// The history card as its uploader lays out its sheet (a date, a whole number, decimals, texts).
RecreateDecl historyCard() {
    RecreateDecl d;
    d.table = u"TF_EQM_CAD"_s;
    d.label = u"장비이력카드 등록"_s;
    // Each pair is a sheet heading and the column copied below it, in sheet order. A heading
    // paired with an empty column name still takes its place, with blank cells under it. PART_CD
    // is not listed, so it is missing from the copy although addCards fills it.
    d.copyLayout = {{u"점검일자"_s, u"AS_DATE"_s}, {u"순번"_s, u"AS_SEQ"_s},     {u"점검내용"_s, u"INSP_MEMO"_s},
                    {u"장비코드"_s, u"FEQ_CODE"_s}, {u"공종코드"_s, u"JOB_CODE"_s}, {u"AS금액"_s, u"AS_AMT"_s},
                    {u"AS카운트"_s, u"ASQTY"_s},   {u"빈칸"_s, QString()}};
    d.missingQuestion = u"장비이력카드 등록 테이블이 없습니다.!!! 생성할까요? "_s;
    d.createdText = u"장비이력카드 등록 테이블이 생성되었습니다.!!!"_s;
    d.failedText = u"장비이력카드 등록 테이블 생성도중 에러발생!!!"_s;
    return d;
}

RecreateDecl roadNames() {
    RecreateDecl d;
    d.table = u"TF_DORO_ZIP"_s;
    d.label = u"전국 도로명 주소"_s;
    d.copyLayout = {{u"우편번호"_s, u"ZIP_CODE"_s}, {u"시도"_s, u"SIDO"_s}, {u"도로명"_s, u"DORO"_s}};
    // The trailing space belongs to the text: the missing-table test compares the whole box text
    // with it.
    d.missingQuestion = u"전국 도로명 주소 테이블이 없습니다.!!! 생성할까요? "_s;
    // Spelled without the space that the label has before its last word, so a box built from the
    // label would not match this text.
    d.createdText = u"전국 도로명주소 테이블이 생성되었습니다.!!!"_s;
    d.failedText = u"전국 도로명 주소 테이블 생성도중 에러발생!!!"_s;
    return d;
}

// The user indexes of a table, as the engine lists them.
QStringList indexesOf(const QString& table) {
    QSqlQuery q = DM->newQuery();
    // Sorted by name so that lists taken before and after a call can be compared directly. A read
    // that fails gives an empty list.
    DM->OpenQuery(q,
                  u"SELECT TRIM(RDB$INDEX_NAME) FROM RDB$INDICES WHERE RDB$RELATION_NAME = ? ORDER BY 1"_s,
                  {table});
    QStringList out;
    while (q.next())
        out << q.value(0).toString();
    return out;
}

QStringList workbooks(const QString& programDir) {
    // A folder that does not exist gives an empty list too, so this also serves where no copy was
    // ever made.
    return QDir(programDir + u"/ZkExcel"_s).entryList({u"*.xlsx"_s}, QDir::Files, QDir::Name);
}

} // namespace

class RecreateTableTest : public ZovekFixture {
protected:
    void addCards() {
        exec(u"INSERT INTO TF_EQM_CAD (AS_DATE, AS_SEQ, INSP_MEMO, PART_CD, FEQ_CODE, JOB_CODE, AS_AMT, ASQTY)"
             " VALUES ('2010-03-05', 1, '펌프 ''A'' 점검', 'P1', 'EQ-1', 'J1', 1200.46, 3)"_s);
        // Three codes are empty texts, and AS_AMT and ASQTY are null as they are not named. The
        // copy test expects empty cells for both kinds.
        exec(u"INSERT INTO TF_EQM_CAD (AS_DATE, AS_SEQ, INSP_MEMO, PART_CD, FEQ_CODE, JOB_CODE) VALUES ('2010-03-05', 2, '누수', '', '', '')"_s);
    }
};

TEST_F(RecreateTableTest, NoChangesNothingAndNoIsTheDefault) {
    addCards();
    dialogs().answers.enqueue(Dialogs::No);
    const RecreateResult r = RecreateTable(historyCard());
    EXPECT_EQ(r.outcome, RecreateOutcome::Declined);
    EXPECT_EQ(rowCount(u"SELECT * FROM TF_EQM_CAD"_s), 2);
    EXPECT_TRUE(workbooks(programDir()).isEmpty());
    const auto boxes = dialogs().messages();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].caption, u"삭제확인"_s);
    // The count in the text, 2건, comes from the two rows addCards stored.
    EXPECT_TRUE(boxes[0].text.startsWith(u"장비이력카드 등록 테이블(TF_EQM_CAD)에 저장된 자료 2건을 모두 삭제합니다."_s))
        << boxes[0].text.toStdString();
    EXPECT_TRUE(boxes[0].text.contains(u"다른 화면에서 등록한 자료도"_s));
    // The default button is what a bare Enter presses, so it has to be the one that keeps the
    // rows.
    EXPECT_EQ(boxes[0].defaultButton, Dialogs::No);
}

// Yes copies the rows into a workbook laid out as the uploader's sheet, then empties the table;
// its columns and indexes stay.
TEST_F(RecreateTableTest, YesCopiesTheRowsThenEmptiesTheTable) {
    addCards();
    const QStringList indexes = indexesOf(u"TF_DORO_ZIP"_s);
    // Two empty lists would also be equal, and the later comparison would then prove nothing about
    // the indexes.
    ASSERT_FALSE(indexes.isEmpty());
    // No answer is queued here, and the outcome below shows that the deletion then goes ahead.
    const RecreateResult r = RecreateTable(historyCard());
    ASSERT_EQ(r.outcome, RecreateOutcome::Emptied);
    EXPECT_EQ(r.rowsRemoved, 2);
    EXPECT_EQ(rowCount(u"SELECT * FROM TF_EQM_CAD"_s), 0);
    ASSERT_EQ(r.copies.size(), 1);
    const auto boxes = dialogs().messages();
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[1].caption, u"테이블 생성완료"_s);
    EXPECT_TRUE(boxes[1].text.startsWith(u"장비이력카드 등록 테이블이 생성되었습니다.!!!"_s));
    // The closing box has to name the copy, as that is how the user learns where the removed rows
    // went.
    EXPECT_TRUE(boxes[1].text.contains(r.copies[0]));

    Excel::SheetData sheet;
    ASSERT_TRUE(Excel::readSheet(r.copies[0], &sheet));
    // One heading row and the two cards.
    ASSERT_EQ(sheet.rowCount(), 3);
    EXPECT_EQ(sheet.rows[0], (QStringList{u"점검일자"_s, u"순번"_s, u"점검내용"_s, u"장비코드"_s, u"공종코드"_s,
                                          u"AS금액"_s, u"AS카운트"_s, u"빈칸"_s}));
    // Numbers are expected without padding or rounding (1 and 1200.46), and the quotes doubled for
    // SQL are single again.
    EXPECT_EQ(sheet.rows[1], (QStringList{u"2010-03-05"_s, u"1"_s, u"펌프 'A' 점검"_s, u"EQ-1"_s, u"J1"_s,
                                          u"1200.46"_s, u"3"_s, QString()}));
    EXPECT_EQ(sheet.rows[2].mid(0, 6), (QStringList{u"2010-03-05"_s, u"2"_s, u"누수"_s, QString(), QString(), QString()}));

    // The same on the address book: its search indexes stay, and a code keeps its leading zero.
    dialogs().clear();
    exec(u"INSERT INTO TF_DORO_ZIP (ZIP_CODE, SIDO, DORO) VALUES ('04524', '서울', '세종대로')"_s);
    const RecreateResult road = RecreateTable(roadNames());
    ASSERT_EQ(road.outcome, RecreateOutcome::Emptied);
    EXPECT_EQ(indexesOf(u"TF_DORO_ZIP"_s), indexes);
    EXPECT_TRUE(DM->ExecQuery(u"INSERT INTO TF_DORO_ZIP (ZIP_CODE, SIDO, DORO) VALUES ('04524', '서울', '세종대로')"_s))
        << "the emptied table takes the rows again";
    // value() gives an empty name or row where there is none, so a lost copy fails the check
    // instead of indexing past the end of the list.
    ASSERT_TRUE(Excel::readSheet(road.copies.value(0), &sheet));
    EXPECT_EQ(sheet.rows.value(1), (QStringList{u"04524"_s, u"서울"_s, u"세종대로"_s}));
}

TEST_F(RecreateTableTest, AnEmptyTableLeavesNoCopy) {
    const RecreateResult r = RecreateTable(roadNames());
    EXPECT_EQ(r.outcome, RecreateOutcome::Emptied);
    EXPECT_TRUE(r.copies.isEmpty());
    EXPECT_TRUE(dialogs().texts().value(0).contains(u"저장된 자료가 없습니다"_s));
    // Compared whole, unlike the box after a copy: with no rows saved, no path follows the
    // declared text.
    EXPECT_EQ(dialogs().texts().value(1), u"전국 도로명주소 테이블이 생성되었습니다.!!!"_s);
}

TEST_F(RecreateTableTest, MissingTableIsCreatedWithItsIndexesWhenAsked) {
    const QStringList indexes = indexesOf(u"TF_DORO_ZIP"_s);
    exec(u"DROP TABLE TF_DORO_ZIP"_s);
    dialogs().answers.enqueue(Dialogs::No);
    EXPECT_EQ(RecreateTable(roadNames()).outcome, RecreateOutcome::Declined);
    EXPECT_FALSE(DM->tableExists(u"TF_DORO_ZIP"_s));
    ASSERT_EQ(dialogs().messages().size(), 1);
    EXPECT_EQ(dialogs().messages()[0].text, u"전국 도로명 주소 테이블이 없습니다.!!! 생성할까요? "_s);
    EXPECT_EQ(dialogs().messages()[0].caption, u" 테이블생성 유무"_s);

    dialogs().clear();
    EXPECT_EQ(RecreateTable(roadNames()).outcome, RecreateOutcome::Created);
    EXPECT_TRUE(DM->tableExists(u"TF_DORO_ZIP"_s));
    // Only the number is compared, since the table was dropped and its indexes were made anew.
    EXPECT_EQ(indexesOf(u"TF_DORO_ZIP"_s).size(), indexes.size());
    EXPECT_EQ(dialogs().texts().last(), u"전국 도로명주소 테이블이 생성되었습니다.!!!"_s);
}

TEST_F(RecreateTableTest, FailedCreationIsReportedNotAnnounced) {
    // A view under the table's name: the table is missing and its CREATE is refused.
    exec(u"DROP TABLE TF_DORO_ZIP"_s);
    // Tables and views share one set of names in the engine, which is why the view blocks the
    // CREATE.
    exec(u"CREATE VIEW TF_DORO_ZIP (ZIP_CODE) AS SELECT PART_CD FROM TF_PART"_s);
    EXPECT_EQ(RecreateTable(roadNames()).outcome, RecreateOutcome::Failed);
    const auto boxes = dialogs().messages();
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_TRUE(boxes[1].text.startsWith(u"전국 도로명 주소 테이블 생성도중 에러발생!!!"_s));
    EXPECT_EQ(boxes[1].caption, u"알림"_s);
}

TEST_F(RecreateTableTest, ACopyThatCannotBeWrittenKeepsTheRows) {
    addCards();
    // A file where the copy's folder should be.
    QFile blocker(programDir() + u"/ZkExcel"_s);
    // Opening for writing creates the file, and it stays there after the close, so no folder of
    // that name can be made.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const RecreateResult r = RecreateTable(historyCard());
    EXPECT_EQ(r.outcome, RecreateOutcome::CopyFailed);
    // The rows may go only after the copy is written, so a failed copy must leave both of them.
    EXPECT_EQ(rowCount(u"SELECT * FROM TF_EQM_CAD"_s), 2);
    EXPECT_TRUE(dialogs().texts().last().contains(u"보관하지 못해 삭제하지 않았습니다"_s));
}
