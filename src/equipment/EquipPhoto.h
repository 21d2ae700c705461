#pragma once
#include "common/approval/PictureStore.h"

#include <QImage>
#include <QWidget>

class QLineEdit;
class QPushButton;
class StampImage;

// Equipment photos: one JPEG per equipment code in TF_EQSTD_IMG, kept byte for byte. The
// register stores them; the A/S screens show them.
namespace EquipPhoto {

// Files above this size are stored after a warning.
constexpr qint64 SizeLimit = 500000;

const PictureStore::Definition& definition();

// The photo of exactly this code (never one of a longer code that begins with it). False when
// the code has none; a photo that does not decode leaves `image` null with the reason in *error.
bool load(const QString& code, QImage* image, QString* error = nullptr);

// The photo of the code for showing: null when there is none; a stored photo that does not
// decode is null too, and its box says so, wherever the photo was to be shown.
QImage show(const QString& code, bool* stored = nullptr);

} // namespace EquipPhoto

// The photo panel of the register: the picture of the code in the screen's code edit, with
// "그림넣기" (store files under that code and name), "취소" (show the stored photo again and allow
// "삭제") and "삭제" (delete that code's photo).
class EquipPhotoPanel : public QWidget {
    Q_OBJECT
public:
    // The panel follows every change of `code`; `name` is stored with the photo.
    EquipPhotoPanel(QLineEdit* code, QLineEdit* name, QWidget* parent = nullptr);

    void ImageBtnClick();
    void Sp_CancelClick();
    void St_DeleteClick();
    // Shows the photo of the code now in the edit (none for an empty code).
    void ShowPhoto();

    // What the picture box shows.
    const QImage& picture() const;
    bool hasPhoto() const { return m_hasPhoto; }

private:
    void store(const QString& file);

    QLineEdit* m_code;
    QLineEdit* m_name;
    StampImage* m_image = nullptr;
    QPushButton* m_delete = nullptr;
    bool m_hasPhoto = false;
};
