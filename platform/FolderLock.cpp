/*
 * Waits for a folder's lock by calling TryAcquire about every 10 ms until patience runs out, then
 * gives nullptr; an exception from it ends the wait at once.
 */
#include "platform/FolderLock.h"

#include <thread>

namespace platform {

std::unique_ptr<FolderLock> FolderLock::Acquire(const std::string& folder,
                                                std::chrono::milliseconds patience,
                                                LockCalls& calls) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (;;) {
        // Tried before the deadline is looked at, so zero patience still makes one attempt.
        if (auto lock = TryAcquire(folder, calls))
            return lock;
        if (std::chrono::steady_clock::now() >= deadline)
            return nullptr;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

} // namespace platform
