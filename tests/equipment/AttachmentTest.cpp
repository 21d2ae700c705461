// The A/S attachment store: files kept whole under the job's code, one code rule on its three
// tabs, exact supplier and code filters, the query's Excel list and the printed list.
#include "EquipTesting.h"
#include "common/base/MaskEdit.h"
#include "common/OtherStation.h"
#include "equipment/AsFiles.h"
#include "masterdata/DocDateLookup.h"
#include "platform/Excel.h"
#include "platform/Paths.h"
#include "support/Hostile.h"
#include "support/ServerFixture.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QTableView>
#include <QTableWidget>
#include "common/base/ShownList.h"
#include <QTimer>

#include <sys/stat.h>

using namespace Qt::StringLiterals;
using namespace ScreenTesting;

namespace {

const QString AddSupplier = u"INSERT INTO TF_CUSTOM (CUST_CD, CUST_NM) VALUES (?, ?)"_s;

class Attachments : public EquipFixture {
protected:
    void SetUp() override {
        EquipFixture::SetUp();
        exec(AddSupplier, {u"CST0012"_s, u"한빛설비"_s});
        exec(AddSupplier, {u"CST0001"_s, u"가람공조"_s});
        exec(AddSupplier, {u"CST00011"_s, u"나래전기"_s});
        QDir(programDir()).mkpath(u"src"_s);
    }
    QString source(const QString& name, const QByteArray& bytes = "data") {
        return write(u"src/"_s + name, bytes);
    }
    void store(TF5025_FILE& s, const QString& path) {
        dialogs().fileAnswers.enqueue(path);
        dialogs().answers.enqueue(Dialogs::Yes);
        s.Btn_SaveClick();
    }
    void addRow(const QString& code, int seq, const QString& name, const QString& date, const QString& supplier) {
        exec(u"INSERT INTO TF_ASDET_ITM_FILE (ASDET_CD, ITEM_SEQ, ITEM_FILE_NAME, IN_USER, IN_DATE, CUST_CD) "
             "VALUES (?, ?, ?, 'OPER1', ?, ?)"_s,
             {code, seq, name, date, supplier});
    }
    QStringList stored(const QString& code) {
        QStringList out;
        QSqlQuery q = DM->newQuery();
        DM->OpenQuery(q, u"SELECT ITEM_SEQ, ITEM_FILE_NAME FROM TF_ASDET_ITM_FILE WHERE ASDET_CD = ? ORDER BY ITEM_SEQ"_s,
                      {code});
        while (q.next())
            out << q.value(0).toString() + u" "_s + q.value(1).toString();
        return out;
    }
};

TEST_F(Attachments, OneCodeRuleOnAllThreeTabs) {
    TF5025_FILE s;
    for (int tab = 0; tab < 3; ++tab) {
        s.dateEdit(tab)->setMaskText(u"2024-03-05"_s);
        s.masterEdit(tab)->setText(u"CST0012"_s);
        EXPECT_EQ(s.codeEdit(tab)->text(), u"E2403052"_s) << tab;
        EXPECT_EQ(s.masterName(tab)->text(), u"한빛설비"_s) << tab;
    }
}

TEST_F(Attachments, StoredUnderTheJobsCodeWithRisingNumbers) {
    TF5025_FILE s;
    s.dateEdit(0)->setMaskText(u"2024-03-06"_s);
    s.codeEdit(0)->setText(u"E2403067"_s); // as the detail log opens it
    const QString plan = source(u"plan.pdf"_s, "%PDF plan");
    for (int i = 0; i < 3; ++i)
        store(s, plan);
    EXPECT_EQ(stored(u"E2403067"_s), (QStringList{u"1 plan.pdf"_s, u"2 plan_1.pdf"_s, u"3 plan_2.pdf"_s}));
    dialogs().answers.enqueue(Dialogs::Yes);
    s.DeleteStoredFile(1);
    store(s, plan);
    EXPECT_EQ(stored(u"E2403067"_s), (QStringList{u"1 plan.pdf"_s, u"3 plan_2.pdf"_s, u"4 plan_1.pdf"_s}));
    EXPECT_EQ(scalar(u"SELECT IN_DATE || '|' || IN_USER FROM TF_ASDET_ITM_FILE WHERE ITEM_SEQ = 4"_s).toString(),
              u"2024-03-06|OPER1"_s);
    // Opened as a document from its own folder below FileFold.
    s.OpenStoredFile(0);
    s.Timer1Timer();
    ASSERT_FALSE(shell().calls.isEmpty());
    EXPECT_EQ(shell().calls.last().target, Paths::fileDir() + u"/E2403067/plan.pdf"_s);
    EXPECT_EQ(fileBytes(shell().calls.last().target), QByteArray("%PDF plan"));
}

TEST_F(Attachments, ALargeFileComesBackByteForByte) {
    QByteArray big(3 * 1024 * 1024, Qt::Uninitialized);
    for (qsizetype i = 0; i < big.size(); ++i)
        big[i] = char((i * 7919) >> 3);
    TF5025_FILE s;
    s.codeEdit(0)->setText(u"E2403067"_s);
    dialogs().clear();
    store(s, source(u"big.bin"_s, big));
    EXPECT_TRUE(dialogs().texts().value(0).contains(u"최대용량 [800 KB]"_s)); // warned, stored all the same
    ASSERT_EQ(s.fileList()->rowCount(), 1) << dialogs().texts().join(u'|').toStdString();
    s.OpenStoredFile(0);
    EXPECT_EQ(fileBytes(s.openedPath()), big);
}

// A pipe or a device picked as the file is refused unread, never waited on or read without end
// (run in a child process, so that a fault hangs the child only); nothing is stored.
TEST_F(Attachments, APipeOrADeviceIsRefusedUnread) {
    if (Hostile::ranInChild(120000))
        return;
    const QString pipe = programDir() + u"/plan.pdf"_s;
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    for (const QString& path : {pipe, u"/dev/zero"_s}) {
        const DocStore::StoreResult r =
            DocStore::StoreFile(attachmentStoreProfile(), u"E2403067"_s, path, u"OPER1"_s, u"2024-03-06"_s, u"CST0012"_s);
        EXPECT_FALSE(r.ok) << path.toStdString();
        EXPECT_EQ(r.error, u"파일을 읽을 수 없습니다: "_s + path);
    }
    EXPECT_EQ(rowCount(u"SELECT * FROM TF_ASDET_ITM_FILE"_s), 0);
}

TEST_F(Attachments, QueryAndPrintFilterExactlyAndSort) {
    addRow(u"E2403051"_s, 1, u"a.txt"_s, u"2024-03-05"_s, u"CST0001"_s);
    addRow(u"E2403061"_s, 1, u"b.txt"_s, u"2024-03-06"_s, u"CST00011"_s);
    addRow(u"E2403052"_s, 1, u"c.txt"_s, u"2024-03-05"_s, u"CST0012"_s);
    addRow(u"E2403059"_s, 1, u"lost.txt"_s, u"2024-03-05"_s, u"CST9999"_s); // no such supplier
    TF5025_FILE s;
    struct Case {
        QString supplier;
        int item, dir;
        QStringList files;
    };
    const Case cases[] = {
        {{}, 0, 0, {u"a.txt"_s, u"b.txt"_s, u"c.txt"_s}},
        {{}, 1, 1, {u"b.txt"_s, u"c.txt"_s, u"a.txt"_s}},
        {u"CST0001"_s, 0, 0, {u"a.txt"_s}},
    };
    for (const Case& c : cases) {
        s.masterEdit(1)->setText(c.supplier); // the supplier alone: the code the rule made is cleared
        s.codeEdit(1)->clear();
        setRadio(&s, u"Rg_SortItem"_s, c.item);
        setRadio(&s, u"Rg_SortType"_s, c.dir);
        s.btnOkClick();
        QStringList files;
        const QAbstractItemModel* grid = s.queryGrid()->model();
        for (int r = 0; r < grid->rowCount(); ++r)
            files << grid->index(r, 3).data().toString();
        EXPECT_EQ(files, c.files) << c.supplier.toStdString();
    }
    EXPECT_EQ(s.queryGrid()->model()->index(0, 2).data().toString(), u"CST0001"_s); // the supplier's code
    EXPECT_EQ(s.queryGrid()->model()->headerData(0, Qt::Horizontal).toString(), u"AS일자"_s);

    s.dateEdit(1)->setMaskText(u"2024-03-05"_s);
    QString path;
    s.Btn_ExcelClick(&path);
    Excel::SheetData sheet;
    ASSERT_TRUE(Excel::readSheet(path, &sheet));
    EXPECT_EQ(sheet.text(2, 1), u"  첨부파일 조회"_s);
    EXPECT_EQ(sheet.text(3, 1), u"2024년 03월 05일"_s);
    EXPECT_EQ(sheet.text(4, 1), u"업체명 : 가람공조"_s);
    EXPECT_EQ(sheet.text(5, 3), u"업체코드"_s);
    EXPECT_EQ(sheet.text(6, 4), u"a.txt"_s);

    // The print by the print tab's own sort, its supplier exactly.
    s.masterEdit(2)->setText(u"CST0012"_s);
    s.codeEdit(2)->clear();
    const QString pdf = programDir() + u"/files.pdf"_s;
    ASSERT_TRUE(s.BtnPRINTClick(ListOutputMode::Pdf, pdf));
    const QString words = pdfWords(pdf);
    EXPECT_TRUE(words.contains(u"첨부파일정보등록LIST"_s));
    EXPECT_TRUE(words.contains(u"업체코드:CST0012"_s));
    EXPECT_TRUE(words.contains(u"E2403052"_s));
    EXPECT_FALSE(words.contains(u"a.txt"_s));
    s.masterEdit(2)->clear();
    s.codeEdit(2)->clear();
    setRadio(&s, u"SORT_PITEM"_s, 1);
    setRadio(&s, u"SORT_PTYPE"_s, 1);
    ASSERT_TRUE(s.BtnPRINTClick(ListOutputMode::Pdf, pdf));
    const QString all = pdfWords(pdf);
    EXPECT_LT(all.indexOf(u"E2403061"_s), all.indexOf(u"E2403051"_s));
    EXPECT_FALSE(all.contains(u"lost.txt"_s));
}

// A store under no code says so in the store's failure box and keeps nothing; a cancelled file
// dialog ends there, asking nothing.
TEST_F(Attachments, NoCodeStoresNothingAndACancelAsksNothing) {
    TF5025_FILE s;
    s.codeEdit(0)->clear();
    const QString plan = source(u"plan.pdf"_s, "%PDF plan");
    dialogs().clear();
    store(s, plan);
    EXPECT_EQ(dialogs().texts(), (QStringList{u"선택하신 파일을 저장하시겠습니까?"_s,
                                              u"첨부코드를 지정후 작업하시요...\rwhile trying to load "_s}));
    EXPECT_EQ(rowCount(u"SELECT * FROM TF_ASDET_ITM_FILE"_s), 0);
    EXPECT_EQ(s.fileList()->rowCount(), 0);

    s.codeEdit(0)->setText(u"E2403067"_s);
    dialogs().clear();
    dialogs().fileAnswers.enqueue(QString());
    s.Btn_SaveClick();
    EXPECT_TRUE(dialogs().texts().isEmpty()) << dialogs().texts().join(u'|').toStdString();
    EXPECT_EQ(rowCount(u"SELECT * FROM TF_ASDET_ITM_FILE"_s), 0);
}

// Rows whose stored names reduce to one safe file name (written by another program, with folders
// or a drive in them) each open as a copy of their own: the row stored under that very name keeps
// it, the others add their number.
TEST_F(Attachments, RowsWhoseNamesReduceToOneOpenAsCopiesOfTheirOwn) {
    const QString code = u"E2403052"_s;
    const QList<std::tuple<int, QString, QByteArray, QString>> rows = {
        {1, u"C:/temp/보고서.txt"_s, "first", u"보고서_1.txt"_s},
        {2, u"보고서.txt"_s, "second", u"보고서.txt"_s},
        {3, u"sub\\보고서.txt"_s, "third", u"보고서_3.txt"_s},
    };
    for (const auto& [seq, name, bytes, copy] : rows)
        exec(u"INSERT INTO TF_ASDET_ITM_FILE (ASDET_CD, ITEM_SEQ, ITEM_FILE_NAME, ITEM_FILE_REAL, IN_DATE, "
             u"CUST_CD) "
             "VALUES (?, ?, ?, ?, '2024-03-05', 'CST0012')"_s,
             {code, seq, name, bytes});
    TF5025_FILE s;
    s.codeEdit(0)->setText(code);
    ASSERT_EQ(s.fileList()->rowCount(), 3);
    for (int r = 0; r < 3; ++r) {
        s.OpenStoredFile(r);
        const int seq = s.fileList()->item(r, 3)->text().toInt();
        for (const auto& [n, name, bytes, copy] : rows)
            if (n == seq) {
                EXPECT_EQ(s.openedPath(), Paths::fileDir() + u"/"_s + code + u"/"_s + copy) << seq;
                EXPECT_EQ(fileBytes(s.openedPath()), bytes) << seq;
            }
    }
    // Every copy is still its own row's after all three were opened.
    for (const auto& [n, name, bytes, copy] : rows)
        EXPECT_EQ(fileBytes(Paths::fileDir() + u"/"_s + code + u"/"_s + copy), bytes) << n;
}

// The date lookup's three slots, each through its caller's button: "입력" writes the chosen
// group's date, supplier and code into that tab (the supplier's name follows), and on the input
// tab the code's files are listed.
class AttachmentDateLookup : public Attachments, public ::testing::WithParamInterface<int> {};

TEST_P(AttachmentDateLookup, WritesTheChosenGroupIntoItsTab) {
    const int tab = GetParam();
    addRow(u"E2403052"_s, 1, u"a.txt"_s, u"2024-03-05"_s, u"CST0012"_s);
    addRow(u"E24030611"_s, 1, u"b.txt"_s, u"2024-03-06"_s, u"CST00011"_s);
    auto* s = qobject_cast<TF5025_FILE*>(Screens::showOrCreate(u"TF5025_FILE"_s));
    ASSERT_NE(s, nullptr);
    static const char* const buttons[3] = {"SP_IN_DATE", "SP_QIN_DATE", "SP_PIN_DATE"};
    click(s, QString::fromLatin1(buttons[tab]));
    auto* d = qobject_cast<DocDateLookup*>(Screens::find(u"TASD_DATE_F"_s));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->CallerSlot, tab);
    d->searchEdit()->setText(QString());
    EXPECT_EQ(d->list()->rowCount(), 2);
    d->searchEdit()->setText(u"나래"_s);
    ASSERT_EQ(d->list()->rowCount(), 1);
    d->grid()->setCurrentIndex(d->list()->index(0, 0));
    QTest::mouseClick(d->findChild<QPushButton*>(u"BTN_INSERT"_s), Qt::LeftButton);
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(s->dateEdit(tab)->maskText(), u"2024-03-06"_s);
    EXPECT_EQ(s->masterEdit(tab)->text(), u"CST00011"_s);
    EXPECT_EQ(s->masterName(tab)->text(), u"나래전기"_s);
    EXPECT_EQ(s->codeEdit(tab)->text(), u"E24030611"_s);
    if (tab == 0) {
        ASSERT_EQ(s->fileList()->rowCount(), 1);
        EXPECT_EQ(s->fileList()->item(0, 2)->text(), u"b.txt"_s);
    }
    Screens::closeAll();
}

