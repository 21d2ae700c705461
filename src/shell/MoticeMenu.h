#pragma once
#include <QSqlQuery>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

// The notice switch screen: the on/off switch ("TRUE" shows the notice) and the daily window
// in which the main window shows it. Closing only hides it.
class TMoticeMenu_F : public QWidget {
    Q_OBJECT
public:
    enum Mode { None = 0, Append = 1, Update = 2 };

    explicit TMoticeMenu_F(QWidget* parent = nullptr);

    QLineEdit* MoticeOnOff = nullptr;
    QLineEdit* ME_SAT_TIME = nullptr;
    QLineEdit* ME_END_TIME = nullptr;
    QLineEdit* ED_MOTICE_CD = nullptr; // hidden
    QPushButton* Sp_Motice_CD = nullptr; // hidden
    QPushButton* spAPPEND = nullptr;
    QPushButton* spUPDATE = nullptr; // hidden
    QPushButton* BakSave = nullptr;
    QPushButton* BtnCLOSE = nullptr;
    QSqlQuery QR_MOTICE;

    Mode mode() const { return m_mode; }

    void spAPPENDClick(Mode mode);
    bool BakSaveClick();
    void BtnCLOSEClick();
    void ED_MOTICE_CDChange();
    void Sp_Motice_CDClick();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void buildUi();
    bool reopenQuery(const QString& failureText);

    Mode m_mode = None;
    bool m_shownOnce = false;
};
