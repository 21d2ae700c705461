// The construction log screen's controls: the entry page (title bar with the modes, the log's
// inputs, the thirteen sections under their titles, the day's logs), the query page and the
// print conditions on the approval page.
#include "common/approval/ApprovalPage.h"
#include "common/registration/DayList.h"
#include "common/base/Look.h"
#include "common/base/Memo.h"
#include "common/base/MaskEdit.h"
#include "common/base/StoredRichText.h"
#include "construction/FCT3022.h"
#include "platform/RichText.h"
#include "workorders/WorkOrderParts.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QSplitter>
#include <QSqlQueryModel>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace WorkOrder;

namespace {

// Column numbers here count in the order of listColumns(), so a column added before these there
// must move both constants. With thirteen sections the previews cover columns 7 to 19.
constexpr int FirstSection = 7; // the sections' place in the lists' columns
constexpr int AuthorColumn = 6;

// The lists show a section as the start of its text on one line, and dates as the edits do.
class SectionPreview : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    // The cache is keyed by position and not by content, so it is dropped when the source is reset
    // by a new query or gains rows. Without that a row would go on showing the text of the log
    // that stood there before.
    void setSourceModel(QAbstractItemModel* source) override {
        QIdentityProxyModel::setSourceModel(source);
        connect(source, &QAbstractItemModel::modelReset, this, [this] { m_cache.clear(); });
        connect(source, &QAbstractItemModel::rowsInserted, this, [this] { m_cache.clear(); });
    }
    // Changes what is painted and nothing else: for roles other than the display role the source's
    // value passes through untouched, so code asking for the edit role still gets the stored rich
    // text or a real date.
    QVariant data(const QModelIndex& index, int role) const override {
        const QVariant v = QIdentityProxyModel::data(index, role);
        if (role != Qt::DisplayRole)
            return v;
        // The type decides here, not the column, so a date in whatever place is written like
        // 2009-01-05. A null date gives an empty cell.
        if (v.typeId() == QMetaType::QDate)
            return v.toDate().toString(u"yyyy-MM-dd"_s);
        const int c = index.column();
        // The upper bound follows sections(), so columns before the sections and those read after
        // them keep their own text.
        if (c < FirstSection || c >= FirstSection + int(ConstructionLog::sections().size()))
            return v;
        // Row and column packed into one number, the column in the low 8 bits: row 3, column 7
        // gives 3 * 256 + 7 = 775. Two cells cannot share a key as long as there are fewer than
        // 256 columns.
        const quint64 key = (quint64(index.row()) << 8) | quint64(c);
        auto it = m_cache.constFind(key);
        if (it != m_cache.cend())
            return *it;
        // Views ask for the same cell at each repaint, so the rich text is converted once and then
        // served from the cache. simplified() turns line breaks and runs of blanks into single
        // spaces, which keeps the preview on one line.
        QString text = StoredRichText::plainText(v.toByteArray()).simplified();
        // A text of exactly 120 characters stays whole; one of 121 is cut to 120 and gets the
        // ellipsis.
        if (text.size() > 120)
            text = text.left(120) + u"…"_s;
        m_cache.insert(key, text);
        return text;
    }

private:
    // Mutable because data() is const and fills it while answering.
    mutable QHash<quint64, QString> m_cache;
};

// Puts a SectionPreview between the list and its table. The grid's model is therefore the proxy
// and not the source, but an identity proxy keeps rows and columns in place, so a row number taken
// from the grid is valid in the source list too.
QTableView* listGrid(const char* name, QAbstractItemModel* source, QObject* owner) {
    auto* grid = named(new QTableView, name);
    // A view does not take over its model, so the preview needs an owner of its own to be deleted
    // with.
    auto* preview = new SectionPreview(owner);
    preview->setSourceModel(source);
    grid->setModel(preview);
    Look::setupGrid(grid);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->horizontalHeader()->setDefaultSectionSize(90);
    return grid;
}

