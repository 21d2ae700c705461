// Every Excel export of every registered screen, opened as the program opens it, with rows in
// every table: the query pressed, then the export, and the written workbook read back cell by
// cell. No figure and no date is left a text a spreadsheet would neither sum nor sort, every
// number shows a number format, and where a screen shows a total, a sum over the exported
// column is that total. The export buttons are found by caption, so a screen added later is
// swept without a new test.
#include "ScreenOpening.h"
#include "SeededTables.h"
#include "support/TemplateStoreStandIn.h"
#include "support/Watchdog.h"
#include "support/XlsxLook.h"

#include "common/base/MaskEdit.h"
#include "common/base/Session.h"
#include "core/DM.h"
#include "core/Schema.h"
#include "import/UploaderScreen.h"
#include "masterdata/DocStores.h"
#include "platform/Excel.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QDir>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>

#include <exception>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using ScreenOpening::bringPageForward;
using ScreenOpening::captionOf;
using ScreenOpening::queryButtonOf;
using TestSupport::FilledBook;
using TestSupport::TypedCell;
using namespace SeededTables;

namespace {

// The first row of every shown list of the screen clicked and double-clicked, as a user
// chooses the record an export writes; whether there was a row to choose.
bool chooseFirstRow(QWidget* screen) {
    bool chose = false;
    for (const QPointer<QAbstractItemView> view : screen->findChildren<QAbstractItemView*>()) {
        if (!view || !view->isVisible() || !view->model() || view->model()->rowCount() == 0)
            continue;
        const QModelIndex first = view->model()->index(0, 0);
        view->scrollTo(first);
        const QPoint at = view->visualRect(first).center();
        if (!view->viewport()->rect().contains(at))
            continue;
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        if (view)
            QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
        TestSupport::processEvents();
        chose = true;
    }
    return chose;
}

bool isExportButton(const QAbstractButton* b) {
    const QString c = captionOf(b);
    return c.contains(u"엑셀"_s) || c.contains(u"Excel"_s, Qt::CaseInsensitive);
}

// A workbook an export wrote: the screen, its button and the file.
struct Written {
    QString screen, button, path;
};

// The heading of a cell's column: the nearest text above it that is no figure or date.
QString headingAbove(const FilledBook& book, const QString& ref) {
    static const QRegularExpression parts(u"^([A-Z]+)([0-9]+)$"_s);
    const auto m = parts.match(ref);
    for (int r = m.captured(2).toInt() - 1; r >= 1; --r) {
        const TypedCell t = book.typed(m.captured(1) + QString::number(r));
        if (t.type == u"text"_s && !TestSupport::looksTyped(t.value) && !t.value.isEmpty())
            return t.value;
    }
    return {};
}

class ExportSweep : public ScreenOpening::SweepFixture {
protected:
    void SetUp() override {
        SweepFixture::SetUp();
        ASSERT_TRUE(TestSupport::standInFormTemplate(programDir()));
        seedEveryTable(2, m_seeded);
    }
    SeededNumber m_seeded = twoSizes;
    void TearDown() override {
        TestSupport::storedTemplate().clear();
        // The real template store again, for the tests after this one.
        Screens::registerScreen<TECLFILE_F>(Screens::WindowKind::Modal);
        SweepFixture::TearDown();
    }

    // The workbook a press of the button wrote; empty when none.
    QString press(QAbstractButton* b) {
        const qsizetype before = shell().calls.size();
        b->click();
        TestSupport::processEvents();
        QString path;
        for (qsizetype i = before; i < shell().calls.size(); ++i)
            if (shell().calls.at(i).target.endsWith(u".xlsx"_s, Qt::CaseInsensitive))
                path = shell().calls.at(i).target;
        return path;
    }

