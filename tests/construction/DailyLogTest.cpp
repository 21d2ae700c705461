// The construction log's entry and query pages: add, change and delete with every field's text
// round-tripping, a formatted word surviving, old RTF values shown as text, the day's number and
// weekday, the save's refusals, the query's filters and orders, and the date lookup's slots.
#include "DailyLogRows.h"
#include "common/alarms/AlarmClock.h"
#include "common/base/StoredRichText.h"
#include "common/registration/LookupDialog.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

using DailyLog = DailyLogFixture;

const QString AddFailed = u"공사 작업일지 DB 테이터 추가 저장중 오류발생...!!!"_s;

// The formats of the fragments of a document that hold the text.
QTextCharFormat formatOf(const QTextDocument* doc, const QString& text) {
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().text().contains(text))
                return it.fragment().charFormat();
    return {};
}

TEST_F(DailyLog, AddChangeAndDeleteKeepEveryTextAndFormat) {
    openLog();
    s->spAPPENDClick(1);
    date()->setMaskText(u"2009-01-05"_s);
    EXPECT_EQ(w("ED_CST_SEQ")->text(), u"1"_s);
    EXPECT_EQ(w("ED_WEEK")->text(), u"월"_s);
    EXPECT_FALSE(enabled(s, u"BtnSAVE"_s)); // the weather decides
    w("ED_DIARY")->setText(u"맑음'비"_s);
    EXPECT_TRUE(enabled(s, u"BtnSAVE"_s));
    w("ED_CST_CODE")->setText(u"CST-1"_s);
    EXPECT_EQ(w("ED_CUST_CD")->text(), u"CST0012"_s);
    EXPECT_EQ(w<QLabel>("LB_CUST_NM")->text(), u"한빛건설"_s);
    EXPECT_EQ(w<QComboBox>("CB_CST_NM")->currentText(), u"본관 방수공사"_s);
    w("ED_DAW_NM")->setText(u"O'Brien 김"_s);
    s->section(0)->setHtml(u"<p>오늘 <b><span style=\"color:#ff0000\">강조</span></b> 작업</p>"_s);
    const QList<ConstructionLog::Section>& sections = ConstructionLog::sections();
    for (int i = 1; i < sections.size() - 1; ++i)
        s->section(i)->setPlainText(u"O'Neil 점검 "_s + QString::fromLatin1(sections[i].column) +
                                    u"\n둘째 줄"_s);
    s->BtnSAVEClick();
    ASSERT_EQ(logs(), 1) << dialogs().texts().join(u'|').toStdString();
    const QString key = u" FROM TF_CST_DIALY WHERE CST_DATE = '2009-01-05' AND CST_SEQ = 1"_s;
    EXPECT_EQ(scalar(u"SELECT DIARY"_s + key).toString(), u"맑음'비"_s);
    EXPECT_EQ(scalar(u"SELECT DAW_NM"_s + key).toString(), u"O'BRIEN 김"_s); // typed in upper case
    EXPECT_EQ(scalar(u"SELECT CUST_CD"_s + key).toString(), u"CST0012"_s);
    EXPECT_EQ(scalar(u"SELECT WEEK"_s + key).toString(), u"월"_s);
    EXPECT_EQ(scalar(u"SELECT CHN_ID"_s + key).toString(), u"OPER1"_s);
    // An untouched section is a whole empty document, never NULL.
    EXPECT_EQ(rowCount(u"SELECT 1 FROM TF_CST_DIALY WHERE EQ_CPT IS NULL OR TO_RET IS NULL"_s), 0);
    const QByteArray empty = scalar(u"SELECT EQ_CPT"_s + key).toByteArray();
    EXPECT_TRUE(empty.contains("<html")) << empty.left(80).constData();
    EXPECT_TRUE(StoredRichText::plainText(empty).isEmpty());
    // The save keeps the mode and the date, clears the rest and lists the day with the next number.
    EXPECT_EQ(s->EditMode, 1);
    EXPECT_EQ(date()->maskText(), u"2009-01-05"_s);
    EXPECT_TRUE(w("ED_DIARY")->text().isEmpty());
    EXPECT_EQ(w("ED_CST_SEQ")->text(), u"2"_s);
    EXPECT_EQ(s->entryList()->rowCount(), 1);

    // Loaded for a change: every text back, the word still bold and red.
    s->spAPPENDClick(2);
    doubleClickEntryRow(0);
    EXPECT_EQ(w("ED_CST_SEQ")->text(), u"1"_s);
    EXPECT_EQ(w("ED_DIARY")->text(), u"맑음'비"_s);
    EXPECT_EQ(w("ED_DAW_NM")->text(), u"O'BRIEN 김"_s);
    EXPECT_EQ(w("ED_CUST_CD")->text(), u"CST0012"_s);
    const QTextCharFormat word = formatOf(s->section(0)->document(), u"강조"_s);
    EXPECT_GE(word.fontWeight(), int(QFont::Bold));
    EXPECT_EQ(word.foreground().color(), QColor(Qt::red));
    for (int i = 1; i < sections.size() - 1; ++i)
        EXPECT_EQ(s->section(i)->toPlainText(),
                  u"O'Neil 점검 "_s + QString::fromLatin1(sections[i].column) + u"\n둘째 줄"_s);
    w("ED_DIARY")->setText(u"흐림"_s);
    s->BtnSAVEClick();
    EXPECT_EQ(scalar(u"SELECT DIARY"_s + key).toString(), u"흐림"_s);
    // A change with the proposed free number finds no log and says so.
    w("ED_DIARY")->setText(u"비"_s);
    w("ED_CUST_CD")->setText(u"CST0012"_s);
    dialogs().clear();
    s->BtnSAVEClick();
    EXPECT_TRUE(lastText().contains(u"순번 2번이 없습니다"_s)) << lastText().toStdString();
    EXPECT_EQ(w("ED_DIARY")->text(), u"비"_s);

    // Delete asks first: No keeps the log and the inputs, Yes removes it.
    s->spAPPENDClick(3);
    doubleClickEntryRow(0);
    dialogs().answers << Dialogs::No;
    s->BtnSAVEClick();
    EXPECT_EQ(logs(), 1);
    EXPECT_EQ(lastText(), u"정말 삭제 하시겠습니까?"_s);
    EXPECT_EQ(w("ED_CST_SEQ")->text(), u"1"_s);
    dialogs().answers << Dialogs::Yes;
    s->BtnSAVEClick();
    EXPECT_EQ(logs(), 0);
    EXPECT_EQ(s->entryList()->rowCount(), 0);
}

