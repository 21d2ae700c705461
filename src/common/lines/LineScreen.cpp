/*
 * Runs a line entry page around one grid, while the derived screen supplies the header, the key
 * values and the loading of lines. The derived screen places the pieces from lineArea() and
 * modeButtons(); modeButtons() has to run before any mode is chosen, because spAPPENDClick()
 * enables the save button it creates. A mode button sets EditMode, which the grid, the popup menu
 * and the save all read, then clears the inputs and loads the owner's lines. BtnSAVEClick() checks
 * the input, gathers the numbered rows and hands them to SaveGridLines(). Posting a single line
 * goes through PostMovement() instead.
 */
#include "common/lines/LineScreen.h"
#include "common/base/CodeInputs.h"
#include "common/base/GridModel.h"
#include "common/base/MaskEdit.h"
#include "common/base/ModeKeys.h"
#include "common/base/Session.h"
#include "core/Conflicts.h"
#include "core/DM.h"
#include "core/SqlRoutines.h"
#include "platform/Dialogs.h"
#include "platform/StrictReading.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QContextMenuEvent>
#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// The declaration is held by reference in m_ld and read long after construction, so the object
// passed in must outlive the screen.
LineScreen::LineScreen(const LineScreenDecl& decl) : m_ld(decl) {
    m_grid = new LineGrid(m_ld.grid);
    QList<LineTextColumn> texts;
    // The position in lineFields is the grid column, so columns without a table field are left out
    // here while the others keep their own index.
    for (int c = 0; c < m_ld.lineFields.size(); ++c)
        if (!m_ld.lineFields.at(c).isEmpty())
            texts << LineTextColumn{c, m_ld.lineFields.at(c)};
    m_grid->limitTyping(m_ld.table.table, texts);
    // The grid asks for the mode through this function each time, so a change of EditMode needs no
    // further call to reach it.
    m_grid->mode = [this] { return int(EditMode); };
    m_grid->installEventFilter(this);
    connect(m_grid, &LineGrid::keyRefused, this, &LineScreen::modeZeroKey);
    connect(m_grid, &LineGrid::postPressed, this, [this](int row) { StringGrid1MouseUp(row); });
    m_chnDt = new QLabel(this);
    m_chnDt->setObjectName(u"ST_CHN_DT"_s);
    m_chnDt->hide();
    m_chnId = new QLabel(this);
    m_chnId->setObjectName(u"ST_CHN_ID"_s);
    m_chnId->hide();
    m_chnId->setText(Session::operatorId());
    m_timer = new QTimer(this);
    m_timer->setObjectName(u"Timer1"_s);
    connect(m_timer, &QTimer::timeout, this, &LineScreen::Timer1Timer);
    m_timer->start(1000);
    // The first tick comes only after a second; this direct call fills the change time at once.
    Timer1Timer();

    m_menu = new QMenu(this);
    m_menu->setObjectName(u"Pm001"_s);
    m_finder = m_menu->addAction(m_ld.menuCaption, this, &LineScreen::Mn001Click);
    m_finder->setObjectName(u"Mn001"_s);

    // The wait panel over the screen while lines are written.
    m_wait = new QFrame(this);
    m_wait->setObjectName(u"Panel8"_s);
    m_wait->setFrameShape(QFrame::Box);
    m_wait->setAutoFillBackground(true);
    auto* v = new QVBoxLayout(m_wait);
    auto* memo = new QLabel(u"  잠시만 기다리세요.!!! \n  지금 데이터를 저장하고 있습니다."_s);
    memo->setObjectName(u"Memo1"_s);
    m_gauge = new QProgressBar;
    m_gauge->setObjectName(u"Gauge1"_s);
    v->addWidget(memo);
    v->addWidget(m_gauge);
    m_wait->resize(320, 110);
    m_wait->hide();
}

LineScreen::~LineScreen() = default;

