/*
 * Builds the input rows, buttons and department boxes shared by the store's period screens, and
 * gives those screens a base class. The free functions create or fill widgets; StockPeriodScreen
 * keeps two sets of inputs, m_q and m_p, and startPages expects both to be filled. From then on a
 * change on the query page reaches the screen through its queryChanged callback. The m_selecting
 * flag keeps followCode from reacting to changes the code itself makes.
 */
#include "stock/StockPages.h"
#include "common/output/PrinterSetup.h"
#include "common/base/MaskEdit.h"
#include "common/base/Screens.h"
#include "common/base/StockRules.h"
#include "platform/Dialogs.h"
#include "core/DM.h"
#include "core/SqlRoutines.h"
#include "workstats/StatScreenParts.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QSqlQuery>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace StatParts;

// Takes three grid rows and four columns: with row 0 the period, code and department sit in rows 0
// to 2, the sort boxes span the same rows in columns 2 and 3, and the next free row is 3. The
// lookups are connected with owner as context, so they stop firing once it is destroyed.
PeriodInputs AddPeriodInputs(QObject* owner, QGridLayout* form, int row, const PeriodNames& n,
                             const std::function<void()>& lookup, const std::function<void()>& shortLookup) {
    PeriodInputs in;
    in.from = dateEdit(n.from);
    in.to = dateEdit(n.to);
    form->addWidget(new QLabel(u"입/출고일자"_s), row, 0);
    form->addLayout(rangeRow(in.from, in.to), row, 1);

    in.code = codeEdit(n.code, 20);
    in.name = named(new QLabel, n.name);
    in.spec = named(new QLabel, n.spec);
    in.name->setMinimumWidth(120);
    in.spec->setMinimumWidth(100);
    auto* codeRow = new QHBoxLayout;
    codeRow->addWidget(in.code);
    QToolButton* item = button(n.lookup, u"…"_s, u"자재코드 검색"_s);
    QToolButton* shortCode = button(n.shortLookup, u"단축"_s, u"부서 단축코드 검색"_s);
    item->setMinimumWidth(30);
    shortCode->setMinimumWidth(40);
    QObject::connect(item, &QToolButton::clicked, owner, lookup);
    QObject::connect(shortCode, &QToolButton::clicked, owner, shortLookup);
    codeRow->addWidget(item);
    codeRow->addWidget(shortCode);
    codeRow->addWidget(in.name, 1);
    codeRow->addWidget(in.spec, 1);
    form->addWidget(new QLabel(u"자재코드"_s), row + 1, 0);
    form->addLayout(codeRow, row + 1, 1);

    in.part = combo(n.part);
    auto* partRow = new QHBoxLayout;
    partRow->addWidget(in.part);
    partRow->addStretch();
    form->addWidget(new QLabel(u"부서/실별"_s), row + 2, 0);
    form->addLayout(partRow, row + 2, 1);

    QGroupBox* box = nullptr;
    in.sortItem = radioBox(owner, n.sortItem, u"정렬항목"_s, {u"자재코드"_s, u"품명"_s}, &box);
    form->addWidget(box, row, 2, 3, 1);
    in.sortType = radioBox(owner, n.sortType, u"정렬방법"_s, {u"오름차순"_s, u"내림차순"_s}, &box);
    form->addWidget(box, row, 3, 3, 1);
    return in;
}

const PeriodNames& QueryPageNames() {
    // Filled by position, so the order must follow the fields of PeriodNames: the two lookup
    // buttons come before the name and size labels.
    static const PeriodNames n{"ME_Date1",   "ME_Date2",   "Ed_Item_CD", "Sp_Item_CD",  "SP_SHORT_CD",
                               "Lb_ITEM_Nm", "Lb_STD_GUE", "CB_PART_NM", "Rg_SortItem", "Rg_SortType"};
    return n;
}

QToolButton* AddQueryButtons(QHBoxLayout* top, const QueryButtons& q) {
    auto* buttons = panel("Panel3");
    auto* b = new QVBoxLayout(buttons);
    b->addWidget(button(q.ok, u"확인"_s, u" 조건을 입력하고  버튼을 누르면 선택된 자료가 화면에 표시됩니다."_s, buttons, q.onOk));
    QToolButton* excel =
        button(q.excel, u"엑셀"_s, u" 엑셀 버튼을 선택하면 조회된 자료가 엑셀로 전환됩니다."_s, buttons, q.onExcel);
    b->addWidget(excel);
    b->addWidget(button(q.close, u"종료"_s, u" 작업을 마치고 메인메뉴로 복귀합니다."_s, buttons, q.onClose));
    top->addWidget(buttons);
    return excel;
}

