/*
 * Declares, as plain data, how three kinds of workbook map to their tables: the equipment master,
 * the history card and the work orders. Each function builds its declaration on the first call and
 * returns the same object afterwards, which the matching screen passes to UploaderScreen. A column
 * entry ties a title to a table column and a kind of value, with the number of decimals where it
 * has them. The registrars at the end name the three screen classes.
 */
#include "import/EquipmentUploads.h"
#include "import/UploadColumns.h"

#include "common/base/Screens.h"

using namespace Qt::StringLiterals;

namespace Upload {

const UploaderDecl& equipmentDecl() {
    // The lambda lets a const static be filled field by field: it runs once, at the first call,
    // and its result does not change afterwards.
    static const UploaderDecl d = [] {
        UploaderDecl u;
        u.caption = u" 장비 제원정보 업데이트 등록 프로그램"_s;
        u.header = u"장비 제원정보 업데이트 등록"_s;
        u.table = u"TF_EQM_STD"_s;
        u.queryName = u"QR_Eqmstd"_s;
        u.tableButton = u"EqmsTD_Table"_s;
        // The rows stored here are those that ScreenBits reads for Master::Equipment: FEQ_CODE is
        // the code it looks for and FEQ_NM the name it shows. Renaming either column has to be
        // done there as well.
        u.columns = {text("장비코드", "FEQ_CODE"),
                     text("기기명", "FEQ_NM"),
                     text("장비분류", "FEQ_DV"),
                     text("부서코드", "PART_CD"),
                     text("공급장소", "SPL_LC"),
                     text("제조번호", "MAK_NO"),
                     text("제작회사", "MET_COMP"),
                     text("설치장소", "ESBH_LC"),
                     text("설치년도", "ESBH_YR"),
                     text("형  식", "FEQ_FROM"),
                     typed("수량", "FEQ_QTY", Kind::Whole),
                     changeTimeColumn(),
                     operatorColumn(),
                     text("장비제원", "FEQ_STD")};
        u.gridColumns = 15;
        u.folder = u"ZkExcel"_s;
        u.probeSql = u"SELECT * FROM TF_EQM_STD ORDER BY FEQ_CODE "_s;
        // The boxes go by position: creating the table failed, the table is missing and may be
        // created, it was created, the rows were saved. A text put in the wrong place still
        // compiles and shows at the wrong moment.
        u.boxes = {u"장비 제원정보 테이블 생성도중 에러발생!!!"_s, u"장비 제원정보 테이블이 없습니다.!!! 생성할까요? "_s,
                   u"장비 제원정보 테이블이 생성되었습니다.!!!"_s,
                   u"장비 제원정보 업데이트 자료의 저장이 완료되었습니다.!!! "_s};
        u.helpBar = true;
        return u;
    }();
    return d;
}

const UploaderDecl& historyCardDecl() {
    static const UploaderDecl d = [] {
        UploaderDecl u;
        u.caption = u" 장비이력 정보 업데이트 등록 프로그램"_s;
        u.header = u"장비이력 정보 업데이트 등록"_s;
        u.table = u"TF_EQM_CAD"_s;
        u.queryName = u"QR_Equip_Up"_s;
        u.tableButton = u"Equip_Up_Table"_s;
        // Only the date, the sequence, the amount and the count are typed; the rest is text apart
        // from the two change columns. INSP_DATE is text although its title speaks of a date,
        // while AS_DATE is a real one. AS_AMT takes 2 decimals, the same scale that
        // ScreenBits::readAmount applies to an amount typed by hand.
        u.columns = {typed("점검일자", "AS_DATE", Kind::Date),
                     typed("순번", "AS_SEQ", Kind::Whole),
                     text("AS일자", "INSP_DATE"),
                     text("점검시간", "INSP_TIME"),
                     text("점검구분", "INSP_DIV"),
                     text("작성자", "DRAF_NM"),
                     text("점검내용", "INSP_MEMO"),
                     text("부서코드", "PART_CD"),
                     text("장비코드", "FEQ_CODE"),
                     text("처리자", "TRANS_NM"),
                     text("공종코드", "JOB_CODE"),
                     text("처리구분", "TRANS_DIV"),
                     text("AS내역", "AS_MEMO", "AS내용"),
                     typed("AS금액", "AS_AMT", Kind::Decimal, 2),
                     text("년도", "AS_YEAR"),
                     text("월별", "AS_MONTH"),
                     // A count of 2.6 is stored as 3.
                     typed("AS카운트", "ASQTY", Kind::Decimal, 0),
                     text("비고", "ETC_USE"),
                     changeTimeColumn(),
                     operatorColumn(),
                     text("점검주기", "CHK")};
        u.gridColumns = 22;
        u.folder = u"ZkExcel"_s;
        // This probe has no ORDER BY, unlike those of the other two declarations, so the database
        // sets the order of its rows.
        u.probeSql = u"select * from TF_EQM_CAD"_s;
        u.boxes = {u"장비이력카드 등록 테이블 생성도중 에러발생!!!"_s,
                   u"장비이력카드 등록 테이블이 없습니다.!!! 생성할까요? "_s,
                   u"장비이력카드 등록 테이블이 생성되었습니다.!!!"_s,
                   u"장비이력카드 업데이트 자료의 저장이 완료되었습니다.!!! "_s};
        return u;
    }();
    return d;
}

const UploaderDecl& workOrderDecl() {
    // Built once like the two above; the sheet's columns cover both the reception (ACCP) and the
    // processing (PROC) of an order, so one row carries both.
    static const UploaderDecl d = [] {
        UploaderDecl u;
        u.caption = u" 설비 작업 접수 처리 업데이트 등록 프로그램"_s;
        u.header = u"작업 접수처리 정보 업데이트 등록"_s;
        u.table = u"TF_WK_INOUT"_s;
        u.queryName = u"QR_Work_Up"_s;
        u.tableButton = u"Work_Up_Table"_s;
        // The year, month and day of the reception are columns of their own, taken as text.
        // Nothing in this declaration derives them from ACCP_DATE, so a sheet has to carry them
        // filled in. REQ_DT is a number with 2 decimals, not a time, so one and a half is 1.5.
        u.columns = {typed("접수일자", "ACCP_DATE", Kind::Date),
                     typed("순번", "ACCP_SEQ", Kind::Whole),
                     text("접수시간", "ACCP_DT"),
                     text("접수코드", "RPI_CODE"),
                     text("접수구분", "ACCP_NM"),
                     text("담당자", "USER_ID"),
                     text("접수내용", "ACCP_MEMO"),
                     text("처리코드", "PART_CD"),
                     text("공종코드", "EQJOB_CD", "공종코두"),
                     text("처리자", "PROC_ID"),
                     text("처리내역", "PROC_MEMO"),
                     text("미처리코드", "DLY_CODE"),
                     text("완료일시", "END_DT"),
                     typed("소요시간", "REQ_DT", Kind::Decimal, 2),
                     text("처리구분", "PROC_NM"),
                     changeTimeColumn(),
                     operatorColumn(),
                     text("년도별", "ACCP_YEAR", "년도"),
                     text("월별", "ACCP_MONTH"),
                     text("일별", "ACCP_DAY"),
                     text("점검주기", "CHK")};
        u.gridColumns = 22;
        u.folder = u"ZkExcel"_s;
        // The rows come by reception date only; those of one day have no fixed order among
        // themselves, since ACCP_SEQ is not part of the sort.
        u.probeSql = u"SELECT * FROM TF_WK_INOUT ORDER BY ACCP_DATE"_s;
        u.boxes = {u"설비 작업관리 접수/처리 등록 테이블 생성도중 에러발생!!!"_s,
                   u"설비 작업관리 접수/처리 등록 테이블이 없습니다.!!! 생성할까요? "_s,
                   u"설비 작업관리 접수/처리 등록 테이블이 생성되었습니다.!!!"_s,
                   u"설비 작업관리 접수/처리 자료의 저장이 완료되었습니다.!!! "_s};
        return u;
    }();
    return d;
}

} // namespace Upload

// Each registrar takes its screen class as template argument and does its work in its constructor,
// before any code asks for a screen.
static const Screens::Registrar<TEqmStd_F> equipmentRegistrar;
static const Screens::Registrar<TEquip_Up_F> historyCardRegistrar;
static const Screens::Registrar<TWork_Up_F> workOrderRegistrar;
