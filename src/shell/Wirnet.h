#pragma once
#include <QWidget>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSqlQueryModel;
class QTabWidget;
class QTableView;
class QTableWidget;
class QTimer;

// The network paths: the list of network database locations (TF_NETWORK) with its query and
// print, and this PC's own network settings file WIRNET.TXT.
class TWirnet_F : public QWidget {
    Q_OBJECT
public:
    TWirnet_F();

    quint8 EditMode = 0; // 0 none, 1 add, 2 update, 3 delete

    QTabWidget* PageControl1 = nullptr;
    QLineEdit* ED_NET_CODE = nullptr;
    QLineEdit* ED_COMP_NM = nullptr;
    QLineEdit* ED_WirNet = nullptr;
    QLineEdit* ED_FOLDER_NM = nullptr;
    QCheckBox* CK_EPM_YES = nullptr; // "단종": ticked = EPM_YES "N"
    QLineEdit* Ed_QNET_CODE = nullptr;
    QLineEdit* Ed_QCOMP_NM = nullptr;
    QCheckBox* Ed_QEPM_YES = nullptr; // "단품"
    QLineEdit* ED_PNET_CODE = nullptr;
    QLineEdit* ED_PCOMP_NM = nullptr;
    QCheckBox* ED_PEPM_YES = nullptr; // "사용여부"
    QLabel* ST_CHN_DT = nullptr;
    QLabel* ST_CHN_ID = nullptr;
    QLabel* LB_COUNT = nullptr;  // registration list
    QLabel* LB_QCOUNT = nullptr; // query list
    QPushButton* SAVE = nullptr;
    QPushButton* Btn_Excel = nullptr;
    QTableView* DBGrid1 = nullptr;
    QTableWidget* StringGrid1 = nullptr;
    QSqlQueryModel* QR_NETWORK = nullptr;

    // Top bar.
    void BTNSAVEClick();
    void BtnOpenClick();
    void btnFolderOpenClick();
    // Registration tab.
    void spModeClick(int mode);
    void SAVEClick();
    void INITClick();
    void EditChange(QLineEdit* edit);
    void DBGrid1DblClick();
    void LookupClick(int slot); // 0 registration, 1 query, 2 print
    // Query and print tabs.
    void btnOkClick();
    void Btn_ExcelClick();
    // Print (or preview, or a PDF for pdfPath); false when nothing was printed.
    bool BtnPRINTClick(bool preview = false, const QString& pdfPath = {});

    void ClearInputs();
    void ProposeNextCode();
    bool openList();
    void Timer1Timer();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildRegisterTab();
    QWidget* buildQueryTab();
    QWidget* buildPrintTab();
    void readSettingsFile();
    void fillRow(const QString& code);
    QString useFlag(QCheckBox* box) const;
    // "SELECT ... WHERE" for the query or print conditions, with its bound values.
    QString listStatement(bool discontinued, const QString& code, const QString& company, QButtonGroup* sortItem,
                          QButtonGroup* sortType, QVariantList* binds) const;
    int fillStringGrid(const QString& sql, const QVariantList& binds);

    QButtonGroup* m_qSortItem = nullptr;
    QButtonGroup* m_qSortType = nullptr;
    QButtonGroup* m_align = nullptr;
    QButtonGroup* m_pSortItem = nullptr;
    QButtonGroup* m_pSortType = nullptr;
    QTimer* m_timer = nullptr;
    bool m_shown = false;
};
