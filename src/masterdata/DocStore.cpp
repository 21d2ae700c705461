/*
 * Keeps whole files as database rows under a document code and copies them back to disk for
 * opening. Storing picks a free name and the next number for the code, then streams the file into
 * a new row inside a transaction, repeating this when another workstation got there first. Writing
 * back reads the names of all rows of the code, settles on a file name that does not clash with
 * its siblings, and streams the content to a folder named after the code. Table and column names
 * come from the profile and are put into the SQL as text, while values are bound.
 */
#include "masterdata/DocStore.h"
#include "core/Stock.h"

#include "common/base/GridModel.h"
#include "core/Conflicts.h"
#include "core/DM.h"
#include "core/SqlRoutines.h"
#include "platform/Dialogs.h"
#include "platform/NumberFormat.h"
#include "platform/Paths.h"
#include "platform/SettingsFile.h"

#include <QDir>
#include <algorithm>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSqlQuery>

namespace DocStore {
namespace {

constexpr int NameLength = 100; // ITEM_FILE_NAME holds 100 characters

// base + ext cut so that the whole fits the name column, the extension kept.
QString fitName(const QString& base, const QString& ext) {
    if (base.size() + ext.size() <= NameLength)
        return base + ext;
    // With a 120-character base and ".pdf", room is 96 and the result has 100 characters. An
    // extension of 100 or more still leaves one character of the base, followed by the extension's
    // last 99.
    const int room = std::max(1, NameLength - int(ext.size()));
    return base.left(room) + ext.right(NameLength - room);
}

// Identifiers cannot be bound as SQL parameters, so the profile's names pass through this check
// before they are joined into a statement.
QString col(const QString& name) { return CheckIdentifier(name); }

} // namespace

QString DocumentCode(const DocStoreProfile& p, const QString& dateText, const QString& masterCode) {
    // Padding to ten characters keeps the positions fixed when the date is short or empty, so
    // blanks stand in for missing digits. A master code shorter than masterCodeFrom adds nothing
    // to the code.
    const QString d = dateText.leftJustified(10, QLatin1Char(' '));
    return p.codeLetter + d.mid(2, 2) + d.mid(5, 2) + d.mid(8, 2) + masterCode.mid(p.masterCodeFrom - 1);
}

QString SizeText(qint64 bytes, quint8 mode) {
    QString text = QString::number(bytes);
    if (mode == 1) {
        // Fewer than four digits means below 1000 bytes, so even an empty file shows as 1 KB.
        if (text.size() < 4) {
            text = QStringLiteral("1KB");
        } else {
            // Divides by 1000 by placing a decimal point in the text: 2500 becomes "2.500", which
            // rounds to the even 2, and 3500 becomes 4.
            const QString thousands = text.left(text.size() - 3) + QLatin1Char('.') + text.right(3);
            text = QString::number(NumberFormat::toWhole(thousands)) + QStringLiteral("KB");
        }
    }
    return NumberFormat::format(QStringLiteral("#,##0"), NumericText(text)) + QStringLiteral(" KB");
}

QString SizeWarning(const QString& sizeText, const QString& limitText) {
    return QStringLiteral(" [주의] 현재 선택하신 파일 용량은 [") + sizeText + QStringLiteral("] 입니다. \r\n ") +
           QStringLiteral("최대용량 [") + limitText + QStringLiteral("]를 초과 하였으므로 파일 사이즈를 ") + limitText +
           QStringLiteral(" \r\n 이하로 축소하여 다시 저장하십시요.");
}

// The warning only informs; the size text is returned either way. A file of exactly `limit` bytes
// passes without it.
QString FormatFileSizeKB(const QString& fileName, quint8 mode, qint64 limit, const QString& limitText) {
    // A file that cannot be read counts as empty here; storing it reports the failure.
    const qint64 bytes = QFileInfo(fileName).isFile() ? QFileInfo(fileName).size() : 0;
    const QString text = SizeText(bytes, mode);
    if (bytes > limit)
        Dialogs::show(SizeWarning(text, limitText));
    return text;
}

QList<StoredFile> ListStoredFiles(const DocStoreProfile& p, const QString& code, bool* ok) {
    QList<StoredFile> out;
    QSqlQuery q = DM->newQuery();
    const QString sql = QStringLiteral("SELECT ") + col(p.codeColumn) + QStringLiteral(", ITEM_FILE_NAME, ITEM_SEQ, ") +
                        col(p.masterColumn) + QStringLiteral(" FROM ") + col(p.table) + QStringLiteral(" WHERE ") +
                        col(p.codeColumn) + QStringLiteral(" = ?") +
                        (p.listByName ? QStringLiteral(" ORDER BY ITEM_FILE_NAME") : QString());
    // An empty list can mean no files or a failed query; only *ok tells them apart.
    const bool good = DM->OpenQuery(q, sql, {code});
    if (ok)
        *ok = good;
    while (good && q.next())
        out << StoredFile{q.value(0).toString(), q.value(1).toString(), q.value(2).toInt(), q.value(3).toString()};
    return out;
}

QString UniqueStoredName(const DocStoreProfile& p, const QString& code, const QString& name) {
    QSet<QString> taken;
    QSqlQuery q = DM->newQuery();
    if (DM->OpenQuery(q, QStringLiteral("SELECT ITEM_FILE_NAME FROM ") + col(p.table) + QStringLiteral(" WHERE ") +
                             col(p.codeColumn) + QStringLiteral(" = ?"),
                      {code}))
        while (q.next())
            taken.insert(q.value(0).toString());
    // The extension is what follows the last dot, as the file dialogs show it.
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    // A dot in first place does not start an extension, so ".abc" is all base; "a.tar.gz" splits
    // into "a.tar" and ".gz".
    const QString base = dot > 0 ? name.left(dot) : name;
    const QString ext = dot > 0 ? name.mid(dot) : QString();
    QString candidate = fitName(base, ext);
    // With a.pdf and a_1.pdf taken, the loop ends at a_2.pdf.
    for (int n = 1; taken.contains(candidate); ++n) {
        const QString suffix = QLatin1Char('_') + QString::number(n);
        // The base is shortened before the suffix goes on, otherwise fitName would cut the suffix
        // off and a long name would yield the same candidate again. A 98-character base with
        // ".pdf" and "_1" keeps 94 characters, 100 in all.
        candidate = fitName(base.left(NameLength - int(ext.size() + suffix.size())) + suffix, ext);
    }
    return candidate;
}

int NextItemSeq(const DocStoreProfile& p, const QString& code) {
    QSqlQuery q = DM->newQuery();
    if (!DM->OpenQuery(q, QStringLiteral("SELECT MAX(ITEM_SEQ) FROM ") + col(p.table) + QStringLiteral(" WHERE ") +
                              col(p.codeColumn) + QStringLiteral(" = ?"),
                       {code}))
        throw DbError(DM->lastError());
    // MAX over no rows still returns one row, holding NULL, hence the null check. Deleting the
    // file with the highest number frees that number for the next one. A failed query throws
    // instead, since 1 is a valid answer.
    return q.next() && !q.value(0).isNull() ? q.value(0).toInt() + 1 : 1;
}

StoreResult StoreFile(const DocStoreProfile& p, const QString& code, const QString& sourcePath, const QString& inUser,
                      const QString& inDate, const QString& masterCode) {
    // r is shared by all attempts below: each one overwrites name, number and error, and ok turns
    // true only after a commit.
    StoreResult r;
    if (code.trimmed().isEmpty()) {
        r.error = p.codeLabel + ObjectParticle(p.codeLabel) + QStringLiteral(" 지정후 작업하시요...");
        return r;
    }
    // Only a plain file is stored: a pipe or a device would never end (and /dev/zero would fill
    // the row without end).
    QFile file(sourcePath);
    if (sourcePath.isEmpty() || !QFileInfo(sourcePath).isFile() || !file.open(QIODevice::ReadOnly)) {
        r.error = QStringLiteral("파일을 읽을 수 없습니다: ") + QDir::toNativeSeparators(sourcePath);
        return r;
    }
    const QString name = Paths::safeFileName(QFileInfo(sourcePath).fileName());
    if (name.isEmpty()) {
        r.error = QStringLiteral("저장할 수 없는 파일 이름입니다.");
        return r;
    }
    const QString sql = QStringLiteral("INSERT INTO ") + col(p.table) + QStringLiteral(" (") + col(p.codeColumn) +
                        QStringLiteral(", ITEM_SEQ, ITEM_FILE_NAME, ITEM_FILE_REAL, IN_USER, IN_DATE, ") +
                        col(p.masterColumn) + QStringLiteral(") VALUES (?, ?, ?, ?, ?, ?, ?)");
    // Another workstation adding to the same code at the same moment takes the number first: the
    // store is tried again with the next free name and number.
    Conflicts::Retry(
        [&] {
            Transaction t; // rolled back when it ends uncommitted
            // Name and number are worked out anew in every attempt, because the rows that won the
            // race have changed both answers.
            r.name = UniqueStoredName(p, code, name);
            r.seq = NextItemSeq(p, code);
            // An earlier attempt may have read the file to its end; without the rewind a retry
            // would store a cut or empty file. A failed rewind returns true to end the attempts,
            // leaving ok false.
            if (!file.seek(0)) {
                r.error = QStringLiteral("파일을 읽을 수 없습니다: ") + QDir::toNativeSeparators(sourcePath);
                return true;
            }
            // The file goes into the row as it is read, never whole in memory.
            if (DM->ExecWithFile(sql, {code, r.seq, r.name, QVariant(), inUser, inDate, masterCode}, 3, file) &&
                t.commit()) {
                r.ok = true;
                // Removes the message left by an attempt that lost the race.
                r.error.clear();
                return true;
            }
            r.error = DM->lastError();
            // False hands the decision to the second function, which looks at r.error to see
            // whether another attempt makes sense.
            return false;
        },
        [&] { return Conflicts::IsLostRace(r.error); });
    return r;
}

// The result depends on all rows of the code, so pass the complete list: a missing sibling could
// lead to a name that belongs to it.
QString CopyName(const QList<std::pair<int, QString>>& rows, int seq) {
    QString stored;
    for (const auto& [n, name] : rows)
        if (n == seq)
            stored = name;
    const QString mine = Paths::safeFileName(stored);
    // The rows whose copies would fall on the same name; the one stored under exactly that name
    // keeps it, else the lowest number.
    int keeper = -1;
    bool keeperClean = false;
    QSet<QString> others;
    for (const auto& [n, name] : rows) {
        const QString safe = Paths::safeFileName(name);
        if (n != seq)
            others.insert(safe);
        if (safe != mine)
            continue;
        const bool clean = name == safe;
        // A row takes over as keeper if there is none yet, if it is the first one stored under
        // exactly the safe name, or if it is equal in that respect and has a lower number. Say
        // rows 1 and 2 both reduce to a.pdf and only row 2 is stored as that: row 1 leads at
        // first, then row 2 replaces it, and row 1 becomes a_1.pdf.
        if (keeper < 0 || (clean && !keeperClean) || (clean == keeperClean && n < keeper)) {
            keeper = n;
            keeperClean = clean;
        }
    }
    if (mine.isEmpty() || keeper == seq || !others.contains(mine))
        return mine;
    const int dot = mine.lastIndexOf(QLatin1Char('.'));
    QString base = dot > 0 ? mine.left(dot) : mine;
    const QString ext = dot > 0 ? mine.mid(dot) : QString();
    // The number is added at least once and again while another row's safe name is in the way: if
    // a_1.pdf is taken too, row 1 gets a_1_1.pdf.
    do
        base += QLatin1Char('_') + QString::number(seq);
    while (others.contains(base + ext));
    return base + ext;
}

WriteStatus WriteStoredFile(const DocStoreProfile& p, const QString& code, int seq, QString* target) {
    QList<std::pair<int, QString>> rows;
    QSqlQuery names = DM->newQuery();
    if (!DM->OpenQuery(names,
                       QStringLiteral("SELECT ITEM_SEQ, ITEM_FILE_NAME FROM ") + col(p.table) +
                           QStringLiteral(" WHERE ") + col(p.codeColumn) + QStringLiteral(" = ?"),
                       {code}))
        return WriteStatus::Failed;
    // The search does not stop at the wanted row, since CopyName needs the names of its siblings
    // as well.
    bool found = false;
    while (names.next()) {
        rows.append({names.value(0).toInt(), names.value(1).toString()});
        found = found || rows.back().first == seq;
    }
    if (!found)
        return WriteStatus::Missing;
    // Both the code and the copy's name are one path component each: nothing stored can point
    // the copy outside the store's folder.
    const QString dirName = Paths::safeFileName(code);
    const QString name = CopyName(rows, seq);
    if (dirName.isEmpty() || name.isEmpty())
        return WriteStatus::Failed;
    const QString dir = QDir(p.folder()).filePath(dirName);
    if (!Paths::ensureDir(dir))
        return WriteStatus::Failed;
    const QString path = QDir(dir).filePath(name);
    // Set before the old copy is removed, so the caller can name the path when the result is
    // Locked.
    if (target)
        *target = path;
    // An old copy that cannot be removed, for instance because a program on Windows holds it open,
    // ends the call before anything is read from the database.
    if (QFileInfo::exists(path) && !QFile::remove(path))
        return WriteStatus::Locked;
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return WriteStatus::Failed;
    // The file goes from its blob straight into the copy, never whole in memory.
    const TDM::FileRead read = DM->ReadFile(QStringLiteral("SELECT ITEM_FILE_REAL FROM ") + col(p.table) +
                                                QStringLiteral(" WHERE ") + col(p.codeColumn) +
                                                QStringLiteral(" = ? AND ITEM_SEQ = ?"),
                                            {code, seq}, out);
    // Buffered data may first fail to reach the disk here, for example when it is full, so the
    // result is kept and checked along with the read.
    const bool flushed = out.flush();
    out.close();
    if (read != TDM::FileRead::Written || !flushed) {
        // Nothing stored (or no longer stored) leaves no copy; neither does a copy cut short.
        out.remove();
        // A row whose file column is NULL counts as Written although no copy remains, so *target
        // may then name a path with no file.
        if (read == TDM::FileRead::Null)
            return WriteStatus::Written;
        return read == TDM::FileRead::NoRow ? WriteStatus::Missing : WriteStatus::Failed;
    }
    // A stored file is a document: never marked executable.
    out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                       QFileDevice::ReadOther);
    return WriteStatus::Written;
}

DeleteStatus DeleteStoredFile(const DocStoreProfile& p, const QString& code, int seq) {
    QSqlQuery q = DM->newQuery();
    if (!DM->ExecQuery(q,
                       QStringLiteral("DELETE FROM ") + col(p.table) + QStringLiteral(" WHERE ") +
                           col(p.codeColumn) + QStringLiteral(" = ? AND ITEM_SEQ = ?"),
                       {code, seq}))
        return DeleteStatus::Failed;
    // A delete that matches no row is no database error; only the row count shows that the file
    // was already gone.
    return q.numRowsAffected() > 0 ? DeleteStatus::Deleted : DeleteStatus::Missing;
}

QString AddFileFolder(const DocStoreProfile& p) {
    // value(3) is the fourth line counted from zero, and gives an empty string when the file has
    // fewer lines.
    const QString net = SettingsFile::readLines(QStringLiteral("WIRNET.TXT")).value(3).trimmed();
    if (net.isEmpty())
        return {};
    QString folder = QDir::fromNativeSeparators(net);
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder + p.netSubFolder;
}

} // namespace DocStore
