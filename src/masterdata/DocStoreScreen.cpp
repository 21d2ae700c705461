/*
 * Runs the dialog that the document stores share: it builds the input tab, keeps the edits of the
 * three tabs in step and handles the stored files. On the input tab a new date looks up its
 * department, the department sets the document code, and a new code lists its files. Saving and
 * deleting go through DocStore and then list again. Opening takes two steps, writing a copy to
 * disk and letting a timer hand it to the shell. The edits live in arrays indexed by tab, so the
 * three tabs must be built before the constructor connects them.
 */
#include "masterdata/DocStoreScreen.h"

#include "common/registration/LookupDialog.h"
#include "masterdata/DocDateLookup.h"
#include "common/base/MaskEdit.h"
#include "common/base/Screens.h"
#include "common/base/Session.h"
#include "common/output/TemplatePicker.h"
#include "core/DM.h"
#include "core/SqlRoutines.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "platform/Shell.h"

#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
// Columns of the file table. SeqCol is hidden from the user but needed: together with the code it
// tells DocStore which file to write out or delete.
enum FileColumn { Marker = 0, CodeCol = 1, NameCol = 2, SeqCol = 3 };
} // namespace

// The order matters: tabs first, because they fill the edit arrays, then the connections, then the
// first date, whose change already runs through those connections.
DocStoreScreen::DocStoreScreen(const DocStoreProfile& profile, QWidget* parent)
    : QDialog(parent), m_p(profile) {
    setObjectName(m_p.className);
    setWindowTitle(m_p.caption);
    // Above the program's window, not above every later screen.
    setWindowFlags(Qt::Window | Qt::WindowCloseButtonHint);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Look::ScreenBack);
    setPalette(pal);
    resize(800, 560);

    m_pages = new QTabWidget(this);
    m_pages->setObjectName(u"PageControl1"_s);
    m_pages->setTabPosition(QTabWidget::South);
    m_pages->addTab(buildInputTab(), u"입력"_s);
    m_pages->addTab(buildQueryTab(), u"조회"_s);
    m_pages->addTab(buildPrintTab(), u"인쇄"_s);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(4, 4, 4, 4);
    lay->addWidget(m_pages);

    m_timer = new QTimer(this);
    m_timer->setObjectName(u"Timer1"_s);
    // Single shot, half a second: OpenStoredFile starts it after writing the copy, and Timer1Timer
    // opens that copy once.
    m_timer->setSingleShot(true);
    m_timer->setInterval(500);
    connect(m_timer, &QTimer::timeout, this, &DocStoreScreen::Timer1Timer);

    // The handlers hang on textChanged, not textEdited, so they also run when a lookup or the
    // program itself writes into an edit.
    for (int t = 0; t < 3; ++t) {
        connect(m_date[t], &QLineEdit::textChanged, this, [this, t] { DateChange(t); });
        connect(m_master[t], &QLineEdit::textChanged, this, [this, t] { MasterChange(t); });
    }
    // Listing follows the code of the input tab alone. On the other two tabs the code is merely a
    // filter, read when a query starts.
    connect(m_code[Input], &QLineEdit::textChanged, this, [this] { ListStoredFiles(); });

    Paths::ensureDir(m_p.folder());
    m_operator->setText(Session::operatorId());
    // Today is only a starting value; the first showEvent replaces it if the store already holds
    // files.
    m_date[Input]->setDate(QDate::currentDate());
    Look::applyInputHabits(this);
    m_pages->setCurrentIndex(Input);
    m_date[Input]->setFocus();
}

// Defined here and not in the header, because the unique_ptr needs the complete QPrinter type to
// delete it and the header only declares that class.
DocStoreScreen::~DocStoreScreen() = default;

// The tab must be 0, 1 or 2, as it indexes the prefixes. "SP_%1ECL_DATE" becomes "SP_ECL_DATE" on
// the input tab, "SP_QECL_DATE" on the query tab and "SP_PECL_DATE" on the print tab.
QString DocStoreScreen::name(const QString& pattern, int tab) const {
    static const char* const prefix[3] = {"", "Q", "P"};
    return pattern.arg(QLatin1String(prefix[tab]));
}

