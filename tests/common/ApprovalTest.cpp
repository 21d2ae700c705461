/*
 * Approval stamps are followed from the code that keys a record to the picture in its column and
 * on the page. The first tests take the code and the list statement as plain functions of a
 * document. The others drive an approval page on a small screen: the inputs decide the code, a
 * queued file answer and a button click stamp a slot, and the result is read back from TF_WK_ARV,
 * the page's list and its images. The session operator is set before the page is built. A last
 * fixture repeats this on a server, with a second station inserting the same code.
 */
#include "OtherStation.h"
#include "common/approval/ApprovalPage.h"
#include "common/approval/PictureStore.h"
#include "common/base/MaskEdit.h"
#include "common/base/Session.h"
#include "platform/AppSettings.h"
#include "platform/Jpeg.h"
#include "platform/Paths.h"
#include "platform/Registry.h"
#include "support/ScreenTesting.h"
#include "support/ServerDatabase.h"
#include "support/ZovekFixture.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QTableView>
#include <memory>

using Approval::ApprovalListSql;
using Approval::ConstructionLog;
using Approval::Document;
using Approval::Documents;
using Approval::MakeApprovalCode;
using Approval::MaterialLedger;
using Approval::MaterialRequest;
using Approval::SlotCount;
using Approval::SlotFlag;
using Approval::StampFilePath;
using Approval::WeeklyReport;
using Approval::WorkDiary;
using Approval::WorkLedger;
using namespace Qt::StringLiterals;
using ScreenTesting::child;

// A code is the document's letter, the date as yymmdd and a piece of the tail: W, 240315 and the 3
// of PART-3 give W2403153.
TEST(ApprovalCode, LetterDateDigitsAndTail) {
    struct Case {
        // A function rather than a reference, so that a Case stays assignable and the document is
        // fetched when the loop calls it.
        const Document& (*doc)();
        QString date, tail, expected;
    };
    // The tail is cut differently by document: CUST-015 gives 015, but E01-0042 gives the part
    // before the dash, E01. A blank date mask leaves six spaces where the digits would stand. The
    // weekly report leaves its date out and takes the tail alone, at most ten characters:
    // 2009010112345 becomes D2009010112.
    const QList<Case> cases{
        {&WorkLedger, u"2024-03-15"_s, u"PART-3"_s, u"W2403153"_s},
        {&WorkLedger, u"2024-03-15"_s, u"PART-12"_s, u"W24031512"_s},
        {&WorkLedger, u"2024-03-15"_s, u""_s, u"W240315"_s},
        {&WorkLedger, u"    -  -  "_s, u"PART-3"_s, u"W      3"_s},
        {&WorkDiary, u"2024-03-15"_s, u"PART-7"_s, u"B2403157"_s},
        {&MaterialRequest, u"2024/03/15"_s, u"PART-12"_s, u"A24031512"_s},
        {&ConstructionLog, u"2024-03-15"_s, u"CUST-015"_s, u"S240315015"_s},
        {&MaterialLedger, u"2024-03-15"_s, u"E01-0042"_s, u"T240315E01"_s},
        {&MaterialLedger, u"2024-03-15"_s, u""_s, u"T240315"_s},
        {&WeeklyReport, u"2009-01-01"_s, u"20090101"_s, u"D20090101"_s},
        {&WeeklyReport, {}, u"2009010112345"_s, u"D2009010112"_s},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MakeApprovalCode(c.doc(), c.date, c.tail), c.expected) << c.expected.toStdString();
}

