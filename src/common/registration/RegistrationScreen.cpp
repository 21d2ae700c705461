#include "common/registration/RegistrationScreen.h"
#include "common/base/FigureLimit.h"
#include "common/base/CodeInputs.h"
#include "common/base/GridModel.h"
#include "common/base/ListModel.h"
#include "common/base/MaskEdit.h"
#include "common/base/ModeKeys.h"
#include "common/base/Screens.h"
#include "common/base/Session.h"
#include "common/base/ShownFigure.h"
#include "common/output/PrinterSetup.h"
#include "common/registration/DayList.h"
#include "common/registration/LookupDialog.h"
#include "core/DM.h"
#include "core/FailureText.h"
#include "core/FetchedFigures.h"
#include "core/LikeFilter.h"
#include "core/Schema.h"
#include "core/SqlRoutines.h"
#include "platform/Dialogs.h"
#include "platform/NumberFormat.h"
#include "platform/PasswordHash.h"
#include "platform/Sound.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QSignalBlocker>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableView>
#include "common/base/ShownList.h"
#include <QTimer>
#include <QToolButton>

namespace {
const QString ModeBoxText = QStringLiteral("먼저 추가,수정,삭제버튼중 하나를 선택하세요!");
const char* const ModeWords[3] = {"추가", "수정", "삭제"};
} // namespace

RegistrationScreen::RegistrationScreen(const RegistrationDecl& decl, QWidget* parent)
    : QWidget(parent), m_decl(decl) {
    // FormCreate: start state, operator stamp, ClearInputs.
    m_widths = TableColumnWidths(m_decl.table);
    build();
    setWindowTitle(m_decl.caption);
    setMinimumSize(Look::MinWidth, Look::MinHeight);
    setWindowState(windowState() | Qt::WindowMaximized);
    m_pages->setCurrentIndex(0);
    m_excel->setEnabled(false);
    EditMode = 0;
    m_stId->setText(Session::operatorId());
    Timer1Timer();
    ClearInputs();
    m_edits.value(0)->setFocus();
}

RegistrationScreen::~RegistrationScreen() = default;

QLineEdit* RegistrationScreen::edit(const char* objectName) const {
    if (!objectName || !*objectName)
        return nullptr;
    const QString name = QString::fromLatin1(objectName);
    if (auto* e = findChild<QLineEdit*>(name))
        return e;
    // An editable combo box is typed into through its edit.
    auto* combo = findChild<QComboBox*>(name);
    return combo ? combo->lineEdit() : nullptr;
}

QString RegistrationScreen::fieldText(int field) const {
    const QLineEdit* e = m_edits.value(field);
    if (!e)
        return {};
    if (auto* m = qobject_cast<const MaskEdit*>(e))
        return m->isBlank() ? QString() : m->maskText().trimmed();
    return ShownFigure::text(e);
}

QString RegistrationScreen::listFrom() const { return m_decl.listFrom.isEmpty() ? m_decl.table : m_decl.listFrom; }

QString RegistrationScreen::listColumn(int field) const {
    const QString col = QString::fromLatin1(m_decl.fields.at(field).column);
    return m_decl.listAlias.isEmpty() ? col : m_decl.listAlias + QLatin1Char('.') + col;
}

QString RegistrationScreen::selectList() const {
    QStringList cols;
    for (const Reg::GridColumn& c : m_decl.grid)
        cols << QString::fromLatin1(c.column);
    return QStringLiteral("SELECT ") + cols.join(QLatin1Char(',')) + QStringLiteral(" FROM ") + listFrom();
}

bool RegistrationScreen::openModel(QSqlQueryModel* model, const QString& sql, const QVariantList& binds) {
    QStringList titles;
    for (const Reg::GridColumn& c : m_decl.grid)
        titles << c.title;
    if (model == m_queryModel)
        for (int i = 0; i < m_decl.queryTitles.size() && i < titles.size(); ++i)
            titles[i] = m_decl.queryTitles.at(i);
    return OpenListModel(model, sql, binds, titles, !m_decl.pagedLists);
}

QString RegistrationScreen::keyWhere() const {
    QString w = QString::fromLatin1(m_decl.fields.at(0).column) + QStringLiteral(" = ?");
    if (keyCount() == 2)
        w += QStringLiteral(" AND ") + QString::fromLatin1(m_decl.fields.at(1).column) + QStringLiteral(" = ?");
    return w;
}

QVariantList RegistrationScreen::keyValues() const {
    bool ok = true;
    QVariantList k{fieldValue(0, &ok)};
    if (keyCount() == 2)
        k << fieldValue(1, &ok);
    return k;
}

bool RegistrationScreen::isKeyEdit(QLineEdit* e) const {
    return e == m_edits.value(0) || (m_decl.key == Reg::DateSeq && e == m_edits.value(1));
}

