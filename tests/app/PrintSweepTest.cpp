// Every print of every registered screen, opened as the program opens it, over tables whose
// number columns hold round and fractional figures (300000, 2000000, 50000000, 0.95, 0.001 ...):
// the query pressed, then the print, the printer being a PDF file whose text is read back. No
// printed figure is written wrong ("3e+05", "0.9500000000000001"). The print buttons are found
// by caption, so a screen added later is swept without a new test.
#include "ScreenOpening.h"
#include "SeededTables.h"

#include "common/base/MaskEdit.h"
#include "core/DM.h"
#include "platform/Dialogs.h"
#include "support/PrintedPdf.h"

#include <QAbstractButton>
#include <QDir>
#include <QPointer>
#include <QRegularExpression>
#include <QStandardPaths>

#include <exception>
#include <memory>

using namespace Qt::StringLiterals;
using ScreenOpening::captionOf;
using ScreenOpening::queryButtonOf;
using namespace SeededTables;

namespace {

bool isPrintButton(const QAbstractButton* b) {
    const QString c = captionOf(b);
    return (c.contains(u"인쇄"_s) || c.contains(u"출력"_s)) && !c.contains(u"미리"_s) && !c.contains(u"설정"_s);
}

class PrintSweep : public ScreenOpening::SweepFixture {
protected:
    void SetUp() override {
        SweepFixture::SetUp();
        seedEveryTable(2, magnitudes);
        // The printer is a new PDF file each time.
        m_printing = PrintedPdf::install(programDir());
    }

    // Every print button of every registered screen of the given half of the list (0 or 1), and
    // the words of what it printed that are figures written wrong.
    void printEverything(int half) {
        if (QStandardPaths::findExecutable(u"pdftotext"_s).isEmpty())
            GTEST_SKIP() << "pdftotext is not installed";
        QStringList faults;
        int pages = 0;
        const auto pick = [](const QWidget*, const QAbstractButton* b) { return isPrintButton(b); };
        eachButton(half, pick, [&](const QString& where, QAbstractButton* b, QWidget* page, QWidget*) {
            fillPeriod(page);
            const qsizetype before = m_printing->printed.size();
            const QPointer<QAbstractButton> print = b;
            if (QAbstractButton* q = queryButtonOf(page))
                q->click();
            if (print && print->isEnabled())
                print->click();
            TestSupport::settle(); // what the print posted (a box, a closing) has run
            for (qsizetype p = before; p < m_printing->printed.size(); ++p) {
                const QString text = PrintedPdf::text(m_printing->printed.at(p));
                pages += text.isEmpty() ? 0 : 1;
                for (const QString& word : text.split(QRegularExpression(u"\\s+"_s), Qt::SkipEmptyParts))
                    if (wrongFigure(word))
                        faults << where + u" prints \""_s + word + u'"';
            }
        }, [&](const QString& threw) { faults << threw; });
        EXPECT_GT(pages, 0);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(u"\n"_s).toStdString();
    }

    PrintedPdf::Dialogs* m_printing = nullptr;
};

} // namespace

TEST_F(PrintSweep, EveryPrintWritesTheStoredFigures_FirstHalf) { printEverything(0); }
TEST_F(PrintSweep, EveryPrintWritesTheStoredFigures_SecondHalf) { printEverything(1); }
