#include "materials/MovementScreen.h"
#include "common/base/CodeInputs.h"
#include "common/base/TypedInput.h"
#include "common/base/GridModel.h"
#include "common/registration/LookupDialog.h"
#include "common/base/MaskEdit.h"
#include "common/base/ModeKeys.h"
#include "common/base/Screens.h"
#include "common/base/Session.h"
#include "common/base/ShownFigure.h"
#include "core/Conflicts.h"
#include "core/DM.h"
#include "core/SqlRoutines.h"
#include "materials/LineFigures.h"
#include "materials/MaterialParts.h"
#include "platform/ExactSum.h"
#include "platform/Dialogs.h"
#include "platform/FetchAll.h"
#include "platform/NumberFormat.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

QString today() { return QDate::currentDate().toString(u"yyyy-MM-dd"_s); }

// The condition that keeps a list to the screen's own kind.
const QString KindFilter = u" AND A.INOUT = ?"_s;

} // namespace

MovementDecl MakeMovementDecl(const MovementKind& kind, const QString& caption, const QString& gateFirstLine,
                              const Reg::GridColumn& price, const Reg::GridColumn& amount, int supplierSlot,
                              int itemSlot) {
    MovementDecl d;
    d.kind = &kind;
    d.caption = caption;
    d.word = kind.inout;
    d.priceGate = gateFirstLine + u"\n 작업을 취소하려면 예(Y) 버튼을 선택하고 \n"
                                  " 단가 등록을 하려면 아니오(N) 버튼을 선택하세요.!!!"_s;
    d.queryColumns = {{d.word + u"일지"_s, "", 100}, {u"순번"_s, "", 40},   {u"자재코드"_s, "", 100},
                      {u"품명"_s, "", 200},         {u"규격"_s, "", 150},   {u"거래처#"_s, "", 80},
                      {u"거래처명"_s, "", 130},     {d.word + u"내역"_s, "", 200}, {u"단위"_s, "", 40},
                      {u"수량"_s, "", 50},          price,                  amount};
    for (int i = 0; i < 3; ++i) {
        d.supplierSlots[i] = supplierSlot + i;
        d.itemSlots[i] = itemSlot + i;
    }
    return d;
}

MovementScreen::MovementScreen(const MovementDecl& decl) : m_d(decl) {
    build();
    // Every input of the three tabs runs the change handler, typed or set by code; the amount,
    // the stock and the price flag are results of it.
    for (QLineEdit* e : findChildren<QLineEdit*>()) {
        if (e == m_amt || e == m_stock || e == m_prcCnt || qobject_cast<QComboBox*>(e->parentWidget()))
            continue;
        connect(e, &QLineEdit::textChanged, this, [this, e] { DateChange(e); });
    }
    for (QComboBox* c : findChildren<QComboBox*>())
        connect(c, &QComboBox::currentTextChanged, this, [this, c] { DateChange(c); });
    for (QWidget* input : std::as_const(m_inputs)) {
        input->installEventFilter(this);
        connect(qobject_cast<QLineEdit*>(input), &QLineEdit::textEdited, this, [this] { m_typed = true; });
    }
    Look::applyInputHabits(this);

    // FormCreate.
    setWindowState(windowState() | Qt::WindowMaximized);
    m_pages->setCurrentIndex(0);
    EditMode = 0;
    for (const char* name : {m_d.queryDates[0], m_d.queryDates[1], m_d.printDates[0], m_d.printDates[1]})
        w<MaskEdit>(name)->setMaskText(today());
    m_stId->setText(Session::operatorId());
    Timer1Timer();
    ClearInputs();
    fillDepartments();
    m_date->setFocus();
}

MovementScreen::~MovementScreen() = default;

bool MovementScreen::holdsUnsavedInput() const { return EditMode != 0 && m_typed; }

void MovementScreen::ClearInputs() {
    m_clearing = true;
    for (QLineEdit* e : findChildren<QLineEdit*>()) {
        // The dates, the supplier and the memo stay for the next movement.
        if (qobject_cast<MaskEdit*>(e) || e == m_cust || e == m_memo || qobject_cast<QComboBox*>(e->parentWidget()))
            continue;
        e->clear();
    }
    for (QComboBox* c : findChildren<QComboBox*>()) {
        c->setCurrentIndex(-1);
        c->setEditText({});
    }
    for (const char* name : {"Lb_Item_Nm", "Lb_Std_Gue", "LB_UNIT", "Lb_QCust_Nm", "Lb_QItem_Nm", "Lb_QSTD_GUE",
                             "LB_PCUST_NM", "LB_PItem_NM", "LB_PStd_Gue", "LB_SEQ_NO", m_d.querySum})
        w<QLabel>(name)->clear();
    if (!m_d.clearKeepsSum)
        m_sum->clear();
    m_stockValue.clear();
    m_fetched = {};
    m_typed = false;
    m_clearing = false;
    updateSaveButton();
}

