/*
 * Supplies the program icon through a QIconEngine that holds pictures at a few fixed sizes and
 * scales them to the size Qt asks for. A request arrives in paint or pixmap, which picks a side
 * from kSides and looks in the cache m_made. On first use made() fills that entry from the
 * embedded PNG, or has drawnProgramIcon paint it when the PNG does not load at the expected size.
 * Scaled pictures and those for other icon modes are worked out at each request and not kept.
 */
#include "shell/ProgramIcon.h"

#include <QApplication>
#include <QByteArray>
#include <QFont>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>
#include <array>
#include <map>

namespace {
// Must stay in ascending order: pixmap() takes the first side that is large enough and falls back
// to the last, and actualSize() uses the last as its limit. kDrawn is read with the same index, so
// a new side needs its picture at the same position.
constexpr std::array<int, 4> kSides{16, 32, 48, 64};

// draw()'s pictures at kSides, as PNG: a start then loads no font only for the icon's letter (a
// font engine of its own at each size, with its fallback fonts). Each was drawn by draw() below.
constexpr std::array<const char*, 4> kDrawn{
    // 16 x 16
    "iVBORw0KGgoAAAANSUhEUgAAABAAAAAQCAYAAAAf8/9hAAAACXBIWXMAAA7EAAAOxAGVKw4bAAABQ0lEQVQ4y52TPUiCURSG"
    "n/tpRoWR1RcEEfRrhBINgYPQGNFYQi01RYMEBu4uLg2GDdIUOQVBBS1FU1sg9EORUpBBCGUOokRQpN6WCMyrqO90eTk877n3"
    "nCvw+TRiVg8SN9BPdXpCEGL0IWiga2UNSQCwUL0swBQpPav9Jtcp6dZqaLtUggGjyr8NTGPvbSv2njOMeU9KapWAheA55qYG"
    "APTWRg68To6vX5RNKAHRRPbvHHY7SGY+8e9HlQCt0hWdIzqLk314dq74+MrVBjAaBFvLE5zevHIYSZQNKQvwzFgZ6jazun1Z"
    "cRBKQE9HMz6XnfWjGI/J94oA5SNuLI1TkJKzuzccw50A5PIFLuJpxSrM7cr/Zjo8i6XFVOR95wuY5veUgHjd2yiJawhC9f8F"
    "ETLgskVI6VlgEEF7tckg/NjuN38A7mpZkHl2RQ0AAAAASUVORK5CYII=",
    // 32 x 32
    "iVBORw0KGgoAAAANSUhEUgAAACAAAAAgCAYAAABzenr0AAAACXBIWXMAAA7EAAAOxAGVKw4bAAACbUlEQVRYw8WXT0jTcRTA"
    "P9+fm1sTdKKzDqXoSUOK4SXG6mCnIqRDwxgYZMcgaP4JFDpEeFguMaGjVMaKdvIyb0GyFh1yUVFZ0MzAQyrOoNUa27fD5jRs"
    "9d0ffnu3H+/93vt83/d9v+/7BDvF5XcixSBIB9AICMojElgDEUbIcQLu0JYiE+BE0IQlNobgchmD5oeRTBC3jjB3MmEAyAb3"
    "oI8IBB5qYhIYFJm0M6/DyndnQnBMy+y57sG3tn9AyxZcZUTiMGSr/b+ydLuHFluNkt++qWfcn19SMbVpquk3V1cpL8xsVLYV"
    "BlXLe0+iNNWa/6ozGjTczpbc9+vlmDKsMsDwzMu8Os+p9hzAo/Ayzz+uKwNopdaRrdbEVVcnAD9+pRiaiRT0f8kAY+7D1FmM"
    "AHhn37G8FtcPwN5aT393GwBf1uN4Z98W7KMkgMnzXWhC5GoknkjpB9DraOZohw2A0PtVHj79XJSfogD2VFfh7bMDkJaSS9Mv"
    "is5iUQBXTh+kudECwPTjT0SiG/oBHGiwMNTTAcBmPMnog1clnaKCAW6cs2MxZa7aa4E3fN38qR+As91Gr6MZgMWVb0zNfSi5"
    "ISoDaEJwq79r+/q9GyGZSusHcOF4G/bWegCCCysEF1bK8iRQakZmYxXXzx76ozXfuXgkr30kusFkcLF8APusZprqtltxd+fe"
    "f9rvb7AoAyhtQTKVRkr1tCaS6ley4Iw/XaFHKYDUMhNLxWRVAxGuWHhBWEPI8ezspv+jHHwaAXcIyUQFAG4ScIcypyBuHQF8"
    "OmVCAj6+W0fZVf0uvxMYQOIAbGUez1cRhAHfzvH8N1aarbjTx1L6AAAAAElFTkSuQmCC",
    // 48 x 48
    "iVBORw0KGgoAAAANSUhEUgAAADAAAAAwCAYAAABXAvmHAAAACXBIWXMAAA7EAAAOxAGVKw4bAAADjklEQVRo3tWaXWhURxiG"
    "n5n9sa7b4G7QkFSJ0sQGhRCTG8FFqLQQSuyF8UI3pPgD8UqssYWWSCFgKHa9EAIWC9qq7IIlTYVIpQgRb1ooJLZVEkwkTW1s"
    "TLQxJtn87M85vdit6zRexD1nN+e8d/sy+53vmZ35ZmbnCF6m3ZeLkc4G0OuATcBawEF+lQTGgQEQ19ASYTobR//fSCifms65"
    "mPC2AB+D8GAp6bNACP9MG18dji8GCIZ9xMV36LyNtdWNW99DpOEpgHze8/ZIHmAnMdFB0zlXBmDC22KT5DMQqaGOSE1Yed96"
    "Y34Jc0LTymSq2tgteQDhQTqCMl0q7apdMl3n7apymV6k7Koip5EVtuN4gPpt67NfajWdyuPX6Rt5lm0IhzSCv3qV21D3OaSg"
    "wOMyFENiczmNfPnuX5OsK1y55PYb13pxOzN9thDXGBqbWT6AD7/uXXLbytLV9H5Rq3inu/oZfzZvjyHUfrAGh8zsHUf+meXz"
    "zj7DcfMCsHd7KTs2q9X6o0u3iS4krA+waoWTUGOV4t3qG+fKTw9MiZ9zgJb6Lawr9Ci1/8j5HtPi5xTgzSIvzXUVinf2x0Hu"
    "PJi0B8CZA9WscGUe8WR6gc+u3DH1GTkDeK+6hLqaNxTv0/BvTEZj1gdwOyVn9lcrXs/QBBe6h0x/Vk4AjtVVUF78eubspMOR"
    "8z1oum59gBLfSk7Ub1G8S7f+4OeBJzkZqqYDhD7Yive1zA5lai7OJ+Ffc1YoTAUIVKwhGChVvNZv7/Joct76AFII2g/VKF7/"
    "wynarw/kdKE0DeDwu2VUbfAp3tELPcSTmvUB/F43J/dVKt73v4xw4/dHOd8omgJwcl8lfm/meDkfT9L8TS/5kGGAqg0+mt4p"
    "U7xTV/sZfhy1B0D7IfWg8ufjKKeu9pEvGQIIBkoJVKxRvOaLt5mLJfMGINgTyWp9l0Iw/OX7rC9U/1a99/fUK8X5oXeU5ovZ"
    "z5esD/UFHtei5AHeKil4pTjD49Hlr0LLqawBYokk83HjY31qLm54DiTI/w2kWUpKUleZdtWYBAZsDDAoQVyzMUCXREuE05fI"
    "NpM+i5aMyPT1fciGvR+is3E0VUb9M20Ibtoo+W78M22pMvp8YxP2ERMdwE7LJ7/oVQOASMNT/NO1oLdac07os6C34p+u/S95"
    "9Rd4UbsvFyMdQWAXUA4UsTyv24wBg0AXWjLystdt/gXyXg+ymeA79QAAAABJRU5ErkJggg==",
    // 64 x 64
    "iVBORw0KGgoAAAANSUhEUgAAAEAAAABACAYAAACqaXHeAAAACXBIWXMAAA7EAAAOxAGVKw4bAAAEiElEQVR42u1bW0xURxj+"
    "ZvbCrmZBJEVxG6IVLF27ggg0wUT6UAOGdFtbLmojmFBJjb60NcQ2McTwoPESX0poUBtsUwpCsmYbDWrSlDYhERCzrrcqWEO7"
    "FGksBbRn2XXP9GGxQGah1p5TD3P6JeflOzmTmW9u3z9zfoLZUF1NcX1FFmTiAkEeQOwAWwIgBtrEOEAGAOYHQzso88Bxqxv7"
    "9skzfUCi04ygqLkARD4Ihpcxl0FwFYxWobW0DSDs7wVwnbDBbD0JYCPEghtBqRyeirGZBSg+lQw8OjPne3220QBjIVpK+nkB"
    "XCdsiLF2CNv4SfgQlNY+Hgn0rzlvtp7UQeMBwBmZ4oxMjoCipg2AfBZ6AsEGtGxpI5Gt7kWvTnp/+lRY+UMGQfGXOWDkIvQI"
    "meZQyMQFvYKGXTTi8PQKkkcj9la3sNMJb69nATQb2PwXiKHQOYxKF7jblYZDW1crXtF7IwHYK08jLDNlNwKlK/p8wjxVempR"
    "nAUmg/IDVvdT4H8BlC5w+EFQlYr23XuAQCisQkxU1MiULjRungmEkH/8ndVsQNeBfNgXWrl3bx36Hu7On7W/CwDAyB+hp/qu"
    "6o30qI0/0zOgSuM1tQak2WPx4etpHC8Fw9h1vFv8RbBuezbMRr46Na1XcffXh2ILsHXdUry6MpHjb/pHceTrm2Jvgwvmm3G4"
    "LLpz3HGsC8FHstgC7N+SjsQ4C8d/8d1dfHttSGwjlJOSgMr1yzn+94dB7P78sthO0EAJ6rZng0bxCx81ejE0EhBbgJ0Fqch8"
    "IZ7jO3vvo/5Cn9ixQFK8FTWbVnF8WGbYcawLMmNiC3B0WyZirSaOr227jZ47w2JHg+tXLUZpbjLH/zIsYW/TFbHD4RgTRe27"
    "WVHfvd/Qg1EpJLYAe950IDXJxvHnvYNo7ugX+0AkZbENezY6OH48JGOnisGOZgT4pGINLCYD7wTd19A7OCa2ACW5ycjPSOL4"
    "3sExHDh9/ZlacdUFsFlNOLotM7oZOt6N8ZAstgA1m5xYEs+f8jR39OO8d/CZh+KqCpCxNB67ClZw/KgUwgcNPVo4ilBPAEKA"
    "TyuzYaB8sLO36QoGhiWxBah8LQWvpCZw/OUfh1HbdhtagSoCPBcbg/3vpHO8zBjeq+9S/H5PcwIcLluN+Plmjq+/0IfO3vvQ"
    "EhQXYJ0jEWV5yzh+aCSAjxu90BoUvxg5MsMBZ2KcBb81vP2vyv7smzuoqLuo7RGQtXyhar21aIFFjAMRodcA3QvwtBejTwI1"
    "rt4JihoDUPBPMYvJAIvZoIoAY1JIaQ8xbpzIsVmmVImBUFiVHxlUgp8CzK/jJcBPwdCu3/azdgrKPLptv2zwUDhudUeSiXQH"
    "H5w3Luk+ZSbiA1pL2wC4ddR8N1o2n5tihAhDUCrXyVTwISiVP84inXSCnooxwFgouAg+GEnh1OzR6Va4paQf41KuoNPBjaC0"
    "Fk2bf5q+FETfHwmKv8oHw0EAzjnf6wRVkTn/JMnTU1FdTeF7aQ1o2AWQPAD2iUfD6fPwRx7WDtnggfPGpdnS5/8EN65n53YU"
    "clEAAAAASUVORK5CYII=",
};

// The cache is filled without a lock, and QPixmap belongs to the GUI thread, so the engine is to
// be used there only.
class ProgramIconEngine : public QIconEngine {
public:
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
        // The size nearest above the one asked for (the largest for a larger one).
        std::size_t at = kSides.size() - 1;
        // The longer edge decides: 24 x 24 takes the 32 picture and 20 x 40 the 48 one. For 100 x
        // 100 no side is large enough, so the index keeps its starting value and the 64 picture is
        // enlarged.
        for (std::size_t i = 0; i < kSides.size(); ++i)
            if (kSides[i] >= std::max(size.width(), size.height())) {
                at = i;
                break;
            }
        // operator[] adds a null pixmap for a side not seen before, which is how a missing picture
        // is recognised. The reference makes the assignment below land in the cache.
        QPixmap& p = m_made[kSides[at]];
        if (p.isNull())
            p = made(at);
        // An exact fit is returned as it is. Otherwise the picture stays square, so a request for
        // 20 x 40 gives 20 x 20.
        QPixmap shown = p.size() == size ? p : p.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        if (mode == QIcon::Normal)
            return shown;
        // The style derives the disabled, active or selected look from the normal picture. The
        // palette is read at each request, so a changed palette takes effect without clearing the
        // cache.
        QStyleOption option;
        option.palette = QApplication::palette();
        return QApplication::style()->generatedIconPixmap(mode, shown, &option);
    }
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        // The largest square that fits, but no more than the biggest picture: 40 x 20 gives 20 and
        // 200 x 200 gives 64. An icon shown at its actual size is therefore never enlarged.
        const int side = std::min({size.width(), size.height(), kSides.back()});
        return QSize(side, side);
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (const int s : kSides)
            sizes << QSize(s, s);
        return sizes;
    }
    // The copy takes the cached pictures along; QPixmap shares its data implicitly, so this is
    // cheap. The caller owns the new engine.
    QIconEngine* clone() const override { return new ProgramIconEngine(*this); }
    QString key() const override { return QStringLiteral("ZOVEK_program"); }