TEST_F(DailyLog, RefusedSavesWriteNothingAndKeepTheInputs) {
    addLog(u"2009-01-05"_s, 1, u"CST-1"_s, u"CST0012"_s, u"맑음"_s);
    exec(u"CREATE EXCEPTION E_TEST_REFUSED 'refused by the test'"_s);
    openLog();
    s->spAPPENDClick(1);
    date()->setMaskText(u"2009-01-05"_s);
    w("ED_CST_CODE")->setText(u"CST-2"_s);
    s->section(1)->setPlainText(u"내일 계획"_s);
    struct Case {
        QString weather, author, seq, trigger, box;
    };
    const QList<Case> cases{
        {u"맑음"_s, {}, u"1"_s, {}, AddFailed}, // the date and number are taken
        {u"가나다라마바사아자차카"_s, {}, u"2"_s, {}, u"날씨는 10자까지 입력할수 있습니다..."_s},
        {u"맑음"_s, QString(21, u'가'), u"2"_s, {}, u"작성자는 20자까지 입력할수 있습니다..."_s},
        {u"맑음"_s, {}, u"2"_s, u"INSERT"_s, AddFailed}, // the database refuses
    };
    for (const Case& c : cases) {
        if (!c.trigger.isEmpty())
            exec(
                u"CREATE TRIGGER T_TEST_NO_ADD FOR TF_CST_DIALY BEFORE INSERT AS BEGIN EXCEPTION E_TEST_REFUSED; END"_s);
        w("ED_DIARY")->setText(c.weather);
        w("ED_DAW_NM")->setText(c.author);
        w("ED_CST_SEQ")->setText(c.seq);
        dialogs().clear();
        s->BtnSAVEClick();
        EXPECT_EQ(logs(), 1) << c.box.toStdString();
        EXPECT_TRUE(lastText().startsWith(c.box)) << lastText().toStdString();
        EXPECT_EQ(w("ED_DIARY")->text(), c.weather);
        EXPECT_EQ(s->section(1)->toPlainText(), u"내일 계획"_s);
    }
}

