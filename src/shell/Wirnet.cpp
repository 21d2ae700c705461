#include "shell/Wirnet.h"
#include "common/ListOutput.h"
#include "common/Screens.h"
#include "common/Session.h"
#include "core/DM.h"
#include "core/SqlRoutines.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "shell/InputHelpers.h"
#include "shell/NetCodeLookup.h"
#include "shell/WirNetFile.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const Screens::Registrar<TWirnet_F> registrar;

const QString kListSql = QStringLiteral(
    "SELECT NET_CODE, COMP_NM, WIRNET, FOLDER_NM, EPM_YES, CHN_DT, CHN_ID FROM TF_NETWORK ORDER BY NET_CODE");
const QString kColumns = QStringLiteral("NET_CODE, COMP_NM, WIRNET, FOLDER_NM, EPM_YES, CHN_DT, CHN_ID");
const QString kPrefix = QStringLiteral("NET-");

QPushButton* pushButton(QWidget* owner, const char* name, const QString& text, std::function<void()> click) {
    QPushButton* b = InputHelpers::button(owner, name, text);
    QObject::connect(b, &QPushButton::clicked, owner, std::move(click));
    return b;
}

QCheckBox* checkBox(QWidget* owner, const char* name, const QString& text) {
    auto* c = new QCheckBox(text, owner);
    c->setObjectName(QString::fromLatin1(name));
    return c;
}

QButtonGroup* radios(QWidget* owner, QBoxLayout* into, const QString& title, const QStringList& items, int checked) {
    auto* box = new QGroupBox(title, owner);
    auto* h = new QHBoxLayout(box);
    auto* group = new QButtonGroup(owner);
    for (int i = 0; i < items.size(); ++i) {
        auto* r = new QRadioButton(items.at(i), box);
        h->addWidget(r);
        group->addButton(r, i);
    }
    group->button(checked)->setChecked(true);
    into->addWidget(box);
    return group;
}

QString countText(int n) { return QStringLiteral(" 총 [%1] 건.").arg(n); }

} // namespace

