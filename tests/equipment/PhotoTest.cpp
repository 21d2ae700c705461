// The equipment photo: one JPEG per code, kept byte for byte, shown for exactly the typed code.
#include "EquipTesting.h"
#include "equipment/EquipPhoto.h"
#include "equipment/FEM5021.h"
#include "platform/Jpeg.h"

#include <QFile>
#include <QImage>

using namespace Qt::StringLiterals;
using namespace ScreenTesting;
using namespace EquipTesting;

namespace {

// The confirmation is compared as a whole string, so a changed wording fails the tests as well as
// a missing or repeated box.
const QString Question = u"선택하신 파일을 저장하시겠습니까?"_s;

// The helpers drive the screen through its own edits and buttons, while stored() and photos() read
// the table directly. What the screen shows and what the database holds are therefore checked
// independently of each other.
class Photos : public EquipFixture {
protected:
    QByteArray stored(const QString& code) {
        return scalar(u"SELECT EQIMG FROM TF_EQSTD_IMG WHERE EQIMG_CD = ?"_s, {code}).toByteArray();
    }
    // Counts the whole table rather than one code, so a row written under a wrong code is noticed
    // too.
    int photos() { return rowCount(u"SELECT * FROM TF_EQSTD_IMG"_s); }
    // Chooses the files in the open dialog of "그림넣기".
    void storeFiles(TFEM5021_F* s, const QStringList& files) {
        // The answer is queued before the click, because the open dialog asks for it while the
        // click is being handled. Several files form one answer, joined by line feeds.
        dialogs().fileAnswers << files.join(u'\n');
        click(s, u"ImageBtn"_s);
    }
    TFEM5021_F* openAt(const QString& code, const QString& name) {
        auto* s = open<TFEM5021_F>();
        s->spAPPENDClick(2);
        // Typing the code is also what makes the screen look for a stored photo; later tests
        // change this edit alone and expect the picture to follow.
        ed(s, u"ED_FEQ_CODE"_s)->setText(code);
        ed(s, u"ED_FEQ_NM"_s)->setText(name);
        return s;
    }
    // One pixel in the middle is enough for the single-coloured test pictures. On a null image
    // pixelColor() gives an invalid colour whose parts are 0, so a missing picture fails the ">
    // 200" checks.
    static QColor centre(const QImage& image) { return image.pixelColor(image.width() / 2, image.height() / 2); }
};

TEST_F(Photos, FirstStoreAppendsASecondReplacesAndKeepsTheFirstStamps) {
    addEquipment(u"EQ-01"_s, u"펌프"_s);
    TFEM5021_F* s = openAt(u"EQ-01"_s, u"펌프"_s);
    const QString red = jpeg(u"red.jpg"_s, Qt::red);
    storeFiles(s, {red});
    // No answer was queued, yet the photo gets stored: a question without a queued answer counts
    // as Yes.
    ASSERT_EQ(dialogs().texts(), QStringList{Question});
    EXPECT_EQ(photos(), 1);
    EXPECT_EQ(stored(u"EQ-01"_s), fileBytes(red)); // byte for byte
    EXPECT_EQ(scalar(u"SELECT EQIMG_NM FROM TF_EQSTD_IMG"_s).toString(), u"펌프"_s);
    EXPECT_EQ(scalar(u"SELECT IN_USER FROM TF_EQSTD_IMG"_s).toString(), u"OPER1"_s);
    const QString firstDate = scalar(u"SELECT IN_DATE FROM TF_EQSTD_IMG"_s).toString();
    EXPECT_FALSE(firstDate.isEmpty());
    EXPECT_TRUE(s->photo()->hasPhoto());
    // A threshold instead of an exact colour, since JPEG is lossy and a pure 255 may come back
    // slightly changed.
    EXPECT_GT(centre(s->photo()->picture()).red(), 200);

    // Another operator stores a second file: the picture is replaced, the first stamps stay.
    Session::writeOperatorId(u"OPER2"_s);
    // A date far in the past makes the check below certain: a stamp written anew by the second
    // store could not equal it, however quickly the test runs.
    exec(u"UPDATE TF_EQSTD_IMG SET IN_DATE = '2020-01-01 00:00:00'"_s);
    const QString blue = jpeg(u"blue.jpg"_s, Qt::blue);
    dialogs().answers << Dialogs::No << Dialogs::Yes; // the first file declined, the second taken
    storeFiles(s, {red, blue});
    // One question from the first store and two from this one, as the recorded boxes were not
    // cleared in between.
    EXPECT_EQ(dialogs().texts(), (QStringList{Question, Question, Question}));
    EXPECT_EQ(photos(), 1);
    EXPECT_EQ(stored(u"EQ-01"_s), fileBytes(blue));
    // The session now belongs to OPER2, so OPER1 here shows that replacing the picture left the
    // first operator in place.
    EXPECT_EQ(scalar(u"SELECT IN_USER FROM TF_EQSTD_IMG"_s).toString(), u"OPER1"_s);
    EXPECT_EQ(scalar(u"SELECT IN_DATE FROM TF_EQSTD_IMG"_s).toString(), u"2020-01-01 00:00:00"_s);
    EXPECT_GT(centre(s->photo()->picture()).blue(), 200);

    // Cleared, the code shows no photo; typed again, its photo comes back.
    ed(s, u"ED_FEQ_CODE"_s)->clear();
    EXPECT_TRUE(s->photo()->picture().isNull());
    ed(s, u"ED_FEQ_CODE"_s)->setText(u"EQ-01"_s);
    EXPECT_FALSE(s->photo()->picture().isNull());
}

TEST_F(Photos, OtherPictureKindsAndMissingNamesStoreNothing) {
    addEquipment(u"EQ-01"_s, u"펌프"_s);
    TFEM5021_F* s = openAt(u"EQ-01"_s, u"펌프"_s);
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::green);
    const QString bmp = programDir() + u"/green.bmp"_s;
    // A valid picture that Qt can read, which shows that being an image is not enough to be
    // stored.
    ASSERT_TRUE(image.save(bmp, "BMP"));
    // An icon: its header and one 16 x 16 entry, no JPEG.
    const QString ico = write(u"green.ico"_s, QByteArray::fromHex("0000010001001010000001002000680400001600000000"));
    // The reverse case: the name ends in .jpg but the content is plain text, so the extension
    // alone must not let it through.
    const QString text = write(u"notes.jpg"_s, "no picture at all");
    for (const QString& file : {bmp, ico, text}) {
        dialogs().clear();
        storeFiles(s, {file});
        // The question comes first and the failure second, so the file is refused only after the
        // operator has agreed to save it.
        ASSERT_EQ(dialogs().messages().size(), 2) << file.toStdString();
        EXPECT_EQ(dialogs().messages()[0].text, Question);
        EXPECT_TRUE(dialogs().messages()[1].text.endsWith(u"\rwhile trying to load "_s + file))
            << dialogs().messages()[1].text.toStdString();
        EXPECT_EQ(photos(), 0);
    }
    // A code without a name: the failure box, before any question.
    ed(s, u"ED_FEQ_NM"_s)->clear();
    dialogs().clear();
    // The file is a proper JPEG, which leaves the empty name as the only reason for the refusal.
    storeFiles(s, {jpeg(u"red.jpg"_s, Qt::red)});
    ASSERT_EQ(dialogs().messages().size(), 1);
    EXPECT_TRUE(dialogs().messages()[0].text.contains(u"while trying to load "_s));
    EXPECT_EQ(photos(), 0);
}

