/*
 * Searches one table for a typed text and hands the chosen row to the screen that asked for it.
 * BTN_OKClick turns the text into a statement, loads the list and selects its first row;
 * BTN_INSERTClick picks the row, and deliverRow writes it out. The receiver is known only by
 * strings: the dialog's class name and CallerSlot select a row in the process-wide slot table,
 * which names the caller's class and its controls. That table must therefore be filled before a
 * delivery, and a delivery uses whatever CallerSlot holds at that moment.
 */
#include "common/base/ListModel.h"
#include "common/registration/LookupDialog.h"
#include "common/base/GridModel.h"
#include "common/base/Look.h"
#include "common/base/MaskEdit.h"
#include "common/base/Screens.h"
#include "platform/Dialogs.h"
#include "core/LikeFilter.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QSqlRecord>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace CallerSlots {

namespace {
// A function-local static is built on first use, so the static Registrars of other source files
// can add their rows whatever order the files are initialised in.
QHash<QString, QList<Slot>>& table() {
    static QHash<QString, QList<Slot>> t;
    return t;
}
} // namespace

// MaskEdit is itself a QLineEdit, so it has to be tested first, or its text would go through plain
// setText. A null control fails every cast and nothing is written.
void writeText(QWidget* control, const QString& text) {
    if (auto* mask = qobject_cast<MaskEdit*>(control))
        mask->setMaskText(text);
    else if (auto* edit = qobject_cast<QLineEdit*>(control))
        edit->setText(text);
    else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        // A fixed list can only select what it holds: findText gives -1 for an unknown text, which
        // leaves the combo with no selection.
        if (combo->isEditable())
            combo->setEditText(text);
        else
            combo->setCurrentIndex(combo->findText(text));
    }
}

// Rows are appended, so several screens can serve the same dialog. When a slot number is added
// twice, find returns the earlier row.
void add(const QString& dialogClass, const QList<Slot>& rows) { table()[dialogClass] += rows; }

QList<std::pair<QString, QList<Slot>>> all() {
    QList<std::pair<QString, QList<Slot>>> out;
    for (auto it = table().cbegin(); it != table().cend(); ++it)
        out.append({it.key(), it.value()});
    // QHash iterates in no defined order; sorting by class name makes the result repeatable.
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return out;
}

// The pointer leads into the stored list, so use it before anything is added to the table again.
const Slot* find(const QString& dialogClass, int slot) {
    const auto it = table().constFind(dialogClass);
    if (it == table().constEnd())
        return nullptr;
    for (const Slot& s : *it)
        if (s.slot == slot)
            return &s;
    return nullptr;
}

} // namespace CallerSlots

namespace {
QWidget* colouredPanel(const QColor& c) {
    auto* p = new QFrame;
    p->setAutoFillBackground(true);
    QPalette pal = p->palette();
    pal.setColor(QPalette::Window, c);
    p->setPalette(pal);
    return p;
}
} // namespace

LookupDecl NameLookup(const QString& caption, const QString& table, const char* searchColumn, const char* codeColumn,
                      QList<Reg::GridColumn> columns, const QString& what, const QString& tableLabel, QSize size) {
    LookupDecl d;
    d.caption = caption;
    d.table = table;
    d.searchColumn = searchColumn;
    d.codeColumn = codeColumn;
    // Needs at least one column, and must be read before columns is moved from.
    d.orderColumn = columns.first().column;
    d.columns = std::move(columns);
    d.searchLabel = QStringLiteral("검색할 ") + what;
    d.topNote = QStringLiteral("※. 검색할 ") + what + QStringLiteral("을 입력후 검색 버튼을 눌러주세요.");
    d.bottomNote = QStringLiteral("※. 검색된 ") + what + QStringLiteral("을 선택한후 입력 버튼을 눌러주세요.");
    d.tableLabel = tableLabel;
    d.size = size;
    return d;
}

LookupDialog::LookupDialog(const LookupDecl& decl, QWidget* parent) : LookupDialog(decl, parent, true) {}