QVariant RegistrationScreen::fieldValue(int field, bool* ok) const {
    const Reg::Field& f = m_decl.fields.at(field);
    const QString text = fieldText(field);
    // A date kept in a text column is stored as its text; a blank one stores nothing.
    const bool textColumn = m_widths.contains(QString::fromLatin1(f.column).toUpper());
    if (f.flags & Reg::Date) {
        if (text.isEmpty())
            return QVariant(QMetaType(textColumn ? QMetaType::QString : QMetaType::QDate));
        const QDate d = Strict::readDate(text);
        if (!d.isValid())
            *ok = false;
        return textColumn ? QVariant(d.toString(QStringLiteral("yyyy-MM-dd"))) : QVariant(d);
    }
    // A time typed in part is no time; a blank one is stored as the edit leaves it.
    if ((f.flags & Reg::Time) && !text.isEmpty() && !Strict::readTime(text).isValid())
        *ok = false;
    if (f.flags & Reg::Whole) {
        const Strict::Number n = Strict::readNumber(text.isEmpty() ? QStringLiteral("0") : text, numberRule(field));
        if (!n.ok())
            *ok = false;
        return n.ok() ? n.whole() : 0;
    }
    if (f.flags & (Reg::Number | Reg::Amount | Reg::Thousands)) {
        if (text.isEmpty())
            return QVariant(QMetaType(QMetaType::QString));
        const Strict::Number n = Strict::readNumber(text, numberRule(field));
        if (!n.ok())
            *ok = false;
        return n.text;
    }
    return text;
}

// What a number field takes: the digits and decimals of its column (whole numbers when asked
// for), read as typed with the grouping commas that "#,##0" shows.
Strict::NumberRule RegistrationScreen::numberRule(int field) const {
    const Reg::Field& f = m_decl.fields.at(field);
    const TableDef* table = Schema::table(m_decl.table);
    const ColumnDef* col = table ? table->column(QString::fromLatin1(f.column)) : nullptr;
    Strict::NumberRule rule{15, 6};
    if (col && col->type == ColumnType::Integer)
        rule = Strict::integerRule();
    else if (col && col->type == ColumnType::Numeric && col->width > 0)
        rule = Strict::columnRule(col->width, col->scale);
    if (f.flags & Reg::Whole) {
        rule.decimals = 0;
        if (rule.wholeDigits >= 10) { // held as a 32-bit whole number
            rule.wholeDigits = 10;
            rule.int32 = true;
        }
    }
    return rule;
}

// ---- the change handler -------------------------------------------------------------------

bool RegistrationScreen::isRequired(int field) const {
    const Reg::Field& f = m_decl.fields.at(field);
    return !f.checkName.isEmpty() && (EditMode == 1 || !(f.flags & Reg::Password));
}

bool RegistrationScreen::requiredFilled() const {
    for (int i = 0; i < m_decl.fields.size(); ++i)
        if (isRequired(i) && fieldText(i).isEmpty())
            return false;
    return true;
}

bool RegistrationScreen::keyExists() const {
    const QVariantList k = keyValues();
    for (const QVariant& v : k)
        if (v.isNull() || v.toString().isEmpty())
            return false;
    QSqlQuery q = DM->newQuery();
    const QString sql = QStringLiteral("SELECT FIRST 1 1 FROM ") + m_decl.table + QStringLiteral(" WHERE ") + keyWhere();
    return DM->OpenQuery(q, sql, k) && q.next();
}

void RegistrationScreen::keyChanged() {
    LoadMasterRow(keyValues());
    locate(fieldText(0));
}

void RegistrationScreen::EditChange(QLineEdit* e) {
    // A key changed by anything but the proposal is the user's own.
    if (e == m_edits.value(m_decl.key == Reg::DateSeq ? 1 : 0) && e->text() != m_proposedKey)
        m_proposedKey.clear();
    switch (EditMode) {
    case 0:
        m_save->setEnabled(false);
        break;
    case 1:
        m_save->setEnabled(requiredFilled());
        break;
    default:
        if (isKeyEdit(e))
            m_save->setEnabled(keyExists());
        break;
    }
    if (isKeyEdit(e) && byDay()) {
        // A completed date lists its day and proposes its number; the typed inputs start over,
        // but for the day put in place of a refused date (a date that is no day gets its box).
        auto* date = qobject_cast<MaskEdit*>(e);
        if (e == m_edits.value(0) && date && date->maskText().trimmed().size() == 10) {
            if (date->startsNewDay())
                ClearInputs();
            LoadNextSeqNo();
        }
    } else if (isKeyEdit(e)) {
        keyChanged();
    }
    for (const Reg::FilterPair* p : {&m_decl.query, &m_decl.print}) {
        if (!*p->codeEdit || e->objectName() != QLatin1String(p->codeEdit))
            continue;
        const QString code = e->text().trimmed();
        if (QLineEdit* name = edit(p->nameEdit))
            name->setText(lookupValue(code, m_decl.fields.at(p->nameField).column));
        for (const Reg::FilterInput& in : moreFilters(*p))
            if (QLineEdit* other = edit(in.edit))
                other->setText(lookupValue(code, in.column));
    }
    afterChange(e);
}

QString RegistrationScreen::lookupValue(const QString& code, const char* column) const {
    if (code.isEmpty())
        return {};
    return LookupValue(m_decl.table, 1, {{SqlText, QString::fromLatin1(m_decl.fields.at(0).column), code}},
                       QString::fromLatin1(column));
}

