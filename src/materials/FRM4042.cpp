/*
 * Sets up the material order screen on the SupplyScreen base, with a panel for the company seal
 * and an order sheet as Excel or print. A completed date or a changed order number looks up the
 * first stored line of the order and fills in supplier and delivery date. The seal goes from the
 * picture table into m_seal and from there, through Sp_ImgSaveClick, into a JPEG file in the
 * Injang folder. The printed sheet reads that file and the Excel form names it, so a changed seal
 * reaches them only after the file is written again.
 */
#include "materials/FRM4042.h"
#include "common/approval/ApprovalPage.h"
#include "common/base/Company.h"
#include "common/base/MaskEdit.h"
#include "common/base/ModeKeys.h"
#include "common/approval/PictureStore.h"
#include "common/base/Screens.h"
#include "core/DM.h"
#include "core/FailureText.h"
#include "core/SqlRoutines.h"
#include "core/SupportLog.h"
#include "materials/MaterialParts.h"
#include "platform/Dialogs.h"
#include "platform/PartFiles.h"
#include "platform/Paths.h"
#include "core/Schema.h"
#include "platform/StrictReading.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSaveFile>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTabWidget>
#include "common/base/ShownList.h"
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace MaterialParts;

namespace {

// Static because orderDecl stores its address in the declaration, which lives as long as the
// program.
const SupplyTable& orders() {
    static const SupplyTable t{u"TF_ORDER"_s, u"ODR_DATE"_s, {u"ODR_NO"_s},
                               {u"ODR_NO"_s, u"DELI_DT"_s, u"CUST_CD"_s, u"ITEM_CD"_s, u"ODR_PRICE"_s, u"ODR_QTY"_s,
                                u"ODR_AMT"_s, u"ODR_MEMO"_s, u"CHN_DT"_s, u"CHN_ID"_s, u"ETC_USE"_s}};
    return t;
}

// Shared by the query and print conditions, which differ in control names and lookup slot: 12 for
// the query and 13 for the print, beside the entry's own 11 in orderDecl.
SupplyField supplier(const char* name, const char* label, const char* button, int slot) {
    return {name, u"거래처#"_s, SupplyField::Code, 7, u"CUST_CD"_s, label, button, false, u"TCUST_CD_F"_s, slot};
}

// Builds the same four conditions for either page, in the same order. The delivery date, unlike
// the three before it, carries no column name; BtnPRINTClick checks its value itself, and the
// sheets show it as a heading.
QList<SupplyField> conditions(bool print) {
    return {{print ? "ME_PODR_DATE" : "ME_QODR_DATE", u"발주일자"_s, SupplyField::Date, 10, u"ODR_DATE"_s},
            {print ? "ED_PODR_NO" : "ED_QODR_NO", u"발주번호"_s, SupplyField::Combo, 20, u"ODR_NO"_s},
            print ? supplier("ED_PCUST_CD", "Lb_PCUST_NM", "SP_PCUST_CD", 13)
                  : supplier("ED_QCUST_CD", "Lb_QCUST_NM", "Sp_QCUST_CD", 12),
            {print ? "ME_PDELI_DT" : "ME_QDELI_DT", u"납기일자"_s, SupplyField::Date, 10, {}}};
}

// Names the controls explicitly. The methods below look them up by these same texts, for example
// ME_ODR_DATE in dateCompleted, so a control renamed here has to be renamed there as well.
const SupplyDecl& orderDecl() {
    static const SupplyDecl decl = [] {
        SupplyDecl d;
        d.table = &orders();
        d.caption = u"자재 발주 내역 등록 프로그램"_s;
        d.word = u"발주"_s;
        d.sheet = u"자재 발주서"_s;
        d.date = "ME_ODR_DATE";
        d.price = "ED_ODR_PRICE";
        d.qty = "ED_ODR_QTY";
        d.amt = "ED_ODR_AMT";
        d.memo = "ED_ODR_MEMO";
        d.sumButton = "Sp_Odr_Amt";
        d.sumLabel = "LB_ODR_AMT";
        d.querySum = "LB_QODR_AMT";
        d.dateLookupButton = "SP_ODR_DATE";
        d.dateLookup = u"TODR_DATE_F"_s;
        d.priceColumn = u"ODR_PRICE"_s;
        d.qtyColumn = u"ODR_QTY"_s;
        d.amtColumn = u"ODR_AMT"_s;
        d.memoColumn = u"ODR_MEMO"_s;
        SupplyField number{"ED_ODR_NO", u"발주번호"_s, SupplyField::Combo, 20, u"ODR_NO"_s};
        number.refusal = u"발주번호를 지정후 작업하시요..."_s;
        SupplyField delivery{"ME_DELI_DT", u"납기일자"_s, SupplyField::Date, 10, u"DELI_DT"_s};
        delivery.refusal = u"납기일자를 지정후 작업하시요..."_s;
        // Copies of number and delivery go into the list, so both refusals must already be set.
        d.head = {number, delivery};
        d.query = conditions(false);
        d.print = conditions(true);
        d.queryUser = "ED_QODRL_USE";
        d.printUser = "ED_PODR_USE";
        d.supplierSlot = 11;
        d.itemSlot = 16;
        d.sortItems = {u"발주일자"_s, u"발주번호"_s, u"거래처코드"_s};
        d.sortOrders = {u" ORDER BY A.ODR_DATE , A.SEQ_NO "_s, u" ORDER BY A.ODR_NO "_s, u" ORDER BY A.CUST_CD "_s};
        d.dateRefusal = u"발주일자를 정확하게 지정후 작업하세요..."_s;
        d.queryDateRefusal = u"자재 발주 일자가 잘못 되었습니다."_s;
        // Copies the text set one line above; the order of the two assignments matters.
        d.printDateRefusal = d.queryDateRefusal;
        d.memoTitle = u"발주내역"_s;
        return d;
    }();
    return decl;
}

// The company seal: one row of TF_OFFSL_IMG, a JPEG.
const PictureStore::Definition& sealStore() {
    // OFFSL_CD is the key, followed by the picture column and three accompanying columns.
    // ImageBtnClick passes a value for the key and for each of those three, so a column added here
    // needs a value there too.
    static const PictureStore::Definition d{u"TF_OFFSL_IMG"_s,          {u"OFFSL_CD"_s}, {},
                                            {{u"OFFSL_IMG"_s, {}}},      {u"OFFSL_NM"_s, u"IN_USER"_s, u"IN_DATE"_s},
                                            PictureStore::Format::Jpeg, false,
                                            {}};
    return d;
}

// The Excel form refers to the same file by its bare name in d.pictures, with Injang as its work
// folder. Rename it in both places.
QString sealFile() { return QDir(Paths::programDir()).filePath(u"Injang/OFFSL_IMG.JPG"_s); }

// The first value of a column of the first order line matching the condition.
QString firstOf(const QString& column, const QString& where, const QVariant& value) {
    // A text longer than its column names no order; it finds nothing without being bound.
    const int width = Schema::columnWidth(u"TF_ORDER"_s, where);
    // The length is compared only when the schema gives a positive width; otherwise the value goes
    // to the query unchecked.
    if (width > 0 && Strict::characters(value.toString()) > width)
        return {};
    QSqlQuery q = DM->newQuery();
    // Column names cannot be bound as parameters, so they pass through CheckIdentifier, while the
    // value itself is bound. Ordering by SEQ_NO makes "first" the line with the lowest number. A
    // failed query throws, so callers never mistake it for an order that was not found.
    if (!DM->OpenQuery(q, u"SELECT FIRST 1 "_s + CheckIdentifier(column) + u" FROM TF_ORDER WHERE "_s +
                              CheckIdentifier(where) + u" = ? ORDER BY SEQ_NO"_s,
                       {value}))
        throw DbError(DM->lastError());
    // An empty result means no line matched, but a null in the column gives the same, so callers
    // treat both as nothing to fill in.
    if (!q.next())
        return {};
    const QVariant v = q.value(0);
    // Dates come back as yyyy-MM-dd text, the form conditionChanged compares with its date input
    // and hands to setMaskText.
    return v.typeId() == QMetaType::QDate ? v.toDate().toString(u"yyyy-MM-dd"_s) : v.toString();
}

const Screens::Registrar<TFRM4042_F> registrar;

} // namespace

