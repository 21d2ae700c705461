// The module's lookups: every slot writes into its caller and runs its change handling.
#include "EquipTesting.h"
#include "common/registration/LookupDialog.h"
#include "equipment/EquipLookups.h"
#include "equipment/EquipPhoto.h"
#include "platform/Jpeg.h"
#include "equipment/FEM5021.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QTableView>

using namespace Qt::StringLiterals;
using namespace ScreenTesting;
using namespace EquipTesting;

namespace {

// One lookup button of one screen. The dialog writes the chosen code into edit, and the caller
// then fills follower by itself, so finding followerText there proves that the caller's change
// handling ran.
struct Slot {
    QString dialog, caller, button; // the caller's lookup button
    int slot;
    QString edit;                    // written
    QString follower, followerText;  // filled by the caller's change handling
};

// GoogleTest finds this overload by the parameter's type and uses it in failure messages; without
// it the struct would be printed as raw bytes.
void PrintTo(const Slot& s, std::ostream* os) { *os << s.dialog.toStdString() << " " << s.slot; }

// Each list holds a row named "기계" and a row "오'닐 100% 기계" coded with a 2.
const QList<Slot>& callerSlots() {
    // Built on the first call, so the list is complete whenever the instantiation below asks for
    // it. The expected texts belong to the row coded with a 2, which the test picks: its name, or
    // its 공조 or P1 where the follower shows another column.
    static const QList<Slot> s = {
        {u"TSTD_CODE_F"_s, u"TFEM5021_F"_s, u"Sp_QFEQ_CODE"_s, 3, u"ED_QFEQ_CODE"_s, u"ED_QFEQ_DV"_s,
         u"공조"_s},
        {u"TSTD_CODE_F"_s, u"TFEM5021_F"_s, u"Sp_PFEQ_CODE"_s, 4, u"ED_PFEQ_CODE"_s, u"ED_PFEQ_NM"_s,
         u"오'닐 100% 기계"_s},
        {u"TSTD_CODE_F"_s, u"TFEM5021_F"_s, u"Sp_FEQ_CODE"_s, 5, u"ED_FEQ_CODE"_s, u"ED_PART_CD"_s, u"P1"_s},
        {u"TJOB_CODE_F"_s, u"TFEM5012_F"_s, u"Sp_QJOB_CODE"_s, 1, u"Ed_QJOB_CODE"_s, u"ED_QJOB_TY"_s,
         u"오'닐 100% 기계"_s},
        {u"TJOB_CODE_F"_s, u"TFEM5012_F"_s, u"Sp_PJOB_CODE"_s, 2, u"ED_PJOB_CODE"_s, u"ED_PJOB_TY"_s,
         u"오'닐 100% 기계"_s},
        {u"TINSP_CD_F"_s, u"TFEM5013_F"_s, u"Sp_QINSP_CD"_s, 0, u"ED_QINSP_CD"_s, u"Ed_QINSP_NM"_s,
         u"오'닐 100% 기계"_s},
        {u"TINSP_CD_F"_s, u"TFEM5013_F"_s, u"Sp_PINSP_CD"_s, 1, u"ED_PINSP_CD"_s, u"ED_PINSP_NM"_s,
         u"오'닐 100% 기계"_s},
        // The drawing module's equipment specifications.
        {u"TFEQ_CODE_F"_s, u"TFDW6012_F"_s, u"SP_FEQ_CODE"_s, 0, u"ED_FEQ_CODE"_s, u"ED_FEQ_NM"_s,
         u"오'닐 100% 기계"_s},
        {u"TFEQ_CODE_F"_s, u"TFDW6012_F"_s, u"Sp_QFEQ_CODE"_s, 1, u"ED_QFEQ_CODE"_s, u"ED_QFEQ_NM"_s,
         u"오'닐 100% 기계"_s},
        {u"TFEQ_CODE_F"_s, u"TFDW6012_F"_s, u"Sp_PFEQ_CODE"_s, 2, u"ED_PFEQ_CODE"_s, u"ED_PFEQ_NM"_s,
         u"오'닐 100% 기계"_s},
    };
    return s;
}

// The four lookup tables get the same three names, so one test body with one set of searches and
// row counts fits each dialog. A dialog that reads another table would need its rows added in
// SetUp.
class Lookups : public EquipFixture, public ::testing::WithParamInterface<Slot> {
protected:
    void SetUp() override {
        EquipFixture::SetUp();
        for (const auto& [code, name] : {std::pair{u"1"_s, u"기계"_s}, std::pair{u"2"_s, u"오'닐 100% 기계"_s},
                                         std::pair{u"3"_s, u"전기"_s}}) {
            // 공조 and P1 are the same for all rows here and are what slots 3 and 5 of TSTD_CODE_F
            // expect in their followers.
            exec(u"INSERT INTO TF_EQM_STD (FEQ_CODE, FEQ_NM, FEQ_DV, PART_CD) VALUES (?, ?, '공조', 'P1')"_s,
                 {u"EQ-"_s + code, name});
            exec(u"INSERT INTO TF_JOB_TY (JOB_CODE, JOB_TY) VALUES (?, ?)"_s, {u"JOB-"_s + code, name});
            exec(u"INSERT INTO TF_INSP_DIV (INSP_CD, INSP_NM) VALUES (?, ?)"_s, {u"INSP00"_s + code, name});
            exec(u"INSERT INTO TF_DRW_STD (FEQ_CODE, FEQ_NM, FEQ_DV) VALUES (?, ?, '공조')"_s,
                 {u"FEQ-"_s + code, name});
        }
    }
    const Slot& c() const { return GetParam(); }
};

TEST_P(Lookups, WritesTheChosenCodeIntoItsCallerOnly) {
    auto* caller = qobject_cast<RegistrationScreen*>(Screens::showOrCreate(c().caller));
    ASSERT_NE(caller, nullptr);
    caller->spAPPENDClick(2);
    click(caller, c().button);
    auto* d = qobject_cast<LookupDialog*>(Screens::find(c().dialog));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->CallerSlot, c().slot);
    EXPECT_EQ(d->list()->rowCount(), 3);
    // Searched as typed: an apostrophe, a percent sign and Korean text are found as they are.
    for (const QString& typed : {u"오'닐"_s, u"100%"_s, u"기계"_s}) {
        // Cleared first, since typing adds to the text that is there. 기계 has to come last because
        // its two rows are used after the loop.
        d->searchEdit()->clear();
        typeText(d->searchEdit(), typed);
        ASSERT_GE(d->list()->rowCount(), 1) << typed.toStdString();
        EXPECT_TRUE(d->list()->index(d->list()->rowCount() - 1, 1).data().toString().contains(typed));
    }
    EXPECT_EQ(d->list()->rowCount(), 2); // "기계" is in two names
    // The second row is picked, not the first, so a dialog that ignored the current row would
    // write the wrong code.
    d->grid()->setCurrentIndex(d->list()->index(1, 0));
    // Read before the click, which hides the dialog.
    const QString code = d->list()->index(1, 0).data().toString();
    QTest::mouseClick(d->findChild<QPushButton*>(u"BTN_INSERT"_s), Qt::LeftButton);
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(input(caller, c().edit)->text(), code);
    EXPECT_EQ(input(caller, c().follower)->text(), c().followerText);

