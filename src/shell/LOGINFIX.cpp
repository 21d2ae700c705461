/*
 * Registers, changes and lists the operator accounts and the rights flags stored with them.
 * screenDecl() describes the fields, lists and report to the RegistrationScreen base, which builds
 * the controls; the constructor then looks them up by name, and buildExtras() adds the lookups and
 * the rights boxes. The writing controls start disabled: showEvent() brings up the login, and
 * UnlockControls() releases them. checkInputs() decides whether an entry may be written, while
 * extraValues() and loadExtras() carry the flags between the boxes and the YES_CHK columns. Both
 * use flagShown() to skip flags without a usable box.
 */
#include "shell/LOGINFIX.h"
#include "common/registration/LookupDialog.h"
#include "common/base/Screens.h"
#include "core/DM.h"
#include "platform/Dialogs.h"
#include "platform/PasswordHash.h"
#include "platform/Paths.h"
#include "platform/Shell.h"
#include "shell/InputHelpers.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Nothing refers to this object by name; it exists for what its construction does at program
// start.
const Screens::Registrar<TLOGINFIX_F> registrar;

// The rights flags with a check box: number, caption, hint. Flag 19 has a hidden box; 20 to 23
// have none. Flags 19 to 23 are always written empty.
struct FlagBox {
    // Counted from 1. It forms the column name (YES_CHK7) and the object name (CK_YES_CHK7), while
    // the array index is one less (6).
    int number;
    const char* caption;
    const char* hint;
};
const char* const kTableHint = "기존 테이블을 삭제하고 새로운 테이블을 생성을 위한  작업을 수행합니다.";
// The order here is the order of the boxes in the grid. Each number that flagShown() accepts needs
// an entry, because the loops over the flags use its box without a null check.
const FlagBox kFlags[] = {
    {1, "데이터 백업", " 공통관이의 데이터 백업 로그인 권한을 설정 합니다."},
    {2, "데이터 복원", " 공통관이의 데이터 복원 로그인 권한을 설정 합니다."},
    {3, "백업시간 설정", " 공통관이의 백업시간 설정 프로그램 로그인 권한을 설정 합니다."},
    {4, "로그인 권한설정", " 공통관이의 로그인 권한 등록 프로그램 로그인 권한을 설정 합니다."},
    {5, "사용자 정보", " 공통관이의 사용자 등록 프로그램 로그인 권한을 설정 합니다."},
    {6, "공사내역 등록", " 공사관리의 공사내역 등록 프로그램 로그인 권한을 설정 합니다."},
    {7, "기성결재관리", " 공사관리의 기성결재 등록 프로그램 로그인 권한을 설정 합니다."},
    {8, "에너지검침정보", " 에너지관리의 검침정보 등록 프로그램 로그인 권한을 설정 합니다."},
    {9, "작업공종정보", " 설비 작업관리 공종정보 등록 프로그램 로그인 권한을 설정 합니다."},
    {10, "자재발주", " 자재관리의 자재발주정보 등록 프로그램 로그인 권한을 설정 합니다."},
    {11, "설비공종정보", " 설비관리의 공종정보 등록 프로그램 로그인 권한을 설정 합니다."},
    {12, "설비제원정보", " 설비관리의 설비 제원정보 등록 프로그램 로그인 권한을 설정 합니다."},
    {13, "설치제원정보", " 장비가동시간관리의 장비설치 제원정보 등록 프로그램 로그인 권한을 설정 합니다."},
    {14, "장비위치정보", " 도면관리의 장비위치 정보 등록 프로그램 로그인 권한을 설정 합니다."},
    {15, "장비제원정보", " 도면관리의 장비제원정보 등록 프로그램 로그인 권한을 설정 합니다."},
    {16, "데이타 테이블 활성", kTableHint},
    {17, "장비가동시간업데이트", kTableHint},
    {18, "전력사용량업데이트", kTableHint},
    {19, "상세일지로드", " 외주 업체나 자체에서 작업한  상세일지를 불러오는 작업을 수행합니다."},
    {24, "메뉴제어", " 회사 규모에 따라 프로그램의 사용 범위를 제한하는 메뉴제어 권한을 설정 합니다."},
};
// Guards each use of CK_YES_CHK in a loop over all flags: the pointers for 20 to 23 stay null, and
// the box of 19 exists but cannot be ticked by the user.
bool flagShown(int number) { return number <= 18 || number == 24; }

