#pragma once
#include "metering/PeriodGraph.h"

class QLineEdit;

struct DayGraphDecl {
    PeriodGraphDecl graph;
    bool rate = false; // the change rate of the totals with its month box (energy)
    // The screen picture's dialog: as it stands (energy) or prepared in the picture folder.
    bool plainPictureDialog = false;
};

// The usage (or operating hours) of each day of one month against the same day of another
// month, the totals, their difference and (energy) the change rate, with the department shown and
// handed to the graph print, the print of the graph (energy) and the Excel form.
class DayGraph : public PeriodGraph {
    Q_OBJECT
public:
    explicit DayGraph(DayGraphDecl decl);
    ~DayGraph() override;

    // "확인"; a first month whose month part is no number is BadInput (after the graph).
    Outcome btnOk4Click();
    // The department lookups of the graph tab and of the print tab.
    void SP_PART_CDClick();
    void SP_PPART_CDClick();
    // "이미지".
    void Btn_FilePrtClick();

    // The change rate of two totals: "#,##0.0 %".
    static QString rateText(qint64 previous, qint64 current);

    FillDescription excelFill() const override;

protected:
    void copyToPrint() override;
    void copyFromPrint() override;
    void clearPrint() override;
    bool rerun() override;
    void printConditions(QString* where, QVariantList* binds) const override;
    void reportExtras(YearGraphReport* r) const override;
    void resizeEvent(QResizeEvent* e) override;

private:
    // The rate of the shown totals into ST_Percent; the outcome of the query.
    Outcome showRate();
    void departmentChanged(QLineEdit* edit, QLabel* label);

    DayGraphDecl m_day;
    QLineEdit* m_part = nullptr;
    QLabel* m_partName = nullptr;
    QLineEdit* m_ppart = nullptr;
    QLabel* m_ppartName = nullptr;
    QLabel* m_percent = nullptr;
};