// The print tab has to be built before the loop and before fillOrderNumbers, because both look up
// controls on it by name, ME_PDELI_DT and ED_PODR_NO. Today's date is only a proposal:
// dateCompleted may replace it as long as the input is unmodified.
TFRM4042_F::TFRM4042_F() : SupplyScreen(orderDecl()) {
    addPrintPage(buildPrintTab(), u"인쇄"_s);
    entrySide()->insertWidget(1, buildSealPanel());
    for (const char* name : {"ME_DELI_DT", "ME_QDELI_DT", "ME_PDELI_DT"})
        w<MaskEdit>(name)->setDate(QDate::currentDate());
    fillOrderNumbers();
}

// conditionsPanel makes the inputs from the print conditions in orderDecl; the print buttons are
// added as a further row of the same form.
QWidget* TFRM4042_F::buildPrintTab() {
    auto* page = named(new QWidget, "TABSHEET3");
    auto* outer = new QVBoxLayout(page);
    QHBoxLayout* bar = nullptr;
    QWidget* title = titleBar(u"자재발주 내역 인쇄"_s, &bar);
    title->setProperty("radius", 10);
    m_panels << title;
    outer->addWidget(title);
    QFormLayout* form = nullptr;
    QWidget* box = conditionsPanel(true, &form);
    form->addRow(printButtons([this](ListOutputMode mode) { BtnPRINTClick(mode); }));
    // The conditions box stays centred in its tab.
    auto* centre = new QHBoxLayout;
    centre->addStretch();
    centre->addWidget(box);
    centre->addStretch();
    outer->addStretch();
    outer->addLayout(centre);
    outer->addStretch();
    return page;
}

