// What reaches the processing screen from outside: the unprocessed-work search, the
// material-usage screen (a stand-in registered here), and a second workstation on the server.
#include "ProcessingTesting.h"
#include "common/OtherStation.h"
#include "support/ServerDatabase.h"
#include "workorders/DLYSCH_CD.h"

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

using ProcessingLinks = ProcessingFixture;

QStringList dates(const QSqlQueryModel* rows) {
    QStringList out;
    for (int r = 0; r < rows->rowCount(); ++r)
        out << rows->index(r, 0).data().toDate().toString(u"MM-dd"_s);
    return out;
}

TEST_F(ProcessingLinks, SearchListsThePendingOrdersOfEveryDayAndHandsOverADay) {
    order(Day.addDays(-10), 1, u"09:00"_s);
    exec(u"UPDATE TF_WK_INOUT SET RPI_CODE = 'RPI-2'"_s); // 관리팀
    order(Day, 2, u"10:00"_s);
    order(Day.addDays(-3), 1, u"08:00"_s);
    order(Day, 1, u"09:00"_s, u"완료"_s, u"0"_s);
    order(Day, 3, u"10:30"_s, u"미처리"_s, u"DLY-9"_s); // a reason no master holds: not listed
    open();
    QTest::mouseClick(w<QToolButton>("BTN_DLYSCH"), Qt::LeftButton);
    auto* d = Screens::find<TDLYSCH_F>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), u"작업 미처리검색 프로그램"_s);
    struct Case {
        QString typed;
        QStringList dates;
        QString count;
    };
    const QList<Case> cases{{QString(), {u"02-23"_s, u"03-02"_s, u"03-05"_s}, u"3건"_s},
                            {u"시설"_s, {u"03-02"_s, u"03-05"_s}, u"2건"_s},
                            {u"관리"_s, {u"02-23"_s}, u"1건"_s},
                            {u"x'%"_s, {}, u"0건"_s},
                            {QString(), {u"02-23"_s, u"03-02"_s, u"03-05"_s}, u"3건"_s}};
    for (const Case& c : cases) {
        d->searchEdit()->setText(c.typed);
        EXPECT_EQ(dates(d->list()), c.dates) << c.typed.toStdString();
        EXPECT_EQ(d->countLabel()->text(), c.count) << c.typed.toStdString();
    }
    EXPECT_EQ(d->list()->headerData(1, Qt::Horizontal).toString(), u"접수부서"_s);
    EXPECT_TRUE(dialogs().messages().isEmpty());

    // An empty list hands over nothing.
    d->searchEdit()->setText(u"없는부서"_s);
    d->BTN_INSERTClick();
    EXPECT_EQ(mask("ME_ACCP_DATE")->maskText(), u"2026-03-05"_s);

    // The earlier day's pending order waits in the processing screen's list, ready to load.
    d = qobject_cast<TDLYSCH_F*>(Screens::showOrCreate(u"TDLYSCH_F"_s));
    d->searchEdit()->setText(u"시설"_s);
    d->BTN_INSERTClick();
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(mask("ME_ACCP_DATE")->maskText(), u"2026-03-02"_s);
    EXPECT_EQ(seqs(s->pendingRows()), QStringList{u"1"_s});
    load(1, true, Day.addDays(-3));
    EXPECT_EQ(w("ED_ACCP_SEQ")->text(), u"1"_s);
    EXPECT_EQ(label("ST_RPI_NM"), u"시설팀"_s);

    // Shown again: the same dialog with its search and list; with the processing screen
    // closed, "입력" only closes it.
    EXPECT_EQ(qobject_cast<TDLYSCH_F*>(Screens::showOrCreate(u"TDLYSCH_F"_s)), d);
    EXPECT_EQ(d->searchEdit()->text(), u"시설"_s);
    EXPECT_EQ(d->list()->rowCount(), 2);
    Screens::closeScreen(s);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    d->BTN_INSERTClick();
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(Screens::find<TFWK2032_F>(), nullptr);
}

// The material-usage screen as the test's stand-in: each time it is shown it reads the order
// loaded on the processing screen, while that screen is open.
class TSGEDIT_F : public QWidget {
public:
    TSGEDIT_F() { setWindowTitle(u"자재사용내역 등록 프로그램"_s); }
    QList<LoadedWorkOrder> reads;

protected:
    void showEvent(QShowEvent* e) override {
        QWidget::showEvent(e);
        if (WorkOrderSource* source = WorkOrderSource::open())
            reads << source->loadedOrder();
    }
};

TEST_F(ProcessingLinks, MaterialUsageOpensOnlyWhereItIsBuiltIn) {
    open();
    s->show();
    EXPECT_FALSE(w<QToolButton>("SGEDIT_IN")->isEnabled());
    s->SGEDIT_INClick();
    EXPECT_EQ(Screens::find(u"TSGEDIT_F"_s), nullptr);
}

