/*
 * Keeps one picture per equipment code in a database table and gives a register screen a panel to
 * show, add and delete it. Table access goes through PictureStore, steered by the single
 * definition here. load fetches and decodes, show adds a message for a picture that cannot be
 * decoded, and the panel calls show again after a change of the code and after each button. The
 * panel reads the screen's own code and name edits whenever it acts, so both must live as long as
 * it does.
 */
#include "equipment/EquipPhoto.h"
#include "common/approval/ApprovalPage.h"
#include "common/base/ModeKeys.h"
#include "common/base/Session.h"
#include "core/DM.h"
#include "core/FailureText.h"
#include "masterdata/DocStore.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace EquipPhoto {

const PictureStore::Definition& definition() {
    // One row per code: a photo stored again replaces the picture and keeps who first stored it.
    static const PictureStore::Definition d{u"TF_EQSTD_IMG"_s,
                                            {u"EQIMG_CD"_s},
                                            {},
                                            {{u"EQIMG"_s, {}}},
                                            {u"IN_USER"_s, u"IN_DATE"_s},
                                            PictureStore::Format::Jpeg,
                                            true,
                                            [](const QString& file) {
                                                // The limit is passed in bytes (500000) and again as
                                                // the text for the user, so the two have to be
                                                // changed together.
                                                DocStore::FormatFileSizeKB(file, 1, SizeLimit, u"500 KB"_s);
                                            }};
    return d;
}

// The image is emptied before anything else, so a caller that reuses one never keeps the picture
// of an earlier code. True means that picture bytes are stored, not that they could be decoded.
bool load(const QString& code, QImage* image, QString* error) {
    *image = QImage();
    PictureStore::Row row;
    if (code.isEmpty() || !PictureStore::Find(definition(), {{u"EQIMG_CD"_s, code}}, &row))
        return false;
    // value(0) gives an empty array when the row holds no picture, which then counts as having no
    // photo.
    const QByteArray& bytes = row.pictures.value(0);
    if (bytes.isEmpty())
        return false;
    // There is no return between setting and restoring the cursor. Override cursors stack, so an
    // early exit here would leave the wait cursor on.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    *image = PictureStore::Decode(bytes, PictureStore::Format::Jpeg, error);
    QGuiApplication::restoreOverrideCursor();
    return true;
}

QImage show(const QString& code, bool* stored) {
    QImage image;
    QString error;
    const bool has = load(code, &image, &error);
    // Set before the decode result is looked at: a damaged photo still counts as stored.
    if (stored)
        *stored = has;
    if (has && image.isNull())
        Dialogs::message(u"저장된 장비 사진을 읽을 수 없습니다. 사진을 다시 저장하십시요.\r"_s + error,
                         u"알림"_s, Dialogs::Icon::Information);
    return image;
}

} // namespace EquipPhoto

namespace {

// The button has no parent at first. It gets one when the caller adds the bar to the layout of a
// widget, which then owns it.
QPushButton* barButton(const char* name, const QString& text, QHBoxLayout* bar) {
    auto* b = new QPushButton(text);
    b->setObjectName(QString::fromLatin1(name));
    bar->addWidget(b);
    return b;
}

} // namespace

EquipPhotoPanel::EquipPhotoPanel(QLineEdit* code, QLineEdit* name, QWidget* parent)
    : QWidget(parent), m_code(code), m_name(name) {
    setObjectName(u"PhotoPanel"_s);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QHBoxLayout;
    connect(barButton("ImageBtn", u"그림넣기"_s, bar), &QPushButton::clicked, this, &EquipPhotoPanel::ImageBtnClick);
    bar->addStretch();
    connect(barButton("Sp_Cancel", u"취소"_s, bar), &QPushButton::clicked, this, &EquipPhotoPanel::Sp_CancelClick);
    m_delete = barButton("St_Delete", u"삭제"_s, bar);
    // Deleting stays locked until the cancel button has been pressed once; the panel does not lock
    // it again afterwards.
    m_delete->setEnabled(false);
    connect(m_delete, &QPushButton::clicked, this, &EquipPhotoPanel::St_DeleteClick);
    v->addLayout(bar);
    m_image = new StampImage;
    m_image->setObjectName(u"Image1"_s);
    m_image->setMinimumSize(240, 148);
    v->addWidget(m_image, 1);
    // textChanged also fires when a program sets the text, so a code filled in from elsewhere
    // shows its photo as well. A text already in the edit at this moment is not shown until
    // ShowPhoto is called.
    connect(m_code, &QLineEdit::textChanged, this, &EquipPhotoPanel::ShowPhoto);
}

const QImage& EquipPhotoPanel::picture() const { return m_image->image(); }

void EquipPhotoPanel::ShowPhoto() {
    m_image->setImage(EquipPhoto::show(m_code->text().trimmed(), &m_hasPhoto));
}

void EquipPhotoPanel::ImageBtnClick() {
    const QStringList files =
        Dialogs::openFileNames(u"열기"_s, Paths::inProgramDir(u"Image"_s),
                               u"JPEG (*.jp* *.JP*);;BMP (*.bmp *.BMP);;Icons (*.ico *.ICO);;All files (*)"_s);
    // The files go in one after another under the same code, so with three chosen the last one
    // stored is the one that remains.
    for (const QString& file : files)
        if (!file.isEmpty())
            store(file);
    ShowPhoto();
}

void EquipPhotoPanel::store(const QString& file) {
    // A photo is filed under the code and the equipment's name, both given.
    for (const auto& [column, input] : {std::pair{u"EQIMG_CD"_s, m_code}, std::pair{u"EQIMG_NM"_s, m_name}}) {
        // The code is tested before the name, and the first blank one ends the attempt with its
        // column named in the message.
        if (input->text().trimmed().isEmpty()) {
            Dialogs::show(PictureStore::FailureText(PictureStore::MissingValueText(column), file));
            return;
        }
    }
    // The code is trimmed here just as in ShowPhoto and St_DeleteClick; otherwise a photo stored
    // with a trailing blank would not be found again.
    PictureStore::Store(EquipPhoto::definition(), 0, file,
                        {{u"EQIMG_CD"_s, m_code->text().trimmed()},
                         {u"IN_USER"_s, Session::operatorId()},
                         {u"IN_DATE"_s, Session::changeTime()}},
                        {{u"EQIMG_NM"_s, m_name->text().trimmed()}});
}

void EquipPhotoPanel::Sp_CancelClick() {
    m_delete->setEnabled(true);
    ShowPhoto();
}

void EquipPhotoPanel::St_DeleteClick() {
    const QString code = m_code->text().trimmed();
    // An empty code is reported as a missing row without asking the table.
    const PictureStore::Removal r =
        code.isEmpty() ? PictureStore::Removal::NoRow
                       : PictureStore::Remove(EquipPhoto::definition(), {{u"EQIMG_CD"_s, code}});
    if (r == PictureStore::Removal::Failed)
        Dialogs::error(FailureText());
    else if (r == PictureStore::Removal::NoRow)
        NoRowBox(u"장비 사진 테이블에 "_s, u"삭제"_s, u"코드를 확인후 작업하세요..."_s);
    // Reading the table again after every outcome keeps the box true to what is stored: the photo
    // stays in view when the delete failed.
    ShowPhoto();
}
