#include "shell/LOGINFIX.h"
#include "common/Screens.h"
#include "common/Session.h"
#include "core/DM.h"
#include "core/SqlRoutines.h"
#include "platform/Dialogs.h"
#include "platform/PasswordHash.h"
#include "platform/Paths.h"
#include "platform/Shell.h"
#include "shell/InputHelpers.h"
#include "shell/Pass1.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQueryModel>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const Screens::Registrar<TLOGINFIX_F> registrar;

// The rights flags with a check box: number, caption, hint. Flag 19 has a hidden box; 20 to 23
// have none. Flags 19 to 23 are always written empty.
struct FlagBox {
    int number;
    const char* caption;
    const char* hint;
};
const char* const kTableHint = "기존 테이블을 삭제하고 새로운 테이블을 생성을 위한  작업을 수행합니다.";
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
bool flagShown(int number) { return number <= 18 || number == 24; }

const char* const kGrades[][2] = {
    {"[1]등급 : 책임 관리자", " 시설관리 최고관리자 로그인 등급을 설정하는 작업을 수행합니다."},
    {"[2]등급 : 실무 관리자", " 시설관리 담당관리자 로그인 등급을 설정하는 작업을 수행합니다."},
    {"[3]등급 : 부서 관리자", " 시설관리 담당부서 관리자 로그인 등급을 설정하는 작업을 수행합니다."},
    {"[4]등급 : 운영 관리자", " 시설관리 프로그램 운영 관리자 로그인 등급을 설정하는 작업을 수행합니다."},
    {"[5]등급 : 운영자", " 시설관리 프로그램 운영자 로그인 등급을 설정하는 작업을 수행합니다."},
};

// The list columns: never the password.
const QString kListColumns = QStringLiteral("USE_ID, USE_NO, USE_NM, ZIP_NO, ADDR, CHN_DT, CHN_ID");
const QString kListSql = QStringLiteral("SELECT ") + kListColumns + QStringLiteral(" FROM TF_LOGINFIX ORDER BY USE_NO");
const QStringList kListTitles{QStringLiteral("아이디"),   QStringLiteral("등급"),     QStringLiteral("이름"),
                              QStringLiteral("우편번호"), QStringLiteral("주소"),     QStringLiteral("변경일시"),
                              QStringLiteral("변경자_ID")};

QLineEdit* lineEdit(QWidget* parent, const char* name, int maxLength, bool lower = false, bool secret = false) {
    return InputHelpers::edit(parent, name, maxLength,
                              lower ? InputHelpers::LetterCase::Lower : InputHelpers::LetterCase::AsTyped, secret);
}
using InputHelpers::button;

QButtonGroup* radioGroup(QWidget* parent, QLayout* layout, const char* name, const QString& title,
                         const QStringList& items) {
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(QLatin1String(name));
    auto* row = new QHBoxLayout(box);
    auto* group = new QButtonGroup(box);
    group->setObjectName(QLatin1String(name));
    for (int i = 0; i < items.size(); ++i) {
        auto* r = new QRadioButton(items[i], box);
        group->addButton(r, i);
        row->addWidget(r);
    }
    group->button(0)->setChecked(true);
    layout->addWidget(box);
    return group;
}

QTableView* listView(QWidget* parent, const char* name, QSqlQueryModel* model) {
    auto* v = new QTableView(parent);
    v->setObjectName(QLatin1String(name));
    v->setModel(model);
    v->setSelectionBehavior(QAbstractItemView::SelectRows);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return v;
}

// Opens a lookup dialog of another module when it is there.
QPushButton* lookupButton(QWidget* parent, const char* name, const QString& screen) {
    auto* b = button(parent, name, QStringLiteral("..."));
    b->setEnabled(Screens::isRegistered(screen));
    QObject::connect(b, &QPushButton::clicked, b, [screen] { Screens::showOrCreate(screen); });
    return b;
}

} // namespace