TEST_F(ProcessingLinks, MaterialUsageReadsTheLoadedOrderAndComesBackForward) {
    Screens::registerScreen(
        u"TSGEDIT_F"_s, [] { return new TSGEDIT_F; }, Screens::WindowKind::OwnWindow, Screens::Closing::Hide);
    QMdiArea area;
    Screens::setMdiArea(&area);
    order(Day, 4, u"09:00"_s);
    open();
    area.show();
    EXPECT_TRUE(w<QToolButton>("SGEDIT_IN")->isEnabled());
    load(4);
    w("ED_PART_CD")->setText(u"PART-1"_s);
    w("ED_EQJOB_CD")->setText(u"EQJOB-1"_s);
    combo("CB_PROC_MEMO")->setEditText(u"배관 교체"_s);
    QTest::mouseClick(w<QToolButton>("SGEDIT_IN"), Qt::LeftButton);
    auto* usage = dynamic_cast<TSGEDIT_F*>(Screens::find(u"TSGEDIT_F"_s));
    ASSERT_NE(usage, nullptr);
    ASSERT_EQ(usage->reads.size(), 1);
    const LoadedWorkOrder& read = usage->reads.first();
    EXPECT_EQ((QStringList{read.date, read.seq, read.partCode, read.workType, read.note}),
              (QStringList{u"2026-03-05"_s, u"4"_s, u"PART-1"_s, u"EQJOB-1"_s, u"배관 교체"_s}));
    // Visible: a second click only brings it forward; it keeps the order it was shown for.
    w("ED_PART_CD")->setText(u"PART-0"_s);
    QTest::mouseClick(w<QToolButton>("SGEDIT_IN"), Qt::LeftButton);
    EXPECT_EQ(Screens::find(u"TSGEDIT_F"_s), usage);
    EXPECT_EQ(usage->reads.size(), 1);

    // After posting it calls the processing screen back: that screen comes forward in the
    // main window, and the usage screen over it.
    QWidget* other = new QWidget;
    area.addSubWindow(other)->show();
    area.setActiveSubWindow(other->parentWidget() ? qobject_cast<QMdiSubWindow*>(other->parentWidget())
                                                  : nullptr);
    ASSERT_NE(area.activeSubWindow()->widget(), s);
    WorkOrderSource::open()->SGEDIT_INClick();
    EXPECT_EQ(area.activeSubWindow()->widget(), s);
    EXPECT_TRUE(usage->isVisible());

    // Closed: nothing is read any more.
    usage->hide();
    Screens::closeScreen(s);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(WorkOrderSource::open(), nullptr);
    usage->show();
    EXPECT_EQ(usage->reads.size(), 1);
    Screens::closeAll();
    Screens::setMdiArea(nullptr);
}

// Two workstations on the Firebird server save the same order one after the other: the last
// save wins, neither fails, and no other order changes.
class ProcessingServer : public ProcessingFixture {
protected:
    void SetUp() override {
        if (!ServerDatabase::available())
            GTEST_SKIP() << "no Firebird server (ZOVEK_TEST_SERVER)";
        m_createDM = false;
        ZovekFixture::SetUp();
        ASSERT_EQ(m_server.create(u"processing"_s, m_dm), QString());
        exec(u"INSERT INTO TF_REPIPT (RPI_CODE, RPI_NM, TEL_NO) VALUES ('RPI-1', '시설팀', '1234')"_s);
        exec(u"INSERT INTO TF_PART (PART_CD, PART_NM) VALUES ('PART-1', '전기')"_s);
        exec(u"INSERT INTO TF_EQUIP_JOB (EQJOB_CD, EQJOB_TY) VALUES ('EQJOB-1', '전기')"_s);
        Session::writeOperatorId(u"OPER1"_s);
        clock = QDateTime(Day, QTime(10, 0, 0));
        AlarmClock::setClock([this] { return clock; });
    }
    void TearDown() override {
        Screens::closeAll();
        AlarmClock::setClock({});
        m_server.drop();
        ZovekFixture::TearDown();
    }
    void process(const QString& who) {
        load(1);
        w("ED_PART_CD")->setText(u"PART-1"_s);
        w("ED_EQJOB_CD")->setText(u"EQJOB-1"_s);
        w("ED_PROC_ID")->setText(who);
        combo("CB_PROC_MEMO")->setEditText(who + u" 처리"_s);
        mask("ME_END_DT2")->setMaskText(u"11:00"_s);
    }
    ServerDatabase m_server;
};

TEST_F(ProcessingServer, LastSaveOfTheSameOrderWins) {
    order(Day, 1, u"09:00"_s);
    order(Day, 2, u"09:10"_s);
    open();
    process(u"KIM"_s);
    // Meanwhile the other workstation saves the same order.
    OtherStation other(
        u"UPDATE TF_WK_INOUT SET PROC_ID = 'LEE', PROC_MEMO = 'LEE 처리', PROC_NM = '완료', "
        "DLY_CODE = '0', END_DT = '2026-03-05 10:30' WHERE ACCP_DATE = '2026-03-05' AND ACCP_SEQ = 1"_s,
        {});
    ASSERT_EQ(other.finish(), QString());
    s->BtnSAVEClick();
    ASSERT_TRUE(dialogs().messages().isEmpty()) << lastText().toStdString();
    EXPECT_EQ(orderRow(Day, 1, {u"PROC_ID"_s, u"PROC_MEMO"_s, u"END_DT"_s}),
              (QStringList{u"KIM"_s, u"KIM 처리"_s, u"2026-03-05 11:00"_s}));
    // And the other way round: this station saved first, the other one last.
    OtherStation last(
        u"UPDATE TF_WK_INOUT SET PROC_ID = 'LEE' WHERE ACCP_DATE = '2026-03-05' AND ACCP_SEQ = 1"_s, {});
    ASSERT_EQ(last.finish(), QString());
    EXPECT_EQ(orderRow(Day, 1, {u"PROC_ID"_s}), QStringList{u"LEE"_s});
    EXPECT_EQ(orderRow(Day, 2, {u"PROC_NM"_s, u"PROC_ID"_s}), (QStringList{u"미처리"_s, u"<null>"_s}));
}

} // namespace
