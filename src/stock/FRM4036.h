#pragma once
#include "common/cause/CausePrints.h"
#include "stock/AmountGraphScreen.h"

#include <QPointer>

class CauseAnalysisPanel;
class QButtonGroup;
class QLineEdit;

// The monthly receipt and issue amounts of a range of years: the grid and graph of the issue
// and the receipt amounts with their difference, the cause of one month's difference on the
// cause-analysis panel, the list of stored analyses ("원인인쇄", report form TFRM40361_F) and
// the graph with its cause ("그래프인쇄", TFRM40362_F). "확인" hides the main window's tree
// panel so that the graph gets the width; it shows again when the screen closes.
class TFRM4036_F : public AmountGraphScreen {
    Q_OBJECT
public:
    TFRM4036_F();
    ~TFRM4036_F() override;

    // True when the grid, the chart and the comparison were filled (also when the month has no
    // issue amount); false when it stopped at a check, found no movement, the statement failed
    // or the month is no number. The graph print tab takes the inputs of a comparison and is
    // emptied by one without it.
    bool btnOk4Click() override;
    FillDescription excelFill() const override;
    YearGraphReport graphReport() const override;

    // "원인인쇄" ("인쇄", "미리보기"), or into a PDF file; false when nothing was printed.
    bool BtnPRINTClick(ListOutputMode mode, const QString& pdfPath = {});
    CauseListStatement causeStatement() const;
    CauseListReport causeReport() const;

    CauseAnalysisPanel* causePanel() const { return m_panel; }
    const AmountInputs& causeInputs() const { return m_p; }

protected:
    QString chartTitle(bool queried) const override;
    QString period() const override;
    QString reportChartTitle() const override;

private:
    QWidget* buildCauseTab();
    void clearScreen();

    CauseAnalysisPanel* m_panel = nullptr;
    AmountInputs m_p; // the cause print tab
    QLineEdit* m_pcode = nullptr;
    QButtonGroup* m_sortItem = nullptr;
    QButtonGroup* m_sortType = nullptr;
    QButtonGroup* m_allAmount = nullptr;
    QPointer<QWidget> m_treePanel; // hidden by the query
};
