/*
 * Puts a document's approval record on screen and changes it. Values read from the screen's
 * controls by object name become the lookup with which PictureStore finds or writes the row, and
 * m_record holds the row now shown. A list double-click copies its row into those controls and
 * then goes through LocateApprovalRow and showRecord, the same path a stored stamp takes.
 * ApprovalLoadFlag at 2 keeps the change handlers from rebuilding the code during that copy.
 * PreparePage brings in the stored titles, the list and the operator's rights, so it runs before
 * the page is used.
 */
#include "common/base/ListModel.h"
#include "common/base/CodeInputs.h"
#include "common/approval/ApprovalPage.h"
#include "common/base/ModeKeys.h"
#include "platform/FetchAll.h"
#include "platform/Report.h"

#include "common/base/GridModel.h"
#include "common/base/Look.h"
#include "common/base/MaskEdit.h"
#include "common/base/Memo.h"
#include "core/DM.h"
#include "core/FailureText.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

using namespace Qt::StringLiterals;
using Approval::SlotCount;

namespace {

// The list's columns centred, but for the two last ones.
class ListDelegate : public Look::BandDelegate {
public:
    using Look::BandDelegate::BandDelegate;
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        // The base class fills the option from the model, so centring set before this call would
        // be overwritten.
        Look::BandDelegate::initStyleOption(option, index);
        // With eight columns, 0 to 5 are centred while 6 and 7 keep the alignment the base call
        // left.
        if (index.column() < index.model()->columnCount() - 2)
            option->displayAlignment = Qt::AlignCenter;
    }
};

// Qt stacks override cursors, so each one set needs one restore; tying the pair to a scope gives
// that on early returns too.
struct WaitCursor {
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
};

} // namespace

StampImage::StampImage(QWidget* parent) : QWidget(parent) {
    setMinimumSize(52, 52);
    // Qt fills the widget with the Window colour before paintEvent runs, so an empty slot shows
    // white.
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
}

// A null image empties the frame. The repaint is only scheduled here and comes later from the
// event loop.
void StampImage::setImage(const QImage& image) {
    m_image = image;
    update();
}

void StampImage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!m_image.isNull())
        painter.drawImage(rect(), m_image);
    // The border is drawn after the picture, which covers the whole widget. A one-pixel pen paints
    // one pixel beyond the rectangle's size, so a 60 by 60 widget draws 59 by 59 to keep the right
    // and bottom edges visible.
    painter.setPen(Qt::gray);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

// m_doc is a reference, so the document must outlive the page. m_screen is a QPointer that turns
// null when the screen is destroyed, which the field functions test for.
ApprovalPage::ApprovalPage(const Approval::Document& document, QWidget* screen, QWidget* parent)
    : QWidget(parent), m_doc(document), m_store(Approval::StoreDefinition(document)), m_screen(screen) {
    setObjectName(u"ApprovalPage"_s);
    for (int s = 0; s < SlotCount; ++s)
        m_titles << Approval::DefaultCaption(s);
    // ClearApprovalImages and showRecord index m_shown by slot, so it needs all its entries from
    // the start; an empty one means no stamp.
    for (int s = 0; s < SlotCount; ++s)
        m_shown << QByteArray();
    build();
}

ApprovalPage::~ApprovalPage() = default;

void ApprovalPage::build() {
    auto* h = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    auto* title = new QLabel(m_doc.pageTitle, this);
    title->setObjectName(u"PageTitle"_s);
    title->setAlignment(Qt::AlignCenter);
    QFont f = title->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 3);
    title->setFont(f);
    left->addWidget(title);
    m_conditions = new QWidget(this);
    m_conditions->setObjectName(u"ApprovalConditions"_s);
    left->addWidget(m_conditions, 1);
    left->addWidget(buildStampBox());
    h->addLayout(left, 3);
    h->addWidget(buildSidePanel(), 2);
}