void RegistrationScreen::locate(const QString& prefix) {
    if (m_list->rowCount() > 0)
        LocateRow(m_grid1, 0, prefix);
}

void RegistrationScreen::LoadMasterRow(const QVariantList& key) {
    if (EditMode == 0)
        return;
    QSqlQuery q = DM->newQuery();
    bool found = false;
    bool complete = !key.isEmpty();
    for (const QVariant& v : key)
        complete = complete && !v.isNull() && !v.toString().isEmpty();
    if (complete) {
        // The fields by position (a value by name costs the driver a look at the column's type
        // each time), then the whole row for the screen's extras.
        QStringList cols;
        for (const Reg::Field& f : m_decl.fields)
            cols << QString::fromLatin1(f.column);
        const QString sql = QStringLiteral("SELECT ") + cols.join(QLatin1Char(',')) + QStringLiteral(", T.* FROM ") +
                            m_decl.table + QStringLiteral(" T WHERE ") + keyWhere();
        found = DM->OpenQuery(q, sql, key) && q.next();
    }
    const int first = keyCount() == 2 ? 2 : 1;
    const QSqlRecord shape = found ? q.record() : QSqlRecord();
    for (int i = first; i < m_decl.fields.size(); ++i) {
        QLineEdit* e = m_edits.at(i);
        // A password is never loaded: a new one is typed to change it.
        const bool secret = m_decl.fields.at(i).flags & Reg::Password;
        const QVariant v = found && !secret ? q.value(i) : QVariant();
        const bool number = found && FetchedFigures::IsFigureField(shape.field(i));
        if (auto* m = qobject_cast<MaskEdit*>(e))
            m->setMaskText(v.toString().left(10));
        else if (number) // saved again as stored while it is not retyped
            ShownFigure::show(e, v, m_decl.fields.at(i).flags & Reg::Thousands ? QStringLiteral("#,##0") : QString());
        else
            e->setText(v.toString());
    }
    loadExtras(found ? &q : nullptr);
    m_edits.value(0)->setFocus();
}

// ---- modes, proposals, save ---------------------------------------------------------------

bool RegistrationScreen::openRegisterList() {
    if (byDay()) {
        const QDate day = qobject_cast<MaskEdit*>(m_edits.value(0))->date();
        if (!day.isValid()) {
            m_list->clear();
            return true;
        }
        return OpenDayRows(m_list, m_decl.dayList, day);
    }
    const QString sql = selectList() + QStringLiteral(" ORDER BY ") + listColumn(0) +
                        (keyCount() == 2 ? QStringLiteral(",") + listColumn(1) : QString());
    return openModel(m_list, sql);
}

void RegistrationScreen::spAPPENDClick(int mode) {
    EditMode = static_cast<quint8>(mode);
    for (int i = 0; i < 3; ++i)
        m_mode[i]->setChecked(i + 1 == mode);
    modeChanged();
    // A day list is opened with the number proposed below.
    if (byDay() || !openRegisterList())
        ClearInputs();
    ProposeNextCode();
    m_edits.value(0)->setFocus();
}

void RegistrationScreen::ProposeNextCode() {
    if (m_decl.key == Reg::DateSeq) {
        auto* date = qobject_cast<MaskEdit*>(m_edits.value(0));
        if (date && date->isBlank()) {
            date->setDate(QDate::currentDate());
            if (byDay())
                return; // completing the date listed the day and proposed its number
        }
        LoadNextSeqNo();
        return;
    }
    m_edits.value(0)->setText(proposedNumber());
    m_proposedKey = m_edits.value(0)->text();
    if (m_edits.value(1))
        m_edits.value(1)->setFocus();
}

// The next code is the highest number used with the prefix plus one, so a delete never makes
// the proposal repeat a code that is still in use. Where the numbers end (rule.last), the
// lowest free one is proposed instead, and nothing when every number is taken.
QString RegistrationScreen::proposedNumber() const {
    const QString col = QString::fromLatin1(m_decl.fields.at(0).column);
    const Reg::CodeRule& rule = m_decl.code;
    QSqlQuery q = DM->newQuery();
    const QString sql = QStringLiteral("SELECT ") + col + QStringLiteral(" FROM ") + m_decl.table +
                        QStringLiteral(" WHERE ") + col + QStringLiteral(" STARTING WITH ?");
    qint64 next = rule.first;
    QSet<qint64> used;
    if (DM->OpenQuery(q, sql, {rule.prefix})) {
        while (q.next()) {
            const QString digits = q.value(0).toString().trimmed().mid(rule.prefix.size());
            bool ok = false;
            const qint64 n = digits.toLongLong(&ok);
            if (!ok || digits.startsWith(QLatin1Char('+')) || digits.startsWith(QLatin1Char('-')))
                continue;
            used.insert(n);
            if (n + 1 > next)
                next = n + 1;
        }
    }
    if (rule.last > 0 && next > rule.last) {
        next = rule.first;
        while (next <= rule.last && used.contains(next))
            ++next;
        if (next > rule.last)
            return {};
    }
    QString number = QString::number(next);
    if (rule.zeroFill > 0)
        number = number.rightJustified(rule.zeroFill, QLatin1Char('0'));
    return rule.prefix + number;
}