void MovementScreen::updateSaveButton() {
    // The date keeps its separators, so a blank one counts as given; the save checks it.
    m_save->setEnabled(EditMode != 0 && !m_date->maskText().trimmed().isEmpty() && !m_item->text().trimmed().isEmpty());
}

bool MovementScreen::LoadNextSeqNo() {
    return ::LoadNextSeqNo(m_rows, MovementDayList(*m_d.kind), m_date, m_seq, KindFilter, {m_d.kind->inout});
}

void MovementScreen::spAPPENDClick(int mode) {
    EditMode = static_cast<quint8>(mode);
    m_mode[mode - 1]->setChecked(true);
    if (mode == 1) {
        m_qty->setReadOnly(false);
        m_qty->setToolTip({});
    } else if (mode == 2) {
        m_qty->setReadOnly(true);
        m_qty->setToolTip(m_d.word + u"수량은 수정할 수 없습니다. \n해당 필드를 삭제후 다시 입력하세요."_s);
    }
    ClearInputs();
    LoadNextSeqNo();
    if (m_date->isBlank())
        m_date->setDate(QDate::currentDate()); // loads the day
    if (m_d.modesFocusDate)
        m_date->setFocus();
}

void MovementScreen::DateChange(QObject* sender) {
    if (m_clearing)
        return;
    updateSaveButton();
    if (sender == m_date) {
        if (m_date->maskText().trimmed().size() == 10) {
            // A date that is no day is refused; the day put in its place keeps what was typed, but
            // not a fetched row of another day: an update or delete names a row of the list.
            if (m_date->startsNewDay())
                ClearInputs();
            else if (m_fetched.isValid() && m_fetched.date != m_date->date())
                m_fetched = {};
            LoadNextSeqNo();
        }
        updateAmount();
        return;
    }
    const QString name = sender->objectName();
    auto supplier = [](const QLineEdit* code, QLabel* label) {
        label->setText(LookupValue(u"TF_CUSTOM"_s, 1, {{SqlText, u"CUST_CD"_s, code->text().trimmed()}}, u"CUST_NM"_s));
    };
    if (sender == m_cust)
        supplier(m_cust, m_custName);
    else if (sender == m_item)
        lookUpItem();
    else if (name == u"Ed_QCust_cd"_s)
        supplier(w("Ed_QCust_cd"), w<QLabel>("Lb_QCust_Nm"));
    else if (name == u"ED_PCUST_CD"_s)
        supplier(w("ED_PCUST_CD"), w<QLabel>("LB_PCUST_NM"));
    else if (name == u"Ed_QItem_CD"_s)
        lookUpName(w("Ed_QItem_CD"), w<QLabel>("Lb_QItem_Nm"), w<QLabel>("Lb_QSTD_GUE"));
    else if (name == u"ED_PITEM_CD"_s)
        lookUpName(w("ED_PITEM_CD"), w<QLabel>("LB_PItem_NM"), w<QLabel>("LB_PStd_Gue"));
    updateAmount();
}

// Name, size, unit, stock, price flag and default price of the typed item in one
// statement. The names show only for an item in use; the flag and the price whatever its use.
void MovementScreen::lookUpItem() {
    const QString code = m_item->text().trimmed();
    QString values[7];
    if (!code.isEmpty()) {
        QSqlQuery q = DM->newQuery();
        const QString sql = u"SELECT I.ITEM_NM, I.STD_GUE, I.UNIT, I.EPM_YES, I.PRC_CNT, I.%1, S.QTY FROM RDB$DATABASE D "
                            "LEFT JOIN TF_RSU_ITEM I ON I.ITEM_CD = ? LEFT JOIN TF_STOCK S ON S.ITEM_CD = ?"_s
                                .arg(QLatin1String(m_d.kind->priceColumn));
        if (!DM->OpenQuery(q, sql, {code, code}))
            throw DbError(DM->lastError());
        if (q.next())
            for (int i = 0; i < 7; ++i)
                values[i] = i < 5 ? q.value(i).toString() : NumberFormat::plain(q.value(i));
    }
    const bool inUse = values[3] == u"Y"_s;
    m_itemName->setText(inUse ? values[0] : QString());
    m_itemSpec->setText(inUse ? values[1] : QString());
    m_unit->setText(inUse ? values[2] : QString());
    m_stockValue = values[6].isEmpty() ? u"0"_s : values[6];
    m_stock->setText(NumberFormat::format(u"#,##0"_s, m_stockValue));
    m_prcCnt->setText(values[4]);
    // The default price is proposed as it is stored, shown as the screen shows prices.
    ShownFigure::show(m_price, values[5].isEmpty() ? u"0"_s : values[5], u"#,##0"_s);
}