QWidget* ApprovalPage::buildStampBox() {
    auto* box = new QGroupBox(this);
    box->setObjectName(u"ApprovalBox"_s);
    auto* v = new QVBoxLayout(box);
    auto* slotsRow = new QHBoxLayout;
    auto* label = new QListWidget(box);
    label->setObjectName(u"ListBox12"_s);
    label->addItems({u""_s, u"결"_s, u""_s, u"재"_s});
    label->setFixedWidth(28);
    label->setFocusPolicy(Qt::NoFocus);
    label->setSelectionMode(QAbstractItemView::NoSelection);
    slotsRow->addWidget(label);
    for (int s = 0; s < SlotCount; ++s) {
        auto* col = new QVBoxLayout;
        m_stampButtons[s] = new QPushButton(Approval::DefaultCaption(s), box);
        // Object names count from 1 while slots count from 0: slot 0 is LoadJPEG_b1 and Image1.
        m_stampButtons[s]->setObjectName(u"LoadJPEG_b%1"_s.arg(s + 1));
        m_stampButtons[s]->setToolTip(s == 0 ? u" 을측 담당자의 인장을 불러오는 작업을 수행합니다."_s
                                             : u" 을측 소장의 인장을 불러오는 작업을 수행합니다."_s);
        // s is captured by value, since the loop variable is gone by the time a click arrives.
        connect(m_stampButtons[s], &QPushButton::clicked, this, [this, s] { LoadJPEG_bClick(s); });
        m_images[s] = new StampImage(box);
        m_images[s]->setObjectName(u"Image%1"_s.arg(s + 1));
        m_images[s]->setMinimumSize(60, 60);
        col->addWidget(m_stampButtons[s]);
        col->addWidget(m_images[s], 1);
        slotsRow->addLayout(col, 1);
    }
    // The 60 repeats the minimum height of the images, so the label spans about one button and one
    // image.
    label->setFixedHeight(m_stampButtons[0]->sizeHint().height() + 60);
    v->addLayout(slotsRow);

    auto* buttons = new QHBoxLayout;
    // Takes the member pointer by reference, so creating a button also fills m_edit, m_cancel or
    // m_delete for applyRights.
    auto button = [&](QPushButton*& b, const char* name, const QString& text, const QString& hint) {
        b = new QPushButton(text, box);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(hint);
        buttons->addWidget(b);
    };
    button(
        m_edit, "Sp_Edit", u"수정"_s,
        u" 작성자가 잘못 입력된 레코드를 수정하는 작업을 수행합니다. (수정할 레코드에 마우스로 선택하고 버튼 클릭)"_s);
    button(
        m_cancel, "Sp_Cancel", u"취소"_s,
        u" 잘못 입력된 레코드를 취소하는 작업을 수행합니다. (취소할 레코드에 마우스로 선택하고 버튼 클릭)"_s);
    button(
        m_delete, "Sp_Delete", u"삭제"_s,
        u" 잘못 입력된 레코드를 삭제하는 작업을 수행합니다.( 삭제할 레코드에 마우스로 선택하고 버튼 클릭)"_s);
    // Stays off until Sp_CancelClick sets m_deleteAllowed.
    m_delete->setEnabled(false);
    connect(m_edit, &QPushButton::clicked, this, &ApprovalPage::Sp_EditClick);
    connect(m_cancel, &QPushButton::clicked, this, &ApprovalPage::Sp_CancelClick);
    connect(m_delete, &QPushButton::clicked, this, &ApprovalPage::Sp_DeleteClick);
    v->addLayout(buttons);
    return box;
}

