/*
 * Builds the login dialog and carries a login from its two edits into the session. OKBtnClick has
 * checkIdAndPassword validate the edits, fetches the rows of that ID, verifies the password
 * against their hashes and gathers grade and denied rights in a Session::Operator. That operator
 * becomes the current one when its grade is accepted; the main window then applies its rights
 * again and the ID goes into the operator file. Success and cancel merely hide the dialog, so its
 * button states carry over to the next showing.
 */
#include "shell/PASS.h"
#include "common/base/CodeInputs.h"
#include "common/base/Screens.h"
#include "common/base/Session.h"
#include "core/DM.h"
#include "core/FailureText.h"
#include "platform/Dialogs.h"
#include "platform/PasswordHash.h"
#include "shell/AccessTables.h"
#include "shell/FirstAdmin.h"
#include "shell/InputHelpers.h"
#include "shell/UZOVEK.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>

static const Screens::Registrar<TPASSForm> registrar(Screens::WindowKind::OwnWindow);

// The ID is looked at first, so with both edits empty the box and the focus concern the ID. An ID
// of spaces counts as empty, a password of spaces as filled.
bool checkIdAndPassword(QLineEdit* id, QLineEdit* password) {
    QLineEdit* empty = id->text().trimmed().isEmpty() ? id : password->text().isEmpty() ? password : nullptr;
    if (!empty)
        return !CodeInputs::refuseInvisibleIn(id->window()); // an ID is a key: nothing hidden in it
    Dialogs::show(empty == id ? QStringLiteral("아이디를 입력하여 주세요") : QStringLiteral("비밀번호를 입력하여 주세요"));
    empty->setFocus();
    return false;
}

TPASSForm::TPASSForm(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("운영자 정보를 입력 하세요.....!!!"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto* form = new QFormLayout(this);
    Edit1 = InputHelpers::edit(this, "Edit1", 10, InputHelpers::LetterCase::Lower);
    Edit2 = InputHelpers::edit(this, "Edit2", 10, InputHelpers::LetterCase::Lower, true);
    CodeInputs::declareKey(Edit1);
    form->addRow(QStringLiteral("운영자ID"), Edit1);
    form->addRow(QStringLiteral("비밀번호"), Edit2);
    auto* buttons = new QHBoxLayout;
    // No default button: Enter in the password logs in once (a default button would send the
    // emptied password again after the box of a wrong one), Enter in the ID moves on.
    OKBtn = InputHelpers::button(this, "OKBtn", QStringLiteral("확인"));
    CANCELBtn = InputHelpers::button(this, "CANCELBtn", QStringLiteral("취소"));
    CANCELBtn->setToolTip(QStringLiteral(" 작업을 마치고 메인메뉴로 복귀합니다."));
    CHANGEBtn = InputHelpers::button(this, "CHANGEBtn", QStringLiteral("변경"));
    // Stays disabled until OKBtnClick has completed a login.
    CHANGEBtn->setEnabled(false);
    buttons->addWidget(OKBtn);
    buttons->addWidget(CANCELBtn);
    buttons->addWidget(CHANGEBtn);
    form->addRow(buttons);
    connect(Edit2, &QLineEdit::returnPressed, this, &TPASSForm::OKBtnClick);
    connect(OKBtn, &QPushButton::clicked, this, &TPASSForm::OKBtnClick);
    connect(CANCELBtn, &QPushButton::clicked, this, &TPASSForm::CANCELBtnClick);
    connect(CHANGEBtn, &QPushButton::clicked, this, &TPASSForm::CHANGEBtnClick);
    Edit1->setFocus();
}

void TPASSForm::OKBtnClick() {
    const QString id = Edit1->text();
    const QString password = Edit2->text();
    if (!checkIdAndPassword(Edit1, Edit2))
        return;
    // The hash is column 0 and the grade column 1, so the right rights[i] is read back from column
    // 2 + i, the first one from column 2. A column added in front shifts the reads below.
    QStringList columns = {QStringLiteral("USE_PASS"), QStringLiteral("USE_NO")};
    const QList<int> rights = AccessTables::rightNumbers();
    for (int n : rights)
        columns << QStringLiteral("YES_CHK%1").arg(n);
    QSqlQuery q = DM->newQuery();
    if (!DM->OpenQuery(q, QStringLiteral("select %1 from TF_LOGINFIX where USE_ID = ?").arg(columns.join(u',')), {id})) {
        Dialogs::info(FailureText());
        return;
    }
    // The table's key is ID and password: the row whose stored hash matches is the operator.
    Session::Operator op;
    while (q.next()) {
        if (!PasswordHash::verify(password, q.value(0).toString()))
            continue;
        op.id = id;
        op.grade = q.value(1).toString();
        // Only the exact text "N" denies a right; a NULL or empty column leaves it granted.
        for (int i = 0; i < rights.size(); ++i)
            if (q.value(2 + i).toString() == QLatin1String("N"))
                op.denied.insert(rights[i]);
        break;
    }
    if (op.isEmpty() && NoOperatorYet()) {
        // The registration was closed without registering: it comes again, with what to do.
        Dialogs::show(QStringLiteral("등록된 운영자가 없습니다. 관리자 ID와 비밀번호를 먼저 등록하세요."));
        Edit2->clear();
        // The dialog stays on top of other windows and would cover the registration if it were not
        // hidden first.
        hide();
        ShowRegistrationWhileNoOperator();
        return;
    }
    if (op.isEmpty()) {
        // One message for an unknown ID and a wrong password, so that IDs cannot be probed.
        Dialogs::show(QStringLiteral("아이디 또는 비밀번호가 다릅니다.? 다시 입력해 주세요."));
        Edit2->clear();
        Edit1->setFocus();
        Edit1->selectAll();
        return;
    }
    TZOVEK_F* main = TZOVEK_F::instance();
    // ApplyRights takes no operator as argument, so the session is settled before it is called. A
    // grade that AccessTables does not accept leaves no current operator.
    if (AccessTables::grade(op.grade)) {
        Dialogs::show(QStringLiteral("[%1]등급 권한으로 로그인 되었습니다.!!! [%2]").arg(op.grade, id));
        Session::setCurrentOperator(op);
    } else {
        Session::clearCurrentOperator();
    }
    if (main)
        main->ApplyRights();
    // The session and the main window already hold the new login here. A failed write leaves the
    // dialog open with both edits filled, so OK can be pressed again.
    if (!Session::writeOperatorId(id)) {
        Dialogs::info(QStringLiteral("운영자 정보 파일을 기록할 수 없습니다.\n") + Session::currentOperatorFile());
        return;
    }
    Edit1->clear();
    Edit2->clear();
    hide();
    CHANGEBtn->setEnabled(true);
    Edit1->setFocus();
}

void TPASSForm::CANCELBtnClick() {
    Edit1->setFocus();
    hide();
}

void TPASSForm::CHANGEBtnClick() { Screens::showOrCreate(QStringLiteral("TLOGINFIX_F")); }
