// Barcode lines posted as receipts through the posting driver, one after another as the user
// presses each line's button. Target: 50 postings in at most 5 s in all, no receipt screen left.
#include "support/Targets.h"
#include "common/lines/LineGrid.h"
#include "common/base/MaskEdit.h"
#include "common/base/Screens.h"
#include "common/base/Session.h"
#include "core/DM.h"
#include "materials/RSUIPT.h"
#include "platform/Dialogs.h"
#include "support/BenchEnv.h"
#include "support/MaterialStore.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QRadioButton>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int Postings = 50;

bool fillLines(TDM& dm) {
    const QStringList blocks{
        u"INSERT INTO TF_CUSTOM (CUST_CD, CUST_NM) VALUES ('CST0001', '대한상사')"_s,
        u"EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
        "INSERT INTO TF_RSU_ITEM (ITEM_CD, ITEM_NM, STD_GUE, UNIT, CUST_CD, EPM_YES, PRC_CNT, IN_PRICE, OUT_PRICE) "
        "VALUES ('IT' || :I, '품목 ' || :I, '규격', 'EA', 'CST0001', 'Y', 'Y', 1500, 2000); "
        "INSERT INTO TF_RSUIPT (RSU_DATE, RSU_SEQ, ITEM_SEQ, ITEM_CD, CUST_CD, ITEM_NM, UNIT, QTY) "
        "VALUES ('2024-03-01', 1, :I, 'IT' || :I, 'CST0001', '품목 ' || :I, 'EA', 2); I = I + 1; END END"_s.arg(Postings)};
    return RunInOneTransaction(dm, blocks);
}

void BM_BarcodePostings(benchmark::State& state) {
    BenchEnv env;
    auto scripted = std::make_unique<Dialogs::ScriptedDialogs>();
    // Keeps a plain pointer because install takes over the owning one; the failure message below
    // still reads the recorded box texts through it.
    Dialogs::ScriptedDialogs* boxes = scripted.get();
    Dialogs::install(std::move(scripted));
    TDM dm;
    if (!dm.ensureConnected() || !fillLines(dm)) {
        state.SkipWithError(dm.lastError().toStdString().c_str());
        return;
    }
    Session::writeOperatorId(u"BENCH"_s);
    auto* s = qobject_cast<TRSUIPT_F*>(Screens::showOrCreate(u"TRSUIPT_F"_s));
    // The date and customer must match the rows fillLines wrote.
    s->findChild<MaskEdit*>(u"ME_RSU_DATE"_s)->setMaskText(u"2024-03-01"_s);
    s->findChild<QLineEdit*>(u"ED_CUST_CD"_s)->setText(u"CST0001"_s);
    s->spAPPENDClick(2);
    // click() also emits clicked, which setChecked() would not, so handlers tied to either signal
    // run.
    s->findChild<QObject*>(u"Del_Exst"_s)->findChildren<QRadioButton*>().at(1)->click();
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        int posted = 0;
        // A row that fails does not stop the loop; the sum is checked only after the time is
        // taken.
        for (int row = 0; row < Postings; ++row)
            posted += s->StringGrid1MouseUp(row);
        const double seconds = double(t.elapsed()) / 1000;
        if (posted != Postings) {
            state.SkipWithError(("a posting failed: " + boxes->texts().join(u'|')).toStdString().c_str());
            return;
        }
        Bench::atMost(state, "total_s", seconds, 5);
        // A flag for whether such a screen exists, not a count of them.
        state.counters["receipt_screens_left"] = Screens::find(u"TFRM4021_F"_s) ? 1 : 0;
        if (Screens::find(u"TFRM4021_F"_s))
            state.SkipWithError("a receipt screen was left");
    }
}
// Lines are seeded once, before the timed loop, so a second iteration would press rows already
// posted.
BENCHMARK(BM_BarcodePostings)->Unit(benchmark::kSecond)->Iterations(Bench::iterations(1));

} // namespace
