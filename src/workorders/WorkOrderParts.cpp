/*
 * Turns a screen's column choices into a day list with its grid, moves an order's values between a
 * row and the controls, and builds the controls these screens share. The Shown list passes through
 * dayList into the statement and titles, openDay fills the model, and setupDayGrid adjusts the
 * grid at each model reset, so it has to run before the rows are opened. A Binding list drives
 * loadRow towards the screen and boundColumns with boundValues back, where names and values pair
 * by position. Controls are found by object name, so bindings and builders must use the same
 * names.
 */
#include "workorders/WorkOrderParts.h"
#include "common/alarms/AlarmClock.h"
#include "common/base/InputText.h"
#include "common/base/Look.h"
#include "common/base/MaskEdit.h"
#include "core/DM.h"
#include "core/SqlRoutines.h"
#include "platform/Dialogs.h"
#include "platform/NumberFormat.h"
#include "platform/StrictReading.h"
#include "common/base/TypingLimit.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace WorkOrder {

namespace {

// Every column a list of work orders can show, qualified by the alias of its table.
struct Source {
    const char* column;
    char alias;
};
// The letters must agree with the aliases in dayList's FROM clause. Codes that also exist in a
// master, such as RPI_CODE, are taken from A, and without a qualifier they would be ambiguous in
// the join. The order here is the order in which dayList appends the columns a screen did not
// choose.
const Source Sources[] = {
    {"ACCP_DATE", 'A'}, {"ACCP_SEQ", 'A'},  {"FEQ_CODE", 'A'},   {"ACCP_DT", 'A'},   {"RPI_CODE", 'A'},
    {"CHK", 'A'},       {"ACCP_NM", 'A'},   {"USER_ID", 'A'},    {"ACCP_MEMO", 'A'}, {"PART_CD", 'A'},
    {"EQJOB_CD", 'A'},  {"PROC_ID", 'A'},   {"PROC_MEMO", 'A'},  {"DLY_CODE", 'A'},  {"END_DT", 'A'},
    {"REQ_DT", 'A'},    {"PROC_NM", 'A'},   {"CHN_DT", 'A'},     {"CHN_ID", 'A'},    {"ACCP_YEAR", 'A'},
    {"ACCP_MONTH", 'A'}, {"ACCP_DAY", 'A'}, {"RPI_NM", 'B'},     {"TEL_NO", 'B'},    {"PART_NM", 'C'},
    {"TEL_NUM", 'C'},   {"EQJOB_TY", 'D'},  {"DLY_NM", 'E'}};

// Gives "A.ACCP_DATE" for ACCP_DATE. A name absent from the table ends the program through qFatal,
// so a new column must be entered in Sources before a screen can show it.
QString qualified(const char* column) {
    for (const Source& s : Sources)
        if (qstrcmp(s.column, column) == 0)
            return QChar::fromLatin1(s.alias) + u'.' + QString::fromLatin1(column);
    qFatal("work-order list: unknown column %s", column);
}

// Bands, centred columns and the elapsed hours with two decimals.
class DayDelegate : public Look::BandDelegate {
public:
    DayDelegate(QList<int> centred, QObject* parent) : Look::BandDelegate({}, parent) { setCentred(std::move(centred)); }
    void setHoursColumn(int column) { m_hours = column; }
    // The base class runs first because it fills the text and alignment from the model; set
    // earlier, the hours format would be overwritten.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        Look::BandDelegate::initStyleOption(option, index);
        if (index.column() == m_hours) {
            option->text = NumberFormat::format(u"#,##0.00"_s, index.data());
            option->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
        }
    }

private:
    // -1 equals no valid cell's column, so no hours are formatted until a reset has found REQ_DT.
    int m_hours = -1;
};

} // namespace

