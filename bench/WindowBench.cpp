// The windows on ten years of daily play: opening each report window, and the
// program's start-up (its main window; the side windows are made when first
// opened) against a minimal Qt program that shows one label in the same font
// (both as fresh processes, until the window has painted). Runs on the
// offscreen platform unless QT_QPA_PLATFORM says otherwise.

#include "Comparison.h"
#include "DataFolder.h"
#include "evening/Evening.h"
#include "platform/MemoryReuse.h"
#include "storage/Ledger.h"
#include "support/ScriptedMessageBoxes.h"
#include "ui/MainWindow.h"
#include "ui/ReportWindow.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <spawn.h>
#include <sys/wait.h>

using namespace platform;
using namespace ledger;

extern char** environ;

namespace {

// When the last evening of the data files started, so that the program's day
// sheet is that evening's and 本日分 has lines.
LocalDateTime LastEveningOf(const std::string& folder) {
    IniStore ini(folder, "jansettle");
    const std::string key = ReadSectionNames(ini, kDayFile).back();
    LocalDateTime start;
    std::sscanf(key.c_str(), "%d/%d/%d_%d:%d", &start.year, &start.month, &start.day, &start.hour,
                &start.minute);
    return start;
}

// The program on the ten-year data files, its main window shown.
class TenYearsOfPlay {
public:
    TenYearsOfPlay()
        : folder_(datafiles::kTenYears),
          evening_(folder_.Dir(), "jansettle",
                   [start = LastEveningOf(folder_.Dir())] { return start; }),
          mainWindow_(evening_, boxes_) {
        mainWindow_.show();
        QApplication::processEvents();
    }

    MainWindow& Window() { return mainWindow_; }
    const ScriptedMessageBoxes& Boxes() const { return boxes_; }

private:
    DataFolder folder_;
    ScriptedMessageBoxes boxes_;
    evening::Evening evening_;
    MainWindow mainWindow_;
};

// One opening by the main window's command, until laid out and painted;
// closing is not timed. An opening before the timed ones makes the window, so
// that they time the opening of a window that exists.
void OpenReport(benchmark::State& state, TenYearsOfPlay& program, void (MainWindow::*command)()) {
    MainWindow& main = program.Window();
    const auto openAndClose = [&main, command](benchmark::State* timed) {
        const auto start = std::chrono::steady_clock::now();
        (main.*command)();
        QApplication::processEvents();
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        if (timed != nullptr)
            timed->SetIterationTime(elapsed.count());
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* report = qobject_cast<ReportWindow*>(window))
                report->closeWindow();
        }
        QApplication::processEvents();
    };
    openAndClose(nullptr);
    for (auto _ : state)
        openAndClose(&state);
    if (!program.Boxes().Shown().isEmpty())
        state.SkipWithError(qPrintable(program.Boxes().Shown().front().text));
}

void RegisterOpening(TenYearsOfPlay& program, const char* name, void (MainWindow::*command)()) {
    benchmark::RegisterBenchmark(
        name, [&program, command](benchmark::State& state) { OpenReport(state, program, command); })
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
}

// One run of a probe program, from its start until it has ended.
void RunProbe(benchmark::State& state, const std::vector<std::string>& command) {
    std::vector<char*> argv;
    for (const std::string& part : command)
        argv.push_back(const_cast<char*>(part.c_str()));
    argv.push_back(nullptr);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        pid_t pid = 0;
        int status = 0;
        if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0 ||
            waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the probe failed");
            break;
        }
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(elapsed.count());
    }
}

// The probes are built beside this program.
std::string Beside(const char* argv0, const char* name) {
    std::string path = argv0;
    const size_t slash = path.rfind('/');
    return (slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1)) + name;
}

// The offscreen platform cannot raise windows and says so at every opening.
void DropRaiseWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg && message.contains(QLatin1String("does not support raise()")))
        return;
    qt_message_output(type, context, message);
}

} // namespace

int main(int argc, char** argv) {
    KeepFreedMemoryForReuse(); // as the program does
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(DropRaiseWarnings);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    TenYearsOfPlay program;
    RegisterOpening(program, "OpenReport/Today/3650", &MainWindow::showTodaySubtotal);
    RegisterOpening(program, "OpenReport/Total/3650", &MainWindow::showGrandTotal);
    RegisterOpening(program, "OpenReport/History/3650", &MainWindow::showSubtotalHistory);

    DataFolder startupFolder(datafiles::kTenYears);
    const std::vector<std::vector<std::string>> probes = {
        {Beside(argv[0], "startup_probe"), startupFolder.Dir()},
        {Beside(argv[0], "label_probe")},
    };
    const char* const probeNames[] = {"Startup/MainWindow/3650", "Startup/OneLabel"};
    for (size_t i = 0; i < probes.size(); ++i) {
        benchmark::RegisterBenchmark(
            probeNames[i],
            [command = probes[i]](benchmark::State& state) { RunProbe(state, command); })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }

    comparison::RunAndCompare({
        {"opening 本日分, 10 years", "OpenReport/Today/3650", {}},
        {"opening 総計, 10 years", "OpenReport/Total/3650", {}},
        {"opening 履歴, 10 years", "OpenReport/History/3650", {}, 16},
        {"start-up, main window, 10 years",
         "Startup/MainWindow/3650",
         {{"one label, same font", "Startup/OneLabel", 1.2}}},
    });
    return 0;
}