TEST(ApprovalCode, ListStatementsShowFlagsNeverPictures) {
    EXPECT_EQ(ApprovalListSql(WorkLedger(), 0),
              u" SELECT WK_CODE, IN_DATE, OUT_DATE, DI, EX, AP, US, MA, PART_CD, ACCP_NM FROM TF_WK_ARV"_s);
    // The filter keeps a record while at least one of the five flags is null: with DI, EX, AP and
    // US set and MA null it is still listed. The text is compared character by character, so even
    // a change of spacing or letter case in the statement fails here.
    EXPECT_EQ(
        ApprovalListSql(WorkLedger(), 1),
        u" SELECT WK_CODE, IN_DATE, OUT_DATE, DI, EX, AP, US, MA, PART_CD, ACCP_NM FROM TF_WK_ARV where not "
        u"(di is "
        u"not null     and ex is not null and ap is not null     and US is not null and MA is not null) "_s);
    // A choice of -1 yields an empty statement, not the unfiltered list.
    EXPECT_EQ(ApprovalListSql(WorkLedger(), -1), QString());
    // Picture columns end in _IMG, as DI_IMG and AP_IMG do, so this one search covers the list
    // statement of every document.
    for (const Document* d : Documents())
        EXPECT_FALSE(ApprovalListSql(*d, 0).contains(u"_IMG"_s)) << d->table.toStdString();
}

namespace {

// The ledger's print conditions as a screen holds them, and its approval page.
struct LedgerScreen {
    // Declared first because the members below are built with it as their parent, in the order of
    // declaration. It also owns them, so the raw pointers need no delete.
    QWidget screen;
    QLineEdit* code = new QLineEdit(&screen);
    MaskEdit* date1 = new MaskEdit(MaskEdit::Date, &screen);
    MaskEdit* date2 = new MaskEdit(MaskEdit::Date, &screen);
    QLineEdit* part = new QLineEdit(&screen);
    QComboBox* accp = new QComboBox(&screen);
    ApprovalPage* page = new ApprovalPage(WorkLedger(), &screen, &screen);

    // The page is handed the screen and none of the inputs, so the object names are what it can
    // find them by. They therefore have to be set before PreparePage runs.
    LedgerScreen() {
        code->setObjectName(u"ED_WK_Code"_s);
        date1->setObjectName(u"ME_PACCP_DATE1"_s);
        date2->setObjectName(u"ME_PACCP_DATE2"_s);
        part->setObjectName(u"ED_PPART_CD"_s);
        accp->setObjectName(u"CB_PACCP_NM"_s);
        // setEditText has no effect on a combo box that is not editable, and conditions() would
        // then set no category.
        accp->setEditable(true);
        screen.show();
        page->PreparePage();
    }
    // The conditions of a ledger; the code follows the start date and the department.
    void conditions(const QString& from, const QString& to, const QString& dept,
                    const QString& category = {}) {
        date1->setMaskText(from);
        date2->setMaskText(to);
        part->setText(dept);
        accp->setEditText(category);
    }
};

} // namespace

class ApprovalPageTest : public ZovekFixture {
protected:
    void SetUp() override {
        ZovekFixture::SetUp();
        // The operator has to be in place before LedgerScreen is built, because its constructor
        // already prepares the page.
        Session::setCurrentOperator({u"tester"_s, u"1"_s, {}});
        // With an empty check the buttons must stay usable, which the stamping tests rely on. The
        // read-only test puts in a check of its own, and TearDown removes it so that it does not
        // reach the next test.
        Session::setActionCheck({});
        // The fifth title differs from the page's usual caption, 사장, so a test can tell a title
        // read from the table from a fallback.
        exec(u"UPDATE TF_TITLE SET TIT1 = '담당', TIT2 = '대리', TIT3 = '과장', TIT4 = '부장', TIT5 = '소장' "
             u"WHERE TITLE_CD = 'TIT-4'"_s);
        m_ledger = std::make_unique<LedgerScreen>();
        // These conditions give the code W2403153, which column() and flags() query unless told
        // otherwise.
        m_ledger->conditions(u"2024-03-15"_s, u"2024-03-31"_s, u"PART-3"_s, u"전기"_s);
    }
    void TearDown() override {
        // The page goes first, while the operator and what the base fixture set up are still
        // there.
        m_ledger.reset();
        Session::setActionCheck({});
        Session::clearCurrentOperator();
        ZovekFixture::TearDown();
    }
    ApprovalPage* page() const { return m_ledger->page; }

