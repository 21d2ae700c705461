// Uploads measured end to end in one run: a 65,000-row item workbook (.xls, and the same rows as
// .xlsx; and 200,000 rows as .xlsx, more than an .xls sheet holds) read, checked and saved against
// the lightest hand-written save of the same rows (an INSERT prepared on the client library, every
// row laid out beforehand, one transaction), in seven alternating pairs, each ratio of one pair and
// the figures their medians (the memory at its worst), and the reading rate of a sheet of 100,000
// rows of ten cells. Targets: the save step at most 1.1 times the raw inserts ("save_vs_raw"
// ≤ 1.1), end to end at least 0.7 of the raw rate ("e2e_vs_raw" ≥ 0.7), the memory the upload
// rises by at most 0.5 KB a row ("kb_per_row"), reading at most 5 s per 100,000 rows of 10 cells
// ("read_s_per_100k"), no event-loop stall over 250 ms ("stall_ms"), and none over 100 ms from the
// press of 저장 to its last box ("save_stall_ms", the save's first moments included).
// Commit-per-row, and the save's processor time against the raw inserts' ("save_cpu_vs_raw", the
// disk's share left out, so that a busy disk does not hide what the save adds), are printed
// beside, with no target. Big cells: a 0.6 MB workbook of 600 cells of a
// million characters each is refused with the uploader's memory growing by less than 150 MB
// ("bigcell_peak_mb"), and a reader holds at most about twice the text it keeps
// ("reader_held_vs_kept" ≤ 2.2, on 600 cells of 32,000 characters).
#include "support/Pairs.h"
#include "support/Targets.h"
#include "../../tests/support/MemoryRise.h"
#include "../../tests/support/SheetFiles.h"
#include "common/base/Screens.h"
#include "common/base/Session.h"
#include "core/DM.h"
#include "import/MaterialUploads.h"
#include "import/UploadModel.h"
#include "import/UploadRows.h"
#include "platform/Dialogs.h"
#include "platform/SheetRows.h"
#include "RawInserts.h"
#include "support/BenchEnv.h"
#include "support/StallMeter.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMap>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <sys/resource.h>
#include <vector>
#include <xlsxwriter.h>
#include <zip.h>

using namespace Qt::StringLiterals;

namespace {

const int ReadRows = Bench::sized(100000, 1000);
constexpr int CommitPerRowSample = 100;

// The process's processor time so far (every thread: ours and the embedded engine's).
double cpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

double peakMegabytes() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_maxrss) / 1024.0;
}

// A workbook of `cells` inline text cells of `chars` characters each, two to a row in columns A
// and B from row 2 under a title row. Its sheet is made while it is packed, never held whole: a
// cell of a million characters packs to about a kilobyte.
class BigCellSheet {
public:
    BigCellSheet(int cells, int chars) : m_cells(cells), m_chars(chars) {}