QWidget* ApprovalPage::buildSidePanel() {
    auto* panel = new QWidget(this);
    auto* v = new QVBoxLayout(panel);
    v->setContentsMargins(0, 0, 0, 0);
    m_tabs = new QTabWidget(panel);
    m_tabs->setObjectName(u"PageControl2"_s);
    m_tabs->setTabPosition(QTabWidget::South);

    // The pending list with the reason under it. The two bars only head them.
    auto* listPage = new QWidget(m_tabs);
    auto* lv = new QVBoxLayout(listPage);
    auto bar = [&](const char* name, const QString& text, const QString& hint) {
        auto* b = new QToolButton(listPage);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(text);
        b->setToolTip(hint);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        lv->addWidget(b);
    };
    bar("AdvToolButton1", u"결재 대기 List"_s,
        u"결재가 완료된 문서는 감추고 미결재된 문서를 List에 보여줍니다. "_s);
    m_grid = new QTableView(listPage);
    m_grid->setObjectName(u"DBGrid4"_s);
    auto* list = new ListModel(this);
    // The columns are fitted to the list's first rows (as many as the view measures): those are
    // read at the open, and a list no longer than them is counted by reading it.
    list->setOpeningRows(std::max(0, m_grid->verticalHeader()->resizeContentsPrecision()));
    m_list = list;
    m_grid->setModel(m_list);
    Look::setupGrid(m_grid);
    m_grid->setItemDelegate(new ListDelegate(QList<int>{}, m_grid));
    connect(m_grid, &QTableView::doubleClicked, this, [this] { DBGrid4DblClick(); });
    lv->addWidget(m_grid, 3);
    bar("AdvToolButton3", u"보류/반려 사유"_s,
        u"보류/반려 사유를 입력하시고 인장 이미지에서 보류/반려 이미지를 선택하시면 저장됩니다. "_s);
    m_reason = new Memo(listPage);
    m_reason->setObjectName(u"DBMemo1"_s);
    m_reason->setColumn(m_store.table, u"PDY_RS"_s);
    lv->addWidget(m_reason, 1);
    m_tabs->addTab(listPage, u"결재대기 List"_s);

    for (int tab = 0; tab < 3; ++tab) {
        auto* page = new QWidget(m_tabs);
        auto* hv = new QVBoxLayout(page);
        auto* heading = new QLabel(Approval::HelpHeading(tab), page);
        heading->setAlignment(Qt::AlignCenter);
        hv->addWidget(heading);
        auto* lines = new QListWidget(page);
        lines->setObjectName(u"lbx%1"_s.arg(tab + 1));
        lines->addItems(Approval::HelpLines(tab));
        hv->addWidget(lines, 1);
        // Indexed by the same tab number as HelpHeading and HelpLines, so all three must keep one
        // order.
        static const QString names[] = {u"인쇄요령"_s, u"결재요령"_s, u"보류/반려"_s};
        m_tabs->addTab(page, names[tab]);
    }
    v->addWidget(m_tabs, 1);

    auto* arv = new QGroupBox(u"결재완료 On/Off"_s, panel);
    arv->setObjectName(u"Arv_On_Off"_s);
    auto* ah = new QHBoxLayout(arv);
    m_arv = new QButtonGroup(arv);
    const QString items[] = {u"보이기"_s, u"감추기"_s};
    for (int i = 0; i < 2; ++i) {
        auto* r = new QRadioButton(items[i], arv);
        // The ids 0 and 1 are what arvChoice returns and passes on to the list's SQL.
        m_arv->addButton(r, i);
        ah->addWidget(r);
    }
    // Checked before the connection below is made, so building the page does not run a list query.
    m_arv->button(1)->setChecked(true);
    // Changing the choice toggles two buttons, one off and one on; acting on the one turned on
    // reloads the list once.
    connect(m_arv, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on)
            Arv_On_OffClick();
    });
    v->addWidget(arv);
    return panel;
}

// ---- fields of the screen ------------------------------------------------------------------

QString ApprovalPage::fieldText(const QString& control) const {
    // An empty name is kept out because findChild could then return an unrelated widget. A missing
    // screen or control ends in an empty string, which recordChosen takes as blank.
    QWidget* w = m_screen && !control.isEmpty() ? m_screen->findChild<QWidget*>(control) : nullptr;
    // The mask edit is tried first so that its text comes from maskText() even where it would also
    // cast to QLineEdit.
    if (auto* m = qobject_cast<MaskEdit*>(w))
        return m->maskText();
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text();
    if (auto* c = qobject_cast<QComboBox*>(w))
        return c->currentText();
    if (auto* l = qobject_cast<QLabel*>(w))
        return l->text();
    return {};
}

void ApprovalPage::setFieldText(const QString& control, const QString& text) {
    // Casts in the same order as fieldText, so a value is written to the same kind of control it
    // is read from. A change made here also fires the handlers attached by connectFields.
    QWidget* w = m_screen && !control.isEmpty() ? m_screen->findChild<QWidget*>(control) : nullptr;
    if (auto* m = qobject_cast<MaskEdit*>(w))
        m->setMaskText(text);
    else if (auto* e = qobject_cast<QLineEdit*>(w))
        e->setText(text);
    else if (auto* c = qobject_cast<QComboBox*>(w)) {
        // An editable box takes any text. A fixed one can only select an entry, and findText gives
        // -1 for an unknown text, which leaves nothing selected.
        if (c->isEditable())
            c->setEditText(text);
        else
            c->setCurrentIndex(c->findText(text));
    } else if (auto* l = qobject_cast<QLabel*>(w))
        l->setText(text);
}