QWidget* TFRM4042_F::buildSealPanel() {
    QFrame* panel = colouredPanel(Look::PanelBack);
    panel->setObjectName(u"Panel_Seal"_s);
    panel->setProperty("radius", 20);
    m_panels << panel;
    auto* v = new QVBoxLayout(panel);
    v->addWidget(new QLabel(u"대표 직인등록"_s));
    auto* row = new QHBoxLayout;
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(pressButton("Sp_Cancel", u"취    소"_s, [this] { Sp_CancelClick(); }));
    QToolButton* del = pressButton("St_Delete", u"삭    제"_s, [this] { St_DeleteClick(); });
    // Deleting takes two steps: the button starts disabled, and Sp_CancelClick enables it.
    del->setEnabled(false);
    buttons->addWidget(del);
    buttons->addWidget(pressButton("ImageBtn", u"직인넣기"_s, [this] { ImageBtnClick(); }));
    row->addLayout(buttons);
    m_image = named(new StampImage, "Image1");
    m_image->setFixedSize(80, 80);
    row->addWidget(m_image);
    auto* note = new QLabel(u"대표직인을 변경 하려면 취소버튼을 선택하고 삭제버튼을 눌러서 삭제후 직인넣기 하시면됩니다. "_s);
    note->setWordWrap(true);
    row->addWidget(note, 1);
    v->addLayout(row);
    // The seal's code and name are constants kept in hidden inputs, since LocateSealRow,
    // ImageBtnClick and St_DeleteClick read them by control name. They stand in no layout, so the
    // panel is given as their parent.
    auto* code = named(new QLineEdit(u"OFFSL01"_s, panel), "ED_OFFSL_CD");
    auto* name = named(new QLineEdit(u"대표직인"_s, panel), "ED_OFFSL_NM");
    code->hide();
    name->hide();
    return panel;
}

