#pragma once
#include "metering/HourAdvice.h"
#include "metering/PeriodGraph.h"

class QLineEdit;

struct HourGraphDecl {
    PeriodGraphDecl graph;
    HourAdviceDecl advice;
    bool excelNameCell = false; // G2: the name or "검색조건 : 젼체"
};

// The usage (or operating hours) of each hour of one day against the same hour of another day
// (by default a year earlier) or against the hourly share of a daily saving target, with the
// hourly saving-mode advice, the graph print (energy) and the Excel form.
class HourGraph : public PeriodGraph {
    Q_OBJECT
public:
    explicit HourGraph(HourGraphDecl decl);
    ~HourGraph() override;

    // "확인"; a target that is no whole number is BadInput (the current day shown).
    Outcome btnOk4Click();
    // The hidden reload buttons of the two sides and "설정".
    void ElcOutOpenClick() { m_advice->reload(); }
    void EopOutOpenClick() { m_advice->reload(); }
    void ElcOutTimeClick() { m_advice->openTimeDialog(); }
    void EopOutTimeClick() { m_advice->openTimeDialog(); }
    HourAdvice* advice() const { return m_advice; }
    // The days of a date: the same day a year earlier (29 February: the 28th) and the date.
    void setDays(const QDate& date);

    FillDescription excelFill() const override;

protected:
    bool rerun() override;
    void printConditions(QString* where, QVariantList* binds) const override;
    void reportExtras(YearGraphReport* r) const override;
    void resizeEvent(QResizeEvent* e) override;

private:
    std::optional<qint64> cellWhole(int col, int row) const;

    HourGraphDecl m_hour;
    HourAdvice* m_advice = nullptr;
    QButtonGroup* m_pastYear = nullptr;
    QLineEdit* m_target = nullptr;
};