// Runs from both showEvent and PreparePage; the flag prevents a second connection, which would run
// the handler twice for each change.
void ApprovalPage::connectFields() {
    if (m_fieldsConnected || !m_screen)
        return;
    for (const QString& name : {m_doc.codeDateControl, m_doc.tailControl}) {
        QWidget* w = name.isEmpty() ? nullptr : m_screen->findChild<QWidget*>(name);
        if (auto* e = qobject_cast<QLineEdit*>(w))
            connect(e, &QLineEdit::textChanged, this, &ApprovalPage::UpdateApprovalCode);
        else if (auto* c = qobject_cast<QComboBox*>(w))
            connect(c, &QComboBox::currentTextChanged, this, &ApprovalPage::UpdateApprovalCode);
        // One control found ends the retries, so the screen should have created both before the
        // page is first shown.
        m_fieldsConnected = m_fieldsConnected || w;
    }
}

// Reads the controls afresh on each call, so the result follows what is typed now and may name
// another record than m_record.
PictureStore::Values ApprovalPage::pageValues() const {
    PictureStore::Values v;
    for (const Approval::Field& f : m_doc.fields)
        v.insert(f.column, fieldText(f.control));
    return v;
}

// Cuts the values down to the columns that find a row, so two states of the page can be compared
// for naming the same record. A column no field supplies comes out null and counts as blank in
// recordChosen.
PictureStore::Values ApprovalPage::lookupOf(const PictureStore::Values& values) const {
    PictureStore::Values v;
    for (const QString& c : m_store.lookupColumns())
        v.insert(c, values.value(c));
    return v;
}

bool ApprovalPage::recordChosen() const {
    // The record's code and the codes it carries are keys: none may hide a character.
    QList<QWidget*> keys;
    for (const Approval::Field& f : m_doc.fields)
        if (auto* e = m_screen ? m_screen->findChild<QLineEdit*>(f.control) : nullptr; e && CodeInputs::isKeyColumn(f.column)) {
            CodeInputs::declareKey(e);
            keys << e;
        }
    if (CodeInputs::refuseInvisibleAmong(keys))
        return false;
    // A document without this text gets no blank test here; PictureStore::Store still refuses a
    // blank lookup value before it writes.
    if (m_doc.keyMissingText.isEmpty())
        return true;
    const PictureStore::Values values = lookupOf(pageValues());
    // The first blank value ends the loop, so several blanks give one message. Spaces alone count
    // as blank.
    for (const QVariant& v : values)
        if (v.toString().trimmed().isEmpty()) {
            Dialogs::message(m_doc.keyMissingText, m_doc.keyMissingCaption, Dialogs::Icon::Information);
            return false;
        }
    return true;
}

// ---- showing -------------------------------------------------------------------------------

void ApprovalPage::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // Waits for the show event rather than the constructor, so controls the screen creates after
    // the page can still be found.
    connectFields();
}

// The stamp, cancel and delete handlers test MayApprove again themselves, since they are public
// and can run without these buttons.
void ApprovalPage::applyRights() {
    const bool may = Approval::MayApprove(m_doc);
    for (QPushButton* b : m_stampButtons)
        b->setEnabled(may);
    m_edit->setEnabled(may);
    m_cancel->setEnabled(may);
    // Needs both the right and an earlier cancel click. m_deleteAllowed outlives this call, so
    // showing the screen again does not lock the button.
    m_delete->setEnabled(may && m_deleteAllowed);
    m_reason->setReadOnly(!may);
}

void ApprovalPage::PreparePage() {
    connectFields();
    // Read before reloadList, which puts these titles over the list's slot columns.
    m_titles = Approval::ReadTitles(m_doc.titleCode);
    for (int s = 0; s < SlotCount; ++s)
        m_stampButtons[s]->setText(shownTitle(s));
    ClearApprovalImages();
    {
        // Without the blocker a switch from 0 to 1 would run Arv_On_OffClick and query the list
        // once more than the reloadList below.
        const QSignalBlocker quiet(m_arv);
        m_arv->button(1)->setChecked(true);
    }
    reloadList();
    applyRights();
}