TWirnet_F::TWirnet_F() {
    setWindowTitle(QStringLiteral("서버PC DB결로설정 프로그램"));
    QR_NETWORK = new QSqlQueryModel(this);
    QR_NETWORK->setObjectName(QStringLiteral("QR_NETWORK"));
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setTabPosition(QTabWidget::South);
    PageControl1->addTab(buildRegisterTab(), QStringLiteral("등록"));
    PageControl1->addTab(buildQueryTab(), QStringLiteral("조회"));
    PageControl1->addTab(buildPrintTab(), QStringLiteral("인쇄"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(PageControl1);

    for (QLineEdit* e : findChildren<QLineEdit*>())
        connect(e, &QLineEdit::textChanged, this, [this, e] { EditChange(e); });
    for (QWidget* w : {static_cast<QWidget*>(ED_NET_CODE), static_cast<QWidget*>(ED_COMP_NM),
                       static_cast<QWidget*>(ED_WirNet), static_cast<QWidget*>(ED_FOLDER_NM),
                       static_cast<QWidget*>(CK_EPM_YES)})
        w->installEventFilter(this);
    m_timer = new QTimer(this);
    connect(m_timer, &QTimer::timeout, this, [this] { Timer1Timer(); });
    m_timer->start(1000);

    // Creation: the registration tab, mode none, the operator, the settings file.
    PageControl1->setCurrentIndex(0);
    ST_CHN_ID->setText(Session::operatorId());
    Timer1Timer();
    readSettingsFile();
    ED_NET_CODE->setFocus();
}

QWidget* TWirnet_F::buildRegisterTab() {
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("서버PC DB 설정"), page));
    bar->addStretch();
    bar->addWidget(pushButton(this, "BTNSAVE", QStringLiteral("저장"), [this] { BTNSAVEClick(); }));
    bar->addWidget(pushButton(this, "BtnCLOSE", QStringLiteral("종료"), [this] {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
            sub->close();
        else
            close();
    }));
    v->addLayout(bar);

    using LC = InputHelpers::LetterCase;
    auto* form = new QFormLayout;
    ED_NET_CODE = InputHelpers::edit(this, "ED_NET_CODE", 20, LC::Upper);
    ED_COMP_NM = InputHelpers::edit(this, "ED_COMP_NM", 50, LC::Upper);
    // Paths keep their letter case: file names differ by case on this system.
    ED_WirNet = InputHelpers::edit(this, "ED_WirNet", 255);
    ED_FOLDER_NM = InputHelpers::edit(this, "ED_FOLDER_NM", 255);
    ED_FOLDER_NM->setToolTip(QStringLiteral(" 데이터설정방법에서 드라이브까지만 입력(예) 내부IP이면 \\\\000.000.000.000\\드라이브:\\ "));
    CK_EPM_YES = checkBox(this, "CK_EPM_YES", QStringLiteral("단종"));
    auto withButton = [this](QWidget* w, QWidget* b) {
        auto* h = new QHBoxLayout;
        h->addWidget(w);
        h->addWidget(b);
        return h;
    };
    form->addRow(QStringLiteral("네트워크코드"),
                 withButton(ED_NET_CODE, pushButton(this, "sp_NET_CODE", QStringLiteral("..."), [this] { LookupClick(0); })));
    form->addRow(QStringLiteral("연결부서(회사)"), withButton(ED_COMP_NM, CK_EPM_YES));
    form->addRow(QStringLiteral("데이터 경로설정"),
                 withButton(ED_WirNet, pushButton(this, "BtnOpen", QStringLiteral("데이터경로불러오기"), [this] { BtnOpenClick(); })));
    form->addRow(QStringLiteral("폴더 경로설정"),
                 withButton(ED_FOLDER_NM,
                            pushButton(this, "btnFolderOpen", QStringLiteral("폴더경로불러오기"), [this] { btnFolderOpenClick(); })));
    v->addLayout(form);
    auto* how = new QGroupBox(QStringLiteral("데이터경로설정방법"), page);
    auto* hv = new QVBoxLayout(how);
    hv->addWidget(new QLabel(QStringLiteral("고정IP: 000\\000\\000\\000:드라이브:\\루트폴더\\데이터폴더\\DB파일.확장명"), how));
    hv->addWidget(new QLabel(QStringLiteral("내부IP: \\\\000\\000\\000\\000\\드라이브:\\루트폴더\\데이터폴더\\DB파일.확장자"), how));
    hv->addWidget(new QLabel(QStringLiteral("PC이름: \\\\PC이름\\드라이브:\\루트폴더\\데이터폴더\\DB파일.확장자"), how));
    v->addWidget(how);

    auto* modes = new QHBoxLayout;
    const char* const names[3] = {"spAPPEND", "spUPDATE", "spDELETE"};
    const QString texts[3] = {QStringLiteral("추가"), QStringLiteral("수정"), QStringLiteral("삭제")};
    for (int i = 0; i < 3; ++i)
        modes->addWidget(pushButton(this, names[i], texts[i], [this, i] { spModeClick(i + 1); }));
    SAVE = pushButton(this, "SAVE", QStringLiteral("저장"), [this] { SAVEClick(); });
    SAVE->setEnabled(false);
    modes->addWidget(SAVE);
    modes->addWidget(pushButton(this, "INIT", QStringLiteral("초기화"), [this] { INITClick(); }));
    modes->addStretch();
    modes->addWidget(new QLabel(QStringLiteral("현재 설정된 서비PC DB경로   등록 건수:"), page));
    LB_COUNT = new QLabel(page);
    LB_COUNT->setObjectName(QStringLiteral("LB_COUNT"));
    modes->addWidget(LB_COUNT);
    v->addLayout(modes);

    DBGrid1 = new QTableView(page);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setModel(QR_NETWORK);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(DBGrid1, &QTableView::doubleClicked, this, [this] { DBGrid1DblClick(); });
    v->addWidget(DBGrid1);
    ST_CHN_DT = new QLabel(page);
    ST_CHN_DT->setObjectName(QStringLiteral("ST_CHN_DT"));
    ST_CHN_DT->hide();
    ST_CHN_ID = new QLabel(page);
    ST_CHN_ID->setObjectName(QStringLiteral("ST_CHN_ID"));
    ST_CHN_ID->hide();
    return page;
}

