#include "platform/RichText.h"

#include <QImage>
#include <QUrl>

QVariant ContainedTextDocument::loadResource(int type, const QUrl& name) {
    if (name.scheme().compare(QLatin1String("data"), Qt::CaseInsensitive) == 0)
        return QTextDocument::loadResource(type, name);
    // A non-null empty value: the document takes it as loaded and reads nothing.
    return type == ImageResource ? QVariant(QImage()) : QVariant(QByteArray());
}
