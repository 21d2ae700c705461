#include "common/base/GradRoundBtn.h"
#include "common/base/GridModel.h"
#include "common/base/ListModel.h"
#include "common/base/Look.h"
#include "common/base/MaskEdit.h"
#include "common/base/Screens.h"
#include "common/registration/RegistrationScreen.h"
#include "platform/Dialogs.h"
#include "support/ZovekFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QStyleFactory>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>
#include <QVBoxLayout>
#include <functional>
#include <memory>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

TEST(Look, CountAndNumberTexts) {
    EXPECT_EQ(Look::CountText(0), u" 총 [0] 건."_s);
    EXPECT_EQ(Look::CountText(1234), u" 총 [1234] 건."_s);
    const QList<std::pair<QVariant, QString>> cases = {
        {0, u"0"_s}, {1234567, u"1,234,567"_s}, {u"2.5"_s, u"3"_s}, {-2.5, u"-3"_s}, {u"999.4"_s, u"999"_s},
        {u"abc"_s, u"abc"_s}};
    for (const auto& [in, out] : cases)
        EXPECT_EQ(Look::formatThousands(in), out) << in.toString().toStdString();
}

TEST(Look, SixColumnsShowBandsZeroToThreeThenZeroAndOne) {
    QStandardItemModel m(1, 6);
    Look::BandDelegate d({});
    QTableView v;
    v.setModel(&m);
    v.setItemDelegate(&d);
    for (int c = 0; c < 6; ++c) {
        QStyleOptionViewItem opt;
        opt.initFrom(&v);
        d.initStyleOption(&opt, m.index(0, c));
        EXPECT_EQ(opt.backgroundBrush.color(), Look::band(c % 4)) << c;
    }
    EXPECT_NE(Look::band(0), Look::band(1));
}

TEST(Look, SwappedBandsExchangeOnlyTheFirstTwo) {
    using Look::Bands;
    const QColor infoBk(255, 255, 225), paleBlue(240, 251, 255);
    EXPECT_EQ(Look::band(0), infoBk);
    EXPECT_EQ(Look::band(1), paleBlue);
    EXPECT_EQ(Look::band(0, Bands::FirstTwoSwapped), paleBlue);
    EXPECT_EQ(Look::band(4, Bands::FirstTwoSwapped), paleBlue);
    EXPECT_EQ(Look::band(1, Bands::FirstTwoSwapped), infoBk);
    for (int c : {2, 3, 6, 7})
        EXPECT_EQ(Look::band(c, Bands::FirstTwoSwapped), Look::band(c)) << c;
}