// A section of the log, kept as rich text in a BLOB: bounded as such memos are.
QTextEdit* sectionEdit(const char* name) {
    auto* e = named(new RichMemo, name);
    // Set before any text is loaded, since a new document replaces the editor's content; the
    // editor is its parent and deletes it.
    e->setDocument(new ContainedTextDocument(e)); // stored text never loads what it names
    e->setAcceptRichText(true);
    // Tab moves on to the next input instead of entering a tab character, so the sections can be
    // walked through by keyboard.
    e->setTabChangesFocus(true);
    // With the bar permanently there the text width does not change as a section grows, so its
    // lines do not wrap anew when it first overflows.
    e->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    e->setMinimumHeight(60);
    return e;
}

QLabel* sectionTitle(const QString& text) {
    auto* l = new QLabel(text);
    l->setAlignment(Qt::AlignCenter);
    l->setStyleSheet(u"background: navy; color: yellow; font-weight: bold; padding: 2px"_s);
    Look::keepRounded(l, 10);
    return l;
}

// An input with its lookup button (and the name it looks up) as a row of a form; the button is
// returned for its handler.
QToolButton* lookupRow(QFormLayout* form, const QString& label, QWidget* input, const char* button,
                       QLabel* name = nullptr) {
    auto* lookup = toolButton(button, u"…"_s);
    lookup->setMinimumSize(28, 24);
    auto* row = new QHBoxLayout;
    // Input and name share the spare width equally while the button keeps its own size. The
    // widgets have no parent yet; they get one when the row joins a form that is installed on a
    // widget.
    row->addWidget(input, 1);
    row->addWidget(lookup);
    if (name)
        row->addWidget(name, 1);
    form->addRow(label, row);
    return lookup;
}

// Returns the frame for the page's layout and hands its inner layout back through bar, so the
// caller can add buttons to the right of the title. bar must point to a variable, whose old value
// is overwritten.
QFrame* titleBar(const char* name, const char* titleName, const QString& title, QHBoxLayout** bar) {
    auto* top = named(new QFrame, name);
    *bar = new QHBoxLayout(top);
    (*bar)->setContentsMargins(6, 4, 6, 4);
    (*bar)->addWidget(titlePanel(titleName, title));
    return top;
}

} // namespace

// Stacks the title bar, the inputs and a splitter with the sections on the left and the day's logs
// on the right. m_entryList must exist before the call, because the grid is tied to it here.
QWidget* TFCT3022_F::buildEntryPage() {
    m_entry = named(new QWidget, "TabSheet1");
    auto* outer = new QVBoxLayout(m_entry);
    outer->setContentsMargins(4, 4, 4, 4);
    QHBoxLayout* bar = nullptr;
    QFrame* top = titleBar("Panel1", "Panel3", u"공사 작업일지 등록"_s, &bar);
    // The mode buttons share one handler and are told apart by the number passed to it.
    addModeButtons(this, bar, m_mode, [this](int mode) { spAPPENDClick(mode); });
    bar->addStretch();
    m_save = toolButton("BtnSAVE", u"저장"_s);
    // Disabled at the start, in line with EditMode 0: until a mode is chosen there is nothing to
    // save.
    m_save->setEnabled(false);
    connect(m_save, &QToolButton::clicked, this, &TFCT3022_F::BtnSAVEClick);
    auto* init = toolButton("BtnINIT", u"초기화"_s);
    connect(init, &QToolButton::clicked, this, &TFCT3022_F::BtnINITClick);
    auto* close = toolButton("BtnCLOSE1", u"종료"_s);
    connect(close, &QToolButton::clicked, this, &TFCT3022_F::BtnCLOSE1Click);
    for (QToolButton* b : {m_save, init, close})
        bar->addWidget(b);
    keepRounded(top, 10);
    outer->addWidget(top);
    outer->addWidget(buildEntryInputs());

    auto* split = new QSplitter(Qt::Horizontal);
    split->addWidget(buildSections());
    auto* right = new QWidget;
    auto* rv = new QVBoxLayout(right);
    rv->setContentsMargins(0, 0, 0, 0);
    m_grid = listGrid("DBGrid1", m_entryList, this);
    connect(m_grid, &QTableView::doubleClicked, this, [this] { DBGrid1DblClick(); });
    rv->addWidget(m_grid, 1);
    // Instructions for the font buttons made in buildSections(): select the characters first, then
    // press the button, choose font, colour, size and weight, and confirm.
    auto* note = new QLabel(
        u"<<글꼴 변경 방법>>\n1. 변경할 글자를 블럭으로 설정한다.\n2. 폰트버튼을 마우스로 클릭한다.\n"
        "3. 변경할 글꼴,색상.크기,굵기를 설정한다.\n4. 확인 버튼을 클릭한다.  "_s);
    note->setObjectName(u"Label_Note"_s);
    rv->addWidget(note);
    split->addWidget(right);
    // Spare width is split 3 to 2: of 500 additional pixels the sections get 300 and the list 200.
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    outer->addWidget(split, 1);
    return m_entry;
}