    static zip_int64_t callback(void* self, void* data, zip_uint64_t len, zip_source_cmd_t cmd) {
        auto* s = static_cast<BigCellSheet*>(self);
        switch (cmd) {
        case ZIP_SOURCE_OPEN:
            s->m_next = -1;
            s->m_pending.clear();
            s->m_run = 0;
            return 0;
        case ZIP_SOURCE_READ: return s->read(static_cast<char*>(data), zip_int64_t(len));
        case ZIP_SOURCE_STAT: {
            auto* st = static_cast<zip_stat_t*>(data);
            zip_stat_init(st);
            return sizeof(zip_stat_t);
        }
        case ZIP_SOURCE_SUPPORTS:
            return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                                  ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
        case ZIP_SOURCE_ERROR: return 0;
        default: return 0;
        }
    }

private:
    zip_int64_t read(char* out, zip_int64_t len) {
        zip_int64_t n = 0;
        while (n < len) {
            if (!m_pending.isEmpty()) {
                const zip_int64_t k = std::min<zip_int64_t>(m_pending.size(), len - n);
                memcpy(out + n, m_pending.constData(), size_t(k));
                m_pending.remove(0, k);
                n += k;
            } else if (m_run > 0) {
                const zip_int64_t k = std::min<zip_int64_t>(m_run, len - n);
                memset(out + n, 'a', size_t(k));
                n += k;
                m_run -= k;
            } else if (!refill()) {
                break;
            }
        }
        return n;
    }
    // The text before the next cell's run of characters (or the end); false at the end.
    bool refill() {
        if (m_next > m_cells)
            return false;
        if (m_next < 0) {
            m_pending = "<worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>제목</t></is></c></row>";
        } else if (m_next == m_cells) {
            m_pending = "</t></is></c></row></sheetData></worksheet>";
        } else {
            const int row = 2 + m_next / 2;
            const char column = m_next % 2 ? 'B' : 'A';
            if (m_next > 0)
                m_pending = m_next % 2 ? "</t></is></c>" : "</t></is></c></row>";
            if (m_next % 2 == 0)
                m_pending += "<row r=\"" + QByteArray::number(row) + "\">";
            m_pending += QByteArray("<c r=\"") + column + QByteArray::number(row) + "\" t=\"inlineStr\"><is><t>";
            m_run = m_chars;
        }
        ++m_next;
        return true;
    }

    int m_cells, m_chars;
    int m_next = -1;
    QByteArray m_pending;
    zip_int64_t m_run = 0;
};

QString bigCellXlsx(const QString& dir, const QString& name, int cells, int chars) {
    const QString path = QDir(dir).filePath(name);
    int code = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!z)
        return {};
    const QByteArray workbook =
        R"(<workbook xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="Sheet1" sheetId="1" r:id="rId1"/></sheets></workbook>)";
    const QByteArray rels =
        R"(<Relationships><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/></Relationships>)";
    auto add = [z](const char* part, zip_source_t* src) {
        return src && zip_file_add(z, part, src, ZIP_FL_OVERWRITE) >= 0;
    };
    BigCellSheet sheet(cells, chars);
    const bool ok = add("xl/workbook.xml", zip_source_buffer(z, workbook.constData(), zip_uint64_t(workbook.size()), 0)) &&
                    add("xl/_rels/workbook.xml.rels", zip_source_buffer(z, rels.constData(), zip_uint64_t(rels.size()), 0)) &&
                    add("xl/worksheets/sheet1.xml", zip_source_function(z, &BigCellSheet::callback, &sheet));
    if (!ok || zip_close(z) != 0) {
        zip_discard(z);
        return {};
    }
    return path;
}

void emptyItems(TDM& dm) {
    RawInserts::emptyTable(dm.Database1, u"TF_RSU_ITEM"_s);
}

// The cells of item row i, as a user's sheet holds them.
QVariantList itemRow(int i) {
    return {u"IT%1"_s.arg(i, 6, 10, QLatin1Char('0')),
            u"품목 %1 '규격'"_s.arg(i),
            u"%1SQ"_s.arg(i % 50),
            u"M-%1"_s.arg(i % 300),
            u"EA"_s,
            i % 100,
            u"1,%1"_s.arg(i % 1000, 3, 10, QLatin1Char('0')),
            2000 + i % 500,
            u"CST%1"_s.arg(i % 40, 4, 10, QLatin1Char('0')),
            u"Y"_s,
            u"N"_s};
}

QString itemsXls(const QString& dir, int count) {
    SheetFiles::Rows rows{{u"자재코드"_s}};
    for (int i = 0; i < count; ++i)
        rows << itemRow(i);
    const QString path = QDir(dir).filePath(u"items.xls"_s);
    return SheetFiles::writeXls(path, {{u"Sheet1"_s, rows}}) ? path : QString();
}

