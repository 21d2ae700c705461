#pragma once
// common/approval: the approval record and page, its report box, and the one picture store for
// stamps, photos and drawings. Uses common/base.

#include "common/approval/PictureStore.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The approval record: a printed document is approved by up to five people, each stamping a
// picture of their seal into one slot of the document's record. Six tables share the layout
// (document code and text date as the key, the document's own columns, five flags DI..MA, five
// JPEG stamps DI_IMG..MA_IMG and the hold/return reason PDY_RS); each is described once here
// and its approval page (ApprovalPage) is configured with the description.
namespace Approval {

constexpr int SlotCount = 5;
// The slots in the order of the buttons, list columns, report boxes, Excel cells and files.
QString SlotFlag(int slot);       // "DI", "EX", "AP", "US", "MA"
QString SlotPicture(int slot);    // "DI_IMG" ...
QString StampFileName(int slot);  // "DI_IMG.JPG" ...
QString DefaultCaption(int slot); // 담당, 과장, 부장, 전무, 사장

// A column of the record and the page control (object name) whose text it takes when a record
// is created and into which a list row copies it.
struct Field {
    QString column;
    QString control;
};

// A column of the approval list; flags take their title from the document's TF_TITLE row.
struct ListColumn {
    QString column;
    QString title;
};

// How the code ends: the text from its sixth character on, its first three, its first ten.
enum class Tail { FromSixth, FirstThree, FirstTen };

struct Document {
    QString table;
    QString codeColumn, dateColumn; // the table's key
    QStringList lookup;             // what a stamp finds its record by (exactly); empty = the key
    QList<Field> fields;            // written on creation, copied in from a list row
    QString letter;
    bool dated = true;       // the code carries yymmdd of the date control
    QString codeControl;     // where the code is written
    QString codeDateControl; // the date the code is built from
    QString tailControl;     // the text the tail is cut from
    Tail tail = Tail::FromSixth;
    QString titleCode; // its TF_TITLE row
    QString rightItem; // the menu item whose right a stamp needs
    QList<ListColumn> list;
    PictureStore::Format format = PictureStore::Format::AnyAsJpeg;
    bool manyFiles = false; // a stamp button may take several files, stored in turn
    QString pageTitle;      // the title panel of the page
    // The column naming whose record a code is (the construction log's contractor): when the
    // code as built already names another owner's record of the date, the owner's code takes its
    // whole number as the tail, so no stamp lands on another owner's record. Empty: none.
    QString ownerColumn;
    // The box (text, caption) shown in place of the file dialog while a field the stamps find
    // their record by is blank (the weekly report's code not yet chosen). Empty: none needed.
    QString keyMissingText, keyMissingCaption;
};

const Document& WorkLedger();      // TF_WK_ARV
const Document& WorkDiary();       // TF_BSE_ARV
const Document& MaterialRequest(); // TF_APPL_ARV
const Document& ConstructionLog(); // TF_CONS_ARV
const Document& MaterialLedger();  // TF_INOUT_ARV
const Document& WeeklyReport();    // TF_DTSE_ARV
QList<const Document*> Documents();

// The picture store of the document's table: five slots, each with its flag.
PictureStore::Definition StoreDefinition(const Document& d);

// The letter; for dated documents characters 3-4, 6-7 and 9-10 of the date text (blanks where
// the text is blank); then the tail cut from tailText.
QString MakeApprovalCode(const Document& d, const QString& dateText, const QString& tailText);

// MakeApprovalCode, settled against the stored records when the document has an owner column:
// the short code unless it names another owner's record of the date, or the owner already has a
// record under the long code (the tail from the owner code's first digit, the whole code when it
// has none).
QString OwnedApprovalCode(const Document& d, const QString& dateText, const QString& tailText);

// The list statement: choice 0 ("보이기") every record, 1 ("감추기") those with a slot not yet
// stamped; any other choice an empty text. The list holds the list columns and the flags, never
// the pictures.
QString ApprovalListSql(const Document& d, int choice);

// TIT1..TIT5 of the TF_TITLE row; five empty titles when the row is missing.
QStringList ReadTitles(const QString& titleCode);

// Writes the stamps into Injang/DI_IMG.JPG ... MA_IMG.JPG as the Excel forms and prints read
// them: the old files are removed, an empty stamp writes no file. All or none: when one file
// cannot be written, the files stay as they were. False with the reason in *error.
bool WriteStampFiles(const QList<QByteArray>& stamps, QString* error = nullptr);
// The path of a slot's stamp file.
QString StampFilePath(int slot);

// The help tabs of every approval page: 0 "인쇄요령", 1 "결재요령", 2 "보류/반려"; their heading
// and their fixed lines.
QString HelpHeading(int tab);
QStringList HelpLines(int tab);

// Whether the logged-in operator may stamp, cancel and delete on the document's page.
bool MayApprove(const Document& d);

} // namespace Approval
