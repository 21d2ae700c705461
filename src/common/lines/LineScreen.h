#pragma once
// common/lines: the grid of lines, its save, the line entry page and the posting driver.
// Uses common/base.
//
// The entry page that the material-usage and barcode receiving screens share: a header the
// screen builds, the grid of lines, the mode buttons, the save of the lines in one transaction,
// the one-line delete by the line's full key, "순번지정", "초기화", the item finder, the wait
// panel and the posting of a line into the issue or receipt screen.
#include "common/lines/LineGrid.h"
#include "common/lines/LineSave.h"
#include "common/base/Look.h"
#include "common/lines/PostingDriver.h"

#include <QSqlRecord>
#include <QWidget>

class MaskEdit;
class QAction;
class QButtonGroup;
class QFrame;
class QHBoxLayout;
class QLabel;
class QMenu;
class QProgressBar;
class QPlainTextEdit;
class QSqlQuery;
class QTimer;
class QToolButton;

struct LineScreenDecl {
    LineGridDecl grid;
    LineTable table;
    QStringList lineFields;   // the table's column shown in each grid column ("" none)
    QString dateCheckText;    // the save's box for a date that is no day
    // The posting choice "Del_Exst": its title, its three items (none, post, remove), the
    // button label of each and the two questions with their captions.
    QString postTitle;
    QStringList postChoices;
    QStringList postLabels;
    QString postQuestion, postCaption, removeQuestion;
    QString menuCaption;      // the finder's popup item
    QString finderCodeLabel, finderNameLabel;
    int finderTopHeight = 80;
    // The master whose rows the code column names (its table and key column) and the code's name
    // in the boxes: a line whose code the master does not hold gets no number, and the save, which
    // would pass it over without a word, names it and stores nothing. An empty table: not checked.
    QString codeTable, codeKey, codeLabel;
};

class LineScreen : public QWidget {
    Q_OBJECT
public:
    explicit LineScreen(const LineScreenDecl& decl);
    ~LineScreen() override;

    // 0 none, 1 add, 2 confirm or update, 3 delete.
    quint8 EditMode = 0;

    void spAPPENDClick(int mode);
    void spAPPENDClick() { spAPPENDClick(1); }
    void spUPDATEClick() { spAPPENDClick(2); }
    void spDELETEClick() { spAPPENDClick(3); }
    // The save; false when it wrote nothing.
    bool BtnSAVEClick();
    void BtnINITClick();
    void Sp_Bse_SeqClick() { m_grid->number(); }
    void Sp_BarCodeClick() { m_grid->lookUpItem(); }
    void Mn001Click();
    // The posting button of a line; true when the target saved.
    bool StringGrid1MouseUp(int row);
    void Timer1Timer();

    LineGrid* grid() const { return m_grid; }
    int postChoice() const;

protected:
    // What each screen says about its header and its table.
    virtual MaskEdit* dateEdit() const = 0;
    virtual QVariantList lineScope() const = 0;     // the owner's key values
    virtual QVariantList lineValues(int row) const = 0;
    virtual QString ownerNumberText() const = 0;     // the sequence or batch number typed
    virtual QString deleteStatement(QVariantList* binds, int row) const = 0;
    virtual bool loadOwnerLines() = 0;               // the owner's lines after a mode button
    virtual void ClearInputs() = 0;
    virtual void afterModeButton() {}
    virtual void afterSave() {}
    virtual void afterInit() {}
    virtual MovementPosting posting(int row) const = 0;
    virtual void bringBack() = 0;
    virtual void modeZeroKey() = 0;                  // the box, and the focus where it goes
    virtual QList<QSqlRecord> pickItems() = 0;       // the item finder's selected rows

    // The lines of a statement into the grid, one row per line (the grid keeps its emptied rows
    // when there are none); the lines listed.
    QList<QSqlRecord> showLines(QSqlQuery& q);
    // The pieces for the screen's layout.
    QWidget* lineArea();                       // the posting choice, "순번지정", the alignment, the grid
    QHBoxLayout* modeButtons(const QStringList& captions); // the three modes, then 저장, 초기화
    QLabel* changeTime() const { return m_chnDt; }
    QLabel* changeOperator() const { return m_chnId; }
    QToolButton* saveButton() const { return m_save; }
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    const LineScreenDecl& m_ld;

private:
    void showWait(bool on);
    // No line left unnumbered for a code the master does not hold; else its box, naming the line.
    bool codesRegistered();

    LineGrid* m_grid = nullptr;
    QButtonGroup* m_post = nullptr;
    QButtonGroup* m_align = nullptr;
    QToolButton* m_modes[3] = {};
    QToolButton* m_save = nullptr;
    QLabel* m_chnDt = nullptr;
    QLabel* m_chnId = nullptr;
    QMenu* m_menu = nullptr;
    QAction* m_finder = nullptr;
    QFrame* m_wait = nullptr;
    QProgressBar* m_gauge = nullptr;
    QTimer* m_timer = nullptr;
    Look::WheelAsArrows m_wheel;
};
