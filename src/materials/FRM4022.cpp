#include "materials/FRM4022.h"
#include "common/base/Screens.h"

using namespace Qt::StringLiterals;

namespace {

// The receipt screen with what differs for issues: the controls named by the kind, the focus
// after a mode button, the day's total kept through a clearing.
const MovementDecl& issues() {
    static const MovementDecl decl = [] {
        MovementDecl d =
            MakeMovementDecl(IssueMovement(), u"자재 출고 내역 등록 프로그램"_s, u" 단가등록이 안된 아이템 입니다.!!! "_s,
                             {u"단가"_s, "", 60}, {u"금액"_s, "", 100}, 5, 8);
        d.date = "ME_OUT_DATE";
        d.price = "ED_OUT_PRICE";
        d.qty = "ED_OUT_QTY";
        d.amt = "ED_OUT_AMT";
        d.memo = "ED_OUT_MEMO";
        d.sumButton = "Sp_Out_Amt";
        d.sumLabel = "LB_OUT_AMT";
        d.kindText = "St_OUTPT";
        d.dayModel = "QR_OUTPT";
        d.queryDates[0] = "ME_QOUT_DATE1", d.queryDates[1] = "ME_QOUT_DATE2";
        d.querySum = "LB_QOUT_AMT";
        d.queryModel = "QR_OUTPT1";
        d.printDates[0] = "ME_POUT_DATE1", d.printDates[1] = "ME_POUT_DATE2";
        d.printModel = "QR_OUTPT";
        d.modesFocusDate = true;
        d.clearKeepsSum = true;
        return d;
    }();
    return decl;
}

const Screens::Registrar<TFRM4022_F> registrar;

} // namespace

TFRM4022_F::TFRM4022_F() : MovementScreen(issues()) {}
