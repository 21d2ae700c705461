#pragma once
#include <QString>
#include <QVariant>

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

class QSqlQuery;
class SpillFile;

// The rows a list has read, packed as bytes (a tag and the value of each cell) in pages of a fixed
// number of rows. Only a window of recently used pages stays in memory: a page that falls out of
// it goes, as it is, to a private scratch file and comes back from there when one of its rows is
// asked for again, so a list read to its end keeps a few megabytes whatever its length. When the
// scratch file cannot be written (a full or unwritable temp folder) the pages stay in memory.
class PackedRows {
public:
    PackedRows();
    ~PackedRows();

    // Rows a page holds, pages kept in memory, and the folder of the scratch file (empty: the
    // system's temp folder). Takes effect at the next clear(), so rows held keep their pages.
    void setWindow(int pageRows, int windowPages, const QString& spillFolder);
    int pageRows() const { return m_pageRows; }

    void clear();
    // Packs the query's current row (its first `columns` values) as the next row.
    void append(const QSqlQuery& q, int columns);

    // A row packed on its own (no store, so no lock, needed while its cells are packed), then
    // appended whole. Each cell reads back from the store as the value it stands for.
    class NewRow {
    public:
        void clear() { m_bytes.clear(); }
        // A value as the driver gave it.
        void add(const QVariant& v);
        // The query's current row, its first `columns` values.
        void addCurrent(const QSqlQuery& q, int columns);
        // The text the driver makes of these UTF-8 bytes (QString::fromUtf8), kept as the bytes.
        void addUtf8(const char* text, qsizetype bytes);
        // A null of the type the driver gives such a null (its type id).
        void addNull(int typeId);
        void addInt32(qint32 v);
        void addInt64(qint64 v);
        void addDouble(double v);

    private:
        friend class PackedRows;
        std::vector<char> m_bytes;
    };
    // The row as the next row, its cells those of `columns` columns.
    void append(const NewRow& row, int columns);
    int rows() const { return m_rows; }
    // The value as it was appended; an invalid one when the row's page could not be read back.
    QVariant value(int row, int column);

    // A row's cells copied out of the rows: taken at once (under a reader's lock), its values
    // read after; two cells packed alike hold the same value.
    class Row {
    public:
        int columns() const { return m_cellAt.empty() ? 0 : int(m_cellAt.size()) - 1; }
        QVariant value(int column) const;
        std::string_view cell(int column) const {
            return {m_bytes.data() + m_cellAt[std::size_t(column)],
                    m_cellAt[std::size_t(column) + 1] - m_cellAt[std::size_t(column)]};
        }

    private:
        friend class PackedRows;
        std::vector<char> m_bytes;
        std::vector<std::size_t> m_cellAt; // each cell's start, then the row's end
    };
    // Row `row` into `out`; false when its page could not be read back.
    bool copyRow(int row, Row& out);

    // Rows whose page is in memory, and the bytes the rows take in memory (the pages there with
    // their row offsets, spare page buffers and the index of the pages).
    int memoryRows() const;
    std::size_t memoryBytes() const;
    // Rows whose page is (also) in the scratch file.
    int spilledRows() const;

private:
    struct Page {
        std::vector<char> bytes;         // empty while the page is only in the file
        std::vector<std::size_t> rowAt; // each row's start in `bytes`, while in memory
        std::size_t size = 0;
        qint64 fileAt = -1;
        std::uint64_t used = 0;
        bool inMemory = true;
    };
    int rowsOf(std::size_t page) const;
    Page& pageForRow(int columns);
    bool bringIn(std::size_t page);
    void keepWindow(std::size_t keep);
    bool evict(std::size_t page);
    Page takeBuffers();

    struct Window {
        int pageRows = 512;
        int pages = 64;
        QString spillFolder;
    };
    Window m_next; // what the next clear() takes
    int m_pageRows = m_next.pageRows;
    int m_windowPages = m_next.pages;
    QString m_spillFolder;
    std::vector<Page> m_pages;
    int m_rows = 0;
    int m_columns = 0;
    std::vector<std::size_t> m_resident; // the pages in memory
    std::vector<Page> m_spare; // buffers of pages gone to the file, for the next pages
    std::unique_ptr<SpillFile> m_spill;
    bool m_spillBroken = false;
    bool m_readFailed = false;
    std::uint64_t m_tick = 0;
    // Where the cell after the one value() read last begins: its row, column and place in its page.
    struct NextCell {
        int row = -1;
        int column = 0;
        std::size_t at = 0;
    } m_nextCell;
    // Each column's short text and null that value() read last: their packed bytes and values.
    struct LastCell {
        struct Bytes {
            std::size_t size = 0; // none when 0: a cell has its tag at least
            char bytes[2 * 64];   // a short text's tag and at most 63 characters of two bytes
        };
        Bytes textBytes;
        QString text;
        Bytes nullBytes;
        QVariant null;
    };
    std::vector<LastCell> m_lastCells;
};
