// The cause-analysis panel and lookup configured for the energy table, as a later screen will:
// nothing in the shared code knows that screen.
#include "common/cause/CauseAnalysisPanel.h"
#include "common/cause/CauseLookup.h"
#include "common/base/MaskEdit.h"
#include "common/base/Screens.h"
#include "common/statistics/StatGrid.h"
#include "support/Hostile.h"
#include "support/ScreenTesting.h"
#include "support/ZovekFixture.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSqlQueryModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace CauseAnalysis;
using namespace ScreenTesting;

namespace {

// A stand-in for the energy graph screen: its inputs, its panel and an amount column it fills.
class TENERGY_HOST : public QWidget {
    Q_OBJECT
public:
    // Builds the inputs first, because the panel's input description points at them. The object
    // names matter: the lookup's caller slots find the controls to write back to by these exact
    // texts.
    TENERGY_HOST() {
        setObjectName(u"TENERGY_HOST"_s);
        year1 = new MaskEdit(MaskEdit::Year, this);
        year1->setObjectName(u"ME_ENG_YEAR1"_s);
        year2 = new MaskEdit(MaskEdit::Year, this);
        year2->setObjectName(u"ME_ENG_YEAR2"_s);
        month = new QLineEdit(this);
        month->setObjectName(u"ED_ENG_MONTH"_s);
        name = new QComboBox(this);
        // Editable, so a name can be typed without being in the list, as the tests do with
        // setEditText.
        name->setEditable(true);
        name->setObjectName(u"CB_ENG_NM"_s);
        part = new QLineEdit(this);
        part->setObjectName(u"ED_PART_CD"_s);
        CausePanelDecl decl;
        decl.table = &EnergyUsage();
        decl.codeEditName = u"Ed_ALY_CODE"_s;
        decl.caption = u"에너지 사용량  증감 원인분석"_s;
        panel = new CauseAnalysisPanel(decl, this);
        // The code edit is created by the panel but moved to the host, which from then on is its
        // Qt parent and deletes it.
        panel->codeEdit()->setParent(this);
        CausePanelInputs in;
        in.year1 = year1;
        in.year2 = year2;
        in.month = month;
        // The tail ends the analysis code, while desc gives the descriptive columns in table
        // order, here ENG_NM and then PART_CD.
        in.tail = {name};
        in.desc = {name, part};
        // Only these two rebuild the code. The years are left out, so they have to be set before
        // the month or the name for the code to contain them.
        in.rebuildOn = {month, name};
        // Run after a stored save. findChildren searches all levels, so it also reaches the line
        // edit inside the editable combo box and thereby empties the name.
        in.clearInputs = [this] {
            for (QLineEdit* e : findChildren<QLineEdit*>())
                e->clear();
        };
        panel->setInputs(in);
    }
    MaskEdit* year1;
    MaskEdit* year2;
    QLineEdit* month;
    QComboBox* name;
    QLineEdit* part;
    CauseAnalysisPanel* panel;
};

class TENG_ALY_TEST : public LookupDialog {
    Q_OBJECT
public:
    // The pairs are the visible columns, title and field, at positions 0 to 5. PART_CD in the last
    // list is fetched but hidden, at position 6, so that it can still be written back to the
    // caller.
    TENG_ALY_TEST()
        : LookupDialog(CauseLookupDecl(EnergyUsage(), u"월별 에너지 검침월 검색 프로그램"_s, u"검침월"_s,
                                       {{u"분석코드"_s, u"ALY_CODE"_s}, {u"시작년도"_s, u"ENG_YEAR1"_s},
                                        {u"종료년도"_s, u"ENG_YEAR2"_s}, {u"검침월"_s, u"ENG_MONTH"_s},
                                        {u"에너자명"_s, u"ENG_NM"_s}, {u"부서명"_s, u"PART_NM"_s}},
                                       {u"PART_CD"_s})) {}
};

class CausePanel : public ZovekFixture {
protected:
    // Registers both screens by class, then the route by which a chosen lookup row returns to the
    // host.
    void SetUp() override {
        ZovekFixture::SetUp();
        Screens::registerScreen<TENERGY_HOST>(Screens::WindowKind::OwnWindow);
        Screens::registerScreen<TENG_ALY_TEST>(Screens::WindowKind::OwnWindow, Screens::Closing::Hide);
        // Static, so the slots are registered once per process although SetUp runs for every test.
        // The leading 0 is the caller number later given to LookupDialog::open, and each pair
        // leads from a field to a control's object name.
        static const CallerSlots::Registrar callers(
            u"TENG_ALY_TEST"_s,
            {{0, u"TENERGY_HOST"_s, {}, {},
              {{u"ENG_MONTH"_s, u"ED_ENG_MONTH"_s}, {u"ENG_YEAR1"_s, u"ME_ENG_YEAR1"_s}, {u"ENG_YEAR2"_s, u"ME_ENG_YEAR2"_s},
               {u"ENG_NM"_s, u"CB_ENG_NM"_s}, {u"ALY_CODE"_s, u"Ed_ALY_CODE"_s}, {u"PART_CD"_s, u"ED_PART_CD"_s}}}});
    }
    // Closes the screens while the fixture is still up, before the base class takes it down.
    void TearDown() override {
        Screens::closeAll();
        ZovekFixture::TearDown();
    }
};

TEST_F(CausePanel, EnergyAnalysisWithItsAmounts) {
    auto* host = Screens::showOrCreate<TENERGY_HOST>();
    ASSERT_NE(host, nullptr);
    CauseAnalysisPanel* p = host->panel;
    // This grid is addressed column first, then row, the opposite of QTableWidget: cell(2, 0) is
    // the title of the amount column, and cell(1, 3) below the rate.
    EXPECT_EQ(p->grid()->cell(2, 0), u"금 액"_s);
    EXPECT_EQ(p->grid()->columnWidth(2), 90);

    // The code follows the month and the name, not the years.
    host->year1->setMaskText(u"2019"_s);
    host->year2->setMaskText(u"2020"_s);
    EXPECT_EQ(p->codeEdit()->text(), QString());
    host->month->setText(u"03"_s);
    host->name->setEditText(u"전기"_s);
    // G, then 19 and 20 from the years, 03, and the one syllable that fits the two-position tail.
    EXPECT_EQ(p->codeEdit()->text(), u"G192003전"_s);
    host->part->setText(u"PART-1"_s);

    // Same layout as a screen's year grid: row 1 the previous year, row 2 the current one, the
    // month as column.
    QStandardItemModel years(3, 13);
    years.setData(years.index(1, 3), u"1000"_s);
    years.setData(years.index(2, 3), u"1100"_s);
    EXPECT_EQ(p->compare(u"03"_s, &years), CompareResult::Compared);
    EXPECT_EQ(p->captionPanel()->text(), u"[03월] 에너지 사용량 증감 원인분석"_s);
    EXPECT_EQ(p->grid()->cell(1, 3), u"10.0 %"_s);
    // The screen fills the amounts at the unit price.
    p->grid()->setCell(2, 1, u"12,500"_s);
    p->grid()->setCell(2, 2, u"13,750"_s);
    p->causeMemo()->setPlainText(u"난방 증가\n한파"_s);
    p->measureMemo()->setPlainText(u"설정온도 조정"_s);

    // This button puts the panel into add mode; the save button then acts by EditMode.
    click(p, u"sp_APP"_s);
    EXPECT_EQ(p->EditMode, 1);
    click(p, u"BtnSAVE"_s);
    // A successful save is silent, so any recorded dialog is a failure, and its text is printed.
    EXPECT_TRUE(dialogs().records.isEmpty()) << dialogs().texts().join(u"|"_s).toStdString();
    // Checks each source in one query: the name and department inputs, the compared quantities,
    // the memo, and the amounts, whose "12,500" must arrive as 12500.
    EXPECT_EQ(rowCount("SELECT * FROM TF_ENG_ALY WHERE ALY_CODE = ? AND ENG_NM = ? AND PART_CD = ? AND PRE_QTY = 1000 "
                       "AND PER_QTY = 1100 AND PRE_AMT = 12500 AND PER_AMT = 13750 AND IRA_CUS = ?",
                       {u"G192003전"_s, u"전기"_s, u"PART-1"_s, u"난방 증가\n한파"_s}),
              1);
    // A stored save clears the inputs and the memos.
    EXPECT_EQ(host->month->text(), QString());
    EXPECT_EQ(p->causeMemo()->toPlainText(), QString());

    // The lookup lists it by month, with no department row behind it, and writes it back.
    auto* lookup = qobject_cast<LookupDialog*>(LookupDialog::open(u"TENG_ALY_TEST"_s, 0));
    ASSERT_NE(lookup, nullptr);
    // Typing "3" still lists the row stored with month "03".
    lookup->searchEdit()->setText(u"3"_s);
    ASSERT_EQ(lookup->list()->rowCount(), 1);
    EXPECT_EQ(lookup->list()->index(0, 5).data().toString(), QString()); // PART-1 has no master row
    EXPECT_TRUE(lookup->grid()->isColumnHidden(6));
    // Writes the selected row into the host's controls by their names and loads the record into
    // the panel.
    lookup->BTN_INSERTClick();
    EXPECT_EQ(host->year1->maskText(), u"2019"_s);
    EXPECT_EQ(host->name->currentText(), u"전기"_s);
    EXPECT_EQ(host->part->text(), u"PART-1"_s);
    EXPECT_EQ(p->codeEdit()->text(), u"G192003전"_s);
    EXPECT_EQ(p->record().prevAmt, 12500);
    EXPECT_EQ(p->record().cause, u"난방 증가\n한파"_s);
    // The memos take the record only at the end of a query.
    EXPECT_EQ(p->causeMemo()->toPlainText(), QString());
    // Comparing again ends a query, which is when the loaded cause reaches the memo.
    p->compare(u"03"_s, &years);
    EXPECT_EQ(p->causeMemo()->toPlainText(), u"난방 증가\n한파"_s);
}

// A cause pasted into its memo is kept as the memo holds it: 500 positions of the old two-byte
// encoding counted per character, never more code points than the column, no character in part.
TEST_F(CausePanel, ACausePastedIsStoredInWholeCharacters) {
    struct Case {
        const char* what;
        QString pasted;
        int characters; // what the memo keeps
    };
    // Counts follow from the 500 limit: 500 / 2 gives 250 syllables, 500 / 3 gives 166 with two
    // positions left over, and 500 / 5 gives 100 joined emoji. A character that does not fit whole
    // is dropped whole.
    const QList<Case> cases{
        {"composed syllables, two positions each", u"가"_s.repeated(300), 250},
        {"decomposed syllables, three code points each", Hostile::DecomposedHan.repeated(300), 166},
        {"accents", Hostile::AccentedE.repeated(300), 166},
        {"flags", Hostile::KoreanFlag.repeated(300), 250},
        {"joined emoji, five code points each", Hostile::Family.repeated(300), 100},
        {"lone halves", Hostile::LoneHalves, 6},
        {"a megabyte", Hostile::pastedTexts().last().text, 263},
    };
    auto* host = Screens::showOrCreate<TENERGY_HOST>();
    ASSERT_NE(host, nullptr);
    CauseAnalysisPanel* p = host->panel;
    QStandardItemModel years(3, 13);
    // All months get figures, since each case below works in a month of its own.
    for (int m = 1; m <= 12; ++m) {
        years.setData(years.index(1, m), u"1000"_s);
        years.setData(years.index(2, m), u"1100"_s);
    }
    int month = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Counts up as "01", "02" and so on. A separate month gives each case a separate code,
        // without which the second add would fail on the key. The list can thus hold at most
        // twelve cases.
        const QString m = u"%1"_s.arg(++month, 2, 10, QChar(u'0'));
        // The inputs are entered anew each time because the preceding save cleared them.
        host->year1->setMaskText(u"2019"_s);
        host->year2->setMaskText(u"2020"_s);
        host->month->setText(m);
        host->name->setEditText(u"전기"_s);
        // Comes before the paste, as the end of a query sets the memos from the record.
        ASSERT_EQ(p->compare(m, &years), CompareResult::Compared);
        p->causeMemo()->setFocus();
        QApplication::clipboard()->setText(c.pasted);
        // Pastes by the real key stroke, so the text passes through the memo's own paste handling
        // and its limit; setPlainText would take another way in.
        QTest::keyClick(p->causeMemo(), Qt::Key_V, Qt::ControlModifier);
        // Read before saving, because the save empties the memo.
        const QString held = p->causeMemo()->toPlainText();
        EXPECT_EQ(Hostile::characters(held), c.characters);
        EXPECT_EQ(Hostile::cutFault(c.pasted, held), QString());
        dialogs().clear();
        click(p, u"sp_APP"_s);
        click(p, u"BtnSAVE"_s);
        EXPECT_TRUE(dialogs().records.isEmpty()) << dialogs().texts().join(u"|"_s).toStdString();
        // The column must equal the memo's text except for outer blanks, which the save trims.
        EXPECT_EQ(scalar("SELECT IRA_CUS FROM TF_ENG_ALY WHERE ALY_CODE = ?", {u"G1920"_s + m + u"전"_s}).toString(),
                  held.trimmed());
    }
}

} // namespace

#include "CausePanelTest.moc"
