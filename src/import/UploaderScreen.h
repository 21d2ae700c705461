#pragma once
// The Excel uploader frame: every uploader is this screen with its own declaration. 엑셀 reads
// the active sheet of a workbook into the grid, 저장 checks the whole grid and writes it in one
// transaction, 삭제 empties the table through the recreate hook.
#include "import/UploaderDecl.h"

#include <QElapsedTimer>
#include <QWidget>
#include <functional>
#include <memory>

class QLabel;
class QProgressBar;
class QTableView;
class QTimer;
class QToolButton;
class UploadModel;
namespace Upload {
struct Checked;
}

class UploaderScreen : public QWidget {
    Q_OBJECT
public:
    explicit UploaderScreen(const Upload::UploaderDecl& decl, QWidget* parent = nullptr);
    ~UploaderScreen() override;

    const Upload::UploaderDecl& decl() const { return m_decl; }
    UploadModel* rows() const { return m_rows; }
    QTableView* grid() const { return m_grid; }

    // 엑셀: the open dialog, then ImportSheetToGrid.
    void Btn_ExcelClick();
    // Reads the active sheet of a workbook into the grid (sheet row 1 is the title row and is
    // never imported). False, with a box naming the file, when it could not be read; the grid
    // then keeps what it had.
    bool ImportSheetToGrid(const QString& path);
    // 저장 (SaveGridRows): the whole grid checked, then written in one transaction. True when rows
    // were written and committed; false when nothing was written.
    bool BtnSAVEClick() { return SaveGridRows(); }
    bool SaveGridRows();
    // 삭제 and the hidden table button: the recreate hook.
    void BtnDllClick();
    void BtnCloseClick();
    void Timer1Timer();
    // Titles restored, rows emptied.
    void STRINGGRID_INIT();
    // The probe run when the screen is shown; false when the table is missing. While a save holds
    // the connection it waits for the save and runs after it.
    bool FormShow();
    // True from the first show until the probe has read the table.
    bool probePending() const { return m_probePending; }

    // True while an import or a save is under way (buttons disabled, closing refused).
    bool running() const { return m_running; }
    // No questions and no boxes: what a box would say is kept in lastMessage() instead
    // (uploads run by a schedule, with nobody at the screen).
    void setUnattended(bool on) { m_unattended = on; }
    QString lastMessage() const { return m_lastMessage; }
    // The change time and operator stamped on an import's rows.
    QString changeTime() const;
    QString operatorId() const;

    // What 삭제 runs: set once by the module that owns the table recreation.
    using RecreateHook = std::function<void(UploaderScreen& screen)>;
    static void setRecreateHook(RecreateHook hook);
    static RecreateHook recreateHook();

    // The progress panel over the grid while long work runs: its two lines, the gauge's end;
    // step() moves the gauge and lets the window paint about every 30 ms (no input meanwhile);
    // showDone() only moves it, for the window to paint when its events run next.
    enum class Work { Import, Save, Delete };
    void showProgress(Work work, qint64 maximum);
    void step(qint64 done);
    void showDone(qint64 done);
    void hideProgress();

protected:
    // Derived values of one imported row (the declaration's hook by default), and whether there
    // are any to derive.
    virtual void deriveRow(int row, QStringList& cells);
    virtual bool derivesRows() const { return bool(m_decl.derive); }
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void buildControls();
    void setRunning(bool on);
    int message(const QString& text, const QString& caption, int icon, int buttons);

    const Upload::UploaderDecl& m_decl;
    UploadModel* m_rows = nullptr;
    QTableView* m_grid = nullptr;
    QToolButton* m_excel = nullptr;
    QToolButton* m_save = nullptr;
    QToolButton* m_delete = nullptr;
    QToolButton* m_close = nullptr;
    QToolButton* m_tableButton = nullptr;
    QLabel* m_count = nullptr;
    QLabel* m_countLabel = nullptr;
    QLabel* m_chnDt = nullptr;
    QLabel* m_chnId = nullptr;
    QWidget* m_wait = nullptr;
    QProgressBar* m_contProc = nullptr;
    QProgressBar* m_contGrop = nullptr;
    QProgressBar* m_gauge = nullptr;
    QLabel* m_memo1 = nullptr;
    QLabel* m_memo2 = nullptr;
    QTimer* m_timer = nullptr;
    QElapsedTimer m_paint;
    qint64 m_gaugeScale = 1;
    bool m_cursor = false;
    bool m_running = false;
    bool m_unattended = false;
    bool m_probed = false;
    bool m_probeWaiting = false;
    bool m_probePending = false;
    QString m_lastMessage;
    std::unique_ptr<Upload::Checked> m_checked; // the check of the rows the grid holds
};