// Each pair holds the legend's line and the help shown when the mouse rests on it.
const char* const kGrades[][2] = {
    {"[1]등급 : 책임 관리자", " 시설관리 최고관리자 로그인 등급을 설정하는 작업을 수행합니다."},
    {"[2]등급 : 실무 관리자", " 시설관리 담당관리자 로그인 등급을 설정하는 작업을 수행합니다."},
    {"[3]등급 : 부서 관리자", " 시설관리 담당부서 관리자 로그인 등급을 설정하는 작업을 수행합니다."},
    {"[4]등급 : 운영 관리자", " 시설관리 프로그램 운영 관리자 로그인 등급을 설정하는 작업을 수행합니다."},
    {"[5]등급 : 운영자", " 시설관리 프로그램 운영자 로그인 등급을 설정하는 작업을 수행합니다."},
};

// Built at the first call and kept for the whole run, so the reference given to the base class
// stays valid for any number of screens.
const RegistrationDecl& screenDecl() {
    static const RegistrationDecl decl = [] {
        RegistrationDecl d;
        d.caption = u"운영자 등록 프로그램"_s;
        d.table = u"TF_LOGINFIX"_s;
        d.tableLabel = u"로그인정보 등록"_s;
        // The ED_ names must match those the constructor looks up, and the second name is the
        // column in TF_LOGINFIX. The flags are missing here because extraValues() and loadExtras()
        // handle them.
        d.fields = {{"ED_USE_ID", "USE_ID", u"아이디"_s, 10, Reg::Lower, u"아이디"_s},
                    {"ED_USE_NM", "USE_NM", u"이름"_s, 10, Reg::Korean, {}},
                    {"ED_USE_PASS", "USE_PASS", u"비밀번호"_s, 10, Reg::Password | Reg::Lower, u"비밀번호"_s},
                    {"ED_USE_NO", "USE_NO", u"등급"_s, 2, 0, u"등급"_s},
                    {"ED_DWE_NO1", "DWE_NO1", u"주민번호"_s, 6, Reg::Masked, {}},
                    {"ED_DWE_NO2", "DWE_NO2", u"주민번호 뒷자리"_s, 7, Reg::Masked, {}},
                    {"ED_ZIP_NO", "ZIP_NO", u"우편번호"_s, 7, 0, {}},
                    {"ED_ADDR", "ADDR", u"주  소"_s, 100, Reg::Korean, {}}};
        // The lists never carry the password.
        d.grid = {{u"아이디"_s, "USE_ID", 90, 12},
                  {u"등급"_s, "USE_NO", 50, 6},
                  {u"이름"_s, "USE_NM", 90, 12},
                  {u"우편번호"_s, "ZIP_NO", 80, 10},
                  {u"주소"_s, "ADDR", 300, 46}};
        d.titles[0] = u"운영자 등록"_s;
        d.titles[1] = u"운영자 조회"_s;
        d.titles[2] = u"운영자 인쇄"_s;
        d.query = {"Ed_QUSE_ID", "", "Sp_QUSE_ID", 0, {}, {}};
        d.print = {"ED_PUSE_ID", "", "Sp_PUSE_ID", 1, u"아이디 : "_s, {}};
        d.printLike = true;
        d.bands = Look::Bands::FirstTwoSwapped;
        d.sort = {{u"등급"_s, "USE_NO"}, {u"아이디"_s, "USE_ID"}};
        d.lookupClass = u"TLOGINFIX_CD_F"_s; // Sp_QUSE_ID opens it with slot 0, Sp_PUSE_ID with 1
        d.report = {u"운영자 등록 현황"_s,
                    {{u"아이디"_s, "USE_ID", 12},
                     {u"이  름"_s, "USE_NM", 12},
                     {u"우편번호"_s, "ZIP_NO", 10},
                     {u"주  소"_s, "ADDR", 46},
                     {u"등  급"_s, "USE_NO", 6}},
                    false,
                    u"운영자 조회"_s,
                    {}};
        d.listName = u"QR_LOGINFIX"_s;
        d.queryName = u"QR_LOGINFIX1"_s;
        return d;
    }();
    return decl;
}