void ApprovalPage::reloadList() {
    QStringList titles;
    for (const Approval::ListColumn& c : m_doc.list) {
        // The five column names stand in slot order: AP is at index 2 and gets the title of slot
        // 2. A column not among them gives -1 and keeps its own title.
        const int slot = QStringList{u"DI"_s, u"EX"_s, u"AP"_s, u"US"_s, u"MA"_s}.indexOf(c.column);
        titles << (slot >= 0 ? shownTitle(slot) : c.title);
    }
    const QString sql = ApprovalListSql();
    // With no statement to run the list is emptied, so rows of an earlier query do not stay.
    if (sql.isEmpty())
        m_list->clear();
    else if (OpenListModel(m_list, sql, {}, titles))
        Look::fitColumns(m_grid);
}

// A slot without a stored title (no approval titles registered yet) keeps its usual caption on
// screen, so that no stamp button or list column is blank.
QString ApprovalPage::shownTitle(int slot) const {
    // value() gives an empty string when fewer titles were read than there are slots, so a short
    // list falls back to the usual caption too.
    const QString t = m_titles.value(slot);
    return t.trimmed().isEmpty() ? Approval::DefaultCaption(slot) : t;
}

QString ApprovalPage::ApprovalListSql() const {
    return Approval::ApprovalListSql(m_doc, arvChoice());
}

int ApprovalPage::arvChoice() const {
    return m_arv->checkedId();
}

// An id other than 0 or 1 has no button and is ignored. Choosing the button already checked
// toggles nothing, so the list is not reloaded then.
void ApprovalPage::setArvChoice(int choice) {
    if (QAbstractButton* b = m_arv->button(choice))
        b->setChecked(true);
}

// Empties the pictures alone: m_record and the reason stay, so a caller that drops the record
// resets those itself. Image and bytes go together to keep m_shown equal to what is on screen.
void ApprovalPage::ClearApprovalImages() {
    for (int s = 0; s < SlotCount; ++s) {
        m_images[s]->setImage({});
        m_shown[s].clear();
    }
}

QImage ApprovalPage::stampImage(int slot) const {
    return slot >= 0 && slot < SlotCount ? m_images[slot]->image() : QImage();
}

// The stamps and the reason of the record the page stands on.
void ApprovalPage::showRecord() {
    // Cleared first, so a missing record, an empty column or an undecodable picture leaves its
    // slot blank instead of showing the previous record's stamp.
    ClearApprovalImages();
    {
        // Filling the box is not typing, so its change signals are held back.
        const QSignalBlocker quiet(m_reason);
        m_reason->setPlainText(storedReason());
    }
    if (!m_record)
        return;
    WaitCursor wait;
    QStringList errors;
    for (int s = 0; s < SlotCount; ++s) {
        const QByteArray bytes = m_record->pictures.value(s);
        if (bytes.isEmpty())
            continue;
        QString error;
        const QImage image = PictureStore::Decode(bytes, m_doc.format, &error);
        // One bad picture does not stop the others; its slot stays empty and out of m_shown.
        if (image.isNull()) {
            errors << error;
            continue;
        }
        m_images[s]->setImage(image);
        // Keeps the stored bytes rather than the decoded picture, because Sp_ImgSaveClick hands
        // them to WriteStampFiles.
        m_shown[s] = bytes;
    }
    // Five damaged stamps still give one box, with the first reason.
    if (!errors.isEmpty())
        Dialogs::info(errors.first());
}

QString ApprovalPage::storedReason() const {
    return m_record ? m_record->extra.value(u"PDY_RS"_s).toString() : QString();
}

// Without a record the stored reason is empty, so any text in the box counts as typed.
bool ApprovalPage::reasonTyped() const { return m_reason->toPlainText() != storedReason(); }

// A reason typed for the record the page stands on is written before the page leaves it.
void ApprovalPage::postReason() {
    // With no record there is no row to write to; such a text can still go out with a stamp in
    // StoreApprovalStamp.
    if (!m_record || !reasonTyped())
        return;
    // Written by the record's own key, because the fields may already name another record, as they
    // do after a list double-click. Updating extra afterwards makes reasonTyped false, so the text
    // is not written twice.
    if (PictureStore::WriteColumns(m_store, m_record->key, {{u"PDY_RS"_s, m_reason->toPlainText()}}))
        m_record->extra.insert(u"PDY_RS"_s, m_reason->toPlainText());
    else
        Dialogs::info(FailureText());
}

