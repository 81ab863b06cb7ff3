// velmora-sim: runs the print or the utilities program in-process on the headless back-end,
// with keys from a script, waits that take no time, a fixed date, printer ports as files
// in the run's directory (or mapped by --lpt1 / --lpt2 as VELMORA_LPT1/2 map them in the
// terminal), the screens recorded to a file, and for tests the file faults: --fail-write N
// fails the n-th write to a record or report file, --disk-full every one.
//
// Exit status: 0 ended with the script used up; 3 the script ran out while the program
// waited for a key; 4 ended with keys left over; 2 the program failed; 5 it polled a
// million times with no keys left; 1 bad arguments.
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <fstream>
#include <sstream>
#include <string>

#include "common/platform/clock.h"
#include "common/platform/command_line.h"
#include "common/platform/control.h"
#include "common/platform/dos_files.h"
#include "common/platform/headless_backend.h"
#include "common/platform/key_script.h"
#include "print/shell/print_program.h"
#include "utilities/utilities_program.h"

namespace {

const velmora::CommandSpec kSpec{
    .name = "velmora-sim",
    .operands = "print|utilities",
    .summary = "Runs the print or the utilities program headless: keys from a script, waits that\n"
               "take no time, a fixed date, the printer ports as files, the screens to a file.",
    .options = {{"--dir", "DIR", "the run's directory (LPT1.PRN and LPT2.PRN go there)"},
                {"--keys", "SCRIPT", "the keys to type, e.g. '{Enter}G{Enter}'"},
                {"--keys-file", "FILE", "the keys from a file (line ends ignored)"},
                {"--date", "MM-DD-YYYY", "the DOS date"},
                {"--mono", "", "a monochrome display"},
                {"--screens", "FILE", "the screen at every key read, wait, clear and at the end"},
                {"--attrs", "FILE", "the same with each cell's attribute byte"},
                {"--lpt1", "SPEC", "LPT1 as VELMORA_LPT1 maps it: a file, |command or pdf:FILE"},
                {"--lpt2", "SPEC", "LPT2 as VELMORA_LPT2 maps it"},
                {"--fail-write", "N", "the n-th write to a record or report file fails"},
                {"--disk-full", "", "every write to a record or report file fails"}},
    .min_operands = 1,
    .max_operands = 1,
    .usage_status = 1,
};

int usage(const std::string& why) { return velmora::usage_error(kSpec, why); }

bool valid_date(const std::string& d) {
    if (d.size() != 10 || d[2] != '-' || d[5] != '-') return false;
    for (int i : {0, 1, 3, 4, 6, 7, 8, 9})
        if (d[static_cast<std::size_t>(i)] < '0' || d[static_cast<std::size_t>(i)] > '9') return false;
    return true;
}

std::string absolute(const std::string& path) {
    if (path.empty() || path[0] == '/') return path;
    char cwd[4096];
    if (!::getcwd(cwd, sizeof cwd)) return path;
    return std::string(cwd) + "/" + path;
}

// A crash inside the program is a failure of the program: say so and exit with status 2
// instead of dying by the signal. Only async-signal-safe calls here.
extern "C" void report_crash(int sig) {
    const char text[] = "velmora-sim: the program crashed\n";
    (void)!::write(2, text, sizeof text - 1);
    (void)sig;
    ::_exit(2);
}

void catch_crashes() {
#ifndef __SANITIZE_ADDRESS__  // the sanitizer's own report says more
    for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) std::signal(sig, report_crash);
#endif
}

}  // namespace

int main(int argc, char** argv) {
    velmora::CommandArgs args;
    if (const auto status = velmora::parse_command_line(kSpec, argc, argv, args)) return *status;
    const std::string program = args.operands[0];
    if (program != "print" && program != "utilities") return usage("the program is print or utilities");

    std::string dir = ".", script, date = velmora::system_dos_date();
    velmora::HeadlessConfig config;
    for (const auto& [arg, v] : args.options) {
        if (arg == "--mono") config.monochrome = true;
        else if (arg == "--dir") dir = v;
        else if (arg == "--keys") script = v;
        else if (arg == "--date") date = v;
        else if (arg == "--screens") config.screens_file = absolute(v);
        else if (arg == "--attrs") config.attrs_file = absolute(v);
        else if (arg == "--lpt1") config.lpt1 = v;
        else if (arg == "--lpt2") config.lpt2 = v;
        else if (arg == "--disk-full") velmora::file_faults().disk_full = true;
        else if (arg == "--fail-write") {
            velmora::file_faults().fail_write_number = std::atoi(v.c_str());
            if (velmora::file_faults().fail_write_number < 1) return usage("--fail-write takes a number from 1");
        }
        else if (arg == "--keys-file") {
            std::ifstream in(v, std::ios::binary);
            if (!in) return usage("cannot read keys file " + v);
            std::ostringstream text;
            text << in.rdbuf();
            script = text.str();
        }
    }
    if (!valid_date(date)) return usage("the date is MM-DD-YYYY");
    try {
        config.keys = velmora::parse_key_script(script);
    } catch (const std::exception& e) {
        return usage(e.what());
    }
    if (::chdir(dir.c_str()) != 0) return usage("cannot enter directory " + dir);
    config.date = date;

    catch_crashes();
    velmora::HeadlessBackend backend(std::move(config));
    velmora::install_backend(&backend);
    int status = 0;
    // The rig's own two ends come first; the rest is the programs' one ladder.
    const velmora::ProgramOutcome outcome = velmora::run_program([&] {
        try {
            if (program == "print") velmora::run_print_program();
            else velmora::run_utilities_program();
        } catch (const velmora::ScriptExhausted&) {
            status = 3;
        } catch (const velmora::RunawayPolling&) {
            std::fputs("velmora-sim: the program polled a million times with no keys left\n", stderr);
            status = 5;
        }
    });
    if (!outcome.failure.empty()) {
        std::fprintf(stderr, "velmora-sim: %s\n", outcome.failure.c_str());
        status = 2;
    } else if (outcome.ended) {
        status = backend.keys_left() ? 4 : 0;
    }
    velmora::flush_open_sinks();
    backend.finish();
    velmora::install_backend(nullptr);
    return status;
}