// Creates a tab's edits and its name label and stores them in the member arrays. It must run
// exactly once for each tab: a second call would replace the pointers, and a missing one would
// leave nulls for the constructor to connect. Read-only stops typing but not setText, so the
// change chain still fills such an edit.
QWidget* DocStoreScreen::buildEditRow(int tab, bool codeReadOnly, bool masterReadOnly) {
    auto* panel = new QWidget;
    auto* g = new QGridLayout(panel);
    g->setContentsMargins(8, 8, 8, 8);
    auto button = [&](const QString& objectName) {
        auto* b = new QToolButton;
        b->setObjectName(objectName);
        b->setText(u"…"_s);
        return b;
    };
    m_code[tab] = new QLineEdit;
    m_code[tab]->setObjectName(name(m_p.codeEditName, tab));
    m_code[tab]->setReadOnly(codeReadOnly);
    m_date[tab] = new MaskEdit(MaskEdit::Date);
    m_date[tab]->setObjectName(name(m_p.dateEditName, tab));
    m_master[tab] = new QLineEdit;
    m_master[tab]->setObjectName(name(m_p.masterEditName, tab));
    m_master[tab]->setReadOnly(masterReadOnly);
    m_masterName[tab] = new QLabel;
    m_masterName[tab]->setObjectName(name(m_p.masterNameName, tab));
    // Turns typed letters into capitals. textEdited is not sent for setText, so the handler does
    // not call itself. setText moves the cursor to the end, hence the restore: "b" typed between A
    // and C gives "ABC" with the cursor still behind the B.
    for (QLineEdit* e : {m_code[tab], m_master[tab]})
        connect(e, &QLineEdit::textEdited, e, [e](const QString& s) {
            if (s != s.toUpper()) {
                const int pos = e->cursorPosition();
                e->setText(s.toUpper());
                e->setCursorPosition(pos);
            }
        });
    QToolButton* dateButton = button(name(m_p.dateButtonName, tab));
    QToolButton* masterButton = button(name(m_p.masterButtonName, tab));
    connect(dateButton, &QToolButton::clicked, this, [this, tab] { DateLookupClick(tab); });
    connect(masterButton, &QToolButton::clicked, this, [this, tab] { MasterLookupClick(tab); });

    g->addWidget(new QLabel(m_p.codeLabel), 0, 0);
    g->addWidget(m_code[tab], 0, 1);
    g->addWidget(new QLabel(m_p.dateLabel), 1, 0);
    g->addWidget(m_date[tab], 1, 1);
    g->addWidget(dateButton, 1, 2);
    g->addWidget(new QLabel(m_p.masterLabel), 2, 0);
    g->addWidget(m_master[tab], 2, 1);
    g->addWidget(masterButton, 2, 2);
    g->addWidget(new QLabel(m_p.masterNameLabel), 2, 3);
    g->addWidget(m_masterName[tab], 2, 4);
    g->setColumnStretch(4, 1);
    return panel;
}

