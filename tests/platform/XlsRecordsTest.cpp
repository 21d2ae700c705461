// Old .xls workbooks read from their records as they come: dates on the spreadsheet's calendar,
// shared texts running over several records, and values a sheet keeps out of place order.
#include "platform/Excel.h"
#include "platform/SheetRows.h"
#include "support/SheetFiles.h"
#include "support/ZovekFixture.h"

#include <QDir>
#include <QFile>

using namespace Qt::StringLiterals;

namespace {

class XlsRecordsTest : public NoDatabaseFixture {
protected:
    QString file(const QString& name) const { return QDir(programDir()).filePath(name); }
    // The rows read, "row:cell|cell" each; with `bothReaders` the whole-sheet reader must read the
    // same (it shows times with their seconds).
    QStringList rows(const QString& path, bool bothReaders = true) {
        QStringList streamed, whole;
        QString error;
        if (!Excel::readSheetRows(
                path,
                [&](int row, const QStringList& cells) {
                    streamed << QString::number(row) + u':' + cells.join(u'|');
                    return true;
                },
                &error))
            streamed << u"failed: "_s + error;
        Excel::SheetData data;
        if (!Excel::readSheet(path, &data, &error))
            whole << u"failed: "_s + error;
        for (int r = 0; r < data.rowCount(); ++r) {
            QStringList cells = data.rows[r];
            while (!cells.isEmpty() && cells.constLast().isEmpty())
                cells.removeLast();
            if (!cells.isEmpty())
                whole << QString::number(r + 1) + u':' + cells.join(u'|');
        }
        if (bothReaders) {
            EXPECT_EQ(streamed, whole) << path.toStdString();
        }
        return streamed;
    }
};

TEST_F(XlsRecordsTest, DatesReadOnTheSpreadsheetsCalendar) {
    const QList<QDate> dates{QDate(1900, 1, 1),   QDate(1900, 1, 15), QDate(1900, 2, 28), QDate(1900, 3, 1),
                             QDate(1904, 2, 29),  QDate(1999, 12, 31), QDate(2000, 2, 29), QDate(2024, 2, 29),
                             QDate(2099, 12, 31)};
    SheetFiles::Rows sheet;
    QStringList expected;
    for (const QDate& d : dates) {
        sheet.append({d, QTime(23, 59)});
        expected << QString::number(sheet.size()) + u':' + d.toString(u"yyyy-MM-dd"_s) + u"|23:59"_s;
    }
    ASSERT_TRUE(SheetFiles::writeXls(file(u"dates.xls"_s), {{u"Sheet1"_s, sheet}}));
    EXPECT_EQ(rows(file(u"dates.xls"_s), false), expected);
}

// Shared texts run over CONTINUE records, a pair of surrogates or a text of the most characters
// a cell holds among them: every text after them is read as written.
TEST_F(XlsRecordsTest, SharedTextsOverSeveralRecordsReadWhole) {
    SheetFiles::Rows sheet;
    QStringList expected;
    for (int i = 0; i < 2000; ++i) {
        const QString text = u"품목 \U0001F600%1 "_s.arg(i) + QString(i % 60, u'x');
        sheet.append({text, i});
        expected << u"%1:%2|%3"_s.arg(i + 1).arg(text).arg(i);
    }
    ASSERT_TRUE(SheetFiles::writeXls(file(u"shared.xls"_s), {{u"Sheet1"_s, sheet}}));
    EXPECT_EQ(rows(file(u"shared.xls"_s)), expected);

    const QString most(Excel::Limits::MaxCellChars, u'가');
    ASSERT_TRUE(
        SheetFiles::writeXls(file(u"most.xls"_s), {{u"Sheet1"_s, {{u"t"_s}, {}, {QVariant(), most}, {u"z"_s}}}}));
    EXPECT_EQ(rows(file(u"most.xls"_s)), (QStringList{u"1:t"_s, u"3:|"_s + most, u"4:z"_s}));
}

// A sheet whose records name places out of order, one place twice: its rows come in order and a
// place keeps the value written last, as the spreadsheet shows it.
TEST_F(XlsRecordsTest, ValuesOutOfPlaceOrderAreReadInOrder) {
    const QString path = file(u"order.xls"_s);
    ASSERT_TRUE(SheetFiles::writeXls(path, {{u"Sheet1"_s, {{u"a"_s}, {u"b"_s}, {u"c"_s}, {u"d"_s}}}}));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray bytes = f.readAll();
    // The LABELSST records of A1 and C1 (row, column as little-endian words): A1 moves to E1's
    // row (row 5), C1 onto D1's place, before D1's own record.
    const auto moveCell = [&](int row, int toRow) {
        const QByteArray head = QByteArray::fromHex("fd000a00") + char(row) + '\0' + '\0' + '\0';
        const qsizetype at = bytes.indexOf(head);
        ASSERT_GE(at, 0) << row;
        bytes[at + 4] = char(toRow);
    };
    moveCell(0, 4);
    moveCell(2, 3);
    f.seek(0);
    f.write(bytes);
    f.close();
    EXPECT_EQ(rows(path), (QStringList{u"2:b"_s, u"4:d"_s, u"5:a"_s}));
}

} // namespace
