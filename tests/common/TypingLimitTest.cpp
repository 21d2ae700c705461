// An edit's length limit bounds what is typed, pasted or dropped, in whole characters; what the
// program sets passes whole. A mask's digit positions take 0 to 9 only.
#include "support/Hostile.h"

#include "common/base/Look.h"
#include "common/base/MaskEdit.h"
#include "common/base/Memo.h"
#include "common/base/TypingLimit.h"
#include "common/lines/LineGrid.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QRegularExpression>
#include <QTest>
#include <QTextBoundaryFinder>
#include <QTextDocumentFragment>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

using Hostile::AccentedE;
using Hostile::DecomposedHan;
using Hostile::Family;
using Hostile::KoreanFlag;
using Hostile::LoneHalves;
using WholeCharacters::Bound;
using WholeCharacters::Count;

namespace {

const QString Smile = u"\U0001F600"_s; // one character, two UTF-16 units

void paste(QLineEdit* edit, const QString& text) {
    QApplication::clipboard()->setText(text);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
}

TEST(TypingLimit, TypingAndPastingStopAtTheLimitInWholeCharacters) {
    struct Case {
        const char* what;
        QString before;  // set by the program
        int cursor;      // where the typing goes (-1: the end)
        QString pasted;  // or typed when `typed`
        bool typed;
        QString after;
    };
    const QList<Case> cases{
        {"typing stops at the limit", u""_s, -1, u"ABCDEFG"_s, true, u"ABCDE"_s},
        {"a paste keeps what fits", u"AB"_s, -1, u"CDEFG"_s, false, u"ABCDE"_s},
        {"a paste in the middle keeps the tail", u"AE"_s, 1, u"BCDXYZ"_s, false, u"ABCDE"_s},
        {"a pair is never halved", u"ABCD"_s, -1, Smile + Smile, false, u"ABCD"_s + Smile},
        {"pairs count as one each", u""_s, -1, Smile.repeated(7), false, Smile.repeated(5)},
        {"nothing fits: nothing changes", u"ABCDE"_s, -1, u"F"_s, false, u"ABCDE"_s},
        {"ten thousand characters pasted", u""_s, -1, QString(10000, u'가'), false, QString(5, u'가')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QLineEdit edit;
        TypingLimit::set(&edit, 5);
        edit.show();
        edit.setText(c.before);
        edit.setCursorPosition(c.cursor < 0 ? int(c.before.size()) : c.cursor);
        edit.setFocus();
        if (c.typed)
            QTest::keyClicks(&edit, c.pasted);
        else
            paste(&edit, c.pasted);
        EXPECT_EQ(edit.text(), c.after);
        EXPECT_EQ(edit.maxLength(), 32767); // Qt's own limit, which would cut setText, stays unset
    }
}

TEST(TypingLimit, TheProgramsTextPassesWholeAndMayOnlyShrinkByTyping) {
    QLineEdit edit;
    TypingLimit::set(&edit, 7);
    edit.show();
    int changes = 0;
    QObject::connect(&edit, &QLineEdit::textChanged, [&] { ++changes; });
    const QString code = u"CUST-1234567890123456"_s; // a code of its column's full width
    edit.setText(code);
    EXPECT_EQ(edit.text(), code);
    EXPECT_EQ(changes, 1);
    edit.setFocus();
    edit.end(false);
    QTest::keyClicks(&edit, u"X"_s);
    EXPECT_EQ(edit.text(), code); // no longer than it was
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.text(), code.chopped(1));
    edit.setText(Smile.repeated(9));
    EXPECT_EQ(edit.text(), Smile.repeated(9));
    // A combo box's edit as well.
    QComboBox combo;
    combo.setEditable(true);
    TypingLimit::set(combo.lineEdit(), 3);
    combo.setEditText(code);
    EXPECT_EQ(combo.currentText(), code);
}

TEST(TypingLimit, AValidatorOfTheEditIsKept) {
    for (bool limitFirst : {true, false}) {
        SCOPED_TRACE(limitFirst);
        QLineEdit edit;
        if (limitFirst)
            TypingLimit::set(&edit, 4);
        Look::typeUpperCase(&edit);
        if (!limitFirst)
            TypingLimit::set(&edit, 4);
        edit.show();
        edit.setFocus();
        QTest::keyClicks(&edit, u"abcdef"_s);
        EXPECT_EQ(edit.text(), u"ABCD"_s);
        EXPECT_EQ(TypingLimit::of(&edit), 4);
    }
}

TEST(MaskDigits, OnlyZeroToNineTakeADigitPosition) {
    struct Case {
        const char* what;
        QString typed;
        QString shown;
    };
    const QList<Case> cases{
        {"ASCII digits", u"2024"_s, u"2024"_s},
        {"full-width digits", u"１２３４"_s, u"    "_s},
        {"Arabic-Indic digits", u"\u0661\u0662"_s, u"    "_s},
        {"superscript two", u"\u00B2"_s, u"    "_s},
        {"mixed: the ASCII ones stay", u"2０2４"_s, u"22  "_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MaskEdit year(MaskEdit::Year);
        year.show();
        year.setFocus();
        year.setCursorPosition(0);
        for (QChar ch : c.typed) // each as a key of a keyboard that gives that character
            QTest::sendKeyEvent(QTest::Click, &year, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        EXPECT_EQ(year.maskText(), c.shown);
        year.clear();
        year.setCursorPosition(0);
        paste(&year, c.typed);
        if (c.shown.trimmed() == c.typed)
            EXPECT_EQ(year.maskText(), c.shown);
        else
            EXPECT_FALSE(year.maskText().contains(u'０') || year.maskText().contains(u'１'));
    }
}

// ---- whole characters at every kind of limit ----------------------------------------------

// How a text reaches an input.
enum class Way { Paste, Drop, Keys, InputMethod };

// The text put into the input at its end, as a user would: pasted with Ctrl+V, dropped, typed
// one character (as a reader sees it) a key, or committed by an input method.
void putIn(QWidget* input, QWidget* surface, const QString& text, Way way) {
    input->setFocus();
    switch (way) {
    case Way::Paste:
        QApplication::clipboard()->setText(text);
        QTest::keyClick(input, Qt::Key_V, Qt::ControlModifier);
        break;
    case Way::Drop: {
        QMimeData data;
        data.setText(text);
        const QPoint at(surface->width() - 2, surface->height() / 2);
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(surface, &enter);
        QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(surface, &drop);
        break;
    }
    case Way::Keys: {
        QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
        for (qsizetype from = 0, to = characters.toNextBoundary(); to > 0; from = to, to = characters.toNextBoundary())
            QTest::sendKeyEvent(QTest::Click, input, Qt::Key_unknown, text.mid(from, to - from), Qt::NoModifier);
        break;
    }
    case Way::InputMethod: {
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(input, &commit);
        break;
    }
    }
}

// One text put into an input holding `before` at a bound, and what the input holds after.
struct BoundCase {
    const char* what;
    Bound bound;
    QString before;
    QString put;
    QString after;
};

const Bound Column5 = WholeCharacters::column(5);

// The same table serves every kind of input: a line edit, a grid cell's editor, a memo.
const QList<BoundCase>& boundCases() {
    static const QList<BoundCase> cases{
        {"a decomposed syllable is one character of three code points", Column5, u""_s, DecomposedHan.repeated(2),
         DecomposedHan},
        {"a decomposed syllable at the limit is left out whole", Column5, u"ABC"_s, DecomposedHan, u"ABC"_s},
        {"composed syllables, one each", Column5, u""_s, u"가나다라마바"_s, u"가나다라마"_s},
        {"accents stay with their letter", Column5, u""_s, AccentedE.repeated(3), AccentedE},
        {"flags stay whole", Column5, u""_s, KoreanFlag.repeated(3), KoreanFlag.repeated(2)},
        {"a joined emoji fits exactly", Column5, u""_s, Family.repeated(2), Family},
        {"a joined emoji that does not fit is left out", Column5, u"A"_s, Family, u"A"_s},
        {"lone halves are left out", Column5, u""_s, LoneHalves, u"abcde"_s},
        {"lone halves are left out without a limit", Bound{}, u"X"_s, LoneHalves, u"Xabcdef"_s},
        {"a limit narrower than its column counts characters", Bound{3, Count::Characters, 10}, u""_s,
         KoreanFlag.repeated(5), KoreanFlag.repeated(3)},
        {"and the column's code points still bound it", Bound{3, Count::Characters, 10}, u""_s, Family.repeated(3),
         Family.repeated(2)},
        {"old two-byte positions, two a Korean character", Bound{6, Count::TwoBytePositions, 10}, u"A"_s,
         u"가나다라"_s, u"A가나"_s},
        {"old two-byte positions, two a decomposed syllable", Bound{6, Count::TwoBytePositions, 10}, u""_s,
         DecomposedHan.repeated(4), DecomposedHan.repeated(3)},
        {"a megabyte", Column5, u""_s, Hostile::pastedTexts().last().text, u"가나다라마"_s},
    };
    return cases;
}

// The ways a case is put in: a megabyte is pasted or dropped, never typed.
QList<Way> waysOf(const BoundCase& c) {
    if (c.put.size() > 100000)
        return {Way::Paste, Way::Drop};
    return {Way::Paste, Way::Drop, Way::Keys, Way::InputMethod};
}

const char* nameOf(Way w) {
    switch (w) {
    case Way::Paste: return "pasted";
    case Way::Drop: return "dropped";
    case Way::Keys: return "typed";
    case Way::InputMethod: return "committed";
    }
    return "";
}

TEST(WholeCharacters, LineEditsTakeWholeCharactersUpToTheirBound) {
    for (const BoundCase& c : boundCases())
        for (Way way : waysOf(c)) {
            SCOPED_TRACE(std::string(c.what) + ", " + nameOf(way));
            QLineEdit edit;
            TypingLimit::set(&edit, c.bound);
            edit.resize(300, 30);
            edit.show();
            edit.setText(c.before);
            edit.end(false);
            putIn(&edit, &edit, c.put, way);
            EXPECT_EQ(edit.text(), c.after);
        }
}

TEST(WholeCharacters, GridCellsTakeWholeCharactersUpToTheirColumn) {
    static const LineGridDecl decl = [] {
        LineGridDecl d;
        d.columns = {{u"순번"_s, 40, false}, {u"코드"_s, 80, true}, {u"상호"_s, 200, true}};
        d.lookUpOnEnter = false;
        return d;
    }();
    for (const BoundCase& c : boundCases()) {
        if (c.bound.most != 5 || c.bound.codePoints != 5)
            continue; // a cell is bounded by its column alone
        for (Way way : waysOf(c)) {
            if (way == Way::Drop || way == Way::InputMethod)
                continue; // as into any line edit
            SCOPED_TRACE(std::string(c.what) + ", " + nameOf(way));
            LineGrid grid(decl);
            grid.limitTyping(u"TF_POS_ZIP"_s, {{2, u"ZIPCODE"_s}}); // seven characters
            grid.resize(400, 200);
            grid.show();
            grid.setCell(0, 2, u"AB"_s + c.before);
            grid.setCurrentCell(0, 2);
            grid.setFocus();
            QTest::keyClick(&grid, Qt::Key_F2);
            QLineEdit* editor = grid.viewport()->findChild<QLineEdit*>();
            ASSERT_NE(editor, nullptr);
            editor->end(false);
            putIn(editor, editor, c.put, way);
            QTest::keyClick(editor, Qt::Key_Return);
            EXPECT_EQ(grid.cell(0, 2), u"AB"_s + c.after);
        }
    }
}

TEST(WholeCharacters, MemosTakeWholeCharactersUpToTheirBound) {
    for (const BoundCase& c : boundCases())
        for (Way way : waysOf(c))
            for (bool rich : {false, true}) {
                SCOPED_TRACE(std::string(c.what) + ", " + nameOf(way) + (rich ? ", rich" : ""));
                Memo plainMemo;
                RichMemo richMemo;
                QWidget* memo = rich ? static_cast<QWidget*>(&richMemo) : &plainMemo;
                plainMemo.setBound(c.bound);
                richMemo.setBound(c.bound);
                memo->resize(300, 120);
                memo->show();
                if (rich) {
                    richMemo.setPlainText(c.before);
                    richMemo.moveCursor(QTextCursor::End);
                } else {
                    plainMemo.setPlainText(c.before);
                    plainMemo.moveCursor(QTextCursor::End);
                }
                QWidget* surface = rich ? richMemo.viewport() : plainMemo.viewport();
                putIn(memo, surface, c.put, way);
                EXPECT_EQ(rich ? richMemo.toPlainText() : plainMemo.toPlainText(), c.after);
            }
}

// A memo of a text column, and one kept in a BLOB, bounded at once: a megabyte pasted leaves
// them holding what their bound takes (no layout of a megabyte, and nothing for the save to
// refuse later).
TEST(WholeCharacters, AMegabytePastedIntoAMemoIsCutToItsBound) {
    const QString megabyte = Hostile::pastedTexts().last().text;
    Memo column;
    column.setColumn(u"TF_BSE_DY"_s, u"WKCNT"_s);
    RichMemo blob;
    for (QWidget* memo : {static_cast<QWidget*>(&column), static_cast<QWidget*>(&blob)}) {
        memo->show();
        putIn(memo, memo, megabyte, Way::Paste);
    }
    EXPECT_EQ(column.toPlainText(), megabyte.left(400));
    EXPECT_EQ(blob.toPlainText(), megabyte.left(MemoText::BlobCharacters));
    // Rich text that fits keeps its look; rich text past the bound comes in as the plain text that fits.
    RichMemo rich;
    rich.setBound(WholeCharacters::column(5));
    rich.show();
    rich.setFocus();
    for (const QString& html : {u"<b>가나</b>"_s, u"<b>가나다라마바사</b>"_s}) {
        rich.clear();
        auto* data = new QMimeData;
        data->setHtml(html);
        data->setText(QTextDocumentFragment::fromHtml(html).toPlainText());
        QApplication::clipboard()->setMimeData(data);
        QTest::keyClick(&rich, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(rich.toPlainText(), QTextDocumentFragment::fromHtml(html).toPlainText().left(5));
        EXPECT_EQ(rich.toHtml().contains(u"font-weight:700"_s), html.size() < 20) << html.toStdString();
    }
}

// A text the program sets passes whole in a memo too, and typing may shorten it.
TEST(WholeCharacters, AMemoTakesTheProgramsTextWhole) {
    Memo memo;
    memo.setBound(WholeCharacters::column(5));
    memo.show();
    memo.setPlainText(u"가나다라마바사"_s);
    EXPECT_EQ(memo.toPlainText(), u"가나다라마바사"_s);
    memo.moveCursor(QTextCursor::End);
    putIn(&memo, &memo, u"아"_s, Way::Keys);
    EXPECT_EQ(memo.toPlainText(), u"가나다라마바사"_s);
    QTest::keyClick(&memo, Qt::Key_Backspace);
    EXPECT_EQ(memo.toPlainText(), u"가나다라마바"_s);
    QTest::keyClick(&memo, Qt::Key_Return); // Enter is a character as well
    EXPECT_EQ(memo.toPlainText(), u"가나다라마바"_s);
}

// A mask takes its digits whatever is pasted around them, and never half a character.
TEST(WholeCharacters, MasksTakeOnlyTheirDigits) {
    QList<Hostile::Pasted> texts = Hostile::pastedTexts();
    texts << Hostile::Pasted{"digits between lone halves", QChar(0xD83D) + u"20240102"_s + QChar(0xDE00)};
    for (const Hostile::Pasted& p : texts)
        for (Way way : {Way::Paste, Way::Keys}) {
            if (way == Way::Keys && p.text.size() > 100000)
                continue;
            SCOPED_TRACE(std::string(p.what) + ", " + nameOf(way));
            MaskEdit date(MaskEdit::Date);
            date.show();
            date.setCursorPosition(0);
            putIn(&date, &date, p.text, way);
            EXPECT_EQ(Hostile::cutFault(p.text, date.maskText()), QString());
            static const QRegularExpression digitsAndBlanks(u"^[0-9 ]{4}-[0-9 ]{2}-[0-9 ]{2}$"_s);
            EXPECT_TRUE(digitsAndBlanks.match(date.maskText()).hasMatch()) << date.maskText().toStdString();
        }
}

// Every line edit the application shows leaves lone halves out, though no limit was set on it:
// an edit of its own, a combo box's; and an edit that turns letters to upper case never sees them
// (it would make replacement characters of them).
TEST(WholeCharacters, EveryShownEditLeavesLoneHalvesOut) {
    QLineEdit plain;
    QComboBox combo;
    combo.setEditable(true);
    QLineEdit upper;
    Look::typeUpperCase(&upper);
    for (QLineEdit* e : {&plain, combo.lineEdit(), &upper}) {
        e->window()->show();
        putIn(e, e, LoneHalves, Way::Paste);
        EXPECT_EQ(e->text().toLower(), u"abcdef"_s);
    }
}

} // namespace

// The characters that show nothing, which a code input refuses: controls, format characters (a
// zero-width space, a byte-order mark, a soft hyphen, a tag), separators of lines, noncharacters
// and halves of surrogate pairs; letters of every script with their marks, and emoji, show.
TEST(WholeCharacters, TheFirstCharacterThatShowsNothing) {
    const struct {
        QString text;
        qsizetype at;
    } cases[] = {
        {u"AB-1"_s, -1},
        {u"가각ᄒ\u1161\u11AB"_s, -1},
        {u"กิ्ष"_s, -1},
        {u"e\u0301\U0001F600\u2764\uFE0F"_s, -1},
        {u"A\u200BB"_s, 1},
        {u"\uFEFFAB"_s, 0},
        {u"AB\uFFFF"_s, 2},
        {u"A\u00ADB"_s, 1},
        {u"A\u0007"_s, 1},
        {u"A\u2028B"_s, 1},
        {u"\U0001F600\U000E0041"_s, 2},
        {u"A\U0010FFFF"_s, 1},
        {u"A"_s + QChar(0xD800) + u"B"_s, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WholeCharacters::firstInvisible(c.text), c.at) << c.text.toStdString();
}
