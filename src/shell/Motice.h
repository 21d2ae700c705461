#pragma once
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTextCharFormat;
class QToolBar;
class QToolButton;
class NoticeTextEdit;

// The notice window: shows the stored notice "MOT001" as rich text, edits it with a small
// word-processor toolbar, stores it back, loads and saves files, prints, and takes a dropped
// file. Closing only hides it, so text and document name are kept for the next show.
class TMotice_F : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* NoticeCode = "MOT001";

    explicit TMotice_F(QWidget* parent = nullptr);

    QLineEdit* ED_MOTICE_CD = nullptr; // hidden; emptied to reload the stored notice
    QPushButton* Sp_Motice_CD = nullptr;
    QPushButton* Btn_Font1 = nullptr;
    QToolBar* StandardToolBar = nullptr;
    QToolButton* Delete_Scr = nullptr;
    QToolButton* Images = nullptr;
    QToolButton* Save = nullptr;
    QToolButton* Save_As = nullptr;
    QToolButton* Printer = nullptr;
    QComboBox* FontName = nullptr;
    QSpinBox* FontSize = nullptr;
    QToolButton* BoldButton = nullptr;
    QToolButton* ItalicButton = nullptr;
    QToolButton* UnderlineButton = nullptr;
    QToolButton* LeftAlign = nullptr;
    QToolButton* CenterAlign = nullptr;
    QToolButton* RightAlign = nullptr;
    QToolButton* Letters_Color = nullptr;
    QToolButton* Desktop_Color = nullptr;
    QToolButton* EditUndo = nullptr;
    NoticeTextEdit* RI_MOTICE_NM = nullptr;
    QPushButton* Btn_Save = nullptr;
    QPushButton* Btn_CLOSE = nullptr;

    static QString untitledName();
    QString documentName() const { return m_documentName; }
    // Edits not yet saved to a file or stored.
    bool hasUnsavedEdits() const;

    // The program's first argument names a file to load at the first show (tests set it).
    static void setStartFile(const QString& path);

    void ED_MOTICE_CDChange();
    void Sp_Motice_CDClick();
    bool Btn_SaveClick();
    void Btn_CLOSEClick();
    void Delete_ScrClick();
    void ImagesClick();
    bool SaveClick();
    bool Save_AsClick();
    void PrinterClick();
    void FontNameChange();
    void FontSizeChange();
    void BoldButtonClick();
    void ItalicButtonClick();
    void UnderlineButtonClick();
    void AlignButtonClick(int tag);
    void Desktop_ColorClick(); // background colour of the text
    void Letters_ColorClick(); // colour of the text
    void EditUndoClick();
    void Btn_Font1Click();
    void SelectionChange();
    // The dropped files (the first is loaded, after asking about unsaved changes).
    void FilesDropped(const QStringList& paths);
    // Loads a file into the editor (open, drop, start argument). False after a box.
    bool LoadFile(const QString& path);

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void buildUi();
    QToolButton* toolButton(QToolBar* bar, const char* name, const QString& text, bool checkable = false);
    void setDocumentName(const QString& name);
    void updateCaption();
    void loadStoredNotice();
    void applyFormat(const QTextCharFormat& cf);
    bool saveTo(const QString& path);

    QString m_documentName;
    bool m_updating = false;
    bool m_shownOnce = false;
};
