#pragma once
#include <QByteArray>
#include <QString>

// Windows metafiles turned into SVG text, which Qt draws: .wmf through libwmf, .emf through
// libemf2svg. Files above MaxBytes are refused unread.
namespace Metafile {

constexpr qint64 MaxBytes = 8 * 1024 * 1024;

bool looksLikeWmf(const QByteArray& data);
bool looksLikeEmf(const QByteArray& data);

// False with a reason in *error when the data is no metafile the library can draw.
bool wmfToSvg(const QByteArray& data, QByteArray* svg, QString* error);
bool emfToSvg(const QByteArray& data, QByteArray* svg, QString* error);

} // namespace Metafile
