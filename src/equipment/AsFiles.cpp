/*
 * Sets up the attachment store's two windows through data alone: one profile of tables, columns,
 * widget names and captions is built on first use and given to both the store screen and its date
 * lookup. Neither constructor adds anything of its own, so a changed column or caption in the
 * profile reaches both windows. The registrars at the end announce the two classes during static
 * initialisation.
 */
#include "equipment/AsFiles.h"

#include "common/base/Screens.h"
#include "platform/Paths.h"

using namespace Qt::StringLiterals;

const DocStoreProfile& attachmentStoreProfile() {
    // Built by the first caller and kept until the program ends, so the reference handed out stays
    // valid and nothing depends on the order in which files are initialised.
    static const DocStoreProfile p = [] {
        DocStoreProfile r;
        r.className = u"TF5025_FILE"_s;
        r.caption = u"첨부파일 등록 프로그램"_s;
        r.table = u"TF_ASDET_ITM_FILE"_s;
        r.codeColumn = u"ASDET_CD"_s;
        r.codeLetter = u"E"_s;
        r.masterTable = u"TF_CUSTOM"_s;
        r.masterColumn = u"CUST_CD"_s;
        r.masterNameColumn = u"CUST_NM"_s;
        // One rule on every tab, so a query or print by date and supplier finds what was stored.
        r.masterCodeFrom = 7;
        r.masterLookupClass = u"TCUST_CD_F"_s;
        r.masterSlots[0] = 21;
        r.masterSlots[1] = 25;
        r.masterSlots[2] = 26;
        // These names are patterns rather than finished names: the %1 has to stay in each of them.
        r.codeEditName = u"ME_%1ASDET_CD"_s;
        r.dateEditName = u"ME_%1IN_DATE"_s;
        r.dateButtonName = u"SP_%1IN_DATE"_s;
        r.masterEditName = u"ED_%1CUST_CD"_s;
        r.masterNameName = u"ST_%1CUST_NM"_s;
        r.masterButtonName = u"SP_%1CUST_CD"_s;
        // Stores the function and not its result, so building the profile does not yet fix a
        // folder.
        r.folder = &Paths::fileDir;
        r.netSubFolder = u"FiledFold/"_s;
        r.saveCaption = u"첨부"_s;
        r.codeLabel = u"첨부코드"_s;
        r.dateLabel = u"AS일자"_s;
        r.masterLabel = u"업체코드"_s;
        r.masterNameLabel = u"업체명:"_s;
        r.fileColumnTitle = u"첨부파일"_s;
        r.listTitle = u"첨부파일 리스트"_s;
        r.sizeNote = u"※. [주의] 첨부 파일의 저장 용량은 최대 [800 KB] 까지 저장 하실수 있습니다."_s;
        r.helpText = u" 첨부파일 리스트에 등록된 파일은 FileFold 하위 폴더에 첨부코드별로 생성되어 저장 됩니다. "_s;
        // Repeats the name of the lookup class constructed below; renaming that class means
        // changing this text too.
        r.dateLookupClass = u"TASD_DATE_F"_s;
        r.dateLookupCaption = u"첨부파일 작성일자 검색 프로그램"_s;
        r.dateLookupFailure = u"첨부파일 작성일자 정보 테이블 생성도중 에러발생!!!"_s;
        r.searchLabel = u"검색할 업체명"_s;
        r.masterNameTitle = u"업체명"_s;
        r.masterCodeTitle = u"업체코드"_s;
        r.queryCodeTitle = u"업체코드"_s;
        r.queryListsMasterCode = true;
        r.queryTitle = u"  첨부파일 조회"_s;
        r.printTitle = u"첨부파일 인쇄"_s;
        r.sortMasterItem = u"업채코드"_s;
        r.sortCodeItem = u"첨부코드"_s;
        r.sheetMasterPrefix = u"업체명 : "_s;
        r.reportTitle = u"첨부파일 정보 등록 LIST"_s;
        r.reportDateTitle = u"AS일지"_s;
        r.reportCodeTitle = u"첨부코드"_s;
        r.reportOrder = {0, 1, 2, 3, 4};
        r.conditionCodePrefix = u"업체코드 : "_s;
        r.conditionNamePrefix = u"업체명 : "_s;
        r.centrePrintGroup = true;
        return r;
    }();
    return p;
}

TF5025_FILE::TF5025_FILE() : DocStoreScreen(attachmentStoreProfile()) {}
TASD_DATE_F::TASD_DATE_F() : DocDateLookup(attachmentStoreProfile()) {}

namespace {
const Screens::Registrar<TF5025_FILE> attachments(Screens::WindowKind::OwnWindow, Screens::Closing::Hide);
const Screens::Registrar<TASD_DATE_F> attachmentDates(Screens::WindowKind::StayOnTop, Screens::Closing::Hide);
} // namespace
