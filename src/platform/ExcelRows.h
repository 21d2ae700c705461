#pragma once
#include <QMetaType>
#include <QString>
#include <QVariantList>
#include <memory>

namespace Excel {

// true for the value types a sheet keeps as numbers.
inline bool isNumberType(int typeId) {
    switch (typeId) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

// Writes one large sheet row by row into a new .xlsx without holding it in memory (a table of
// some hundred thousand rows copied out before it is emptied). Values are written as a Cell's
// would be: numbers as numbers, dates as dates ("yyyy-mm-dd"), everything else as text.
class RowWriter {
public:
    explicit RowWriter(const QString& path, const QString& sheetName = {});
    ~RowWriter();
    RowWriter(const RowWriter&) = delete;
    RowWriter& operator=(const RowWriter&) = delete;

    // Appends the next row; false once a write has failed (close() names the reason).
    bool addRow(const QVariantList& values);
    int rows() const;
    // Writes the file out; false with the cause in Korean in *error (Excel::takeWriteWords has the
    // library's words). A failed writer leaves no file. The file is not read back here: whoever
    // relies on it reads it back whole first (the library says nothing of a part cut short).
    bool close(QString* error = nullptr);

    // Rows a sheet holds below its title row.
    static constexpr int MaxDataRows = 1048575;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace Excel
