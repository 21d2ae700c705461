// Every registered screen, opened as the program opens it, over tables whose number columns hold
// round and long figures (100000, 15000000, 12345678.9, 99999999.99, 1234567.5, 0.0001 ...):
// every record a screen fetches into its inputs is saved again untouched and every stored value
// is the same afterwards, and every figure a screen puts into an input (a fetched one, a proposed
// price, a previous reading, a stock) is a stored one, never in exponent notation. Modes, lists
// and saves are found by caption, so a screen added later is swept without a new test.
#include "ScreenOpening.h"
#include "SeededTables.h"

#include "common/base/MaskEdit.h"
#include "common/base/ShownFigure.h"
#include "core/DM.h"
#include "core/Schema.h"
#include "platform/NumberFormat.h"
#include "platform/StrictReading.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

#include <exception>
#include <functional>

using namespace Qt::StringLiterals;
using ScreenOpening::captionOf;

using ScreenOpening::insideOtherControl;

namespace {

// The figures the number columns hold, each where its column's precision holds it.
const QStringList Magnitudes{u"100000"_s,    u"200000"_s,      u"1000000"_s,   u"15000000"_s, u"12345678.9"_s,
                             u"99999999.99"_s, u"1234567.5"_s, u"12.34"_s,     u"0.25"_s,     u"0.0001"_s};
constexpr int Rows = 4;

bool holds(const ColumnDef& col, const QString& figure) {
    const QString whole = figure.section(u'.', 0, 0), frac = figure.section(u'.', 1);
    return int(whole.size()) <= col.width - col.scale && int(frac.size()) <= col.scale;
}

// Row n of a column takes the magnitudes it holds in turn, shifted by the column, so that the
// figures of one row differ; an INTEGER column (keys, sequence numbers, counts) the row's number.
QVariant magnitude(const ColumnDef& col, int n, int k) {
    if (col.type == ColumnType::Integer)
        return n;
    QStringList fit;
    for (const QString& m : Magnitudes)
        if (holds(col, m))
            fit << m;
    if (fit.isEmpty())
        return n;
    return fit.at((n - 1 + k) % fit.size());
}

// Figures a save computes from others by the screens' own rules, which the seeded figures (no
// sums of each other) do not meet: the work diary's day of energy is gathered from the day's
// readings; a construction payment's tax, totals and unpaid rest follow from its amounts. The
// inputs that show them, and the energy's unit price the sweep types.
const QMap<QString, QStringList> Computed{
    {u"TF_BSE_DY"_s, {u"GAS"_s, u"ELC"_s, u"WATER"_s, u"MDE_WARM"_s, u"LQD_OGN"_s, u"OIL"_s}},
    {u"TF_RES_APPR"_s, {u"RS_AMT"_s, u"ADI_TAX"_s, u"TOT_AMT"_s, u"TOTAL_AMT"_s, u"YET_AMT"_s}}};
const QStringList ComputedInputs{u"ED_ADI_TAX"_s, u"ED_TOT_AMT"_s, u"ED_TOTAL_AMT"_s, u"ED_YET_AMT"_s,
                                 u"ED_ENG_UNIT"_s};

// Every value a figure may stand for on a screen: a magnitude, a row's number (a code "01", a
// sequence), a day, a month or the year of the seeded dates, nothing (0).
QSet<QString> storedFigures() {
    QSet<QString> out(Magnitudes.begin(), Magnitudes.end());
    for (int i = 0; i <= 31; ++i)
        out << QString::number(i);
    out << u"2026"_s << u"202603"_s << u"20260305"_s;
    return out;
}

// A table's figures as texts, each row by its key and its number columns, numbers by the rule
// (exact for the seeded figures); sorted, so that rows compare whatever their order.
QStringList storedRows(const TableDef& def) {
    QStringList columns = def.primaryKey;
    for (const ColumnDef& c : def.columns)
        if ((c.type == ColumnType::Numeric || c.type == ColumnType::Integer) && !columns.contains(c.name) &&
            !Computed.value(def.name).contains(c.name))
            columns << c.name;
    QStringList rows;
    QSqlQuery q = DM->newQuery();
    if (columns.isEmpty() || !DM->OpenQuery(q, u"SELECT %1 FROM %2"_s.arg(columns.join(u", "_s), def.name)))
        return rows;
    while (q.next()) {
        QStringList cells;
        for (int i = 0; i < columns.size(); ++i)
            cells << columns.at(i) + u'=' + NumberFormat::plain(q.value(i));
        rows << cells.join(u" "_s);
    }
    rows.sort();
    return rows;
}

QMap<QString, QStringList> storedTables() {
    QMap<QString, QStringList> out;
    for (const TableDef* def : Schema::tables())
        out.insert(def->name, storedRows(*def));
    return out;
}

// What differs between two readings of the tables, one line per row gone or come.
QStringList differences(const QMap<QString, QStringList>& before, const QMap<QString, QStringList>& after) {
    QStringList out;
    for (auto it = before.begin(); it != before.end(); ++it) {
        const QStringList& now = after.value(it.key());
        QStringList gone = it.value(), come = now;
        for (const QString& r : now)
            gone.removeOne(r);
        for (const QString& r : it.value())
            come.removeOne(r);
        for (const QString& r : gone)
            out << it.key() + u" had: "_s + r;
        for (const QString& r : come)
            out << it.key() + u" has: "_s + r;
    }
    return out;
}

// The figures the page's inputs and labels show that are no stored figure: an exponent anywhere,
// or an input whose number (the value behind a shown figure) no table holds.
QStringList foreignFigures(const QWidget* page, const QString& where) {
    static const QRegularExpression exponent(u"[0-9][eE][+-]?[0-9]"_s);
    static const QRegularExpression number(u"^-?[0-9][0-9,]*(\\.[0-9]+)?$"_s);
    static const QSet<QString> stored = storedFigures();
    QStringList out;
    for (const QLabel* l : page->findChildren<QLabel*>())
        if (l->isVisibleTo(page->window()) && exponent.match(l->text()).hasMatch())
            out << where + u" "_s + l->objectName() + u" shows \""_s + l->text() + u'"';
    for (const QLineEdit* e : page->findChildren<QLineEdit*>()) {
        if (qobject_cast<const MaskEdit*>(e) || !e->isVisibleTo(page->window()) || insideOtherControl(e, page) ||
            e->echoMode() != QLineEdit::Normal || ComputedInputs.contains(e->objectName()))
            continue;
        const QString text = e->text().trimmed();
        if (exponent.match(text).hasMatch()) {
            out << where + u" "_s + e->objectName() + u" shows \""_s + text + u'"';
            continue;
        }
        if (!number.match(text).hasMatch())
            continue;
        const Strict::Number n = Strict::readNumber(ShownFigure::text(e), {30, 10});
        if (!n.ok() || !stored.contains(n.text))
            out << where + u" "_s + e->objectName() + u" shows \""_s + text + u"\" ("_s + ShownFigure::text(e) +
                       u"), no stored figure"_s;
    }
    return out;
}

// The decimal columns of the schema (NUMERIC with decimals), whose fetched figures the driver
// would hand over as a double's text.
QSet<QString> decimalColumns() {
    QSet<QString> out;
    for (const TableDef* def : Schema::tables())
        for (const ColumnDef& c : def->columns)
            if (c.type == ColumnType::Numeric && c.scale > 0)
                out << c.name.toUpper();
    return out;
}

// The inputs of a page named after a decimal column ("ED_AS_AMT", "Ed_EPM_QTY"): where the screen
// shows a fetched figure. The figures a screen computes (the diary's day of energy, gathered from
// the readings) are no fetched ones.
QList<QLineEdit*> figureInputs(const QWidget* page) {
    static const QSet<QString> decimals = [] {
        QSet<QString> out = decimalColumns();
        for (const QStringList& computed : Computed)
            for (const QString& c : computed)
                out.remove(c);
        return out;
    }();
    QList<QLineEdit*> out;
    for (QLineEdit* e : page->findChildren<QLineEdit*>()) {
        const QString name = e->objectName().toUpper();
        const qsizetype cut = name.indexOf(u'_');
        if (cut > 0 && decimals.contains(name.mid(cut + 1)) && !ComputedInputs.contains(e->objectName()) &&
            e->isVisibleTo(page->window()) && !insideOtherControl(e, page))
            out << e;
    }
    return out;
}

// Whether one of the inputs shows a seeded figure (a fetched one: no row number or day).
bool showsFetchedFigure(const QList<QLineEdit*>& inputs) {
    for (const QLineEdit* e : inputs) {
        const Strict::Number n = Strict::readNumber(ShownFigure::text(e), {30, 10});
        if (n.ok() && Magnitudes.contains(n.text))
            return true;
    }
    return false;
}

// The inputs a record is fetched by when its code is typed (the A/S detail log loads by its code).
QList<QLineEdit*> codeInputs(const QWidget* page) {
    static const QRegularExpression key(u"_(CD|CODE)$"_s, QRegularExpression::CaseInsensitiveOption);
    QList<QLineEdit*> out;
    for (QLineEdit* e : page->findChildren<QLineEdit*>())
        if (!qobject_cast<MaskEdit*>(e) && e->isEnabled() && !e->isReadOnly() && e->isVisibleTo(page->window()) &&
            key.match(e->objectName()).hasMatch() && !insideOtherControl(e, page))
            out << e;
    return out;
}

// The lists of a page that show rows.
QList<QPointer<QAbstractItemView>> shownLists(const QWidget* page) {
    QList<QPointer<QAbstractItemView>> out;
    for (QAbstractItemView* v : page->findChildren<QAbstractItemView*>())
        if (v->isVisibleTo(page->window()) && v->model() && v->model()->rowCount() > 0)
            out << v;
    return out;
}

// Row r of a list clicked and double-clicked, as a user fetches a record; whether it could be.
bool fetchRow(QAbstractItemView* view, int r) {
    const QModelIndex at = view->model()->index(r, 0);
    view->scrollTo(at);
    const QPoint centre = view->visualRect(at).center();
    if (!view->viewport()->rect().contains(centre))
        return false;
    QPointer<QAbstractItemView> guard = view;
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, centre);
    if (guard)
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, centre);
    TestSupport::processEvents();
    return true;
}