    // Writes a one-coloured picture and returns its path. The running number keeps two files of
    // the same colour apart: red gives stamp_ff0000_0.jpg, and a second red one
    // stamp_ff0000_1.jpg.
    QString stampFile(QColor colour, const QString& kind = u"jpg"_s) {
        QImage img(48, 48, QImage::Format_RGB32);
        img.fill(colour);
        const QString path =
            QDir(programDir()).filePath(u"stamp_%1_%2.%3"_s.arg(colour.name().mid(1)).arg(m_n++).arg(kind));
        if (kind == u"jpg"_s)
            EXPECT_TRUE(Jpeg::encodeFile(img, path));
        else
            EXPECT_TRUE(img.save(path, kind.toUpper().toLatin1()));
        return path;
    }
    // Stamps a slot through its button and the file dialog.
    void stamp(int slot, const QString& file) {
        // The answer is queued before the click, since the file dialog asks for it while the click
        // is being handled. Slots count from 0 and buttons from 1, so slot 1 presses LoadJPEG_b2.
        dialogs().fileAnswers << file;
        ScreenTesting::click(page(), u"LoadJPEG_b%1"_s.arg(slot + 1));
    }
    // A column name cannot be bound as a parameter, so it is joined into the statement; the code
    // is bound.
    QVariant column(const QString& column, const QString& code = u"W2403153"_s) {
        return scalar(u"SELECT "_s + column + u" FROM TF_WK_ARV WHERE WK_CODE = ?"_s, {code});
    }
    // Always five entries in slot order DI, EX, AP, US, MA. A null flag reads as an empty string,
    // so a record stamped in slot 1 alone gives "", Y, "", "", "".
    QStringList flags(const QString& code = u"W2403153"_s) {
        QStringList out;
        for (int s = 0; s < SlotCount; ++s)
            out << column(SlotFlag(s), code).toString();
        return out;
    }
    // Read from the page's own model and not from the table, so a test can see when the list has
    // fallen behind the database.
    QStringList listCodes() {
        QStringList out;
        for (int r = 0; r < page()->list()->rowCount(); ++r)
            out << page()->list()->index(r, 0).data().toString();
        return out;
    }

    // Held by pointer so that it can be built late in SetUp, once the database and the operator
    // are there, and destroyed first in TearDown.
    std::unique_ptr<LedgerScreen> m_ledger;
    int m_n = 0;
};

TEST_F(ApprovalPageTest, PreparedPageShowsTitlesAndTheCodeOfItsConditions) {
    EXPECT_EQ(m_ledger->code->text(), u"W2403153"_s);
    EXPECT_EQ(child<QPushButton>(page(), u"LoadJPEG_b5"_s)->text(), u"소장"_s);
    // The code and the two dates fill columns 0 to 2, so the title of slot s heads column 3 + s:
    // the first is at 3, the fifth at 7.
    EXPECT_EQ(page()->list()->headerData(3, Qt::Horizontal).toString(), u"담당"_s);
    EXPECT_EQ(page()->list()->headerData(0, Qt::Horizontal).toString(), u"결재코드"_s);
    EXPECT_FALSE(child<QPushButton>(page(), u"Sp_Delete"_s)->isEnabled());
    // Changing the department is enough to rebuild the code; no method of the page is called in
    // between.
    m_ledger->part->setText(u"PART-12"_s);
    EXPECT_EQ(m_ledger->code->text(), u"W24031512"_s);

    // A missing title row leaves the printed titles empty; the buttons and the list keep their
    // usual captions, so that none is blank on screen.
    exec(u"DELETE FROM TF_TITLE WHERE TITLE_CD = 'TIT-4'"_s);
    page()->PreparePage();
    // QStringList(5) is five empty strings, so the list must keep its length even when there is no
    // title row.
    EXPECT_EQ(page()->titles(), QStringList(5));
    EXPECT_EQ(child<QPushButton>(page(), u"LoadJPEG_b1"_s)->text(), u"담당"_s);
    EXPECT_EQ(child<QPushButton>(page(), u"LoadJPEG_b5"_s)->text(), u"사장"_s);
    EXPECT_EQ(page()->list()->headerData(7, Qt::Horizontal).toString(), u"사장"_s);
}

