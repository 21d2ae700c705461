#include "common/base/TextSizes.h"

#include <QApplication>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct View : QTableView {
    using QTableView::initViewItemOption;
};

// Every kind of text a list shows: Korean, digits, dates, codes, mixed scripts, pairs a font
// kerns or joins, right-to-left script, a picture character from another font, blanks, tabs,
// line breaks and long texts.
QStringList kindsOfText() {
    const QStringList kinds{u"자재 신청서"_s,
                            u"0123456789"_s,
                            u"2024-01-01"_s,
                            u"2024-12-31 23:59:59"_s,
                            u"A09010512"_s,
                            u"PART-12"_s,
                            u"Wq12 완료"_s,
                            u"검수 1042-B"_s,
                            u"AVATAR To Wa ff fi office"_s,
                            u"مرحبا بالعالم"_s,
                            u"中文 日本語 ひらがな"_s,
                            u"😀 표정"_s,
                            u""_s,
                            u"   "_s,
                            u"a\tb"_s,
                            u"첫 줄"_s + QChar::LineSeparator + u"둘째 줄은 더 길다"_s,
                            u"Y"_s,
                            u"아주 긴 메모가 들어 있는 줄, 쉼표와 (괄호)와 숫자 1,234,567.89 까지"_s};
    QStringList texts;
    for (int i = 0; i < 12; ++i)
        for (const QString& k : kinds)
            texts << (i ? k + QString::number(i * 37) : k);
    return texts;
}

// A text laid out alone, on the calling thread or on a helper, plus one margin of the style gives
// exactly the size the style gives the cell, in the usual font, a larger one and a bold one.
TEST(TextSizes, LaidOutTextsMeasureAsTheStyle) {
    const QStringList texts = kindsOfText();
    for (int variant = 0; variant < 3; ++variant) {
        SCOPED_TRACE(variant);
        QStandardItemModel model(int(texts.size()), 1);
        for (int r = 0; r < texts.size(); ++r)
            model.setItem(r, 0, new QStandardItem(texts.at(r)));
        View grid;
        grid.setModel(&model);
        QFont font = grid.font();
        if (variant == 1)
            font.setPointSize(font.pointSize() + 7);
        if (variant == 2)
            font.setBold(true);
        grid.setFont(font);
        QStyleOptionViewItem option;
        grid.initViewItemOption(&option);
        QStyledItemDelegate delegate;
        const std::vector<QSize> spread = TextSizes::measureAll(texts, option.font);
        ASSERT_EQ(spread.size(), size_t(texts.size()));
        std::optional<QSize> margin;
        for (int r = 0; r < texts.size(); ++r) {
            SCOPED_TRACE(texts.at(r).toStdString());
            const QSize style = delegate.sizeHint(option, model.index(r, 0));
            const QSize alone = TextSizes::measure(texts.at(r), option.font);
            EXPECT_EQ(spread[size_t(r)], alone);
            if (!margin)
                margin = style - alone;
            EXPECT_EQ(style - alone, *margin);
        }
    }
}

} // namespace
