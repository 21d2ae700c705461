// The detailed A/S log: its controls, the modes, loading a log by its code and the list.
#include "common/base/ListModel.h"
#include "equipment/FEM5023.h"
#include "common/base/GridModel.h"
#include "common/base/Look.h"
#include "common/registration/LookupDialog.h"
#include "common/base/MaskEdit.h"
#include "common/base/Memo.h"
#include "common/base/Screens.h"
#include "common/base/Session.h"
#include "common/base/ShownFigure.h"
#include "core/DM.h"
#include "equipment/ScreenBits.h"
#include "platform/Dialogs.h"
#include "common/base/TypingLimit.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using ScreenBits::Master;

namespace {

// The input edits and the two memos name this table together with their column, so they are tied
// to the same table that LogSelect reads with A.*.
const QString Table = u"TF_ASDET_DB"_s;

// A log with its equipment's and department's names (a log whose masters are gone still loads).
const QString LogSelect = u"SELECT A.*, B.FEQ_NM, C.PART_NM FROM TF_ASDET_DB A "
                          "LEFT JOIN TF_EQM_STD B ON A.FEQ_CODE = B.FEQ_CODE "
                          "LEFT JOIN TF_PART C ON A.PART_CD = C.PART_CD WHERE A.ASDET_CD = ?"_s;

// The list shows the logs whose equipment and department are registered.
const QString ListSelect =
    u"SELECT A.ASDET_CD, A.AS_DATE, A.AS_SEQ, B.FEQ_NM, C.PART_NM, A.AS_AMT, A.AS_MEMO, "
    "A.DETWK, A.PECMATE, A.CHN_DT, A.CHN_ID, A.FEQ_CODE, A.PART_CD "
    "FROM TF_ASDET_DB A, TF_EQM_STD B, TF_PART C "
    "WHERE A.FEQ_CODE = B.FEQ_CODE AND A.PART_CD = C.PART_CD AND A.AS_DATE = ? AND A.AS_SEQ = ? "
    "ORDER BY A.ASDET_CD"_s;
// Eleven titles for the first eleven of ListSelect's thirteen columns. FEQ_CODE and PART_CD at its
// end have no title and are hidden in the grid, yet they must stay in the select: fill() reads
// them by name when a row is double-clicked. Titles go by position, so a column added or moved in
// the select needs the same change here and in ListWidths.
const QStringList ListTitles = {u"일지코드"_s, u"AS일지"_s,   u"순번"_s,     u"장바명"_s,
                                u"처리부서"_s, u"AS금액"_s,   u"AS내역"_s,   u"작업내용"_s,
                                u"특이사항"_s, u"변경일시"_s, u"변경자_ID"_s};
// One width for each entry of ListTitles. The loop that applies them runs to ListTitles.size(), so
// a shorter array would be read past its end.
const int ListWidths[] = {90, 80, 40, 120, 100, 80, 160, 200, 200, 140, 70};
// Zero-based position of A.AS_AMT in ListSelect: ASDET_CD is 0, AS_DATE 1, AS_SEQ 2, FEQ_NM 3,
// PART_NM 4, AS_AMT 5.
constexpr int AmountColumn = 5;

// Nothing below refers to this object; its constructor does the work during static initialisation.
// TFEM5022_F reaches this screen by the text "TFEM5023_F" alone, through Screens::showOrCreate.
const Screens::Registrar<TFEM5023_F> registrar;

} // namespace

