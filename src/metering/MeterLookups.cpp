/*
 * Turns a Side into the declaration of a lookup dialog, so the two dialogs differ only in their
 * side and two texts. The registrars at the end make them known to the screen system at program
 * start.
 */
#include "metering/MeterLookups.h"
#include "common/base/Screens.h"

using namespace Qt::StringLiterals;

LookupDecl MeterLookupDecl(const Metering::Side& side, const QString& caption, const QString& tableLabel) {
    LookupDecl d;
    d.caption = caption;
    d.table = side.master;
    d.searchColumn = Metering::Latin(side.name());
    d.codeColumn = Metering::Latin(side.code());
    // The list is ordered by code although the search is by name.
    d.orderColumn = d.codeColumn;
    // The code, the search column and the place are shown in this order, each with its title and
    // width.
    d.columns = {{side.codeCaption, d.codeColumn, 100},
                 {side.nameCaption, d.searchColumn, 150},
                 {side.placeCaption, Metering::PlaceColumn, 200}};
    d.searchLabel = u"검색할 "_s + side.nameCaption;
    // Both dialogs carry the same two instructions.
    d.topNote = u"※. 검색할 에너지명을 입력후 검색 버튼을 눌러주세요."_s;
    d.bottomNote = u"※. 검색된 에너지명을 선택한후 입력 버튼을 눌러주세요."_s;
    d.tableLabel = tableLabel;
    return d;
}

TENG_CODE_F::TENG_CODE_F()
    : LookupDialog(MeterLookupDecl(Metering::Energy(), u"에너지명 검색 프로그램"_s, u"에너지 검침정보"_s)) {}
TEOP_CODE_F::TEOP_CODE_F()
    : LookupDialog(MeterLookupDecl(Metering::Hours(), u"장비 제원 검색 프로그램"_s, u"장비 제원정보"_s)) {}

namespace {
// Hidden, not freed, when closed: the next opening shows the last list.
const Screens::Registrar<TENG_CODE_F> r1(Screens::WindowKind::OwnWindow, Screens::Closing::Hide);
const Screens::Registrar<TEOP_CODE_F> r2(Screens::WindowKind::OwnWindow, Screens::Closing::Hide);
} // namespace