// Runs two lookups per call, which followCode's showItem flag lets a page avoid on a code change.
void ShowItem(const QString& code, QLabel* name, QLabel* spec) {
    const QList<SqlCond> where{{SqlText, u"ITEM_CD"_s, code.trimmed()}};
    name->setText(LookupValue(u"TF_RSU_ITEM"_s, 1, where, u"ITEM_NM"_s));
    spec->setText(LookupValue(u"TF_RSU_ITEM"_s, 1, where, u"STD_GUE"_s));
}

void FillDepartmentBoxes(const QList<QComboBox*>& boxes) {
    // Emptied before the query, so a failed read leaves no old names behind. The findText below
    // compares exactly and with case, so a name stored twice is listed once.
    for (QComboBox* c : boxes)
        c->clear();
    QSqlQuery q = DM->newQuery();
    if (DM->OpenQuery(q, u"SELECT PART_NM FROM TF_PART"_s))
        while (q.next())
            for (QComboBox* c : boxes)
                if (c->findText(q.value(0).toString()) < 0)
                    c->addItem(q.value(0).toString());
    for (QComboBox* c : boxes) {
        // Qt selects the first item added to an empty box, so the choice has to be taken back
        // after filling.
        c->setCurrentIndex(-1);
        c->setEditText({});
    }
}

void AddPrintButtons(QGridLayout* form, int row, int span, const PrintHandlers& h, const char* closeName) {
    auto* bar = new QHBoxLayout;
    bar->addStretch();
    bar->addWidget(button("BtnPRINT", u"인쇄"_s, u" 인쇄 조건을 지정후 버튼을 누르면 인쇄됩니다."_s, form, h.print));
    bar->addWidget(button("BtnPREVIEW", u"미리보기"_s, u" 인쇄될 내용을 화면으로 미리 봅니다."_s, form, h.preview));
    bar->addWidget(button("BtnSETUP", u"셋업"_s, u" 프린터를 설정합니다."_s, form, h.setup));
    bar->addWidget(button(closeName, u"종료"_s, u" 작업을 마치고 메인메뉴로 복귀합니다."_s, form, h.close));
    bar->addStretch();
    form->addLayout(bar, row, 0, 1, span);
}

QString TodayText() {
    return QDate::currentDate().toString(u"yyyy-MM-dd"_s);
}

// Defined here because the header only declares QPrinter, and the unique_ptr needs the full type
// to destroy it.
StockPeriodScreen::StockPeriodScreen() = default;
StockPeriodScreen::~StockPeriodScreen() = default;

void StockPeriodScreen::BtnSETUPClick() {
    PrinterSetup(m_printer);
}

void StockPeriodScreen::btnCloseClick() {
    Screens::closeScreen(this);
}

void StockPeriodScreen::followCode(const PeriodInputs& in, bool showItem) {
    if (m_selecting)
        return;
    m_selecting = true;
    SelectPartByItemPrefix(in.part, in.code->text());
    m_selecting = false;
    if (showItem)
        ShowItem(in.code->text(), in.name, in.spec);
}

void StockPeriodScreen::startPages(QTabWidget* pages, const std::function<void(QObject*)>& queryChanged) {
    for (QLineEdit* e : {static_cast<QLineEdit*>(m_q.from), static_cast<QLineEdit*>(m_q.to), m_q.code})
        connect(e, &QLineEdit::textChanged, this, [queryChanged, e] { queryChanged(e); });
    connect(m_q.part, &QComboBox::currentTextChanged, this, [this, queryChanged] { queryChanged(m_q.part); });
    // The handler is called with a null event, so an override of resizeEvent must not read it.
    connect(pages, &QTabWidget::currentChanged, this, [this] { resizeEvent(nullptr); });
    setWindowState(windowState() | Qt::WindowMaximized);
    pages->setCurrentIndex(0);
    // The signals are already connected, so clearing and filling the inputs can still run
    // queryChanged; the flag only turns the followCode calls it makes into no-ops. It drops after
    // the departments are listed, as filling the boxes can change their text too.
    m_selecting = true;
    StatParts::ClearInputs(this);
    for (QLabel* l : {m_q.name, m_q.spec, m_p.name, m_p.spec})
        l->clear();
    for (MaskEdit* e : {m_q.from, m_q.to, m_p.from, m_p.to})
        e->setMaskText(TodayText());
    FillDepartmentBoxes({m_q.part, m_p.part});
    m_selecting = false;
}
