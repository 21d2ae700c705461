/*
 * Registers, lists, prints and exports the rows of TF_RSU_ITEM through the RegistrationScreen
 * base, which takes fields, columns and names from one static declaration. The constructor adds
 * further controls: lookup buttons, supplier filters, checkboxes, a photo panel and a hidden price
 * flag. Text changes then run through changed(), which refreshes the photo, the supplier names and
 * the flag. The overridden hooks check the input, guard the delete and supply the extra column
 * values, while m_typed and m_wrote carry the unsaved and saved states between methods.
 */
#include "materials/FRM4011.h"
#include "materials/ItemPhoto.h"
#include "common/registration/LookupDialog.h"
#include "common/output/ScreenPrint.h"
#include "common/base/Screens.h"
#include "core/DM.h"
#include "core/SqlRoutines.h"
#include "platform/Dialogs.h"
#include "platform/StrictReading.h"
#include "common/base/TypingLimit.h"
#include "core/LikeFilter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTimer>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

const RegistrationDecl& screenDecl() {
    static const RegistrationDecl built = [] {
        RegistrationDecl d;
        d.caption = u"아이템 등록 프로그램"_s;
        d.table = u"TF_RSU_ITEM"_s;
        d.tableLabel = u"자재 아이템"_s;
        // The outer join keeps items whose supplier code has no row in TF_CUSTOM; its aliases A
        // and B are why the list columns below carry a prefix.
        d.listFrom = u"TF_RSU_ITEM A LEFT OUTER JOIN TF_CUSTOM B ON A.CUST_CD = B.CUST_CD"_s;
        // The order counts: other methods reach these fields by position, 0 for the code, 1 for
        // the name and 8 for the supplier code, so a field inserted between them means changing
        // those numbers too.
        d.fields = {{"ED_ITEM_CD", "ITEM_CD", u"자재코드"_s, 20, Reg::Upper, u"아이템코드"_s, u"아이템서코드 점검"_s},
                    {"ED_ITEM_NM", "ITEM_NM", u"품명"_s, 40, Reg::Korean, u"품명"_s},
                    {"ED_STD_GUE", "STD_GUE", u"규격"_s, 20, Reg::Korean, {}},
                    {"ED_MODEL_NO", "MODEL_NO", u"모델"_s, 20, 0, {}},
                    {"ED_UNIT", "UNIT", u"단위"_s, 20, Reg::Korean, {}},
                    {"ED_PP_QTY", "PP_QTY", u"적정수량"_s, 6, Reg::Thousands, {}},
                    {"ED_IN_PRICE", "IN_PRICE", u"입고단가"_s, 13, Reg::Thousands, {}},
                    {"ED_OUT_PRICE", "OUT_PRICE", u"출고단가"_s, 13, Reg::Thousands, {}},
                    {"ED_CUST_CD", "CUST_CD", u"거래처코드"_s, 20, Reg::Upper, {}}};
        d.titles[0] = u"자재 아이템 등록"_s;
        d.titles[1] = u"자재 아이템 등록 조회"_s;
        d.titles[2] = u"자재 아이템 내역 인쇄"_s;
        d.grid = {{u"자재코드"_s, "A.ITEM_CD", 100, 10},     {u"품    명"_s, "A.ITEM_NM", 200, 20},
                  {u"규    격"_s, "A.STD_GUE", 150, 16},    {u"모    델"_s, "A.MODEL_NO", 120, 12},
                  {u"단위"_s, "A.UNIT", 50, 5},            {u"적정재고"_s, "A.PP_QTY", 80, 8, true},
                  {u"입고단가"_s, "A.IN_PRICE", 90, 10, true}, {u"출고단가"_s, "A.OUT_PRICE", 90, 10, true},
                  {u"거래처명"_s, "B.CUST_NM", 120, 14},    {u"사용"_s, "A.EPM_YES", 40, 4},
                  {u"제한키"_s, "A.PRC_CNT", 50, 5},        {u"변경일자"_s, "A.CHN_DT", 150, 19},
                  {u"변경자ID"_s, "A.CHN_ID", 80, 10}};
        d.stringGrid = {"StringGrid1",
                        {{u"자재코드"_s, "A.ITEM_CD", 100, 10, false, 8},
                         {u"품명"_s, "A.ITEM_NM", 260, 20, false, 22},
                         {u"규격"_s, "A.STD_GUE", 240, 16, false, 20},
                         {u"모델"_s, "A.MODEL_NO", 180, 12, false, 12},
                         {u"단위"_s, "A.UNIT", 50, 5},
                         {u"적정재고"_s, "A.PP_QTY", 80, 8, true},
                         {u"입고단가"_s, "A.IN_PRICE", 100, 10, true, 10},
                         {u"출고단가"_s, "A.OUT_PRICE", 100, 10, true},
                         {u"거래처명"_s, "B.CUST_NM", 100, 14},
                         {u"사용"_s, "A.EPM_YES", 50, 4},
                         {u"재한키"_s, "A.PRC_CNT", 50, 5},
                         {u"변경일시"_s, "A.CHN_DT", 160, 19, false, 17},
                         {u"변경자ID"_s, "A.CHN_ID", 80, 10, false, 16}},
                        "Lb_JoKunSu"};
        d.query = {"Ed_QItem_CD", "Ed_QITEM_NM", "Sp_QItem_CD", 0, {}, {}};
        d.print = {"ED_PITEM_CD", "ED_PITEM_NM", "Sp_PItem_CD", 1, u"코  드 : "_s, u"품  명 : "_s};
        d.printLike = true;
        d.givenConditionsOnly = true;
        d.sort = {{u"코 드"_s, "A.ITEM_CD"}, {u"품 명"_s, "A.ITEM_NM"}, {u"거래처명"_s, "A.CUST_CD"}};
        d.printSort = {{u"코드"_s, "A.ITEM_CD"}, {u"품 명"_s, "A.ITEM_NM"}};
        d.lookupClass = u"TITEM_CD_F"_s;
        d.report = {u"자재 아이템 등록 LIST"_s,
                    {{u"자재코 드"_s, "A.ITEM_CD", 10},
                     {u"품    명"_s, "A.ITEM_NM", 20},
                     {u"규    격"_s, "A.STD_GUE", 14},
                     {u"모    델"_s, "A.MODEL_NO", 12},
                     {u"단위"_s, "A.UNIT", 5, Qt::AlignHCenter},
                     {u"적정재고"_s, "A.PP_QTY", 8, Qt::AlignRight},
                     {u"입고단가"_s, "A.IN_PRICE", 10, Qt::AlignRight},
                     {u"출고단가"_s, "A.OUT_PRICE", 10, Qt::AlignRight},
                     {u"거래처명"_s, "B.CUST_NM", 14},
                     {u"사용"_s, "A.EPM_YES", 4, Qt::AlignHCenter},
                     {u"제한키"_s, "A.PRC_CNT", 5, Qt::AlignHCenter}},
                    true,
                    u"자재 아이템 등록 조회"_s,
                    {},
                    true};
        d.listName = u"QR_ITEM"_s;
        d.queryName = u"QR_ITEM1"_s;
        d.names.ok = "btnOk2";
        d.names.excel = "Btn_Excel";
        d.names.print = "BtnPRINT";
        d.names.preview = "BtnPREVIEW";
        d.proposeOnShow = false;
        // The name and unit stay through a clearing; the typed code loads them anew.
        d.keepOnClear = {u"ED_ITEM_NM"_s, u"ED_UNIT"_s};
        d.modeRefusalFocus = "ED_ITEM_CD";
        return d;
    }();
    return built;
}

