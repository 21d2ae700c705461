// The materials used on an A/S job: the grid of lines under the detail log, its modes, the
// item finder, the save of the lines in one transaction and the delete of one line.
#include "common/base/GridModel.h"
#include "common/lines/LineGrid.h"
#include "common/lines/LineSave.h"
#include "common/base/MaskEdit.h"
#include "common/base/ModeKeys.h"
#include "core/DM.h"
#include "core/FailureText.h"
#include "core/SqlRoutines.h"
#include "equipment/FEM5023.h"
#include "equipment/ScreenBits.h"
#include "materials/MaterialLines.h"
#include "platform/Dialogs.h"
#include "platform/StrictReading.h"
#include "platform/NumberFormat.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Carries the material lines of one log between TF_ASDET_ITM and an editable grid. A mode button
// sets EditMode and loads the lines stored under the code in m_code; the save then checks the grid
// and writes its lines as one set, or in mode 3 deletes the line at the cursor. The stored mark
// put on a row while loading travels with the line to the save. Grid columns, table fields and
// line values are tied together by position, so a change to one declaration has to be carried
// through the others.
enum Column { SeqCol = 0, CodeCol = 1, NameCol = 2, SpecCol = 3, UnitCol = 4, QtyCol = 5, UseCol = 6 };

// Built at the first call and shared afterwards. The columns stand in the order of the Column
// enum, which indexes them, so a new column needs its place in both.
const LineGridDecl& gridDecl() {
    static const LineGridDecl d = [] {
        LineGridDecl g;
        g.columns = {{u"순번"_s, 50, false},   {u"자재코드"_s, 70, true}, {u"품명"_s, 180, true},
                     {u"규격"_s, 150, true},   {u"단위"_s, 60, true},     {u"수량"_s, 60, true},
                     {u"사용내역"_s, 150, true}};
        g.codeColumn = CodeCol;
        g.quantityColumn = QtyCol;
        g.enterDownColumn = UseCol;
        g.postColumn = -1; // the job's materials are never posted from the grid
        return g;
    }();
    return d;
}

// The lines of one log, numbered within its code.
const LineTable& lineTable() {
    // The field list from AS_DATE to CHN_ID is matched by position with line.values in
    // readMaterialLines. The log code and the line number are not in that list: Btn_SaveClick
    // passes the code, and each line carries its own number.
    static const LineTable t{u"TF_ASDET_ITM"_s,
                             {u"ASDET_CD"_s},
                             u"ITEM_SEQ"_s,
                             {u"AS_DATE"_s, u"AS_SEQ"_s, u"ITEM_CD"_s, u"ITEM_NM"_s, u"STD_GUE"_s, u"UNIT"_s, u"QTY"_s,
                              u"USEBRE"_s, u"PART_CD"_s, u"CHN_DT"_s, u"CHN_ID"_s},
                             true};
    return t;
}

// The text columns of a line and the grid column each comes from.
const std::pair<int, const char*> TextColumns[] = {
    {CodeCol, "ITEM_CD"}, {NameCol, "ITEM_NM"}, {SpecCol, "STD_GUE"}, {UnitCol, "UNIT"}, {UseCol, "USEBRE"}};

// Gives the pairs of TextColumns in their order. readMaterialLines relies on that order when it
// takes texts[0] as the code and texts[4] as the usage.
const QList<LineTextColumn>& textColumns() {
    static const QList<LineTextColumn> texts = [] {
        QList<LineTextColumn> l;
        for (const auto& [col, field] : TextColumns)
            l << LineTextColumn{col, QString::fromLatin1(field)};
        return l;
    }();
    return texts;
}

// ITEM_SEQ has to stay the first field, because LoadMaterials reads it as value(0); the other
// fields are read by name.
const QString LinesOfLog = u"SELECT ITEM_SEQ, ITEM_CD, ITEM_NM, STD_GUE, UNIT, QTY, USEBRE FROM TF_ASDET_ITM "
                           "WHERE ASDET_CD = ? ORDER BY ITEM_SEQ"_s;

// Returns false so that a check can show its box and give up in a single return statement.
bool refuse(const QString& text, const QString& caption) {
    Dialogs::message(text, caption, Dialogs::Icon::Information);
    return false;
}

} // namespace

