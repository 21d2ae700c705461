// The registers of the module through one table of cases: equipment, A/S work types, inspection
// divisions, and the drawing module's equipment locations and rated data.
#include "EquipTesting.h"
#include "platform/Excel.h"

#include <QDir>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QTabWidget>
#include <QTableView>

using namespace Qt::StringLiterals;
using namespace ScreenTesting;
using namespace EquipTesting;

namespace {

// Drives five registration screens through the same four scenarios, taking every name, text and
// expected result from one Register value per screen. Each scenario seeds three rows into the
// screen's table, opens the screen, works its widgets by object name and then compares the
// dialogs, lists, PDF or spreadsheet and the table itself with the case. Seeding comes before
// opening, so the screen starts with its rows in place. The seeded names are shared by all cases
// and their order differs from the code order, which lets a result show which sort was applied.
struct Register {
    QString screen, table, codeCol, nameCol;
    QString codeEdit, nameEdit, save, ok;
    QString insertRow;   // a seeded row from (code, name)
    QString codes[3];    // the seeded codes, in code order
    QString codePart;    // part of codes[1] only
    QString newCode;     // typed on an add; "" = the proposal, which must be this code's successor
    QList<QPair<QString, QString>> more; // further inputs an add needs
    QString checkCode, checkCodeCaption, checkName, checkNameCaption;
    QString errors[3];   // add, update and delete failures
    QString qCode, qName, pCode, pName;
    // True when the print tab's name filter finds any part of a name, false when it needs the
    // whole name.
    bool printLike;
    int printNameItem;   // the print tab's sort item of the name
    QString reportTitle, codeCond, nameCond;
    QStringList reportExtras; // further texts of the printed form
    QString excelTitle, excelNote;
    // Counted from 1, as the sheet's cells are; the data starts on the row below.
    int headerRow;
    QStringList headings;
    QList<QPair<int, double>> widths; // fixed sheet widths (column, characters)
    bool printsByName = false;        // the print tab sorts by name until another item is chosen
};

// GoogleTest finds this by argument-dependent lookup and shows the screen name in failure messages
// instead of the bytes of the struct.
void PrintTo(const Register& r, std::ostream* os) { *os << r.screen.toStdString(); }

// Seeded names: two contain "펌프", and in name order the second row comes first.
const QString Names[3] = {u"펌프"_s, u"냉각 펌프"_s, u"보일러"_s};

// The entries are positional, so a field added or moved in Register must be added or moved in each
// of them. Trailing fields may be left out and keep their defaults: only TFDW6012_F spells out
// printsByName.
const QList<Register>& registers() {
    static const QList<Register> r = {
        {u"TFEM5021_F"_s, u"TF_EQM_STD"_s, u"FEQ_CODE"_s, u"FEQ_NM"_s, u"ED_FEQ_CODE"_s, u"ED_FEQ_NM"_s,
         u"BTNSAVE"_s, u"BtnOK"_s,
         u"INSERT INTO TF_EQM_STD (FEQ_CODE, FEQ_NM, FEQ_DV, PART_CD, FEQ_QTY) VALUES (?, ?, '공조', 'P1', 2)"_s,
         {u"EQ-01"_s, u"EQ-02"_s, u"EQ-03"_s}, u"02"_s, u"EQ-09"_s, {{u"ED_PART_CD"_s, u"P1"_s}},
         u"장비코드를 지정후 작업하시요..."_s, u"장비코드 점검"_s, u"기기명을 지정후 작업하시요..."_s, u"기기명 점검"_s,
         {u"장비 이력카드 테이블 추가도중 ERROR 발생!!!"_s, u"장비 이력카드 테이블 수정도중 ERROR 발생!!!"_s,
          u"장비 이력카드 테이블 삭제도중 ERROR 발생!!!"_s},
         u"ED_QFEQ_CODE"_s, u"ED_QFEQ_NM"_s, u"ED_PFEQ_CODE"_s, u"ED_PFEQ_NM"_s, true, 2, u"장비이력카-드 제원 정보"_s,
         u"장비코드 : "_s, u"  기 기 명 : "_s, {u"전체합계"_s, u"등록건수 :"_s, u"시설팀"_s},
         u"펌프 장비 LIST"_s, u"기기명(펌프)"_s, 5,
         {u"장비코드"_s, u"기기명"_s, u"장비분류"_s, u"부서명"_s, u"공급장소"_s, u"제조번호"_s, u"제작회사"_s,
          u"설치장소"_s, u"설치년도"_s, u"형식"_s, u"수량"_s},
         {{2, 18}, {5, 16}, {7, 18}, {8, 16}, {10, 14}, {11, 6}}},
        {u"TFEM5012_F"_s, u"TF_JOB_TY"_s, u"JOB_CODE"_s, u"JOB_TY"_s, u"ED_JOB_CODE"_s, u"ED_JOB_TY"_s, u"BtnSAVE"_s,
         u"btnOk"_s, u"INSERT INTO TF_JOB_TY (JOB_CODE, JOB_TY) VALUES (?, ?)"_s,
         {u"JOB-0"_s, u"JOB-1"_s, u"JOB-2"_s}, u"-1"_s, {}, {},
         u"공종코드를 지정후 작업하시요..."_s, u"공종코드 점검"_s, u"공종명을 지정후 작업하시요..."_s, u"공종명 점검"_s,
         {u"공정정보 테이블 추가도중 ERROR 발생!!!"_s, u"공정정보 테이블 수정도중 ERROR 발생!!!"_s,
          u"공정정보 테이블 삭제도중 ERROR 발생!!!"_s},
         u"Ed_QJOB_CODE"_s, u"ED_QJOB_TY"_s, u"ED_PJOB_CODE"_s, u"ED_PJOB_TY"_s, true, 1, u"공종 정보 등록 LIST"_s,
         u"공종코드 : "_s, u"공종명 : "_s, {u"PAGE="_s}, u"장비 공종정보 조회 LIST"_s, u"공종명(펌프)"_s, 4,
         {u"공종코드"_s, u"공종명"_s, u"변경일시"_s, u"변경자ID"_s, u"비  고"_s}, {{5, 32}}},
        {u"TFEM5013_F"_s, u"TF_INSP_DIV"_s, u"INSP_CD"_s, u"INSP_NM"_s, u"ED_INSP_CD"_s, u"ED_INSP_NM"_s,
         u"BtnSAVE"_s, u"btnOk2"_s, u"INSERT INTO TF_INSP_DIV (INSP_CD, INSP_NM, DIV_MEMO) VALUES (?, ?, '월간')"_s,
         {u"INSP001"_s, u"INSP002"_s, u"INSP003"_s}, u"002"_s, {}, {},
         u"점검구분코드를 지정후 작업하시요..."_s, u"점검구분코드 점검"_s, u"점검구분명을 지정후 작업하시요..."_s,
         u"점검구분명 점검"_s,
         {u"점검구분 정보 테이블 추가도중 ERROR 발생!!!"_s, u"점검구분 정보 테이블 수정도중 ERROR 발생!!!"_s,
          u"점검구분 정보 테이블 삭제도중 ERROR 발생!!!"_s},
         u"ED_QINSP_CD"_s, u"Ed_QINSP_NM"_s, u"ED_PINSP_CD"_s, u"ED_PINSP_NM"_s, false, 1, u"점검구분 정보 등록 LIST"_s,
         u"구분코드 : "_s, u"구분명 : "_s, {u"월간"_s}, u"점검구분 정보 조회 LIST"_s, u"점검구분명(펌프)"_s, 4,
         {u"구분코드"_s, u"구분명"_s, u"구분설명"_s, u"변경일시"_s, u"변경자ID"_s, u"비고"_s}, {{6, 18}}},
        {u"TFDW6011_F"_s, u"TF_DRW_IMG"_s, u"EQM_CODE"_s, u"EQM_NM"_s, u"ED_EQM_CODE"_s, u"ED_EQM_NM"_s,
         u"BTNSAVE"_s, u"BtnOK"_s, u"INSERT INTO TF_DRW_IMG (EQM_CODE, EQM_NM, EQM_DV, SPL_QTY) VALUES (?, ?, '공조', 2)"_s,
         {u"LC-01"_s, u"LC-02"_s, u"LC-03"_s}, u"02"_s, u"LC-09"_s, {},
         u"장비코드를 지정후 작업하시요..."_s, u"장비코드 점검"_s, u"기기명을 지정후 작업하시요..."_s, u"기기명 점검"_s,
         {u"장비 이력카드 테이블 추가도중 ERROR 발생!!!"_s, u"장비 이력카드 테이블 수정도중 ERROR 발생!!!"_s,
          u"장비 이력카드 테이블 삭제도중 ERROR 발생!!!"_s},
         u"ED_QEQM_CODE"_s, u"ED_QEQM_NM"_s, u"ED_PEQM_CODE"_s, u"ED_PEQM_NM"_s, true, 2, u"장비 도면 List"_s,
         u"장비코드 : "_s, u"  기 기 명 : "_s, {}, u"펌프 장비 LIST"_s, u"기기명(펌프)"_s, 5,
         {u"장비코드"_s, u"기기명"_s, u"장비분류"_s, u"설치장소"_s, u"수량"_s, u"변경일시"_s, u"변경자ID"_s, u"비고"_s},
         {{2, 14}, {4, 15}}},
        {u"TFDW6012_F"_s, u"TF_DRW_STD"_s, u"FEQ_CODE"_s, u"FEQ_NM"_s, u"ED_FEQ_CODE"_s, u"ED_FEQ_NM"_s,
         u"BTNSAVE"_s, u"BtnOK"_s, u"INSERT INTO TF_DRW_STD (FEQ_CODE, FEQ_NM, FEQ_DV, FEQ_QTY) VALUES (?, ?, '공조', 2)"_s,
         {u"SP-01"_s, u"SP-02"_s, u"SP-03"_s}, u"02"_s, u"SP-09"_s, {},
         u"설비코드를 지정후 작업하시요..."_s, u"설비코드 점검"_s, u"기기명을 지정후 작업하시요..."_s, u"기기명 점검"_s,
         {u"설비 도면 테이블 추가도중 ERROR 발생!!!"_s, u"설비 도면 테이블 수정도중 ERROR 발생!!!"_s,
          u"설비 도면 테이블 삭제도중 ERROR 발생!!!"_s},
         u"ED_QFEQ_CODE"_s, u"ED_QFEQ_NM"_s, u"ED_PFEQ_CODE"_s, u"ED_PFEQ_NM"_s, true, 2, u"설비 제원 정보 List"_s,
         u"설비코드 : "_s, u"  설 비 명 : "_s, {u"전체합계"_s}, u" 전체 설비 제원 LIST"_s, u"기기명(펌프)"_s, 5,
         {u"장비코드"_s, u"기기명"_s, u"장비분류"_s, u"공급장소"_s, u"제조번호"_s, u"제작회사"_s, u"설치장소"_s,
          u"설치년도"_s, u"형식"_s, u"수량"_s},
         {{2, 15}, {4, 12}, {6, 15}, {7, 12}, {9, 12}},
         true},
    };
    return r;
}

// WithParamInterface adds GetParam() to a fixture that already brings the GoogleTest base class
// with it.
class Registers : public EquipFixture, public ::testing::WithParamInterface<Register> {
protected:
    const Register& c() const { return GetParam(); }
    // Inserts in code order, so index i means codes[i] together with Names[i] in all expectations
    // below.
    void seed() {
        for (int i = 0; i < 3; ++i)
            exec(c().insertRow, {c().codes[i], Names[i]});
    }
    // The cast gives null when the screen is not a RegistrationScreen. That is recorded as a
    // failure without ending the test, because ASSERT macros need a function returning void.
    RegistrationScreen* open() {
        auto* s = qobject_cast<RegistrationScreen*>(Screens::showOrCreate(c().screen));
        EXPECT_NE(s, nullptr);
        return s;
    }
    int rows() { return rowCount(u"SELECT * FROM "_s + c().table); }
    // Table and column names cannot be bound as parameters and are joined into the text; the code
    // is bound. An invalid result means there is no such row, which the delete check relies on.
    QVariant nameOf(const QString& code) {
        return scalar(u"SELECT "_s + c().nameCol + u" FROM "_s + c().table + u" WHERE "_s + c().codeCol + u" = ?"_s,
                      {code});
    }
    QString codeAt(int i) const { return c().codes[i]; }
};

// The steps share one screen and one table and build on each other: 3 seeded rows, 4 after the
// add, still 4 after the refused add and the declined delete, 3 after the confirmed delete.
TEST_P(Registers, AddUpdateDeleteWithTheirChecks) {
    seed();
    RegistrationScreen* s = open();
    auto* save = child<QPushButton>(s, c().save);
    QLineEdit* code = ed(s, c().codeEdit);
    QLineEdit* name = ed(s, c().nameEdit);

    // Mode 0: typing is refused with its box, and "저장" stays off.
    typeText(name, u"a"_s);
    EXPECT_EQ(name->text(), QString());
    EXPECT_EQ(lastText(), u"먼저 추가,수정,삭제버튼중 하나를 선택하세요!"_s);
    EXPECT_EQ(lastCaption(), u"알림"_s);
    EXPECT_FALSE(save->isEnabled());

    // Add: "저장" needs the code and the name.
    click(s, u"spAPPEND"_s);
    // Screens with an empty newCode propose a code themselves, so it is read from the box after
    // the click has started the add.
    const QString added = c().newCode.isEmpty() ? code->text() : c().newCode;
    EXPECT_FALSE(added.isEmpty());
    code->setText(added);
    EXPECT_FALSE(save->isEnabled());
    typeText(name, u"새 장비"_s);
    EXPECT_TRUE(save->isEnabled());
    // Filled only after the button was seen enabled, so the button must depend on code and name
    // alone, even for a screen that needs a further input such as ED_PART_CD.
    for (const auto& [input, text] : c().more)
        ed(s, input)->setText(text);
    // Drops the mode 0 refusal, which would otherwise fail the check that saving raised no
    // message.
    dialogs().clear();
    click(s, c().save);
    EXPECT_TRUE(dialogs().messages().isEmpty()) << dialogs().texts().join('|').toStdString();
    EXPECT_EQ(nameOf(added).toString(), u"새 장비"_s);
    // No input typed here holds OPER1, so it has to reach the row through the save itself.
    EXPECT_EQ(scalar(u"SELECT CHN_ID FROM "_s + c().table + u" WHERE "_s + c().codeCol + u" = ?"_s, {added}).toString(),
              u"OPER1"_s);
    EXPECT_EQ(s->EditMode, 1);
    // The three seeded rows and the new one: the list must have been reloaded by the save, as
    // nothing here asks for it.
    EXPECT_EQ(column(s->registerList()).size(), 4);

    // The two input boxes, in every mode.
    for (int mode = 1; mode <= 3; ++mode) {
        s->spAPPENDClick(mode);
        code->clear();
        // The handler is called directly so that its own checks are reached whatever the state of
        // the button.
        s->BtnSAVEClick();
        EXPECT_EQ(lastText(), c().checkCode);
        EXPECT_EQ(lastCaption(), c().checkCodeCaption);
        // "ZZ" is not a stored code, yet updating and deleting must also answer with the name
        // message: the empty inputs are checked before the row is looked for.
        code->setText(u"ZZ"_s);
        name->clear();
        s->BtnSAVEClick();
        EXPECT_EQ(lastText(), c().checkName);
        EXPECT_EQ(lastCaption(), c().checkNameCaption);
    }

    // A stored code added again, under another name: refused, the inputs kept.
    click(s, u"spAPPEND"_s);
    code->setText(codeAt(0));
    EXPECT_EQ(name->text(), Names[0]); // the stored row is loaded
    // Changed after the code is set, since setting a stored code loads its name and would
    // overwrite this one.
    name->setText(u"다른 이름"_s);
    for (const auto& [input, text] : c().more)
        ed(s, input)->setText(text);
    click(s, c().save);
    // Only the start is compared; the wording after it is left open.
    EXPECT_TRUE(lastText().startsWith(c().errors[0] + u"\n같은 코드"_s))
        << lastText().toStdString(); // and why
    EXPECT_EQ(lastCaption(), u"오류"_s);
    EXPECT_EQ(code->text(), codeAt(0));
    EXPECT_EQ(name->text(), u"다른 이름"_s);
    EXPECT_EQ(rows(), 4);

    // Update: only while the typed code exists.
    click(s, u"spUPDATE"_s);
    code->setText(u"NONE"_s);
    EXPECT_FALSE(save->isEnabled());
    code->setText(codeAt(1));
    EXPECT_TRUE(save->isEnabled());
    EXPECT_EQ(name->text(), Names[1]);
    // The quote would end a string literal in joined SQL and the percent sign is a LIKE wildcard;
    // both must be stored as plain characters.
    name->setText(u"오'닐 100%"_s);
    click(s, c().save);
    EXPECT_EQ(nameOf(codeAt(1)).toString(), u"오'닐 100%"_s);

    // Delete: asked first; No keeps the row.
    click(s, u"spDELETE"_s);
    code->setText(codeAt(2));
    dialogs().clear();
    // Answers are queued before the click, because the question comes up while the click is being
    // handled.
    dialogs().answers << Dialogs::No;
    click(s, c().save);
    EXPECT_EQ(rows(), 4);
    // An ASSERT, since the next lines read element 0.
    ASSERT_EQ(dialogs().messages().size(), 1);
    EXPECT_EQ(dialogs().messages()[0].text, u"정말로 삭제 하시겠습니까?"_s);
    EXPECT_EQ(dialogs().messages()[0].caption, u"삭제확인"_s);
    // Set again so that the second round does not depend on what the declined one left in the box.
    code->setText(codeAt(2));
    dialogs().answers << Dialogs::Yes;
    click(s, c().save);
    EXPECT_FALSE(nameOf(codeAt(2)).isValid());
    EXPECT_EQ(rows(), 3);
}

TEST_P(Registers, RefusedStatementsNameTheirMode) {
    seed();
    exec(u"CREATE EXCEPTION E_REFUSED 'refused'"_s);
    // Created after seeding, or the seed's own inserts would be refused, and after the exception
    // it names. It lets inputs that pass the screen's checks fail in the database in all three
    // modes.
    exec(u"CREATE TRIGGER T_REFUSE FOR "_s + c().table +
         u" BEFORE INSERT OR UPDATE OR DELETE AS BEGIN EXCEPTION E_REFUSED; END"_s);
    RegistrationScreen* s = open();
    for (int mode = 1; mode <= 3; ++mode) {
        s->spAPPENDClick(mode);
        // Update and delete need a stored code: the trigger fires per affected row, so a statement
        // matching nothing would raise no error.
        ed(s, c().codeEdit)->setText(mode == 1 ? u"NEW1"_s : codeAt(1));
        ed(s, c().nameEdit)->setText(u"거절"_s);
        for (const auto& [input, text] : c().more)
            ed(s, input)->setText(text);
        dialogs().clear();
        s->BtnSAVEClick();
        // Modes count from 1 and errors from 0: mode 3 reads errors[2], the delete text.
        EXPECT_EQ(lastText(), c().errors[mode - 1] + u"\nrefused"_s); // the trigger's own words
        EXPECT_EQ(lastCaption(), u"오류"_s);
        EXPECT_EQ(ed(s, c().nameEdit)->text(), u"거절"_s); // what was typed stays
    }
    EXPECT_EQ(rows(), 3);
}

TEST_P(Registers, QueryFiltersAndBothSortOrders) {
    seed();
    RegistrationScreen* s = open();
    // item 0 sorts by code and 1 by name; type 0 is ascending and 1 descending.
    struct Case {
        QString code, name;
        int item, type;
        QList<int> expect; // seeded rows, in list order
    };
    // By name the rows run 냉각 펌프, 보일러, 펌프, so ascending gives 1, 2, 0 and descending 0, 2, 1.
    // Filtered to "펌프", row 2 drops out and descending leaves 0, 1.
    const QList<Case> cases = {
        {{}, {}, 0, 0, {0, 1, 2}},        {{}, {}, 0, 1, {2, 1, 0}},  {{}, {}, 1, 0, {1, 2, 0}},
        {{}, {}, 1, 1, {0, 2, 1}},        {{}, u"펌프"_s, 0, 0, {0, 1}}, {{}, u"펌프"_s, 1, 1, {0, 1}},
        {c().codePart, {}, 0, 0, {1}},    {{}, u"없음"_s, 0, 0, {}},
    };
    // Both filters and both radio groups are set in every round, so no case inherits a setting
    // from the one before.
    for (const Case& k : cases) {
        input(s, c().qCode)->setText(k.code);
        input(s, c().qName)->setText(k.name);
        setRadio(s, u"Rg_SortItem"_s, k.item);
        setRadio(s, u"Rg_SortType"_s, k.type);
        click(s, c().ok);
        QStringList expect;
        for (int i : k.expect)
            expect << codeAt(i);
        EXPECT_EQ(column(s->queryList()), expect) << k.code.toStdString() << k.name.toStdString();
    }
    // A code typed into the filter brings its name.
    input(s, c().qCode)->setText(codeAt(2));
    EXPECT_EQ(input(s, c().qName)->text(), Names[2]);

    // A double click on the query list: nothing in mode 0; in a mode the clicked row goes to the
    // register tab, which is shown.
    input(s, c().qCode)->clear();
    click(s, c().ok);
    s->pages()->setCurrentIndex(1);
    const QString before = ed(s, c().codeEdit)->text();
    // This is codes[2] only while the list holds all three rows in code order. The last case left
    // the sort at code ascending, and emptying the code filter must also release the name it
    // brought, or the third row would not exist.
    const QModelIndex third = s->queryList()->index(2, 1);
    emit s->queryGrid()->doubleClicked(third);
    EXPECT_EQ(s->pages()->currentIndex(), 1);
    EXPECT_EQ(ed(s, c().codeEdit)->text(), before);
    s->spAPPENDClick(2);
    // Goes back to page 1 first, so that finding page 0 afterwards can only be the work of the
    // double click.
    s->pages()->setCurrentIndex(1);
    emit s->queryGrid()->doubleClicked(third);
    EXPECT_EQ(s->pages()->currentIndex(), 0);
    EXPECT_EQ(ed(s, c().codeEdit)->text(), codeAt(2));
    EXPECT_EQ(ed(s, c().nameEdit)->text(), Names[2]);
}

TEST_P(Registers, PrintReadBackAsPdf) {
    seed();
    RegistrationScreen* s = open();
    struct Case {
        QString code, name;
        QList<int> rows;
    };
    // The name filter matches any part on the equipment and work-type lists, exactly on the divisions.
    const QList<Case> cases = {
        {{}, {}, {0, 1, 2}},
        {codeAt(1), {}, {1}},
        {{}, u"펌프"_s, c().printLike ? QList<int>{0, 1} : QList<int>{0}},
    };
    for (const Case& k : cases) {
        input(s, c().pCode)->setText(k.code);
        input(s, c().pName)->setText(k.name);
        const QString pdf = programDir() + u"/list.pdf"_s;
        ASSERT_TRUE(s->printList(ListOutputMode::Pdf, pdf));
        QList<int> order = k.rows;
        // For example, rows 0, 1, 2 become 1, 2, 0, and the filtered 0, 1 become 1, 0.
        if (c().printsByName)
            std::sort(order.begin(), order.end(), [](int a, int b) { return Names[a] < Names[b]; });
        QStringList expect;
        for (int i : order)
            expect << codeAt(i);
        EXPECT_EQ(column(s->printRows()), expect);
        const QString text = pdfWords(pdf);
        // Expected texts are compared without their blanks, so a spaced caption such as "  기 기 명 :
        // " is looked for as "기기명:".
        EXPECT_TRUE(text.contains(QString(c().reportTitle).remove(u' '))) << text.toStdString();
        EXPECT_TRUE(text.contains(u"(주)한국시설관리"_s));
        for (const QString& extra : c().reportExtras)
            EXPECT_TRUE(text.contains(QString(extra).remove(u' '))) << extra.toStdString();
        // Compares two truths: the condition's caption must be printed when its filter is set and
        // be absent when it is not.
        EXPECT_EQ(text.contains(QString(c().codeCond).remove(u' ')), !k.code.isEmpty());
        EXPECT_EQ(text.contains(QString(c().nameCond).remove(u' ') + k.name), !k.name.isEmpty());
    }
    // The register list keeps its own rows.
    EXPECT_EQ(s->registerList()->rowCount(), 3);
    // The print tab keeps its own order of sort items: by name, descending.
    input(s, c().pName)->clear();
    // The name's position among the sort items differs between print tabs, 1 on some and 2 on
    // others, whereas the query tab has it at 1 throughout.
    setRadio(s, u"RG_SORTPITEM"_s, c().printNameItem);
    setRadio(s, u"RG_SORTPTYPE"_s, 1);
    ASSERT_TRUE(s->printList(ListOutputMode::Pdf, programDir() + u"/sorted.pdf"_s));
    // Names descending are 펌프, 보일러, 냉각 펌프. All three rows appear because the name filter was just
    // cleared and the last case had left the code filter empty.
    EXPECT_EQ(column(s->printRows()), (QStringList{codeAt(0), codeAt(2), codeAt(1)}));
}

TEST_P(Registers, ExcelListReadBack) {
    seed();
    RegistrationScreen* s = open();
    auto* excel = child<QPushButton>(s, u"BTN_Excel"_s);
    EXPECT_FALSE(excel->isEnabled());
    input(s, c().qName)->setText(u"펌프"_s);
    click(s, c().ok);
    EXPECT_TRUE(excel->isEnabled());
    // Built directly from the screen's spec and list to check the column widths; the cell texts
    // are checked on the file the button writes.
    const Excel::Workbook book = ListWorkbook(s->listSpec(true), s->queryList(), QDate(2026, 1, 2));
    for (const auto& [col, width] : c().widths)
        EXPECT_EQ(book.sheets()[0].columnWidth(col), width) << col;
    click(s, u"BTN_Excel"_s);
    EXPECT_FALSE(excel->isEnabled());
    // The file's name is not assumed: the folder must hold exactly one file, and that one is read.
    const QStringList files = QDir(programDir() + u"/ZkExcel"_s).entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1) << dialogs().texts().join('|').toStdString();
    Excel::SheetData sheet;
    ASSERT_TRUE(Excel::readSheet(programDir() + u"/ZkExcel/"_s + files.first(), &sheet));
    EXPECT_EQ(sheet.text(1, 1), c().excelTitle);
    EXPECT_EQ(sheet.text(3, 1), c().excelNote);
    const int h = c().headerRow;
    for (int i = 0; i < c().headings.size(); ++i)
        EXPECT_EQ(sheet.text(h, i + 1), c().headings[i]);
    // The cell right of the last heading must be empty, so an extra column fails even though the
    // loop above would not see it.
    EXPECT_EQ(sheet.text(h, int(c().headings.size()) + 1), QString()); // no further column
    EXPECT_EQ(sheet.text(h + 1, 1), codeAt(0));
    EXPECT_EQ(sheet.text(h + 2, 1), codeAt(1));
    EXPECT_EQ(sheet.text(h + 2, 2), Names[1]);
    // The "펌프" filter leaves two rows: with the headings on row 5, rows 6 and 7 are filled and row
    // 8 must be empty.
    EXPECT_EQ(sheet.text(h + 3, 1), QString());
}

// The screen name becomes the end of the test name, as in
// Equipment/Registers.ExcelListReadBack/TFEM5021_F. GoogleTest needs these to be unique and made
// of letters, digits and underscores, so two cases cannot share a screen.
INSTANTIATE_TEST_SUITE_P(Equipment, Registers, ::testing::ValuesIn(registers()),
                         [](const ::testing::TestParamInfo<Register>& p) { return p.param.screen.toStdString(); });

} // namespace
