#include "core/FbSession.h"
#include "core/EngineFailure.h"
#include "core/FetchedFigures.h"
#include "core/TransactionRule.h"
#include "platform/Shell.h"

#include <QtGlobal>

#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <mutex>
#include <cstring>
#include <cctype>
#include <unordered_map>
#include <vector>

namespace {

using AttachFn = ISC_STATUS (*)(ISC_STATUS*, short, const ISC_SCHAR*, isc_db_handle*, short, const ISC_SCHAR*);
using HandleFn = ISC_STATUS (*)(ISC_STATUS*, FB_API_HANDLE*);
using ExecFn = ISC_STATUS (*)(ISC_STATUS*, isc_tr_handle*, isc_stmt_handle*, unsigned short, const XSQLDA*);
using Exec2Fn = ISC_STATUS (*)(ISC_STATUS*, isc_tr_handle*, isc_stmt_handle*, unsigned short, const XSQLDA*,
                               const XSQLDA*);
using FetchFn = ISC_STATUS (*)(ISC_STATUS*, isc_stmt_handle*, unsigned short, const XSQLDA*);
using FreeFn = ISC_STATUS (*)(ISC_STATUS*, isc_stmt_handle*, unsigned short);
using PrepareFn = ISC_STATUS (*)(ISC_STATUS*, isc_tr_handle*, isc_stmt_handle*, unsigned short, const ISC_SCHAR*,
                                 unsigned short, XSQLDA*);
using DescribeFn = ISC_STATUS (*)(ISC_STATUS*, isc_stmt_handle*, unsigned short, XSQLDA*);
using InfoFn = ISC_STATUS (*)(ISC_STATUS*, isc_stmt_handle*, short, const ISC_SCHAR*, short, ISC_SCHAR*);
using CreateBlobFn = ISC_STATUS (*)(ISC_STATUS*, isc_db_handle*, isc_tr_handle*, isc_blob_handle*, ISC_QUAD*, short,
                                    const ISC_SCHAR*);
using OpenBlobFn = ISC_STATUS (*)(ISC_STATUS*, isc_db_handle*, isc_tr_handle*, isc_blob_handle*, ISC_QUAD*,
                                  ISC_USHORT, const ISC_UCHAR*);
using PutSegmentFn = ISC_STATUS (*)(ISC_STATUS*, isc_blob_handle*, unsigned short, const ISC_SCHAR*);

// The client library's own entry points: the next definition after this program's.
template <class F> F library(const char* name) {
    void* f = dlsym(RTLD_NEXT, name);
    if (!f) {
        std::fprintf(stderr, "zovek: the Firebird client library has no %s\n", name);
        std::abort();
    }
    return reinterpret_cast<F>(f);
}

struct Library {
    AttachFn attach = library<AttachFn>("isc_attach_database");
    HandleFn detach = library<HandleFn>("isc_detach_database");
    HandleFn commit = library<HandleFn>("isc_commit_transaction");
    HandleFn rollback = library<HandleFn>("isc_rollback_transaction");
    ExecFn execute = library<ExecFn>("isc_dsql_execute");
    Exec2Fn execute2 = library<Exec2Fn>("isc_dsql_execute2");
    FetchFn fetch = library<FetchFn>("isc_dsql_fetch");
    FreeFn free = library<FreeFn>("isc_dsql_free_statement");
    PrepareFn prepare = library<PrepareFn>("isc_dsql_prepare");
    DescribeFn describe = library<DescribeFn>("isc_dsql_describe");
    InfoFn info = library<InfoFn>("isc_dsql_sql_info");
    CreateBlobFn createBlob = library<CreateBlobFn>("isc_create_blob2");
    OpenBlobFn openBlob = library<OpenBlobFn>("isc_open_blob2");
    PutSegmentFn putSegment = library<PutSegmentFn>("isc_put_segment");
    HandleFn closeBlob = library<HandleFn>("isc_close_blob");
    HandleFn cancelBlob = library<HandleFn>("isc_cancel_blob");
};

const Library& lib() {
    static const Library l;
    return l;
}

// One entry of isc_start_multiple's array.
struct Teb {
    isc_db_handle* database;
    long tpbLength;
    const char* tpb;
};

// A transaction the process holds: its attachment and, for one started without parameters (the
// driver's), what the rule made it and where its starter keeps the handle.
struct Tx {
    isc_db_handle db = 0;
    bool ours = false; // started with the rule's parameters
    TransactionRule::Purpose purpose = TransactionRule::Purpose::Save;
    bool held = false;            // a read its reader ends itself
    isc_tr_handle* owner = nullptr; // the starter's variable, while the starter has not ended it
};

struct State {
    std::mutex mutex;
    std::unordered_map<isc_db_handle, QByteArray> attachments; // handle -> name as attached
    std::unordered_map<isc_tr_handle, Tx> transactions;
    // The transaction each statement last ran in, and the statements whose cursor this layer
    // closed when it ended their read (the driver's later close of it is answered here).
    std::unordered_map<isc_stmt_handle, isc_tr_handle> statementTx;
    std::unordered_map<isc_stmt_handle, bool> closedHere;
    std::unordered_map<isc_db_handle, isc_tr_handle> lastStarted; // per attachment
    // Whether a prepared statement opens a cursor (a select), as the engine said when first asked.
    std::unordered_map<isc_stmt_handle, bool> cursors;
    // What was written to a blob and not yet handed to the library, per blob being written.
    std::unordered_map<isc_blob_handle, std::vector<char>> pendingSegments;
    // What the last failed call was, told from its codes.
    EngineFailure::Failure lastFailure;
    QString lastFailureText;
    // A status the next execute or attach fails with instead of calling the library (tests);
    // with everyAttach, every attach until it is cleared, and no execute.
    std::vector<ISC_STATUS> injected;
    bool everyAttach = false;
};

State& state() {
    static State s;
    return s;
}

std::atomic<bool> g_active{false};
std::atomic<bool> g_undoLog{true};
std::atomic<quint64> g_schemaChanges{0};
std::atomic<quint64> g_prepares{0};

// Whether a statement's text changes the database's tables or views (their columns may change).
bool changesSchema(const ISC_SCHAR* sql, unsigned short length) {
    if (!sql)
        return false;
    const std::size_t n = length ? length : std::strlen(sql);
    std::size_t i = 0;
    while (i < n && std::isspace(static_cast<unsigned char>(sql[i])))
        ++i;
    const auto starts = [&](const char* word) {
        const std::size_t w = std::strlen(word);
        if (n - i < w)
            return false;
        for (std::size_t k = 0; k < w; ++k)
            if (std::toupper(static_cast<unsigned char>(sql[i + k])) != word[k])
                return false;
        return n - i == w || !std::isalnum(static_cast<unsigned char>(sql[i + w]));
    };
    return starts("CREATE") || starts("ALTER") || starts("DROP") || starts("RECREATE");
}
std::atomic<int> g_running{0}; // calls inside the library that a cancel stops

// Counts a call into the library for the life of the guard.
struct Running {
    Running() { g_running.fetch_add(1); }
    ~Running() { g_running.fetch_sub(1); }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;
};

bool cancelled(const ISC_STATUS* status) { return status && status[0] == isc_arg_gds && status[1] == isc_cancelled; }
std::atomic<int> g_lockSeconds{5};
std::atomic<int> g_lastFailure{FbSession::NoFailure};

bool failed(const ISC_STATUS* status) { return status && status[0] == isc_arg_gds && status[1] != 0; }

// Notes why a call failed, from the engine's codes (never from its words).
ISC_STATUS note(ISC_STATUS rc, const ISC_STATUS* status) {
    if (!failed(status))
        return rc;
    int why = FbSession::NoFailure;
    for (int i = 0; i < ISC_STATUS_LENGTH - 1 && status[i] != isc_arg_end;) {
        const ISC_STATUS type = status[i];
        if (type == isc_arg_gds) {
            switch (status[i + 1]) {
            case isc_lock_timeout: why |= FbSession::LockTimeout; break;
            case isc_update_conflict:
            case isc_deadlock:
            case isc_lock_conflict: why |= FbSession::UpdateConflict; break;
            case isc_unique_key_violation:
            case isc_no_dup: why |= FbSession::DuplicateKey; break;
            default: break;
            }
        }
        i += type == isc_arg_cstring ? 3 : 2;
    }
    g_lastFailure.store(why, std::memory_order_relaxed);
    const QString text = FbSession::statusText(status, QStringLiteral("\n"));
    const EngineFailure::Failure told = EngineFailure::classify(status, text);
    std::lock_guard<std::mutex> lock(state().mutex);
    state().lastFailure = told;
    state().lastFailureText = text;
    return rc;
}

// The injected status, copied into the caller's vector, when one waits for this kind of call;
// else false.
bool takeInjected(ISC_STATUS* status, bool attach) {
    std::lock_guard<std::mutex> lock(state().mutex);
    if (state().injected.empty() || (state().everyAttach && !attach))
        return false;
    const size_t n = std::min(state().injected.size(), size_t(ISC_STATUS_LENGTH - 1));
    std::copy_n(state().injected.begin(), n, status);
    status[n] = isc_arg_end;
    if (!state().everyAttach)
        state().injected.clear();
    return true;
}

// Whether the statement opens a cursor when executed: asked of the engine once per prepared text.
bool opensCursor(isc_stmt_handle stmt) {
    {
        std::lock_guard<std::mutex> lock(state().mutex);
        const auto it = state().cursors.find(stmt);
        if (it != state().cursors.end())
            return it->second;
    }
    ISC_STATUS_ARRAY status{};
    static const ISC_SCHAR item[] = {isc_info_sql_stmt_type};
    ISC_SCHAR buffer[16]{};
    if (lib().info(status, &stmt, short(sizeof item), item, short(sizeof buffer), buffer) || failed(status) ||
        buffer[0] != isc_info_sql_stmt_type)
        return true; // unknown: closed as the caller asks
    const short len = short(isc_vax_integer(buffer + 1, 2));
    const ISC_LONG type = isc_vax_integer(buffer + 3, len);
    const bool cursor = type == isc_info_sql_stmt_select || type == isc_info_sql_stmt_select_for_upd;
    std::lock_guard<std::mutex> lock(state().mutex);
    state().cursors[stmt] = cursor;
    return cursor;
}

void forgetStatement(isc_stmt_handle stmt) {
    std::lock_guard<std::mutex> lock(state().mutex);
    state().cursors.erase(stmt);
    state().statementTx.erase(stmt);
    state().closedHere.erase(stmt);
}

// Ends a read's transaction the driver still keeps: its cursors closed first (the driver's later
// close of them is answered here), the transaction committed (it changed nothing), and the
// starter's handle emptied, so that the driver's next run of the statement starts a new one and
// its later commit of this one does not reach the library. Called with the mutex not held.
bool endRead(isc_tr_handle tr) {
    std::vector<isc_stmt_handle> statements;
    isc_tr_handle* owner = nullptr;
    {
        std::lock_guard<std::mutex> lock(state().mutex);
        const auto it = state().transactions.find(tr);
        if (it == state().transactions.end() || !it->second.ours ||
            it->second.purpose == TransactionRule::Purpose::Save)
            return false;
        owner = it->second.owner;
        for (const auto& [stmt, in] : state().statementTx)
            if (in == tr)
                statements.push_back(stmt);
    }
    for (isc_stmt_handle stmt : statements) {
        ISC_STATUS_ARRAY ignored{};
        isc_stmt_handle h = stmt;
        lib().free(ignored, &h, DSQL_close);
        std::lock_guard<std::mutex> lock(state().mutex);
        state().closedHere[stmt] = true;
        state().statementTx.erase(stmt);
    }
    ISC_STATUS_ARRAY status{};
    isc_tr_handle h = tr;
    lib().commit(status, &h);
    if (failed(status)) {
        ISC_STATUS_ARRAY ignored{};
        h = tr;
        lib().rollback(ignored, &h);
    }
    std::lock_guard<std::mutex> lock(state().mutex);
    const auto it = state().transactions.find(tr);
    if (it != state().transactions.end()) {
        if (it->second.owner && *it->second.owner == tr)
            *it->second.owner = 0;
        state().transactions.erase(it);
    }
    for (auto& [db, last] : state().lastStarted)
        if (last == tr)
            last = 0;
    (void)owner;
    return true;
}

// The starter ends its transaction itself from now on (its commit or rollback came).
void ownerEnds(isc_tr_handle* tr) {
    if (!tr || !*tr)
        return;
    std::lock_guard<std::mutex> lock(state().mutex);
    const auto it = state().transactions.find(*tr);
    if (it != state().transactions.end() && it->second.owner == tr)
        it->second.owner = nullptr;
}

// The driver's call names a transaction this layer ended already: answered as done.
bool endedHere(ISC_STATUS* status, isc_tr_handle* tr) {
    if (tr && *tr)
        return false;
    status[0] = isc_arg_gds;
    status[1] = 0;
    status[2] = isc_arg_end;
    return true;
}

// The largest segment the library takes.
constexpr size_t kSegment = 65535;

// Hands the blob's held bytes to the library as one segment; the held bytes are dropped either
// way. Called with the state's mutex not held.
ISC_STATUS flushSegment(ISC_STATUS* status, isc_blob_handle* blob, std::vector<char>& held) {
    if (held.empty())
        return 0;
    const ISC_STATUS rc = lib().putSegment(status, blob, static_cast<unsigned short>(held.size()), held.data());
    held.clear();
    return rc;
}

// The bytes held for the blob, taken out of the table (empty when there are none).
std::vector<char> takePending(isc_blob_handle blob) {
    std::lock_guard<std::mutex> lock(state().mutex);
    const auto it = state().pendingSegments.find(blob);
    if (it == state().pendingSegments.end())
        return {};
    std::vector<char> held = std::move(it->second);
    state().pendingSegments.erase(it);
    return held;
}

// The statement runs in the transaction (a new run reopens a cursor this layer closed).
void ranIn(isc_stmt_handle* stmt, isc_tr_handle* tr) {
    if (!stmt || !*stmt)
        return;
    std::lock_guard<std::mutex> lock(state().mutex);
    state().closedHere.erase(*stmt);
    if (tr && *tr)
        state().statementTx[*stmt] = *tr;
}

bool closedHere(isc_stmt_handle stmt) {
    std::lock_guard<std::mutex> lock(state().mutex);
    const auto it = state().closedHere.find(stmt);
    if (it == state().closedHere.end())
        return false;
    state().closedHere.erase(it);
    return true;
}

void forget(isc_tr_handle tr) {
    std::lock_guard<std::mutex> lock(state().mutex);
    state().transactions.erase(tr);
}

} // namespace

