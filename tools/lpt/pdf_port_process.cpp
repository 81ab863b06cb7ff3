// The "pdf:" port through a velmora-lpt child: the stream on its standard input, its error
// (one line, "velmora-lpt: why") read back from its standard error.
#include "tools/lpt/pdf_port_process.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <vector>

#include "common/platform/printer_spec.h"
#include "common/platform/whole_file.h"

// Runs the renderer as a child process and turns its outcome into one string, empty for success.
// The program is looked up, two pipes are wired to the child's standard input and standard error,
// and the whole stream is written. Only then is the error text read to its end and the child
// waited for. The exit status decides between success and failure; the error text only supplies
// the wording.
extern char** environ;

namespace velmora::lpt {
namespace {

// velmora-lpt beside this program (installed), else the build tree's, else "" (PATH).
std::string velmora_lpt_path() {
    // With the error_code overload a missing /proc throws nothing, and the search goes on to the
    // build tree.
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const std::filesystem::path beside = self.parent_path() / "velmora-lpt";
        if (::access(beside.c_str(), X_OK) == 0) return beside.string();
    }
    if (::access(VELMORA_LPT_BUILD_PATH, X_OK) == 0) return VELMORA_LPT_BUILD_PATH;
    return "";
}

std::string read_all(int fd) {
    std::string text;
    char block[512];
    for (;;) {
        const ssize_t n = ::read(fd, block, sizeof block);
        // An interrupted read is repeated; any other error ends the text like end of file, keeping
        // what has come so far.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return text;
        text.append(block, static_cast<std::size_t>(n));
    }
}

// The child's error line without its "velmora-lpt: " and its line end.
std::string error_of(std::string text) {
    const std::string prefix = "velmora-lpt: ";
    if (text.rfind(prefix, 0) == 0) text.erase(0, prefix.size());
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text.empty() ? "the PDF printer velmora-lpt failed" : text;
}

}  // namespace

std::string print_stream_through_velmora_lpt(const std::string& stream, const std::string& pdf_path) {
    const std::string program = velmora_lpt_path();
    int in[2], err[2];
    if (::pipe(in) != 0) return "can not start velmora-lpt: no pipe";
    if (::pipe(err) != 0) {
        ::close(in[0]), ::close(in[1]);
        return "can not start velmora-lpt: no pipe";
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    // The child drops the original descriptors after the duplicates are made. If it kept in[1], it
    // would hold its own input open and never see the end of it.
    for (int fd : {in[0], in[1], err[0], err[1]}) posix_spawn_file_actions_addclose(&actions, fd);
    std::vector<std::string> words = {program.empty() ? "velmora-lpt" : program, "-o", pdf_path, "--log", "-"};
    std::vector<char*> argv;
    // argv points into the strings of words, so words must not change until the spawn call is
    // over.
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = program.empty() ? ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ)
                                        : ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(err[1]);
    if (spawned != 0) {
        ::close(in[1]);
        ::close(err[0]);
        return "the PDF printer velmora-lpt was not found";
    }
    // A child that ends before it has read everything must not end this program.
    const auto old_pipe = std::signal(SIGPIPE, SIG_IGN);
    write_all_to(in[1], stream);
    ::close(in[1]);
    std::signal(SIGPIPE, old_pipe);
    // Reading ends when the last write end of err closes, which is why the parent has already
    // closed its own copy.
    const std::string said = read_all(err[0]);
    ::close(err[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return "";
    // 127 is the status of a spawned child whose exec failed, so it gets the same message as a
    // failed spawn.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 127) return "the PDF printer velmora-lpt was not found";
    // A child killed by a signal also ends here, with the general text if it said nothing.
    return error_of(said);
}

void install_pdf_printer_process() { register_pdf_printer(print_stream_through_velmora_lpt); }

}  // namespace velmora::lpt
