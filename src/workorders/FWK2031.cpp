#include "workorders/FWK2031.h"
#include "workorders/FWK20311.h"
#include "common/GridModel.h"
#include "common/LookupDialog.h"
#include "common/MaskEdit.h"
#include "common/Screens.h"
#include "common/Session.h"
#include "core/DM.h"
#include "core/SqlRoutines.h"
#include "platform/Dialogs.h"
#include "platform/NumberFormat.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMarginsF>
#include <QPalette>
#include <QPrinter>
#include <QRadioButton>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTime>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const Screens::Registrar<TFWK2031_F> registrar;

const CallerSlots::Registrar callers(u"TRPI_CODE_F"_s, {{2, u"TFWK2031_F"_s, u"ED_RPI_CODE"_s, u"BTN_NEXT"_s},
                                                      {3, u"TFWK2031_F"_s, u"ED_QRPI_CODE"_s, {}},
                                                      {4, u"TFWK2031_F"_s, u"ED_PRPI_CODE"_s, {}}});

constexpr int VisibleColumns = 12;
const QStringList BuiltInCategories{u"점검관리"_s, u"민원접수"_s, u"작업지시"_s,
                                    u"작업계획"_s, u"사전발굴"_s, u"기타작업"_s};

template <class W> W* named(W* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

QLineEdit* lineEdit(const char* name, int maxLength, bool upper = true) {
    auto* e = named(new QLineEdit, name);
    e->setMaxLength(maxLength);
    if (upper)
        Look::typeUpperCase(e);
    e->setInputMethodHints(Qt::ImhPreferLatin); // codes and numbers; the Korean inputs say otherwise
    return e;
}

QComboBox* comboBox(const char* name, int maxLength, const QStringList& items = {}) {
    auto* c = named(new QComboBox, name);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->lineEdit()->setMaxLength(maxLength);
    Look::typeUpperCase(c->lineEdit());
    c->addItems(items);
    c->setCurrentIndex(-1);
    return c;
}

QToolButton* toolButton(const char* name, const QString& text) {
    auto* b = named(new QToolButton, name);
    b->setText(text);
    b->setMinimumSize(70, 34);
    return b;
}

// Adds each row's first column to the combo boxes once, ignoring letter case; false when the
// statement gave no row (the lists then keep what they hold).
bool fillCombos(const QString& sql, const QList<QComboBox*>& combos) {
    QSqlQuery q = DM->newQuery();
    if (!DM->OpenQuery(q, sql) || !q.next())
        return false;
    for (QComboBox* c : combos)
        c->clear();
    do {
        const QString v = q.value(0).toString().trimmed();
        for (QComboBox* c : combos)
            if (c->findText(v, Qt::MatchFixedString) < 0)
                c->addItem(v);
    } while (q.next());
    for (QComboBox* c : combos)
        c->setCurrentIndex(-1);
    return true;
}

// A titled group of radio buttons, the first checked; the print tab lays them in two columns.
QButtonGroup* radioBox(QObject* owner, const char* name, const QString& title, const QStringList& items,
                       int columns, QGroupBox** box) {
    *box = named(new QGroupBox(title), name);
    auto* grid = new QGridLayout(*box);
    auto* group = new QButtonGroup(owner);
    const int perColumn = (int(items.size()) + columns - 1) / columns;
    for (int i = 0; i < items.size(); ++i) {
        auto* r = new QRadioButton(items.at(i));
        grid->addWidget(r, i % perColumn, i / perColumn);
        group->addButton(r, i);
    }
    group->button(0)->setChecked(true);
    return group;
}

const QStringList SortItems{u"접수일자"_s, u"장비코드"_s, u"접수코드"_s, u"접수구분"_s};
const char* const SortColumns[] = {"A.ACCP_DATE, A.ACCP_SEQ", "A.FEQ_CODE", "A.RPI_CODE", "A.ACCP_NM"};

// The query grid: its title, width and the day list's column it shows.
struct GridColumnDecl {
    const char* title;
    int width;
};
const GridColumnDecl QueryColumns[VisibleColumns] = {
    {"접수일자", 90}, {"순번", 50},      {"장비코드", 150}, {"접수시간", 80}, {"접수부서", 110}, {"접수구분", 80},
    {"전화/내선", 100}, {"담당자", 60}, {"접수내용", 270}, {"처리구분", 80}, {"변경일시", 160}, {"변경자ID", 80}};

QLabel* titlePanel(const QString& text) {
    auto* title = new QLabel(text);
    title->setStyleSheet(u"font-size: 24px; font-weight: bold; color: yellow; background: navy; padding: 4px"_s);
    return title;
}

QString today() { return QDate::currentDate().toString(u"yyyy-MM-dd"_s); }

// The columns a reception writes besides its key, the controls that hold them, and what a new
// order gets in place of the control (it starts unprocessed with the placeholder codes); an
// update writes every control back as loaded or edited.
struct Binding {
    const char* column;
    const char* control;
    const char* newValue = nullptr;
};
const Binding Bindings[] = {
    {"ACCP_DT", "ME_ACCP_DT"},          {"RPI_CODE", "ED_RPI_CODE"},   {"ACCP_NM", "CB_ACCP_NM"},
    {"USER_ID", "ED_USER_ID"},          {"ACCP_MEMO", "ED_ACCP_MEMO"}, {"PART_CD", "ED_PART_CD", "PART-0"},
    {"EQJOB_CD", "ED_EQJOB_CD", "EQJOB-0"}, {"PROC_ID", "ED_PROC_ID"}, {"PROC_MEMO", "CB_PROC_MEMO"},
    {"DLY_CODE", "ED_DLY_CODE", "DLY-0"}, {"END_DT", "ME_END_DT"},     {"REQ_DT", "ED_REQ_DT"},
    {"PROC_NM", "CB_PROC_NM", "미처리"}, {"FEQ_CODE", "CB_FEQ_CODE"}};

QString controlText(const QWidget* w) {
    if (auto* m = qobject_cast<const MaskEdit*>(w))
        return m->maskText().trimmed();
    if (auto* c = qobject_cast<const QComboBox*>(w))
        return c->currentText().trimmed();
    return qobject_cast<const QLineEdit*>(w)->text().trimmed();
}

void setControlText(QWidget* w, const QString& text) {
    if (auto* m = qobject_cast<MaskEdit*>(w))
        m->setMaskText(text);
    else if (auto* c = qobject_cast<QComboBox*>(w))
        c->setEditText(text);
    else
        qobject_cast<QLineEdit*>(w)->setText(text);
}

} // namespace

