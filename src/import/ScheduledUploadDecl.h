#pragma once
// What one scheduled uploader fixes beyond the frame's declaration: the names of its settings
// controls and files, its workbook names, where its derived columns lie and the two rules in
// which the energy readings differ from the operating hours.
#include "import/UploadSchedule.h"
#include "import/UploaderDecl.h"
#include "platform/AppSettings.h"

#include <QList>
#include <QString>

struct ScheduledUploadDecl {
    QString className;
    Upload::UploaderDecl frame;
    QString titlePanel;       // "Panel4" / "Panel5"
    // The settings' prefix: "Eop" names EopBakTime, EopGrpTm, Eop_Excel, EopBakOpen, EopGrpOpen,
    // EopBak_Time, EopGrpTime, Sp_Eop_Excel, EopBAKTIME.TXT, EopGrpTM.TXT, Eop_Excel.TXT and the
    // dialogs TEopBakTime_F and TEopGrpTm_F.
    QString prefix;
    QString dialogButtonText; // "설정" / "설 정"
    QString dailyLabel;       // "일별시간" / "일별사간"
    QString createButton;     // "Hr_Table" / "El_Table" (the frame's hidden table button)
    UploadNames names;
    AppSettings::Key marks;
    QList<int> widths;        // grid column widths
    // Grid columns of the derived values.
    int codeColumn = 2;
    int firstDatePart = 0;    // year, year-month, month, day follow it
    int timeColumn = 0;
    int kindColumn = 0;       // BRAN_CD
    int departmentColumn = -1;
    // A manual import keeps the sheet's reading time (energy) or takes the daily time's hh:mm.
    bool manualKeepsSheetTime = false;
    QString logName;          // how the upload log names this uploader

    QString dailyEdit() const { return prefix + QStringLiteral("BakTime"); }
    QString hourlyEdit() const { return prefix + QStringLiteral("GrpTm"); }
    QString folderEdit() const { return prefix + QStringLiteral("_Excel"); }
    QString dailyReload() const { return prefix + QStringLiteral("BakOpen"); }
    QString hourlyReload() const { return prefix + QStringLiteral("GrpOpen"); }
    QString dailyDialogButton() const { return prefix + QStringLiteral("Bak_Time"); }
    QString hourlyDialogButton() const { return prefix + QStringLiteral("GrpTime"); }
    QString folderButton() const { return QStringLiteral("Sp_") + prefix + QStringLiteral("_Excel"); }
    QString dailyFile() const { return prefix + QStringLiteral("BAKTIME.TXT"); }
    QString hourlyFile() const { return prefix + QStringLiteral("GrpTM.TXT"); }
    QString folderFile() const { return prefix + QStringLiteral("_Excel.TXT"); }
    QString dailyDialog() const { return QStringLiteral("T") + prefix + QStringLiteral("BakTime_F"); }
    QString hourlyDialog() const { return QStringLiteral("T") + prefix + QStringLiteral("GrpTm_F"); }
};

namespace ScheduledUploads {
// The operating-hours and the energy-reading uploaders.
const ScheduledUploadDecl& operatingHours();
const ScheduledUploadDecl& energy();
const QList<const ScheduledUploadDecl*>& all();

// How an import was started: its reading time comes from the schedule or from the workbook.
struct RunContext {
    bool automatic = false;
    QString readingTime; // automatic: the slot's; manual: the daily time's hh:mm (operating hours)
    // A copy 삭제 kept of the table's rows: loaded back as it holds them (sequence numbers,
    // department, kind, date parts and reading time), only the stamps new.
    bool restoring = false;
};
// The derived values of one imported row (row from 1): sequence, department by meter kind,
// meter or equipment kind, the date's parts and the reading time.
void deriveRow(const ScheduledUploadDecl& decl, const RunContext& run, int row, QStringList& cells);
// The energy department of a meter code: "PART-2" for ELC, "PART-1" for GAS, WAT, OGL and OLE
// (compared exactly, upper case); otherwise the sheet's own department.
QString departmentOf(const QString& code, const QString& sheetDepartment);
} // namespace ScheduledUploads
