// Exports beside a data folder: every spelling that reaches the data folder
// or one of its files is refused, the data files keep their bytes, and an
// allowed export lands in the folder it names as a file of its own.
#include "support/TestFiles.h"

#include "standings/core/ExportFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace standings;
using namespace platform;

namespace {

// The contents are compared byte for byte later, so the CRLF line ends are part of what must
// survive.
const std::string kDay = "[2003/11/08_9:05_Back]\r\nA=1500\r\nB=-1500\r\n\r\n";
const std::string kPlayerDate = "[Participant]\r\nA=1500\r\nB=-1500\r\n\r\n";
const std::string kEarlierExport = "an earlier export\r\n";
const std::string kExport = "順位,名前\r\n1,A\r\n";

// The three refusals end just before the path, which the test appends as it was given. Each
// belongs to a different check: the name itself is a link, the folder is the data folder, or the
// file is one of the data files under another name.
const char* const kLinkRefused =
    "シンボリックリンクには保存しません。別のファイル名を選んでください: ";
const char* const kFolderRefused =
    "データフォルダーには保存しません。別のフォルダーを選んでください: ";
const char* const kDataFileRefused =
    "データフォルダーのファイルには保存しません。別のファイル名を選んでください: ";

// A data folder "data" with its two files and, beside it, a folder "out" that
// holds an earlier export its owner keeps private (0640).
struct Folders {
    // Must stay the first member: members are initialised in declaration order, and both paths
    // below are built from it. They end in a slash so that file names can be appended directly.
    TempDir root;
    std::string data = root.File("data") + "/";
    std::string out = root.File("out") + "/";

