#pragma once
// The scheduled uploaders: the uploader frame with a one-second clock that imports the
// date-named workbook of the upload folder once a day and once an hour, without anybody at the
// screen. Closing the window only hides it; the clock runs on, also from the tray.
#include "import/ScheduledUploadDecl.h"
#include "import/UploadScheduler.h"
#include "import/UploaderScreen.h"

#include <QDateTime>
#include <functional>

class MaskEdit;
class QLineEdit;
class QLabel;
class QRadioButton;
class QTimer;
class TimeMaskEdit;
class WindowTray;

class ScheduledUploader : public UploaderScreen {
    Q_OBJECT
public:
    explicit ScheduledUploader(const ScheduledUploadDecl& decl);
    ~ScheduledUploader() override;

    // The clock the schedule reads (tests install their own); the system time by default.
    using Clock = std::function<QDateTime()>;
    static void setClock(Clock clock);
    static QDateTime now();

    const ScheduledUploadDecl& scheduled() const { return m_sdecl; }
    UploadScheduler& scheduler() { return m_scheduler; }
    WindowTray* tray() const { return m_tray; }

    MaskEdit* ME_NowTime = nullptr;
    TimeMaskEdit* dailyTime = nullptr;  // EopBakTime / ElcBakTime
    TimeMaskEdit* hourlyTime = nullptr; // EopGrpTm / ElcGrpTm
    QLineEdit* folder = nullptr;        // Eop_Excel / Elc_Excel
    QRadioButton* automatic = nullptr;  // 자동
    QRadioButton* manual = nullptr;     // 수동
    QRadioButton* hourly = nullptr;     // 시간별
    QRadioButton* daily = nullptr;      // 일별

    // The one-second clock: the clock text, then whatever the schedule finds due.
    void ScheduleTick();
    // 엑셀: with 자동 the workbook of this hour or day, with 수동 one the user picks.
    void BtnExcelClick();
    // 저장 and 삭제 of the frame, kept from starting while an import runs.
    void BtnSAVEClick();
    void BtnDllClick();
    // 초기화: titles kept, rows emptied.
    void BtnINITClick();
    // The hidden reload buttons that the time dialogs' "불러오기" reach.
    void BakOpenClick();
    void GrpOpenClick();
    // 폴더저장: the folder as the folder file's only line, then the creation steps again.
    void FolderSaveClick();
    // 트레이로 숨기기; 프로그램로드 취소 and the closings hide the window; 프로그램 열기 shows it.
    void TrayClick();
    void HideClick();
    void ShowClick();

    // True while an import, a save, a box or the file dialog of this screen is under way.
    bool busy() const { return m_busy || running(); }
    // The schedule's settings as the edits hold them now.
    UploadSettings settings() const;
    // Imports one workbook without a person: no box, the outcome in the upload log and the tray.
    UploadScheduler::Outcome runSlot(const UploadSlot& slot, const QDateTime& now);

protected:
    void deriveRow(int row, QStringList& cells) override;
    bool derivesRows() const override { return true; }
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool event(QEvent* e) override;

private:
    void buildSchedulePanel();
    void buildMenus();
    void takeOverButtons();
    void FormCreate();
    void report(const QDateTime& now, const UploadSlot& slot, const QString& text);

    const ScheduledUploadDecl& m_sdecl;
    UploadScheduler m_scheduler;
    ScheduledUploads::RunContext m_run;
    WindowTray* m_tray = nullptr;
    QTimer* m_clock = nullptr;
    QLabel* m_hint = nullptr;
    bool m_busy = false;
    bool m_shownBefore = false;
};

class THroper_F : public ScheduledUploader {
    Q_OBJECT
public:
    THroper_F() : ScheduledUploader(ScheduledUploads::operatingHours()) {}
};

class TEneryUp_F : public ScheduledUploader {
    Q_OBJECT
public:
    TEneryUp_F() : ScheduledUploader(ScheduledUploads::energy()) {}
};

namespace ScheduledUploads {
// Creates, hidden, each scheduled uploader whose folder and one of whose times are set (run
// each time the main window is shown; an uploader created already stays as it is).
void createConfigured();
// The uploader of a class, whether opened or created hidden; nullptr when there is none.
ScheduledUploader* instance(const QString& className);
// Frees both uploaders (tests, benchmarks).
void destroyAll();
} // namespace ScheduledUploads