QWidget* TFEM5023_F::buildMaterials() {
    QFrame* box = ScreenBits::panel("Panel8", 20);
    auto* v = new QVBoxLayout(box);
    auto* bar = new QHBoxLayout;
    auto* title = new QLabel(u"자재사용내역"_s);
    title->setStyleSheet(u"font-weight: bold; background: #A6CAF0;"_s);
    bar->addWidget(title);
    const char* const names[3] = {"SP_Append", "SP_Update", "SP_Delete"};
    const QString texts[3] = {u"추가"_s, u"확인"_s, u"삭제"_s};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QToolButton;
        b->setObjectName(QString::fromLatin1(names[i]));
        b->setText(texts[i]);
        // The button index plus one is the mode: 0, 1 and 2 become 1 add, 2 update and 3 delete,
        // which leaves 0 for no mode.
        connect(b, &QToolButton::clicked, this, [this, i] { MaterialModeClick(i + 1); });
        bar->addWidget(b);
    }
    auto addTool = [&](const char* name, const QString& text, auto handler) {
        auto* b = new QToolButton;
        b->setObjectName(QString::fromLatin1(name));
        b->setText(text);
        connect(b, &QToolButton::clicked, this, handler);
        bar->addWidget(b);
        return b;
    };
    addTool("Sp_Bse_Seq", u"순번"_s, [this] { Sp_Bse_SeqClick(); });
    m_itemSave = addTool("Btn_Save", u"저장"_s, [this] { Btn_SaveClick(); });
    // The save waits for LoadMaterials, which enables it once a mode button has been clicked.
    m_itemSave->setEnabled(false);
    addTool("Btn_Init", u"초기화"_s, [this] { Btn_InitClick(); });
    bar->addStretch();

    v->addLayout(bar);

    // Materials recorded here never move stock; the choice is shown as the log always had it.
    auto* choices = new QHBoxLayout;
    auto* post = new QWidget;
    post->setObjectName(u"Del_Exst"_s);
    auto* ph = new QHBoxLayout(post);
    ph->setContentsMargins(0, 0, 0, 0);
    ph->addWidget(new QLabel(u"자재출고설정 :"_s));
    m_postChoice = new QButtonGroup(post);
    const QString texts2[2] = {u"출고취소"_s, u"출고정리"_s};
    for (int i = 0; i < 2; ++i) {
        auto* r = new QRadioButton(texts2[i]);
        m_postChoice->addButton(r, i);
        ph->addWidget(r);
    }
    m_postChoice->button(0)->setChecked(true);
    choices->addWidget(post);
    choices->addStretch();
    v->addLayout(choices);
    m_items = new LineGrid(gridDecl());
    m_items->limitTyping(lineTable().table, textColumns());
    // The grid asks for the mode through this function, so it follows EditMode without being told
    // of each change.
    m_items->mode = [this] { return int(EditMode); };
    connect(m_items, &LineGrid::keyRefused, this, [this] {
        Dialogs::message(u"먼저 추가,수정,삭제버튼중 하나를 선택하세요!"_s, u"알림"_s, Dialogs::Icon::Information);
        m_seq->setFocus();
    });
    m_itemMenu = new QMenu(m_items);
    QAction* finder = m_itemMenu->addAction(u"자재 아이템 가저오기"_s);
    finder->setObjectName(u"Mn001"_s);
    connect(finder, &QAction::triggered, this, &TFEM5023_F::Mn001Click);
    m_items->setContextMenuPolicy(Qt::CustomContextMenu);
    // The finder is offered in add and update mode with the current cell in the code column;
    // otherwise the menu still opens, with the entry greyed. The current cell decides, not the
    // cell under the pointer. The position of the request is in viewport coordinates, hence the
    // mapping through viewport().
    connect(m_items, &QWidget::customContextMenuRequested, this, [this, finder](const QPoint& at) {
        const bool offered = (EditMode == 1 || EditMode == 2) && m_items->currentColumn() == CodeCol;
        finder->setEnabled(offered);
        if (offered)
            finder->setText(u"자재 아티템 선택하기"_s);
        m_itemMenu->popup(m_items->viewport()->mapToGlobal(at));
    });
    v->addWidget(m_items, 1);
    // The alignment radios beside the posting choice, so the grid keeps the height.
    QGroupBox* align = LineAlignmentChoice({m_items}, &m_itemAlign);
    align->setTitle({});
    align->setFlat(true);
    align->layout()->setContentsMargins(0, 0, 0, 0);
    choices->addWidget(new QLabel(u"셀정열 :"_s));
    choices->addWidget(align);
    return box;
}

