#pragma once
#include "common/registration/RegistrationScreen.h"

class QCheckBox;
class QLabel;
class QPushButton;
class ShownListView;

// The network paths: the list of network database locations (TF_NETWORK) with its query and
// print, and this PC's own network settings file WIRNET.TXT.
class TWirnet_F : public RegistrationScreen {
    Q_OBJECT
public:
    TWirnet_F();

    // Controls by their names (the framework builds most of them).
    QTabWidget* PageControl1 = nullptr;
    QLineEdit *ED_NET_CODE = nullptr, *ED_COMP_NM = nullptr, *ED_WirNet = nullptr, *ED_FOLDER_NM = nullptr;
    QLineEdit *Ed_QNET_CODE = nullptr, *Ed_QCOMP_NM = nullptr, *ED_PNET_CODE = nullptr, *ED_PCOMP_NM = nullptr;
    QCheckBox* CK_EPM_YES = nullptr;  // "단종": ticked = EPM_YES "N"
    QCheckBox* Ed_QEPM_YES = nullptr; // "단품": the query lists discontinued entries
    QCheckBox* ED_PEPM_YES = nullptr; // "사용여부": the print lists discontinued entries
    QLabel* LB_COUNT = nullptr;       // rows of the register list
    QLabel* LB_QCOUNT = nullptr;      // rows of the query grid
    QPushButton* SAVE = nullptr;
    QPushButton* Btn_Excel = nullptr;
    ShownListView* StringGrid1 = nullptr;
    QSqlQueryModel* QR_NETWORK = nullptr;

    // The top bar's "저장": writes WIRNET.TXT, reads it back and checks it.
    void BTNSAVEClick();
    void BtnOpenClick();       // "데이터경로불러오기"
    void btnFolderOpenClick(); // "폴더경로불러오기"
    void sp_NET_CODEClick();   // the register code's lookup (slot 0)
    // Every lookup button empties the inputs of the three tabs first.
    void LookupClick(int which) override;
    // Print (or preview, or a PDF for pdfPath); false when nothing was printed.
    bool BtnPRINTClick(bool preview = false, const QString& pdfPath = {});

    ListSpec listSpec(bool excel) const override;

protected:
    void extraValues(QStringList& cols, QVariantList& values) const override;
    void loadExtras(const QSqlQuery* row) override;
    void queryScope(QStringList& where, QVariantList& binds) const override;
    void printFilter(QStringList& where, QVariantList& binds) const override;
    // The rows to print are shown on the query tab's grid.
    void printRowsOpened(const QSqlQueryModel* rows) override;

private:
    void buildExtras();
    void readSettingsFile();
};
