#pragma once
#include "common/cause/CauseAnalysis.h"
#include "common/output/FillExcelTemplate.h"
#include "common/statistics/YearCompareGraph.h"

#include <QFrame>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

class QAbstractItemModel;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;
class StatGrid;
struct YearGraphCause;

// The right-hand panel of every cause-analysis screen: the title Panel11, the mode buttons, the
// month comparison grid Stringgrid2 and the two memos, with the analysis-code edit and the record
// it loads. A screen declares its table and texts, hands over its inputs, places the code edit
// among them and calls compare() at the end of its query; the rest is the panel's.
struct CausePanelDecl {
    const CauseAnalysis::AnalysisTable* table = nullptr;
    QString codeEditName;   // the analysis-code edit's object name ("Ed_WKALY_CD")
    QString caption;        // Panel11 before the first comparison ("설비 작업건수  증감 원인분석")
    bool codeTypeable = false; // the code edit takes typing (else it only follows the inputs)
    // Panel11 after a comparison, from the month; empty: PanelCaption of the table.
    std::function<QString(const QString& month)> captionOf;
    QString note = QStringLiteral("[주의]                                            증감원인과 대책  작성시 5줄 "
                                  "이상이면 인쇄시 글자가 감추어 집니다.");
};

// The screen's inputs the panel reads. Edits, mask edits, combo boxes and labels are read by
// their texts (a mask edit with its blanks).
struct CausePanelInputs {
    QWidget* year1 = nullptr;
    QWidget* year2 = nullptr;
    QWidget* month = nullptr;
    QList<QWidget*> tail;      // the sources of the code's tail, in the table's order
    QList<QWidget*> desc;      // the values of the table's descriptive columns, in order
    QList<QWidget*> rebuildOn; // inputs whose every change rebuilds the code
    std::function<void()> clearInputs; // the screen's clearing after a save (the memos are the panel's)
};

// The text of an input as the panel reads it.
QString InputText(const QWidget* input);

class CauseAnalysisPanel : public QFrame {
    Q_OBJECT
public:
    explicit CauseAnalysisPanel(CausePanelDecl decl, QWidget* parent = nullptr);

    void setInputs(CausePanelInputs inputs);

    const CausePanelDecl& decl() const { return m_decl; }
    const CauseAnalysis::AnalysisTable& table() const { return *m_decl.table; }
    QLineEdit* codeEdit() const { return m_code; }
    StatGrid* grid() const { return m_grid; }
    QPlainTextEdit* causeMemo() const { return m_cause; }
    QPlainTextEdit* measureMemo() const { return m_measure; }
    QLabel* captionPanel() const { return m_caption; }
    // The stored record of the code on show (empty when there is none).
    const CauseAnalysis::AnalysisRecord& record() const { return m_record; }

    // 0 none, 1 add, 2 update, 3 delete: set by the mode buttons, kept across saves.
    int EditMode = 0;

    // The code from the inputs into the code edit, which loads its record.
    void MakeAnalysisCode();
    // The code edit's change: the record of the trimmed code (where comparisons may share a
    // code, only when it was stored for the screen's filters).
    void LoadAnalysisRecord();
    // The month of the year grid (row 1 previous, row 2 current) into the comparison grid, the
    // caption for the month; when the month could be compared (or lies outside 1-12) and the
    // code is not empty, the memos then take the stored cause and countermeasure. With a unit
    // price the grid's amount column is filled too; with an amount grid (rows and columns as the
    // year grid's) the month's amounts fill it instead.
    CauseAnalysis::CompareResult compare(const QString& month, const QAbstractItemModel* yearGrid,
                                         const std::optional<QString>& unitPrice = std::nullopt,
                                         const QAbstractItemModel* amountGrid = nullptr);
    // "추가", "수정", "삭제".
    void sp_APPClick(int mode);
    // "저장": a save that stores clears the inputs and the memos; a save without a mode, a
    // refused, failed or empty one keeps everything typed.
    CauseAnalysis::SaveResult BtnSAVEClick();
    // The cause block of the graph report: the caption, the grid (its own heading row unless
    // one is given; three columns) and the memos as on screen.
    YearGraphCause printBlock(const QStringList& heading = {}) const;
    // The comparison grid as it opens.
    void resetGrid();
    void clearMemos();

    // The comparison in a sheet: the row captions at (10..12, 11), the two figures with "#,##0"
    // and " [<unit>]" and the rate with "#,##0.00" and " [%]" at column 13, the stored cause at
    // (15, 11) and countermeasure at (24, 11) without carriage returns.
    QList<HeadingCell> excelCells(const QString& unit) const;

private:
    QStringList descTexts() const;

    CausePanelDecl m_decl;
    CausePanelInputs m_inputs;
    CauseAnalysis::AnalysisRecord m_record;
    QLineEdit* m_code = nullptr;
    QLabel* m_caption = nullptr;
    StatGrid* m_grid = nullptr;
    QPlainTextEdit* m_cause = nullptr;
    QPlainTextEdit* m_measure = nullptr;
};
