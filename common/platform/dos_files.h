// DOS file names on the host and the file services the programs use: random-access record
// files, text files, existence tests, deletion and wildcard listings. Names use `\` or `/`,
// match existing files whatever their case, and map a drive letter X: to VELMORA_DRIVE_X
// (or the current directory).
#pragma once

#include <cstdint>
#include <memory>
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
// True when both names lead to one existing file (through links, by any spelling).
bool same_file(std::string_view dos_a, std::string_view dos_b);
// True when the file exists and may not be written: no write bit at all (read-only also to
// root, who could write it anyway) or not writable by this user. A missing file is not.
bool file_read_only(std::string_view dos_name);
bool delete_file(std::string_view dos_name);
// Names (as stored on disk) in the directory of pattern matching its DOS wildcard
// (`*` and `?`, compared in capitals), sorted.
std::vector<std::string> list_matching(std::string_view dos_pattern);
// Where a Ctrl-Z (byte 26) ends a text file: wherever it stands, as DOS editors left it, or
// only as the very last byte (a file of records, where a 26 inside one is data).
enum class ControlZ { kAnywhere, kLastByteOnly };
// All lines of a text file (CR LF, LF or CR ends a line), or nothing when it cannot be read.
std::optional<std::vector<std::string>> read_text_lines(std::string_view dos_name, ControlZ end = ControlZ::kAnywhere);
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
// Counts one write; true when the injected faults make it fail (report files and
// replace_file_whole use it too).
bool injected_write_failure();

// A random-access file of fixed-length records, mapped for reading (or, where it cannot be
// mapped, read on demand through a small cache of blocks), so opening a large file reads
// nothing; writes go to the disk at once, whole records in place. Opening creates a missing
// file empty; a file that may not be written opens for reading only. The length is the one
// found at opening: a file another program shortens meanwhile reads as blanks where its
// bytes are gone.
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
    // Reads the records from bytes the caller keeps alive until close, read-only (writes
    // fail as on a read-only file): a data file held in memory, as the fuzz targets use.
    void open_buffer(std::string_view name, std::string_view bytes, int record_length);
    void close();
    bool is_open() const { return fd_ >= 0 || borrowed_; }
    bool read_only() const { return read_only_; }
    const std::string& error() const { return error_; }
    const std::string& name() const { return name_; }

    int record_length() const { return record_length_; }
    long long length_bytes() const { return length_; }
    // Number of records, the length divided by the record length rounded to nearest.
    int record_count() const;

    // Record n (1-based) as record_length bytes; past the end or below 1, blanks. A record
    // cut short by the end of the file is padded with blanks.
    std::string read(int n) const;
    // Pointer to record n in the cache, or null when it does not lie wholly in the file.
    // It stays valid until the next read or write of this file.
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
    long long length_ = 0;
    const char* map_ = nullptr;  // the first mapped_length_ bytes, or null
    std::size_t mapped_length_ = 0;
    bool borrowed_ = false;  // map_ is the caller's buffer of open_buffer, not a mapping

    // Blocks of whole records in a cache of 8 sets of 4 (512 KiB at most): a block goes to the set of its
    // number modulo 8, in place of the way used longest ago.
    struct CachedBlock {
        long long number = -1;
        unsigned long long last_use = 0;
        std::unique_ptr<char[]> bytes;  // blank beyond the end of the file
    };
    static constexpr int kCacheSets = 8, kCacheWays = 4;
    mutable unsigned long long uses_ = 0;
    static constexpr int kBlockTargetBytes = 16 * 1024;
    int records_per_block_ = 1;
    mutable std::vector<CachedBlock> cache_;
    mutable CachedBlock* last_block_ = nullptr;  // the block of the last read: most reads hit it again
    // Record n (from 1, within the blocks of the file) in the cache.
    char* cached(int n) const;
    CachedBlock& load_block(long long number) const;
};

}  // namespace velmora
