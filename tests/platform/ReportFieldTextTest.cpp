// A printed field without a format writes a figure with every digit it holds, never a double's
// shortest text ("3e+05"); a text prints as it stands.
#include "platform/Report.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace Report;

namespace {

class Values : public DataSource {
public:
    explicit Values(QVariantList values) : m_values(std::move(values)) {}
    int rowCount() const override { return int(m_values.size()); }
    QVariant value(int row, const QString&) const override { return m_values.at(row); }

private:
    QVariantList m_values;
};

} // namespace

TEST(ReportFieldText, FiguresPrintWithEveryDigitAndTextsAsTheyStand) {
    const std::pair<QVariant, QString> cases[] = {
        {300000.0, u"300000"_s},
        {2000000.0, u"2000000"_s},
        {50000000.0, u"50000000"_s},
        {0.1 + 0.25, u"0.35"_s},
        {-300000.5, u"-300000.5"_s},
        {9999999999999.99, u"9999999999999.99"_s},
        {qlonglong(9999999999999), u"9999999999999"_s},
        {u"0.50"_s, u"0.50"_s},
        {u"1e5"_s, u"1e5"_s},
    };
    QVariantList values;
    for (const auto& c : cases)
        values << c.first;
    Document doc;
    doc.addBand(BandKind::Detail, 6).field({0, 0, 80, 6}, u"V"_s);
    const Layout layout = doc.layout(Values(values));
    QStringList printed;
    for (const Page& page : layout.pages)
        printed << page.texts();
    QStringList expected;
    for (const auto& c : cases)
        expected << c.second;
    EXPECT_EQ(printed, expected);
}