TLOGINFIX_F::TLOGINFIX_F(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TLOGINFIX_F"));
    setWindowTitle(QStringLiteral("운영자 등록 프로그램"));
    QR_LOGINFIX = new QSqlQueryModel(this);
    QR_LOGINFIX->setObjectName(QStringLiteral("QR_LOGINFIX"));
    QR_LOGINFIX1 = new QSqlQueryModel(this);
    QR_LOGINFIX1->setObjectName(QStringLiteral("QR_LOGINFIX1"));
    connect(QR_LOGINFIX, &QAbstractItemModel::modelReset, this, &TLOGINFIX_F::updateCounts);
    connect(QR_LOGINFIX1, &QAbstractItemModel::modelReset, this, &TLOGINFIX_F::updateCounts);

    PageControl1 = new QTabWidget(this);
    PageControl1->setTabPosition(QTabWidget::South);
    PageControl1->addTab(buildRegisterTab(), QStringLiteral("등록"));
    PageControl1->addTab(buildQueryTab(), QStringLiteral("조회"));
    PageControl1->addTab(buildPrintTab(), QStringLiteral("인쇄"));
    (new QVBoxLayout(this))->addWidget(PageControl1);

    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, [this] { ST_CHN_DT->setText(Session::changeTime()); });
    Timer1->start();
    ST_CHN_DT->setText(Session::changeTime());
    ST_CHN_ID->setText(Session::operatorId());

    clearInputs();
    for (QWidget* w : lockable())
        w->setEnabled(false);
    ED_USE_ID->setFocus();
}