TFWK2031_F::TFWK2031_F() {
    setWindowTitle(u"작업 접수등록 프로그램"_s);
    setMinimumSize(Look::MinWidth, Look::MinHeight);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Look::ScreenBack);
    setPalette(pal);

    m_rows = named(new QSqlQueryModel(this), "QR_WK_INOUT");
    m_queryRows = named(new QSqlQueryModel(this), "QR_WK_INOUT1");
    m_pages = named(new QTabWidget(this), "PageControl1");
    m_pages->setTabPosition(QTabWidget::South);
    m_pages->addTab(buildInputTab(), u"입력"_s);
    m_pages->addTab(buildFilterTab(false), u"조회"_s);
    m_pages->addTab(buildFilterTab(true), u"인쇄"_s);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(m_pages);

    m_timer = named(new QTimer(this), "Timer1");
    connect(m_timer, &QTimer::timeout, this, &TFWK2031_F::Timer1Timer);
    m_timer->start(1000);

    // Every input of the three tabs runs the change handler, typed or set by code.
    for (QLineEdit* e : findChildren<QLineEdit*>())
        connect(e, &QLineEdit::textChanged, this, [this, e] { ME_ACCP_DATEChange(e); });
    for (QComboBox* c : findChildren<QComboBox*>())
        c->lineEdit()->disconnect(this); // a combo's edit reports as the combo
    for (QComboBox* c : findChildren<QComboBox*>())
        connect(c, &QComboBox::currentTextChanged, this, [this, c] { ME_ACCP_DATEChange(c); });
    for (QWidget* w : m_inputTab->findChildren<QWidget*>())
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w))
            w->installEventFilter(this);
    Look::applyInputHabits(this);

    // FormCreate.
    setWindowState(windowState() | Qt::WindowMaximized);
    m_pages->setCurrentIndex(0);
    EditMode = 0;
    for (const char* name : {"ME_QACCP_DATE1", "ME_QACCP_DATE2", "ME_PACCP_DATE1", "ME_PACCP_DATE2"})
        findChild<MaskEdit*>(QString::fromLatin1(name))->setMaskText(today());
    m_stId->setText(Session::operatorId());
    Timer1Timer();
    ClearInputs();
    fillLists();
    m_date->setFocus();
}

TFWK2031_F::~TFWK2031_F() = default;