// Lays the inputs out as label and field pairs on a grid of three rows and eight columns. Sequence
// number, contractor and work name start disabled, so they are filled by code and not typed.
QWidget* TFCT3022_F::buildEntryInputs() {
    auto* box = panel("Panel2");
    auto* grid = new QGridLayout(box);
    m_date = named(new MaskEdit(MaskEdit::Date), "ME_CST_DATE");
    auto* dateLookup = toolButton("SP_CST_DATE", u"…"_s);
    dateLookup->setMinimumSize(28, 24);
    connect(dateLookup, &QToolButton::clicked, this, &TFCT3022_F::SP_CST_DATEClick);
    m_seq = lineEdit("ED_CST_SEQ", 10);
    m_seq->setEnabled(false);
    Look::keepReadable(m_seq);
    m_week = lineEdit("ED_WEEK", 6);
    m_weather = lineEdit("ED_DIARY", 100); // longer than the column: a box before the save
    m_code = lineEdit("ED_CST_CODE", 20);
    auto* codeLookup = toolButton("SP_CST_CODE", u"…"_s);
    codeLookup->setMinimumSize(28, 24);
    connect(codeLookup, &QToolButton::clicked, this, &TFCT3022_F::SP_CST_CODEClick);
    auto* next = toolButton("BTN_NEXT", u"커셔이동"_s);
    connect(next, &QToolButton::clicked, this, &TFCT3022_F::BTN_NEXTClick);
    m_cust = lineEdit("ED_CUST_CD", 20);
    m_cust->setEnabled(false);
    Look::keepReadable(m_cust);
    m_custName = named(new QLabel, "LB_CUST_NM");
    m_name = comboBox("CB_CST_NM", 50);
    m_name->setEnabled(false);
    Look::keepReadable(m_name->lineEdit());
    m_author = lineEdit("ED_DAW_NM", 100);
    m_stDt = named(new QLabel, "ST_CHN_DT");
    m_stId = named(new QLabel, "ST_CHN_ID");
    // An explicit hide() stays in force when the page itself is shown, and a layout gives hidden
    // widgets no room, so their two cells in the last row look empty.
    m_stDt->hide();
    m_stId->hide();

    // Puts several widgets into one grid cell. Labels take the spare width, so a contractor's name
    // can grow beside its code; in a row without labels the widgets' own size policies decide.
    auto row = [](std::initializer_list<QWidget*> ws) {
        auto* h = new QHBoxLayout;
        h->setContentsMargins(0, 0, 0, 0);
        for (QWidget* w : ws)
            h->addWidget(w, qobject_cast<QLabel*>(w) ? 1 : 0);
        return h;
    };
    grid->addWidget(new QLabel(u"작성일자"_s), 0, 0);
    grid->addLayout(row({m_date, dateLookup}), 0, 1);
    grid->addWidget(new QLabel(u"순번"_s), 0, 2);
    grid->addWidget(m_seq, 0, 3);
    grid->addWidget(new QLabel(u"요일"_s), 0, 4);
    grid->addWidget(m_week, 0, 5);
    grid->addWidget(new QLabel(u"날씨"_s), 0, 6);
    grid->addWidget(m_weather, 0, 7);
    grid->addWidget(new QLabel(u"공사코드"_s), 1, 0);
    grid->addLayout(row({m_code, codeLookup, next}), 1, 1);
    grid->addWidget(new QLabel(u"업체코드"_s), 1, 2);
    grid->addLayout(row({m_cust, m_custName}), 1, 3, 1, 3);
    grid->addWidget(new QLabel(u"작성자"_s), 1, 6);
    grid->addWidget(m_author, 1, 7);
    grid->addWidget(new QLabel(u"공사명"_s), 2, 0);
    // The work name spans columns 1 to 5, as it can be far longer than the codes above it.
    grid->addWidget(m_name, 2, 1, 1, 5);
    grid->addWidget(m_stDt, 2, 6);
    grid->addWidget(m_stId, 2, 7);
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(3, 1);
    grid->setColumnStretch(7, 1);
    return box;
}

