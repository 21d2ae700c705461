#include "platform/ContainedSvg.h"
#include "platform/RichText.h"

#include <QUrl>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace ContainedSvg {

namespace {

bool keptLink(QStringView value) {
    const QStringView v = value.trimmed();
    if (v.startsWith(u'#'))
        return true;
    return !ContainedTextDocument::embeddedPicture(QUrl(v.toString())).isNull();
}

} // namespace

bool strip(const QByteArray& svg, QByteArray* out) {
    // Names are copied as written (prefixes and namespace declarations included), so the
    // renderer reads the same document less its outside links.
    QXmlStreamReader reader(svg);
    reader.setNamespaceProcessing(false);
    QByteArray written;
    QXmlStreamWriter writer(&written);
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartDocument:
            writer.writeStartDocument();
            break;
        case QXmlStreamReader::StartElement: {
            writer.writeStartElement(reader.qualifiedName().toString());
            for (const QXmlStreamAttribute& a : reader.attributes()) {
                const QStringView name = a.qualifiedName();
                const bool link = name == u"href" || name.endsWith(u":href");
                if (!link || keptLink(a.value()))
                    writer.writeAttribute(name.toString(), a.value().toString());
            }
            break;
        }
        case QXmlStreamReader::EndElement:
            writer.writeEndElement();
            break;
        case QXmlStreamReader::Characters:
            if (reader.isCDATA())
                writer.writeCDATA(reader.text().toString());
            else
                writer.writeCharacters(reader.text().toString());
            break;
        case QXmlStreamReader::EndDocument:
            writer.writeEndDocument();
            break;
        default:
            // The document type (and the entities it declares), comments, processing
            // instructions and unresolved entity references are left out.
            break;
        }
    }
    if (reader.hasError())
        return false;
    *out = written;
    return true;
}

} // namespace ContainedSvg
