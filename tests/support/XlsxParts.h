#pragma once
// Hand-made .xlsx packages for tests of damaged and hostile workbooks.
#include "platform/XlsxPackage.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QPair>
#include <QString>
#include <zip.h>

namespace XlsxParts {

using namespace Qt::StringLiterals;

// Writes a zip package of the given parts.
inline bool writeZip(const QString& path, const QList<QPair<QString, QByteArray>>& parts) {
    QFile::remove(path);
    int code = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!z)
        return false;
    for (const auto& [name, data] : parts) {
        zip_source_t* src = zip_source_buffer(z, data.constData(), zip_uint64_t(data.size()), 0);
        if (zip_file_add(z, name.toUtf8().constData(), src, ZIP_FL_OVERWRITE) < 0)
            return false;
        zip_set_file_compression(z, zip_uint64_t(zip_name_locate(z, name.toUtf8().constData(), 0)),
                                 ZIP_CM_DEFLATE, 9);
    }
    return zip_close(z) == 0;
}

// A workbook of one sheet with the given sheet data and shared strings; `sheetHead` comes before
// the sheet data (a dimension); `styles`, when given, is the styles part.
inline bool writeWorkbook(const QString& path, const QByteArray& sheetData,
                          const QByteArray& sharedStrings = {}, const QByteArray& sheetHead = {},
                          const QByteArray& styles = {}) {
    const QByteArray workbook =
        R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="목록" sheetId="1" r:id="rId1"/></sheets></workbook>)";
    const QByteArray rels =
        R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/><Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/></Relationships>)";
    const QByteArray sheet =
        "<worksheet>" + sheetHead + "<sheetData>" + sheetData + "</sheetData></worksheet>";
    QList<QPair<QString, QByteArray>> parts = {{u"xl/workbook.xml"_s, workbook},
                                               {u"xl/_rels/workbook.xml.rels"_s, rels},
                                               {u"xl/worksheets/sheet1.xml"_s, sheet}};
    if (!sharedStrings.isEmpty())
        parts.append({u"xl/sharedStrings.xml"_s, "<sst>" + sharedStrings + "</sst>"});
    if (!styles.isEmpty())
        parts.append({u"xl/styles.xml"_s, styles});
    return writeZip(path, parts);
}

// The bytes of one part of a package; empty when the package or the part cannot be read.
inline QByteArray partOf(const QString& path, const QString& part) {
    XlsxPackage pkg;
    return pkg.open(path, false) ? pkg.read(part) : QByteArray();
}

} // namespace XlsxParts