extern "C" {

ISC_STATUS ISC_EXPORT isc_attach_database(ISC_STATUS* status, short nameLength, const ISC_SCHAR* name,
                                          isc_db_handle* db, short dpbLength, const ISC_SCHAR* dpb) {
    g_active.store(true, std::memory_order_relaxed);
    if (takeInjected(status, true)) {
        const QString text = FbSession::statusText(status, QStringLiteral("\n"));
        const EngineFailure::Failure told = EngineFailure::classifyOpening(status, text);
        std::lock_guard<std::mutex> lock(state().mutex);
        state().lastFailure = told;
        state().lastFailureText = text;
        return status[1];
    }
    const QByteArray target = nameLength > 0 ? QByteArray(name, nameLength) : QByteArray(name);
    ISC_STATUS rc = 0;
    {
        const FbSession::FileOpening opening(target);
        rc = lib().attach(status, nameLength, name, db, dpbLength, dpb);
    }
    if (failed(status)) {
        const QString text = FbSession::statusText(status, QStringLiteral("\n"));
        const EngineFailure::Failure told = EngineFailure::classifyOpening(status, text);
        std::lock_guard<std::mutex> lock(state().mutex);
        state().lastFailure = told;
        state().lastFailureText = text;
    }
    if (!failed(status) && db && *db) {
        std::lock_guard<std::mutex> lock(state().mutex);
        state().attachments[*db] = target.trimmed();
    }
    return rc;
}

ISC_STATUS ISC_EXPORT isc_detach_database(ISC_STATUS* status, isc_db_handle* db) {
    const isc_db_handle was = db ? *db : 0;
    ISC_STATUS rc = lib().detach(status, db);
    if (cancelled(status)) // a cancel meant for a statement that had just ended
        rc = lib().detach(status, db);
    if (!failed(status) && was) {
        std::lock_guard<std::mutex> lock(state().mutex);
        state().attachments.erase(was);
        state().lastStarted.erase(was);
        state().cursors.clear(); // its statements and blobs went with it
        state().pendingSegments.clear();
        for (auto it = state().statementTx.begin(); it != state().statementTx.end();) {
            const auto tx = state().transactions.find(it->second);
            it = tx == state().transactions.end() || tx->second.db == was ? state().statementTx.erase(it) : std::next(it);
        }
        for (auto it = state().transactions.begin(); it != state().transactions.end();)
            it = it->second.db == was ? state().transactions.erase(it) : std::next(it);
    }
    return rc;
}

ISC_STATUS ISC_EXPORT_VARARG isc_start_transaction(ISC_STATUS* status, isc_tr_handle* tr, short count, ...) {
    g_active.store(true, std::memory_order_relaxed);
    std::vector<Teb> tebs(count > 0 ? size_t(count) : 0);
    va_list args;
    va_start(args, count);
    for (Teb& t : tebs) {
        t.database = va_arg(args, isc_db_handle*);
        t.tpbLength = va_arg(args, int);
        t.tpb = va_arg(args, const char*);
    }
    va_end(args);
    const TransactionRule::Purpose purpose = TransactionRule::current();
    const std::vector<char> ruled = TransactionRule::parameters(
        purpose, g_lockSeconds.load(std::memory_order_relaxed), g_undoLog.load(std::memory_order_relaxed));
    bool ours = false;
    for (Teb& t : tebs) {
        if (t.tpbLength <= 0 || !t.tpb) {
            t.tpbLength = long(ruled.size());
            t.tpb = ruled.data();
            ours = true;
        }
    }
    const ISC_STATUS rc = isc_start_multiple(status, tr, count, tebs.data());
    note(rc, status);
    if (!failed(status) && tr && *tr && !tebs.empty() && tebs.front().database) {
        Tx tx;
        tx.db = *tebs.front().database;
        tx.ours = ours && tebs.size() == 1;
        tx.purpose = tx.ours ? purpose : TransactionRule::Purpose::Save;
        tx.held = tx.ours && TransactionRule::currentHeld();
        tx.owner = tx.ours ? tr : nullptr;
        std::lock_guard<std::mutex> lock(state().mutex);
        state().transactions[*tr] = tx;
        state().lastStarted[tx.db] = *tr;
    }
    return rc;
}

ISC_STATUS ISC_EXPORT isc_commit_transaction(ISC_STATUS* status, isc_tr_handle* tr) {
    if (endedHere(status, tr))
        return 0;
    ownerEnds(tr);
    const isc_tr_handle was = tr ? *tr : 0;
    const Running running;
    const ISC_STATUS rc = note(lib().commit(status, tr), status);
    // A failed commit leaves the transaction open.
    if (!failed(status))
        forget(was);
    return rc;
}

ISC_STATUS ISC_EXPORT isc_rollback_transaction(ISC_STATUS* status, isc_tr_handle* tr) {
    if (endedHere(status, tr))
        return 0;
    ownerEnds(tr);
    const isc_tr_handle was = tr ? *tr : 0;
    ISC_STATUS rc = lib().rollback(status, tr);
    if (cancelled(status)) // a cancel meant for a statement that had just ended
        rc = lib().rollback(status, tr);
    if (!failed(status))
        forget(was);
    return rc;
}

ISC_STATUS ISC_EXPORT isc_dsql_execute(ISC_STATUS* status, isc_tr_handle* tr, isc_stmt_handle* stmt,
                                       unsigned short dialect, const XSQLDA* in) {
    const Running running;
    if (takeInjected(status, false))
        return note(status[1], status);
    ranIn(stmt, tr);
    return note(lib().execute(status, tr, stmt, dialect, in), status);
}

ISC_STATUS ISC_EXPORT isc_dsql_execute2(ISC_STATUS* status, isc_tr_handle* tr, isc_stmt_handle* stmt,
                                        unsigned short dialect, const XSQLDA* in, const XSQLDA* out) {
    const Running running;
    if (takeInjected(status, false))
        return note(status[1], status);
    ranIn(stmt, tr);
    FetchedFigures::Filling figures(out);
    const ISC_STATUS rc = lib().execute2(status, tr, stmt, dialect, in, out);
    if (out && !rc && !failed(status))
        figures.filled();
    return note(rc, status);
}

// The Qt driver closes a statement's cursor before every execute, a select or not. Closing a
// statement without one makes the client library raise and catch an error and the driver read
// its message text: most of the cost of a row of an upload. A close of a statement that never
// opens a cursor answers as the library would without one to close: nothing done, no error.
ISC_STATUS ISC_EXPORT isc_dsql_free_statement(ISC_STATUS* status, isc_stmt_handle* stmt, unsigned short option) {
    if (option == DSQL_close && stmt && *stmt && (closedHere(*stmt) || !opensCursor(*stmt))) {
        status[0] = isc_arg_gds;
        status[1] = 0;
        status[2] = isc_arg_end;
        return 0;
    }
    const isc_stmt_handle was = stmt ? *stmt : 0;
    const ISC_STATUS rc = lib().free(status, stmt, option);
    if (option != DSQL_close && was)
        forgetStatement(was);
    return rc;
}

ISC_STATUS ISC_EXPORT isc_dsql_prepare(ISC_STATUS* status, isc_tr_handle* tr, isc_stmt_handle* stmt,
                                       unsigned short length, const ISC_SCHAR* sql, unsigned short dialect,
                                       XSQLDA* out) {
    if (stmt && *stmt)
        forgetStatement(*stmt); // a new text on the handle: asked anew
    g_prepares.fetch_add(1, std::memory_order_relaxed);
    if (changesSchema(sql, length))
        g_schemaChanges.fetch_add(1, std::memory_order_relaxed);
    const ISC_STATUS rc = lib().prepare(status, tr, stmt, length, sql, dialect, out);
    if (!rc && !failed(status))
        FetchedFigures::describeAsText(out);
    return rc;
}

ISC_STATUS ISC_EXPORT isc_dsql_describe(ISC_STATUS* status, isc_stmt_handle* stmt, unsigned short dialect,
                                        XSQLDA* out) {
    const ISC_STATUS rc = lib().describe(status, stmt, dialect, out);
    if (!rc && !failed(status))
        FetchedFigures::describeAsText(out);
    return rc;
}

ISC_STATUS ISC_EXPORT isc_dsql_fetch(ISC_STATUS* status, isc_stmt_handle* stmt, unsigned short dialect,
                                     const XSQLDA* out) {
    const Running running;
    FetchedFigures::Filling figures(out);
    const ISC_STATUS rc = note(lib().fetch(status, stmt, dialect, out), status);
    if (rc == 0)
        figures.filled();
    // A read's last row read: its transaction ends now, not when the driver lets the statement go.
    if (rc == 100 && stmt && *stmt) {
        isc_tr_handle tr = 0;
        {
            std::lock_guard<std::mutex> lock(state().mutex);
            const auto it = state().statementTx.find(*stmt);
            if (it != state().statementTx.end())
                tr = it->second;
        }
        if (tr)
            endRead(tr);
    }
    return rc;
}

// The Qt driver writes a blob in segments of 16 KB, and every segment is a call into the
// engine that costs about as much as writing it: a stored drawing of 50 MB took three times as
// long as in the largest segments. Segments are gathered here into ones of up to 64 KB, handed
// on as they fill and when the blob is closed; a blob whose last bytes cannot be written is
// cancelled, so that its id cannot be stored half written.
// A new blob never inherits bytes held for an earlier one that had the same handle and was left
// unclosed when its transaction ended.
ISC_STATUS ISC_EXPORT isc_create_blob2(ISC_STATUS* status, isc_db_handle* db, isc_tr_handle* tr, isc_blob_handle* blob,
                                       ISC_QUAD* id, short bpbLength, const ISC_SCHAR* bpb) {
    const ISC_STATUS rc = lib().createBlob(status, db, tr, blob, id, bpbLength, bpb);
    if (blob && *blob)
        takePending(*blob);
    return rc;
}

ISC_STATUS ISC_EXPORT isc_open_blob2(ISC_STATUS* status, isc_db_handle* db, isc_tr_handle* tr, isc_blob_handle* blob,
                                     ISC_QUAD* id, ISC_USHORT bpbLength, const ISC_UCHAR* bpb) {
    const ISC_STATUS rc = lib().openBlob(status, db, tr, blob, id, bpbLength, bpb);
    if (blob && *blob)
        takePending(*blob);
    return rc;
}

ISC_STATUS ISC_EXPORT isc_put_segment(ISC_STATUS* status, isc_blob_handle* blob, unsigned short length,
                                      const ISC_SCHAR* data) {
    if (!blob || !*blob)
        return lib().putSegment(status, blob, length, data);
    std::vector<char> held = takePending(*blob);
    if (held.size() + length > kSegment && flushSegment(status, blob, held) && failed(status))
        return status[1];
    if (held.empty() && length > kSegment / 2)
        return lib().putSegment(status, blob, length, data); // large enough as it is
    if (held.capacity() < kSegment)
        held.reserve(kSegment);
    held.insert(held.end(), data, data + length);
    {
        std::lock_guard<std::mutex> lock(state().mutex);
        state().pendingSegments[*blob] = std::move(held);
    }
    status[0] = isc_arg_gds;
    status[1] = 0;
    status[2] = isc_arg_end;
    return 0;
}

ISC_STATUS ISC_EXPORT isc_close_blob(ISC_STATUS* status, isc_blob_handle* blob) {
    std::vector<char> held = takePending(blob ? *blob : 0);
    if (flushSegment(status, blob, held) && failed(status)) {
        ISC_STATUS_ARRAY ignored{};
        lib().cancelBlob(ignored, blob);
        return status[1];
    }
    return lib().closeBlob(status, blob);
}

ISC_STATUS ISC_EXPORT isc_cancel_blob(ISC_STATUS* status, isc_blob_handle* blob) {
    takePending(blob ? *blob : 0);
    return lib().cancelBlob(status, blob);
}

} // extern "C"

