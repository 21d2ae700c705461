#pragma once
// Barcode receiving: the items of a delivery scanned into lines under the receiving date and the
// supplier, each line posted as a receipt.
#include "common/ListOutput.h"
#include "materials/LineTabs.h"

#include <QSqlQueryModel>
#include <memory>

class QLabel;
class QLineEdit;
class QPrinter;
class QTableWidget;
class QToolButton;

class TRSUIPT_F : public LineScreen {
    Q_OBJECT
public:
    TRSUIPT_F();
    ~TRSUIPT_F() override;

    void ME_RSU_DATEChange(QObject* sender);
    // The date's next line number into ED_RSU_SEQ and the date's line count.
    void LoadNextSeqNo();
    void Sp_RSU_DATEClick();
    void BtnCLOSE1Click();
    void btnOkClick();
    void BTN_EXCELClick();
    bool BtnPREVIEW1Click(ListOutputMode mode, const QString& pdfPath = {});
    void BtnSETUP1Click();

    QSqlQueryModel* listed() const { return m_list; }
    ListSpec reportSpec() const;

protected:
    MaskEdit* dateEdit() const override { return m_date; }
    QVariantList lineScope() const override;
    QVariantList lineValues(int row) const override;
    QString ownerNumberText() const override;
    QString deleteStatement(QVariantList* binds, int row) const override;
    bool loadOwnerLines() override;
    void ClearInputs() override;
    void afterModeButton() override { LoadNextSeqNo(); }
    void afterSave() override { LoadNextSeqNo(); }
    void afterInit() override;
    MovementPosting posting(int row) const override;
    void bringBack() override;
    void modeZeroKey() override;
    QList<QSqlRecord> pickItems() override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildInputTab();
    bool listStatement(const PeriodTab& tab, QString* sql, QVariantList* binds) const;

    QTabWidget* m_pages = nullptr;
    MaskEdit* m_date = nullptr;
    QLineEdit* m_seq = nullptr;
    QLineEdit* m_cust = nullptr;
    QLabel* m_custName = nullptr;
    QLabel* m_dayCount = nullptr;
    PeriodTab m_query, m_print;
    QTableWidget* m_listGrid = nullptr;
    QLabel* m_listCount = nullptr;
    QSqlQueryModel* m_list = nullptr;
    QToolButton* m_excel = nullptr;
    std::unique_ptr<QPrinter> m_printer;
    bool m_clearing = false;
};
