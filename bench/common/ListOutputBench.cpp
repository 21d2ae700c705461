#include "support/Pairs.h"
#include "support/Targets.h"
#include "common/output/ListOutput.h"
#include "platform/WorkbookCheck.h"
#include "support/BenchEnv.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardItemModel>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <string>
#include <vector>
#include <xlsxwriter.h>

namespace {

// A 10,000-row, 10-column list as a string grid holds it.
std::unique_ptr<QStandardItemModel> bigList() {
    const int rows = Bench::sized(10000, 200);
    auto m = std::make_unique<QStandardItemModel>(rows, 10);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < 10; ++c)
            m->setItem(r, c, new QStandardItem(c == 9 ? QString::number(r * 1.5) : QStringLiteral("항목 %1-%2").arg(r).arg(c)));
    return m;
}

ListSpec bigSpec() {
    ListSpec s;
    s.title = QStringLiteral("작업 내역 LIST");
    s.landscape = true;
    for (int c = 0; c < 10; ++c)
        s.columns << ListColumn {QStringLiteral("항목%1").arg(c), c, 10, Qt::AlignLeft, c == 9 ? QStringLiteral("#,##0") : QString(), 0};
    return s;
}

// Target: under 2 s.
void BM_ExportListToXlsx(benchmark::State& state) {
    BenchEnv env;
    auto rows = bigList();
    const ListSpec spec = bigSpec();
    const QString path = QDir(env.program.path()).filePath("big.xlsx");
    QElapsedTimer t;
    t.start();
    for (auto _ : state) {
        if (!WriteListWorkbook(spec, rows.get(), QDate(2024, 3, 1), path))
            state.SkipWithError("save failed");
    }
    Bench::atMostMs(state, "export_ms", Bench::meanMs(t, state), 2000);
}
BENCHMARK(BM_ExportListToXlsx)->Unit(benchmark::kMillisecond)->Iterations(Bench::iterations(3));

// The same sheet written by hand with plain libxlsxwriter: texts already UTF-8, formats made
// once, widths known: the best the library allows for these cells and formats. `streamed` writes
// it as the list's export does, each row written out as the next begins (texts inline).
struct HandCells {
    std::vector<std::string> texts; // row-major, columns 0..8
    std::vector<double> numbers;    // column 9
    int rows = 0;
};

HandCells handCells(const QStandardItemModel& m) {
    HandCells h;
    h.rows = m.rowCount();
    for (int r = 0; r < h.rows; ++r) {
        for (int c = 0; c < 9; ++c)
            h.texts.push_back(m.item(r, c)->text().toStdString());
        h.numbers.push_back(m.item(r, 9)->text().toDouble());
    }
    return h;
}

bool writeByHand(const HandCells& h, const char* path, bool streamed = false) {
    // The temporary parts beside the file, as the export keeps them.
    std::string folder(path);
    folder.resize(folder.rfind('/'));
    lxw_workbook_options options{};
    options.constant_memory = streamed ? LXW_TRUE : LXW_FALSE;
    options.tmpdir = folder.data();
    lxw_workbook* wb = workbook_new_opt(path, &options);
    lxw_worksheet* ws = workbook_add_worksheet(wb, "Sheet1");
    auto font = [&](lxw_format* f, double size) {
        format_set_font_name(f, "굴림체");
        format_set_font_size(f, size);
    };
    auto title = [&](double size) {
        lxw_format* f = workbook_add_format(wb);
        font(f, size);
        format_set_font_color(f, 0x0000FF);
        format_set_bold(f);
        return f;
    };
    worksheet_write_string(ws, 0, 0, "작업 내역 LIST", title(24));
    worksheet_write_string(ws, 1, 0, "조회일자: 2024-03-01", title(14));
    // Heading and body formats by the cell's place in the frame: medium outside, thin inside.
    auto framed = [&](bool head, bool left, bool right, bool top, bool bottom, bool number) {
        lxw_format* f = head ? title(12) : workbook_add_format(wb);
        if (head) {
            format_set_pattern(f, LXW_PATTERN_SOLID);
            format_set_bg_color(f, 0xA6CAF0);
            format_set_align(f, LXW_ALIGN_CENTER);
        } else {
            font(f, 10);
            format_set_font_color(f, 0);
            format_set_shrink(f);
            if (number) {
                format_set_align(f, LXW_ALIGN_RIGHT);
                format_set_num_format(f, "#,##0");
            }
        }
        format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
        format_set_left(f, left ? LXW_BORDER_MEDIUM : LXW_BORDER_THIN);
        format_set_right(f, right ? LXW_BORDER_MEDIUM : LXW_BORDER_THIN);
        format_set_top(f, top ? LXW_BORDER_MEDIUM : LXW_BORDER_THIN);
        format_set_bottom(f, bottom ? LXW_BORDER_MEDIUM : LXW_BORDER_THIN);
        format_set_border_color(f, 0);
        return f;
    };
    lxw_format* body[2][3]; // [last row][first, inner, last column]
    for (int last = 0; last < 2; ++last)
        for (int k = 0; k < 3; ++k)
            body[last][k] = framed(false, k == 0, k == 2, false, last, k == 2);
    lxw_format* head[3];
    for (int k = 0; k < 3; ++k)
        head[k] = framed(true, k == 0, k == 2, true, true, false);
    for (int c = 0; c < 10; ++c) {
        const std::string t = "항목" + std::to_string(c);
        worksheet_write_string(ws, 3, lxw_col_t(c), t.c_str(), head[c == 0 ? 0 : c == 9 ? 2 : 1]);
        worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), 10, nullptr);
    }
    worksheet_set_row(ws, 3, 28, nullptr);
    for (int r = 0; r < h.rows; ++r) {
        const int last = r == h.rows - 1;
        const lxw_row_t row = lxw_row_t(4 + r);
        for (int c = 0; c < 9; ++c)
            worksheet_write_string(ws, row, lxw_col_t(c), h.texts[size_t(r) * 9 + size_t(c)].c_str(),
                                   body[last][c == 0 ? 0 : 1]);
        worksheet_write_number(ws, row, 9, h.numbers[size_t(r)], body[last][2]);
    }
    worksheet_set_landscape(ws);
    worksheet_set_paper(ws, 9);
    worksheet_set_margins(ws, 53.2 / 72, 53.2 / 72, 70.0 / 72, 28.0 / 72);
    lxw_header_footer_options o {};
    o.margin = 14.0 / 72;
    worksheet_set_footer_opt(ws, "&C&P/&N", &o);
    worksheet_repeat_rows(ws, 3, 3);
    worksheet_repeat_columns(ws, 0, 0);
    worksheet_activate(ws);
    return workbook_close(wb) == LXW_NO_ERROR;
}