// The order numbers stored, into the entry's list and the query and print lists.
void TFRM4042_F::fillOrderNumbers() {
    QSqlQuery q = DM->newQuery();
    // When the query fails the three lists keep what they held.
    if (!DM->OpenQuery(q, u"SELECT DISTINCT ODR_NO FROM TF_ORDER ORDER BY ODR_NO"_s))
        return;
    QStringList numbers;
    while (q.next())
        numbers << q.value(0).toString();
    for (const char* name : {"ED_ODR_NO", "ED_QODR_NO", "ED_PODR_NO"}) {
        auto* c = w<QComboBox>(name);
        // Signals stay blocked until the end of this pass, so refilling a list is not taken for
        // the user choosing an order.
        const QSignalBlocker quiet(c);
        c->clear();
        c->addItems(numbers);
        // Adding items to an empty combo box selects the first of them. Index -1 and an empty text
        // undo that, so no order appears chosen.
        c->setCurrentIndex(-1);
        c->setEditText({});
    }
}

// Adds the numbers of the day's rows that the list does not have yet. With A1 and A2 in the list
// and rows for A2, A3 and A3, only A3 is added, and once, because findText already sees it at the
// third row.
void TFRM4042_F::Sp_ODR_NOClick() {
    auto* c = w<QComboBox>("ED_ODR_NO");
    const int column = dayRows()->record().indexOf(u"ODR_NO"_s);
    const QSignalBlocker quiet(c);
    // Kept aside and put back at the end, because the first item added to an empty list would
    // replace what the user typed.
    const QString shown = c->currentText();
    for (int r = 0; r < dayRows()->rowCount(); ++r) {
        const QString number = dayRows()->index(r, column).data().toString();
        if (c->findText(number) < 0)
            c->addItem(number);
    }
    c->setEditText(shown);
}

void TFRM4042_F::showEvent(QShowEvent* e) {
    SupplyScreen::showEvent(e);
    // Read again at each show, so a seal stored in the meantime appears without reopening the
    // screen.
    LocateSealRow();
}

// A whole order date brings its first order: number, supplier and delivery date, so that
// further lines join it. Only inputs still empty take them (the delivery date also over the day
// the screen proposed): what the user typed stays.
void TFRM4042_F::dateCompleted() {
    const QString number = firstOf(u"ODR_NO"_s, u"ODR_DATE"_s, w<MaskEdit>("ME_ODR_DATE")->date());
    if (number.isEmpty())
        return;
    const QString typed = text("ED_ODR_NO").trimmed();
    if (typed.isEmpty())
        setText("ED_ODR_NO", number);
    // If the day's first order is A1 but the user typed A2, supplier and delivery date come from
    // A2, so the line does not mix two orders.
    const QString order = typed.isEmpty() ? number : typed; // a typed order brings its own supplier
    if (text("ED_CUST_CD").trimmed().isEmpty())
        setText("ED_CUST_CD", firstOf(u"CUST_CD"_s, u"ODR_NO"_s, order));
    auto* deli = w<MaskEdit>("ME_DELI_DT");
    if (deli->isBlank() || !deli->isModified()) {
        const QString delivery = firstOf(u"DELI_DT"_s, u"ODR_NO"_s, order);
        // An order without a stored delivery date leaves the input as it is instead of blanking
        // it.
        if (!delivery.isEmpty())
            deli->setMaskText(delivery);
    }
}

