// Running a command line from a test: its exit status and what it wrote on stdout and
// stderr, with stdin from /dev/null (so never a terminal); or only its standard output, read
// through a pipe; and words quoted for sh.
#pragma once

#include <string>

namespace velmora::test {

struct CommandRun {
    int status = -1;  // the exit status; 128 + n when ended by signal n
    std::string out, err;
};

// Runs `command` through sh in directory dir.
CommandRun run_command_line(const std::string& command, const std::string& dir = ".");

// Runs `command` through sh; its standard output (and the exit status in *status, -1 when it
// did not exit normally).
std::string command_output(const std::string& command, int* status = nullptr);

// The word quoted for sh.
std::string shell_word(const std::string& word);

}  // namespace velmora::test
