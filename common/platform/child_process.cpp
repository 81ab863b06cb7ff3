// Child processes through posix_spawn, with the pipes and the process group set up before
// the child runs.
#include "common/platform/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

extern char** environ;

namespace velmora {
namespace {

void close_fd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

}  // namespace

bool child_has_ended(pid_t pid, int* status) {
    for (;;) {
        const pid_t got = ::waitpid(pid, status, WNOHANG);
        if (got < 0 && errno == EINTR) continue;
        return got != 0;
    }
}

Child start_child(const std::vector<std::string>& argv, const ChildOptions& options) {
    Child child;
    int in[2] = {-1, -1}, err[2] = {-1, -1};
    if (::pipe2(in, O_CLOEXEC) != 0 || (options.capture_error && ::pipe2(err, O_CLOEXEC) != 0)) {
        child.start_error = errno;
        for (int* fd : {&in[0], &in[1], &err[0], &err[1]}) close_fd(*fd);
        return child;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    if (options.capture_error) posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    else posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // The child starts with the default SIGPIPE (this program ignores it) and an empty mask.
    sigset_t defaults, none;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setsigmask(&attributes, &none);
    short flags = POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK;
    if (options.own_process_group) {
        flags |= POSIX_SPAWN_SETPGROUP;
        posix_spawnattr_setpgroup(&attributes, 0);
    }
    posix_spawnattr_setflags(&attributes, flags);

    std::vector<char*> words;
    for (const std::string& word : argv) words.push_back(const_cast<char*>(word.c_str()));
    words.push_back(nullptr);
    const int started = options.search_path
                            ? ::posix_spawnp(&child.pid, words[0], &actions, &attributes, words.data(), environ)
                            : ::posix_spawn(&child.pid, words[0], &actions, &attributes, words.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    close_fd(in[0]);
    close_fd(err[1]);
    if (started != 0) {
        child.pid = -1;
        child.start_error = started;
        close_fd(in[1]);
        close_fd(err[0]);
        return child;
    }
    child.input_fd = in[1];
    child.error_fd = err[0];
    return child;
}

int wait_for_child(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

int end_child(pid_t pid, bool own_process_group, int grace_ms) {
    const pid_t target = own_process_group ? -pid : pid;
    int status = 0;
    ::kill(target, SIGTERM);
    for (int waited = 0; waited < grace_ms; waited += 10) {
        if (child_has_ended(pid, &status)) return status;
        ::poll(nullptr, 0, 10);
    }
    ::kill(target, SIGKILL);
    return wait_for_child(pid);
}

}  // namespace velmora
