/*
 * Supplies the names and texts of the register of reasons kept in TF_DELBY, from which
 * WorkCodeScreen is constructed. The screen and the list's lookup read the same static object, so
 * a changed label or column name reaches both. The object is built on the first call and lives
 * until the program ends, which keeps the returned reference valid.
 */
#include "workorders/FWK2024.h"
#include "common/base/Screens.h"

using namespace Qt::StringLiterals;

const WorkCodeTexts& delayReasonTexts() {
    // The row cap exempts the code "0": a table with "0" and eleven reasons has twelve rows but
    // counts as eleven, so one more reason still fits.
    static const WorkCodeTexts t{
        .caption = u"작업 미처리 정보 등록 프로그램"_s,
        .table = u"TF_DELBY"_s,
        .prefix = u"DLY-"_s,
        .codeColumn = "DLY_CODE",
        .nameColumn = "DLY_NM",
        .codeEdit = "ED_DLY_CODE",
        .nameEdit = "ED_DLY_NM",
        .codeLength = 7,
        .queryCode = "Ed_QDLY_CODE",
        .queryName = "ED_QDLY_NM",
        .queryButton = "Sp_QDLY_CODE",
        .printCode = "ED_PDLY_CODE",
        .printName = "ED_PDLY_NM",
        .printButton = "Sp_PDLY_CODE",
        .codeLabel = u"미처리코드"_s,
        .nameLabel = u"미처리내역"_s,
        .queryNameLabel = u"미철리내역"_s,
        .printNameSort = u"미처리내역"_s,
        .gridCode = u"미처리코드"_s,
        .gridName = u"미처리내용"_s,
        .checkCode = u"미처리코드"_s,
        .checkName = u"미처리내역"_s,
        .stem = u"미처리"_s,
        .tableLabel = u"미처리정보"_s,
        .modeLabels = {u"미처리 정보"_s, {}, {}},
        .listLabel = u"미처리 정보"_s,
        // The completed orders' reason "0" is the program's own row, not one of the twelve.
        .rowCap = {12,
                   u"미처리 코드수가 12개로 입력이제한되어 있습니다"_s,
                   u"입력 미처리코드수 확인"_s,
                   false,
                   {u"0"_s}},
        .reportTitle = u"작업 미처리 정보 등록 LIST"_s,
        .excelNote = u"미처리내역"_s,
        .sheetColumn = 1,
        .sheetWidth = 28,
        .lookupClass = u"TDLY_CODE_F"_s,
        .listName = u"QR_DELBY"_s,
        .noteMark = "txt1",
        .noteName = "txt2",
        .note = u"미처리코드는 12개로 제한되여 있으며 수정은 허용하나 추가할 수 없음."_s};
    return t;
}

namespace {
const Screens::Registrar<TFWK2024_F> registrar;
} // namespace

TFWK2024_F::TFWK2024_F() : WorkCodeScreen(delayReasonTexts()) {}
