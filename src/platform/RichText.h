#pragma once
#include <QTextDocument>

// A text document for stored rich text (notices, logs): it shows the pictures the text carries
// inside (data: URLs) and never loads a file or network resource that the text names.
class ContainedTextDocument : public QTextDocument {
    Q_OBJECT
public:
    using QTextDocument::QTextDocument;

protected:
    QVariant loadResource(int type, const QUrl& name) override;
};