void RegistrationScreen::LoadNextSeqNo() {
    if (byDay()) {
        // The day's rows and its next number; a date that is not complete proposes nothing.
        if (!::LoadNextSeqNo(m_list, m_decl.dayList, qobject_cast<MaskEdit*>(m_edits.value(0)), m_edits.value(1)))
            m_edits.value(1)->clear();
        return;
    }
    bool ok = true;
    const QVariant day = fieldValue(0, &ok);
    QString seq = QStringLiteral("1");
    if (ok && !day.isNull()) {
        DayListDecl rows;
        rows.table = m_decl.table;
        rows.dateColumn = QString::fromLatin1(m_decl.fields.at(0).column);
        rows.seqColumn = QString::fromLatin1(m_decl.fields.at(1).column);
        try {
            seq = QString::number(NextSeqNo(rows, day.toDate()));
        } catch (const DbError&) {
            // the proposal stays 1; the save reports a clash
        }
    }
    m_edits.value(1)->setText(seq);
    m_proposedKey = seq;
}

void RegistrationScreen::ClearInputs() {
    const QList<QLineEdit*> all = findChildren<QLineEdit*>();
    for (QLineEdit* e : all) {
        const QWidget* named = qobject_cast<QComboBox*>(e->parentWidget()) ? e->parentWidget() : e;
        if (m_decl.keepOnClear.contains(named->objectName()))
            continue;
        if (!e->isReadOnly() || e->property("zovekClear").toBool())
            e->clear();
    }
    const QList<QCheckBox*> boxes = findChildren<QCheckBox*>();
    for (QCheckBox* c : boxes)
        c->setChecked(false);
}

void RegistrationScreen::BtnINITClick() {
    ClearInputs();
    ProposeNextCode();
    m_edits.value(0)->setFocus();
}

bool RegistrationScreen::rowCapAllows() {
    const Reg::RowCap& cap = m_decl.rowCap;
    if (cap.rows <= 0 || EditMode != 1)
        return true;
    QString sql = QStringLiteral("SELECT COUNT(*) FROM ") + m_decl.table;
    QVariantList binds;
    if (!cap.uncounted.isEmpty()) {
        sql += QStringLiteral(" WHERE ") + QString::fromLatin1(m_decl.fields.at(0).column) +
               QStringLiteral(" NOT IN (") +
               QStringList(cap.uncounted.size(), QStringLiteral("?")).join(QLatin1Char(',')) +
               QStringLiteral(")");
        for (const QString& code : cap.uncounted)
            binds << code;
    }
    QSqlQuery q = DM->newQuery();
    if (!DM->OpenQuery(q, sql, binds) || !q.next() || q.value(0).toInt() <= cap.rows)
        return true;
    Sound::beep();
    if (Dialogs::askYesNo(cap.text, cap.caption) && cap.yesStartsOver) {
        ClearInputs();
        openRegisterList();
        ProposeNextCode();
        m_edits.value(0)->setFocus();
    }
    return false;
}