QAbstractButton* beside(const QAbstractButton* b, const QString& caption) {
    if (!b->parentWidget())
        return nullptr;
    for (QAbstractButton* s : b->parentWidget()->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly))
        if (s != b && captionOf(s) == caption)
            return s;
    return nullptr;
}

// The days of the seeded rows in the page's date inputs: a period around them, a day alone the
// given one.
void seededDays(const QWidget* page, const QString& day) {
    SeededTables::fillPeriod(page);
    for (MaskEdit* m : page->findChildren<MaskEdit*>()) {
        const QString name = m->objectName().toUpper();
        const bool paired = name.endsWith(u'1') || name.endsWith(u'2') || name.contains(u"FROM"_s) ||
                            name.contains(u"TO"_s) || name.contains(u"STR"_s) || name.contains(u"END"_s);
        if (m->isEnabled() && !m->isReadOnly() && m->kind() == MaskEdit::Date && !paired)
            m->setMaskText(day);
    }
}

class FigureSweep : public ScreenOpening::SweepFixture {
protected:
    void SetUp() override {
        SweepFixture::SetUp();
        SeededTables::seedEveryTable(Rows, magnitude);
        // Receipts and issues, as the movement screens list their own kind.
        SeededTables::seedAgain(u"TF_INOUT"_s, {{u"SEQ_NO"_s, u"SEQ_NO + 100"_s}, {u"INOUT"_s, u"'입고'"_s}});
        SeededTables::seedAgain(u"TF_INOUT"_s,
                                {{u"SEQ_NO"_s, u"SEQ_NO + 200"_s}, {u"INOUT"_s, u"'출고'"_s}, {u"OUT_QTY"_s, u"0.25"_s}});
    }

