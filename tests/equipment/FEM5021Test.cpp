// What only the equipment register does: its inputs' checks, the memo, the department, the name
// and class lists of its filters, its counts and its Excel list's title block and page.
#include "EquipTesting.h"
#include "equipment/FEM5021.h"
#include "platform/Excel.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSqlQueryModel>
#include <QTableView>

using namespace Qt::StringLiterals;
using namespace ScreenTesting;
using namespace EquipTesting;

namespace {

// Drives the equipment register screen through its named controls and checks the results in
// TF_EQM_STD, in the message boxes and in the screen's lists. The tests that save begin with
// openAdding, change the input under test, click BTNSAVE and read back the stored row or the
// refusal. The filter test instead stores its rows first, then opens the screen and queries them.
// All of them rely on department P1, which EquipFixture::SetUp adds.
class EquipmentRegister : public EquipFixture {
protected:
    // Code, name and a department that exists are enough for a save to succeed, so a test that
    // then spoils one input knows what caused the refusal.
    TFEM5021_F* openAdding() {
        auto* s = open<TFEM5021_F>();
        s->spAPPENDClick(1);
        fill(s, {{u"ED_FEQ_CODE"_s, u"EQ-5"_s}, {u"ED_FEQ_NM"_s, u"송풍기"_s}, {u"ED_PART_CD"_s, u"P1"_s}});
        return s;
    }
    // Counts the whole table, so 0 after a refused save shows that not even a partial row was
    // written.
    int equipment() { return rowCount(u"SELECT * FROM TF_EQM_STD"_s); }
};

TEST_F(EquipmentRegister, QuantitiesAreWholeNumbers) {
    struct Case {
        QString typed;
        QVariant stored; // invalid: refused
    };
    // A unit word or a lone sign is no number: refused, never cleaned into one.
    const QList<Case> cases = {{u"3"_s, 3},        {{}, 0},           {u"1,200"_s, 1200}, {u"12개"_s, {}},
                               {u"-"_s, {}},       {u"1.5"_s, {}},    {u"--1"_s, {}}};
    for (const Case& c : cases) {
        // Every case saves the same code EQ-5, and the query below has no WHERE, so a row left
        // from the case before would spoil both checks.
        exec(u"DELETE FROM TF_EQM_STD"_s);
        TFEM5021_F* s = openAdding();
        ed(s, u"ED_FEQ_QTY"_s)->setText(c.typed);
        // Drops the boxes of earlier cases, so that those checked below come from this save.
        dialogs().clear();
        click(s, u"BTNSAVE"_s);
        // An empty input counts as accepted: its expected value is a valid 0, while the refused
        // cases carry an invalid QVariant. "1,200" must lose its separator and be stored as 1200.
        if (c.stored.isValid()) {
            EXPECT_TRUE(dialogs().messages().isEmpty()) << c.typed.toStdString();
            EXPECT_EQ(scalar(u"SELECT FEQ_QTY FROM TF_EQM_STD"_s).toInt(), c.stored.toInt()) << c.typed.toStdString();
        } else {
            EXPECT_EQ(lastText(), u"수량은 정수로 입력하시요..."_s) << c.typed.toStdString();
            EXPECT_EQ(lastCaption(), u"수량 점검"_s);
            EXPECT_EQ(equipment(), 0);
            EXPECT_EQ(ed(s, u"ED_FEQ_QTY"_s)->text(), c.typed); // kept
            EXPECT_EQ(ed(s, u"ED_FEQ_NM"_s)->text(), u"송풍기"_s);
        }
        Screens::closeAll();
    }
}

TEST_F(EquipmentRegister, BadInputsGetABoxBeforeAnythingIsWritten) {
    struct Case {
        QString part, memo, text, caption;
    };
    // One character over the limit, the shortest memo that must be refused. Each 가 is a single
    // QChar, so the length counts characters, not bytes.
    const QString longSpec = QString(TFEM5021_F::SpecLength + 1, u'가');
    // Each case has one fault only. P9 is not in TF_PART, an empty department gets the same box as
    // an unknown one, and the long memo goes with the valid P1.
    const QList<Case> cases = {
        {u"P9"_s, {}, u"등록되지 않은 부서코드입니다. 부서코드를 확인후 작업하시요..."_s, u"부서코드 점검"_s},
        {{}, {}, u"등록되지 않은 부서코드입니다. 부서코드를 확인후 작업하시요..."_s, u"부서코드 점검"_s},
        {u"P1"_s, longSpec, u"장비 제원은 500자 이내로 입력하시요..."_s, u"장비 제원 점검"_s},
    };
    for (const Case& c : cases) {
        TFEM5021_F* s = openAdding();
        ed(s, u"ED_PART_CD"_s)->setText(c.part);
        s->memo()->setPlainText(c.memo);
        dialogs().clear();
        click(s, u"BTNSAVE"_s);
        ASSERT_EQ(dialogs().messages().size(), 1) << c.part.toStdString();
        EXPECT_EQ(lastText(), c.text);
        EXPECT_EQ(lastCaption(), c.caption);
        EXPECT_EQ(equipment(), 0);
        EXPECT_EQ(ed(s, u"ED_PART_CD"_s)->text(), c.part);
        EXPECT_EQ(s->memo()->toPlainText(), c.memo);
        Screens::closeAll();
    }
    // A name never holds more than its column: 20 characters.
    TFEM5021_F* s = openAdding();
    // The name already holds 3 characters, so 17 of the 25 typed fit (3 + 17 = 20) and the last 8
    // are dropped.
    typeText(ed(s, u"ED_FEQ_NM"_s), QString(25, u'나'));
    EXPECT_EQ(ed(s, u"ED_FEQ_NM"_s)->text(), u"송풍기"_s + QString(17, u'나'));
    click(s, u"BTNSAVE"_s);
    // The refused saves above left the table empty, so this is the only row.
    EXPECT_EQ(scalar(u"SELECT FEQ_NM FROM TF_EQM_STD"_s).toString().size(), 20);
}

TEST_F(EquipmentRegister, SavesEveryInputAndListsWithTheDepartment) {
    TFEM5021_F* s = openAdding();
    fill(s, {{u"ED_FEQ_DV"_s, u"공조"_s},        {u"ED_SPL_LC"_s, u"기계실"_s},   {u"ED_MAK_NO"_s, u"SN-1"_s},
             {u"ED_MET_COMP"_s, u"한국기계"_s},  {u"ED_ESBH_LC"_s, u"지하 2층"_s}, {u"ME_ESBH_YR"_s, u"2024-03-05"_s},
             {u"ED_FEQ_FROM"_s, u"AHU-3"_s},      {u"ED_FEQ_QTY"_s, u"2"_s}});
    // The name appears as soon as the code is typed, before any save.
    EXPECT_EQ(child<QLabel>(s, u"ST_PART_NM"_s)->text(), u"시설팀"_s);
    s->memo()->setPlainText(u"  풍량 300 CMH\n정압 50 mmAq  "_s);
    click(s, u"BTNSAVE"_s);
    ASSERT_TRUE(dialogs().messages().isEmpty()) << dialogs().texts().join('|').toStdString();
    EXPECT_EQ(scalar(u"SELECT ESBH_YR FROM TF_EQM_STD"_s).toString(), u"2024-03-05"_s);
    // Blanks at both ends of the memo are cut before storing; the line break inside stays.
    EXPECT_EQ(scalar(u"SELECT FEQ_STD FROM TF_EQM_STD"_s).toString(), u"풍량 300 CMH\n정압 50 mmAq"_s);
    EXPECT_EQ(scalar(u"SELECT MET_COMP || FEQ_FROM FROM TF_EQM_STD"_s).toString(), u"한국기계AHU-3"_s);
    // The save starts over with empty inputs, the memo and the department's name included.
    EXPECT_EQ(ed(s, u"ED_FEQ_CODE"_s)->text(), QString());
    EXPECT_EQ(s->memo()->toPlainText(), QString());
    EXPECT_EQ(child<QLabel>(s, u"ST_PART_NM"_s)->text(), QString());
    // The lists show the department's name; equipment of a department that is not kept shows nowhere.
    exec(u"INSERT INTO TF_EQM_STD (FEQ_CODE, FEQ_NM, PART_CD) VALUES ('EQ-6', '잃은 장비', 'PX')"_s);
    s->spAPPENDClick(1);
    // The table holds two rows, but EQ-6 names PX, which TF_PART lacks, so the list and the count
    // below give one.
    EXPECT_EQ(column(s->registerList()), QStringList{u"EQ-5"_s});
    EXPECT_EQ(column(s->registerList(), 3), QStringList{u"시설팀"_s});
    EXPECT_EQ(child<QLabel>(s, u"Lb_DnKunSu"_s)->text(), u" 총 [1] 건."_s);
    // Typing a code's first characters moves the list to it.
    addEquipment(u"EQ-7"_s, u"냉동기"_s);
    s->spAPPENDClick(2);
    ed(s, u"ED_FEQ_CODE"_s)->setText(u"EQ-7"_s);
    // Row 1 is EQ-7: EQ-5 is row 0 and the unlisted EQ-6 takes no row.
    EXPECT_EQ(s->registerGrid()->currentIndex().row(), 1);
}

TEST_F(EquipmentRegister, FiltersOfferTheStoredNamesAndClasses) {
    addEquipment(u"EQ-1"_s, u"펌프"_s, u"공조"_s);
    addEquipment(u"EQ-2"_s, u"펌프"_s, u"위생"_s);
    addEquipment(u"EQ-3"_s, u"보일러"_s, u"공조"_s);
    auto* s = open<TFEM5021_F>();
    for (const QString& name : {u"ED_QFEQ_NM"_s, u"ED_PFEQ_NM"_s}) {
        auto* combo = child<QComboBox>(s, name);
        // Three rows share two names, so each name is offered once. 펌프 comes before 보일러, which is
        // not alphabetical order.
        ASSERT_EQ(combo->count(), 2);
        EXPECT_EQ(combo->itemText(0), u"펌프"_s);
        EXPECT_EQ(combo->itemText(1), u"보일러"_s);
        EXPECT_EQ(combo->currentText(), QString());
    }
    for (const QString& cls : {u"ED_QFEQ_DV"_s, u"ED_PFEQ_DV"_s})
        EXPECT_EQ(child<QComboBox>(s, cls)->count(), 2);

    // Picking a class filters by it; the count and the Excel list's title block follow.
    auto* classes = child<QComboBox>(s, u"ED_QFEQ_DV"_s);
    // The first class must be 공조, which EQ-1 and EQ-3 have; EQ-2 is 위생 and drops out.
    classes->setCurrentIndex(0);
    click(s, u"BtnOK"_s);
    EXPECT_EQ(column(s->queryList()), (QStringList{u"EQ-1"_s, u"EQ-3"_s}));
    EXPECT_EQ(child<QLabel>(s, u"Lb_JoKunSu"_s)->text(), u" 총 [2] 건."_s);
    // Taken after the query, because the title block repeats the chosen class and the count.
    const ListSpec spec = s->listSpec(true);
    EXPECT_EQ(spec.columns.size(), 11);
    const Excel::Workbook book = ListWorkbook(spec, s->queryList(), QDate(2026, 1, 2));
    const Excel::Sheet& sheet = book.sheets()[0];
    EXPECT_EQ(sheet.find(1, 1)->value.toString(), u" 장비 LIST"_s);
    EXPECT_EQ(sheet.find(4, 1)->value.toString(), u"장비분류(공조)"_s);
    EXPECT_EQ(sheet.find(4, 4)->value.toString(), u"조회건수:  총 [2] 건."_s);
    // Row 6, just below the title row 5, is the first equipment, EQ-1. Its department is P1, the
    // default of addEquipment, shown by name.
    EXPECT_EQ(sheet.find(6, 4)->value.toString(), u"시설팀"_s);
    EXPECT_TRUE(sheet.page.landscape);
    EXPECT_EQ(sheet.page.zoom, 90);
    EXPECT_EQ(sheet.page.left, 20);
    EXPECT_EQ(sheet.page.right, 10);
    EXPECT_EQ(sheet.page.firstTitleRow, 5);
}

} // namespace
