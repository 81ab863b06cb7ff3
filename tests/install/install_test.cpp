// The install as a packager and a person see it: `cmake --install` into a temporary prefix
// puts the programs, the bench's helpers, every manual page of man/ (compressed), the README,
// the copyright file and the changelog in the GNU layout; the installed velmorap answers
// --version, the installed bench finds its helpers, and every page renders with `man -l` on
// a machine with no locale; the Debian package holds the same files under /usr, declares the
// runtime libraries and passes lintian (when it is installed).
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

// Both tests loop over this list, so a new program needs an entry here and a page of the same name
// in man/. The package test compares exact sets and fails on an installed program missing from
// this list.
const char* const kPrograms[] = {"velmorap",      "velmorau",       "velmora-sim", "velmora-make-demo",
                                 "velmora-bench", "velmora-gedcom", "velmora-lpt", "velmora-sort"};

// The manual pages of the source tree (each helper's command adds its own).
std::vector<std::string> man_pages() {
    std::vector<std::string> pages;
    // Directory order is unspecified, so callers search the result or put it in a set and must not
    // rely on its order.
    for (const auto& e : std::filesystem::directory_iterator(std::string(VELMORA_SOURCE_DIR) + "/man"))
        if (e.path().extension() == ".1") pages.push_back(e.path().filename().string());
    return pages;
}

// The shell's own lookup decides, with a nonzero status when the name is not found. The name goes
// in unquoted, so pass a plain word.
bool tool_missing(const char* tool) { return run_command_line(std::string("command -v ") + tool).status != 0; }

const char* const kBenchHelpers[] = {"velmora-measure", "velmora-io-floor"};
const char* const kDocs[] = {"README.md", "copyright", "changelog.gz"};

// As on a fresh machine: no locale at all.
const std::string kNoLocale = "env -u LANG -u LC_ALL -u LC_CTYPE -u LC_MESSAGES -u LANGUAGE ";

bool all_ascii(const std::string& text) {
    return std::none_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) > 0x7F; });
}

class InstalledPrefix : public ::testing::Test {
protected:
    void SetUp() override {
        const CommandRun install = run_command_line("cmake --install " + shell_word(VELMORA_BINARY_DIR) + " --prefix " +
                                                    shell_word(prefix_.path()));
        ASSERT_EQ(install.status, 0) << install.out << install.err;
    }
    ScratchDir prefix_;
};

TEST_F(InstalledPrefix, PutsProgramsHelpersPagesAndDocsUnderThePrefix) {
    const ScratchDir& prefix = prefix_;
    for (const char* program : kPrograms)
        EXPECT_TRUE(exists(prefix.file(std::string("bin/") + program))) << program;
    for (const char* helper : kBenchHelpers)
        EXPECT_TRUE(exists(prefix.file(std::string("libexec/velmora/") + helper))) << helper;
    for (const char* doc : kDocs) EXPECT_TRUE(exists(prefix.file(std::string("share/doc/velmora/") + doc))) << doc;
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
        // A raw letter beyond ASCII would warn without a locale: the pages write them as escapes.
        EXPECT_TRUE(all_ascii(read_file(std::string(VELMORA_SOURCE_DIR) + "/man/" + page))) << page;
        const std::string installed = prefix.file("share/man/man1/" + page + ".gz");
        ASSERT_TRUE(exists(installed)) << page;
        const CommandRun shown = run_command_line(kNoLocale + "MANWIDTH=80 man --warnings -l " + shell_word(installed));
        EXPECT_EQ(shown.status, 0) << page << shown.err;
        EXPECT_EQ(shown.err, "") << page;
        const std::string name = page.substr(0, page.size() - 2);
        EXPECT_NE(shown.out.find("NAME"), std::string::npos) << page;
        EXPECT_NE(shown.out.find("NAME\n       " + name + " "), std::string::npos) << page << ":\n" << shown.out.substr(0, 400);
        EXPECT_NE(shown.out.find("EXIT STATUS"), std::string::npos) << page;
    }
}