// The same rows as an .xlsx workbook as a spreadsheet program saves it (texts shared).
QString itemsXlsx(const QString& dir, int count) {
    const QString path = QDir(dir).filePath(u"items%1.xlsx"_s.arg(count));
    lxw_workbook* book = workbook_new(QFile::encodeName(path).constData());
    lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
    worksheet_write_string(sheet, 0, 0, "자재코드", nullptr);
    for (int i = 0; i < count; ++i) {
        const QVariantList row = itemRow(i);
        for (int c = 0; c < row.size(); ++c) {
            const QVariant& v = row.at(c);
            if (v.typeId() == QMetaType::Int)
                worksheet_write_number(sheet, lxw_row_t(i + 1), lxw_col_t(c), v.toInt(), nullptr);
            else
                worksheet_write_string(sheet, lxw_row_t(i + 1), lxw_col_t(c), v.toString().toUtf8().constData(),
                                       nullptr);
        }
    }
    return workbook_close(book) == LXW_NO_ERROR ? path : QString();
}
// A sheet of ReadRows rows of ten cells, texts and numbers, written without holding it.
QString wideXlsx(const QString& dir) {
    const QString path = QDir(dir).filePath(u"wide.xlsx"_s);
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    lxw_workbook* book = workbook_new_opt(QFile::encodeName(path).constData(), &options);
    lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
    for (int r = 0; r <= ReadRows; ++r)
        for (int c = 0; c < 10; ++c) {
            if (c % 3 == 1)
                worksheet_write_number(sheet, lxw_row_t(r), lxw_col_t(c), r * 10 + c, nullptr);
            else
                worksheet_write_string(sheet, lxw_row_t(r), lxw_col_t(c),
                                       u"서울특별시 도로 %1-%2"_s.arg(r).arg(c).toUtf8().constData(),
                                       nullptr);
        }
    return workbook_close(book) == LXW_NO_ERROR ? path : QString();
}

// Boxes answered from a script and recorded, as the tests answer them.
Dialogs::ScriptedDialogs* scriptBoxes() {
    auto scripted = std::make_unique<Dialogs::ScriptedDialogs>();
    Dialogs::ScriptedDialogs* boxes = scripted.get();
    Dialogs::install(std::move(scripted));
    return boxes;
}

// Whether the data module reached its database; the benchmark is skipped when not.
bool connected(TDM& dm, benchmark::State& state) {
    if (dm.ensureConnected())
        return true;
    state.SkipWithError(dm.lastError().toStdString().c_str());
    return false;
}


