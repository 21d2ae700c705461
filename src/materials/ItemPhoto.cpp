/*
 * Stores, shows and deletes an item's photo through PictureStore, using one shared definition of
 * table and key. Storing and cancelling both end in LocateItemImage, which reads the row back,
 * decodes it and passes it to showPicture. Two pieces of state tie the methods together: m_shown,
 * the code whose row was found, and m_picture, the unscaled image. Deleting goes by m_shown and
 * not by the code now in the screen, so the two may differ.
 */
#include "materials/ItemPhoto.h"
#include "common/base/ModeKeys.h"
#include "masterdata/DocStore.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"

#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

QToolButton* button(const char* name, const QString& text, QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(text);
    b->setMinimumSize(70, 30);
    return b;
}

} // namespace

// Find, Store and Remove are all given this one definition, so they address the same table and key
// column. The warning callback runs on the file, not on the decoded picture.
const PictureStore::Definition& ItemPhotoPanel::store() {
    // A file above 500,000 bytes is warned about and still stored.
    static const PictureStore::Definition d{
        u"TF_ITEM_IMG"_s,
        {u"ITMIMG_CD"_s},
        {},
        {{u"ITMIMG"_s, {}}},
        {u"ITMIMG_NM"_s, u"IN_USER"_s, u"IN_DATE"_s},
        PictureStore::Format::Jpeg,
        true,
        [](const QString& file) { DocStore::FormatFileSizeKB(file, 1, 500000, u"500 KB"_s); }};
    return d;
}

// The item is taken as a function, not a value, so each click sees the code and name the screen
// holds at that moment. Whatever the function captures must live as long as the panel.
ItemPhotoPanel::ItemPhotoPanel(std::function<Item()> item, QWidget* parent) : QFrame(parent), m_item(std::move(item)) {
    setObjectName(u"Panel_Image"_s);
    setFrameShape(QFrame::StyledPanel);
    auto* v = new QVBoxLayout(this);
    m_frame = new QLabel;
    m_frame->setObjectName(u"Image1"_s);
    m_frame->setMinimumSize(160, 120);
    m_frame->setAlignment(Qt::AlignCenter);
    v->addWidget(m_frame, 1);
    auto* row = new QHBoxLayout;
    auto* add = button("ImageBtn", u"그림넣기"_s, this);
    auto* cancel = button("Sp_Cancel", u"취소"_s, this);
    m_delete = button("St_Delete", u"삭제"_s, this);
    // Stays disabled until Sp_CancelClick enables it.
    m_delete->setEnabled(false);
    connect(add, &QToolButton::clicked, this, &ItemPhotoPanel::ImageBtnClick);
    connect(cancel, &QToolButton::clicked, this, &ItemPhotoPanel::Sp_CancelClick);
    connect(m_delete, &QToolButton::clicked, this, &ItemPhotoPanel::St_DeleteClick);
    for (QToolButton* b : {add, cancel, m_delete})
        row->addWidget(b);
    v->addLayout(row);
    auto* note = new QLabel(u" [주의] 자재 이미지 파일의 저장 용량은               최대 [500 KB] 까지 저장하실 수             있습니다.(가로폭 500 이하)"_s);
    note->setWordWrap(true);
    v->addWidget(note);
}

// Keeps the original and scales a copy to the frame, so repeated resizing starts from full quality
// each time. A null picture takes the separate branch because QImage::scaled warns when called on
// one.
void ItemPhotoPanel::showPicture(const QImage& picture) {
    m_picture = picture;
    m_frame->setPixmap(picture.isNull() ? QPixmap()
                                        : QPixmap::fromImage(picture.scaled(m_frame->size(), Qt::IgnoreAspectRatio,
                                                                            Qt::SmoothTransformation)));
}

void ItemPhotoPanel::clearFrame() {
    m_shown.clear();
    showPicture({});
}

void ItemPhotoPanel::resizeEvent(QResizeEvent* e) {
    QFrame::resizeEvent(e);
    showPicture(m_picture); // stretched to the frame
}

void ItemPhotoPanel::LocateItemImage(const QString& code) {
    const QString c = code.trimmed();
    if (c.isEmpty())
        return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    PictureStore::Row row;
    // Only the item's own photo: an item without one shows none, so "삭제" can never reach
    // another item's.
    const bool found = PictureStore::Find(store(), {{u"ITMIMG_CD"_s, c}}, &row);
    QString error;
    // A code without a row skips decoding and leaves a null image, which empties the frame.
    const QImage picture = found ? PictureStore::Decode(row.pictures.value(0), store().format, &error) : QImage();
    // Follows the row and not the image: a row whose bytes do not decode still sets the code, so
    // it can still be deleted.
    m_shown = found ? c : QString();
    showPicture(picture);
    QGuiApplication::restoreOverrideCursor();
}

void ItemPhotoPanel::ImageBtnClick() {
    const QString dir = Paths::programDir() + u"/Image"_s;
    const QStringList files = Dialogs::openFileNames(u"그림넣기"_s, dir,
                                                     u"JPEG (*.jp*);;BMP (*.bmp);;Icons (*.ico);;All files (*)"_s);
    // Read once, after the file dialog has closed, so the files chosen together go to the same
    // item. With a.jpg and b.jpg the second replaces the first under the one code.
    const Item it = m_item();
    for (const QString& file : files) {
        // The name and the stamps are written when the photo's row is created; a later photo
        // replaces the picture and keeps the item's name current.
        PictureStore::Store(store(), 0, file,
                            {{u"ITMIMG_CD"_s, it.code}, {u"ITMIMG_NM"_s, it.name}, {u"IN_USER"_s, it.user},
                             {u"IN_DATE"_s, it.time}},
                            {{u"ITMIMG_NM"_s, it.name}});
    }
    LocateItemImage(it.code);
}

// Reloads what the table holds for the screen's item. It takes back no stored photo, because
// ImageBtnClick writes at once.
void ItemPhotoPanel::Sp_CancelClick() {
    m_delete->setEnabled(true);
    LocateItemImage(m_item().code);
}

// With A1 in the frame and B2 in the screen by now, A1's row is removed and B2's photo is then
// shown. An empty m_shown counts as a missing row without asking the store.
void ItemPhotoPanel::St_DeleteClick() {
    const PictureStore::Removal r = m_shown.isEmpty()
                                        ? PictureStore::Removal::NoRow
                                        : PictureStore::Remove(store(), {{u"ITMIMG_CD"_s, m_shown}});
    if (r == PictureStore::Removal::Failed)
        Dialogs::message(u"자재 이미지를 삭제하지 못했습니다."_s, u"오류"_s, Dialogs::Icon::Information);
    else if (r == PictureStore::Removal::NoRow)
        NoRowBox(u"자재 이미지 테이블에 "_s, u"삭제"_s, u"코드를 확인후 작업하세요..."_s);
    // Cleared before the reload because LocateItemImage returns early on a blank code and would
    // leave the deleted photo standing.
    clearFrame();
    LocateItemImage(m_item().code);
}