QWidget* TFWK2031_F::buildInputTab() {
    m_inputTab = new QWidget;
    auto* outer = new QVBoxLayout(m_inputTab);
    auto* bar = new QHBoxLayout;
    auto* title = new QLabel(u"작업 접수등록"_s);
    title->setStyleSheet(u"font-size: 24px; font-weight: bold; color: yellow; background: navy; padding: 4px"_s);
    bar->addWidget(title);
    auto* modes = new QButtonGroup(this);
    static const char* const modeNames[3] = {"spAPPEND", "spUPDATE", "spDELETE"};
    const QString modeTexts[3] = {u"추가"_s, u"수정"_s, u"삭제"_s};
    for (int i = 0; i < 3; ++i) {
        m_mode[i] = toolButton(modeNames[i], modeTexts[i]);
        m_mode[i]->setCheckable(true);
        modes->addButton(m_mode[i], i + 1);
        connect(m_mode[i], &QToolButton::clicked, this, [this, i] { spAPPENDClick(i + 1); });
        bar->addWidget(m_mode[i]);
    }
    bar->addStretch();
    m_save = toolButton("BtnSAVE", u"저장"_s);
    m_save->setEnabled(false);
    connect(m_save, &QToolButton::clicked, this, &TFWK2031_F::BtnSAVEClick);
    auto* init = toolButton("BtnINIT", u"초기화"_s);
    connect(init, &QToolButton::clicked, this, &TFWK2031_F::BtnINITClick);
    auto* close = toolButton("BtnCLOSE1", u"종료"_s);
    connect(close, &QToolButton::clicked, this, &TFWK2031_F::BtnCLOSE1Click);
    for (QToolButton* b : {m_save, init, close})
        bar->addWidget(b);
    outer->addLayout(bar);

    auto* panel = new QWidget;
    auto* form = new QFormLayout(panel);
    m_date = named(new MaskEdit(MaskEdit::Date), "ME_ACCP_DATE");
    m_seq = lineEdit("ED_ACCP_SEQ", 10);
    m_seq->setEnabled(false);
    m_time = named(new MaskEdit(MaskEdit::Time), "ME_ACCP_DT");
    m_rpi = lineEdit("ED_RPI_CODE", 20);
    m_rpiName = named(new QLabel, "St_RPI_NM");
    auto* lookup = toolButton("SB_RPI_CODE", u"…"_s);
    lookup->setMinimumSize(30, 30);
    connect(lookup, &QToolButton::clicked, this, &TFWK2031_F::SB_RPI_CODEClick);
    auto* next = toolButton("BTN_NEXT", u"커셔이동"_s);
    connect(next, &QToolButton::clicked, this, &TFWK2031_F::BTN_NEXTClick);
    m_tel = lineEdit("ED_TEL_NO", 20);
    m_category = comboBox("CB_ACCP_NM", 20, BuiltInCategories);
    m_user = lineEdit("ED_USER_ID", 20);
    m_memo = lineEdit("ED_ACCP_MEMO", 100);
    for (QLineEdit* e : {m_user, m_memo})
        e->setInputMethodHints(Qt::ImhNone);
    m_equipment = comboBox("CB_FEQ_CODE", 20);
    auto* rpiRow = new QHBoxLayout;
    rpiRow->addWidget(m_rpi);
    rpiRow->addWidget(lookup);
    rpiRow->addWidget(m_rpiName, 1);
    rpiRow->addWidget(next);
    form->addRow(u"접수일자"_s, m_date);
    form->addRow(u"순번"_s, m_seq);
    form->addRow(u"접수시간"_s, m_time);
    form->addRow(u"접수코드"_s, rpiRow);
    form->addRow(u"전화/내선"_s, m_tel);
    form->addRow(u"접수구분"_s, m_category);
    form->addRow(u"담당자"_s, m_user);
    form->addRow(u"접수내용"_s, m_memo);
    form->addRow(u"장비코드"_s, m_equipment);

    // The processing columns of a loaded row, carried through an update unchanged.
    m_partCd = lineEdit("ED_PART_CD", 20);
    m_eqjobCd = lineEdit("ED_EQJOB_CD", 20);
    m_procId = lineEdit("ED_PROC_ID", 20);
    m_procMemo = comboBox("CB_PROC_MEMO", 200);
    m_dlyCode = lineEdit("ED_DLY_CODE", 20);
    m_endDt = named(new MaskEdit(MaskEdit::DateTime), "ME_END_DT");
    m_reqDt = lineEdit("ED_REQ_DT", 20);
    m_procNm = comboBox("CB_PROC_NM", 20);
    m_stDt = named(new QLabel, "ST_CHN_DT");
    m_stId = named(new QLabel, "ST_CHN_ID");
    for (QWidget* w : std::initializer_list<QWidget*>{m_partCd, m_eqjobCd, m_procId, m_procMemo, m_dlyCode, m_endDt,
                                                      m_reqDt, m_procNm, m_stDt, m_stId}) {
        w->setParent(panel);
        w->setEnabled(false);
        w->hide();
    }

    m_grid = named(new QTableView, "DBGrid1");
    m_grid->setModel(m_rows);
    Look::setupGrid(m_grid);
    m_grid->setStyleSheet(u"QTableView { selection-background-color: red; }"_s);
    connect(m_grid, &QTableView::doubleClicked, this, &TFWK2031_F::DBGrid1DblClick);
    connect(m_rows, &QAbstractItemModel::modelReset, this, &TFWK2031_F::DS_WK_INOUTDataChange);
    auto* countRow = new QHBoxLayout;
    countRow->addWidget(new QLabel(u"등록건수:"_s));
    m_count = named(new QLabel, "Lb_DnKunSu");
    countRow->addWidget(m_count, 1);

    auto* right = new QVBoxLayout;
    right->addWidget(m_grid, 1);
    right->addLayout(countRow);
    auto* body = new QHBoxLayout;
    body->addWidget(panel, 1);
    body->addLayout(right, 3);
    outer->addLayout(body, 1);
    return m_inputTab;
}