// Arguments: the .xls workbook (0) or the .xlsx (1), and its rows.
void BM_ItemUploadEndToEnd(benchmark::State& state) {
    BenchEnv env;
    Dialogs::ScriptedDialogs* boxes = scriptBoxes();
    TDM dm;
    if (!connected(dm, state))
        return;
    Session::writeOperatorId(u"BENCH"_s);
    // Each workbook is written once for all the repetitions.
    static QTemporaryDir books;
    static QMap<std::pair<bool, int>, QString> written;
    const bool xlsx = state.range(0) == 1;
    const int itemRows = Bench::sized(int(state.range(1)), 1000);
    QString& path = written[{xlsx, itemRows}];
    if (path.isEmpty()) {
        QElapsedTimer made;
        made.start();
        path = xlsx ? itemsXlsx(books.path(), itemRows) : itemsXls(books.path(), itemRows);
        fprintf(stderr, "workbook written in %.1f s\n", made.nsecsElapsed() / 1e9);
    }
    if (path.isEmpty()) {
        state.SkipWithError("the workbook could not be written");
        return;
    }
    // One pass of the raw inserts: the same rows, converted as the save converts them, laid out
    // for a prepared INSERT on the client library and written in one transaction. The fields of
    // the INSERT and a sample of the rows (for the commit per row) are kept.
    QStringList fields;
    QList<QVariantList> sample;
    const auto rawPass = [&](double* rawS, double* rawCpu) {
        Upload::Prepared prepared;
        QList<Upload::Fault> faults;
        int faultCount = 0;
        auto* s = Screens::showOrCreate<TRsuItem_F>();
        if (!s->ImportSheetToGrid(path)) {
            state.SkipWithError(boxes->texts().join(u'|').toStdString().c_str());
            return false;
        }
        Upload::prepareRows(s->decl(), *s->rows(), &prepared, &faults, &faultCount);
        QList<QVariantList> values;
        values.reserve(prepared.gridRows.size());
        for (qsizetype i = 0; i < prepared.gridRows.size(); ++i)
            values << prepared.values(*s->rows(), i);
        Screens::destroyNow(s);
        sample = values.mid(0, CommitPerRowSample);
        fields = prepared.fields;
        emptyItems(dm);
        QString why;
        const double cpu = cpuSeconds();
        const bool inserted = RawInserts::run(RawInserts::attachment(dm.Database1),
                                              Upload::insertSql(u"TF_RSU_ITEM"_s, fields), values, rawS, &why);
        *rawCpu = cpuSeconds() - cpu;
        if (!inserted) {
            state.SkipWithError(("raw inserts: " + why).toStdString().c_str());
            return false;
        }
        emptyItems(dm);
        return true;
    };
    // One pass of the upload, its memory measured from before the read to the end of the save.
    struct Pass {
        double readS = 0, checkS = 0, saveS = 0, riseMb = 0, readRiseMb = 0, rows = 0, saveCpu = 0;
        qint64 stall = 0, saveStall = 0;
    };
    const auto uploadPass = [&](Pass* u) {
        Upload::Prepared prepared;
        QList<Upload::Fault> faults;
        int faultCount = 0;
        MemoryRise rise;
        auto* s = Screens::showOrCreate<TRsuItem_F>();
        auto stalls = std::make_unique<StallMeter>();
        QElapsedTimer clock;
        clock.start();
        if (!s->ImportSheetToGrid(path)) {
            state.SkipWithError(boxes->texts().join(u'|').toStdString().c_str());
            return false;
        }
        u->readS = clock.nsecsElapsed() / 1e9;
        u->readRiseMb = rise.megabytes(); // the read's share: the rows held and the reader's peak
        const qint64 readStall = stalls->worst();
        // What checking the whole grid costs on its own (the import did it while reading); the
        // window is not painted meanwhile, so the save's stalls are measured after it.
        clock.restart();
        Upload::prepareRows(s->decl(), *s->rows(), &prepared, &faults, &faultCount);
        u->checkS = clock.nsecsElapsed() / 1e9;
        // The table emptied again right before, as before the raw inserts, so that the engine has
        // the same rows to clean up after in both.
        emptyItems(dm);
        stalls = std::make_unique<StallMeter>();
        clock.restart();
        const double cpu = cpuSeconds();
        if (!s->SaveGridRows()) {
            state.SkipWithError(boxes->texts().join(u'|').toStdString().c_str());
            return false;
        }
        u->saveS = clock.nsecsElapsed() / 1e9; // the import checked the rows as it read them
        u->saveCpu = cpuSeconds() - cpu;
        u->saveStall = stalls->worst(); // from the press of 저장 to its last box
        u->stall = std::max(readStall, u->saveStall);
        u->riseMb = rise.megabytes();
        u->rows = double(prepared.gridRows.size());
        Screens::destroyNow(s);
        emptyItems(dm);
        return true;
    };

    for (auto _ : state) {
        // Alternating pairs of the raw inserts and the upload, which of the two goes first
        // changing from pair to pair: the disk is shared with whatever else runs, so a busy moment
        // falls on both alike. Each ratio is of one pair; the figures are their medians (the
        // memory at its worst).
        std::vector<double> saveRatios, e2eRatios, cpuRatios, raws, reads, checks, saves;
        Pass worst;
        for (int pair = 0; pair < Bench::iterations(7); ++pair) {
            double raw = 0, rawCpu = 0;
            Pass u;
            const bool ok =
                pair % 2 ? uploadPass(&u) && rawPass(&raw, &rawCpu) : rawPass(&raw, &rawCpu) && uploadPass(&u);
            if (!ok)
                return;
            // The phases as they end: the commit-per-row sample below may take long on a busy disk.
            fprintf(stderr,
                    "read %.2f s, check %.2f s, save %.2f s, raw inserts %.2f s, stall %lld ms (save %lld ms), "
                    "rise %.0f MB (%.2f KB a row; %.0f MB by the end of the read)\n",
                    u.readS, u.checkS, u.saveS, raw, qlonglong(u.stall), qlonglong(u.saveStall), u.riseMb,
                    u.riseMb * 1024 / std::max(u.rows, 1.0), u.readRiseMb);
            saveRatios.push_back(u.saveS / std::max(raw, 1e-9));
            cpuRatios.push_back(u.saveCpu / std::max(rawCpu, 1e-9));
            e2eRatios.push_back(raw / std::max(u.readS + u.saveS, 1e-9));
            raws.push_back(raw);
            reads.push_back(u.readS);
            checks.push_back(u.checkS);
            saves.push_back(u.saveS);
            worst.riseMb = std::max(worst.riseMb, u.riseMb);
            worst.readRiseMb = std::max(worst.readRiseMb, u.readRiseMb);
            worst.stall = std::max(worst.stall, u.stall);
            worst.saveStall = std::max(worst.saveStall, u.saveStall);
            worst.rows = u.rows;
        }
        // Commit per row, on a sample.
        QElapsedTimer clock;
        clock.start();
        {
            QSqlQuery insert = dm.newQuery();
            insert.prepare(Upload::insertSql(u"TF_RSU_ITEM"_s, fields));
            for (const QVariantList& values : sample) {
                for (int i = 0; i < values.size(); ++i)
                    insert.bindValue(i, values.at(i));
                insert.exec();
            }
        }
        const double perRowS = clock.nsecsElapsed() / 1e9 * itemRows / std::max<qsizetype>(sample.size(), 1);
        emptyItems(dm);

        const double rows = worst.rows;
        const double save = Bench::median(saveRatios), e2e = Bench::median(e2eRatios);
        const double kb = worst.riseMb * 1024 / std::max(rows, 1.0);
        state.counters["rows"] = rows;
        state.counters["pairs"] = double(saveRatios.size());
        state.counters["read_s"] = Bench::median(reads);
        state.counters["check_s"] = Bench::median(checks);
        state.counters["save_s"] = Bench::median(saves);
        state.counters["raw_insert_s"] = Bench::median(raws);
        state.counters["e2e_vs_raw"] = e2e;
        state.counters["save_vs_raw"] = save;
        // The processor time of the save against the raw inserts': what the save costs beyond
        // them whatever the disk is doing (the commit's wait for the disk is in neither).
        state.counters["save_cpu_vs_raw"] = Bench::median(cpuRatios);
        state.counters["commit_per_row_s"] = perRowS;
        Bench::atMostMs(state, "stall_ms", double(worst.stall), 250);
        Bench::atMostMs(state, "save_stall_ms", double(worst.saveStall), 100);
        state.counters["kb_per_row"] = kb;
        state.counters["read_kb_per_row"] = worst.readRiseMb * 1024 / std::max(rows, 1.0);
        state.counters["peak_mb"] = peakMegabytes();
        if (save > 1.1 || e2e < 0.7 || kb > 0.5)
            Bench::missedTarget(state, "median of " + std::to_string(saveRatios.size()) + " pairs: save " +
                                           Bench::figure(save) + " of the raw inserts (at most 1.1), end to end " +
                                           Bench::figure(e2e) + " of their rate (at least 0.7), " +
                                           Bench::figure(kb) + " KB a row (at most 0.5)");
    }
}
// The save and its baseline on the same disk within seconds of each other, in each pair.
BENCHMARK(BM_ItemUploadEndToEnd)
    ->ArgNames({"xlsx", "rows"})
    ->Args({0, 65000})
    ->Args({1, 65000})
    ->Args({1, 200000})
    ->Unit(benchmark::kSecond)
    ->Iterations(1);
