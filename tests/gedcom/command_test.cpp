// The velmora-gedcom command as a person uses it: help and version, usage errors, the refusal
// to overwrite data, a damaged file leaving nothing behind, and a file from another program
// imported into a directory that the print program then prints group sheets from.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "common/platform/command_line.h"
#include "tests/gedcom/gedcom_test_support.h"
#include "tests/support/command_run.h"
#include "tests/group_sheets/sheet_test_support.h"

namespace velmora::test {
namespace {

// Runs the built command through the shell and gives back its status and both outputs. Each
// argument passes through shell_word, while the program path goes in as it stands. An empty list
// runs the command with no arguments at all, which the first usage mistake below relies on.
CommandRun gedcom(const std::vector<std::string>& args) {
    std::string command = VELMORA_GEDCOM_PATH;
    for (const std::string& a : args) command += " " + shell_word(a);
    return run_command_line(command);
}

TEST(GedcomCommand, HelpVersionAndUsageErrors) {
    const CommandRun help = gedcom({"--help"});
    EXPECT_EQ(help.status, 0);
    // Only the opening is compared, so the rest of the help can change without touching this test.
    // The version line below is compared whole.
    EXPECT_TRUE(help.out.starts_with("usage: velmora-gedcom [--force]\n"
                                     "                      import FILE.ged DATADIR | export DATADIR FILE.ged\n"))
        << help.out;
    EXPECT_EQ(help.err, "");
    const CommandRun version = gedcom({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, std::string("velmora-gedcom ") + velmora_version() + "\n");
    // Each row pairs an argument list with the reason expected for it, without the program name
    // before it or the usage text after it.
    const struct {
        std::vector<std::string> args;
        std::string why;
    } mistakes[] = {
        {{}, "missing import FILE.ged DATADIR | export DATADIR FILE.ged"},
        {{"import", "a.ged"}, "missing import FILE.ged DATADIR | export DATADIR FILE.ged"},
        {{"import", "a", "b", "c"}, "unexpected argument c"},
        {{"merge", "a", "b"}, "unknown command merge (import or export)"},
        {{"import", "--fast", "a", "b"}, "unknown option --fast"},
    };
    // A mistake in the arguments ends with status 2. The later tests expect 1 when the arguments
    // are well formed but the work is refused or fails.
    for (const auto& m : mistakes) {
        const CommandRun run = gedcom(m.args);
        EXPECT_EQ(run.status, 2);
        // For the row with a fourth word this looks for "velmora-gedcom: unexpected argument c",
        // then the usage on the next line. Here the usage goes to standard error, whereas --help
        // puts it on standard output.
        EXPECT_TRUE(run.err.starts_with("velmora-gedcom: " + m.why + "\nusage: velmora-gedcom")) << run.err;
        EXPECT_EQ(run.out, "");
    }
}

// Both runs share one directory, and the order matters: the refused run must leave the old file
// there for the forced run to replace.
TEST(GedcomCommand, ExistingDataIsReplacedOnlyWithForce) {
    ScratchDir dir;
    // The name is in small letters on purpose. The data files are otherwise named in capitals, so
    // the refusal shows that a name is matched whatever its case and reported as found.
    write_file(dir.file("famlfile.dt4"), std::string(230, 'x'));
    const std::string ged = dir.file("family.ged");
    write_file(ged, "0 HEAD\n0 @I1@ INDI\n1 NAME Ann /Lee/\n0 TRLR\n");
    const CommandRun refused = gedcom({"import", ged, dir.path()});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "velmora-gedcom: " + dir.path() + " already holds data files (famlfile.dt4); give --force to replace them\n");
    expect_bytes(read_file(dir.file("famlfile.dt4")), std::string(230, 'x'));
    // The refusal comes before any writing: not even a data file that had no older version may
    // appear.
    EXPECT_FALSE(exists(dir.file("MARRFILE.DT4")));

    const CommandRun forced = gedcom({"import", "--force", ged, dir.path()});
    EXPECT_EQ(forced.status, 0) << forced.err;
    // The file is replaced under the name it had; the others are made in capitals.
    EXPECT_EQ(read_file(dir.file("famlfile.dt4")).substr(0, 12), "    1Ann Lee");
    // The key is ten characters: the surname filled to five, "LEE  ", then the first five of the
    // whole name in capitals, "ANN L".
    expect_bytes(read_file(dir.file("ALPHFILE.DT4")), "LEE  ANN L");
    // A second file in capitals beside the small-letter one would leave two versions of the same
    // data. The check needs a file system that tells capitals from small letters.
    EXPECT_FALSE(exists(dir.file("FAMLFILE.DT4")));
    EXPECT_FALSE(exists(dir.file("FOPTIONS.DT4")));  // an import writes no options file
}

TEST(GedcomCommand, ImportMakesTheDirectoryWithItsMissingParents) {
    ScratchDir dir;
    const std::string ged = dir.file("family.ged");
    write_file(ged, "0 HEAD\n0 @I1@ INDI\n1 NAME Ann /Lee/\n0 TRLR\n");
    // Neither a, a/b nor a/b/data exists yet, so three levels have to be made.
    const CommandRun run = gedcom({"import", ged, dir.file("a/b/data")});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(read_file(dir.file("a/b/data/ALPHFILE.DT4")), "LEE  ANN L");
}

TEST(GedcomCommand, ADataFileThatIsALinkIsWrittenThroughIt) {
    ScratchDir dir;
    const std::string ged = dir.file("family.ged");
    write_file(ged, "0 HEAD\n0 @I1@ INDI\n1 NAME Ann /Lee/\n0 TRLR\n");
    // Both directories are needed by every later step, so a failure here ends the test.
    ASSERT_EQ(std::system(("mkdir " + shell_word(dir.file("data")) + " " + shell_word(dir.file("kept"))).c_str()), 0);
    write_file(dir.file("kept/ALPHFILE.DT4"), "old");
    ::chmod(dir.file("kept/ALPHFILE.DT4").c_str(), 0640);
    // A relative link target counts from the directory that holds the link, so this one means
    // data/../kept. Resolving it from the current directory would lead elsewhere.
    std::filesystem::create_symlink("../kept/ALPHFILE.DT4", dir.file("data/ALPHFILE.DT4"));
    const CommandRun run = gedcom({"import", "--force", ged, dir.file("data")});
    EXPECT_EQ(run.status, 0) << run.err;
    // Renaming a new file over the link's own name would turn the link into a plain file and leave
    // the old bytes in kept.
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file("data/ALPHFILE.DT4")));
    expect_bytes(read_file(dir.file("kept/ALPHFILE.DT4")), "LEE  ANN L");
    struct stat st {};
    ASSERT_EQ(::stat(dir.file("kept/ALPHFILE.DT4").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);  // the mode of the file replaced
    EXPECT_EQ(command_output("ls -A " + shell_word(dir.file("kept"))), "ALPHFILE.DT4\n");  // no temporary file left
}

TEST(GedcomCommand, AFileThatCannotBePutInPlaceLeavesTheOthersAsTheyWere) {
    ScratchDir dir;
    const std::string ged = dir.file("family.ged");
    write_file(ged, "0 HEAD\n0 @I1@ INDI\n1 NAME Ann /Lee/\n0 TRLR\n");
    // The one data file that exists beforehand. It must come back with its old bytes after the
    // failure, whereas files that were new must vanish.
    write_file(dir.file("FAMLFILE.DT4"), "old persons");
    // A directory where the fourth file goes: the first three are already replaced then.
    ASSERT_EQ(std::system(("mkdir " + shell_word(dir.file("MESSFILE.DT4"))).c_str()), 0);
    const CommandRun run = gedcom({"import", "--force", ged, dir.path()});
    EXPECT_EQ(run.status, 1);
    // Only the start is compared; any text after the directory is left open.
    EXPECT_TRUE(run.err.starts_with("velmora-gedcom: cannot put the new MESSFILE.DT4 in place in " + dir.path())) << run.err;
    expect_bytes(read_file(dir.file("FAMLFILE.DT4")), "old persons");
    for (const char* name : {"ALPHFILE.DT4", "MARRFILE.DT4", "LOCATEFL.DT4"}) EXPECT_FALSE(exists(dir.file(name))) << name;
    // The -A option also lists names that begin with a dot, so a hidden temporary file would show.
    // Capitals before small letters is the order of the C locale; a dictionary order would put
    // family.ged first.
    const CommandRun listing = run_command_line("ls -A " + shell_word(dir.path()));
    EXPECT_EQ(listing.out, "FAMLFILE.DT4\nMESSFILE.DT4\nfamily.ged\n");  // no temporary file left
}

TEST(GedcomCommand, ADamagedFileImportsNothing) {
    ScratchDir dir;
    const std::string ged = dir.file("cut.ged");
    write_file(ged, "0 HEAD\n0 @I1@ INDI\n1 NAME Ann /Lee/\n0 @I2@ IN");  // cut short
    const CommandRun run = gedcom({"import", ged, dir.file("data")});
    EXPECT_EQ(run.status, 1);
    // Two lines are expected: the first says what is wrong with the file, the second what that
    // means for the import.
    EXPECT_EQ(run.err, "velmora-gedcom: " + ged + ": the file ends without its TRLR line: it is incomplete (cut short?)\n"
                       "velmora-gedcom: nothing imported: " + ged + " is not a GEDCOM file that can be read whole\n");
    EXPECT_EQ(run.out, "");
    // The directory may be made only once the whole file has been read, so a damaged file leaves
    // not even an empty one.
    EXPECT_FALSE(exists(dir.file("data")));
    const CommandRun missing = gedcom({"import", dir.file("none.ged"), dir.file("data")});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "velmora-gedcom: cannot open " + dir.file("none.ged") + ": No such file or directory\n");
    // The scratch directory holds only cut.ged, so there are no records to export, and the output
    // file must not be started.
    const CommandRun no_data = gedcom({"export", dir.path(), dir.file("out.ged")});
    EXPECT_EQ(no_data.status, 1);
    EXPECT_FALSE(exists(dir.file("out.ged")));
}