// Opens an address lookup of another module, when it is there, with this screen's slot, so
// the picked address lands in ED_ZIP_NO and ED_ADDR here and in no other open screen.
QPushButton* lookupButton(QWidget* parent, const char* name, const QString& screen, int slot) {
    auto* b = InputHelpers::button(parent, name, u"..."_s);
    // Decided once, when the button is made. UnlockControls() repeats the test for Sp_ZIP_NO,
    // since locking has overwritten this state.
    b->setEnabled(Screens::isRegistered(screen));
    // Captured by value: `screen` refers to a temporary of the caller that is gone long before the
    // first click.
    QObject::connect(b, &QPushButton::clicked, b, [screen, slot] { LookupDialog::open(screen, slot); });
    return b;
}

} // namespace

// The base has to build the declared controls before the body can find them, so the members are
// set here and not in the initializer list.
TLOGINFIX_F::TLOGINFIX_F(QWidget* parent) : RegistrationScreen(screenDecl(), parent) {
    setObjectName(u"TLOGINFIX_F"_s);
    // findChild() gives null for a name that does not exist, and the members are used below
    // without a check, so a control renamed in the declaration must be renamed here too.
    auto button = [this](const char* name) { return findChild<QAbstractButton*>(QLatin1String(name)); };
    spAPPEND = button("spAPPEND");
    spUPDATE = button("spUPDATE");
    spDELETE = button("spDELETE");
    BtnSAVE = button("BtnSAVE");
    BtnINIT = button("BtnINIT");
    btnOk2 = button("btnOk2");
    BTN_Excel = button("BTN_Excel");
    BtnPRINT3 = button("BtnPRINT3");
    BtnPREVIEW3 = button("BtnPREVIEW3");
    Sp_QUSE_ID = button("Sp_QUSE_ID");
    Sp_PUSE_ID = button("Sp_PUSE_ID");
    ED_USE_ID = edit("ED_USE_ID");
    ED_USE_PASS = edit("ED_USE_PASS");
    ED_USE_NO = edit("ED_USE_NO");
    ED_USE_NM = edit("ED_USE_NM");
    ED_DWE_NO1 = edit("ED_DWE_NO1");
    ED_DWE_NO2 = edit("ED_DWE_NO2");
    ED_ZIP_NO = edit("ED_ZIP_NO");
    ED_ADDR = edit("ED_ADDR");
    Ed_QUSE_ID = edit("Ed_QUSE_ID");
    ED_PUSE_ID = edit("ED_PUSE_ID");
    QR_LOGINFIX = registerList();
    QR_LOGINFIX1 = queryList();
    ED_USE_PASS->setPlaceholderText(u"변경할 때만 입력"_s);
    // The Excel list is made once per query.
    connect(BTN_Excel, &QAbstractButton::clicked, this, [this] { BTN_Excel->setEnabled(false); });

    // Has to come before the locking loop: Sp_ZIP_NO is created in it, and lockable() would
    // otherwise hold a null pointer.
    buildExtras();
    ClearInputs();
    for (QWidget* w : lockable())
        w->setEnabled(false);
    ED_USE_ID->setFocus();
}

