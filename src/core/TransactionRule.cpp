/*
 * Turns a purpose into Firebird's transaction parameter bytes, and keeps the purpose for coming
 * transactions in per-thread variables that Reading sets and puts back.
 */
#include "core/TransactionRule.h"

#include <ibase.h>

namespace TransactionRule {

namespace {
thread_local Purpose t_purpose = Purpose::Save;
thread_local bool t_held = false;
} // namespace

std::vector<char> parameters(Purpose purpose, int lockSeconds, bool undoLog) {
    switch (purpose) {
    case Purpose::ReadOne:
        return {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed, isc_tpb_rec_version, isc_tpb_nowait};
    case Purpose::ReadSnapshot:
        return {isc_tpb_version3, isc_tpb_read, isc_tpb_concurrency, isc_tpb_nowait};
    case Purpose::Save: break;
    }
    // The value follows its length byte, 4, with the lowest byte first: 300 seconds becomes 44, 1,
    // 0, 0.
    const int s = lockSeconds;
    std::vector<char> tpb{isc_tpb_version3, isc_tpb_write, isc_tpb_concurrency, isc_tpb_wait, isc_tpb_lock_timeout, 4,
                          char(s & 0xff), char((s >> 8) & 0xff), char((s >> 16) & 0xff), char((s >> 24) & 0xff)};
    if (!undoLog)
        tpb.push_back(isc_tpb_no_auto_undo);
    return tpb;
}

Purpose forSelect(const QString& sql) {
    return sql.contains(QLatin1String("WITH LOCK"), Qt::CaseInsensitive) ? Purpose::Save : Purpose::ReadOne;
}

Reading::Reading(Purpose purpose, bool held) : m_purpose(t_purpose), m_held(t_held) {
    t_purpose = purpose;
    t_held = held;
}

// Putting back the saved pair lets Readings nest, provided they end in reverse order on the thread
// that made them.
Reading::~Reading() {
    t_purpose = m_purpose;
    t_held = m_held;
}

Purpose current() { return t_purpose; }
bool currentHeld() { return t_held; }

} // namespace TransactionRule
