// Printer port mapping forms and the "pdf:" port. The PDF port keeps the bytes of each PDF
// file for the whole run (a report per channel, several reports a run), so that every
// close renders all that was printed to it so far, as a file appended to would hold it.
#include "common/platform/printer_spec.h"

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

protected:
    bool write_block(std::string_view bytes) override {
        pdf_streams()[path_].append(bytes);
        return true;
    }
    void release() override {
        if (ok() && !rendered_) error_ = pdf_printer(pdf_streams()[path_], path_);
        rendered_ = true;
    }
    void at_program_end() override { release(); }

private:
    std::string path_;
    bool rendered_ = false;  // rendered at the program's end; the close that may follow keeps it
};

}  // namespace

PrinterSpec parse_printer_spec(const std::string& setting) {
    if (setting.rfind("pdf:", 0) == 0) return {PrinterSpecKind::Pdf, setting.substr(4)};
    if (!setting.empty() && setting[0] == '|') return {PrinterSpecKind::Command, setting.substr(1)};
    return {PrinterSpecKind::File, setting};
}

std::unique_ptr<ByteSink> open_pdf_sink(const std::string& pdf_path) { return std::make_unique<PdfSink>(pdf_path); }

void register_pdf_printer(PdfPrinter printer) { pdf_printer = printer; }

}  // namespace velmora
