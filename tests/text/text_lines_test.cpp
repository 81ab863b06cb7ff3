// Where a line of text ends: CR, LF or CR LF, the same for DOS text files (bytes) and for
// decoded GEDCOM text (code points).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/text/text_lines.h"

namespace velmora {
namespace {

template <typename Text>
std::vector<std::basic_string<typename Text::value_type>> all_lines(const Text& text) {
    std::vector<std::basic_string<typename Text::value_type>> lines;
    for (std::size_t pos = 0; pos < text.size();) lines.emplace_back(next_line(text, pos));
    return lines;
}

struct LineCase {
    std::string text;
    std::vector<std::string> lines;
};

const LineCase kLineCases[] = {
    {"", {}},
    {"one", {"one"}},
    {"one\r\n", {"one"}},
    {"one\n", {"one"}},
    {"one\r", {"one"}},
    {"one\r\ntwo", {"one", "two"}},
    {"one\ntwo\rthree\r\nfour", {"one", "two", "three", "four"}},
    {"\r\n", {""}},
    {"\r\n\r\n", {"", ""}},
    {"\n\r", {"", ""}},         // LF CR is two line ends, not one
    {"\r\r\n", {"", ""}},       // a CR alone, then CR LF
    {"a\n\nb", {"a", "", "b"}},
    {" x \r\n", {" x "}},       // blanks stay
    {"a\x1a" "b", {"a\x1a" "b"}},  // the end-of-file mark is the readers' business
};

TEST(TextLines, LinesEndAtCrLfOrCrLfAndTheLastNeedsNoEnd) {
    for (const LineCase& c : kLineCases) EXPECT_EQ(all_lines(c.text), c.lines) << testing::PrintToString(c.text);
}

TEST(TextLines, DecodedTextSplitsByTheSameRule) {
    for (const LineCase& c : kLineCases) {
        const std::u32string text(c.text.begin(), c.text.end());
        std::vector<std::u32string> expected;
        for (const std::string& line : c.lines) expected.emplace_back(line.begin(), line.end());
        EXPECT_EQ(all_lines(text), expected) << testing::PrintToString(c.text);
    }
}

TEST(TextLines, PositionMovesPastTheLineEnd) {
    const std::string text = "ab\r\ncd\ref";
    std::size_t pos = 0;
    EXPECT_EQ(next_line(text, pos), "ab");
    EXPECT_EQ(pos, 4u);
    EXPECT_EQ(next_line(text, pos), "cd");
    EXPECT_EQ(pos, 7u);
    EXPECT_EQ(next_line(text, pos), "ef");
    EXPECT_EQ(pos, 9u);
}

}  // namespace
}  // namespace velmora