void TLOGINFIX_F::buildExtras() {
    QWidget* page = registerPanel();
    // The rows below need the base's panel to have a form layout; with any other layout the cast
    // gives null.
    auto* form = qobject_cast<QFormLayout*>(page->layout());
    AdvToolButton1 = InputHelpers::button(page, "AdvToolButton1", u"중복검사"_s);
    AdvToolButton1->setToolTip(u" 운영자 아이디가 중복되었는지 검사하는 작업을 수행합니다."_s);
    connect(AdvToolButton1, &QPushButton::clicked, this, &TLOGINFIX_F::AdvToolButton1Click);
    Sp_ZIP_NO = lookupButton(page, "Sp_ZIP_NO", u"TZIPCODE_F"_s, 3);
    Sp_DORO_NO = lookupButton(page, "Sp_DORO_NO", u"TDOROCODE_F"_s, 2);
    Search = InputHelpers::button(page, "Search", u"탐색기"_s);
    connect(Search, &QPushButton::clicked, this, &TLOGINFIX_F::AdvToolButton2Click);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {AdvToolButton1, Sp_ZIP_NO, Sp_DORO_NO, Search})
        buttons->addWidget(b);
    form->addRow(buttons);

    auto* rights = new QGroupBox(u"로그인 권한설정"_s, page);
    auto* grid = new QGridLayout(rights);
    CK_YES_NO = new QCheckBox(u"전체"_s, rights);
    CK_YES_NO->setObjectName(u"CK_YES_NO"_s);
    CK_YES_NO->setToolTip(u" 로그인 권한설정 체크 표시를 전체체크 전체해제 하는 작업을 수행합니다.  "_s);
    CK_YES_NO->installEventFilter(this);
    // clicked is sent for the user's action and not for setChecked(), so only a click on this box
    // spreads to the others. The array is read at that moment, which is why the connection can be
    // made before the boxes exist.
    connect(CK_YES_NO, &QCheckBox::clicked, this, [this](bool on) {
        for (int n = 1; n <= FlagCount; ++n)
            if (flagShown(n))
                CK_YES_CHK[static_cast<size_t>(n - 1)]->setChecked(on);
    });
    grid->addWidget(CK_YES_NO, 0, 0);
    // Two boxes to a row, with row 0 left to CK_YES_NO. Flag 1 gets cell 2 (row 1, column 0) and
    // flag 18 cell 19 (row 9, column 1). The hidden flag 19 still takes cell 20, so flag 24 lands
    // in cell 21 (row 10, column 1).
    int cell = 2;
    for (const FlagBox& f : kFlags) {
        auto* ck = new QCheckBox(QString::fromUtf8(f.caption), rights);
        ck->setObjectName(u"CK_YES_CHK%1"_s.arg(f.number));
        ck->setToolTip(QString::fromUtf8(f.hint));
        // A box hidden explicitly stays hidden when its parent is shown; the others appear
        // together with the screen.
        ck->setVisible(flagShown(f.number));
        ck->installEventFilter(this); // typing before a mode is chosen is refused here too
        CK_YES_CHK[static_cast<size_t>(f.number - 1)] = ck;
        grid->addWidget(ck, cell / 2, cell % 2);
        ++cell;
    }
    form->addRow(rights);
    // A ticked right is one the grade may NOT use: the note says so beside the boxes.
    auto* note = new QLabel(u"※. 운영자 입력이 완료되면 좌측의 로그인 권한설정 항목에 입력된 운영자의 등급에서 접근하면 않되는 "
                            u"곳을 체크표시를 하시고 저장하시기 바랍니다.(체크표시가 없으면 모두 접근이 가능합나다.)"_s,
                            page);
    note->setObjectName(u"Lb_RightsNote"_s);
    note->setWordWrap(true);
    note->setStyleSheet(u"color: blue"_s);
    form->addRow(note);
    auto* legend = new QVBoxLayout;
    for (const auto& g : kGrades) {
        auto* l = new QLabel(QString::fromUtf8(g[0]), page);
        l->setToolTip(QString::fromUtf8(g[1]));
        l->setStatusTip(QString::fromUtf8(g[1]));
        l->setCursor(Qt::PointingHandCursor);
        legend->addWidget(l);
    }
    form->addRow(legend);
    auto* hoverNote = new QLabel(
        u"※. 로그인 권한설정과 설정 등급에 마우스를 올려놓으면 프로그램  하단에 간단한 도움말을 보여줍니다."_s, page);
    hoverNote->setWordWrap(true);
    form->addRow(hoverNote);
}

// What the constructor disables and UnlockControls() enables. Buttons not listed, such as Search
// and Sp_DORO_NO, are left alone by both. The pointers are valid only after buildExtras().
QList<QWidget*> TLOGINFIX_F::lockable() const {
    return {spAPPEND, spUPDATE, spDELETE, BtnSAVE, BtnINIT, Sp_ZIP_NO, btnOk2, BtnPRINT3, BtnPREVIEW3};
}

// The unlocking lasts as long as this screen object: nothing sets m_unlocked back, so a later
// login is not asked for when the screen is hidden and shown again.
void TLOGINFIX_F::UnlockControls() {
    m_unlocked = true;
    // Sp_ZIP_NO comes back only when its lookup screen is registered; otherwise the button would
    // be enabled with nothing to open.
    for (QWidget* w : lockable())
        w->setEnabled(w != Sp_ZIP_NO || Screens::isRegistered(u"TZIPCODE_F"_s));
    BtnSAVE->setEnabled(false); // until a mode and an entry make a save possible
}