TFEM5023_F::TFEM5023_F() {
    setWindowTitle(u"장비AS 상세일지 등록 프로그램"_s);
    setMinimumSize(Look::MinWidth, Look::MinHeight);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Look::ScreenBack);
    setPalette(pal);

    // The models must exist before the tabs are built, because buildInputTab hands m_list to the
    // grid and connects to its reset.
    m_list = new ListModel(this);
    m_list->setObjectName(u"QR_ASDET_DB"_s);
    m_itemList = new ListModel(this);
    m_itemList->setObjectName(u"QR_ASDET_ITM"_s);
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(u"PageControl1"_s);
    m_pages->setTabPosition(QTabWidget::South);
    m_pages->addTab(buildInputTab(), u"입력"_s);
    m_pages->addTab(buildQueryTab(), u"조회"_s);
    m_pages->addTab(buildPrintTab(), u"인쇄"_s);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(m_pages);

    // A code set by another screen comes through here just like a typed one. TFEM5022_F therefore
    // puts the code first, for example "E2403057" for number 7 of 2024-03-05, and the date, number
    // and other values after it; in the other order this handler could empty or replace them.
    connect(m_code, &QLineEdit::textChanged, this, &TFEM5023_F::ME_ASDET_CDChange);
    for (QLineEdit* e : {m_seq, m_equipment, m_part, m_amount, m_memo})
        connect(e, &QLineEdit::textChanged, this, [this] {
            // Only adding depends on these edits: a new log needs both a code and a number. The
            // code itself is not in the loop because ME_ASDET_CDChange makes the same check for
            // it.
            if (EditMode == 1)
                m_save->setEnabled(!m_code->text().trimmed().isEmpty() && !m_seq->text().trimmed().isEmpty());
        });
    m_equipment->installEventFilter(this);
    auto* clock = new QTimer(this);
    clock->setObjectName(u"Timer1"_s);
    connect(clock, &QTimer::timeout, this, [this] { m_stamp->setText(Session::changeTime()); });
    clock->start(1000);
    Look::applyInputHabits(this);

    // FormCreate.
    setWindowState(windowState() | Qt::WindowMaximized);
    // The timer first fires after a full second, so the stamp is filled once by hand.
    m_stamp->setText(Session::changeTime());
    m_operator->setText(Session::operatorId());
    ClearInputs();
    // The attachments follow their module switch ("첨부파일"); only "N" hides them.
    QSqlQuery q = DM->newQuery();
    // Only the first row by MNU_CD counts. If the select fails or gives no row, the button keeps
    // its visible state.
    if (DM->OpenQuery(q, u"SELECT FIRST 1 MNU10 FROM TF_FMSMNU ORDER BY MNU_CD"_s) && q.next())
        m_attach->setVisible(q.value(0).toString() != u"N"_s);
    m_code->setFocus();
}

TFEM5023_F::~TFEM5023_F() = default;

QWidget* TFEM5023_F::buildInputTab() {
    auto* page = new QWidget;
    auto* outer = new QVBoxLayout(page);
    auto* bar = new QHBoxLayout;
    bar->addWidget(ScreenBits::titlePanel(u"장비 AS상세일지 등록"_s));
    const char* const modeNames[3] = {"spAPPEND", "spUPDATE", "spDELETE"};
    const QString modeTexts[3] = {u"추가"_s, u"수정"_s, u"삭제"_s};
    for (int i = 0; i < 3; ++i) {
        m_mode[i] = new QToolButton;
        m_mode[i]->setObjectName(QString::fromLatin1(modeNames[i]));
        m_mode[i]->setText(modeTexts[i]);
        m_mode[i]->setCheckable(true);
        m_mode[i]->setMinimumSize(70, 34);
        // The mode is the button's index plus one: 1 adds, 2 updates, 3 deletes. setMode turns it
        // back into an index the same way.
        connect(m_mode[i], &QToolButton::clicked, this, [this, i] { spAPPENDClick(i + 1); });
        bar->addWidget(m_mode[i]);
    }
    bar->addStretch();
    struct Button {
        const char* name;
        QString text;
        void (TFEM5023_F::*handler)();
    };
    const Button buttons[] = {{"BTN_EXCEL1", u"엑셀"_s, nullptr},
                              {"SGEDIT_IN", u"첨부파일"_s, &TFEM5023_F::SGEDIT_INClick},
                              {"BtnSAVE", u"저장"_s, &TFEM5023_F::BtnSAVEClick},
                              {"BtnINIT", u"초기화"_s, &TFEM5023_F::BtnINITClick},
                              {"BtnCLOSE", u"종료"_s, &TFEM5023_F::BtnCLOSEClick}};
    QList<QPushButton*> made;
    for (const Button& b : buttons) {
        made << ScreenBits::barButton(b.name, b.text);
        // The Excel button has no handler in the table and is connected after the loop through a
        // lambda.
        if (b.handler)
            connect(made.last(), &QPushButton::clicked, this, b.handler);
        bar->addWidget(made.last());
    }
    // These positions follow the order of buttons[]: 0 is Excel, 1 the attachments, 2 Save.
    // Reordering the table without changing them would switch the wrong buttons on and off.
    m_excel1 = made.at(0);
    connect(m_excel1, &QPushButton::clicked, this, [this] { BTN_EXCEL1Click(); });
    m_excel1->setEnabled(false);
    m_attach = made.at(1);
    m_save = made.at(2);
    m_save->setEnabled(false);
    outer->addLayout(bar);
    outer->addWidget(buildInputs());
    auto* work = new QHBoxLayout;
    work->addWidget(buildMaterials(), 3);
    work->addWidget(buildPhotos(), 2);
    outer->addLayout(work, 2);

    m_grid = new QTableView;
    m_grid->setObjectName(u"DBGrid1"_s);
    m_grid->setModel(m_list);
    Look::setupGrid(m_grid, {AmountColumn});
    // Connected after setModel, so the view has already handled the reset when this sets the
    // columns. It runs on each reset because the columns come with the query's result. Excel is
    // enabled by columns, not rows, so a list that was read but is empty still enables it.
    connect(m_list, &QAbstractItemModel::modelReset, m_grid, [this] {
        m_excel1->setEnabled(m_list->columnCount() > 0);
        for (int c = 0; c < m_list->columnCount(); ++c)
            m_grid->setColumnHidden(c, c >= ListTitles.size());
        for (int c = 0; c < ListTitles.size(); ++c)
            m_grid->setColumnWidth(c, ListWidths[c]);
    });
    connect(m_grid, &QTableView::doubleClicked, this, &TFEM5023_F::DBGrid1DblClick);
    outer->addWidget(m_grid, 1);
    m_grid->setMinimumHeight(90);
    return page;
}