private:
    // `at` is an index into kSides and kDrawn, not a side in pixels.
    static QPixmap made(std::size_t at) {
        QImage image;
        // The size is compared as well, so a picture placed at the wrong index is not used for
        // another side. Premultiplied ARGB is a format QPainter composes quickly.
        if (image.loadFromData(QByteArray::fromBase64(QByteArray(kDrawn[at])), "PNG") &&
            image.size() == QSize(kSides[at], kSides[at]))
            return QPixmap::fromImage(image.convertToFormat(QImage::Format_ARGB32_Premultiplied));
        return drawnProgramIcon(kSides[at]); // a Qt without its PNG reader
    }
    // Keyed by the side in pixels, one of kSides, not by the index.
    std::map<int, QPixmap> m_made;
};

} // namespace

// QIcon takes ownership of the engine.
QIcon programIcon() { return QIcon(new ProgramIconEngine); }

QPixmap drawnProgramIcon(int side) {
    QPixmap p(side, side);
    // A new pixmap has undefined contents, and the corners outside the rounded square are not
    // painted over.
    p.fill(Qt::transparent);
    QPainter painter(&p);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(0, 84, 166));
    painter.setPen(Qt::NoPen);
    // The corner radius is a fifth of the side, 6.4 for 32 pixels; dividing by 5.0 keeps the
    // fraction.
    painter.drawRoundedRect(QRectF(0, 0, side, side), side / 5.0, side / 5.0);
    QFont f(QStringLiteral("NanumGothic"));
    f.setBold(true);
    // The multiplication comes first because 3 / 4 alone is 0 in integers: a side of 32 gives 24
    // pixels, 16 gives 12. A side below 2 would give 0, which is no valid pixel size.
    f.setPixelSize(side * 3 / 4);
    painter.setFont(f);
    // Text is drawn with the pen, which was switched off to keep an outline from the square;
    // without this line the letter would not appear.
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, side, side), Qt::AlignCenter, QStringLiteral("Z"));
    return p;
}
