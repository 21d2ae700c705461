#pragma once
#include "shell/AdminLogin.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace AdminLogin {

// One dialog class for every administrator login; the kind decides its file, texts and what a
// passed login does. Registered under each kind's class name (TLOGINS_F, TDATABASE_F, ...), one
// instance each, hidden (not freed) when it closes so that its "변경" state carries over.
class AdminLoginDialog : public QDialog {
    Q_OBJECT
public:
    explicit AdminLoginDialog(Kind kind, QWidget* parent = nullptr);

    Kind kind() const { return m_kind; }

    QLineEdit* Edit1 = nullptr; // ID
    QLineEdit* Edit2 = nullptr; // password (the current one for the password change)
    QLineEdit* Edit3 = nullptr; // the new password (password change only)
    QPushButton* OKBtn = nullptr;
    QPushButton* CANCELBtn = nullptr;
    QPushButton* CHANGEBtn = nullptr;

    void setChangeEnabled(bool on);

public slots:
    void OKBtnClick();
    void CANCELBtnClick();
    void CHANGEBtnClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void login();
    void changeSetupPassword();
    void runSuccessAction();
    void notify(const QString& text, const QString& boxCaption);
    void confirm(const QString& text, const QString& boxCaption);
    void clearEdits();
    void closeDialog();

    Kind m_kind;
};

} // namespace AdminLogin
