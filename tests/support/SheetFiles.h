#pragma once
// Small workbooks that tests make in both formats: .xlsx through our own writer, .xls (BIFF8)
// through Debian's python3-xlwt. A cell is a QString, a number, a QDate (a date cell) or a QTime
// (a time-of-day cell); an invalid QVariant leaves the cell empty.
#include "platform/Excel.h"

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

using Rows = QList<QVariantList>;

struct Sheet {
    QString name;
    Rows rows; // rows[0] is sheet row 1
};

inline bool writeXlsx(const QString& path, const QList<Sheet>& sheets) {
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
for s in spec['sheets']:
    ws = book.add_sheet(s['name'])
    for r, row in enumerate(s['rows']):
        for c, v in enumerate(row):
            if v is None:
                continue
            if isinstance(v, dict) and 'date' in v:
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
