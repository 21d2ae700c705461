#pragma once
#include "common/base/Memo.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QTextEdit>

// The notice's rich-text editor. Pictures live in the document as data: URLs, so the HTML it
// stores carries them along; dropped local files are handed to the window instead of being
// pasted in as text. The stored text comes from the database and from files: its document is the
// guarded one, which loads nothing the text names (a device or pipe would hang every client),
// only the pictures it carries inside, and, while a notice file is opened, plain picture files of
// bounded size beside that file. What is typed and pasted is bounded as in every rich-text memo;
// a notice file loaded passes whole.
class NoticeTextEdit : public RichMemo {
    Q_OBJECT
public:
    explicit NoticeTextEdit(QWidget* parent = nullptr);

    // Inserts a picture at the cursor.
    void insertPicture(const QImage& image);
    // The document as HTML with every picture embedded.
    QString storedHtml();
    // Pictures the document holds.
    int pictureCount() const;

    // Picture files beside an opened notice file: the folder whose plain files may be read
    // (empty: none). Set only while that file is loaded.
    void setPictureFolder(const QString& folder);

signals:
    void filesDropped(const QStringList& paths);

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;
};

namespace NoticeFiles {

inline constexpr qint64 MaxFileBytes = 32LL * 1024 * 1024;

// The open and save dialogs' filters.
QString openFilter();
QString saveFilter();

// Shows the stored notice (HTML; an RTF text shows its plain text; anything else as plain text).
void setStoredText(NoticeTextEdit* edit, const QByteArray& stored);

// Loads a file: .html/.htm as rich text (its pictures embedded), .rtf as its plain text, other
// files as plain text. False with a reason when it cannot be read.
bool loadFile(NoticeTextEdit* edit, const QString& path, QString* error);
// Saves as plain text for .txt, otherwise as HTML. False with a reason.
bool saveFile(NoticeTextEdit* edit, const QString& path, QString* error);

} // namespace NoticeFiles