TEST(GedcomCommand, AnotherProgramsFileImportedPrintsAsGroupSheetsAndExportsAgain) {
    ScratchDir dir;
    const std::string data = dir.file("fairweather");
    const CommandRun imported = gedcom({"import", std::string(VELMORA_SOURCE_DIR) + "/tests/gedcom/fixtures/other_program.ged", data});
    ASSERT_EQ(imported.status, 0) << imported.err;
    EXPECT_NE(imported.out.find("  4 persons, 1 marriages, 6 message lines, 6 places\n"), std::string::npos) << imported.out;
    EXPECT_NE(imported.out.find("Not held by the records:\n  records of other kinds, not held (SOUR): 1 (@S1@)\n"), std::string::npos);

    // The import leaves no options file, so one is put beside the data before the print program
    // runs.
    write_default_options(data);
    const RigRun run = run_rig("print", data, sheet_keys('G', 'B', ",,,,,,,,,", "1{Enter}{Enter}"));
    ASSERT_EQ(run.status, 0) << run.stderr_text;
    const std::string sheet = read_file(data + "/21DEC88.TXT");
    // The sheet is in the PC character set, where \x82 is é, \x89 is ë and \xa2 is ó. The literal
    // is split after \xa2 because the d that follows is a hex digit and would be read into the
    // escape. The occupation stops at "chandle", the 25th character, which is the width of its
    // field.
    for (const char* text : {"Th\x82odore Fairweather", "Zo\x89 Marguerite Andrzejewska", "Walter Fairweather Jr",
                             "Ellen Fairweather", "12 MAR 1851", "L\xa2" "dz, Poland", "9 SEP 1876", "Cooper and ship's chandle",
                             "The cooperage stood on Wincolmlee by the River Hull."})
        EXPECT_NE(sheet.find(text), std::string::npos) << text;

    const std::string ged = dir.file("again.ged");
    const CommandRun exported = gedcom({"export", data, ged});
    ASSERT_EQ(exported.status, 0) << exported.err;
    EXPECT_EQ(exported.out, "Exported " + data + " to " + ged + " (GEDCOM 5.5.1, UTF-8):\n"
                            "  4 persons, 1 marriages, 6 message lines, 6 places\n");
    // The stored byte \x82 comes out as the two UTF-8 bytes of é, the surname gets its slashes
    // back, and the line ends in CR LF.
    EXPECT_NE(read_file(ged).find("1 NAME Th\xc3\xa9odore /Fairweather/\r\n"), std::string::npos);
    EXPECT_EQ(gedcom({"export", data, ged}).status, 1);  // an existing file is kept without --force
    const CommandRun back = gedcom({"import", ged, dir.file("again")});
    ASSERT_EQ(back.status, 0) << back.err;
    // The round trip must lose nothing: what was exported and read again has to give the same
    // bytes in each listed file.
    for (const DataFileName& f : kDataFileNames)
        expect_bytes(read_file(dir.file("again/") + f.name), read_file(data + "/" + f.name)) << f.name;
}

