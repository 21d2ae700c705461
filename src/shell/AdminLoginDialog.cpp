/*
 * One dialog class serves the administrator login kinds, with captions, edit modes and message
 * style taken from the kind's spec. It registers a screen per kind at program start, and open()
 * brings one up by class name. The OK button leads either to login(), which checks the typed pair,
 * runs the kind's success action and hides the dialog, or, for SetupChange, to
 * changeSetupPassword(), which checks the old pair and stores a new password. The dialog is hidden
 * rather than destroyed, so the enabled state of the change button carries over to its next
 * showing.
 */
#include "shell/AdminLoginDialog.h"
#include "common/base/CodeInputs.h"
#include "common/base/Screens.h"
#include "platform/Dialogs.h"
#include "shell/InputHelpers.h"
#include "shell/MainWindowLink.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPushButton>
#include <QVBoxLayout>

namespace AdminLogin {

namespace {

const QString kWarningCaption = QStringLiteral("Warning");

// Box-style kinds use boxText with boxCaption; the others show warningText, and notify() gives
// them its own caption.
struct RefusalTexts {
    const char* boxText;
    const char* boxCaption;
    const char* warningText;
};

// WrongBoth takes the default branch, so neither half of the pair is singled out. Callers pass
// refused results only.
RefusalTexts refusal(Result r) {
    switch (r) {
    case Result::WrongId:
        return {"관리지 ID가 다릅니다...!!! ", "ID 확인", "관리자 이름이 다릅니다..."};
    case Result::WrongPassword:
        return {"관리자 비빌번호가 다릅니다...!!! ", "비밀번호 확인", "비빌번호가 다릅니다..."};
    default:
        return {"정확한 값을 입력하세요...!!! ", "ID 비밀번호 확인", "정확한 값을 입력하세요..."};
    }
}

// Each dialog is registered under its kind's class name.
struct RegisterDialogs {
    RegisterDialogs() {
        // The cast needs the Kind values to run from 0 to KindCount - 1 without gaps, and spec()
        // needs its table in the same order: i = 2 must be LogoText in both. This runs before
        // main, which works because spec()'s table holds just constants and addresses.
        for (int i = 0; i < KindCount; ++i) {
            const Kind k = static_cast<Kind>(i);
            Screens::registerScreen(QLatin1String(spec(k).className), [k] { return new AdminLoginDialog(k); },
                                    Screens::WindowKind::OwnWindow);
        }
    }
};
const RegisterDialogs registerDialogs;

} // namespace

AdminLoginDialog* open(Kind kind) {
    // The cast gives null if the registry returns no widget or one of another class.
    return qobject_cast<AdminLoginDialog*>(Screens::showOrCreate(QLatin1String(spec(kind).className)));
}

AdminLoginDialog::AdminLoginDialog(Kind kind, QWidget* parent) : QDialog(parent), m_kind(kind) {
    const KindSpec& s = spec(kind);
    const bool change = kind == Kind::SetupChange;
    using enum InputHelpers::LetterCase;
    setObjectName(QLatin1String(s.className));
    setWindowTitle(QString::fromUtf8(s.caption));
    setWindowFlag(Qt::WindowStaysOnTopHint, true);

    // The password edits keep what is typed for the logins that compare it in any case.
    Edit1 = InputHelpers::edit(this, "Edit1", 10, s.lowerId ? Lower : AsTyped);
    // The letter case changes just what the edit holds, not who passes: check() folds A to Z on
    // both sides, so a typed "Ab1" matches a stored "ab1" either way.
    Edit2 = InputHelpers::edit(this, "Edit2", 10, s.lowerPassword ? Lower : AsTyped, true);
    CodeInputs::declareKey(Edit1);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("관리자ID"), Edit1);
    form->addRow(change ? QStringLiteral("암호확인") : QStringLiteral("비밀번호"), Edit2);
    // Edit3 exists for SetupChange alone, so shared code such as clearEdits() must test it first.
    if (change) {
        Edit3 = InputHelpers::edit(this, "Edit3", 10, Lower, true);
        form->addRow(QStringLiteral("암호변경"), Edit3);
    }
    if (kind == Kind::LogoText)
        for (QLineEdit* e : {Edit1, Edit2})
            e->setToolTip(QStringLiteral(" 영문(소문자) 숫자포함 6자리 이하로 입력하세요.!!"));

