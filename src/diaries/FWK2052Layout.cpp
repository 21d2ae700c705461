// The weekly report's controls: the title bar with the modes, the code panel with the periods,
// the report list, the sheet of the five areas, and the query page.
#include "common/base/GridModel.h"
#include "common/base/Look.h"
#include "common/base/Memo.h"
#include "core/Schema.h"
#include "diaries/DiaryParts.h"
#include "diaries/FWK2052.h"
#include "workorders/WorkOrderParts.h"

#include <QButtonGroup>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QSqlQueryModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace WorkOrder;

namespace {

// Builds the entry page and the query page by hand, without form files. The entry page stacks the
// title bar over a splitter, with the code panel and report list above and the sheet of memos
// below. Periods and memos are created from the Weekly input lists, so the order of those lists
// decides which control lands in which place. Controls get object names, by which other methods
// find them, and those used often are also kept in members. The grids take m_reports and
// m_queryList as they are built, so both models must exist before the builders run.
QLabel* areaLabel(const QString& text) {
    auto* l = new QLabel(text);
    l->setAlignment(Qt::AlignCenter);
    l->setStyleSheet(u"background: navy; color: yellow; font-weight: bold; border-radius: 10px; padding: 2px"_s);
    return l;
}

// A memo of the report, bounded by its column.
QPlainTextEdit* memo(const Weekly::Input& input) {
    auto* m = named(new Memo, input.control);
    m->setColumn(u"TF_DTSE_RP"_s, QString::fromLatin1(input.column));
    // Tab moves on to the next control instead of putting a tab character into the report text.
    m->setTabChangesFocus(true);
    m->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m->setAttribute(Qt::WA_InputMethodEnabled, true);
    m->setMinimumHeight(40);
    return m;
}

// Used for the year, month and week beside the code: the user can read and copy them but not type,
// while setText from code still works.
QLineEdit* greyed(const char* name, int maxLength) {
    QLineEdit* e = lineEdit(name, maxLength);
    e->setReadOnly(true);
    Look::keepReadable(e);
    return e;
}

QTableView* reportGrid(const char* name, QSqlQueryModel* model) {
    auto* g = named(new QTableView, name);
    g->setModel(model);
    Look::setupGrid(g);
    return g;
}

} // namespace

QWidget* TFWK2052_F::buildEntryPage() {
    m_entry = named(new QWidget, "TABSHEET1");
    auto* outer = new QVBoxLayout(m_entry);
    outer->setContentsMargins(4, 4, 4, 4);
    QHBoxLayout* bar = nullptr;
    // entryBar hands back the layout through bar, which has to be set before the labels and
    // buttons below are added. The mode buttons go into m_mode, and their clicks reach
    // spAPPENDClick with the mode number.
    QFrame* top = Diary::entryBar(this, u"주간업무 등록 "_s, m_mode, [this](int mode) { spAPPENDClick(mode); }, &bar);
    m_stDt = named(new QLabel, "ST_CHN_DT");
    m_stId = named(new QLabel, "ST_CHN_ID");
    m_stDt->hide();
    m_stId->hide();
    bar->addWidget(m_stDt);
    bar->addWidget(m_stId);
    m_save = toolButton("BtnSAVE", u"저장"_s);
    // Starts disabled, in step with EditMode 0, where no add, update or delete has been chosen.
    m_save->setEnabled(false);
    connect(m_save, &QToolButton::clicked, this, &TFWK2052_F::BtnSAVEClick);
    auto* init = toolButton("BtnINIT", u"초기화"_s);
    connect(init, &QToolButton::clicked, this, &TFWK2052_F::BtnINITClick);
    auto* close = toolButton("BtnCLOSE", u"종료"_s);
    connect(close, &QToolButton::clicked, this, &TFWK2052_F::BtnCLOSEClick);
    for (QToolButton* b : {m_save, init, close})
        bar->addWidget(b);
    keepRounded(top, 10);
    outer->addWidget(top);

    auto* split = new QSplitter(Qt::Vertical);
    auto* upper = new QWidget;
    auto* uv = new QVBoxLayout(upper);
    uv->setContentsMargins(0, 0, 0, 0);
    uv->addWidget(buildCodePanel());
    m_grid = reportGrid("DBGrid1", m_reports);
    connect(m_grid, &QTableView::doubleClicked, this, &TFWK2052_F::DBGrid1DblClick);
    uv->addWidget(m_grid, 1);
    split->addWidget(upper);
    split->addWidget(buildSheet());
    // Height is shared out one part to the list and three to the sheet, as the memos need the
    // room; the user can still drag the splitter.
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 3);
    outer->addWidget(split, 1);
    return m_entry;
}

