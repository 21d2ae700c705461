/*
 * Gives the material line screens their common frame: query and print tabs built from a
 * declaration, an input page and one list model. The constructor makes the tabs, and setPages must
 * follow to join them with the input page and set the starting values. For a list, openList asks
 * listStatement for SQL and binds and loads m_list, which the preview hands to PrintListReport
 * together with reportSpec(). As there is a single m_list, printing replaces the rows an earlier
 * query put there.
 */
#include "common/base/ListModel.h"
#include "materials/MaterialLines.h"
#include "common/output/PrinterSetup.h"
#include "common/base/ModeKeys.h"
#include "common/base/Screens.h"
#include "materials/MaterialParts.h"
#include "common/base/GridModel.h"
#include "common/registration/LookupDialog.h"
#include "common/base/MaskEdit.h"
#include "masterdata/Finders.h"
#include "platform/Dialogs.h"
#include "workstats/StatScreenParts.h"
#include "core/LikeFilter.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPrinter>
#include <QSqlQueryModel>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// Returns plain pointers to the controls it makes. The page itself has no parent yet and gets one
// only when it is put into the tab control.
PeriodTab BuildPeriodTab(QWidget* owner, const PeriodTabDecl& d, const QList<std::function<void()>>& actions) {
    using namespace StatParts;
    PeriodTab t;
    t.page = named(new QWidget, d.page);
    t.outer = new QVBoxLayout(t.page);
    auto* top = new QHBoxLayout;
    t.outer->addLayout(top);
    auto* inputs = panel("Panel_Cond");
    auto* form = new QGridLayout(inputs);
    t.from = dateEdit(d.dates[0]);
    t.to = dateEdit(d.dates[1]);
    form->addWidget(new QLabel(d.dateCaption), 0, 0);
    form->addLayout(rangeRow(t.from, t.to), 0, 1);
    int index = 0;
    for (const PeriodCode& c : d.codes) {
        QLineEdit* code = codeEdit(c.edit, 20);
        auto* name = named(new QLabel, c.name);
        auto* lookup = button(c.lookup, u"…"_s, c.caption + u" 검색"_s);
        // The position in the actions list is the only link between a button and what it does, so
        // codes and buttons share one running index.
        QObject::connect(lookup, &QToolButton::clicked, owner, actions.value(index));
        ++index;
        // Uses the count before this code is appended: the first code lands in row 1, the second
        // in row 2, with row 0 kept for the dates.
        form->addWidget(new QLabel(c.caption), int(t.codes.size()) + 1, 0);
        form->addLayout(codeRow(code, lookup, name), int(t.codes.size()) + 1, 1);
        t.codes << code;
        t.names << name;
    }
    QGroupBox* box = nullptr;
    t.sortItem = radioBox(owner, d.sortItem, u"정렬항목"_s, d.sortItems, &box);
    form->addWidget(box, 0, 2, 3, 1);
    t.sortType = radioBox(owner, d.sortType, u"정렬방법"_s, {u"오름차순"_s, u"내림차순"_s}, &box);
    form->addWidget(box, 0, 3, 3, 1);
    top->addWidget(inputs);
    QLabel* title = titlePanel("Panel_Title", d.title);
    title->setMinimumWidth(160); // wraps, so that a window of its own fits an 800-pixel screen
    top->addWidget(title, 1);
    auto* buttons = panel("Panel_Buttons");
    auto* v = new QVBoxLayout(buttons);
    for (const auto& [name, caption] : d.buttons) {
        QToolButton* b = button(name, caption);
        QObject::connect(b, &QToolButton::clicked, owner, actions.value(index));
        ++index;
        v->addWidget(b);
    }
    top->addWidget(buttons);
    return t;
}

// Both ends must be valid before a statement is built from them. The focus goes to the first date
// even when only the second is wrong.
bool CheckPeriod(const PeriodTab& tab, const QString& message) {
    if (tab.from->date().isValid() && tab.to->date().isValid())
        return true;
    QApplication::beep();
    Dialogs::show(message);
    tab.from->setFocus();
    return false;
}

void AddCodeFilters(const PeriodTab& tab, const QStringList& columns, QString* sql, QVariantList* binds) {
    for (int i = 0; i < columns.size() && i < tab.codes.size(); ++i) {
        const QString text = tab.codes.at(i)->text().trimmed();
        // A blank code sets no restriction. Leaving the condition out also keeps rows whose column
        // is null, which a LIKE would drop.
        if (text.isEmpty())
            continue;
        *sql += u" AND "_s + LikeCondition(columns.at(i), u"%"_s + text + u"%"_s, binds);
    }
}

