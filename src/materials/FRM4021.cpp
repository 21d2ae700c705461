/*
 * Gives the MovementScreen base the receipt screen's texts, column titles and widths from one
 * shared declaration, and registers the class through a file-scope object.
 */
#include "materials/FRM4021.h"
#include "common/base/Screens.h"

using namespace Qt::StringLiterals;

namespace {

const MovementDecl& receipts() {
    static const MovementDecl decl =
        MakeMovementDecl(ReceiptMovement(), u"자재 입고 내역 등록 프로그램"_s, u" 단가등록이 않된 아이템 입니다.!!! "_s,
                         {u"입고단가"_s, "", 70}, {u"입고금액"_s, "", 90}, 2, 5);
    return decl;
}

const Screens::Registrar<TFRM4021_F> registrar;

} // namespace

TFRM4021_F::TFRM4021_F() : MovementScreen(receipts()) {}