// --force replaces what the name leads to: a link's file (the link stays), and a pipe or
// device (a stand-in for /dev/stdout) is written in place, never replaced by a file.
TEST(GedcomCommand, ExportThroughALinkOrIntoAPipeKeepsTheNode) {
    namespace fs = std::filesystem;
    ScratchDir dir;
    const std::string data = dir.file("data");
    ASSERT_EQ(gedcom({"import", std::string(VELMORA_SOURCE_DIR) + "/tests/gedcom/fixtures/other_program.ged", data}).status, 0);
    write_file(dir.file("real.ged"), "old");
    fs::create_symlink(dir.file("real.ged"), dir.file("link.ged"));
    ASSERT_EQ(gedcom({"export", "--force", data, dir.file("link.ged")}).status, 0);
    EXPECT_TRUE(fs::is_symlink(dir.file("link.ged")));
    // The file is read by its real name, so this proves that the bytes went through the link.
    EXPECT_EQ(read_file(dir.file("real.ged")).substr(0, 8), "0 HEAD\r\n");

    const std::string pipe = dir.file("pipe.ged");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const int fd = ::open(pipe.c_str(), O_RDWR | O_NONBLOCK);  // a reader, so the writer never waits
    ASSERT_GE(fd, 0);
    ::fcntl(fd, F_SETPIPE_SZ, 1 << 20);
    // Nothing reads until the command has ended, so the whole export has to fit in the pipe, whose
    // capacity was just raised. Otherwise the writer would block.
    const CommandRun piped = gedcom({"export", "--force", data, pipe});
    EXPECT_EQ(piped.status, 0) << piped.err;
    EXPECT_TRUE(fs::is_fifo(pipe));
    char head[8] = {};
    // The descriptor still holds the pipe open, so the bytes stay readable after the command has
    // exited. Eight is the length of "0 HEAD" with CR LF.
    EXPECT_EQ(::read(fd, head, sizeof head), 8);
    EXPECT_EQ(std::string(head, 8), "0 HEAD\r\n");
    ::close(fd);

    // Into standard output: the GEDCOM alone there, the summary on standard error.
    const CommandRun out = gedcom({"export", "--force", data, "/dev/stdout"});
    EXPECT_EQ(out.status, 0) << out.err;
    EXPECT_TRUE(out.out.starts_with("0 HEAD\r\n"));
    EXPECT_TRUE(out.out.ends_with("0 TRLR\r\n"));
    // The summary moves to standard error here; on standard output it would follow the TRLR line
    // and spoil the GEDCOM.
    EXPECT_TRUE(out.err.starts_with("Exported " + data + " to /dev/stdout (GEDCOM 5.5.1, UTF-8):\n")) << out.err;
    // Standard output a pipe: /dev/stdout leads to "pipe:[…]", which is no path name.
    int status = -1;
    // The summary is discarded, so the captured text is the GEDCOM alone. The status starts at -1,
    // so a 0 must have been set by the call.
    const std::string piped_out =
        command_output(std::string(VELMORA_GEDCOM_PATH) + " export --force " + shell_word(data) + " /dev/stdout 2>/dev/null", &status);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(piped_out.starts_with("0 HEAD\r\n"));
    EXPECT_TRUE(piped_out.ends_with("0 TRLR\r\n"));
}

}  // namespace
}  // namespace velmora::test