    // Every export of every registered screen: queried, pressed, and the workbook it wrote (or
    // nothing written, with the boxes it said).
    QList<Written> exportEverything(QStringList* unwritten) {
        QList<Written> out;
        // An uploader's Excel button reads a file in; it writes none.
        const auto pick = [](const QWidget* screen, const QAbstractButton* b) {
            return !qobject_cast<const UploaderScreen*>(screen) && isExportButton(b);
        };
        eachButton(-1, pick, [&](const QString& where, QAbstractButton* button, QWidget* page, QWidget* shown) {
            const QPointer<QAbstractButton> b = button;
            const QPointer<QWidget> screen = shown;
            fillPeriod(page);
            const qsizetype boxes = dialogs().records.size();
            if (QAbstractButton* q = queryButtonOf(page))
                q->click();
            if (!b)
                return;
            const bool enabled = b->isEnabled();
            QString path = press(b);
            // An export of the row chosen: the first row of a list double-clicked.
            if (path.isEmpty() && b && screen && chooseFirstRow(screen))
                path = press(b);
            if (!path.isEmpty()) {
                out << Written{where.section(u' ', 0, 0), where.section(u' ', 1), path};
            } else {
                QStringList said;
                for (qsizetype r = boxes; r < dialogs().records.size(); ++r)
                    said << dialogs().records.at(r).box.text;
                *unwritten << where + u": "_s + (enabled ? QString() : u"(disabled) "_s) + said.join(u" | "_s);
            }
        }, [&](const QString& threw) { *unwritten << threw; });
        return out;
    }
};

// Every cell of every written workbook, with where it stands (screen, button and cell).
void eachCell(const QList<Written>& written,
              const std::function<void(const QString&, const FilledBook&, const QString&, const TypedCell&)>& each) {
    for (const Written& w : written) {
        const FilledBook book(w.path);
        for (const QString& ref : book.references())
            each(w.screen + u" "_s + w.button + u" "_s + ref, book, ref, book.typed(ref));
    }
}

TEST_F(ExportSweep, EveryExportWritesFiguresAndDatesAsTypedCells) {
    // The daily energy graph's first month (January) has readings too.
    seedAgain(u"TF_ENG_USE"_s, {{u"MT_DATE"_s, u"DATEADD(-2 MONTH TO MT_DATE)"_s},
                                {u"ENG_YRMH"_s, u"'2026-01'"_s},
                                {u"ENG_MONTH"_s, u"'01'"_s}});
    // Issues of stock, as the proper-quantity screen lists them by default.
    seedAgain(u"TF_INOUT"_s, {{u"SEQ_NO"_s, u"SEQ_NO + 100"_s}, {u"INOUT"_s, u"'출고'"_s}});
    // Finished A/S and work orders, as the count screens list them by default.
    seedAgain(u"TF_EQM_CAD"_s, {{u"AS_SEQ"_s, u"AS_SEQ + 100"_s}, {u"TRANS_DIV"_s, u"'완료'"_s}});
    seedAgain(u"TF_WK_INOUT"_s, {{u"ACCP_SEQ"_s, u"ACCP_SEQ + 100"_s}, {u"PROC_NM"_s, u"'완료'"_s}});
    QStringList unwritten;
    const QList<Written> written = exportEverything(&unwritten);
    QStringList faults;
    eachCell(written, [&](const QString& where, const FilledBook& book, const QString& ref, const TypedCell& t) {
        // A column headed "…코드" holds codes, which stay texts whatever their digits.
        if (t.type == u"text"_s && TestSupport::looksTyped(t.value) && !headingAbove(book, ref).endsWith(u"코드"_s))
            faults << where + u": text \""_s + t.value + u'"' + u" under "_s + headingAbove(book, ref);
        if (t.type == u"number"_s && (t.format.isEmpty() || t.format == u"General"_s))
            faults << where + u": number "_s + t.value + u" without a format"_s;
    });
    EXPECT_FALSE(written.isEmpty());
    // Every export button wrote a workbook, but for those below, each for a reason of its own;
    // an export that newly writes nothing, or one of these that now writes, fails here.
    const QStringList unreached{
        // The diary-file and attachment stores' 확인 lists no stored file from the seeded rows,
        // so 엑셀 stays off.
        u"TBSEFILE_F Btn_Excel"_s,
        u"TF5025_FILE Btn_Excel"_s,
        // The A/S log's 엑셀 turns on once a log is open; a click on its list's first row opens none.
        u"TFEM5023_F BTN_EXCEL1"_s,
        // The work diary's 엑셀 turns on once a diary is loaded, and its list loads one only in
        // the change or delete mode.
        u"TFWK2051_F BTN_EXCEL"_s,
        // The operator screen's 확인, and so its 엑셀, wait for the screen's own login with the
        // administrator's password, which a sweep does not give.
        u"TLOGINFIX_F BTN_Excel"_s,
        // The material-use register's 확인 finds nothing in the seeded rows, so 엑셀 stays off.
        u"TSGEDIT_F BTN_EXCEL"_s,
    };
    QStringList silent;
    for (const QString& u : unwritten)
        silent << u.section(u':', 0, 0);
    EXPECT_EQ(silent, unreached) << "wrote nothing:\n" << unwritten.join(u"\n"_s).toStdString();
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u"\n"_s).toStdString();
}

