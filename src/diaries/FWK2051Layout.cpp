// The diary screen's controls: the title bar with the modes, the inputs at the left (header,
// work items or linked orders, plan and notes, energy, materials) and the diary list at the right.
#include "common/base/ListModel.h"
#include "common/base/GradRoundBtn.h"
#include "common/lines/LineGrid.h"
#include "common/base/Look.h"
#include "common/base/MaskEdit.h"
#include "common/base/Memo.h"
#include "core/Schema.h"
#include "diaries/DiaryParts.h"
#include "diaries/FWK2051.h"
#include "workorders/WorkOrderParts.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QSplitter>
#include <QSqlQueryModel>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace WorkOrder;

namespace {

// Builds the entry page of the work diary and wires its controls to the handlers of the screen.
// buildEntryPage is the root: it makes the title bar, calls the other builders for the header,
// work items, materials and diary list, and puts their widgets into a splitter. The builders keep
// what later code needs in members and name the controls, so that they can also be found by object
// name. The two lists start as empty models whose column visibility is set on each reset.
// updateSaveState runs last, when the controls exist.
int widthOf(const char* column) { return Schema::columnWidth(u"TF_BSE_DY"_s, QString::fromLatin1(column)); }

// A memo of the diary, bounded by its column.
QPlainTextEdit* memoEdit(const char* name) {
    // The limit is found by comparing the control name with the diary's table of text fields, by
    // content and not by pointer. A name that the table lacks gives a memo without setColumn, so a
    // new memo needs its entry there.
    auto* m = named(new Memo, name);
    for (const Diary::TextField& f : Diary::textFields())
        if (qstrcmp(f.control, name) == 0)
            m->setColumn(u"TF_BSE_DY"_s, QString::fromLatin1(f.column));
    m->setTabChangesFocus(true);
    m->setMinimumHeight(44);
    return m;
}

QWidget* titled(const QString& title, QWidget* body) {
    // The box has no parent yet and gets one from the layout it is added to. Only the body
    // stretches, so extra height goes to it.
    auto* box = new QWidget;
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(1);
    auto* l = new QLabel(title);
    l->setAlignment(Qt::AlignCenter);
    l->setStyleSheet(u"background: navy; color: yellow; font-weight: bold"_s);
    v->addWidget(l);
    v->addWidget(body, 1);
    return box;
}

QButtonGroup* radios(QObject* owner, QHBoxLayout* row, const char* name, const QString& title,
                     const QStringList& items, QGroupBox** box) {
    // The item count is passed as the number of columns, which puts the radios side by side: three
    // items give three columns. The caller's box pointer is overwritten and must not be null, as
    // it is read on the next line.
    QButtonGroup* g = radioBox(owner, name, title, items, int(items.size()), box);
    row->addWidget(*box);
    return g;
}

TGradRoundBtn* gradButton(const char* name, const QString& caption, const QColor& colour, const QString& hint) {
    auto* b = named(new TGradRoundBtn, name);
    b->setCaption(caption);
    // Qt's factors are percentages of brightness. Pure red is already at full brightness, so the
    // excess comes off its saturation: 160 gives about (255, 153, 153), and 180 a paler (255, 204,
    // 204) under the mouse.
    b->setBeginColor(colour.lighter(160));
    b->setEndColor(colour);
    b->setMouseInBeginColor(colour.lighter(180));
    b->setMouseInEndColor(colour.lighter(120));
    b->setRoundDegree(3);
    b->setCursor(Qt::PointingHandCursor);
    b->setToolTip(hint);
    b->setMinimumSize(64, 28);
    return b;
}

// A wrapped note that is not laid out height-for-width: such an item makes the scroll area
// size the inputs by their preferred heights, and scroll where they would fit.
class WrappedNote : public QLabel {
public:
    explicit WrappedNote(const QString& text) : QLabel(text) {
        setWordWrap(true);
        // Without height-for-width the layout can't ask how tall the wrapped text gets, so room
        // for two lines is reserved here. A text that wraps to a third line needs a larger factor.
        setMinimumHeight(2 * fontMetrics().lineSpacing());
    }
    bool hasHeightForWidth() const override { return false; }
};

} // namespace