// Serves the query and print pages alike; the sender's name tells which, as ME_P and ED_P occur
// only in print controls. A changed number brings its order day, and a valid date together with a
// number brings supplier and delivery date.
void TFRM4042_F::conditionChanged(QObject* sender) {
    const QString name = sender->objectName();
    const bool print = name.contains(u"ME_P"_s) || name.contains(u"ED_P"_s);
    const char* date = print ? "ME_PODR_DATE" : "ME_QODR_DATE";
    const char* number = print ? "ED_PODR_NO" : "ED_QODR_NO";
    if (name == QLatin1String(number)) {
        // A number that matches no order, such as one still being typed, changes nothing.
        const QString day = firstOf(u"ODR_DATE"_s, u"ODR_NO"_s, text(number).trimmed());
        if (day.isEmpty())
            return;
        // Writing a different day sets off this method again with the date as sender, and that
        // call fills in the rest. When the day already stands there no change would follow, so the
        // code goes on below itself.
        if (day != text(date)) {
            w<MaskEdit>(date)->setMaskText(day); // its change brings the order's supplier and delivery
            return;
        }
    }
    if (name == QLatin1String(number) || (name == QLatin1String(date) && w<MaskEdit>(date)->date().isValid())) {
        const QString order = text(number).trimmed();
        // A date alone picks no order here; without a number the supplier and delivery date stay
        // as they are.
        if (order.isEmpty())
            return;
        // Overwrites the supplier even if one was typed, unlike dateCompleted, which fills only an
        // empty input.
        setText(print ? "ED_PCUST_CD" : "ED_QCUST_CD", firstOf(u"CUST_CD"_s, u"ODR_NO"_s, order));
        const QString delivery = firstOf(u"DELI_DT"_s, u"ODR_NO"_s, order);
        if (!delivery.isEmpty())
            w<MaskEdit>(print ? "ME_PDELI_DT" : "ME_QDELI_DT")->setMaskText(delivery);
    }
}

// Writes the seal file once the query has found lines, so that it is in place for the sheets made
// from them.
void TFRM4042_F::queried(bool rows) {
    if (rows)
        Sp_ImgSaveClick();
}

// ---- the seal ------------------------------------------------------------------------------

void TFRM4042_F::LocateSealRow() {
    const QString code = text("ED_OFFSL_CD").trimmed();
    PictureStore::Row row;
    // Cleared before the lookup, so an empty code or an absent row leaves no seal and shows an
    // empty picture. Otherwise m_seal holds the stored JPEG bytes, which Sp_ImgSaveClick writes
    // out unchanged.
    m_seal.clear();
    if (!code.isEmpty() && PictureStore::Find(sealStore(), {{u"OFFSL_CD"_s, code}}, &row))
        m_seal = row.pictures.value(0);
    m_image->setImage(m_seal.isEmpty() ? QImage() : PictureStore::Decode(m_seal, PictureStore::Format::Jpeg));
}

void TFRM4042_F::ImageBtnClick() {
    const QString file = Dialogs::openFileName(u"열기"_s, QDir(Paths::programDir()).filePath(u"ZkExcel"_s));
    if (file.isEmpty())
        return;
    // The panel is then read back from the table, so it shows what is stored there, not the file
    // just picked.
    PictureStore::Store(sealStore(), 0, file,
                        {{u"OFFSL_CD"_s, text("ED_OFFSL_CD")},
                         {u"OFFSL_NM"_s, text("ED_OFFSL_NM")},
                         {u"IN_USER"_s, text("ST_CHN_ID")},
                         {u"IN_DATE"_s, text("ST_CHN_DT")}});
    LocateSealRow();
}

void TFRM4042_F::Sp_CancelClick() {
    w<QToolButton>("St_Delete")->setEnabled(true);
    LocateSealRow();
}

// Whether a seal is loaded decides first: with m_seal empty the table is not touched and the
// answer is NoRow. The panel is read again after any outcome, a failure included.
void TFRM4042_F::St_DeleteClick() {
    const PictureStore::Removal r =
        m_seal.isEmpty()
            ? PictureStore::Removal::NoRow
            : PictureStore::Remove(sealStore(), {{u"OFFSL_CD"_s, text("ED_OFFSL_CD").trimmed()}});
    if (r == PictureStore::Removal::Failed)
        Dialogs::info(FailureText());
    else if (r == PictureStore::Removal::NoRow)
        NoRowBox(u"직인 이미지 테이블에 "_s, u"삭제"_s, u"코드를 확인후 작업하세요..."_s);
    LocateSealRow();
}

