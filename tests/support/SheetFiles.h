#pragma once
// Small workbooks that tests make in both formats: .xlsx through our own writer, .xls (BIFF8)
// through Debian's python3-xlwt. A cell is a QString, a number, a QDate (a date cell), a QTime
// (a time-of-day cell) or a Styled number; an invalid QVariant leaves the cell empty.
#include "platform/Excel.h"
#include "XlsxParts.h" // beside this file: the benchmarks take it by its path

#include <QDate>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>
#include <QTime>
#include <QVariant>

namespace SheetFiles {

// A number shown through a number format: a code of its own, or a format the file names by its
// built-in id alone (as a spreadsheet program writes its currency, comma and date buttons).
struct Styled {
    double value = 0;
    QString code;
    int builtIn = -1;
};

} // namespace SheetFiles
Q_DECLARE_METATYPE(SheetFiles::Styled)

namespace SheetFiles {

using Rows = QList<QVariantList>;

inline QVariant styled(double value, const QString& code) { return QVariant::fromValue(Styled{value, code, -1}); }
inline QVariant builtIn(double value, int id) { return QVariant::fromValue(Styled{value, {}, id}); }

struct Sheet {
    QString name;
    Rows rows; // rows[0] is sheet row 1
};

// A sheet with Styled cells, written as a package of our own: a spreadsheet program's styles
// part, built-in formats named by their ids. Texts are inline; dates and times are not taken.
inline bool writeStyledXlsx(const QString& path, const Rows& rows) {
    QByteArray formats, xfs = "<xf numFmtId=\"0\"/>", data;
    QList<int> ids; // per style after the first: its number format id
    QStringList codes;
    const auto escaped = [](const QString& t) { return t.toHtmlEscaped().toUtf8(); };
    for (int r = 0; r < rows.size(); ++r) {
        data += "<row r=\"" + QByteArray::number(r + 1) + "\">";
        for (int c = 0; c < rows[r].size(); ++c) {
            const QVariant& v = rows[r][c];
            const QByteArray ref = Excel::cellName(r + 1, c + 1).toLatin1();
            if (!v.isValid())
                continue;
            if (v.userType() == qMetaTypeId<Styled>()) {
                const Styled st = v.value<Styled>();
                int id = st.builtIn;
                if (id < 0) {
                    if (!codes.contains(st.code)) {
                        codes << st.code;
                        formats += "<numFmt numFmtId=\"" + QByteArray::number(163 + codes.size()) +
                                   "\" formatCode=\"" + escaped(st.code) + "\"/>";
                    }
                    id = 163 + int(codes.indexOf(st.code)) + 1;
                }
                if (!ids.contains(id)) {
                    ids << id;
                    xfs += "<xf numFmtId=\"" + QByteArray::number(id) + "\" applyNumberFormat=\"1\"/>";
                }
                data += "<c r=\"" + ref + "\" s=\"" + QByteArray::number(ids.indexOf(id) + 1) + "\"><v>" +
                        QByteArray::number(st.value, 'g', 17) + "</v></c>";
            } else if (v.typeId() == QMetaType::QString) {
                data += "<c r=\"" + ref + "\" t=\"inlineStr\"><is><t>" + escaped(v.toString()) + "</t></is></c>";
            } else {
                data += "<c r=\"" + ref + "\"><v>" + QByteArray::number(v.toDouble(), 'g', 17) + "</v></c>";
            }
        }
        data += "</row>";
    }
    const QByteArray styles = "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                              "<numFmts>" + formats + "</numFmts><cellXfs>" + xfs + "</cellXfs></styleSheet>";
    return XlsxParts::writeWorkbook(path, data, {}, {}, styles);
}

inline bool hasStyled(const QList<Sheet>& sheets) {
    for (const Sheet& s : sheets)
        for (const QVariantList& row : s.rows)
            for (const QVariant& v : row)
                if (v.userType() == qMetaTypeId<Styled>())
                    return true;
    return false;
}

inline bool writeXlsx(const QString& path, const QList<Sheet>& sheets) {
    if (hasStyled(sheets))
        return sheets.size() == 1 && writeStyledXlsx(path, sheets.first().rows);
    Excel::Workbook book;
    for (const Sheet& s : sheets) {
        Excel::Sheet& out = book.addSheet(s.name);
        for (int r = 0; r < s.rows.size(); ++r)
            for (int c = 0; c < s.rows[r].size(); ++c) {
                const QVariant& v = s.rows[r][c];
                if (!v.isValid())
                    continue;
                Excel::Style style;
                if (v.typeId() == QMetaType::QDate)
                    style.numberFormat = QStringLiteral("yyyy-mm-dd");
                else if (v.typeId() == QMetaType::QTime)
                    style.numberFormat = QStringLiteral("hh:mm");
                const QVariant value =
                    v.typeId() == QMetaType::QTime ? QVariant(QTime(0, 0).secsTo(v.toTime()) / 86400.0) : v;
                out.set(r + 1, c + 1, value, style);
            }
    }
    return book.save(path);
}

// `active` is the sheet the workbook marks active.
inline bool writeXls(const QString& path, const QList<Sheet>& sheets, int active = 0) {
    QJsonArray jsheets;
    for (const Sheet& s : sheets) {
        QJsonArray rows;
        for (const QVariantList& row : s.rows) {
            QJsonArray cells;
            for (const QVariant& v : row) {
                if (!v.isValid())
                    cells << QJsonValue();
                else if (v.userType() == qMetaTypeId<Styled>())
                    cells << QJsonObject{{QStringLiteral("number"), v.value<Styled>().value},
                                         {QStringLiteral("format"), v.value<Styled>().code},
                                         {QStringLiteral("builtin"), v.value<Styled>().builtIn}};
                else if (v.typeId() == QMetaType::QDate)
                    cells << QJsonObject{{QStringLiteral("date"), v.toDate().toString(Qt::ISODate)}};
                else if (v.typeId() == QMetaType::QTime)
                    cells << QJsonObject{
                        {QStringLiteral("time"), v.toTime().toString(QStringLiteral("hh:mm"))}};
                else if (v.typeId() == QMetaType::QString)
                    cells << v.toString();
                else
                    cells << v.toDouble();
            }
            rows << cells;
        }
        jsheets << QJsonObject{{QStringLiteral("name"), s.name}, {QStringLiteral("rows"), rows}};
    }
    const QJsonObject spec{{QStringLiteral("path"), path},
                           {QStringLiteral("active"), active},
                           {QStringLiteral("sheets"), jsheets}};
    static const char* script = R"(
import datetime, json, sys, xlwt
spec = json.load(sys.stdin)
book = xlwt.Workbook(encoding='utf-8')
day = xlwt.easyxf(num_format_str='yyyy-mm-dd')
clock = xlwt.easyxf(num_format_str='hh:mm')
# xlwt names a format by its built-in id when it is one of the built-ins' codes (in its own table).
known = xlwt.Style.StyleCollection._std_num_fmt_list
builtin = dict(list(zip(range(0, 23), known[0:23])) + list(zip(range(37, 50), known[23:])))
styles = {}
def styled(v):
    code = builtin[v['builtin']] if v['builtin'] >= 0 else v['format']
    if code not in styles:
        styles[code] = xlwt.easyxf(num_format_str=code)
    return styles[code]
for s in spec['sheets']:
    ws = book.add_sheet(s['name'])
    for r, row in enumerate(s['rows']):
        for c, v in enumerate(row):
            if v is None:
                continue
            if isinstance(v, dict) and 'number' in v:
                ws.write(r, c, v['number'], styled(v))
            elif isinstance(v, dict) and 'date' in v:
                ws.write(r, c, datetime.datetime.strptime(v['date'], '%Y-%m-%d'), day)
            elif isinstance(v, dict):
                ws.write(r, c, datetime.datetime.strptime(v['time'], '%H:%M').time(), clock)
            else:
                ws.write(r, c, v)
for i in range(len(spec['sheets'])):
    book.get_sheet(i).set_selected(i == spec['active'])
book.active_sheet = spec['active']
book.save(spec['path'])
)";
    QProcess p;
    // Debian's interpreter, where python3-xlwt is installed, before any other on the PATH.
    const QString python = QFile::exists(QStringLiteral("/usr/bin/python3"))
                               ? QStringLiteral("/usr/bin/python3")
                               : QStringLiteral("python3");
    p.start(python, {QStringLiteral("-c"), QString::fromUtf8(script)});
    if (!p.waitForStarted(10000))
        return false;
    p.write(QJsonDocument(spec).toJson(QJsonDocument::Compact));
    p.closeWriteChannel();
    return p.waitForFinished(300000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// The same sheets as .xlsx or .xls by the path's suffix.
inline bool write(const QString& path, const QList<Sheet>& sheets, int active = 0) {
    return path.endsWith(QStringLiteral(".xls")) ? writeXls(path, sheets, active) : writeXlsx(path, sheets);
}

} // namespace SheetFiles