// A date mistyped as "1234-56-78" is told as typed and refused on 저장, which empties it; entering
// it puts today in, and the thirteen sections, the weather, the work and the author typed with it
// stay through today and the day typed after, and are saved under that day. A new day typed over
// a day still starts the log over.
TEST_F(DailyLog, AMistypedDateKeepsTheSections) {
    AlarmClock::setClock([] { return QDateTime(QDate(2009, 1, 7), QTime(9, 0)); });
    addLog(u"2009-01-05"_s, 1, u"CST-1"_s, u"CST0012"_s, u"맑음"_s);
    openLog();
    s->show();
    s->activateWindow();
    QApplication::setActiveWindow(s);
    s->spAPPENDClick(1);
    date()->setMaskText(u"2009-01-05"_s);
    w("ED_DIARY")->setText(u"맑음"_s);
    w("ED_CST_CODE")->setText(u"CST-2"_s);
    w("ED_DAW_NM")->setText(u"김"_s);
    const QList<ConstructionLog::Section>& sections = ConstructionLog::sections();
    for (int i = 0; i < sections.size(); ++i)
        s->section(i)->setPlainText(u"작성 "_s + QString::fromLatin1(sections[i].column));
    auto typed = [this, &sections] {
        QStringList out{w("ED_DIARY")->text(), w("ED_CST_CODE")->text(), w("ED_CUST_CD")->text(),
                        w("ED_DAW_NM")->text()};
        for (int i = 0; i < sections.size(); ++i)
            out << s->section(i)->toPlainText();
        return out;
    };
    const QStringList before = typed();
    ASSERT_EQ(before.mid(0, 5),
              (QStringList{u"맑음"_s, u"CST-2"_s, u"CST0112"_s, u"김"_s, u"작성 TO_RET"_s}));
    auto typeDate = [this](const QString& digits) {
        date()->setFocus();
        date()->selectAll();
        QTest::keyClicks(date(), digits);
    };
    dialogs().clear();
    typeDate(u"12345678"_s);
    EXPECT_EQ(dialogs().texts(), QStringList{u"작성일자가 잘못입력 되었습니다."_s});
    EXPECT_EQ(typed(), before);

    s->section(12)->setFocus(); // the user goes on typing, then saves
    QTest::mouseClick(ScreenTesting::child<QToolButton>(s, u"BtnSAVE"_s), Qt::LeftButton);
    EXPECT_EQ(lastText(), u"작성 일자를 정확하게 지정후 작업하세요..."_s);
    EXPECT_EQ(QApplication::focusWidget(), date());
    EXPECT_EQ(date()->maskText(), u"2009-01-07"_s); // today, into the emptied date
    EXPECT_EQ(w("ED_WEEK")->text(), u"수"_s);
    EXPECT_EQ(typed(), before);
    EXPECT_EQ(logs(), 1);

    typeDate(u"20090105"_s);
    EXPECT_EQ(w("ED_CST_SEQ")->text(), u"2"_s);
    EXPECT_EQ(w("ED_WEEK")->text(), u"월"_s);
    EXPECT_EQ(typed(), before);
    dialogs().clear();
    QTest::mouseClick(ScreenTesting::child<QToolButton>(s, u"BtnSAVE"_s), Qt::LeftButton);
    ASSERT_EQ(logs(), 2) << dialogs().texts().join(u'|').toStdString();
    const QString key = u" FROM TF_CST_DIALY WHERE CST_DATE = '2009-01-05' AND CST_SEQ = 2"_s;
    EXPECT_EQ(scalar(u"SELECT DIARY || CST_CODE || CUST_CD || DAW_NM"_s + key).toString(),
              u"맑음CST-2CST0112김"_s);
    for (const ConstructionLog::Section& section : sections)
        EXPECT_EQ(StoredRichText::plainText(
                      scalar(u"SELECT "_s + QString::fromLatin1(section.column) + key).toByteArray()),
                  u"작성 "_s + QString::fromLatin1(section.column));

    // A real day changed: the log starts over, as it always has.
    s->section(0)->setPlainText(u"다음 일지"_s);
    typeDate(u"20090106"_s);
    EXPECT_TRUE(s->section(0)->toPlainText().isEmpty());
    AlarmClock::setClock({});
}

