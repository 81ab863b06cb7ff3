// velmora-lpt: renders a raw printer stream (such as LPT1.PRN, or standard input) as the
// dot-matrix printer would have printed it, into a PDF and, on request, one PNG a page.
// The summary of unknown control codes goes to standard error.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>

#include "common/platform/command_line.h"
#include "tools/lpt/page_render.h"
#include "tools/lpt/pdf_printer.h"
#include "tools/lpt/printer_stream.h"

namespace {

// Turns one captured printer stream into page files. main settles input, output and resolution
// first, reads the stream whole, has interpret_printer_stream make a Printout of it, and passes
// that same Printout to the PDF writer, the optional PNG writer and the summary. A failed read or
// render ends the run at once, so a PNG error leaves the finished PDF in place.
const velmora::CommandSpec kSpec{
    .name = "velmora-lpt",
    .operands = "[FILE]",
    .summary = "Renders a raw printer stream (FILE such as LPT1.PRN, or standard input) as a 9-pin\n"
               "Epson-compatible printer prints it, into a PDF; unknown control codes are skipped\n"
               "and summarised on standard error.",
    .options = {{"-o", "OUT.pdf", "the PDF (default: FILE.pdf in place of FILE, or velmora-lpt.pdf)"},
                {"--png", "DIR", "also one PNG a page in DIR, named after the PDF (OUT-001.png ...)"},
                {"--dpi", "N", "resolution of the PNGs, 10 to 1200 (default 150)"}},
    .max_operands = 1,
};

// An empty name and "-" both mean standard input. main makes the same test for from_stdin, so the
// two must change together.
bool read_stream(const std::string& input, std::string& stream) {
    if (input.empty() || input == "-") {
        stream.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
        return true;
    }
    std::ifstream in(input, std::ios::binary);
    if (!in) return false;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    stream = bytes.str();
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    velmora::CommandArgs args;
    if (const auto status = velmora::parse_command_line(kSpec, argc, argv, args)) return *status;
    const std::string input = args.operands.empty() ? "" : args.operands[0];
    const bool from_stdin = input.empty() || input == "-";
    std::string output = args.value("-o");
    // For example, LPT1.PRN gives LPT1.pdf in the same directory.
    if (output.empty())
        output = from_stdin ? "velmora-lpt.pdf" : std::filesystem::path(input).replace_extension(".pdf").string();
    const std::string png_dir = args.value("--png");
    const std::string dpi_text = args.value("--dpi", "150");
    char* end = nullptr;
    const long dpi = std::strtol(dpi_text.c_str(), &end, 10);
    // strtol stops at the first character outside the number, so 150x leaves end on the x and is
    // refused. A number too large for long comes back as the largest long and fails the upper
    // limit.
    if (dpi_text.empty() || *end != '\0' || dpi < 10 || dpi > 1200)
        return velmora::usage_error(kSpec, "the dpi is a number from 10 to 1200");

    std::error_code ec;
    // Compares the files themselves, so a link to the input is caught too. With ec, a PDF that
    // does not exist yet gives false instead of an exception.
    if (!from_stdin && std::filesystem::equivalent(input, output, ec))
        return velmora::command_failure(kSpec, "the PDF would replace its own input " + input + ": name another with -o");
    std::string stream;
    if (!read_stream(input, stream)) return velmora::command_failure(kSpec, "cannot read " + input);

    const velmora::lpt::Printout printout = velmora::lpt::interpret_printer_stream(stream);
    if (std::string error = velmora::lpt::render_pdf(printout, output); !error.empty()) return velmora::command_failure(kSpec, error);
    if (!png_dir.empty()) {
        // With ec a failure here does not throw; it shows as a PNG that cannot be written.
        std::filesystem::create_directories(png_dir, ec);
        const std::string stem = std::filesystem::path(output).stem().string();
        if (std::string error = velmora::lpt::render_pngs(printout, png_dir, stem, static_cast<int>(dpi), nullptr);
            !error.empty())
            return velmora::command_failure(kSpec, error);
    }
    std::cerr << velmora::lpt::printout_summary(printout, output);
    return 0;
}
