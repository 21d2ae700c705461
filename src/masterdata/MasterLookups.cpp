/*
 * Defines four name-search dialogs over TF_PART, TF_TITLE and TF_CUSTOM, each a LookupDialog with
 * its own entry in declOf. Static objects register the dialogs with Screens and their caller slots
 * with CallerSlots, so a lookup opened by class name and slot can find the edit to fill. A new
 * dialog needs an enum value, a declaration at the same position and both registrations.
 */
#include "masterdata/MasterLookups.h"
#include "common/base/Screens.h"
#include "masterdata/CallerTables.h"

using namespace Qt::StringLiterals;

namespace {

LookupDecl lookup(const QString& caption, const char* table, const char* searchColumn, const char* codeColumn,
                  QList<Reg::GridColumn> columns, const QString& what, const QString& tableLabel, QSize size = {510, 290}) {
    return NameLookup(caption, QString::fromLatin1(table), searchColumn, codeColumn, std::move(columns), what,
                      tableLabel, size);
}

// The values index decls in declOf, so the order must match: Titles is 2 and picks the TF_TITLE
// entry.
enum Which { Departments, ShortCodes, Titles, Suppliers };

const LookupDecl& declOf(Which which) {
    // The first two entries both search TF_PART by PART_NM, but one hands back PART_CD and the
    // other ETC_USE.
    static const LookupDecl decls[] = {
        lookup(u"```"_s, "TF_PART", "PART_NM", "PART_CD",
               {{u"부서코드"_s, "PART_CD", 100}, {u"부서명"_s, "PART_NM", 180}, {u"전화/내선"_s, "TEL_NUM", 170}},
               u"부서명"_s, u"처리부서정보"_s),
        lookup(u"자재 단축코드 정보검색 프로그램"_s, "TF_PART", "PART_NM", "ETC_USE",
               {{u"부서코드"_s, "PART_CD", 100}, {u"부서명"_s, "PART_NM", 200}, {u"단축코드"_s, "ETC_USE", 80}},
               u"부서명"_s, u"단축코드정보"_s, {450, 290}),
        lookup(u"직함명 검색 프로그램"_s, "TF_TITLE", "TITLE_NM", "TITLE_CD",
               {{u"직함코드"_s, "TITLE_CD", 100}, {u"직함명"_s, "TITLE_NM", 150}, {u"비고"_s, "ETC_USE", 200}},
               u"직함명"_s, u"직함정보"_s),
        lookup(u"거래처 상호명 검색 프로그램"_s, "TF_CUSTOM", "CUST_NM", "CUST_CD",
               {{u"거래처코드"_s, "CUST_CD", 100}, {u"거래처명"_s, "CUST_NM", 200}, {u"전화번호"_s, "TEL_NO", 150}},
               u"상호명"_s, u"거래처정보"_s),
    };
    return decls[which];
}

// An entry may have no button; its null pointer then becomes an empty name in the slot.
QList<CallerSlots::Slot> slotsOf(const QList<CallerEntry>& entries) {
    QList<CallerSlots::Slot> out;
    for (const CallerEntry& e : entries)
        out.append({e.slot, QString::fromLatin1(e.screen), QString::fromLatin1(e.edit),
                    e.button ? QString::fromLatin1(e.button) : QString()});
    return out;
}

// These dialogs are lookups of their own windows, hidden (not freed) when closed.
const Screens::Registrar<TPART_CD_F> r1(Screens::WindowKind::OwnWindow, Screens::Closing::Hide);
const Screens::Registrar<TSHORT_CD_F> r2(Screens::WindowKind::OwnWindow, Screens::Closing::Hide);
const Screens::Registrar<TTITLE_CD_F> r3(Screens::WindowKind::OwnWindow, Screens::Closing::Hide);
const Screens::Registrar<TCUST_CD_F> r4(Screens::WindowKind::OwnWindow, Screens::Closing::Hide);

// Each name must equal the dialog's class name, because screens refer to lookups by it, as the
// supplier screen does with TCUST_CD_F in lookupClass.
const CallerSlots::Registrar s1(u"TPART_CD_F"_s, slotsOf(CallerTables::departments()));
const CallerSlots::Registrar s2(u"TSHORT_CD_F"_s, slotsOf(CallerTables::shortCodes()));
const CallerSlots::Registrar s3(u"TTITLE_CD_F"_s, slotsOf(CallerTables::titles()));
const CallerSlots::Registrar s4(u"TCUST_CD_F"_s, slotsOf(CallerTables::suppliers()));

} // namespace

// The stay-on-top flag is set before the first show, since changing window flags on a visible
// window hides it.
TPART_CD_F::TPART_CD_F() : LookupDialog(declOf(Departments)) { setWindowFlag(Qt::WindowStaysOnTopHint); }
TSHORT_CD_F::TSHORT_CD_F() : LookupDialog(declOf(ShortCodes)) { setWindowFlag(Qt::WindowStaysOnTopHint); }
TTITLE_CD_F::TTITLE_CD_F() : LookupDialog(declOf(Titles)) {}
TCUST_CD_F::TCUST_CD_F() : LookupDialog(declOf(Suppliers)) { setWindowFlag(Qt::WindowStaysOnTopHint); }
