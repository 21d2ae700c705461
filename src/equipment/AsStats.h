#pragma once
#include "common/statistics/StatGrid.h"

#include <QString>

// What the A/S statistics share: the twelve work types "JOB-1" to "JOB-12" of TF_JOB_TY as the
// count columns, the A/S rows joined with their registered equipment (and department), the
// equipment-name condition and the drill-down's texts.
namespace AsStats {

// "JOB-1" to "JOB-12" of A.JOB_CODE, titled by JOB_TY; "JOB-0" and other codes count in the
// totals only.
StatColumns WorkTypes();

// A/S rows of a registered equipment, B its register row (one per name of the code).
inline const QString WithEquipment = QStringLiteral("TF_EQM_CAD A JOIN TF_EQM_STD B ON B.FEQ_CODE = A.FEQ_CODE");
// The same of a known department too, C.
inline const QString WithEquipmentAndPart =
    QStringLiteral("TF_EQM_CAD A JOIN TF_EQM_STD B ON A.FEQ_CODE = B.FEQ_CODE JOIN TF_PART C ON A.PART_CD = C.PART_CD");
// A row whose code has a registered name (any of its names) meeting the condition "%1" on S.FEQ_NM.
inline const QString NameLike =
    QStringLiteral("EXISTS (SELECT 1 FROM TF_EQM_STD S WHERE S.FEQ_CODE = A.FEQ_CODE AND %1)");

// The drill-down's heading and the listed memo.
inline const QString DrillHeading = QStringLiteral("DB정보[A/S내역]");
inline const QString Memo = QStringLiteral("A.AS_MEMO");

// Whether a graph print has rows to print: an A/S row of a registered equipment and department
// of the years (when both are given), and containing the month, name and department code given.
bool PrintHasRows(const QString& year1, const QString& year2, const QString& month, const QString& name,
                  const QString& part);

} // namespace AsStats