QWidget* TFWK2051_F::buildEntryPage() {
    m_entry = named(new QWidget, "TABSHEET1");
    auto* outer = new QVBoxLayout(m_entry);
    outer->setContentsMargins(4, 4, 4, 4);
    QHBoxLayout* bar = nullptr;
    // entryBar fills two things besides its result: the mode buttons in m_mode and the row in bar,
    // to which the buttons below are added. bar can be used only after this call.
    QFrame* top = Diary::entryBar(this, u"업무일지 관리"_s, m_mode, [this](int mode) { spAPPENDClick(mode); }, &bar);
    m_save = toolButton("BtnSAVE", u"저장"_s);
    m_save->setEnabled(false);
    connect(m_save, &QToolButton::clicked, this, &TFWK2051_F::BtnSAVEClick);
    auto* init = toolButton("BtnINIT", u"초기화"_s);
    connect(init, &QToolButton::clicked, this, &TFWK2051_F::BtnINITClick);
    m_excel = toolButton("BTN_EXCEL", u"엑셀"_s);
    m_excel->setEnabled(false);
    connect(m_excel, &QToolButton::clicked, this, [this] { BTN_EXCELClick(); });
    auto* close = toolButton("BtnCLOSE", u"종료"_s);
    connect(close, &QToolButton::clicked, this, &TFWK2051_F::BtnCLOSEClick);
    m_saveHint = named(new QLabel, "LB_SAVE_HINT");
    m_saveHint->setStyleSheet(u"color: yellow; font-weight: bold"_s);
    bar->addWidget(m_saveHint);
    for (QToolButton* b : {m_save, init, m_excel, close})
        bar->addWidget(b);
    keepRounded(top, 10);
    outer->addWidget(top);

    auto* split = new QSplitter(Qt::Horizontal);
    auto* left = new QWidget;
    auto* lv = new QVBoxLayout(left);
    lv->setContentsMargins(0, 0, 0, 0);
    lv->addWidget(buildInputs());
    // The weights 3, 2 and 3 divide the height among work items, notes and the lower row as far as
    // their minimum heights allow; the header has no weight of its own.
    lv->addWidget(buildWorkItems(), 3);
    auto* notes = new QHBoxLayout;
    notes->addWidget(titled(u"명일 예정사항"_s, memoEdit("MO_TMR_PRG_MT")));
    notes->addWidget(titled(u"지시사항"_s, memoEdit("MO_IDCT_MT")));
    notes->addWidget(titled(u"특이사항"_s, memoEdit("MO_SUA_MT")));
    lv->addLayout(notes, 2);
    auto* lower = new QHBoxLayout;
    auto* energyBox = new QVBoxLayout;
    m_energy = new EnergyPanel;
    energyBox->addWidget(m_energy);
    auto* energyRow = new QHBoxLayout;
    auto* fill = toolButton("Btn_Energy", u"일일 에너지 사용현황"_s);
    connect(fill, &QToolButton::clicked, this, [this] { Btn_EnergyClick(); });
    energyRow->addWidget(fill);
    QGroupBox* sourceBox = nullptr;
    // The two sources one over the other, so that the button beside them shows its caption whole.
    fill->setMinimumWidth(fill->sizeHint().width());
    m_source = radioBox(this, "ENG_USAGE", u"에너지사용량"_s, {u"엄무일지적용"_s, u"사용량적용"_s}, 1, &sourceBox);
    energyRow->addWidget(sourceBox);
    sourceBox->setToolTip(u" [업무일지적용]: 업무일지 데이터 사용. \n [ENG사용량적용]: 에너지 사용량 데이터 사용.\n"
                          " 설정하는 작업을 수행합나다."_s);
    energyBox->addLayout(energyRow);
    auto* note = new WrappedNote(u"에너지 관리 프로그램이 없는 단일 프로그램 에서는 일일 에너지 사용량을 수기로 입력하십시요."_s);
    energyBox->addWidget(note);
    lower->addLayout(energyBox, 2);
    lower->addWidget(buildMaterials(), 3);
    lv->addLayout(lower, 3);
    // A small window scrolls the inputs rather than squeezing them.
    left->setMinimumHeight(640);
    split->addWidget(scrolled(left));
    QWidget* list = buildDiaryList();
    list->setMinimumWidth(280);
    split->addWidget(list);
    // Qt multiplies these factors by the starting sizes, so they favour the inputs when the window
    // widens without fixing an exact 3 to 1 split.
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);
    outer->addWidget(split, 1);

    // Working fields that never show.
    m_previousDay = named(new MaskEdit(MaskEdit::Date), "ME_PRE_DAY");
    m_month = lineEdit("Me_Eng_Yrth", 7);
    m_stDt = named(new QLabel, "ST_CHN_DT");
    m_stId = named(new QLabel, "ST_CHN_ID");
    // ED_EQJOB_CD has no member and is reached through its object name. None of these fields is in
    // a layout, so setParent gives them their owner, and the explicit hide keeps them from
    // appearing when the parent is shown.
    const QList<QWidget*> hidden{m_previousDay, m_month, lineEdit("ED_EQJOB_CD", 10), m_stDt, m_stId};
    for (QWidget* w : hidden) {
        w->setParent(top);
        w->hide();
    }
    // The plan, instructions and remarks of the loaded diary, kept for the Excel form.
    const QString copyTitles[3] = {u"명일 예정사항"_s, u"지시사항"_s, u"특이사항"_s};
    static const char* const copyNames[3] = {"StringGrId2", "StringGrId3", "StringGrId4"};
    // The index is the copy number that heldText takes: 0 plan, 1 instructions, 2 remarks. Names,
    // titles and the order of m_copies have to change together.
    for (int i = 0; i < 3; ++i) {
        auto* g = named(new QTableWidget(1, 1, top), copyNames[i]);
        g->setHorizontalHeaderLabels({copyTitles[i]});
        g->setColumnWidth(0, 200);
        g->hide();
        m_copies << g;
    }
    updateSaveState();
    return m_entry;
}

