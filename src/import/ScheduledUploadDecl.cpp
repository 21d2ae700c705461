/*
 * Declares the two scheduled uploaders, operating hours and energy use, and works out the cells an
 * import fills itself. Each declaration starts from frameOf, adds its own columns and column
 * numbers, and ends with derivedOf, which needs those numbers. deriveRow then uses the same
 * numbers to fill one row in place, calling departmentOf where the declaration has a department
 * column. The column numbers count from 0 in the order of the columns list, so moving a column
 * means changing them too.
 */
#include "import/ScheduledUploadDecl.h"
#include "import/UploadRows.h"

using namespace Qt::StringLiterals;

namespace ScheduledUploads {

namespace {
using Upload::Column;
using Upload::Kind;
using Upload::text;
using Upload::typed;

Column changeTime() { return {u"변경일시"_s, {}, u"CHN_DT"_s, Kind::ChangeTime, 0}; }
Column changeOperator() { return {u"변경자ID"_s, {}, u"CHN_ID"_s, Kind::Operator, 0}; }

// What the two uploaders share, from their names: the frame's captions, probe and boxes.
void frameOf(ScheduledUploadDecl& s, const QString& what, const QString& caption, const QString& table,
             const QString& query, const QString& tableButton) {
    // A reference into s, so everything set through u lands in the declaration itself. The header
    // is not set here; each uploader adds its own.
    Upload::UploaderDecl& u = s.frame;
    u.caption = caption;
    u.table = table;
    u.queryName = query;
    u.tableButton = tableButton;
    u.checkRows = false;
    // Both tables must therefore have the columns MT_DATE and SEQ_NO.
    u.probeSql = u"SELECT * FROM %1 ORDER BY MT_DATE,SEQ_NO "_s.arg(table);
    u.boxes = {what + u" 테이블 생성도중 에러발생!!!"_s, what + u" 테이블이 없습니다.!!! 생성할까요? "_s,
               what + u" 테이블이 생성되었습니다.!!!"_s, what + u" 저장이 완료되었습니다.!!! "_s};
    u.helpBar = true;
    s.createButton = tableButton;
    s.logName = table;
}
// The columns every import fills itself: the sequence, the date's parts, the reading time and
// the kind.
void derivedOf(ScheduledUploadDecl& s) {
    // The date's parts have to stand side by side as year, year-month, month and day, since only
    // the first position is stored. With 7 for the operating hours they are columns 7 to 10, and
    // the whole list is 1, 7, 8, 9, 10, 11, 12.
    const int p = s.firstDatePart;
    s.frame.derivedColumns = {1, p, p + 1, p + 2, p + 3, s.timeColumn, s.kindColumn};
}
} // namespace

const ScheduledUploadDecl& operatingHours() {
    static const ScheduledUploadDecl d = [] {
        ScheduledUploadDecl s;
        s.className = u"THroper_F"_s;
        frameOf(s, u"장비 가동시간"_s, u"장비 가동시간 업데이트 등록 프로그램"_s, u"TF_EOP_USE"_s, u"QR_Hroper"_s,
                u"Hr_Table"_s);
        Upload::UploaderDecl& u = s.frame;
        u.header = u"장비 가동시간 업데이트 등록"_s;
        u.columns = {typed("가동일자", "MT_DATE", Kind::Date),
                     typed("  순번  ", "SEQ_NO", Kind::Whole),
                     text("장비코드", "EOP_CODE"),
                     typed("가동시간", "EPM_QTY", Kind::Decimal, 2),
                     changeTime(),
                     changeOperator(),
                     text("비고    ", "ETC_USE"),
                     text("가동년도", "EOP_YEAR"),
                     text("가동년월", "EOP_YRMH"),
                     text("가동월  ", "EOP_MONTH"),
                     text("가동일  ", "EOP_DAY"),
                     text("검침시간", "EOP_TIME"),
                     // Derived only: the sheet's column M is never read.
                     {{}, u"분류코드"_s, u"BRAN_CD"_s, Kind::Text, 0}};
        u.gridColumns = 13;
        s.titlePanel = u"Panel4"_s;
        s.prefix = u"Eop"_s;
        s.dialogButtonText = u"설정"_s;
        s.dailyLabel = u"일별시간"_s;
        // The last of the three is the extension that report adds to a slot's workbook name in the
        // log and the tray notice.
        s.names = {u"P"_s, u"EOP"_s, u".xls"_s};
        s.marks = AppSettings::OperatingHoursUploadMarks;
        s.widths = {90, 50, 100, 80, 170, 100, 200, 80, 100, 60, 60, 60, 100};
        // EOP_YEAR is column 7, EOP_TIME 11 and BRAN_CD 12, counted from 0.
        s.firstDatePart = 7;
        s.timeColumn = 11;
        s.kindColumn = 12;
        // Has to come after the three positions are set, because it copies their values into the
        // list.
        derivedOf(s);
        return s;
    }();
    return d;
}

const ScheduledUploadDecl& energy() {
    static const ScheduledUploadDecl d = [] {
        ScheduledUploadDecl s;
        s.className = u"TEneryUp_F"_s;
        frameOf(s, u"에너지 사용량"_s, u"에너지 사용량 업로드 등록 프로그램"_s, u"TF_ENG_USE"_s, u"QR_Elec"_s,
                u"El_Table"_s);
        Upload::UploaderDecl& u = s.frame;
        u.header = u"에너지 사용량 업로드"_s;
        u.columns = {typed("검침일자", "MT_DATE", Kind::Date),
                     typed("  순번  ", "SEQ_NO", Kind::Whole),
                     text("코드    ", "ENG_CODE"),
                     text("부서코드", "PART_CD"),
                     typed("전일지침", "PVSD_QTY", Kind::Decimal, 2),
                     typed("금일지침", "TOD_QTY", Kind::Decimal, 2),
                     typed("사용량  ", "EPM_QTY", Kind::Decimal, 2),
                     typed("  역율  ", "OPS_PRE", Kind::Decimal, 2),
                     changeTime(),
                     changeOperator(),
                     text("비고    ", "ETC_USE"),
                     text("검침년도", "ENG_YEAR"),
                     text("검침년월", "ENG_YRMH"),
                     text("검침월  ", "ENG_MONTH"),
                     text("검침일  ", "ENG_DAY"),
                     text("검침시간", "ENG_TIME"),
                     text("분류코드", "BRAN_CD")};
        u.gridColumns = 18;
        s.titlePanel = u"Panel5"_s;
        s.prefix = u"Elc"_s;
        s.dialogButtonText = u"설 정"_s;
        s.dailyLabel = u"일별사간"_s;
        s.names = {u"E"_s, u"ELC"_s, u".xlsx"_s};
        s.marks = AppSettings::EnergyUploadMarks;
        s.widths = {90, 50, 100, 100, 80, 80, 60, 50, 150, 70, 150, 70, 70, 60, 60, 60, 70};
        s.firstDatePart = 11;
        s.timeColumn = 15;
        s.kindColumn = 16;
        // PART_CD. It is not among the derived columns, since departmentOf replaces it for some
        // kinds of code only and otherwise keeps what the sheet says.
        s.departmentColumn = 3;
        // In an import by hand EOP_TIME's counterpart ENG_TIME keeps the sheet's value;
        // operatingHours leaves this unset.
        s.manualKeepsSheetTime = true;
        derivedOf(s);
        return s;
    }();
    return d;
}

const QList<const ScheduledUploadDecl*>& all() {
    // The pointers lead to the function statics, so they stay valid while the program runs; the
    // first call here builds both declarations.
    static const QList<const ScheduledUploadDecl*> list{&operatingHours(), &energy()};
    return list;
}

QString departmentOf(const QString& code, const QString& sheetDepartment) {
    // The first three characters of the trimmed code decide, and case counts: "ELC-01" gives
    // PART-2 and "GAS-01" gives PART-1, while "elc-01" keeps the sheet's department, unchanged
    // even if blank.
    const QString kind = code.trimmed().left(3);
    if (kind == u"ELC"_s)
        return u"PART-2"_s;
    if (kind == u"GAS"_s || kind == u"WAT"_s || kind == u"OGL"_s || kind == u"OLE"_s)
        return u"PART-1"_s;
    return sheetDepartment;
}

void deriveRow(const ScheduledUploadDecl& decl, const RunContext& run, int row, QStringList& cells) {
    // The row must already have a cell for each column of the declaration, because the cells are
    // set by position and none is appended.
    const QString code = cells.at(decl.codeColumn).trimmed();
    if (run.restoring) {
        // The copy holds every column but a kind its sheet has no column for.
        if (decl.kindColumn >= decl.frame.sheetTitles().size())
            cells[decl.kindColumn] = code.left(3);
        return;
    }
    // The sequence is the row number passed in; a number in the sheet is overwritten.
    cells[1] = QString::number(row);
    if (decl.departmentColumn >= 0)
        cells[decl.departmentColumn] = departmentOf(code, cells.at(decl.departmentColumn));
    cells[decl.kindColumn] = code.left(3);
    // The date's parts from the day as the table stores it; a cell that is no day keeps its
    // characters, and the save then refuses the row.
    const QDate day = Upload::parseDay(cells.at(0));
    const QString date = day.isValid() ? day.toString(u"yyyy-MM-dd"_s) : cells.at(0).trimmed();
    const int p = decl.firstDatePart;
    // "2024-03-05" gives "2024", "2024-03", "03" and "05". For a cell that is no day, such as
    // "abc", the pieces are cut from its own text: "abc", "abc" and two empty ones.
    cells[p] = date.left(4);
    cells[p + 1] = date.left(7);
    cells[p + 2] = date.mid(5, 2);
    cells[p + 3] = date.mid(8, 2);
    // A run by the clock stamps its slot's time on every row. By hand, the operating hours get the
    // time passed in with the run, and the energy rows keep the sheet's.
    if (run.automatic || !decl.manualKeepsSheetTime)
        cells[decl.timeColumn] = run.readingTime;
}

} // namespace ScheduledUploads
