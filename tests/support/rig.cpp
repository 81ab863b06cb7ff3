// Test-side driver of velmora-sim.
#include "tests/support/rig.h"

#include "tests/support/command_run.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "common/options/options.h"

namespace velmora::test {
namespace {

// Splits a UTF-8 line into its characters.
std::vector<std::string> utf8_chars(const std::string& line) {
    std::vector<std::string> chars;
    for (std::size_t i = 0; i < line.size();) {
        const unsigned char c = static_cast<unsigned char>(line[i]);
        // The lead byte gives the length: 0x41 starts one byte, 0xC3 two, 0xE2 three, 0xF0 four.
        // This relies on valid UTF-8, where i always stands on a lead byte.
        const std::size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        chars.push_back(line.substr(i, len));
        i += len;
    }
    return chars;
}

std::vector<Screen> parse_screens(const std::string& text) {
    std::vector<Screen> screens;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // A header opens a new screen and every other line joins the latest one; lines before the
        // first header are dropped.
        if (line.rfind("--- screen ", 0) == 0) {
            Screen s;
            char reason[16] = {};
            int number = 0;
            // The width 15 leaves room for the terminating zero in reason. Fields missing from a
            // short header stay 0, and number is read only to step over it.
            std::sscanf(line.c_str(), "--- screen %d %15s row %d col %d beeps %d", &number, reason, &s.row, &s.col,
                        &s.beeps);
            s.reason = reason;
            screens.push_back(s);
        } else if (!screens.empty()) {
            screens.back().lines.push_back(line);
        }
    }
    return screens;
}

}  // namespace

ScratchDir::ScratchDir() {
    std::string base = std::filesystem::temp_directory_path().string() + "/velmora-test-XXXXXX";
    // mkdtemp overwrites the six X characters in place, so base holds the real directory name
    // afterwards.
    if (!::mkdtemp(base.data())) throw std::runtime_error("mkdtemp failed");
    path_ = base;
}

ScratchDir::~ScratchDir() {
    // With an error code remove_all reports a failed removal instead of throwing, which would end
    // the program from a destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::string Screen::text(int r, int c, int n) const {
    // A row outside the captured lines gives empty text, so callers may probe any row.
    if (r < 1 || r > static_cast<int>(lines.size())) return {};
    const auto chars = utf8_chars(lines[static_cast<std::size_t>(r - 1)]);
    std::string out;
    // Counts characters, not bytes: c = 3, n = 2 takes indices 2 and 3. A row that ends early
    // gives fewer than n characters, without padding.
    for (int i = c - 1; i < c - 1 + n && i < static_cast<int>(chars.size()); ++i) out += chars[static_cast<std::size_t>(i)];
    return out;
}

bool Screen::contains(const std::string& needle) const {
    for (const auto& l : lines)
        if (l.find(needle) != std::string::npos) return true;
    return false;
}

const Screen* RigRun::find(const std::string& needle) const {
    // Searches backwards so the latest match wins. The pointer refers into screens and is valid
    // only while this run keeps that vector unchanged.
    for (auto it = screens.rbegin(); it != screens.rend(); ++it)
        if (it->contains(needle)) return &*it;
    return nullptr;
}

RigRun run_rig(const std::string& program, const std::string& dir, const std::string& keys,
               const std::vector<std::string>& extra, const std::string& date) {
    // The rig's own files live beside the run, so a read-only run directory works too.
    const ScratchDir own;
    const std::string screens = own.file("screens.txt");
    const std::string keys_file = own.file("keys.txt");
    const std::string err = own.file("stderr.txt");
    write_file(keys_file, keys);
    std::string command = std::string(VELMORA_SIM_PATH) + " " + program + " --dir " + shell_word(dir) +
                          " --keys-file " + shell_word(keys_file) + " --date " + date + " --screens " +
                          shell_word(screens);
    // Extra arguments are quoted one by one, so each reaches the program as a single word; program
    // and date go in unquoted.
    for (const auto& e : extra) command += " " + shell_word(e);
    command += " 2>" + shell_word(err);
    const int raw = std::system(command.c_str());
    RigRun run;
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.stderr_text = read_file(err);
    // Both files must be read before returning, because own deletes its directory at the end of
    // this function.
    run.screens = parse_screens(read_file(screens));
    return run;
}

std::vector<Screen> read_screens_file(const std::string& path) { return parse_screens(read_file(path)); }

int AttrScreen::attr(int row, int col) const {
    // Each cell takes two hex digits: column 3 starts at index 4, and "1F" there gives 31. Row and
    // col are 1-based and must lie inside the snapshot.
    return std::stoi(lines[static_cast<std::size_t>(row - 1)].substr(static_cast<std::size_t>((col - 1) * 2), 2), nullptr,
                     16);
}

std::vector<AttrScreen> read_attr_screens(const std::string& path) {
    // The same headers as the screens file; only the lines differ.
    std::vector<AttrScreen> screens;
    for (const Screen& s : parse_screens(read_file(path))) screens.push_back(AttrScreen{s.lines});
    return screens;
}

std::string short_record(const std::string& bytes, int n) {
    // Records count from 1, so record 3 is bytes 22 to 32. A record starting beyond the end makes
    // substr throw std::out_of_range.
    return bytes.substr(static_cast<std::size_t>((n - 1) * 11), 11);
}

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream data;
    // A file that cannot be opened reads as an empty string, just like an empty file; exists()
    // tells the two apart.
    data << in.rdbuf();
    return data.str();
}

void write_file(const std::string& path, const std::string& bytes) {
    // Binary mode keeps CR LF and zero bytes exactly as given, and an existing file is replaced.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

bool exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

void write_default_options(const std::string& dir, const std::string& path_text) {
    write_file(dir + "/FOPTIONS.DT4", options_file_bytes(default_options(false), path_text));
}

}  // namespace velmora::test