// The button ids are the positions in postChoices, and StringGrid1MouseUp() relies on them: 0
// posts nothing, 1 posts, 2 removes. The list must hold at least one choice, because button 0 is
// checked without a test.
QWidget* LineScreen::lineArea() {
    auto* area = new QWidget;
    auto* v = new QVBoxLayout(area);
    v->setContentsMargins(0, 0, 0, 0);
    auto* top = new QHBoxLayout;
    auto* postBox = new QGroupBox(m_ld.postTitle);
    postBox->setObjectName(u"Del_Exst"_s);
    auto* h = new QHBoxLayout(postBox);
    m_post = new QButtonGroup(this);
    for (int i = 0; i < m_ld.postChoices.size(); ++i) {
        auto* r = new QRadioButton(m_ld.postChoices.at(i));
        h->addWidget(r);
        m_post->addButton(r, i);
    }
    m_post->button(0)->setChecked(true);
    connect(m_post, &QButtonGroup::idClicked, this,
            [this](int id) { m_grid->setPostLabel(m_ld.postLabels.value(id)); });
    top->addWidget(postBox);
    auto* numbering = new QToolButton;
    numbering->setObjectName(u"Sp_Bse_Seq"_s);
    numbering->setText(u"순번지정"_s);
    connect(numbering, &QToolButton::clicked, this, &LineScreen::Sp_Bse_SeqClick);
    top->addWidget(numbering);
    auto* scan = new QToolButton;
    scan->setObjectName(u"Sp_BarCode"_s);
    scan->hide();
    connect(scan, &QToolButton::clicked, this, &LineScreen::Sp_BarCodeClick);
    top->addWidget(scan);
    top->addWidget(LineAlignmentChoice({m_grid}, &m_align));
    top->addStretch();
    v->addLayout(top);
    v->addWidget(m_grid, 1);
    return area;
}

// Position i stands for mode i + 1, so the first button calls spAPPENDClick(1). Auto-exclusive
// buttons exclude each other only under the same parent widget, so the row has to stay together in
// one widget. A caption missing from the list leaves its button without text.
QHBoxLayout* LineScreen::modeButtons(const QStringList& captions) {
    auto* row = new QHBoxLayout;
    const char* names[] = {"spAPPEND", "spUPDATE", "spDELETE"};
    for (int i = 0; i < 3; ++i) {
        m_modes[i] = new QToolButton;
        m_modes[i]->setObjectName(QString::fromLatin1(names[i]));
        m_modes[i]->setText(captions.value(i));
        m_modes[i]->setCheckable(true);
        m_modes[i]->setAutoExclusive(true);
        m_modes[i]->setMinimumSize(70, 30);
        connect(m_modes[i], &QToolButton::clicked, this, [this, i] { spAPPENDClick(i + 1); });
        row->addWidget(m_modes[i]);
    }
    m_save = new QToolButton;
    m_save->setObjectName(u"BtnSAVE"_s);
    m_save->setText(u"저장"_s);
    m_save->setMinimumSize(70, 30);
    // Stays off until a mode button is pressed; spAPPENDClick() turns it on.
    m_save->setEnabled(false);
    connect(m_save, &QToolButton::clicked, this, &LineScreen::BtnSAVEClick);
    auto* init = new QToolButton;
    init->setObjectName(u"BtnINIT"_s);
    init->setText(u"초기화"_s);
    init->setMinimumSize(70, 30);
    connect(init, &QToolButton::clicked, this, &LineScreen::BtnINITClick);
    row->addWidget(m_save);
    row->addWidget(init);
    return row;
}

// Gives 0 before lineArea() has built the choice and -1 if no button is checked; the posting
// treats both as nothing to do.
int LineScreen::postChoice() const { return m_post ? m_post->checkedId() : 0; }

void LineScreen::Timer1Timer() { m_chnDt->setText(Session::changeTime()); }

// Marks each listed row as stored, which is how a later save in mode 1 tells it from a new line.
// The old cells are cleared before the records are read, so an empty result leaves a blank grid,
// not the previous owner's lines.
QList<QSqlRecord> LineScreen::showLines(QSqlQuery& q) {
    m_grid->clearCells();
    int row = 0;
    const QList<QSqlRecord> lines = ReadRecords(q);
    if (lines.isEmpty())
        return lines;
    m_grid->setRowCount(int(lines.size()));
    for (const QSqlRecord& rec : std::as_const(lines)) {
        for (int c = 0; c < m_ld.lineFields.size(); ++c) {
            const QString& field = m_ld.lineFields.at(c);
            if (field.isEmpty())
                continue;
            // The quantity goes over as the field's own value rather than as trimmed text like the
            // other columns.
            if (c == m_ld.grid.quantityColumn)
                m_grid->setQuantity(row, rec.value(field));
            else
                m_grid->setCell(row, c, FieldText(rec, field).trimmed());
        }
        m_grid->setStored(row, true);
        ++row;
    }
    return lines;
}

