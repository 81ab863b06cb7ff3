// Command lines run through sh, stdout and stderr caught in files of a scratch directory.
#include "tests/support/command_run.h"

#include <sys/wait.h>

#include <cstdlib>

#include "tests/support/rig.h"

namespace velmora::test {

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

}  // namespace velmora::test
