// The proposed codes and the row limit of the A/S work types and the inspection divisions.
#include "EquipTesting.h"
#include "equipment/FEM5012.h"
#include "equipment/FEM5013.h"

#include <QLabel>
#include <QSqlQueryModel>

using namespace Qt::StringLiterals;
using namespace ScreenTesting;

namespace {

struct CodeList {
    QString screen, table, codeCol, nameCol, codeEdit, nameEdit, pCode;
    QString first;               // the code of an empty table
    QString (*code)(int number); // the code of a number
    int cap;                     // rows the list holds at the most
    QString capText, capCaption;
    QString note;                // the note under the inputs; empty for none
};

void PrintTo(const CodeList& c, std::ostream* os) { *os << c.screen.toStdString(); }

const QList<CodeList>& lists() {
    static const QList<CodeList> l = {
        {u"TFEM5012_F"_s, u"TF_JOB_TY"_s, u"JOB_CODE"_s, u"JOB_TY"_s, u"ED_JOB_CODE"_s, u"ED_JOB_TY"_s,
         u"ED_PJOB_CODE"_s, u"JOB-0"_s, [](int n) { return u"JOB-"_s + QString::number(n); },
         EquipCodeScreen::maxRows(EquipCodeKind::WorkTypes), u"공종 코드수가 12개로 입력이제한되어 있습니다"_s, u"입력 공종코드수 확인"_s,
         u"공종코드는 13개 공종으로 제한되여 있으며 수정은 허용하나 추가할 수 없음."_s},
        {u"TFEM5013_F"_s, u"TF_INSP_DIV"_s, u"INSP_CD"_s, u"INSP_NM"_s, u"ED_INSP_CD"_s, u"ED_INSP_NM"_s,
         u"ED_PINSP_CD"_s, u"INSP001"_s,
         [](int n) { return u"INSP"_s + QString::number(n).rightJustified(3, u'0'); }, EquipCodeScreen::maxRows(EquipCodeKind::Divisions),
         u"접수주분 코드수가 11개로 입력이제한되어 있습니다"_s, u"입력 처리부서코드수 확인"_s, {}},
    };
    return l;
}

class CodeLists : public EquipFixture, public ::testing::WithParamInterface<CodeList> {
protected:
    const CodeList& c() const { return GetParam(); }
    void addRow(int number) {
        exec(u"INSERT INTO "_s + c().table + u" ("_s + c().codeCol + u", "_s + c().nameCol + u") VALUES (?, ?)"_s,
             {c().code(number), u"항목 "_s + QString::number(number)});
    }
    int rows() { return rowCount(u"SELECT * FROM "_s + c().table); }
    RegistrationScreen* open() {
        auto* s = qobject_cast<RegistrationScreen*>(Screens::showOrCreate(c().screen));
        EXPECT_NE(s, nullptr);
        return s;
    }
    QString nameOf(int number) {
        return scalar(u"SELECT "_s + c().nameCol + u" FROM "_s + c().table + u" WHERE "_s + c().codeCol + u" = ?"_s,
                      {c().code(number)})
            .toString();
    }
};

TEST_P(CodeLists, ProposalIsTheHighestNumberPlusOne) {
    const int base = c().first == c().code(0) ? 0 : 1;
    RegistrationScreen* s = open();
    QLineEdit* code = ed(s, c().codeEdit);
    EXPECT_EQ(code->text(), c().first); // an empty table
    click(s, u"spAPPEND"_s);
    EXPECT_EQ(code->text(), c().first);
    // After adds through the screen.
    for (int i = 0; i < 3; ++i) {
        ed(s, c().nameEdit)->setText(u"항목"_s);
        click(s, u"BtnSAVE"_s);
        EXPECT_EQ(code->text(), c().code(base + i + 1));
    }
    // A code in the middle deleted: the proposal still follows the highest.
    click(s, u"spDELETE"_s);
    code->setText(c().code(base + 1));
    click(s, u"BtnSAVE"_s); // the question answered Yes
    EXPECT_EQ(rows(), 2);
    EXPECT_EQ(code->text(), c().code(base + 3));
    click(s, u"BtnINIT"_s);
    EXPECT_EQ(code->text(), c().code(base + 3));
    if (!c().note.isEmpty()) {
        bool noted = false;
        for (const QLabel* l : s->registerPanel()->findChildren<QLabel*>())
            noted = noted || l->text() == c().note;
        EXPECT_TRUE(noted);
    }
}

TEST_P(CodeLists, RowLimitStopsAddsOnlyAlsoAfterAPrint) {
    const int base = c().first == c().code(0) ? 0 : 1;
    for (int i = 0; i < c().cap - 1; ++i)
        addRow(base + i);
    RegistrationScreen* s = open();
    click(s, u"spAPPEND"_s);
    ed(s, c().nameEdit)->setText(u"마지막"_s);
    click(s, u"BtnSAVE"_s); // one below the limit: taken
    EXPECT_TRUE(dialogs().messages().isEmpty());
    EXPECT_EQ(rows(), c().cap);

    // A print of one row leaves the count to the table's rows.
    ed(s, c().pCode)->setText(c().code(base));
    ASSERT_TRUE(s->printList(ListOutputMode::Pdf, programDir() + u"/one.pdf"_s));
    EXPECT_EQ(s->printRows()->rowCount(), 1);

    // At the limit an add asks, and neither answer stores it; the input stays.
    for (int answer : {Dialogs::No, Dialogs::Yes}) {
        ed(s, c().nameEdit)->setText(u"넘침"_s);
        dialogs().clear();
        dialogs().answers << answer;
        click(s, u"BtnSAVE"_s);
        ASSERT_EQ(dialogs().messages().size(), 1);
        EXPECT_EQ(dialogs().messages()[0].text, c().capText);
        EXPECT_EQ(dialogs().messages()[0].caption, c().capCaption);
        EXPECT_EQ(dialogs().messages()[0].icon, Dialogs::Icon::Question);
        EXPECT_EQ(ed(s, c().nameEdit)->text(), u"넘침"_s);
        EXPECT_EQ(rows(), c().cap);
    }

    // Updates and deletes go on, so the list can be corrected and pruned.
    dialogs().clear();
    click(s, u"spUPDATE"_s);
    ed(s, c().codeEdit)->setText(c().code(base + 1));
    ed(s, c().nameEdit)->setText(u"고침"_s);
    click(s, u"BtnSAVE"_s);
    EXPECT_EQ(nameOf(base + 1), u"고침"_s);
    click(s, u"spDELETE"_s);
    ed(s, c().codeEdit)->setText(c().code(base + 2));
    click(s, u"BtnSAVE"_s);
    EXPECT_EQ(rows(), c().cap - 1);
    ASSERT_EQ(dialogs().messages().size(), 1);
    EXPECT_EQ(dialogs().messages()[0].caption, u"삭제확인"_s);
}

INSTANTIATE_TEST_SUITE_P(Equipment, CodeLists, ::testing::ValuesIn(lists()),
                         [](const ::testing::TestParamInfo<CodeList>& p) { return p.param.screen.toStdString(); });

} // namespace
