/*
 * Edits the rows of TF_FMSMNU, each a code, a name, fifteen menu switches and a remark. Opening
 * needs a pass from the menu-control login, and editing stays disabled until UnlockEditing() is
 * called. A mode is then chosen: 1 inserts, 2 updates, 3 deletes. The code field drives the rest:
 * a change in it, typed or set by a double click in the list, loads the row and finds it in the
 * list. BtnSAVEClick() writes according to the mode, reloads the list and has the switches applied
 * to the main window.
 */
#include "shell/MnuCtrl.h"
#include "common/base/Screens.h"
#include "common/base/Session.h"
#include "core/DM.h"
#include "core/SqlRoutines.h"
#include "platform/Dialogs.h"
#include "platform/FetchAll.h"
#include "shell/AdminLogin.h"
#include "shell/AdminLoginDialog.h"
#include "shell/InputHelpers.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const Screens::Registrar<TMnuCtrl_F> registrar(Screens::WindowKind::OwnWindow);

// Must name exactly ModuleSwitches::Count columns in number order, because loadRow() and the
// header titles go by position. It also has to stand before kListSql, which is built from it.
const QString kSwitchColumns = QStringLiteral(
    "MNU1, MNU2, MNU3, MNU4, MNU5, MNU6, MNU7, MNU8, MNU9, MNU10, MNU11, MNU12, MNU13, MNU14, MNU15");
// The code must stay the first column: locate() and gridDoubleClicked() read column 0.
const QString kListSql = QStringLiteral("SELECT MNU_CD, MNU_NM, ") + kSwitchColumns +
                         QStringLiteral(", CHN_DT, CHN_ID, ETC_USE FROM TF_FMSMNU ORDER BY MNU_NM");

} // namespace