// The row count set here lasts when the log has no stored lines. Otherwise LoadMaterials sizes the
// grid again: five stored lines give six rows in every mode.
void TFEM5023_F::MaterialModeClick(int mode) {
    setMode(mode);
    if (mode == 1)
        m_items->cutToOneRow();
    else
        m_items->setLineCount(14);
    LoadMaterials();
}

// The job's stored lines into the grid (by the log's code, so two logs of one date and number
// keep their own), and into the query tab's list.
void TFEM5023_F::LoadMaterials() {
    // Enabled and cleared ahead of the early returns, so a log without lines leaves an empty grid
    // that can be typed in and saved, with nothing left from the log shown before.
    m_itemSave->setEnabled(true);
    m_items->clearCells();
    const QString code = m_code->text().trimmed();
    QSqlQuery q = DM->newQuery();
    if (code.isEmpty() || !DM->OpenQuery(q, LinesOfLog, {code}))
        return;
    const QList<QSqlRecord> rows = ReadRecords(q);
    if (rows.isEmpty())
        return;
    // One blank row follows the stored ones, so three lines give four rows and the fourth takes
    // the next material. Left blank, it is skipped by the save.
    m_items->setRowCount(int(rows.size()) + 1);
    for (int r = 0; r < rows.size(); ++r) {
        const QSqlRecord& row = rows.at(r);
        m_items->setCell(r, SeqCol, row.value(0).toString());
        for (const auto& [col, field] : TextColumns)
            m_items->setCell(r, col, row.value(QString::fromLatin1(field)).toString());
        m_items->setQuantity(r, NumberFormat::plain(row.value(u"QTY"_s)));
        // readMaterialLines copies this mark into the line, which lets the save tell a loaded line
        // from one typed in.
        m_items->setStored(r, true);
    }
    const bool listed =
        OpenListModel(m_itemList, u"SELECT * FROM TF_ASDET_ITM WHERE ASDET_CD = ? ORDER BY ITEM_SEQ"_s, {code}, {});
    m_excel2->setEnabled(listed);
}

void TFEM5023_F::Sp_Bse_SeqClick() { m_items->number(); }

// A finder closed without a choice gives an empty list and leaves the grid as it was.
void TFEM5023_F::Mn001Click() {
    const QList<QSqlRecord> picked = PickItems(u"자재코드"_s, u"품명"_s, 80);
    if (!picked.isEmpty())
        m_items->fillItems(picked);
}

// Clears the screen without running a query, so the stored lines remain. EditMode keeps its value
// too, and the next save works in the mode chosen before.
void TFEM5023_F::Btn_InitClick() {
    m_items->cutToOneRow();
    m_itemList->clear();
    m_excel2->setEnabled(false);
}

// The lines to write, each checked; a line that cannot be written gets its box and nothing is.
bool TFEM5023_F::readMaterialLines(QList<GridLine>* lines) {
    // The code, the date and the number belong to every line, so they are checked once before the
    // rows are read. True with an empty list means that no row was filled in; the caller tests for
    // that separately.
    if (m_code->text().trimmed().isEmpty())
        return refuse(u"일지코드를 지정후 작업하시요..."_s, u"업무코드 점검"_s);
    if (!m_date->date().isValid())
        return refuse(u"AS일자를 지정후 작업하시요..."_s, u"년도 점검"_s);
    const QString typed = m_seq->text().trimmed();
    // A blank number counts as 0, while text that is not an integer is refused.
    const Strict::Number logSeq = Strict::readNumber(typed.isEmpty() ? u"0"_s : typed, Strict::integerRule());
    if (!logSeq.ok())
        return refuse(u"순번은 정수로 입력하시요..."_s, u"순번 점검"_s);
    const int seq = int(logSeq.whole());
    const QList<LineTextColumn>& columns = textColumns();
    for (int r = 0; r < m_items->rowCount(); ++r) {
        // A row without a number or without a material code is passed over, which takes in the
        // blank row at the end.
        if (m_items->cell(r, SeqCol).trimmed().isEmpty() || m_items->cell(r, CodeCol).trimmed().isEmpty())
            continue;
        const QString row = QString::number(r + 1);
        bool numbered = false;
        const int number = m_items->cell(r, SeqCol).trimmed().toInt(&numbered);
        // Text such as "abc" fails to convert, and 0 or -2 convert but are refused as well; line
        // numbers start at 1.
        if (!numbered || number <= 0)
            return refuse(row + u"번째 줄의 순번은 정수로 입력하시요..."_s, u"순번 점검"_s);
        const LineReading read = ReadGridLine(*m_items, r, columns, u"TF_ASDET_ITM"_s, u"QTY"_s);
        if (!read.ok())
            return refuse(read.refusal, read.caption);
        GridLine line;
        // Skipped rows make the place in the list differ from the row in the grid: with rows 0 and
        // 2 filled, the second line has gridRow 2.
        line.gridRow = r;
        line.number = number;
        line.stored = m_items->isStored(r);
        const QStringList& texts = read.texts;
        const qint64 n = read.quantity;
        // The order is that of the fields in lineTable(). The quantity stands between the unit,
        // texts[3], and the usage, texts[4], because QTY lies between UNIT and USEBRE there.
        line.values = {m_date->maskText().trimmed(), seq, texts[0], texts[1], texts[2], texts[3], n, texts[4],
                       m_part->text().trimmed(), m_stamp->text(), m_operator->text()};
        *lines << line;
    }
    return true;
}