QWidget* TLOGINFIX_F::buildRegisterTab() {
    auto* page = new QWidget;
    auto* title = new QHBoxLayout;
    title->addWidget(new QLabel(QStringLiteral("운영자 등록"), page));
    spAPPEND = button(page, "spAPPEND", QStringLiteral("추가"));
    spUPDATE = button(page, "spUPDATE", QStringLiteral("수정"));
    spDELETE = button(page, "spDELETE", QStringLiteral("삭제"));
    BtnSAVE = button(page, "BtnSAVE", QStringLiteral("저장"));
    BtnINIT = button(page, "BtnINIT", QStringLiteral("초기화"));
    BtnCLOSE1 = button(page, "BtnCLOSE1", QStringLiteral("종료"));
    for (QPushButton* b : {spAPPEND, spUPDATE, spDELETE})
        title->addWidget(b);
    title->addStretch();
    for (QPushButton* b : {BtnSAVE, BtnINIT, BtnCLOSE1})
        title->addWidget(b);
    connect(spAPPEND, &QPushButton::clicked, this, &TLOGINFIX_F::spAPPENDClick);
    connect(spUPDATE, &QPushButton::clicked, this, &TLOGINFIX_F::spUPDATEClick);
    connect(spDELETE, &QPushButton::clicked, this, &TLOGINFIX_F::spDELETEClick);
    connect(BtnSAVE, &QPushButton::clicked, this, &TLOGINFIX_F::BtnSAVEClick);
    connect(BtnINIT, &QPushButton::clicked, this, &TLOGINFIX_F::BtnINITClick);
    connect(BtnCLOSE1, &QPushButton::clicked, this, &QWidget::close);

    ED_USE_ID = lineEdit(page, "ED_USE_ID", 10, true);
    ED_USE_PASS = lineEdit(page, "ED_USE_PASS", 10, true, true);
    ED_USE_PASS->setPlaceholderText(QStringLiteral("변경할 때만 입력"));
    ED_USE_NO = lineEdit(page, "ED_USE_NO", 2);
    ED_USE_NM = lineEdit(page, "ED_USE_NM", 10);
    ED_DWE_NO1 = lineEdit(page, "ED_DWE_NO1", 6, false, true);
    ED_DWE_NO2 = lineEdit(page, "ED_DWE_NO2", 7, false, true);
    ED_ZIP_NO = lineEdit(page, "ED_ZIP_NO", 7);
    ED_ADDR = lineEdit(page, "ED_ADDR", 100);
    AdvToolButton1 = button(page, "AdvToolButton1", QStringLiteral("중복검사"));
    AdvToolButton1->setToolTip(QStringLiteral(" 운영자 아이디가 중복되었는지 검사하는 작업을 수행합니다."));
    connect(AdvToolButton1, &QPushButton::clicked, this, &TLOGINFIX_F::AdvToolButton1Click);
    Sp_ZIP_NO = lookupButton(page, "Sp_ZIP_NO", QStringLiteral("TZIPCODE_F"));
    Sp_DORO_NO = lookupButton(page, "Sp_DORO_NO", QStringLiteral("TDOROCODE_F"));
    Search = button(page, "Search", QStringLiteral("탐색기"));
    connect(Search, &QPushButton::clicked, this, &TLOGINFIX_F::AdvToolButton2Click);

    auto* form = new QFormLayout;
    auto pair = [page](QWidget* a, QWidget* b, QWidget* c = nullptr) {
        auto* row = new QHBoxLayout;
        row->addWidget(a);
        row->addWidget(b);
        if (c)
            row->addWidget(c);
        auto* w = new QWidget(page);
        w->setLayout(row);
        return w;
    };
    form->addRow(QStringLiteral("아이디"), pair(ED_USE_ID, AdvToolButton1));
    form->addRow(QStringLiteral("비밀번호"), ED_USE_PASS);
    form->addRow(QStringLiteral("등급"), ED_USE_NO);
    form->addRow(QStringLiteral("이름"), ED_USE_NM);
    form->addRow(QStringLiteral("주민번호"), pair(ED_DWE_NO1, new QLabel(QStringLiteral("-"), page), ED_DWE_NO2));
    form->addRow(QStringLiteral("우편번호"), ED_ZIP_NO);
    form->addRow(QStringLiteral("주  소"), pair(ED_ADDR, Sp_ZIP_NO, Sp_DORO_NO));
    form->addRow(QString(), Search);
    ST_CHN_DT = new QLabel(page);
    ST_CHN_DT->setObjectName(QStringLiteral("ST_CHN_DT"));
    ST_CHN_DT->hide();
    ST_CHN_ID = new QLabel(page);
    ST_CHN_ID->setObjectName(QStringLiteral("ST_CHN_ID"));
    ST_CHN_ID->hide();
    for (QLineEdit* e : {ED_USE_ID, ED_USE_PASS, ED_USE_NO, ED_USE_NM, ED_DWE_NO1, ED_DWE_NO2, ED_ZIP_NO, ED_ADDR}) {
        e->installEventFilter(this);
        connect(e, &QLineEdit::textChanged, this, [this, e] { editChanged(e); });
    }

    auto* rights = new QGroupBox(QStringLiteral("로그인 권한설정"), page);
    auto* grid = new QGridLayout(rights);
    CK_YES_NO = new QCheckBox(QStringLiteral("전체"), rights);
    CK_YES_NO->setObjectName(QStringLiteral("CK_YES_NO"));
    CK_YES_NO->setToolTip(QStringLiteral(" 로그인 권한설정 체크 표시를 전체체크 전체해제 하는 작업을 수행합니다.  "));
    CK_YES_NO->installEventFilter(this);
    connect(CK_YES_NO, &QCheckBox::clicked, this, [this](bool on) {
        for (int n = 1; n <= FlagCount; ++n)
            if (flagShown(n))
                CK_YES_CHK[static_cast<size_t>(n - 1)]->setChecked(on);
    });
    grid->addWidget(CK_YES_NO, 0, 0);
    int cell = 2;
    for (const FlagBox& f : kFlags) {
        auto* ck = new QCheckBox(QString::fromUtf8(f.caption), rights);
        ck->setObjectName(QStringLiteral("CK_YES_CHK%1").arg(f.number));
        ck->setToolTip(QString::fromUtf8(f.hint));
        ck->setVisible(flagShown(f.number));
        ck->installEventFilter(this);
        CK_YES_CHK[static_cast<size_t>(f.number - 1)] = ck;
        grid->addWidget(ck, cell / 2, cell % 2);
        ++cell;
    }
    auto* legend = new QVBoxLayout;
    for (const auto& g : kGrades) {
        auto* l = new QLabel(QString::fromUtf8(g[0]), page);
        l->setToolTip(QString::fromUtf8(g[1]));
        l->setStatusTip(QString::fromUtf8(g[1]));
        l->setCursor(Qt::PointingHandCursor);
        legend->addWidget(l);
    }

    auto* top = new QHBoxLayout;
    top->addWidget(rights);
    top->addLayout(form);
    top->addLayout(legend);
    Lb_DnKunSu = new QLabel(page);
    Lb_DnKunSu->setObjectName(QStringLiteral("Lb_DnKunSu"));
    auto* count = new QHBoxLayout;
    count->addWidget(new QLabel(QStringLiteral("운영자 건수:"), page));
    count->addWidget(Lb_DnKunSu);
    count->addStretch();
    DBGrid1 = listView(page, "DBGrid1", QR_LOGINFIX);
    connect(DBGrid1, &QTableView::doubleClicked, this, [this] { gridDoubleClicked(); });

    auto* layout = new QVBoxLayout(page);
    layout->addLayout(title);
    layout->addLayout(top);
    layout->addWidget(new QLabel(
        QStringLiteral("※. 운영자 입력이 완료되면 좌측의 로그인 권한설정 항목에 입력된 운영자의 등급에서 접근하면 "
                       "않되는 곳을 체크표시를 하시고 저장하시기 바랍니다.(체크표시가 없으면 모두 접근이 가능합나다.)"),
        page));
    layout->addLayout(count);
    layout->addWidget(DBGrid1, 1);
    return page;
}