QWidget* TFWK2052_F::buildCodePanel() {
    auto* p = named(new QFrame, "Panel2");
    auto* g = new QGridLayout(p);
    g->setContentsMargins(6, 4, 6, 4);
    // Eight characters hold exactly one yyyymmww code, four for the year and two each for month
    // and week, matching the limits of the greyed edits below.
    m_code = lineEdit("ED_BES_CD", 8);
    m_code->setToolTip(u" 2009년 01월 01째주 이면 20090101로 작성 하십시요."_s);
    auto* lookup = toolButton("SP_BES_CD", u"…"_s);
    connect(lookup, &QToolButton::clicked, this, &TFWK2052_F::SP_BES_CDClick);
    auto* codeRow = new QHBoxLayout;
    codeRow->addWidget(new QLabel(u"업무코드"_s));
    codeRow->addWidget(m_code);
    codeRow->addWidget(lookup);
    codeRow->addWidget(new QLabel(u"☜ 2009년 01월 01째주 이면 20090101로 작성."_s));
    codeRow->addSpacing(12);
    codeRow->addWidget(new QLabel(u"작성년도"_s));
    codeRow->addWidget(greyed("ED_DRIUP_YR", 4));
    codeRow->addWidget(new QLabel(u"작성월"_s));
    codeRow->addWidget(greyed("ED_DRIUP_MT", 2));
    codeRow->addWidget(new QLabel(u"주차"_s));
    codeRow->addWidget(greyed("ED_WEEK_NO", 2));
    codeRow->addStretch();
    g->addLayout(codeRow, 0, 0);
    const QList<Weekly::Input>& periods = Weekly::periodInputs();
    const QString words[4] = {u"월"_s, u"일~ "_s, u"월"_s, u"일 까지"_s};
    for (int half = 0; half < 2; ++half) {
        auto* row = new QHBoxLayout;
        row->addWidget(new QLabel(half == 0 ? u"업무실적"_s : u"업무계획"_s));
        for (int k = 0; k < 4; ++k) {
            // The first four inputs are the results period and the next four the plan period, each
            // as start month, start day, end month, end day. For half 1 and k 2 the index is 6,
            // the plan's end month, and words[2] puts the month sign after it.
            QLineEdit* e = lineEdit(periods[half * 4 + k].control, 2);
            e->setMaximumWidth(40);
            row->addWidget(e);
            row->addWidget(new QLabel(words[k]));
        }
        row->addStretch();
        g->addLayout(row, 1 + half, 0);
    }
    keepRounded(p, 10);
    return p;
}