TEST(Look, FocusColoursEnterKeyAndWheel) {
    QWidget w;
    auto* a = new QLineEdit(&w);
    auto* b = new QLineEdit(&w);
    b->setReadOnly(true);
    auto* grid = new QTableView(&w);
    QStandardItemModel m(5, 2);
    grid->setModel(&m);
    auto* lay = new QVBoxLayout(&w);
    for (QWidget* c : {static_cast<QWidget*>(a), static_cast<QWidget*>(b), static_cast<QWidget*>(grid)})
        lay->addWidget(c);
    Look::applyInputHabits(&w);
    w.show();
    QApplication::setActiveWindow(&w);
    a->setFocus();
    EXPECT_EQ(a->palette().color(QPalette::Base), Look::Focused);
    QTest::keyClick(a, Qt::Key_Return);
    EXPECT_TRUE(b->hasFocus());
    EXPECT_EQ(b->palette().color(QPalette::Base), Look::Focused); // read-only too
    EXPECT_EQ(a->palette().color(QPalette::Base), Look::Unfocused);

    grid->setFocus();
    grid->setCurrentIndex(m.index(2, 0));
    auto wheel = [&](int delta) {
        QWheelEvent e(QPointF(5, 5), grid->mapToGlobal(QPointF(5, 5)), {}, QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(grid->viewport(), &e);
    };
    {
        Look::WheelAsArrows holder;
        wheel(120);
        EXPECT_EQ(grid->currentIndex().row(), 1);
        wheel(-120);
        wheel(-120);
        EXPECT_EQ(grid->currentIndex().row(), 3);
    }
    wheel(-120); // no holder: the wheel scrolls as usual
    EXPECT_EQ(grid->currentIndex().row(), 3);
}

// A text the program put into an edit (a proposed "0", a code loaded with a row) is selected
// when the edit is entered, by the mouse as by the keyboard, so that typing replaces it; a text
// the user typed keeps the cursor where the click puts it.
TEST(Look, EnteringAProposedTextSelectsIt) {
    QWidget w;
    auto* zero = new QLineEdit(&w);
    auto* code = new QLineEdit(&w);
    auto* typed = new QLineEdit(&w);
    auto* lay = new QVBoxLayout(&w);
    for (QLineEdit* e : {zero, code, typed})
        lay->addWidget(e);
    Look::applyInputHabits(&w);
    w.show();
    QApplication::setActiveWindow(&w);
    zero->setText(u"0"_s);
    code->setText(u"JOB-0"_s);
    typed->setFocus();
    QTest::keyClicks(typed, u"abc"_s);

    struct Case {
        QLineEdit* edit;
        QString keys, result;
    } cases[] = {{zero, u"10"_s, u"10"_s}, {code, u"JOB-3"_s, u"JOB-3"_s}, {typed, u"d"_s, u"abcd"_s}};
    for (const Case& c : cases) {
        const QPoint end(c.edit->width() - 4, c.edit->height() / 2); // right of the text
        QTest::mouseClick(c.edit, Qt::LeftButton, {}, end);
        ASSERT_TRUE(TestSupport::settle()); // the selection follows the click from the event loop
        QTest::keyClicks(c.edit, c.keys);
        EXPECT_EQ(c.edit->text(), c.result);
    }
}

// A disabled input that shows a value (the previous reading, the log's work name) reads in black
// as other text, not in the toolkit's pale grey, whatever its focus colours did to its palette.
TEST(Look, DisabledInputsShowTheirValueInBlack) {
    QWidget w;
    auto* edit = new QLineEdit(u"1,234"_s, &w);
    auto* combo = new QComboBox(&w);
    combo->setEditable(true);
    combo->setEditText(u"전기공사"_s);
    Look::applyInputHabits(&w);
    edit->setEnabled(false);
    combo->setEnabled(false);
    Look::paintFocus(edit, false);
    Look::paintFocus(combo, false);
    EXPECT_EQ(edit->palette().color(QPalette::Disabled, QPalette::Text), QColor(Qt::black));
    EXPECT_EQ(combo->lineEdit()->palette().color(QPalette::Disabled, QPalette::Text), QColor(Qt::black));
    EXPECT_EQ(combo->palette().color(QPalette::Disabled, QPalette::ButtonText), QColor(Qt::black));
}

TEST(MaskEdit, BlankTextKeepsTheLiterals) {
    MaskEdit d(MaskEdit::Date);
    EXPECT_EQ(d.maskText(), u"    -  -  "_s);
    EXPECT_TRUE(d.isBlank());
    d.setMaskText(u"2024-03-01"_s);
    EXPECT_EQ(d.maskText(), u"2024-03-01"_s);
    EXPECT_EQ(d.date(), QDate(2024, 3, 1));
    d.setMaskText(u"2024-02-30"_s);
    EXPECT_FALSE(d.date().isValid());
    d.clear();
    EXPECT_EQ(d.maskText(), u"    -  -  "_s);
    EXPECT_EQ(MaskEdit(MaskEdit::Time).maskText(), u"  :  "_s);
}

// What a screen's change handler learns of each completed date: a day typed over a day starts
// the inputs over; a date that is no day does not, nor the days put in its place (today filled
// into the emptied edit, then the user's own day), nor a return to the day the edit held; after
// that, days start over again.
TEST(MaskEdit, TheDaysAfterARefusedDateKeepTheInputs) {
    MaskEdit d(MaskEdit::Date);
    Dialogs::install(std::make_unique<Dialogs::ScriptedDialogs>());
    QList<bool> starts;
    QObject::connect(&d, &QLineEdit::textChanged, [&] {
        if (d.isComplete())
            starts << d.startsNewDay();
    });
    d.setMaskText(u"2024-03-01"_s);
    d.setMaskText(u"2024-03-02"_s);
    d.setMaskText(u"1234-56-78"_s);
    EXPECT_TRUE(d.refuseWrongDate(u"작성일자가 잘못입력 되었습니다."_s));
    d.setMaskText(u"2024-03-05"_s); // corrected
    d.setMaskText(u"2024-03-06"_s);
    EXPECT_EQ(starts, (QList<bool>{true, true, false, false, true}));

    starts.clear();
    d.clearRefused();               // the save refused the date
    d.fillBlank(u"2024-03-07"_s);   // entering it: today
    d.fillBlank(u"2024-03-08"_s);   // not blank: nothing
    d.setMaskText(u"2024-03-09"_s); // the user's day
    d.setMaskText(u"2024-03-10"_s);
    EXPECT_EQ(starts, (QList<bool>{false, false, true}));
    EXPECT_EQ(d.maskText(), u"2024-03-10"_s);

    starts.clear();
    d.keepRefused(); // refused and kept to be corrected
    d.setMaskText(u"2024-03-11"_s);
    d.clear();
    d.fillBlank(u"2024-03-12"_s); // today filled in starts nothing over
    d.setMaskText(u"2024-03-13"_s);
    d.clear();
    d.setMaskText(u"2024-03-13"_s); // back to the day it held
    d.setMaskText(u"2024-03-12"_s);
    EXPECT_EQ(starts, (QList<bool>{false, false, true, false, true}));
    Dialogs::install(nullptr);
}

// The edit's own menu item with Qt's text `item` (as translated for the program), chosen.
void chooseFromMenu(QLineEdit& edit, const char* item) {
    const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    const QString text = QCoreApplication::translate("QLineEdit", item);
    for (QAction* a : menu->actions())
        if (!a->isSeparator() && a->text().section(u'\t', 0, 0) == text) {
            ASSERT_TRUE(a->isEnabled()) << item;
            a->trigger();
            return;
        }
    ADD_FAILURE() << "no menu item " << item;
}

// A date emptied by the user, whatever the road (a letter over the selected date, which the mask
// drops, Delete, Backspace, the menu's 삭제 and 잘라내기, a letter composed by the Korean input
// method over it), is no new day when it is entered again: today filled in and the user's day
// after it keep the inputs; the day after that starts over.
TEST(MaskEdit, ADateEmptiedByTheUserKeepsTheInputsThroughTheDaysPutBack) {
    const std::pair<const char*, std::function<void(MaskEdit&)>> roads[] = {
        {"a letter", [](MaskEdit& d) { QTest::keyClick(&d, Qt::Key_A); }},
        {"Delete", [](MaskEdit& d) { QTest::keyClick(&d, Qt::Key_Delete); }},
        {"Backspace", [](MaskEdit& d) { QTest::keyClick(&d, Qt::Key_Backspace); }},
        {"the menu's 삭제", [](MaskEdit& d) { chooseFromMenu(d, "Delete"); }},
        {"the menu's 잘라내기", [](MaskEdit& d) { chooseFromMenu(d, "Cu&t"); }},
        {"a composition",
         [](MaskEdit& d) {
             QInputMethodEvent composing(u"ㅁ"_s, {});
             QApplication::sendEvent(&d, &composing);
             QInputMethodEvent committed;
             committed.setCommitString(u"ㅁ"_s);
             QApplication::sendEvent(&d, &committed);
         }},
    };
    for (const auto& [road, empty] : roads) {
        SCOPED_TRACE(road);
        MaskEdit d(MaskEdit::Date);
        QList<bool> starts;
        QObject::connect(&d, &QLineEdit::textChanged, [&] {
            if (d.isComplete())
                starts << d.startsNewDay();
        });
        d.setMaskText(u"2026-11-30"_s);
        d.selectAll();
        empty(d);
        EXPECT_TRUE(d.isBlank());
        d.fillBlank(u"2026-12-16"_s);
        for (const QString& day : {u"20261201"_s, u"20261202"_s}) {
            d.home(false);
            QTest::keyClicks(&d, day);
        }
        EXPECT_EQ(d.maskText(), u"2026-12-02"_s);
        EXPECT_EQ(starts, (QList<bool>{true, false, false, true}));
    }
}

// A date typed over a date is told once it is whole: when the last position is typed, on Enter,
// or on leaving; the texts passed through on the way ("2026-11-39") reach no change handler, so
// no box interrupts the typing and no key is lost.
TEST(MaskEdit, ADateTypedOverADateIsToldWhenWhole) {
    Dialogs::install(std::make_unique<Dialogs::ScriptedDialogs>());
    struct Case {
        const char* typed;
        int from;          // the cursor position typing starts at
        bool enter;        // Enter pressed after typing
        const char* told;  // the texts told after the first, joined by "|"
    };
    const Case cases[] = {
        {"20261209", 0, false, "2026-12-09"},
        {"09", 8, false, "2026-11-09"},
        {"12", 5, false, ""},          // the cursor stands before the day: nothing yet
        {"12", 5, true, "2026-12-30"}, // Enter tells it
        {"1239", 5, false, "2026-12-39"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        MaskEdit d(MaskEdit::Date);
        d.setMaskText(u"2026-11-30"_s);
        QStringList told;
        int boxes = 0;
        QObject::connect(&d, &QLineEdit::textChanged, [&] {
            told << d.maskText();
            if (d.refuseWrongDate(u"작성일자가 잘못입력 되었습니다."_s))
                ++boxes;
        });
        d.setCursorPosition(c.from);
        QTest::keyClicks(&d, QString::fromLatin1(c.typed));
        if (c.enter)
            QTest::keyClick(&d, Qt::Key_Return);
        EXPECT_EQ(told.join(u'|'), QString::fromLatin1(c.told));
        EXPECT_EQ(boxes, QString::fromLatin1(c.told).endsWith(u"39"_s) ? 1 : 0);
    }
    Dialogs::install(nullptr);
}

QImage face(TGradRoundBtn& b) {
    QImage img(b.size(), QImage::Format_RGB32);
    img.fill(Qt::black);
    QPainter p(&img);
    b.paintFace(p);
    return img;
}

TEST(GradRoundBtn, PropertiesAndPressedLook) {
    TGradRoundBtn b;
    b.resize(60, 30);
    EXPECT_EQ(b.RoundDegree(), 3);
    for (int bad : {11, -1}) {
        b.setRoundDegree(bad);
        EXPECT_EQ(b.RoundDegree(), 3);
    }
    b.setGradType(TGradRoundBtn::gtHorz);
    EXPECT_EQ(b.GradType(), TGradRoundBtn::gtVert);
    b.setBeginColor(QColor(200, 0, 0));
    b.setEndColor(QColor(0, 0, 200));
    QImage normal = face(b);
    EXPECT_NE(normal.pixelColor(30, 5), normal.pixelColor(30, 25)); // a vertical gradient
    EXPECT_EQ(normal.pixelColor(20, 1), QColor(255, 255, 255));      // highlight line
    QTest::mousePress(&b, Qt::LeftButton, {}, QPoint(30, 15));
    EXPECT_TRUE(b.isPressed());
    QImage pressed = face(b);
    EXPECT_EQ(pressed.pixelColor(30, 5), QColor(200, 0, 0));
    EXPECT_EQ(pressed.pixelColor(30, 25), QColor(200, 0, 0));
    EXPECT_EQ(pressed.pixelColor(20, 1), QColor(200, 0, 0)); // no highlight while pressed
    int clicks = 0;
    QObject::connect(&b, &TGradRoundBtn::clicked, [&] { ++clicks; });
    QTest::mouseRelease(&b, Qt::LeftButton, {}, QPoint(30, 15));
    EXPECT_FALSE(b.isPressed());
    EXPECT_EQ(clicks, 1);
}

// A screen with an approval page, opened by class name.
class TApprovalDemo_F : public QWidget {
    Q_OBJECT
public:
    TApprovalDemo_F() {
        auto* t = new QTabWidget(this);
        t->setObjectName(u"PAGECONTROL1"_s);
        for (const QString& s : {u"등록"_s, u"조회"_s, u"전자결재/인쇄"_s})
            t->addTab(new QWidget, s);
    }
};
const Screens::Registrar<TApprovalDemo_F> approvalRegistrar(Screens::WindowKind::OwnWindow);

class THiddenDemo_F : public QWidget {
    Q_OBJECT
};
const Screens::Registrar<THiddenDemo_F> hiddenRegistrar(Screens::WindowKind::StayOnTop, Screens::Closing::Hide);

TEST(ScreensPages, ApprovalOpenerSelectsThePageOpenOrNot) {
    QWidget* w = Screens::showPage(u"TApprovalDemo_F"_s, 2);
    ASSERT_NE(w, nullptr);
    auto* tabs = w->findChild<QTabWidget*>();
    EXPECT_EQ(tabs->currentIndex(), 2);
    tabs->setCurrentIndex(0);
    EXPECT_EQ(Screens::showPage(u"TApprovalDemo_F"_s, 2), w);
    EXPECT_EQ(tabs->currentIndex(), 2);
    EXPECT_FALSE(Screens::selectPage(w, 7));

    QWidget* h = Screens::showOrCreate(u"THiddenDemo_F"_s);
    EXPECT_TRUE(h->windowFlags() & Qt::WindowStaysOnTopHint);
    h->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Screens::find(u"THiddenDemo_F"_s), h); // hidden, not destroyed
    EXPECT_EQ(Screens::showOrCreate(u"THiddenDemo_F"_s), h);
    Screens::closeAll();
}

// A transaction screen keyed by a date and the day's sequence number.
const RegistrationDecl& dayDecl() {
    static const RegistrationDecl d = [] {
        RegistrationDecl r;
        r.caption = u"일자별 등록"_s;
        r.table = u"TX_DAYSEQ"_s;
        r.tableLabel = u"일자정보"_s;
        r.key = Reg::DateSeq;
        r.fields = {{"ED_DATE", "IN_DATE", u"일자"_s, 10, Reg::Date, u"일자"_s},
                    {"ED_SEQ", "IN_SEQ", u"순번"_s, 5, Reg::Number, u"순번"_s},
                    {"ED_QTY", "IN_QTY", u"수량"_s, 12, Reg::Number, {}},
                    {"ED_NOTE", "NOTE", u"내용"_s, 20, Reg::Korean, {}}};
        r.grid = {{u"일자"_s, "IN_DATE"}, {u"순번"_s, "IN_SEQ"}, {u"수량"_s, "IN_QTY", 80, 10, true}, {u"내용"_s, "NOTE"}};
        r.sort = {{u"일자"_s, "IN_DATE"}};
        return r;
    }();
    return d;
}
class TDaySeqDemo_F : public RegistrationScreen {
    Q_OBJECT
public:
    TDaySeqDemo_F() : RegistrationScreen(dayDecl()) {}
};
const Screens::Registrar<TDaySeqDemo_F> daySeqRegistrar(Screens::WindowKind::OwnWindow);

class DaySequence : public ZovekFixture {
protected:
    void TearDown() override {
        Screens::closeAll();
        ZovekFixture::TearDown();
    }
};

TEST_F(DaySequence, NextSequenceIsTheDaysHighestPlusOne) {
    exec(u"CREATE TABLE TX_DAYSEQ (IN_DATE DATE NOT NULL, IN_SEQ INTEGER NOT NULL, IN_QTY NUMERIC(12,2), "
         "NOTE VARCHAR(20), CHN_DT VARCHAR(20), CHN_ID VARCHAR(20), PRIMARY KEY (IN_DATE, IN_SEQ))"_s);
    exec(u"INSERT INTO TX_DAYSEQ (IN_DATE, IN_SEQ) VALUES ('2024-03-01', 1)"_s);
    exec(u"INSERT INTO TX_DAYSEQ (IN_DATE, IN_SEQ) VALUES ('2024-03-01', 5)"_s);
    auto* s = Screens::showOrCreate<TDaySeqDemo_F>();
    ASSERT_NE(s, nullptr);
    EXPECT_GE(s->minimumWidth(), 800);
    EXPECT_EQ(s->pages()->tabPosition(), QTabWidget::South);
    s->spAPPENDClick(1);
    auto* date = qobject_cast<MaskEdit*>(s->edit(0));
    EXPECT_EQ(date->date(), QDate::currentDate());
    EXPECT_EQ(s->edit(1)->text(), u"1"_s);
    date->setMaskText(u"2024-03-01"_s);
    s->LoadNextSeqNo();
    EXPECT_EQ(s->edit(1)->text(), u"6"_s); // MAX + 1, not a count
    s->edit(2)->setText(u"12x"_s);
    s->BtnSAVEClick();
    EXPECT_EQ(rowCount(u"SELECT * FROM TX_DAYSEQ"_s), 2); // a bad number is refused
    s->edit(2)->setText(u"1234.5"_s);
    s->edit(3)->setText(u"점검'%"_s);
    s->BtnSAVEClick();
    EXPECT_EQ(scalar(u"SELECT NOTE FROM TX_DAYSEQ WHERE IN_DATE = '2024-03-01' AND IN_SEQ = 6"_s).toString(), u"점검'%"_s);
    EXPECT_EQ(s->edit(1)->text(), u"1"_s); // inputs cleared, today's proposal again

    s->spAPPENDClick(2);
    date->setMaskText(u"2024-03-01"_s);
    s->edit(1)->setText(u"6"_s);
    EXPECT_EQ(s->edit(3)->text(), u"점검'%"_s);
    EXPECT_TRUE(s->findChild<QPushButton*>(u"BtnSAVE"_s)->isEnabled());
}

using ColumnFit = ZovekFixture;

QList<int> columnWidths(const QTableView& grid) {
    QList<int> widths;
    for (int c = 0; c < grid.model()->columnCount(); ++c)
        widths << grid.columnWidth(c);
    return widths;
}

// A list's grid as the screens set it up, shown.
void showList(QTableView& grid, QSqlQueryModel& model) {
    grid.setModel(&model);
    Look::setupGrid(&grid);
    grid.resize(600, 300);
    grid.show();
}

// The grid's fit gives the widths Qt's measure of every cell gives.
void expectFitAsEveryCell(QTableView& grid) {
    Look::fitColumns(&grid);
    const QList<int> fitted = columnWidths(grid);
    grid.resizeColumnsToContents();
    EXPECT_EQ(fitted, columnWidths(grid));
}

// Measuring each distinct value of a column once fits the columns exactly as measuring every
// cell does: repeated and unique values, dates and times, integers of every width, empty cells,
// formatted numbers, Korean and mixed scripts, with more rows than the view measures, in the
// usual and a larger font; on a query list and on a list read as it is shown, its rows past the
// first page still being read while the fit measures them.
TEST_F(ColumnFit, DistinctValuesFitAsEveryCell) {
    exec(u"CREATE TABLE TX_FIT (CODE VARCHAR(30), IN_DAY DATE, FLAG VARCHAR(1), AMOUNT NUMERIC(12,2), NOTE VARCHAR(40), "
         "SMALL SMALLINT, QTY INTEGER, BIG BIGINT, STAMPED TIMESTAMP, MIXED VARCHAR(30))"_s);
    exec(uR"(EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 1200) DO BEGIN
             INSERT INTO TX_FIT VALUES ('A' || LPAD(:I, 6, '0') || IIF(MOD(:I, 97) = 0, '-가나다라', ''),
                                        DATEADD(MOD(:I, 40) DAY TO DATE '2024-01-01'), IIF(MOD(:I, 3) = 0, NULL, 'Y'),
                                        MOD(:I, 7) * 1234567.5, IIF(MOD(:I, 5) = 0, NULL, '메모 ' || MOD(:I, 11)),
                                        MOD(:I, 300) * IIF(MOD(:I, 2) = 0, 1, -1), IIF(MOD(:I, 4) = 0, NULL, MOD(:I, 1000) * MOD(:I, 1000) - 5000),
                                        CAST(:I AS BIGINT) * 1000000007 - 600000000000,
                                        DATEADD(:I * 37 MINUTE TO TIMESTAMP '2024-01-01 08:00:00'),
                                        IIF(MOD(:I, 2) = 0, '검수 ' || :I || '-B', 'Wq' || MOD(:I, 50) || ' 완료'));
             I = I + 1; END
             INSERT INTO TX_FIT (CODE, NOTE, QTY) VALUES ('Z', '마지막 줄의 아주 긴 메모는 측정되지 않는다', 999999999);
             END)"_s);
    const QString sql = u"SELECT CODE, IN_DAY, FLAG, AMOUNT, NOTE, SMALL, QTY, BIG, STAMPED, MIXED FROM TX_FIT"_s;
    for (const bool shownAsRead : {false, true})
        for (int larger : {0, 7}) {
            SCOPED_TRACE(larger);
            SCOPED_TRACE(shownAsRead ? "read as shown" : "query list");
            QList<int> widths[2];
            for (int fitted = 0; fitted < 2; ++fitted) {
                ListModel shown;
                shown.setWindow(100, 64);
                QSqlQueryModel plain;
                QSqlQueryModel& model = shownAsRead ? shown : plain;
                ASSERT_TRUE(OpenListModel(&model, sql, {},
                                          {u"코드"_s, u"일자"_s, u"Y"_s, u"금액"_s, u"비고"_s, u"S"_s, u"Q"_s, u"B"_s, u"T"_s,
                                           u"M"_s}));
                QTableView grid;
                grid.setModel(&model);
                Look::setupGrid(&grid, {3, 6});
                QFont font = grid.font();
                font.setPointSize(font.pointSize() + larger);
                grid.setFont(font);
                grid.resize(600, 300);
                grid.show();
                if (fitted)
                    Look::fitColumns(&grid);
                else
                    grid.resizeColumnsToContents();
                widths[fitted] = columnWidths(grid);
            }
            EXPECT_EQ(widths[1], widths[0]);
        }
}

// A grid keeps what it measured between fits: a list opened again, another list, a larger font
// and another choice of centred columns still fit as measuring every cell does.
TEST_F(ColumnFit, KeptSizesFollowTheListAndTheFont) {
    exec(u"CREATE TABLE TX_FIT (CODE VARCHAR(30), FLAG VARCHAR(1), NOTE VARCHAR(40))"_s);
    exec(uR"(EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 300) DO BEGIN
             INSERT INTO TX_FIT VALUES ('A' || LPAD(:I, 6, '0'), IIF(MOD(:I, 3) = 0, NULL, 'Y'),
                                        IIF(MOD(:I, 2) = 0, '짧은 메모', '아주 긴 메모 ' || :I));
             I = I + 1; END END)"_s);
    QSqlQueryModel model;
    QTableView grid;
    showList(grid, model);
    auto* delegate = qobject_cast<Look::BandDelegate*>(grid.itemDelegate());
    const struct {
        const char* step;
        QString where;
        std::function<void()> change;
    } steps[] = {
        {"first list", u""_s, [] {}},
        {"the same list again", u""_s, [] {}},
        {"fewer rows, shorter notes", u" WHERE MOD(CAST(SUBSTRING(CODE FROM 2) AS INTEGER), 2) = 0"_s, [] {}},
        {"a larger font", u""_s,
         [&] {
             QFont f = grid.font();
             f.setPointSize(f.pointSize() + 6);
             grid.setFont(f);
         }},
        {"centred columns", u""_s, [&] { delegate->setCentred({0, 2}); }},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.step);
        step.change();
        ASSERT_TRUE(OpenListModel(&model, u"SELECT CODE, FLAG, NOTE FROM TX_FIT"_s + step.where, {},
                                  {u"코드"_s, u"Y"_s, u"비고"_s}));
        expectFitAsEveryCell(grid);
    }
}