QWidget* TLOGINFIX_F::buildQueryTab() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(QStringLiteral("운영자 조회"), page));
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("아이디"), page));
    Ed_QUSE_ID = lineEdit(page, "Ed_QUSE_ID", 10, true);
    Sp_QUSE_ID = lookupButton(page, "Sp_QUSE_ID", QStringLiteral("TLOGINFIX_CD_F"));
    row->addWidget(Ed_QUSE_ID);
    row->addWidget(Sp_QUSE_ID);
    Rg_SortItem = radioGroup(page, row, "Rg_SortItem", QStringLiteral("정렬항목"),
                             {QStringLiteral("등급"), QStringLiteral("아이디")});
    Rg_SortType = radioGroup(page, row, "Rg_SortType", QStringLiteral("정렬방법"),
                             {QStringLiteral("오름차순"), QStringLiteral("내림차순")});
    btnOk2 = button(page, "btnOk2", QStringLiteral("확인"));
    Btn_Excel = button(page, "Btn_Excel", QStringLiteral("엑셀"));
    Btn_Excel->setEnabled(false);
    btnClose2 = button(page, "btnClose2", QStringLiteral("종료"));
    for (QPushButton* b : {btnOk2, Btn_Excel, btnClose2})
        row->addWidget(b);
    connect(btnOk2, &QPushButton::clicked, this, &TLOGINFIX_F::btnOk2Click);
    connect(Btn_Excel, &QPushButton::clicked, this, &TLOGINFIX_F::Btn_ExcelClick);
    connect(btnClose2, &QPushButton::clicked, this, &QWidget::close);
    layout->addLayout(row);
    Lb_JoKunSu = new QLabel(page);
    Lb_JoKunSu->setObjectName(QStringLiteral("Lb_JoKunSu"));
    auto* count = new QHBoxLayout;
    count->addWidget(new QLabel(QStringLiteral("조회건수:"), page));
    count->addWidget(Lb_JoKunSu);
    count->addStretch();
    layout->addLayout(count);
    DBGrid2 = listView(page, "DBGrid2", QR_LOGINFIX1);
    connect(DBGrid2, &QTableView::doubleClicked, this, [this] { gridDoubleClicked(); });
    layout->addWidget(DBGrid2, 1);
    return page;
}