// Creates the editors in the order of sections(), then places them by index. An index in
// m_sections thus names the same section as in sections(), whatever its place on the screen. Call
// it once: the editors are appended, so a second run would add a second set behind the first.
QWidget* TFCT3022_F::buildSections() {
    const QList<ConstructionLog::Section>& all = ConstructionLog::sections();
    for (const ConstructionLog::Section& s : all)
        m_sections << sectionEdit(s.control);
    auto* area = new QWidget;
    auto* grid = new QGridLayout(area);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(3);
    // A section under its title, with its font button when it has one.
    auto titled = [this](const QString& title, const QList<int>& parts, const QStringList& heads,
                         int fontButton) {
        auto* box = new QWidget;
        auto* v = new QVBoxLayout(box);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(1);
        auto* head = new QHBoxLayout;
        head->addWidget(sectionTitle(title), 1);
        if (fontButton > 0) {
            // Builds the object name from the number, so 3 gives Btn_Font3; 0 means the section
            // gets no font button. The temporary byte array lives until this statement ends, so
            // the name pointer is valid during the call and not after it.
            auto* font =
                toolButton(QStringLiteral("Btn_Font%1").arg(fontButton).toLatin1().constData(), u"폰트"_s);
            font->setMinimumSize(50, 22);
            // The number is captured by value because the click comes long after this function has
            // returned.
            connect(font, &QToolButton::clicked, this, [this, fontButton] { Btn_FontClick(fontButton); });
            head->addWidget(font);
        }
        v->addLayout(head);
        auto* cols = new QGridLayout;
        cols->setSpacing(1);
        for (int i = 0; i < parts.size(); ++i) {
            // Headings are either absent or given one for each part; a shorter list would be read
            // past its end. They go in row 0, above their editors in row 1.
            if (!heads.isEmpty()) {
                auto* h = new QLabel(heads.at(i));
                h->setAlignment(Qt::AlignCenter);
                h->setStyleSheet(u"background: #87ceeb; font-weight: bold"_s);
                cols->addWidget(h, 0, i);
            }
            cols->addWidget(m_sections.at(parts.at(i)), 1, i);
        }
        v->addLayout(cols, 1);
        return box;
    };
    // The six calls below together use each index from 0 to 12 once. An editor left out would
    // never get a parent or appear, and one named twice would be moved to its later place.
    grid->addWidget(titled(u"금일 작업 실적"_s, {0}, {}, 1), 0, 0);
    grid->addWidget(titled(u"명일 작업 계획"_s, {1}, {}, 2), 0, 1);
    grid->addWidget(
        titled(u"관급 자재 수급사항"_s, {3, 4, 5, 6}, {u"재료명"_s, u"설계량"_s, u"인수량"_s, u"잔량"_s}, 0),
        1, 0);
    // The remarks are section 2 in the table's order but stand to the right of the materials,
    // sections 3 to 6. Their font button is number 3, so button numbers run one above the section
    // index.
    grid->addWidget(titled(u"특이사항"_s, {2}, {}, 3), 1, 1);
    grid->addWidget(titled(u"출력사항"_s, {7, 8, 9}, {u"직종"_s, u"인원"_s, u"누계"_s}, 0), 2, 0);
    grid->addWidget(titled(u"장비투입현황"_s, {10, 11, 12}, {u"장비명"_s, u"규격"_s, u"용량"_s}, 0), 2, 1);
    // Results and plan get the larger share of the height: of 700 spare pixels the rows take 300,
    // 200 and 200.
    grid->setRowStretch(0, 3);
    grid->setRowStretch(1, 2);
    grid->setRowStretch(2, 2);
    return area;
}

