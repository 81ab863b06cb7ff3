// Starting a helper program as a child process: its standard input a pipe from this program,
// its standard output on /dev/null (a printer command's own words, such as lp's request id,
// would write over the full screen), its standard error on /dev/null or a pipe back, and on
// request in a process group of its own, so that a Ctrl-C or hang-up meant for this program
// does not end the child halfway through what it was given.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace velmora {

struct ChildOptions {
    bool search_path = false;        // argv[0] is looked up on PATH
    bool capture_error = false;      // its standard error comes back through Child::error_fd
    bool own_process_group = false;  // the terminal's signals do not reach it
};

struct Child {
    pid_t pid = -1;     // -1: not started
    int input_fd = -1;  // this program's end of the child's standard input
    int error_fd = -1;  // this program's end of the child's standard error, when captured
    int start_error = 0;  // errno of a failed start
};

// All descriptors kept here are close-on-exec, so a later child never holds them open.
Child start_child(const std::vector<std::string>& argv, const ChildOptions& options);

// Waits for the child to end and returns its wait status (EINTR retried).
int wait_for_child(pid_t pid);
// A wait that does not wait: true when the child has ended, its wait status in *status.
bool child_has_ended(pid_t pid, int* status);

// Ends the child, and its process group when it has one of its own: a termination signal,
// then after grace_ms a kill. Returns its wait status.
int end_child(pid_t pid, bool own_process_group, int grace_ms);

}  // namespace velmora
