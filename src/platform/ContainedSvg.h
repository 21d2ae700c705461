#pragma once
#include <QByteArray>

// SVG brought by users (drawings, metafiles converted to SVG) drawn without reaching outside:
// Qt's SVG renderer reads any file or address an <image> names (a pipe would hang the screen).
namespace ContainedSvg {

// The SVG with every reference to something outside removed: links that are neither a place
// in the same document ("#id") nor an embedded raster picture (a data: URL, see
// ContainedTextDocument::embeddedPicture), and the document type with its entities. False when
// the text is no well-formed XML.
bool strip(const QByteArray& svg, QByteArray* out);

} // namespace ContainedSvg