QWidget* TWirnet_F::buildQueryTab() {
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    v->addWidget(new QLabel(QStringLiteral("네트워크 경로 등록 조회"), page));
    auto* row = new QHBoxLayout;
    Ed_QNET_CODE = InputHelpers::edit(this, "Ed_QNET_CODE", 20, InputHelpers::LetterCase::Upper);
    Ed_QCOMP_NM = InputHelpers::edit(this, "Ed_QCOMP_NM", 50);
    Ed_QEPM_YES = checkBox(this, "Ed_QEPM_YES", QStringLiteral("단품"));
    row->addWidget(new QLabel(QStringLiteral("네트워크코드"), page));
    row->addWidget(Ed_QNET_CODE);
    row->addWidget(pushButton(this, "sp_QNET_CODE", QStringLiteral("..."), [this] { LookupClick(1); }));
    row->addWidget(new QLabel(QStringLiteral("부서(회사)"), page));
    row->addWidget(Ed_QCOMP_NM);
    row->addWidget(Ed_QEPM_YES);
    v->addLayout(row);
    auto* opts = new QHBoxLayout;
    m_qSortItem = radios(this, opts, QStringLiteral("정렬항목"), {QStringLiteral("네트워크코드"), QStringLiteral("부서(회사)")}, 0);
    m_qSortType = radios(this, opts, QStringLiteral("정렬방법"), {QStringLiteral("오름차순"), QStringLiteral("내림차순")}, 0);
    m_align = radios(this, opts, QStringLiteral("셀정열 :"),
                     {QStringLiteral("오른쪽"), QStringLiteral("중앙"), QStringLiteral("왼쪽")}, 1);
    connect(m_align, &QButtonGroup::idClicked, this, [this] { fillStringGrid({}, {}); });
    opts->addWidget(new QLabel(QStringLiteral("조회건수:"), page));
    LB_QCOUNT = new QLabel(page);
    LB_QCOUNT->setObjectName(QStringLiteral("LB_QCOUNT"));
    opts->addWidget(LB_QCOUNT);
    opts->addWidget(pushButton(this, "btnOk", QStringLiteral("확인"), [this] { btnOkClick(); }));
    Btn_Excel = pushButton(this, "Btn_Excel", QStringLiteral("엑셀"), [this] { Btn_ExcelClick(); });
    Btn_Excel->setEnabled(false);
    opts->addWidget(Btn_Excel);
    v->addLayout(opts);

    StringGrid1 = new QTableWidget(0, 7, page);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setHorizontalHeaderLabels({QStringLiteral("코드"), QStringLiteral("부서(회사)"),
                                            QStringLiteral("네트워크경로"), QStringLiteral("공유폴더경로"),
                                            QStringLiteral("사용"), QStringLiteral("변경일시"), QStringLiteral("변경자ID")});
    const int widths[7] = {100, 200, 500, 250, 50, 160, 80};
    for (int i = 0; i < 7; ++i)
        StringGrid1->setColumnWidth(i, widths[i]);
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->addWidget(StringGrid1);
    return page;
}

QWidget* TWirnet_F::buildPrintTab() {
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    v->addWidget(new QLabel(QStringLiteral("네트워크 경로 등록 인쇄"), page));
    auto* box = new QGroupBox(QStringLiteral("인쇄 조건 설정"), page);
    auto* bv = new QVBoxLayout(box);
    auto* row = new QHBoxLayout;
    ED_PNET_CODE = InputHelpers::edit(this, "ED_PNET_CODE", 20, InputHelpers::LetterCase::Upper);
    ED_PCOMP_NM = InputHelpers::edit(this, "ED_PCOMP_NM", 50);
    ED_PEPM_YES = checkBox(this, "ED_PEPM_YES", QStringLiteral("사용여부"));
    row->addWidget(new QLabel(QStringLiteral("네트워크코드"), box));
    row->addWidget(ED_PNET_CODE);
    row->addWidget(pushButton(this, "sp_PNET_CODE", QStringLiteral("..."), [this] { LookupClick(2); }));
    row->addWidget(new QLabel(QStringLiteral("부서(회사)"), box));
    row->addWidget(ED_PCOMP_NM);
    row->addWidget(ED_PEPM_YES);
    bv->addLayout(row);
    auto* opts = new QHBoxLayout;
    m_pSortItem = radios(this, opts, QStringLiteral("정렬항목"), {QStringLiteral("코드"), QStringLiteral("품 명")}, 0);
    m_pSortType = radios(this, opts, QStringLiteral("정렬방법"), {QStringLiteral("오름차순"), QStringLiteral("내림차순")}, 0);
    bv->addLayout(opts);
    v->addWidget(box);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(pushButton(this, "BtnPRINT", QStringLiteral("인쇄"), [this] { BtnPRINTClick(false); }));
    buttons->addWidget(pushButton(this, "BtnPREVIEW", QStringLiteral("미리보기"), [this] { BtnPRINTClick(true); }));
    buttons->addWidget(pushButton(this, "BtnSETUP", QStringLiteral("셋업"), [] { Dialogs::printSetup(nullptr); }));
    v->addLayout(buttons);
    v->addStretch();
    return page;
}

