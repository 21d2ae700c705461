// The placeholder rows a new database holds: new orders are listed at once, the masters propose
// their first codes after them and keep them from being deleted.
#include "common/output/ListOutput.h"
#include "common/base/MaskEdit.h"
#include "common/base/Screens.h"
#include "support/ScreenTesting.h"
#include "support/ZovekFixture.h"
#include "workorders/FWK2031.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QTableView>

using namespace Qt::StringLiterals;
using namespace ScreenTesting;

namespace {

class Placeholders : public ZovekFixture {
protected:
    // The screens are closed before the base fixture's teardown, so that none is still open while
    // that runs or when the next test starts.
    void TearDown() override {
        Screens::closeAll();
        ZovekFixture::TearDown();
    }
};

// The database of a first start (the fixture's copy is made by one) with only a reception
// department added: an order received there is in every list at once.
TEST_F(Placeholders, NewDatabaseListsANewOrderAtOnce) {
    // LIST joins the column's values into one string, so comparing it with a single code also
    // proves that the table holds exactly one row.
    EXPECT_EQ(scalar(u"SELECT LIST(PART_CD) FROM TF_PART"_s).toString(), u"PART-0"_s);
    EXPECT_EQ(scalar(u"SELECT LIST(EQJOB_CD) FROM TF_EQUIP_JOB"_s).toString(), u"EQJOB-0"_s);
    // The inner query sorts before LIST joins, because LIST alone promises no order. "0" sorts
    // before "DLY-0", which gives "0,DLY-0".
    EXPECT_EQ(scalar(u"SELECT LIST(DLY_CODE, ',') FROM (SELECT DLY_CODE FROM TF_DELBY ORDER BY DLY_CODE)"_s).toString(),
              u"0,DLY-0"_s);
    exec(u"INSERT INTO TF_REPIPT (RPI_CODE, RPI_NM) VALUES ('RPI-1', '시설팀')"_s);

    auto* s = Screens::showOrCreate<TFWK2031_F>();
    s->spAPPENDClick(1);
    child<MaskEdit>(s, u"ME_ACCP_DATE"_s)->setMaskText(u"2026-03-05"_s);
    child<MaskEdit>(s, u"ME_ACCP_DT"_s)->setMaskText(u"08:15"_s);
    fill(s, {{u"ED_RPI_CODE"_s, u"RPI-1"_s}, {u"ED_ACCP_MEMO"_s, u"첫 접수"_s}});
    s->BtnSAVEClick();
    ASSERT_TRUE(dialogs().messages().isEmpty()) << dialogs().texts().join(u"|"_s).toStdString();
    EXPECT_EQ(s->dayRows()->rowCount(), 1);

    // All four dates are set to the order's own day before btnOk and printList run, so that the
    // order cannot be missed because of the day the test happens to run on.
    for (const char* name : {"ME_QACCP_DATE1", "ME_QACCP_DATE2", "ME_PACCP_DATE1", "ME_PACCP_DATE2"})
        child<MaskEdit>(s, QString::fromLatin1(name))->setMaskText(u"2026-03-05"_s);
    click(s, u"btnOk"_s);
    // The query must find the order in its first row, with the memo in column 8, the ninth.
    EXPECT_EQ(child<QTableView>(s, u"StringGrid1"_s)->model()->index(0, 8).data().toString(), u"첫 접수"_s);
    const QString pdf = programDir() + u"/list.pdf"_s;
    ASSERT_TRUE(s->printList(ListOutputMode::Pdf, pdf));
    // The memo was saved as "첫 접수" but is looked for without its blank.
    EXPECT_TRUE(pdfWords(pdf).contains(u"첫접수"_s));
}

// The same steps run over three master screens, then the department screen alone shows where the
// line between kept and deleted codes runs. With only number 0 under the prefix the proposal is 1,
// so TF_PART gives "PART-1". The reason "0" has no prefix, and the proposal is still "DLY-1".
TEST_F(Placeholders, MastersProposeTheirFirstCodesAfterThemAndKeepThem) {
    struct Case {
        QString screen, codeEdit, table, column, next;
        QStringList kept;
    };
    const QList<Case> cases{
        {u"TFWK2022_F"_s, u"ED_PART_CD"_s, u"TF_PART"_s, u"PART_CD"_s, u"PART-1"_s, {u"PART-0"_s}},
        {u"TFWK2023_F"_s, u"ED_EQJOB_CD"_s, u"TF_EQUIP_JOB"_s, u"EQJOB_CD"_s, u"EQJOB-1"_s, {u"EQJOB-0"_s}},
        {u"TFWK2024_F"_s, u"ED_DLY_CODE"_s, u"TF_DELBY"_s, u"DLY_CODE"_s, u"DLY-1"_s, {u"DLY-0"_s, u"0"_s}},
    };
    for (const Case& c : cases) {
        QWidget* s = Screens::showOrCreate(c.screen);
        ASSERT_NE(s, nullptr);
        click(s, u"spAPPEND"_s);
        EXPECT_EQ(ed(s, c.codeEdit)->text(), c.next) << c.screen.toStdString();
        click(s, u"spDELETE"_s);
        // The messages are cleared before every code, so the one text expected belongs to this
        // save alone. The row count afterwards shows that the refusal left the code in the table.
        for (const QString& code : c.kept) {
            ed(s, c.codeEdit)->setText(code);
            dialogs().clear();
            click(s, u"BtnSAVE"_s);
            EXPECT_EQ(dialogs().texts(), QStringList{u"새 작업 접수에 쓰이는 기본 코드이므로 삭제할 수 없습니다."_s})
                << code.toStdString();
            EXPECT_EQ(rowCount(u"SELECT * FROM "_s + c.table + u" WHERE "_s + c.column + u" = ?"_s, {code}), 1);
        }
        // Closes this case's screen before the next one opens.
        Screens::closeAll();
    }
    // A department that work orders hold stays too; one they do not hold goes.
    exec(u"INSERT INTO TF_PART (PART_CD, PART_NM) VALUES ('PART-1', '전기')"_s);
    // PART-1 is named by the work order inserted below and PART-2 by none. That is the only
    // difference that decides which of the two may go.
    exec(u"INSERT INTO TF_PART (PART_CD, PART_NM) VALUES ('PART-2', '기계')"_s);
    exec(u"INSERT INTO TF_WK_INOUT (ACCP_DATE, ACCP_SEQ, RPI_CODE, PART_CD, EQJOB_CD, DLY_CODE) "
         "VALUES ('2026-03-05', 1, 'RPI-1', 'PART-1', 'EQJOB-0', '0')"_s);
    QWidget* s = Screens::showOrCreate(u"TFWK2022_F"_s);
    click(s, u"spDELETE"_s);
    ed(s, u"ED_PART_CD"_s)->setText(u"PART-1"_s);
    dialogs().clear();
    click(s, u"BtnSAVE"_s);
    EXPECT_EQ(dialogs().texts(), QStringList{u"작업 접수/처리 내역에서 사용하는 코드이므로 삭제할 수 없습니다."_s});
    ed(s, u"ED_PART_CD"_s)->setText(u"PART-2"_s);
    // Only this delete needs an answer: the one of PART-1 ended in a notice.
    dialogs().answers << Dialogs::Yes;
    click(s, u"BtnSAVE"_s);
    // With the placeholder left out of the query, the single code "PART-1" proves both that the
    // held department stayed and that PART-2 is gone.
    EXPECT_EQ(scalar(u"SELECT LIST(PART_CD) FROM TF_PART WHERE PART_CD <> 'PART-0'"_s).toString(), u"PART-1"_s);
}

} // namespace
