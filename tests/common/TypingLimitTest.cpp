// An edit's length limit bounds what is typed, pasted or dropped, in whole characters; what the
// program sets passes whole. A mask's digit positions take 0 to 9 only.
#include "common/base/Look.h"
#include "common/base/MaskEdit.h"
#include "common/base/TypingLimit.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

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

} // namespace
