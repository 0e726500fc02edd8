#pragma once
// Runs a check in a child process without root's right to ignore file
// permissions, so that read-only folders and unreadable files act as they do
// for a player. The child's result is its exit status (0 for success).
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace unprivileged {

inline int Run(const std::function<int()>& check) {
    const pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(125);
        ::_exit(check());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace unprivileged
