// The runs of the scheduled uploaders: the clock's unattended imports and the user's imports.
#include "common/base/MaskEdit.h"
#include "common/alarms/WindowTray.h"
#include "core/DM.h"
#include "core/RecreateTable.h"
#include "import/ScheduledUploader.h"
#include "import/UploadLog.h"
#include "import/UploadModel.h"
#include "platform/Dialogs.h"
#include "shell/TimeMaskEdit.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScopedValueRollback>

using namespace Qt::StringLiterals;

void ScheduledUploader::ScheduleTick() {
    const QDateTime at = now();
    // A hidden window needs no clock text; the schedule runs all the same.
    if (isVisible())
        ME_NowTime->setMaskText(UploadClockText(at.time()));
    // A slot that falls while this screen is busy, or while another save holds the connection
    // (the other uploader's, a screen's, the backup), waits for the first free tick; with 수동
    // nothing is started by the clock.
    if (busy() || manual->isChecked() || (DM && DM->busy()))
        return;
    QList<UploadSlot> missed;
    const QList<UploadSlot> due = m_scheduler.poll(at, settings(), &missed);
    for (const UploadSlot& slot : missed)
        report(at, slot, u"하루 안에 통합문서를 읽지 못해 올리지 않았습니다."_s);
    for (const UploadSlot& slot : due)
        m_scheduler.finished(slot, runSlot(slot, at), at);
}

void ScheduledUploader::report(const QDateTime& at, const UploadSlot& slot, const QString& text) {
    const QString workbook = slot.workbook + m_sdecl.names.extension;
    UploadLog::append(at, m_sdecl.logName, workbook, text);
    m_tray->notify(m_sdecl.frame.header, workbook + u": "_s + text);
}

UploadScheduler::Outcome ScheduledUploader::runSlot(const UploadSlot& slot, const QDateTime& at) {
    using Outcome = UploadScheduler::Outcome;
    const QScopedValueRollback<bool> busyNow(m_busy, true);
    const bool first = m_scheduler.firstTry(slot);
    if (slot.path.isEmpty()) {
        if (first)
            report(at, slot, u"업로드 폴더가 지정되지 않았습니다."_s);
        return Outcome::NotReadable;
    }
    // A workbook not there yet is looked for again every minute; it is reported once.
    if (!QFileInfo(slot.path).isFile()) {
        if (first)
            report(at, slot, u"통합문서가 아직 없습니다. 1분마다 다시 찾습니다."_s);
        return Outcome::NotReadable;
    }
    setUnattended(true);
    m_run = {true, slot.readingTime};
    const auto attended = qScopeGuard([this] {
        setUnattended(false);
        m_run = {};
    });
    if (!ImportSheetToGrid(slot.path)) {
        // Perhaps still being copied: read again a minute later.
        if (first)
            report(at, slot, lastMessage() + u" 1분마다 다시 읽습니다."_s);
        return Outcome::NotReadable;
    }
    const int count = rows()->dataRows();
    if (count == 0 || rows()->cell(0, 1).trimmed().isEmpty()) {
        report(at, slot, u"통합문서에 올릴 자료가 없습니다."_s);
        return Outcome::Refused;
    }
    if (!DM->tableExists(m_sdecl.frame.table)) {
        report(at, slot, u"%1 테이블이 없어 저장하지 못했습니다."_s.arg(m_sdecl.frame.table));
        return Outcome::Refused;
    }
    if (!SaveGridRows()) {
        report(at, slot, lastMessage());
        return Outcome::Refused;
    }
    report(at, slot, u"총 %1 건을 저장했습니다."_s.arg(count));
    return Outcome::Imported;
}

void ScheduledUploader::BtnExcelClick() {
    if (busy())
        return;
    const QDateTime at = now();
    if (automatic->isChecked()) {
        // The workbook of this hour or day, as the clock would import it; its outcome is shown.
        const UploadSlot slot = UploadSlotAt(at, settings());
        const UploadScheduler::Outcome outcome = runSlot(slot, at);
        m_scheduler.finished(slot, outcome, at);
        Dialogs::message(m_tray->lastNotice(), u"업로드 확인"_s, Dialogs::Icon::Information);
        return;
    }
    // 수동: the user picks the workbook, sees it and confirms the save.
    const QScopedValueRollback<bool> busyNow(m_busy, true);
    const QString path = Dialogs::openFileName(u"열기"_s, folder->text().trimmed(),
                                               u"엑셀 통합문서 (*.xlsx *.xls *.XLSX *.XLS);;모든 파일 (*)"_s);
    if (path.isEmpty())
        return;
    m_run = {false, dailyTime->maskText().left(5).trimmed(), IsDeleteCopy(path, m_sdecl.frame.table)};
    const bool imported = ImportSheetToGrid(path);
    m_run = {};
    if (imported)
        SaveGridRows();
}
