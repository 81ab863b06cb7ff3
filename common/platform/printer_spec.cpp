// Printer port mappings. A "pdf:" port collects every byte sent to that file during the run,
// as an appended file would, and has the whole collection rendered again each time the port
// closes. A printer command's own output (lp prints a request id, errors go to stderr) would
// write over the full screen, so the command starts with both sent to /dev/null; whether it
// worked shows through its exit status when the port closes.
#include "common/platform/printer_spec.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string_view>

namespace velmora {
namespace {

PdfPrinter pdf_printer = nullptr;

// The bytes each PDF file has received during this run, by absolute path.
std::map<std::string, std::string>& pdf_streams() {
    static std::map<std::string, std::string> streams;
    return streams;
}

class PdfSink : public ByteSink {
public:
    explicit PdfSink(const std::string& path) {
        std::error_code ec;
        path_ = std::filesystem::absolute(path, ec).string();
        if (ec) path_ = path;
        if (path.empty()) error_ = "the printer setting pdf: names no file";
        else if (!pdf_printer) error_ = "this program was built without the PDF printer";
    }
    ~PdfSink() override { close(); }
    void write(std::string_view bytes) override {
        if (ok() && open_) pdf_streams()[path_].append(bytes);
    }
    std::string close() override {
        if (!open_) return error_;
        open_ = false;
        if (ok()) error_ = pdf_printer(pdf_streams()[path_], path_);
        return error_;
    }

private:
    std::string path_;
    bool open_ = true;
};

// Runs start() with stdout and stderr on /dev/null; the descriptors come back afterwards.
template <typename Start>
auto with_output_silenced(Start start) {
    std::fflush(stdout);
    std::fflush(stderr);
    const int saved_out = ::dup(STDOUT_FILENO);
    const int saved_err = ::dup(STDERR_FILENO);
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null >= 0) {
        ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
        ::close(null);
    }
    auto result = start();
    if (saved_out >= 0) {
        ::dup2(saved_out, STDOUT_FILENO);
        ::close(saved_out);
    }
    if (saved_err >= 0) {
        ::dup2(saved_err, STDERR_FILENO);
        ::close(saved_err);
    }
    return result;
}

}  // namespace

PrinterSpec parse_printer_spec(const std::string& spec) {
    if (spec.rfind("pdf:", 0) == 0) return {PrinterSpecKind::Pdf, spec.substr(4)};
    if (!spec.empty() && spec[0] == '|') return {PrinterSpecKind::Command, spec.substr(1)};
    return {PrinterSpecKind::File, spec};
}

std::unique_ptr<ByteSink> open_printer_spec(const std::string& spec) {
    const PrinterSpec parsed = parse_printer_spec(spec);
    switch (parsed.kind) {
        case PrinterSpecKind::Pdf: return std::make_unique<PdfSink>(parsed.target);
        case PrinterSpecKind::Command:
            return with_output_silenced([&] { return open_command_sink(parsed.target); });
        case PrinterSpecKind::File: break;
    }
    return open_append_sink(parsed.target);
}

void register_pdf_printer(PdfPrinter printer) { pdf_printer = printer; }

}  // namespace velmora
