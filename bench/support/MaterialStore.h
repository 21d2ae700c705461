#pragma once
// The materials store of the benchmarks: 5,000 items with their stock and 200,860 receipts and
// issues over five years from 2021-01-01, made on the server side of the engine.
#include "support/BenchSession.h"
#include "support/Quick.h"
#include "core/DM.h"

#include <QSqlQuery>
#include <QStringList>

inline const int StoreItems = Bench::sized(5000, 200);
constexpr int StoreDays = 5 * 365 + 1;
inline const int StorePerDay = Bench::sized(110, 2); // 200,860 movements

// Runs the statements in one transaction; false at the first the database refuses.
inline bool RunInOneTransaction(TDM& dm, const QStringList& statements) {
    Transaction tx;
    QSqlQuery q = dm.newQuery();
    for (const QString& sql : statements)
        if (!dm.ExecQuery(q, sql))
            return false;
    return tx.commit();
}

// With receiptsOnly every movement is a receipt (the receipt list's whole store).
inline bool FillMaterialStore(TDM& dm, bool receiptsOnly = false) {
    using namespace Qt::StringLiterals;
    const QStringList blocks{
        u"INSERT INTO TF_CUSTOM (CUST_CD, CUST_NM) VALUES ('CST0001', '대한상사')"_s,
        u"EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < %1) DO BEGIN "
        "INSERT INTO TF_RSU_ITEM (ITEM_CD, ITEM_NM, STD_GUE, UNIT, CUST_CD, EPM_YES, PRC_CNT, IN_PRICE, OUT_PRICE) "
        "VALUES ('IT' || LPAD(CAST(:I AS VARCHAR(5)), 5, '0'), '품목 ' || :I, '규격', 'EA', 'CST0001', 'Y', 'Y', 1500, 2000); "
        "INSERT INTO TF_STOCK (ITEM_CD, QTY) VALUES ('IT' || LPAD(CAST(:I AS VARCHAR(5)), 5, '0'), 50000); I = I + 1; END END"_s.arg(StoreItems),
        u"EXECUTE BLOCK AS DECLARE D INTEGER = 0; DECLARE S INTEGER; DECLARE DT DATE; BEGIN "
        "WHILE (D < %1) DO BEGIN DT = DATEADD(D DAY TO DATE '2021-01-01'); S = 1; "
        "WHILE (S <= %2) DO BEGIN "
        "INSERT INTO TF_INOUT (IOT_DATE, SEQ_NO, INOUT, CUST_CD, ITEM_CD, IOT_MEMO, IN_PRICE, IN_QTY, IN_AMT, "
        "OUT_PRICE, OUT_QTY, OUT_AMT, IOT_YEAR, IOT_MONTH) VALUES (:DT, :S, IIF(MOD(:S, 2) = 0, '출고', '입고'), "
        "'CST0001', 'IT' || LPAD(CAST(MOD(:D * 37 + :S * 11, %3) AS VARCHAR(5)), 5, '0'), '메모', "
        "IIF(MOD(:S, 2) = 0, NULL, 1500), IIF(MOD(:S, 2) = 0, NULL, 2), IIF(MOD(:S, 2) = 0, NULL, 3000), "
        "IIF(MOD(:S, 2) = 0, 2000, NULL), IIF(MOD(:S, 2) = 0, 1, NULL), IIF(MOD(:S, 2) = 0, 2000, NULL), "
        "EXTRACT(YEAR FROM :DT), LPAD(CAST(EXTRACT(MONTH FROM :DT) AS VARCHAR(2)), 2, '0')); S = S + 1; END D = D + 1; END END"_s
            .arg(StoreDays)
            .arg(StorePerDay)
            .arg(StoreItems)
            .replace(u"MOD(:S, 2) = 0"_s, receiptsOnly ? u"1 = 0"_s : u"MOD(:S, 2) = 0"_s)};
    return RunInOneTransaction(dm, blocks);
}

// The store of receipts only (the receipt list's), made once for the benchmarks that read it and
// kept while they run one after another.
struct ReceiptStore {
    std::unique_ptr<BenchSession> session;
    bool ok = false;
};

// The session over the receipt store; null, the benchmark skipped, when it could not be made.
inline BenchSession* ReceiptStoreSession(benchmark::State& state) {
    ReceiptStore& store = Bench::fixture<ReceiptStore>();
    if (!store.session) {
        store.session = std::make_unique<BenchSession>(state);
        store.ok = store.session->ready() && FillMaterialStore(*store.session->dm, true);
    }
    if (!store.ok) {
        state.SkipWithError("no store of receipts");
        return nullptr;
    }
    return store.session.get();
}