// The first search runs inside this constructor, where virtual calls still reach LookupDialog's
// own searchStatement and listed. A derived class that overrides them passes false and searches
// from its own constructor.
LookupDialog::LookupDialog(const LookupDecl& decl, QWidget* parent, bool searchAtCreation)
    : QDialog(parent), m_decl(decl) {
    setWindowTitle(m_decl.caption);
    resize(m_decl.size);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Look::hotLight());
    setPalette(pal);

    m_top = colouredPanel(Look::PanelBack);
    auto* top = new QVBoxLayout(m_top);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(m_decl.searchLabel));
    m_search = new QLineEdit;
    m_search->setObjectName(QStringLiteral("Ed_FRRC"));
    row->addWidget(m_search, 1);
    auto* ok = new QPushButton(QStringLiteral("검색"));
    ok->setObjectName(QStringLiteral("BTN_OK"));
    auto* close = new QPushButton(QStringLiteral("종료"));
    close->setObjectName(QStringLiteral("BitBtn1"));
    row->addWidget(ok);
    row->addWidget(close);
    top->addLayout(row);
    top->addWidget(new QLabel(m_decl.topNote));

    m_model = new ListModel(this);
    m_grid = new QTableView;
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setModel(m_model);
    Look::setupGrid(m_grid, {}, m_decl.bands);

    m_bottom = colouredPanel(Look::Unfocused);
    auto* bottom = new QHBoxLayout(m_bottom);
    bottom->addWidget(new QLabel(m_decl.bottomNote), 1);
    auto* insert = new QPushButton(QStringLiteral("입력"));
    insert->setObjectName(QStringLiteral("BTN_INSERT"));
    bottom->addWidget(insert);

    auto* v = new QVBoxLayout(this);
    v->addWidget(m_top);
    v->addWidget(m_grid, 1);
    v->addWidget(m_bottom);

    connect(ok, &QPushButton::clicked, this, &LookupDialog::BTN_OKClick);
    connect(close, &QPushButton::clicked, this, &LookupDialog::BitBtn1Click);
    connect(insert, &QPushButton::clicked, this, &LookupDialog::BTN_INSERTClick);
    // Each change restarts the single-shot timer. With a delay of 300 ms, letters typed at 0, 100
    // and 200 ms cause one search, at 500 ms.
    if (m_decl.typingDelayMs > 0) {
        m_typing = new QTimer(this);
        m_typing->setSingleShot(true);
        m_typing->setInterval(m_decl.typingDelayMs);
        connect(m_typing, &QTimer::timeout, this, &LookupDialog::BTN_OKClick);
        connect(m_search, &QLineEdit::textChanged, m_typing, qOverload<>(&QTimer::start));
    } else {
        connect(m_search, &QLineEdit::textChanged, this, &LookupDialog::BTN_OKClick);
    }
    Look::applyInputHabits(this);

    // FormCreate: the whole table is listed.
    if (searchAtCreation)
        BTN_OKClick();
    m_search->setFocus();
}

// The slot is set anew at every opening because the dialog may be one that served another caller
// before. Returns nullptr when the class gives no LookupDialog.
LookupDialog* LookupDialog::open(const QString& dialogClass, int slot) {
    auto* d = qobject_cast<LookupDialog*>(Screens::showOrCreate(dialogClass));
    if (d)
        d->CallerSlot = slot;
    return d;
}

QStringList LookupDialog::listColumns() const {
    QStringList cols;
    for (const Reg::GridColumn& c : m_decl.columns)
        cols << QString::fromLatin1(c.column);
    return cols;
}

// An empty text gives the pattern "%%". Table and column names go into the SQL as they are, so
// they must come from the declaration; the typed text goes only to LikeCondition, together with
// the list of binds.
LookupSearch LookupDialog::searchStatement(const QString& text) {
    LookupSearch s;
    s.sql = QStringLiteral("SELECT ") + listColumns().join(QLatin1Char(',')) + QStringLiteral(" FROM ") + m_decl.table +
            QStringLiteral(" WHERE ") +
            LikeCondition(QString::fromLatin1(m_decl.searchColumn), QStringLiteral("%") + text + QStringLiteral("%"),
                          &s.binds) +
            QStringLiteral(" ORDER BY ") + QString::fromLatin1(m_decl.orderColumn);
    return s;
}

