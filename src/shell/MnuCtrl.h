#pragma once
#include "shell/ModuleSwitches.h"

#include <QWidget>
#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSqlQueryModel;
class QTabWidget;
class QTableView;
class QTimer;

// The module-switch screen: edits the rows of TF_FMSMNU. It opens only through the menu-control
// administrator login and stays read-only until the menu-edit login unlocks it; a save re-applies
// the switches on the main window at once.
class TMnuCtrl_F : public QWidget {
    Q_OBJECT
public:
    explicit TMnuCtrl_F(QWidget* parent = nullptr);

    QTabWidget* PageControl1 = nullptr;
    QPushButton* spAPPEND = nullptr;
    QPushButton* spDELETE = nullptr;
    QPushButton* spUPDATE = nullptr;
    QPushButton* BtnINIT = nullptr;
    QPushButton* BtnCLOSE1 = nullptr;
    QPushButton* BtnSAVE = nullptr;
    QWidget* Panel4 = nullptr;
    QLineEdit* ED_MNU_CD = nullptr;
    QLineEdit* ED_MNU_NM = nullptr;
    QLineEdit* ED_Etc_Use = nullptr;
    QLabel* ST_CHN_DT = nullptr;
    QLabel* ST_CHN_ID = nullptr;
    QLabel* LoginNote = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QPushButton* ContPass = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    std::array<QCheckBox*, ModuleSwitches::Count> Ck_Mnu{};
    QTableView* DBGrid1 = nullptr;
    QSqlQueryModel* QR_FMSMNU = nullptr;
    QTimer* Timer1 = nullptr;

    int EditMode = 0; // 0 none, 1 add, 2 update, 3 delete
    bool editingUnlocked() const { return m_unlocked; }

public slots:
    void spAPPENDClick() { modeClick(1); }
    void spUPDATEClick() { modeClick(2); }
    void spDELETEClick() { modeClick(3); }
    void BtnSAVEClick();
    void BtnINITClick();
    void ContPassClick();
    void LoginChClick();
    // Called by the menu-edit login when its pair matched.
    void UnlockEditing();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void modeClick(int mode);
    bool reloadList(bool showError);
    void clearInputs();
    void editChanged(QLineEdit* edit);
    void loadRow(const QString& code);
    void locate(const QString& code);
    void gridDoubleClicked();
    void setEditingEnabled(bool on);

    bool m_authorised = false; // the menu-control login passed for this instance
    bool m_unlocked = false;   // the menu-edit login passed while this instance is open
    bool m_clearing = false;
};
