#include "platform/Dialogs.h"
#include "support/BenchEnv.h"
#include "platform/PlainLabels.h"
#include "support/Quick.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// The console's report, remembering every benchmark that ended in error and every target a run
// missed: the program lists the misses at its end and then fails, so that a broken benchmark or
// a missed target fails `make bench` instead of passing by, while every run still completes.
class ErrorCountingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& reports) override {
        for (const Run& r : reports) {
            if (r.error_occurred) {
                ++errors;
                std::fprintf(stderr, "benchmark %s failed: %s\n", r.benchmark_name().c_str(), r.error_message.c_str());
                continue;
            }
            if (r.run_type != Run::RT_Iteration)
                continue;
            const auto missed = r.counters.find(Bench::kMissedCounter);
            if (missed == r.counters.end() || missed->second.value <= 0)
                continue;
            std::string what = r.report_label;
            if (what.rfind(Bench::kMissedLabel, 0) == 0)
                what.erase(0, std::strlen(Bench::kMissedLabel));
            std::string name = r.benchmark_name();
            if (r.repetitions > 1)
                name += " (repetition " + std::to_string(r.repetition_index + 1) + " of " +
                        std::to_string(r.repetitions) + ")";
            // One line a miss, with its figures.
            for (std::size_t from = 0;;) {
                const std::size_t to = what.find(Bench::kMissSeparator, from);
                misses.push_back(name + ": " + what.substr(from, to == std::string::npos ? to : to - from));
                if (to == std::string::npos)
                    break;
                from = to + std::strlen(Bench::kMissSeparator);
            }
        }
        ConsoleReporter::ReportRuns(reports);
    }
    int errors = 0;
    std::vector<std::string> misses;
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
    if (!reporter.misses.empty()) {
        std::fprintf(stdout, "\nMissed targets (%zu):\n", reporter.misses.size());
        for (const std::string& m : reporter.misses)
            std::fprintf(stdout, "  %s\n", m.c_str());
        std::fflush(stdout);
    }
    return reporter.errors == 0 && reporter.misses.empty() ? 0 : 1;
}
