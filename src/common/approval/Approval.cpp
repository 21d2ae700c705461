/*
 * Describes the six approval documents as data and does the work they share: building codes, list
 * statements, the picture store's definition and the stamp files on disk. Each description is a
 * function-local static filled by make(), so all callers read one constant object. Date and tail
 * texts become a code in MakeApprovalCode, which OwnedApprovalCode may replace with a longer one
 * after asking the database. One slot order runs through flags, list columns, store slots and file
 * names, so a slot number means the same everywhere.
 */
#include "common/approval/Approval.h"

#include "common/base/Session.h"
#include "core/DM.h"
#include "core/SqlRoutines.h"
#include "core/SupportLog.h"
#include "platform/PartFiles.h"
#include "platform/Paths.h"

#include <QDir>
#include <QSqlQuery>
#include <algorithm>
#include <QFile>
#include <QSaveFile>

using namespace Qt::StringLiterals;

namespace Approval {

namespace {

// The position is the slot number. These texts are also column names and the stems of the picture
// columns and stamp files, so a change here changes the SQL and the files on disk.
const char* const kFlags[SlotCount] = {"DI", "EX", "AP", "US", "MA"};

// The list: the document's leading columns, the five flags, its trailing columns.
QList<ListColumn> list(QList<ListColumn> before, const QList<ListColumn>& after = {}) {
    for (int s = 0; s < SlotCount; ++s)
        before << ListColumn{SlotFlag(s), {}};
    return before + after;
}

} // namespace

// The index is not checked, so slot must lie from 0 to SlotCount - 1; SlotPicture and
// StampFileName inherit this rule.
QString SlotFlag(int slot) {
    return QString::fromLatin1(kFlags[slot]);
}
QString SlotPicture(int slot) {
    return SlotFlag(slot) + u"_IMG"_s;
}
QString StampFileName(int slot) {
    return SlotPicture(slot) + u".JPG"_s;
}
// Unlike SlotFlag, this gives an empty text for a slot out of range.
QString DefaultCaption(int slot) {
    static const QStringList captions{u"담당"_s, u"과장"_s, u"부장"_s, u"전무"_s, u"사장"_s};
    return captions.value(slot);
}

namespace {

// The first two fields are the key: the code and the date (or year). An empty date control
// makes a code without date digits.
Document make(QString table, QList<Field> fields, QString letter, QString dateControl, QString tailControl, Tail tail,
              QString titleCode, QString rightItem, QList<ListColumn> listColumns,
              PictureStore::Format format = PictureStore::Format::AnyAsJpeg, bool manyFiles = false,
              QString pageTitle = {}) {
    Document d;
    d.table = std::move(table);
    // The key columns and the code's control are read before fields is moved into the document
    // below; afterwards the list would be empty.
    d.codeColumn = fields.value(0).column;
    d.dateColumn = fields.value(1).column;
    d.codeControl = fields.value(0).control;
    d.fields = std::move(fields);
    d.letter = std::move(letter);
    // Must be decided before dateControl is moved away on the next line.
    d.dated = !dateControl.isEmpty();
    d.codeDateControl = std::move(dateControl);
    d.tailControl = std::move(tailControl);
    d.tail = tail;
    d.titleCode = std::move(titleCode);
    d.rightItem = std::move(rightItem);
    d.list = std::move(listColumns);
    d.format = format;
    d.manyFiles = manyFiles;
    d.pageTitle = std::move(pageTitle);
    return d;
}

} // namespace

// clang-format off
const Document& WorkLedger() {
    // The ledger's stamps must be JPEG files; the other documents convert any picture.
    static const Document d = make(u"TF_WK_ARV"_s,
        {{u"WK_CODE"_s, u"ED_WK_Code"_s}, {u"IN_DATE"_s, u"ME_PACCP_DATE1"_s}, {u"OUT_DATE"_s, u"ME_PACCP_DATE2"_s},
         {u"PART_CD"_s, u"ED_PPART_CD"_s}, {u"ACCP_NM"_s, u"CB_PACCP_NM"_s}},
        u"W"_s, u"ME_PACCP_DATE1"_s, u"ED_PPART_CD"_s, Tail::FromSixth, u"TIT-4"_s, u"ARV_WK_INOUT"_s,
        list({{u"WK_CODE"_s, u"결재코드"_s}, {u"IN_DATE"_s, u"시작일자"_s}, {u"OUT_DATE"_s, u"종료일자"_s}},
             {{u"PART_CD"_s, u"부서코드"_s}, {u"ACCP_NM"_s, u"접수구분"_s}}),
        PictureStore::Format::Jpeg, false, u"작업 처리등록 전자결재/인쇄"_s);
    return d;
}

const Document& WorkDiary() {
    static const Document d = make(u"TF_BSE_ARV"_s,
        {{u"BSE_CODE"_s, u"ED_BSE_Code"_s}, {u"IN_DATE"_s, u"ME_PIACCP_DATE"_s}, {u"PART_CD"_s, u"ED_PIPART_CD"_s},
         {u"ACCP_NM"_s, u"CB_PIACCP_NM"_s}},
        u"B"_s, u"ME_ACCP_DATE"_s, u"ED_PIPART_CD"_s, Tail::FromSixth, u"TIT-2"_s, u"ARV_BSE_DY"_s,
        list({{u"BSE_CODE"_s, u"결재코드"_s}, {u"IN_DATE"_s, u"작성일자"_s}, {u"PART_CD"_s, u"부서코드"_s}},
             {{u"ACCP_NM"_s, u"접수구분"_s}}),
        PictureStore::Format::AnyAsJpeg, true);
    return d;
}

const Document& MaterialRequest() {
    static const Document d = make(u"TF_APPL_ARV"_s,
        {{u"APPL_CD"_s, u"ME_APPL_CD"_s}, {u"APL_DATE"_s, u"ME_PAPL_DATE"_s}, {u"APPL_MT"_s, u"ED_PAPPL_MT"_s},
         {u"PART_CD"_s, u"ED_PPART_CD"_s}},
        u"A"_s, u"ME_PAPL_DATE"_s, u"ED_PPART_CD"_s, Tail::FromSixth, u"TIT-6"_s, u"ARV_APPL"_s,
        list({{u"APPL_CD"_s, u"결재코드"_s}, {u"APL_DATE"_s, u"신청일자"_s}, {u"APPL_MT"_s, u"월"_s},
              {u"PART_CD"_s, u"부서코드"_s}}),
        PictureStore::Format::AnyAsJpeg, false, u"자재신청 내역 전자결재/인쇄"_s);
    return d;
}

// The only description with an owner column, hence the only one for which OwnedApprovalCode may
// query the database.
const Document& ConstructionLog() {
    static const Document d = [] {
        Document c = make(u"TF_CONS_ARV"_s,
            {{u"CNS_CODE"_s, u"ED_CNS_CODE"_s}, {u"CST_DATE"_s, u"ME_PCST_DATE"_s}, {u"CUST_CD"_s, u"ED_PCUST_CD"_s},
             {u"CST_NM"_s, u"CB_PCST_NM"_s}},
            u"S"_s, u"ME_PCST_DATE"_s, u"ED_PCUST_CD"_s, Tail::FromSixth, u"TIT-1"_s, u"ARV_Constr"_s,
            list({{u"CNS_CODE"_s, u"결재코드"_s}, {u"CST_DATE"_s, u"작성일자"_s}, {u"CUST_CD"_s, u"업체코드"_s}},
                 {{u"CST_NM"_s, u"공사명"_s}, {u"PDY_RS"_s, u"미결사유"_s}}),
            PictureStore::Format::AnyAsJpeg, false, u"공사 작업일지 전자결재 인쇄"_s);
        // Must be the column filled from tailControl, here ED_PCUST_CD, because OwnedApprovalCode
        // compares it with the text the tail is cut from.
        c.ownerColumn = u"CUST_CD"_s;
        return c;
    }();
    return d;
}

// The tail is the start of the item code: date 2024-03-05 and item ABC-77 give T240305ABC.
const Document& MaterialLedger() {
    static const Document d = make(u"TF_INOUT_ARV"_s,
        {{u"INOUT_CD"_s, u"ME_INOUT_CD"_s}, {u"IN_DATE"_s, u"ME_PDATE1"_s}, {u"OUT_DATE"_s, u"ME_PDATE2"_s},
         {u"ITEM_CD"_s, u"ED_PITEM_CD"_s}, {u"PART_NM"_s, u"CB_PPART_NM"_s}},
        u"T"_s, u"ME_PDATE1"_s, u"ED_PITEM_CD"_s, Tail::FirstThree, u"TIT-5"_s, u"ARV_INOUT"_s,
        list({{u"INOUT_CD"_s, u"결재코드"_s}, {u"IN_DATE"_s, u"시작일자"_s}, {u"OUT_DATE"_s, u"종료일자"_s}},
             {{u"PDY_RS"_s, u"반려사유"_s}, {u"ITEM_CD"_s, u"자재코드"_s}, {u"PART_NM"_s, u"부서/실별"_s}}));
    return d;
}

const Document& WeeklyReport() {
    // Its stamps find the record by the report's code, not by the year of the key.
    static const Document d = [] {
        // The empty date control makes the code undated: a BES_CD text of 123456789012 gives
        // D1234567890, whatever the date.
        Document w = make(u"TF_DTSE_ARV"_s,
            {{u"DTSE_CD"_s, u"ED_DTSE_CD"_s}, {u"DRIUP_YR"_s, u"ED_PDRIUP_YR"_s}, {u"BES_CD"_s, u"ED_PBES_CD"_s},
             {u"DRIUP_MT"_s, u"ED_PDRIUP_MT"_s}, {u"WEEK_NO"_s, u"ED_PWEEK_NO"_s}},
            u"D"_s, {}, u"ED_PBES_CD"_s, Tail::FirstTen, u"TIT-3"_s, u"ARV_DTSE_RP"_s,
            list({{u"DTSE_CD"_s, u"결재코드"_s}, {u"BES_CD"_s, u"업무코드"_s}, {u"DRIUP_YR"_s, u"년도"_s},
                  {u"DRIUP_MT"_s, u"작성월"_s}, {u"WEEK_NO"_s, u"주차"_s}}),
            PictureStore::Format::AnyAsJpeg, true, u"주간 업무보고 전자결재/ 인쇄"_s);
        w.lookup = {u"DTSE_CD"_s, u"BES_CD"_s};
        w.keyMissingText = u"먼저 업무코드를 지정후 작업하시요..."_s;
        w.keyMissingCaption = u"업무코드 점검"_s;
        return w;
    }();
    return d;
}
// clang-format on

QList<const Document*> Documents() {
    // The pointers lead to the static descriptions, so they stay valid while the program runs and
    // must not be deleted.
    return {&WorkLedger(),      &WorkDiary(),      &MaterialRequest(),
            &ConstructionLog(), &MaterialLedger(), &WeeklyReport()};
}

PictureStore::Definition StoreDefinition(const Document& d) {
    PictureStore::Definition def;
    def.table = d.table;
    def.key = {d.codeColumn, d.dateColumn};
    def.lookup = d.lookup;
    // Slots are appended in slot order, so the position in pictureSlots equals the slot number.
    for (int s = 0; s < SlotCount; ++s)
        def.pictureSlots << PictureStore::Slot{SlotPicture(s), SlotFlag(s)};
    // The two key columns are the first fields, so they are among the columns written on creation.
    for (const Field& f : d.fields)
        def.createColumns << f.column;
    def.format = d.format;
    return def;
}

QString MakeApprovalCode(const Document& d, const QString& dateText, const QString& tailText) {
    QString code = d.letter;
    if (d.dated)
        code += dateText.mid(2, 2) + dateText.mid(5, 2) + dateText.mid(8, 2);
    switch (d.tail) {
    case Tail::FromSixth:
        // DEPT-07 gives 07; a text of five characters or fewer adds no tail.
        code += tailText.mid(5);
        break;
    case Tail::FirstThree:
        code += tailText.left(3);
        break;
    case Tail::FirstTen:
        code += tailText.left(10);
        break;
    }
    return code;
}

// Two owners can share a short code. With date 2024-03-05, owners C-00123 and C-00223 both get
// S24030523, since only the text from the sixth character counts. The long code keeps the digits
// from the first one on, S24030500123 and S24030500223, and so tells them apart.
QString OwnedApprovalCode(const Document& d, const QString& dateText, const QString& tailText) {
    const QString code = MakeApprovalCode(d, dateText, tailText);
    const QString owner = tailText.trimmed();
    if (d.ownerColumn.isEmpty() || owner.isEmpty())
        return code;
    const qsizetype digit = std::find_if(owner.begin(), owner.end(), [](QChar c) { return c.isDigit(); }) - owner.begin();
    // An empty tail text yields just the letter and date, to which the owner's number is added; an
    // owner without a digit is added whole.
    const QString whole = MakeApprovalCode(d, dateText, {}) + (digit < owner.size() ? owner.mid(digit) : owner);
    // When the first digit is the sixth character, as in CUST-12, both codes are the same and no
    // query is needed.
    if (whole == code)
        return code;
    if (LongerThanColumn(d.table, d.codeColumn, code) || LongerThanColumn(d.table, d.codeColumn, whole) ||
        LongerThanColumn(d.table, d.ownerColumn, owner))
        return code; // no stored record holds a code its column cannot
    // Names cannot be bound as parameters, so they pass CheckIdentifier before being joined into
    // the statement; the values are bound.
    const QString table = CheckIdentifier(d.table), column = CheckIdentifier(d.codeColumn),
                  date = CheckIdentifier(d.dateColumn), ownerColumn = CheckIdentifier(d.ownerColumn);
    QSqlQuery q = DM->newQuery();
    const QString sql = u"SELECT FIRST 1 1 FROM "_s + table + u" WHERE "_s + date + u" = ? AND (("_s + column +
                        u" = ? AND "_s + ownerColumn + u" <> ?) OR ("_s + column + u" = ? AND "_s + ownerColumn +
                        u" = ?))"_s;
    // The bound values follow the question marks: the date, then the short code with a different
    // owner, then the long code with this owner. One matching row selects the long code; no row or
    // a failed query leaves the short one.
    if (DM->OpenQuery(q, sql, {dateText, code, owner, whole, owner}) && q.next())
        return whole;
    return code;
}

QString ApprovalListSql(const Document& d, int choice) {
    if (choice != 0 && choice != 1)
        return {};
    QStringList columns;
    // The result columns keep the order of d.list, so a title in that list belongs to the column
    // at the same position.
    for (const ListColumn& c : d.list)
        columns << CheckIdentifier(c.column);
    QString sql = u" SELECT "_s + columns.join(u", "_s) + u" FROM "_s + CheckIdentifier(d.table);
    // Negating "all five are set" keeps a record with at least one null flag: DI and EX set with
    // AP null is listed, all five set is not.
    if (choice == 1)
        sql += u" where not (di is not null     and ex is not null and ap is not null     and US is not null "
               u"and MA "
               u"is not null) "_s;
    return sql;
}

QStringList ReadTitles(const QString& titleCode) {
    // The list has five entries from the start, so callers may index every slot even when the
    // query fails or finds nothing.
    QStringList titles(SlotCount);
    QSqlQuery q = DM->newQuery();
    if (DM->OpenQuery(q, u"SELECT TIT1, TIT2, TIT3, TIT4, TIT5 FROM TF_TITLE WHERE TITLE_CD = ?"_s,
                      {titleCode}) &&
        q.next())
        for (int s = 0; s < SlotCount; ++s)
            titles[s] = q.value(s).toString();
    return titles;
}

QString StampFilePath(int slot) {
    return QDir(Paths::stampDir()).filePath(StampFileName(slot));
}

// Works in three passes: write every new file as .new, move the current files to .old, then move
// the new ones into place. Until the last pass succeeds the .old copies remain, so each failure
// can put the former set back.
bool WriteStampFiles(const QList<QByteArray>& stamps, QString* error) {
    auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    // The boxes name the file in Korean; the system's own words go to the log.
    if (!Paths::ensureDir(Paths::stampDir()))
        return fail(u"도장 그림 폴더를 만들 수 없습니다.\n"_s + Paths::stampDir());
    // The new files are written beside the old ones first; only when all are there do they
    // replace the old set, so a failure leaves the set that was there.
    auto fresh = [](int s) { return StampFilePath(s) + u".new"_s; };
    auto kept = [](int s) { return StampFilePath(s) + u".old"_s; };
    auto dropNew = [&] {
        for (int s = 0; s < SlotCount; ++s)
            QFile::remove(fresh(s));
    };
    for (int s = 0; s < SlotCount; ++s) {
        // A list shorter than five counts as empty stamps at its end. Such a slot gets no new
        // file, but its current one is still set aside and finally deleted.
        if (stamps.value(s).isEmpty())
            continue;
        QSaveFile f(fresh(s));
        if (!f.open(QIODevice::WriteOnly) || f.write(stamps.value(s)) != stamps.value(s).size() ||
            !PartFiles::commitWhole(f)) {
            SupportLog::write(u"writing the stamp file "_s + fresh(s), f.errorString());
            dropNew();
            return fail(u"도장 그림 파일을 쓸 수 없습니다.\n"_s + fresh(s));
        }
    }
    // The slots whose current file now lies under .old; restore touches only these.
    QList<int> moved;
    auto restore = [&] {
        for (int s : moved)
            QFile::rename(kept(s), StampFilePath(s));
    };
    for (int s = 0; s < SlotCount; ++s) {
        // QFile::rename does not overwrite, so an .old file left from an earlier run would make
        // the move below fail.
        QFile::remove(kept(s));
        if (!QFile::exists(StampFilePath(s)))
            continue;
        if (!QFile::rename(StampFilePath(s), kept(s))) {
            restore();
            dropNew();
            return fail(u"도장 그림 파일을 바꿀 수 없습니다.\n"_s + StampFilePath(s));
        }
        moved << s;
    }
    for (int s = 0; s < SlotCount; ++s) {
        if (stamps.value(s).isEmpty())
            continue;
        if (!QFile::rename(fresh(s), StampFilePath(s))) {
            // A stamp whose .new file is gone has already been moved into place. It is removed
            // first because restore cannot rename onto an existing file. If slot 2 fails after 0
            // and 1, files 0 and 1 are removed, the old set returns and dropNew clears the
            // remaining .new files.
            for (int t = 0; t < SlotCount; ++t)
                if (!stamps.value(t).isEmpty() && !QFile::exists(fresh(t)))
                    QFile::remove(StampFilePath(t));
            restore();
            dropNew();
            return fail(u"도장 그림 파일을 쓸 수 없습니다.\n"_s + StampFilePath(s));
        }
    }
    // The former files are deleted only once the whole new set is in place.
    for (int s : moved)
        QFile::remove(kept(s));
    return true;
}

bool MayApprove(const Document& d) {
    return Session::mayUse(d.rightItem);
}

} // namespace Approval
