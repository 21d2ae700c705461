/*
 * Defines the two document stores, Excel templates and journal files, as filled profiles, and
 * registers their windows. Each store has a main screen and a date lookup built from the same
 * profile, so both work on the same table and object names. The windows differ by profile data and
 * registration, not by code of their own.
 */
#include "masterdata/DocStores.h"

#include "common/base/Screens.h"
#include "platform/Paths.h"

using namespace Qt::StringLiterals;

// Filled on the first call and shared afterwards. A static inside the function is ready whenever
// it is first asked for, even during start-up, where the order between source files is not fixed.
// Fields not set here keep the defaults of DocStoreProfile.
const DocStoreProfile& templateStoreProfile() {
    static const DocStoreProfile p = [] {
        DocStoreProfile r;
        r.className = u"TECLFILE_F"_s;
        r.caption = u"엑셀 양식  등록 프로그램"_s;
        r.table = u"TF_ECL_ITM_FILE"_s;
        r.codeColumn = u"ECL_CODE"_s;
        r.codeLetter = u"E"_s;
        // One lookup slot per tab, in the order input, query, print. No slot number is shared with
        // the journal store.
        r.masterSlots[0] = 30;
        r.masterSlots[1] = 31;
        r.masterSlots[2] = 32;
        // The %1 takes the tab's prefix and must stay in the pattern; without it the edits of the
        // three tabs would share one name.
        r.codeEditName = u"ME_%1ECL_CODE"_s;
        r.dateEditName = u"ME_%1ECL_DATE"_s;
        r.dateButtonName = u"SP_%1ECL_DATE"_s;
        // The function is stored, not its result, so the folder is worked out when the screen asks
        // for it.
        r.folder = &Paths::templateDir;
        r.netSubFolder = u"EclFold/"_s;
        r.listByName = true;
        // Closes the screen after opening, and also lets OpenStoredFile hand the file to a waiting
        // template picker.
        r.closeAfterOpen = true;
        r.codeLabel = u"엑셀코드"_s;
        r.fileColumnTitle = u"엑셀 파일"_s;
        r.whatIsStored = u"엑셀 양식(.xlsx 파일)"_s;
        r.listTitle = u"엑셀 양식 리스트"_s;
        r.sizeNote = u"※. [주의] 엑셀 파일의 저장 용량은 최대 [800 KB] 까지 저장 하실수 있습니다."_s;
        r.helpText = u"  엑셀양식 리스트에 등록된 파일은 ECLFold 하위 폴더에 엑셀코드별로 생성되어 저장 됩니다."_s;
        // DateLookupClick opens the window by this text, so it must match the lookup class
        // registered below.
        r.dateLookupClass = u"TECL_DATE_F"_s;
        r.dateLookupCaption = u"엑셀파일 작성일자 검색 프로그램"_s;
        r.dateLookupFailure = u"엑셀파일 작성일자 정보 테이블 생성도중 에러발생!!!"_s;
        r.queryCodeTitle = u"엑셀코드"_s;
        r.queryTitle = u" 엑셀양식 조회"_s;
        r.printTitle = u"엑셀양식 인쇄"_s;
        r.sortCodeItem = u"엑셀코드"_s;
        r.reportTitle = u"엑셀양식 정보 등록 LIST"_s;
        r.reportCodeTitle = u"엑셀코드"_s;
        r.centrePrintGroup = true;
        return r;
    }();
    return p;
}

// Built like the template profile, but closeAfterOpen, listByName, whatIsStored and
// centrePrintGroup are left at their defaults.
const DocStoreProfile& journalStoreProfile() {
    static const DocStoreProfile p = [] {
        DocStoreProfile r;
        r.className = u"TBSEFILE_F"_s;
        r.caption = u"일지 파일  등록 프로그램"_s;
        r.table = u"TF_BSE_ITM_FILE"_s;
        r.codeColumn = u"BSE_CODE"_s;
        r.codeLetter = u"B"_s;
        r.masterSlots[0] = 18;
        r.masterSlots[1] = 33;
        r.masterSlots[2] = 34;
        r.codeEditName = u"ME_%1BSE_CODE"_s;
        r.dateEditName = u"ME_%1BSE_DATE"_s;
        r.dateButtonName = u"SP_%1BSE_DATE"_s;
        r.folder = &Paths::journalDir;
        r.netSubFolder = u"BseFold/"_s;
        r.codeLabel = u"일지코드"_s;
        r.fileColumnTitle = u"일지 파일"_s;
        r.listTitle = u"일지 파일 리스트"_s;
        r.sizeNote = u"※. [주의] 일지 파일의 저장 용량은 최대 [800 KB] 까지 저장 하실수 있습니다."_s;
        r.helpText = u" 일지 파일 리스트에 등록된 파일은 BseFold 하위 폴더에 일지코드별로 생성되어 저장 됩니다. "_s;
        r.dateLookupClass = u"TBSE_DATE_F"_s;
        r.dateLookupCaption = u"일지파일 작성일자 검색 프로그램"_s;
        r.dateLookupFailure = u"일지파일 작성일자 정보 테이블 생성도중 에러발생!!!"_s;
        r.queryCodeTitle = u"일지코드"_s;
        r.queryTitle = u"일지파일 조회"_s;
        r.printTitle = u"일지파일 인쇄"_s;
        r.sortCodeItem = u"일지코드"_s;
        r.reportTitle = u"일지파일 정보 등록 LIST"_s;
        r.reportCodeTitle = u"일지코드"_s;
        return r;
    }();
    return p;
}

TECLFILE_F::TECLFILE_F() : DocStoreScreen(templateStoreProfile()) {}
TBSEFILE_F::TBSEFILE_F() : DocStoreScreen(journalStoreProfile()) {}
TECL_DATE_F::TECL_DATE_F() : DocDateLookup(templateStoreProfile()) {}
TBSE_DATE_F::TBSE_DATE_F() : DocDateLookup(journalStoreProfile()) {}

namespace {
// Nothing reads these objects; constructing them at program start is what registers the windows.
const Screens::Registrar<TECLFILE_F> templateStore(Screens::WindowKind::Modal);
const Screens::Registrar<TBSEFILE_F> journalStore(Screens::WindowKind::OwnWindow);
const Screens::Registrar<TECL_DATE_F> templateDates(Screens::WindowKind::StayOnTop, Screens::Closing::Hide);
const Screens::Registrar<TBSE_DATE_F> journalDates(Screens::WindowKind::StayOnTop, Screens::Closing::Hide);
} // namespace
