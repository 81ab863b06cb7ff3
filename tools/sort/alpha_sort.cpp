// Sorting the alphabetical work files: reading the lines, the stable sort with its byte
// order, the choice between ALPHA1.DTA and the split files, and the safe write of ALPHA2.DTA.
#include "tools/sort/alpha_sort.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>

#include "common/options/options.h"
#include "common/platform/dos_files.h"
#include "common/platform/mapped_files.h"
#include "common/platform/whole_file.h"

namespace velmora {
namespace {

// Each byte's weight in the order: a-z weigh as A-Z, all others their own value.
constexpr std::array<unsigned char, 256> kWeights = [] {
    std::array<unsigned char, 256> w{};
    for (int c = 0; c < 256; ++c) w[static_cast<std::size_t>(c)] = static_cast<unsigned char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    return w;
}();

// Eight bytes weighed at once: in each byte a-z loses the bit 0x20, found by adding to the low
// seven bits what carries into the top bit from 'a' on and from past 'z' on.
std::uint64_t weighed(std::uint64_t word) {
    constexpr std::uint64_t kOnes = 0x0101010101010101, kTops = 0x8080808080808080;
    const std::uint64_t low = word & ~kTops;
    const std::uint64_t from_a = low + (0x80 - 'a') * kOnes, past_z = low + (0x80 - 'z' - 1) * kOnes;
    return word ^ ((from_a & ~past_z & ~word & kTops) >> 2);
}

// A source file's bytes, mapped rather than copied (a file of 32767 lines is 1.9 MB); a page
// that another program cuts off meanwhile reads as blanks. Read whole where it cannot be
// mapped (an empty file, a pipe).
class SourceBytes {
public:
    SourceBytes() = default;
    SourceBytes(const SourceBytes&) = delete;
    SourceBytes& operator=(const SourceBytes&) = delete;
    ~SourceBytes() {
        if (mapped_) unmap_file(mapped_, length_);
    }

    // False when the file cannot be read.
    bool load(const std::string& host) {
        const int fd = ::open(host.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return false;
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
            length_ = static_cast<std::size_t>(st.st_size);
            mapped_ = map_file(fd, length_);
        }
        const bool ok = mapped_ || read_all(fd);
        ::close(fd);
        return ok;
    }
    std::string_view view() const { return mapped_ ? std::string_view(mapped_, length_) : std::string_view(copy_); }

private:
    bool read_all(int fd) {
        char block[65536];
        for (;;) {
            const ssize_t got = ::read(fd, block, sizeof block);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) return false;
            if (got == 0) return true;
            copy_.append(block, static_cast<std::size_t>(got));
        }
    }