TMnuCtrl_F::TMnuCtrl_F(QWidget* parent) : QWidget(parent) {
    // The screen opens only through the menu-control login, which leaves a pass for it.
    m_authorised = AdminLogin::consume(AdminLogin::Kind::MenuControl);
    setObjectName(QStringLiteral("TMnuCtrl_F"));
    setWindowTitle(QStringLiteral("메뉴/버튼 제어관리 프로그램"));
    setWindowFlag(Qt::WindowStaysOnTopHint, true);

    PageControl1 = new QTabWidget(this);
    auto* page = new QWidget;
    PageControl1->addTab(page, QStringLiteral("등록"));

    // Title panel.
    auto* title = new QHBoxLayout;
    title->addWidget(new QLabel(QStringLiteral("메뉴/버튼 제어 등록"), page));
    spAPPEND = InputHelpers::button(page, "spAPPEND", QStringLiteral("추가"));
    spDELETE = InputHelpers::button(page, "spDELETE", QStringLiteral("삭제"));
    spUPDATE = InputHelpers::button(page, "spUPDATE", QStringLiteral("수정"));
    BtnINIT = InputHelpers::button(page, "BtnINIT", QStringLiteral("초기화"));
    BtnCLOSE1 = InputHelpers::button(page, "BtnCLOSE1", QStringLiteral("종료"));
    BtnSAVE = InputHelpers::button(page, "BtnSAVE", QStringLiteral("저장"));
    // Stays off until editChanged() finds the input fit for the chosen mode.
    BtnSAVE->setEnabled(false);
    for (QPushButton* b : {spAPPEND, spDELETE, spUPDATE})
        title->addWidget(b);
    title->addStretch();
    for (QPushButton* b : {BtnINIT, BtnCLOSE1, BtnSAVE})
        title->addWidget(b);
    connect(spAPPEND, &QPushButton::clicked, this, &TMnuCtrl_F::spAPPENDClick);
    connect(spUPDATE, &QPushButton::clicked, this, &TMnuCtrl_F::spUPDATEClick);
    connect(spDELETE, &QPushButton::clicked, this, &TMnuCtrl_F::spDELETEClick);
    connect(BtnINIT, &QPushButton::clicked, this, &TMnuCtrl_F::BtnINITClick);
    connect(BtnSAVE, &QPushButton::clicked, this, &TMnuCtrl_F::BtnSAVEClick);
    connect(BtnCLOSE1, &QPushButton::clicked, this, &QWidget::close);

    // Edit panel.
    Panel4 = new QWidget(page);
    Panel4->setObjectName(QStringLiteral("Panel4"));
    ED_MNU_CD = InputHelpers::edit(Panel4, "ED_MNU_CD", 20, InputHelpers::LetterCase::Upper);
    ED_MNU_NM = InputHelpers::edit(Panel4, "ED_MNU_NM", 40, InputHelpers::LetterCase::Upper);
    ED_Etc_Use = InputHelpers::edit(Panel4, "ED_Etc_Use", 50, InputHelpers::LetterCase::Upper);
    // The two hidden labels are storage: BtnSAVEClick() reads the change time and the operator's
    // id from them.
    ST_CHN_DT = new QLabel(Panel4);
    ST_CHN_DT->setObjectName(QStringLiteral("ST_CHN_DT"));
    ST_CHN_DT->hide();
    ST_CHN_ID = new QLabel(Panel4);
    ST_CHN_ID->setObjectName(QStringLiteral("ST_CHN_ID"));
    ST_CHN_ID->hide();
    auto* editForm = new QFormLayout(Panel4);
    editForm->addRow(QStringLiteral("등록코드"), ED_MNU_CD);
    editForm->addRow(QStringLiteral("등록명"), ED_MNU_NM);
    editForm->addRow(QStringLiteral("비  고"), ED_Etc_Use);
    // The event filter stops typing while no mode is chosen; the signal handler gets the field
    // itself, since the code field is treated differently from the other two.
    for (QLineEdit* e : {ED_MNU_CD, ED_MNU_NM, ED_Etc_Use}) {
        e->installEventFilter(this);
        connect(e, &QLineEdit::textChanged, this, [this, e] { editChanged(e); });
    }

    LoginNote = new QLabel(QStringLiteral("※. ID/비밀번호를 변경 하려면 마우스 우측     버튼을 선택하세요."), page);
    LoginNote->setObjectName(QStringLiteral("LoginNote"));
    LoginNote->setWordWrap(true);
    PopupMenu1 = new QMenu(this);
    QAction* loginCh = PopupMenu1->addAction(QStringLiteral("관리지 로그인 변경"));
    loginCh->setObjectName(QStringLiteral("LoginCh"));
    // No handler is connected: choosing this entry just closes the popup.
    QAction* close2 = PopupMenu1->addAction(QStringLiteral("로그인 변경 취소"));
    close2->setObjectName(QStringLiteral("Close2"));
    connect(loginCh, &QAction::triggered, this, &TMnuCtrl_F::LoginChClick);
    LoginNote->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(LoginNote, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(LoginNote->mapToGlobal(p)); });

    // Switch panel.
    ContPass = InputHelpers::button(page, "ContPass", QStringLiteral("로그인"));
    connect(ContPass, &QPushButton::clicked, this, &TMnuCtrl_F::ContPassClick);
    GroupBox1 = new QGroupBox(QStringLiteral("매뉴제어"), page);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* grid = new QGridLayout(GroupBox1);
    // Five boxes to a row. The seventh has i = 6, so it is named Ck_Mnu7, sits at row 1, column 1,
    // and stands for column MNU7.
    for (int i = 0; i < ModuleSwitches::Count; ++i) {
        auto* ck = new QCheckBox(QString::fromUtf8(ModuleSwitches::captions()[static_cast<size_t>(i)]), GroupBox1);
        ck->setObjectName(QStringLiteral("Ck_Mnu%1").arg(i + 1));
        Ck_Mnu[static_cast<size_t>(i)] = ck;
        grid->addWidget(ck, i / 5, i % 5);
    }
    auto* switchPanel = new QVBoxLayout;
    auto* loginRow = new QHBoxLayout;
    loginRow->addWidget(ContPass);
    loginRow->addWidget(new QLabel(QStringLiteral("※. 체크마크에 표시된 메뉴/버튼은 프로그램 메뉴에서 제외됩니다."), page));
    switchPanel->addLayout(loginRow);
    switchPanel->addWidget(GroupBox1);
    auto* howTo = new QLabel(
        QStringLiteral("※. 메뉴가 안보이게 하려면 수정을 선택고 아래 List에서 마우스로 더블클릭하여  메뉴제어 에서 감출 "
                       "메뉴를 체크하고\n저장후 종료 한다음 프로그램을 다시 기동하면 변경된 메뉴만 사용하실 수 있습니다."),
        page);
    howTo->setWordWrap(true); // the screen fits an 800-pixel screen
    switchPanel->addWidget(howTo);

    // List.
    QR_FMSMNU = new QSqlQueryModel(this);
    DBGrid1 = new QTableView(page);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setModel(QR_FMSMNU);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(DBGrid1, &QTableView::doubleClicked, this, [this] { gridDoubleClicked(); });

    auto* top = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(Panel4);
    left->addWidget(LoginNote);
    top->addLayout(left);
    top->addLayout(switchPanel);
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->addLayout(title);
    pageLayout->addLayout(top);
    pageLayout->addWidget(DBGrid1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);

    // Refreshes the change time each second, so a saved row carries the time of saving and not the
    // time the screen was opened. The label is also filled once below, as the first tick comes a
    // second later.
    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, [this] { ST_CHN_DT->setText(Session::changeTime()); });
    Timer1->start();
    ST_CHN_DT->setText(Session::changeTime());

    // Read-only until the menu-edit login.
    ED_MNU_CD->setFocus();
    ST_CHN_ID->setText(Session::operatorId());
    clearInputs();
    // These two appear only when modeClick(2) shows them, so the change button is the way into
    // adding and deleting.
    spAPPEND->hide();
    spDELETE->hide();
    setEditingEnabled(false);
    resize(800, 500);
}

