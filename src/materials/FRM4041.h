#pragma once
#include "materials/SupplyScreen.h"

class ApprovalPage;

// Material requests: lines of a date and department, the request sheet in Excel, and its
// approval by five stamps with the printed sheet on page "전자결재/인쇄".
class TFRM4041_F : public SupplyScreen {
    Q_OBJECT
public:
    TFRM4041_F();

    void ME_APL_DATEChage(QObject* sender) { ChangeOf(sender); }
    void Sp_Appl_AmtClick() { SumClick(); }
    void Btn_ExcelClick() override;
    // The request sheet printed ("인쇄"), previewed or written as a PDF; false when nothing was.
    bool BtnPRINTClick(ListOutputMode mode = ListOutputMode::Print, const QString& pdfPath = {});
    void BtnPREVIEWClick() { BtnPRINTClick(ListOutputMode::Preview); }
    // After the date lookup's third slot: the chosen sheet's record with its stamps.
    void Cursor_NextClick();
    bool Sp_ImgSaveClick();
    ApprovalPage* approval() const { return m_approval; }
    // The sheet's filled copy of the last Excel export.
    QString lastWorkbook() const { return m_workbook; }

protected:
    void lineLoaded() override;
    void queried(bool rows) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildApprovalPage();

    ApprovalPage* m_approval = nullptr;
    QString m_workbook;
};
