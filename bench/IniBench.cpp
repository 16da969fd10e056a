// The INI store against its yardsticks, on the same bytes in the same run:
// load+parse against the read floor and other INI parsers, lookups, the
// durable save against the durable-write floor, and the peak memory of a load.

#include "Comparison.h"
#include "DataFolder.h"
#include "IniReference.h"
#include "IoFloor.h"
#include "platform/FileAccess.h"
#include "platform/MemoryReuse.h"
#include "storage/IniDocument.h"
#ifdef JANSETTLE_INI_PEERS
#include "IniPeers.h"
#include <QCoreApplication>
#endif

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

using namespace ledger;
using namespace platform;

namespace {

using datafiles::kFortyYears;
using datafiles::kOneYear;
using datafiles::kTenYears;

// One data folder per size, made once and shared by every benchmark.
const DataFolder& Folder(int sheets) {
    // Filled on first request, so a size costs nothing until it is asked for. The map is destroyed
    // at normal exit, and that is when the folders are deleted from disk.
    static std::map<int, std::unique_ptr<DataFolder>> folders;
    auto& folder = folders[sheets];
    if (!folder)
        folder = std::make_unique<DataFolder>(sheets);
    return *folder;
}

std::string DayFile(int sheets) {
    return Folder(sheets).File("Day.ini");
}

// The plain model's document (tests/fuzz/IniReference.h): the file's bytes
// kept beside it.
struct ReferenceDocument {
    std::optional<std::string> bytes;
    IniSections sections;
};

std::unique_ptr<ReferenceDocument> LoadReference(const std::string& path) {
    auto load = std::make_unique<ReferenceDocument>();
    load->bytes = ReadFileBytes(path);
    // The bytes must be there: path has to name a readable file, such as a Day.ini that Folder has
    // already written.
    load->sections = ReferenceLoad(*load->bytes);
    return load;
}

// Builds the names that tie the registrations to Cases: "Load/Ours" and 365 give "Load/Ours/365".
// Both sides have to use the same text, or the case finds no samples and its row is left out.
std::string Label(const char* what, int sheets) {
    return std::string(what) + "/" + std::to_string(sheets);
}

// Keeps a copy of work in the benchmark and calls it once per iteration. The result goes through
// DoNotOptimize so that the compiler cannot drop the work, which is why work must return
// something, if only 0. Whatever it captures has to outlive the registering function, hence the
// shared pointers in the lookups and saves.
template <class Work> void Register(const std::string& name, Work work) {
    benchmark::RegisterBenchmark(name.c_str(), [work](benchmark::State& state) {
        for (auto _ : state)
            benchmark::DoNotOptimize(work());
    })->Unit(benchmark::kMicrosecond);
}

void RegisterLoads(int sheets) {
    const std::string path = DayFile(sheets);
    // A new document is built, parsed and destroyed in each iteration, so the time includes
    // freeing it.
    Register(Label("Load/Ours", sheets), [path] {
        IniDocument document(path);
        document.Load();
        return document.SectionCount();
    });
    Register(Label("Load/Reference", sheets),
             [path] { return LoadReference(path)->sections.size(); });
    Register(Label("Load/ReadFloor", sheets), [path] { return floors::ReadAndCountLines(path); });
#ifdef JANSETTLE_INI_PEERS
    Register(Label("Load/inih", sheets), [path] { return peers::LoadWithInih(path); });
    Register(Label("Load/SimpleIni", sheets), [path] { return peers::LoadWithSimpleIni(path); });
    Register(Label("Load/QSettings", sheets), [path] { return peers::LoadWithQSettings(path); });
#endif
}

// Lookups in the first and the last section, and of a section that is missing.
void RegisterLookups(int sheets) {
    // Both models are loaded once, while registering, so the loops time the lookup alone. This
    // set-up runs even when a filter leaves the lookups out.
    auto ours = std::make_shared<IniDocument>(DayFile(sheets));
    ours->Load();
    std::shared_ptr<ReferenceDocument> reference = LoadReference(DayFile(sheets));
    const std::vector<std::string> sections = ours->ReadSections();
    struct Lookup {
        const char* what;
        std::string section;
        std::string key;
    };
    // Each key is the last one of its section, so a linear search has to pass the section's other
    // entries first. The missing section lies outside the data: even forty years of sheets end in
    // 2039.
    const Lookup lookups[] = {
        {"First", sections.front(), ours->ReadSection(sections.front()).back()},
        {"Last", sections.back(), ours->ReadSection(sections.back()).back()},
        {"Missing", "2099/12/31_9:05_Back", ours->ReadSection(sections.back()).back()},
    };
    for (const Lookup& l : lookups) {
        Register(Label((std::string("Lookup/Ours/") + l.what).c_str(), sheets),
                 [ours, l] { return ours->FindValue(l.section, l.key); });
        Register(Label((std::string("Lookup/Reference/") + l.what).c_str(), sheets),
                 [reference, l] {
                     return ReferenceFindValue(reference->sections, l.section, l.key, false);
                 });
    }
}

void RegisterSaves(int sheets) {
    // A file apart from Day.ini, so that the saves do not rewrite what the load benchmarks read.
    const std::string path = Folder(sheets).File("Save.ini");
    auto ours = std::make_shared<IniDocument>(path);
    Folder(sheets).Write("Save.ini", datafiles::DayIni(sheets));
    ours->Load();
    // The floor writes these bytes and the reference model is parsed from them, so both yardsticks
    // handle the same content as our document.
    const std::string bytes = ours->SaveBytes();
    auto reference = std::make_shared<IniSections>(ReferenceLoad(bytes));
    Register(Label("Save/Ours", sheets), [ours] {
        ours->Save();
        return 0;
    });
    Register(Label("Save/DurableWriteFloor", sheets), [path, bytes] {
        floors::ReplaceDurably(path, bytes);
        return 0;
    });
    Register(Label("SaveBytes/Ours", sheets), [ours] { return ours->SaveBytes().size(); });
    Register(Label("SaveBytes/Reference", sheets),
             [reference] { return ReferenceSave(*reference).size(); });
}

// The peak memory of one load, in a fresh process: its peak resident size
// less what it had before, over the file size.
std::string PeakOfLoad(const char* which, const std::string& path) {
    // Linux's link to the running binary, which works whatever directory or name the program was
    // started with.
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string command =
        "'" + self + "' --peak-rss-of-load=" + std::string(which) + " '" + path + "'";
    // The deleter closes the pipe and waits for the child on either return; unique_ptr does not
    // call it when popen gave null.
    std::unique_ptr<FILE, int (*)(FILE*)> child(popen(command.c_str(), "r"), pclose);
    char line[128] = {};
    // Without a line from the child the result is empty, which the caller notices because no
    // numbers can be scanned from it.
    if (!child || std::fgets(line, sizeof line, child.get()) == nullptr)
        return {};
    return line;
}

void RegisterPeakMemory(int sheets) {
    const std::string path = DayFile(sheets);
    for (const char* which : {"Ours", "Reference"}) {
        benchmark::RegisterBenchmark(
            Label((std::string("PeakMemory/") + which).c_str(), sheets).c_str(),
            [which, path](benchmark::State& state) {
                // Declared outside the loop because the counters are set after it. One iteration
                // means one child process per repetition, and the benchmark's own time is that of
                // the whole child, not of the load.
                double peak = 0, size = 0;
                for (auto _ : state) {
                    // Takes the first two of the three numbers MeasurePeakOfLoad prints, the peak
                    // and the file size in bytes; the section count is left unread.
                    if (std::sscanf(PeakOfLoad(which, path).c_str(), "%lf %lf", &peak, &size) != 2)
                        state.SkipWithError("the measuring process failed");
                }
                // The size is still 0 if the child failed, so the division is guarded. A peak of
                // 6000000 bytes for a file of 2000000 gives 3.
                state.counters["peak_over_file_size"] = size > 0 ? peak / size : 0;
                state.counters["peak_kB"] = peak / 1024;
            })
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    }
}

// Reads one kB figure from the process status. The field must be given with its colon: for "VmRSS:
// 5120 kB" the rest after the prefix goes to stol, which skips the blanks and stops at the unit,
// giving 5120. A field that is not found gives -1.
long StatusKilobytes(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0)
            return std::stol(line.substr(std::strlen(field)));
    }
    return -1;
}

