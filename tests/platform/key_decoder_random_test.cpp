// The key decoder's guarantees on a few thousand seeded random inputs, so that every build
// keeps what the fuzz target checks (tools/fuzz/decoder_invariants.h) without clang. The
// bytes lean towards what escape sequences are made of.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "tools/fuzz/decoder_invariants.h"

namespace velmora {
namespace {

// Bytes of terminal sequences, drawn more often than the rest.
constexpr std::uint8_t kSequenceBytes[] = {0x1b, '[', 'O', '~', ';', ':', '1', '2', '5', '9', '0', 'A',
                                           'P', 'Z', 'u', 'a', '^', '$', '@', 0xC3, 0xA9, 0xE2, 0x94, kTimeoutMark};

std::vector<std::uint8_t> random_input(std::mt19937& random) {
    std::uniform_int_distribution<int> length(0, 48), any_byte(0, 255), pick(0, std::size(kSequenceBytes) - 1),
        coin(0, 2);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(length(random)));
    for (std::uint8_t& b : bytes)
        b = coin(random) == 0 ? static_cast<std::uint8_t>(any_byte(random)) : kSequenceBytes[pick(random)];
    return bytes;
}

TEST(KeyDecoder, KeepsItsGuaranteesOnRandomInput) {
    std::mt19937 random(20240611);
    for (int run = 0; run < 5000; ++run) {
        const std::vector<std::uint8_t> bytes = random_input(random);
        const std::string broken = check_decoder_run(bytes.data(), bytes.size());
        ASSERT_EQ(broken, "") << "run " << run << ", bytes " << ::testing::PrintToString(bytes);
    }
}

}  // namespace
}  // namespace velmora
