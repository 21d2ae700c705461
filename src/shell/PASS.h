#pragma once
#include <QDialog>

class QLineEdit;
class QPushButton;

// The operator login: checks ID and password against TF_LOGINFIX, applies the operator's grade
// and rights to the main window and writes the current-operator file.
class TPASSForm : public QDialog {
    Q_OBJECT
public:
    explicit TPASSForm(QWidget* parent = nullptr);

    QLineEdit* Edit1 = nullptr; // ID
    QLineEdit* Edit2 = nullptr; // password
    QPushButton* OKBtn = nullptr;
    QPushButton* CANCELBtn = nullptr;
    QPushButton* CHANGEBtn = nullptr;

public slots:
    void OKBtnClick();
    void CANCELBtnClick();
    void CHANGEBtnClick();
};

// The message for an empty ID or password (focus on that edit); true when both are filled.
bool checkIdAndPassword(QLineEdit* id, QLineEdit* password);
