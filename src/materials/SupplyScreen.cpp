/*
 * Runs the entry page on which supply lines are added, updated and deleted, for whichever table
 * and controls the declaration names. Nearly every input change arrives in ChangeOf, which looks
 * up names and prices, reloads the date's list and recalculates the amount. A mode is chosen
 * first; an update or delete then needs a double-click on a listed line, which records its date,
 * number and key. Saving passes through checkSave, which fills the request for SaveSupplyLine, and
 * afterwards the inputs are cleared and the list is read again.
 */
#include "materials/SupplyScreen.h"
#include "common/base/CodeInputs.h"
#include "common/output/PrinterSetup.h"
#include "common/base/GridModel.h"
#include "common/base/InputText.h"
#include "common/registration/LookupDialog.h"
#include "common/base/MaskEdit.h"
#include "common/base/Screens.h"
#include "common/base/Session.h"
#include "common/base/ShownFigure.h"
#include "core/Conflicts.h"
#include "core/DM.h"
#include "core/SqlRoutines.h"
#include "common/base/ModeKeys.h"
#include "materials/LineFigures.h"
#include "materials/MaterialParts.h"
#include "materials/MovementSave.h"
#include "platform/ExactSum.h"
#include "platform/Dialogs.h"
#include "platform/NumberFormat.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

const QString PriceGate = u" 단가등록이 않된 아이템 입니다.!!! \n 작업을 취소하려면 예(Y) 버튼을 선택하고 \n"
                          " 단가 등록을 하려면 아니오(N) 버튼을 선택하세요.!!!"_s;

} // namespace

// The declaration is kept by reference, so it has to outlive the screen.
SupplyScreen::SupplyScreen(const SupplyDecl& decl) : m_d(decl) {
    build();
    // These pointers must be set before connectInputs, because ChangeOf and the methods it calls
    // use them without a null check.
    m_date = w<MaskEdit>(m_d.date);
    m_cust = w("ED_CUST_CD");
    m_item = w("ED_ITEM_CD");
    m_price = w(m_d.price);
    m_qty = w(m_d.qty);
    m_amt = w(m_d.amt);
    m_stock = w("ED_STKQTY");
    m_memo = w(m_d.memo);
    m_remark = w("ED_ETC_USE");
    m_prcCnt = w("ED_PRC_CNT");
    m_custName = w<QLabel>("Lb_CUST_NM");
    m_itemName = w<QLabel>("LB_ITEM_NM");
    m_itemSpec = w<QLabel>("Lb_STD_GUE");
    m_unit = w<QLabel>("Lb_Unit");
    m_seq = w<QLabel>("Lb_Seq_No");
    m_sum = w<QLabel>(m_d.sumLabel);
    m_stDt = w<QLabel>("ST_CHN_DT");
    m_stId = w<QLabel>("ST_CHN_ID");
    m_count = w<QLabel>("Lb_DnKunSu");
    connectInputs(this);
    for (QWidget* input : std::as_const(m_inputs))
        input->installEventFilter(this);
    Look::applyInputHabits(this);

    // FormCreate.
    setWindowState(windowState() | Qt::WindowMaximized);
    m_pages->setCurrentIndex(0);
    EditMode = 0;
    // The inputs are connected by now, so dates set here already run ChangeOf. During construction
    // its virtual hooks reach this class's empty versions, not a derived screen's.
    setToday(m_d.query);
    m_seq->hide();
    m_stId->setText(Session::operatorId());
    Timer1Timer();
    ClearInputs();
    m_date->setFocus();
}

SupplyScreen::~SupplyScreen() = default;

void SupplyScreen::setToday(const QList<SupplyField>& fields) {
    for (const SupplyField& f : fields)
        if (auto* e = f.kind == SupplyField::Date ? w<MaskEdit>(f.name) : nullptr)
            e->setDate(QDate::currentDate());
}