void MovementScreen::lookUpName(QLineEdit* code, QLabel* name, QLabel* spec) {
    const QList<SqlCond> where{{SqlText, u"ITEM_CD"_s, code->text().trimmed()}, {SqlText, u"EPM_YES"_s, u"Y"_s}};
    name->setText(LookupValue(u"TF_RSU_ITEM"_s, 1, where, u"ITEM_NM"_s));
    spec->setText(LookupValue(u"TF_RSU_ITEM"_s, 1, where, u"STD_GUE"_s));
}

void MovementScreen::updateAmount() {
    if (m_price->text().trimmed().isEmpty() && m_qty->text().trimmed().isEmpty())
        m_amt->clear();
    else
        m_amt->setText(MovementAmount(ShownFigure::text(m_price), ShownFigure::text(m_qty)));
}

MovementRow MovementScreen::rowAt(int row) const {
    const QSqlRecord r = m_rows->record(row);
    auto text = [&r](int column) { return r.value(column).toString(); };
    auto number = [&r](int column) { return NumberFormat::plain(r.value(column)); };
    return {r.value(MvDate).toDate(), r.value(MvSeq).toInt(), text(MvInout),  text(MvCust), text(MvItem),
            text(MvMemo),             number(MvPrice),        number(MvQty),  number(MvAmt), text(MvChnDt),
            text(MvChnId)};
}

void MovementScreen::DBGrid1DblClick() {
    if (EditMode != 2 && EditMode != 3)
        return;
    const QModelIndex current = m_grid->currentIndex();
    if (!current.isValid())
        return; // no row, or "커셔이동" found none: nothing is taken
    const MovementRow row = rowAt(current.row());
    // This screen changes and removes only movements of its own kind.
    if (row.inout.trimmed() != m_d.kind->inout) {
        infoBox(row.inout.trimmed() + u" 자료는 이 화면에서 수정하거나 삭제할 수 없습니다."_s);
        return;
    }
    m_date->setDate(row.date); // another day clears the inputs and lists that day
    m_seq->setText(QString::number(row.seq));
    m_kindText->setText(row.inout.trimmed());
    m_cust->setText(row.custCd);
    m_item->setText(row.itemCd);
    m_memo->setText(row.memo);
    // Shown as the screen shows figures; saved again as stored unless retyped. A stored fraction
    // of a quantity stays visible.
    ShownFigure::show(m_price, row.price, u"#,##0"_s);
    ShownFigure::show(m_qty, row.qty);
    ShownFigure::show(m_amt, row.amt, u"#,##0"_s);
    m_fetched = row;
    m_date->setFocus();
}

void MovementScreen::BTN_NEXTClick() { MaterialParts::moveCursorToItem(m_grid, m_rows, MvItem, m_item->text()); }

// The checks of a save, each with its box, in order; fills the request.
bool MovementScreen::checkSave(MovementRequest* req) {
    // A date that is no day is refused and kept, to be corrected.
    const QDate day = m_date->date();
    if (!day.isValid()) {
        m_date->keepRefused();
        return refuse(m_d.word + u"일자를 정확하게 지정후 작업하세요..."_s, m_date);
    }
    if (!codesGiven(u"거래처 코드 지정후 작업하시요..."_s, u"아이템 코드 지정후 작업하시요..."_s))
        return false;
    if (EditMode != 1 && !m_fetched.isValid())
        return refuse(u"화면 오른쪽에서 자료를 가져온후 작업하세요..."_s, m_grid);
    // The quantity and the price as they stand, as their columns hold them, refused before
    // anything is asked or written; the amount is computed from exactly what is stored.
    LineFigures figures;
    if (!ReadLineFigures(m_price, m_qty, m_d.word + u"수량"_s,
                         {u"TF_INOUT"_s, QString::fromLatin1(m_d.kind->priceColumn),
                          QString::fromLatin1(m_d.kind->qtyColumn), QString::fromLatin1(m_d.kind->amtColumn)},
                         &figures, false, m_amt))
        return false;
    // A note longer than its column (a posted line's) is refused, never cut.
    if (EditMode != 3 && !TypedInput::fits(m_memo, m_d.word + u"내역"_s, u"TF_INOUT"_s, u"IOT_MEMO"_s))
        return false;
    if (EditMode == 3 && !Dialogs::askYesNo(u"정말 삭제 하시겠습니까?"_s, u"삭제확인"_s))
        return false;
    double stock = 0;
    NumberFormat::parse(NumericText(m_stockValue), &stock);
    if (m_d.kind->stockCheck && figures.qty.toDouble() > stock)
        return refuse(IssueAboveStockText, nullptr);

    req->mode = EditMode;
    req->postStock = true;
    if (EditMode == 1) {
        const QString flag = m_prcCnt->text().trimmed();
        if (flag.isEmpty()) {
            // Yes cancels; No opens the item register to give the item its price.
            if (!Dialogs::askYesNo(m_d.priceGate, u"단가등록 확인"_s))
                Screens::showOrCreate(u"TFRM4011_F"_s);
            m_cust->setFocus();
            return false;
        }
        req->postStock = flag == u"Y"_s;
    }
    req->values = {day,
                   EditMode == 1 ? 0 : m_fetched.seq,
                   m_d.kind->inout,
                   m_cust->text().trimmed(),
                   m_item->text().trimmed(),
                   m_memo->text().trimmed(),
                   figures.price,
                   figures.qty,
                   figures.amount,
                   m_stDt->text().trimmed(),
                   m_stId->text().trimmed()};
    req->fetched = m_fetched;
    return true;
}

