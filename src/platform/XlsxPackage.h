#pragma once
#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>

struct zip;

// The zip package of an .xlsx file: parts read by name, changed parts written back.
// Packages come from users, so reading is bounded: a part larger than MaxPartBytes once
// inflated, or reads that inflate more than MaxPackageBytes in all, give an empty part and
// error() says why.
class XlsxPackage {
public:
    static constexpr qint64 MaxPartBytes = 48LL * 1024 * 1024;
    static constexpr qint64 MaxPackageBytes = 160LL * 1024 * 1024;

    XlsxPackage() = default;
    ~XlsxPackage();
    XlsxPackage(const XlsxPackage&) = delete;
    XlsxPackage& operator=(const XlsxPackage&) = delete;

    // Opens the package; false with the cause in Korean in *error (a damaged file or no zip
    // package at all, a file that cannot be read), the library's own words in words().
    bool open(const QString& path, bool writable, QString* error = nullptr);
    bool has(const QString& part) const;
    // A part's bytes (pending changes included); empty when missing.
    QByteArray read(const QString& part) const;
    // A part inflated piece by piece, for parts too large to hold (a long worksheet): `chunk` gets
    // each piece and may stop the read by returning false. At most `maxBytes` are inflated; a
    // missing part, a damaged stream or a part past the bound gives false and error() says why.
    // *size gets the part's stated size before the first piece (for progress).
    bool readChunks(const QString& part, qint64 maxBytes,
                    const std::function<bool(const char*, qint64)>& chunk, qint64* size = nullptr) const;
    QStringList parts() const;
    // Stages a new or changed part; written by commit().
    void write(const QString& part, const QByteArray& data);
    // Drops a part from the package.
    void remove(const QString& part);
    bool commit(QString* error = nullptr);
    // Why the last refused read gave nothing (empty when none was refused), in Korean.
    QString error() const { return m_error; }
    // The zip library's own words of the last refused open or read, for the support log.
    QString words() const { return m_words; }

    // Resolves a relationship target against the folder of the part that owns it.
    static QString resolve(const QString& ownerPart, const QString& target);
    // The relationships part of a part: xl/worksheets/sheet1.xml -> xl/worksheets/_rels/sheet1.xml.rels.
    static QString relsOf(const QString& part);
    // Relationship targets of a part by id (resolved to part names), and their types.
    QMap<QString, QString> relationships(const QString& part, QMap<QString, QString>* types = nullptr) const;
    // The worksheet part of the sheet named `wanted`, else of the active sheet, or of the first
    // sheet when `firstSheet`; empty when the package has no sheets.
    QString worksheetPart(const QString& wanted, bool firstSheet, QString* sheetName = nullptr) const;

private:
    zip* m_zip = nullptr;
    QMap<QString, QByteArray> m_pending;
    QStringList m_removed;
    mutable qint64 m_inflated = 0;
    mutable QString m_error;
    mutable QString m_words;
};
