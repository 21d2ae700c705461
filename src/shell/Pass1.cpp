/*
 * Runs a login dialog that ends in unlocking another screen instead of changing the session. Its
 * checking part, checkOperator, is static and works on the edits it is handed, so it needs no
 * instance of this dialog. It turns an ID and password into a grade text, where an empty text
 * means refused. OKBtnClick announces grades 1 to 5, calls the operator screen for 1 to 3, then
 * empties and hides the dialog.
 */
#include "shell/Pass1.h"
#include "common/base/CodeInputs.h"
#include "common/base/Screens.h"
#include "core/DM.h"
#include "platform/Dialogs.h"
#include "platform/PasswordHash.h"
#include "shell/InputHelpers.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMetaObject>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const Screens::Registrar<TPASS1Form> registrar(Screens::WindowKind::OwnWindow);

} // namespace

TPASS1Form::TPASS1Form(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TPASS1Form"));
    setWindowTitle(QStringLiteral("운영자 정보를 입력 하세요.....!!!"));
    Edit1 = InputHelpers::edit(this, "Edit1", 10, InputHelpers::LetterCase::Lower);
    Edit2 = InputHelpers::edit(this, "Edit2", 10, InputHelpers::LetterCase::Lower, true);
    CodeInputs::declareKey(Edit1);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("운영자ID"), Edit1);
    form->addRow(QStringLiteral("비밀번호"), Edit2);
    OKBtn = InputHelpers::button(this, "OKBtn", QStringLiteral("확인"));
    CANCELBtn = InputHelpers::button(this, "CANCELBtn", QStringLiteral("취소"));
    CANCELBtn->setToolTip(QStringLiteral(" 작업을 마치고 메인메뉴로 복귀합니다."));
    CHANGEBtn = InputHelpers::button(this, "CHANGEBtn", QStringLiteral("변경"));
    connect(OKBtn, &QPushButton::clicked, this, &TPASS1Form::OKBtnClick);
    // Enter after the password logs in, as in the main login.
    connect(Edit2, &QLineEdit::returnPressed, this, &TPASS1Form::OKBtnClick);
    connect(CANCELBtn, &QPushButton::clicked, this, &TPASS1Form::CANCELBtnClick);
    connect(CHANGEBtn, &QPushButton::clicked, this, &TPASS1Form::CHANGEBtnClick);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {OKBtn, CANCELBtn, CHANGEBtn})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    Edit1->setFocus();
}

// Cleared at each show rather than once in the constructor, so a value set between creation and
// showing is overridden too.
void TPASS1Form::showEvent(QShowEvent* event) {
    // Lives until the program ends; closing only hides it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    QDialog::showEvent(event);
}

// Neither edit may be null: they receive the focus after a refusal, and the window of idEdit is
// the one searched for invisible characters.
QString TPASS1Form::checkOperator(const QString& id, const QString& password, QLineEdit* idEdit, QLineEdit* pwEdit) {
    if (id.isEmpty()) {
        Dialogs::show(QStringLiteral("아이디를 입력하여 주세요"));
        idEdit->setFocus();
        return {};
    }
    if (password.isEmpty()) {
        Dialogs::show(QStringLiteral("비밀번호를 입력하여 주세요"));
        pwEdit->setFocus();
        return {};
    }
    if (CodeInputs::refuseInvisibleIn(idEdit->window()))
        return {};
    QSqlQuery q = DM->newQuery();
    // A failed query throws, because an empty result would tell the caller that the pair was
    // refused.
    if (!DM->OpenQuery(q, QStringLiteral("SELECT USE_ID, USE_PASS, USE_NO FROM TF_LOGINFIX WHERE USE_ID = ?"), {id}))
        throw DbError(DM->lastError());
    bool known = false;
    while (q.next()) {
        // SQL may compare text more loosely than QString, for instance by ignoring trailing
        // blanks: a typed "abc " can then fetch the row "abc". Such a row is skipped and does not
        // make the ID known.
        if (q.value(0).toString() != id)
            continue;
        known = true;
        // A stored grade that is empty is returned as one blank, since empty means refused.
        // OKBtnClick finds the blank in no list: it announces and unlocks nothing, but still
        // closes the dialog.
        if (PasswordHash::verify(password, q.value(1).toString()))
            return q.value(2).toString().isEmpty() ? QStringLiteral(" ") : q.value(2).toString();
    }
    if (!known) {
        Dialogs::show(QStringLiteral("없는 아이디입니다.? 아이디를 다시 입력해 주세요."));
        idEdit->clear();
        idEdit->setFocus();
    } else {
        Dialogs::show(QStringLiteral("비밀번호가 다릅니다.? 비밀번호를 다시 입력해 주세요."));
        pwEdit->clear();
        pwEdit->setFocus();
    }
    return {};
}

void TPASS1Form::OKBtnClick() {
    const QString id = Edit1->text();
    const QString grade = checkOperator(id, Edit2->text(), Edit1, Edit2);
    if (grade.isEmpty())
        return;
    static const QStringList grades{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                                    QStringLiteral("5")};
    // Grade "2" shows the sentence followed by the ID in brackets; grade "5" shows the sentence
    // alone. Other grades get no box.
    if (grades.contains(grade)) {
        QString text = QStringLiteral("[%1]등급 권한으로 로그인 되었습니다.!!!").arg(grade);
        if (grade != QLatin1String("5"))
            text += QStringLiteral(" [") + id + QStringLiteral("]");
        Dialogs::show(text);
    }
    // The screen is looked up, not created, so nothing happens while it is not open.
    // UnlockControls is called by name through the meta-object: it must stay a slot or invokable
    // there, and renaming it fails at run time, not when compiling.
    if (grade == QLatin1String("1") || grade == QLatin1String("2") || grade == QLatin1String("3"))
        if (QWidget* screen = Screens::find(QStringLiteral("TLOGINFIX_F")))
            QMetaObject::invokeMethod(screen, "UnlockControls", Qt::DirectConnection);
    Edit1->clear();
    Edit2->clear();
    hide();
    CHANGEBtn->setEnabled(false);
    Edit1->setFocus();
}

void TPASS1Form::CANCELBtnClick() {
    Edit1->setFocus();
    hide();
}

void TPASS1Form::CHANGEBtnClick() { Screens::showOrCreate(QStringLiteral("TLOGINFIX_F")); }