// Every edit and combo box runs the change handler, typed or set by code; the amount, the
// stock and the price flag are its results.
void SupplyScreen::connectInputs(QWidget* root) {
    for (QLineEdit* e : root->findChildren<QLineEdit*>()) {
        // A combo box's inner edit is left out because the box reports its own text below. The
        // property lets this run again after more controls are added without connecting an input
        // twice.
        if (e == m_amt || e == m_stock || e == m_prcCnt || qobject_cast<QComboBox*>(e->parentWidget()) ||
            e->property("supplyConnected").toBool())
            continue;
        e->setProperty("supplyConnected", true);
        connect(e, &QLineEdit::textChanged, this, [this, e] { ChangeOf(e); });
    }
    for (QComboBox* c : root->findChildren<QComboBox*>()) {
        if (c->property("supplyConnected").toBool())
            continue;
        c->setProperty("supplyConnected", true);
        connect(c, &QComboBox::currentTextChanged, this, [this, c] { ChangeOf(c); });
    }
}

// Labels are read directly and other controls through InputText; a name that matches no control
// gives an empty string.
QString SupplyScreen::text(const char* name) const {
    QWidget* c = findChild<QWidget*>(QString::fromLatin1(name));
    if (auto* l = qobject_cast<QLabel*>(c))
        return l->text();
    return c ? InputText::of(c) : QString();
}

void SupplyScreen::setText(const char* name, const QString& value) {
    QWidget* c = findChild<QWidget*>(QString::fromLatin1(name));
    if (auto* l = qobject_cast<QLabel*>(c))
        l->setText(value);
    else if (c)
        InputText::set(c, value);
}

// The date, the head, the supplier and the content stay for the next line; the item, its
// figures and the remark are emptied.
void SupplyScreen::ClearInputs() {
    // While this is set ChangeOf returns at once. Otherwise emptying the item would start a
    // database look-up and write a 0 back into the amount.
    m_clearing = true;
    for (QLineEdit* e : {m_item, m_price, m_qty, m_amt, m_stock, m_remark, m_prcCnt})
        e->clear();
    for (QLabel* l : {m_itemName, m_itemSpec, m_unit, m_seq, m_sum, m_querySum})
        l->clear();
    // Without a loaded number checkSave refuses an update or delete, so the next one needs a fresh
    // double-click.
    m_loadedDate = {};
    m_loadedSeq = 0;
    m_loadedKey.clear();
    m_clearing = false;
    // ChangeOf was silenced during the clearing, so the button has to be brought up to date here.
    updateSaveButton();
}

void SupplyScreen::updateSaveButton() {
    // Only a rough test: a partly typed date is enough to enable the button, and checkSave does
    // the full checking.
    m_save->setEnabled(EditMode != 0 && !m_date->maskText().trimmed().isEmpty() && !m_item->text().trimmed().isEmpty());
}

// The statement ends inside its WHERE clause, so callers can append further AND conditions, and
// partJoin has to continue that clause too. TF_PART and its name column are included only when
// partJoin is given. The joins are inner ones: a line whose item or supplier has no master row is
// not listed.
QString SupplyScreen::lineSelect() const {
    return u"SELECT A.*, B.ITEM_NM, B.STD_GUE, B.MODEL_NO, B.UNIT, C.CUST_NM%1 FROM %2 A, TF_RSU_ITEM B, TF_CUSTOM C%3 "
           "WHERE A.ITEM_CD = B.ITEM_CD AND A.CUST_CD = C.CUST_CD"_s
        .arg(m_d.partJoin.isEmpty() ? QString() : u", D.PART_NM"_s, CheckIdentifier(m_d.table->table),
             m_d.partJoin.isEmpty() ? QString() : u", TF_PART D"_s) +
           m_d.partJoin;
}

