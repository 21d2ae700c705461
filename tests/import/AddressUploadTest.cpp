#include "UploadFixture.h"
#include "import/AddressUploads.h"
#include "import/EquipmentUploads.h"
#include "support/ServerFixture.h"

#include <QLabel>
#include <QSqlQuery>
#include <QTimer>
#include <QToolButton>

#include <chrono>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

class AddressUpload : public UploadFixture {
protected:
    // Every statement handed beside the window waits until the window has let its events run, as
    // on a busy machine, for the guard's life.
    struct SlowStatements {
        SlowStatements() {
            TDM::gateCallsForTests([](const std::atomic<int>& pumped) {
                while (pumped < 2)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
            });
        }
        ~SlowStatements() { TDM::gateCallsForTests({}); }
    };
    QStringList roads() {
        QSqlQuery q = DM->newQuery();
        DM->OpenQuery(q, u"SELECT ZIP_CODE || ':' || DORO FROM TF_DORO_ZIP ORDER BY ZIP_CODE, DORO"_s);
        QStringList out;
        while (q.next())
            out << q.value(0).toString();
        return out;
    }
};

// Both books in both formats: every titled column reaches its column, a row without its second
// cell is skipped without a box, the postal code keeps its leading zero.
TEST_F(AddressUpload, BothBooksStoreTheirSheets) {
    for (const QString& suffix : {u".xlsx"_s, u".xls"_s}) {
        SCOPED_TRACE(suffix.toStdString());
        exec(u"DELETE FROM TF_POS_ZIP"_s);
        exec(u"DELETE FROM TF_DORO_ZIP"_s);

        auto* lots = open<TPosZip_F>();
        EXPECT_EQ(lots->rows()->title(0), u"우편변호"_s);
        auto* count = lots->findChild<QLabel*>(u"St_Count"_s);
        EXPECT_FALSE(count->isVisible());
        ASSERT_TRUE(lots->findChild<QToolButton*>(u"AdvToolButton1"_s));
        ASSERT_TRUE(lots->ImportSheetToGrid(book(
            u"pos"_s + suffix,
            {{u"100-011"_s, u"서울"_s, u"중구"_s, none, u"명동1가"_s, none, u"t"_s, u"o"_s, u"관광 '특구'"_s},
             {u"100-012"_s, none, none, none, u"명동2가"_s}})));
        EXPECT_EQ(lots->rows()->title(1), u"시도    "_s);
        EXPECT_TRUE(count->isVisible());
        EXPECT_EQ(count->text(), u"총 2 건입니다."_s);
        dialogs().clear();
        ASSERT_TRUE(lots->EpmpsClick()) << dialogs().texts().join(u'|').toStdString();
        EXPECT_EQ(dialogs().texts().last(), u"전국 우편번호 저장이 완료되었습니다.!!! "_s) << dialogs().texts().join(u'|').toStdString();
        EXPECT_EQ(rowCount(u"SELECT * FROM TF_POS_ZIP"_s), 1);
        EXPECT_EQ(scalar(u"SELECT DONG || '|' || ETC_USE || '|' || CHN_ID FROM TF_POS_ZIP"_s).toString(),
                  u"명동1가|관광 '특구'|OPER1"_s);
        Screens::closeAll();

        auto* road = open<TDoroMnu_F>();
        ASSERT_TRUE(road->ImportSheetToGrid(book(
            u"doro"_s + suffix, {{u"04524"_s, u"서울특별시"_s, u"중구"_s, none, u"세종대로"_s, u"태평로1가"_s, none, u"t"_s,
                                 u"o"_s, u"비고"_s}})));
        ASSERT_TRUE(road->SaveGridRows()) << dialogs().texts().join(u'|').toStdString();
        EXPECT_EQ(scalar(u"SELECT ZIP_CODE || '|' || DORO || '|' || DONG || '|' || ETC_USE FROM TF_DORO_ZIP"_s).toString(),
                  u"04524|세종대로|태평로1가|비고"_s);
        Screens::closeAll();
    }
}