// ---- creation, showing, inputs ------------------------------------------------------------

void TWirnet_F::readSettingsFile() {
    EditMode = 0;
    ClearInputs();
    const WirNetFile f = WirNetFile::read();
    ED_WirNet->setText(f.databasePath);
    ED_NET_CODE->setText(f.netCode);
    ED_COMP_NM->setText(f.company);
    ED_FOLDER_NM->setText(f.sharedFolder);
}

void TWirnet_F::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (m_shown)
        return;
    m_shown = true;
    if (!openList())
        Dialogs::message(QStringLiteral("네트워크 테이블 정보 테이블 생성도중 에러발생!!!"), QStringLiteral("오류"),
                         Dialogs::Icon::Information);
}

void TWirnet_F::Timer1Timer() { ST_CHN_DT->setText(Session::changeTime()); }

bool TWirnet_F::openList() {
    QSqlQuery q = DM ? DM->newQuery() : QSqlQuery();
    if (!DM || !DM->OpenQuery(q, kListSql)) {
        QR_NETWORK->clear();
        LB_COUNT->clear();
        return false;
    }
    QR_NETWORK->setQuery(std::move(q));
    const QStringList titles{QStringLiteral("네트워크코드"), QStringLiteral("부서(회사)"), QStringLiteral("네트워크경로"),
                             QStringLiteral("폴더경로"),     QStringLiteral("사용"),       QStringLiteral("변결일시"),
                             QStringLiteral("변경자ID")};
    for (int i = 0; i < titles.size(); ++i)
        QR_NETWORK->setHeaderData(i, Qt::Horizontal, titles.at(i));
    while (QR_NETWORK->canFetchMore())
        QR_NETWORK->fetchMore();
    LB_COUNT->setText(countText(QR_NETWORK->rowCount()));
    return true;
}

void TWirnet_F::ClearInputs() {
    for (QLineEdit* e : findChildren<QLineEdit*>())
        e->clear();
    for (QCheckBox* c : findChildren<QCheckBox*>())
        c->setChecked(false);
    LB_COUNT->clear();
    LB_QCOUNT->clear();
}

void TWirnet_F::ProposeNextCode() {
    // The highest number in use plus one: a delete never makes the proposal repeat a code.
    QSqlQuery q = DM->newQuery();
    int next = 1;
    if (DM->OpenQuery(q, QStringLiteral("SELECT NET_CODE FROM TF_NETWORK WHERE NET_CODE STARTING WITH ?"), {kPrefix}))
        while (q.next()) {
            bool ok = false;
            const int n = q.value(0).toString().trimmed().mid(kPrefix.size()).toInt(&ok);
            if (ok && n + 1 > next)
                next = n + 1;
        }
    ED_NET_CODE->setText(kPrefix + QString::number(next).rightJustified(4, QLatin1Char('0')));
    ED_COMP_NM->setFocus();
}

void TWirnet_F::fillRow(const QString& code) {
    QSqlQuery q = DM->newQuery();
    const bool found = !code.isEmpty() &&
                       DM->OpenQuery(q, QStringLiteral("SELECT COMP_NM, WIRNET, FOLDER_NM, EPM_YES FROM TF_NETWORK "
                                                       "WHERE NET_CODE = ?"),
                                     {code}) &&
                       q.next();
    ED_COMP_NM->setText(found ? q.value(0).toString() : QString());
    ED_WirNet->setText(found ? q.value(1).toString() : QString());
    ED_FOLDER_NM->setText(found ? q.value(2).toString() : QString());
    CK_EPM_YES->setChecked(found && q.value(3).toString() == QLatin1String("N"));
}

