/*
 * Changes a Firebird database's shutdown mode and reports what state a database is in. set() talks
 * to the server's service manager with hand-built parameter buffers and never attaches to the
 * database itself, so it can also act on one that refuses attachments. look() does attach, through
 * the shared inConnection(), and turns either the monitoring tables' row or the recorded
 * connection failure into a Look. Callers pair them: set a mode, then look at what came of it.
 */
#include "shell/ServerHold.h"
#include "core/EngineFailure.h"
#include "core/FbSession.h"
#include "platform/AppSettings.h"
#include "shell/BackupShared.h"

#include <QSqlDatabase>
#include <QSqlQuery>

#include <ibase.h>

using namespace Qt::StringLiterals;

namespace ServerHold {

namespace {

// Appends tag, one length byte, then the bytes: a 6-byte name becomes tag, 6, name. The value must
// not exceed 255 bytes or the length byte would wrap, so callers cut it after the UTF-8
// conversion.
void addText(QByteArray& b, char tag, const QByteArray& value) {
    b.append(tag);
    b.append(char(value.size()));
    b.append(value);
}

} // namespace

bool set(const QString& target, Mode mode, QString* words) {
    const qsizetype colon = target.indexOf(u':');
    // No colon gives -1, an empty host 0, and a drive letter such as "C:" 1; none of these names a
    // server.
    if (colon <= 1) {
        *words = u"not a server database: "_s + target;
        return false;
    }
    // Only the first colon splits: "db1:/data/a.fdb" gives "db1:service_mgr" and "/data/a.fdb".
    const QByteArray service = (target.left(colon) + u":service_mgr"_s).toUtf8();
    const QByteArray path = target.mid(colon + 1).toUtf8();
    QByteArray spb;
    spb.append(char(isc_spb_version));
    spb.append(char(isc_spb_current_version));
    addText(spb, char(isc_spb_user_name), AppSettings::value(AppSettings::DbUser).toUtf8().left(255));
    addText(spb, char(isc_spb_password), AppSettings::value(AppSettings::DbPassword).toUtf8().left(255));
    QByteArray request;
    request.append(char(isc_action_svc_properties));
    request.append(char(isc_spb_dbname));
    // The path's length takes two bytes, low byte first: 300 is sent as 0x2C, 0x01.
    request.append(char(path.size() & 0xff));
    request.append(char((path.size() >> 8) & 0xff));
    request.append(path);
    // OneIn and Single both end in single mode but come from opposite sides: OneIn loosens a full
    // shutdown, Single tightens an open database.
    if (mode == Mode::Online || mode == Mode::OneIn) {
        request.append(char(isc_spb_prp_online_mode));
        request.append(char(mode == Mode::Online ? isc_spb_prp_sm_normal : isc_spb_prp_sm_single));
    } else {
        request.append(char(isc_spb_prp_shutdown_mode));
        request.append(char(mode == Mode::Full ? isc_spb_prp_sm_full : isc_spb_prp_sm_single));
        // Refused at once when anyone else is attached: nobody's work is cut off.
        request.append(char(isc_spb_prp_attachments_shutdown));
        request.append(QByteArray(4, '\0'));
    }
    ISC_STATUS_ARRAY status{};
    isc_svc_handle svc = 0;
    if (isc_service_attach(status, 0, service.constData(), &svc, short(spb.size()), spb.constData())) {
        *words = FbSession::statusText(status, u"\n"_s);
        return false;
    }
    bool ok = !isc_service_start(status, &svc, nullptr, short(request.size()), request.constData());
    if (!ok)
        *words = FbSession::statusText(status, u"\n"_s);
    // The service reports what it did line by line, an empty line at its end; a failure that the
    // start did not report comes with the lines.
    const char items[] = {isc_info_svc_line};
    char buffer[1024];
    for (int lines = 0; ok && lines < 1000; ++lines) {
        if (isc_service_query(status, &svc, nullptr, 0, nullptr, sizeof items, items, sizeof buffer,
                              buffer)) {
            *words = FbSession::statusText(status, u"\n"_s);
            ok = false;
            break;
        }
        // A reply is the item byte, a two-byte length and the text; length 0 is the empty closing
        // line.
        if (buffer[0] != isc_info_svc_line || isc_vax_integer(buffer + 1, 2) == 0)
            break;
    }
    ISC_STATUS_ARRAY ignored{};
    isc_service_detach(ignored, &svc);
    return ok;
}

Look look(const QString& target) {
    Look l;
    // Clears the earlier failure, so that what the failure callback reads belongs to this attempt.
    FbSession::clearLastFailure();
    const bool read = DatabaseBackup::Shared::inConnection(
        target,
        [&l](QSqlDatabase& db) {
            QSqlQuery q(db);
            if (!q.exec(
                    u"SELECT MON$SHUTDOWN_MODE, CAST(MON$CREATION_DATE AS VARCHAR(30)), "
                    u"(SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION "
                    u"AND MON$SYSTEM_FLAG = 0) FROM MON$DATABASE"_s) ||
                !q.next())
                return false;
            l.shutdownMode = q.value(0).toInt();
            l.created = q.value(1).toString().trimmed();
            l.others = q.value(2).toInt();
            q.finish();
            l.programTables = DatabaseBackup::Shared::holdsProgramTables(db);
            return true;
        },
        [&l](QSqlDatabase&) {
            const EngineFailure::Failure told = FbSession::lastFailureTold();
            l.words = FbSession::lastFailureText();
            using K = EngineFailure::Kind;
            l.state = told.kind == K::ShutDown ? Look::State::Refused : Look::State::Unreachable;
            // Worked out by exclusion: a kind not listed here counts as the database's own fault,
            // and readyAtStart() then goes on to offer the kept backup.
            l.databaseFault = told.kind != K::ShutDown && told.kind != K::ConnectionLost &&
                              told.kind != K::LoginRefused && told.kind != K::PasswordUnreadable &&
                              told.kind != K::UserNameUnreadable && told.kind != K::Cancelled;
        });
    // Without a successful read, the state is what the failure callback set, or the initial
    // Unreachable.
    if (read)
        l.state = l.shutdownMode == 0 ? Look::State::Online : Look::State::Shut;
    return l;
}

} // namespace ServerHold