void RegistrationScreen::BtnSAVEClick() {
    const SaveInProgress saving; // the daily backup waits while this save asks its questions
    if (!rowCapAllows() || !checkBeforeSave())
        return;
    // A key or code holding a character that shows nothing would look like another; a stored key
    // is still found, so that such a row can be corrected or deleted.
    for (int i = 0; EditMode != 3 && i < m_decl.fields.size(); ++i) {
        const Reg::Field& f = m_decl.fields.at(i);
        const QString column = QString::fromLatin1(f.column).toUpper();
        const bool code = column.endsWith(QStringLiteral("_CD")) || column.endsWith(QStringLiteral("_CODE")) ||
                          CodeInputs::isKeyColumn(column) || isKeyEdit(m_edits.at(i));
        if (code && !(f.flags & (Reg::Date | Reg::Password)) && (EditMode == 1 || !isKeyEdit(m_edits.at(i))) &&
            CodeInputs::refuseInvisible(m_edits.at(i), !f.checkName.isEmpty() ? f.checkName
                                                        : !f.label.isEmpty() ? f.label
                                                                             : CodeInputs::labelOf(column)))
            return;
    }
    // The screen's own key inputs beside its fields (an item's supplier) likewise.
    QList<QWidget*> ownKeys;
    for (QLineEdit* e : CodeInputs::keyInputs(this))
        if (!m_edits.contains(e))
            ownKeys << e;
    if (EditMode != 3 && CodeInputs::refuseInvisibleAmong(ownKeys))
        return;
    for (int i = 0; i < m_decl.fields.size(); ++i) {
        const Reg::Field& f = m_decl.fields.at(i);
        if (!isRequired(i) || !fieldText(i).isEmpty())
            continue;
        Dialogs::message(f.checkName + ObjectParticle(f.checkName) + QStringLiteral(" 지정후 작업하시요..."),
                         f.checkCaption.isEmpty() ? f.checkName + QStringLiteral(" 점검") : f.checkCaption,
                         Dialogs::Icon::Information);
        m_edits.at(i)->setFocus();
        return;
    }
    QVariantList values;
    for (int i = 0; i < m_decl.fields.size(); ++i) {
        // A text longer than its column (set past the edit's limit) is refused, not cut.
        const int width = m_widths.value(QString::fromLatin1(m_decl.fields.at(i).column).toUpper(), 0);
        if (width > 0 && !(m_decl.fields.at(i).flags & (Reg::Date | Reg::Password)) && Strict::characters(fieldText(i)) > width) {
            const QString label = m_decl.fields.at(i).label.simplified();
            const QString topic = ObjectParticle(label) == QStringLiteral("을") ? QStringLiteral("은 ") : QStringLiteral("는 ");
            Dialogs::message(label + topic + QString::number(width) + QStringLiteral("자까지 입력할수 있습니다..."),
                             QStringLiteral("알림"), Dialogs::Icon::Information);
            m_edits.at(i)->setFocus();
            return;
        }
        bool ok = true;
        values << fieldValue(i, &ok);
        if (ok)
            continue;
        const Reg::Field& f = m_decl.fields.at(i);
        const bool whole = Strict::readNumber(fieldText(i), {18, 0}).ok();
        if (f.flags & Reg::Time) {
            const QString name = QString(f.label).remove(QLatin1Char(' '));
            Dialogs::message(name + ObjectParticle(name) + QStringLiteral(" 시:분(00:00)으로 정확하게 입력하세요..."),
                             name + QStringLiteral(" 점검"), Dialogs::Icon::Information);
        } else if ((f.flags & (Reg::Number | Reg::Amount | Reg::Thousands | Reg::Whole)) &&
                   Strict::readNumber(fieldText(i), numberRule(i)).fault == Strict::Fault::TooLarge) {
            // A figure past its column (often one the screen computed): named with its limit.
            Dialogs::message(FigureLimit::tooLarge(f.label.simplified(), m_decl.table, QString::fromLatin1(f.column)),
                             QStringLiteral("알림"), Dialogs::Icon::Information);
        } else if ((f.flags & Reg::Whole) && !whole) {
            const QString name = QString(f.label).remove(QLatin1Char(' '));
            const QString topic = ObjectParticle(name) == QStringLiteral("을") ? QStringLiteral("은") : QStringLiteral("는");
            Dialogs::message(name + topic + QStringLiteral(" 정수로 입력하시요..."), name + QStringLiteral(" 점검"),
                             Dialogs::Icon::Information);
        } else {
            Dialogs::message(QStringLiteral("날짜나 숫자를 바르게 입력하세요."), QStringLiteral("알림"),
                             Dialogs::Icon::Information);
        }
        m_edits.at(i)->setFocus();
        return;
    }
    if (!checkInputs())
        return;

    QStringList cols;
    for (const Reg::Field& f : m_decl.fields)
        cols << QString::fromLatin1(f.column);
    // Passwords go in as hashes; a blank one is left out, so an update keeps the stored hash.
    for (int i = int(m_decl.fields.size()) - 1; i >= 0; --i) {
        if (!(m_decl.fields.at(i).flags & Reg::Password))
            continue;
        if (values.at(i).toString().isEmpty()) {
            cols.removeAt(i);
            values.removeAt(i);
        } else {
            values[i] = PasswordHash::make(values.at(i).toString());
        }
    }
    extraValues(cols, values);
    if (m_decl.stamps) {
        cols << QStringLiteral("CHN_DT") << QStringLiteral("CHN_ID");
        values << m_stDt->text() << m_stId->text();
    }
    const int keys = keyCount();
    QString sql;
    QVariantList binds;
    switch (EditMode) {
    case 1:
        sql = QStringLiteral("INSERT INTO ") + m_decl.table + QStringLiteral(" (") + cols.join(QLatin1Char(',')) +
              QStringLiteral(") VALUES (") + QStringList(cols.size(), QStringLiteral("?")).join(QLatin1Char(',')) +
              QStringLiteral(")");
        binds = values;
        break;
    case 2: {
        QStringList sets;
        for (int i = keys; i < cols.size(); ++i) {
            sets << cols.at(i) + QStringLiteral(" = ?");
            binds << values.at(i);
        }
        sql = QStringLiteral("UPDATE ") + m_decl.table + QStringLiteral(" SET ") + sets.join(QLatin1Char(',')) +
              QStringLiteral(" WHERE ") + keyWhere();
        binds << values.mid(0, keys);
        break;
    }
    case 3:
        if (!Dialogs::askYesNo(m_decl.deleteQuestion, QStringLiteral("삭제확인")) || !deleteAllowed())
            return;
        sql = QStringLiteral("DELETE FROM ") + m_decl.table + QStringLiteral(" WHERE ") + keyWhere();
        binds = values.mid(0, keys);
        break;
    default:
        break; // no mode: the checks only, then the inputs start over
    }
    QSqlQuery q = DM->newQuery();
    const QString& label = EditMode > 0 ? m_decl.modeLabels[EditMode - 1] : QString();
    const QString table = label.isEmpty() ? m_decl.tableLabel : label;
    if (!sql.isEmpty() && !DM->ExecQuery(q, sql, binds)) {
        // Why, in Korean, beneath the box's own line (a code stored already, a row still referred
        // to, a row another workstation holds, the disk, the connection): taken before the
        // proposals below run statements of their own.
        const QString reason = FailureText();
        // What the user typed stays, so the entry can be corrected and saved again. A day's number
        // that another station took meanwhile is proposed afresh under the save's own box; a
        // proposed code taken meanwhile is replaced with the box that says so.
        if (EditMode == 1 && byDay()) {
            try {
                LoadNextSeqNo();
            } catch (const DbError&) {
                // the box below reports the failed save
            }
        } else if (offerFreshKey()) {
            return;
        }
        if (saveFailed(EditMode, reason))
            return;
        Dialogs::message(table + QStringLiteral(" 테이블 ") + QString::fromUtf8(ModeWords[EditMode - 1]) +
                             QStringLiteral("도중 ERROR 발생!!!") +
                             (reason.isEmpty() ? QString() : QStringLiteral("\n") + reason),
                         QStringLiteral("오류"), Dialogs::Icon::Information);
        return;
    }
    // The row went meanwhile (deleted on another PC): nothing was saved, and the inputs stay.
    if (EditMode >= 2 && !sql.isEmpty() && q.numRowsAffected() == 0) {
        NoRowBox(table + QStringLiteral(" 테이블에 "), QString::fromUtf8(ModeWords[EditMode - 1]));
        return;
    }
    const int mode = EditMode;
    ClearInputs();
    if (!byDay())
        openRegisterList();
    ProposeNextCode();
    m_edits.value(0)->setFocus();
    if (mode != 0)
        afterSave(mode);
}

