#pragma once
// Every XML part of a written package read by a conforming XML parser of another make: Python's
// xml.etree, whose parser is the one spreadsheet script libraries read workbooks with. What it
// refuses, a spreadsheet program refuses or cuts short.
#include <QFile>
#include <QProcess>
#include <QString>

namespace TestSupport {

struct XmlVerdict {
    bool ran = false; // false where no Python is installed
    QString refused;  // "part: why" per refused part, one a line; empty when every part parses
};

inline XmlVerdict readByConformingParser(const QString& path) {
    static const char* const script = R"(import sys, zipfile, xml.etree.ElementTree as ET
z = zipfile.ZipFile(sys.argv[1])
for n in z.namelist():
    if n.endswith(('.xml', '.rels', '.vml')):
        try:
            ET.fromstring(z.read(n))
        except ET.ParseError as e:
            print(n + ': ' + str(e))
)";
    XmlVerdict v;
    const QString python =
        QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3") : QStringLiteral("python3");
    QProcess p;
    p.start(python, {QStringLiteral("-c"), QString::fromUtf8(script), path});
    if (!p.waitForStarted(10000))
        return v; // no Python here
    v.ran = true;
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit)
        v.refused = QStringLiteral("the parser did not end");
    else if (p.exitCode() != 0) // not even a package
        v.refused = QString::fromUtf8(p.readAllStandardError()).trimmed();
    else
        v.refused = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    return v;
}

} // namespace TestSupport
