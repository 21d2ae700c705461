#include "platform/Dialogs.h"
#include "support/BenchEnv.h"
#include "platform/PlainLabels.h"
#include "support/Quick.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// The console's report, remembering whether any benchmark ended in error: the program then
// fails, so that a broken benchmark fails `make bench` and CI instead of passing by.
class ErrorCountingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& reports) override {
        for (const Run& r : reports)
            if (r.error_occurred) {
                ++errors;
                std::fprintf(stderr, "benchmark %s failed: %s\n", r.benchmark_name().c_str(), r.error_message.c_str());
            }
        ConsoleReporter::ReportRuns(reports);
    }
    int errors = 0;
};

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZOVEK"));
    // As the program's application object does.
    PlainLabels::install();
    // No box waits for a hand: one a benchmark does not answer itself is printed and passed by.
    auto boxes = std::make_unique<Dialogs::ScriptedDialogs>();
    boxes->whileShown = [](const Dialogs::Box& box) {
        std::fprintf(stderr, "box: %s\n", qPrintable(box.text));
    };
    Dialogs::install(std::move(boxes));
    // Quick mode: one pass of each benchmark that sets no repetitions of its own.
    std::vector<char*> args(argv, argv + argc);
    std::string minTime = "--benchmark_min_time=0.000001";
    if (Bench::quick())
        args.insert(args.begin() + 1, minTime.data());
    int n = int(args.size());
    benchmark::Initialize(&n, args.data());
    ErrorCountingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    Bench::releaseFixture(); // its data module ends while the application still runs
    benchmark::Shutdown();
    return reporter.errors == 0 ? 0 : 1;
}