const Screens::Registrar<TFRM4011_F> registrar;

QString supplierName(const QString& code) {
    return LookupValue(u"TF_CUSTOM"_s, 1, {{SqlText, u"CUST_CD"_s, code.trimmed()}}, u"CUST_NM"_s);
}

QLabel* namedLabel(const char* name, QWidget* parent = nullptr) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

// A supplier's code shows whole however long the name beside it: the name takes the room left.
void keepCodeWhole(QLineEdit* code, QLabel* name) {
    code->setMinimumWidth(code->fontMetrics().horizontalAdvance(u"CUST-0000"_s) + 16);
    // Ignored drops the label's size hint, so a long name can no longer widen the row or squeeze
    // the code.
    name->setSizePolicy(QSizePolicy::Ignored, name->sizePolicy().verticalPolicy());
}

QToolButton* lookupButton(const char* name, QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(u"…"_s);
    return b;
}

} // namespace

TFRM4011_F::TFRM4011_F() : RegistrationScreen(screenDecl()) {
    // Comes first because the loop below connects only edits that already exist, among them the
    // supplier edits of the query and print tabs and the inner edits of the combo boxes.
    addControls();
    // textChanged also fires for text set by code, so loading a row refreshes the photo, supplier
    // name and flag just as typing does.
    for (QLineEdit* e : findChildren<QLineEdit*>())
        connect(e, &QLineEdit::textChanged, this, [this, e] { changed(e); });
    // textEdited fires for the user's typing alone, so a loaded or cleared field does not count as
    // unsaved input.
    for (int i = 0; i < decl().fields.size(); ++i)
        connect(edit(i), &QLineEdit::textEdited, this, [this] { m_typed = true; });
    // clicked, not toggled, for the same reason: the setChecked in loadExtras leaves m_typed
    // alone.
    connect(m_epmYes, &QCheckBox::clicked, this, [this] { m_typed = true; });
    m_epmYes->installEventFilter(this);
    // FormCreate: the price flag starts as registered; the department lists from TF_PART.
    m_prcCnt->setText(u"Y"_s);
    QSqlQuery q = DM->newQuery();
    if (DM->OpenQuery(q, u"SELECT PART_NM FROM TF_PART"_s)) {
        const QList<QComboBox*> combos{findChild<QComboBox*>(u"CB_QPART_NM"_s), findChild<QComboBox*>(u"CB_PPART_NM"_s)};
        while (q.next())
            for (QComboBox* c : combos)
                if (c->findText(q.value(0).toString()) < 0)
                    c->addItem(q.value(0).toString());
        // The first item added to an empty combo box becomes current, so the selection is taken
        // back and both lists start blank.
        for (QComboBox* c : combos)
            c->setCurrentIndex(-1);
    }
    for (const char* name : {"Lb_CUST_NM", "LB_QCUST_NM", "LB_PCUST_NM"})
        findChild<QLabel*>(QString::fromLatin1(name))->clear();
    Look::applyInputHabits(this); // the inputs added here too
}

