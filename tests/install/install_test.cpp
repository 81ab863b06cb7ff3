// The install as a packager and a person see it: `cmake --install` into a temporary prefix
// puts the programs, every manual page of man/ and the README in the GNU layout, the
// installed velmorap answers --version and every page renders with `man -l`; the Debian
// package holds the same files under /usr and declares the runtime libraries.
#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <set>
#include <sstream>

#include "common/platform/command_line.h"
#include "tests/support/command_run.h"
#include "tests/support/rig.h"

namespace velmora::test {
namespace {

const char* const kPrograms[] = {"velmorap",      "velmorau",       "velmora-sim", "velmora-make-demo",
                                 "velmora-bench", "velmora-gedcom", "velmora-lpt", "velmora-sort"};

// The manual pages of the source tree (each helper's command adds its own).
std::vector<std::string> man_pages() {
    std::vector<std::string> pages;
    for (const auto& e : std::filesystem::directory_iterator(std::string(VELMORA_SOURCE_DIR) + "/man"))
        if (e.path().extension() == ".1") pages.push_back(e.path().filename().string());
    return pages;
}

bool tool_missing(const char* tool) { return run_command_line(std::string("command -v ") + tool).status != 0; }

TEST(Install, PutsProgramsPagesAndReadmeUnderThePrefix) {
    ScratchDir prefix;
    const CommandRun install = run_command_line("cmake --install " + shell_word(VELMORA_BINARY_DIR) + " --prefix " +
                                                shell_word(prefix.path()));
    ASSERT_EQ(install.status, 0) << install.out << install.err;
    for (const char* program : kPrograms)
        EXPECT_TRUE(exists(prefix.file(std::string("bin/") + program))) << program;
    EXPECT_EQ(read_file(prefix.file("share/doc/velmora/README.md")), read_file(std::string(VELMORA_SOURCE_DIR) + "/README.md"));

    const CommandRun version = run_command_line(shell_word(prefix.file("bin/velmorap")) + " --version");
    EXPECT_EQ(version.status, 0) << version.err;
    EXPECT_EQ(version.out, std::string("velmorap ") + velmora_version() + "\n");

    const std::vector<std::string> pages = man_pages();
    EXPECT_GE(pages.size(), std::size(kPrograms));
    for (const char* program : kPrograms)
        EXPECT_NE(std::find(pages.begin(), pages.end(), std::string(program) + ".1"), pages.end()) << program << " has no page";
    if (tool_missing("man")) GTEST_SKIP() << "man is not installed (scripts/ensure-deps.sh installs man-db)";
    for (const std::string& page : pages) {
        const std::string installed = prefix.file("share/man/man1/" + page);
        ASSERT_TRUE(exists(installed)) << page;
        // As on a fresh machine with no locale: a raw non-ASCII letter would warn there.
        const std::string text = read_file(installed);
        EXPECT_EQ(std::find_if(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) > 0x7F; }),
                  text.end())
            << page << " holds a byte beyond ASCII: write the letter as a roff escape";
        const CommandRun shown = run_command_line("env -u LANG -u LC_ALL -u LC_CTYPE -u LC_MESSAGES -u LANGUAGE "
                                                  "MANWIDTH=80 man --warnings -l " + shell_word(installed));
        EXPECT_EQ(shown.status, 0) << page << shown.err;
        EXPECT_EQ(shown.err, "") << page;
        const std::string name = page.substr(0, page.size() - 2);
        EXPECT_NE(shown.out.find("NAME"), std::string::npos) << page;
        EXPECT_NE(shown.out.find("NAME\n       " + name + " "), std::string::npos) << page << ":\n" << shown.out.substr(0, 400);
        EXPECT_NE(shown.out.find("EXIT STATUS"), std::string::npos) << page;
    }
}

TEST(Install, DebianPackageHoldsTheFilesAndDeclaresTheLibraries) {
    if (tool_missing("cpack") || tool_missing("dpkg-deb")) GTEST_SKIP() << "cpack or dpkg-deb is missing";
    ScratchDir out;
    const CommandRun pack = run_command_line("cpack -G DEB --config " + shell_word(std::string(VELMORA_BINARY_DIR) + "/CPackConfig.cmake") +
                                             " -B " + shell_word(out.path()));
    ASSERT_EQ(pack.status, 0) << pack.out << pack.err;
    std::string deb;  // velmora_VERSION_ARCH.deb
    for (const auto& e : std::filesystem::directory_iterator(out.path()))
        if (e.path().extension() == ".deb") deb = e.path().string();
    ASSERT_EQ(std::filesystem::path(deb).filename().string().rfind(std::string("velmora_") + velmora_version() + "_", 0), 0u)
        << pack.out;

    const CommandRun list = run_command_line("dpkg-deb -c " + shell_word(deb) + " | awk '{print $NF}'");
    ASSERT_EQ(list.status, 0) << list.err;
    std::set<std::string> files;
    std::istringstream lines(list.out);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty() && line.back() != '/') files.insert(line);
    std::set<std::string> expected = {"./usr/share/doc/velmora/README.md"};
    for (const char* program : kPrograms) expected.insert(std::string("./usr/bin/") + program);
    for (const std::string& page : man_pages()) expected.insert("./usr/share/man/man1/" + page);
    EXPECT_EQ(files, expected);

    const CommandRun depends = run_command_line("dpkg-deb -f " + shell_word(deb) + " Depends Package Version");
    EXPECT_EQ(depends.status, 0) << depends.err;
    EXPECT_NE(depends.out.find("libncursesw6"), std::string::npos) << depends.out;
    EXPECT_NE(depends.out.find("libcairo2"), std::string::npos) << depends.out;
    EXPECT_NE(depends.out.find("fonts-dejavu-core"), std::string::npos) << depends.out;
    EXPECT_NE(depends.out.find("Package: velmora\n"), std::string::npos) << depends.out;
    EXPECT_NE(depends.out.find(std::string("Version: ") + velmora_version() + "\n"), std::string::npos) << depends.out;
}

}  // namespace
}  // namespace velmora::test