// The installed bench runs its helpers from the prefix; without one it says which and fails.
TEST_F(InstalledPrefix, BenchFindsItsHelpersAndNamesAMissingOne) {
    const std::string bench = shell_word(prefix_.file("bin/velmora-bench")) + " --case start-up 1";
    const CommandRun ran = run_command_line(bench);
    EXPECT_EQ(ran.status, 0) << ran.out << ran.err;
    EXPECT_NE(ran.out.find("| start-up to the menu and out | "), std::string::npos) << ran.out;
    EXPECT_EQ(ran.out.find("status"), std::string::npos) << ran.out;

    const std::string measure = prefix_.file("libexec/velmora/velmora-measure");
    std::filesystem::remove(measure);
    const CommandRun failed = run_command_line(bench);
    EXPECT_EQ(failed.status, 1) << failed.out;
    EXPECT_EQ(failed.err, "velmora-bench: cannot run velmora-measure: no program at " + measure + "\n");
}

// Debian's machine-readable copyright holds the MIT licence of LICENSE; the changelog's top
// entry is this version.
TEST_F(InstalledPrefix, CopyrightIsTheLicenceAndTheChangelogNamesTheVersion) {
    const std::string copyright = read_file(prefix_.file("share/doc/velmora/copyright"));
    EXPECT_EQ(copyright.rfind("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n", 0), 0u);
    EXPECT_NE(copyright.find("\nFiles: *\nCopyright: "), std::string::npos) << copyright;
    EXPECT_NE(copyright.find(" the Velmora developers\nLicense: Expat\n Permission is hereby granted"), std::string::npos)
        << copyright;
    EXPECT_NE(copyright.find("\n .\n THE SOFTWARE IS PROVIDED \"AS IS\""), std::string::npos) << copyright;
    EXPECT_NE(read_file(std::string(VELMORA_SOURCE_DIR) + "/LICENSE").find("MIT License"), std::string::npos);

    const CommandRun changelog = run_command_line("gzip -dc " + shell_word(prefix_.file("share/doc/velmora/changelog.gz")));
    EXPECT_EQ(changelog.status, 0) << changelog.err;
    EXPECT_EQ(changelog.out.rfind(std::string("velmora (") + velmora_version() + ") ", 0), 0u) << changelog.out;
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
    std::set<std::string> expected;
    for (const char* doc : kDocs) expected.insert(std::string("./usr/share/doc/velmora/") + doc);
    for (const char* program : kPrograms) expected.insert(std::string("./usr/bin/") + program);
    for (const char* helper : kBenchHelpers) expected.insert(std::string("./usr/libexec/velmora/") + helper);
    for (const std::string& page : man_pages()) expected.insert("./usr/share/man/man1/" + page + ".gz");
    EXPECT_EQ(files, expected);

    const CommandRun depends = run_command_line("dpkg-deb -f " + shell_word(deb) + " Depends Recommends Package Version");
    EXPECT_EQ(depends.status, 0) << depends.err;
    EXPECT_NE(depends.out.find("libncursesw6"), std::string::npos) << depends.out;
    EXPECT_NE(depends.out.find("libcairo2"), std::string::npos) << depends.out;
    EXPECT_NE(depends.out.find("fonts-dejavu-core"), std::string::npos) << depends.out;
    EXPECT_NE(depends.out.find("Recommends: man-db\n"), std::string::npos) << depends.out;
    EXPECT_NE(depends.out.find("Package: velmora\n"), std::string::npos) << depends.out;
    EXPECT_NE(depends.out.find(std::string("Version: ") + velmora_version() + "\n"), std::string::npos) << depends.out;

    if (tool_missing("lintian")) GTEST_SKIP() << "lintian is not installed (scripts/ensure-deps.sh --ci installs it)";
    // The project has no mail address of its own yet: the maintainer's localhost address is the
    // one known complaint.
    const CommandRun lint = run_command_line("lintian --allow-root --suppress-tags bogus-mail-host,"
                                             "bogus-mail-host-in-debian-changelog " + shell_word(deb));
    EXPECT_EQ(lint.status, 0) << lint.out << lint.err;
    EXPECT_EQ(lint.out, "");
}

}  // namespace
}  // namespace velmora::test
