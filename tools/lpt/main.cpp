// velmora-lpt: renders a raw printer stream (such as LPT1.PRN, or standard input) as the
// dot-matrix printer would have printed it, into a PDF and, on request, one PNG a page.
// The summary of unknown control codes goes to standard error.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tools/lpt/page_render.h"
#include "tools/lpt/pdf_printer.h"
#include "tools/lpt/printer_stream.h"

#ifndef VELMORA_VERSION
#define VELMORA_VERSION "4.0"
#endif

namespace {

const char kUsage[] = "usage: velmora-lpt [-o OUT.pdf] [--png DIR] [--dpi N] [FILE]\n";

const char kHelp[] =
    "Renders a raw printer stream as a 9-pin Epson-compatible printer prints it (10 cpi pica,\n"
    "compressed, bold, overprints, bit-image graphics, the HP PCL codes of the printer presets),\n"
    "on letter paper or, for lines wider than 8 inches, the wide carriage.\n"
    "\n"
    "  FILE          the stream, such as LPT1.PRN (default: standard input)\n"
    "  -o OUT.pdf    the PDF (default: FILE with .pdf in place of its extension,\n"
    "                or velmora-lpt.pdf for standard input)\n"
    "  --png DIR     also one PNG a page in DIR, named after the PDF (OUT-001.png ...)\n"
    "  --dpi N       resolution of the PNGs (default 150)\n"
    "  --help        this text;  --version  the version\n"
    "\n"
    "Unknown control codes are skipped and summarised on standard error.\n";

int usage(const std::string& why) {
    std::cerr << "velmora-lpt: " << why << "\n" << kUsage;
    return 2;
}

int failure(const std::string& why) {
    std::cerr << "velmora-lpt: " << why << "\n";
    return 1;
}

struct Arguments {
    std::string input, output, png_dir;
    int dpi = 150;
};

}  // namespace

int main(int argc, char** argv) {
    Arguments args;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage << "\n" << kHelp;
            return 0;
        }
        if (arg == "--version") {
            std::cout << "velmora-lpt " VELMORA_VERSION "\n";
            return 0;
        }
        if (arg == "-o" || arg == "--png" || arg == "--dpi") {
            const char* v = value();
            if (!v) return usage("missing value after " + arg);
            if (arg == "-o") args.output = v;
            else if (arg == "--png") args.png_dir = v;
            else {
                char* end = nullptr;
                const long dpi = std::strtol(v, &end, 10);
                if (*v == '\0' || *end != '\0' || dpi < 10 || dpi > 1200) return usage("the dpi is a number from 10 to 1200");
                args.dpi = static_cast<int>(dpi);
            }
        } else if (arg.size() > 1 && arg[0] == '-') {
            return usage("unknown option " + arg);
        } else if (args.input.empty()) {
            args.input = arg;
        } else {
            return usage("only one input file");
        }
    }

    std::string stream;
    if (args.input.empty() || args.input == "-") {
        stream.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    } else {
        std::ifstream in(args.input, std::ios::binary);
        if (!in) return failure("cannot read " + args.input);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        stream = bytes.str();
    }
    if (args.output.empty()) {
        args.output = args.input.empty() || args.input == "-"
                          ? "velmora-lpt.pdf"
                          : std::filesystem::path(args.input).replace_extension(".pdf").string();
    }
    std::error_code ec;
    if (!args.input.empty() && std::filesystem::equivalent(args.input, args.output, ec))
        return failure("the PDF would replace its own input " + args.input + ": name another with -o");

    const velmora::lpt::Printout printout = velmora::lpt::interpret_printer_stream(stream);
    if (std::string error = velmora::lpt::render_pdf(printout, args.output); !error.empty()) return failure(error);
    if (!args.png_dir.empty()) {
        std::filesystem::create_directories(args.png_dir, ec);
        const std::string stem = std::filesystem::path(args.output).stem().string();
        if (std::string error = velmora::lpt::render_pngs(printout, args.png_dir, stem, args.dpi, nullptr); !error.empty())
            return failure(error);
    }
    std::cerr << velmora::lpt::printout_summary(printout, args.output);
    return 0;
}