TEST_F(Photos, SizeWarningAboveTheLimitOnly) {
    addEquipment(u"EQ-01"_s, u"펌프"_s);
    TFEM5021_F* s = openAt(u"EQ-01"_s, u"펌프"_s);
    // The two files sit on either side of the boundary: exactly SizeLimit bytes brings no warning,
    // SizeLimit + 1 does.
    const QString atLimit = jpeg(u"at.jpg"_s, Qt::red, EquipPhoto::SizeLimit);
    storeFiles(s, {atLimit});
    EXPECT_EQ(dialogs().texts(), QStringList{Question});
    EXPECT_EQ(stored(u"EQ-01"_s).size(), EquipPhoto::SizeLimit);

    const QString over = jpeg(u"over.jpg"_s, Qt::blue, EquipPhoto::SizeLimit + 1);
    dialogs().clear();
    storeFiles(s, {over}); // the warning, then the question answered Yes
    ASSERT_EQ(dialogs().messages().size(), 2);
    // One byte over the limit does not show in whole KB, so the file's size and the maximum both
    // read 500 KB.
    EXPECT_EQ(dialogs().messages()[0].text,
              u" [주의] 현재 선택하신 파일 용량은 [500 KB] 입니다. \r\n 최대용량 [500 KB]를 초과 하였으므로 "
              "파일 사이즈를 500 KB \r\n 이하로 축소하여 다시 저장하십시요."_s);
    EXPECT_EQ(dialogs().messages()[1].text, Question);
    // The warning does not block anything: once the question is answered Yes, the oversized file
    // replaces the earlier one unchanged.
    EXPECT_EQ(stored(u"EQ-01"_s), fileBytes(over));
}

