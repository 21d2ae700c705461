#pragma once
#include "common/ListOutput.h"

#include <QWidget>
#include <array>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSqlQueryModel;
class QTabWidget;
class QTableView;
class QTimer;

// The operator accounts (TF_LOGINFIX): ID, grade, name, resident number, address and the 24
// rights flags. Passwords are set here and stored as salted hashes only: they are never loaded
// into an edit, listed, printed, exported, sorted or used as a filter.
class TLOGINFIX_F : public QWidget {
    Q_OBJECT
public:
    static constexpr int FlagCount = 24;

    explicit TLOGINFIX_F(QWidget* parent = nullptr);

    QTabWidget* PageControl1 = nullptr;
    // Registration tab.
    QPushButton *spAPPEND = nullptr, *spUPDATE = nullptr, *spDELETE = nullptr;
    QPushButton *BtnSAVE = nullptr, *BtnINIT = nullptr, *BtnCLOSE1 = nullptr;
    QLineEdit *ED_USE_ID = nullptr, *ED_USE_PASS = nullptr, *ED_USE_NO = nullptr, *ED_USE_NM = nullptr;
    QLineEdit *ED_DWE_NO1 = nullptr, *ED_DWE_NO2 = nullptr, *ED_ZIP_NO = nullptr, *ED_ADDR = nullptr;
    QPushButton *Sp_ZIP_NO = nullptr, *Sp_DORO_NO = nullptr, *AdvToolButton1 = nullptr, *Search = nullptr;
    QCheckBox* CK_YES_NO = nullptr;
    std::array<QCheckBox*, FlagCount> CK_YES_CHK{}; // [i] is flag i+1; no box for 20 to 23
    QLabel *ST_CHN_DT = nullptr, *ST_CHN_ID = nullptr, *Lb_DnKunSu = nullptr;
    QTableView* DBGrid1 = nullptr;
    QSqlQueryModel* QR_LOGINFIX = nullptr;
    // Query tab.
    QLineEdit* Ed_QUSE_ID = nullptr;
    QPushButton *Sp_QUSE_ID = nullptr, *btnOk2 = nullptr, *Btn_Excel = nullptr, *btnClose2 = nullptr;
    QButtonGroup *Rg_SortItem = nullptr, *Rg_SortType = nullptr;
    QLabel* Lb_JoKunSu = nullptr;
    QTableView* DBGrid2 = nullptr;
    QSqlQueryModel* QR_LOGINFIX1 = nullptr;
    // Print tab.
    QLineEdit* ED_PUSE_ID = nullptr;
    QPushButton *Sp_PUSE_ID = nullptr, *BtnPRINT = nullptr, *BtnPREVIEW = nullptr, *BtnSETUP = nullptr,
                *BtnCLOSE3 = nullptr;
    QButtonGroup *RG_SORTPITEM1 = nullptr, *RG_SORTPTYPE1 = nullptr;
    QTimer* Timer1 = nullptr;

    int EditMode = 0; // 0 none, 1 add, 2 update, 3 delete
    bool unlocked() const { return m_unlocked; }

    // The report and the Excel list of the print and query tabs (no password column).
    ListSpec reportSpec() const;
    ListSpec excelSpec() const;
    // "인쇄"/"미리보기" (or a PDF for checking); false when nothing was printed.
    bool printList(ListOutputMode mode, const QString& pdfPath = {});

public slots:
    void spAPPENDClick() { modeClick(1); }
    void spUPDATEClick() { modeClick(2); }
    void spDELETEClick() { modeClick(3); }
    void BtnSAVEClick();
    void BtnINITClick();
    void AdvToolButton1Click();
    void AdvToolButton2Click();
    void btnOk2Click();
    void Btn_ExcelClick();
    void BtnPRINTClick() { printList(ListOutputMode::Print); }
    void BtnPREVIEWClick() { printList(ListOutputMode::Preview); }
    // Called by the operator screen's login for grades 1 to 3.
    void UnlockControls();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildRegisterTab();
    QWidget* buildQueryTab();
    QWidget* buildPrintTab();
    void modeClick(int mode);
    bool reloadList();
    void clearInputs();
    void editChanged(QLineEdit* edit);
    void loadRow(const QString& id);
    void locate(const QString& id);
    void gridDoubleClicked();
    QList<QWidget*> lockable() const;
    QString selectFor(const QString& idFilter, int sortItem, int sortType, QVariantList* binds) const;
    void updateCounts();

    bool m_unlocked = false;
    bool m_clearing = false;
};
