#include "materials/FRM4022.h"
#include "common/Screens.h"

using namespace Qt::StringLiterals;

namespace {

// The receipt screen with what differs for issues.
const MovementDecl& issues() {
    static const MovementDecl decl = [] {
        MovementDecl d;
        d.kind = &IssueMovement();
        d.caption = u"자재 출고 내역 등록 프로그램"_s;
        d.word = u"출고"_s;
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
        d.priceGate = u" 단가등록이 안된 아이템 입니다.!!! \n 작업을 취소하려면 예(Y) 버튼을 선택하고 \n"
                      " 단가 등록을 하려면 아니오(N) 버튼을 선택하세요.!!!"_s;
        d.queryColumns = {{u"출고일지"_s, "", 100}, {u"순번"_s, "", 40},    {u"자재코드"_s, "", 100},
                          {u"품명"_s, "", 200},     {u"규격"_s, "", 150},   {u"거래처#"_s, "", 80},
                          {u"거래처명"_s, "", 130}, {u"출고내역"_s, "", 200}, {u"단위"_s, "", 40},
                          {u"수량"_s, "", 50},      {u"단가"_s, "", 60},     {u"금액"_s, "", 100}};
        d.supplierSlots[0] = 5, d.supplierSlots[1] = 6, d.supplierSlots[2] = 7;
        d.itemSlots[0] = 8, d.itemSlots[1] = 9, d.itemSlots[2] = 10;
        return d;
    }();
    return decl;
}

const Screens::Registrar<TFRM4022_F> registrar;

} // namespace

TFRM4022_F::TFRM4022_F() : MovementScreen(issues()) {}