// With the word "점검", ACCP_DATE becomes "점검일자", while PROC_NM stays "처리구분". A column missing from
// the table is titled with its own name, where qualified would stop the program.
QString columnTitle(const char* column, const QString& word) {
    struct Title {
        const char* column;
        const char* title;
        bool worded; // the screen's word goes first
    };
    static const Title Titles[] = {
        {"ACCP_DATE", "일자", true},    {"ACCP_DT", "시간", true},      {"RPI_CODE", "코드", true},
        {"RPI_NM", "부서", true},       {"ACCP_NM", "구분", true},      {"ACCP_MEMO", "내용", true},
        {"ACCP_SEQ", "순번", false},    {"TEL_NO", "전화/내선", false}, {"TEL_NUM", "전화/내선", false},
        {"USER_ID", "담당자", false},   {"FEQ_CODE", "장비코드", false}, {"CHK", "점검주기", false},
        {"PROC_NM", "처리구분", false}, {"CHN_DT", "변경일시", false},  {"CHN_ID", "변경자ID", false},
        {"PART_CD", "처리코드", false}, {"PART_NM", "처리부서", false}, {"EQJOB_CD", "공종코드", false},
        {"EQJOB_TY", "공종명", false},  {"PROC_ID", "처리자", false},   {"PROC_MEMO", "처리내용", false},
        {"DLY_CODE", "미처리코드", false}, {"DLY_NM", "미처리명", false}, {"END_DT", "완료일시", false},
        {"REQ_DT", "소요시간", false}};
    for (const Title& t : Titles)
        if (qstrcmp(t.column, column) == 0)
            return (t.worded ? word : QString()) + QString::fromUtf8(t.title);
    return QString::fromLatin1(column);
}

QStringList titles(const QList<Shown>& shown, const QString& word) {
    QStringList out;
    for (const Shown& s : shown)
        out << (s.title.isEmpty() ? columnTitle(s.column, word) : s.title);
    return out;
}

// Puts the shown columns first, so that result column i is shown entry i, which setupDayGrid
// depends on. The rest of Sources follows, compared by qualified name so that none is selected
// twice: showing ACCP_SEQ and RPI_NM gives those two and then the other 26. The statement ends in
// its WHERE conditions, which lets callers append further ones with AND.
DayListDecl dayList(const QList<Shown>& shown, const QString& word) {
    QStringList columns;
    for (const Shown& s : shown)
        columns << qualified(s.column);
    for (const Source& s : Sources) {
        const QString c = qualified(s.column);
        if (!columns.contains(c))
            columns << c;
    }
    return DayListDecl{u"TF_WK_INOUT"_s,
                       u"ACCP_DATE"_s,
                       u"ACCP_SEQ"_s,
                       u"SELECT "_s + columns.join(u", "_s) +
                           u" FROM TF_WK_INOUT A, TF_REPIPT B, TF_PART C, TF_EQUIP_JOB D, TF_DELBY E "
                           "WHERE A.RPI_CODE = B.RPI_CODE AND A.PART_CD = C.PART_CD AND A.EQJOB_CD = D.EQJOB_CD "
                           "AND A.DLY_CODE = E.DLY_CODE"_s,
                       titles(shown, word),
                       word + u"일자가 잘못입력 되었습니다."_s};
}

// The state goes in as a bound value next to its condition; an empty state leaves the condition
// out, so orders of either state are listed.
bool openDay(QSqlQueryModel* list, const DayListDecl& decl, const QDate& day, const QString& state) {
    if (state.isEmpty())
        return OpenDayRows(list, decl, day);
    return OpenDayRows(list, decl, day, u" AND A.PROC_NM = ?"_s, {state});
}

// The record holds bare names, so a column selected as A.REQ_DT is found as REQ_DT. A model of
// another type, a proxy for instance, also gives -1.
int columnOf(const QAbstractItemModel* list, const char* column) {
    if (const auto* m = qobject_cast<const QSqlQueryModel*>(list))
        return m->record().indexOf(QString::fromLatin1(column));
    return -1;
}

void setupDayGrid(QTableView* grid, QSqlQueryModel* list, const QList<Shown>& shown) {
    grid->setModel(list);
    Look::setupGrid(grid);
    QList<int> centred;
    for (int i = 0; i < shown.size(); ++i)
        if (shown.at(i).centred)
            centred << i;
    auto* delegate = new DayDelegate(centred, grid);
    // A view does not own its delegate, so the one set before is fetched, replaced and only then
    // deleted; deleted first, the view would still point at it. The new delegate belongs to the
    // grid.
    QAbstractItemDelegate* banded = grid->itemDelegate();
    grid->setItemDelegate(delegate);
    delete banded;
    grid->setStyleSheet(u"QTableView { selection-background-color: red; }"_s);
    // The number is copied for the handler below, which outlives this call and must not refer to
    // the caller's list.
    const int count = int(shown.size());
    // Runs at each reset because a new result can change the columns. With 5 shown of 28, columns
    // 0 to 4 stay visible and 5 to 27 are hidden. The grid is the context object, so the
    // connection ends with it.
    QObject::connect(list, &QAbstractItemModel::modelReset, grid, [grid, list, delegate, count] {
        for (int c = 0; c < list->columnCount(); ++c)
            grid->setColumnHidden(c, c >= count);
        delegate->setHoursColumn(columnOf(list, "REQ_DT"));
    });
}