// The log's inputs at the left, the work and the remarks beside them.
QWidget* TFEM5023_F::buildInputs() {
    auto* band = new QWidget;
    auto* row = new QHBoxLayout(band);
    row->setContentsMargins(0, 0, 0, 0);
    QFrame* inputs = ScreenBits::panel("Panel3", 20);
    auto* form = new QFormLayout(inputs);
    m_code = ScreenBits::columnEdit("ME_ASDET_CD", Table, "ASDET_CD", false);
    m_date = new MaskEdit(MaskEdit::Date);
    m_date->setObjectName(u"ME_AS_DATE"_s);
    m_seq = ScreenBits::columnEdit("Ed_AS_SEQ", Table, "AS_SEQ", false);
    TypingLimit::set(m_seq, 10);
    m_equipment = ScreenBits::columnEdit("ED_FEQ_CODE", Table, "FEQ_CODE", true);
    m_part = ScreenBits::columnEdit("ED_PART_CD", Table, "PART_CD", true);
    m_amount = ScreenBits::columnEdit("ED_AS_AMT", Table, "AS_AMT", false);
    TypingLimit::set(m_amount, 20);
    m_memo = ScreenBits::columnEdit("ED_AS_MEMO", Table, "AS_MEMO", false);
    QToolButton* lookup = ScreenBits::lookupButton("SP_ASDET_CD");
    connect(lookup, &QToolButton::clicked, this, &TFEM5023_F::SP_ASDET_CDClick);
    auto* codeRow = new QHBoxLayout;
    codeRow->addWidget(m_code);
    codeRow->addWidget(lookup);
    form->addRow(u"일지코드"_s, codeRow);
    form->addRow(u"AS일자"_s, m_date);
    form->addRow(u"순번"_s, m_seq);
    struct Named {
        QString label;
        QLineEdit* edit;
        const char* name;
        Master master;
    };
    for (const Named& n : {Named{u"장비코드"_s, m_equipment, "St_FEQ_NM", Master::Equipment},
                           Named{u"처리코드"_s, m_part, "St_PART_NM", Master::Department}}) {
        auto* h = new QHBoxLayout;
        auto* name = new QLabel;
        name->setObjectName(QString::fromLatin1(n.name));
        name->setMinimumWidth(90);
        h->addWidget(n.edit);
        h->addWidget(name, 1);
        form->addRow(n.label, h);
        ScreenBits::showNameOf(n.edit, name, n.master);
    }
    form->addRow(u"A/S금액"_s, m_amount);
    form->addRow(u"처리내역"_s, m_memo);
    m_stamp = new QLabel(inputs);
    m_stamp->setObjectName(u"ST_CHN_DT"_s);
    m_operator = new QLabel(inputs);
    m_operator->setObjectName(u"ST_CHN_ID"_s);
    // Neither label is in the form's layout, and both stay hidden; they only carry the change time
    // and the operator's ID as text.
    m_stamp->hide();
    m_operator->hide();
    row->addWidget(inputs, 1);

    // The last element is the address of the member, so the assignment through *memo below sets
    // m_work on the first pass and m_remark on the second.
    for (auto [title, name, column, memo] : {std::tuple{u"작업내용"_s, "MO_DETWK", u"DETWK"_s, &m_work},
                                             std::tuple{u"특이사항"_s, "MO_PECMATE", u"PECMATE"_s, &m_remark}}) {
        // The view compares the characters; a plain == between two char pointers would compare
        // addresses.
        QFrame* box = ScreenBits::panel(name == QByteArrayView("MO_DETWK") ? "Panel5" : "Panel6", 20);
        auto* v = new QVBoxLayout(box);
        auto* caption = new QLabel(title);
        caption->setAlignment(Qt::AlignCenter);
        caption->setStyleSheet(u"font-weight: bold; background: #A6CAF0;"_s);
        auto* bounded = new Memo;
        bounded->setColumn(Table, column);
        *memo = bounded;
        (*memo)->setObjectName(QString::fromLatin1(name));
        v->addWidget(caption);
        v->addWidget(*memo, 1);
        row->addWidget(box, 1);
    }
    return band;
}