    Folders() {
        EXPECT_EQ(::mkdir(data.c_str(), 0755), 0);
        EXPECT_EQ(::mkdir(out.c_str(), 0755), 0);
        WriteBytes(data + "Day.ini", kDay);
        WriteBytes(data + "PlayerDate.ini", kPlayerDate);
        WriteBytes(out + "old.csv", kEarlierExport);
        // Set after writing, because the mode of a newly created file is cut by the umask. 0640
        // lets the test tell kept permissions from those of a new file.
        EXPECT_EQ(::chmod((out + "old.csv").c_str(), 0640), 0);
    }
};

mode_t PermissionBits(const std::string& path) {
    // lstat describes the name itself, so a link left in place of a file is not mistaken for its
    // target. The mask below removes the file type and keeps the permission and special bits.
    struct stat file {};
    EXPECT_EQ(::lstat(path.c_str(), &file), 0) << path;
    return file.st_mode & 07777;
}

// What a folder holds, entry by entry: links by their target, files by bytes.
std::vector<std::string> Contents(const std::string& folder) {
    std::vector<std::string> contents;
    for (const std::string& name : DirEntries(folder)) {
        const std::string path = folder + name;
        struct stat entry {};
        ::lstat(path.c_str(), &entry);
        if (S_ISLNK(entry.st_mode)) {
            // readlink writes no terminator. The zeroed buffer and the size reduced by one
            // guarantee that the target ends as a string.
            char target[4096] = {};
            ::readlink(path.c_str(), target, sizeof target - 1);
            contents.push_back(name + " -> " + target);
        } else {
            contents.push_back(name + ": " + ReadBytes(path));
        }
    }
    return contents;
}

mode_t NewFileBits() {
    // The umask can only be read by setting it, so it is cleared and put back at once. With a mask
    // of 022 the result is 0666 & ~022 = 0644. The mask belongs to the whole process, so another
    // thread creating a file in between would be affected.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace

TEST(ExportFile, NeverWritesThroughALinkNorIntoTheDataFolder) {
    struct Case {
        const char* what;
        std::function<void(const Folders&)> prepare;
        const char* path;    // below the root folder
        const char* refusal; // nullptr: written
        const char* written; // where the bytes land, below the root folder
        mode_t bits = 0;     // and their permission bits; 0: as the umask leaves
    };
    const auto linkTo = [](std::string target, std::string link) {
        // Captures copies, since the returned function runs long after the parameters of linkTo
        // are gone.
        return [target, link](const Folders& f) {
            ASSERT_EQ(::symlink(f.root.File(target).c_str(), f.root.File(link).c_str()), 0);
        };
    };
    const auto nothing = [](const Folders&) {};
    const Case cases[] = {
        {"a link to Day.ini", linkTo("data/Day.ini", "out/report.csv"), "out/report.csv",
         kLinkRefused, nullptr},
        {"a link to PlayerDate.ini by a relative name",
         [](const Folders& f) {
             // A relative target is resolved from the folder that holds the link, so this one
             // leads from out to data.
             ASSERT_EQ(::symlink("../data/PlayerDate.ini", (f.out + "chart.png").c_str()), 0);
         },
         "out/chart.png", kLinkRefused, nullptr},
        {"a new name in a linked folder that is the data folder", linkTo("data", "out/linked"),
         "out/linked/report.csv", kFolderRefused, nullptr},
        {"Day.ini in a linked folder that is the data folder", linkTo("data", "out/linked"),
         "out/linked/Day.ini", kFolderRefused, nullptr},
        {"'..' into the data folder", nothing, "out/../data/report.csv", kFolderRefused, nullptr},
        {"'..' onto PlayerDate.ini", nothing, "out/../data/PlayerDate.ini", kFolderRefused,
         nullptr},
        {"a hard link to PlayerDate.ini outside",
         [](const Folders& f) {
             // A hard link has no target to follow and lies in an allowed folder. Only comparing
             // the file's identity with that of the data files reveals it.
             ASSERT_EQ(::link((f.data + "PlayerDate.ini").c_str(), (f.out + "totals.csv").c_str()),
                       0);
         },
         "out/totals.csv", kDataFileRefused, nullptr},
        {"the file a linked Day.ini names",
         [](const Folders& f) {
             // The reverse of the link cases: the real file lies outside and the data folder holds
             // the link. The rename must come first, since symlink fails while the name is still
             // taken.
             ASSERT_EQ(::rename((f.data + "Day.ini").c_str(), (f.out + "day.ini").c_str()), 0);
             ASSERT_EQ(::symlink("../out/day.ini", (f.data + "Day.ini").c_str()), 0);
         },
         "out/day.ini", kDataFileRefused, nullptr},
        {"a new file outside", nothing, "out/new.csv", nullptr, "out/new.csv"},
        {"an earlier export, replaced", nothing, "out/old.csv", nullptr, "out/old.csv", 0640},
        {"an earlier export through a linked folder elsewhere", linkTo("out", "elsewhere"),
         "elsewhere/old.csv", nullptr, "out/old.csv", 0640},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // New folders for each case, so links and files from one row cannot influence the next.
        const Folders f;
        c.prepare(f);
        // Taken after the preparation, so the prepared links count as part of the state that must
        // not change.
        const std::vector<std::string> data = Contents(f.data);
        const std::vector<std::string> out = Contents(f.out);
        const std::string path = f.root.File(c.path);

        try {
            WriteExportFile(f.data, path, kExport);
            EXPECT_EQ(c.refusal, nullptr) << "written";
        } catch (const ExportRefused& error) {
            ASSERT_NE(c.refusal, nullptr) << error.what();
            // The message must give the path as the user spelled it, with links and ".."
            // unresolved.
            EXPECT_EQ(error.what(), c.refusal + path);
        }

        EXPECT_EQ(Contents(f.data), data);
        // Reads through a link, so this also holds in the row where Day.ini is a link to the file
        // outside.
        EXPECT_EQ(ReadBytes(f.data + "Day.ini"), kDay);
        EXPECT_EQ(ReadBytes(f.data + "PlayerDate.ini"), kPlayerDate);
        if (c.written == nullptr) {
            EXPECT_EQ(Contents(f.out), out);
            continue;
        }
        const std::string written = f.root.File(c.written);
        EXPECT_EQ(ReadBytes(written), kExport);
        // A replaced export keeps the permissions it had, and a new one gets what the umask
        // allows.
        EXPECT_EQ(PermissionBits(written), c.bits != 0 ? c.bits : NewFileBits());
        // Only that file is new or changed: no temporary file is left.
        std::vector<std::string> expected = out;
        // Drops the old entry of the written file, if there was one, before the new one is added.
        // Cutting the folder from the path leaves the bare name, such as old.csv, and the ": "
        // after it keeps longer names with the same beginning from matching.
        std::erase_if(expected, [&](const std::string& entry) {
            return entry.starts_with(written.substr(f.out.size()) + ": ");
        });
        expected.push_back(written.substr(f.out.size()) + ": " + kExport);
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(Contents(f.out), expected);
    }
}

// A rename replaces whatever the name holds, so the export itself keeps to
// what a save of the program would replace: no folder, pipe or read-only file.
TEST(ExportFile, OnlyAWritableRegularFileIsReplaced) {
    struct Case {
        const char* what;
        std::function<void(const std::string& path)> prepare;
    };
    const Case cases[] = {
        {"a folder", [](const std::string& path) { ASSERT_EQ(::mkdir(path.c_str(), 0755), 0); }},
        {"a pipe", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); }},
        {"a read-only file",
         [](const std::string& path) {
             WriteBytes(path, kEarlierExport);
             // The permissions of the file itself do not stop a rename, which needs write access
             // to the folder only, so the export has to look at them.
             ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Folders f;
        const std::string path = f.out + "report.csv";
        c.prepare(path);
        // Only names are listed here, because reading the contents would block on the pipe until
        // something wrote to it.
        const std::vector<std::string> out = DirEntries(f.out);
        struct stat before {};
        ASSERT_EQ(::lstat(path.c_str(), &before), 0);

        try {
            WriteExportFile(f.data, path, kExport);
            ADD_FAILURE() << "replaced";
        } catch (const FileCreateError& error) {
            EXPECT_EQ(error.what(), "ファイル " + path + " を作成できません");
        }

        struct stat after {};
        ASSERT_EQ(::lstat(path.c_str(), &after), 0);
        // A replacement by rename would bring a new inode even under the same name. The mode holds
        // the file type too, so a folder or pipe turned into a file would also show.
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(DirEntries(f.out), out);
    }
}
