#pragma once
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>
#include <utility>

// A document store keeps whole files in one table, each under a document code made of a date
// and a master code (a department, a supplier). The template store, the journal-file store and
// the after-service attachment store are one implementation; a DocStoreProfile names what
// differs: table, code column, master, folder and captions.
struct DocStoreProfile {
    // Screen and table.
    QString className;             // "TECLFILE_F"
    QString caption;               // window caption
    QString table;                 // from code only: "TF_ECL_ITM_FILE"
    QString codeColumn;            // "ECL_CODE"
    QString codeLetter;            // first character of every document code
    // The master whose code completes the document code.
    QString masterTable = QStringLiteral("TF_PART");
    QString masterColumn = QStringLiteral("PART_CD");
    QString masterNameColumn = QStringLiteral("PART_NM");
    int masterCodeFrom = 6;        // the code keeps the master code from this character (1-based)
    QString masterLookupClass = QStringLiteral("TPART_CD_F");
    int masterSlots[3] = {0, 0, 0}; // caller slots of the master lookup: input, query, print tab
    // Object names of the three tabs' edits; "%1" becomes "", "Q" and "P".
    QString codeEditName;          // "ME_%1ECL_CODE"
    QString dateEditName;          // "ME_%1ECL_DATE"
    QString dateButtonName;        // "SP_%1ECL_DATE"
    QString masterEditName = QStringLiteral("ED_%1PART_CD");
    QString masterNameName = QStringLiteral("ST_%1PART_NM");
    QString masterButtonName = QStringLiteral("SP_%1PART_CD");
    // Files written for opening go to <folder()>/<code>/<name>.
    std::function<QString()> folder;
    QString netSubFolder;          // the add-file dialog starts in NetFolder + this
    bool listByName = false;       // the file list sorted by name, else in the table's order
    bool closeAfterOpen = false;   // the store closes once it has opened a file
    qint64 sizeLimit = 800000;     // bytes; a larger file is warned about, stored all the same
    QString sizeLimitText = QStringLiteral("800 KB");

    // Captions of the input tab.
    QString codeLabel;             // "엑셀코드"
    QString dateLabel = QStringLiteral("작성일자");
    QString masterLabel = QStringLiteral("부서코드");
    QString masterNameLabel = QStringLiteral("부서명 :");
    QString saveCaption = QStringLiteral("저장");
    QString fileColumnTitle;       // "엑셀 파일"
    QString whatIsStored;          // told when "실행" finds no file to open: what to store first
    QString listTitle;             // "엑셀 양식 리스트"
    QString sizeNote;
    QString helpText;
    // The date lookup.
    QString dateLookupClass;       // "TECL_DATE_F"
    QString dateLookupCaption;
    QString dateLookupFailure;
    QString searchLabel = QStringLiteral("검색할 부서명");
    QString masterNameTitle = QStringLiteral("부서명"); // grid titles of the lookup and the query
    QString masterCodeTitle = QStringLiteral("부서코드");
    // Query and print tabs.
    QString queryCodeTitle;        // code title of the query grid
    QString queryTitle;            // " 엑셀양식 조회"
    QString printTitle;
    QString sortCodeItem;          // second sort item
    QString sortMasterItem = QStringLiteral("부서코드"); // first sort item
    bool queryListsMasterCode = false; // the query grid's third column: the master code, else the document code
    QString sheetMasterPrefix = QStringLiteral("부서명 : ");
    QString reportDateTitle = QStringLiteral("작성일지");
    // The report's columns from the list's: 0 date, 1 master name, 2 code, 3 file, 4 operator.
    QList<int> reportOrder{0, 1, 4, 2, 3};
    QString conditionCodePrefix = QStringLiteral("부서코드 : ");
    QString conditionNamePrefix = QStringLiteral("부서명 : ");
    QString reportTitle;           // "엑셀양식 정보 등록 LIST"
    QString reportCodeTitle;
    bool centrePrintGroup = false;
};

// One stored file as the file list shows it.
struct StoredFile {
    QString code;
    QString name;
    int seq = 0;
    QString master;
};

namespace DocStore {

// The store's letter, characters 3-4, 6-7 and 9-10 of the date text and the master code from
// profile.masterCodeFrom on: 2026-12-12 and PART-3 give E2612123.
QString DocumentCode(const DocStoreProfile& p, const QString& dateText, const QString& masterCode);

// The size text of a file ("1,235 KB" for 1,234,567 bytes in mode 1: thousands of bytes,
// halves to the even number, below 1000 bytes "1 KB"; other modes keep the byte count). A file
// above `limit` bytes gets the size warning, which names `limitText`.
QString FormatFileSizeKB(const QString& fileName, quint8 mode, qint64 limit = 800000,
                         const QString& limitText = QStringLiteral("800 KB"));
// The size text of a byte count (what FormatFileSizeKB shows).
QString SizeText(qint64 bytes, quint8 mode);
QString SizeWarning(const QString& sizeText, const QString& limitText);

// The stored files of a code, read whole before the caller does anything with them.
QList<StoredFile> ListStoredFiles(const DocStoreProfile& p, const QString& code, bool* ok = nullptr);

// The first free name of a code: name, base_1.ext, base_2.ext ... (names cut to the column).
QString UniqueStoredName(const DocStoreProfile& p, const QString& code, const QString& name);
// MAX(ITEM_SEQ) + 1 of a code, 1 for its first file.
int NextItemSeq(const DocStoreProfile& p, const QString& code);

struct StoreResult {
    bool ok = false;
    QString name; // the name stored
    int seq = 0;
    QString error;
};
// Stores a file from disk under a code: its name reduced to one path component and made unique,
// the next number, the operator, the date text and the master code, all in one transaction.
// A blank code stores nothing: a row under no code could never be opened.
StoreResult StoreFile(const DocStoreProfile& p, const QString& code, const QString& sourcePath,
                      const QString& inUser, const QString& inDate, const QString& masterCode);

// The name a row's copy takes on disk among the rows (number, stored name) of its code: its
// stored name made safe (one path component). Where rows' names reduce to one safe name, the
// row stored under exactly that name keeps it (else the lowest number), and each other row
// adds "_" and its number before the extension, so no copy overwrites another row's.
QString CopyName(const QList<std::pair<int, QString>>& rows, int seq);

enum class WriteStatus { Written, Missing, Locked, Failed };
// Writes a stored file for opening into <folder>/<code>/<copy name> (never executable); an
// existing copy is replaced. The path in *target.
WriteStatus WriteStoredFile(const DocStoreProfile& p, const QString& code, int seq, QString* target);

enum class DeleteStatus { Deleted, Missing, Failed };
// Missing: no row had the code and number (deleted meanwhile).
DeleteStatus DeleteStoredFile(const DocStoreProfile& p, const QString& code, int seq);

// The shared folder of the network settings (line 4 of WIRNET.TXT) followed by the store's
// sub-folder; empty when no shared folder is set.
QString AddFileFolder(const DocStoreProfile& p);

} // namespace DocStore