TEST_F(DailyLog, DayNumberWeekdayAndTypingBeforeAMode) {
    addLog(u"2009-01-03"_s, 1, u"CST-1"_s, u"CST0012"_s, u"맑음"_s);
    addLog(u"2009-01-03"_s, 2, u"CST-1"_s, u"CST0012"_s, u"맑음"_s);
    addLog(u"2009-01-03"_s, 5, u"CST-9"_s, u"CST0012"_s,
           u"맑음"_s); // its work is gone: not listed, still counted
    openLog();
    EXPECT_EQ(s->focusWidget(), date()); // the log starts from its date
    // Typing before a mode is refused with the mode message.
    w("ED_DIARY")->setFocus();
    QTest::keyClicks(w("ED_DIARY"), u"a"_s);
    EXPECT_TRUE(w("ED_DIARY")->text().isEmpty());
    EXPECT_EQ(lastText(), u"먼저 추가,수정,삭제버튼중 하나를 선택하세요!"_s);
    struct Case {
        QString day, week;
        QColor colour;
        QString seq;
        int listed;
    };
    for (int mode = 1; mode <= 3; ++mode) {
        s->spAPPENDClick(mode);
        for (const Case& c : {Case{u"2009-01-01"_s, u"목"_s, Qt::black, u"1"_s, 0},
                              Case{u"2009-01-03"_s, u"토"_s, Qt::blue, u"6"_s, 2},
                              Case{u"2009-01-04"_s, u"일"_s, Qt::red, u"1"_s, 0}}) {
            date()->setMaskText(c.day);
            EXPECT_EQ(w("ED_WEEK")->text(), c.week) << c.day.toStdString();
            EXPECT_EQ(w("ED_WEEK")->palette().color(QPalette::Text), c.colour) << c.day.toStdString();
            EXPECT_EQ(w("ED_CST_SEQ")->text(), c.seq) << mode << c.day.toStdString();
            EXPECT_EQ(s->entryList()->rowCount(), c.listed);
        }
        w("ED_DIARY")->setText(u"비"_s);
        EXPECT_TRUE(enabled(s, u"BtnSAVE"_s));
        w("ED_DIARY")->clear();
        EXPECT_FALSE(enabled(s, u"BtnSAVE"_s));
    }
}

TEST_F(DailyLog, AnOldRtfValueShowsAsItsText) {
    const QByteArray rtf =
        "{\\rtf1\\ansi\\ansicpg949\\deff0{\\fonttbl{\\f0\\fnil \\'b1\\'bc\\'b8\\'b2;}}"
        "\\viewkind4\\uc1\\pard\\lang1042\\f0\\fs18 \\'b9\\'e6\\'bc\\'f6 \\b done\\b0\\par\n"
        "line two\\par\n}";
    addLog(u"2009-01-05"_s, 1, u"CST-1"_s, u"CST0012"_s, u"맑음"_s, rtf);
    openLog();
    s->spAPPENDClick(2);
    date()->setMaskText(u"2009-01-05"_s);
    doubleClickEntryRow(0);
    EXPECT_EQ(s->section(0)->toPlainText(), u"방수 done\nline two"_s);
    // The list shows it as text too.
    EXPECT_EQ(w<QTableView>("DBGrid1")->model()->index(0, 7).data().toString(), u"방수 done line two"_s);
}

