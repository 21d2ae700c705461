#pragma once
#include <QImage>
#include <QtGlobal>
#include <array>
#include <vector>

// The drawing viewer's resampling: a source bitmap turned, zoomed and moved into a display bitmap
// pixel by pixel, by nearest neighbour or bilinear interpolation, in single precision. Every
// pixel of the display is worked out from the view alone, so the result is the same bits
// whatever order the pixels are visited in.
namespace DrawingResample {

// A 32-bit bitmap addressed from its bottom row up: row 0 is the picture's bottom row, and
// pixel (x, y) is the 32-bit word x in row y.
struct Rows {
    uchar* bottom = nullptr; // the bottom row
    qsizetype step = 0;      // bytes from one row to the next row up
    int width = 0;
    int height = 0;

    quint32* row(int y) const { return reinterpret_cast<quint32*>(bottom + y * step); }
};

// The rows of a 32-bit image (Format_RGB32 or ARGB32).
Rows RowsOf(QImage& image);

// Whether a 32-bit pixel set to pure red reads back as the word 255.
bool ProbePixelOrder();

// The byte shifts (s1, s2, s3) of the three colour planes: (0, 8, 16) when the probe says true,
// else (16, 8, 0).
using Shifts = std::array<int, 3>;
Shifts ShiftsFor(bool probe);

// Three planes of width x height bytes; element x + y * width holds plane k of pixel (x, y):
// (pixel >> sk) AND 255.
struct Planes {
    std::array<std::vector<uchar>, 3> plane;
    int width = 0;
    int height = 0;
};
Planes SplitColourPlanes(const Rows& source, const Shifts& shifts);

enum class Interpolation { Nearest, Bilinear };

struct View {
    float scale = 1.0f; // 1 = 100 %
    float angle = 0.0f; // radians
    Interpolation interpolation = Interpolation::Nearest;
    int cx = 0; // the display point the source centre is shown at
    int cy = 0;
};

// The scale of a scale-bar position (1 to 1000) and the angle of a rotation-bar position (degrees).
float ScaleOf(int position);
float AngleOf(int position);

// Whether the turned and bilinear drawing may take their AVX2 paths where the processor has them
// (wanted at start); answers whether they will. Both paths give the same pictures.
bool UseAvx2(bool wanted);
// Whether the bilinear drawing may take its AVX-512 path besides the AVX2 ones, where the processor
// has AVX-512 (wanted at start); answers whether it will. It gives the same pictures.
bool UseAvx512(bool wanted);

// Clears the display and draws the source into it. The source centre (width div 2, height
// div 2) is shown at (cx, cy); nearest copies whole source words, bilinear mixes the planes and
// writes 0 into the fourth byte.
void DrawMap(const Rows& source, const Planes& planes, const Shifts& shifts, const Rows& display,
             const View& view);

} // namespace DrawingResample
