/*
 * Declares the processing department screen over TF_PART through the shared departmentDecl helper
 * and leaves the general work to RegistrationScreen. The class itself adds a note to the entry
 * panel and a check that can refuse a deletion.
 */
#include "masterdata/FWK2022.h"
#include "common/base/Screens.h"
#include "masterdata/DepartmentDecl.h"
#include "masterdata/WorkOrderCodes.h"

#include <QLabel>
#include <QLayout>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace {

const RegistrationDecl& screenDecl() {
    static const RegistrationDecl d = departmentDecl(
        {u"작업 처리부서 정보 등록 프로그램"_s, u"TF_PART"_s, u"처리부서정보"_s, u"PART-"_s, 0, "PART_CD", "PART_NM",
         "TEL_NUM", Reg::Upper, u"부서 정보 등록 "_s, u"처리부서"_s, u"부서"_s, u"처리부서 정보 등록 LIST"_s,
         u"처리부서명"_s, u"TPART_CD_F"_s, u"QR_PART"_s, {80, 150, 150, 180, 100, 200}, 18});
    return d;
}

const Screens::Registrar<TFWK2022_F> registrar;

} // namespace

TFWK2022_F::TFWK2022_F() : RegistrationScreen(screenDecl()) {
    // The site's rule, shown as a note only: adding a department is not blocked.
    auto* note = new QLabel(u"※.\n부서코드는 11개 부서로 제한되어 있으며 수정은 허용하나 추가할 수  없음."_s, registerPanel());
    note->setObjectName(u"LbNote"_s);
    note->setWordWrap(true);
    note->setStyleSheet(u"color: blue;"_s);
    if (QLayout* l = registerPanel()->layout())
        l->addWidget(note);
}

// Only mode 3, deletion, asks mayDelete about the code in field 0; other modes pass at once. On a
// refusal the focus goes to the code box.
bool TFWK2022_F::checkInputs() {
    if (EditMode != 3 || WorkOrderCodes::mayDelete(u"PART_CD"_s, fieldText(0)))
        return true;
    edit(0)->setFocus();
    return false;
}
