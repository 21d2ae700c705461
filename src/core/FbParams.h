#pragma once
// A statement's input values laid out for the client library, for the writes the data module
// runs on the client itself (a file into its blob, the rows of an upload): each value as the
// engine takes it, converted there to the column's type, exactly — a decimal text is never taken
// through a binary fraction, and a text that does not fit its column is refused, never cut.
#include <QByteArray>
#include <QDate>
#include <QTime>
#include <QString>
#include <QVariantList>

#include <ibase.h>
#include <vector>

namespace FbParams {

// The input area of a prepared statement, described by the engine.
class Input {
public:
    // Prepares `sql` on `stmt` (allocated on the attachment) in the transaction and describes its
    // marks. False with the engine's words in `status`.
    bool prepare(ISC_STATUS* status, isc_tr_handle* tr, isc_stmt_handle* stmt, const QByteArray& sql);
    int count() const { return int(m_described.size()); }
    // The marks as the engine described them.
    const std::vector<XSQLVAR>& described() const { return m_described; }
    // Lays out one row of values (`blobAt`: the mark that takes the blob `blob`). False for a
    // kind of value no write of the program binds (its index in *badAt).
    bool fill(const QVariantList& values, int blobAt = -1, const ISC_QUAD* blob = nullptr, int* badAt = nullptr);
    XSQLDA* sqlda() { return reinterpret_cast<XSQLDA*>(m_area.data()); }

private:
    std::vector<char> m_area;
    std::vector<XSQLVAR> m_described; // the marks as the engine described them
    std::vector<QByteArray> m_texts;
    std::vector<ISC_INT64> m_numbers;
    std::vector<double> m_doubles;
    std::vector<ISC_TIMESTAMP> m_times;
    std::vector<ISC_QUAD> m_blob;
    std::vector<short> m_nulls;
};

// A statement prepared on the attachment through the client library, freed when it goes.
class Statement {
public:
    Statement() = default;
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Allocates and prepares `sql` in the transaction; false with the engine's words in `status`.
    bool prepare(ISC_STATUS* status, isc_db_handle* db, isc_tr_handle* tr, const QByteArray& sql);
    Input& input() { return m_in; }
    const Input& input() const { return m_in; }
    // Runs it with the values last laid out in input().
    bool execute(ISC_STATUS* status, isc_tr_handle* tr);
    // Runs a select of one blob column with the values last laid out in input() and fetches its
    // first row: *row whether there is one, *null whether its blob is null, *id the blob's id.
    // False with the engine's words in `status`, or with nothing in it when the select gives
    // anything but one blob column.
    bool fetchBlob(ISC_STATUS* status, isc_tr_handle* tr, bool* row, bool* null, ISC_QUAD* id);
    // Runs a select of one whole-number column (a count) and fetches its first row into *value
    // (0 for no row or a null). False with the engine's words in `status`, or with nothing in it
    // when the select gives anything but one whole-number column.
    bool fetchNumber(ISC_STATUS* status, isc_tr_handle* tr, qint64* value);
    // The same with a select of `count` whole-number columns (a count and totals read in one
    // pass), into values[0 .. count).
    bool fetchNumbers(ISC_STATUS* status, isc_tr_handle* tr, qint64* values, int count);

private:
    // Runs a select of one column that `fits` and fetches its first row into `data`.
    bool fetchFirst(ISC_STATUS* status, isc_tr_handle* tr, bool (*fits)(const XSQLVAR&), void* data, bool* row,
                    bool* null);

    isc_stmt_handle m_handle = 0;
    Input m_in;
};

bool failed(const ISC_STATUS* status);

// Whether a value goes as NULL: a null value, or an invalid date or time.
bool noValue(const QVariant& value);

// Days from the engine's day zero (1858-11-17) and ten-thousandths of a second into the day.
ISC_DATE engineDate(const QDate& d);
ISC_TIME engineTime(const QTime& t);

// The words for a value of a kind no write of the program binds.
QString unsupportedText();

} // namespace FbParams