// Another workstation saved a row under the proposed code (or day number) after it was
// proposed: the box says so and the next free one takes its place, the other inputs kept.
bool RegistrationScreen::offerFreshKey() {
    // Only the proposal itself: a code the user typed over an existing one gets the save's box.
    const int keyEdit = m_decl.key == Reg::DateSeq ? 1 : 0;
    const QString taken = m_edits.at(keyEdit)->text();
    if (EditMode != 1 || m_proposedKey.isEmpty() || taken != m_proposedKey || DM->lastWaitTimedOut() || !keyExists())
        return false;
    {
        // The new key must not load a row over what was typed.
        const QSignalBlocker dateQuiet(m_edits.at(0));
        const QSignalBlocker keyQuiet(m_edits.at(keyEdit));
        ProposeNextCode();
    }
    const QString what = m_decl.key == Reg::DateSeq ? QStringLiteral("일련번호") : QStringLiteral("코드");
    Dialogs::message(QStringLiteral("%1 [%2]는 그 사이에 다른 사용자가 먼저 등록하였습니다.\n새 %1 [%3](으)로 바꾸었으니 "
                                    "확인 후 다시 저장하세요.")
                         .arg(what, taken, m_edits.at(keyEdit)->text()),
                     QStringLiteral("알림"), Dialogs::Icon::Information);
    openRegisterList();
    return true;
}

void RegistrationScreen::DBGrid1DblClick() {
    const QModelIndex cur = m_grid1->currentIndex();
    if (byDay()) {
        // A row of the day is taken for an update or a delete only.
        if ((EditMode == 2 || EditMode == 3) && cur.isValid())
            copyListRow(cur.row());
        return;
    }
    if (EditMode != 0 && cur.isValid())
        keyFromList(m_list, cur.row());
}

// Copies a row of the day list into the inputs after the date, each by its column's name.
void RegistrationScreen::copyListRow(int row) {
    const QSqlRecord rec = m_list->record(row);
    for (int i = 1; i < m_decl.fields.size(); ++i) {
        const int col = rec.indexOf(QString::fromLatin1(m_decl.fields.at(i).column));
        if (col < 0)
            continue;
        const QString v = rec.value(col).toString();
        if (auto* m = qobject_cast<MaskEdit*>(m_edits.at(i)))
            m->setMaskText(v);
        else
            m_edits.at(i)->setText(v);
    }
    m_edits.at(0)->setFocus();
}

void RegistrationScreen::queryGridDblClick(const QModelIndex& index) {
    if (!m_decl.queryRowToRegister) {
        DBGrid1DblClick();
        return;
    }
    if (EditMode == 0 || !index.isValid())
        return;
    m_pages->setCurrentIndex(0);
    keyFromList(m_queryModel, index.row());
}

// Puts a list row's key into the key edits, whose change loads the row.
void RegistrationScreen::keyFromList(const QAbstractItemModel* list, int row) {
    if (m_decl.key == Reg::DateSeq) {
        if (auto* m = qobject_cast<MaskEdit*>(m_edits.at(0)))
            m->setMaskText(list->index(row, 0).data().toDate().toString(QStringLiteral("yyyy-MM-dd")));
        m_edits.at(1)->setText(list->index(row, 1).data().toString());
    } else {
        m_edits.at(0)->setText(list->index(row, 0).data().toString());
    }
    m_edits.at(0)->setFocus();
}

// ---- query and print tabs -----------------------------------------------------------------

