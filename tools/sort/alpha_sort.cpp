// Sorting the alphabetical work files: reading their records, the stable sort in the order of
// the fold table, the choice between ALPHA1.DTA and the split files (merged into one list),
// and the safe write of ALPHA2.DTA.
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
#include "common/platform/byte_sink.h"
#include "common/platform/dos_files.h"
#include "common/platform/mapped_files.h"
#include "common/platform/whole_file.h"
#include "common/text/letter_fold.h"

namespace velmora {
namespace {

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
        const bool ok = mapped_ || read_all_from(fd, copy_) == 0;
        ::close(fd);
        return ok;
    }
    std::string_view view() const { return mapped_ ? std::string_view(mapped_, length_) : std::string_view(copy_); }

private:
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

// Writes target whole through fill (see replace_file_whole), so it is never left half
// written; not synced, as the sorted file is made again from ALPHA1.DTA at any time.
std::string write_replacing(const std::string& target, const std::function<void(BlockWriter&)>& fill) {
    return replace_file_whole(
        target,
        [&](int fd) {
            BlockWriter writer(fd);
            fill(writer);
            const int err = writer.finish();
            return err == 0 ? std::string() : "cannot write " + target + ": " + error_text(err);
        },
        {}, FileSync::Unsynced);
}

}  // namespace

std::vector<std::string_view> work_file_lines(std::string_view bytes, std::string& error) {
    constexpr auto kRecord = static_cast<std::size_t>(kWorkRecordLength);
    // A copy through DOS may end the file with one Ctrl-Z; any other byte 26 is data.
    if (!bytes.empty() && bytes.back() == '\x1A') bytes.remove_suffix(1);
    if (bytes.size() % kRecord != 0) {
        error = "is cut short: " + std::to_string(bytes.size()) + " bytes are not whole records of " +
                std::to_string(kRecord) + " bytes";
        return {};
    }
    std::vector<std::string_view> lines;
    lines.reserve(bytes.size() / kRecord);
    for (std::size_t at = 0; at < bytes.size(); at += kRecord) {
        const std::string_view record = bytes.substr(at, kRecord);
        if (!record.ends_with("\r\n")) {
            error = "is damaged: record " + std::to_string(at / kRecord + 1) + " does not end in CR LF";
            return {};
        }
        lines.push_back(record.substr(0, kRecord - 2));
    }
    return lines;
}