// The captions and field names are set before exec(), which blocks until the finder closes. The
// records are returned by value, as the finder is destroyed on leaving.
QList<QSqlRecord> PickItems(const QString& codeLabel, const QString& nameLabel, int topHeight, const QString& caption) {
    TCALLUForm1 finder(QApplication::activeWindow());
    finder.FindCaption = caption;
    finder.Panel4->setText(nameLabel);
    finder.Panel3->setText(codeLabel);
    finder.Panel1->setFixedHeight(topHeight);
    finder.FindNameField = u"ITEM_NM"_s;
    finder.FindCodeField = u"ITEM_CD"_s;
    finder.setMultiSelect(true);
    if (finder.exec() != QDialog::Accepted || finder.selectedCount() == 0)
        return {};
    return finder.selectedRecords();
}

QTabWidget* LineScreenPages(QWidget* screen, const QString& caption, const QList<QPair<QWidget*, QString>>& pages) {
    return StatParts::screenPages(screen, QString::fromLatin1(screen->metaObject()->className()), caption, pages);
}

// Title position and source column are the same number, so the titles must follow the SELECT
// order. Short lists fall back to 10 characters and sheet width 0: with three titles, widths {12,
// 30} and number column 2, the third column gets 10 characters, right alignment and the format. A
// number column of -1 leaves all of them left-aligned.
QList<ListColumn> PeriodListColumns(const QStringList& titles, const QList<int>& chars, int numberColumn,
                                    const QString& format, const QList<double>& sheetWidths) {
    QList<ListColumn> out;
    for (int c = 0; c < titles.size(); ++c) {
        const bool number = c == numberColumn;
        out << ListColumn{titles.at(c), c, chars.value(c, 10), number ? Qt::AlignRight : Qt::AlignLeft,
                          number ? format : QString(), sheetWidths.value(c, 0)};
    }
    return out;
}

MaterialLineScreen::MaterialLineScreen(const MaterialLineDecl& decl) : LineScreen(*decl.lines), m_md(decl) {
    m_list = new ListModel(this);
    m_list->setObjectName(QString::fromLatin1(m_md.listModel));
    // Turns (dialog, slot) pairs into click actions. The pair is captured by value because the
    // action runs long after the loop has ended.
    const auto lookups = [](const QList<QPair<QString, int>>& list) {
        QList<std::function<void()>> out;
        for (const auto& [dialog, slot] : list)
            out << [dialog, slot] { LookupDialog::open(dialog, slot); };
        return out;
    };
    // A local copy, so that the buttons can be added without altering the declaration.
    PeriodTabDecl query = m_md.query;
    query.buttons = {{"btnOk", u"확인"_s}, {"BTN_EXCEL", u"엑셀"_s}, {"btnClose2", u"종료"_s}};
    // The actions follow the order of the codes and then of query.buttons. The declaration needs
    // one lookup for each code: with two codes and a single lookup, the second "…" button would
    // run btnOkClick and the buttons after it would shift by one.
    m_query = BuildPeriodTab(this, query,
                             lookups(m_md.queryLookups) << [this] { btnOkClick(); } << [this] { BTN_EXCELClick(); }
                                                        << [this] { BtnCLOSE1Click(); });
    PeriodTabDecl print = m_md.print;
    print.buttons = {{"BtnPRINT", u"인쇄"_s}, {"BtnPREVIEW1", u"미리보기"_s}, {"BtnSETUP1", u"셋업"_s}, {"BtnCLOSE3", u"종료"_s}};
    // The same order rule holds here. Print and preview share one method and differ only in the
    // mode.
    m_print = BuildPeriodTab(this, print,
                             lookups(m_md.printLookups) << [this] { BtnPREVIEW1Click(ListOutputMode::Print); }
                                                        << [this] { BtnPREVIEW1Click(ListOutputMode::Preview); }
                                                        << [this] { BtnSETUP1Click(); } << [this] { BtnCLOSE1Click(); });
    m_print.outer->addStretch();
    // Found by object name, so this must come after the tab is built and the name must match the
    // one in query.buttons; setPages uses the pointer without a test.
    m_excel = m_query.page->findChild<QToolButton*>(u"BTN_EXCEL"_s);
}

