/*
 * Moves pictures between files, database columns and QImage, guided by a Definition that names the
 * table, its key and its picture slots. A file is read within a size bound, proved decodable and
 * brought to the stored format by ReadPictureFile; Store then updates the matching row or inserts
 * one, inside a transaction that is retried when another station got there first. Find fetches a
 * row's bytes and Decode turns them back into an image. Table and column names pass
 * CheckIdentifier before they enter SQL text, while values are bound.
 */
#include "common/approval/PictureStore.h"

#include "core/Conflicts.h"
#include "core/DM.h"
#include "core/SqlRoutines.h"
#include "core/SupportLog.h"
#include "platform/Dialogs.h"
#include "platform/Jpeg.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QtEndian>
#include <cstdlib>

using namespace Qt::StringLiterals;

namespace PictureStore {

namespace {

// Names cannot be bound as parameters, so each one is checked before it is joined into the
// statement.
QString names(const QStringList& columns) {
    QStringList out;
    for (const QString& c : columns)
        out << CheckIdentifier(c);
    return out.join(u", "_s);
}

// The upper-case spelling wins over the one given. A column found under neither gives a null
// value, which Store treats as blank.
QVariant valueOf(const Values& values, const QString& column) {
    const auto it = values.constFind(column.toUpper());
    return it != values.cend() ? *it : values.value(column);
}

// "A = ? AND B = ?" with the values of the columns bound in order.
QString equalities(const QStringList& columns, const Values& values, QVariantList* binds,
                   const QString& glue) {
    QStringList parts;
    for (const QString& c : columns) {
        // Placeholder and bind are added together, and binds is appended to, so a caller with
        // earlier placeholders must bind those first, as update() does.
        parts << CheckIdentifier(c) + u" = ?"_s;
        *binds << valueOf(values, c);
    }
    return parts.join(glue);
}

// The 64-bit parameters keep the product exact: 70000 by 70000 is 4,900,000,000, which would
// overflow 32 bits.
bool tooManyPixels(qint64 w, qint64 h) {
    return w <= 0 || h <= 0 || w * h > MaxPixels;
}

bool readJpeg(const QByteArray& data, QImage* picture, QString* error) {
    Jpeg::Info info;
    // The size is taken from the header, so an oversized picture is refused before its pixels are
    // decoded. An unreadable header goes on to decode(), which supplies the reason.
    if (Jpeg::readInfo(data, &info) && tooManyPixels(info.width, info.height)) {
        *error = u"그림이 너무 큽니다 (%1 x %2)."_s.arg(info.width).arg(info.height);
        return false;
    }
    QString why, words;
    // why is meant for the operator's box, while words goes to the support log, even when decoding
    // succeeds.
    const QImage image = Jpeg::decode(data, {}, &why, &words);
    if (!words.isEmpty())
        SupportLog::write(u"decoding a JPEG picture"_s, words);
    if (image.isNull()) {
        *error = why.isEmpty() ? u"JPEG 파일이 아닙니다."_s : why;
        return false;
    }
    if (picture)
        *picture = image;
    return true;
}

// Whether an uncompressed bitmap file holds all the pixel rows its header announces (the
// platform's reader fills missing rows in silently).
bool bitmapComplete(const QByteArray& data) {
    // The bit count read below ends at byte 30; the compression field after it needs the 54 bytes
    // tested further down.
    if (data.size() < 30)
        return false;
    const auto* p = reinterpret_cast<const uchar*>(data.constData());
    const quint32 offset = qFromLittleEndian<quint32>(p + 10);
    const quint32 header = qFromLittleEndian<quint32>(p + 14);
    if (header < 40 || data.size() < 54)
        return true; // an old core header: left to the reader
    const qint64 width = qFromLittleEndian<qint32>(p + 18);
    // A negative height marks a bitmap stored from the top row down. It is widened before abs(),
    // as the lowest 32-bit value has no positive counterpart.
    const qint64 height = std::abs(qint64(qFromLittleEndian<qint32>(p + 22)));
    const int bits = qFromLittleEndian<quint16>(p + 28);
    const quint32 compression = qFromLittleEndian<quint32>(p + 30);
    if (compression != 0 && compression != 3)
        return true; // run-length coded: the reader checks its own runs
    // Bitmap rows are padded to four bytes: 10 pixels of 24 bits are 240 bits, and 271 / 32 * 4
    // gives 32 bytes. Ten such rows after an offset of 54 need a file of 374 bytes.
    const qint64 row = (width * bits + 31) / 32 * 4;
    return width > 0 && qint64(offset) + row * height <= data.size();
}

// Any picture Qt reads, within the size bound.
bool readOther(const QByteArray& data, const QByteArray& onlyFormat, QImage* picture, QString* error,
               QByteArray* formatRead = nullptr) {
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The format is recognised from the bytes, as a QBuffer has no file name to go by. It is
    // handed out even when the picture is refused below.
    const QByteArray format = reader.format();
    if (formatRead)
        *formatRead = format;
    // A vector picture may name files of its own to draw: the stores take pixels only.
    const bool vector = format == "svg" || format == "svgz";
    if (format.isEmpty() || vector || (!onlyFormat.isEmpty() && format != onlyFormat)) {
        *error = onlyFormat == "bmp" ? u"비트맵 그림이 아닙니다."_s : u"알 수 없는 그림 파일 형식입니다."_s;
        return false;
    }
    const QSize size = reader.size();
    if (size.isValid() && tooManyPixels(size.width(), size.height())) {
        *error = u"그림이 너무 큽니다 (%1 x %2)."_s.arg(size.width()).arg(size.height());
        return false;
    }
    // Tested before read(), which would succeed on a file that was cut short.
    if (format == "bmp" && !bitmapComplete(data)) {
        *error = u"비트맵 파일이 손상되었습니다."_s;
        return false;
    }
    QImage image;
    if (!reader.read(&image) || image.isNull()) {
        *error = UnreadableText();
        return false;
    }
    if (picture)
        *picture = image;
    return true;
}

// The primary key of the row that the lookup values name.
enum class Found { Yes, No, Error };
// Error is kept apart from No because Store answers No with an insert. When several rows match,
// the lowest key is taken, the same row Find shows.
Found findKey(const Definition& def, const Values& values, Values* key) {
    QVariantList binds;
    const QString sql = u"SELECT "_s + names(def.key) + u" FROM "_s + CheckIdentifier(def.table) +
                        u" WHERE "_s + equalities(def.lookupColumns(), values, &binds, u" AND "_s) +
                        u" ORDER BY "_s + names(def.key) + u" ROWS 1"_s;
    QSqlQuery q = DM->newQuery();
    if (!DM->OpenQuery(q, sql, binds))
        return Found::Error;
    if (!q.next())
        return Found::No;
    for (int i = 0; i < def.key.size(); ++i)
        key->insert(def.key[i].toUpper(), q.value(i));
    return Found::Yes;
}

bool update(const Definition& def, const Values& key, const Values& columns) {
    QVariantList binds;
    QStringList sets;
    // The SET values are bound before equalities() adds the key values, matching the order of the
    // question marks in the statement.
    for (auto it = columns.cbegin(); it != columns.cend(); ++it) {
        sets << CheckIdentifier(it.key()) + u" = ?"_s;
        binds << it.value();
    }
    const QString sql = u"UPDATE "_s + CheckIdentifier(def.table) + u" SET "_s + sets.join(u", "_s) +
                        u" WHERE "_s + equalities(def.key, key, &binds, u" AND "_s);
    QSqlQuery q = DM->newQuery();
    return DM->ExecQuery(q, sql, binds);
}

bool insert(const Definition& def, const Values& columns) {
    QVariantList binds;
    QStringList marks;
    // keys() below runs in the same order as this loop, so each question mark lines up with its
    // column.
    for (auto it = columns.cbegin(); it != columns.cend(); ++it) {
        binds << it.value();
        marks << u"?"_s;
    }
    const QString sql = u"INSERT INTO "_s + CheckIdentifier(def.table) + u" ("_s + names(columns.keys()) +
                        u") VALUES ("_s + marks.join(u", "_s) + u")"_s;
    QSqlQuery q = DM->newQuery();
    return DM->ExecQuery(q, sql, binds);
}

// Shows the box and returns Failed, so Store can report and leave in one statement.
Result fail(const QString& error, const QString& file) {
    Dialogs::show(FailureText(error, file));
    return Result::Failed;
}

} // namespace

QString MissingValueText(const QString& column) {
    return column + u" 항목에 값이 있어야 합니다."_s;
}

QString UnreadableText() {
    return u"그림 파일을 읽을 수 없습니다. 손상되었거나 지원하지 않는 형식입니다."_s;
}

QString UnopenableText() {
    return u"그림 파일을 열 수 없습니다."_s;
}

QString FailureText(const QString& error, const QString& file) {
    return error + u"\rwhile trying to load "_s + file;
}

namespace {

// The bytes of a picture file: only a plain file (a pipe or a device would never end), and none
// larger than the store takes. False with the reason.
bool readBounded(const QString& file, QByteArray* data, QString* why) {
    QFile f(file);
    // The file type is tested before open(), since opening a pipe can itself block.
    if (!QFileInfo(file).isFile() || !f.open(QIODevice::ReadOnly)) {
        *why = UnopenableText();
        return false;
    }
    if (f.size() > MaxFileBytes) {
        *why = u"파일이 너무 큽니다 (%1 바이트)."_s.arg(f.size());
        return false;
    }
    *data = f.read(MaxFileBytes + 1);
    return true;
}

} // namespace

// bytes is set on success alone, and error, if given, on failure. Bitmap stores take bitmaps only,
// Jpeg stores take JPEG only, and other formats take any readable picture and keep it as JPEG.
bool ReadPictureFile(const QString& file, Format format, QByteArray* bytes, QImage* picture, QString* error) {
    QString why;
    if (QByteArray data; readBounded(file, &data, &why)) {
        bool ok = false;
        if (format == Format::Bitmap) {
            QImage image;
            ok = readOther(data, "bmp", &image, &why);
            if (ok) {
                // Kept as the bitmap object writes it: a whole bitmap file.
                QBuffer out;
                out.open(QIODevice::WriteOnly);
                // picture is filled after this conversion has worked, so a caller does not get an
                // image whose bytes could not be made.
                ok = image.save(&out, "BMP");
                data = out.data();
                if (!ok)
                    why = u"그림을 비트맵으로 바꿀 수 없습니다."_s;
                else if (picture)
                    *picture = image;
            }
        } else if (format == Format::Jpeg || Jpeg::looksLikeJpeg(data)) {
            // Decoding proves the file readable; the bytes stored are the file's own, so nothing
            // is lost by encoding again.
            ok = readJpeg(data, picture, &why);
        } else {
            QImage image;
            ok = readOther(data, {}, &image, &why);
            if (ok) {
                // An empty result is how a failed encoding shows.
                data = Jpeg::encode(image);
                ok = !data.isEmpty();
                if (!ok)
                    why = u"그림을 JPEG로 바꿀 수 없습니다."_s;
                else if (picture)
                    *picture = image;
            }
        }
        if (ok) {
            *bytes = data;
            return true;
        }
    }
    if (error)
        *error = why;
    return false;
}

QImage Decode(const QByteArray& bytes, Format format, QString* error) {
    QImage image;
    QString why;
    // Each format but Bitmap is decoded as JPEG, because ReadPictureFile stores JPEG for all of
    // those.
    const bool ok =
        format == Format::Bitmap ? readOther(bytes, "bmp", &image, &why) : readJpeg(bytes, &image, &why);
    if (!ok && error)
        *error = why;
    return ok ? image : QImage();
}

// For bytes whose format is not known beforehand. format receives what was recognised even if
// decoding then fails, and is empty when nothing was.
QImage DecodeAny(const QByteArray& bytes, QString* error, QByteArray* format) {
    QImage image;
    QString why;
    bool ok;
    QByteArray kind;
    if (Jpeg::looksLikeJpeg(bytes)) {
        ok = readJpeg(bytes, &image, &why);
        kind = "jpeg";
    } else {
        ok = readOther(bytes, {}, &image, &why, &kind);
    }
    if (format)
        *format = kind;
    if (!ok && error)
        *error = why;
    return ok ? image : QImage();
}

QImage ReadForShowing(const QString& file, QString* error) {
    QString why;
    QImage image;
    if (QByteArray data; readBounded(file, &data, &why))
        image = DecodeAny(data, &why);
    if (image.isNull() && error)
        *error = why.isEmpty() ? UnreadableText() : why;
    return image;
}

Result Store(const Definition& def, int slot, const QString& file, const Values& values,
             const Values& alsoWrite, QImage* picture) {
    // Slots count from 0 here and from 1 in the message.
    if (slot < 0 || slot >= def.pictureSlots.size())
        return fail(u"No picture slot %1 in %2"_s.arg(slot + 1).arg(def.table), file);
    if (def.sizeCheck)
        def.sizeCheck(file);
    if (def.ask && !Dialogs::askYesNo(u"선택하신 파일을 저장하시겠습니까?"_s, u"확인"_s))
        return Result::Skipped;
    // A blank key would file the picture under no document, or under another one's.
    for (const QString& c : def.lookupColumns())
        if (valueOf(values, c).toString().trimmed().isEmpty())
            return fail(MissingValueText(c), file);

    QByteArray bytes;
    QString error;
    // Read and converted before any transaction opens, so a retry repeats the database work and
    // not the file work.
    if (!ReadPictureFile(file, def.format, &bytes, picture, &error))
        return fail(error, file);

    const Slot& s = def.pictureSlots[slot];
    // Column names in alsoWrite should be upper case, because the insert below looks for them that
    // way.
    Values written = alsoWrite;
    written.insert(s.picture.toUpper(), bytes);
    if (!s.flag.isEmpty())
        written.insert(s.flag.toUpper(), u"Y"_s);

    // Another station may store the same record at the same moment: an update that meets its
    // change, or an insert of a row it created meanwhile, is tried again whole (the second finds
    // the row and updates it).
    bool stored = false, waited = false;
    // The first function is one whole attempt; the second looks at the error it left and says
    // whether another attempt makes sense.
    Conflicts::Retry(
        [&] {
            // Opened anew for each attempt, so a repeat looks the row up again and can switch from
            // insert to update.
            Transaction t;
            if (!t.active()) {
                error = DM->lastError();
                return false;
            }
            Values key;
            const Found found = findKey(def, values, &key);
            if (found == Found::Error) {
                error = DM->lastError();
                return false;
            }
            bool ok;
            if (found == Found::Yes) {
                ok = update(def, key, written);
            } else {
                Values row = written;
                // A new row also needs its lookup and create columns. One already in written keeps
                // that value.
                for (const QString& c : def.lookupColumns() + def.createColumns)
                    if (!row.contains(c.toUpper()))
                        row.insert(c.toUpper(), valueOf(values, c));
                ok = insert(def, row);
            }
            // Asked straight after the statement, before commit() can change the connection's
            // state.
            waited = !ok && DM->lastWaitTimedOut();
            stored = ok && t.commit();
            // The retry test and the messages after the loop both read this text.
            if (!stored)
                error = DM->lastError();
            return stored;
        },
        [&] { return Conflicts::IsLostRace(error); });
    if (stored)
        return Result::Stored;
    // Another station's save, not the picture: said so, without the picture's file.
    if (waited || Conflicts::IsLostRace(error)) {
        // A wait that ran out is shown in the database's own words; a lost race gets the general
        // text.
        Dialogs::show(waited ? error : Conflicts::LostRaceText());
        return Result::Failed;
    }
    return fail(error, file);
}

bool Find(const Definition& def, const Values& values, Row* row, const QStringList& extra) {
    // The order key, pictures, flags, extra is the contract with the reading code below; a column
    // added here must be read at the same place there.
    QStringList columns = def.key;
    for (const Slot& s : def.pictureSlots)
        columns << s.picture;
    for (const Slot& s : def.pictureSlots)
        if (!s.flag.isEmpty())
            columns << s.flag;
    columns << extra;
    for (const QString& c : def.lookupColumns()) {
        const QVariant v = values.value(c.toUpper(), values.value(c));
        if (v.typeId() == QMetaType::QString && LongerThanColumn(def.table, c, v.toString()))
            return false; // no stored row holds a value its column cannot
    }
    QVariantList binds;
    const QString sql = u"SELECT "_s + names(columns) + u" FROM "_s + CheckIdentifier(def.table) +
                        u" WHERE "_s + equalities(def.lookupColumns(), values, &binds, u" AND "_s) +
                        u" ORDER BY "_s + names(def.key) + u" ROWS 1"_s;
    QSqlQuery q = DM->newQuery();
    // A failed query and a missing row both give false, so a caller cannot tell them apart.
    if (!DM->OpenQuery(q, sql, binds) || !q.next())
        return false;
    // Without row this only answers whether the record exists.
    if (!row)
        return true;
    *row = Row();
    // Runs on through all four groups. With two key columns and five slots that each have a flag,
    // keys are 0 and 1, pictures 2 to 6, flags 7 to 11, and extra starts at 12.
    int i = 0;
    for (const QString& k : def.key)
        row->key.insert(k.toUpper(), q.value(i++));
    for (qsizetype s = 0; s < def.pictureSlots.size(); ++s, ++i)
        row->pictures << (q.isNull(i) ? QByteArray() : q.value(i).toByteArray());
    // A slot without a flag column adds an empty string and does not advance i, so flags stays in
    // step with the slots.
    for (const Slot& s : def.pictureSlots)
        row->flags << (s.flag.isEmpty() ? QString() : q.value(i++).toString());
    for (const QString& e : extra)
        row->extra.insert(e.toUpper(), q.value(i++));
    return true;
}

bool WriteColumns(const Definition& def, const Values& key, const Values& columns) {
    // An UPDATE with nothing to set would not be valid SQL, so having nothing to write counts as
    // success.
    if (columns.isEmpty())
        return true;
    Transaction t;
    // The chain stops at the first failure, so commit() is reached only after a successful update.
    return t.active() && update(def, key, columns) && t.commit();
}

Removal Remove(const Definition& def, const Values& key) {
    QVariantList binds;
    const QString sql = u"DELETE FROM "_s + CheckIdentifier(def.table) + u" WHERE "_s +
                        equalities(def.key, key, &binds, u" AND "_s);
    QSqlQuery q = DM->newQuery();
    if (!DM->ExecQuery(q, sql, binds))
        return Removal::Failed;
    // No affected row means the record was gone already, which callers can tell from a failed
    // statement.
    return q.numRowsAffected() > 0 ? Removal::Removed : Removal::NoRow;
}

} // namespace PictureStore