bool SupplyScreen::LoadNextSeqNo() {
    const QDate day = m_date->date();
    // A whole date such as yyyy-MM-dd has ten characters. Anything shorter returns early and
    // leaves the list and the shown number as they were.
    if (m_date->maskText().trimmed().size() != 10)
        return false;
    if (!day.isValid()) {
        m_date->refuseWrongDate(u"접수일자가 잘못입력 되었습니다."_s, QString());
        return false;
    }
    // The next number ranges over every line of the date, listed or not.
    QSqlQuery q = DM->newQuery();
    if (!DM->OpenQuery(q, u"SELECT MAX(SEQ_NO) FROM "_s + CheckIdentifier(m_d.table->table) + u" WHERE "_s +
                              CheckIdentifier(m_d.table->dateColumn) + u" = ?"_s,
                       {day}))
        throw DbError(DM->lastError());
    m_seq->setText(q.next() && !q.value(0).isNull() ? QString::number(q.value(0).toInt() + 1) : u"1"_s);
    const QString sql = lineSelect() + u" AND A."_s + m_d.table->dateColumn + u" = ? ORDER BY A.SEQ_NO"_s;
    const bool ok = OpenListModel(m_rows, sql, {day}, {});
    // The grid shows its columns by name, in the order the screen lists them.
    m_grid->setModel(m_rows);
    static const QStringList shown{u"ITEM_CD"_s, u"ITEM_NM"_s, u"STD_GUE"_s, u"MODEL_NO"_s, u"UNIT"_s};
    const QStringList order = shown + QStringList{m_d.priceColumn, m_d.qtyColumn, m_d.memoColumn, m_d.amtColumn,
                                                  u"ETC_USE"_s, u"CHN_DT"_s, u"CHN_ID"_s};
    // Titles pair with the entries of order by position, twelve of each, so a column added to one
    // list needs its partner in the other.
    const QStringList titles{u"자재코드"_s, u"품명"_s,   u"규격"_s,     u"모  델"_s,    u"단위"_s,    u"단가"_s,
                             u"수량"_s,     m_d.memoTitle, m_d.word + u"금액"_s, u"비고"_s, u"변경일시"_s, u"신청자ID"_s};
    const QSqlRecord rec = m_rows->record();
    // lineSelect takes every column of the line's table, so those not listed in order are hidden
    // rather than left out of the result.
    for (int c = 0; c < rec.count(); ++c)
        m_grid->setColumnHidden(c, !order.contains(rec.fieldName(c)));
    for (int i = 0; i < order.size(); ++i) {
        const int c = rec.indexOf(order.at(i));
        if (c < 0)
            continue;
        m_rows->setHeaderData(c, Qt::Horizontal, titles.at(i));
        // moveSection works on visual positions and each move shifts the others, so the column's
        // present position is asked for every time. The logical index c stays the model's column
        // number.
        m_grid->horizontalHeader()->moveSection(m_grid->horizontalHeader()->visualIndex(c), i);
    }
    m_count->setText(Look::CountText(m_rows->rowCount()));
    return ok;
}

// The mode must be 1 to 3, as it also picks the button at mode - 1. EditMode is set before
// ClearInputs because the save button's state depends on it.
void SupplyScreen::spAPPENDClick(int mode) {
    EditMode = static_cast<quint8>(mode);
    m_mode[mode - 1]->setChecked(true);
    ClearInputs();
    LoadNextSeqNo();
    // With a blank date LoadNextSeqNo has just returned without loading; setting today runs
    // ChangeOf, which loads it then.
    if (m_date->isBlank())
        m_date->setDate(QDate::currentDate()); // loads the day
    m_date->setFocus();
}

// A change of the date takes its own path and returns early. Any other input goes through the
// look-ups and then the condition hook, so a code field among the conditions has its name label
// filled before conditionChanged runs. Both paths end by recalculating the amount.
void SupplyScreen::ChangeOf(QObject* sender) {
    if (m_clearing)
        return;
    updateSaveButton();
    if (sender == m_date) {
        if (m_date->maskText().trimmed().size() == 10) {
            // A date that is no day is refused; the day put in its place keeps what was typed, but
            // not a loaded line of another day: an update or delete names a line of the list.
            if (m_date->startsNewDay()) {
                ClearInputs();
            } else if (m_loadedSeq != 0 && m_loadedDate != m_date->date()) {
                m_loadedDate = {};
                m_loadedSeq = 0;
                m_loadedKey.clear();
            }
            LoadNextSeqNo();
            // Only a whole day is looked up; a date being typed reaches no statement.
            if (m_date->date().isValid())
                dateCompleted();
        }
        updateAmount();
        return;
    }
    if (sender == m_cust)
        m_custName->setText(LookupValue(u"TF_CUSTOM"_s, 1, {{SqlText, u"CUST_CD"_s, m_cust->text().trimmed()}},
                                        u"CUST_NM"_s));
    else if (sender == m_item)
        lookUpItem();
    const QString name = sender->objectName();
    for (const QList<SupplyField>* fields : {&m_d.head, &m_d.query, &m_d.print})
        for (const SupplyField& f : *fields)
            if (f.kind == SupplyField::Code && name == QLatin1String(f.name))
                lookUpMaster(f);
    for (const QList<SupplyField>* fields : {&m_d.query, &m_d.print})
        for (const SupplyField& f : *fields)
            if (name == QLatin1String(f.name))
                conditionChanged(sender);
    updateAmount();
}