void TFEM5023_F::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // A show event can come again, for instance when a hidden screen is shown once more. Only the
    // first one opens the list, so later ones leave the list and its kept key alone.
    if (m_shown)
        return;
    m_shown = true;
    // FormShow: the logs of the date and number the inputs hold (none when they are blank).
    m_listed = {m_date->maskText().trimmed(), m_seq->text().trimmed()};
    openList();
}

// The logs of the kept date and number; a number that is no number lists nothing.
void TFEM5023_F::openList() {
    bool number = false;
    // toInt also fails on blank text and on a number too large for int, such as 9999999999, which
    // the ten-character limit still lets in.
    const int seq = m_listed.value(1).toString().toInt(&number);
    // Without a number the query is not run at all. Both ways of failing clear the model, so the
    // rows of an earlier job do not stay under a new key. The bound values follow the order of the
    // select's two marks: date, then number.
    if (!number || !OpenListModel(m_list, ListSelect, {m_listed.value(0).toString(), seq}, ListTitles))
        m_list->clear();
}

// Clicking a checkable button that is already down releases it before clicked arrives; setting all
// three here presses the chosen one again and releases the others.
void TFEM5023_F::setMode(int mode) {
    EditMode = quint8(mode);
    for (int i = 0; i < 3; ++i)
        m_mode[i]->setChecked(i + 1 == mode);
}

// The inputs are left as they are, so values brought in by TFEM5022_F survive the choice of a
// mode. The date and number they hold at this moment become the list's key; typing another number
// later does not re-read the list until a mode button is clicked again.
void TFEM5023_F::spAPPENDClick(int mode) {
    setMode(mode);
    m_save->setEnabled(true);
    m_listed = {m_date->maskText().trimmed(), m_seq->text().trimmed()};
    openList();
    m_code->setFocus();
}

// The code changed: in a mode the stored log (or nothing) fills the inputs and the memos; with
// no mode its job's date, number, equipment, department, amount and content. A code that names
// no log empties them, except while adding, where what is typed for the new log stays. One
// select reads the log, its names and whether it exists.
void TFEM5023_F::ME_ASDET_CDChange() {
    const QString code = m_code->text().trimmed();
    QSqlQuery q = DM->newQuery();
    // A blank code counts as not found without asking the database.
    const bool found = !code.isEmpty() && DM->OpenQuery(q, LogSelect, {code}) && q.next();
    const QSqlRecord row = found ? q.record() : QSqlRecord();
    // With no mode there is nothing to save. Adding needs a code and a number, whether or not the
    // log exists; updating and deleting need a stored log.
    switch (EditMode) {
    case 0:
        m_save->setEnabled(false);
        break;
    case 1:
        m_save->setEnabled(!code.isEmpty() && !m_seq->text().trimmed().isEmpty());
        break;
    default:
        m_save->setEnabled(found);
        break;
    }
    // While adding, a code that does exist still loads its stored log over what was typed. When
    // fill changes the number or another connected edit, the constructor's connection checks Save
    // again.
    if (found || EditMode != 1)
        fill(found ? &row : nullptr, EditMode != 0);
    // Column 0 of the list is ASDET_CD.
    if (EditMode != 0 && !code.isEmpty())
        LocateRow(m_grid, 0, code);
    // The photos follow the log itself, even where another log shares its date and number.
    m_photoCode->clear();
    MakePhotoCode();
}

