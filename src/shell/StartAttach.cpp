/*
 * Attaches to a database on a worker thread, runs one query there and keeps the result for the
 * owner. Both sides meet in one Shared block, guarded by its mutex and signalled through one
 * condition variable. The worker publishes its outcome first; after a whole look it then waits for
 * release() or handOver(), while after a refusal it cleans up at once. Both of those calls join
 * the thread, so whichever completes first settles the connection's fate and a later one finds
 * nothing to join.
 */
#include "shell/StartAttach.h"
#include "core/FbSession.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QThread>

#include <atomic>
#include <condition_variable>
#include <mutex>

using namespace Qt::StringLiterals;

struct StartAttach::Shared {
    std::mutex mutex;
    std::condition_variable changed;
    bool looked = false;
    bool released = false;
    QThread* handTo = nullptr; // the thread the open connection goes to instead of closing
    bool handed = false;
    Outcome outcome;
};

namespace {

// The refusal the client library reported last, with the driver's words where it kept none.
StartAttach::Outcome refusal(StartAttach::Outcome::Step step, const QString& driverText) {
    StartAttach::Outcome o;
    o.step = step;
    o.told = FbSession::lastFailureTold();
    o.words = FbSession::lastFailureText();
    if (o.words.isEmpty())
        o.words = driverText;
    if (o.told.kind == EngineFailure::Kind::None)
        o.told = step == StartAttach::Outcome::Step::AttachRefused ? EngineFailure::classifyOpening(nullptr, o.words)
                                                                   : EngineFailure::classify(o.words);
    return o;
}

void look(StartAttach::Outcome& o, const QString& name, const QString& target, const QString& user,
          const QString& password) {
    QSqlDatabase db = QSqlDatabase::addDatabase(u"QIBASE"_s, name);
    db.setDatabaseName(target);
    db.setUserName(user);
    db.setPassword(password);
    db.setConnectOptions(u"ISC_DPB_LC_CTYPE=UTF8"_s);
    // Clears what an earlier call may have left, since refusal() prefers the stored failure to the
    // driver's text.
    FbSession::clearLastFailure();
    if (!db.open()) {
        o = refusal(StartAttach::Outcome::Step::AttachRefused, db.lastError().text());
        return;
    }
    QSqlQuery q(db);
    // Success leaves o untouched, and its default step is Whole.
    if (!q.exec(u"SELECT COUNT(*) FROM RDB$RELATIONS"_s) || !q.next())
        o = refusal(StartAttach::Outcome::Step::LookRefused, q.lastError().text());
}

} // namespace

StartAttach::StartAttach(const QString& target, const QString& user, const QString& password)
    : m_target(target), m_shared(std::make_shared<Shared>()) {
    // Numbers the connections from zovek-start-1 upwards, so two looks alive together never share
    // a name in Qt's connection registry.
    static std::atomic<int> serial{0};
    const QString name = m_name = u"zovek-start-%1"_s.arg(++serial);
    m_thread = std::thread([shared = m_shared, name, target, user, password] {
        {
            Outcome o;
            look(o, name, target, user, password);
            const bool keep = o.step == Outcome::Step::Whole;
            {
                std::unique_lock<std::mutex> lock(shared->mutex);
                shared->outcome = o;
                shared->looked = true;
                shared->changed.notify_all();
                // The predicate is tested before sleeping, so a request made before the worker
                // gets here is not lost.
                if (keep)
                    shared->changed.wait(lock, [&shared] { return shared->released || shared->handTo; });
                if (keep && shared->handTo) {
                    // The connection is the data module's from here on: its driver lives on the
                    // receiving thread, and nothing here touches it again.
                    QSqlDatabase::database(name, false).driver()->moveToThread(shared->handTo);
                    shared->handed = true;
                    shared->changed.notify_all();
                    // Returning here skips close() and removeDatabase(), so the name stays
                    // registered for the receiver.
                    return;
                }
            }
            // Passing false stops database() from reopening a connection whose attach was refused.
            QSqlDatabase::database(name, false).close();
        }
        QSqlDatabase::removeDatabase(name);
    });
}

StartAttach::~StartAttach() { release(); }

const StartAttach::Outcome& StartAttach::outcome() {
    std::unique_lock<std::mutex> lock(m_shared->mutex);
    m_shared->changed.wait(lock, [this] { return m_shared->looked; });
    // The reference can be read after the lock is gone because the worker writes the outcome once,
    // before setting looked.
    return m_shared->outcome;
}

QString StartAttach::handOver() {
    if (!m_thread.joinable() || outcome().step != Outcome::Step::Whole)
        return {};
    {
        std::unique_lock<std::mutex> lock(m_shared->mutex);
        m_shared->handTo = QThread::currentThread();
        m_shared->changed.notify_all();
    }
    m_thread.join();
    // join() has ordered the worker's write before this read, so handed needs no lock.
    return m_shared->handed ? m_name : QString();
}

void StartAttach::release() {
    if (!m_thread.joinable())
        return;
    {
        std::lock_guard<std::mutex> lock(m_shared->mutex);
        m_shared->released = true;
        m_shared->changed.notify_all();
    }
    // Joins with the mutex free, because the worker must retake it to leave its wait.
    m_thread.join();
}