// The child of PeakOfLoad: prints the peak bytes and the file's size.
int MeasurePeakOfLoad(const std::string& which, const std::string& path) {
    // The temporary stream is closed at the end of this statement, so the reset has been written
    // before the starting size is read.
    std::ofstream("/proc/self/clear_refs") << "5"; // resets the peak to the present size
    const long before = StatusKilobytes("VmRSS:");
    size_t sections = 0;
    if (which == "Ours") {
        // The document is gone again before the peak is read, which does not matter: VmHWM is a
        // high-water mark and does not fall when memory is freed.
        IniDocument document(path);
        document.Load();
        sections = document.SectionCount();
    } else {
        sections = LoadReference(path)->sections.size();
    }
    const long peak = StatusKilobytes("VmHWM:");
    // The file is read again for its size only after the peak was taken, so this second copy is
    // not counted.
    std::printf("%ld %ld %zu\n", (peak - before) * 1024,
                static_cast<long>(ReadFileBytes(path)->size()), sections);
    return 0;
}

// Lists what the table shows, by the labels used at registration. The number after a yardstick's
// label is the highest accepted ratio, so 3 for the read floor means at most three times its time;
// a yardstick without a number is shown for information.
std::vector<comparison::Case> Cases() {
    using comparison::Against;
    std::vector<comparison::Case> cases;
    for (int sheets : {kOneYear, kTenYears, kFortyYears}) {
        const std::string years = std::to_string(sheets / kOneYear) + " years";
        cases.push_back({"load+parse, " + years,
                         Label("Load/Ours", sheets),
                         {
                             {"read floor", Label("Load/ReadFloor", sheets), 3},
                             {"inih", Label("Load/inih", sheets), 1},
                             {"SimpleIni", Label("Load/SimpleIni", sheets), 1},
                             {"QSettings", Label("Load/QSettings", sheets), 1},
                             {"reference document", Label("Load/Reference", sheets)},
                         }});
    }
    for (int sheets : {kTenYears, kFortyYears}) {
        const std::string years = std::to_string(sheets / kOneYear) + " years";
        for (const char* what : {"First", "Last", "Missing"}) {
            const std::string ours = Label((std::string("Lookup/Ours/") + what).c_str(), sheets);
            const std::string reference =
                Label((std::string("Lookup/Reference/") + what).c_str(), sheets);
            // The last value is the target for our own median in milliseconds: 0.001 is one
            // microsecond, printed as "under 1.0 us".
            cases.push_back({std::string("lookup, ") + what + " section, " + years,
                             ours,
                             {{"reference document", reference}},
                             0.001});
        }
    }
    for (int sheets : {kOneYear, kTenYears}) {
        const std::string years = std::to_string(sheets / kOneYear) + " years";
        cases.push_back({"durable save, " + years,
                         Label("Save/Ours", sheets),
                         {{"durable-write floor", Label("Save/DurableWriteFloor", sheets), 1.2}}});
        cases.push_back({"save bytes built, " + years,
                         Label("SaveBytes/Ours", sheets),
                         {{"reference document", Label("SaveBytes/Reference", sheets)}}});
    }
    for (int sheets : {kTenYears, kFortyYears}) {
        const std::string years = std::to_string(sheets / kOneYear) + " years";
        for (const char* which : {"Ours", "Reference"}) {
            comparison::Case c;
            c.title = std::string("peak memory of a load / file size, ") +
                      (which[0] == 'O' ? "" : "reference, ") + years;
            c.ours = Label((std::string("PeakMemory/") + which).c_str(), sheets);
            c.counter = "peak_over_file_size";
            // Only our document has a target here; 0 leaves the reference's target cell empty.
            c.maxCounter = which[0] == 'O' ? 3 : 0;
            cases.push_back(c);
        }
    }
    return cases;
}

} // namespace