// Calls the handler directly, so the log is read again even when the code's text is unchanged and
// textChanged would not fire. With no mode it does nothing.
void TFEM5023_F::LoadDetailLog() {
    if (EditMode == 0)
        return;
    ME_ASDET_CDChange();
    m_code->setFocus();
}

// A null row empties the inputs. Columns are read by name, and a name the record lacks gives empty
// text rather than a failure, so LogSelect and ListSelect must both supply each column used here.
// With memos false the two memos keep their text.
void TFEM5023_F::fill(const QSqlRecord* row, bool memos) {
    auto value = [row](const char* column) {
        return row ? row->value(QString::fromLatin1(column)).toString() : QString();
    };
    m_date->setMaskText(value("AS_DATE"));
    m_seq->setText(value("AS_SEQ"));
    m_equipment->setText(value("FEQ_CODE"));
    m_part->setText(value("PART_CD"));
    // Written with every digit it holds; saved as stored while it is not retyped.
    ShownFigure::show(m_amount, row ? row->value(u"AS_AMT"_s) : QVariant());
    m_memo->setText(value("AS_MEMO"));
    if (!memos)
        return;
    m_work->setPlainText(value("DETWK"));
    m_remark->setPlainText(value("PECMATE"));
}

void TFEM5023_F::DBGrid1DblClick() {
    const QModelIndex cur = m_grid->currentIndex();
    if (EditMode == 0 || !cur.isValid())
        return;
    const QSqlRecord row = m_list->record(cur.row());
    // Blocked until the method ends, so ME_ASDET_CDChange does not run and query the log again.
    // The steps it would have done, such as Save and the photo code, are therefore done here.
    const QSignalBlocker quiet(m_code); // the row itself fills the inputs
    m_code->setText(row.value(u"ASDET_CD"_s).toString());
    fill(&row, true);
    // While adding, Save is left to the constructor's connection: the number and the other edits
    // are not blocked, so it runs as fill changes them.
    if (EditMode != 1)
        m_save->setEnabled(true);
    // The job's materials and photos follow; the print tab is set to the log.
    LoadMaterials();
    m_photoCode->clear();
    MakePhotoCode();
    WritePictureFiles();
    m_pCode->setText(m_code->text());
    m_pDate->setMaskText(m_date->maskText());
    m_code->setFocus();
}

// The code goes first. If it held text, ME_ASDET_CDChange runs with a blank code and, unless
// adding, fill empties the date as well; this method does not clear the date itself, so while
// adding it stays. The clears that follow cover what that handler leaves: the typed values while
// adding, and the memos when no mode is chosen.
void TFEM5023_F::ClearInputs() {
    for (QLineEdit* e : {m_code, m_seq, m_equipment, m_part, m_amount, m_memo})
        e->clear();
    m_work->clear();
    m_remark->clear();
    // The comma makes both calls the loop's body, so the shown picture and its kept bytes are
    // dropped together for each of the two photos.
    for (int i = 0; i < 2; ++i) // nothing is deleted: the screen only stops showing them
        setPhoto(i, QImage()), m_photoBytes[i].clear();
}

// The mode, the listed rows and their key stay as they were; only the inputs and photos are
// emptied.
void TFEM5023_F::BtnINITClick() {
    ClearInputs();
    m_code->setFocus();
}

void TFEM5023_F::BtnCLOSEClick() {
    Screens::closeScreen(this);
}

void TFEM5023_F::SP_ASDET_CDClick() {
    LookupDialog::open(u"TDETAL_CD_F"_s, 0);
}

bool TFEM5023_F::eventFilter(QObject* watched, QEvent* event) {
    // Typing an equipment code before a mode is chosen.
    const auto* key = static_cast<QKeyEvent*>(event);
    // The event type must be tested before key is read, since the cast above is made for events of
    // other kinds too. Keys without text, such as the arrows, pass, and so do Return, Enter and
    // Tab, so the user can still move through the edit. Text set by code sends no key press and is
    // not stopped.
    if (watched == m_equipment && event->type() == QEvent::KeyPress && EditMode == 0 &&
        !key->text().isEmpty() && key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter &&
        key->key() != Qt::Key_Tab) {
        Dialogs::message(u"먼저 추가,수정,삭제버튼중 하나를 선택하세요!"_s, u"알림"_s,
                         Dialogs::Icon::Information);
        m_code->setFocus();
        // Swallows the key, so the character does not reach the edit.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
