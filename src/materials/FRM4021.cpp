#include "materials/FRM4021.h"
#include "common/Screens.h"

using namespace Qt::StringLiterals;

namespace {

const MovementDecl& receipts() {
    static const MovementDecl decl = [] {
        MovementDecl d;
        d.kind = &ReceiptMovement();
        d.caption = u"자재 입고 내역 등록 프로그램"_s;
        d.word = u"입고"_s;
        d.priceGate = u" 단가등록이 않된 아이템 입니다.!!! \n 작업을 취소하려면 예(Y) 버튼을 선택하고 \n"
                      " 단가 등록을 하려면 아니오(N) 버튼을 선택하세요.!!!"_s;
        d.queryColumns = {{u"입고일지"_s, "", 100}, {u"순번"_s, "", 40},    {u"자재코드"_s, "", 100},
                          {u"품명"_s, "", 200},     {u"규격"_s, "", 150},   {u"거래처#"_s, "", 80},
                          {u"거래처명"_s, "", 130}, {u"입고내역"_s, "", 200}, {u"단위"_s, "", 40},
                          {u"수량"_s, "", 50},      {u"입고단가"_s, "", 70}, {u"입고금액"_s, "", 90}};
        d.supplierSlots[0] = 2, d.supplierSlots[1] = 3, d.supplierSlots[2] = 4;
        d.itemSlots[0] = 5, d.itemSlots[1] = 6, d.itemSlots[2] = 7;
        return d;
    }();
    return decl;
}

const Screens::Registrar<TFRM4021_F> registrar;

} // namespace

TFRM4021_F::TFRM4021_F() : MovementScreen(receipts()) {}