MaterialLineScreen::~MaterialLineScreen() = default;

// Call it from the concrete screen's constructor or later, not from this class's: the page frame
// takes the screen's class name through the virtual metaObject(), which would still give the base
// class there.
void MaterialLineScreen::setPages(QWidget* header) {
    using namespace StatParts;
    auto* page = named(new QWidget, "TabSheet1");
    auto* outer = new QVBoxLayout(page);
    auto* top = new QHBoxLayout;
    top->addWidget(header, 2);
    top->addWidget(titlePanel("Panel1", m_md.inputTitle), 1);
    outer->addLayout(top);
    auto* bar = modeButtons(m_md.modes);
    bar->addStretch();
    bar->addWidget(button("BtnCLOSE1", u"종료"_s, u" 작업을 마치고 메인메뉴로 복귀합니다."_s, this,
                          [this] { BtnCLOSE1Click(); }));
    outer->addLayout(bar);
    outer->addWidget(lineArea(), 1);
    m_pages = LineScreenPages(this, m_md.caption, {{page, u"입력"_s}, {m_query.page, u"조회"_s}, {m_print.page, u"인쇄"_s}});
    Look::applyInputHabits(this);
    // Both periods start as today to today, so the tabs have valid dates from the outset.
    for (MaskEdit* e : {m_query.from, m_query.to, m_print.from, m_print.to})
        e->setMaskText(TodayText());
    // No list has been opened at this point, so there is nothing to export yet.
    m_excel->setEnabled(false);
}

// Empties the code filters of both tabs and the line grid; the dates and sort choices stay.
void MaterialLineScreen::ClearInputs() {
    // clear() emits change signals, and the flag lets their handlers tell this from typing. It is
    // lowered by hand at the end, so an early return in between would leave it set.
    m_clearing = true;
    for (QLineEdit* e : m_query.codes + m_print.codes)
        e->clear();
    grid()->clearCells();
    m_clearing = false;
}

// When listStatement refuses, the model is not touched and keeps its former rows. The captions
// come from listTitles, so the statement has to select its columns in that order.
bool MaterialLineScreen::openList(const PeriodTab& tab) {
    QString sql;
    QVariantList binds;
    return listStatement(tab, &sql, &binds) && OpenListModel(m_list, sql, binds, m_md.listTitles);
}

// Queries afresh on every call, so the report follows the dates and codes now in the print tab.
// False covers a refused statement, a failed query and an empty list alike.
bool MaterialLineScreen::BtnPREVIEW1Click(ListOutputMode mode, const QString& pdfPath) {
    if (!openList(m_print) || m_list->rowCount() == 0)
        return false; // nothing to print, and nothing said
    return PrintListReport(reportSpec(), m_list, mode, pdfPath);
}

void MaterialLineScreen::BtnSETUP1Click() {
    PrinterSetup(m_printer);
}

void MaterialLineScreen::BtnCLOSE1Click() { Screens::closeScreen(this); }

QList<QSqlRecord> MaterialLineScreen::pickItems() {
    return PickItems(m_ld.finderCodeLabel, m_ld.finderNameLabel, m_ld.finderTopHeight);
}

void MaterialLineScreen::modeZeroKey() {
    Dialogs::message(ModeFirstText, u"알림"_s, Dialogs::Icon::Information);
    // The pointer may be null, in which case the box is shown and the focus is left alone.
    if (m_seq)
        m_seq->setFocus();
}

// Two cases are handled before the base class sees the event. Entering a blank date once a mode is
// chosen fills in today, and a key in one of m_keyInputs may be refused while no mode is set.
bool MaterialLineScreen::eventFilter(QObject* watched, QEvent* event) {
    if (watched == dateEdit() && event->type() == QEvent::FocusIn && EditMode != 0 && dateEdit()->isBlank()) {
        dateEdit()->fillBlank(TodayText());
    } else if (m_keyInputs.contains(qobject_cast<QWidget*>(watched)) &&
               RefuseKeyBeforeMode(event, EditMode, m_keyFocus)) {
        // Returning true ends delivery, so the refused key never reaches the edit. The date case
        // above returns nothing and lets its focus event go on to the base filter.
        return true;
    }
    return LineScreen::eventFilter(watched, event);
}