QString RegistrationScreen::sortClause(QButtonGroup* item, QButtonGroup* type) const {
    const QList<Reg::SortField>& sort = item == m_printItem && !m_decl.printSort.isEmpty() ? m_decl.printSort : m_decl.sort;
    const int i = qBound(0, item->checkedId(), int(sort.size()) - 1);
    if (sort.isEmpty())
        return {};
    return QStringLiteral(" ORDER BY ") + QString::fromLatin1(sort.at(i).column) +
           (type->checkedId() == 1 ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
}

void RegistrationScreen::filterConditions(const Reg::FilterPair& pair, bool like, QStringList& where,
                                          QVariantList& binds) const {
    auto condition = [&](const char* input, const QString& column) {
        const QLineEdit* e = edit(input);
        const QString value = e ? e->text().trimmed() : QString();
        if (value.isEmpty())
            return;
        if (like) {
            where << LikeCondition(column, QStringLiteral("%") + value + QStringLiteral("%"), &binds);
        } else {
            where << column + QStringLiteral(" = ?");
            binds << value;
        }
    };
    condition(pair.codeEdit, listColumn(0));
    if (pair.nameField < m_decl.fields.size())
        condition(pair.nameEdit, listColumn(pair.nameField));
    for (const Reg::FilterInput& in : moreFilters(pair))
        condition(in.edit, QString::fromLatin1(in.column));
}

const QList<Reg::FilterInput>& RegistrationScreen::moreFilters(const Reg::FilterPair& pair) const {
    return &pair == &m_decl.print ? m_decl.printMore : m_decl.queryMore;
}

void RegistrationScreen::queryFilter(QStringList& where, QVariantList& binds) const {
    filterConditions(m_decl.query, true, where, binds);
}

void RegistrationScreen::printFilter(QStringList& where, QVariantList& binds) const {
    filterConditions(m_decl.print, m_decl.printLike, where, binds);
}

// A list of the tab's conditions in the tab's sort; a failure ends the handler with the
// database's text in the program-wide error box.
void RegistrationScreen::openFiltered(QSqlQueryModel* model, const QStringList& where, const QVariantList& binds,
                                      QButtonGroup* item, QButtonGroup* type, bool paged) {
    const QString sql = selectList() +
                        (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "))) +
                        sortClause(item, type);
    QStringList titles;
    for (const Reg::GridColumn& c : m_decl.grid)
        titles << c.title;
    if (!OpenListModel(model, sql, binds, titles, !paged))
        throw DbError(DM->lastError());
}

void RegistrationScreen::btnOk2Click() {
    if (!checkFilters(0))
        return;
    QStringList where;
    QVariantList binds;
    queryScope(where, binds);
    QSqlQuery any = DM->newQuery();
    const QString scope = where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    if (!DM->OpenQuery(any, QStringLiteral("SELECT FIRST 1 1 FROM ") + listFrom() + scope, binds) || !any.next())
        return;
    queryFilter(where, binds);
    if (auto* list = qobject_cast<ListModel*>(m_queryModel)) {
        int totals = 0;
        const QString count = queryCount(where, &totals);
        list->setCountStatement(count, totals);
    }
    openFiltered(m_queryModel, where, binds, m_sortItem, m_sortType, m_decl.pagedLists);
    queryOpened(where, binds);
    if (!m_stringGrid) {
        m_excel->setEnabled(true);
        return;
    }
    showInStringGrid(m_queryModel);
    m_excel->setEnabled(m_queryModel->rowCount() > 0);
}

int RegistrationScreen::gridIndex(const char* column) const {
    for (int i = 0; i < m_decl.grid.size(); ++i)
        if (qstrcmp(m_decl.grid.at(i).column, column) == 0)
            return i;
    return 0;
}

void RegistrationScreen::showInStringGrid(const QAbstractItemModel* rows) {
    // The grid shows the list itself, reading it on as it is shown.
    ShownListModel* shown = m_stringGrid->list();
    shown->setRows(const_cast<QAbstractItemModel*>(rows));
    alignStringGrid();
    if (m_count)
        m_count->setText(Look::CountText(rows->rowCount()));
}

// "왼쪽" puts the text on the right and "오른쪽" on the left, as the string grids always showed it.
void RegistrationScreen::alignStringGrid() { m_stringGrid->list()->setAlignmentChoice(m_align->checkedId()); }

// What a listed column holds in the Excel list: a "#,##0" column numbers, a column entered as a
// date, time or number what it is entered as; the rest what the list's field type says (a
// string grid carries it on its titles).
CellKind RegistrationScreen::sheetKind(const Reg::GridColumn& column) const {
    if (column.number)
        return CellKind::Number;
    const QString name = QString::fromLatin1(column.column).section(u'.', -1);
    for (const Reg::Field& f : m_decl.fields) {
        if (name.compare(QString::fromLatin1(f.column).section(u'.', -1), Qt::CaseInsensitive) != 0)
            continue;
        if (f.flags & Reg::Date)
            return CellKind::Date;
        if (f.flags & Reg::Time)
            return CellKind::Time;
        if (f.flags & (Reg::Number | Reg::Whole | Reg::Amount | Reg::Thousands))
            return CellKind::Number;
        break;
    }
    return CellKind::Auto;
}

ListSpec RegistrationScreen::listSpec(bool excel) const {
    ListSpec spec;
    if (excel) {
        spec.title = m_decl.report.excelTitle + QStringLiteral(" LIST");
        const QLineEdit* name = edit(m_decl.query.nameEdit);
        // Row 3 of the sheet: the name filter exactly as typed.
        if (name || !m_decl.report.excelNote.isEmpty())
            spec.sheetCondition = m_decl.report.excelNote + QStringLiteral("(") + (name ? name->text() : QString()) +
                                  QStringLiteral(")");
        // A string grid is exported as it shows: its own columns, in its order.
        QList<Reg::GridColumn> cols = m_stringGrid ? m_decl.stringGrid.columns : m_decl.grid;
        if (!m_stringGrid && !m_decl.queryTitles.isEmpty()) {
            cols = cols.mid(0, m_decl.queryTitles.size());
            for (int i = 0; i < cols.size(); ++i)
                cols[i].title = m_decl.queryTitles.at(i);
        }
        for (int i = 0; i < cols.size(); ++i) {
            ListColumn column{cols.at(i).title, i, cols.at(i).chars, Qt::AlignLeft,
                              cols.at(i).number ? QStringLiteral("#,##0") : QString(), cols.at(i).sheetWidth};
            column.kind = sheetKind(cols.at(i));
            spec.columns << column;
        }
        if (m_stringGrid)
            spec.grid = ListGrid::String;
    } else {
        spec.title = m_decl.report.title;
        QList<QPair<QString, const QLineEdit*>> given{{m_decl.print.codeLabel, edit(m_decl.print.codeEdit)},
                                                      {m_decl.print.nameLabel, edit(m_decl.print.nameEdit)}};
        for (const Reg::FilterInput& in : m_decl.printMore)
            given.append({in.condLabel, edit(in.edit)});
        for (int i = 0; i < given.size(); ++i) {
            const QLineEdit* e = given.at(i).second;
            const QString text = e ? e->text() : QString();
            if (m_decl.givenConditionsOnly) {
                // As typed, and only when given.
                if (!text.trimmed().isEmpty())
                    spec.conditions << given.at(i).first + text;
            } else if (e || i == 0) {
                spec.conditions << given.at(i).first + text.trimmed();
            }
        }
        for (const Reg::ReportColumn& c : m_decl.report.columns) {
            const int col = gridIndex(c.column);
            spec.columns << ListColumn{c.title, col, c.chars, c.align,
                                       m_decl.grid.at(col).number ? QStringLiteral("#,##0") : QString()};
        }
        spec.summaryCount = m_decl.report.summaryCount;
    }
    spec.landscape = m_decl.report.landscape;
    return spec;
}

bool RegistrationScreen::printList(ListOutputMode mode, const QString& pdfPath) {
    if (!checkFilters(1))
        return false;
    QStringList where;
    QVariantList binds;
    printFilter(where, binds);
    openFiltered(m_printModel, where, binds, m_printItem, m_printType);
    printRowsOpened(m_printModel);
    return PrintListReport(listSpec(false), m_printModel, mode, pdfPath);
}

void RegistrationScreen::BtnPRINT3Click(bool preview) {
    printList(preview ? ListOutputMode::Preview : ListOutputMode::Print);
}

void RegistrationScreen::BtnSETUPClick() {
    PrinterSetup(m_printer);
}

void RegistrationScreen::BTN_ExcelClick() {
    if (!m_stringGrid) {
        ExportListToExcel(listSpec(true), m_queryModel);
        if (m_decl.excelOnce)
            m_excel->setEnabled(false);
        return;
    }
    ExportListToExcel(listSpec(true), m_stringGrid->model());
    m_excel->setEnabled(false); // a string grid is exported once per query
}

void RegistrationScreen::LookupClick(int which) {
    const Reg::FilterPair& p = which == 0 ? m_decl.query : m_decl.print;
    LookupDialog::open(m_decl.lookupClass, p.slot);
}

void RegistrationScreen::BtnCLOSE1Click() { Screens::closeScreen(this); }

void RegistrationScreen::Timer1Timer() { m_stDt->setText(Session::changeTime()); }

// ---- events -------------------------------------------------------------------------------

void RegistrationScreen::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (m_shown)
        return;
    m_shown = true;
    // FormShow: the proposal, then the register list.
    if (m_decl.proposeOnShow)
        ProposeNextCode();
    if (!openRegisterList())
        Dialogs::message((m_decl.listLabel.isEmpty() ? m_decl.tableLabel : m_decl.listLabel) +
                             QStringLiteral(" 테이블 생성도중 에러발생!!!"),
                         QStringLiteral("오류"), Dialogs::Icon::Information);
}

void RegistrationScreen::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    roundCorners();
}

bool RegistrationScreen::eventFilter(QObject* watched, QEvent* event) {
    // Typing into the register tab before a mode is chosen.
    if (event->type() == QEvent::KeyPress && EditMode == 0) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (!k->text().isEmpty()) {
            Dialogs::message(ModeBoxText, QStringLiteral("알림"), Dialogs::Icon::Information);
            QLineEdit* target = edit(m_decl.modeRefusalFocus);
            (target ? target : m_edits.value(0))->setFocus();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