// The same exports over round and fractional figures (300000, 2000000, 50000000, 0.95, 0.001 ...):
// no cell holds a figure written wrong, as text or as a number (a number cell of
// 0.9500000000000001 where 0.95 is stored).
class ExportFigureSweep : public ExportSweep {
protected:
    void SetUp() override {
        m_seeded = magnitudes;
        ExportSweep::SetUp();
    }
};

TEST_F(ExportFigureSweep, EveryExportWritesTheStoredFigures) {
    QStringList unwritten;
    const QList<Written> written = exportEverything(&unwritten);
    QStringList faults;
    eachCell(written, [&](const QString& where, const FilledBook&, const QString&, const TypedCell& t) {
        if (t.type == u"text"_s && wrongFigure(t.value))
            faults << where + u": text \""_s + t.value + u'"';
        // A number whose fifteen digits are a short decimal but which is not that decimal.
        const QString fifteen = QString::number(t.number, 'g', 15);
        if (t.type == u"number"_s && fifteen.toDouble() != t.number && fifteen.size() <= 12)
            faults << where + u": number "_s + QString::number(t.number, 'g', 17) + u" for "_s + fifteen;
    });
    EXPECT_FALSE(written.isEmpty());
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u"\n"_s).toStdString();
}

} // namespace

// The screens that show a total: the export's column under its heading holds number cells of
// the values listed, large and small alike shown grouped, and a spreadsheet's sum of them is the
// screen's total.
TEST_F(ExportSweep, TheSumOfAnExportedColumnIsTheScreensTotal) {
    struct Case {
        QString screen, button, totalLabel, heading;
        QStringList values; // the column's cells as "type value format"
    };
    const QList<Case> cases{
        {u"TFEM5034_F"_s, u"Btn_Excel"_s, u"SP_AS_AMT"_s, u"AS금액"_s, {u"number 1234567 #,##0"_s, u"number 700 #,##0"_s}},
        {u"TFEG1021_F"_s, u"BTN_Excel"_s, u"ST_EPM_QTY_TOTAL"_s, u"사용량"_s, {u"number 1234567 #,##0"_s, u"number 700 #,##0"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen.toStdString());
        QWidget* screen = open(c.screen);
        ASSERT_NE(screen, nullptr);
        auto* b = screen->findChild<QAbstractButton*>(c.button);
        ASSERT_NE(b, nullptr);
        QWidget* page = bringPageForward(b, screen);
        fillPeriod(page);
        if (QAbstractButton* q = queryButtonOf(page))
            q->click();
        const qsizetype before = shell().calls.size();
        b->click();
        ASSERT_GT(shell().calls.size(), before) << dialogs().texts().join(u'|').toStdString();
        const FilledBook book(shell().calls.last().target);
        // The column under the heading, down to its last cell.
        QString column;
        int row = 0;
        for (const QString& ref : book.references())
            if (book.typed(ref).value.remove(u' ') == QString(c.heading).remove(u' ')) {
                const auto m = QRegularExpression(u"^([A-Z]+)([0-9]+)$"_s).match(ref);
                column = m.captured(1);
                row = m.captured(2).toInt();
                break;
            }
        ASSERT_FALSE(column.isEmpty()) << c.heading.toStdString();
        double sum = 0;
        QStringList values;
        for (int r = row + 1; r < row + 50; ++r) {
            const TypedCell t = book.typed(column + QString::number(r));
            if (t.type.isEmpty())
                break;
            values << t.type + u" "_s + t.value + u" "_s + t.format;
            sum += t.number;
        }
        auto* total = screen->findChild<QLabel*>(c.totalLabel);
        ASSERT_NE(total, nullptr);
        EXPECT_EQ(values, c.values);
        EXPECT_EQ(sum, TestSupport::figureIn(total->text()));
        EXPECT_GT(sum, 0);
        closeAll();
    }
}
