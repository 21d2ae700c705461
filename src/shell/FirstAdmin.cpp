/*
 * Registers the first operator when the login table TF_LOGINFIX is there but empty.
 * ShowRegistrationWhileNoOperator() queries the table, keeps the answer in a file-wide flag and
 * opens the dialog if a registration is needed. The dialog's button handler checks the input,
 * looks at the table again, inserts one row with a hashed password, clears the flag and hands over
 * to the login window.
 */
#include "shell/FirstAdmin.h"
#include "common/base/CodeInputs.h"
#include "common/base/Screens.h"
#include "common/base/Session.h"
#include "core/DM.h"
#include "core/FailureText.h"
#include "platform/Dialogs.h"
#include "platform/PasswordHash.h"
#include "shell/InputHelpers.h"
#include "shell/PASS.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>

static const Screens::Registrar<TFirstAdmin_F> registrar(Screens::WindowKind::OwnWindow);

namespace {
// Holds the result of the last check and isn't refreshed on reading: closing the dialog without
// registering leaves it true.
bool registrationPending = false;
} // namespace

bool RegistrationPending() { return registrationPending; }

// True only when the table exists, the query succeeds and it returns no row. A missing table or a
// failed query therefore gives false, and no registration is offered.
bool NoOperatorYet() {
    QSqlQuery q = DM->newQuery();
    return DM->tableExists(QStringLiteral("TF_LOGINFIX")) &&
           DM->OpenQuery(q, QStringLiteral("select first 1 USE_ID from TF_LOGINFIX")) && !q.next();
}

bool ShowRegistrationWhileNoOperator() {
    registrationPending = NoOperatorYet();
    if (!registrationPending)
        return false;
    Screens::showOrCreate(QStringLiteral("TFirstAdmin_F"));
    return true;
}

TFirstAdmin_F::TFirstAdmin_F(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("관리자 등록"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto* form = new QFormLayout(this);
    form->addRow(new QLabel(QStringLiteral("등록된 운영자가 없습니다. 관리자 ID와 비밀번호를 등록하세요."), this));
    // The login turns what is typed to lower case, so the stored pair is lower case too.
    using InputHelpers::LetterCase;
    Edit1 = InputHelpers::edit(this, "Edit1", 10, LetterCase::Lower);
    Edit2 = InputHelpers::edit(this, "Edit2", 10, LetterCase::Lower, true);
    Edit3 = InputHelpers::edit(this, "Edit3", 10, LetterCase::Lower, true);
    CodeInputs::declareKey(Edit1);
    form->addRow(QStringLiteral("관리자ID"), Edit1);
    form->addRow(QStringLiteral("비밀번호"), Edit2);
    form->addRow(QStringLiteral("비밀번호 확인"), Edit3);
    OKBtn = new QPushButton(QStringLiteral("등록"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    form->addRow(OKBtn);
    connect(OKBtn, &QPushButton::clicked, this, &TFirstAdmin_F::OKBtnClick);
}

bool TFirstAdmin_F::OKBtnClick() {
    const QString id = Edit1->text().trimmed();
    if (!checkIdAndPassword(Edit1, Edit2))
        return false;
    if (Edit2->text() != Edit3->text()) {
        Dialogs::show(QStringLiteral("비밀번호가 서로 다릅니다. 다시 입력해 주세요."));
        Edit3->clear();
        Edit3->setFocus();
        return false;
    }
    QSqlQuery q = DM->newQuery();
    // An operator may have been added since the dialog opened, so the table is read again before
    // the insert.
    if (DM->OpenQuery(q, QStringLiteral("select first 1 USE_ID from TF_LOGINFIX")) && q.next()) {
        registrationPending = false;
        Dialogs::show(QStringLiteral("이미 운영자가 등록되어 있습니다. 로그인 하세요."));
        close();
        return false;
    }
    QStringList columns = {"USE_ID", "USE_PASS", "USE_NO", "USE_NM"};
    QVariantList values = {id, PasswordHash::make(Edit2->text()), QStringLiteral("1"), QStringLiteral("관리자")};
    // Names and values must grow in step, since they are matched by position: 4 + 24 + 2 gives 30
    // columns and 30 question marks.
    for (int n = 1; n <= 24; ++n) {
        columns << QStringLiteral("YES_CHK%1").arg(n);
        values << QStringLiteral("Y");
    }
    columns << "CHN_DT" << "CHN_ID";
    values << Session::changeTime() << id;
    const QString marks = QStringList(values.size(), QStringLiteral("?")).join(u',');
    if (!DM->ExecQuery(q, QStringLiteral("insert into TF_LOGINFIX (%1) values (%2)").arg(columns.join(u','), marks), values)) {
        Dialogs::error(QStringLiteral("관리자 등록도중 에러발생!!!\n") + FailureText());
        // The dialog stays open and the flag stays true, so the user can try again.
        return false;
    }
    registrationPending = false;
    Dialogs::show(QStringLiteral("관리자가 등록되었습니다. 로그인 하세요."));
    close();
    Screens::showOrCreate(QStringLiteral("TPASSForm"));
    return true;
}