namespace FbSession {

bool active() { return g_active.load(std::memory_order_relaxed); }

quint64 schemaChanges() { return g_schemaChanges.load(std::memory_order_relaxed); }

quint64 prepares() { return g_prepares.load(std::memory_order_relaxed); }

void setLockTimeoutSeconds(int seconds) {
    // The engine takes 1 to 32767 seconds.
    g_lockSeconds.store(qBound(1, seconds, 32767), std::memory_order_relaxed);
}

int lockTimeoutSeconds() { return g_lockSeconds.load(std::memory_order_relaxed); }

void setUndoLog(bool on) { g_undoLog.store(on, std::memory_order_relaxed); }

void cancelRunning() {
    if (g_running.load() == 0)
        return; // a cancel with nothing running would stop the next call instead
    std::vector<isc_db_handle> held;
    {
        std::lock_guard<std::mutex> lock(state().mutex);
        for (const auto& [handle, name] : state().attachments)
            held.push_back(handle);
    }
    for (isc_db_handle h : held) {
        ISC_STATUS_ARRAY status{};
        fb_cancel_operation(status, &h, fb_cancel_raise);
    }
}

int lastFailure() { return g_lastFailure.load(std::memory_order_relaxed); }
void clearLastFailure() {
    g_lastFailure.store(NoFailure, std::memory_order_relaxed);
    std::lock_guard<std::mutex> lock(state().mutex);
    state().lastFailure = {};
    state().lastFailureText.clear();
}

QString lastFailureText() {
    std::lock_guard<std::mutex> lock(state().mutex);
    return state().lastFailureText;
}

EngineFailure::Failure lastFailureTold() {
    std::lock_guard<std::mutex> lock(state().mutex);
    return state().lastFailure;
}

void injectFailure(const std::vector<ISC_STATUS>& status, bool everyAttach) {
    std::lock_guard<std::mutex> lock(state().mutex);
    state().injected = status;
    state().everyAttach = everyAttach && !status.empty();
}

int attachments(const QString& name) {
    const QByteArray wanted = name.trimmed().toLocal8Bit();
    std::lock_guard<std::mutex> lock(state().mutex);
    int n = 0;
    for (const auto& [handle, attached] : state().attachments)
        if (wanted.isEmpty() || attached == wanted)
            ++n;
    return n;
}

bool holds(isc_db_handle db) {
    std::lock_guard<std::mutex> lock(state().mutex);
    return db && state().attachments.count(db) > 0;
}

int transactions(isc_db_handle db) {
    std::lock_guard<std::mutex> lock(state().mutex);
    int n = 0;
    for (const auto& [tr, tx] : state().transactions)
        if (tx.db == db)
            ++n;
    return n;
}

isc_tr_handle lastStarted(isc_db_handle db) {
    std::lock_guard<std::mutex> lock(state().mutex);
    const auto it = state().lastStarted.find(db);
    return it == state().lastStarted.end() || !state().transactions.count(it->second) ? 0 : it->second;
}

int endTransactions(isc_db_handle db) {
    std::vector<isc_tr_handle> open;
    {
        std::lock_guard<std::mutex> lock(state().mutex);
        for (auto& [tr, tx] : state().transactions)
            if (tx.db == db) {
                open.push_back(tr);
                // The starter's later commit of it is answered here.
                if (tx.owner && *tx.owner == tr)
                    *tx.owner = 0;
                tx.owner = nullptr;
            }
    }
    int ended = 0;
    for (isc_tr_handle tr : open) {
        ISC_STATUS_ARRAY status{};
        isc_tr_handle h = tr;
        isc_rollback_transaction(status, &h);
        if (!failed(status)) {
            ++ended;
        } else {
            forget(tr); // a handle the library no longer knows
        }
    }
    return ended;
}

int endReads(isc_db_handle db) {
    std::vector<isc_tr_handle> reads;
    {
        std::lock_guard<std::mutex> lock(state().mutex);
        for (const auto& [tr, tx] : state().transactions)
            if (tx.db == db && tx.ours && !tx.held && tx.purpose != TransactionRule::Purpose::Save)
                reads.push_back(tr);
    }
    int ended = 0;
    for (isc_tr_handle tr : reads)
        ended += endRead(tr) ? 1 : 0;
    return ended;
}

isc_tr_handle transactionOf(isc_stmt_handle stmt) {
    std::lock_guard<std::mutex> lock(state().mutex);
    const auto it = state().statementTx.find(stmt);
    return it == state().statementTx.end() || !state().transactions.count(it->second) ? 0 : it->second;
}

int reads(isc_db_handle db) {
    std::lock_guard<std::mutex> lock(state().mutex);
    int n = 0;
    for (const auto& [tr, tx] : state().transactions)
        if (tx.db == db && tx.purpose != TransactionRule::Purpose::Save)
            ++n;
    return n;
}

bool detach(isc_db_handle db, QString* error) {
    if (!holds(db))
        return true;
    endTransactions(db);
    ISC_STATUS_ARRAY status{};
    isc_db_handle h = db;
    isc_detach_database(status, &h);
    if (!failed(status))
        return true;
    if (error)
        *error = statusText(status, QStringLiteral(" - "));
    return false;
}

QString statusText(const ISC_STATUS* status, const QString& separator) {
    QString text;
    char buf[1024];
    const ISC_STATUS* p = status;
    while (fb_interpret(buf, sizeof buf, &p)) {
        if (!text.isEmpty())
            text += separator;
        text += QString::fromLocal8Bit(buf);
    }
    return text;
}

// A server's database is named "host:path" (or "inet://host/path"); a single letter before the
// colon is a drive.
FileOpening::FileOpening(const QByteArray& target) {
    if (target.trimmed().indexOf(':') <= 1)
        m_starts = std::shared_lock<std::shared_mutex>(Shell::childStarts());
}

// The engine leaves the files it opens to be kept by the programs started here (it gives the
// opening's close-on-exec flag where the descriptor's belongs, which clears it): they are marked
// here, before any program can start.
FileOpening::~FileOpening() { Shell::closeOnExecAll(); }

} // namespace FbSession