TEST_F(ApprovalPageTest, FirstStampCreatesTheRecordLaterStampsUpdateIt) {
    stamp(1, stampFile(Qt::red));
    EXPECT_EQ(rowCount(u"SELECT * FROM TF_WK_ARV"_s), 1);
    EXPECT_EQ(column(u"IN_DATE"_s).toString(), u"2024-03-15"_s);
    EXPECT_EQ(column(u"OUT_DATE"_s).toString(), u"2024-03-31"_s);
    EXPECT_EQ(column(u"PART_CD"_s).toString(), u"PART-3"_s);
    EXPECT_EQ(column(u"ACCP_NM"_s).toString(), u"전기"_s);
    EXPECT_EQ(flags(), (QStringList{u""_s, u"Y"_s, u""_s, u""_s, u""_s}));
    EXPECT_TRUE(page()->hasRecord());
    EXPECT_FALSE(page()->stampImage(1).isNull());

    // Another end date and category on the same code and start date: the same record.
    m_ledger->date2->setMaskText(u"2024-04-30"_s);
    m_ledger->accp->setEditText(u"기계"_s);
    // Two colours for the same slot, so that both the stored bytes and the shown pixel tell which
    // file won.
    const QString first = stampFile(Qt::green), second = stampFile(Qt::blue);
    stamp(2, first);
    stamp(2, second); // replaced; the flag stays
    EXPECT_EQ(rowCount(u"SELECT * FROM TF_WK_ARV"_s), 1);
    EXPECT_EQ(column(u"OUT_DATE"_s).toString(), u"2024-03-31"_s);
    EXPECT_EQ(column(u"ACCP_NM"_s).toString(), u"전기"_s);
    EXPECT_EQ(flags(), (QStringList{u""_s, u"Y"_s, u"Y"_s, u""_s, u""_s}));
    QFile f(second);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The column holds the file's bytes unchanged: the picture is not encoded again on its way in.
    EXPECT_EQ(column(u"AP_IMG"_s).toByteArray(), f.readAll());
    // JPEG is lossy, so the pixel is held to a threshold and not to 255. A green stamp left in
    // place would show almost no blue.
    EXPECT_GT(page()->stampImage(2).pixelColor(10, 10).blue(), 200);
    EXPECT_TRUE(dialogs().texts().isEmpty());
}

TEST_F(ApprovalPageTest, HiddenListDropsACompleteRecordAfterTheReload) {
    // Four stamps leave MA null, so the record is still incomplete and the hiding list keeps it.
    for (int s = 0; s < 4; ++s)
        stamp(s, stampFile(Qt::red));
    EXPECT_EQ(listCodes(), QStringList{u"W2403153"_s});
    // The fifth stamp is stored directly, without the button. The record is now complete in the
    // table, yet the list still shows what it loaded before.
    page()->StoreApprovalStamp(stampFile(Qt::red), 4); // no reload of the list yet
    EXPECT_EQ(listCodes(), QStringList{u"W2403153"_s});
    // Making the code again also reloads the list, and only then does the filter drop the record.
    page()->MakeApprovalCode();
    EXPECT_TRUE(listCodes().isEmpty());
    page()->setArvChoice(0); // "보이기"
    EXPECT_EQ(listCodes(), QStringList{u"W2403153"_s});
    EXPECT_TRUE(page()->stampImage(0).isNull()); // the radio clears the shown stamps
}

