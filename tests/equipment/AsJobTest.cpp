// Around one A/S job on the detail log: the materials used (loaded by the log's code, saved in
// one transaction, one line deleted) and the before and after photos.
#include "EquipTesting.h"
#include "common/lines/LineGrid.h"
#include "common/base/MaskEdit.h"
#include "core/DM.h"
#include "equipment/FEM5023.h"
#include "platform/AppSettings.h"
#include "platform/Excel.h"
#include "platform/Paths.h"
#include "support/SecondConnection.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTableView>

using namespace Qt::StringLiterals;
using namespace ScreenTesting;

namespace {

// The tests work on log E2403067. Its neighbour E2403067B has the same date and number and a
// material line of its own, so code that picked a log by date and number instead of by its code
// would show or change that line and fail here.
class AsJob : public EquipFixture {
protected:
    // The items and logs are stored before the form is opened, so it starts on a database that
    // already holds them.
    void SetUp() override {
        EquipFixture::SetUp();
        addEquipment(u"EQ-1"_s, u"냉각탑"_s);
        for (const auto& [code, name] : {std::pair{u"M-1"_s, u"벨트"_s}, std::pair{u"M-2"_s, u"베어링"_s},
                                         std::pair{u"M-3"_s, u"패킹"_s}})
            exec(u"INSERT INTO TF_RSU_ITEM (ITEM_CD, ITEM_NM, STD_GUE, UNIT, CUST_CD) VALUES (?, ?, '표준', 'EA', 'C1')"_s, {code, name});
        // Two logs of one date and number, under different codes.
        for (const QString& code : {u"E2403067"_s, u"E2403067B"_s})
            exec(u"INSERT INTO TF_ASDET_DB (ASDET_CD, AS_DATE, AS_SEQ, FEQ_CODE, PART_CD, AS_MEMO, AS_AMT) "
                 "VALUES (?, '2024-03-06', 7, 'EQ-1', 'P1', '벨트 교체', 1500)"_s,
                 {code});
        addLine(u"E2403067B"_s, 1, u"M-3"_s, 4);
        s = open<TFEM5023_F>();
    }
    // Stores a line directly, past the form. USEBRE is not given, so stored shows nothing after
    // the last colon.
    void addLine(const QString& code, int seq, const QString& item, int qty) {
        exec(u"INSERT INTO TF_ASDET_ITM (ASDET_CD, AS_DATE, AS_SEQ, ITEM_SEQ, ITEM_CD, ITEM_NM, QTY, PART_CD) "
             "VALUES (?, '2024-03-06', 7, ?, ?, '저장품', ?, 'P1')"_s,
             {code, seq, item, qty});
    }
    // The log in the inputs, in a mode of the materials.
    void onLog(const QString& code, int mode) {
        // The inputs name the log, so they are filled before the mode is chosen: modes 2 and 3
        // load the lines of the log they name. The tests enter new lines in mode 1, change lines
        // in mode 2 and delete in mode 3.
        ed(s, u"ME_ASDET_CD"_s)->setText(code);
        child<MaskEdit>(s, u"ME_AS_DATE"_s)->setMaskText(u"2024-03-06"_s);
        ed(s, u"Ed_AS_SEQ"_s)->setText(u"7"_s);
        ed(s, u"ED_PART_CD"_s)->setText(u"P1"_s);
        s->MaterialModeClick(mode);
    }
    // Fills a line as if typed, adding rows to the grid when needed: code in column 1, quantity in
    // column 5, use in column 6. The number in column 0 is not set here; Sp_Bse_SeqClick gives it
    // before the save.
    void setLine(int row, const QString& code, const QString& qty, const QString& use = {}) {
        LineGrid* g = s->materialGrid();
        if (row >= g->rowCount())
            g->setRowCount(row + 1);
        g->setCell(row, 1, code);
        // lookUpItem takes no argument and works from the current cell, so the cursor has to stand
        // on the code just entered.
        g->setCurrentCell(row, 1);
        g->lookUpItem();
        g->setCell(row, 5, qty);
        g->setCell(row, 6, use);
    }
    // Gives one text per stored line as number:item:quantity:use, for example 1:M-1:2:O'Brien 교체.
    // Lines come in the order of their numbers, so wrong numbering shows up as well as wrong
    // contents.
    QStringList stored(const QString& code) {
        QStringList out;
        QSqlQuery q = DM->newQuery();
        DM->OpenQuery(q, u"SELECT ITEM_SEQ, ITEM_CD, QTY, USEBRE FROM TF_ASDET_ITM WHERE ASDET_CD = ? ORDER BY ITEM_SEQ"_s,
                      {code});
        while (q.next())
            out << q.value(0).toString() + u":"_s + q.value(1).toString() + u":"_s + q.value(2).toString() +
                       u":"_s + q.value(3).toString();
        return out;
    }
    // Rows without a code are passed over, so the blank row left in the grid after a save does not
    // count as a line.
    QStringList gridCodes() {
        QStringList out;
        for (int r = 0; r < s->materialGrid()->rowCount(); ++r)
            if (!s->materialGrid()->cell(r, 1).isEmpty())
                out << s->materialGrid()->cell(r, 1);
        return out;
    }
    TFEM5023_F* s = nullptr;
};

TEST_F(AsJob, MaterialsAreTheLogsOwnAndSaveInOneTransaction) {
    // Loading by code: the other log of the same date and number keeps its line to itself.
    onLog(u"E2403067"_s, 1);
    EXPECT_TRUE(gridCodes().isEmpty());
    setLine(0, u"M-1"_s, u"2"_s, u"O'Brien 교체"_s);
    // The thousands comma is accepted on input and gone in the database: 1,200 is stored as 1200.
    setLine(1, u"M-2"_s, u"1,200"_s);
    s->Sp_Bse_SeqClick();
    ASSERT_TRUE(s->Btn_SaveClick());
    EXPECT_EQ(stored(u"E2403067"_s), (QStringList{u"1:M-1:2:O'Brien 교체"_s, u"2:M-2:1200:"_s}));
    EXPECT_EQ(s->materialGrid()->rowCount(), 1); // emptied after the save

    // An edited loaded line and a new one are written together.
    onLog(u"E2403067"_s, 2);
    EXPECT_EQ(gridCodes(), (QStringList{u"M-1"_s, u"M-2"_s}));
    EXPECT_EQ(s->materialGrid()->cell(1, 2), u"베어링"_s);
    s->materialGrid()->setCell(0, 5, u"5"_s);
    setLine(2, u"M-3"_s, u"3"_s);
    s->Sp_Bse_SeqClick();
    ASSERT_TRUE(s->Btn_SaveClick());
    EXPECT_EQ(stored(u"E2403067"_s),
              (QStringList{u"1:M-1:5:O'Brien 교체"_s, u"2:M-2:1200:"_s, u"3:M-3:3:"_s}));
    EXPECT_EQ(stored(u"E2403067B"_s), QStringList{u"1:M-3:4:"_s});

    // A refused third line: nothing of the save is stored, a box says so.
    exec(u"CREATE EXCEPTION NO_THIRD 'no third line'"_s);
    exec(u"CREATE TRIGGER TF_ASDET_ITM_NO3 FOR TF_ASDET_ITM BEFORE INSERT AS BEGIN "
         "IF (NEW.ASDET_CD = 'E2403067C' AND NEW.ITEM_SEQ = 3) THEN EXCEPTION NO_THIRD; END"_s);
    onLog(u"E2403067C"_s, 1);
    for (int r = 0; r < 3; ++r)
        setLine(r, u"M-1"_s, u"1"_s);
    s->Sp_Bse_SeqClick();
    dialogs().clear();
    EXPECT_FALSE(s->Btn_SaveClick());
    EXPECT_TRUE(stored(u"E2403067C"_s).isEmpty());
    EXPECT_TRUE(lastText().contains(u"3번째 줄"_s)) << lastText().toStdString();
    EXPECT_EQ(gridCodes().size(), 3); // what was typed stays
}

TEST_F(AsJob, MaterialLinesRefusedBeforeAnythingIsWritten) {
    struct Case {
        QString number, code, qty;
        QString box; // a part of the box's text
    };
    // Each case breaks one rule. The last quantity has eight digits where the column takes seven.
    const Case cases[] = {
        {u"1"_s, u""_s, u"1"_s, u"자재코드"_s},                             // numbered without an item
        {u"1"_s, u"M-1"_s, u"1.5"_s, u"수량은 정수로"_s},                   // no whole number
        {u"1"_s, u"M-1"_s, u"99999999"_s, u"수량은 7자리 이내의 정수로"_s}, // more than the column holds
    };
    for (const Case& c : cases) {
        onLog(u"E2403067"_s, 1);
        // The cells are written directly because setLine gives no line number, and the first case
        // needs a number beside an empty code.
        s->materialGrid()->setCell(0, 0, c.number);
        s->materialGrid()->setCell(0, 1, c.code);
        s->materialGrid()->setCell(0, 5, c.qty);
        dialogs().clear();
        EXPECT_FALSE(s->Btn_SaveClick());
        EXPECT_TRUE(lastText().contains(c.box)) << lastText().toStdString();
        EXPECT_EQ(s->materialGrid()->cell(0, 5), c.qty); // the input is kept
    }
    EXPECT_TRUE(stored(u"E2403067"_s).isEmpty());
}

TEST_F(AsJob, DeleteTakesTheLineUnderTheCursor) {
    addLine(u"E2403067"_s, 1, u"M-1"_s, 1);
    addLine(u"E2403067"_s, 2, u"M-2"_s, 2);
    onLog(u"E2403067"_s, 3);
    s->materialGrid()->setCurrentCell(1, 2);
    dialogs().answers.enqueue(Dialogs::No);
    EXPECT_FALSE(s->Btn_SaveClick());
    EXPECT_EQ(stored(u"E2403067"_s).size(), 2);
    dialogs().answers.enqueue(Dialogs::Yes);
    EXPECT_TRUE(s->Btn_SaveClick());
    EXPECT_EQ(stored(u"E2403067"_s), QStringList{u"1:M-1:1:"_s});
    EXPECT_EQ(stored(u"E2403067B"_s).size(), 1);
    EXPECT_EQ(gridCodes(), QStringList{u"M-1"_s}); // the lines left are shown
}

// A line another workstation removed while it was on the screen: the delete finds nothing, says
// so as the other deletes do, and the list shows what is left.
TEST_F(AsJob, DeleteOfALineRemovedMeanwhileSaysSo) {
    addLine(u"E2403067"_s, 1, u"M-1"_s, 1);
    addLine(u"E2403067"_s, 2, u"M-2"_s, 2);
    onLog(u"E2403067"_s, 3);
    {
        // The block ends the lives of q and other before removeDatabase is called, since Qt wants
        // no query or handle of a connection in use when it is removed.
        QSqlDatabase other = TestSupport::secondConnection(u"other-workstation"_s);
        ASSERT_TRUE(other.open()) << other.lastError().text().toStdString();
        QSqlQuery q(other);
        ASSERT_TRUE(q.exec(u"DELETE FROM TF_ASDET_ITM WHERE ASDET_CD = 'E2403067' AND ITEM_SEQ = 2"_s));
        other.close();
    }
    QSqlDatabase::removeDatabase(u"other-workstation"_s);
    s->materialGrid()->setCurrentCell(1, 2);
    dialogs().clear();
    dialogs().answers.enqueue(Dialogs::Yes);
    EXPECT_FALSE(s->Btn_SaveClick());
    EXPECT_EQ(lastText(), u"자재사용내역 테이블에 삭제할 자료가 없습니다. 다른 PC에서 삭제되었는지 확인후 작업하세요..."_s);
    EXPECT_EQ(stored(u"E2403067"_s), QStringList{u"1:M-1:1:"_s});
    EXPECT_EQ(gridCodes(), QStringList{u"M-1"_s});
}

TEST_F(AsJob, FinderFillsMarkedItemsFromTheCurrentRow) {
    onLog(u"E2403067"_s, 1);
    setLine(0, u"M-3"_s, u"9"_s);
    s->materialGrid()->appendLine();
    // The cursor marks where the filling starts: M-1 goes into the appended row 1 and M-2 into row
    // 2, which gets the number 3. Row 0 with its quantity of 9 is left alone.
    s->materialGrid()->setCurrentCell(1, 1);
    QSqlQuery q = DM->newQuery();
    DM->OpenQuery(q, u"SELECT * FROM TF_RSU_ITEM WHERE ITEM_CD IN ('M-1', 'M-2') ORDER BY ITEM_CD"_s);
    QList<QSqlRecord> picked;
    while (q.next())
        picked << q.record();
    s->materialGrid()->fillItems(picked);
    EXPECT_EQ(gridCodes(), (QStringList{u"M-3"_s, u"M-1"_s, u"M-2"_s}));
    EXPECT_EQ(s->materialGrid()->cell(2, 0), u"3"_s);
    EXPECT_EQ(s->materialGrid()->cell(0, 5), u"9"_s);
}

TEST_F(AsJob, MaterialsQueryFiltersSortsAndExports) {
    addLine(u"E2403067"_s, 1, u"M-1"_s, 1);
    addLine(u"E2403067"_s, 2, u"M-2"_s, 1234);
    // This line differs in log, month and department, so the period and the department filter each
    // have something to leave out.
    exec(u"INSERT INTO TF_ASDET_ITM (ASDET_CD, AS_DATE, AS_SEQ, ITEM_SEQ, ITEM_CD, QTY, PART_CD) "
         "VALUES ('E2405011', '2024-05-01', 1, 1, 'M-2', 1, 'P2')"_s);
    struct Case {
        QString from, to, item, part;
        int sort, dir;
        QStringList codes; // ITEM_CD of the list
    };
    // March holds M-1 and M-2 of one log and M-3 of the other. Over the whole year M-2 is found
    // twice, in March and in May. The lone quote is searched as plain text and finds nothing.
    const Case cases[] = {
        {u"2024-03-01"_s, u"2024-03-31"_s, {}, {}, 0, 0, {u"M-1"_s, u"M-2"_s, u"M-3"_s}},
        {u"2024-01-01"_s, u"2024-12-31"_s, u"M-2"_s, {}, 0, 1, {u"M-2"_s, u"M-2"_s}},
        {u"2024-01-01"_s, u"2024-12-31"_s, {}, u"P2"_s, 0, 0, {u"M-2"_s}},
        {u"2024-01-01"_s, u"2024-12-31"_s, u"'"_s, {}, 0, 0, {}},
    };
    for (const Case& c : cases) {
        child<MaskEdit>(s, u"ME_QAS_DATE1"_s)->setMaskText(c.from);
        child<MaskEdit>(s, u"ME_QAS_DATE2"_s)->setMaskText(c.to);
        fill(s, {{u"ED_QITEM_CD"_s, c.item}, {u"ED_QPART_CD"_s, c.part}});
        setRadio(s, u"RG_SORTITEM"_s, c.sort);
        setRadio(s, u"RG_SORTTYPE"_s, c.dir);
        s->btnOkClick();
        EXPECT_EQ(column(s->materialList(), 2), c.codes) << c.item.toStdString();
    }
    // The last case left a quote as the item code, which belongs to no item, so the name label is
    // blank.
    EXPECT_EQ(child<QLabel>(s, u"Lb_QITEM_NM"_s)->text(), QString());
    // An impossible date: a box, the list as it was.
    child<MaskEdit>(s, u"ME_QAS_DATE1"_s)->setMaskText(u"2024-02-30"_s);
    dialogs().clear();
    s->btnOkClick();
    EXPECT_TRUE(lastText().contains(u"AS일자가 잘못"_s));

    // The end date is still 2024-12-31 from the last case, so the department filter is what keeps
    // the line of May out of the export.
    child<MaskEdit>(s, u"ME_QAS_DATE1"_s)->setMaskText(u"2024-03-01"_s);
    fill(s, {{u"ED_QITEM_CD"_s, {}}, {u"ED_QPART_CD"_s, u"P1"_s}});
    s->btnOkClick();
    QString path;
    s->BTN_EXCEL2Click(&path);
    Excel::SheetData sheet;
    ASSERT_TRUE(Excel::readSheet(path, &sheet));
    EXPECT_EQ(sheet.text(1, 1), u"자재사용내역 조회 LIST"_s);
    EXPECT_EQ(sheet.text(3, 1), u"처리부서 : 시설팀"_s);
    EXPECT_EQ(sheet.text(4, 3), u"자재코드"_s);
    EXPECT_EQ(sheet.text(5, 3), u"M-1"_s);
    // Row 4 holds the titles, so row 6 is the second line, M-2 with 1234. The comma is taken out
    // because the cell's text may read 1,234.
    EXPECT_EQ(sheet.text(6, 7).remove(u','), u"1234"_s);
    EXPECT_FALSE(child<QPushButton>(s, u"BTN_EXCEL2"_s)->isEnabled());
}

TEST_F(AsJob, BeforeAndAfterPhotosOfExactlyTheLog) {
    const QString red = jpeg(u"red.jpg"_s, Qt::red);
    // 360001 is one more than 360,000, so this photo goes over the 360 KB limit. Its load asks
    // about the size as well, which is why two answers are queued for it and one for the red
    // photo.
    const QString blue = jpeg(u"blue.jpg"_s, Qt::blue, 360001);
    onLog(u"E2403067"_s, 1);
    dialogs().fileAnswers << red;
    dialogs().answers << Dialogs::Yes;
    click(s, u"LoadJPEG_b1"_s);
    dialogs().clear();
    dialogs().fileAnswers << blue;
    dialogs().answers << Dialogs::Yes << Dialogs::Yes;
    click(s, u"LoadJPEG_b2"_s);
    EXPECT_TRUE(dialogs().texts().value(0).contains(u"최대용량 [360 KB]"_s)); // warned, stored all the same
    // Two loads leave one row: the second photo joins the first in the row of the log.
    EXPECT_EQ(rowCount(u"SELECT * FROM TF_ASDET_ARV"_s), 1);
    EXPECT_EQ(scalar(u"SELECT DEFWK_IMG FROM TF_ASDET_ARV WHERE ASDET_CD = 'E2403067'"_s).toByteArray(), fileBytes(red));
    EXPECT_EQ(scalar(u"SELECT AFTWK_IMG FROM TF_ASDET_ARV WHERE ASDET_CD = 'E2403067'"_s).toByteArray(), fileBytes(blue));
    EXPECT_EQ(scalar(u"SELECT CHN_ID FROM TF_ASDET_ARV"_s).toString(), u"OPER1"_s);

    // Not JPEG: refused, nothing changes.
    dialogs().clear();
    dialogs().fileAnswers << write(u"plain.bmp"_s, "BMnot a jpeg");
    dialogs().answers << Dialogs::Yes;
    click(s, u"LoadJPEG_b1"_s);
    EXPECT_TRUE(lastText().contains(u"while trying to load"_s));
    EXPECT_EQ(scalar(u"SELECT DEFWK_IMG FROM TF_ASDET_ARV"_s).toByteArray(), fileBytes(red));

    // The other log of the same date and number shows none; back on the log, both are shown.
    ed(s, u"ME_ASDET_CD"_s)->setText(u"E2403067B"_s);
    EXPECT_TRUE(s->workPhoto(0).isNull());
    ed(s, u"ME_ASDET_CD"_s)->setText(u"E2403067"_s);
    EXPECT_FALSE(s->workPhoto(0).isNull());
    EXPECT_FALSE(s->workPhoto(1).isNull());

    // The picture files hold the log's photos as stored.
    s->WritePictureFiles();
    const QDir dir(programDir() + u"/ImgPrt"_s);
    EXPECT_EQ(fileBytes(dir.filePath(u"DEFWK_IMG.JPG"_s)), fileBytes(red));
    EXPECT_EQ(fileBytes(dir.filePath(u"AFTWK_IMG.JPG"_s)), fileBytes(blue));

    // "삭제" waits for "취소", then takes both photos.
    EXPECT_FALSE(child<QPushButton>(s, u"St_Delete"_s)->isEnabled());
    click(s, u"Sp_Cancel"_s);
    click(s, u"St_Delete"_s);
    EXPECT_EQ(rowCount(u"SELECT * FROM TF_ASDET_ARV"_s), 0);
    EXPECT_TRUE(s->workPhoto(0).isNull());
    s->WritePictureFiles();
    EXPECT_FALSE(QFile::exists(dir.filePath(u"DEFWK_IMG.JPG"_s)));
}

TEST_F(AsJob, ADamagedStoredPhotoGivesOneBox) {
    // Both values begin with FF D8, the marker that opens a JPEG, but no picture follows. The
    // blank after \xD8 ends the escape; a b directly behind it would be read as another hex digit.
    exec(u"INSERT INTO TF_ASDET_ARV (ASDET_CD, AS_DATE, AS_SEQ, DEFWK_IMG, AFTWK_IMG) "
         "VALUES ('E2403067', '2024-03-06', 7, ?, ?)"_s,
         {QByteArray("\xFF\xD8 broken"), QByteArray("\xFF\xD8 broken too")});
    // Starting on the other log means the damaged photos are read at the change of code below,
    // after the boxes were cleared. The two of them together may raise one message.
    onLog(u"E2403067B"_s, 1);
    dialogs().clear();
    ed(s, u"ME_ASDET_CD"_s)->setText(u"E2403067"_s);
    EXPECT_EQ(dialogs().messages().size(), 1);
    EXPECT_TRUE(s->workPhoto(0).isNull());
}

} // namespace
