#pragma once
#include "common/approval/PictureStore.h"

#include <QFrame>
#include <functional>

class QLabel;
class QToolButton;

// The item register's photo panel: one photo per item in TF_ITEM_IMG, found by the exact item
// code, stored from a JPEG file and shown stretched in Image1.
class ItemPhotoPanel : public QFrame {
    Q_OBJECT
public:
    // What the panel needs of its screen when a photo is stored: the item's code and name and
    // the operator and change-time stamps.
    struct Item {
        QString code, name, user, time;
    };
    explicit ItemPhotoPanel(std::function<Item()> item, QWidget* parent = nullptr);

    static const PictureStore::Definition& store();

    // Shows the photo of the code; an item without one, or a blank code, shows none.
    void LocateItemImage(const QString& code);
    void clearFrame();
    void ImageBtnClick(); // "그림넣기": one or more files, each stored in turn
    void Sp_CancelClick(); // "취소"
    void St_DeleteClick(); // "삭제": the photo shown, of that item only

    // The code whose photo the frame shows ("" for none).
    QString shownCode() const { return m_shown; }
    const QImage& shownPicture() const { return m_picture; }

private:
    void showPicture(const QImage& picture);
    void resizeEvent(QResizeEvent* e) override;

    std::function<Item()> m_item;
    QLabel* m_frame = nullptr;
    QToolButton* m_delete = nullptr;
    QString m_shown;
    QImage m_picture;
};