TEST_F(ApprovalPageTest, HoldStoresTheReasonWithTheStamp) {
    stamp(0, stampFile(Qt::red));
    auto* memo = child<QPlainTextEdit>(page(), u"DBMemo1"_s);
    // Typing alone stores nothing; the reason is written to PDY_RS together with the next stamp.
    memo->setPlainText(u"예산 검토 후 재상신"_s);
    stamp(3, stampFile(Qt::black));
    EXPECT_EQ(column(u"PDY_RS"_s).toString(), u"예산 검토 후 재상신"_s);
    EXPECT_EQ(column(u"US"_s).toString(), u"Y"_s);

    // A reason longer than its column is cut at 100 characters while typed (here pasted).
    memo->clear();
    memo->setFocus();
    QApplication::clipboard()->setText(QString(120, u'가'));
    QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(memo->toPlainText().size(), 100);
    // "취소" drops what was typed since.
    ScreenTesting::click(page(), u"Sp_Cancel"_s);
    EXPECT_EQ(memo->toPlainText(), u"예산 검토 후 재상신"_s);
}

TEST_F(ApprovalPageTest, UnusableFilesChangeNothing) {
    stamp(0, stampFile(Qt::red));
    const QByteArray before = column(u"DI_IMG"_s).toByteArray();
    struct Case {
        QString file, reason;
    };
    // The PNG is a whole picture that Qt has just written, so it is refused for its format and not
    // for damage. The second path names a file that was never made.
    const QList<Case> cases{
        {stampFile(Qt::green, u"png"_s), u"JPEG 파일이 아닙니다."_s}, // the ledger takes JPEG only
        {QDir(programDir()).filePath(u"없는파일.jpg"_s), PictureStore::UnopenableText()},
    };
    for (const Case& c : cases) {
        // Boxes recorded by the stamps before would otherwise be counted in, and the test below
        // expects exactly one text.
        dialogs().clear();
        stamp(0, c.file);
        EXPECT_EQ(dialogs().texts(), QStringList{c.reason + u"\rwhile trying to load "_s + c.file});
        EXPECT_EQ(column(u"DI_IMG"_s).toByteArray(), before);
        EXPECT_EQ(flags(), (QStringList{u"Y"_s, u""_s, u""_s, u""_s, u""_s}));
        // The refused PNG is pure green, so a low green value shows that it did not replace the
        // red stamp on the page either.
        EXPECT_LT(page()->stampImage(0).pixelColor(10, 10).green(), 60); // still the red stamp
    }
}

TEST_F(ApprovalPageTest, DeleteAsksAndNeedsCancelFirst) {
    stamp(0, stampFile(Qt::red));
    auto* del = child<QPushButton>(page(), u"Sp_Delete"_s);
    // Having a record is not enough: right after a stamp the delete button is off, and the cancel
    // button has to be pressed to turn it on.
    EXPECT_FALSE(del->isEnabled());
    ScreenTesting::click(page(), u"Sp_Cancel"_s);
    ASSERT_TRUE(del->isEnabled());
    dialogs().clear();
    // The answers are used up in order: the first click meets No and the row stays, the second
    // meets Yes and the row goes.
    dialogs().answers << Dialogs::No << Dialogs::Yes;
    ScreenTesting::click(page(), u"Sp_Delete"_s);
    EXPECT_EQ(rowCount(u"SELECT * FROM TF_WK_ARV"_s), 1);
    ScreenTesting::click(page(), u"Sp_Delete"_s);
    EXPECT_EQ(rowCount(u"SELECT * FROM TF_WK_ARV"_s), 0);
    ASSERT_EQ(dialogs().messages().size(), 2);
    EXPECT_EQ(dialogs().messages()[0].text, u"정말 삭제 하시겠습니까?"_s);
    EXPECT_EQ(dialogs().messages()[0].caption, u"삭제확인"_s);
    EXPECT_TRUE(page()->stampImage(0).isNull());
    // The button stays enabled after the deletion, although there is no longer a record to delete.
    EXPECT_TRUE(del->isEnabled());
}

