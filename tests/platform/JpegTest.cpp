/*
 * Encodes a small two-colour picture to JPEG and reads it back through the header reader and the
 * decoder, then gives the decoder bytes that are no picture or stop early. Both tests draw their
 * input in memory, so they need no image file. Each decoding option is tried in a call of its own
 * against the same encoded bytes.
 */
#include "platform/Jpeg.h"

#include <gtest/gtest.h>

namespace {
QImage quarters() {
    QImage img(64, 48, QImage::Format_RGB32);
    img.fill(Qt::red);
    // The edge at x = 32 lies on a multiple of 16, so neither an 8×8 block nor a 16×16 unit with
    // halved chroma mixes red and blue.
    for (int y = 0; y < 48; ++y)
        for (int x = 32; x < 64; ++x)
            img.setPixelColor(x, y, Qt::blue);
    return img;
}
} // namespace

TEST(Jpeg, EncodesAndDecodesWithScalingGreyAndDensity) {
    Jpeg::EncodeOptions enc;
    enc.quality = 95;
    enc.dotsPerInch = 200;
    const QByteArray bytes = Jpeg::encode(quarters(), enc);
    ASSERT_TRUE(Jpeg::looksLikeJpeg(bytes));

    Jpeg::Info info;
    ASSERT_TRUE(Jpeg::readInfo(bytes, &info));
    EXPECT_EQ(info.width, 64);
    EXPECT_EQ(info.height, 48);
    EXPECT_EQ(info.components, 3);
    EXPECT_DOUBLE_EQ(info.xDpi, 200);

    const QImage full = Jpeg::decode(bytes);
    ASSERT_EQ(full.size(), QSize(64, 48));
    // JPEG is lossy, so the colours are held to a threshold, at points 24 pixels away from the
    // edge.
    EXPECT_GT(full.pixelColor(8, 8).red(), 200);
    EXPECT_GT(full.pixelColor(56, 8).blue(), 200);

    Jpeg::DecodeOptions quarter;
    quarter.scaleDenom = 4;
    quarter.speed = Jpeg::Speed::Fast;
    EXPECT_EQ(Jpeg::decode(bytes, quarter).size(), QSize(16, 12));

    Jpeg::DecodeOptions grey;
    grey.greyscale = true;
    const QImage g = Jpeg::decode(bytes, grey);
    EXPECT_EQ(g.format(), QImage::Format_Grayscale8);

    Jpeg::EncodeOptions greyEnc;
    greyEnc.greyscale = true;
    Jpeg::Info greyInfo;
    ASSERT_TRUE(Jpeg::readInfo(Jpeg::encode(quarters(), greyEnc), &greyInfo));
    EXPECT_EQ(greyInfo.components, 1);
}

TEST(Jpeg, RefusesDamagedData) {
    QString error;
    EXPECT_TRUE(Jpeg::decode(QByteArray("not a picture"), {}, &error).isNull());
    EXPECT_FALSE(error.isEmpty());
    QByteArray cut = Jpeg::encode(quarters()).left(100);
    error.clear();
    // A truncated file decodes to a null image or a partial picture, never a crash.
    const QImage partial = Jpeg::decode(cut, {}, &error);
    EXPECT_TRUE(partial.isNull() || partial.size() == QSize(64, 48));
    EXPECT_TRUE(Jpeg::encode(QImage()).isEmpty());
}
