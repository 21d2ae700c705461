#pragma once
// Material usage of work orders: the materials one work order used, kept as lines under its
// reception date and number and posted one by one as issues.
#include "common/ListOutput.h"
#include "materials/LineTabs.h"

#include <QSqlQueryModel>
#include <memory>

class QLabel;
class QLineEdit;
class QPrinter;
class QStatusBar;
class QTableView;
class QToolButton;

class TSGEDIT_F : public LineScreen {
    Q_OBJECT
public:
    TSGEDIT_F();
    ~TSGEDIT_F() override;

    void ME_ACCP_DATEChange(QObject* sender);
    void LoadDayRows();
    void Sp_ACCP_DATEClick();
    void BtnCLOSE1Click();
    void btnOkClick();
    void BTN_EXCELClick();
    // "인쇄" and "미리보기"; false when nothing was printed.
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
    MovementPosting posting(int row) const override;
    void bringBack() override;
    void modeZeroKey() override;
    QList<QSqlRecord> pickItems() override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildInputTab();
    bool listStatement(const PeriodTab& tab, QString* sql, QVariantList* binds) const;
    void updateSave();

    QTabWidget* m_pages = nullptr;
    MaskEdit* m_date = nullptr;
    QLineEdit* m_seq = nullptr;
    QLineEdit* m_part = nullptr;
    QLineEdit* m_eqjob = nullptr;
    QLineEdit* m_usage = nullptr;
    QLabel* m_partName = nullptr;
    QLabel* m_eqjobName = nullptr;
    QButtonGroup* m_ssk = nullptr;
    PeriodTab m_query, m_print;
    QTableView* m_listGrid = nullptr;
    QSqlQueryModel* m_list = nullptr;
    QToolButton* m_excel = nullptr;
    QStatusBar* m_status = nullptr;
    std::unique_ptr<QPrinter> m_printer;
    bool m_clearing = false;
};