namespace {
// Searches the screen's children by object name. In a debug build a binding without its control
// stops here and names the control.
QWidget* control(const QWidget* screen, const Binding& b) {
    QWidget* w = screen->findChild<QWidget*>(QString::fromLatin1(b.control));
    Q_ASSERT_X(w, "work-order binding", b.control);
    return w;
}
// loadRow and boundValues both ask here, so the column formatted as a number on loading is also
// the one read as a number on saving.
bool isHours(const Binding& b) { return qstrcmp(b.column, "REQ_DT") == 0; }
} // namespace

void loadRow(const QWidget* screen, const QSqlRecord& row, const QList<Binding>& bindings) {
    for (const Binding& b : bindings) {
        const QString column = QString::fromLatin1(b.column);
        InputText::set(control(screen, b), isHours(b) ? NumberFormat::format(u"#,###0.00"_s, row.value(column))
                                                       : FieldText(row, column));
    }
}

QStringList boundColumns(const QList<Binding>& bindings) {
    QStringList out;
    for (const Binding& b : bindings)
        out << QString::fromLatin1(b.column);
    return out;
}

// Each binding gives exactly one value, including those replaced by newValue, so the list stays in
// step with boundColumns.
QVariantList boundValues(const QWidget* screen, const QList<Binding>& bindings, bool adding) {
    QVariantList out;
    for (const Binding& b : bindings) {
        // Only a null newValue falls through to the control. An empty string is not null and is
        // written as it is.
        if (adding && b.newValue) {
            out << QString::fromUtf8(b.newValue);
            continue;
        }
        const QString text = InputText::of(control(screen, b));
        if (isHours(b)) {
            // The hours as read (the save has refused what is no number); blank is 0.
            const Strict::Number n = Strict::readNumber(text.isEmpty() ? QStringLiteral("0") : text, {15, 2});
            // A text that cannot be read as a number is passed on unchanged and not turned into 0.
            out << (n.ok() ? n.text : text);
        } else {
            out << text;
        }
    }
    return out;
}

QLineEdit* lineEdit(const char* name, int maxLength, bool upper) {
    auto* e = named(new QLineEdit, name);
    TypingLimit::set(e, maxLength);
    if (upper)
        Look::typeUpperCase(e);
    // This is only a hint to the input method; it does not keep other letters out.
    e->setInputMethodHints(Qt::ImhPreferLatin);
    return e;
}

QComboBox* comboBox(const char* name, int maxLength, const QStringList& items, bool upper) {
    auto* c = named(new QComboBox, name);
    c->setEditable(true);
    // Without this, pressing Enter would add the typed text to the items.
    c->setInsertPolicy(QComboBox::NoInsert);
    TypingLimit::set(c->lineEdit(), maxLength);
    if (upper)
        Look::typeUpperCase(c->lineEdit());
    c->addItems(items);
    // Adding items to an empty combo box selects the first one. Left so, the filter tabs would
    // start out restricted to the first category.
    c->setCurrentIndex(-1);
    return c;
}

QToolButton* toolButton(const char* name, const QString& text) {
    auto* b = named(new QToolButton, name);
    b->setText(text);
    b->setMinimumSize(70, 34);
    return b;
}

// The ids start at 1, so onMode gets 1 for append, 2 for update and 3 for delete. The group is
// exclusive: clicking the checked button leaves it checked but still runs onMode.
void addModeButtons(QObject* owner, QHBoxLayout* bar, QToolButton* (&buttons)[3],
                    const std::function<void(int mode)>& onMode) {
    static const char* const names[3] = {"spAPPEND", "spUPDATE", "spDELETE"};
    const QString texts[3] = {QStringLiteral("추가"), QStringLiteral("수정"), QStringLiteral("삭제")};
    auto* group = new QButtonGroup(owner);
    for (int i = 0; i < 3; ++i) {
        buttons[i] = toolButton(names[i], texts[i]);
        buttons[i]->setCheckable(true);
        group->addButton(buttons[i], i + 1);
        QObject::connect(buttons[i], &QToolButton::clicked, owner, [onMode, i] { onMode(i + 1); });
        bar->addWidget(buttons[i]);
    }
}