TEST_F(DailyLog, QueryFiltersDatesAndOrders) {
    addLog(u"2009-01-05"_s, 1, u"CST-1"_s, u"CST0012"_s, u"맑음"_s);
    addLog(u"2009-01-05"_s, 2, u"CST-2"_s, u"CST0112"_s, u"흐림"_s);
    addLog(u"2009-01-05"_s, 3, u"CST-1"_s, u"CST0012"_s, u"비"_s);
    addLog(u"2009-01-06"_s, 1, u"CST-2"_s, u"CST0112"_s, u"눈"_s);
    openLog();
    struct Case {
        QString day, cust, name;
        int item, type;
        QStringList expected;
    };
    const QList<Case> cases{
        {u"2009-01-05"_s, {}, {}, 0, 0, {u"01-05/1"_s, u"01-05/2"_s, u"01-05/3"_s}},
        {u"2009-01-5 "_s, {}, {}, 0, 0, {u"01-05/1"_s, u"01-05/2"_s, u"01-05/3"_s}}, // one-digit day
        {u"2009-01-05"_s, {}, {}, 0, 1, {u"01-05/3"_s, u"01-05/2"_s, u"01-05/1"_s}},
        {u"2009-01-05"_s, u"0112"_s, {}, 0, 0, {u"01-05/2"_s}},
        {u"2009-01-05"_s, {}, u"방수"_s, 0, 1, {u"01-05/3"_s, u"01-05/1"_s}},
        {u"2009-01-05"_s, {}, {}, 1, 1, {u"01-05/2"_s, u"01-05/1"_s, u"01-05/3"_s}},
        {u"2009-01-06"_s, {}, {}, 3, 0, {u"01-06/1"_s}},
    };
    for (const Case& c : cases) {
        query(c.day, c.cust, c.name, c.item, c.type);
        EXPECT_EQ(listed(), c.expected) << c.day.toStdString() << " " << c.item << c.type;
    }
    EXPECT_TRUE(s->querySql().contains(u"ORDER BY B.CST_NM ASC"_s)) << s->querySql().toStdString();
    query(u"2009-01-05"_s, {}, {}, 0, 1);
    EXPECT_TRUE(s->querySql().endsWith(u"ORDER BY A.CST_DATE DESC, A.CST_SEQ DESC"_s))
        << s->querySql().toStdString();
    EXPECT_TRUE(enabled(s, u"Btn_Excel"_s));
    // A date that names no day gives the box and leaves the list.
    dialogs().clear();
    query(u"2009-13-05"_s);
    EXPECT_EQ(lastText(), u"작성일자가 잘못 되었습니다. 작성 일자를 정확히 입력 하십시요."_s);
    EXPECT_EQ(listed().size(), 3);
}

