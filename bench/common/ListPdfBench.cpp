// A list's PDF as the list screens write it (the list report over the list's model, a page at a
// time) against a hand-written baseline that paints the same rows' texts at the same places onto
// the same number of pages with QPdfWriter directly, alternating in the same run. Target: at most
// twice the baseline (median of the pairs).
#include "common/base/GridModel.h"
#include "common/base/ListModel.h"
#include "common/output/ListOutput.h"
#include "platform/FetchAll.h"
#include "support/BenchSession.h"
#include "support/Pairs.h"
#include "support/Targets.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QFileInfo>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

const QString kSql = QStringLiteral("SELECT * FROM TF_REPIPT ORDER BY RPI_CODE");
const QStringList kTitles {QStringLiteral("부서코드"), QStringLiteral("부서명"), QStringLiteral("전화/내선"),
                           QStringLiteral("변경일시"), QStringLiteral("변경자ID"), QStringLiteral("비  고")};

int pdfRows() { return Bench::sized(200000, 2000); }

struct Listed {
    std::unique_ptr<BenchSession> session;
    std::unique_ptr<ListModel> rows;
    bool ok = false;
};

// The list's rows written by the engine, read whole into the list model as a screen holds them.
Listed& listed(benchmark::State& state) {
    Listed& f = Bench::fixture<Listed>();
    if (f.session)
        return f;
    f.session = std::make_unique<BenchSession>(state);
    if (!f.session->ready())
        return f;
    const QString block = QStringLiteral(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < %1) DO BEGIN "
        "INSERT INTO TF_REPIPT (RPI_CODE, RPI_NM, TEL_NO, CHN_DT, CHN_ID) VALUES ("
        "'R' || LPAD(:I, 7, '0'), '접수부서 ' || :I, '02-' || LPAD(MOD(:I, 10000), 4, '0') || '-1234', "
        "'2024-03-01 10:20:30', 'BENCH'); I = I + 1; END END").arg(pdfRows());
    {
        Transaction tx;
        if (!DM->ExecQuery(block) || !tx.commit()) {
            state.SkipWithError(DM->lastError().toStdString().c_str());
            return f;
        }
    }
    f.rows = std::make_unique<ListModel>();
    f.ok = OpenListModel(f.rows.get(), kSql, {}, kTitles);
    FetchAllRows(f.rows.get());
    return f;
}

ListSpec listSpec() {
    ListSpec spec;
    spec.title = QStringLiteral("접수부서 정보 조회 LIST");
    for (int c = 0; c < kTitles.size(); ++c)
        spec.columns << ListColumn {kTitles.at(c), c, 12, Qt::AlignLeft, {}, 0};
    spec.summaryCount = true;
    return spec;
}

// The baseline: every row's texts drawn at the report's places (its first page's detail rows
// repeated down each page), a page at a time, with one font and QPdfWriter's own calls.
void handPdf(const QAbstractItemModel& rows, int pages, const QList<QPointF>& cells, qreal rowStep,
             const QFont& font, const QString& path) {
    QPdfWriter writer(path);
    writer.setResolution(300);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    QPainter painter(&writer);
    painter.setFont(font);
    const int n = rows.rowCount(), columns = int(cells.size());
    const int perPage = (n + pages - 1) / pages;
    for (int p = 0, r = 0; p < pages; ++p) {
        if (p > 0)
            writer.newPage();
        for (int i = 0; i < perPage && r < n; ++i, ++r)
            for (int c = 0; c < columns; ++c)
                painter.drawText(cells[c] + QPointF(0, i * rowStep), rows.index(r, c).data().toString());
    }
    painter.end();
}

void BM_ListPdfAgainstQPdfWriter(benchmark::State& state) {
    Listed& f = listed(state);
    if (!f.ok) {
        state.SkipWithError("the list could not be read");
        return;
    }
    QTemporaryDir dir;
    const ListSpec spec = listSpec();
    const QString ours = dir.filePath(QStringLiteral("ours.pdf")), hand = dir.filePath(QStringLiteral("hand.pdf"));

    // The report's own pages and places, for the baseline to match: the page count, the detail
    // cells of the first page in device pixels at 300 dpi, and the row's height.
    const Report::Document doc = ListReportDocument(spec, QStringLiteral("(주)회사"), QDateTime::currentDateTime());
    const Report::ModelSource source(f.rows.get());
    const Report::Pager pager(doc, source);
    const Report::Page first = pager.page(0);
    const qreal px = 300 / 25.4;
    QList<QPointF> cells;
    qreal top = -1, step = 0;
    QFont font;
    for (const Report::Placed& p : first.items)
        if (p.band == Report::BandKind::Detail) {
            if (top < 0)
                top = p.item.rect.top();
            else if (step == 0 && p.item.rect.top() > top)
                step = p.item.rect.top() - top;
            if (p.item.rect.top() == top) {
                cells << QPointF(p.item.rect.left(), p.item.rect.bottom() - 1.5) * px;
                font = p.item.font;
            }
        }
    const int pages = pager.pageCount();

    const Bench::Pairs pairs = Bench::alternate(
        state, [&] { PrintListReport(spec, f.rows.get(), ListOutputMode::Pdf, ours); },
        [&] { handPdf(*f.rows, pages, cells, step * px, font, hand); });
    state.counters["rows"] = f.rows->rowCount();
    state.counters["pages"] = pages;
    state.counters["ours_kb"] = double(QFileInfo(ours).size()) / 1024.0;
    state.counters["hand_kb"] = double(QFileInfo(hand).size()) / 1024.0;
    Bench::atMostTimesPaired(state, "ratio", pairs, 2.0, "QPdfWriter painting the same texts");
}
BENCHMARK(BM_ListPdfAgainstQPdfWriter)->Unit(benchmark::kMillisecond)->Iterations(Bench::pairs(7));

} // namespace