bool LookupDialog::searchPending() const { return m_typing && m_typing->isActive(); }

void LookupDialog::BTN_OKClick() {
    // A search started by the button makes the waiting one pointless; without the stop it would
    // run again and move the selection back to the first row.
    if (m_typing)
        m_typing->stop();
    QStringList titles;
    for (const Reg::GridColumn& c : m_decl.columns)
        titles << c.title;
    const LookupSearch search = searchStatement(m_search->text().trimmed());
    SearchSql = search.sql;
    if (!OpenListModel(m_model, SearchSql, search.binds, titles, !m_decl.paged)) {
        Dialogs::message(m_decl.tableLabel + QStringLiteral(" 테이블 생성도중 에러발생!!!"), QStringLiteral("오류"),
                         Dialogs::Icon::Information);
        return;
    }
    // Grid column i is declared column i because the select lists them in that order; an
    // overriding searchStatement has to keep it.
    for (int i = 0; i < m_decl.columns.size(); ++i) {
        const int width = m_decl.columns.at(i).width;
        m_grid->setColumnHidden(i, width <= 0);
        if (width > 0)
            m_grid->setColumnWidth(i, width);
    }
    if (m_model->rowCount() > 0)
        m_grid->setCurrentIndex(m_model->index(0, 0));
    listed();
}

void LookupDialog::BTN_INSERTClick() {
    // "입력" right after typing takes a row of the typed text's list, not of the one before.
    if (searchPending())
        BTN_OKClick();
    // Without a current row the first one is meant. In an empty list 0 > 0 fails below, so
    // deliverRow gets -1.
    const int row = m_grid->currentIndex().isValid() ? m_grid->currentIndex().row() : 0;
    if (!deliverRow(m_model->rowCount() > row ? row : -1))
        return;
    m_search->setFocus();
    close();
}

// Row -1 still delivers: empty texts are written and the button is pressed. The result is true
// even when no slot or open caller is found, so the dialog closes anyway.
bool LookupDialog::deliverRow(int row) {
    int codeCol = 0;
    for (int i = 0; i < m_decl.columns.size(); ++i)
        if (qstrcmp(m_decl.columns.at(i).column, m_decl.codeColumn) == 0)
            codeCol = i;
    const QString code = row >= 0 ? m_model->index(row, codeCol).data().toString() : QString();

    // The virtual metaObject gives the derived class's name only if that class has Q_OBJECT;
    // otherwise its slots would be looked up under the base class.
    const QString dialogClass = QString::fromLatin1(metaObject()->className());
    // A slot is served only while its caller is open; a closed caller receives nothing.
    if (const CallerSlots::Slot* s = CallerSlots::find(dialogClass, CallerSlot)) {
        if (QWidget* caller = Screens::find(s->callerClass)) {
            const QSqlRecord columns = m_model->record();
            for (const CallerSlots::Field& f : s->fields) {
                // A column the list lacks gives -1, and its control is written with an empty text.
                const int c = columns.indexOf(f.column);
                const QString value = row >= 0 && c >= 0 ? m_model->index(row, c).data().toString() : QString();
                CallerSlots::writeText(caller->findChild<QWidget*>(f.control), value);
            }
            if (s->fields.isEmpty())
                if (auto* e = caller->findChild<QLineEdit*>(s->edit))
                    e->setText(code);
            // Pressed last, because the button's handler may read the controls just filled.
            if (!s->button.isEmpty())
                if (auto* b = caller->findChild<QAbstractButton*>(s->button))
                    b->click();
        }
    }
    return true;
}

void LookupDialog::BitBtn1Click() { close(); }

void LookupDialog::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    Look::RoundControlCorners(m_top, 20);
    Look::RoundControlCorners(m_bottom, 10);
    Look::RoundControlCorners(m_search, 10);
}