// Disabling the two panels disables the fields and check boxes inside them. The login button, the
// login note and the close button are left out on purpose of the list, so they work before the
// unlock; BtnSAVE follows editChanged() instead.
void TMnuCtrl_F::setEditingEnabled(bool on) {
    for (QWidget* w : std::initializer_list<QWidget*>{spUPDATE, BtnINIT, Panel4, GroupBox1, DBGrid1})
        w->setEnabled(on);
}

// The pass was taken in the constructor, so m_authorised holds for the life of this window.
// Without it the close is queued through a zero timer, letting the show event finish first.
void TMnuCtrl_F::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!m_authorised) {
        // Opened without the menu-control login: ask for it instead.
        QTimer::singleShot(0, this, &QWidget::close);
        AdminLogin::open(AdminLogin::Kind::MenuControl);
        return;
    }
    // Turns off changing the login in that dialog; LoginChClick() turns it on again.
    if (AdminLogin::AdminLoginDialog* login = AdminLogin::open(AdminLogin::Kind::MenuControl))
        login->setChangeEnabled(false);
    reloadList(true);
}

// Enforces a least size by resizing again, each dimension on its own: 500 x 450 becomes 800 x 450.
// The nested call ends there, because 800 and 500 are above the limits.
void TMnuCtrl_F::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (height() < 400 || width() < 610)
        resize(width() < 610 ? 800 : width(), height() < 400 ? 500 : height());
}