// The contractor filter takes 30 keys for a 20-character column: typed past it, the list holds
// what the text matches, with no box.
TEST_F(DailyLog, ContractorFilterTypedPastItsColumnListsWhatMatches) {
    addLog(u"2009-01-05"_s, 1, u"CST-1"_s, u"CST0012"_s, u"맑음"_s);
    addLog(u"2009-01-05"_s, 2, u"CST-2"_s, u"CST0112"_s, u"흐림"_s);
    addLog(u"2009-01-05"_s, 3, u"CST-1"_s, u"CST0012"_s, u"비"_s);
    openLog();
    struct Case {
        const char* what;
        QString typed;
        QStringList expected;
    };
    const QList<Case> cases{
        {"a code no row holds", u"CST0012"_s + QString(23, u'X'), {}},
        {"a pattern with wildcards", u"CST0"_s + QString(23, u'%') + u"012"_s, {u"01-05/1"_s, u"01-05/3"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        query(u"2009-01-05"_s);
        QLineEdit* cust = w("ED_QCUST_CD");
        cust->clear();
        cust->setFocus();
        QTest::keyClicks(cust, c.typed);
        EXPECT_EQ(cust->text(), c.typed);
        dialogs().clear();
        ScreenTesting::click(s, u"btnOk"_s);
        EXPECT_TRUE(dialogs().messages().isEmpty()) << lastText().toStdString();
        EXPECT_EQ(listed(), c.expected);
    }
}

TEST_F(DailyLog, DateLookupSlotsAndTheCursorMove) {
    addLog(u"2009-01-05"_s, 1, u"CST-1"_s, u"CST0012"_s, u"맑음"_s);
    addLog(u"2009-01-05"_s, 2, u"CST-2"_s, u"CST0112"_s, u"흐림"_s);
    openLog();
    s->spAPPENDClick(2);
    auto choose = [](int slot, const QString& search) {
        auto* lookup = LookupDialog::open(u"TCST_DATE_F"_s, slot);
        lookup->searchEdit()->setText(search);
        ASSERT_EQ(lookup->list()->rowCount(), 1);
        lookup->BTN_INSERTClick();
    };
    choose(0, u"대한"_s);
    EXPECT_EQ(date()->maskText(), u"2009-01-05"_s);
    EXPECT_EQ(w("ED_CST_SEQ")->text(), u"2"_s);
    EXPECT_EQ(s->entryList()->rowCount(), 2);
    choose(1, u"한빛"_s);
    EXPECT_EQ(date("ME_QCST_DATE")->maskText(), u"2009-01-05"_s);
    EXPECT_EQ(w("ED_QCST_CODE")->text(), u"CST-1"_s);
    EXPECT_EQ(w("ED_QCUST_CD")->text(), u"CST0012"_s);
    EXPECT_EQ(w<QLabel>("LB_QCUST_NM")->text(), u"한빛건설"_s);
    choose(2, u"대한"_s);
    EXPECT_EQ(date("ME_PCST_DATE")->maskText(), u"2009-01-05"_s);
    EXPECT_EQ(w("ED_PCUST_CD")->text(), u"CST0112"_s);
    EXPECT_EQ(w("ED_CNS_CODE")->text(), u"S09010512"_s);
    EXPECT_EQ(w<QLabel>("LB_PCUST_NM")->text(), u"대한설비"_s);
    EXPECT_EQ(w("ED_PDAW_NM")->text(), QString());

    // The work lookup's slot 5 writes the code and moves the list to its first log.
    auto* works = LookupDialog::open(u"TCST_CODE_F"_s, 5);
    works->searchEdit()->setText(u"배관"_s);
    ASSERT_EQ(works->list()->rowCount(), 1);
    dialogs().clear();
    works->BTN_INSERTClick();
    EXPECT_EQ(w("ED_CST_CODE")->text(), u"CST-2"_s);
    EXPECT_EQ(lastText(), u"마우스 커셔가 있는 항목을 더블 클릭하면 데이터가 입력창으로 이동됩니다."_s);
    EXPECT_EQ(w<QTableView>("DBGrid1")->currentIndex().row(), 1);
    doubleClickEntryRow(1);
    EXPECT_EQ(w("ED_DIARY")->text(), u"흐림"_s);
}

TEST_F(DailyLog, FontButtonFormatsOnlyASelection) {
    openLog();
    s->spAPPENDClick(1);
    QTextEdit* e = s->section(0);
    e->setPlainText(u"하나 둘"_s);
    QFont bold(u"NanumGothic"_s, 14);
    bold.setBold(true);
    dialogs().fontAnswers << bold;
    dialogs().colorAnswers << QColor(Qt::red);
    s->Btn_FontClick(1); // nothing selected: no dialog
    EXPECT_EQ(dialogs().fontAnswers.size(), 1);
    QTextCursor c = e->textCursor();
    c.setPosition(0);
    c.setPosition(2, QTextCursor::KeepAnchor);
    e->setTextCursor(c);
    s->Btn_FontClick(1);
    const QTextCharFormat f = formatOf(e->document(), u"하나"_s);
    EXPECT_GE(f.fontWeight(), int(QFont::Bold));
    EXPECT_EQ(f.foreground().color(), QColor(Qt::red));
    EXPECT_LT(formatOf(e->document(), u"둘"_s).fontWeight(), int(QFont::Bold));
}

} // namespace