void TWirnet_F::EditChange(QLineEdit* edit) {
    const bool isCode = edit == ED_NET_CODE;
    if (edit == Ed_QNET_CODE || edit == ED_PNET_CODE) {
        const QString code = edit->text().trimmed();
        const QString company =
            code.isEmpty() ? QString()
                           : LookupValue(QStringLiteral("TF_NETWORK"), 1, {{SqlText, QStringLiteral("NET_CODE"), code}},
                                         QStringLiteral("COMP_NM"));
        (edit == Ed_QNET_CODE ? Ed_QCOMP_NM : ED_PCOMP_NM)->setText(company);
    }
    switch (EditMode) {
    case 0:
        SAVE->setEnabled(false);
        return;
    case 1:
        SAVE->setEnabled(!ED_NET_CODE->text().trimmed().isEmpty() && !ED_COMP_NM->text().trimmed().isEmpty());
        break;
    default:
        if (isCode)
            SAVE->setEnabled(RecordExists(QStringLiteral("TF_NETWORK"), 1,
                                          {{SqlText, QStringLiteral("NET_CODE"), ED_NET_CODE->text().trimmed()}},
                                          QStringLiteral("NET_CODE")));
        break;
    }
    if (!isCode)
        return;
    const QString code = ED_NET_CODE->text().trimmed();
    fillRow(code);
    for (int r = 0; r < QR_NETWORK->rowCount() && !code.isEmpty(); ++r)
        if (QR_NETWORK->index(r, 0).data().toString().startsWith(code)) {
            DBGrid1->selectRow(r);
            break;
        }
}

