// Host side of DOS names and files. Every path the programs open goes through host_path, so
// case, separators and drive letters are handled in one place.
#include "common/platform/dos_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "common/platform/mapped_files.h"
#include "common/text/text_lines.h"
#include "common/platform/whole_file.h"

namespace velmora {
namespace {

// Works byte by byte. The cast to unsigned char is needed because toupper is undefined for
// negative values, which a plain char above 127 can have.
std::string upper(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// lstat looks at the entry itself, so a symbolic link whose target is gone still counts as
// existing.
bool exists_exact(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// Finds `component` in directory `dir` whatever its case; returns it unchanged when absent.
std::string match_component(const std::string& dir, const std::string& component) {
    if (component == "." || component == "..") return component;
    const std::string probe = dir.empty() ? component : dir + "/" + component;
    // An exact spelling wins over one that differs in case, and it spares the directory scan.
    if (exists_exact(probe)) return component;
    DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
    if (!d) return component;
    const std::string wanted = upper(component);
    std::string found = component;
    while (dirent* entry = ::readdir(d)) {
        // Where several entries differ from the name in case alone, the first that readdir
        // delivers is taken.
        if (upper(entry->d_name) == wanted) {
            found = entry->d_name;
            break;
        }
    }
    ::closedir(d);
    // With no match this is still the caller's spelling, so a file about to be created gets the
    // name as it was given.
    return found;
}

std::string error_text(int err) { return std::strerror(err); }

}  // namespace

// One instance for the whole program, made on the first call. The caller gets a reference, so what
// it sets here is what injected_write_failure sees.
FileFaults& file_faults() {
    static FileFaults faults;
    return faults;
}

// fail_write_number counts down: set to 3, it lets two writes pass, fails the third and is then 0,
// which turns it off. While disk_full is set every write fails and the countdown stands still.
bool injected_write_failure() {
    FileFaults& f = file_faults();
    ++f.writes_seen;
    if (f.disk_full) return true;
    if (f.fail_write_number > 0 && --f.fail_write_number == 0) return true;
    return false;
}

// With VELMORA_DRIVE_C=/srv/dos/, "c:\data\x.dat" becomes base "/srv/dos" and name "data/x.dat";
// each component is then matched against the disk, giving /srv/dos/DATA/x.dat if the directory is
// spelled that way. The base itself is used as set, without a case search.
std::string host_path(std::string_view dos_name) {
    std::string name(dos_name);
    std::replace(name.begin(), name.end(), '\\', '/');
    std::string base;
    bool absolute = false;
    if (name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0]))) {
        const std::string var = std::string("VELMORA_DRIVE_") +
                                static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
        const char* mapped = std::getenv(var.c_str());
        // A drive with no mapping, or an empty one, leaves base empty, so its path is resolved
        // from the current directory, even when a separator follows the colon.
        base = (mapped && *mapped) ? mapped : "";
        name.erase(0, 2);
        while (!name.empty() && name.front() == '/') name.erase(0, 1);
        while (base.size() > 1 && base.back() == '/') base.pop_back();
    } else if (!name.empty() && name.front() == '/') {
        // A leading separator without a drive letter means the root of the host's file system.
        absolute = true;
    }
    std::string result = absolute ? "/" : base;
    std::stringstream parts(name);
    std::string component;
    while (std::getline(parts, component, '/')) {
        // Doubled and trailing separators give empty components, which are dropped.
        if (component.empty()) continue;
        // The search goes on in the directory already matched, not in the one as typed, so a wrong
        // case early in the path does not spoil the later components.
        const std::string dir = result;
        const std::string matched = match_component(dir, component);
        if (result.empty()) {
            result = matched;
        } else if (result == "/") {
            result += matched;
        } else {
            result += "/" + matched;
        }
    }
    // Nothing was left to resolve, as with "" or an unmapped "C:": the current directory.
    if (result.empty()) result = ".";
    return result;
}

bool file_exists(std::string_view dos_name) {
    // Needed because host_path turns an empty name into ".", which exists.
    if (dos_name.empty()) return false;
    return exists_exact(host_path(dos_name));
}

