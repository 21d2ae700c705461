#pragma once
#include "materials/SupplyScreen.h"

#include <QByteArray>

class StampImage;

// Purchase orders: lines of an order number on a date, the order sheet in Excel and printed,
// both with the company seal kept on page "등록".
class TFRM4042_F : public SupplyScreen {
    Q_OBJECT
public:
    TFRM4042_F();

    void Sp_Odr_AmtClick() { SumClick(); }
    void Btn_ExcelClick() override;
    // The order sheet printed ("인쇄"), previewed or written as a PDF; false when nothing was.
    bool BtnPRINTClick(ListOutputMode mode = ListOutputMode::Print, const QString& pdfPath = {});
    void BtnPREVIEWClick() { BtnPRINTClick(ListOutputMode::Preview); }
    // The seal: "직인넣기", "취    소", "삭    제", and its file beside the program.
    void ImageBtnClick();
    void Sp_CancelClick();
    void St_DeleteClick();
    bool Sp_ImgSaveClick();
    void LocateSealRow();
    void Sp_ODR_NOClick(); // the order numbers of the day list into the entry's list
    QByteArray seal() const { return m_seal; }
    QString lastWorkbook() const { return m_workbook; }

protected:
    void dateCompleted() override;
    void conditionChanged(QObject* sender) override;
    void queried(bool rows) override;
    void saved() override { Sp_ODR_NOClick(); }
    void showEvent(QShowEvent* e) override;

private:
    QWidget* buildPrintTab();
    QWidget* buildSealPanel();
    void fillOrderNumbers();

    StampImage* m_image = nullptr;
    QByteArray m_seal;
    QString m_workbook;
};