// Builds the filters, the sort choices and the result list. m_queryList must exist before the
// call, as the grid is tied to it here.
QWidget* TFCT3022_F::buildQueryPage() {
    auto* page = named(new QWidget, "TabSheet2");
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(4, 4, 4, 4);
    QHBoxLayout* bar = nullptr;
    QFrame* top = titleBar("Panel4", "Panel5", u"공사 작업일지 조회"_s, &bar);
    bar->addStretch();
    auto* ok = toolButton("btnOk", u"확인"_s);
    connect(ok, &QToolButton::clicked, this, &TFCT3022_F::btnOkClick);
    m_excel = toolButton("Btn_Excel", u"엑셀"_s);
    // Before a query has found something there is no current log to export.
    m_excel->setEnabled(false);
    connect(m_excel, &QToolButton::clicked, this, [this] { Btn_ExcelClick(); });
    auto* close = toolButton("BtnCLOSE2", u"종료"_s);
    connect(close, &QToolButton::clicked, this, &TFCT3022_F::BtnCLOSE1Click);
    for (QToolButton* b : {ok, m_excel, close})
        bar->addWidget(b);
    keepRounded(top, 10);
    outer->addWidget(top);

    auto* filters = panel("Panel6");
    auto* h = new QHBoxLayout(filters);
    auto* form = new QFormLayout;
    m_queryDate = named(new MaskEdit(MaskEdit::Date), "ME_QCST_DATE");
    connect(lookupRow(form, u"작성일자"_s, m_queryDate, "SP_QCST_DATEE"), &QToolButton::clicked, this,
            &TFCT3022_F::SP_QCST_DATEEClick);
    m_queryCust = lineEdit("ED_QCUST_CD", 30);
    m_queryCustName = named(new QLabel, "LB_QCUST_NM");
    connect(lookupRow(form, u"업체코드"_s, m_queryCust, "SP_QCUST_CD", m_queryCustName),
            &QToolButton::clicked, this, &TFCT3022_F::SP_QCUST_CDClick);
    m_queryName = comboBox("CB_QCST_NM", 50);
    form->addRow(u"공사명"_s, m_queryName);
    m_queryCode = lineEdit("ED_QCST_CODE", 30);
    form->addRow(u"공사코드"_s, m_queryCode);
    h->addLayout(form, 2);
    // One pointer serves both radio groups: radioBox() returns the button group and hands the
    // visible box back through it. Each box must be added to the layout before the next call
    // overwrites the pointer.
    QGroupBox* box = nullptr;
    m_sortItem = radioBox(this, "RG_SORTITEM", u"정렬항목"_s,
                          {u"작성일자"_s, u"공사코드"_s, u"업처코드"_s, u"공사명"_s}, 2, &box);
    h->addWidget(box, 1);
    m_sortType = radioBox(this, "RG_SORTTYPE", u"정렬방법"_s, {u"오름차순"_s, u"내림차순"_s}, 1, &box);
    h->addWidget(box, 1);
    outer->addWidget(filters);
    m_queryGrid = listGrid("DBGrid2", m_queryList, this);
    connect(m_queryGrid, &QTableView::doubleClicked, this, [this] { DBGrid2DblClick(); });
    outer->addWidget(m_queryGrid, 1);
    return page;
}

