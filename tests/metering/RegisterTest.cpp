/*
 * Exercises the energy and equipment registers and the lookup dialogs that fill their edits. A
 * SideNames record holds what differs between the two sides, so one test body can run on both.
 * Changes go through the screen's inputs and save handler, and stored() then reads the table
 * directly, so a test sees what was written and not just what is shown. Lists, prints and exports
 * are checked against the points, departments and equipment set up by the fixture.
 */
#include "MeterRows.h"
#include "common/registration/LookupDialog.h"
#include "common/base/Screens.h"
#include "common/base/Session.h"
#include "metering/EOP1011.h"
#include "metering/FEG1011.h"
#include "platform/Excel.h"
#include "support/ScreenTesting.h"

#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QTableView>

using namespace Qt::StringLiterals;
using namespace ScreenTesting;

namespace {

// What the register tests need to know of a side.
struct SideNames {
    const char* screen;
    // These names are joined into SQL text by stored(), so they are constants of the test and
    // never typed input.
    QString table, code, name;
    // False on the equipment side, which has no department input; the tests then skip that edit
    // and expect an empty department.
    bool departments;
    QString label; // of the failure boxes
};
const SideNames Energy{"TFEG1011_F", u"TF_ENG_LOCA"_s,    u"ENG_CODE"_s, u"ENG_NM"_s,
                       true,         u"에너지 검침정보"_s};
const SideNames Hours{"TEOP1011_F", u"TF_EOP_LOCA"_s, u"EOP_CODE"_s, u"EOP_NM"_s, false, u"장비 제원정보"_s};

class MeterRegisters : public MeterFixture {
protected:
    // The operator's id is written before a screen is opened, because saved rows are expected to
    // carry OPER1. The added department has a quote in its code and in its name, doubled here for
    // SQL; the first case of the add test refers to it.
    void SetUp() override {
        MeterFixture::SetUp();
        Session::writeOperatorId(u"OPER1"_s);
        exec(u"INSERT INTO TF_PART (PART_CD, PART_NM) VALUES ('Q''1', '큐''팀')"_s);
    }
    void TearDown() override {
        Screens::closeAll();
        MeterFixture::TearDown();
    }
    // Opens the register by its class name. The check is an EXPECT because an ASSERT cannot be
    // used in a function that returns a value; on a wrong name the caller gets null.
    MeterRegister* open(const SideNames& n) {
        auto* s = qobject_cast<MeterRegister*>(Screens::showOrCreate(QString::fromLatin1(n.screen)));
        EXPECT_NE(s, nullptr);
        return s;
    }
    // The stored row of a code: name, department (energy), place, remark, operator; empty when none.
    QStringList stored(const SideNames& n, const QString& code) {
        QSqlQuery q = DM->newQuery();
        // An empty literal takes the department's place on the equipment side, so the five columns
        // keep their positions on both sides.
        const QString dept = n.departments ? u"PART_CD"_s : u"''"_s;
        // The code is bound as a parameter, so a quote in O'K-1 needs no doubling. A query that
        // fails and a code that is not there both give the empty list.
        if (!DM->OpenQuery(q,
                           u"SELECT "_s + n.name + u", "_s + dept + u", MTR_LOC, ETC_USE, CHN_ID FROM "_s +
                               n.table + u" WHERE "_s + n.code + u" = ?"_s,
                           {code}) ||
            !q.next())
            return {};
        QStringList out;
        for (int i = 0; i < 5; ++i)
            out << q.value(i).toString();
        return out;
    }
};

TEST_F(MeterRegisters, AddUpdateDeleteAndRefusalsOnBothSides) {
    // The cases form one story and depend on their order: the first adds O'K-1, the second changes
    // it, the third tries to add it again and must leave it as it was, the last deletes it. The
    // whole story runs once on each side.
    struct Case {
        const char* what;
        // 1 adds, 2 updates, 3 deletes.
        int mode;
        QString code, name, department, place, remark;
        // Part of the box's text is enough, since the check looks for it inside the message.
        QString box;     // the one box expected; "" none
        QStringList row; // the code's row afterwards (name, department, place, remark, operator)
        bool energyOnly = false;
    };
    const QList<Case> cases{
        {"add with quotes and Korean",
         1,
         u"o'k-1"_s,
         u"김's 계량기"_s,
         u"Q'1"_s,
         u"지하 '1'층"_s,
         u"비고's"_s,
         {},
         {u"김's 계량기"_s, u"Q'1"_s, u"지하 '1'층"_s, u"비고's"_s, u"OPER1"_s}},
        {"update",
         2,
         u"O'K-1"_s,
         u"새 이름"_s,
         u"B"_s,
         u"옥상"_s,
         u"교체"_s,
         {},
         {u"새 이름"_s, u"B"_s, u"옥상"_s, u"교체"_s, u"OPER1"_s}},
        {"an existing code under another name",
         1,
         u"O'K-1"_s,
         u"다른 이름"_s,
         u"A"_s,
         {},
         {},
         u"추가도중"_s,
         {u"새 이름"_s, u"B"_s, u"옥상"_s, u"교체"_s, u"OPER1"_s}},
        {"a department no list can show",
         1,
         u"NEW-2"_s,
         u"둘"_s,
         u"ZZ"_s,
         {},
         {},
         u"등록되지 않은 부서코드입니다. 부서코드를 확인후 작업하시요..."_s,
         {},
         true},
        {"delete", 3, u"O'K-1"_s, {}, {}, {}, {}, u"정말로 삭제 하시겠습니까?"_s, {}},
    };
    for (const SideNames* side : {&Energy, &Hours}) {
        MeterRegister* s = open(*side);
        for (const Case& c : cases) {
            if (c.energyOnly && !side->departments)
                continue;
            dialogs().clear();
            // The mode comes before the code, because typing the code loads the stored row in
            // modes 2 and 3.
            s->spAPPENDClick(c.mode);
            s->edit(0)->clear();                  // a refused add left its inputs
            QTest::keyClicks(s->edit(0), c.code); // typed: upper case, and modes 2 and 3 load the row
            // Filled in after the code, so that the loaded row does not overwrite the new values.
            // A delete leaves the loaded fields alone.
            if (c.mode != 3) {
                s->edit(1)->setText(c.name);
                if (side->departments)
                    ed(s, u"ED_PART_CD"_s)->setText(c.department);
                ed(s, u"ED_MTR_LOC"_s)->setText(c.place);
                ed(s, u"ED_ETC_USE"_s)->setText(c.remark);
            }
            // The handler is called directly below and would run with a disabled button too, so
            // the button's state is checked on its own.
            ASSERT_TRUE(child<QPushButton>(s, u"Btn_SAVE"_s)->isEnabled()) << c.what;
            s->BtnSAVEClick();
            const QString context = QString::fromLatin1(side->screen) + u" "_s + QString::fromLatin1(c.what);
            if (c.box.isEmpty()) {
                EXPECT_TRUE(dialogs().messages().isEmpty())
                    << context.toStdString() << dialogs().texts().join(u"|"_s).toStdString();
            } else {
                // Exactly one box, and a stop if not, because the next line reads the first
                // message.
                ASSERT_EQ(dialogs().messages().size(), 1) << context.toStdString();
                EXPECT_TRUE(dialogs().messages()[0].text.contains(c.box)) << context.toStdString();
                if (c.mode == 1) { // a refused add keeps what was typed
                    EXPECT_EQ(s->edit(1)->text(), c.name) << context.toStdString();
                }
            }
            // Works on a copy, since the cases are used again for the other side. Without
            // departments, stored() returns an empty text in second place.
            QStringList row = c.row;
            if (!row.isEmpty() && !side->departments)
                row[1] = QString();
            // Codes are stored in upper case: typed as o'k-1, the row is found under O'K-1.
            EXPECT_EQ(stored(*side, c.code.toUpper()), row) << context.toStdString();
        }
        // The delete is the last case, so the last box is its question, compared here in full.
        // That the row is gone shows the question was answered with yes.
        EXPECT_EQ(dialogs().messages().last().text, u"정말로 삭제 하시겠습니까?"_s);
    }
}

TEST_F(MeterRegisters, ListsJoinTheDepartmentsAndFilterLikeTheirSide) {
    auto* s = open(Energy);
    // The point of a lost department is in no list of the screen, nor in its name lists.
    EXPECT_EQ(column(s->registerList()), (QStringList{u"ELCB001"_s, u"GASA001"_s, u"GASA0011"_s}));
    auto* names = child<QComboBox>(s, u"CB_QENG_NM"_s);
    EXPECT_EQ(names->count(), 3);
    EXPECT_EQ(names->findText(u"옛 수도"_s), -1);

    ed(s, u"ED_QPART_CD"_s)->setText(u"A"_s);
    EXPECT_EQ(child<QLabel>(s, u"ST_QPART_NM"_s)->text(), u"시설팀"_s);
    // Item 1 sorts by name and type 1 descending. Both stay set for the second query of this test.
    setRadio(s, u"Rg_SortItem"_s, 1);
    setRadio(s, u"Rg_SortType"_s, 1);
    click(s, u"BTN_OK"_s);
    // By code descending GASA0011 would come first, so this order shows that the name decides.
    EXPECT_EQ(column(s->queryList()), (QStringList{u"GASA001"_s, u"GASA0011"_s})); // 본관, 별관 descending
    // The department is cleared so that 본관 alone filters; it then also finds the electricity
    // point, which is not in department A.
    names->setEditText(u"본관"_s);
    ed(s, u"ED_QPART_CD"_s)->clear();
    click(s, u"BTN_OK"_s);
    EXPECT_EQ(column(s->queryList()), (QStringList{u"ELCB001"_s, u"GASA001"_s})); // 본관 전력, 본관 가스

    // The query grid shows the department's code after the name, the register grid its name.
    auto* grid1 = child<QTableView>(s, u"DBGrid1"_s);
    auto* grid2 = child<QTableView>(s, u"DBGrid2"_s);
    // Positions in the model, which stay the same when a header section is moved; visualIndex
    // gives the place on screen, where 2 is the third column.
    const int partCd = 7, partNm = 3;
    EXPECT_TRUE(grid1->isColumnHidden(partCd));
    EXPECT_FALSE(grid1->isColumnHidden(partNm));
    EXPECT_TRUE(grid2->isColumnHidden(partNm));
    EXPECT_EQ(grid2->horizontalHeader()->visualIndex(partCd), 2);

    // A double click on the query grid takes the clicked row.
    s->spAPPENDClick(2);
    // The signal carries row 1 and not the first row, so taking a fixed first row would give
    // ELCB001 and fail.
    emit grid2->doubleClicked(s->queryList()->index(1, 0));
    EXPECT_EQ(s->edit(0)->text(), u"GASA001"_s);
    EXPECT_EQ(s->edit(1)->text(), u"본관 가스"_s);

    // The equipment register prints exact matches, the energy register partial ones.
    auto* h = open(Hours);
    // 공조기 is just the beginning of the stored names, so an exact match finds nothing and printList
    // returns false. The full name then prints one row.
    child<QComboBox>(h, u"CB_PEOP_NM"_s)->setEditText(u"공조기"_s);
    EXPECT_FALSE(h->printList(ListOutputMode::Pdf, programDir() + u"/e.pdf"_s));
    child<QComboBox>(h, u"CB_PEOP_NM"_s)->setEditText(u"공조기 1호"_s);
    EXPECT_TRUE(h->printList(ListOutputMode::Pdf, programDir() + u"/e.pdf"_s));
    EXPECT_EQ(column(h->printRows()), QStringList{u"AHU-1"_s});
    child<QComboBox>(s, u"CB_PENG_NM"_s)->setEditText(u"가스"_s);
    ASSERT_TRUE(s->printList(ListOutputMode::Pdf, programDir() + u"/p.pdf"_s));
    EXPECT_EQ(column(s->printRows()), (QStringList{u"GASA001"_s, u"GASA0011"_s}));
}

// The print and the export each take their own set of fields. The print asks for 본관 in department
// A, the export for 가스 in A, and each must show its conditions and only the rows that meet them.
TEST_F(MeterRegisters, PrintAndExcelCarryTheirConditions) {
    auto* s = open(Energy);
    ed(s, u"ED_PPART_CD"_s)->setText(u"A"_s);
    child<QComboBox>(s, u"CB_PENG_NM"_s)->setEditText(u"본관"_s);
    const QString pdf = programDir() + u"/r.pdf"_s;
    ASSERT_TRUE(s->printList(ListOutputMode::Pdf, pdf));
    const QString text = pdfWords(pdf);
    for (const QString& word :
         {u"에너지검침정보등록LIST"_s, u"에너지명:본관"_s, u"부서명:시설팀"_s, u"기계실"_s, u"한빛병원"_s})
        EXPECT_TRUE(text.contains(word)) << word.toStdString() << text.toStdString();
    EXPECT_FALSE(text.contains(u"에너지코드:"_s)); // not given, not printed
    // GASA0011 is in department A too but is named 별관, so its absence shows that the name filter
    // was applied along with the department.
    EXPECT_FALSE(text.contains(u"별관"_s));

    child<QComboBox>(s, u"CB_QENG_NM"_s)->setEditText(u"가스"_s);
    ed(s, u"ED_QPART_CD"_s)->setText(u"A"_s);
    click(s, u"BTN_OK"_s);
    click(s, u"BTN_Excel"_s);
    // As on the list screens, the button is disabled once the export is done.
    EXPECT_FALSE(child<QPushButton>(s, u"BTN_Excel"_s)->isEnabled());
    const QStringList files = QDir(programDir() + u"/ZkExcel"_s).entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1);
    Excel::SheetData sheet;
    ASSERT_TRUE(Excel::readSheet(programDir() + u"/ZkExcel/"_s + files.first(), &sheet));
    EXPECT_EQ(sheet.text(1, 1), u"에너지 검침정보 등록 조회 LIST"_s);
    EXPECT_EQ(sheet.text(3, 1), u"에너지명(가스)"_s);
    EXPECT_EQ(sheet.text(3, 3), u"부서명(시설팀)"_s);
    const QStringList heading{u"에너지코드"_s, u"에니지명"_s, u"부서코드"_s, u"검침장소"_s,
                              u"변경일시"_s,   u"변경자ID"_s, u"비고"_s};
    // Sheet columns count from 1 and the list from 0, hence c + 1; the headings are in row 4.
    for (int c = 0; c < heading.size(); ++c)
        EXPECT_EQ(sheet.text(4, c + 1), heading.at(c));
    EXPECT_EQ(sheet.text(5, 1), u"GASA001"_s);
    // The rows carry the department's code, while the condition line above them gives its name.
    EXPECT_EQ(sheet.text(5, 3), u"A"_s);
    EXPECT_EQ(sheet.text(6, 4), u"별관"_s);
    // Rows 5 and 6 hold the two points found, so row 7 has to be empty.
    EXPECT_EQ(sheet.text(7, 1), QString());
    // Column widths are checked on a workbook built from the screen's spec and its query rows, not
    // on the file that was read back.
    const Excel::Workbook book = ListWorkbook(s->listSpec(true), s->queryList(), QDate(2026, 3, 5));
    EXPECT_EQ(book.sheets()[0].columnWidth(2), 20);
    EXPECT_EQ(book.sheets()[0].columnWidth(7), 15);
}

