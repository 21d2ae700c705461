#pragma once
// What the two sheet readers (whole sheet, rows streamed) share.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class XlsxPackage;
namespace Excel {
class XlsBook;
struct XlsLayout;
}

namespace Excel::detail {

// Whether a number format shows a date or time (built-in format ids and format codes).
bool isDateFormat(int id, const QString& code);

// Why a zip package gave no worksheet, in Korean: a package's refused read, an OpenDocument
// spreadsheet (.ods, with how to save it as a workbook), a zip package that is no workbook, or a
// workbook without sheets.
QString noWorksheet(const XlsxPackage& pkg);

// The shared-strings and styles parts of a package, by the workbook's relationships.
void workbookParts(const XlsxPackage& pkg, QString* sharedStrings, QString* styles);

// How the cells of an .xlsx show their numbers: the workbook's date system and, per cell style,
// whether a number shows as a date or time and the number format it shows otherwise.
struct XlsxShown {
    bool date1904 = false;
    QList<bool> dateStyle;
    QStringList codes; // per style: its number format ("" for General)

    bool isDate(int style) const { return style >= 0 && style < dateStyle.size() && dateStyle.at(style); }
    QString code(int style) const { return style >= 0 && style < codes.size() ? codes.at(style) : QString(); }
};
XlsxShown readXlsxShown(const XlsxPackage& pkg, const QString& stylesPart);

// The format code of a built-in number format id as a Korean installation shows it ("" for
// General and the ids shown as General).
QString builtInNumberFormat(int id);
// A number as a sheet shows it through its number format (LibreOffice Calc's view of the cell
// is the measure): zero padding, the decimals shown, grouping, percent and literal texts,
// fractions and exponents; a date or time format shows the number as the date serial of the
// workbook's date system (shownDateTime); General and text formats as plainNumber writes it.
QString shownNumber(double d, const QString& code, bool date1904 = false);
// Whether a format (or one section of it) names a date or time part: a year, month, day,
// weekday, hour, minute, second, elapsed time or AM/PM outside quotes and escapes.
bool isDateSection(const QString& section);
// A date serial through one section of a date or time format: only the parts it names (a date
// format shows no time, a time format no date), elapsed "[h]", "[mm]", "[ss]" as whole hours,
// minutes, seconds, "h" on the 12-hour clock beside "AM/PM" ("A/P"), names of months and
// weekdays in English (in Korean under a Korean locale tag "[$-412]", and for "aaa"/"aaaa"),
// seconds to the decimals shown. A time without a date shows a negative length with its sign.
// False when the section names no such part or the serial names no day of the years 1 to 9999.
bool shownDateTime(double serial, const QString& section, bool date1904, QString* out);

// Day 0 of a date serial: 1899-12-30, or 1904-01-01 in the 1904 date system.
QDate serialBase(bool date1904);
// The value of a date cell that holds its date as text ("2024-03-05", "2024-03-05T08:30:00",
// "T08:30:00", a zone or fraction of a second after it) as a serial of the workbook's date
// system; false for any other text.
bool isoSerial(QStringView text, bool date1904, double* serial);

enum class Format { None, Xlsx, Xls };
// The format of a workbook a user brings, after the checks every read makes first: a plain file
// (a pipe named as a workbook would never end), not too large, readable. None with a Korean
// reason in *error.
Format workbookFormat(const QString& path, QString* error);

// A number cell's value as plain decimal digits (15 significant, no exponent).
QString plainNumber(double d);

// Why a sheet was refused for a cell longer than Limits::MaxCellChars (1-based row and column).
QString cellTooLong(int row, int col);
// Why a sheet was refused for a formula the file keeps no result for (1-based row and column):
// the program does not compute formulas, a spreadsheet program does when it saves the file.
QString uncomputedCell(int row, int col);

// A cell of an old .xls sheet as the BIFF reader gives it.
struct XlsCell {
    enum Kind { Number, Text, Stamp };
    int row = 0, col = 0; // from 1
    Kind kind = Text;
    double number = 0;
    bool whole = false;   // a number stored as a whole number
    bool formula = false; // a formula's last value
    bool error = false;   // an error value ("#N/A", "#DIV/0!" ... in text)
    bool uncomputed = false; // a formula the file keeps no result for (no text, no number)
    bool dated = false;   // a number of a date or time format: `text` is its date and/or time
    bool hasShown = false; // a number of a format other than General: shown() is what it shows
    bool date1904 = false; // the workbook's date system, for shown()
    QString code;          // that format
    qint64 sequence = 0;  // its place among the sheet's records
    QString text;         // texts, and dates and times as "yyyy-MM-dd", "hh:mm:ss" or both
    // The number as its number format shows it (perhaps nothing), made only when asked for:
    // most readers want it of a few columns, and a sheet holds a number in many cells.
    QString shown() const { return shownNumber(number, code, date1904); }
};
// The cells of the active (or first) worksheet of an .xls file, row by row, read from the file a
// window at a time; the one walk of both readers, so that they take the same files. Columns past
// `columns` (when above 0) are left out. onCell may stop the walk (still a clean read); a cell
// longer than a cell may hold, a damaged workbook or one whose sheets use more places than a
// workbook we read may give false with a Korean reason. *sheetName gets the sheet's name.
bool readXlsCells(const QString& path, bool firstSheet, int columns, const std::function<bool(const XlsCell&)>& onCell,
                  QString* error, QString* sheetName = nullptr,
                  const std::function<void(double share)>& progress = {});

// The cells of worksheet `sheet` of a BIFF8 workbook read from its own records, in row order,
// each handed over as it is read: numbers as the BIFF reader shows them (for a workbook it
// refuses whole, as the records hold them), those of a date or time format (as the format code
// says, the .xlsx reader's rule) as their dates and times, truth values "TRUE"/"FALSE" and
// errors as "#DIV/0!" ... (marked as errors) in either case, formulas as the last values the file
// keeps for them (one it keeps none for marked uncomputed). Columns past `columns` (when above 0) are left out. False with a Korean reason for a damaged stream; a stop by onCell is a clean read.
bool readXlsRecordCells(XlsBook& book, const XlsLayout& layout, int sheet, int columns,
                        const std::function<bool(const XlsCell&)>& onCell, QString* error,
                        const std::function<void(double share)>& progress = {});

} // namespace Excel::detail
