// The windows on ten years of daily play: opening each report window, and the
// program's start-up with its seven windows against a minimal Qt program that
// shows one label in the same font (both as fresh processes, until the window
// has painted). Runs on the offscreen platform unless QT_QPA_PLATFORM says
// otherwise.

#include "Comparison.h"
#include "DataFolder.h"
#include "platform/MemoryReuse.h"
#include "platform/qt/ScriptedMessageBoxes.h"
#include "platform/qt/WindowHandOver.h"
#include "storage/Ledger.h"
#include "ui/PointConversion.h"
#include "ui/ShowHistory.h"
#include "ui/ShowToday.h"
#include "ui/ShowTotal.h"
#include "ui/WindowSet.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <chrono>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace {

// The program with its seven windows on the ten-year data files.
class TenYearsOfPlay {
public:
    TenYearsOfPlay()
        : folder_(datafiles::kTenYears), context_{boxes_, folder_.Dir(), "jansettle",
                                                  [] {
                                                      return LocalDateTime{2010, 1, 1, 20, 0, 0};
                                                  }},
          windows_(context_) {
        TfrmMAIN* main = windows_.forms.frmMAIN;
        // Tonight's sheet is the last one of the file, so 本日分 has lines.
        main->DaySheetKey = ReadSectionNames(main->EXINIFile, kDayFile).back();
        main->show();
        QApplication::processEvents();
    }

    const Forms& forms() const { return windows_.forms; }
    const ScriptedMessageBoxes& boxes() const { return boxes_; }

private:
    DataFolder folder_;
    ScriptedMessageBoxes boxes_;
    AppContext context_;
    WindowSet windows_;
};

// One opening as the main window's command does it, until laid out and
// painted; closing is not timed.
template <class Window>
void OpenReport(benchmark::State& state, const TenYearsOfPlay& program, Window* window) {
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        window->Open();
        QApplication::processEvents();
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(elapsed.count());
        ReturnToMainWindow(program.forms().frmMAIN, window);
        QApplication::processEvents();
    }
    if (!program.boxes().Shown().isEmpty())
        state.SkipWithError(qPrintable(program.boxes().Shown().front().text));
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
    const Forms& forms = program.forms();
    auto open = [&](const char* name, auto* window) {
        benchmark::RegisterBenchmark(
            name,
            [&program, window](benchmark::State& state) { OpenReport(state, program, window); })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    };
    open("OpenReport/Today/3650", forms.frmToday);
    open("OpenReport/Total/3650", forms.frmTotal);
    open("OpenReport/History/3650", forms.frmHistory);

    DataFolder startupFolder(datafiles::kTenYears);
    const std::vector<std::vector<std::string>> probes = {
        {Beside(argv[0], "startup_probe"), startupFolder.Dir()},
        {Beside(argv[0], "label_probe")},
    };
    const char* const probeNames[] = {"Startup/SevenWindows/3650", "Startup/OneLabel"};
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
        {"start-up, seven windows, 10 years",
         "Startup/SevenWindows/3650",
         {{"one label, same font", "Startup/OneLabel", 1.3}}},
    });
    return 0;
}
