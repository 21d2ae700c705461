#pragma once
// What the BIFF reader does not tell of an old .xls workbook: which sheet the workbook marks
// active, how large each sheet says it is and how much its cells use. Read from the file's
// compound container a window at a time (never the whole file), bounded by the file's own size;
// a damaged container gives found = false.
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

namespace Excel {

struct XlsSheetInfo {
    QString name;
    int rows = 0;    // the sheet's stated dimension: one past the last used row
    int columns = 0; // one past the last used column
    int usedRows = 0;    // what its cell records use: one past the last row of a cell
    int usedColumns = 0; // one past the last column of a cell
    qint64 start = 0;    // where its BOF record starts in the workbook stream
    // Whether its value records come strictly in row and column order, each place once: its
    // cells can then be handed over as they are read.
    bool inOrder = true;
};

struct XlsLayout {
    bool found = false;
    bool biff5 = false;         // an older BIFF5 workbook ("Book" stream, narrower records)
    int activeSheet = 0;        // among the worksheets below (chart and macro sheets left out)
    QList<XlsSheetInfo> sheets; // the worksheets in tab order
    // Whether the container or a sheet holds what the BIFF reader refuses a workbook for (an empty
    // or malformed text, a protected workbook, an unknown code page, a cell past the last column).
    bool readerRefuses = false;

    // The places the BIFF reader lays out for the cells of every sheet (it takes them all at
    // once, each sheet as its used range at the least).
    qint64 usedPlaces() const;
    // Whether some sheet states another range than its cells use.
    bool misstated() const;
};

// The workbook stream of an .xls file ("Workbook", or "Book" for BIFF5), read through a window of
// a few hundred kilobytes: what a walk over its records holds stays bounded whatever the size.
// One record of a workbook stream: its type, its length and where its data starts.
struct XlsRecord {
    quint16 type = 0;
    quint16 len = 0;
    qint64 data = 0;
    const uchar* d = nullptr; // the data, valid until the stream is read again
    qint64 next() const { return data + len; }
};

class XlsBook {
public:
    bool open(const QString& path);
    bool biff5() const { return m_biff5; }
    qint64 size() const { return m_size; }
    // The bytes [at, at + n) of the stream, valid until the next call; nullptr outside it.
    const uchar* bytes(qint64 at, qint64 n);
    // The record starting at `at`; false past the stream's end or for a record cut short.
    bool record(qint64 at, XlsRecord* r);
    // Where byte `at` of the stream lies in the file; -1 outside it.
    qint64 fileOffset(qint64 at) const;

private:
    bool fill(qint64 at, qint64 n);

    QFile m_file;
    QByteArray m_small;     // a stream kept in the container's mini stream, read whole
    QList<qint64> m_blocks; // file offsets of the stream's blocks
    int m_block = 512;
    qint64 m_size = 0;
    bool m_biff5 = false;
    QByteArray m_window;
    qint64 m_windowAt = -1;
};

XlsLayout readXlsLayout(const QString& path);
XlsLayout readXlsLayout(XlsBook& book);

// The BIFF reader lays out every sheet's stated range in memory when it opens a workbook and
// refuses cells outside it: a small workbook stating the largest sheet would take hundreds of
// megabytes, one stating too little could not be read. Writes a copy of the workbook at `target`
// in which every worksheet states the range its cells use; false when it could not.
bool writeFittedXls(const QString& path, const QString& target);

} // namespace Excel