INSTANTIATE_TEST_SUITE_P(Slots, AttachmentDateLookup, ::testing::Values(0, 1, 2));

class AttachmentsOnServer : public ServerFixture {
protected:
    AttachmentsOnServer() : ServerFixture(u"attach"_s) {}
};

// Two workstations adding to one code at once each get a number of their own.
TEST_F(AttachmentsOnServer, TwoStationsGetDistinctNumbers) {
    exec(AddSupplier, {u"CST0012"_s, u"한빛설비"_s});
    QDir(programDir()).mkpath(u"src"_s);
    const QString path = programDir() + u"/src/plan.pdf"_s;
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("plan");
    f.close();
    {
        OtherStation other(u"INSERT INTO TF_ASDET_ITM_FILE (ASDET_CD, ITEM_SEQ, ITEM_FILE_NAME, CUST_CD) "
                           "VALUES ('E2403067', 1, 'other.pdf', 'CST0012')"_s,
                           {});
        other.begun();
        const DocStore::StoreResult r =
            DocStore::StoreFile(attachmentStoreProfile(), u"E2403067"_s, path, u"OPER1"_s, u"2024-03-06"_s, u"CST0012"_s);
        EXPECT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_EQ(r.seq, 2);
        EXPECT_EQ(other.finish(), QString());
    }
    EXPECT_EQ(rowCount(u"SELECT * FROM TF_ASDET_ITM_FILE WHERE ASDET_CD = 'E2403067'"_s), 2);
}

} // namespace