// The seal file beside the program follows the seal shown: removed, then written when there is one.
bool TFRM4042_F::Sp_ImgSaveClick() {
    QDir(Paths::programDir()).mkpath(u"Injang"_s);
    // The old file goes first, so that neither a deleted seal nor a failed write leaves an
    // outdated one for the next sheet. Having no seal to write counts as success.
    QFile::remove(sealFile());
    if (m_seal.isEmpty())
        return true;
    // QSaveFile writes to a temporary file that takes the real name only on commit. A short write
    // is caught by comparing the byte count, and no half-written picture ends up under the seal's
    // name.
    QSaveFile out(sealFile());
    if (!out.open(QIODevice::WriteOnly) || out.write(m_seal) != m_seal.size() ||
        !PartFiles::commitWhole(out)) {
        // The system's own words go to the log; the box names the file in Korean.
        SupportLog::write(u"writing the seal file "_s + sealFile(), out.errorString());
        Dialogs::info(u"직인 그림 파일을 저장할 수 없습니다.\n"_s + sealFile());
        return false;
    }
    return true;
}

// ---- the order sheet -------------------------------------------------------------------------

void TFRM4042_F::Btn_ExcelClick() {
    // The sheet takes the list's sum: the list read whole first.
    if (!queryListSettled())
        return;
    QDir(Paths::programDir()).mkpath(u"Injang"_s);
    QDir(Paths::programDir()).mkpath(u"ZkExcel"_s);
    // Read at each export; its fields fill column 6 of the form.
    const QSqlRecord company = CompanyRecord();
    auto bold = [](double size) {
        Excel::Font f;
        f.size = size;
        f.bold = true;
        return f;
    };
    FillDescription d;
    d.owner = this;
    d.excelButton = m_excel;
    d.workFolder = u"Injang"_s;
    d.stem = u"자재발주서"_s;
    // Each entry is sheet row, sheet column, text and font size. The two dates are picked out
    // afterwards by position, rows 6 and 7 of column 2, so moving them here means changing that
    // test too.
    const QList<std::tuple<int, int, QString, double>> cells{
        {1, 1, u"자 재 발 주 서"_s, 24},
        {4, 2, text("ED_QODR_NO"), 12},
        {5, 2, text("Lb_QCUST_NM"), 16},
        {6, 2, text("ME_QODR_DATE"), 12},
        {6, 3, u"발주건수 : "_s + m_queryCount->text(), 12},
        {7, 2, text("ME_QDELI_DT"), 12},
        {7, 3, u"발주자 : "_s + text("ED_QODRL_USE"), 12},
        {7, 4, u"작성일자 : "_s + QDate::currentDate().toString(u"yyyy-MM-dd"_s), 12},
        {7, 8, m_querySum->text(), 12},
        {1, 6, company.value(u"EPM_NO"_s).toString(), 12},
        {2, 6, company.value(u"EPM_NM"_s).toString(), 16},
        {3, 6, company.value(u"EPM_PRC"_s).toString(), 12},
        {4, 6, company.value(u"BUDIN"_s).toString(), 12},
        {5, 6, company.value(u"ITEM"_s).toString(), 12},
        {6, 6, company.value(u"EPM_ADD"_s).toString(), 12}};
    for (const auto& [row, col, value, size] : cells)
        d.headings << HeadingCell(row, col, value, size, bold(size), true);
    // The order day and the delivery day are dates.
    for (HeadingCell& h : d.headings)
        if (h.col == 2 && (h.row == 6 || h.row == 7))
            h.kind = CellKind::Date;
    // The seal beside the representative's name.
    d.pictures << FormPicture{u"OFFSL_IMG.JPG"_s, 2, 8, 50, 50, 1, -14};
    d.grid = queryGrid()->model();
    d.dataStartRow = 9;
    // Counted from 0 in the grid. With the number formats for 5, 6 and 8, each of the nine columns
    // is treated once as text or number.
    d.textColumns = {0, 1, 2, 3, 4, 7}; // code, name, spec, model, unit, memo; price, quantity, amount
    d.numberFormats = {{5, u"#,##0"_s}, {6, u"#,##0"_s}, {8, u"#,##0"_s}};
    // Row 8 lies directly above the first data row, and 9 is the sheet column of the last of the
    // nine grid columns.
    addSheetFrame(d, 8, 9);
    FillExcelTemplate(d, &m_workbook);
}

