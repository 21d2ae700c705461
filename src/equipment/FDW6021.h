#pragma once
#include <QImage>
#include <QWidget>
#include <memory>

class DrawingViewer;
class QLabel;
class QLineEdit;
class QMenu;
class QPrinter;
class QPushButton;
class QScrollBar;
class QTimer;
class StampImage;

// The layout drawing screen: picks an equipment location by code, shows its stored drawing,
// stores a bitmap file as the drawing, deletes it, and hosts the viewer that zooms, turns and
// drags the drawing, with a pop-up menu that starts the user's outside programs.
class TFDW6021_F : public QWidget {
    Q_OBJECT
public:
    TFDW6021_F();
    ~TFDW6021_F() override;

    // Handlers.
    void ED_EQM_CODEChange();
    void SP_EQM_CODEClick();
    void ImageBtnClick();
    void StoreLayoutImage(const QString& file, const QString& code);
    void Sp_CancelClick();
    void St_DeleteClick();
    void ScaleScrollBarChange();
    void RotateScrollBarChange();
    void BoganButton1Click();
    void BoganButton2Click();
    void InitBtnClick();
    void BTN_SETUPClick();
    void BTN_PRINTClick();
    void BTN_IMGPRNClick();
    void Btn_Close1Click();
    void Timer1Timer();
    // The screen became the active window: the viewer is prepared on the pictures held now.
    void FormActivate();

    // The pop-up menu's starts; each result is handed to `finished` (-1: it could not start).
    void RunStored(const char* edit);
    void Mn003Click();

    // The source picture (Image1) and the drawing area (Image2).
    const QImage& sourcePicture() const;
    DrawingViewer* viewer() const { return m_viewer; }
    QMenu* popupMenu() const { return m_popup; }
    // The exit code of the last outside program that ended (-1 when it could not start).
    int lastExitCode() const { return m_lastExit; }
    bool programRunning() const { return m_running > 0; }

protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    QWidget* buildControls();
    QWidget* buildTopBar();
    QWidget* buildDrawingArea();
    void buildPopupMenu();
    void ReadProgramPaths();
    void setPictures(const QImage& image);
    void ClearInputs();

    QLineEdit* m_code = nullptr;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_class = nullptr;
    QLineEdit* m_place = nullptr;
    QLineEdit* m_qty = nullptr;
    QScrollBar* m_scale = nullptr;
    QScrollBar* m_rotate = nullptr;
    QLabel* m_scaleLabel = nullptr;
    QLabel* m_rotateLabel = nullptr;
    QPushButton* m_delete = nullptr;
    StampImage* m_image1 = nullptr;
    DrawingViewer* m_viewer = nullptr;
    QMenu* m_popup = nullptr;
    QLabel* m_stDt = nullptr;
    QLabel* m_stId = nullptr;
    QTimer* m_timer = nullptr;
    std::unique_ptr<QPrinter> m_printer;
    QList<QWidget*> m_rounded;
    int m_lastExit = 0;
    int m_running = 0;
    bool m_shown = false;
};
