#pragma once
// The grid of lines that the material-usage and barcode receiving screens (and later the
// after-service logs and the diaries) share: a title row over data rows of texts, some columns
// editable; a keyboard-wedge scanner types an item code into the code column and ends it with
// Enter, which moves the cursor by the column table and looks the item up; line numbers; the
// posting column drawn as a button; the item finder filling several rows.
//
// Rows here are data rows counted from 0 (the title row is the header).
#include <QHash>
#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QTableWidget>
#include <functional>

class QButtonGroup;
class QGroupBox;

struct LineGridColumn {
    QString title;
    int width = 80;
    bool editable = false;
};

// How "순번지정" numbers the lines.
enum class LineNumbering {
    Sequential,   // 1, 2, 3 … over every row, stored lines included
    FromProposal, // a row without a number gets the proposed number, continuing after the highest
};

struct LineGridDecl {
    QList<LineGridColumn> columns;
    int codeColumn = 1;
    int quantityColumn = 5;
    int enterDownColumn = 6; // Enter here goes down a row (appending on the last `appendRows`)
    int appendRows = 2;
    int postColumn = 7;
    // Item fields of TF_RSU_ITEM filled from the code column on, after the code.
    QStringList itemFields{QStringLiteral("ITEM_NM"), QStringLiteral("STD_GUE"), QStringLiteral("UNIT")};
    bool scanGoesToQuantity = false; // after a scan the cursor waits in the quantity cell
    bool lookUpOnEnter = true;       // Enter looks the current row's code up (a scanner's wedge)
    int pointSize = 10;
    LineNumbering numbering = LineNumbering::Sequential;
};

// A text cell of a line and the table column it is stored in.
struct LineTextColumn {
    int gridColumn;
    QString field;
};

class LineGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit LineGrid(const LineGridDecl& decl, QWidget* parent = nullptr);
    const LineGridDecl& decl() const { return m_d; }

    // The screen's edit mode (0 none, 1 add, 2 update, 3 delete); keys are refused in mode 0.
    std::function<int()> mode;
    // The proposed first number (FromProposal); nothing is numbered when it is no whole number.
    std::function<QString()> proposal;

    QString cell(int row, int col) const;
    void setCell(int row, int col, const QString& text);
    // A line read from the table: marked as stored, so that an add does not write it again.
    void setStored(int row, bool stored);
    bool isStored(int row) const;
    // The quantity cell shows "#,##0" but keeps the exact quantity a stored line holds; a typed
    // quantity is what was typed.
    void setQuantity(int row, const QVariant& value);
    QString quantity(int row) const;
    void clearCells();
    void cutToOneRow();
    void setLineCount(int rows);
    int appendLine();

    // Enter in the grid: the scanner's key-down and then its character.
    void enterKey();
    // The item of the current row looked up by its code (Sp_BarCodeClick).
    void lookUpItem();
    // "순번지정".
    void number();
    // The finder's selected items from the current row on.
    void fillItems(const QList<QSqlRecord>& items);

    // Typing into each text cell stops at the width of the column of `table` it is stored in.
    void limitTyping(const QString& table, const QList<LineTextColumn>& texts);

    // The posting column shows a button with this label (empty: plain cells).
    void setPostLabel(const QString& label);
    QString postLabel() const { return m_postLabel; }
    // 0 the text 2 pixels from the left, 1 centred, 2 from the right.
    void setAlignment(int choice);
    int alignment() const { return m_alignment; }

signals:
    // A key in mode 0 (the screen shows its box).
    void keyRefused();
    // The mouse was released over a data cell of the posting column.
    void postPressed(int row);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    friend class LineGridDelegate;
    bool refuseKeyInModeZero(QKeyEvent* event);
    void applyEditing();

    const LineGridDecl& m_d;
    QHash<int, int> m_limits; // grid column: characters
    QString m_postLabel;
    int m_alignment = 1;
};

// One line as its save reads it: the texts trimmed and each within its column, the quantity a
// whole number the quantity column holds, all read as typed (a fraction, an exponent, other
// digits than 0-9 or letters are refused, never cleaned into a number).
struct LineReading {
    QStringList texts;    // in the order of the columns asked for
    qint64 quantity = 0;  // a blank quantity is 0
    QString refusal;      // the box naming the line and the column, when the line cannot be written
    QString caption;
    bool ok() const { return refusal.isEmpty(); }
};

// Reads data row `row` of the grid for a save into `table`: the text columns by the table's
// widths, the quantity by its NUMERIC(precision, 0) column `quantityField`.
LineReading ReadGridLine(const LineGrid& grid, int row, const QList<LineTextColumn>& texts, const QString& table,
                         const QString& quantityField);

// The "셀정열:" radios of line grids (RB1_Left "오른쪽", RB1_Center "중앙", RB1_Right "왼쪽").
QGroupBox* LineAlignmentChoice(const QList<LineGrid*>& grids, QButtonGroup** group);
