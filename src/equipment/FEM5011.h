#pragma once
#include "common/registration/RegistrationScreen.h"

class MaskEdit;
class QComboBox;
class QLabel;

// Equipment inspection plans: one row of TF_EQM_CAD per plan of a date and a piece of
// equipment, numbered within its date. A new plan waits under work type JOB-0 in the state
// "미처리" until the A/S results screen records its result in the same row; this screen
// changes only the plan's own columns. The "조회" and "인쇄" tabs list the plans of a period,
// pending and completed alike, into a string grid with its Excel list and a list report.
class TFEM5011_F : public RegistrationScreen {
    Q_OBJECT
public:
    TFEM5011_F();

    enum Field { Date, Seq, Time, Division, Author, Part, Cycle, Equipment, Memo };

    ListSpec listSpec(bool excel) const override;

    void SP_PART_CDClick();  // the department lookup
    void SP_FEQ_CODEClick(); // the equipment lookup
    void BTN_NEXTClick();    // "커셔이동"

    // The period edits of the query (0) and print (1) tabs: start and end.
    MaskEdit* periodEdit(int which, int end) const { return m_period[which][end]; }
    QComboBox* divisionFilter(int which) const { return m_division[which]; }

protected:
    bool checkBeforeSave() override;
    bool checkInputs() override;
    bool saveFailed(int mode, const QString& reason) override;
    bool checkFilters(int which) override;
    void extraValues(QStringList& cols, QVariantList& values) const override;
    void queryFilter(QStringList& where, QVariantList& binds) const override;
    void printFilter(QStringList& where, QVariantList& binds) const override;
    void printRowsOpened(const QSqlQueryModel* rows) override;

private:
    void addInputs();
    void addFilters(int which);
    void fillDivisions();
    void conditions(int which, QStringList& where, QVariantList& binds) const;
    QString periodText(int which, const QString& between, const QString& after) const;

    MaskEdit* m_period[2][2] = {};
    QComboBox* m_division[2] = {};
    QLabel* m_partName[2] = {};
    QLabel* m_queryCount = nullptr;
    QStringList m_summary; // the printed list's counts
};