// Takes 1 to 3, as mode - 1 indexes the buttons. Mode 3 deletes the current line right here, and
// it must do so before ClearInputs() and loadOwnerLines(), since deleteStatement() works from the
// chosen row. Answering No returns early, leaving the inputs and the grid as they were with
// EditMode already at 3.
void LineScreen::spAPPENDClick(int mode) {
    EditMode = quint8(mode);
    if (m_modes[mode - 1])
        m_modes[mode - 1]->setChecked(true);
    if (mode == 1)
        m_grid->cutToOneRow();
    if (mode == 3) {
        if (!Dialogs::askYesNo(u"정말로 삭제 하시겠습니까?"_s, u"삭제확인"_s))
            return;
        const int row = m_grid->currentRow();
        // Three outcomes are told apart: above 0 a row was deleted, 0 means none was, and -1 marks
        // a failure whose box has been shown, so the second box stays away.
        qint64 removed = 0;
        if (row >= 0 && m_grid->isStored(row)) {
            // The line of this owner only: its whole key.
            QVariantList binds;
            const QString sql = deleteStatement(&binds, row);
            QString error;
            if (!ExecSaveSql(sql, binds, &error, &removed)) {
                Dialogs::message(u"선택한 줄을 삭제하지 못했습니다.\n\n"_s + error, u"삭제중 오류"_s,
                                 Dialogs::Icon::Warning);
                removed = -1;
            }
        }
        // No stored line chosen, or gone meanwhile: nothing was deleted, and that is said.
        if (removed == 0)
            NoRowBox(u"선택한 줄에 "_s, u"삭제"_s, u"저장된 줄을 선택후 작업하세요..."_s);
    }
    ClearInputs();
    m_save->setEnabled(true);
    afterModeButton();
    // A blank date becomes today before the owner's lines are loaded, so the load runs with a date
    // in the header.
    if (dateEdit()->isBlank())
        dateEdit()->setDate(QDate::currentDate());
    loadOwnerLines();
    m_grid->setCurrentCell(0, m_ld.grid.enterDownColumn);
    m_grid->setFocus();
}

bool LineScreen::BtnSAVEClick() {
    if (EditMode == 0)
        return false;
    // A line is deleted by "삭제" itself; "저장" in that mode has nothing to write, and says so
    // rather than asking about a deletion it would not make.
    if (EditMode == 3) {
        Dialogs::message(
            u"삭제는 삭제할 줄을 선택하고 [삭제] 버튼을 누르면 처리됩니다. 저장할 자료가 없습니다."_s,
            u"알림"_s, Dialogs::Icon::Information);
        return false;
    }
    MaskEdit* date = dateEdit();
    if (!date->date().isValid()) {
        date->clearRefused();
        Dialogs::message(m_ld.dateCheckText, u"입고일자 점검"_s, Dialogs::Icon::Information);
        date->setFocus();
        return false;
    }
    // A code holding a character that shows nothing would look like another code.
    if (CodeInputs::refuseInvisibleIn(this) || !CheckGridRows(m_grid->model(), {0}, {m_ld.grid.codeColumn}) ||
        !codesRegistered())
        return false;
    // Only the success flag counts; the number itself is dropped. "12" passes, while "12a", "1.5"
    // and an empty text stop the save.
    bool whole = false;
    ownerNumberText().trimmed().toInt(&whole);
    if (!whole) {
        Dialogs::message(u"'"_s + ownerNumberText().trimmed() + u"'은(는) 올바른 순번이 아닙니다."_s, u"알림"_s,
                         Dialogs::Icon::Information);
        return false;
    }
    QApplication::beep();
    if (EditMode == 3 &&
        !Dialogs::askYesNo(u" 잠간!!! 삭제하면 복구가 불가능합나다. \n 그래도 삭제 하사겠습니까? "_s, u"삭제확인"_s))
        return false;
    if (!Dialogs::askYesNo(u"데이타를 저장 하시겠습니까?"_s, u"저장확인"_s))
        return false;
    if (EditMode == 1 || EditMode == 2) {
        // Each line keeps its grid row because skipped rows shift the list: with rows 0 and 2
        // filled, the second entry has index 1 but gridRow 2. The error box and the numbers
        // written back both depend on it.
        QList<GridLine> lines;
        for (int r = 0; r < m_grid->rowCount(); ++r) {
            const QString seq = m_grid->cell(r, 0).trimmed();
            if (seq.isEmpty() || m_grid->cell(r, m_ld.grid.codeColumn).trimmed().isEmpty())
                continue;
            const Strict::Number n = Strict::readNumber(seq, Strict::integerRule());
            lines << GridLine{r, n.ok() ? int(n.whole()) : -1, m_grid->isStored(r), lineValues(r)};
        }
        showWait(true);
        const LineSaveResult res = SaveGridLines(m_ld.table, lineScope(), EditMode, &lines);
        // Hidden before the result is looked at, so the wait panel is gone when an error box
        // opens.
        showWait(false);
        if (!res.ok) {
            // Nothing of this save is stored; the lines stay for another try.
            const QString which = res.failedRow >= 0
                                      ? QString::number(res.failedRow + 1) + u"번째 줄을 저장하지 못하여 "_s
                                      : QString();
            Dialogs::message(which + u"아무것도 저장하지 않았습니다.\n\n"_s + Conflicts::Details(res.error), u"저장중 오류"_s,
                             Dialogs::Icon::Warning);
            return false;
        }
        for (const GridLine& l : std::as_const(lines))
            m_grid->setCell(l.gridRow, 0, QString::number(l.number));
    }
    ClearInputs();
    m_grid->cutToOneRow();
    afterSave();
    return true;
}