int main(int argc, char** argv) {
    KeepFreedMemoryForReuse(); // as the program does
    const std::string peakFlag = "--peak-rss-of-load=";
    // The child started by PeakOfLoad leaves here, before the benchmark library could reject the
    // flag and before any data is built that would add to its memory. The pointer past the flag's
    // "=" is the model's name, "Ours" or "Reference".
    if (argc == 3 && std::string(argv[1]).rfind(peakFlag, 0) == 0)
        return MeasurePeakOfLoad(argv[1] + peakFlag.size(), argv[2]);
#ifdef JANSETTLE_INI_PEERS
    // Stays alive until main returns, so it is there for every QSettings load.
    QCoreApplication app(argc, argv);
#endif
    // Initialize removes the flags it knows from argv, so whatever is left afterwards is an error.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // The sizes in these loops have to cover those in Cases. One that is only registered appears
    // in the console table alone; one that is only in Cases is dropped from the comparisons.
    for (int sheets : {kOneYear, kTenYears, kFortyYears})
        RegisterLoads(sheets);
    for (int sheets : {kTenYears, kFortyYears})
        RegisterLookups(sheets);
    for (int sheets : {kOneYear, kTenYears})
        RegisterSaves(sheets);
    for (int sheets : {kTenYears, kFortyYears})
        RegisterPeakMemory(sheets);
    comparison::RunAndCompare(Cases());
    return 0;
}