TEST_F(ApprovalPageTest, OperatorWithoutTheApprovalRightSeesThePageReadOnly) {
    // Stamped while the operator still has the right, so that there is a record to look at once it
    // is taken away.
    stamp(0, stampFile(Qt::red));
    // Only the id ARV_WK_INOUT is refused. The page is already prepared, so it is prepared again
    // for its buttons to follow the new answer.
    Session::setActionCheck([](const QString& id) { return id != u"ARV_WK_INOUT"_s; });
    page()->PreparePage();
    for (const char* name : {"LoadJPEG_b1", "LoadJPEG_b2", "Sp_Edit", "Sp_Cancel", "Sp_Delete"})
        EXPECT_FALSE(child<QPushButton>(page(), QString::fromLatin1(name))->isEnabled()) << name;
    EXPECT_TRUE(child<QPlainTextEdit>(page(), u"DBMemo1"_s)->isReadOnly());
    // A disabled button stops only a click. Calling the methods directly shows that each checks
    // the right itself: the stamp reports Skipped, and neither handler changes the record.
    EXPECT_EQ(page()->StoreApprovalStamp(stampFile(Qt::blue), 1), PictureStore::Result::Skipped);
    page()->Sp_CancelClick();
    page()->Sp_DeleteClick();
    EXPECT_EQ(flags(), (QStringList{u"Y"_s, u""_s, u""_s, u""_s, u""_s}));
    // The list and the stamps can still be looked at.
    EXPECT_TRUE(page()->SelectApprovalListRow(u"W2403153"_s));
    EXPECT_FALSE(page()->stampImage(0).isNull());
}

TEST_F(ApprovalPageTest, RecordWhoseCodeOnlyBeginsTheSameIsLeftAlone) {
    m_ledger->part->setText(u"PART-12"_s);
    stamp(0, stampFile(Qt::red));
    ASSERT_EQ(m_ledger->code->text(), u"W24031512"_s);
    // The new code W2403151 is the beginning of the stored W24031512. A lookup by prefix would
    // find that record and put the next stamp into it.
    m_ledger->part->setText(u"PART-1"_s);
    EXPECT_FALSE(page()->LocateApprovalRow());
    EXPECT_TRUE(page()->stampImage(0).isNull()); // no record: no stamps shown
    stamp(1, stampFile(Qt::blue));
    EXPECT_EQ(rowCount(u"SELECT * FROM TF_WK_ARV"_s), 2);
    // The first record still has its one stamp, and the second stamp went into a record of its
    // own.
    EXPECT_EQ(flags(u"W24031512"_s), (QStringList{u"Y"_s, u""_s, u""_s, u""_s, u""_s}));
    EXPECT_EQ(flags(u"W2403151"_s), (QStringList{u""_s, u"Y"_s, u""_s, u""_s, u""_s}));
}

TEST_F(ApprovalPageTest, ListRowIsCopiedInWithoutRebuildingTheCode) {
    // The stored code does not match its own conditions: 2024-02-01 with PART-99 would give
    // W24020199. If filling the inputs set off a rebuild, the code field would show it.
    exec(u"INSERT INTO TF_WK_ARV (WK_CODE, IN_DATE, OUT_DATE, PART_CD, ACCP_NM, DI) VALUES "
         u"('W2402019', '2024-02-01', '2024-02-29', 'PART-99', '건축', 'Y')"_s);
    // The row was inserted behind the page's back, so the list has to be reloaded before the row
    // can be selected.
    page()->MakeApprovalCode();
    ASSERT_TRUE(page()->SelectApprovalListRow(u"W2402019"_s));
    EXPECT_EQ(m_ledger->date1->maskText(), u"2024-02-01"_s);
    EXPECT_EQ(m_ledger->date2->maskText(), u"2024-02-29"_s);
    EXPECT_EQ(m_ledger->part->text(), u"PART-99"_s);
    EXPECT_EQ(m_ledger->accp->currentText(), u"건축"_s);
    EXPECT_EQ(m_ledger->code->text(), u"W2402019"_s); // as stored, not rebuilt (W24020199)
    EXPECT_EQ(page()->ApprovalLoadFlag, 1);
    EXPECT_TRUE(page()->hasRecord());
    // W240201 is the stored code without its last character, so a match by prefix would wrongly
    // return true.
    EXPECT_FALSE(page()->SelectApprovalListRow(u"W240201"_s)); // exact codes only
}