QWidget* TLOGINFIX_F::buildPrintTab() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(QStringLiteral("운영자 인쇄"), page));
    auto* box = new QGroupBox(QStringLiteral("인쇄 조건 설정"), page);
    auto* row = new QHBoxLayout(box);
    row->addWidget(new QLabel(QStringLiteral("아이디"), box));
    ED_PUSE_ID = lineEdit(box, "ED_PUSE_ID", 10, true);
    Sp_PUSE_ID = lookupButton(box, "Sp_PUSE_ID", QStringLiteral("TLOGINFIX_CD_F"));
    row->addWidget(ED_PUSE_ID);
    row->addWidget(Sp_PUSE_ID);
    RG_SORTPITEM1 = radioGroup(box, row, "RG_SORTPITEM1", QStringLiteral("정렬항목"),
                               {QStringLiteral("등급"), QStringLiteral("아이디")});
    RG_SORTPTYPE1 = radioGroup(box, row, "RG_SORTPTYPE1", QStringLiteral("정렬방법"),
                               {QStringLiteral("오름차순"), QStringLiteral("내림차순")});
    layout->addWidget(box);
    auto* buttons = new QHBoxLayout;
    BtnPRINT = button(page, "BtnPRINT", QStringLiteral("인쇄"));
    BtnPREVIEW = button(page, "BtnPREVIEW", QStringLiteral("미리보기"));
    BtnSETUP = button(page, "BtnSETUP", QStringLiteral("셋업"));
    BtnCLOSE3 = button(page, "BtnCLOSE3", QStringLiteral("종료"));
    for (QPushButton* b : {BtnPRINT, BtnPREVIEW, BtnSETUP, BtnCLOSE3})
        buttons->addWidget(b);
    connect(BtnPRINT, &QPushButton::clicked, this, &TLOGINFIX_F::BtnPRINTClick);
    connect(BtnPREVIEW, &QPushButton::clicked, this, &TLOGINFIX_F::BtnPREVIEWClick);
    connect(BtnSETUP, &QPushButton::clicked, this, [] { Dialogs::printSetup(nullptr); });
    connect(BtnCLOSE3, &QPushButton::clicked, this, &QWidget::close);
    layout->addLayout(buttons);
    layout->addStretch();
    return page;
}

QList<QWidget*> TLOGINFIX_F::lockable() const {
    return {spAPPEND, spUPDATE, spDELETE, BtnSAVE, BtnINIT, Sp_ZIP_NO, btnOk2, BtnPRINT, BtnPREVIEW};
}

void TLOGINFIX_F::UnlockControls() {
    m_unlocked = true;
    for (QWidget* w : lockable())
        w->setEnabled(w != Sp_ZIP_NO || Screens::isRegistered(QStringLiteral("TZIPCODE_F")));
}

void TLOGINFIX_F::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The screen stays locked when there is no operator to log in with.
    if (!reloadList() || QR_LOGINFIX->rowCount() == 0)
        return;
    if (QWidget* login = Screens::showOrCreate(QStringLiteral("TPASS1Form")))
        login->setWindowTitle(QStringLiteral("운영자 비밀번호를 입력하세요..."));
}