void TFRM4011_F::addControls() {
    // Register tab: the item lookup beside the code, the supplier's lookup and name, "단품",
    // the item count and the hidden price flag.
    auto* itemLookup = lookupButton("sp_ITEM_CD", registerPanel());
    connect(itemLookup, &QToolButton::clicked, this, &TFRM4011_F::sp_ITEM_CDClick);
    fieldRow(0)->addWidget(itemLookup);
    auto* custLookup = lookupButton("sp_CUST_CD", registerPanel());
    connect(custLookup, &QToolButton::clicked, this, &TFRM4011_F::sp_CUST_CDClick);
    m_custName = namedLabel("Lb_CUST_NM");
    fieldRow(8)->addWidget(custLookup);
    fieldRow(8)->addWidget(m_custName, 1);
    keepCodeWhole(edit(8), m_custName);
    auto* form = qobject_cast<QFormLayout*>(registerPanel()->layout());
    m_epmYes = new QCheckBox(u"단품"_s);
    m_epmYes->setObjectName(u"CK_EPM_YES"_s);
    form->addRow(u"사용여부"_s, m_epmYes);
    m_count = namedLabel("Lb_DnKunSu");
    form->addRow(u"아이템 건수:"_s, m_count);
    // Counts the rows anew at each model reset, so the label follows the list without a call from
    // the code that loads it.
    connect(registerList(), &QAbstractItemModel::modelReset, this,
            [this] { m_count->setText(Look::CountText(registerList()->rowCount())); });
    m_prcCnt = namedLabel("ST_PRC_CNT", registerPanel());
    // The hidden label merely stores the flag, which changed() sets and extraValues writes to
    // PRC_CNT.
    m_prcCnt->hide();
    // The panel gets a function instead of values, so each call reads the item's current code,
    // name and change stamp.
    m_photo = new ItemPhotoPanel([this] {
        return ItemPhotoPanel::Item{fieldText(0), fieldText(1), findChild<QLabel*>(u"ST_CHN_ID"_s)->text(),
                                    findChild<QLabel*>(u"ST_CHN_DT"_s)->text()};
    });
    form->addRow(m_photo);
    addBarButton(0, "BTN_IMGPRN", u"화면저장"_s, [this] { BTN_IMGPRNClick(); });
    addBarButton(0, "BTN_PRINT", u"화면인쇄"_s, [this] { BTN_PRINTClick(); });

    // Query and print tabs: the supplier, "단품" and the department, after the item filters.
    const struct {
        QWidget* panel;
        const char* code;
        const char* button;
        const char* name;
        const char* single;
        const char* department;
        void (TFRM4011_F::*lookup)();
    } tabs[] = {{queryPanel(), "ED_QCUST_CD", "AdvToolButton1", "LB_QCUST_NM", "Ed_QEPM_YES", "CB_QPART_NM",
                 &TFRM4011_F::AdvToolButton1Click},
                {printPanel(), "ED_PCUST_CD", "SP_PCUST_CD", "LB_PCUST_NM", "ED_PEPM_YES", "CB_PPART_NM",
                 &TFRM4011_F::SP_PCUST_CDClick}};
    // Both tabs get the same controls under different object names. changed(), itemFilters and
    // listSpec find them again by those names, so a name altered in the table has to be altered
    // there too.
    for (const auto& t : tabs) {
        auto* tabForm = qobject_cast<QFormLayout*>(t.panel->layout());
        auto* code = new QLineEdit;
        code->setObjectName(QString::fromLatin1(t.code));
        TypingLimit::set(code, 20);
        auto* button = lookupButton(t.button, t.panel);
        connect(button, &QToolButton::clicked, this, t.lookup);
        auto* row = new QHBoxLayout;
        row->addWidget(code);
        row->addWidget(button);
        QLabel* name = namedLabel(t.name);
        row->addWidget(name, 1);
        keepCodeWhole(code, name);
        auto* single = new QCheckBox(u"단품"_s);
        single->setObjectName(QString::fromLatin1(t.single));
        auto* department = new QComboBox;
        department->setObjectName(QString::fromLatin1(t.department));
        department->setEditable(true);
        department->setInsertPolicy(QComboBox::NoInsert);
        // Rows 2, 3 and 4 are filled in rising order, so each insert lands below the one before
        // and the rows already at 0 and 1 stay on top.
        tabForm->insertRow(2, u"거래처코드"_s, row);
        tabForm->insertRow(3, u"사용여부"_s, single);
        tabForm->insertRow(4, u"부서/실별"_s, department);
    }
}