bool ApprovalPage::LocateApprovalRow() {
    // Has to come first: the lines below replace m_record, and showRecord overwrites the reason
    // box.
    postReason();
    const PictureStore::Values values = pageValues();
    PictureStore::Row row;
    if (PictureStore::Find(m_store, values, &row, {u"PDY_RS"_s})) {
        m_record = row;
        // Remembers the lookup values that led to this record, so StoreApprovalStamp can tell
        // whether the fields have moved on to another.
        m_recordLookup = lookupOf(values);
    } else {
        // Find is false for a failed query as well as for no row, and both leave the page without
        // a record.
        m_record.reset();
        m_recordLookup.clear();
    }
    showRecord();
    return m_record.has_value();
}

// ---- the code and the list -------------------------------------------------------------------

void ApprovalPage::UpdateApprovalCode() {
    // During a copy, setting the date or tail field fires this handler, which would replace the
    // row's own code with a built one.
    if (ApprovalLoadFlag == 2)
        return;
    setFieldText(m_doc.codeControl, Approval::OwnedApprovalCode(m_doc, fieldText(m_doc.codeDateControl),
                                                                fieldText(m_doc.tailControl)));
}

void ApprovalPage::MakeApprovalCode() {
    if (ApprovalLoadFlag == 2 || ApprovalPicked)
        return;
    UpdateApprovalCode();
    reloadList();
}

void ApprovalPage::DBGrid4DblClick() {
    const QModelIndex current = m_grid->currentIndex();
    if (!current.isValid())
        return;
    // Raised before the first field is set, because setting a field can fire its change handler at
    // once.
    ApprovalLoadFlag = 2;
    const QSqlRecord rec = m_list->record(current.row());
    // A field whose column is not in the list's query keeps the text it had.
    for (const Approval::Field& f : m_doc.fields)
        if (rec.indexOf(f.column) >= 0)
            setFieldText(f.control, rec.value(f.column).toString());
    LocateApprovalRow();
    // Back to 1 before the signal, so a receiver can rebuild the code if it wants to.
    ApprovalLoadFlag = 1;
    emit recordOpened();
}

bool ApprovalPage::MoveListCursor(const QString& column, const QString& value) {
    const int c = m_list->record().indexOf(column);
    if (c < 0)
        return false;
    // The SQL model loads its rows in batches, so without this a match further down would be
    // missed.
    FetchAllRows(m_list);
    for (int r = 0; r < m_list->rowCount(); ++r) {
        if (m_list->index(r, c).data().toString() == value) {
            m_grid->setCurrentIndex(m_list->index(r, c));
            return true;
        }
    }
    return false;
}

bool ApprovalPage::SelectApprovalListRow(const QString& code) {
    // Sets the current index that DBGrid4DblClick reads, so the two must run in this order.
    if (!MoveListCursor(m_doc.codeColumn, code))
        return false;
    DBGrid4DblClick();
    return true;
}

void ApprovalPage::Arv_On_OffClick() {
    ClearApprovalImages();
    reloadList();
}

// ---- stamping ------------------------------------------------------------------------------