// Runs at each showing, so a user who closed the login without unlocking is asked again the next
// time.
void TLOGINFIX_F::showEvent(QShowEvent* event) {
    RegistrationScreen::showEvent(event);
    // The screen stays locked when there is no operator to log in with.
    if (m_unlocked || QR_LOGINFIX->rowCount() == 0)
        return;
    // The login window may be missing, in which case the screen simply stays locked.
    if (QWidget* login = Screens::showOrCreate(u"TPASS1Form"_s))
        login->setWindowTitle(u"운영자 비밀번호를 입력하세요..."_s);
}

// Only empties the entry and puts the cursor on the ID; no number is worked out and the database
// is not asked.
void TLOGINFIX_F::ProposeNextCode() {
    ClearInputs();
    ED_USE_ID->setFocus();
}

// False refuses the save. A locked screen is refused without a message, a repeated account or a
// failed query with one. The comparison with stored accounts is made only in EditMode 1; in other
// modes an unlocked screen passes here.
bool TLOGINFIX_F::checkInputs() {
    // Writing needs the screen's own login of grade 1 to 3, whatever the buttons' state.
    if (!m_unlocked)
        return false;
    if (EditMode != 1)
        return true;
    // The same ID with the same password is one account: refused as the key refuses it.
    QSqlQuery q = DM->newQuery();
    bool ok = DM->OpenQuery(q, u"SELECT USE_PASS FROM TF_LOGINFIX WHERE USE_ID = ?"_s, {ED_USE_ID->text().trimmed()});
    // The hashes are salted, so equal passwords do not give equal text and SQL cannot compare
    // them: each row is verified in turn. If the second of three rows matches, ok turns false
    // there and the third is not read. With no rows ok stays true.
    while (ok && q.next())
        ok = !PasswordHash::verify(ED_USE_PASS->text().trimmed(), q.value(0).toString());
    if (!ok)
        Dialogs::message(u"로그인정보 등록 테이블 추가도중 ERROR 발생!!!"_s, u"오류"_s, Dialogs::Icon::Information);
    return ok;
}

// Flags 1 to 18 and 24: "N" when ticked, "Y" otherwise; 19 to 23 are always written empty.
void TLOGINFIX_F::extraValues(QStringList& cols, QVariantList& values) const {
    // Adds one name and one value per flag, so both lists grow in step and keep their positions.
    // Flag 3 ticked adds YES_CHK3 with "N"; flag 20 adds YES_CHK20 with an empty text.
    for (int n = 1; n <= FlagCount; ++n) {
        cols << u"YES_CHK%1"_s.arg(n);
        // flagShown() has to be asked first, as it keeps the null pointers of 20 to 23 from being
        // used.
        values << (flagShown(n) ? (CK_YES_CHK[static_cast<size_t>(n - 1)]->isChecked() ? u"N"_s : u"Y"_s)
                                           : QString(u""_s));
    }
}

// The reverse of extraValues(). Without a row every shown box is cleared. Only exactly "N" sets a
// tick, so "Y", an empty value or NULL all read as a right that is granted. The row must carry the
// YES_CHK columns under their names.
void TLOGINFIX_F::loadExtras(const QSqlQuery* row) {
    for (int n = 1; n <= FlagCount; ++n)
        if (flagShown(n))
            CK_YES_CHK[static_cast<size_t>(n - 1)]->setChecked(
                row && row->value(u"YES_CHK%1"_s.arg(n)).toString() == QLatin1String("N"));
}

// Looks at the ID alone and only informs; it neither blocks nor permits a save. checkInputs()
// weighs the password as well, so an ID reported as taken here still passes that check with a
// different password.
void TLOGINFIX_F::AdvToolButton1Click() {
    QSqlQuery q = DM->newQuery();
    const bool taken =
        DM->OpenQuery(q, u"SELECT USE_ID FROM TF_LOGINFIX WHERE USE_ID = ?"_s, {ED_USE_ID->text().trimmed()}) &&
        q.next();
    Dialogs::show(taken ? u"이미 등록된 아이디 입니다."_s : u"사용 가능한 아이디 입니다."_s);
    ED_USE_ID->setFocus();
}

// Connected to the Search button, despite the slot's name: it hands the program's folder to the
// shell to be opened.
void TLOGINFIX_F::AdvToolButton2Click() { Shell::openDocument(Paths::programDir()); }
