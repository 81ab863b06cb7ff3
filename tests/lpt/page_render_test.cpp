// The virtual printer's PDF checked with poppler: the text layer (pdftotext), the exact
// character cells (word boxes), the paper of each page (pdfinfo) and the graphics dots at
// known pixels (pdftoppm).
#include "tools/lpt/page_render.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "tests/lpt/lpt_test_support.h"
#include "tests/support/rig.h"
#include "tools/lpt/pdf_printer.h"
#include "tools/lpt/printer_stream.h"

namespace velmora::test {
namespace {

using namespace std::string_literals;
using lpt::interpret_printer_stream;

constexpr double kLeftPt = 18;  // the print line starts a quarter inch in on letter paper

std::string render(const ScratchDir& dir, const std::string& stream, const std::string& name = "out.pdf") {
    const std::string pdf = dir.file(name);
    EXPECT_EQ(lpt::render_pdf(interpret_printer_stream(stream), pdf), "");
    return pdf;
}

const WordBox* find_word(const std::vector<WordBox>& words, const std::string& word) {
    for (const WordBox& w : words)
        if (w.word == word) return &w;
    return nullptr;
}

TEST(PageRender, TextLayerReadsEachLineAsPrinted) {
    ScratchDir dir;
    const std::string pdf = render(dir,
                                   "Name: \x1b" "EBrown\x1b" "F, Ann\r\n"
                                   "\x0f" "A compressed line\x12\r\n"
                                   "  John Smith\r  __________\r\n"
                                   "\xda\xc4\xc4\xbf Andr\x82 \x9a" "ber\r\n"s);
    const std::string text = pdf_text(pdf);
    EXPECT_NE(text.find("Name: Brown, Ann"), std::string::npos) << text;
    EXPECT_NE(text.find("A compressed line"), std::string::npos) << text;
    EXPECT_NE(text.find("John Smith"), std::string::npos) << text;
    EXPECT_EQ(text.find('_'), std::string::npos) << "the rule under the name is drawn, not text:\n" << text;
    EXPECT_NE(text.find("\u250c\u2500\u2500\u2510 Andr\u00e9 \u00dcber"), std::string::npos) << text;
}

TEST(PageRender, FontsHaveEveryCp437Glyph) { EXPECT_EQ(lpt::cp437_codes_without_glyph(), ""); }

TEST(PageRender, CharactersStandAtTheirExactCells) {
    ScratchDir dir;
    const std::string pdf = render(dir, "Name: \x1b" "EBrown\x1b" "F\r\n\x0f" "0123456789wide\x12\r\n     ____\rxxxxxrule"s);
    const std::vector<WordBox> words = pdf_words(pdf);
    const WordBox* brown = find_word(words, "Brown");
    ASSERT_NE(brown, nullptr);
    EXPECT_NEAR(brown->x_min, kLeftPt + 6 * 7.2, 0.05);
    EXPECT_NEAR(brown->x_max, kLeftPt + 11 * 7.2, 0.05);
    const WordBox* compressed = find_word(words, "0123456789wide");
    ASSERT_NE(compressed, nullptr);
    EXPECT_NEAR(compressed->x_max, kLeftPt + 14 * 72 / 17.16, 0.05);
    const WordBox* rule = find_word(words, "xxxxxrule");
    ASSERT_NE(rule, nullptr);
    EXPECT_NEAR(rule->x_max, kLeftPt + 9 * 7.2, 0.05);
    const WordBox* name = find_word(words, "Name:");
    ASSERT_NE(name, nullptr);
    EXPECT_NEAR(rule->y_min - name->y_min, 24, 0.05);  // two lines of 1/6 inch further down
}

TEST(PageRender, FormFeedsMakePagesAndWideLinesTheWideCarriage) {
    ScratchDir dir;
    const std::string wide_line = std::string(131, '_') + "|";
    const std::string pdf = render(dir, "one\fTwo\f" + wide_line + "\r\n\f\x0f" + wide_line + "\x12\r\n\f");
    EXPECT_EQ(pdf_page_sizes(pdf), "612 x 792\n612 x 792\n1071 x 792\n612 x 792\n");
    EXPECT_NE(pdf_text(pdf, "-f 2 -l 2").find("Two"), std::string::npos);
    EXPECT_EQ(pdf_text(pdf, "-f 2 -l 2").find("one"), std::string::npos);
}

TEST(PageRender, BitImageDotsAtKnownPixels) {
    ScratchDir dir;
    std::string columns(21, '\0');
    columns[0] = '\x80';   // top pin
    columns[10] = '\x01';  // bottom pin
    columns[20] = '\xff';  // all eight
    const std::string pdf = render(dir, "\x1bL\x15\x00"s + columns);
    const GreyImage page = render_grey(pdf, 1, 360, dir.file("page"));
    ASSERT_EQ(page.width, 3060);
    // At 360 dpi a 120 dpi column is 3 pixels wide and a pin row 5 pixels high.
    auto pixel = [&](int column, int pin) { return page.at(90 + 3 * column + 1, 5 * pin + 2); };
    EXPECT_LT(pixel(0, 0), 100);
    EXPECT_GT(pixel(0, 4), 200);
    EXPECT_LT(pixel(10, 7), 100);
    EXPECT_GT(pixel(10, 0), 200);
    for (int pin = 0; pin < 8; ++pin) EXPECT_LT(pixel(20, pin), 100) << pin;
    EXPECT_GT(pixel(5, 3), 200);
    EXPECT_GT(pixel(20, 9), 200);
}

// A sideways chart pass as the tree chart sends it: line spacing 18/216 inch, then for each
// pass ESC L with 14 columns per chart line: the glyph's 11 bytes and 3 more.
TEST(PageRender, SidewaysChartPassesJoinAlongThePaper) {
    ScratchDir dir;
    const std::string horizontal = "\0\0\0\0\0\xff\0\0\0\0\0\0\0\0"s;  // the line glyph, 3 zeros after
    const std::string vertical = std::string(14, '\x08');              // 11 bytes and its 11th three times
    std::string stream = "\x1b" "3\x12"s;
    for (int pass = 0; pass < 3; ++pass) stream += "\x1bL\x1c\x00"s + horizontal + vertical + "\r\n";
    stream += "\x1b" "2\r\f"s;
    const lpt::Printout printout = interpret_printer_stream(stream);
    ASSERT_EQ(printout.pages.size(), 1u);
    EXPECT_TRUE(printout.unknown.empty());
    const std::string pdf = render(dir, stream);
    const GreyImage page = render_grey(pdf, 1, 360, dir.file("page"));
    // The horizontal line glyph fires all eight pins (24/216 inch) at column 5 of each pass,
    // and the passes are 18/216 inch apart, so the line runs on unbroken over all three.
    for (int y = 1; y < 2 * 30 + 39; ++y) EXPECT_LT(page.at(90 + 3 * 5 + 1, y), 128) << y;
    EXPECT_GT(page.at(90 + 3 * 5 + 1, 2 * 30 + 42), 200);
    // The vertical line glyph fires pin 4 of columns 14 to 27: a line across each pass.
    for (int column = 14; column < 28; ++column) EXPECT_LT(page.at(90 + 3 * column + 1, 5 * 4 + 2), 128) << column;
    EXPECT_GT(page.at(90 + 3 * 20 + 1, 5 * 1 + 2), 200);
}

// Passes between pin rows (ESC J 1: 1/216 inch) and another density on the same page keep
// their places. At 432 dpi a 1/216 inch is 2 pixels, a 60 dpi column 7.2 and a 120 dpi one 3.6.
TEST(PageRender, DotsOffThePinRowsAndOfTwoDensitiesKeepTheirPlaces) {
    ScratchDir dir;
    const std::string stream = "\x1bL\x01\x00\x80"s          // 120 dpi, top pin at 0/216
                               "\r\x1bJ\x01\x1bK\x02\x00\x00\x01"s;  // 60 dpi, column 1, bottom pin at 22/216
    const GreyImage page = render_grey(render(dir, stream), 1, 432, dir.file("page"));
    const int left = 108;  // a quarter inch
    EXPECT_LT(page.at(left + 1, 3), 100);
    EXPECT_GT(page.at(left + 1, 8), 200);
    // The 60 dpi pin covers 22/216 to 25/216 inch: pixel rows 44 to 49.
    for (int y : {45, 48}) EXPECT_LT(page.at(left + 11, y), 100) << y;
    for (int y : {41, 52}) EXPECT_GT(page.at(left + 11, y), 200) << y;
    EXPECT_GT(page.at(left + 4, 47), 200);  // column 0 of the 60 dpi band is blank
}

// 4 MB of the densest graphics on one sheet (2570 passes of 1632 columns overprinting two
// lines) renders in seconds into a small PDF: the cost follows the ink, not the dots.
TEST(PageRender, ASheetOfDenseGraphicsIsQuickAndSmall) {
    ScratchDir dir;
    std::string band = "\x1bL\x60\x06"s;  // 1632 columns
    for (int i = 0; i < 1632; ++i) band += static_cast<char>((i * 37) & 0xFF);
    std::string stream = "\x1b" "3\x01"s;
    for (int pass = 0; pass < 2570; ++pass) stream += band + (pass % 2 ? "\r\n" : "\r");
    const auto start = std::chrono::steady_clock::now();
    const std::string pdf = render(dir, stream);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
    EXPECT_EQ(pdf_page_sizes(pdf), "1071 x 792\n");
    EXPECT_LT(std::filesystem::file_size(pdf), stream.size() / 10);
}

TEST(PageRender, SummaryLogBesidePdfNamesTheUnknownCodes) {
    ScratchDir dir;
    const std::string pdf = dir.file("sheet.pdf");
    EXPECT_EQ(lpt::print_stream_to_pdf("\x1d" "abc\x1d\x1b" "E bold\f"s, pdf), "");
    EXPECT_EQ(lpt::log_path_for(pdf), dir.file("sheet.log"));
    const std::string log = read_file(dir.file("sheet.log"));
    EXPECT_NE(log.find("1 page"), std::string::npos) << log;
    EXPECT_NE(log.find("GS (29)"), std::string::npos) << log;
    EXPECT_NE(log.find("2 x, first at byte 0"), std::string::npos) << log;
    EXPECT_EQ(lpt::log_path_for("a/LPT1"), "a/LPT1.log");
}

// The PDF goes through a link to its file, and into a node that is not a regular file (a
// pipe here, standing for a device such as /dev/full) in place: neither is replaced.
TEST(PageRender, LinkAndPipeTargetsAreWrittenThroughNotReplaced) {
    namespace fs = std::filesystem;
    ScratchDir dir;
    write_file(dir.file("real.pdf"), "old");
    fs::create_symlink(dir.file("real.pdf"), dir.file("link.pdf"));
    EXPECT_EQ(lpt::render_pdf(interpret_printer_stream("x\f"), dir.file("link.pdf")), "");
    EXPECT_TRUE(fs::is_symlink(dir.file("link.pdf")));
    EXPECT_EQ(read_file(dir.file("real.pdf")).substr(0, 5), "%PDF-");

    const std::string pipe = dir.file("pipe.pdf");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const int fd = ::open(pipe.c_str(), O_RDWR | O_NONBLOCK);  // a reader, so the writer never waits
    ASSERT_GE(fd, 0);
    ::fcntl(fd, F_SETPIPE_SZ, 1 << 20);
    EXPECT_EQ(lpt::render_pdf(interpret_printer_stream("x\f"), pipe), "");
    EXPECT_TRUE(fs::is_fifo(pipe));
    char head[5] = {};
    EXPECT_EQ(::read(fd, head, sizeof head), 5);
    EXPECT_EQ(std::string(head, 5), "%PDF-");
    ::close(fd);
    EXPECT_FALSE(fs::exists(pipe + ".partial"));
}

}  // namespace
}  // namespace velmora::test
