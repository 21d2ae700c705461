// Every registered screen opened alone on seeded tables, left idle, then closed (or hidden, as the
// lookups registered to hide are): the program's attachment holds no transaction at either
// moment. A read that is no save ends with its rows, a list's snapshot with its last row, and what
// a read left open ends once the program is idle; a screen's lists, lookups, approval pages and
// table probes leave nothing behind.
#include "ScreenOpening.h"
#include "SeededTables.h"
#include "support/Watchdog.h"

#include "common/base/Screens.h"
#include "core/DM.h"

#include <QPointer>
#include <QSqlQuery>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

class IdleTransactions : public ScreenOpening::SweepFixture {
protected:
    void SetUp() override {
        SweepFixture::SetUp();
        SeededTables::seedEveryTable();
    }
    // The transactions of the program's attachment other than the one asking, as the engine
    // lists them, once the program is idle (lists read beside the window given the time they take,
    // however busy the machine). A screen's timer may read at any tick: what it reads ends once it
    // is idle again, so a transaction is held only when every look finds one, the loop gone quiet
    // between looks.
    int heldWhenIdle() {
        int held = 0;
        for (int look = 0; look < 20; ++look) {
            // Under the sweep's watchdog: a transaction never let go is told, not waited for.
            if (!TestSupport::untilNoTransaction(30000))
                return DM->openTransactions() * 1000;
            QSqlQuery q = DM->newQuery();
            if (!DM->OpenQuery(q, u"SELECT COUNT(*) FROM MON$TRANSACTIONS WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION "
                                  "AND MON$TRANSACTION_ID <> CURRENT_TRANSACTION"_s) ||
                !q.next())
                return -1;
            held = q.value(0).toInt();
            q = QSqlQuery();
            held += DM->openTransactions() * 1000;
            if (held == 0)
                return 0;
            TestSupport::settle(30000);
        }
        return held;
    }
    void sweep(int part, int parts) {
        TestSupport::Watchdog watchdog(60s);
        QStringList faults;
        const QStringList classes = Screens::registeredClasses();
        for (int i = part; i < classes.size(); i += parts) {
            const QString& c = classes.at(i);
            watchdog.step(u"opening "_s + c);
            QPointer<QWidget> screen = open(c);
            const int open = heldWhenIdle();
            if (open != 0)
                faults << c + u": open and idle, "_s + QString::number(open);
            watchdog.step(u"closing "_s + c);
            closeAll();
            const int closed = heldWhenIdle();
            if (closed != 0)
                faults << c + u": closed, "_s + QString::number(closed);
        }
        EXPECT_TRUE(faults.isEmpty()) << faults.join(u"\n"_s).toStdString();
    }
};

TEST_F(IdleTransactions, EveryScreenOpenIdleAndClosedHoldsNoTransaction_1) { sweep(0, 3); }
TEST_F(IdleTransactions, EveryScreenOpenIdleAndClosedHoldsNoTransaction_2) { sweep(1, 3); }
TEST_F(IdleTransactions, EveryScreenOpenIdleAndClosedHoldsNoTransaction_3) { sweep(2, 3); }

} // namespace
