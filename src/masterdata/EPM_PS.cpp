/*
 * Builds the single-page entry screen for TF_EPM_PS from one declaration and carries a saved
 * record over to the logo screen when that is open. The constructor hands the declaration to
 * RegistrationScreen, then adjusts the widgets the base made, reaching the edits by the names in
 * the field list. After a save, afterSave takes the row from CompanyRecord and either asks the
 * logo screen to reload or writes its two texts itself, using logoLine for the second.
 */
#include "masterdata/EPM_PS.h"
#include "common/base/Company.h"
#include "common/registration/LookupDialog.h"
#include "common/base/Screens.h"
#include "core/DM.h"
#include "masterdata/MasterScreens.h"
#include "common/base/MaskEdit.h"

#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTabWidget>
#include <QLayout>

using namespace Qt::StringLiterals;

namespace {

const RegistrationDecl& screenDecl() {
    static const RegistrationDecl built = [] {
        RegistrationDecl d;
        d.caption = u"사용자 정보 등록 프로그램"_s;
        d.table = u"TF_EPM_PS"_s;
        d.tableLabel = u"사용자"_s;
        d.fields = {{"ED_EPM_CD", "EPM_CD", u"코  드"_s, 0, Reg::Upper, u"사용자 코드"_s},
                    {"ED_EPM_PRC", "EPM_PRC", u"상  호"_s, 0, Reg::Korean, u"상호"_s},
                    {"ED_EPM_NO", "EPM_NO", u"사업자#"_s, 12, 0, {}},
                    {"ED_EPM_NM", "EPM_NM", u"사용자명"_s, 0, Reg::Korean, {}},
                    {"ED_BUDIN", "BUDIN", u"업  태"_s, 0, Reg::Korean, {}},
                    {"ED_ITEM", "ITEM", u"종  목"_s, 0, Reg::Korean, {}},
                    {"ED_TEL_NO", "TEL_NO", u"대표전화"_s, 0, Reg::Korean, {}},
                    {"ED_FAX_NO", "FAX_NO", u"팩스번호"_s, 0, Reg::Korean, {}},
                    {"ED_ZIP_NO", "ZIP_NO", u"우편번호"_s, 0, 0, {}},
                    {"Ed_HP_NO", "HP_NO", u"핸드폰"_s, 0, Reg::Korean, {}},
                    {"ED_EPM_ADD", "EPM_ADD", u"주  소"_s, 0, Reg::Korean, {}},
                    {"ED_COPYRI", "COPYRI", u"저작권"_s, 0, 0, {}}};
        d.titles[0] = u"사용자 정보 등록"_s;
        d.grid = {{u"코드"_s, "EPM_CD", 60, 8},          {u"상  호"_s, "EPM_PRC", 150, 20},
                  {u"사업자번호"_s, "EPM_NO", 110, 12},  {u"사용자명"_s, "EPM_NM", 90, 10},
                  {u"업  태"_s, "BUDIN", 90, 10},        {u"종  목"_s, "ITEM", 90, 10},
                  {u"전화번호"_s, "TEL_NO", 110, 13},    {u"팩스번호"_s, "FAX_NO", 110, 13},
                  {u"HP_NO"_s, "HP_NO", 110, 13},        {u"우편번호"_s, "ZIP_NO", 70, 8},
                  {u"주  소"_s, "EPM_ADD", 250, 30},     {u"변경일시"_s, "CHN_DT", 150, 19},
                  {u"변경자ID"_s, "CHN_ID", 80, 10}};
        d.listName = u"QR_EPM_PS"_s;
        return d;
    }();
    return built;
}

const Screens::Registrar<TEPM_PS_F> registrar;

} // namespace

TEPM_PS_F::TEPM_PS_F() : RegistrationScreen(screenDecl()) {
    // One page only: the record is edited, never queried or printed here.
    pages()->setTabVisible(1, false);
    pages()->setTabVisible(2, false);
    pages()->tabBar()->hide();
    // The business number keeps its dashes.
    edit("ED_EPM_NO")->setInputMask(u"999-99-99999;_"_s);
    MaskEdit::takeAsciiDigits(edit("ED_EPM_NO"));
    edit("ED_EPM_ADD")->setToolTip(u" 주소가 입력되면 우측 버튼을 누르고 번지 및 동번호를 입력하세요. "_s);
    // Slot 1 tells both address lookups which caller they serve. The two click handlers below pass
    // the same number, so change them together.
    MasterScreens::addAddressButtons(this, "Sp_CustZip", "Sp_DORO_NO", 1);
    auto* notice = new QLabel(u"[주의] 새 사용자 정보를 먼저 추가하시고          출하시 입력된 데이타를 삭제하세요."_s,
                              registerPanel());
    notice->setObjectName(u"LbNotice"_s);
    notice->setWordWrap(true);
    notice->setStyleSheet(u"color: red;"_s);
    // The label is added straight to the panel's layout, so the base constructor must already have
    // created one.
    registerPanel()->layout()->addWidget(notice);
}

void TEPM_PS_F::Sp_CustZipClick() { LookupDialog::open(u"TZIPCODE_F"_s, 1); }
void TEPM_PS_F::Sp_DORO_NOClick() { LookupDialog::open(u"TDOROCODE_F"_s, 1); }

// The separators are added whether or not a column holds text. Zip 12345, address A, name B, phone
// 1 and mobile 2 give "12345 A B TEL : 1  HP :  2 "; a null column leaves just its separator.
QString TEPM_PS_F::logoLine(const QSqlRecord& row) {
    auto v = [&row](const char* c) { return row.value(QLatin1String(c)).toString(); };
    return v("ZIP_NO") + u" "_s + v("EPM_ADD") + u" "_s + v("EPM_PRC") + u" TEL : "_s + v("TEL_NO") + u"  HP :  "_s +
           v("HP_NO") + u" "_s;
}

// The open logo screen follows the record at once: it reloads itself when it can, else its
// notice and company line are written here.
void TEPM_PS_F::afterSave(int) {
    QWidget* logo = Screens::find(u"TLOGOForm"_s);
    if (!logo)
        return;
    const QSqlRecord row = CompanyRecord();
    if (row.isEmpty())
        return;
    // The method is looked up by signature in the meta-object, so no logo screen type is needed
    // here. It is found only if it is declared as a slot, signal or invokable method.
    if (logo->metaObject()->indexOfMethod("reloadCompany()") >= 0) {
        QMetaObject::invokeMethod(logo, "reloadCompany");
        return;
    }
    if (auto* notice = logo->findChild<QLabel*>(u"Label6"_s))
        notice->setText(row.value(u"COPYRI"_s).toString());
    if (auto* panel = logo->findChild<QWidget*>(u"Panel2"_s)) {
        // A QLabel takes the text directly. Another widget gets it as the property "text", which
        // becomes a dynamic property if its class declares none.
        if (auto* label = qobject_cast<QLabel*>(panel))
            label->setText(logoLine(row));
        else
            panel->setProperty("text", logoLine(row));
    }
}