    // A caller closed meanwhile receives nothing, and nothing breaks.
    Screens::closeAll();
    // Opened directly, with no caller on the screen; inserting must neither fail nor create the
    // caller.
    d = LookupDialog::open(c().dialog, c().slot);
    ASSERT_NE(d, nullptr);
    d->BTN_INSERTClick();
    EXPECT_EQ(Screens::find(c().caller), nullptr);
}

// GoogleTest needs unique names, here such as TSTD_CODE_F_3, so a pair of dialog and slot may
// appear only once in the list.
INSTANTIATE_TEST_SUITE_P(Equipment, Lookups, ::testing::ValuesIn(callerSlots()),
                         [](const ::testing::TestParamInfo<Slot>& p) {
                             return p.param.dialog.toStdString() + "_" + std::to_string(p.param.slot);
                         });

TEST_F(EquipFixture, EquipmentLookupLoadsTheRowTheNamesAndThePhoto) {
    addEquipment(u"EQ-7"_s, u"공기조화기"_s, u"공조"_s);
    exec(u"UPDATE TF_EQM_STD SET FEQ_STD = ? WHERE FEQ_CODE = 'EQ-7'"_s, {u"풍량 300 CMH"_s});
    QImage image(8, 8, QImage::Format_RGB888);
    image.fill(Qt::red);
    exec(u"INSERT INTO TF_EQSTD_IMG (EQIMG_CD, EQIMG_NM, EQIMG) VALUES ('EQ-7', '공기조화기', ?)"_s,
         {Jpeg::encode(image)});
    auto* s = open<TFEM5021_F>();
    s->spAPPENDClick(2);
    // With a name typed in first, the empty input after the button click proves the clearing.
    ed(s, u"ED_FEQ_NM"_s)->setText(u"지워질 이름"_s);
    click(s, u"Sp_FEQ_CODE"_s); // clears the inputs before the lookup opens
    EXPECT_EQ(ed(s, u"ED_FEQ_NM"_s)->text(), QString());
    auto* d = Screens::find<TSTD_CODE_F>();
    ASSERT_NE(d, nullptr);
    typeText(d->searchEdit(), u"공기"_s);
    ASSERT_EQ(d->list()->rowCount(), 1);
    // No row is set as current here: the search has left one row, and the insert takes it.
    d->BTN_INSERTClick();
    EXPECT_EQ(ed(s, u"ED_FEQ_CODE"_s)->text(), u"EQ-7"_s);
    EXPECT_EQ(ed(s, u"ED_FEQ_NM"_s)->text(), u"공기조화기"_s);
    EXPECT_EQ(s->memo()->toPlainText(), u"풍량 300 CMH"_s);
    EXPECT_EQ(child<QLabel>(s, u"ST_PART_NM"_s)->text(), u"시설팀"_s);
    EXPECT_FALSE(s->photo()->picture().isNull());

    // The department lookup fills the department and its name.
    addPart(u"P2"_s, u"전기팀"_s);
    // P2 was added after the screen opened and must still be found, so the lookup has to read the
    // departments later than that.
    click(s, u"Sp_Part_cd"_s);
    auto* parts = qobject_cast<LookupDialog*>(Screens::find(u"TPART_CD_F"_s));
    ASSERT_NE(parts, nullptr);
    EXPECT_EQ(parts->CallerSlot, 11);
    typeText(parts->searchEdit(), u"전기"_s);
    parts->BTN_INSERTClick();
    EXPECT_EQ(ed(s, u"ED_PART_CD"_s)->text(), u"P2"_s);
    // The label showed 시설팀 before, so this is the name of the new department and not a leftover.
    EXPECT_EQ(child<QLabel>(s, u"ST_PART_NM"_s)->text(), u"전기팀"_s);
}

} // namespace
