#pragma once
#include <QSet>
#include <QString>
#include <QTableWidget>
#include <memory>

class QButtonGroup;
class QStandardItemModel;

namespace Metering {

// The string grid of the per-point tables. As the organisation's old grids, the title row and
// the code column are cells of the grid itself (cell (c, r) is column c of row r), so the
// indexes the screens fill and the exports read are the grid's own; they stay in view while the
// rest scrolls. Every cell is painted in the statistics look: its column's band, black bold
// text, red in the total row and column, placed by the "셀정열" choice.
class PointGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit PointGrid(QWidget* parent = nullptr);

    QString cell(int col, int row) const;
    void setCell(int col, int row, const QString& text);
    void setWidths(const QList<int>& widths);

    void setRedRows(const QSet<int>& rows) { m_redRows = rows; }
    void setRedColumns(const QSet<int>& cols) { m_redCols = cols; }
    bool isRed(int col, int row) const { return m_redRows.contains(row) || m_redCols.contains(col); }

    // Point size of the cells' text.
    int textSize() const { return m_textSize; }
    void setTextSize(int points);

    // 0 left, 1 centred, 2 right.
    int alignment() const { return m_alignment; }
    void setAlignment(int choice);
    // Where a text of that width starts: 2 pixels from the left edge, centred (the halving
    // rounded towards zero), or ending 2 pixels from the right edge.
    static int textX(const QRect& cell, int textWidth, int choice);

    // Rows 1 onwards as a list whose column titles are row 0, for the exports.
    std::unique_ptr<QStandardItemModel> body() const;

    // The label "셀정열:" and the radios RB1_Left, RB1_Center (checked) and RB1_Right, captioned
    // by the side they place the texts on, laid out in `parent`; a click repaints the grids.
    static QButtonGroup* alignmentRadios(QWidget* parent, const QList<PointGrid*>& grids);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void updateGeometries() override;

private:
    class Frozen;
    void placeFrozen();

    QSet<int> m_redRows, m_redCols;
    int m_alignment = 1;
    int m_textSize = 8;
    Frozen* m_frozen = nullptr;
};

} // namespace Metering