// False covers several ends: no mode chosen, a failed check, nothing to write, a declined delete
// or a database error.
bool TFEM5023_F::Btn_SaveClick() {
    if (EditMode == 0)
        return false;
    if (!CheckGridRows(m_items->model(), {SeqCol}, {CodeCol}))
        return false;
    if (EditMode == 3)
        return deleteMaterialRow();
    QList<GridLine> lines;
    if (!readMaterialLines(&lines) || lines.isEmpty())
        return false;
    QApplication::beep();
    const LineSaveResult res = SaveGridLines(lineTable(), {m_code->text().trimmed()}, 1, &lines);
    if (!res.ok) {
        const QString where = res.failedRow >= 0 ? QString::number(res.failedRow + 1) + u"번째 줄을 "_s : QString();
        Dialogs::message(u"자재사용내역 "_s + where + u"저장하는 도중 ERROR 발생!!! 아무것도 저장되지 않았습니다.\n"_s +
                             res.error,
                         u"오류"_s, Dialogs::Icon::Information);
        return false;
    }
    // Emptying the grid after a successful save keeps a second click from writing the same lines
    // again.
    m_items->cutToOneRow();
    m_itemList->clear();
    m_excel2->setEnabled(false);
    return true;
}

// Mode 3: the stored line under the cursor, after the question.
bool TFEM5023_F::deleteMaterialRow() {
    // With no current cell the row is -1. The condition then leaves the cell unread, numbered
    // stays false and the refusal below follows.
    const int r = m_items->currentRow();
    bool numbered = false;
    const int number = r < 0 ? 0 : m_items->cell(r, SeqCol).trimmed().toInt(&numbered);
    if (!numbered)
        return refuse(u"삭제할 자재의 줄을 선택하세요..."_s, u"삭제확인"_s);
    QApplication::beep();
    if (!Dialogs::askYesNo(u" 잠간!!! 삭제하면 복구가 불가능합나다. \r\n 그래도 삭제 하사겠습니까? "_s, u"삭제확인"_s))
        return false;
    QSqlQuery q = DM->newQuery();
    // Line numbers start over in each log, so both the code and the number are needed to hit one
    // line. A line typed but not yet stored matches no row and ends in the box for a missing row.
    if (!DM->ExecQuery(q, u"DELETE FROM TF_ASDET_ITM WHERE ASDET_CD = ? AND ITEM_SEQ = ?"_s,
                       {m_code->text().trimmed(), number})) {
        Dialogs::message(u"자재사용내역 삭제도중 ERROR 발생!!!\n"_s + FailureText(), u"오류"_s,
                         Dialogs::Icon::Information);
        return false;
    }
    // Another PC removed the line meanwhile: nothing was deleted here, and the list shows so.
    const bool gone = q.numRowsAffected() == 0;
    LoadMaterials(); // the lines left, so the next one can be chosen
    // The box comes after the reload, so the grid behind it already shows what is stored.
    if (gone) {
        NoRowBox(u"자재사용내역 테이블에 "_s, u"삭제"_s);
        return false;
    }
    return true;
}