    // Every registered screen of the given half of the list (0 or 1; the sweep is split in two
    // so that neither runs long), each "mode" button pressed on its page and `act` run there.
    void sweep(int half, const QString& mode, const std::function<void(const QString&, QAbstractButton*, QWidget*)>& act) {
        const QString other = mode == u"추가"_s ? u"수정"_s : u"추가"_s;
        const auto pick = [&](const QWidget*, const QAbstractButton* b) {
            return captionOf(b) == mode && beside(b, other);
        };
        eachButton(half, pick, [&](const QString& where, QAbstractButton* m, QWidget* page, QWidget*) {
            m->click();
            TestSupport::processEvents();
            act(where, m, page);
        }, [&](const QString& threw) { m_faults << threw; });
    }

    // "수정", the seeded days, and the first rows of each list fetched (or the record of the seeded
    // code typed into each code input) and saved again untouched. A save counts only when its
    // button could be pressed. A screen with an input for a decimal figure that never showed a
    // fetched one is named: the sweep could not reach what it fetches.
    void fetchAndSaveAgain(int half) {
        const QMap<QString, QStringList> before = storedTables();
        int saved = 0;
        QMap<QString, bool> reached; // screens with inputs for decimal figures: whether one showed
        sweep(half, u"수정"_s, [&](const QString& where, QAbstractButton* mode, QWidget* page) {
            seededDays(page, u"2026-03-05"_s);
            const QString screen = where.section(u' ', 0, 0);
            const QList<QLineEdit*> figures = figureInputs(page);
            if (!figures.isEmpty() && !reached.contains(screen))
                reached.insert(screen, false);
            QPointer<QAbstractButton> save = beside(mode, u"저장"_s);
            const auto saveAgain = [&](const QString& fetched) {
                m_faults << foreignFigures(page, fetched);
                if (!figures.isEmpty() && showsFetchedFigure(figures))
                    reached[screen] = true;
                if (!save || !save->isEnabled())
                    return;
                const qsizetype boxes = dialogs().records.size();
                save->click();
                TestSupport::processEvents();
                ++saved;
                if (qEnvironmentVariableIsSet("FIGURE_SWEEP_SAID"))
                    for (qsizetype b = boxes; b < dialogs().records.size(); ++b)
                        qInfo("%s: %s", qPrintable(fetched), qPrintable(dialogs().records.at(b).box.text));
            };
            for (const QPointer<QAbstractItemView>& list : shownLists(page))
                for (int r = 0; r < 2; ++r) {
                    if (!list || r >= list->model()->rowCount() || !fetchRow(list, r))
                        break;
                    saveAgain(where + u" row "_s + QString::number(r + 1));
                }
            if (figures.isEmpty() || reached.value(screen))
                return;
            for (const QPointer<QLineEdit> code : codeInputs(page)) {
                if (!code || !code->isEnabled())
                    continue;
                code->setText(u"01"_s);
                TestSupport::processEvents();
                if (code && showsFetchedFigure(figureInputs(page)))
                    saveAgain(where + u" "_s + code->objectName() + u" 01"_s);
            }
        });
        EXPECT_GT(saved, 0);
        // The A/S detail log loads its record by its code: reached that way.
        const bool logHere = Screens::registeredClasses().indexOf(u"TFEM5023_F"_s) % 2 == half;
        EXPECT_TRUE(!logHere || reached.value(u"TFEM5023_F"_s)) << "the A/S detail log was not reached";
        for (auto it = reached.begin(); it != reached.end(); ++it)
            if (!it.value())
                m_faults << it.key() + u" fetches decimal figures into its inputs, and the sweep reached none of them"_s;
        m_faults << differences(before, storedTables());
        EXPECT_TRUE(m_faults.isEmpty()) << m_faults.join(u"\n"_s).toStdString();
    }