TEST_F(ApprovalPageTest, FailureInjectedWhileStoringLeavesTheRecordAsItWas) {
    // Stored before the trigger exists, so the record is there and the stamp below has to update
    // it.
    stamp(0, stampFile(Qt::red));
    exec(u"CREATE EXCEPTION STAMP_REFUSED 'stamp refused'"_s);
    // The trigger refuses an update only when it leaves AP set, which is the flag of slot 2, so
    // the failure comes from the database in the middle of storing.
    exec(u"CREATE TRIGGER WK_ARV_REFUSE FOR TF_WK_ARV BEFORE UPDATE AS BEGIN "
         u"IF (NEW.AP IS NOT NULL) THEN EXCEPTION STAMP_REFUSED; END"_s);
    child<QPlainTextEdit>(page(), u"DBMemo1"_s)->setPlainText(u"사유"_s);
    dialogs().clear();
    stamp(2, stampFile(Qt::blue));
    ASSERT_EQ(dialogs().texts().size(), 1);
    EXPECT_TRUE(dialogs().texts()[0].contains(u"stamp refused"_s));
    EXPECT_EQ(flags(), (QStringList{u"Y"_s, u""_s, u""_s, u""_s, u""_s}));
    // Flag, picture and reason are written together or not at all, so none of the three may remain
    // after the refusal.
    EXPECT_TRUE(column(u"AP_IMG"_s).isNull());
    EXPECT_TRUE(column(u"PDY_RS"_s).toString().isEmpty());
    // The page must not show a picture that the database did not take.
    EXPECT_TRUE(page()->stampImage(2).isNull());
    EXPECT_EQ(child<QPlainTextEdit>(page(), u"DBMemo1"_s)->toPlainText(), u"사유"_s); // nothing typed is lost
}

TEST_F(ApprovalPageTest, StampFilesAreWrittenAllOrNone) {
    stamp(0, stampFile(Qt::red));
    stamp(2, stampFile(Qt::blue));
    // Only stamped slots get a file: with slots 0 and 2 stamped, the other three must have none.
    ASSERT_TRUE(page()->Sp_ImgSaveClick());
    QStringList present;
    for (int s = 0; s < SlotCount; ++s)
        present << (QFile::exists(StampFilePath(s)) ? u"Y"_s : u""_s);
    EXPECT_EQ(present, (QStringList{u"Y"_s, u""_s, u"Y"_s, u""_s, u""_s}));
    QFile di(StampFilePath(0));
    ASSERT_TRUE(di.open(QIODevice::ReadOnly));
    EXPECT_EQ(di.readAll(), column(u"DI_IMG"_s).toByteArray());
    di.close();

    // A file that cannot be written keeps the old set whole.
    stamp(1, stampFile(Qt::green));
    // A directory under the name of slot 2's temporary file makes that file impossible to open for
    // writing, while those of slots 0 and 1 are not blocked.
    ASSERT_TRUE(QDir().mkpath(StampFilePath(2) + u".new"_s));
    EXPECT_FALSE(page()->Sp_ImgSaveClick());
    // The box names the file in Korean; the system's own words go to the log.
    EXPECT_EQ(dialogs().texts().last(), u"도장 그림 파일을 쓸 수 없습니다.\n"_s + StampFilePath(2) + u".new"_s);
    // Slot 1 was stamped after the first save. That its file is missing shows that no final file
    // is put in place before all the new ones could be written.
    EXPECT_FALSE(QFile::exists(StampFilePath(1)));
    EXPECT_TRUE(QFile::exists(StampFilePath(0)) && QFile::exists(StampFilePath(2)));
    // The temporary files already written must be removed again when the save fails.
    EXPECT_FALSE(QFile::exists(StampFilePath(0) + u".new"_s));
    // The obstacle goes, so that the next save can succeed.
    QDir().rmdir(StampFilePath(2) + u".new"_s);

    // No record: every stamp file goes.
    m_ledger->part->setText(u"PART-4"_s);
    // PART-4 gives the code W2403154, which has no record. Saving then still succeeds, and it
    // clears away the files of the ledger shown before.
    EXPECT_FALSE(page()->LocateApprovalRow());
    ASSERT_TRUE(page()->Sp_ImgSaveClick());
    for (int s = 0; s < SlotCount; ++s)
        EXPECT_FALSE(QFile::exists(StampFilePath(s))) << s;
}