// Saving onto a stored edition asks: Yes replaces it, No adds to it, Cancel writes nothing; a
// replacement the database refuses keeps the old edition whole.
TEST_F(AddressUpload, ANewEditionReplacesOrAddsToTheStoredOne) {
    exec(u"INSERT INTO TF_DORO_ZIP (ZIP_CODE, SIDO, DORO) VALUES ('01000', '서울', '옛길')"_s);
    exec(u"INSERT INTO TF_DORO_ZIP (ZIP_CODE, SIDO, DORO) VALUES ('01001', '서울', '옛길2')"_s);
    const QStringList old{u"01000:옛길"_s, u"01001:옛길2"_s};
    auto* s = open<TDoroMnu_F>();
    const QString edition =
        book(u"new.xlsx"_s, {{u"02000"_s, u"부산"_s, none, none, u"새길"_s}, {u"02001"_s, u"부산"_s, none, none, u"새길2"_s}});

    struct Case {
        int answer;
        bool saved;
        QStringList after;
    } cases[] = {
        {Dialogs::Cancel, false, old},
        {Dialogs::No, true, old + QStringList{u"02000:새길"_s, u"02001:새길2"_s}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(s->ImportSheetToGrid(edition));
        dialogs().clear();
        answer({Dialogs::Yes, c.answer});
        EXPECT_EQ(s->SaveGridRows(), c.saved);
        ASSERT_GE(dialogs().messages().size(), 2) << dialogs().texts().join(u'|').toStdString();
        const Dialogs::Box ask = dialogs().messages().at(1);
        EXPECT_TRUE(ask.text.startsWith(u"전국 도로명 주소 테이블에 이미 자료 2건이 저장되어 있습니다."_s))
            << ask.text.toStdString();
        EXPECT_EQ(ask.buttons, Dialogs::Yes | Dialogs::No | Dialogs::Cancel);
        EXPECT_EQ(roads(), c.after);
    }

    // A replacement whose last row the database refuses.
    exec(u"CREATE EXCEPTION E_NO_ROAD 'refused'"_s);
    exec(u"CREATE TRIGGER T_NO_ROAD FOR TF_DORO_ZIP BEFORE INSERT AS BEGIN IF (NEW.DORO = '끝길') THEN EXCEPTION E_NO_ROAD; END"_s);
    const QStringList before = roads();
    ASSERT_TRUE(s->ImportSheetToGrid(
        book(u"bad.xlsx"_s, {{u"03000"_s, u"대구"_s, none, none, u"첫길"_s}, {u"03001"_s, u"대구"_s, none, none, u"끝길"_s}})));
    answer({Dialogs::Yes, Dialogs::Yes});
    EXPECT_FALSE(s->SaveGridRows());
    EXPECT_EQ(roads(), before);
    exec(u"DROP TRIGGER T_NO_ROAD"_s);
    answer({Dialogs::Yes, Dialogs::Yes});
    ASSERT_TRUE(s->SaveGridRows()) << dialogs().texts().join(u'|').toStdString();
    EXPECT_EQ(roads(), (QStringList{u"03000:첫길"_s, u"03001:끝길"_s}));
}

// 삭제 copies the rows into a workbook laid out as the member's sheet, empties the table, and
// the same uploader loads the copy back. 삭제 is pressed at once after opening, on a machine where
// every statement is slow enough for the probe of the first show to fall in its middle: the probe
// waits for it and finds the table.
TEST_F(AddressUpload, DeleteKeepsACopyThatLoadsBack) {
    for (int i = 0; i < 3; ++i)
        exec(u"INSERT INTO TF_DORO_ZIP (ZIP_CODE, SIDO, GUGUN, DORO, ETC_USE) VALUES (?, '서울', '중구', ?, ?)"_s,
             {u"0452%1"_s.arg(i), u"세종대로%1길"_s.arg(i), i == 1 ? QVariant(u"'비고'"_s) : QVariant()});
    const QStringList stored = roads();
    auto* s = open<TDoroMnu_F>();
    dialogs().clear();
    {
        const SlowStatements slow;
        s->BtnDllClick();
    }
    EXPECT_EQ(rowCount(u"SELECT * FROM TF_DORO_ZIP"_s), 0);
    const auto boxes = dialogs().messages();
    ASSERT_EQ(boxes.size(), 2) << dialogs().texts().join(u'|').toStdString();
    EXPECT_TRUE(boxes[0].text.startsWith(u"전국 도로명주소 테이블(TF_DORO_ZIP)에 저장된 자료 3건을 모두 삭제합니다."_s))
        << boxes[0].text.toStdString();
    EXPECT_EQ(boxes[0].defaultButton, Dialogs::No);
    EXPECT_TRUE(boxes[1].text.startsWith(u"전국 도로명주소 테이블이 생성되었습니다.!!!"_s)) << boxes[1].text.toStdString();

    const QString copy = boxes[1].text.section(u'\n', -1);
    ASSERT_TRUE(QFile::exists(copy)) << copy.toStdString();
    ASSERT_TRUE(s->ImportSheetToGrid(copy));
    EXPECT_EQ(s->rows()->dataRows(), 3);
    ASSERT_TRUE(s->SaveGridRows()) << dialogs().texts().join(u'|').toStdString();
    EXPECT_EQ(roads(), stored);
    EXPECT_EQ(scalar(u"SELECT ETC_USE FROM TF_DORO_ZIP WHERE ZIP_CODE = '04521'"_s).toString(), u"'비고'"_s);
    probed(s);
    EXPECT_FALSE(dialogs().texts().contains(u"전국 도로명 주소 테이블 생성도중 에러발생!!!"_s))
        << dialogs().texts().join(u'|').toStdString();

    // The hidden table button does the same; No to its question changes nothing.
    answer({Dialogs::No});
    s->findChild<QToolButton*>(u"Doro_Table"_s)->click();
    EXPECT_EQ(rowCount(u"SELECT * FROM TF_DORO_ZIP"_s), 3);
}

// An uploader opened while another uploader saves: its probe waits for the save and finds its
// table; a probe whose read fails while its table is there (the program ending) shows no box.
TEST_F(AddressUpload, AProbeIsNeverTakenForAMissingTableWhenItsReadCannotRun) {
    auto* lots = open<TPosZip_F>();
    ASSERT_TRUE(lots->ImportSheetToGrid(book(u"pos.xlsx"_s, {{u"100-011"_s, u"서울"_s, u"중구"_s, none, u"명동1가"_s}})));
    dialogs().clear();
    // Opened by the first event that runs in the save (its progress being shown).
    TDoroMnu_F* road = nullptr;
    QTimer::singleShot(0, [&] { road = open<TDoroMnu_F>(); });
    {
        const SlowStatements slow;
        ASSERT_TRUE(lots->EpmpsClick()) << dialogs().texts().join(u'|').toStdString();
    }
    ASSERT_TRUE(road);
    probed(road);
    EXPECT_EQ(dialogs().texts(), (QStringList{u"데이타를 저장 하시겠습니까?"_s, u"전국 우편번호 저장이 완료되었습니다.!!! "_s}))
        << dialogs().texts().join(u'|').toStdString();

    dialogs().clear();
    DM->shutDown(); // no statement runs any more
    EXPECT_TRUE(road->FormShow());
    EXPECT_TRUE(dialogs().texts().isEmpty()) << dialogs().texts().join(u'|').toStdString();
}

// A missing table: 삭제 asks the member's question and creates it; an opened member whose table
// is missing says so.
TEST_F(AddressUpload, DeleteCreatesAMissingTable) {
    exec(u"DROP TABLE TF_EQM_STD"_s);
    auto* s = open<TEqmStd_F>();
    probed(s);
    EXPECT_TRUE(dialogs().texts().contains(u"장비 제원정보 테이블 생성도중 에러발생!!!"_s)) << dialogs().texts().join(u'|').toStdString();
    dialogs().clear();
    s->BtnDllClick();
    EXPECT_TRUE(DM->tableExists(u"TF_EQM_STD"_s));
    EXPECT_EQ(dialogs().texts(), (QStringList{u"장비 제원정보 테이블이 없습니다.!!! 생성할까요? "_s,
                                              u"장비 제원정보 테이블이 생성되었습니다.!!!"_s})) << dialogs().texts().join(u'|').toStdString();
}

// A second station on the server holding a row of the book: 삭제 removes nothing, keeps no copy
// and says the table is in use instead of announcing it created.
class AddressUploadOnServer : public ServerFixture {
protected:
    AddressUploadOnServer() : ServerFixture(u"recreate"_s) {}
};

TEST_F(AddressUploadOnServer, DeleteOfATableHeldByAnotherStationIsReported) {
    exec(u"INSERT INTO TF_DORO_ZIP (ZIP_CODE, SIDO, DORO) VALUES ('04524', '서울', '세종대로')"_s);
    exec(u"INSERT INTO TF_DORO_ZIP (ZIP_CODE, SIDO, DORO) VALUES ('04525', '서울', '을지로')"_s);
    QSqlDatabase station = other();
    ASSERT_TRUE(station.transaction());
    QSqlQuery held(station);
    ASSERT_TRUE(held.exec(u"UPDATE TF_DORO_ZIP SET ETC_USE = '수정중' WHERE ZIP_CODE = '04525'"_s));

    auto* s = qobject_cast<UploaderScreen*>(Screens::showOrCreate(u"TDoroMnu_F"_s));
    ASSERT_TRUE(s);
    dialogs().clear();
    s->BtnDllClick();
    station.rollback();
    EXPECT_EQ(rowCount(u"SELECT * FROM TF_DORO_ZIP"_s), 2);
    EXPECT_TRUE(QDir(programDir() + u"/ZkExcel"_s).entryList({u"*.xlsx"_s}, QDir::Files).isEmpty())
        << "the copy of rows that stayed is not kept";
    const QStringList texts = dialogs().texts();
    ASSERT_EQ(texts.size(), 2) << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts[1].startsWith(u"전국 도로명주소 테이블을 사용중이어서 삭제할 수 없습니다.!!!"_s))
        << texts[1].toStdString();
    EXPECT_FALSE(texts[1].contains(u"생성되었습니다"_s));
}

} // namespace