// Reads both prices as displayed text, and one of them is enough: 0 and 1,500 give Y, while 9 and
// 9 give an empty flag.
QString TFRM4011_F::priceFlag() const {
    // Prices show "#,##0": a price of 0 to 9 is one character and counts as none.
    if (edit("ED_IN_PRICE")->text().trimmed().size() >= 2 || edit("ED_OUT_PRICE")->text().trimmed().size() >= 2)
        return u"Y"_s;
    return {};
}

// Serves the line edits connected in the constructor and tells them apart by object. The clearing
// stands before the photo search, which therefore has the last word when the code itself changes.
void TFRM4011_F::changed(QLineEdit* e) {
    const QString name = e->objectName();
    // A plain edit left blank shows no photo.
    if (e->text().trimmed().isEmpty() && !qobject_cast<QComboBox*>(e->parentWidget()) &&
        !decl().keepOnClear.contains(name))
        m_photo->clearFrame();
    if (e == edit(0))
        m_photo->LocateItemImage(e->text());
    if (name == u"ED_CUST_CD"_s)
        m_custName->setText(supplierName(e->text()));
    else if (name == u"ED_QCUST_CD"_s || name == u"ED_PCUST_CD"_s)
        findChild<QLabel*>(name == u"ED_QCUST_CD"_s ? u"LB_QCUST_NM"_s : u"LB_PCUST_NM"_s)->setText(supplierName(e->text()));
    // Worked out after a change in any edit, not just the prices, so the Y set by the constructor
    // lasts only until the first text change.
    m_prcCnt->setText(priceFlag());
}