TEST_F(Photos, ExactlyTheTypedCodesPhotoIsShownAndDeleted) {
    addEquipment(u"EQ-1"_s, u"펌프"_s);
    addEquipment(u"EQ-10"_s, u"냉각 펌프"_s);
    TFEM5021_F* s = openAt(u"EQ-10"_s, u"냉각 펌프"_s);
    storeFiles(s, {jpeg(u"red.jpg"_s, Qt::red)});
    ASSERT_EQ(photos(), 1);

    // "EQ-1" has none, although "EQ-10" begins with it.
    ed(s, u"ED_FEQ_CODE"_s)->setText(u"EQ-1"_s);
    EXPECT_FALSE(s->photo()->hasPhoto());
    EXPECT_TRUE(s->photo()->picture().isNull());
    auto* remove = child<QAbstractButton>(s, u"St_Delete"_s);
    EXPECT_FALSE(remove->isEnabled());
    click(s, u"Sp_Cancel"_s); // allows "삭제"
    EXPECT_TRUE(remove->isEnabled());
    // The button was enabled on purpose: a delete for a code without a photo must leave the photo
    // of "EQ-10" alone, so the count stays 1.
    click(s, u"St_Delete"_s);
    EXPECT_EQ(photos(), 1);

    // The longer code's own photo goes.
    ed(s, u"ED_FEQ_CODE"_s)->setText(u"EQ-10"_s);
    EXPECT_TRUE(s->photo()->hasPhoto());
    click(s, u"St_Delete"_s);
    EXPECT_EQ(photos(), 0);
    EXPECT_TRUE(s->photo()->picture().isNull());
    // The equipment row itself stays.
    EXPECT_EQ(rowCount(u"SELECT * FROM TF_EQM_STD WHERE FEQ_CODE = 'EQ-10'"_s), 1);
}

TEST_F(Photos, ABlobThatDoesNotDecodeGivesOneBox) {
    addEquipment(u"EQ-01"_s, u"펌프"_s);
    // The row goes straight into the table, because the screen refuses to store a file that is no
    // picture.
    exec(u"INSERT INTO TF_EQSTD_IMG (EQIMG_CD, EQIMG_NM, EQIMG) VALUES ('EQ-01', '펌프', ?)"_s,
         {QByteArray("\xFF\xD8\xFF\xE0 broken", 12)});
    auto* s = open<TFEM5021_F>();
    // Cleared after opening, so that the single box counted below can only come from typing the
    // code.
    dialogs().clear();
    ed(s, u"ED_FEQ_CODE"_s)->setText(u"EQ-01"_s);
    ASSERT_EQ(dialogs().messages().size(), 1);
    EXPECT_TRUE(dialogs().messages()[0].text.startsWith(u"저장된 장비 사진을 읽을 수 없습니다."_s));
    EXPECT_TRUE(s->photo()->picture().isNull());
}

} // namespace