bool TWirnet_F::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && EditMode == 0 && !static_cast<QKeyEvent*>(event)->text().isEmpty()) {
        Dialogs::message(QStringLiteral("먼저 추가,수정,삭제버튼중 하나를 선택하세요!"), QStringLiteral("알림"),
                         Dialogs::Icon::Information);
        ED_NET_CODE->setFocus();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

QString TWirnet_F::useFlag(QCheckBox* box) const { return box->isChecked() ? QStringLiteral("N") : QStringLiteral("Y"); }

// ---- registration -------------------------------------------------------------------------

void TWirnet_F::spModeClick(int mode) {
    EditMode = static_cast<quint8>(mode);
    openList();
    ClearInputs();
    LB_COUNT->setText(countText(QR_NETWORK->rowCount()));
    ProposeNextCode();
    ED_NET_CODE->setFocus();
}

void TWirnet_F::INITClick() {
    ClearInputs();
    openList();
    ProposeNextCode();
    ED_NET_CODE->setFocus();
}

void TWirnet_F::SAVEClick() {
    const QString code = ED_NET_CODE->text().trimmed();
    const QString company = ED_COMP_NM->text().trimmed();
    if (code.isEmpty()) {
        Dialogs::message(QStringLiteral("네트워크코드를 지정후 작업하시요..."), QStringLiteral("네트워크코드 점검"),
                         Dialogs::Icon::Information);
        ED_NET_CODE->setFocus();
        return;
    }
    if (company.isEmpty()) {
        Dialogs::message(QStringLiteral("네트워크 부서(회사)를 지정후 작업하시요..."),
                         QStringLiteral("네트워크 부서(회사) 점검"), Dialogs::Icon::Information);
        ED_COMP_NM->setFocus();
        return;
    }
    const QVariantList values{code, company, ED_WirNet->text().trimmed(), ED_FOLDER_NM->text().trimmed(),
                              useFlag(CK_EPM_YES), ST_CHN_DT->text(), ST_CHN_ID->text()};
    QString sql;
    QVariantList binds;
    QString failure;
    switch (EditMode) {
    case 1:
        sql = QStringLiteral("INSERT INTO TF_NETWORK (") + kColumns + QStringLiteral(") VALUES (?,?,?,?,?,?,?)");
        binds = values;
        failure = QStringLiteral("네트워크 경로 테이블 추가도중 ERROR 발생!!!");
        break;
    case 2:
        sql = QStringLiteral("UPDATE TF_NETWORK SET COMP_NM = ?, WIRNET = ?, FOLDER_NM = ?, EPM_YES = ?, CHN_DT = ?, "
                             "CHN_ID = ? WHERE NET_CODE = ?");
        binds = values.mid(1);
        binds << code;
        failure = QStringLiteral("네트워크 경로 테이블 수정도중 ERROR 발생!!!");
        break;
    case 3:
        if (!Dialogs::askYesNo(QStringLiteral("정말로 삭제 하시겠습니까?"), QStringLiteral("삭제확인")))
            return;
        sql = QStringLiteral("DELETE FROM TF_NETWORK WHERE NET_CODE = ?");
        binds = {code};
        failure = QStringLiteral("네트워크 경로 테이블 삭제도중 ERROR 발생!!!");
        break;
    default:
        break;
    }
    if (!sql.isEmpty()) {
        QSqlQuery q = DM->newQuery();
        if (!DM->ExecQuery(q, sql, binds))
            Dialogs::message(failure, QStringLiteral("오류"), Dialogs::Icon::Information);
    }
    ClearInputs();
    openList();
    ProposeNextCode();
    ED_NET_CODE->setFocus();
}

void TWirnet_F::DBGrid1DblClick() {
    const QModelIndex cur = DBGrid1->currentIndex();
    if (EditMode == 0 || !cur.isValid() || QR_NETWORK->rowCount() == 0)
        return;
    const QString code = QR_NETWORK->index(cur.row(), 0).data().toString();
    ClearInputs();
    ED_NET_CODE->setText(code);
}

void TWirnet_F::LookupClick(int slot) {
    ClearInputs();
    TNET_CODE_F::open(slot);
}

// ---- the settings file --------------------------------------------------------------------

void TWirnet_F::BTNSAVEClick() {
    if (!Dialogs::askYesNo(QStringLiteral("서버PC이 경로를 저장하면 변경될 때 까지 현재 설정을 계속 유지됩니다..!!! "),
                           QStringLiteral("서버PC DB경로저장")))
        return;
    const WirNetFile f{ED_WirNet->text(), ED_NET_CODE->text(), ED_COMP_NM->text(), ED_FOLDER_NM->text()};
    if (!f.write()) {
        Dialogs::error(QStringLiteral("설정 파일을 저장하지 못했습니다.\n") + QString::fromLatin1(WirNetFile::FileName));
        return;
    }
    readSettingsFile();
    // The registration "저장" in mode none: it checks what was read back and writes nothing.
    SAVEClick();
}

void TWirnet_F::BtnOpenClick() {
    const QString dataDir = Paths::dataDir();
    const QString file = Dialogs::openFileName(QStringLiteral("데이터경로불러오기"),
                                               QFileInfo(dataDir).isDir() ? dataDir : Paths::programDir(),
                                               QStringLiteral("*.*"));
    if (!file.isEmpty())
        ED_WirNet->setText(QFileInfo(file).absoluteFilePath());
}

void TWirnet_F::btnFolderOpenClick() {
    const QString dir = Dialogs::existingDirectory(QStringLiteral("폴더경로불러오기"), Paths::programDir());
    if (dir.isEmpty() || !QFileInfo(dir).isDir())
        return;
    ED_FOLDER_NM->setText(QDir(dir).absolutePath() + QLatin1Char('/'));
}

// ---- query, Excel and print ---------------------------------------------------------------

QString TWirnet_F::listStatement(bool discontinued, const QString& code, const QString& company,
                                 QButtonGroup* sortItem, QButtonGroup* sortType, QVariantList* binds) const {
    QString sql = QStringLiteral("SELECT ") + kColumns + QStringLiteral(" FROM TF_NETWORK WHERE ") +
                  (discontinued ? QStringLiteral("EPM_YES = 'N'") : QStringLiteral("EPM_YES <> 'N'"));
    if (!code.isEmpty()) {
        sql += QStringLiteral(" AND NET_CODE LIKE ?");
        *binds << QStringLiteral("%") + code + QStringLiteral("%");
    }
    if (!company.isEmpty()) {
        sql += QStringLiteral(" AND COMP_NM LIKE ?");
        *binds << QStringLiteral("%") + company + QStringLiteral("%");
    }
    sql += sortItem->checkedId() == 1 ? QStringLiteral(" ORDER BY COMP_NM") : QStringLiteral(" ORDER BY NET_CODE");
    sql += sortType->checkedId() == 1 ? QStringLiteral(" DESC") : QStringLiteral(" ASC");
    return sql;
}

// Fills the string grid from a statement (an empty one re-aligns what it holds); the row count.
int TWirnet_F::fillStringGrid(const QString& sql, const QVariantList& binds) {
    if (!sql.isEmpty()) {
        QSqlQuery q = DM->newQuery();
        if (!DM->OpenQuery(q, sql, binds))
            throw DbError(DM->lastError());
        QList<QStringList> rows;
        while (q.next()) {
            QStringList r;
            for (int c = 0; c < 7; ++c)
                r << q.value(c).toString();
            rows << r;
        }
        if (rows.isEmpty())
            return 0;
        StringGrid1->setRowCount(0);
        StringGrid1->setRowCount(rows.size());
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < 7; ++c)
                StringGrid1->setItem(r, c, new QTableWidgetItem(rows[r][c]));
        LB_QCOUNT->setText(countText(rows.size()));
    }
    const int id = m_align->checkedId();
    const Qt::Alignment align = id == 2 ? Qt::AlignRight : id == 1 ? Qt::AlignHCenter : Qt::AlignLeft;
    QFont bold = StringGrid1->font();
    bold.setBold(true);
    for (int r = 0; r < StringGrid1->rowCount(); ++r)
        for (int c = 0; c < 7; ++c)
            if (QTableWidgetItem* it = StringGrid1->item(r, c)) {
                it->setTextAlignment(align | Qt::AlignVCenter);
                it->setFont(bold);
            }
    return StringGrid1->rowCount();
}

