#include "common/base/ListModel.h"
#include "Typing.h"
#include "common/registration/LookupDialog.h"
#include "common/registration/RegistrationScreen.h"
#include "common/base/Screens.h"
#include "masterdata/AddressBook.h"
#include "masterdata/AddressLookups.h"
#include "support/HeldReading.h"
#include "support/ZovekFixture.h"

#include <QPushButton>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTableView>

namespace {

// A caller screen of a later module, as it will stand: registered by its class name, with
// edits of the names the slot tables give.
void registerCaller(const QString& cls, const QStringList& edits) {
    Screens::registerScreen(cls, [edits] {
        auto* w = new QWidget;
        for (const QString& e : edits)
            (new QLineEdit(w))->setObjectName(e);
        return w;
    });
}

class LookupsTest : public ZovekFixture {
protected:
    void SetUp() override {
        ZovekFixture::SetUp();
        exec("UPDATE TF_PART SET PART_NM = '시설팀', ETC_USE = 'FAC' WHERE PART_CD = 'PART-0'"); // a new database's row
        exec("INSERT INTO TF_PART (PART_CD, PART_NM, ETC_USE) VALUES ('PART-1', '전기팀', 'ABC')");
        exec("INSERT INTO TF_CUSTOM (CUST_CD, CUST_NM) VALUES ('CST0001', '한국상사')");
        exec("INSERT INTO TF_CUSTOM (CUST_CD, CUST_NM) VALUES ('CST0002', '대한기계')");
        exec("UPDATE TF_TITLE SET TIT1 = '담당' WHERE TITLE_CD = 'TIT-4'");
        registerCaller("TSGEDIT_F", {"ED_QPART_CD", "ED_PPART_CD"});
        registerCaller("TFRM4032_F", {"Ed_Item_CD", "ED_PITEM_CD"});
        registerCaller("TRSUIPT_F", {"ED_CUST_CD", "ED_QCUST_CD", "ED_PCUST_CD"});
        registerCaller("TFWK2046_F", {"ED_PART_CD", "ED_PPART_CD", "ED_RPART_CD"});
        registerCaller("TLOGINFIX_F", {"ED_ZIP_NO", "ED_ADDR"});
    }
    void TearDown() override {
        Screens::closeAll();
        ZovekFixture::TearDown();
    }

    // Opens a lookup as a caller's button does, searches, picks the row and presses "입력".
    static LookupDialog* pick(const char* dialog, int slot, const QString& search, int row) {
        LookupDialog* d = LookupDialog::open(QString::fromLatin1(dialog), slot);
        EXPECT_TRUE(d) << dialog;
        d->searchEdit()->clear();
        typeText(d->searchEdit(), search);
        d->grid()->setCurrentIndex(d->list()->index(row, 0));
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("BTN_INSERT")), Qt::LeftButton);
        return d;
    }
};