// The query and print tabs: a date range, the department, category and equipment filters and
// the sort; the query lists into a string grid, the print into the list report.
QWidget* TFWK2031_F::buildFilterTab(bool print) {
    const int tab = print ? 1 : 0;
    auto* page = new QWidget;
    auto* outer = new QVBoxLayout(page);
    auto* bar = new QHBoxLayout;
    bar->addWidget(titlePanel(print ? u"작업 접수등록 인쇄"_s : u"작업 접수등록 조회"_s));
    bar->addStretch();
    outer->addLayout(bar);

    auto* filters = print ? static_cast<QWidget*>(new QGroupBox(u"인쇄 조건 설정"_s)) : new QWidget;
    filters->setObjectName(print ? u"GroupBox1"_s : u"Panel_Query"_s);
    auto* form = new QFormLayout(filters);
    auto* from = named(new MaskEdit(MaskEdit::Date), print ? "ME_PACCP_DATE1" : "ME_QACCP_DATE1");
    auto* to = named(new MaskEdit(MaskEdit::Date), print ? "ME_PACCP_DATE2" : "ME_QACCP_DATE2");
    auto* dates = new QHBoxLayout;
    dates->addWidget(from);
    dates->addWidget(new QLabel(u"~"_s));
    dates->addWidget(to);
    form->addRow(u"접수일자"_s, dates);
    auto* code = lineEdit(print ? "ED_PRPI_CODE" : "ED_QRPI_CODE", 30);
    auto* lookup = toolButton(print ? "SB_PRPI_CODE" : "SB_QRPI_CD", u"…"_s);
    lookup->setMinimumSize(30, 30);
    connect(lookup, &QToolButton::clicked, this, [print] { LookupDialog::open(u"TRPI_CODE_F"_s, print ? 4 : 3); });
    auto* name = named(new QLabel, print ? "St_PRPI_NM" : "ST_QRPI_NM");
    auto* codeRow = new QHBoxLayout;
    codeRow->addWidget(code);
    codeRow->addWidget(lookup);
    codeRow->addWidget(name, 1);
    form->addRow(u"접수코드"_s, codeRow);
    form->addRow(u"접수구분"_s, comboBox(print ? "CB_PACCP_NM" : "CB_QACCP_NM", 20, BuiltInCategories));
    form->addRow(u"장비코드"_s, comboBox(print ? "CB_PFEQ_CODE" : "CB_QFEQ_CODE", 20));
    QGroupBox* box = nullptr;
    m_sortItem[tab] = radioBox(this, print ? "RG_SORTITEM1" : "RG_SORTITEM", u"정렬항목"_s, SortItems, print ? 2 : 1, &box);
    form->addRow(box);
    m_sortType[tab] = radioBox(this, print ? "RG_SORTTYPE1" : "RG_SORTTYPE", u"정렬방법"_s,
                               {u"오름차순"_s, u"내림차순"_s}, print ? 2 : 1, &box);
    form->addRow(box);

    if (print) {
        auto* buttons = new QHBoxLayout;
        auto* printBtn = toolButton("BtnPRINT1", u"인쇄"_s);
        connect(printBtn, &QToolButton::clicked, this, [this] { BtnPRINT1Click(false); });
        auto* preview = toolButton("BtnPREVIEW1", u"미리보기"_s);
        connect(preview, &QToolButton::clicked, this, [this] { BtnPRINT1Click(true); });
        auto* setup = toolButton("BtnSETUP1", u"셋업"_s);
        connect(setup, &QToolButton::clicked, this, &TFWK2031_F::BtnSETUP1Click);
        auto* close = toolButton("BtnCLOSE3", u"종료"_s);
        connect(close, &QToolButton::clicked, this, &TFWK2031_F::BtnCLOSE1Click);
        for (QToolButton* b : {printBtn, preview, setup, close})
            buttons->addWidget(b);
        form->addRow(buttons);
        // The conditions box stays centred in the tab.
        auto* centre = new QHBoxLayout;
        centre->addStretch();
        centre->addWidget(filters);
        centre->addStretch();
        outer->addStretch();
        outer->addLayout(centre);
        outer->addStretch();
        return page;
    }

    auto* ok = toolButton("btnOk", u"확인"_s);
    connect(ok, &QToolButton::clicked, this, &TFWK2031_F::btnOkClick);
    m_excel = toolButton("Btn_Excel", u"엑셀"_s);
    m_excel->setEnabled(false);
    connect(m_excel, &QToolButton::clicked, this, &TFWK2031_F::Btn_ExcelClick);
    auto* close = toolButton("BtnCLOSE2", u"종료"_s);
    connect(close, &QToolButton::clicked, this, &TFWK2031_F::BtnCLOSE1Click);
    for (QToolButton* b : {ok, m_excel, close})
        bar->addWidget(b);

    // "셀정열": the captions name the side opposite to where the text goes.
    auto* alignBox = new QGroupBox(u"셀정열:"_s);
    auto* alignRow = new QHBoxLayout(alignBox);
    m_align = new QButtonGroup(this);
    const char* const alignNames[3] = {"RB1_Left", "RB1_Center", "RB1_Right"};
    const QString alignTexts[3] = {u"오른쪽"_s, u"중앙"_s, u"왼쪽"_s};
    for (int i = 0; i < 3; ++i) {
        auto* r = named(new QRadioButton(alignTexts[i]), alignNames[i]);
        m_align->addButton(r, i);
        alignRow->addWidget(r);
    }
    m_align->button(1)->setChecked(true);
    connect(m_align, &QButtonGroup::idClicked, this, [this](int id) { AlignStringGrid(m_stringGrid, id); });
    form->addRow(alignBox);
    m_queryCount = named(new QLabel, "Lb_JoKunSu");
    form->addRow(u"조회건수:"_s, m_queryCount);

    m_stringGrid = named(new QTableWidget(1, VisibleColumns), "StringGrid1");
    QStringList titles;
    for (const GridColumnDecl& c : QueryColumns)
        titles << QString::fromUtf8(c.title);
    m_stringGrid->setHorizontalHeaderLabels(titles);
    Look::setupGrid(m_stringGrid);
    for (int i = 0; i < VisibleColumns; ++i)
        m_stringGrid->setColumnWidth(i, QueryColumns[i].width);
    m_stringGrid->verticalHeader()->setDefaultSectionSize(20);
    QPalette pal = m_stringGrid->palette();
    pal.setColor(QPalette::Base, palette().color(QPalette::Button));
    m_stringGrid->setPalette(pal);

    auto* body = new QHBoxLayout;
    body->addWidget(filters, 1);
    body->addWidget(m_stringGrid, 3);
    outer->addLayout(body, 1);
    return page;
}