QButtonGroup* radioBox(QObject* owner, const char* name, const QString& title, const QStringList& items, int columns,
                       QGroupBox** box) {
    *box = named(new QGroupBox(title), name);
    auto* grid = new QGridLayout(*box);
    auto* group = new QButtonGroup(owner);
    // Rounds up so that the items fit the given columns, which are filled from top to bottom: 4
    // items in 2 columns give 2 per column, with items 0 and 1 on the left and 2 and 3 on the
    // right. columns must be at least 1.
    const int perColumn = (int(items.size()) + columns - 1) / columns;
    for (int i = 0; i < items.size(); ++i) {
        auto* r = new QRadioButton(items.at(i));
        grid->addWidget(r, i % perColumn, i / perColumn);
        group->addButton(r, i);
    }
    // The ids are the positions in items, and there must be at least one item, since button 0 is
    // used here.
    group->button(0)->setChecked(true);
    return group;
}

QHBoxLayout* printButtons(QObject* owner, const std::function<void(bool preview)>& print,
                          const std::function<void()>& setup, const std::function<void()>& close) {
    auto* row = new QHBoxLayout;
    auto add = [&](const char* name, const QString& text, const std::function<void()>& run) {
        auto* b = toolButton(name, text);
        // The owner is the connection's context, so the callbacks stop when it is destroyed and
        // may refer to it.
        QObject::connect(b, &QToolButton::clicked, owner, run);
        row->addWidget(b);
    };
    add("BtnPRINT1", QStringLiteral("인쇄"), [print] { print(false); });
    add("BtnPREVIEW1", QStringLiteral("미리보기"), [print] { print(true); });
    add("BtnSETUP1", QStringLiteral("셋업"), setup);
    add("BtnCLOSE3", QStringLiteral("종료"), close);
    return row;
}

QLabel* titlePanel(const char* name, const QString& text) {
    auto* title = named(new QLabel(text), name);
    title->setStyleSheet(u"font-size: 24px; font-weight: bold; color: yellow; background: navy; padding: 4px 12px"_s);
    return title;
}


void paintBack(QWidget* widget, const QColor& colour) {
    // A plain child widget does not paint its own background, so the palette colour would not show
    // without this.
    widget->setAutoFillBackground(true);
    QPalette pal = widget->palette();
    pal.setColor(QPalette::Window, colour);
    widget->setPalette(pal);
}

QFrame* panel(const char* name) {
    auto* p = named(new QFrame, name);
    paintBack(p, Look::PanelBack);
    keepRounded(p, 20);
    return p;
}

QScrollArea* scrolled(QWidget* panel) {
    auto* area = new QScrollArea;
    area->setWidget(panel);
    // Lets the panel grow with the window; the scroll bars appear only below its minimum size. The
    // area owns the panel from setWidget on.
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    return area;
}

bool fillCombos(const QString& sql, const QList<QComboBox*>& combos) {
    QSqlQuery q = DM->newQuery();
    // The first row is fetched before the lists are cleared, so a refused or empty query leaves
    // them untouched. The loop below therefore tests for the next row at its end; a leading next()
    // would skip the first.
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
    // Filling the emptied lists has selected their first item; this leaves them with none chosen.
    for (QComboBox* c : combos)
        c->setCurrentIndex(-1);
    return true;
}

void saveFailedBox(const QString& word, const QString& error) {
    Dialogs::message(u"작업 "_s + word + u" 자료를 저장하지 못했습니다.\n"_s + error, u"저장중 오류"_s,
                     Dialogs::Icon::Information);
}

void orderGoneBox(const QString& word) {
    Dialogs::message(u"작업 "_s + word +
                         u" 자료가 없어 저장하지 못했습니다. 화면 아래쪽에서 자료를 다시 가져온후 작업하세요..."_s,
                     u"저장중 오류"_s, Dialogs::Icon::Information);
}

QString today() { return AlarmClock::now().date().toString(u"yyyy-MM-dd"_s); }

// The code is trimmed first, so blanks around a typed code do not keep it from matching.
QString departmentValue(const QString& code, const char* column) {
    return LookupValue(u"TF_REPIPT"_s, 1, {{SqlText, u"RPI_CODE"_s, code.trimmed()}}, QString::fromLatin1(column));
}

} // namespace WorkOrder