// A style that is not one of Qt's own (here one that gives every cell a least width) still fits
// as measuring every cell does: short texts first, then texts wider than the least width.
TEST_F(ColumnFit, StyleOfItsOwnMeasuresEveryValue) {
    class LeastWidth : public QProxyStyle {
    public:
        LeastWidth() : QProxyStyle(QStyleFactory::create(u"Fusion"_s)) {}
        QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                               const QWidget* widget) const override {
            QSize s = QProxyStyle::sizeFromContents(type, option, size, widget);
            if (type == CT_ItemViewItem)
                s.setWidth(std::max(s.width(), 90));
            return s;
        }
    };
    exec(u"CREATE TABLE TX_FIT (CODE VARCHAR(40))"_s);
    exec(uR"(EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 300) DO BEGIN
             INSERT INTO TX_FIT VALUES (IIF(:I < 2, 'A' || :I, '아주 긴 코드 ' || LPAD(:I, 12, '0')));
             I = I + 1; END END)"_s);
    QSqlQueryModel model;
    QTableView grid;
    LeastWidth style;
    grid.setStyle(&style);
    showList(grid, model);
    ASSERT_TRUE(OpenListModel(&model, u"SELECT CODE FROM TX_FIT"_s, {}, {u"코드"_s}));
    expectFitAsEveryCell(grid);
}

// A list with a column of its own before the query's (the model shifts the query's columns) is
// still fitted as measuring every cell does.
TEST_F(ColumnFit, InsertedColumnShiftsTheMeasuredValues) {
    exec(u"CREATE TABLE TX_FIT (CODE VARCHAR(30), NOTE VARCHAR(40))"_s);
    exec(u"INSERT INTO TX_FIT VALUES ('A', '아주 긴 메모가 들어 있는 줄')"_s);
    exec(u"INSERT INTO TX_FIT VALUES ('ABCDEFGHIJKLMNOP', '짧음')"_s);
    QSqlQueryModel model;
    QTableView grid;
    showList(grid, model);
    ASSERT_TRUE(OpenListModel(&model, u"SELECT CODE, NOTE FROM TX_FIT"_s, {}, {u"코드"_s, u"비고"_s}));
    ASSERT_TRUE(model.insertColumn(0));
    expectFitAsEveryCell(grid);
}

} // namespace

#include "FrameworkTest.moc"