// The label filled here counts in the save as well: checkSave refuses a head code whose label is
// empty.
void SupplyScreen::lookUpMaster(const SupplyField& f) {
    const QString code = text(f.name).trimmed();
    const QString value = f.part ? LookupValue(u"TF_PART"_s, 1, {{SqlText, u"PART_CD"_s, code}}, u"PART_NM"_s)
                                 : LookupValue(u"TF_CUSTOM"_s, 1, {{SqlText, u"CUST_CD"_s, code}}, u"CUST_NM"_s);
    w<QLabel>(f.label)->setText(value);
}

// Name, size and unit (of an item in use), stock, and the price row in one statement: the
// typed supplier's price row when it has one, else the item's first by supplier code.
void SupplyScreen::lookUpItem() {
    const QString code = m_item->text().trimmed();
    // All seven stay empty for a blank item code, so the code below then clears the texts and the
    // price and shows a stock of 0.
    QString v[7];
    if (!code.isEmpty()) {
        QSqlQuery q = DM->newQuery();
        // RDB$DATABASE holds exactly one row, so the left joins return a row even when the item or
        // its stock is unknown. Both price subqueries sort alike, so the flag and the price come
        // from the same supplier. With prices from suppliers 100 and 200, typing 200 takes 200's,
        // while typing 300 takes 100's.
        const QString sql =
            u"SELECT I.ITEM_NM, I.STD_GUE, I.UNIT, I.EPM_YES, S.QTY, "
            "(SELECT FIRST 1 P.PRC_CNT FROM TF_PRICE P WHERE P.ITEM_CD = ? ORDER BY IIF(P.CUST_CD = ?, 0, 1), P.CUST_CD), "
            "(SELECT FIRST 1 P.IN_PRICE FROM TF_PRICE P WHERE P.ITEM_CD = ? ORDER BY IIF(P.CUST_CD = ?, 0, 1), P.CUST_CD) "
            "FROM RDB$DATABASE D LEFT JOIN TF_RSU_ITEM I ON I.ITEM_CD = ? LEFT JOIN TF_STOCK S ON S.ITEM_CD = ?"_s;
        const QString cust = m_cust->text().trimmed();
        // The values follow the marks in the text: item and supplier for each of the two
        // subqueries, then the item for each join.
        if (!DM->OpenQuery(q, sql, {code, cust, code, cust, code, code}))
            throw DbError(DM->lastError());
        if (q.next())
            for (int i = 0; i < 7; ++i)
                v[i] = i == 4 || i == 6 ? NumberFormat::plain(q.value(i)) : q.value(i).toString();
    }
    // EPM_YES governs only the name and the size; the unit, stock, price flag and price are shown
    // either way.
    const bool inUse = v[3] == u"Y"_s;
    m_itemName->setText(inUse ? v[0] : QString());
    m_itemSpec->setText(inUse ? v[1] : QString());
    m_unit->setText(v[2]);
    m_stock->setText(NumberFormat::format(u"#,##0"_s, v[4].isEmpty() ? u"0"_s : v[4]));
    // An empty flag here makes checkSave stop an add with the price question.
    m_prcCnt->setText(v[5]);
    ShownFigure::show(m_price, v[6]);
}

void SupplyScreen::updateAmount() {
    // The amount's own edit is not connected to ChangeOf, so writing it does not start another
    // round.
    const QString amount = MovementAmount(ShownFigure::text(m_price), ShownFigure::text(m_qty));
    m_amt->setText(amount.isEmpty() ? u"0"_s : amount);
}

