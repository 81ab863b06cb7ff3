// Command lines run through sh: stdout and stderr caught in files of a scratch directory, or
// stdout read through a pipe.
#include "tests/support/command_run.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>

#include "tests/support/rig.h"

namespace velmora::test {

// Quotes words for sh, runs command lines and turns their wait status into a plain number. A
// single quote inside a word closes the string, adds an escaped quote and opens it again, so it's
// becomes 'it'\''s'. One runner collects both streams from files once the command has ended; the
// other drains a pipe.
std::string shell_word(const std::string& word) {
    std::string out = "'";
    for (char c : word) {
        if (c == '\'') out += "'\\''";
        else out.push_back(c);
    }
    return out + "'";
}

CommandRun run_command_line(const std::string& command, const std::string& dir) {
    ScratchDir capture;
    const std::string out = capture.file("out"), err = capture.file("err");
    // The braces make the redirections cover the whole of a compound command. When cd fails the
    // group never starts, so neither file is created and both texts come back empty.
    const std::string line =
        "cd " + shell_word(dir) + " && { " + command + " ; } </dev/null >" + shell_word(out) + " 2>" + shell_word(err);
    const int raw = std::system(line.c_str());
    CommandRun run;
    if (raw != -1 && WIFEXITED(raw)) run.status = WEXITSTATUS(raw);
    else if (raw != -1 && WIFSIGNALED(raw)) run.status = 128 + WTERMSIG(raw);
    run.out = read_file(out);
    run.err = read_file(err);
    return run;
}

std::string command_output(const std::string& command, int* status) {
    std::string out;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return out;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    const int s = ::pclose(pipe);
    if (status) *status = WIFEXITED(s) ? WEXITSTATUS(s) : -1;
    return out;
}

}  // namespace velmora::test
