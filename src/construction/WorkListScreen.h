#pragma once
#include "common/registration/RegistrationScreen.h"

class QCheckBox;
class QComboBox;
class QLabel;

// What the registers listed over the construction works share, besides the registration base:
// the contractor filters with their names, the work-name lists of the name filters, the query
// tab's total, the print's title, conditions and per-contractor subtotals, and the Excel list's
// title rows. The works register and the progress payments are declarations on it.
struct WorkListDecl {
    RegistrationDecl reg;
    int contractorSlots[2] = {-1, -1}; // supplier lookup slots of the query and print contractor filters
    const char* totalLabel = "";       // the query tab's total text
    QString totalCaption;              // "합계금액 : "
    QString totalSql;                  // the total over the listed rows (an aggregate of a 64-bit whole)
    QString totalFrom;                 // the list's rows joined for reading them all; empty: the list's FROM
    QString reportTitle;               // after "전체" when no contractor is given
    QString contractorCondition;       // "공사업체명 : "
    int groupColumns[3] = {0, 0, 0};   // list columns the print groups on, by its sort item
    ListTotals totals;                 // the sum after each group and in the summary, under its column
    QString sheetTitle;                // after the name filter, or after " 전체"
    int sheetTotalColumn = 8;          // the total text's column in row 3
    double sheetConditionSize = 14;    // points of the rows under the title
    int registerColumns = 0;           // the grids show the first n columns of the lists
    int queryColumns = 0;
};

class WorkListScreen : public RegistrationScreen {
    Q_OBJECT
public:
    explicit WorkListScreen(const WorkListDecl& decl, QWidget* parent = nullptr);

    void ClearInputs() override;
    ListSpec listSpec(bool excel) const override;

    // The query tab's "확인" and the print tab's "인쇄" and "미리보기".
    void BtnOKClick() { btnOk2Click(); }
    void BtnPRINTClick(bool preview = false) { BtnPRINT3Click(preview); }
    // "정렬항목" of the print tab: a group subtotal is then offered and ticked.
    void RG_SORTPITEMClick();
    void Sp_QCUST_CDClick();
    void Sp_PCUST_CDClick();

    QLabel* totalLabel() const { return m_total; }
    // The work names offered by the name filters, read again each time the screen is shown.
    void fillNameLists();

protected:
    void afterChange(QLineEdit* edit) override;
    void queryScope(QStringList& where, QVariantList& binds) const override;
    void queryFilter(QStringList& where, QVariantList& binds) const override;
    void printFilter(QStringList& where, QVariantList& binds) const override;
    void queryOpened(const QStringList& where, const QVariantList& binds) override;
    QString queryCount(const QStringList& where, int* totals) const override;
    void showEvent(QShowEvent* e) override;

    const WorkListDecl& workDecl() const { return m_work; }
    // A label beside an edit of the register tab, and a lookup button before it.
    QLabel* addNameLabel(int field, const char* name);
    void addLookupButton(int field, const char* name, const QString& dialogClass, int slot);
    // The contractor name of a code (empty when none).
    static QString contractorName(const QString& code);

private:
    // A select of `columns` over the listed rows under these conditions.
    QString totalSelect(const QString& columns, const QStringList& where) const;
    void addContractorFilter(int which);
    void contractorFilter(int which, QStringList& where, QVariantList& binds) const;
    int printSortItem() const;

    WorkListDecl m_work;
    QLabel* m_total = nullptr;
    QCheckBox* m_group = nullptr;
    QLabel* m_custNames[2] = {};
};