// Builds the tab that adds, opens and deletes files. Code and department are read-only here
// because both follow from the date or the lookups.
QWidget* DocStoreScreen::buildInputTab() {
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    auto* title = new QLabel(m_p.listTitle);
    title->setAlignment(Qt::AlignCenter);
    v->addWidget(title);

    auto* top = new QHBoxLayout;
    top->addWidget(buildEditRow(Input, true, true), 1);
    auto addButton = [&](const char* objectName, const QString& text) {
        auto* b = new QPushButton(text);
        b->setObjectName(QLatin1String(objectName));
        b->setAutoDefault(false);
        top->addWidget(b);
        return b;
    };
    connect(addButton("Btn_Save", m_p.saveCaption), &QPushButton::clicked, this, &DocStoreScreen::Btn_SaveClick);
    connect(addButton("Btn_Execution", u"실행"_s), &QPushButton::clicked, this, &DocStoreScreen::Btn_ExecutionClick);
    connect(addButton("Btn_Exit", u"종료"_s), &QPushButton::clicked, this, &QWidget::close);
    v->addLayout(top);

    // Seven columns, of which the first three are shown; those from SeqCol on are hidden below.
    m_files = new QTableWidget(0, 7);
    m_files->setObjectName(u"StringGrid1"_s);
    m_files->setHorizontalHeaderLabels({{}, m_p.codeLabel, m_p.fileColumnTitle, {}, {}, {}, {}});
    m_files->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_files->setSelectionMode(QAbstractItemView::SingleSelection);
    m_files->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_files->verticalHeader()->hide();
    m_files->horizontalHeader()->setMinimumSectionSize(12); // the marker column is that narrow
    m_files->setColumnWidth(Marker, 12);
    m_files->setColumnWidth(CodeCol, 101);
    m_files->setColumnWidth(NameCol, 529);
    for (int c = SeqCol; c < 7; ++c)
        m_files->setColumnHidden(c, true);
    Look::setupGrid(m_files);
    connect(m_files, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { OpenStoredFile(row); });
    v->addWidget(m_files, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(m_p.sizeNote), 1);
    auto* del = new QPushButton(u"삭제"_s);
    del->setObjectName(u"Btn_Delete"_s);
    del->setAutoDefault(false);
    connect(del, &QPushButton::clicked, this, &DocStoreScreen::Btn_DeleteClick);
    bottom->addWidget(del);
    v->addLayout(bottom);
    auto* status = new QLabel(u"도움말 ▶ "_s + m_p.helpText);
    status->setObjectName(u"StatusBar1"_s);
    v->addWidget(status);
    // A label that is never shown. It holds the operator id from the session, which Btn_SaveClick
    // stores with each file.
    m_operator = new QLabel(page);
    m_operator->setObjectName(u"ST_CHN_ID"_s);
    m_operator->hide();
    return page;
}

// Acts on the first show only, so a store that is hidden and shown again keeps the date the user
// was working on.
void DocStoreScreen::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (m_shown)
        return;
    m_shown = true;
    // The store opens on the day of the last stored file, with its department and files.
    QSqlQuery q = DM->newQuery();
    const QString sql = u"SELECT A.IN_DATE FROM "_s + CheckIdentifier(m_p.table) + u" A, "_s +
                        CheckIdentifier(m_p.masterTable) + u" B WHERE A."_s + CheckIdentifier(m_p.masterColumn) +
                        u" = B."_s + m_p.masterColumn;
    QString last;
    if (DM->OpenQuery(q, sql))
        while (q.next())
            last = q.value(0).toString();
    // Writing the date runs DateChange and with it department, code and file list. With no stored
    // file the constructor's date of today stays.
    if (!last.isEmpty())
        m_date[Input]->setMaskText(last);
}

void DocStoreScreen::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    for (int t = 0; t < 3; ++t)
        for (QWidget* w : {static_cast<QWidget*>(m_code[t]), static_cast<QWidget*>(m_date[t]),
                           static_cast<QWidget*>(m_master[t])})
            Look::RoundControlCorners(w, 10);
    // Moves the box sideways and keeps its height position: a page 780 wide and a box 400 wide
    // give x = 190. A profile without centrePrintGroup leaves the place to the layout.
    if (m_p.centrePrintGroup && m_printGroup && m_printGroup->parentWidget())
        m_printGroup->move((m_printGroup->parentWidget()->width() - m_printGroup->width()) / 2, m_printGroup->y());
}

// ---- change chain ----------------------------------------------------------------------

void DocStoreScreen::DateChange(int tab) {
    // On the input tab the department comes from the store's own table, by the day of entry. On
    // the query and print tabs a new date leaves the department alone and goes straight to the
    // code.
    if (tab == Input) {
        const QString master = LookupValue(m_p.table, 1, {{SqlText, u"IN_DATE"_s, m_date[tab]->maskText().trimmed()}},
                                           m_p.masterColumn);
        // setText sends no textChanged when the text stays the same. So an unchanged department
        // must fall through to updateCode below, while a changed one gets there by way of
        // MasterChange and would otherwise compute the code twice.
        if (m_master[tab]->text() != master) {
            m_master[tab]->setText(master); // runs the master's change, which sets the code
            return;
        }
    }
    updateCode(tab);
}