// Gives -1 for a missing file and for anything but a regular file, so 0 means a file that is there
// and empty. Symbolic links are followed.
long long file_length(std::string_view dos_name) {
    struct stat st {};
    if (::stat(host_path(dos_name).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    return static_cast<long long>(st.st_size);
}

// Compares device and inode, so two spellings, a link and its target, or two hard links count as
// the same file. Both must exist; otherwise the answer is false.
bool same_file(std::string_view dos_a, std::string_view dos_b) {
    struct stat a {}, b {};
    if (::stat(host_path(dos_a).c_str(), &a) != 0 || ::stat(host_path(dos_b).c_str(), &b) != 0) return false;
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool file_read_only(std::string_view dos_name) {
    const std::string path = host_path(dos_name);
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return false;
    // The mode bits are looked at as well as access(), because access() grants the superuser
    // writing even to a file with no write bit. A missing file was answered above as not
    // read-only.
    const bool no_write_bit = (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
    return no_write_bit || ::access(path.c_str(), W_OK) != 0;
}

bool delete_file(std::string_view dos_name) { return ::unlink(host_path(dos_name).c_str()) == 0; }

namespace {
// '*' first tries to stand for nothing, then takes one character of text and tries again, so
// "*.DT4" finds "foptions.dt4". The '*' case comes before the check for the end of text so that a
// trailing '*' can match nothing. A '.' is an ordinary character: "*.*" does not match a name
// without one.
bool wildcard_match(const char* pattern, const char* text) {
    if (*pattern == '\0') return *text == '\0';
    if (*pattern == '*') return wildcard_match(pattern + 1, text) || (*text && wildcard_match(pattern, text + 1));
    if (*text == '\0') return false;
    if (*pattern == '?' || std::toupper(static_cast<unsigned char>(*pattern)) ==
                               std::toupper(static_cast<unsigned char>(*text)))
        return wildcard_match(pattern + 1, text + 1);
    return false;
}
}  // namespace

// Returns bare names without the directory, so a caller that opens them has to put the path back
// in front. A directory that can not be opened gives an empty list.
std::vector<std::string> list_matching(std::string_view dos_pattern) {
    std::string pattern(dos_pattern);
    std::replace(pattern.begin(), pattern.end(), '\\', '/');
    std::string dir_part;
    const auto slash = pattern.find_last_of('/');
    std::string file_part = pattern;
    if (slash != std::string::npos) {
        dir_part = pattern.substr(0, slash + 1);
        file_part = pattern.substr(slash + 1);
    } else if (pattern.size() >= 2 && pattern[1] == ':') {
        // "C:*.DT4" has no separator; the drive goes to host_path and "*.DT4" stays the pattern.
        dir_part = pattern.substr(0, 2);
        file_part = pattern.substr(2);
    }
    const std::string dir = dir_part.empty() ? "." : host_path(dir_part);
    std::vector<std::string> names;
    DIR* d = ::opendir(dir.c_str());
    if (!d) return names;
    while (dirent* entry = ::readdir(d)) {
        // Leaves out "." and ".." along with the host's hidden files. Directories are not filtered
        // out.
        if (entry->d_name[0] == '.') continue;
        if (wildcard_match(file_part.c_str(), entry->d_name)) names.emplace_back(entry->d_name);
    }
    ::closedir(d);
    // readdir has no fixed order. This one is by byte value, so upper-case names come before
    // lower-case ones.
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<std::string> read_whole_file(std::string_view dos_name) {
    std::ifstream in(host_path(dos_name), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream data;
    // For an empty file this sets the fail bit of data, which is harmless: str() still gives an
    // empty string, kept apart from the nullopt of a file that did not open.
    data << in.rdbuf();
    return data.str();
}

std::optional<std::vector<std::string>> read_text_lines(std::string_view dos_name, ControlZ end) {
    struct stat st {};
    const std::string path = host_path(dos_name);
    // The check for a regular file comes first because a stream can open a directory on Linux,
    // which would then pass for an empty text.
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    auto data = read_whole_file(dos_name);
    if (!data) return std::nullopt;
    if (end == ControlZ::kLastByteOnly && !data->empty() && data->back() == '\x1a') data->pop_back();
    // Without a Ctrl-Z find gives npos, the largest size_t, and min keeps the full size.
    if (end == ControlZ::kAnywhere) data->resize(std::min(data->size(), data->find('\x1a')));
    std::vector<std::string> lines;
    for (std::size_t pos = 0; pos < data->size();) lines.emplace_back(next_line(*data, pos));
    return lines;
}

std::string copy_file(std::string_view from_dos, std::string_view to_dos) {
    // The source is wholly in memory before the target is touched.
    auto data = read_whole_file(from_dos);
    if (!data) return "cannot read " + std::string(from_dos);
    return replace_file_whole(host_path(to_dos), *data, std::string(to_dos));
}

// The assignment runs close() on this new object first, which reads fd_, map_ and borrowed_; these
// need their initial values from the class.
RecordFile::RecordFile(RecordFile&& other) noexcept { *this = std::move(other); }

RecordFile& RecordFile::operator=(RecordFile&& other) noexcept {
    if (this != &other) {
        close();
        fd_ = other.fd_;
        record_length_ = other.record_length_;
        read_only_ = other.read_only_;
        name_ = std::move(other.name_);
        error_ = std::move(other.error_);
        length_ = other.length_;
        records_per_block_ = other.records_per_block_;
        cache_ = std::move(other.cache_);
        last_block_ = other.last_block_;
        // last_block_ points into the cache's storage, which moved along with the vector, so it
        // stays valid here and must be forgotten there.
        other.last_block_ = nullptr;
        map_ = other.map_;
        mapped_length_ = other.mapped_length_;
        borrowed_ = other.borrowed_;
        other.borrowed_ = false;
        other.map_ = nullptr;
        other.mapped_length_ = 0;
        // Without this the destructor of other would close the descriptor now held here.
        other.fd_ = -1;
        other.length_ = 0;
    }
    return *this;
}

RecordFile::~RecordFile() { close(); }

bool RecordFile::open(std::string_view dos_name, int record_length) {
    close();
    name_ = std::string(dos_name);
    // At least 1, since lengths and block sizes are divided by it.
    record_length_ = std::max(1, record_length);
    error_.clear();
    read_only_ = false;
    const std::string path = host_path(dos_name);
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // A file that may not be written is opened again for reading; write() then refuses by
    // read_only_. Other errors are reported as they are.
    if (fd_ < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
        fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        read_only_ = fd_ >= 0;
    }
    if (fd_ < 0) {
        error_ = error_text(errno);
        return false;
    }
    struct stat st {};
    if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
        error_ = "not a file";
        ::close(fd_);
        fd_ = -1;
        return false;
    }
    length_ = static_cast<long long>(st.st_size);
    // A block holds whole records, so no record straddles two blocks; a record longer than the
    // target gets a block of its own.
    records_per_block_ = std::max(1, kBlockTargetBytes / record_length_);
    map_ = map_file(fd_, static_cast<std::size_t>(length_));
    // When mapping fails the length is 0, and every read then goes through the block cache.
    mapped_length_ = map_ ? static_cast<std::size_t>(length_) : 0;
    return true;
}

// The bytes are not copied: they must outlive this object's use of them, up to close() or the next
// open. borrowed_ keeps close() from unmapping them.
void RecordFile::open_buffer(std::string_view name, std::string_view bytes, int record_length) {
    close();
    name_ = std::string(name);
    record_length_ = std::max(1, record_length);
    error_.clear();
    read_only_ = true;
    borrowed_ = true;
    length_ = static_cast<long long>(bytes.size());
    records_per_block_ = std::max(1, kBlockTargetBytes / record_length_);
    map_ = bytes.data();
    mapped_length_ = bytes.size();
}

// Can be called again on a closed file. last_block_ is cleared with the cache it points into,
// while name_ and error_ stay, so a message can still be read afterwards.
void RecordFile::close() {
    if (!borrowed_) unmap_file(map_, mapped_length_);
    borrowed_ = false;
    map_ = nullptr;
    mapped_length_ = 0;
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    length_ = 0;
    last_block_ = nullptr;
    cache_.clear();
}

int RecordFile::record_count() const {
    // Rounds to the nearest, halves to even: with records of 128 bytes, 300 bytes count as 2
    // records and 340 as 3, the third cut short. record_ptr gives null for such a record.
    return static_cast<int>(std::nearbyint(static_cast<double>(length_) / record_length_));
}

// Records count from 1. With 32 to a block, record 70 lies in block 2 at place 5 (69 - 64). The
// pointer holds until the block's slot is loaded with another block or the file is closed.
char* RecordFile::cached(int n) const {
    const long long number = (n - 1) / records_per_block_;
    const auto at = static_cast<std::size_t>((n - 1) - number * records_per_block_) * static_cast<std::size_t>(record_length_);
    if (!last_block_ || last_block_->number != number) last_block_ = &load_block(number);
    last_block_->last_use = ++uses_;
    return last_block_->bytes.get() + at;
}

RecordFile::CachedBlock& RecordFile::load_block(long long number) const {
    if (cache_.empty()) cache_.resize(kCacheSets * kCacheWays);
    // A block may lie in one set alone, chosen by its number; within the set the slot with the
    // smallest last_use gives way.
    CachedBlock* set = &cache_[static_cast<std::size_t>(number % kCacheSets) * kCacheWays];
    CachedBlock* oldest = set;
    for (CachedBlock* way = set; way < set + kCacheWays; ++way) {
        if (way->number == number) return *way;
        if (way->last_use < oldest->last_use) oldest = way;
    }
    CachedBlock& block = *oldest;
    const long long block_bytes = static_cast<long long>(records_per_block_) * record_length_;
    // Allocated once per slot and reused: the block size does not change while the file is open,
    // and close() drops the buffers.
    if (!block.bytes) block.bytes = std::make_unique_for_overwrite<char[]>(static_cast<std::size_t>(block_bytes));
    block.number = number;
    // A short read (the file shrank meanwhile, or a read error) leaves blanks.
    const long long start = number * block_bytes;
    // With blocks of 4096 bytes and a file of 9000, block 2 starts at 8192 and 808 bytes are
    // wanted; a block wholly past the end wants 0.
    const auto wanted = static_cast<std::size_t>(std::max(0LL, std::min(block_bytes, length_ - start)));
    std::size_t done = 0;
    while (fd_ >= 0 && done < wanted) {
        const ssize_t got =
            ::pread(fd_, block.bytes.get() + done, wanted - done, static_cast<off_t>(start + static_cast<long long>(done)));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        done += static_cast<std::size_t>(got);
    }
    std::fill(block.bytes.get() + done, block.bytes.get() + block_bytes, ' ');
    return block;
}

const char* RecordFile::record_ptr(int n) const {
    // A record must lie wholly within the file to have a pointer; callers have to expect null.
    if (n < 1) return nullptr;
    const long long start = static_cast<long long>(n - 1) * record_length_;
    if (start + record_length_ > length_) return nullptr;
    if (start + record_length_ <= static_cast<long long>(mapped_length_)) return map_ + start;
    return cached(n);
}

std::string RecordFile::read(int n) const {
    std::string record(static_cast<std::size_t>(record_length_), ' ');
    if (n < 1) return record;
    const long long start = static_cast<long long>(n - 1) * record_length_;
    if (start >= length_) return record;
    // A record cut short by the end of the file reads as blanks past the end.
    if (start < static_cast<long long>(mapped_length_)) {
        const auto kept = static_cast<std::size_t>(std::min<long long>(record_length_, static_cast<long long>(mapped_length_) - start));
        std::copy_n(map_ + start, kept, record.begin());
        return record;
    }
    std::copy_n(cached(n), record_length_, record.begin());
    return record;
}

bool RecordFile::write(int n, std::string_view bytes) {
    // The size must match exactly; short records are not padded. A borrowed buffer has no
    // descriptor but passes here, so that it gets the read-only message below.
    if ((fd_ < 0 && !borrowed_) || n < 1 || static_cast<int>(bytes.size()) != record_length_) {
        error_ = "bad record write";
        return false;
    }
    if (read_only_) {
        error_ = "the file " + name_ + " is read-only";
        return false;
    }
    if (injected_write_failure()) {
        error_ = "disk full writing " + name_;
        return false;
    }
    const long long start = static_cast<long long>(n - 1) * record_length_;
    // Read before the write, as the mapping shows the new bytes afterwards.
    const std::string old = start < length_ ? read(n) : std::string();
    const ssize_t put = ::pwrite(fd_, bytes.data(), bytes.size(), static_cast<off_t>(start));
    if (put != static_cast<ssize_t>(bytes.size())) {
        // Kept now because the pwrite that restores the record may change errno. A short write
        // sets no errno, hence the fixed "disk full" text.
        const int err = errno;
        if (put > 0 && !old.empty()) {
            // Put back what was there so the record is never left half written.
            const auto kept = static_cast<std::size_t>(std::min<long long>(record_length_, length_ - start));
            (void)!::pwrite(fd_, old.data(), kept, static_cast<off_t>(start));
        }
        error_ = (put < 0 ? error_text(err) : std::string("disk full")) + " writing " + name_;
        return false;
    }
    // Raised before cached(n) is called: load_block reads no further than length_, so a new last
    // record would otherwise load as blanks.
    length_ = std::max(length_, start + record_length_);
    // The mapping shows the bytes written, unless their page was replaced by blanks after
    // the file was shortened: then the file is mapped anew. The cache holds what lies past it.
    if (start + record_length_ > static_cast<long long>(mapped_length_)) {
        // The block may have been loaded before this write, so its copy is brought up to date too.
        std::copy(bytes.begin(), bytes.end(), cached(n));
    } else if (std::memcmp(map_ + start, bytes.data(), bytes.size()) != 0) {
        // Pointers that record_ptr gave into the old mapping end here.
        unmap_file(map_, mapped_length_);
        map_ = map_file(fd_, static_cast<std::size_t>(length_));
        mapped_length_ = map_ ? static_cast<std::size_t>(length_) : 0;
        if (!map_) std::copy(bytes.begin(), bytes.end(), cached(n));
    }
    return true;
}

}  // namespace velmora
