// The before and after photos of an A/S detail log: one row of TF_ASDET_ARV per log, two JPEG
// slots kept byte for byte, and the picture files the Excel form inserts.
#include "common/approval/ApprovalPage.h"
#include "common/base/MaskEdit.h"
#include "common/base/ModeKeys.h"
#include "common/approval/PictureStore.h"
#include "core/DM.h"
#include "core/FailureText.h"
#include "core/SqlRoutines.h"
#include "equipment/FEM5023.h"
#include "equipment/ScreenBits.h"
#include "masterdata/DocStore.h"
#include "platform/Dialogs.h"
#include "platform/StrictReading.h"
#include "platform/Paths.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Moves the two photos of a log between its table row, the image widgets and a pair of JPEG files.
// The row is found by the code, date and number in the inputs, which photoKey turns into a key.
// ShowWorkPhotos keeps the stored bytes in m_photoBytes and the decoded pictures in m_photo, and
// it runs again after a store or a removal so that the screen follows the table. WritePictureFiles
// works from those bytes, so the log's photos have to be shown before it is called.
constexpr qint64 PhotoLimit = 360000;
// Indexed by slot, 0 before and 1 after. BTN_EXCEL1Click spells out the same two names, so a
// change has to be made in both places.
const char* const PictureFiles[2] = {"DEFWK_IMG.JPG", "AFTWK_IMG.JPG"};

} // namespace

const PictureStore::Definition& WorkPhotoStore() {
    // The three key fields are the ones photoKey fills, and the picture columns stand in slot
    // order. The size limit counts 1000 bytes to the KB, so a file of 360 × 1024 = 368,640 bytes
    // is above it.
    static const PictureStore::Definition d{
        u"TF_ASDET_ARV"_s,
        {u"ASDET_CD"_s, u"AS_DATE"_s, u"AS_SEQ"_s},
        {},
        {{u"DEFWK_IMG"_s, u"DEF"_s}, {u"AFTWK_IMG"_s, u"AFT"_s}},
        {u"CHN_DT"_s, u"CHN_ID"_s},
        PictureStore::Format::Jpeg,
        true,
        [](const QString& file) { DocStore::FormatFileSizeKB(file, 1, PhotoLimit, u"360 KB"_s); }};
    return d;
}

QWidget* TFEM5023_F::buildPhotos() {
    QFrame* box = ScreenBits::panel("Panel9", 20);
    auto* v = new QVBoxLayout(box);
    auto* bar = new QHBoxLayout;
    auto* title = new QLabel(u" 작업이미지"_s);
    title->setStyleSheet(u"font-weight: bold; background: #A6CAF0;"_s);
    bar->addWidget(title);
    bar->addStretch();
    auto* cancel = new QPushButton(u"취소"_s);
    cancel->setObjectName(u"Sp_Cancel"_s);
    connect(cancel, &QPushButton::clicked, this, &TFEM5023_F::Sp_CancelClick);
    m_photoDelete = new QPushButton(u"삭제"_s);
    m_photoDelete->setObjectName(u"St_Delete"_s);
    // Stays off until Sp_CancelClick enables it.
    m_photoDelete->setEnabled(false);
    connect(m_photoDelete, &QPushButton::clicked, this, &TFEM5023_F::St_DeleteClick);
    bar->addWidget(cancel);
    bar->addWidget(m_photoDelete);
    v->addLayout(bar);
    auto* note = new QLabel(u"※. 이미지 파일(JPG) 크기 360KB 이하 (가로폭 360 이하)"_s);
    v->addWidget(note);
    auto* pictures = new QHBoxLayout;
    const QString captions[2] = {u"작업전"_s, u"작업후"_s};
    const char* const images[2] = {"Image1", "Image2"};
    const char* const buttons[2] = {"LoadJPEG_b1", "LoadJPEG_b2"};
    for (int i = 0; i < 2; ++i) {
        auto* side = new QVBoxLayout;
        auto* caption = new QLabel(captions[i]);
        caption->setAlignment(Qt::AlignCenter);
        side->addWidget(caption);
        m_image[i] = new StampImage;
        m_image[i]->setObjectName(QString::fromLatin1(images[i]));
        m_image[i]->setMinimumSize(120, 70);
        side->addWidget(m_image[i], 1);
        auto* load = new QPushButton(u"사진넣기"_s);
        load->setObjectName(QString::fromLatin1(buttons[i]));
        connect(load, &QPushButton::clicked, this, [this, i] { LoadJPEGClick(i); });
        side->addWidget(load);
        pictures->addLayout(side, 1);
    }
    v->addLayout(pictures, 1);
    // The photo code follows the log in the inputs; it is never stored.
    m_photoCode = new QLineEdit(box);
    m_photoCode->setObjectName(u"ED_DTSE_CD"_s);
    // Though hidden, the field does work: its text is what MakePhotoCode compares with to see
    // whether another log has come up.
    m_photoCode->hide();
    return box;
}

// Changes the picture and its widget together but leaves m_photoBytes alone. A picture that is
// shown without being stored therefore does not reach the files for the Excel form.
void TFEM5023_F::setPhoto(int slot, const QImage& picture) {
    m_photo[slot] = picture;
    m_image[slot]->setImage(picture);
}

// Takes the two-digit year, month and day out of the yyyy-MM-dd mask text and adds the number:
// 2024-03-15 with number 7 gives "D2403157".
void TFEM5023_F::MakePhotoCode() {
    const QString d = m_date->maskText();
    const QString code = u"D"_s + d.mid(2, 2) + d.mid(5, 2) + d.mid(8, 2) + m_seq->text();
    // The same date and number as before end here without a query. Sp_CancelClick clears the field
    // to get past this test.
    if (m_photoCode->text() == code)
        return;
    m_photoCode->setText(code);
    ShowWorkPhotos();
}