// The equipment codes of the register, the reception categories of their master and the
// categories the work orders use; a list whose source is empty keeps its built-in items.
void TFWK2031_F::fillLists() {
    auto combo = [this](const char* name) { return findChild<QComboBox*>(QString::fromLatin1(name)); };
    fillCombos(u"SELECT FEQ_CODE FROM TF_EQM_STD"_s, {m_equipment, combo("CB_QFEQ_CODE"), combo("CB_PFEQ_CODE")});
    fillCombos(u"SELECT DISTINCT ACCP_NM FROM TF_ACCP_NM"_s, {m_category});
    fillCombos(u"SELECT DISTINCT ACCP_NM FROM TF_WK_INOUT WHERE ACCP_NM IS NOT NULL"_s,
               {combo("CB_QACCP_NM"), combo("CB_PACCP_NM")});
}

void TFWK2031_F::ClearInputs() {
    for (QLineEdit* e : findChildren<QLineEdit*>()) {
        const QString name = e->objectName();
        // The date edits keep their day; a combo's own edit is emptied with the combo.
        if (name.startsWith(u"ME_"_s) && qobject_cast<MaskEdit*>(e)->kind() == MaskEdit::Date)
            continue;
        e->clear();
    }
    for (QComboBox* c : findChildren<QComboBox*>()) {
        c->setCurrentIndex(-1);
        c->setEditText({});
    }
    for (const char* name : {"St_RPI_NM", "ST_QRPI_NM", "St_PRPI_NM", "Lb_DnKunSu"})
        findChild<QLabel*>(QString::fromLatin1(name))->clear();
    m_loadedDay = {};
    m_loadedSeq = 0;
}

bool TFWK2031_F::LoadNextSeqNo() { return ::LoadNextSeqNo(m_rows, WorkOrderDayList(), m_date, m_seq); }

void TFWK2031_F::spAPPENDClick(int mode) {
    EditMode = static_cast<quint8>(mode);
    m_mode[mode - 1]->setChecked(true);
    ClearInputs();
    LoadNextSeqNo();
    if (m_date->isBlank())
        m_date->setMaskText(today()); // loads the day
    ME_ACCP_DATEChange(m_rpi);
    m_date->setFocus();
}

void TFWK2031_F::ME_ACCP_DATEChange(QObject* changed) {
    m_save->setEnabled(EditMode != 0 && !m_rpi->text().trimmed().isEmpty());
    if (changed == m_date) {
        if (m_date->maskText().trimmed().size() == 10) {
            ClearInputs();
            LoadNextSeqNo();
        }
        return;
    }
    const QString name = changed->objectName();
    auto lookupName = [](const QLineEdit* code, const char* column) {
        return LookupValue(u"TF_REPIPT"_s, 1, {{SqlText, u"RPI_CODE"_s, code->text().trimmed()}},
                           QString::fromLatin1(column));
    };
    if (changed == m_rpi) {
        m_rpiName->setText(lookupName(m_rpi, "RPI_NM"));
        m_tel->setText(lookupName(m_rpi, "TEL_NO"));
    } else if (name == u"ED_QRPI_CODE"_s || name == u"ED_PRPI_CODE"_s) {
        const char* label = name == u"ED_QRPI_CODE"_s ? "ST_QRPI_NM" : "St_PRPI_NM";
        findChild<QLabel*>(QString::fromLatin1(label))->setText(lookupName(qobject_cast<QLineEdit*>(changed), "RPI_NM"));
    }
}

