#pragma once

#include <csignal>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

// A second process that runs `take` (a lock, say) and keeps what it took
// until it is killed; whether it took it.
class ChildHolder {
public:
    explicit ChildHolder(const std::function<bool()>& take) {
        int ready[2];
        if (pipe(ready) != 0)
            return;
        pid_ = fork();
        if (pid_ == 0) {
            close(ready[0]);
            const char held = take() ? '1' : '0';
            (void)!write(ready[1], &held, 1);
            for (;;)
                pause();
        }
        close(ready[1]);
        char held = '0';
        holds_ = read(ready[0], &held, 1) == 1 && held == '1';
        close(ready[0]);
    }
    ~ChildHolder() { Kill(); }
    ChildHolder(const ChildHolder&) = delete;
    ChildHolder& operator=(const ChildHolder&) = delete;

    bool Holds() const { return holds_; }
    void Kill() {
        if (pid_ <= 0)
            return;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = 0;
    }

private:
    pid_t pid_ = 0;
    bool holds_ = false;
};