    const char* mapped_ = nullptr;
    std::size_t length_ = 0;
    std::string copy_;
};

constexpr int kFirstSplitFile = 3, kLastSplitFile = 7;

std::string work_file(const std::string& data_dir, const std::string& name) { return host_path(data_dir + name); }

std::string split_file_name(int k) { return "ALPHA" + std::to_string(k) + ".DTA"; }

std::optional<timespec> modified_at(const std::string& host) {
    struct stat st {};
    if (::stat(host.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return st.st_mtim;
}

bool newer(const timespec& a, const timespec& b) {
    return a.tv_sec > b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec > b.tv_nsec);
}

// The files to sort, in join order: the split files when every one of them was written
// after ALPHA1.DTA (the last preparation split it), otherwise ALPHA1.DTA.
std::vector<std::string> source_files(const std::string& data_dir, std::string& error) {
    const std::string alpha1 = work_file(data_dir, "ALPHA1.DTA");
    const std::optional<timespec> alpha1_time = modified_at(alpha1);
    std::vector<std::string> split;
    bool all_newer = true;
    for (int k = kFirstSplitFile; k <= kLastSplitFile; ++k) {
        split.push_back(work_file(data_dir, split_file_name(k)));
        const std::optional<timespec> t = modified_at(split.back());
        all_newer = all_newer && t && (!alpha1_time || newer(*t, *alpha1_time));
    }
    if (all_newer) return split;
    if (alpha1_time) return {alpha1};
    error = "there is no ALPHA1.DTA in " + (data_dir.empty() ? std::string("the current directory") : data_dir) +
            "; prepare it first with N, option 2, in velmorap";
    return {};
}

std::string error_text(int err) { return std::strerror(err); }

// Gathers bytes into blocks written to a file; keeps the first error.
class BlockWriter {
public:
    explicit BlockWriter(int fd) : fd_(fd) { block_.reserve(kBlockBytes); }
    void put(std::string_view bytes) {
        if (block_.size() + bytes.size() > kBlockBytes) flush();
        if (bytes.size() >= kBlockBytes) write_all(bytes);
        else block_.append(bytes);
    }
    int finish() {
        flush();
        return error_;
    }

private:
    static constexpr std::size_t kBlockBytes = 1 << 16;

    void flush() {
        write_all(block_);
        block_.clear();
    }
    void write_all(std::string_view bytes) {
        if (error_ == 0) error_ = write_all_to(fd_, bytes);
    }

    int fd_;
    int error_ = 0;
    std::string block_;
};

// Writes target whole through fill (see replace_file_whole), so it is never left half written.
std::string write_replacing(const std::string& target, const std::function<void(BlockWriter&)>& fill) {
    return replace_file_whole(target, [&](int fd) {
        BlockWriter writer(fd);
        fill(writer);
        const int err = writer.finish();
        return err == 0 ? std::string() : "cannot write " + target + ": " + error_text(err);
    });
}

}  // namespace

bool alpha_line_before(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    std::size_t i = 0;
    // Eight bytes at a time: equal bytes are equal in the order too; otherwise both words
    // are weighed, and read with their first byte highest they compare as the lines do.
    for (; i + 8 <= n; i += 8) {
        std::uint64_t wa, wb;
        std::memcpy(&wa, a.data() + i, 8);
        std::memcpy(&wb, b.data() + i, 8);
        if (wa == wb) continue;
        wa = __builtin_bswap64(weighed(wa));
        wb = __builtin_bswap64(weighed(wb));
        if (wa != wb) return wa < wb;
    }
    for (; i < n; ++i) {
        const unsigned char ca = kWeights[static_cast<unsigned char>(a[i])];
        const unsigned char cb = kWeights[static_cast<unsigned char>(b[i])];
        if (ca != cb) return ca < cb;
    }
    return a.size() < b.size();
}

std::vector<std::string_view> text_lines(std::string_view bytes) {
    std::vector<std::string_view> lines;
    lines.reserve(bytes.size() / 59 + 1);  // work records are 59 bytes
    const std::size_t end = std::min(bytes.find('\x1A'), bytes.size());
    std::size_t start = 0;
    while (start < end) {
        std::size_t stop = start;
        while (stop < end && bytes[stop] != '\r' && bytes[stop] != '\n') ++stop;
        lines.push_back(bytes.substr(start, stop - start));
        if (stop < end && bytes[stop] == '\r' && stop + 1 < end && bytes[stop + 1] == '\n') ++stop;
        start = stop + 1;
    }
    return lines;
}

namespace {

// A line's place in the sort: its first 16 bytes weighed, first byte highest (zeros after a
// shorter line, which is how a line that is the start of another comes first), and its
// number in the file, which keeps equal lines in file order.
struct SortEntry {
    std::uint64_t head = 0, next = 0;
    std::uint32_t line = 0;
};

std::uint64_t weighed_key(std::string_view bytes) {
    char word[8] = {};
    // An empty view may carry no data pointer at all.
    if (!bytes.empty()) std::memcpy(word, bytes.data(), std::min<std::size_t>(bytes.size(), 8));
    std::uint64_t w;
    std::memcpy(&w, word, 8);
    return __builtin_bswap64(weighed(w));
}

std::vector<SortEntry> sorted_entries(const std::vector<std::string_view>& lines) {
    std::vector<SortEntry> entries(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        entries[i] = {weighed_key(line), weighed_key(line.size() > 8 ? line.substr(8) : std::string_view()),
                      static_cast<std::uint32_t>(i)};
    }
    std::sort(entries.begin(), entries.end(), [&](const SortEntry& a, const SortEntry& b) {
        if (a.head != b.head) return a.head < b.head;
        if (a.next != b.next) return a.next < b.next;
        const std::string_view la = lines[a.line], lb = lines[b.line];
        if (alpha_line_before(la, lb)) return true;
        if (alpha_line_before(lb, la)) return false;
        return a.line < b.line;
    });
    return entries;
}

}  // namespace

std::string sorted_text(const std::vector<std::string_view>& lines) {
    std::string text;
    for (const SortEntry& e : sorted_entries(lines)) text.append(lines[e.line]).append("\r\n");
    return text;
}

AlphaSortResult sort_alpha_files(const std::string& data_dir) {
    AlphaSortResult result;
    result.sources = source_files(data_dir, result.error);
    if (!result.error.empty()) return result;
    // Each source is sorted on its own and the results joined, as the split files were meant
    // to be; their initials do not overlap, so this is the order of one sort of them all.
    std::vector<std::unique_ptr<SourceBytes>> contents;
    for (const std::string& source : result.sources) {
        contents.push_back(std::make_unique<SourceBytes>());
        if (!contents.back()->load(source)) {
            result.error = "cannot read " + source;
            return result;
        }
    }
    std::vector<std::vector<std::string_view>> lines;
    for (const auto& bytes : contents) {
        lines.push_back(text_lines(bytes->view()));
        result.lines += static_cast<long>(lines.back().size());
    }
    result.target = work_file(data_dir, "ALPHA2.DTA");
    result.error = write_replacing(result.target, [&](BlockWriter& out) {
        for (const auto& source_lines : lines)
            for (const SortEntry& e : sorted_entries(source_lines)) {
                out.put(source_lines[e.line]);
                out.put("\r\n");
            }
    });
    return result;
}

std::string options_data_dir(std::string& error) {
    const std::optional<std::string> bytes = read_whole_file(kOptionsFileName);
    if (!bytes) return {};
    if (bytes->size() != static_cast<std::size_t>(kOptionsFileSize)) {
        error = std::string(kOptionsFileName) + " is damaged (" + std::to_string(bytes->size()) + " bytes, not " +
                std::to_string(kOptionsFileSize) + "); name the data directory on the command line";
        return {};
    }
    return parse_options_bytes(*bytes).data_path;
}

}  // namespace velmora
