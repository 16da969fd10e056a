/*
 * Finds the configuration folders from a fixed path and the environment, in a form to which a file
 * name can be appended directly.
 */
#include "platform/SystemDirs.h"

#include "platform/Exceptions.h"

#include <cstdlib>

namespace {

// "/home/u" and "/home/u/" both give "/home/u/"; an empty string would become "/", so callers rule
// it out first.
std::string WithSlash(std::string dir) {
    if (!dir.ends_with('/'))
        dir += '/';
    return dir;
}

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

} // namespace

std::string SystemConfigDirectory() {
    return "/etc/";
}

std::string UserConfigDirectory() {
    // The XDG rules say a relative $XDG_CONFIG_HOME is invalid and must be
    // ignored.
    const std::string xdg = Environment("XDG_CONFIG_HOME");
    if (xdg.starts_with('/'))
        return WithSlash(xdg);
    const std::string home = Environment("HOME");
    if (!home.empty())
        return WithSlash(home) + ".config/";
    throw OsError(
        "ユーザーの設定フォルダを取得できません: XDG_CONFIG_HOME も HOME も設定されていません");
}