// Creates the shared approval page set up for construction logs, then builds the print conditions
// as a separate group and puts it into the place that page keeps for them.
QWidget* TFCT3022_F::buildApprovalPage() {
    auto* page = named(new QWidget, "TabSheet3");
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    m_approval = new ApprovalPage(Approval::ConstructionLog(), this, page);
    outer->addWidget(m_approval);

    auto* group = named(new QGroupBox(u"인쇄 조건 설정"_s), "GroupBox1");
    auto* form = new QFormLayout(group);
    m_printDate = named(new MaskEdit(MaskEdit::Date), "ME_PCST_DATE");
    connect(lookupRow(form, u"작성일자"_s, m_printDate, "SP_PCST_DATE"), &QToolButton::clicked, this,
            &TFCT3022_F::SP_PCST_DATEClick);
    m_printCust = lineEdit("ED_PCUST_CD", 30);
    m_printCustName = named(new QLabel, "LB_PCUST_NM");
    connect(lookupRow(form, u"업체코드"_s, m_printCust, "SP_PCUST_CD", m_printCustName),
            &QToolButton::clicked, this, &TFCT3022_F::SP_PCUST_CDClick);
    m_printName = comboBox("CB_PCST_NM", 50, {}, false);
    form->addRow(u"공사명"_s, m_printName);
    m_printAuthor = lineEdit("ED_PDAW_NM", 30, false);
    form->addRow(u"작성자"_s, m_printAuthor);
    // No member holds this field, so other code has to find it by its object name. Read-only and
    // not disabled, it still lets the user select and copy the code.
    auto* code = lineEdit("ED_CNS_CODE", 20);
    code->setReadOnly(true);
    form->addRow(u"결재코드"_s, code);
    QGroupBox* box = nullptr;
    m_printSortItem = radioBox(this, "RG_SORTITEM1", u"정렬항목"_s,
                               {u"작성일자"_s, u"공사코드"_s, u"거래처코드"_s, u"공사명"_s}, 4, &box);
    form->addRow(box);
    m_printSortType = radioBox(this, "RG_SORTTYPE1", u"정렬방법"_s, {u"오름차순"_s, u"내림차순"_s}, 2, &box);
    form->addRow(box);
    QHBoxLayout* buttons = printButtons(
        this, [this](bool preview) { BtnPRINT1Click(preview); }, [this] { BtnSETUP1Click(); },
        [this] { BtnCLOSE1Click(); });
    auto* next = toolButton("BTN_CST_NEXT", u"커셔이동"_s);
    // Out of the user's sight but still connected, so a click sent by code runs its handler.
    next->hide();
    connect(next, &QToolButton::clicked, this, &TFCT3022_F::BTN_CST_NEXTClick);
    buttons->addWidget(next);
    form->addRow(buttons);
    // Has to come after the rows are added, since that is what makes the inputs children of the
    // group. The search is recursive and also reaches the line edit inside an editable combo box.
    for (QWidget* w : group->findChildren<QWidget*>())
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w))
            keepRounded(w, 10);
    auto* v = new QVBoxLayout(m_approval->conditions());
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(scrolled(group));
    // The shared printButtons() names its setup button BtnSETUP1, while on this page it goes by
    // Btn_SETUP1. Searching from the group leaves a button of the same name elsewhere in the
    // window alone.
    if (auto* setup = group->findChild<QToolButton*>(u"BtnSETUP1"_s))
        setup->setObjectName(u"Btn_SETUP1"_s);
    return page;
}

// Call it when both grids exist and their lists already have columns: columnCount() is read at
// this moment, and with an empty model nothing is hidden. Columns beyond the titled ones stay in
// the model, so code can still read them.
void TFCT3022_F::hideListColumns() {
    m_grid->setColumnHidden(AuthorColumn, true);
    const int shown = int(ConstructionLog::listTitles().size());
    for (QTableView* g : {m_grid, m_queryGrid})
        for (int c = shown; c < g->model()->columnCount(); ++c)
            g->setColumnHidden(c, true);
}
