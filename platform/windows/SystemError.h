#pragma once

#include <windows.h>

namespace platform {

// The errno that the rest of the program tests for a Win32 error, so that the
// callers of FileOps read a failure the same way on both systems.
int ErrnoOf(DWORD error);

// Sets errno from GetLastError() and returns `failed`.
template <class T> T FailWithLastError(T failed) {
    errno = ErrnoOf(::GetLastError());
    return failed;
}

// A file another program (an indexer, an antivirus scan) holds for a moment.
bool IsSharingViolation(DWORD error);

// Runs `call` (true on success) again for a short while as long as it fails
// with a sharing violation; its last result.
template <class Call> bool RetryWhileShared(Call&& call) {
    for (int attempt = 0;; ++attempt) {
        if (call())
            return true;
        if (attempt == 40 || !IsSharingViolation(::GetLastError()))
            return false;
        ::Sleep(25);
    }
}

} // namespace platform
