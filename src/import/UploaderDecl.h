#pragma once
// What one Excel uploader fixes: its table, its columns and how each is read, checked and
// written, its captions and its boxes. Every uploader is UploaderScreen configured by one of these.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace Upload {

// How a grid column reaches its table column.
enum class Kind {
    Text,       // the trimmed text; it must fit the column
    Whole,      // a whole number as it stands ("1,250" is 1250, empty is 0); a fraction or letters are refused
    Decimal,    // a decimal number as it stands, rounded to `scale` decimals
    Date,       // a day "yyyy-mm-dd" (also "yyyy/mm/dd", "yyyy.mm.dd", "yyyymmdd") of the years 0001
                // to 9999; blank is NULL
    ChangeTime, // the import's change time (CHN_DT), whatever the sheet held
    Operator,   // the import's operator ID (CHN_ID), whatever the sheet held
};

struct Column {
    QString sheetTitle; // written over sheet row 1 and shown after an import; empty: not read from the sheet
    QString gridTitle = {}; // shown before an import; empty: the sheet title
    QString field = {};     // the table column it fills; empty: not written
    Kind kind = Kind::Text;
    int scale = 0; // decimals of a Decimal column
};

// Builds a Text column (most columns are), and a column of another kind.
inline Column text(const char* sheetTitle, const char* field, const char* gridTitle = "") {
    return {QString::fromUtf8(sheetTitle), QString::fromUtf8(gridTitle), QString::fromLatin1(field),
            Kind::Text, 0};
}
inline Column typed(const char* sheetTitle, const char* field, Kind kind, int scale = 0,
                    const char* gridTitle = "") {
    return {QString::fromUtf8(sheetTitle), QString::fromUtf8(gridTitle), QString::fromLatin1(field), kind,
            scale};
}

// The box texts of a member (captions are the frame's).
struct Boxes {
    QString probe;           // "오류": the table is missing when the screen opens
    QString missingQuestion; // " 테이블생성 유무": 삭제 found no table
    QString created;         // "테이블 생성완료"
    QString saved;           // "저장완료"
};

struct UploaderDecl {
    QString caption; // window caption
    QString header;  // header caption
    QString table;
    QString queryName;     // the member's query (object name)
    QString tableButton;   // the hidden table button (object name)
    QList<Column> columns; // grid columns in order; the sheet titles are those before the first untitled one
    int gridColumns = 0;   // columns after an import (one more than the titles in some members)
    bool checkRows = true; // the set-up members' rule: a filled column 0 needs a filled column 1
    // Grid columns the import fills itself, whatever the sheet held (besides the stamps): what
    // the sheet has there does not make a row one with values.
    QList<int> derivedColumns = {};
    QString folder;        // the open dialog's folder below the program folder
    QString probeSql;      // the probe select
    Boxes boxes;
    // The parcel-number postcode member's count label and save button.
    QString countPrefix = QStringLiteral(" 업로드건수 총 : ");
    QString countLabel; // a label beside the count ("업로드 건수 : "), shown with it; empty: none
    QString saveButton = QStringLiteral("BtnSAVE");
    bool fixedColumn = true; // the grid's row numbers
    bool helpBar = false;    // the status bar "도움말 ☞"
    QString deleteHint = QStringLiteral(
        "DB테이블의 데이터를 삭제하고 새로운 데아타베이스 테이블을 생성하는 작업을 수행합니다. ");

    // Derived values: called for every data row after an import, once the stamps are written,
    // with the row number (from 1) and its cells (as many as gridColumns); it may change any cell.
    std::function<void(int row, QStringList& cells)> derive = {};
    // Runs once every row is checked, before anything is written; false ends the save with
    // nothing written. Setting *replace makes the save delete the table's rows first, in the same
    // transaction as the new rows (an address book's new edition replacing the old one).
    std::function<bool(bool* replace)> beforeWrite = {};

    // The sheet titles: the columns' titles up to the first column without one.
    QStringList sheetTitles() const;
    // The titles before an import.
    QStringList gridTitles() const;
};

} // namespace Upload
