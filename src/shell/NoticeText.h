#pragma once
#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QTextEdit>

// The notice's rich-text editor. Pictures live in the document as data: URLs, so the HTML it
// stores carries them along; dropped local files are handed to the window instead of being
// pasted in as text.
class NoticeTextEdit : public QTextEdit {
    Q_OBJECT
public:
    explicit NoticeTextEdit(QWidget* parent = nullptr);

    // Inserts a picture at the cursor.
    void insertPicture(const QImage& image);
    // The document as HTML with every picture embedded.
    QString storedHtml();
    // Pictures the document holds.
    int pictureCount() const;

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

// The text of an RTF document without its formatting.
QString rtfToPlainText(const QByteArray& rtf);

} // namespace NoticeFiles