void TWirnet_F::btnOkClick() {
    QVariantList binds;
    const QString sql = listStatement(Ed_QEPM_YES->isChecked(), Ed_QNET_CODE->text().trimmed(),
                                      Ed_QCOMP_NM->text().trimmed(), m_qSortItem, m_qSortType, &binds);
    // A query that finds nothing leaves the grid as it was.
    if (fillStringGrid(sql, binds) > 0 && LB_QCOUNT->text().size() > 0)
        Btn_Excel->setEnabled(true);
}

void TWirnet_F::Btn_ExcelClick() {
    ListSpec spec;
    spec.title = QStringLiteral("네트워크 경로 등록 조회");
    spec.conditions << QStringLiteral("조회일자: ") + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))
                    << QStringLiteral("네트워크코드: ") + Ed_QNET_CODE->text() + QStringLiteral("   부서(회사): ") +
                           Ed_QCOMP_NM->text() + QStringLiteral("   조회건수 : ") + LB_QCOUNT->text();
    const int chars[7] = {10, 30, 50, 30, 5, 16, 10};
    for (int c = 0; c < 7; ++c)
        spec.columns << ListColumn{StringGrid1->horizontalHeaderItem(c)->text(), c, chars[c], Qt::AlignLeft, {}};
    spec.landscape = true;
    ExportListToExcel(spec, StringGrid1->model());
    Btn_Excel->setEnabled(false);
}

bool TWirnet_F::BtnPRINTClick(bool preview, const QString& pdfPath) {
    QVariantList binds;
    const QString code = ED_PNET_CODE->text().trimmed();
    const QString company = ED_PCOMP_NM->text().trimmed();
    const QString sql = listStatement(ED_PEPM_YES->isChecked(), code, company, m_pSortItem, m_pSortType, &binds);
    // The rows to print are shown on the query tab first; nothing is printed without rows.
    StringGrid1->setRowCount(0);
    if (fillStringGrid(sql, binds) == 0) {
        LB_QCOUNT->setText(countText(0));
        return false;
    }
    ListSpec spec;
    spec.title = QStringLiteral("네트워크 경로 등록 인쇄");
    if (!code.isEmpty())
        spec.conditions << QStringLiteral("네트워크코드 : ") + code;
    if (!company.isEmpty())
        spec.conditions << QStringLiteral("부서(회사) : ") + company;
    if (ED_PEPM_YES->isChecked())
        spec.conditions << QStringLiteral("단품");
    const QString titles[7] = {QStringLiteral("코 드"), QStringLiteral("부서(회사)"), QStringLiteral("네트워크경로"),
                               QStringLiteral("공유폴더경로"), QStringLiteral("사용"), QStringLiteral("변경일시"),
                               QStringLiteral("변경자ID")};
    const int chars[7] = {10, 20, 40, 25, 5, 19, 10};
    for (int c = 0; c < 7; ++c)
        spec.columns << ListColumn{titles[c], c, chars[c], c == 4 ? Qt::AlignHCenter : Qt::AlignLeft, {}};
    spec.landscape = true;
    const ListOutputMode mode = !pdfPath.isEmpty() ? ListOutputMode::Pdf
                                : preview          ? ListOutputMode::Preview
                                                   : ListOutputMode::Print;
    return PrintListReport(spec, StringGrid1->model(), mode, pdfPath);
}