void DocStoreScreen::MasterChange(int tab) {
    // Runs at each change, also at each letter typed on the query tab, so the name shown belongs
    // to the text as it stands.
    m_masterName[tab]->setText(LookupValue(m_p.masterTable, 1,
                                           {{SqlText, m_p.masterColumn, m_master[tab]->text().trimmed()}},
                                           m_p.masterNameColumn));
    updateCode(tab);
}

// On the input tab a different code triggers ListStoredFiles through textChanged. The same code
// triggers nothing, which is why saving and deleting call ListStoredFiles themselves.
void DocStoreScreen::updateCode(int tab) {
    m_code[tab]->setText(DocStore::DocumentCode(m_p, m_date[tab]->maskText(), m_master[tab]->text()));
}

void DocStoreScreen::DateLookupClick(int tab) { DocDateLookup::open(m_p.dateLookupClass, tab); }

// Every tab has its own slot number, by which the lookup knows where to write: 30, 31 and 32 for
// the template store.
void DocStoreScreen::MasterLookupClick(int tab) { LookupDialog::open(m_p.masterLookupClass, m_p.masterSlots[tab]); }

// ---- the file list ---------------------------------------------------------------------

void DocStoreScreen::ListStoredFiles() {
    // Guards against the nested call: setting the department below runs MasterChange and
    // updateCode, and a changed code edit would start the listing again in the middle of this one.
    if (m_listing)
        return;
    m_listing = true;
    // The code is kept apart from the edit, because Btn_SaveClick stores under the code whose
    // files are listed.
    m_currentCode = m_code[Input]->text();
    // Every row is read before the master edit is touched: its change handling may list again.
    const QList<StoredFile> files = DocStore::ListStoredFiles(m_p, m_currentCode);
    // An empty store lists no row at all, so no blank row is ever highlighted as chosen.
    m_files->clearContents();
    m_files->setRowCount(int(files.size()));
    for (int r = 0; r < files.size(); ++r) {
        m_files->setItem(r, CodeCol, new QTableWidgetItem(files[r].code));
        m_files->setItem(r, NameCol, new QTableWidgetItem(files[r].name));
        m_files->setItem(r, SeqCol, new QTableWidgetItem(QString::number(files[r].seq)));
    }
    // The department is taken from the last file of the list and written only if it differs, so an
    // unchanged one starts no change handling.
    if (!files.isEmpty() && m_master[Input]->text() != files.last().master)
        m_master[Input]->setText(files.last().master);
    // Chooses the first file, so open and delete have a row to work on at once. After each new
    // listing the choice is back on this row.
    if (m_files->rowCount() > 0)
        m_files->setCurrentCell(0, NameCol);
    m_listing = false;
}

void DocStoreScreen::Btn_SaveClick() {
    const QString file = Dialogs::openFileName(u"열기"_s, DocStore::AddFileFolder(m_p), u"All files (*)"_s);
    if (file.isEmpty())
        return; // the dialog was cancelled: nothing to ask about
    DocStore::FormatFileSizeKB(file, 1, m_p.sizeLimit, m_p.sizeLimitText);
    if (!Dialogs::askYesNo(u"선택하신 파일을 저장하시겠습니까?"_s, u"확인"_s))
        return;
    // The new file goes under m_currentCode, the code of the list on screen. A failure is shown,
    // and the list is read again either way.
    const DocStore::StoreResult r = DocStore::StoreFile(m_p, m_currentCode, file, m_operator->text(),
                                                        m_date[Input]->maskText(), m_master[Input]->text());
    if (!r.ok)
        Dialogs::show(r.error + u"\rwhile trying to load "_s);
    ListStoredFiles();
}