// Two workstations on the Firebird server stamp two slots of one new ledger at once.
class ApprovalServerTest : public ApprovalPageTest {
protected:
    // Goes straight to ZovekFixture and not through ApprovalPageTest, whose SetUp would build the
    // page before the server database exists. The operator and the conditions are therefore set
    // here again. GoogleTest runs TearDown after a skip too, so it has to cope with nothing having
    // been created.
    void SetUp() override {
        if (!ServerDatabase::available())
            GTEST_SKIP() << "no Firebird server (ZOVEK_TEST_SERVER)";
        // Has to be set before the base SetUp runs; m_dm is then handed to the server database's
        // create().
        m_createDM = false;
        ZovekFixture::SetUp();
        ASSERT_EQ(m_server.create(u"approval"_s, m_dm), QString());
        Session::setCurrentOperator({u"tester"_s, u"1"_s, {}});
        m_ledger = std::make_unique<LedgerScreen>();
        m_ledger->conditions(u"2024-03-15"_s, u"2024-03-31"_s, u"PART-3"_s, u"전기"_s);
    }
    void TearDown() override {
        // The page goes before the database it works on is dropped. The parent's TearDown resets
        // m_ledger once more, which does nothing on an empty pointer.
        m_ledger.reset();
        m_server.drop();
        ApprovalPageTest::TearDown();
    }
    ServerDatabase m_server;
};

TEST_F(ApprovalServerTest, TwoStationsStampingOneNewLedgerMakeOneRecord) {
    QFile ex(stampFile(Qt::blue));
    ASSERT_TRUE(ex.open(QIODevice::ReadOnly));
    // The other station inserts the very code the page is about to use, but with slot 1 stamped,
    // while the page stamps slot 0.
    OtherStation other(u"INSERT INTO TF_WK_ARV (WK_CODE, IN_DATE, OUT_DATE, PART_CD, ACCP_NM, EX, EX_IMG) "
                       u"VALUES ('W2403153', '2024-03-15', '2024-03-31', 'PART-3', '전기', 'Y', ?)"_s,
                       {ex.readAll()});
    // The page's stamp falls between begun() and finish(), so neither station starts from a record
    // the other has completed.
    other.begun();
    stamp(0, stampFile(Qt::red));
    EXPECT_EQ(other.finish(), QString());
    EXPECT_TRUE(dialogs().texts().isEmpty()) << dialogs().texts().join(u"|"_s).toStdString();
    EXPECT_EQ(rowCount(u"SELECT * FROM TF_WK_ARV"_s), 1);
    // Both flags in one row: the page's stamp joined the other station's record and neither
    // replaced it nor failed on the duplicate code.
    EXPECT_EQ(flags(), (QStringList{u"Y"_s, u"Y"_s, u""_s, u""_s, u""_s}));
    EXPECT_FALSE(page()->stampImage(0).isNull());
    // The page never stored this stamp itself, so showing it means that the record was read back
    // after the stamp was stored.
    EXPECT_FALSE(page()->stampImage(1).isNull());
}