// Looks up only rows that have a code but no number; numbered rows cost no query. The first code
// not found stops the check, moves the cursor to it and makes the save return false. Without a
// codeTable there is nothing to check against.
bool LineScreen::codesRegistered() {
    if (m_ld.codeTable.isEmpty())
        return true;
    const QString sql = u"SELECT FIRST 1 1 FROM "_s + CheckIdentifier(m_ld.codeTable) + u" WHERE "_s +
                        CheckIdentifier(m_ld.codeKey) + u" = ?"_s;
    QSqlQuery q = DM->newQuery();
    for (int r = 0; r < m_grid->rowCount(); ++r) {
        const QString code = m_grid->cell(r, m_ld.grid.codeColumn).trimmed();
        // A line is numbered once its code is found among the items; one left without a number
        // would be passed over by the save without a word.
        if (code.isEmpty() || !m_grid->cell(r, 0).trimmed().isEmpty())
            continue;
        if (!DM->OpenQuery(q, sql, {code}))
            return false; // the program-wide error box has told it
        const bool found = q.next();
        // Releases the result so that the same query object can be opened again for the next row.
        q.finish();
        if (found)
            continue;
        Dialogs::message(QString::number(r + 1) + u"번째 줄의 "_s + m_ld.codeLabel + u" ["_s + code +
                             u"]: 등록되지 않은 "_s + m_ld.codeLabel + u"입니다.\n아무것도 저장하지 않았습니다. "_s +
                             m_ld.codeLabel + ObjectParticle(m_ld.codeLabel) + u" 확인후 작업하세요..."_s,
                         m_ld.codeLabel + u" 점검"_s, Dialogs::Icon::Information);
        m_grid->setCurrentCell(r, m_ld.grid.codeColumn);
        m_grid->setFocus();
        return false;
    }
    return true;
}

// The panel belongs to no layout, so it is centred by hand: on a screen 1000 wide its 320 pixels
// start at 340. raise() puts it above the grid.
void LineScreen::showWait(bool on) {
    if (on) {
        m_wait->move((width() - m_wait->width()) / 2, (height() - m_wait->height()) / 2);
        m_wait->raise();
        m_wait->show();
        m_wait->repaint(); // drawn at once: no events are processed while the lines are written
    } else {
        m_wait->hide();
    }
}

// Clears the page without touching the database or EditMode, so the chosen mode goes on with empty
// inputs.
void LineScreen::BtnINITClick() {
    ClearInputs();
    m_grid->cutToOneRow();
    afterInit();
}

void LineScreen::Mn001Click() {
    const QList<QSqlRecord> items = pickItems();
    // An empty choice leaves the grid as it is.
    if (!items.isEmpty())
        m_grid->fillItems(items);
}

bool LineScreen::StringGrid1MouseUp(int row) {
    const int choice = postChoice();
    if (choice <= 0 || row < 0)
        return false;
    // Set before the question, so the line being asked about is marked while the box is open.
    m_grid->setCell(row, m_ld.grid.postColumn, u" [누름]"_s);
    QApplication::beep();
    const bool remove = choice == 2;
    if (!Dialogs::askYesNo(remove ? m_ld.removeQuestion : m_ld.postQuestion,
                           remove ? u"삭제정리확인"_s : m_ld.postCaption))
        return false;
    MovementPosting p = posting(row);
    // The user's choice decides the direction, whatever posting() put there, so a derived screen
    // need not set it.
    p.remove = remove;
    return PostMovement(p, [this] { bringBack(); });
}

void LineScreen::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // Keeps a visible panel centred; a hidden one is placed by showWait() when it next appears.
    if (m_wait->isVisible())
        m_wait->move((width() - m_wait->width()) / 2, (height() - m_wait->height()) / 2);
}

// The popup opens on any context menu request of the grid, but its item works only in modes 1 and
// 2 with the current cell in the code column. Returning true ends the event here, so the grid does
// not handle it as well.
bool LineScreen::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_grid && event->type() == QEvent::ContextMenu) {
        const bool offered = (EditMode == 1 || EditMode == 2) && m_grid->currentColumn() == m_ld.grid.codeColumn;
        m_finder->setEnabled(offered);
        m_menu->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
