#pragma once
#include <QDialog>

class QLineEdit;
class QPushButton;

// The operator screen's own login: an operator of grade 1 to 3 unlocks the editing, query and
// print controls of the open operator screen. It checks the operator only: who is logged in
// (the current-operator file) stays as the main login left it.
class TPASS1Form : public QDialog {
    Q_OBJECT
public:
    explicit TPASS1Form(QWidget* parent = nullptr);

    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CANCELBtn = nullptr;
    QPushButton* CHANGEBtn = nullptr;

    // The grade of a matching operator ("1" to "5" or any stored text); empty after a box
    // saying why the pair was refused. The password is compared with its stored hash.
    static QString checkOperator(const QString& id, const QString& password, QLineEdit* idEdit, QLineEdit* pwEdit);

public slots:
    void OKBtnClick();
    void CANCELBtnClick();
    void CHANGEBtnClick();

protected:
    void showEvent(QShowEvent* event) override;
};