// The row of exactly this log: code, date and number as the inputs hold them.
static bool photoKey(const QString& code, const QString& date, const QString& seqText, PictureStore::Values* key) {
    // A blank number counts as 0; a blank code or a number that is not an integer gives no key and
    // leaves *key untouched.
    const Strict::Number n = Strict::readNumber(seqText.trimmed().isEmpty() ? u"0"_s : seqText, Strict::integerRule());
    if (code.isEmpty() || !n.ok())
        return false;
    const int seq = int(n.whole());
    *key = {{u"ASDET_CD"_s, code}, {u"AS_DATE"_s, date}, {u"AS_SEQ"_s, seq}};
    return true;
}

void TFEM5023_F::ShowWorkPhotos() {
    PictureStore::Values key;
    PictureStore::Row row;
    // The row is looked up only when the key is complete; an incomplete key counts as no row.
    const bool found = photoKey(m_code->text().trimmed(), m_date->maskText().trimmed(), m_seq->text().trimmed(), &key) &&
                       PictureStore::Find(WorkPhotoStore(), key, &row);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString failure;
    for (int i = 0; i < 2; ++i) {
        // Without a row both slots are emptied, so the photos of the previous log do not stay
        // behind.
        m_photoBytes[i] = found ? row.pictures.value(i) : QByteArray();
        QString error;
        const QImage picture = m_photoBytes[i].isEmpty() ? QImage()
                                                         : PictureStore::Decode(m_photoBytes[i], PictureStore::Format::Jpeg, &error);
        // An empty slot is no failure; bytes that cannot be decoded are. The first error text is
        // kept for the box, and the bytes remain in m_photoBytes even so.
        if (picture.isNull() && !m_photoBytes[i].isEmpty() && failure.isEmpty())
            failure = error;
        setPhoto(i, picture);
    }
    // Restored ahead of the box, so the user does not answer it under the wait cursor.
    QApplication::restoreOverrideCursor();
    if (!failure.isEmpty()) // one box for the row, however many of its photos are damaged
        Dialogs::show(failure);
}

void TFEM5023_F::LoadJPEGClick(int slot) {
    // A cancelled dialog gives an empty list and nothing happens. Several chosen files go to the
    // same slot one after another.
    const QStringList files = Dialogs::openFileNames(u"열기"_s, Paths::imagePrintDir(),
                                                     u"JPEG (*.jp*);;BMP (*.bmp);;Icons (*.ico);;All files (*)"_s);
    for (const QString& file : files)
        StoreWorkPhoto(file, slot);
}

void TFEM5023_F::StoreWorkPhoto(const QString& file, int slot) {
    PictureStore::Values values;
    if (!photoKey(m_code->text().trimmed(), m_date->maskText().trimmed(), m_seq->text().trimmed(), &values)) {
        Dialogs::message(u"일지코드와 순번을 지정후 작업하시요..."_s, u"사진 점검"_s, Dialogs::Icon::Information);
        return;
    }
    // The change stamp and the operator join the key fields in one map, under the names that
    // WorkPhotoStore() declares for them.
    values.insert(u"CHN_DT"_s, m_stamp->text());
    values.insert(u"CHN_ID"_s, m_operator->text());
    QImage picture;
    // The reload after a successful store also refills m_photoBytes, which the files for the Excel
    // form are written from.
    const PictureStore::Result r = PictureStore::Store(WorkPhotoStore(), slot, file, values, {}, &picture);
    if (r == PictureStore::Result::Stored)
        ShowWorkPhotos(); // both photos as stored now
    else if (!picture.isNull())
        setPhoto(slot, picture); // a picture read but refused stays on the screen
}

// Reads the stored photos again and so drops a refused picture from the screen. The code is
// cleared first because MakePhotoCode would otherwise find it unchanged and return.
void TFEM5023_F::Sp_CancelClick() {
    m_photoDelete->setEnabled(true);
    m_photoCode->clear();
    MakePhotoCode();
}

// The removal is given the log's key and no slot, so both photos go together. An incomplete key is
// answered with the same box as a missing row.
void TFEM5023_F::St_DeleteClick() {
    PictureStore::Values key;
    const PictureStore::Removal r =
        photoKey(m_code->text().trimmed(), m_date->maskText().trimmed(), m_seq->text().trimmed(), &key)
            ? PictureStore::Remove(WorkPhotoStore(), key)
            : PictureStore::Removal::NoRow;
    if (r == PictureStore::Removal::Failed)
        Dialogs::message(u"사진 삭제도중 ERROR 발생!!!\n"_s + FailureText(), u"오류"_s, Dialogs::Icon::Information);
    else if (r == PictureStore::Removal::NoRow)
        NoRowBox(u"작업 사진 테이블에 "_s, u"삭제"_s, u"코드를 확인후 작업하세요..."_s);
    // Runs after each outcome, so a failed removal shows the photos that are still stored.
    ShowWorkPhotos();
}

void TFEM5023_F::WritePictureFiles() {
    const QDir dir(Paths::imagePrintDir());
    Paths::ensureDir(dir.path());
    for (int i = 0; i < 2; ++i) {
        const QString path = dir.filePath(QString::fromLatin1(PictureFiles[i]));
        // The old file goes first, so a slot without a photo leaves no picture from another log
        // for the form to pick up.
        QFile::remove(path);
        if (m_photoBytes[i].isEmpty())
            continue;
        QFile f(path);
        // The bytes are written as they were stored, without encoding the picture again.
        if (f.open(QIODevice::WriteOnly))
            f.write(m_photoBytes[i]);
    }
}
