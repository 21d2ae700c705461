#pragma once
// Prints whose printer is a PDF file, read back with poppler's tools (pdfinfo, pdftotext).
#include "platform/Dialogs.h"

#include <QDir>
#include <QPageLayout>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>
#include <functional>
#include <memory>

namespace PrintedPdf {

// The print and page set-up dialogs as a user answers them: the printer is a new PDF file in
// `folder` each time; what the user picks (a page range, copies, a sheet) is set on the printer
// the dialog was given.
class Dialogs : public ::Dialogs::ScriptedDialogs {
public:
    explicit Dialogs(QString folder) : m_folder(std::move(folder)) {}
    bool printSetup(QPrinter* printer) override {
        opened << printer->pageLayout();
        printed << QDir(m_folder).filePath(QStringLiteral("print-%1.pdf").arg(printed.size() + 1));
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(printed.last());
        if (choose)
            choose(*printer);
        return ScriptedDialogs::printSetup(printer);
    }
    bool pageSetup(QPrinter* printer) override {
        opened << printer->pageLayout();
        if (setUp)
            setUp(*printer);
        return ScriptedDialogs::pageSetup(printer);
    }
    std::function<void(QPrinter&)> choose, setUp; // the print dialog's choices, the page set-up's
    QList<QPageLayout> opened;                     // the sheet each dialog opened with
    QStringList printed;                           // the files printed to, in order

private:
    QString m_folder;
};

// Installs the dialogs for the rest of the test (the fixture's scripted ones go); with `from`, the
// print dialog asks for the pages `from` to `to`.
inline Dialogs* install(const QString& folder, int from = 0, int to = 0) {
    auto d = std::make_unique<Dialogs>(folder);
    Dialogs* printing = d.get();
    ::Dialogs::install(std::move(d));
    if (from > 0)
        printing->choose = [from, to](QPrinter& p) {
            p.setPrintRange(QPrinter::PageRange);
            p.setFromTo(from, to);
        };
    return printing;
}

inline bool toolsInstalled() {
    return !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

inline QString output(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(120000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The text, laid out as on the pages.
inline QString text(const QString& pdf) {
    return output(QStringLiteral("pdftotext"), {QStringLiteral("-q"), QStringLiteral("-layout"), pdf, QStringLiteral("-")});
}

// The numbers of "<prefix> n" printed, in the order of the PDF's pages ("PAGE = 2", "PAGE = 3").
inline QList<int> pageNumbers(const QString& pdf, const QString& prefix = QStringLiteral("PAGE = ")) {
    QList<int> out;
    const QRegularExpression page(QRegularExpression::escape(prefix) + QStringLiteral("(\\d+)"));
    for (auto m = page.globalMatch(text(pdf)); m.hasNext();)
        out << m.next().captured(1).toInt();
    return out;
}

inline int pageCount(const QString& pdf) {
    static const QRegularExpression pages(QStringLiteral("Pages:\\s+(\\d+)"));
    return pages.match(output(QStringLiteral("pdfinfo"), {pdf})).captured(1).toInt();
}

// The media box in whole points: "595 x 842" is A4 upright, "842 x 595" lying.
inline QString pageSize(const QString& pdf) {
    static const QRegularExpression size(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+)"));
    const auto m = size.match(output(QStringLiteral("pdfinfo"), {pdf}));
    return QStringLiteral("%1 x %2").arg(qRound(m.captured(1).toDouble())).arg(qRound(m.captured(2).toDouble()));
}

// The top of the first word of the first page, in points from the sheet's top.
inline double firstWordTop(const QString& pdf) {
    static const QRegularExpression word(QStringLiteral("<word xMin=\"[\\d.]+\" yMin=\"([\\d.]+)\""));
    return word
        .match(output(QStringLiteral("pdftotext"),
                      {QStringLiteral("-q"), QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                       QStringLiteral("-l"), QStringLiteral("1"), pdf, QStringLiteral("-")}))
        .captured(1)
        .toDouble();
}

} // namespace PrintedPdf