// Lays the header out on eight columns, labels in the even ones and fields in the odd ones. The
// link controls leave that pattern: in row 2 they span columns 2 to 7, beside the state they
// belong to, and in row 3 all eight.
QWidget* TFWK2051_F::buildInputs() {
    QFrame* p = panel("Panel2");
    auto* grid = new QGridLayout(p);
    grid->setContentsMargins(10, 8, 10, 8);
    m_date = named(new MaskEdit(MaskEdit::Date), "ME_ACCP_DATE");
    m_date->setMinimumWidth(100);
    auto* dateLookup = toolButton("SP_ACCP_ATE", u"…"_s);
    dateLookup->setMinimumSize(30, 28);
    connect(dateLookup, &QToolButton::clicked, this, &TFWK2051_F::SP_ACCP_ATEClick);
    m_seq = lineEdit("ED_ACCP_SEQ", 10);
    m_seq->setEnabled(false);
    Look::keepReadable(m_seq);
    m_week = lineEdit("ED_WEEK", widthOf("WEEK"), false);
    m_week->setMaximumWidth(50);
    m_weather = lineEdit("ED_TLOTS", widthOf("TLOTS"), false);
    m_charge = lineEdit("ED_CHARGE", widthOf("CHARGE"), false);
    for (QLineEdit* e : {m_week, m_weather, m_charge})
        e->setInputMethodHints(Qt::ImhNone); // Hangul
    m_part = lineEdit("ED_PART_CD", widthOf("PART_CD"));
    auto* partLookup = toolButton("SP_PART_CD", u"…"_s);
    partLookup->setMinimumSize(30, 28);
    connect(partLookup, &QToolButton::clicked, this, &TFWK2051_F::SP_PART_CDClick);
    m_partName = named(new QLabel, "LB_PART_NM");
    m_category = comboBox("CB_ACCP_NM", widthOf("ACCP_NM"),
                          {u"점검관리"_s, u"민원접수"_s, u"작업지시"_s, u"작업계획"_s, u"사전발굴"_s, u"기타작업"_s}, false);
    m_state = comboBox("CB_PROC_NM", 20, {u"완료"_s, u"미처리"_s}, false);
    m_state->setMinimumWidth(110);
    m_category->setMinimumWidth(110);

    // Puts a field and its lookup button into one grid cell: the field stretches, the button
    // doesn't, and an optional third widget shares the stretch evenly. The layout has no parent
    // until addLayout takes it.
    auto pair = [](QWidget* a, QWidget* b, QWidget* c = nullptr) {
        auto* h = new QHBoxLayout;
        h->setSpacing(2);
        h->addWidget(a, 1);
        h->addWidget(b);
        if (c)
            h->addWidget(c, 1);
        return h;
    };
    grid->addWidget(new QLabel(u"작성일자"_s), 0, 0);
    grid->addLayout(pair(m_date, dateLookup), 0, 1);
    grid->addWidget(new QLabel(u"순번"_s), 0, 2);
    grid->addWidget(m_seq, 0, 3);
    grid->addWidget(new QLabel(u"요일"_s), 0, 4);
    grid->addWidget(m_week, 0, 5);
    grid->addWidget(new QLabel(u"날씨"_s), 0, 6);
    grid->addWidget(m_weather, 0, 7);
    grid->addWidget(new QLabel(u"담당자"_s), 1, 0);
    grid->addWidget(m_charge, 1, 1);
    grid->addWidget(new QLabel(u"처리코드"_s), 1, 2);
    grid->addLayout(pair(m_part, partLookup, m_partName), 1, 3, 1, 3);
    grid->addWidget(new QLabel(u"접수구분"_s), 1, 6);
    grid->addWidget(m_category, 1, 7);
    grid->addWidget(new QLabel(u"처리구분"_s), 2, 0);
    grid->addWidget(m_state, 2, 1);

    // The work-order link: its order beside the state it filters on, then the two buttons, the
    // count and the Excel choice, so that the panel fits beside the diary list.
    auto* sortRow = new QHBoxLayout;
    // One pointer serves three calls of radios, each overwriting it. After the LEK_EXCEL call it
    // holds that group's box, which is why the tooltip is set right there.
    QGroupBox* box = nullptr;
    m_sortItem = radios(this, sortRow, "Rg_SortItem", {}, {u"접수일자"_s, u"처리부서"_s, u"신고부서"_s}, &box);
    m_sortType = radios(this, sortRow, "Rg_SortType", {}, {u"오름차순"_s, u"내림차순"_s}, &box);
    sortRow->addStretch();
    grid->addLayout(sortRow, 2, 2, 1, 6);
    auto* linkRow = new QHBoxLayout;
    const QString linkHint = u"[링크사용On]: 작업관리 프로그램 데이터 사용\n[링크해제Off]: 작업관리 프로그램 데이터 샤용안함]\n"
                             "설정하는 작업을 수행 합니다."_s;
    auto* link = gradButton("BtnOk", u"링크"_s, Qt::red, linkHint);
    connect(link, &TGradRoundBtn::clicked, this, &TFWK2051_F::BtnOkClick);
    auto* unlink = gradButton("BtnNo", u"해제"_s, QColor(0, 255, 0), linkHint);
    connect(unlink, &TGradRoundBtn::clicked, this, &TFWK2051_F::BtnNoClick);
    linkRow->addWidget(link);
    linkRow->addWidget(unlink);
    linkRow->addWidget(new QLabel(u"링크건수:"_s));
    m_orderCount = named(new QLabel, "Lb_DnKunSu");
    linkRow->addWidget(m_orderCount);
    // The Excel choice's caption beside its radios rather than over them: one row high.
    linkRow->addSpacing(12);
    linkRow->addWidget(new QLabel(u"링크엑셀 On/Off"_s));
    m_linkExcel = radios(this, linkRow, "LEK_EXCEL", {}, {u"링크사용On"_s, u"링크해제Off"_s}, &box);
    box->setToolTip(linkHint);
    linkRow->addStretch();
    grid->addLayout(linkRow, 3, 0, 1, 8);
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(3, 1);
    grid->setColumnStretch(7, 2);
    return p;
}

