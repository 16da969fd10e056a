#include "platform/AppDir.h"

#include "platform/Exceptions.h"
#include "platform/windows/WidePath.h"

#include <windows.h>

namespace platform {

std::string ExecutableDirectory() {
    // The path may be longer than MAX_PATH (a long folder name); the buffer
    // grows until the whole path fits.
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0)
            throw OsError("実行ファイルの場所を取得できません: " +
                          std::to_string(::GetLastError()));
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    // One separator throughout the program: Windows takes "/" as well as "\".
    std::string exe = Utf8Text(path);
    for (char& c : exe)
        if (c == '\\')
            c = '/';
    return exe.substr(0, exe.rfind('/') + 1);
}

} // namespace platform
