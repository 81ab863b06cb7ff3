// The block writer of the work files and the sort: bytes cut into 64 KiB blocks from the
// start of the file, each block one write for the file faults, the first failure kept.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "common/platform/byte_sink.h"
#include "common/platform/dos_files.h"
#include "tests/support/rig.h"

namespace velmora::test {
namespace {

constexpr std::size_t kBlock = 64 * 1024;

// The bytes 0, 1, 2, ... of a length: a block out of place shows in the file.
std::string counting_bytes(std::size_t length) {
    std::string bytes(length, '\0');
    for (std::size_t i = 0; i < length; ++i) bytes[i] = static_cast<char>(i % 251);
    return bytes;
}

struct Written {
    int error;
    std::string file;
    int writes;
};

// Puts the pieces in turn into a new file under the faults given.
Written write_pieces(const std::vector<std::size_t>& pieces, FileFaults faults = {}) {
    ScratchDir dir;
    const std::string path = dir.file("OUT");
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    EXPECT_GE(fd, 0);
    std::size_t total = 0;
    for (std::size_t p : pieces) total += p;
    const std::string all = counting_bytes(total);
    file_faults() = faults;
    BlockWriter writer(fd);
    std::size_t at = 0;
    for (std::size_t p : pieces) {
        writer.put(std::string_view(all).substr(at, p));
        at += p;
    }
    Written w{writer.finish(), {}, file_faults().writes_seen};
    file_faults() = FileFaults{};
    ::close(fd);
    w.file = read_file(path);
    return w;
}

TEST(BlockWriter, EachWholeBlockAndTheLastPartOneAreOneWriteEach) {
    // Legend: the pieces put, the writes counted.
    const struct {
        std::vector<std::size_t> pieces;
        int writes;
    } cases[] = {
        {{}, 0},
        {{0}, 0},
        {{1}, 1},
        {{kBlock - 1}, 1},
        {{kBlock}, 1},
        {{kBlock + 1}, 2},
        {{3 * kBlock}, 3},
        {{3 * kBlock + 7}, 4},
        {{kBlock - 10, 20}, 2},                  // a piece across the end of a block
        {{10, kBlock, kBlock}, 3},               // long pieces after a short one
        {std::vector<std::size_t>(4000, 62), 4}, // many records: 248000 bytes
    };
    for (const auto& c : cases) {
        std::size_t total = 0;
        for (std::size_t p : c.pieces) total += p;
        const Written w = write_pieces(c.pieces);
        EXPECT_EQ(w.error, 0) << total;
        EXPECT_EQ(w.writes, c.writes) << total << " bytes in " << c.pieces.size() << " pieces";
        EXPECT_EQ(w.file, counting_bytes(total)) << total;
    }
}

TEST(BlockWriter, AFailedBlockIsAFullDiskAndNothingIsWrittenAfterIt) {
    // Legend: the write that fails, the blocks that reached the file, the writes counted.
    const struct {
        int fail_write;
        std::size_t blocks_written;
        int writes;
    } cases[] = {
        {1, 0, 1},
        {2, 1, 2},
        {3, 2, 3},  // the last, short block
        {4, 2, 3},  // past the last write: nothing fails
    };
    for (const auto& c : cases) {
        const Written w = write_pieces({2 * kBlock + 100}, FileFaults{.fail_write_number = c.fail_write});
        EXPECT_EQ(w.error, c.fail_write <= 3 ? ENOSPC : 0) << c.fail_write;
        EXPECT_EQ(w.writes, c.writes) << c.fail_write;
        const std::size_t length = c.fail_write <= 3 ? c.blocks_written * kBlock : 2 * kBlock + 100;
        EXPECT_EQ(w.file, counting_bytes(length)) << c.fail_write;
    }
}

}  // namespace
}  // namespace velmora::test