bool TLOGINFIX_F::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && EditMode == 0) {
        const QString text = static_cast<QKeyEvent*>(event)->text();
        if (!text.isEmpty() && (text.at(0).isPrint())) {
            Dialogs::message(QStringLiteral("먼저 추가,수정,삭제버튼중 하나를 선택하세요!"), QStringLiteral("알림"),
                             Dialogs::Icon::Information);
            ED_USE_ID->setFocus();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool TLOGINFIX_F::reloadList() {
    QSqlQuery q = DM->newQuery();
    if (!DM->OpenQuery(q, kListSql)) {
        QR_LOGINFIX->clear();
        return false;
    }
    QR_LOGINFIX->setQuery(std::move(q));
    while (QR_LOGINFIX->canFetchMore())
        QR_LOGINFIX->fetchMore();
    for (int c = 0; c < kListTitles.size(); ++c)
        QR_LOGINFIX->setHeaderData(c, Qt::Horizontal, kListTitles[c]);
    updateCounts();
    return true;
}

void TLOGINFIX_F::updateCounts() {
    auto text = [](QSqlQueryModel* m) { return QStringLiteral(" 총 [%1] 건.").arg(m->rowCount()); };
    if (Lb_DnKunSu)
        Lb_DnKunSu->setText(text(QR_LOGINFIX));
    if (Lb_JoKunSu)
        Lb_JoKunSu->setText(text(QR_LOGINFIX1));
}

void TLOGINFIX_F::clearInputs() {
    m_clearing = true;
    for (QLineEdit* e : findChildren<QLineEdit*>())
        e->clear();
    for (QCheckBox* ck : findChildren<QCheckBox*>())
        ck->setChecked(false);
    m_clearing = false;
    BtnSAVE->setEnabled(false);
}

void TLOGINFIX_F::modeClick(int mode) {
    if (!m_unlocked)
        return;
    EditMode = mode;
    QSqlQuery q = DM->newQuery();
    if (!DM->OpenQuery(q, QStringLiteral("SELECT USE_ID FROM TF_LOGINFIX")) || !q.next())
        return;
    clearInputs();
    reloadList();
    ED_USE_ID->setFocus();
}

void TLOGINFIX_F::BtnINITClick() {
    clearInputs();
    reloadList();
    ED_USE_ID->setFocus();
}

void TLOGINFIX_F::editChanged(QLineEdit* edit) {
    if (m_clearing)
        return;
    const QString id = ED_USE_ID->text().trimmed();
    if (EditMode == 0)
        BtnSAVE->setEnabled(false);
    else if (EditMode == 1)
        BtnSAVE->setEnabled(!id.isEmpty() && !ED_USE_PASS->text().trimmed().isEmpty());
    else if (edit == ED_USE_ID)
        BtnSAVE->setEnabled(RecordExists(QStringLiteral("TF_LOGINFIX"), 1, {{SqlText, QStringLiteral("USE_ID"), id}},
                                         QStringLiteral("USE_NM")));
    if (edit != ED_USE_ID)
        return;
    if (EditMode != 0)
        loadRow(id);
    locate(id);
}

void TLOGINFIX_F::loadRow(const QString& id) {
    QString cols = QStringLiteral("USE_NO, USE_NM, DWE_NO1, DWE_NO2, ZIP_NO, ADDR");
    for (int n = 1; n <= FlagCount; ++n)
        cols += QStringLiteral(", YES_CHK%1").arg(n);
    QSqlQuery q = DM->newQuery();
    const bool found =
        DM->OpenQuery(q, QStringLiteral("SELECT ") + cols + QStringLiteral(" FROM TF_LOGINFIX WHERE USE_ID = ?"), {id}) &&
        q.next();
    m_clearing = true; // the password is never loaded; a new one is typed to change it
    ED_USE_PASS->clear();
    const QList<QLineEdit*> edits{ED_USE_NO, ED_USE_NM, ED_DWE_NO1, ED_DWE_NO2, ED_ZIP_NO, ED_ADDR};
    for (int i = 0; i < edits.size(); ++i)
        edits[i]->setText(found ? q.value(i).toString() : QString());
    for (int n = 1; n <= FlagCount; ++n)
        if (n <= 18 || n == 24)
            CK_YES_CHK[static_cast<size_t>(n - 1)]->setChecked(found && q.value(5 + n).toString() == QLatin1String("N"));
    m_clearing = false;
    ED_USE_ID->setFocus();
}

void TLOGINFIX_F::locate(const QString& id) {
    if (id.isEmpty())
        return;
    for (int r = 0; r < QR_LOGINFIX->rowCount(); ++r)
        if (QR_LOGINFIX->index(r, 0).data().toString().startsWith(id)) {
            DBGrid1->setCurrentIndex(QR_LOGINFIX->index(r, 0));
            return;
        }
}

void TLOGINFIX_F::gridDoubleClicked() {
    if (EditMode == 0 || !DBGrid1->currentIndex().isValid())
        return;
    ED_USE_ID->setText(QR_LOGINFIX->index(DBGrid1->currentIndex().row(), 0).data().toString());
    ED_USE_ID->setFocus();
}

void TLOGINFIX_F::BtnSAVEClick() {
    // Writing needs the screen's own login of grade 1 to 3, whatever the buttons' state.
    if (!m_unlocked || EditMode < 1 || EditMode > 3)
        return;
    const QString id = ED_USE_ID->text().trimmed();
    const QString password = ED_USE_PASS->text().trimmed();
    auto refuse = [](const char* text, const char* caption, QLineEdit* focus) {
        Dialogs::message(QString::fromUtf8(text), QString::fromUtf8(caption), Dialogs::Icon::Information);
        focus->setFocus();
    };
    if (id.isEmpty())
        return refuse("아이디를 지정후 작업하시요...", "아이디 점검", ED_USE_ID);
    if (EditMode == 1 && password.isEmpty())
        return refuse("비밀번호을 지정후 작업하시요...", "비밀번호 점검", ED_USE_PASS);
    if (EditMode != 3 && ED_USE_NO->text().trimmed().isEmpty())
        return refuse("등급을 지정후 작업하시요...", "등급 점검", ED_USE_NO);

    QVariantList values{ED_USE_NO->text().trimmed(),  ED_USE_NM->text().trimmed(), ED_DWE_NO1->text().trimmed(),
                        ED_DWE_NO2->text().trimmed(), ED_ZIP_NO->text().trimmed(), ED_ADDR->text().trimmed()};
    QString flagCols;
    for (int n = 1; n <= FlagCount; ++n) {
        flagCols += QStringLiteral(", YES_CHK%1").arg(n);
        values << (n <= 18 || n == 24 ? (CK_YES_CHK[static_cast<size_t>(n - 1)]->isChecked() ? QStringLiteral("N")
                                                                                               : QStringLiteral("Y"))
                                      : QStringLiteral(""));
    }
    values << ST_CHN_DT->text().trimmed() << ST_CHN_ID->text().trimmed();
    const QString dataCols = QStringLiteral("USE_NO, USE_NM, DWE_NO1, DWE_NO2, ZIP_NO, ADDR") + flagCols +
                             QStringLiteral(", CHN_DT, CHN_ID");

    QString sql;
    QVariantList binds;
    const char* failure = "";
    bool ok = true;
    if (EditMode == 1) {
        failure = "로그인정보 등록 테이블 추가도중 ERROR 발생!!!";
        // The same ID with the same password is one account: refused as the key refuses it.
        QSqlQuery q = DM->newQuery();
        ok = DM->OpenQuery(q, QStringLiteral("SELECT USE_PASS FROM TF_LOGINFIX WHERE USE_ID = ?"), {id});
        while (ok && q.next())
            ok = !PasswordHash::verify(password, q.value(0).toString());
        sql = QStringLiteral("INSERT INTO TF_LOGINFIX (USE_ID, USE_PASS, ") + dataCols + QStringLiteral(") VALUES (?") +
              QStringLiteral(", ?").repeated(static_cast<int>(values.size()) + 1) + QStringLiteral(")");
        binds << id << PasswordHash::make(password) << values;
    } else if (EditMode == 2) {
        failure = "로그인정보 등록 테이블 수정도중 ERROR 발생!!!";
        sql = QStringLiteral("UPDATE TF_LOGINFIX SET ") + dataCols.split(QStringLiteral(", ")).join(QStringLiteral(" = ?, ")) +
              QStringLiteral(" = ?");
        binds << values;
        if (!password.isEmpty()) { // an empty password edit keeps the stored password
            sql += QStringLiteral(", USE_PASS = ?");
            binds << PasswordHash::make(password);
        }
        sql += QStringLiteral(" WHERE USE_ID = ?");
        binds << id;
    } else {
        if (!Dialogs::askYesNo(QStringLiteral("정말 삭제 하겠습니까?"), QStringLiteral("삭제확인")))
            return;
        failure = "로그인정보 등록 테이블 삭제도중 ERROR 발생!!!";
        sql = QStringLiteral("DELETE FROM TF_LOGINFIX WHERE USE_ID = ?");
        binds << id;
    }
    QSqlQuery qryExec = DM->newQuery();
    if (!ok || !DM->ExecQuery(qryExec, sql, binds))
        Dialogs::message(QString::fromUtf8(failure), QStringLiteral("오류"), Dialogs::Icon::Information);
    clearInputs();
    reloadList();
    ED_USE_ID->setFocus();
}

void TLOGINFIX_F::AdvToolButton1Click() {
    QSqlQuery q = DM->newQuery();
    const bool taken = DM->OpenQuery(q, QStringLiteral("SELECT USE_ID FROM TF_LOGINFIX WHERE USE_ID = ?"),
                                     {ED_USE_ID->text()}) &&
                       q.next();
    Dialogs::show(taken ? QStringLiteral("이미 등록된 아이디 입니다.") : QStringLiteral("사용 가능한 아이디 입니다."));
    reloadList();
    ED_USE_ID->setFocus();
}

void TLOGINFIX_F::AdvToolButton2Click() { Shell::openDocument(Paths::programDir()); }

QString TLOGINFIX_F::selectFor(const QString& idFilter, int sortItem, int sortType, QVariantList* binds) const {
    QString sql = QStringLiteral("SELECT ") + kListColumns + QStringLiteral(" FROM TF_LOGINFIX");
    if (!idFilter.trimmed().isEmpty()) {
        sql += QStringLiteral(" WHERE USE_ID LIKE ?");
        *binds << QStringLiteral("%") + idFilter.trimmed() + QStringLiteral("%");
    }
    sql += sortItem == 1 ? QStringLiteral(" ORDER BY USE_ID") : QStringLiteral(" ORDER BY USE_NO");
    sql += sortType == 1 ? QStringLiteral(" DESC") : QStringLiteral(" ASC");
    return sql;
}

void TLOGINFIX_F::btnOk2Click() {
    if (!m_unlocked)
        return;
    QVariantList binds;
    const QString sql = selectFor(Ed_QUSE_ID->text(), Rg_SortItem->checkedId(), Rg_SortType->checkedId(), &binds);
    QSqlQuery q = DM->newQuery();
    if (!DM->OpenQuery(q, sql, binds))
        throw DbError(DM->lastError());
    QR_LOGINFIX1->setQuery(std::move(q));
    while (QR_LOGINFIX1->canFetchMore())
        QR_LOGINFIX1->fetchMore();
    for (int c = 0; c < kListTitles.size(); ++c)
        QR_LOGINFIX1->setHeaderData(c, Qt::Horizontal, kListTitles[c]);
    DBGrid2->setColumnHidden(5, true);
    DBGrid2->setColumnHidden(6, true);
    updateCounts();
    Btn_Excel->setEnabled(true);
}

namespace {
ListColumn column(const QString& title, int modelColumn, int width, Qt::Alignment align = Qt::AlignLeft) {
    ListColumn c;
    c.title = title;
    c.modelColumn = modelColumn;
    c.width = width;
    c.align = align;
    return c;
}
} // namespace

ListSpec TLOGINFIX_F::excelSpec() const {
    ListSpec s;
    s.title = QStringLiteral("운영자 조회 LIST");
    s.columns = {column(QStringLiteral("아이디"), 0, 12), column(QStringLiteral("등급"), 1, 6, Qt::AlignHCenter),
                 column(QStringLiteral("이름"), 2, 12), column(QStringLiteral("우편번호"), 3, 10),
                 column(QStringLiteral("주소"), 4, 46)};
    return s;
}

ListSpec TLOGINFIX_F::reportSpec() const {
    ListSpec s;
    s.title = QStringLiteral("운영자 등록 현황");
    if (!ED_PUSE_ID->text().trimmed().isEmpty())
        s.conditions << QStringLiteral("아이디: ") + ED_PUSE_ID->text();
    s.columns = {column(QStringLiteral("아이디"), 0, 12), column(QStringLiteral("이  름"), 2, 12),
                 column(QStringLiteral("우편번호"), 3, 10), column(QStringLiteral("주  소"), 4, 46),
                 column(QStringLiteral("등  급"), 1, 6, Qt::AlignHCenter)};
    return s;
}

void TLOGINFIX_F::Btn_ExcelClick() {
    if (QR_LOGINFIX1->rowCount() > 0 || QR_LOGINFIX1->query().isActive())
        ExportListToExcel(excelSpec(), QR_LOGINFIX1);
    Btn_Excel->setEnabled(false);
}

bool TLOGINFIX_F::printList(ListOutputMode mode, const QString& pdfPath) {
    if (!m_unlocked)
        return false;
    // The registration list shows the print selection afterwards.
    QVariantList binds;
    const QString sql =
        selectFor(ED_PUSE_ID->text(), RG_SORTPITEM1->checkedId(), RG_SORTPTYPE1->checkedId(), &binds);
    QSqlQuery q = DM->newQuery();
    if (!DM->OpenQuery(q, sql, binds))
        throw DbError(DM->lastError());
    QR_LOGINFIX->setQuery(std::move(q));
    while (QR_LOGINFIX->canFetchMore())
        QR_LOGINFIX->fetchMore();
    updateCounts();
    if (QR_LOGINFIX->rowCount() == 0)
        return false;
    return PrintListReport(reportSpec(), QR_LOGINFIX, mode, pdfPath);
}