bool MovementScreen::BtnSAVEClick() {
    if (EditMode == 0)
        return false;
    // A code holding a character that shows nothing would look like another code.
    if (EditMode != 3 && CodeInputs::refuseInvisibleIn(this))
        return false;
    MovementRequest req;
    if (!checkSave(&req))
        return false;
    const MovementResult res = SaveMovement(*m_d.kind, req);
    if (!res.ok()) {
        showResult(res); // the inputs stay for another try
        return false;
    }
    ClearInputs();
    LoadNextSeqNo();
    m_date->setFocus();
    return true;
}

void MovementScreen::showResult(const MovementResult& res) {
    const QString details = res.error.isEmpty() ? QString() : u"\n\n"_s + Conflicts::Details(res.error);
    switch (res.failure) {
    case MovementFailure::None:
        break;
    case MovementFailure::StockShort:
        infoBox(IssueAboveStockText);
        break;
    case MovementFailure::RowChanged:
        infoBox(u"가져온 자료가 그 사이에 다른 곳에서 변경되었거나 삭제되었습니다. "
                "화면 오른쪽에서 자료를 다시 가져온후 작업하세요..."_s);
        break;
    case MovementFailure::Stock:
        infoBox(StockFailureText + details);
        break;
    case MovementFailure::Statement:
        infoBox(m_d.word + u" 등록 TABLE 저장도중 REEOR 발생"_s + details, u"저장중 오류"_s);
        break;
    }
}

void MovementScreen::BtnINITClick() {
    ClearInputs();
    // The kind over all dates, read a page at a time as the grid scrolls.
    if (!OpenAllDayRows(m_rows, MovementDayList(*m_d.kind), KindFilter, {m_d.kind->inout}, false))
        throw DbError(DM->lastError());
    QSqlQuery q = DM->newQuery();
    if (DM->OpenQuery(q, u"SELECT MAX(SEQ_NO) FROM TF_INOUT WHERE INOUT = ?"_s, {m_d.kind->inout}) && q.next())
        m_seq->setText(q.value(0).isNull() ? u"1"_s : QString::number(q.value(0).toLongLong() + 1));
    m_date->setFocus();
}

void MovementScreen::SumClick() {
    FetchAllRows(m_rows);
    ExactSum sum;
    for (int r = 0; r < m_rows->rowCount(); ++r)
        sum.addWhole(m_rows->index(r, MvAmt).data());
    m_sum->setText(sum.format(u"#,###0"_s) + u" 원"_s);
}

void MovementScreen::BtnCLOSE1Click() { Screens::closeScreen(this); }

void MovementScreen::Timer1Timer() { m_stDt->setText(Session::changeTime()); }

void MovementScreen::sp_Cust_cdClick() { LookupDialog::open(u"TCUST_CD_F"_s, m_d.supplierSlots[0]); }
void MovementScreen::Sp_QCust_cdClick() { LookupDialog::open(u"TCUST_CD_F"_s, m_d.supplierSlots[1]); }
void MovementScreen::sp_PCUST_CDClick() { LookupDialog::open(u"TCUST_CD_F"_s, m_d.supplierSlots[2]); }
void MovementScreen::sp_ItemClick() { LookupDialog::open(u"TITEM_CD_F"_s, m_d.itemSlots[0]); }
void MovementScreen::Sp_QItem_CDClick() { LookupDialog::open(u"TITEM_CD_F"_s, m_d.itemSlots[1]); }
void MovementScreen::sp_PITEMClick() { LookupDialog::open(u"TITEM_CD_F"_s, m_d.itemSlots[2]); }

bool MovementScreen::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn && watched == m_date && EditMode != 0 && m_date->isBlank()) {
        m_date->fillBlank(today()); // loads the day
    } else if (RefuseKeyBeforeMode(event, EditMode, m_date)) {
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
