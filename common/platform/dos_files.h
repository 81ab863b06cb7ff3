// DOS file names on the host and the file services the programs use: random-access record
// files, text files, existence tests, deletion and wildcard listings. Names use `\` or `/`,
// match existing files whatever their case, and map a drive letter X: to VELMORA_DRIVE_X
// (or the current directory).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// Host path of a DOS name; components that exist in another case are found.
std::string host_path(std::string_view dos_name);

// True when a file or directory of that name exists (never fails, never asks).
bool file_exists(std::string_view dos_name);
// Length in bytes, or -1 when the file is missing.
long long file_length(std::string_view dos_name);
bool delete_file(std::string_view dos_name);
// Names (as stored on disk) in the directory of pattern matching its DOS wildcard
// (`*` and `?`, compared in capitals), sorted.
std::vector<std::string> list_matching(std::string_view dos_pattern);
// All lines of a text file (CR LF, LF or CR ends a line; ^Z ends the file), or nothing when
// it cannot be read.
std::optional<std::vector<std::string>> read_text_lines(std::string_view dos_name);
// Byte-exact whole-file copy; returns an empty string or what went wrong.
std::string copy_file(std::string_view from_dos, std::string_view to_dos);
// Whole contents, or nothing.
std::optional<std::string> read_whole_file(std::string_view dos_name);

// For tests: make the n-th write from now fail (1 = the next one), or every write fail as
// on a full disk. Counts writes of RecordFile, copy_file and the blocks of report files.
struct FileFaults {
    int fail_write_number = 0;
    bool disk_full = false;
    int writes_seen = 0;
};
FileFaults& file_faults();
// Counts one write; true when the injected faults make it fail (report files use it too).
bool injected_write_failure();

// A random-access file of fixed-length records, kept in memory while open: reads are
// copies from memory, writes go to the disk at once and then to memory. Opening creates a
// missing file empty; a file that may not be written opens for reading only.
class RecordFile {
public:
    RecordFile() = default;
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;
    RecordFile(RecordFile&& other) noexcept;
    RecordFile& operator=(RecordFile&& other) noexcept;
    ~RecordFile();

    // Opens dos_name; returns false (with error()) when it can be neither opened nor created.
    bool open(std::string_view dos_name, int record_length);
    void close();
    bool is_open() const { return fd_ >= 0; }
    bool read_only() const { return read_only_; }
    const std::string& error() const { return error_; }
    const std::string& name() const { return name_; }

    int record_length() const { return record_length_; }
    long long length_bytes() const { return static_cast<long long>(data_.size()); }
    // Number of records, the length divided by the record length rounded to nearest.
    int record_count() const;

    // Record n (1-based) as record_length bytes; past the end or below 1, blanks. A record
    // cut short by the end of the file is padded with blanks.
    std::string read(int n) const;
    // Pointer to record n inside memory, or null when it does not lie wholly in the file.
    const char* record_ptr(int n) const;
    // Writes record n in place (bytes must be record_length long). False with error() when
    // the file is read-only or the write fails; then neither disk nor memory changed.
    bool write(int n, std::string_view bytes);

private:
    int fd_ = -1;
    int record_length_ = 1;
    bool read_only_ = false;
    std::string name_;
    std::string error_;
    std::string data_;
};

}  // namespace velmora
