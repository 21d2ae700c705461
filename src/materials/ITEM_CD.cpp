/*
 * Defines the item search dialog almost wholly as data: a declaration with the table, the list
 * columns and the texts, a window registration and a table of caller slots. The search itself and
 * the hand-over of the chosen code are left to LookupDialog, which receives the declaration in the
 * constructor. The slot number decides which screen and edit get the code, so a number here has to
 * agree with the one that screen opens the dialog with.
 */
#include "materials/ITEM_CD.h"
#include "common/base/Screens.h"

using namespace Qt::StringLiterals;

namespace {

// Built on the first call and kept until the program ends, so the reference passed to the base
// class stays valid for every instance of the dialog.
const LookupDecl& lookupDecl() {
    static const LookupDecl d{
        u"자재 정보 검색 프로그램"_s,
        u"TF_RSU_ITEM"_s,
        "ITEM_NM",
        "ITEM_CD",
        "ITEM_CD",
        {{u"자재코드"_s, "ITEM_CD", 110}, {u"품명"_s, "ITEM_NM", 200}, {u"규격"_s, "STD_GUE", 160}},
        u"검색할 품명"_s,
        u"※. 검색할 품명을 입력후 검색 버튼을 눌러주세요."_s,
        u"※. 검색된 품명을 선택한후 입력 버튼을 눌러주세요."_s,
        u"자재 아이템"_s,
        {540, 330}};
    return d;
}

// Both registrars are objects at namespace scope: constructing them does the registration, with no
// call from elsewhere in the file. Slot 16, for example, writes ED_ITEM_CD of TFRM4042_F and then
// presses BTN_NEXT.
const Screens::Registrar<TITEM_CD_F> registrar(Screens::WindowKind::OwnWindow, Screens::Closing::Hide);

// Every screen that looks up items, by slot: the edit written and, for four entry screens, the
// button pressed after it, which moves their list to the item. Slot 30 has no caller.
const CallerSlots::Registrar callers(
    u"TITEM_CD_F"_s,
    {{0, u"TFRM4011_F"_s, u"Ed_QItem_CD"_s, {}},          {1, u"TFRM4011_F"_s, u"ED_PITEM_CD"_s, {}},
     {2, u"TFRM4013_F"_s, u"ED_ITEM_CD"_s, {}},           {3, u"TFRM4013_F"_s, u"ED_QITEM_CD"_s, {}},
     {4, u"TFRM4013_F"_s, u"ED_PITEM_CD"_s, {}},          {5, u"TFRM4021_F"_s, u"ED_ITEM_Cd"_s, u"BTN_NEXT"_s},
     {6, u"TFRM4021_F"_s, u"Ed_QItem_CD"_s, {}},          {7, u"TFRM4021_F"_s, u"ED_PITEM_CD"_s, {}},
     {8, u"TFRM4022_F"_s, u"ED_ITEM_Cd"_s, u"BTN_NEXT"_s}, {9, u"TFRM4022_F"_s, u"Ed_QItem_CD"_s, {}},
     {10, u"TFRM4022_F"_s, u"ED_PITEM_CD"_s, {}},         {11, u"TFRM4031_F"_s, u"ED_ITEM_CD"_s, {}},
     {12, u"TFRM4031_F"_s, u"ED_PITEM_CD"_s, {}},         {13, u"TFRM4032_F"_s, u"Ed_Item_CD"_s, {}},
     {14, u"TFRM4032_F"_s, u"ED_PITEM_CD"_s, {}},         {15, u"TFRM4041_F"_s, u"ED_ITEM_CD"_s, u"BTN_NEXT"_s},
     {16, u"TFRM4042_F"_s, u"ED_ITEM_CD"_s, u"BTN_NEXT"_s}, {17, u"TFRM4033_F"_s, u"Ed_Item_CD"_s, {}},
     {18, u"TSGEDIT_F"_s, u"ED_QRES_CODE"_s, {}},         {19, u"TFEM5023_F"_s, u"ED_QITEM_CD"_s, {}},
     {20, u"TFRM4011_F"_s, u"ED_ITEM_CD"_s, {}},          {21, u"TSGEDIT_F"_s, u"ED_PRES_CODE"_s, {}},
     {22, u"TFRM4034_F"_s, u"ED_ITEM_CD"_s, {}},          {23, u"TFRM4036_F"_s, u"ED_ITEM_CD"_s, {}},
     {24, u"TFRM4036_F"_s, u"ED_PITEM_CD"_s, {}},         {25, u"TFRM4036_F"_s, u"ED_RITEM_CD"_s, {}},
     {26, u"TFRM4037_F"_s, u"ED_ITEM_CD"_s, {}},          {27, u"TFRM4038_F"_s, u"ED_ITEM_CD"_s, {}},
     {28, u"TFRM4033_F"_s, u"ED_PITEM_CD"_s, {}},         {29, u"TFRM4037_F"_s, u"ED_PITEM_CD"_s, {}},
     {31, u"TFRM4038_F"_s, u"ED_PITEM_CD"_s, {}}});

} // namespace

TITEM_CD_F::TITEM_CD_F() : LookupDialog(lookupDecl()) {}