// Places the typed memos and the grid of linked orders in the same area. A hidden widget takes no
// room in the layout, so whichever of the two is shown fills it; the page starts with the memos.
QWidget* TFWK2051_F::buildWorkItems() {
    auto* area = new QWidget;
    auto* v = new QVBoxLayout(area);
    v->setContentsMargins(0, 0, 0, 0);
    m_memoPanel = named(new QWidget, "Panel6");
    auto* h = new QHBoxLayout(m_memoPanel);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(2);
    // The weights 1, 4, 4 and 2 share the width: of 1100 pixels, about 100 go to the number, 400
    // to each text and 200 to the result.
    h->addWidget(titled(u"순번"_s, memoEdit("MO_WOK_NO")), 1);
    h->addWidget(titled(u"작업내용"_s, memoEdit("MO_WKCNT")), 4);
    h->addWidget(titled(u"처리내용"_s, memoEdit("MO_PSCNT")), 4);
    h->addWidget(titled(u"결과"_s, memoEdit("MO_PESULT")), 2);
    m_orderGrid = named(new QTableView, "DBGrid1");
    m_orders = named(new ListModel(this), "QR_WK_INOUT");
    m_orderGrid->setModel(m_orders);
    Look::setupGrid(m_orderGrid);
    // A new query can bring other columns, so visibility and widths are set after every reset. The
    // view was attached to the model before this connection, so it has handled the reset by the
    // time this runs.
    connect(m_orders, &QAbstractItemModel::modelReset, this, [this] {
        // The shown columns come first; the rest are kept for the Excel form and the print.
        for (int c = 0; c < m_orders->columnCount(); ++c)
            m_orderGrid->setColumnHidden(c, c >= 4);
        const int widths[4] = {50, 320, 320, 80};
        // Both bounds are needed: with no result, or a narrow one, the model has fewer than four
        // columns.
        for (int c = 0; c < 4 && c < m_orders->columnCount(); ++c)
            m_orderGrid->setColumnWidth(c, widths[c]);
    });
    m_orderGrid->hide();
    v->addWidget(m_memoPanel, 1);
    v->addWidget(m_orderGrid, 1);
    return area;
}

