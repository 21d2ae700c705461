#pragma once
#include <QDialog>

class QLineEdit;
class QPushButton;

// First start: a database without any operator asks for the administrator's ID and password,
// stored (hashed) as an operator of grade 1 with every right, so that somebody can log in.
class TFirstAdmin_F : public QDialog {
    Q_OBJECT
public:
    explicit TFirstAdmin_F(QWidget* parent = nullptr);

    QLineEdit* Edit1 = nullptr; // ID
    QLineEdit* Edit2 = nullptr; // password
    QLineEdit* Edit3 = nullptr; // password again
    QPushButton* OKBtn = nullptr;

public slots:
    // True when the administrator was stored.
    bool OKBtnClick();
};

// True while the database holds no operator (and can say so).
bool NoOperatorYet();

// While the database holds no operator, the administrator's registration is shown (again, when
// it was closed without registering) and true is returned: nobody could log in before it.
bool ShowRegistrationWhileNoOperator();

// True once the registration was offered in this run and no administrator was stored through
// it: only then does the login look whether anybody can log in at all.
bool RegistrationPending();