void BM_ReadRate(benchmark::State& state) {
    BenchEnv env;
    const QString path = wideXlsx(env.program.path());
    if (path.isEmpty()) {
        state.SkipWithError("the workbook could not be written");
        return;
    }
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        qint64 cells = 0;
        QString error;
        const bool ok = Excel::readSheetRows(
            path,
            [&](int, const QStringList& row) {
                cells += row.size();
                return true;
            },
            &error);
        if (!ok) {
            state.SkipWithError(error.toStdString().c_str());
            return;
        }
        const double s = clock.nsecsElapsed() / 1e9;
        state.counters["cells"] = double(cells);
        Bench::atMost(state, "read_s_per_100k", s * 100000.0 / ReadRows, 5);
        state.counters["peak_mb"] = peakMegabytes();
    }
}
BENCHMARK(BM_ReadRate)->Unit(benchmark::kSecond)->Iterations(Bench::iterations(1));

void BM_BigCells(benchmark::State& state) {
    BenchEnv env;
    Dialogs::ScriptedDialogs* boxes = scriptBoxes();
    TDM dm;
    if (!connected(dm, state))
        return;
    const QString big = bigCellXlsx(env.program.path(), u"big.xlsx"_s, Bench::sized(600, 6), 1000000);
    const QString kept = bigCellXlsx(env.program.path(), u"kept.xlsx"_s, Bench::sized(600, 20), 32000);
    if (big.isEmpty() || kept.isEmpty()) {
        state.SkipWithError("the workbooks could not be written");
        return;
    }
    fprintf(stderr, "big-cell workbook %.2f MB\n", QFileInfo(big).size() / 1048576.0);
    for (auto _ : state) {
        // The uploader refuses the big cells, naming the first one.
        auto* s = Screens::showOrCreate<TRsuItem_F>();
        boxes->clear();
        double bigRise = 0;
        {
            MemoryRise rise;
            if (s->ImportSheetToGrid(big)) {
                state.SkipWithError("the big cells were read");
                return;
            }
            bigRise = rise.megabytes();
        }
        fprintf(stderr, "refused with: %s\n", qPrintable(boxes->texts().join(u'|')));

        // The reader on cells it keeps: what it holds against the text it hands over.
        double held = 0, keptText = 0;
        {
            MemoryRise rise;
            QList<QStringList> rows;
            QString error;
            if (!Excel::readSheetRows(kept, [&rows](int, const QStringList& cells) { rows << cells; return true; }, &error)) {
                state.SkipWithError(error.toStdString().c_str());
                return;
            }
            held = rise.megabytes();
            for (const QStringList& r : rows)
                for (const QString& c : r)
                    keptText += double(c.size()) * 2 / 1048576.0;
        }
        double keptRise = 0;
        {
            MemoryRise rise;
            s->ImportSheetToGrid(kept);
            keptRise = rise.megabytes();
        }
        Screens::destroyNow(s);
        fprintf(stderr, "big cells: uploader rose %.0f MB; reader held %.0f MB for %.0f MB of text; uploader of "
                        "the kept cells rose %.0f MB\n",
                bigRise, held, keptText, keptRise);
        Bench::atMost(state, "bigcell_peak_mb", bigRise, 150);
        Bench::atMost(state, "reader_held_vs_kept", held / std::max(keptText, 1e-9), 2.2);
        state.counters["kept_upload_peak_mb"] = keptRise;
    }
}
BENCHMARK(BM_BigCells)->Unit(benchmark::kSecond)->Iterations(Bench::iterations(1));

} // namespace
