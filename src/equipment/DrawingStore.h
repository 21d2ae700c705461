#pragma once
#include "common/approval/PictureStore.h"

#include <QImage>
#include <QString>

// Layout drawings: one picture per equipment code of the drawing module in TF_DWING_IMG, kept as
// a complete bitmap file. Only a bitmap file is stored; other pictures can be shown.
namespace DrawingStore {

const PictureStore::Definition& definition();

enum class Found {
    None,    // the code has no drawing (or an empty one)
    Picture, // *image holds it
    Damaged, // the stored bytes are no bitmap: *error tells why
};

// The drawing of exactly this code (the first row of the code in key order).
Found load(const QString& code, QImage* image, QString* error = nullptr);

// Reads a picture file for showing: bitmaps, icons and the other formats Qt reads, JPEG through
// libjpeg, SVG, and Windows metafiles (.wmf, .emf) drawn through their SVG conversion. Bounded in
// file size and pixels; false with the reason in *error. *bitmap tells whether it is a bitmap
// file, the only kind the store keeps.
bool readFile(const QString& file, QImage* image, QString* error, bool* bitmap = nullptr);

// Metafiles and SVG are drawn at their own size, but never larger than this on either side.
constexpr int MaxVectorSide = 4000;

} // namespace DrawingStore
