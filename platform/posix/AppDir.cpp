/*
 * Finds the folder of the running program through the /proc/self/exe link.
 */
#include "platform/AppDir.h"

#include "platform/Exceptions.h"

#include <cerrno>
#include <cstring>
#include <limits.h>
#include <unistd.h>

namespace platform {

std::string ExecutableDirectory() {
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length < 0)
        throw OsError(std::string("実行ファイルの場所を取得できません: ") + std::strerror(errno));
    // readlink writes no terminating zero, so the length it returns bounds the string.
    const std::string exe(path, static_cast<size_t>(length));
    return exe.substr(0, exe.rfind('/') + 1);
}

} // namespace platform