QString TFWK2031_F::rowText(int row, const char* column) const {
    return m_rows->record(row).value(QString::fromLatin1(column)).toString();
}

void TFWK2031_F::DBGrid1DblClick() {
    if (EditMode != 2 && EditMode != 3)
        return;
    const int row = m_grid->currentIndex().row();
    if (row < 0)
        return;
    // Only a row of the typed day is loaded: the update and delete address that day.
    const QDate day = m_rows->record(row).value(u"ACCP_DATE"_s).toDate();
    if (day != m_date->date()) {
        LoadNextSeqNo();
        return;
    }
    m_seq->setText(rowText(row, "ACCP_SEQ"));
    for (const Binding& b : Bindings) {
        QWidget* control = findChild<QWidget*>(QString::fromLatin1(b.control));
        const QVariant value = m_rows->record(row).value(QString::fromLatin1(b.column));
        setControlText(control, control == m_reqDt ? NumberFormat::format(u"#,###0.00"_s, value) : value.toString());
    }
    m_loadedDay = day;
    m_loadedSeq = m_seq->text().toInt();
    m_date->setFocus();
}

// The checks before a save, each with its box; gives the day and the sequence to write.
bool TFWK2031_F::checkSave(QDate* day, int* seq) {
    auto refuse = [](const QString& text, const QString& caption, QWidget* focus) {
        Dialogs::message(text, caption, Dialogs::Icon::Information);
        if (focus)
            focus->setFocus();
        return false;
    };
    *day = m_date->date();
    if (!day->isValid()) {
        m_date->clear();
        return refuse(u"접수 일자를 정확하게 지정후 작업하세요..."_s, u"A/S일자 점검"_s, m_date);
    }
    // A partly typed or impossible time is no time either.
    if (!QTime::fromString(m_time->maskText(), u"HH:mm"_s).isValid())
        return refuse(u"접수시간을 지정후 작업하시요..."_s, u"접수시간 점검"_s, m_time);
    if (m_rpi->text().trimmed().isEmpty())
        return refuse(u"접수부서 코드를 지정후 작업하시요..."_s, u"부서 코드 점검"_s, m_rpi);
    // An update or delete needs a row loaded from the day list: the proposed next number in the
    // sequence edit names no order.
    if (EditMode != 1 && (m_loadedSeq <= 0 || m_loadedDay != *day))
        return refuse(u"화면 아래쪽에서 자료를 가져온후 작업하세요..."_s, u"관리번호 점검"_s, m_grid);
    if (!IsDecimalText(NumericText(m_reqDt->text())))
        return refuse(u"소요시간을 정확하게 입력하세요."_s, u"소요시간 점검"_s, nullptr);
    *seq = EditMode == 1 ? m_seq->text().toInt() : m_loadedSeq;
    if (EditMode == 1 && *seq <= 0)
        *seq = int(NextSeqNo(WorkOrderDayList(), *day));
    if (EditMode == 3 && !Dialogs::askYesNo(u"정말 삭제 하시겠습니까?"_s, u"삭제확인"_s))
        return false;
    return true;
}

void TFWK2031_F::BtnSAVEClick() {
    if (EditMode == 0)
        return;
    QDate day;
    int seq = 0;
    if (!checkSave(&day, &seq))
        return;
    const QString date = day.toString(u"yyyy-MM-dd"_s);
    const bool adding = EditMode == 1;
    QStringList columns;
    QVariantList values;
    for (const Binding& b : Bindings) {
        columns << QString::fromLatin1(b.column);
        const QString text = controlText(findChild<QWidget*>(QString::fromLatin1(b.control)));
        if (adding && b.newValue)
            values << QString::fromUtf8(b.newValue);
        else
            values << (qstrcmp(b.column, "REQ_DT") == 0 ? NumericText(text) : text);
    }
    columns << u"CHN_DT"_s << u"CHN_ID"_s << u"ACCP_YEAR"_s << u"ACCP_MONTH"_s << u"ACCP_DAY"_s;
    values << m_stDt->text() << m_stId->text() << date.mid(0, 4) << date.mid(5, 2) << date.mid(8, 2);
    QString sql;
    QVariantList binds;
    switch (EditMode) {
    case 1:
        sql = u"INSERT INTO TF_WK_INOUT (ACCP_DATE, ACCP_SEQ, "_s + columns.join(u", "_s) + u") VALUES (?, ?"_s +
              QString(u", ?"_s).repeated(columns.size()) + u")"_s;
        binds = QVariantList{day, seq} + values;
        break;
    case 2:
        sql = u"UPDATE TF_WK_INOUT SET "_s + columns.join(u" = ?, "_s) + u" = ? WHERE ACCP_DATE = ? AND ACCP_SEQ = ?"_s;
        binds = values + QVariantList{day, seq};
        break;
    default:
        sql = u"DELETE FROM TF_WK_INOUT WHERE ACCP_DATE = ? AND ACCP_SEQ = ?"_s;
        binds = {day, seq};
        break;
    }
    QSqlQuery q = DM->newQuery();
    if (!DM->ExecQuery(q, sql, binds)) {
        Dialogs::message(u"작업 접수 자료를 저장하지 못했습니다.\n"_s + DM->lastError(), u"저장중 오류"_s,
                         Dialogs::Icon::Information);
        return;
    }
    // The loaded order is gone (deleted meanwhile elsewhere): say so and keep what was typed.
    if (!adding && q.numRowsAffected() == 0) {
        Dialogs::message(u"작업 접수 자료가 없어 저장하지 못했습니다. 화면 아래쪽에서 자료를 다시 가져온후 작업하세요..."_s,
                         u"저장중 오류"_s, Dialogs::Icon::Information);
        return;
    }
    ClearInputs();
    LoadNextSeqNo();
    m_date->setFocus();
}