    OKBtn = InputHelpers::button(this, "OKBtn", change ? QStringLiteral("변경") : QStringLiteral("확인"));
    CANCELBtn = InputHelpers::button(this, "CANCELBtn", QStringLiteral("취소"));
    CANCELBtn->setToolTip(QStringLiteral(" 작업을 마치고 메인메뉴로 복귀합니다."));
    CHANGEBtn = InputHelpers::button(this, "CHANGEBtn", QStringLiteral("변경"));
    CHANGEBtn->setEnabled(false);
    CHANGEBtn->setVisible(!change);
    connect(OKBtn, &QPushButton::clicked, this, &AdminLoginDialog::OKBtnClick);
    // Enter in the last edit sends what was typed, as "확인" (or "변경") does.
    connect(change ? Edit3 : Edit2, &QLineEdit::returnPressed, this, &AdminLoginDialog::OKBtnClick);
    connect(CANCELBtn, &QPushButton::clicked, this, &AdminLoginDialog::CANCELBtnClick);
    connect(CHANGEBtn, &QPushButton::clicked, this, &AdminLoginDialog::CHANGEBtnClick);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(OKBtn);
    buttons->addWidget(CANCELBtn);
    buttons->addWidget(CHANGEBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    if (kind == Kind::Network)
        layout->setSizeConstraint(QLayout::SetFixedSize);

    clearEdits();
    Edit1->setFocus();
}

// Set at each show, not in the constructor, so that a value given to the attribute in between is
// overridden.
void AdminLoginDialog::showEvent(QShowEvent* event) {
    // Closing hides the dialog: its state ("변경") lives until the program ends.
    setAttribute(Qt::WA_DeleteOnClose, false);
    QDialog::showEvent(event);
}

void AdminLoginDialog::setChangeEnabled(bool on) { CHANGEBtn->setEnabled(on && m_kind != Kind::SetupChange); }

void AdminLoginDialog::notify(const QString& text, const QString& boxCaption) {
    if (spec(m_kind).boxStyle)
        Dialogs::message(text, boxCaption, Dialogs::Icon::Information, Dialogs::Ok);
    else
        Dialogs::message(text, kWarningCaption, Dialogs::Icon::Warning, Dialogs::Ok);
}

// A passed login or a changed password is good news: told in a plain box, never under the
// warning dialog's "Warning".
void AdminLoginDialog::confirm(const QString& text, const QString& boxCaption) {
    Dialogs::message(text, boxCaption, Dialogs::Icon::Information, Dialogs::Ok);
}

void AdminLoginDialog::clearEdits() {
    Edit1->clear();
    Edit2->clear();
    if (Edit3)
        Edit3->clear();
}

void AdminLoginDialog::closeDialog() { hide(); }

void AdminLoginDialog::OKBtnClick() {
    if (m_kind == Kind::SetupChange)
        changeSetupPassword();
    else
        login();
}

void AdminLoginDialog::login() {
    // Comes before check(), which may already rewrite a clear password in the file as a hash.
    if (CodeInputs::refuseInvisibleIn(this))
        return;
    const Result r = check(m_kind, Edit1->text(), Edit2->text());
    if (r != Result::Passed) {
        const RefusalTexts t = refusal(r);
        notify(QString::fromUtf8(spec(m_kind).boxStyle ? t.boxText : t.warningText), QString::fromUtf8(t.boxCaption));
        Edit1->setFocus();
        return;
    }
    confirm(QString::fromUtf8(spec(m_kind).successText), QStringLiteral("로그인 통과확인"));
    runSuccessAction();
    clearEdits();
    closeDialog();
    // The dialog is hidden by now, so this takes effect at its next opening: after a passed
    // Database login the edits can then carry a new pair to CHANGEBtnClick(). Kinds not named here
    // keep the button as it was.
    if (m_kind == Kind::Database)
        CHANGEBtn->setEnabled(true);
    else if (m_kind == Kind::Network || m_kind == Kind::MenuEdit)
        CHANGEBtn->setEnabled(false);
    Edit1->setFocus();
}

// The pass is granted before a screen is opened, because a screen takes its pass while it is being
// created; in the other order it would find none.
void AdminLoginDialog::runSuccessAction() {
    switch (m_kind) {
    case Kind::Network:
        grant(m_kind);
        Screens::showOrCreate(QStringLiteral("TWirnet_F"));
        break;
    case Kind::Database:
        grant(m_kind);
        // Enabling the items is one half; mayRunTableCreator() also looks for the pass granted
        // above.
        MainWindowLink::setItemsEnabled(tableCreatorItems(m_kind), true);
        break;
    case Kind::LogoText:
        grant(m_kind);
        Screens::showOrCreate(QStringLiteral("TLogoCH_F"));
        MainWindowLink::setItemsEnabled(tableCreatorItems(m_kind), true);
        break;
    case Kind::MenuControl:
        grant(m_kind);
        Screens::showOrCreate(QStringLiteral("TMnuCtrl_F"));
        break;
    case Kind::MenuEdit:
        // Unlocks the module-switch screen that is open; with none open there is nothing to unlock.
        if (QWidget* screen = Screens::find(QStringLiteral("TMnuCtrl_F")))
            QMetaObject::invokeMethod(screen, "UnlockEditing", Qt::DirectConnection);
        break;
    case Kind::Setup:
        grant(m_kind);
        MainWindowLink::setItemsVisible({QStringLiteral("Start_Set")}, true);
        break;
    // Not reached from OKBtnClick(), which sends this kind to changeSetupPassword().
    case Kind::SetupChange:
        break;
    }
}

// Edit1 and Edit2 must prove the current pair before Edit3 replaces the password. Setup reads the
// same file and keys, so its login changes too.
void AdminLoginDialog::changeSetupPassword() {
    if (CodeInputs::refuseInvisibleIn(this))
        return;
    const Result r = check(m_kind, Edit1->text(), Edit2->text());
    if (r != Result::Passed) {
        notify(QString::fromUtf8(refusal(r).warningText), {});
        (r == Result::WrongPassword ? Edit2 : Edit1)->setFocus();
        return;
    }
    confirm(QString::fromUtf8(spec(m_kind).successText), QStringLiteral("로그인 통과확인"));
    // An empty password would let anyone pass: the new one must be typed.
    if (Edit3->text().isEmpty()) {
        notify(QStringLiteral("변경할 비밀번호를 입력하세요..."), {});
        Edit3->setFocus();
        return;
    }
    QString error;
    // The ID has just matched, so storing it again can alter its letter case at most. On failure
    // the dialog stays open with the typed text.
    if (!writePair(m_kind, Edit1->text(), Edit3->text(), &error)) {
        Dialogs::message(error, QStringLiteral("알림"), Dialogs::Icon::Information, Dialogs::Ok);
        return;
    }
    clearEdits();
    closeDialog();
    confirm(QStringLiteral("관리자 비밀번호가 변경 되었습니다...."), QStringLiteral("로그인 변경확인"));
    Edit1->setFocus();
}

void AdminLoginDialog::CANCELBtnClick() {
    Edit1->setFocus();
    closeDialog();
}

void AdminLoginDialog::CHANGEBtnClick() {
    // Only the two logins whose "변경" can be enabled change their file, and only while it is.
    if (!CHANGEBtn->isEnabled() || (m_kind != Kind::Database && m_kind != Kind::MenuControl))
        return;
    // Here the edits hold the new pair, and both halves are required; a missing one just returns
    // the focus to the ID.
    if (Edit1->text().isEmpty() || Edit2->text().isEmpty()) {
        Edit1->setFocus();
        return;
    }
    if (CodeInputs::refuseInvisibleIn(this))
        return;
    QString error;
    // Kinds that share a file and keys share the result: a pair written for MenuControl is also
    // the one LogoText reads.
    if (!writePair(m_kind, Edit1->text(), Edit2->text(), &error)) {
        Dialogs::message(error, QStringLiteral("알림"), Dialogs::Icon::Information, Dialogs::Ok);
        return;
    }
    clearEdits();
    closeDialog();
    // The text names the network administrator because Database and Network use one stored pair.
    if (m_kind == Kind::Database)
        Dialogs::message(QStringLiteral("네트워크 관리자 ID 비밀번호가 변경 되었습니다...!!! "),
                         QStringLiteral("로그인 변경확인"), Dialogs::Icon::Information, Dialogs::Ok);
    else
        confirm(QStringLiteral("비밀번호가 변경 되었습니다...."), QStringLiteral("로그인 변경확인"));
}

} // namespace AdminLogin