// The checks run in a fixed order: list conditions, delivery date, then the rows. The first that
// fails returns false before a document is built.
bool TFRM4042_F::BtnPRINTClick(ListOutputMode mode, const QString& pdfPath) {
    QString sql;
    QVariantList binds;
    if (!listStatement(true, &sql, &binds))
        return false;
    const QDate delivery = w<MaskEdit>("ME_PDELI_DT")->date();
    // The delivery date is printed on the sheet, so an invalid one is refused with a message and
    // the focus goes back to its input.
    if (!delivery.isValid()) {
        Dialogs::show(u"납기일자가 잘못 되었습니다."_s);
        w<MaskEdit>("ME_PDELI_DT")->setFocus();
        return false;
    }
    if (!openQueryList(sql, binds) || queryRows()->rowCount() == 0)
        return false; // nothing to print, no box
    auto spelled = [](const QString& d) {
        return d.left(4) + u"년"_s + d.mid(5, 2) + u"월"_s + d.mid(8, 2) + u"일 "_s;
    };
    Report::Document doc = sheetDocument(queryRows(), u"자 재 발 주 서"_s, u"PAGE = %1"_s);
    const QSqlRecord company = CompanyRecord();
    // Taken from the file as last written by Sp_ImgSaveClick, not from m_seal.
    const QImage seal = PictureStore::ReadForShowing(sealFile());
    for (Report::Band& band : doc.bands) {
        if (band.kind != Report::BandKind::Title)
            continue;
        const qreal W = doc.contentWidth();
        // At least 52 is needed for the blocks below: five lines on the left end at 22 + 6 * 4 +
        // 5.5 = 51.5, and the six company lines at 20 + 5 * 5 + 5 = 50. Another line in either
        // block needs a greater height.
        band.height = std::max<qreal>(band.height, 52);
        QStringList left{u"발주번호 : "_s + text("ED_PODR_NO"), u"발주회사 : "_s + text("Lb_PCUST_NM"),
                         u"발주일자 : "_s + spelled(text("ME_PODR_DATE")), u"납기일자 : "_s + spelled(text("ME_PDELI_DT"))};
        // Added only when filled in, so the sheet carries no label without a name.
        if (!text("ED_PODR_USE").trimmed().isEmpty())
            left << u"발주자 : "_s + text("ED_PODR_USE").trimmed();
        // Index 1, the supplier's name, gets the larger type. In the company block the same index
        // is the representative's name, so the order of both lists matters.
        for (int i = 0; i < left.size(); ++i)
            band.label(QRectF(0, 22 + 6 * i, W * 0.45, 5.5), left.at(i)).font.setPointSize(i == 1 ? 14 : 10);
        const QStringList block{u"사업자번호 : "_s + company.value(u"EPM_NO"_s).toString(),
                                u"대표(자)이사 : "_s + company.value(u"EPM_NM"_s).toString(),
                                u"상 호 : "_s + company.value(u"EPM_PRC"_s).toString(),
                                u"업 태 : "_s + company.value(u"BUDIN"_s).toString(),
                                u"종 목 : "_s + company.value(u"ITEM"_s).toString(),
                                u"주 소 : "_s + company.value(u"EPM_ADD"_s).toString()};
        for (int i = 0; i < block.size(); ++i)
            band.label(QRectF(W * 0.55, 20 + 5 * i, W * 0.35, 5), block.at(i)).font.setPointSize(i == 1 ? 14 : 10);
        // A square of 20 that ends 2 short of the right edge; with no readable file the sheet goes
        // out without it.
        if (!seal.isNull())
            band.image(QRectF(W - 22, 18, 20, 20), seal);
        // Only the first title band is filled.
        break;
    }
    return OutputReport(doc.layout(Report::ModelSource(queryRows())), mode, pdfPath);
}