// Each slot of the two register lookups writes its code into its caller's edit, and a closed
// caller receives nothing.
TEST_F(MeterRegisters, LookupSlotsDeliverIntoOpenCallersOnly) {
    struct Slot {
        const char* dialog;
        // Chooses which caller's edit receives the code; the table below pins each number to a
        // screen and an edit.
        int slot;
        const char* caller;
        const char* edit;
        QString search, code;
    };
    // When a search matches several rows the first one is delivered: 가스 fits GASA001 and GASA0011
    // and gives GASA001. The text 1호 does not fit 10호, so it gives AHU-1 alone. The code lookup
    // also finds WATX001, which the energy register leaves out of its lists because its department
    // is lost.
    const QList<Slot> table{
        {"TENG_CODE_F", 0, "TFEG1011_F", "ED_ENG_CODE", u"별관"_s, u"GASA0011"_s},
        {"TENG_CODE_F", 1, "TFEG1011_F", "ED_QENG_CODE", u"전력"_s, u"ELCB001"_s},
        {"TENG_CODE_F", 2, "TFEG1011_F", "ED_PENG_CODE", u"수도"_s, u"WATX001"_s},
        {"TENG_CODE_F", 3, "TFEG1021_F", "ED_ENG_CODE", u"본관 가스"_s, u"GASA001"_s},
        {"TENG_CODE_F", 4, "TFEG1021_F", "ED_QENG_CODE", u"전력"_s, u"ELCB001"_s},
        {"TENG_CODE_F", 5, "TFEG1021_F", "ED_PENG_CODE", u"가스"_s, u"GASA001"_s},
        {"TEOP_CODE_F", 0, "TEOP1011_F", "ED_QEOP_CODE", u"10호"_s, u"AHU-10"_s},
        {"TEOP_CODE_F", 1, "TEOP1011_F", "ED_PEOP_CODE", u"1호"_s, u"AHU-1"_s},
        {"TEOP_CODE_F", 2, "TEOP1021_F", "ED_EOP_CODE", u"10호"_s, u"AHU-10"_s},
        {"TEOP_CODE_F", 3, "TEOP1021_F", "ED_QEOP_CODE", u"공조기"_s, u"AHU-1"_s},
        {"TEOP_CODE_F", 4, "TEOP1021_F", "ED_PEOP_CODE", u"1호"_s, u"AHU-1"_s},
        // The department lookup's slots of the two energy screens.
        {"TPART_CD_F", 19, "TFEG1011_F", "ED_PART_CD", u"관리"_s, u"B"_s},
        {"TPART_CD_F", 20, "TFEG1011_F", "ED_QPART_CD", u"시설"_s, u"A"_s},
        {"TPART_CD_F", 21, "TFEG1011_F", "ED_PPART_CD", u"관리"_s, u"B"_s},
        {"TPART_CD_F", 22, "TFEG1021_F", "ED_PART_CD", u"시설"_s, u"A"_s},
        {"TPART_CD_F", 23, "TFEG1021_F", "ED_QPART_CD", u"관리"_s, u"B"_s},
        {"TPART_CD_F", 24, "TFEG1021_F", "ED_PPART_CD", u"시설"_s, u"A"_s},
    };
    for (const Slot& sl : table) {
        const QString what = QString::fromLatin1(sl.dialog) + u" "_s + QString::number(sl.slot);
        // The caller has to be open before the code is delivered, since the slot writes only into
        // an open screen.
        QWidget* caller = Screens::showOrCreate(QString::fromLatin1(sl.caller));
        ASSERT_NE(caller, nullptr);
        LookupDialog* d = LookupDialog::open(QString::fromLatin1(sl.dialog), sl.slot);
        ASSERT_NE(d, nullptr);
        d->searchEdit()->setText(sl.search);
        // Calls the handler directly after the search text is set, with no row chosen by hand.
        d->BTN_INSERTClick();
        EXPECT_EQ(ed(caller, QString::fromLatin1(sl.edit))->text(), sl.code) << what.toStdString();
        EXPECT_FALSE(d->isVisible()) << what.toStdString(); // hidden, not freed
        // Opening the same slot again returns the same dialog. This also sets up the second half,
        // in which the dialog is used after its caller has gone.
        EXPECT_EQ(LookupDialog::open(QString::fromLatin1(sl.dialog), sl.slot), d);

        // The caller closed: nothing is written anywhere, the dialog still closes.
        Screens::closeScreen(caller);
        // Gives a deletion put off to the event loop the chance to happen, so that the caller can
        // no longer be found by name.
        TestSupport::processEvents();
        ASSERT_EQ(Screens::find(QString::fromLatin1(sl.caller)), nullptr);
        d->BTN_INSERTClick();
        EXPECT_FALSE(d->isVisible());
    }
}

} // namespace
