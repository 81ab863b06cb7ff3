// replace_file_whole: regular files, links, dangling links, a full device, an unwritable
// directory, the mode of the file replaced and the injected faults; and the options file
// written through a link.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>

#include "common/options/options.h"
#include "common/platform/dos_files.h"
#include "common/platform/whole_file.h"
#include "tests/support/rig.h"

namespace velmora::test {
namespace {

// Swaps new bytes into files in a scratch directory and reads back the contents, link texts, modes
// and leftover entries. The cases start with the single replacing call, go on to the form with a
// writer callback and a sync choice, and end with the prepare and commit pair, which separates
// writing the temporary files from putting them in place. The calls run in the test process,
// except that the read-only case forks a child and the options case drives the utilities program
// through the rig. The injected faults are shared state, so the test that sets them also resets
// them.
std::string link_text(const std::string& path) {
    char buffer[4096];
    const ssize_t n = ::readlink(path.c_str(), buffer, sizeof buffer);
    // readlink adds no terminating NUL, so the length comes from n. A path that is not a link
    // gives an empty string, so a link overwritten by a regular file fails the comparison.
    return n < 0 ? std::string() : std::string(buffer, static_cast<std::size_t>(n));
}

// stat follows links, so this is the mode of the final target. The mask drops the file type bits:
// a regular file's 0100640 becomes 0640.
mode_t mode_of(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// Runs replace_file_whole in a child without root's rights (root writes any directory).
std::string replace_as_nobody(const std::string& path, const std::string& bytes) {
    // The error text comes back through a pipe because the child's memory is its own; an empty
    // text means success, as in a direct call.
    int pipe_ends[2];
    if (::pipe(pipe_ends) != 0) return "no pipe";
    const pid_t child = ::fork();
    // The child leaves through _exit, so it neither returns into the test runner nor flushes stdio
    // buffers copied from the parent.
    if (child == 0) {
        ::close(pipe_ends[0]);
        // The group goes first: once the user id is given up, the process may no longer change its
        // group.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(2);
        const std::string error = replace_file_whole(path, bytes);
        if (::write(pipe_ends[1], error.data(), error.size()) < 0) ::_exit(3);
        ::_exit(0);
    }
    ::close(pipe_ends[1]);
    std::string error;
    char buffer[512];
    // read returns 0 only when every write end is closed, so the parent has to close its own copy
    // first or this loop would wait forever.
    for (ssize_t n; (n = ::read(pipe_ends[0], buffer, sizeof buffer)) > 0;) error.append(buffer, static_cast<std::size_t>(n));
    ::close(pipe_ends[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return error;
}

struct Case {
    const char* name;
    std::function<std::string(const ScratchDir&)> set_up;  // returns the path written
    std::string why;  // the reason in "cannot write <path>: <why>", or empty for success
    std::function<void(const ScratchDir&)> check;
};

TEST(ReplaceFileWhole, WritesEachKindOfTarget) {
    // Legend: name, what is there before, the error expected, what is there after.
    const Case cases[] = {
        {"regular file", [](const ScratchDir& d) { write_file(d.file("F"), "old old old"); return d.file("F"); }, "",
         [](const ScratchDir& d) { EXPECT_EQ(read_file(d.file("F")), "new"); }},
        {"new file", [](const ScratchDir& d) { return d.file("F"); }, "",
         [](const ScratchDir& d) { EXPECT_EQ(read_file(d.file("F")), "new"); }},
        {"link to a file in another directory",
         [](const ScratchDir& d) {
             ::mkdir(d.file("real").c_str(), 0755);
             // A relative link target is resolved from the link's own directory, so LL leads to L
             // and L to real/F.
             write_file(d.file("real/F"), "old");
             ::symlink("real/F", d.file("L").c_str());
             ::symlink("L", d.file("LL").c_str());
             return d.file("LL");
         },
         "",
         [](const ScratchDir& d) {
             // Both links must keep their text: a rename onto LL or L itself would turn the link
             // into a regular file and leave real/F old.
             EXPECT_EQ(link_text(d.file("LL")), "L");
             EXPECT_EQ(link_text(d.file("L")), "real/F");
             EXPECT_EQ(read_file(d.file("real/F")), "new");
         }},
        {"dangling link",
         [](const ScratchDir& d) {
             ::symlink("NOT-YET", d.file("L").c_str());
             return d.file("L");
         },
         "",
         [](const ScratchDir& d) {
             EXPECT_EQ(link_text(d.file("L")), "NOT-YET");
             EXPECT_EQ(read_file(d.file("NOT-YET")), "new");
         }},
        {"mode kept",
         [](const ScratchDir& d) {
             write_file(d.file("F"), "old");
             ::chmod(d.file("F").c_str(), 0640);
             return d.file("F");
         },
         "",
         [](const ScratchDir& d) {
             EXPECT_EQ(read_file(d.file("F")), "new");
             EXPECT_EQ(mode_of(d.file("F")), 0640u);
         }},
        {"full device", [](const ScratchDir&) { return std::string("/dev/full"); }, "No space left on device",
         [](const ScratchDir&) { EXPECT_TRUE(std::filesystem::is_character_file("/dev/full")); }},
        {"link to a full device",
         [](const ScratchDir& d) {
             ::symlink("/dev/full", d.file("L").c_str());
             return d.file("L");
         },
         "No space left on device", [](const ScratchDir& d) { EXPECT_EQ(link_text(d.file("L")), "/dev/full"); }},
        {"missing directory", [](const ScratchDir& d) { return d.file("none/F"); }, "No such file or directory", nullptr},
    };
    // Every case gets a fresh directory, so no file or link of one case can affect the next.
    for (const Case& c : cases) {
        ScratchDir dir;
        const std::string path = c.set_up(dir);
        const std::string error = replace_file_whole(path, std::string("new"));
        // The message names the path that was passed in, not the link's target: for the link to
        // the full device it is "cannot write <dir>/L: No space left on device".
        EXPECT_EQ(error, c.why.empty() ? "" : "cannot write " + path + ": " + c.why) << c.name;
        // The missing directory case has no check, and calling an empty std::function would throw.
        if (c.check) c.check(dir);
        // The search is recursive because the target of a link may lie in another directory, as
        // real/F does. A name starting with a dot counts as a leftover.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path()))
            EXPECT_NE(entry.path().filename().string()[0], '.') << c.name << ": a temporary file is left";
    }
}

TEST(ReplaceFileWhole, ReadOnlyDirectoryIsReportedAndLeftAlone) {
    ScratchDir dir;
    // F itself stays writable by its owner; it is the directory's mode 0555 that forbids making or
    // renaming entries in it.
    write_file(dir.file("F"), "old");
    ::chmod(dir.path().c_str(), 0555);
    const std::string error = replace_as_nobody(dir.file("F"), "new");
    ::chmod(dir.path().c_str(), 0755);
    EXPECT_EQ(error, "cannot write " + dir.file("F") + ": Permission denied");
    EXPECT_EQ(read_file(dir.file("F")), "old");
}

TEST(ReplaceFileWhole, InjectedFaultsFailItAsOneWriteAndLeaveTheFile) {
    ScratchDir dir;
    write_file(dir.file("F"), "old");
    // Legend: the faults set, the error expected, the file after, the writes counted.
    const struct {
        FileFaults faults;
        const char* error;
        const char* after;
        int writes;
    } cases[] = {
        {FileFaults{.fail_write_number = 1}, "disk full", "old", 1},
        {FileFaults{.fail_write_number = 2}, "", "new", 1},
        {FileFaults{.disk_full = true}, "disk full", "old", 1},
        {FileFaults{}, "", "new", 1},
    };
    for (const auto& c : cases) {
        write_file(dir.file("F"), "old");
        // Assigning the whole struct also replaces the writes_seen count, so a row does not go on
        // counting from the row before.
        file_faults() = c.faults;
        EXPECT_EQ(replace_file_whole(dir.file("F"), std::string("new")), c.error);
        EXPECT_EQ(read_file(dir.file("F")), c.after);
        EXPECT_EQ(file_faults().writes_seen, c.writes);
    }
    // Clears the count the last row left, so later tests start from default faults.
    file_faults() = FileFaults{};
}

// A derived file is put in place by the same rename, synced or not: a write that fails
// leaves the old version and no temporary file behind; one that succeeds keeps the mode.
TEST(ReplaceFileWhole, UnsyncedFileIsReplacedWholeOrNotAtAll) {
    ScratchDir dir;
    // Legend: sync, what the writer returns, the file after.
    const struct {
        FileSync sync;
        const char* why;
        const char* after;
    } cases[] = {
        {FileSync::Unsynced, "", "new"},
        {FileSync::Unsynced, "cannot write F: No space left on device", "old"},
        {FileSync::Synced, "", "new"},
        {FileSync::Synced, "cannot write F: No space left on device", "old"},
    };
    for (const auto& c : cases) {
        write_file(dir.file("F"), "old");
        ::chmod(dir.file("F").c_str(), 0640);
        // The writer puts all of "new" into the descriptor before it returns its reason, so the
        // failing rows fail with a complete temporary file. The "?" matches no row and shows up a
        // failed write.
        const std::string error = replace_file_whole(
            dir.file("F"), [&](int fd) { return write_all_to(fd, "new") == 0 ? std::string(c.why) : std::string("?"); }, "F",
            c.sync);
        // The writer's reason comes back unchanged, with no second "cannot write" put before it.
        EXPECT_EQ(error, c.why);
        EXPECT_EQ(read_file(dir.file("F")), c.after);
        EXPECT_EQ(mode_of(dir.file("F")), 0640u);
        // F must be the only entry, so a leftover is noticed whatever its name is.
        int entries = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path())) ++entries;
        EXPECT_EQ(entries, 1) << "a temporary file was left";
    }
}

TEST(ReplaceFileWhole, OptionsFileThatIsALinkIsWrittenThroughIt) {
    ScratchDir dir;
    ::mkdir(dir.file("kept").c_str(), 0755);
    // The target starts as a valid options file, so the program loads it instead of treating it as
    // damaged.
    write_file(dir.file("kept/opts"), options_file_bytes(default_options(false), ""));
    ::symlink("kept/opts", dir.file("FOPTIONS.DT4").c_str());
    // The options screens of the utilities: form colour 15, saved with F1.
    run_rig("utilities", dir.path(), "{Enter}O{Enter}{Tab}15{F1}{F1}");
    EXPECT_EQ(link_text(dir.file("FOPTIONS.DT4")), "kept/opts");
    const std::string bytes = read_file(dir.file("kept/opts"));
    ASSERT_EQ(bytes.size(), 1122u);
    // One line is 11 bytes: "FormF=", the value right-aligned in three columns, then CR LF.
    EXPECT_EQ(bytes.substr(0, 11), "FormF= 15\r\n");
}

}  // namespace
}  // namespace velmora::test

namespace velmora::test {
namespace {

// The writer returns an empty string for success; the file at path is not replaced until the
// commit.
PreparedFile prepared_with(const std::string& path, const std::string& bytes) {
    return prepare_file_whole(path, [&](int fd) { return write_all_to(fd, bytes) == 0 ? std::string() : std::string("short"); });
}

TEST(CommitFilesWhole, PutsEveryFileInPlaceUpToTheFirstFailure) {
    ScratchDir d;
    write_file(d.file("A"), "old A");
    // A exists and B does not, so one commit covers both a replacement and a new file.
    std::vector<PreparedFile> files{prepared_with(d.file("A"), "new A"), prepared_with(d.file("B"), "new B")};
    EXPECT_EQ(read_file(d.file("A")), "old A");  // nothing in place before the commit
    EXPECT_EQ(commit_files_whole(files), "");
    EXPECT_EQ(read_file(d.file("A")), "new A");
    EXPECT_EQ(read_file(d.file("B")), "new B");

    // The second one's temporary file is gone: it fails, the first stays in place, the third
    // is not renamed.
    std::vector<PreparedFile> more{prepared_with(d.file("A"), "A again"), prepared_with(d.file("C"), "C"),
                                   prepared_with(d.file("D"), "D")};
    ::unlink(more[1].temporary.c_str());
    // Files are committed in order, and the files before the failure are not rolled back.
    EXPECT_NE(commit_files_whole(more), "");
    EXPECT_EQ(read_file(d.file("A")), "A again");
    EXPECT_FALSE(std::filesystem::exists(d.file("C")));
    EXPECT_FALSE(std::filesystem::exists(d.file("D")));
    // The commit stopped before D, so its temporary file is still there and has to be discarded by
    // the caller.
    discard_file_whole(more[2]);
}

}  // namespace
}  // namespace velmora::test