// currentRow() is -1 when nothing is chosen; that case and a row without a file name get the
// explanation instead of silence.
void DocStoreScreen::Btn_ExecutionClick() {
    const int row = m_files->currentRow();
    const QTableWidgetItem* name = row >= 0 ? m_files->item(row, NameCol) : nullptr;
    if (!name || name->text().trimmed().isEmpty()) {
        // Nothing to open: on a new database the list is empty, and "실행" said nothing.
        const QString what = m_p.whatIsStored.isEmpty() ? m_p.fileColumnTitle : m_p.whatIsStored;
        // A profile that leaves whatIsStored empty is described by its file column title instead.
        Dialogs::show(u"목록에 실행할 "_s + m_p.fileColumnTitle + u"이 없습니다.\n\n먼저 "_s + m_p.dateLabel +
                      u"와 "_s + m_p.masterLabel + u"를 정하고 \""_s + m_p.saveCaption + u"\" 버튼으로 "_s + what +
                      u"을 등록한 뒤, 목록에서 골라 \"실행\"을 누르십시오.\n다른 날짜에 등록한 파일은 "_s + m_p.dateLabel +
                      u" 옆의 \"…\" 버튼으로 찾습니다."_s);
        return;
    }
    OpenStoredFile(row);
}

// With nothing chosen the row is -1, which DeleteStoredFile turns away before it asks anything.
void DocStoreScreen::Btn_DeleteClick() { DeleteStoredFile(m_files->currentRow()); }

void DocStoreScreen::OpenStoredFile(int row) {
    if (row < 0 || row >= m_files->rowCount())
        return;
    // item() is null for a cell that was never filled, such as those of the marker column, so a
    // missing item reads as empty text.
    auto cell = [&](int c) { return m_files->item(row, c) ? m_files->item(row, c)->text() : QString(); };
    if (cell(NameCol).trimmed().isEmpty() || cell(CodeCol).isEmpty())
        return;
    QString target;
    // Writes the stored file to disk and gets its path in target. A missing file ends quietly, a
    // locked or failed one with a message; the path is used only after Written.
    switch (DocStore::WriteStoredFile(m_p, cell(CodeCol), cell(SeqCol).toInt(), &target)) {
    case DocStore::WriteStatus::Missing:
        return;
    case DocStore::WriteStatus::Locked:
        Dialogs::show(u"같은 이름의 파일이 존재하여 삭제 하려는 중 실패하였습니다."_s);
        return;
    case DocStore::WriteStatus::Failed:
        Dialogs::show(u"파일을 여는 중 문제가 발생하였습니다."_s);
        return;
    case DocStore::WriteStatus::Written:
        break;
    }
    m_openPath = target;
    // A template fill takes the written template itself; it opens the filled copy.
    if (m_p.closeAfterOpen && TemplatePicker::picking()) {
        // The waiting template picker gets the path and the screen closes without starting the
        // timer, so the shell never opens the raw template.
        TemplatePicker::hand(target);
        close();
        return;
    }
    // Starting a running timer restarts it. A second open within the half second thus replaces
    // m_openPath, and just the later copy is opened.
    m_timer->start();
}

// Opens the copy named by m_openPath. A store with closeAfterOpen closes afterwards even if
// opening failed, once the message has been answered.
void DocStoreScreen::Timer1Timer() {
    m_timer->stop();
    if (!Shell::openDocument(m_openPath))
        Dialogs::show(u"파일을 여는 중 문제가 발생하였습니다."_s);
    if (m_p.closeAfterOpen)
        close();
}

// Asks first and deletes by code and sequence number. Deleted and Missing both read the list
// again, since in both cases the row is gone; after Failed the list stays as it is.
void DocStoreScreen::DeleteStoredFile(int row) {
    if (row < 0 || row >= m_files->rowCount())
        return;
    if (!Dialogs::askYesNo(u"선택하신 파일을 삭제하시겠습니까?"_s, u"확인"_s))
        return;
    auto cell = [&](int c) { return m_files->item(row, c) ? m_files->item(row, c)->text() : QString(); };
    if (cell(NameCol).trimmed().isEmpty())
        return;
    switch (DocStore::DeleteStoredFile(m_p, cell(CodeCol), cell(SeqCol).toInt())) {
    case DocStore::DeleteStatus::Deleted:
        ListStoredFiles();
        break;
    case DocStore::DeleteStatus::Missing:
        // Deleted meanwhile from another station: said so, and the list shows what is left.
        Dialogs::show(u"선택하신 파일은 이미 삭제되어 없습니다."_s);
        ListStoredFiles();
        break;
    case DocStore::DeleteStatus::Failed:
        Dialogs::show(u"파일 삭제에 실패하였습니다."_s);
        break;
    }
}
