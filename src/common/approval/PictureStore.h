#pragma once
#include <QByteArray>
#include <QImage>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

// The picture store: rows of a table that hold pictures. A row is found by columns compared by
// exact equality (never by a value that merely begins the same), and holds one or more picture
// slots, each a BLOB with an optional flag column that reads "Y" once the slot is filled. The
// approval stamps of the six approval tables, the item and equipment photos, the before/after
// photos of an after-service log, the company seal and the layout drawings are each one
// Definition of this store.
//
//   const PictureStore::Definition photos{
//       "TF_EQSTD_IMG", {"EQIMG_CD", "EQIMG_NM"}, {}, {{"EQIMG", {}}},
//       {"IN_USER", "IN_DATE"}, PictureStore::Format::Jpeg, true,
//       [](const QString& f) { DocStore::FormatFileSizeKB(f, 1, 500000, "500 KB"); }};
//   PictureStore::Store(photos, 0, file, {{"EQIMG_CD", code}, {"EQIMG_NM", name},
//                                         {"IN_USER", user}, {"IN_DATE", time}});
//
// Table and column names come only from code. Values are always bound.
namespace PictureStore {

// What a store takes from a file and how the bytes are kept.
enum class Format {
    Jpeg,      // only a JPEG file is taken; its bytes are stored as read
    AnyAsJpeg, // a JPEG file as read; any other picture (BMP, PNG, icon ...) is re-encoded as JPEG
    Bitmap,    // only a BMP file is taken; stored as a complete bitmap file
};

struct Slot {
    QString picture; // the BLOB column
    QString flag;    // set to "Y" with the picture; empty when the table keeps no flag
};

// Column (upper case) -> value.
using Values = QMap<QString, QVariant>;

struct Definition {
    QString table;
    QStringList key;    // the primary key: a found row is updated and deleted by it
    QStringList lookup; // the columns a store finds its row by; empty = the key
    QList<Slot> pictureSlots;
    QStringList createColumns; // written, besides the lookup columns, when a store creates the row
    Format format = Format::Jpeg;
    bool ask = false; // "선택하신 파일을 저장하시겠습니까?" before each file
    // Run with the file before the question (a size warning); it does not stop the store.
    std::function<void(const QString& file)> sizeCheck;

    const QStringList& lookupColumns() const { return lookup.isEmpty() ? key : lookup; }
};

// A row as Find reads it.
struct Row {
    Values key;                 // its primary key values
    QList<QByteArray> pictures; // per slot; empty when NULL
    QStringList flags;          // per slot
    Values extra;               // the extra columns asked for
};

enum class Result {
    Stored,  // the row holds the picture now
    Skipped, // the question was answered No: nothing read, nothing written
    Failed,  // the failure message was shown; the row is as it was
};

// Stores one file into a slot of the row named by the lookup values in `values`: a found row
// gets the slot's picture, its flag "Y" and the `alsoWrite` columns; else a row is created with
// the lookup and create columns from `values`, the slot and `alsoWrite`. One transaction; when
// another station created the same row meanwhile, the store is repeated as an update of it.
// A lookup value that is blank, a file that cannot be read or is not of the store's format, or a
// database refusal shows FailureText (a plain message) and leaves the row as it was. *picture
// receives the picture read from the file, also when the database refused it afterwards.
Result Store(const Definition& def, int slot, const QString& file, const Values& values,
             const Values& alsoWrite = {}, QImage* picture = nullptr);

// The row named by the lookup values, exactly (the first in key order when several share them),
// with its pictures, flags and the `extra` columns. False when there is none or the database
// refused (DM's lastError() then tells).
bool Find(const Definition& def, const Values& values, Row* row, const QStringList& extra = {});

// Writes plain columns of the row with these primary key values (a reason typed beside the
// pictures). False when the database refused.
bool WriteColumns(const Definition& def, const Values& key, const Values& columns);

enum class Removal { Removed, NoRow, Failed };
// Deletes the row with these primary key values. NoRow: none had them (deleted meanwhile, or a
// code without a picture); Failed: the database refused (DM's lastError() tells).
Removal Remove(const Definition& def, const Values& key);

// Reads a picture file as the store takes it: the bytes to keep and the picture to show.
// False with the reason (the reader's or the picture library's own text) in *error.
bool ReadPictureFile(const QString& file, Format format, QByteArray* bytes, QImage* picture, QString* error);

// Decodes stored bytes for showing: a null image, with the reason in *error, when they are not
// a picture of the store's format.
QImage Decode(const QByteArray& bytes, Format format, QString* error = nullptr);

// Decodes the bytes of any picture the platform reads (JPEG through libjpeg), for showing only,
// within the size bounds below; the format's name ("jpeg", "bmp", "ico" ...) in *format.
QImage DecodeAny(const QByteArray& bytes, QString* error = nullptr, QByteArray* format = nullptr);

// Reads a picture file for showing only, as DecodeAny decodes bytes: a plain file (a pipe or a
// device would never end) of at most MaxFileBytes. A null image, with the reason in *error, when
// it cannot be read.
QImage ReadForShowing(const QString& file, QString* error = nullptr);

// The readers' own reasons: a picture that could not be decoded, a file that could not be opened.
QString UnreadableText();
QString UnopenableText();
// error + carriage return + "while trying to load " + file.
QString FailureText(const QString& error, const QString& file);
// The reason given when a column the picture is filed under was left blank.
QString MissingValueText(const QString& column);

// Files larger than this are refused unread, and pictures of more pixels are not decoded.
constexpr qint64 MaxFileBytes = 32 * 1024 * 1024;
constexpr qint64 MaxPixels = 40'000'000;

} // namespace PictureStore
