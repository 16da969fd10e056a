// Opening the report windows on ten years of daily play: 3,650 day sheets of
// 8-12 players each. Each opening reads its file from disk, fills the list and
// lets Qt lay out and paint the window; closing is not timed.

#include "DataFiles.h"
#include "platform/qt/ScriptedMessageBoxes.h"
#include "storage/Ledger.h"
#include "ui/PointConversion.h"
#include "ui/ShowHistory.h"
#include "ui/ShowToday.h"
#include "ui/ShowTotal.h"
#include "ui/WindowSet.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <stdlib.h>
#include <string>

namespace {

// The program with its seven windows on the ten-year data files, in a
// directory of its own.
class TenYearsOfPlay {
public:
    TenYearsOfPlay()
        : dir_(MakeDirectory()), context_{boxes_, dir_.string() + "/", "jansettle",
                                          [] { return LocalDateTime{2010, 1, 1, 20, 0, 0}; }} {
        std::ofstream(dir_ / kDayFile, std::ios::binary) << datafiles::DayIni(datafiles::kTenYears);
        std::ofstream(dir_ / kPlayerDateFile, std::ios::binary) << datafiles::PlayerDateIni();
        windows_ = std::make_unique<WindowSet>(context_);
        TfrmMAIN* main = windows_->forms.frmMAIN;
        // Tonight's sheet is the last one of the file, so 本日分 has lines.
        main->DaySheetKey = ReadSectionNames(main->EXINIFile, kDayFile).back();
        main->show();
        QApplication::processEvents();
    }
    ~TenYearsOfPlay() {
        windows_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    TenYearsOfPlay(const TenYearsOfPlay&) = delete;
    TenYearsOfPlay& operator=(const TenYearsOfPlay&) = delete;

    const Forms& forms() const { return windows_->forms; }
    const ScriptedMessageBoxes& boxes() const { return boxes_; }

private:
    static std::filesystem::path MakeDirectory() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "jansettle-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("mkdtemp failed");
        return pattern;
    }

    std::filesystem::path dir_;
    ScriptedMessageBoxes boxes_;
    AppContext context_;
    std::unique_ptr<WindowSet> windows_;
};

// One opening: the main window's command steps, then the event loop until the
// window is laid out and painted.
void OpenReport(benchmark::State& state, const TenYearsOfPlay& program, ReportWindow* window,
                const ReportList* list) {
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        window->Open();
        QApplication::processEvents();
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(elapsed.count());
        window->btnCloseClick();
        QApplication::processEvents();
    }
    if (!program.boxes().Shown().isEmpty())
        state.SkipWithError(qPrintable(program.boxes().Shown().front().text));
    state.counters["lines"] = static_cast<double>(list->model()->rowCount());
}

// The offscreen platform cannot raise windows and says so at every opening.
void DropRaiseWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg && message.contains(QLatin1String("does not support raise()")))
        return;
    qt_message_output(type, context, message);
}

} // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(DropRaiseWarnings);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    TenYearsOfPlay program;
    const Forms& forms = program.forms();
    auto add = [&](const char* name, ReportWindow* window, const ReportList* list) {
        benchmark::RegisterBenchmark(name,
                                     [&program, window, list](benchmark::State& state) {
                                         OpenReport(state, program, window, list);
                                     })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(11)
            ->ReportAggregatesOnly(true);
    };
    add("OpenHistory/TenYears", forms.frmHistory, forms.frmHistory->lstHist);
    add("OpenToday/TenYears", forms.frmToday, forms.frmToday->lstToday);
    add("OpenTotal/TenYears", forms.frmTotal, forms.frmTotal->lstTotal);

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
