#pragma once
#include "common/output/ListOutput.h"

#include <QImage>
#include <QList>
#include <QVariantList>
#include <QWidget>

class LineGrid;
class MaskEdit;
class QButtonGroup;
class QLabel;
class QMenu;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSqlQueryModel;
class QSqlRecord;
class QTabWidget;
class QTableView;
class QToolButton;
class StampImage;
namespace PictureStore {
struct Definition;
}

// The before and after photos of the detail logs: one row of TF_ASDET_ARV per log.
const PictureStore::Definition& WorkPhotoStore();

// The detailed log of one A/S job: one row of TF_ASDET_DB under its code ASDET_CD ("E" + the
// A/S date as yymmdd + the job's number), with the equipment, the department, the amount, the
// A/S content, the work done and the remarks. The A/S results screen opens it for the job it
// shows and fills its inputs; a code typed or picked in the lookup loads the stored log.
class TFEM5023_F : public QWidget {
    Q_OBJECT
public:
    TFEM5023_F();
    ~TFEM5023_F() override;

    // 0 none, 1 add, 2 update, 3 delete; the job's material buttons set the same mode.
    quint8 EditMode = 0;

    // Handlers.
    void spAPPENDClick(int mode); // the three mode buttons
    void ME_ASDET_CDChange();     // the code, typed, picked or written by the results screen
    void LoadDetailLog();
    void BtnSAVEClick();
    void DBGrid1DblClick();
    void BtnINITClick();
    void BtnCLOSEClick();
    void SP_ASDET_CDClick(); // the log lookup
    void SGEDIT_INClick();   // "첨부파일": the log's attachment store

    void ClearInputs();

    // Materials of the job ("자재사용내역"): the three buttons set the mode and load the job's
    // rows; the save writes the new rows and the changes of loaded ones in one transaction.
    void MaterialModeClick(int mode); // SP_Append 1, SP_Update 2, SP_Delete 3
    void LoadMaterials();
    void Sp_Bse_SeqClick();
    bool Btn_SaveClick();
    void Btn_InitClick();
    void Mn001Click();
    // The materials query tab.
    void btnOkClick();
    void BTN_EXCEL2Click(QString* written = nullptr);

    // The before and after photos of the log (slot 0 before, 1 after).
    void LoadJPEGClick(int slot);
    void StoreWorkPhoto(const QString& file, int slot);
    void Sp_CancelClick();
    void St_DeleteClick();
    void MakePhotoCode();
    // Shows the photos of the log in the inputs (code, date and number, exactly).
    void ShowWorkPhotos();
    // ImgPrt/DEFWK_IMG.JPG and AFTWK_IMG.JPG from the shown photos (none for an empty one).
    void WritePictureFiles();
    const QImage& workPhoto(int slot) const { return m_photo[slot]; }

    // The print tab and the Excel form.
    bool BtnPRINTClick(ListOutputMode mode = ListOutputMode::Print, const QString& pdfPath = {});
    void BtnSETUPClick();
    bool BTN_EXCEL1Click(QString* written = nullptr);

    LineGrid* materialGrid() const { return m_items; }
    QSqlQueryModel* materialList() const { return m_itemList; }

    QSqlQueryModel* logList() const { return m_list; }
    QTableView* logGrid() const { return m_grid; }
    QPlainTextEdit* workMemo() const { return m_work; }
    QPlainTextEdit* remarkMemo() const { return m_remark; }

    // The texts the work and the remarks hold at the most.
    static constexpr int MemoLength = 500;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildInputTab();
    QWidget* buildMaterials();
    QWidget* buildPhotos();
    QWidget* buildQueryTab();
    QWidget* buildPrintTab();
    bool readMaterialLines(QList<struct GridLine>* lines);
    bool deleteMaterialRow();
    void setPhoto(int slot, const QImage& picture);
    QWidget* buildInputs();
    void openList();
    // Fills the inputs from a log row (null: empties them); the memos too when asked.
    void fill(const QSqlRecord* row, bool memos);
    bool checkSave(int* seq, QString* amount);
    void setMode(int mode);

    QTabWidget* m_pages = nullptr;
    QLineEdit* m_code = nullptr;
    MaskEdit* m_date = nullptr;
    QLineEdit* m_seq = nullptr;
    QLineEdit* m_equipment = nullptr;
    QLineEdit* m_part = nullptr;
    QLineEdit* m_amount = nullptr;
    QLineEdit* m_memo = nullptr;
    QPlainTextEdit* m_work = nullptr;
    QPlainTextEdit* m_remark = nullptr;
    QLabel* m_stamp = nullptr;
    QLabel* m_operator = nullptr;
    QToolButton* m_mode[3] = {};
    QPushButton* m_save = nullptr;
    QPushButton* m_attach = nullptr;
    QSqlQueryModel* m_list = nullptr;
    QTableView* m_grid = nullptr;
    // The date and number the list shows, kept for listing again after a save.
    QVariantList m_listed;
    bool m_shown = false;

    // Materials.
    LineGrid* m_items = nullptr;
    QToolButton* m_itemSave = nullptr;
    QMenu* m_itemMenu = nullptr;
    QButtonGroup* m_postChoice = nullptr;
    QButtonGroup* m_itemAlign = nullptr;
    QSqlQueryModel* m_itemList = nullptr;
    MaskEdit* m_qDate[2] = {};
    QLineEdit* m_qItem = nullptr;
    QLineEdit* m_qPart = nullptr;
    QLabel* m_qPartName = nullptr;
    QButtonGroup* m_qSortItem = nullptr;
    QButtonGroup* m_qSortType = nullptr;
    QPushButton* m_excel2 = nullptr;
    // Photos.
    StampImage* m_image[2] = {};
    QImage m_photo[2];
    QByteArray m_photoBytes[2]; // as stored
    QLineEdit* m_photoCode = nullptr;
    QPushButton* m_photoDelete = nullptr;
    // Print tab and Excel form.
    QLineEdit* m_pCode = nullptr;
    MaskEdit* m_pDate = nullptr;
    QLineEdit* m_pPhotoCode = nullptr;
    QButtonGroup* m_pSortItem = nullptr;
    QButtonGroup* m_pSortType = nullptr;
    QPushButton* m_excel1 = nullptr;
};
