// velmora-gedcom: moves a family between GEDCOM and the five Velmora data files.
//   velmora-gedcom import [--force] FILE.ged DATADIR
//   velmora-gedcom export [--force] DATADIR FILE.ged
// A summary goes to standard output, messages to standard error. Exit 0 done, 1 refused or
// failed (nothing half-written), 2 a usage error.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/platform/command_line.h"
#include "common/platform/whole_file.h"
#include "tools/gedcom/data_set.h"
#include "tools/gedcom/gedcom_export.h"
#include "tools/gedcom/gedcom_import.h"
#include "tools/gedcom/gedcom_reader.h"

namespace velmora {
namespace {

// Runs one of two pipelines, picked by the first operand, and keeps each stage whole in memory. An
// import goes from file bytes to a tree of lines, then to a data set, then to disk; an export
// loads a data set, builds the GEDCOM text and writes it. In both, the write comes after every
// check that can refuse the job, and the summary is printed only once the write has succeeded. The
// command specification here is shared by the argument parsing and by the failure messages of both
// directions.
const CommandSpec kSpec{
    .name = "velmora-gedcom",
    .operands = "import FILE.ged DATADIR | export DATADIR FILE.ged",
    .summary = "import  reads a GEDCOM file (5.5 or 5.5.1; UTF-8, UTF-16, ANSEL, ASCII or ANSI)\n"
               "        and writes the five data files FAMLFILE, MARRFILE, MESSFILE, LOCATEFL\n"
               "        and ALPHFILE.DT4 into DATADIR, reporting all the records cannot hold.\n"
               "export  writes the data files of DATADIR as GEDCOM 5.5.1 in UTF-8.",
    .options = {{"--force", "", "replace existing data files or an existing GEDCOM file"}},
    .min_operands = 3,
    .max_operands = 3,
};

// The whole file in one buffer of its size (a pipe's bytes in growing blocks), never copied.
bool read_file(const std::string& path, std::string& bytes, std::string& why) {
    std::ifstream in(path, std::ios::binary);
    if (!in) { why = "cannot open " + path + ": " + std::strerror(errno); return false; }
    std::error_code size_error;
    // A failed size query is no error here: the loop below then grows the buffer by itself.
    if (const auto size = std::filesystem::file_size(path, size_error); !size_error) bytes.reserve(size + 1);  // one more, so the first read meets the end
    constexpr std::size_t kBlock = 1 << 16;
    std::size_t used = 0;
    while (in) {
        // Ensures at least kBlock bytes of room before each read. A file of 100,000 bytes has
        // 100,001 reserved, so one read asks for more than there is, gets 100,000 and ends the
        // loop. A pipe starts at 65,536 and at least doubles whenever the room left is below a
        // block.
        if (bytes.capacity() - used < kBlock) bytes.reserve(std::max(bytes.capacity() * 2, used + kBlock));
        // The stream writes through data(), so the string's size must cover the room first; the
        // resize after the loop cuts it back to the bytes really read.
        bytes.resize(bytes.capacity());
        in.read(bytes.data() + used, static_cast<std::streamsize>(bytes.size() - used));
        used += static_cast<std::size_t>(in.gcount());
    }
    bytes.resize(used);
    // Reaching the end sets the fail bit too, so only bad() tells a real read error from a normal
    // finish.
    if (in.bad()) { why = "cannot read " + path; return false; }
    return true;
}

// True when path is the file standard output goes to (/dev/stdout, or a file it was sent to).
bool is_standard_output(const std::string& path) {
    // Device and inode together identify a file, so this holds however the path is spelled. If
    // either query fails, the answer is false.
    struct stat out {}, file {};
    return ::fstat(STDOUT_FILENO, &out) == 0 && ::stat(path.c_str(), &file) == 0 && out.st_dev == file.st_dev &&
           out.st_ino == file.st_ino;
}

void print_losses(const LossReport& losses, FILE* to = stdout) {
    if (losses.empty()) return;
    std::fprintf(to, "Not held by the records:\n");
    for (const std::string& line : losses.lines()) std::fprintf(to, "  %s\n", line.c_str());
}

int run_import(const std::string& gedcom_path, const std::string& dir, bool force) {
    std::string bytes, why;
    if (!read_file(gedcom_path, bytes, why)) return command_failure(kSpec, why);
    // The tree takes over the buffer, so bytes must not be used after this.
    const GedcomFile file = read_gedcom(std::move(bytes));
    if (!file.errors.empty()) {
        for (const std::string& e : file.errors) std::fprintf(stderr, "velmora-gedcom: %s: %s\n", gedcom_path.c_str(), e.c_str());
        return command_failure(kSpec, "nothing imported: " + gedcom_path + " is not a GEDCOM file that can be read whole");
    }
    // Checked after the file has been read, so --force never gets a file with errors through.
    if (const std::vector<std::string> existing = existing_data_files(dir); !existing.empty() && !force) {
        std::string names;
        // Each name brings a blank in front; substr(1) below drops the first one, which exists
        // because the list is not empty here.
        for (const std::string& n : existing) names += " " + n;
        return command_failure(kSpec, dir + " already holds data files (" + names.substr(1) + "); give --force to replace them");
    }
    const ImportResult result = import_gedcom(file);
    // Printed before the write, so the warnings are seen even when writing fails.
    for (const std::string& w : file.warnings) std::fprintf(stderr, "velmora-gedcom: %s: %s\n", gedcom_path.c_str(), w.c_str());
    for (const std::string& w : result.warnings) std::fprintf(stderr, "velmora-gedcom: %s: %s\n", gedcom_path.c_str(), w.c_str());
    if (const std::string error = write_data_set(dir, result.data); !error.empty()) return command_failure(kSpec, error + "; nothing imported");
    const DecodedText& enc = file.encoding_info;
    // The joined ", declared ..." string is a temporary that lives until printf returns, so its
    // c_str() must stay inside this call. UTF-8 letters under an ANSEL header give "(UTF-8,
    // declared ANSEL)".
    std::printf("Imported %s (%s%s) into %s:\n", gedcom_path.c_str(), encoding_name(enc.encoding),
                enc.declared.empty() ? "" : (", declared " + enc.declared).c_str(), dir.c_str());
    std::printf("  %zu persons, %zu marriages, %zu message lines, %zu places\n", result.data.persons.size(),
                result.data.marriages.size(), result.data.messages.size(), result.data.locations.size());
    if (enc.bad_bytes > 0) std::printf("  %d bytes did not fit the encoding and were read as ANSI\n", enc.bad_bytes);
    // Counts the import's warnings only, not those of the reader.
    if (!result.warnings.empty()) std::printf("  %zu links left out (see the messages)\n", result.warnings.size());
    print_losses(result.losses);
    return 0;
}

int run_export(const std::string& dir, const std::string& gedcom_path, bool force) {
    struct stat st {};
    // An existing device counts as well, so exporting to /dev/stdout needs --force.
    if (!force && stat(gedcom_path.c_str(), &st) == 0) return command_failure(kSpec, gedcom_path + " already exists; give --force to replace it");
    DataSet data;
    if (const std::string error = load_data_set(dir, data); !error.empty()) return command_failure(kSpec, error);
    const ExportResult result = export_gedcom(data, velmora_version());
    // Written whole through a link to its file; a device or pipe (/dev/stdout) in place.
    if (const std::string error = replace_file_whole(gedcom_path, result.gedcom); !error.empty()) return command_failure(kSpec, error);
    // The summary must not mix into the GEDCOM when that went to standard output.
    FILE* const summary = is_standard_output(gedcom_path) ? stderr : stdout;
    std::fprintf(summary, "Exported %s to %s (GEDCOM 5.5.1, UTF-8):\n", dir.c_str(), gedcom_path.c_str());
    std::fprintf(summary, "  %d persons, %d marriages, %d message lines, %d places\n", result.persons, result.families, result.notes,
                 result.places);
    print_losses(result.losses, summary);
    // Differences are only reported: the file is already written and the exit status stays 0.
    for (const std::string& d : result.differences) std::fprintf(summary, "  would not come back the same on import: %s\n", d.c_str());
    return 0;
}

}  // namespace
}  // namespace velmora

int main(int argc, char** argv) {
    using namespace velmora;
    CommandArgs args;
    if (const auto status = parse_command_line(kSpec, argc, argv, args)) return *status;
    // Indexing the operands relies on the specification's minimum and maximum of three.
    const std::string& command = args.operands[0];
    const bool force = args.has("--force");
    if (command == "import") return run_import(args.operands[1], args.operands[2], force);
    // The operands swap roles here: the directory comes first and the GEDCOM file second.
    if (command == "export") return run_export(args.operands[1], args.operands[2], force);
    return usage_error(kSpec, "unknown command " + command + " (import or export)");
}