QWidget* TFWK2051_F::buildMaterials() {
    // Built once and used for each screen made. The indexes count from 0 in the column list: 1 is
    // the material code, 5 the quantity, 7 the remark. Inserting a column shifts them, and also
    // the stretched columns 2, 3 and 6 further down.
    static const LineGridDecl decl = [] {
        LineGridDecl d;
        d.columns = {{u"순번"_s, 40, false},      {u"자재코드"_s, 65, true}, {u"품    명"_s, 200, true},
                     {u"규    격"_s, 180, true},  {u"단위"_s, 50, true},     {u"수량"_s, 50, true},
                     {u"사용내역"_s, 150, true}, {u"비고"_s, 50, true}};
        d.codeColumn = 1;
        d.quantityColumn = 5;
        d.enterDownColumn = 7;
        d.appendRows = 1;
        d.postColumn = -1;
        d.lookUpOnEnter = false;
        d.pointSize = 8;
        return d;
    }();
    auto* box = new QWidget;
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(0, 0, 0, 0);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(u"사용 자재"_s));
    row->addStretch();
    row->addWidget(new QLabel(u"셀정열:"_s));
    m_align = new QButtonGroup(this);
    static const char* const names[3] = {"RB_Left1", "RB_Center1", "RB_Right1"};
    const QString captions[3] = {u"왼쪽"_s, u"중앙"_s, u"오른쪽"_s};
    for (int i = 0; i < 3; ++i) {
        auto* r = named(new QRadioButton(captions[i]), names[i]);
        m_align->addButton(r, i);
        row->addWidget(r);
    }
    // Checking a button in code doesn't emit idClicked, so this only marks the centre choice; the
    // grid is made later and is told of clicks alone.
    m_align->button(1)->setChecked(true);
    auto* numbering = toolButton("Sp_Bse_Seq", u"순번지정"_s);
    numbering->hide();
    connect(numbering, &QToolButton::clicked, this, &TFWK2051_F::Sp_Bse_SeqClick);
    row->addWidget(numbering);
    v->addLayout(row);
    m_lines = new LineGrid(decl);
    m_lines->limitTyping(u"TF_RESEPM"_s, Diary::materialTexts());
    // The grid asks for the mode through this call, so a later change of EditMode holds without
    // telling the grid.
    m_lines->mode = [this] { return int(EditMode); };
    m_lines->setStyleSheet(u"QTableWidget { background: #ffff80 }"_s);
    connect(m_align, &QButtonGroup::idClicked, m_lines, &LineGrid::setAlignment);
    m_menu = named(new QMenu(m_lines), "pm001");
    m_finder = m_menu->addAction(u"아이템 가저오기"_s);
    m_finder->setObjectName(u"Mn001"_s);
    connect(m_finder, &QAction::triggered, this, &TFWK2051_F::Mn001Click);
    m_lines->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scroll area the position is relative to the viewport, so it is mapped from there;
    // mapping from the grid itself would shift the menu by the headers.
    connect(m_lines, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { m_menu->popup(m_lines->viewport()->mapToGlobal(at)); });
    // The item's name, its size and its use share what the fixed columns leave, so that the
    // quantity and the remark stay in sight beside the energy panel.
    for (int c : {2, 3, 6})
        m_lines->horizontalHeader()->setSectionResizeMode(c, QHeaderView::Stretch);
    m_lines->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    v->addWidget(m_lines, 1);
    return box;
}

QWidget* TFWK2051_F::buildDiaryList() {
    auto* box = new QWidget;
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(0, 0, 0, 0);
    auto* title = toolButton("AdvToolButton2", u"부서별 업무일지 List"_s);
    title->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(title, &QToolButton::clicked, this, &TFWK2051_F::AdvToolButton2Click);
    v->addWidget(title);
    m_diaries = named(new ListModel(this), "QR_BSE_DY");
    m_diaryGrid = named(new QTableView, "DBGrid2");
    m_diaryGrid->setModel(m_diaries);
    Look::setupGrid(m_diaryGrid);
    connect(m_diaries, &QAbstractItemModel::modelReset, this, [this] {
        // Only as many columns as dayList has titles are shown. The others stay in the model, so
        // the full record of a row can still be read.
        for (int c = 0; c < m_diaries->columnCount(); ++c)
            m_diaryGrid->setColumnHidden(c, c >= Diary::dayList().titles.size());
    });
    connect(m_diaryGrid, &QTableView::doubleClicked, this, &TFWK2051_F::DBGrid2DblClick);
    v->addWidget(m_diaryGrid, 1);
    return box;
}