    // "추가", the day after the first seeded one (whose readings are the previous ones), and the
    // seeded code of the first row in every code input that brings figures with it.
    void proposals(int half) {
        static const QRegularExpression bringsFigures(u"(ITEM|ENG|EOP)_?(CD|CODE)$"_s,
                                                      QRegularExpression::CaseInsensitiveOption);
        int proposed = 0;
        sweep(half, u"추가"_s, [&](const QString& where, QAbstractButton*, QWidget* page) {
            seededDays(page, u"2026-03-06"_s);
            for (QLineEdit* e : page->findChildren<QLineEdit*>()) {
                if (qobject_cast<MaskEdit*>(e) || !e->isEnabled() || e->isReadOnly() ||
                    !bringsFigures.match(e->objectName()).hasMatch() || insideOtherControl(e, page))
                    continue;
                e->setText(u"01"_s);
                TestSupport::processEvents();
                ++proposed;
                m_faults << foreignFigures(page, where + u" "_s + e->objectName() + u" 01"_s);
            }
        });
        EXPECT_GT(proposed, 0);
        EXPECT_TRUE(m_faults.isEmpty()) << m_faults.join(u"\n"_s).toStdString();
    }

    QStringList m_faults;
};

} // namespace

TEST_F(FigureSweep, EveryFetchedRecordIsSavedAgainAsItIsStored_FirstHalf) { fetchAndSaveAgain(0); }
TEST_F(FigureSweep, EveryFetchedRecordIsSavedAgainAsItIsStored_SecondHalf) { fetchAndSaveAgain(1); }
TEST_F(FigureSweep, EveryProposedFigureIsTheStoredOne_FirstHalf) { proposals(0); }
TEST_F(FigureSweep, EveryProposedFigureIsTheStoredOne_SecondHalf) { proposals(1); }
