/*
 * Reads, writes, replaces and removes files with bare POSIX calls, as the lower bound for the same
 * work done by the store. The durable operations end by syncing the folder, because syncing a file
 * does not by itself make its directory entry durable. A failed check throws, so a benchmark does
 * not go on timing work that was not done.
 */
#include "IoFloor.h"

#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace floors {

namespace {

// Reads errno, so it must directly follow the call it checks.
void Check(bool ok, const char* what) {
    if (!ok)
        throw std::runtime_error(std::string(what) + ": " + std::strerror(errno));
}

// Keeps the slash, so that "/a.ini" gives "/" and not an empty path; a bare "a.ini" gives ".".
std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash + 1);
}

void SyncFolder(const std::string& path) {
    const int dir = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    Check(dir >= 0, "open folder");
    Check(::fsync(dir) == 0, "fsync folder");
    ::close(dir);
}

void WriteSynced(int fd, std::string_view bytes) {
    Check(::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()), "write");
    Check(::fsync(fd) == 0, "fsync");
    Check(::close(fd) == 0, "close");
}

} // namespace

std::string ReadWhole(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    Check(fd >= 0, "open");
    struct stat st {};
    Check(::fstat(fd, &st) == 0, "fstat");
    std::string bytes(static_cast<size_t>(st.st_size), '\0');
    Check(::read(fd, bytes.data(), bytes.size()) == st.st_size, "read");
    ::close(fd);
    return bytes;
}

std::size_t ReadAndCountLines(const std::string& path) {
    const std::string bytes = ReadWhole(path);
    std::size_t lines = 0;
    const char* at = bytes.data();
    const char* const end = at + bytes.size();
    // Resumes one past each newline found. A last line without one is not counted: "a\nb" gives 1.
    while (const void* found = std::memchr(at, '\n', static_cast<size_t>(end - at))) {
        ++lines;
        at = static_cast<const char*>(found) + 1;
    }
    return lines;
}

void ReplaceDurably(const std::string& path, std::string_view bytes) {
    const std::string temp = path + ".floor-tmp";
    // O_EXCL makes a leftover temporary file an error instead of writing into it.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    Check(fd >= 0, "open temporary file");
    WriteSynced(fd, bytes);
    // Renamed only once the bytes are synced, so that a crash leaves the old or the new content
    // under this name, not a part of it.
    Check(::rename(temp.c_str(), path.c_str()) == 0, "rename");
    SyncFolder(path);
}

void WriteDurably(const std::string& path, std::string_view bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    Check(fd >= 0, "open");
    WriteSynced(fd, bytes);
    SyncFolder(path);
}

void RemoveDurably(const std::string& path) {
    Check(::unlink(path.c_str()) == 0, "unlink");
    SyncFolder(path);
}

} // namespace floors