void TFWK2031_F::BtnINITClick() {
    ClearInputs();
    LoadNextSeqNo();
    m_date->setFocus();
}

void TFWK2031_F::SB_RPI_CODEClick() { LookupDialog::open(u"TRPI_CODE_F"_s, 2); }

void TFWK2031_F::BTN_NEXTClick() {
    const int n = m_rows->rowCount();
    if (n == 0)
        return;
    for (int r = 0; r < n; ++r) {
        if (rowText(r, "RPI_CODE") == m_rpi->text()) {
            m_grid->selectRow(r);
            Dialogs::message(u"마우스 커셔가 있는 항목을 더블 클릭하면 데이터가 입력창으로 이동됩니다."_s, u"알림"_s,
                             Dialogs::Icon::Information);
            return;
        }
    }
    m_grid->selectRow(n - 1);
}

void TFWK2031_F::BtnCLOSE1Click() { Screens::closeScreen(this); }

void TFWK2031_F::Timer1Timer() { m_stDt->setText(Session::changeTime()); }

void TFWK2031_F::DS_WK_INOUTDataChange() {
    m_count->setText(Look::CountText(m_rows->rowCount()));
    for (int c = VisibleColumns; c < m_rows->columnCount(); ++c)
        m_grid->setColumnHidden(c, true);
}

bool TFWK2031_F::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn && watched == m_date && EditMode != 0 && m_date->isBlank()) {
        m_date->setMaskText(today());
    } else if (event->type() == QEvent::KeyPress && EditMode == 0) {
        // Typing before a mode is chosen.
        const auto* k = static_cast<QKeyEvent*>(event);
        if (!k->text().isEmpty() && k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter && k->key() != Qt::Key_Tab) {
            Dialogs::message(u"먼저 추가,수정,삭제버튼중 하나를 선택하세요!"_s, u"알림"_s, Dialogs::Icon::Information);
            m_date->setFocus();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TFWK2031_F::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    for (QWidget* w : m_pages->findChildren<QWidget*>())
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w))
            if (w->isVisible() && !qobject_cast<QComboBox*>(w->parentWidget()))
                Look::RoundControlCorners(w, 10);
}

// ---- query and print tabs -----------------------------------------------------------------

bool TFWK2031_F::listStatement(bool print, QString* sql, QVariantList* binds) {
    auto input = [this, print](const char* query, const char* printed) {
        return findChild<QWidget*>(QString::fromLatin1(print ? printed : query));
    };
    auto* from = qobject_cast<MaskEdit*>(input("ME_QACCP_DATE1", "ME_PACCP_DATE1"));
    auto* to = qobject_cast<MaskEdit*>(input("ME_QACCP_DATE2", "ME_PACCP_DATE2"));
    const QDate start = from->date();
    const QDate end = to->date();
    if (!start.isValid() || !end.isValid()) {
        QApplication::beep();
        Dialogs::message(u"작업접수 일자가 잘못 되었습니다. 시작 ~ 종료 일자를 정확히 입력 하십시요."_s, u"알림"_s,
                         Dialogs::Icon::Information);
        from->setFocus();
        return false;
    }
    *sql = WorkOrderDayList().select + u" AND A.ACCP_DATE >= ? AND A.ACCP_DATE <= ?"_s;
    *binds = {start, end};
    // The equipment code matches as typed; the department and category anywhere in the value.
    const QString equipment = controlText(input("CB_QFEQ_CODE", "CB_PFEQ_CODE"));
    const QString department = controlText(input("ED_QRPI_CODE", "ED_PRPI_CODE"));
    const QString category = controlText(input("CB_QACCP_NM", "CB_PACCP_NM"));
    if (!equipment.isEmpty()) {
        *sql += u" AND A.FEQ_CODE LIKE ?"_s;
        *binds << equipment;
    }
    if (!department.isEmpty()) {
        *sql += u" AND A.RPI_CODE LIKE ?"_s;
        *binds << u"%"_s + department + u"%"_s;
    }
    if (!category.isEmpty()) {
        *sql += u" AND A.ACCP_NM LIKE ?"_s;
        *binds << u"%"_s + category + u"%"_s;
    }
    // The direction applies to the last sort key: by date, the days stay in order and the
    // numbers within a day follow the choice.
    const int tab = print ? 1 : 0;
    *sql += u" ORDER BY "_s + QString::fromLatin1(SortColumns[qBound(0, m_sortItem[tab]->checkedId(), 3)]) +
            (m_sortType[tab]->checkedId() == 1 ? u" DESC"_s : u" ASC"_s);
    return true;
}

