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