PictureStore::Result ApprovalPage::StoreApprovalStamp(const QString& file, int slot) {
    // Missing rights or a slot out of range end quietly as Skipped, with nothing read or written.
    if (!Approval::MayApprove(m_doc) || slot < 0 || slot >= SlotCount)
        return PictureStore::Result::Skipped;
    if (!recordChosen())
        return PictureStore::Result::Failed;
    const PictureStore::Values values = pageValues();
    PictureStore::Values alsoWrite;
    // A reason typed for the stamped record (or before any record was shown) goes with the stamp.
    if (reasonTyped()) {
        // If a reason was typed on record A and the fields now name B, it is posted to A and B's
        // stamp goes without it. If the fields still name A, the reason and the stamp are written
        // in one statement.
        if (!m_record || m_recordLookup == lookupOf(values))
            alsoWrite.insert(u"PDY_RS"_s, m_reason->toPlainText());
        else
            postReason();
    }
    QImage read;
    const PictureStore::Result result = PictureStore::Store(m_store, slot, file, values, alsoWrite, &read);
    if (result == PictureStore::Result::Stored) {
        // Noted before LocateApprovalRow, whose postReason would otherwise take the text as
        // unsaved and write it again.
        if (m_record && alsoWrite.contains(u"PDY_RS"_s))
            m_record->extra.insert(u"PDY_RS"_s, alsoWrite.value(u"PDY_RS"_s));
        LocateApprovalRow();
    } else if (result == PictureStore::Result::Failed && m_record) {
        // The record is as it was, and so is what the page shows of it.
        const QString reason = m_reason->toPlainText();
        showRecord();
        const QSignalBlocker quiet(m_reason);
        m_reason->setPlainText(reason); // nothing typed is lost
    } else if (result == PictureStore::Result::Failed) {
        // With no record there is no earlier stamp to go back to, so the slot is emptied.
        m_images[slot]->setImage({});
        m_shown[slot].clear();
    }
    return result;
}

void ApprovalPage::LoadJPEG_bClick(int slot) {
    // Tested before the file dialog opens, so no file is chosen in vain. StoreApprovalStamp tests
    // again because it can be called directly.
    if (!Approval::MayApprove(m_doc) || !recordChosen())
        return;
    const QString filter =
        u"JPEG (*.jpg *.jpeg *.JPG *.JPEG);;BMP (*.bmp *.BMP);;Icons (*.ico *.ICO);;All files (*)"_s;
    QStringList files;
    if (m_doc.manyFiles)
        files = Dialogs::openFileNames(u"열기"_s, Paths::stampDir(), filter);
    else
        files << Dialogs::openFileName(u"열기"_s, Paths::stampDir(), filter);
    // A cancelled single choice gives an empty name and is passed over. Several files go to the
    // same slot in turn, so the last one stored is what the slot keeps.
    for (const QString& file : files)
        if (!file.isEmpty())
            StoreApprovalStamp(file, slot);
    MakeApprovalCode();
}

void ApprovalPage::Sp_EditClick() {
    // Editing means loading the first slot's stamp again; Store then updates the row if it finds
    // one.
    LoadJPEG_bClick(0);
}

void ApprovalPage::Sp_CancelClick() {
    if (!Approval::MayApprove(m_doc))
        return;
    // A reason typed and not yet written is dropped.
    if (reasonTyped()) {
        const QSignalBlocker quiet(m_reason);
        m_reason->setPlainText(storedReason());
    }
    // Nothing clears this flag again, so one cancel click unlocks deletion for the rest of the
    // page's life.
    m_deleteAllowed = true;
    m_delete->setEnabled(true);
    MakeApprovalCode();
}

void ApprovalPage::Sp_DeleteClick() {
    if (!Approval::MayApprove(m_doc) || !m_deleteAllowed)
        return;
    if (!m_record) {
        NoRowBox(u"결재 테이블에 "_s, u"삭제"_s, u"결재 문서를 선택후 작업하세요..."_s);
        return;
    }
    if (!Dialogs::askYesNo(u"정말 삭제 하시겠습니까?"_s, u"삭제확인"_s))
        return;
    // Deletes by the key of the record shown, so fields edited since it was loaded cannot turn the
    // deletion to another row.
    const PictureStore::Removal r = PictureStore::Remove(m_store, m_record->key);
    if (r == PictureStore::Removal::Failed) {
        Dialogs::info(FailureText());
        return;
    }
    if (r == PictureStore::Removal::NoRow)
        NoRowBox(u"결재 테이블에 "_s, u"삭제"_s); // gone meanwhile: the page follows the table
    // Dropped before showRecord, which then blanks the stamps and the reason. It also leaves a
    // later postReason no deleted row to write to.
    m_record.reset();
    m_recordLookup.clear();
    showRecord();
    MakeApprovalCode();
}

bool ApprovalPage::Sp_ImgSaveClick() {
    QString error;
    // m_shown has an entry for each slot, empty where no stamp is shown.
    if (Approval::WriteStampFiles(m_shown, &error))
        return true;
    Dialogs::info(error);
    return false;
}

QModelIndex ApprovalPage::listCursor() const { return m_grid->currentIndex(); }


