// Running the test rig from tests: a fresh scratch directory per test, a run of velmora-sim
// with a key script, and the screens, printer and disk files it leaves behind.
#pragma once

#include <string>
#include <vector>

namespace velmora::test {

// A new empty directory under the build's temporary area, removed when the object dies.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

struct Screen {
    std::string reason;  // key, wait, clear or end
    int row = 0, col = 0, beeps = 0;
    std::vector<std::string> lines;  // 25 lines of UTF-8

    // Text of row r (1-based), from column c, n characters (UTF-8 aware).
    std::string text(int r, int c, int n) const;
    bool contains(const std::string& needle) const;
};

struct RigRun {
    int status = -1;
    std::string stderr_text;
    std::vector<Screen> screens;

    const Screen& last() const { return screens.back(); }
    // The last screen holding needle, or null.
    const Screen* find(const std::string& needle) const;
};

// Runs `velmora-sim program --dir dir --keys keys --date date --screens ...` plus extra.
RigRun run_rig(const std::string& program, const std::string& dir, const std::string& keys,
               const std::vector<std::string>& extra = {}, const std::string& date = "12-21-1988");

// The screens a --screens file (or a HeadlessConfig screens_file) holds.
std::vector<Screen> read_screens_file(const std::string& path);

std::string read_file(const std::string& path);
void write_file(const std::string& path, const std::string& bytes);
bool exists(const std::string& path);

// Attribute snapshots of the rig's --attrs file, one per screen.
struct AttrScreen {
    std::vector<std::string> lines;  // 25 lines of 160 hex digits
    int attr(int row, int col) const;
};
std::vector<AttrScreen> read_attr_screens(const std::string& path);

// Record n of an options file in its 11-byte short-record numbering.
std::string short_record(const std::string& bytes, int n);

// A standard options file (defaults of a colour display, empty path) in dir, so that runs
// start straight at "Push enter to start".
void write_default_options(const std::string& dir, const std::string& path_text = "");

}  // namespace velmora::test
