// The "pdf:" port. The port keeps the bytes of each PDF file for the whole run (a report per
// channel, several reports a run), so that every close renders all that was printed to it so
// far, as a file appended to would hold it. The renderer's error (one line, "velmora-lpt:
// why") is read back from its standard error.
#include "common/platform/pdf_port.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <map>
#include <string_view>

#include "common/platform/child_process.h"
#include "common/platform/command_line.h"
#include "common/platform/whole_file.h"

namespace velmora {
namespace {

// The bytes each PDF file has received during this run, by absolute path.
std::map<std::string, std::string>& pdf_streams() {
    static std::map<std::string, std::string> streams;
    return streams;
}

// velmora-lpt beside this program (installed), else the build tree's, else "" (PATH).
std::string velmora_lpt_path() {
    if (const std::string own = own_program_directory(); !own.empty()) {
        const std::string beside = own + "/velmora-lpt";
        if (::access(beside.c_str(), X_OK) == 0) return beside;
    }
    if (::access(VELMORA_LPT_BUILD_PATH, X_OK) == 0) return VELMORA_LPT_BUILD_PATH;
    return "";
}

// The child's error line without its "velmora-lpt: " and its line end.
std::string error_of(std::string text) {
    const std::string prefix = "velmora-lpt: ";
    if (text.rfind(prefix, 0) == 0) text.erase(0, prefix.size());
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text.empty() ? "the PDF printer velmora-lpt failed" : text;
}

class PdfSink : public ByteSink {
public:
    explicit PdfSink(const std::string& path) {
        std::error_code ec;
        path_ = std::filesystem::absolute(path, ec).string();
        if (ec) path_ = path;
        if (path.empty()) error_ = "the printer setting pdf: names no file";
    }
    ~PdfSink() override { close(); }

protected:
    bool write_block(std::string_view bytes) override {
        pdf_streams()[path_].append(bytes);
        return true;
    }
    void release() override {
        if (ok() && !rendered_) error_ = print_stream_through_velmora_lpt(pdf_streams()[path_], path_);
        rendered_ = true;
    }
    void at_program_end() override { release(); }

private:
    std::string path_;
    bool rendered_ = false;  // rendered at the program's end; the close that may follow keeps it
};

}  // namespace

std::unique_ptr<ByteSink> open_pdf_sink(const std::string& pdf_path) { return std::make_unique<PdfSink>(pdf_path); }

std::string print_stream_through_velmora_lpt(const std::string& stream, const std::string& pdf_path) {
    const std::string program = velmora_lpt_path();
    const Child child = start_child({program.empty() ? "velmora-lpt" : program, "-o", pdf_path, "--log", "-"},
                                    ChildOptions{.search_path = program.empty(), .capture_error = true, .own_process_group = true});
    if (child.pid < 0)
        return child.start_error == ENOENT ? "the PDF printer velmora-lpt was not found" : "can not start velmora-lpt";
    // A child that ends before it has read everything must not end this program.
    const auto old_pipe = std::signal(SIGPIPE, SIG_IGN);
    write_all_to(child.input_fd, stream);
    ::close(child.input_fd);
    std::signal(SIGPIPE, old_pipe);
    std::string said;
    read_all_from(child.error_fd, said);
    ::close(child.error_fd);
    const int status = wait_for_child(child.pid);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return "";
    if (WIFEXITED(status) && WEXITSTATUS(status) == 127) return "the PDF printer velmora-lpt was not found";
    return error_of(said);
}

}  // namespace velmora