namespace {

// The sort deals the lines out by their folded byte at one depth after another, the lines
// of each pile in the order they came (a most-significant-byte radix sort, which needs no
// comparison and so no fold of a whole line per comparison); a pile of this many lines or
// fewer is put in order by insertion instead.
constexpr std::size_t kFewLines = 16;

// The weight of a line's byte at depth in the order: 0 past its end (a line that is the
// start of another comes first), else its folded code + 1.
constexpr std::size_t kWeights = 257;
unsigned weight_at(std::string_view line, std::size_t depth) {
    return depth < line.size() ? kLetterFold[static_cast<unsigned char>(line[depth])] + 1u : 0u;
}

// True when line a sorts before line b, for lines equal in the order before depth.
bool before_from(std::string_view a, std::string_view b, std::size_t depth) {
    const std::size_t n = std::min(a.size(), b.size());
    std::size_t i = depth;
    // Bytes that are the same are the same folded: skipped eight at a time.
    while (i + 8 <= n && std::memcmp(a.data() + i, b.data() + i, 8) == 0) i += 8;
    for (; i < n; ++i) {
        const unsigned char ca = kLetterFold[static_cast<unsigned char>(a[i])];
        const unsigned char cb = kLetterFold[static_cast<unsigned char>(b[i])];
        if (ca != cb) return ca < cb;
    }
    return a.size() < b.size();
}

// Lines [from, to) of order, equal in the order before depth.
struct Pile {
    std::uint32_t from, to;
    std::size_t depth;
};

// Puts a few lines in order by insertion, which keeps equal lines in their order.
void insert_in_order(const std::vector<std::string_view>& lines, std::uint32_t* first, std::uint32_t* last,
                     std::size_t depth) {
    if (last - first < 2) return;  // also an empty list, whose pointers may be null
    for (std::uint32_t* at = first + 1; at < last; ++at) {
        const std::uint32_t line = *at;
        std::uint32_t* to = at;
        while (to > first && before_from(lines[line], lines[*(to - 1)], depth)) {
            *to = *(to - 1);
            --to;
        }
        *to = line;
    }
}

// The lines in the order of the fold table; equal lines keep their order.
std::vector<std::uint32_t> sorted_order(const std::vector<std::string_view>& lines) {
    const auto n = static_cast<std::uint32_t>(lines.size());
    std::vector<std::uint32_t> order(n), dealt(n);
    for (std::uint32_t i = 0; i < n; ++i) order[i] = i;
    std::vector<Pile> piles{{0, n, 0}};
    std::array<std::uint32_t, kWeights> ends{};
    while (!piles.empty()) {
        const Pile pile = piles.back();
        piles.pop_back();
        if (pile.to - pile.from <= kFewLines) {
            insert_in_order(lines, order.data() + pile.from, order.data() + pile.to, pile.depth);
            continue;
        }
        ends.fill(0);
        unsigned low = kWeights - 1, high = 0;
        for (std::uint32_t i = pile.from; i < pile.to; ++i) {
            const unsigned w = weight_at(lines[order[i]], pile.depth);
            ++ends[w];
            low = std::min(low, w);
            high = std::max(high, w);
        }
        if (low == high) {
            // One pile: dealt again by the next byte, unless all lines ended here (equal).
            if (low != 0) piles.push_back({pile.from, pile.to, pile.depth + 1});
            continue;
        }
        std::uint32_t at = pile.from;
        for (unsigned w = low; w <= high; ++w) {
            const std::uint32_t count = ends[w];
            ends[w] = at;
            at += count;
        }
        for (std::uint32_t i = pile.from; i < pile.to; ++i)
            dealt[ends[weight_at(lines[order[i]], pile.depth)]++] = order[i];
        std::copy(dealt.begin() + pile.from, dealt.begin() + pile.to, order.begin() + pile.from);
        // Lines that ended at this depth are equal and stay as dealt; the others go on.
        std::uint32_t from = pile.from;
        for (unsigned w = low; w <= high; ++w) {
            if (w != 0 && ends[w] - from > 1) piles.push_back({from, ends[w], pile.depth + 1});
            from = ends[w];
        }
    }
    return order;
}

}  // namespace

bool alpha_line_before(std::string_view a, std::string_view b) { return before_from(a, b, 0); }

std::string sorted_text(const std::vector<std::string_view>& lines) {
    std::string text;
    for (const std::uint32_t i : sorted_order(lines)) text.append(lines[i]).append("\r\n");
    return text;
}

AlphaSortResult sort_alpha_files(const std::string& data_dir) {
    AlphaSortResult result;
    result.sources = source_files(data_dir, result.error);
    if (!result.error.empty()) return result;
    std::vector<std::unique_ptr<SourceBytes>> contents;
    for (const std::string& source : result.sources) {
        contents.push_back(std::make_unique<SourceBytes>());
        if (!contents.back()->load(source)) {
            result.error = "cannot read " + source;
            return result;
        }
    }
    // The split files are merged into one list: lines of one file and lines of the next
    // compare as any two lines do (É goes to ALPHA7.DTA but sorts with E).
    std::vector<std::string_view> lines;
    for (std::size_t k = 0; k < contents.size(); ++k) {
        std::string why;
        std::vector<std::string_view> file_lines = work_file_lines(contents[k]->view(), why);
        if (!why.empty()) {
            result.error = result.sources[k] + " " + why + "; prepare it again with N, option 2, in velmorap";
            return result;
        }
        // The first file's lines are taken over, not copied: a copy of 32767 views is half a
        // megabyte of fresh pages.
        if (lines.empty()) lines = std::move(file_lines);
        else lines.insert(lines.end(), file_lines.begin(), file_lines.end());
    }
    result.lines = static_cast<long>(lines.size());
    result.target = work_file(data_dir, "ALPHA2.DTA");
    result.error = write_replacing(result.target, [&](BlockWriter& out) {
        for (const std::uint32_t i : sorted_order(lines)) {
            out.put(lines[i]);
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
