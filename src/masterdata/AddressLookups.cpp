/*
 * Defines the two address dialogs, which share one base and differ in their declaration, address
 * book, caller table and number edit. A search asks the book for a plan and then for the statement
 * that follows it. When a row is chosen, deliverRow() finds the caller through the current slot
 * and writes the postal code and the composed address into its edits. The dialogs keep references
 * to the book and the caller table, which live in function-local statics.
 */
#include "masterdata/AddressLookups.h"
#include "common/base/Look.h"
#include "common/base/Screens.h"
#include "masterdata/AddressBook.h"
#include "masterdata/CallerTables.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQueryModel>

using namespace Qt::StringLiterals;

namespace {

// Fills what both books have in common. The word in what serves as the search label and is also
// built into the top note.
LookupDecl addressDecl(const QString& caption, const AddressBook& book, QList<Reg::GridColumn> columns,
                       const QString& what, const QString& tableLabel) {
    LookupDecl d;
    d.caption = caption;
    d.table = QString::fromLatin1(book.table);
    d.searchColumn = book.searchColumn;
    d.codeColumn = book.zipColumn;
    // The search on creation (a blank text) runs before the book's own plans can: in key order.
    d.orderColumn = book.keyOrder;
    d.columns = std::move(columns);
    d.searchLabel = what;
    d.topNote = u"※. 검색할 "_s + what + u"과 번지를 입력후 검색 버튼을 눌러주세요."_s;
    d.bottomNote = u"※. 검색된 주소를 선택한후 입력 버튼을 눌러주세요."_s;
    d.tableLabel = tableLabel;
    d.size = {640, 420};
    d.paged = true;
    // A search reads a book of some 300,000 rows: typing a road name runs it once, not per letter.
    d.typingDelayMs = 200;
    return d;
}

// Built on the first call and kept until the program ends, so the reference passed to the dialog
// stays valid. composeAddress() reads the address parts by these field names.
const LookupDecl& lotDecl() {
    static const LookupDecl d = [] {
        LookupDecl l = addressDecl(u"우편번호 주소 검색 프로그램"_s, AddressBook::lotNumbers(),
                                   {{u"우편번호"_s, "ZIPCODE", 70}, {u"시/도"_s, "SIDO", 90}, {u"구/군"_s, "GUGUN", 90},
                                    {u"읍면"_s, "UBMYN", 80}, {u"동"_s, "DONG", 120}, {u"리"_s, "RI", 80}},
                                   u"동명"_s, u"우편번호 주소 정보"_s);
        return l;
    }();
    return d;
}

const LookupDecl& roadDecl() {
    static const LookupDecl d = [] {
        LookupDecl l = addressDecl(u"도로명 주소 검색 프로그램"_s, AddressBook::roadNames(),
                                   {{u"우편번호"_s, "ZIP_CODE", 70}, {u"시/도"_s, "SIDO", 90}, {u"구/군"_s, "GUGUN", 90},
                                    {u"읍면"_s, "UBMYN", 80}, {u"도로명"_s, "DORO", 140}, {u"동명"_s, "DONG", 90},
                                    {u"리"_s, "RI", 70}},
                                   u"도로명"_s, u"도로명 주소 정보"_s);
        // Replaces the note from addressDecl(), which asks for a lot number; this dialog takes a
        // building number.
        l.topNote = u"※. 검색할 도로명과 건물번호를 입력후 검색 버튼을 눌러주세요."_s;
        return l;
    }();
    return d;
}

const Screens::Registrar<TZIPCODE_F> r1(Screens::WindowKind::OwnWindow, Screens::Closing::Hide);
const Screens::Registrar<TDOROCODE_F> r2(Screens::WindowKind::OwnWindow, Screens::Closing::Hide);

} // namespace

// book and callers are held by reference, so both must outlive the dialog.
AddressLookup::AddressLookup(const LookupDecl& decl, const AddressBook& book, const QList<AddressCaller>& callers,
                             const char* numberEdit, const QString& numberLabel)
    : LookupDialog(decl), m_book(book), m_callers(callers) {
    searchEdit()->setObjectName(u"Ed_FRRC"_s);
    m_number = new QLineEdit(this);
    m_number->setObjectName(QString::fromLatin1(numberEdit));
    Look::typeUpperCase(searchEdit());
    Look::typeUpperCase(m_number);
    // Index 1 places the number row after the first item of the panel. With any other kind of
    // layout the edit exists but gets no place in the panel.
    if (auto* box = qobject_cast<QBoxLayout*>(topPanel()->layout())) {
        auto* row = new QHBoxLayout;
        row->addWidget(new QLabel(numberLabel));
        row->addWidget(m_number, 1);
        box->insertLayout(1, row);
    }
    Look::applyInputHabits(this);
    setWindowFlag(Qt::WindowStaysOnTopHint, false);
}

// The loop does not stop at the first match, so if two entries shared a slot the later one would
// be used.
bool AddressLookup::deliverRow(int row) {
    const AddressCaller* target = nullptr;
    for (const AddressCaller& c : m_callers)
        if (c.slot == CallerSlot)
            target = &c;
    // A slot the table does not list writes nothing and leaves the dialog open.
    if (!target)
        return false;
    QWidget* caller = Screens::find(QString::fromLatin1(target->screen));
    // The calling screen is not there: the row is written nowhere, yet the delivery counts as
    // done.
    if (!caller)
        return true;
    // A negative row gives a record with field names but no values: the postal code is cleared and
    // the address shrinks to blanks around the typed number.
    const QSqlRecord rec = row >= 0 ? list()->record(row) : list()->record();
    if (auto* e = caller->findChild<QLineEdit*>(QString::fromLatin1(target->zipEdit)))
        e->setText(m_book.zipCode(rec));
    // Empty parts keep their blank: 서울, 강남구, no 읍면, 역삼동, no 리 and number 12 give "서울 강남구  역삼동  12
    // ".
    if (auto* e = caller->findChild<QLineEdit*>(QString::fromLatin1(target->addressEdit)))
        e->setText(m_book.composeAddress(rec, m_number->text()));
    return true;
}

// For a text that is not blank, plan() first runs one or two counting queries. If 200 of 2,000
// sampled rows contain it, that is 10 % and the key order is walked.
LookupSearch AddressLookup::searchStatement(const QString& text) {
    return m_book.search(listColumns(), text, m_book.plan(text));
}

TZIPCODE_F::TZIPCODE_F()
    : AddressLookup(lotDecl(), AddressBook::lotNumbers(), CallerTables::lotAddresses(), "ED_Bunji", u"번지"_s) {}

TDOROCODE_F::TDOROCODE_F()
    : AddressLookup(roadDecl(), AddressBook::roadNames(), CallerTables::roadAddresses(), "ED_HOUSE_NO",
                    u"건물번호"_s) {}