// Returns the value in its database type rather than as shown text, which the loaded date, number
// and key rely on.
QVariant SupplyScreen::dayValue(int row, const QString& column) const {
    return m_rows->record(row).value(column);
}

void SupplyScreen::DBGrid1DblClick() {
    // Only an update or a delete works on an existing line; when adding, a double-click does
    // nothing.
    if (EditMode != 2 && EditMode != 3)
        return;
    const QModelIndex current = m_grid->currentIndex();
    if (!current.isValid())
        return;
    const int r = current.row();
    const QSqlRecord row = m_rows->record(r);
    auto plain = [&row](const QString& column) { return FieldText(row, column); };
    m_seq->setText(plain(u"SEQ_NO"_s));
    for (const SupplyField& f : m_d.head)
        setText(f.name, f.kind == SupplyField::Date ? dayValue(r, f.column).toString().left(10) : plain(f.column));
    // The supplier goes in before the item, because the item's look-up picks the price row by the
    // supplier typed at that moment.
    m_cust->setText(plain(u"CUST_CD"_s));
    m_item->setText(plain(u"ITEM_CD"_s)); // its look-ups run before the stored figures overwrite them
    ShownFigure::show(m_price, plain(m_d.priceColumn));
    ShownFigure::show(m_qty, plain(m_d.qtyColumn));
    ShownFigure::show(m_amt, plain(m_d.amtColumn), u"#,##0"_s);
    m_memo->setText(plain(m_d.memoColumn));
    m_remark->setText(plain(u"ETC_USE"_s));
    // The key is taken from the row, not from the inputs. If a key column is also a head field,
    // its input can be edited: the WHERE clause keeps the old value while SET writes the new one.
    m_loadedDate = dayValue(r, m_d.table->dateColumn).toDate();
    m_loadedSeq = dayValue(r, u"SEQ_NO"_s).toInt();
    m_loadedKey.clear();
    for (const QString& k : m_d.table->keyColumns)
        m_loadedKey << dayValue(r, k);
    m_date->setFocus();
    lineLoaded();
}

void SupplyScreen::BTN_NEXTClick() {
    // The column is found by name since the result starts with all of the table's columns and its
    // position differs by table.
    MaterialParts::moveCursorToItem(m_grid, m_rows, m_rows->record().indexOf(u"ITEM_CD"_s), m_item->text());
}

// Each check that fails ends the save, and the request is filled only after the last one has
// passed. The delete question comes after the refusals, so nobody confirms a deletion that is then
// turned down.
bool SupplyScreen::checkSave(SupplyRequest* req) {
    const QDate day = m_date->date();
    if (!day.isValid()) {
        m_date->clearRefused();
        return refuse(m_d.dateRefusal, m_date);
    }
    for (const SupplyField& f : m_d.head) {
        auto* control = findChild<QWidget*>(QString::fromLatin1(f.name));
        bool given = !text(f.name).trimmed().isEmpty();
        if (f.kind == SupplyField::Date)
            given = qobject_cast<MaskEdit*>(control)->date().isValid();
        else if (f.kind == SupplyField::Code)
            given = given && !w<QLabel>(f.label)->text().isEmpty();
        if (!given)
            return refuse(f.refusal, control);
    }
    if (!codesGiven(u"거래처 코드를 지정후 작업하시요..."_s, u"자재 코드 지정후 작업하시요..."_s))
        return false;
    // An update or delete needs the line a double-click loaded, never the proposed number.
    if (EditMode != 1 && m_loadedSeq == 0)
        return refuse(u"화면 아래쪽에서 자료를 가져온후 작업하세요..."_s, m_grid);
    // The price and the quantity as they stand, as their columns hold them, refused before
    // anything is asked or written; a blank one stays empty and makes the amount 0.
    LineFigures figures;
    if (!ReadLineFigures(m_price, m_qty, m_d.word + u"수량"_s,
                         {m_d.table->table, m_d.priceColumn, m_d.qtyColumn, m_d.amtColumn}, &figures, true, m_amt))
        return false;
    if (EditMode == 3 && !Dialogs::askYesNo(u"정말 삭제 하시겠습니까?"_s, u"삭제확인"_s))
        return false;
    // Whichever answer is given, nothing is saved and the focus goes to the supplier.
    if (EditMode == 1 && m_prcCnt->text().trimmed().isEmpty()) {
        // Yes cancels; No opens the unit prices to give the item its price.
        if (!Dialogs::askYesNo(PriceGate, u"단가등록 확인"_s))
            Screens::showOrCreate(u"TFRM4013_F"_s);
        m_cust->setFocus();
        return false;
    }
    // A blank figure becomes a null value, so it is bound as NULL and not as empty text.
    auto number = [](const QString& plain) { return plain.isEmpty() ? QVariant() : QVariant(plain); };
    req->mode = EditMode;
    // An update or delete uses the date stored with the loaded line. The number set next matters
    // only to those two, as an add takes its own.
    req->date = EditMode == 1 ? day : m_loadedDate;
    req->seq = m_loadedSeq;
    req->key = m_loadedKey;
    req->values.clear();
    // The order must match the table's columns, since the save pairs them by position: first the
    // head fields, then the nine values below. Two head fields make eleven values.
    for (const SupplyField& f : m_d.head)
        req->values << text(f.name).trimmed();
    req->values << m_cust->text().trimmed() << m_item->text().trimmed() << number(figures.price)
                << number(figures.qty) << figures.amount << m_memo->text().trimmed()
                << m_stDt->text().trimmed() << m_stId->text().trimmed() << m_remark->text().trimmed();
    return true;
}