QWidget* TFWK2052_F::buildSheet() {
    auto* sheet = named(new QFrame, "Panel4");
    auto* g = new QGridLayout(sheet);
    g->setContentsMargins(4, 4, 4, 4);
    g->setSpacing(2);
    g->addWidget(areaLabel(u"구분"_s), 0, 0);
    auto* head = new QHBoxLayout;
    head->addWidget(areaLabel(u"업무실적"_s), 1);
    head->addWidget(areaLabel(u"작업진도"_s));
    g->addLayout(head, 0, 1);
    g->addWidget(areaLabel(u"업무계획"_s), 0, 2);
    const QString areas[5] = {u"설비"_s, u"수명업무"_s, u"보안"_s, u"미화"_s, u"특이사항"_s};
    const QList<Weekly::Input>& memos = Weekly::memoInputs();
    for (int a = 0; a < 5; ++a) {
        QLabel* label = areaLabel(areas[a]);
        label->setFixedWidth(80);
        g->addWidget(label, a + 1, 0);
        // Facilities has three memos, 0 for results, 1 for progress and 2 for plans; the other
        // areas have two. Hence the index shift below: area 1 takes memos 3 and 4, and area 4
        // takes 9 and 10, the last of the eleven.
        if (a == 0) {
            auto* results = new QHBoxLayout;
            results->addWidget(memo(memos[0]), 1);
            QPlainTextEdit* progress = memo(memos[1]);
            progress->setToolTip(u" 첫째줄의 작업 진도가 없을때는 0자를 입력 하십시요."_s);
            // A fixed width keeps the progress column narrow, so the results memo beside it takes
            // up the rest of the cell.
            progress->setFixedWidth(70);
            results->addWidget(progress);
            g->addLayout(results, 1, 1);
            g->addWidget(memo(memos[2]), 1, 2);
        } else {
            g->addWidget(memo(memos[1 + 2 * a]), a + 1, 1);
            g->addWidget(memo(memos[2 + 2 * a]), a + 1, 2);
        }
        // The five area rows grow equally, while row 0 with the headings has no stretch and keeps
        // its own height.
        g->setRowStretch(a + 1, 1);
    }
    // Results and plans share the width equally; column 0 stays at the 80 pixels of its labels.
    g->setColumnStretch(1, 1);
    g->setColumnStretch(2, 1);
    return sheet;
}

QWidget* TFWK2052_F::buildQueryPage() {
    auto* page = named(new QWidget, "TABSHEET2");
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(4, 4, 4, 4);
    auto* top = named(new QFrame, "Panel5");
    auto* bar = new QHBoxLayout(top);
    bar->setContentsMargins(6, 4, 6, 4);
    bar->addWidget(titlePanel("Panel6", u"주간업무 조회"_s));
    bar->addStretch();
    auto* ok = toolButton("btnOk", u"확인"_s);
    connect(ok, &QToolButton::clicked, this, &TFWK2052_F::btnOkClick);
    m_queryExcel = toolButton("Btn_Excel", u"엑셀"_s);
    connect(m_queryExcel, &QToolButton::clicked, this, &TFWK2052_F::Btn_ExcelClick);
    // Disabled at first, as the query list has nothing to export yet. The member is kept because
    // Btn_ExcelClick hands the button on to the template filling.
    m_queryExcel->setEnabled(false);
    auto* close = toolButton("btnClose1", u"종료"_s);
    connect(close, &QToolButton::clicked, this, &TFWK2052_F::BtnCLOSEClick);
    for (QToolButton* b : {ok, m_queryExcel, close})
        bar->addWidget(b);
    keepRounded(top, 10);
    outer->addWidget(top);

    auto* filters = new QHBoxLayout;
    filters->addWidget(new QLabel(u"업무코드"_s));
    m_queryCode = lineEdit("Ed_QBES_CD", 10);
    filters->addWidget(m_queryCode);
    auto* lookup = toolButton("Sp_QBES_CD", u"…"_s);
    connect(lookup, &QToolButton::clicked, this, &TFWK2052_F::Sp_QBES_CDClick);
    filters->addWidget(lookup);
    filters->addWidget(new QLabel(u"작성년도"_s));
    m_queryYear = lineEdit("ED_QDRIUP_YR", 20);
    filters->addWidget(m_queryYear);
    // radioBox returns the button group and passes the visible box out through this pointer, so
    // each box must be added to the layout before the next call overwrites it.
    QGroupBox* box = nullptr;
    m_sortItem = radioBox(this, "SORT_ITEM", u"정렬항목"_s, {u"업무코드"_s, u"작성년도"_s}, 2, &box);
    filters->addWidget(box);
    m_sortType = radioBox(this, "SORT_TYPE", u"정렬방법"_s, {u"오름차순"_s, u"내림차순"_s}, 2, &box);
    filters->addWidget(box);
    filters->addStretch();
    outer->addLayout(filters);
    // The print works on this same model: BtnPRINTClick reruns openQuery with the print group's
    // filters, so a print also changes the rows shown here.
    m_queryGrid = reportGrid("DBGrid2", m_queryList);
    outer->addWidget(m_queryGrid, 1);
    return page;
}
