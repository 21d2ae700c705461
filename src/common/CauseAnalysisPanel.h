#pragma once
#include "common/CauseAnalysis.h"

#include <QFrame>
#include <QList>
#include <QString>
#include <functional>

class QAbstractItemModel;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;
class StatGrid;

// The right-hand panel of every cause-analysis screen: the title Panel11, the mode buttons, the
// month comparison grid Stringgrid2 and the two memos, with the analysis-code edit and the record
// it loads. A screen declares its table and texts, hands over its inputs, places the code edit
// among them and calls compare() at the end of its query; the rest is the panel's.
struct CausePanelDecl {
    const CauseAnalysis::AnalysisTable* table = nullptr;
    QString codeEditName;   // the analysis-code edit's object name ("Ed_WKALY_CD")
    QString caption;        // Panel11 before the first comparison ("설비 작업건수  증감 원인분석")
    bool codeTypeable = false; // the code edit takes typing (else it only follows the inputs)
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
    // The code edit's change: the record of the trimmed code.
    void LoadAnalysisRecord();
    // The month of the year grid (row 1 previous, row 2 current) into the comparison grid, the
    // caption for the month; when the month could be compared (or lies outside 1-12) and the
    // code is not empty, the memos then take the stored cause and countermeasure.
    CauseAnalysis::CompareResult compare(const QString& month, const QAbstractItemModel* yearGrid,
                                         const QAbstractItemModel* amountGrid = nullptr);
    // "추가", "수정", "삭제".
    void sp_APPClick(int mode);
    // "저장": a save that stores (or a save without mode) clears the inputs and the memos; a
    // refused or failed one keeps everything typed.
    CauseAnalysis::SaveResult BtnSAVEClick();
    // The comparison grid as it opens.
    void resetGrid();
    void clearMemos();

private:
    CausePanelDecl m_decl;
    CausePanelInputs m_inputs;
    CauseAnalysis::AnalysisRecord m_record;
    QLineEdit* m_code = nullptr;
    QLabel* m_caption = nullptr;
    StatGrid* m_grid = nullptr;
    QPlainTextEdit* m_cause = nullptr;
    QPlainTextEdit* m_measure = nullptr;
};