// Each lookup writes the chosen row's code into the edit its slot names, in this module's
// screens and in those of later modules.
TEST_F(LookupsTest, LookupsDeliverToTheirCallers) {
    struct Case {
        const char* dialog;
        int slot;
        const char* caller;
        const char* edit;
        const char* search;
        int row;
        const char* written;
        const char* nameEdit; // the caller's name edit that follows the code, if any
        const char* name;
    } cases[] = {
        {"TPART_CD_F", 0, "TFWK2022_F", "ED_QPART_CD", "팀", 1, "PART-1", "Ed_QPART_NM", "전기팀"},
        {"TPART_CD_F", 1, "TFWK2022_F", "ED_PPART_CD", "시설", 0, "PART-0", "ED_PPART_NM", "시설팀"},
        {"TPART_CD_F", 6, "TSGEDIT_F", "ED_QPART_CD", "", 0, "PART-0", nullptr, nullptr},
        {"TPART_CD_F", 12, "TSGEDIT_F", "ED_QPART_CD", "", 1, "PART-1", nullptr, nullptr},
        {"TPART_CD_F", 47, "TFWK2046_F", "ED_RPART_CD", "전기", 0, "PART-1", nullptr, nullptr},
        {"TSHORT_CD_F", 2, "TFRM4032_F", "Ed_Item_CD", "전기", 0, "ABC", nullptr, nullptr},
        {"TSHORT_CD_F", 3, "TFRM4032_F", "ED_PITEM_CD", "", 0, "FAC", nullptr, nullptr},
        {"TTITLE_CD_F", 1, "TTITLE_MNU_F", "ED_QTITLE_CD", "작업", 0, "TIT-4", "ED_QTITLE_NM", "작업접수/처리대장"},
        {"TCUST_CD_F", 8, "TFRM4012_F", "Ed_QCust_cd", "대한", 0, "CST0002", "ED_QCUST_NM", "대한기계"},
        {"TCUST_CD_F", 9, "TFRM4012_F", "ED_PCUST_CD", "", 0, "CST0001", "ED_PCUST_NM", "한국상사"},
        {"TCUST_CD_F", 22, "TRSUIPT_F", "ED_CUST_CD", "한국", 0, "CST0001", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 slot %2").arg(c.dialog).arg(c.slot).toStdString());
        QWidget* caller = Screens::showOrCreate(QString::fromLatin1(c.caller));
        ASSERT_TRUE(caller);
        LookupDialog* d = pick(c.dialog, c.slot, QString::fromUtf8(c.search), c.row);
        EXPECT_EQ(caller->findChild<QLineEdit*>(QString::fromLatin1(c.edit))->text(), QString::fromLatin1(c.written));
        if (c.nameEdit) {
            EXPECT_EQ(caller->findChild<QLineEdit*>(QString::fromLatin1(c.nameEdit))->text(), QString::fromUtf8(c.name));
        }
        EXPECT_FALSE(d->isVisible()) << "the dialog closes";
        Screens::closeAll();
    }
}

// The title lookup's slot 0 fills the register code, which loads the row in update mode; a
// closed caller receives nothing.
TEST_F(LookupsTest, TitleCodeLoadsTheRowAndClosedCallersGetNothing) {
    auto* s = qobject_cast<RegistrationScreen*>(Screens::showOrCreate(QStringLiteral("TTITLE_MNU_F")));
    ASSERT_TRUE(s);
    s->spAPPENDClick(2);
    QTest::mouseClick(s->findChild<QWidget*>(QStringLiteral("SP_TITLE_CD")), Qt::LeftButton);
    pick("TTITLE_CD_F", 0, QStringLiteral("작업접수"), 0);
    EXPECT_EQ(s->edit("ED_TITLE_CD")->text(), "TIT-4");
    EXPECT_EQ(s->edit("ED_TIT1")->text(), QStringLiteral("담당"));
    EXPECT_TRUE(s->findChild<QPushButton*>(QStringLiteral("BtnSAVE"))->isEnabled());

    Screens::closeAll();
    QWidget* other = Screens::showOrCreate(QStringLiteral("TSGEDIT_F"));
    LookupDialog* d = pick("TPART_CD_F", 2, QString(), 0); // TFWK2032_F is not open
    EXPECT_FALSE(d->isVisible());
    EXPECT_TRUE(other->findChild<QLineEdit*>(QStringLiteral("ED_QPART_CD"))->text().isEmpty());
}

// The address lookups write a postal code and a composed address into two edits of their caller.
TEST_F(LookupsTest, AddressLookupsComposeTheAddress) {
    exec("INSERT INTO TF_POS_ZIP (ZIPCODE, SIDO, GUGUN, UBMYN, DONG, RI) VALUES ('100-011','서울','중구','','명동1가','')");
    exec("INSERT INTO TF_DORO_ZIP (ZIP_CODE, SIDO, GUGUN, UBMYN, DORO, DONG, RI)"
         " VALUES ('04524','서울','중구',NULL,'세종대로',NULL,'')");
    struct Case {
        const char* dialog;
        int slot;
        const char* caller;
        const char* zipEdit;
        const char* addrEdit;
        const char* search;
        const char* number;
        const char* zip;
        const char* address;
    } cases[] = {
        {"TZIPCODE_F", 0, "TFRM4012_F", "ED_POST_NO", "ED_LO_ADDR", "명동", "12-3", "100-011", "서울 중구  명동1가  12-3 "},
        {"TZIPCODE_F", 3, "TLOGINFIX_F", "ED_ZIP_NO", "ED_ADDR", "명동", "", "100-011", "서울 중구  명동1가   "},
        {"TDOROCODE_F", 1, "TEPM_PS_F", "ED_ZIP_NO", "ED_EPM_ADD", "세종", "110", "04524", "서울 중구  세종대로 110 ()  "},
        {"TDOROCODE_F", 2, "TLOGINFIX_F", "ED_ZIP_NO", "ED_ADDR", "없는길", "7", "", "    7 ()  "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        QWidget* caller = Screens::showOrCreate(QString::fromLatin1(c.caller));
        if (auto* s = qobject_cast<RegistrationScreen*>(caller))
            s->spAPPENDClick(1);
        auto* d = qobject_cast<AddressLookup*>(LookupDialog::open(QString::fromLatin1(c.dialog), c.slot));
        ASSERT_TRUE(d);
        d->searchEdit()->clear();
        typeText(d->searchEdit(), QString::fromUtf8(c.search));
        d->numberEdit()->setText(QString::fromUtf8(c.number));
        d->BTN_INSERTClick();
        EXPECT_EQ(caller->findChild<QLineEdit*>(QString::fromLatin1(c.zipEdit))->text(), QString::fromLatin1(c.zip));
        EXPECT_EQ(caller->findChild<QLineEdit*>(QString::fromLatin1(c.addrEdit))->text(), QString::fromUtf8(c.address));
        Screens::closeAll();
    }
    // A slot the dialog does not list writes nothing and leaves it open.
    auto* d = LookupDialog::open(QStringLiteral("TDOROCODE_F"), 3);
    d->BTN_INSERTClick();
    EXPECT_TRUE(d->isVisible());
}

// However a road-name search reads the book, it lists the rows of a full LIKE '%text%' search in
// postal-code order: texts found at the start of a name, inside it, past the indexed positions of
// a long name, with LIKE wildcards, and none.
TEST_F(LookupsTest, RoadSearchPlansListTheRowsOfAFullContainingSearch) {
    const char* rows[][2] = {
        {"04524", "세종대로"}, {"04524", "세종대로23길"}, {"04524", "새중앙로1길"},
        {"03100", "중앙로"},   {"03100", "중앙"},         {"03100", "가나다라마바사아자차카타중앙길"},
        {"01000", "A_B길"},    {"01000", "AxB길"},        {"01000", "100%길"},
        {"09999", "중앙로"},   {"02000", "테헤란로"},     {"02000", "테헤란로 중앙"},
    };
    for (const auto& r : rows)
        exec("INSERT INTO TF_DORO_ZIP (ZIP_CODE, SIDO, DORO) VALUES (?, '서울', ?)",
             {QString::fromUtf8(r[0]), QString::fromUtf8(r[1])});
    auto listed = [](const QString& sql, const QVariantList& binds) {
        QSqlQuery q = DM->newQuery();
        EXPECT_TRUE(DM->OpenQuery(q, sql, binds)) << DM->lastError().toStdString();
        QStringList out;
        while (q.next())
            out << q.value(0).toString() + u'|' + q.value(1).toString();
        return out;
    };
    const AddressBook& book = AddressBook::roadNames();
    auto* d = LookupDialog::open(QStringLiteral("TDOROCODE_F"), 0);
    for (const char* typed : {"", "중앙", "세종대로", "앙로", "중앙길", "로", "A_B", "100%", "없는길"}) {
        const QString text = QString::fromUtf8(typed);
        SCOPED_TRACE(text.toStdString());
        const QStringList full =
            listed(QStringLiteral("SELECT ZIP_CODE, DORO FROM TF_DORO_ZIP WHERE DORO LIKE ?"
                                  " ORDER BY ZIP_CODE, DORO"),
                   {QStringLiteral("%") + text + QStringLiteral("%")});
        for (AddressBook::Plan plan :
             {AddressBook::Plan::KeyOrder, AddressBook::Plan::CandidatesInKeyOrder, AddressBook::Plan::Candidates,
              AddressBook::Plan::Scan}) {
            const LookupSearch s =
                book.search({QStringLiteral("ZIP_CODE"), QStringLiteral("DORO")}, text, plan);
            EXPECT_EQ(listed(s.sql, s.binds), full) << s.sql.toStdString();
            EXPECT_FALSE(text.size() > 0 && s.sql.contains(text)) << "typed text is bound";
        }
        d->searchEdit()->setText(text);
        d->BTN_OKClick(); // "검색" runs the typed text at once
        while (d->list()->canFetchMore())
            d->list()->fetchMore();
        QStringList shown;
        for (int r = 0; r < d->list()->rowCount(); ++r)
            shown << d->list()->index(r, 0).data().toString() + u'|' +
                         d->list()->index(r, 4).data().toString();
        EXPECT_EQ(shown, full);
    }
    // The long name's match lies past the indexed suffixes: its length brings it among the candidates.
    const LookupSearch s =
        book.search({QStringLiteral("DORO")}, QStringLiteral("중앙길"), AddressBook::Plan::Candidates);
    EXPECT_TRUE(s.sql.contains(QStringLiteral("STARTING WITH")));
}

// A large book is read a page at a time; the rest arrives as the list is scrolled.
TEST_F(LookupsTest, LargeAddressListIsReadInPages) {
    {
        Transaction t;
        QSqlQuery ins = DM->newQuery();
        ins.prepare("INSERT INTO TF_DORO_ZIP (ZIP_CODE, SIDO, DORO) VALUES (?, '서울', ?)");
        for (int i = 0; i < 700; ++i) {
            ins.addBindValue(QStringLiteral("%1").arg(10000 + i));
            ins.addBindValue(QStringLiteral("중앙로%1길").arg(i));
            ASSERT_TRUE(ins.exec());
        }
        ASSERT_TRUE(t.commit());
    }
    auto* d = LookupDialog::open(QStringLiteral("TDOROCODE_F"), 0);
    // Five quick keystrokes wait for the last one and search once (a sample of the book, a
    // count of candidates and the search).
    const quint64 before = DM->statementCount();
    typeText(d->searchEdit(), QStringLiteral("중앙로1길"));
    EXPECT_TRUE(d->searchPending());
    EXPECT_EQ(DM->statementCount(), before);
    EXPECT_TRUE(TestSupport::eventsUntil([d] { return !d->searchPending(); }));
    EXPECT_LE(DM->statementCount() - before, 3u);
    EXPECT_EQ(d->list()->index(0, 4).data().toString(), QStringLiteral("중앙로1길"));
    // A pause between two words searches after each.
    d->searchEdit()->clear();
    EXPECT_TRUE(TestSupport::eventsUntil([d] { return !d->searchPending(); }));
    TestSupport::HeldReading held; // the rest of the list stays to come until it is looked at
    typeText(d->searchEdit(), QStringLiteral("중앙"));
    EXPECT_TRUE(TestSupport::eventsUntil([d] { return !d->searchPending(); }));
    QSqlQueryModel* list = d->list();
    // The whole count at once, the rows read a page at a time.
    auto* paged = qobject_cast<ListModel*>(list);
    ASSERT_TRUE(paged);
    EXPECT_EQ(list->rowCount(), 700);
    EXPECT_GT(paged->heldRows(), 20);
    EXPECT_LT(paged->heldRows(), 700);
    held.release();
    EXPECT_EQ(list->index(0, 0).data().toString(), "10000");
    d->grid()->scrollToBottom();
    while (list->canFetchMore())
        list->fetchMore();
    EXPECT_EQ(list->rowCount(), 700);
}

} // namespace
