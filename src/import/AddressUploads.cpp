/*
 * Declares the uploaders of the postcode and road-name address tables and registers their screens.
 * Each declaration is built once, on its first use, and handed to the screen's constructor by
 * reference. Both carry a beforeWrite callback that leads to replaceOrAdd, which counts the stored
 * rows and, if there are some, lets the user choose between replacing, adding and cancelling. The
 * callback's result says whether to go on, and its out parameter whether to replace.
 */
#include "import/AddressUploads.h"
#include "import/UploadColumns.h"

#include "common/base/Screens.h"
#include "core/DM.h"
#include "platform/Dialogs.h"
#include "platform/NumberFormat.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace Upload {

namespace {

// Asks what the new rows do to the edition the book holds; false for Cancel.
bool replaceOrAdd(const QString& table, const QString& label, bool* replace) {
    // The out parameter is written only once the user has answered. When the count fails or is 0,
    // the method returns true and leaves the caller's value as it was.
    QSqlQuery q = DM->newQuery();
    // The engine counts while the row is fetched: beside the GUI thread, like the statement.
    if (!DM->OpenQuery(q, u"SELECT COUNT(*) FROM "_s + table) || !DM->runAlive([&q] { return q.next(); }))
        return true; // the save reports what is wrong with the table
    const qint64 stored = q.value(0).toLongLong();
    if (stored == 0)
        return true;
    // The stored count is shown with grouping commas, 12345 as "12,345", so the user sees how much
    // a replacement would delete.
    const int answer = Dialogs::message(
        label + u" 테이블에 이미 자료 "_s + NumberFormat::format(u"#,##0"_s, double(stored)) +
            u"건이 저장되어 있습니다.\n\n"
            u"예: 저장된 자료를 지우고 새 자료로 바꿉니다.\n"
            u"아니오: 저장된 자료에 새 자료를 더합니다. (여러 파일로 나뉜 자료)\n"
            u"취소: 저장하지 않습니다."_s,
        u"저장확인"_s, Dialogs::Icon::Question, Dialogs::Yes | Dialogs::No | Dialogs::Cancel);
    *replace = answer == Dialogs::Yes;
    // Yes and No both go on with the save and differ only in the replace flag, so Cancel must be
    // told apart here: for it the flag is false as well.
    return answer == Dialogs::Yes || answer == Dialogs::No;
}

// Defined above the registrars at the end, so it is initialised before them: statics of one source
// file are set up in the order they are written.
const QString yearlyHint =
    u" 전년도 데이터를 삭제하고 새로운 데아타베이스 테이블을 생성하는 작업을 수행합니다. "_s;

} // namespace

const UploaderDecl& lotNumberDecl() {
    // The static is filled by a lambda that runs at the first call only; later calls return the
    // same object, so the reference stays valid while the program runs.
    static const UploaderDecl d = [] {
        UploaderDecl u;
        u.caption = u"전국 우편번호DB 관리 프로그램"_s;
        u.header = u"전국 우편번호 DB 업데이트 등록"_s;
        u.table = u"TF_POS_ZIP"_s;
        u.queryName = u"QR_PosZip"_s;
        u.tableButton = u"Pos_Table"_s;
        u.columns = {text("우편번호", "ZIPCODE", "우편변호"),
                     text("시도    ", "SIDO", "시도"),
                     text("구군    ", "GUGUN", "구군"),
                     text("읍면    ", "UBMYN", "읍면"),
                     text("동명    ", "DONG", "동"),
                     text("리      ", "RI", "리"),
                     changeTimeColumn(),
                     operatorColumn(),
                     text("비고    ", "ETC_USE", "비고")};
        u.gridColumns = 9;
        u.checkRows = false;
        u.folder = u"ZkExcel"_s;
        // The table name is written out here, in the table field and in the callback below; a
        // rename has to change all three.
        u.probeSql = u"SELECT * FROM TF_POS_ZIP ORDER BY ZIPCODE "_s;
        u.boxes = {u"전국 우편번호 테이블 생성도중 에러발생!!!"_s, u"전국 우편번호 테이블이 없습니다.!!! 생성할까요? "_s,
                   u"전국 우편번호테이블이 생성되었습니다.!!!"_s, u"전국 우편번호 저장이 완료되었습니다.!!! "_s};
        u.countLabel = u"업로드 건수 : "_s;
        u.saveButton = u"AdvToolButton1"_s;
        u.fixedColumn = false;
        u.deleteHint = yearlyHint;
        // The lambda captures nothing, so it depends on no local of the builder that has ended by
        // the time a save calls it.
        u.beforeWrite = [](bool* replace) { return replaceOrAdd(u"TF_POS_ZIP"_s, u"전국 우편번호"_s, replace); };
        return u;
    }();
    return d;
}

const UploaderDecl& roadNameDecl() {
    static const UploaderDecl d = [] {
        UploaderDecl u;
        u.caption = u" 전국 도로명 주소 관리 프로그램"_s;
        u.header = u"도로명 주소DB 업데이트 등록"_s;
        u.table = u"TF_DORO_ZIP"_s;
        u.queryName = u"QR_DoroZip"_s;
        u.tableButton = u"Doro_Table"_s;
        // Here the key column is ZIP_CODE, with an underscore, where the other table has ZIPCODE;
        // the probe's ORDER BY has to use the same spelling.
        u.columns = {text("우편번호", "ZIP_CODE", "우편변호"),
                     text("시도", "SIDO"),
                     text("구군", "GUGUN"),
                     text("읍면", "UBMYN"),
                     text("도로명", "DORO"),
                     text("동", "DONG"),
                     text("리", "RI"),
                     changeTimeColumn(),
                     operatorColumn(),
                     text("비고", "ETC_USE")};
        u.gridColumns = 10;
        u.checkRows = false;
        u.folder = u"ZkExcel"_s;
        u.probeSql = u"SELECT * FROM TF_DORO_ZIP ORDER BY ZIP_CODE "_s;
        u.boxes = {u"전국 도로명 주소 테이블 생성도중 에러발생!!!"_s,
                   u"전국 도로명 주소 테이블이 없습니다.!!! 생성할까요? "_s,
                   u"전국 도로명주소 테이블이 생성되었습니다.!!!"_s, u"전국 도로명 주소 저장이 완료되었습니다.!!! "_s};
        u.deleteHint = yearlyHint;
        u.beforeWrite = [](bool* replace) { return replaceOrAdd(u"TF_DORO_ZIP"_s, u"전국 도로명 주소"_s, replace); };
        return u;
    }();
    return d;
}

} // namespace Upload

// These objects are there for their constructors, which run during static initialisation with the
// screen class as template argument.
static const Screens::Registrar<TPosZip_F> lotNumberRegistrar;
static const Screens::Registrar<TDoroMnu_F> roadNameRegistrar;