// While no mode is chosen, a printable key brings up the message and is swallowed. Keys such as
// Tab, Backspace and the arrows have no printable text and pass through.
bool TMnuCtrl_F::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && EditMode == 0) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (!key->text().isEmpty() && key->text().at(0).isPrint()) {
            Dialogs::message(QStringLiteral("먼저 추가,수정,삭제버튼중 하나를 선택하세요!"), QStringLiteral("알림"),
                             Dialogs::Icon::Information);
            ED_MNU_CD->setFocus();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// On failure the old list is cleared, so stale rows are not left on show. Callers that reload
// after another step pass false to avoid a message.
bool TMnuCtrl_F::reloadList(bool showError) {
    QSqlQuery q = DM->newQuery();
    if (!DM->OpenQuery(q, kListSql)) {
        QR_FMSMNU->clear();
        if (showError)
            Dialogs::error(QStringLiteral("메뉴제어 정보 테이블 생성도중 에러발생!!!"), QStringLiteral("오류"));
        return false;
    }
    // The query goes in before the titles: setHeaderData() refuses a column the model does not
    // have yet. The titles follow kListSql, 2 + 15 + 3 = 20 columns.
    QR_FMSMNU->setQuery(std::move(q));
    QStringList titles{QStringLiteral("등록코드"), QStringLiteral("등록명")};
    for (int i = 1; i <= ModuleSwitches::Count; ++i)
        titles << QStringLiteral("메뉴%1").arg(i);
    titles << QStringLiteral("변경일시") << QStringLiteral("변경자ID") << QStringLiteral("비고");
    for (int c = 0; c < titles.size(); ++c)
        QR_FMSMNU->setHeaderData(c, Qt::Horizontal, titles[c]);
    return true;
}

// Clearing the fields emits textChanged; m_clearing keeps editChanged() from querying and loading
// rows meanwhile. Save is switched off at the end because nothing is left to save.
void TMnuCtrl_F::clearInputs() {
    m_clearing = true;
    for (QLineEdit* e : {ED_MNU_CD, ED_MNU_NM, ED_Etc_Use})
        e->clear();
    for (QCheckBox* ck : Ck_Mnu)
        ck->setChecked(false);
    m_clearing = false;
    BtnSAVE->setEnabled(false);
}

// Does nothing before the unlock. The mode is set before the table is read, so it holds even when
// the table is empty or the query fails; in that case the inputs and the list are left as they
// are.
void TMnuCtrl_F::modeClick(int mode) {
    if (!m_unlocked)
        return;
    EditMode = mode;
    if (mode == 2)
        for (QPushButton* b : {spAPPEND, spDELETE, BtnINIT})
            b->show();
    QSqlQuery q = DM->newQuery();
    if (!DM->OpenQuery(q, QStringLiteral("SELECT MNU_CD FROM TF_FMSMNU")) || !q.next())
        return;
    clearInputs();
    reloadList(false);
    ED_MNU_CD->setFocus();
}

// Empties the fields but keeps the mode, so the user can go straight on with the next code.
void TMnuCtrl_F::BtnINITClick() {
    clearInputs();
    reloadList(false);
    ED_MNU_CD->setFocus();
}

// Decides whether Save is usable. Adding needs both a code and a name; changing and deleting need
// a code that is in the table, which is queried on each change of the code field. In those modes,
// editing the name or remark leaves the button as it was.
void TMnuCtrl_F::editChanged(QLineEdit* edit) {
    if (m_clearing)
        return;
    const QString code = ED_MNU_CD->text().trimmed();
    switch (EditMode) {
    case 0:
        BtnSAVE->setEnabled(false);
        break;
    case 1:
        BtnSAVE->setEnabled(!code.isEmpty() && !ED_MNU_NM->text().trimmed().isEmpty());
        break;
    default:
        if (edit == ED_MNU_CD)
            BtnSAVE->setEnabled(RecordExists(QStringLiteral("TF_FMSMNU"), 1, {{SqlText, QStringLiteral("MNU_CD"), code}},
                                             QStringLiteral("MNU_NM")));
        break;
    }
    // Also stops a loop of events: loadRow() sets the name and remark, which calls this method
    // again for those fields and ends here.
    if (edit != ED_MNU_CD)
        return;
    // In add mode too, an unknown code blanks the name, the remark and the switches, so the code
    // has to be typed before them.
    if (EditMode != 0)
        loadRow(code);
    locate(code);
}

// Fills the fields from the row, or blanks them when the code is not found or the query fails.
// Result positions are 0 for the name, 1 to 15 for the switches and 16 for the remark.
void TMnuCtrl_F::loadRow(const QString& code) {
    QSqlQuery q = DM->newQuery();
    const bool found =
        DM->OpenQuery(q, QStringLiteral("SELECT MNU_NM, ") + kSwitchColumns +
                             QStringLiteral(", ETC_USE FROM TF_FMSMNU WHERE MNU_CD = ?"), {code}) && q.next();
    ED_MNU_NM->setText(found ? q.value(0).toString() : QString());
    // A ticked box means the module is switched off. i = 0 reads position 1, which is MNU1.
    for (int i = 0; i < ModuleSwitches::Count; ++i)
        Ck_Mnu[static_cast<size_t>(i)]->setChecked(found && ModuleSwitches::isOff(q.value(i + 1).toString()));
    ED_Etc_Use->setText(found ? q.value(ModuleSwitches::Count + 1).toString() : QString());
    ED_MNU_CD->setFocus();
}

void TMnuCtrl_F::locate(const QString& code) {
    if (code.isEmpty())
        return;
    // The model loads its rows in batches, so without this a row further down would not be found.
    FetchAllRows(QR_FMSMNU);
    for (int r = 0; r < QR_FMSMNU->rowCount(); ++r) {
        // A prefix match that takes the first hit. The list is sorted by name, so typing "A1" can
        // select "A10" if that row's name comes earlier.
        if (QR_FMSMNU->index(r, 0).data().toString().startsWith(code)) {
            DBGrid1->setCurrentIndex(QR_FMSMNU->index(r, 0));
            return;
        }
    }
}

// Setting the code is enough: editChanged() then loads the row and sets the Save button. If the
// field already holds this code, no textChanged is emitted and nothing is loaded again.
void TMnuCtrl_F::gridDoubleClicked() {
    if (EditMode == 0 || !DBGrid1->currentIndex().isValid())
        return;
    ED_MNU_CD->setText(QR_FMSMNU->index(DBGrid1->currentIndex().row(), 0).data().toString());
    ED_MNU_CD->setFocus();
}

// Only opens the login; editing begins when UnlockEditing() is called.
void TMnuCtrl_F::ContPassClick() { AdminLogin::open(AdminLogin::Kind::MenuEdit); }

void TMnuCtrl_F::LoginChClick() {
    if (AdminLogin::AdminLoginDialog* login = AdminLogin::open(AdminLogin::Kind::MenuControl))
        login->setChangeEnabled(true);
}

// The mode is still 0 after this, so one of the mode buttons must be pressed before anything can
// be typed or saved.
void TMnuCtrl_F::UnlockEditing() {
    m_unlocked = true;
    setEditingEnabled(true);
}

void TMnuCtrl_F::BtnSAVEClick() {
    // Writing needs the menu-edit login, whatever the buttons' state.
    if (!m_unlocked || EditMode < 1 || EditMode > 3)
        return;
    const QString code = ED_MNU_CD->text().trimmed();
    const QString name = ED_MNU_NM->text().trimmed();
    // Both checks apply to deleting as well, where the name normally comes from loadRow().
    if (code.isEmpty()) {
        Dialogs::message(QStringLiteral("등록콛를 지정후 작업하시요..."), QStringLiteral("등록코드 점검"),
                         Dialogs::Icon::Information);
        ED_MNU_CD->setFocus();
        return;
    }
    if (name.isEmpty()) {
        Dialogs::message(QStringLiteral("등록명을 지정후 작업하시요..."), QStringLiteral("등록명 점검"),
                         Dialogs::Icon::Information);
        ED_MNU_NM->setFocus();
        return;
    }
    // A ticked box is stored as "N" and an empty one as "Y", in the order MNU1 to MNU15.
    QVariantList switches;
    for (QCheckBox* ck : Ck_Mnu)
        switches << (ck->isChecked() ? QStringLiteral("N") : QStringLiteral("Y"));
    const QString changedAt = ST_CHN_DT->text().trimmed();
    const QString changedBy = ST_CHN_ID->text().trimmed();

    QString sql;
    QVariantList binds;
    QString failure;
    if (EditMode == 1) {
        sql = QStringLiteral("INSERT INTO TF_FMSMNU (MNU_CD, MNU_NM, ") + kSwitchColumns +
              QStringLiteral(", CHN_DT, CHN_ID, ETC_USE) VALUES (?, ?") + QStringLiteral(", ?").repeated(18) +
              QStringLiteral(")");
        // The list of switches is appended value by value, giving 2 + 15 + 3 = 20 binds for the
        // two fixed and eighteen repeated placeholders.
        binds << code << name << switches << changedAt << changedBy << ED_Etc_Use->text();
        failure = QStringLiteral("메뉴/버튼 제어 정보 등록 테이블 추가도중 ERROR 발생!!!");
    } else if (EditMode == 2) {
        sql = QStringLiteral("UPDATE TF_FMSMNU SET MNU_NM = ?");
        for (int i = 1; i <= ModuleSwitches::Count; ++i)
            sql += QStringLiteral(", MNU%1 = ?").arg(i);
        sql += QStringLiteral(", CHN_DT = ?, CHN_ID = ?, ETC_USE = ? WHERE MNU_CD = ?");
        // The order differs from the insert: the code comes last because its placeholder is in the
        // WHERE clause. The code itself is never changed by an update.
        binds << name << switches << changedAt << changedBy << ED_Etc_Use->text().trimmed() << code;
        failure = QStringLiteral("메뉴/버튼 제어 정보 등록 테이블 수정도중 ERROR 발생!!!");
    } else {
        // Answering no returns before anything is touched, so the loaded row stays in the fields.
        if (!Dialogs::askYesNo(QStringLiteral("정말 삭제 하겠습니까?"), QStringLiteral("삭제확인")))
            return;
        sql = QStringLiteral("DELETE FROM TF_FMSMNU WHERE MNU_CD = ?");
        binds << code;
        failure = QStringLiteral("메뉴/버튼 제어 정보 등록 테이블 삭제도중 ERROR 발생!!!");
    }
    QSqlQuery qryExec = DM->newQuery();
    // An error is only reported; the steps below run either way, so the fields are emptied and the
    // list shows what the table really holds.
    if (!DM->ExecQuery(qryExec, sql, binds))
        Dialogs::error(failure, QStringLiteral("오류"));

    // Adding and deleting are hidden again until the change button is pressed, while EditMode
    // keeps its value: after an insert it is still 1.
    spAPPEND->hide();
    spDELETE->hide();
    clearInputs();
    reloadList(false);
    ED_MNU_CD->setFocus();
    ModuleSwitches::applyToMainWindow();
}