bool SupplyScreen::BtnSAVEClick() {
    if (EditMode == 0)
        return false;
    // A code holding a character that shows nothing would look like another code.
    if (EditMode != 3 && CodeInputs::refuseInvisibleIn(this))
        return false;
    // Lives until the function returns, so it spans the checks, their questions, the write and the
    // reload.
    SaveInProgress saving;
    SupplyRequest req;
    if (!checkSave(&req))
        return false;
    const SupplyResult res = SaveSupplyLine(*m_d.table, req);
    if (!res.ok) {
        infoBox(m_d.sheet + u"  TABLE 저장도중 REEOR 발생"_s +
                    (res.error.isEmpty() ? QString() : u"\n\n"_s + Conflicts::Details(res.error)),
                u"저장중 오류"_s);
        // The inputs and the loaded line are left as they are, so the same save can be tried
        // again.
        return false;
    }
    // The clearing comes first because it also empties the number label, which LoadNextSeqNo then
    // fills. The saved hook runs once the list already reflects the write.
    ClearInputs();
    LoadNextSeqNo();
    saved();
    m_date->setFocus();
    return true;
}

void SupplyScreen::BtnINITClick() {
    // This also forgets the loaded line, while the mode stays as chosen.
    ClearInputs();
    LoadNextSeqNo(); // the proposal stays shown, so nothing is left without a number
    m_date->setFocus();
}

// Adds up the amounts in the date's list, so figures still being typed are not counted. The total
// stays on show until ClearInputs empties it.
void SupplyScreen::SumClick() {
    const int column = m_rows->record().indexOf(m_d.amtColumn);
    ExactSum sum;
    for (int r = 0; r < m_rows->rowCount(); ++r)
        sum.addWhole(m_rows->index(r, column).data());
    m_sum->setText(sum.format(u"#,###0"_s) + u" 원"_s);
}

void SupplyScreen::BtnCLOSE1Click() { Screens::closeScreen(this); }

// checkSave sends this label's text along with the line, so the time stored is the one from the
// latest call.
void SupplyScreen::Timer1Timer() { m_stDt->setText(Session::changeTime()); }

void SupplyScreen::BtnSETUPClick() {
    PrinterSetup(m_printer);
}

bool SupplyScreen::eventFilter(QObject* watched, QEvent* event) {
    // Filling waits for a mode: the focus set by the constructor leaves the date blank. The event
    // still goes on to the base class, whereas a refused key is swallowed below.
    if (event->type() == QEvent::FocusIn && watched == m_date && EditMode != 0 && m_date->isBlank()) {
        m_date->fillBlank(QDate::currentDate().toString(u"yyyy-MM-dd"_s)); // loads the day
    } else if (RefuseKeyBeforeMode(event, EditMode, m_date)) {
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