void TFRM4011_F::ClearInputs() {
    RegistrationScreen::ClearInputs();
    // Reset after the base has emptied the fields, so a cleared screen holds nothing unsaved.
    m_typed = false;
}

// Wraps the base's save to report a result: m_wrote starts false and only afterSave raises it, so
// a save that stops before that hook returns false.
bool TFRM4011_F::BtnSAVEClick() {
    m_wrote = false;
    RegistrationScreen::BtnSAVEClick();
    return m_wrote;
}

void TFRM4011_F::afterSave(int) {
    m_wrote = true;
    m_typed = false;
}

bool TFRM4011_F::checkInputs() {
    // The proper quantity is a whole number: a fraction is refused before anything is written.
    const QString typed = edit("ED_PP_QTY")->text();
    // Tests the text as readNumber returns it, not as typed: 1.5 keeps its point and is refused,
    // 12 passes.
    if (Strict::readNumber(typed, {20, 20}).text.contains(u'.')) {
        Dialogs::message(u"적정수량은 소수점 없이 입력하세요..."_s, u"적정수량 점검"_s, Dialogs::Icon::Information);
        edit("ED_PP_QTY")->setFocus();
        return false;
    }
    return true;
}

bool TFRM4011_F::deleteAllowed() {
    // A stock row refuses the delete whatever its quantity.
    const QString count = LookupValue(u"TF_STOCK"_s, 1, {{SqlText, u"ITEM_CD"_s, fieldText(0)}}, u"COUNT(ITEM_CD)"_s);
    // The count arrives as text; an item without a stock row gives 0 and may be deleted.
    if (count.toInt() > 0) {
        Dialogs::message(u"현재고가 있는 아이템은 삭제불가!!!"_s, u"오류"_s, Dialogs::Icon::Information);
        edit(0)->setFocus();
        return false;
    }
    return true;
}

void TFRM4011_F::extraValues(QStringList& cols, QVariantList& values) const {
    cols << u"EPM_YES"_s << u"PRC_CNT"_s;
    // The checkbox is the reverse of the column: ticked stores N, unticked Y. Values pair with the
    // columns above by position.
    values << (m_epmYes->isChecked() ? u"N"_s : u"Y"_s) << m_prcCnt->text();
}

void TFRM4011_F::loadExtras(const QSqlQuery* row) {
    // Mirrors extraValues, so N ticks the box; a null row leaves it unticked.
    m_epmYes->setChecked(row && row->value(u"EPM_YES"_s).toString() == u"N"_s);
}

// "단품" lists the discontinued items, else those in use; codes, names and the supplier's name
// match anywhere.
void TFRM4011_F::itemFilters(bool print, QStringList& where, QVariantList& binds) const {
    const auto* single = findChild<QCheckBox*>(print ? u"ED_PEPM_YES"_s : u"Ed_QEPM_YES"_s);
    where << (single->isChecked() ? u"A.EPM_YES = 'N'"_s : u"A.EPM_YES <> 'N'"_s);
    filterConditions(print ? decl().print : decl().query, true, where, binds);
    // The filter works on the supplier name that changed() put in the label, not on the code: a
    // code that resolves to ABC asks for names like %ABC%, and an empty label adds no condition.
    const QString cust = findChild<QLabel*>(print ? u"LB_PCUST_NM"_s : u"LB_QCUST_NM"_s)->text().trimmed();
    if (!cust.isEmpty()) {
        where << LikeCondition(u"B.CUST_NM"_s, u"%"_s + cust + u"%"_s, &binds);
    }
}