void TFWK2031_F::btnOkClick() {
    QString sql;
    QVariantList binds;
    if (!listStatement(false, &sql, &binds))
        return;
    m_stringGrid->clearContents();
    if (!OpenListModel(m_queryRows, sql, binds, WorkOrderDayList().titles))
        return; // the grid stays emptied, the count as it was
    m_queryCount->setText(Look::CountText(m_queryRows->rowCount()));
    QList<int> columns;
    for (int c = 0; c < VisibleColumns; ++c)
        columns << c;
    FillStringGrid(m_stringGrid, m_queryRows, columns);
    AlignStringGrid(m_stringGrid, m_align->checkedId());
    // No rows: the grid keeps its rows, emptied, and there is nothing new to export.
    m_excel->setEnabled(m_queryRows->rowCount() > 0);
}

ListSpec TFWK2031_F::excelSpec() const {
    auto text = [this](const char* name) { return controlText(findChild<QWidget*>(QString::fromLatin1(name))); };
    ListSpec spec;
    spec.title = u"작업 접수등록 조회 LIST"_s;
    spec.grid = ListGrid::String;
    spec.mediumFrame = true;
    spec.landscape = true;
    // Fixed widths of the sequence, equipment, note and change-time columns; the rest fitted.
    const QHash<int, double> widths{{1, 6}, {2, 18}, {8, 24}, {10, 15}};
    for (int c = 0; c < VisibleColumns; ++c)
        spec.columns << ListColumn{QString::fromUtf8(QueryColumns[c].title), c, QueryColumns[c].width / 8,
                                   Qt::AlignLeft, {}, widths.value(c, 0)};
    spec.sheetTexts = {
        {2, 1, u"조회기간: "_s + text("ME_QACCP_DATE1") + u" ~ "_s + text("ME_QACCP_DATE2"), 14},
        {2, 7, u"장비코드: ("_s + text("CB_QFEQ_CODE") + u")"_s, 14},
        {2, 10, u"조회일자: "_s + today(), 14},
        {3, 1, u"점검부서: ("_s + findChild<QLabel*>(u"ST_QRPI_NM"_s)->text() + u")"_s, 14},
        {3, 4, u"점검구분: ("_s + text("CB_QACCP_NM") + u")"_s, 14},
        {3, 7, u"조회건수: "_s + m_queryCount->text(), 14}};
    spec.sheetMargins = QMarginsF(14, 70, 11.2, 28);
    spec.sheetZoom = 88;
    return spec;
}

void TFWK2031_F::Btn_ExcelClick() {
    ExportListToExcel(excelSpec(), m_stringGrid->model());
    m_excel->setEnabled(false); // until the next query with rows
}

bool TFWK2031_F::printList(ListOutputMode mode, const QString& pdfPath) {
    QString sql;
    QVariantList binds;
    if (!listStatement(true, &sql, &binds))
        return false;
    // The day list shows the printed selection; a row of another day is not loaded from it.
    if (!OpenListModel(m_rows, sql, binds, WorkOrderDayList().titles) || m_rows->rowCount() == 0)
        return false;
    auto text = [this](const char* name) { return controlText(findChild<QWidget*>(QString::fromLatin1(name))); };
    QStringList conditions;
    if (!text("CB_PFEQ_CODE").isEmpty())
        conditions << u"장비코드: "_s + text("CB_PFEQ_CODE");
    conditions << u"접수일자: "_s + text("ME_PACCP_DATE1") + u"부터 "_s + text("ME_PACCP_DATE2") + u" 까지"_s;
    const QString department = findChild<QLabel*>(u"St_PRPI_NM"_s)->text();
    if (!department.isEmpty())
        conditions << u"접수부서: "_s + department;
    if (!text("CB_PACCP_NM").isEmpty())
        conditions << u"접수구분: "_s + text("CB_PACCP_NM");
    return TFWK20311_F::print(m_rows, conditions, mode, pdfPath);
}

void TFWK2031_F::BtnPRINT1Click(bool preview) { printList(preview ? ListOutputMode::Preview : ListOutputMode::Print); }

void TFWK2031_F::BtnSETUP1Click() {
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>();
    Dialogs::printSetup(m_printer.get());
}
