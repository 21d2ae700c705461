#pragma once
// The rows of TF_EQM_CAD: one row is an inspection plan of a date and, once the work is done,
// its A/S result. The plan, results and pending-plan screens list them joined to their
// equipment and department, so a row whose equipment or department is missing is listed nowhere;
// the work type's name is shown where it is registered.
#include "common/registration/DayList.h"
#include "common/registration/RegistrationScreen.h"

#include <QDate>
#include <QList>
#include <QString>

class QSqlQueryModel;
class QTableView;

namespace PlanRows {

inline constexpr const char* Pending = "미처리";
inline constexpr const char* Done = "완료";
// The work type a new plan carries until its result is recorded.
inline constexpr const char* PlanWorkType = "JOB-0";

// The rows with their masters' names: TF_EQM_CAD A, TF_EQM_STD B, TF_PART C, TF_JOB_TY D.
QString joinedFrom();

// The day list of a screen: the shown columns first (qualified, "A.AS_DATE", "C.PART_NM"), in
// their order and under their titles, then every other column of the row and its masters.
DayListDecl dayList(const QList<Reg::GridColumn>& shown, const QString& dateMessage);

// The rows of one day in one state, in number order. False (list empty) when the database refuses.
bool openDay(QSqlQueryModel* list, const DayListDecl& decl, const QDate& day, const QString& state);

// A list of plan rows: banded, the current row red, the shown columns at their widths (the
// named ones centred, amounts as "#,##0.00"), the rest of the row hidden.
void setupGrid(QTableView* grid, const QSqlQueryModel* list, const QList<Reg::GridColumn>& shown,
               const QStringList& centred = {});

// Whether the day holds a row of the number (a text that is no number names none).
bool exists(const QDate& day, const QString& seq);

// "커셔이동": the first row whose equipment code is the text exactly (case and blanks count)
// becomes current, with the hint to double-click it; without one the last row does, silently.
void moveToEquipment(QTableView* grid, const QString& code);

} // namespace PlanRows