// The list's export against the same sheet written by hand with libxlsxwriter in the export's own
// constant-memory mode (rows written out as the next begins, texts inline), in alternating pairs
// within one run (which of the two goes first changes from pair to pair, so that a busy moment of
// the machine falls on both alike). Target: the median of the pairs' ratios at most 1.05. The
// export reads its file back before it reports it (part of the export; its worksheet while the
// library writes it): a whole read-back after the writing is timed alone on the same file and
// reported beside, as is the ratio to the library's default mode (no target).
void BM_ExportListAgainstLibxlsxwriter(benchmark::State& state) {
    BenchEnv env;
    auto rows = bigList();
    const ListSpec spec = bigSpec();
    const HandCells hand = handCells(*rows);
    const QString path = QDir(env.program.path()).filePath("big.xlsx");
    const QByteArray handPath = QFile::encodeName(QDir(env.program.path()).filePath("hand.xlsx"));
    std::vector<double> list, streamed, inMemory, checks, ratios, inMemoryRatios;
    bool listFirst = false;
    for (auto _ : state) {
        bool saved = false, handStreamed = false, handWritten = false, checked = false;
        const auto writeHand = [&] {
            streamed.push_back(Bench::timedMs([&] { handStreamed = writeByHand(hand, handPath.constData(), true); }));
        };
        const auto writeList = [&] {
            list.push_back(Bench::timedMs(
                [&] { saved = WriteListWorkbook(spec, rows.get(), QDate(2024, 3, 1), path); }));
        };
        Bench::inTurn(listFirst, writeList, writeHand);
        QString words;
        checks.push_back(Bench::timedMs([&] { checked = Excel::checkPackage(path, rows->rowCount() + 4, &words); }));
        inMemory.push_back(Bench::timedMs([&] { handWritten = writeByHand(hand, handPath.constData()); }));
        ratios.push_back(list.back() / std::max(streamed.back(), 1e-9));
        inMemoryRatios.push_back(list.back() / std::max(inMemory.back(), 1e-9));
        if (!saved || !handStreamed || !handWritten || !checked)
            state.SkipWithError("save failed");
    }
    const double ratio = Bench::median(ratios);
    const auto low = *std::min_element(ratios.begin(), ratios.end());
    const auto high = *std::max_element(ratios.begin(), ratios.end());
    state.counters["pairs"] = double(ratios.size());
    state.counters["list_ms"] = Bench::median(list);
    state.counters["hand_streamed_ms"] = Bench::median(streamed);
    state.counters["check_ms"] = Bench::median(checks);
    state.counters["ratio_median"] = ratio;
    state.counters["ratio_low"] = low;
    state.counters["ratio_high"] = high;
    state.counters["hand_in_memory_ms"] = Bench::median(inMemory);
    state.counters["vs_in_memory"] = Bench::median(inMemoryRatios);
    if (ratio > 1.05)
        Bench::missedTarget(state, "over 1.05 times the hand-written streamed sheet: median of " +
                                       std::to_string(ratios.size()) + " pairs " + Bench::figure(ratio) +
                                       " (list " + Bench::figure(Bench::median(list)) + " ms, by hand " +
                                       Bench::figure(Bench::median(streamed)) + " ms, a whole read-back alone " +
                                       Bench::figure(Bench::median(checks)) + " ms)");
}
BENCHMARK(BM_ExportListAgainstLibxlsxwriter)->Unit(benchmark::kMillisecond)->Iterations(Bench::pairs(15));

// Target: under 2 s.
void BM_LayoutListReport(benchmark::State& state) {
    auto rows = bigList();
    const ListSpec spec = bigSpec();
    QElapsedTimer t;
    t.start();
    for (auto _ : state) {
        const Report::Layout layout = LayoutListReport(spec, rows.get(), QStringLiteral("(주)회사"));
        benchmark::DoNotOptimize(layout.pages.size());
    }
    Bench::atMostMs(state, "layout_ms", Bench::meanMs(t, state), 2000);
}
BENCHMARK(BM_LayoutListReport)->Unit(benchmark::kMillisecond)->Iterations(Bench::iterations(3));

} // namespace