void TFRM4011_F::queryFilter(QStringList& where, QVariantList& binds) const { itemFilters(false, where, binds); }
void TFRM4011_F::printFilter(QStringList& where, QVariantList& binds) const { itemFilters(true, where, binds); }

// Extends the base's list for two outputs: the spreadsheet gets its own title and heading texts
// and returns early, while the print adds to the conditions the base gathered.
ListSpec TFRM4011_F::listSpec(bool excel) const {
    ListSpec spec = RegistrationScreen::listSpec(excel);
    const auto comboText = [this](const char* name) {
        return findChild<QComboBox*>(QString::fromLatin1(name))->currentText().trimmed();
    };
    if (excel) {
        const QString department = comboText("CB_QPART_NM");
        // With no department the title reads 전체 자재 아이템 등록 조회 LIST; with one, the first word is
        // left out and the department stands in the heading texts below.
        spec.title = (department.isEmpty() ? u"전체 "_s : QString()) + decl().titles[1] + u" LIST"_s;
        spec.sheetCondition.clear();
        spec.sheetTexts = {{2, 1, u"부서/실별 : "_s + department, 14},
                           {2, 4, u"거래처명 : "_s + findChild<QLabel*>(u"LB_QCUST_NM"_s)->text(), 14},
                           {3, 1, u"조회일자: "_s + QDate::currentDate().toString(u"yyyy-MM-dd"_s), 14},
                           {3, 4, u"조회건수 : "_s + findChild<QLabel*>(u"Lb_JoKunSu"_s)->text(), 14}};
        // Positions 4, 9 and 10 are the unit, the in-use flag and the price flag in the declared
        // columns; moving a column there means changing these numbers.
        for (int c : {4, 9, 10})
            spec.columns[c].align = Qt::AlignHCenter;
        return spec;
    }
    if (findChild<QCheckBox*>(u"ED_PEPM_YES"_s)->isChecked())
        spec.conditions << u"단  품"_s;
    // The department goes into the printed conditions as text only; itemFilters builds no
    // condition from it.
    if (!comboText("CB_PPART_NM").isEmpty())
        spec.conditions << u"부서/실별 : "_s + comboText("CB_PPART_NM");
    const QString cust = findChild<QLabel*>(u"LB_PCUST_NM"_s)->text();
    if (!cust.isEmpty())
        spec.conditions << u"거레처명 : "_s + cust;
    return spec;
}

void TFRM4011_F::sp_ITEM_CDClick() {
    // Clears before opening, so the pick arrives on an emptied form; the name and unit stay until
    // a code loads them anew.
    ClearInputs();
    LookupDialog::open(u"TITEM_CD_F"_s, 20);
}
// The same dialog class serves the next two methods; the number tells the register, query and
// print callers apart.
void TFRM4011_F::sp_CUST_CDClick() { LookupDialog::open(u"TCUST_CD_F"_s, 39); }
void TFRM4011_F::AdvToolButton1Click() { LookupDialog::open(u"TCUST_CD_F"_s, 40); }
void TFRM4011_F::SP_PCUST_CDClick() { LookupDialog::open(u"TCUST_CD_F"_s, 41); }

void TFRM4011_F::resizeEvent(QResizeEvent* e) {
    RegistrationScreen::resizeEvent(e);
    // The rounded masks follow the panels' final sizes, which the layout sets after this event.
    QTimer::singleShot(0, this, [this] { roundCorners(); });
}

void TFRM4011_F::BTN_PRINTClick() { PrintFormImage(this, ScreenPrintConfirm::Silent); }
void TFRM4011_F::BTN_IMGPRNClick() { SaveScreenImage(this); }
