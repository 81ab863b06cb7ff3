// The line diff of expect_bytes: the messages of failing comparisons, written out in full,
// and the failure reported at the caller's line with the text streamed into it.
#include "tests/support/byte_diff.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace velmora::test {
namespace {

// Keeps only the message, so a test can compare it as one whole string; literals passed to
// bytes_match alone convert to std::string.
std::string diff(const std::string& actual, const std::string& expected) {
    return bytes_match(actual, expected).message();
}
std::string diff(const std::vector<std::string>& actual, const std::vector<std::string>& expected) {
    return bytes_match(actual, expected).message();
}

TEST(ByteDiff, EqualBytesPass) {
    EXPECT_TRUE(bytes_match("\x12Head\r\n\f", "\x12Head\r\n\f"));
    // The vector type is spelled out because a bare {"a", ""} could also build a std::string from
    // two pointers, which would make the overload ambiguous.
    EXPECT_TRUE(bytes_match(std::vector<std::string>{"a", ""}, std::vector<std::string>{"a", ""}));
}

TEST(ByteDiff, MarksTheFirstDifferingLineBetweenItsNeighbours) {
    // The first two lines take 7 and 4 bytes and "Born 190" matches for 8 more, hence offset 19
    // and column 9. The caret stands after 24 bytes of label, the opening quote and those 8 bytes.
    const std::string actual = "\x12Head\r\nAl\r\nBorn 1900\f\r\nEnd\r\n";
    const std::string expected = "\x12Head\r\nAl\r\nBorn 1901\f\r\nEnd\r\n";
    EXPECT_EQ(diff(actual, expected),
              "bytes differ from offset 19 (line 3, column 9): actual 28 bytes in 4 lines, expected 28 bytes in 4 lines\n"
              R"(       line 1:          "\x12Head\r\n")" "\n"
              R"(       line 2:          "Al\r\n")" "\n"
              R"(  ---> line 3 expected: "Born 1901\f\r\n")" "\n"
              R"(  ---> line 3 actual:   "Born 1900\f\r\n")" "\n"
              "                                 ^\n"
              R"(       line 4:          "End\r\n")" "\n");
}

TEST(ByteDiff, ShowsOnlyThreeLinesBeforeAndTwoOfEachSideAfter) {
    const std::string actual = "1\n2\n3\n4\n5\nsix\n7\n8\n9\n";
    const std::string expected = "1\n2\n3\n4\n5\n6\n7\nEIGHT\n9\n";
    EXPECT_EQ(diff(actual, expected),
              "bytes differ from offset 10 (line 6, column 1): actual 20 bytes in 9 lines, expected 22 bytes in 9 lines\n"
              R"(       line 3:          "3\n")" "\n"
              R"(       line 4:          "4\n")" "\n"
              R"(       line 5:          "5\n")" "\n"
              R"(  ---> line 6 expected: "6\n")" "\n"
              R"(  ---> line 6 actual:   "six\n")" "\n"
              "                         ^\n"
              R"(       line 7:          "7\n")" "\n"
              R"(       line 8 expected: "EIGHT\n")" "\n"
              R"(       line 8 actual:   "8\n")" "\n");
}

TEST(ByteDiff, LineEndsAndMissingLinesShow) {
    EXPECT_EQ(diff("A\nB\r\n", "A\r\nB\r\n"),
              "bytes differ from offset 1 (line 1, column 2): actual 5 bytes in 2 lines, expected 6 bytes in 2 lines\n"
              R"(  ---> line 1 expected: "A\r\n")" "\n"
              R"(  ---> line 1 actual:   "A\n")" "\n"
              "                          ^\n"
              R"(       line 2:          "B\r\n")" "\n");
    // The side that has run out counts as an empty line, so the column is 1 and the caret is
    // placed from the expected line alone.
    EXPECT_EQ(diff("a\nb\n", "a\nb\nc"),
              "bytes differ from offset 4 (line 3, column 1): actual 4 bytes in 2 lines, expected 5 bytes in 3 lines\n"
              R"(       line 1:          "a\n")" "\n"
              R"(       line 2:          "b\n")" "\n"
              R"(  ---> line 3 expected: "c")" "\n"
              "  ---> line 3 actual:   (none: the actual bytes end before)\n"
              "                         ^\n");
}

TEST(ByteDiff, LongLinesAreCutToAWindowAroundTheDifference) {
    // A short line, then 400 bytes without a line end differing at their byte 250: the window
    // starts 60 bytes before it and holds 200; the short line is shown whole.
    const std::string actual = "head\n" + std::string(250, '-') + "X" + std::string(149, '-');
    // The window covers bytes 190 to 389, leaving 10 after it. In the caret's indent, 24 is the
    // label, 19 the "(190 bytes before) " note, 1 the quote and 60 the lead. The dashes are not
    // counted as a run because only escaped bytes are.
    const std::string expected = "head\n" + std::string(250, '-') + "Y" + std::string(149, '-');
    EXPECT_EQ(diff(actual, expected),
              "bytes differ from offset 255 (line 2, column 251): actual 405 bytes in 2 lines, expected 405 bytes in 2 lines\n"
              R"(       line 1:          "head\n")" "\n"
              "  ---> line 2 expected: (190 bytes before) \"" + std::string(60, '-') + "Y" + std::string(139, '-') +
                  "\" (10 bytes after)\n"
              "  ---> line 2 actual:   (190 bytes before) \"" + std::string(60, '-') + "X" + std::string(139, '-') +
                  "\" (10 bytes after)\n" +
                  std::string(24 + 19 + 1 + 60, ' ') + "^\n");
}

TEST(ByteDiff, ControlBytesAreEscapedAndLongRunsCounted) {
    // The length 6 is given because the literal holds a NUL, at which the plain constructor would
    // stop. "\x1b" is split from "E" because E is a hex digit and would be read as part of the
    // escape.
    const std::string bytes = std::string("\x1b" "E\x0f\\\xb3\0", 6) + std::string(200, '\b') + "\r\n" +
                              std::string(7, '\t') + "\x7f" + std::string(8, ' ');
    // Seven tabs stay below the limit of eight and are written out; eight spaces reach it but are
    // printable, so they stay as they are.
    EXPECT_EQ(escaped_bytes(bytes), R"(\x1bE\x0f\\\xb3\0{200 x \b}\r\n\t\t\t\t\t\t\t\x7f        )");
}

TEST(ByteDiff, ListsOfFilesNameEveryDifferingFileAndDiffTheFirst) {
    const std::vector<std::string> actual{"same", "one", "two"}, expected{"same", "One", "Two"};
    EXPECT_EQ(diff(actual, expected),
              "files differ: 2, 3 of 3; file 2: bytes differ from offset 0 (line 1, column 1): actual 3 bytes in 1 "
              "line, expected 3 bytes in 1 line\n"
              R"(  ---> line 1 expected: "One")" "\n"
              R"(  ---> line 1 actual:   "one")" "\n"
              "                         ^\n");
    // Differing counts are reported before any file is compared, so no line diff follows.
    EXPECT_EQ(diff(std::vector<std::string>{"a"}, std::vector<std::string>{"a", "b"}),
              "actual has 1 file, expected 2");
}

TEST(ExpectBytes, FailsAtTheCallersLineWithTheStreamedText) {
    ::testing::TestPartResultArray results;
    // Declared outside the block because it is checked after the reporter is gone.
    int call_line = 0;
    {
        // While it lives, failures on this thread go into results instead of failing this test.
        // The block must end before the checks below, or their own failures would be captured too.
        const ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        // The call must stay on the very next line: its default source_location argument is taken
        // where the call is written.
        call_line = __LINE__ + 1;
        expect_bytes("AB\r\n", "AC\r\n") << "case " << 7;
        EXPECT_TRUE(static_cast<bool>(expect_bytes("same", "same")));
        EXPECT_FALSE(static_cast<bool>(expect_bytes("x", "y")));
    }
    // The "AB" and "x" comparisons each add one failure when their temporary is destroyed, and the
    // equal pair adds none. A failed EXPECT inside the block would raise the count as well. ASSERT
    // stops the test before an entry that does not exist is read.
    ASSERT_EQ(results.size(), 2);
    const ::testing::TestPartResult& first = results.GetTestPartResult(0);
    EXPECT_TRUE(first.nonfatally_failed());
    EXPECT_EQ(first.line_number(), call_line);
    EXPECT_TRUE(std::string(first.file_name()).ends_with("byte_diff_test.cpp")) << first.file_name();
    EXPECT_TRUE(std::string(first.message()).starts_with("Failed\nbytes differ from offset 1 (line 1, column 2)"))
        << first.message();
    // The diff already ends with a line end, so the streamed text follows the caret line without a
    // blank line between.
    EXPECT_TRUE(std::string(first.message()).ends_with("^\ncase 7")) << first.message();
}

TEST(ExpectBytes, IsANonFatalFailure) {
    // The macro wants exactly one non-fatal failure containing this text; the raw string matches
    // the escape as it is printed, not the ESC byte.
    EXPECT_NONFATAL_FAILURE(expect_bytes("\x1b" "E", "\x1b" "F"), R"(  ---> line 1 actual:   "\x1bE")");
}

}  // namespace
}  // namespace velmora::test
