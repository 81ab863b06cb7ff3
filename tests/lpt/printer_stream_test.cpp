// The virtual printer's interpreter: small hand-written streams checked through the page
// model (cells, pitches, overprints, pages, dots, unknown codes).
#include "tools/lpt/printer_stream.h"

#include <gtest/gtest.h>

#include <string>

namespace velmora::lpt {
namespace {

using namespace std::string_literals;

constexpr std::int64_t kCompressed = kXPerInch * 25 / 429;  // 17.16 cpi
constexpr int kLine = kYPerInch / 6;

const TextCell* cell_at(const Page& page, int y, std::int64_t x) {
    const TextCell* found = nullptr;
    for (const TextCell& cell : page.text)
        if (cell.y == y && cell.x == x) found = &cell;
    return found;
}

std::string bold_text(const Page& page) {
    std::string text;
    for (const TextCell& cell : page.text)
        if (cell.bold) text += static_cast<char>(cell.byte);
    return text;
}

TEST(PrinterStream, BoldWordBetweenEscEAndEscF) {
    const Printout p = interpret_printer_stream("Name: \x1b" "EBrown\x1b" "F, Ann\r\n");
    ASSERT_EQ(p.pages.size(), 1u);
    EXPECT_EQ(line_text(p.pages[0], 0), "Name: Brown, Ann");
    EXPECT_EQ(bold_text(p.pages[0]), "Brown");
    EXPECT_EQ(cell_at(p.pages[0], 0, 6 * kPicaWidth)->byte, 'B');
    EXPECT_TRUE(p.unknown.empty());
}

TEST(PrinterStream, CompressedLineHasNarrowCellsUntilDc2) {
    const Printout p = interpret_printer_stream("\x0f" "abc\x12" "d\r\nx");
    const Page& page = p.pages[0];
    EXPECT_EQ(cell_at(page, 0, 0)->width, kCompressed);
    EXPECT_NEAR(cells_per_inch(kCompressed), 17.16, 1e-9);
    EXPECT_EQ(cell_at(page, 0, 3 * kCompressed)->byte, 'd');
    EXPECT_EQ(cell_at(page, 0, 3 * kCompressed)->width, kPicaWidth);
    EXPECT_EQ(cell_at(page, kLine, 0)->byte, 'x');
}

TEST(PrinterStream, OverprintedUnderlineLandsOnTheNameCells) {
    // By carriage return alone, and by the 200 backspaces of printers without one.
    for (const std::string& back : {"\r"s, std::string(200, '\b')}) {
        const Printout p = interpret_printer_stream("  John Smith" + back + "  __________\r\n");
        const Page& page = p.pages[0];
        EXPECT_EQ(line_text(page, 0), "  John Smith");
        const TextCell* rule = nullptr;
        for (const TextCell& cell : page.text)
            if (cell.byte == '_' && cell.x == 2 * kPicaWidth) rule = &cell;
        ASSERT_NE(rule, nullptr);
        EXPECT_TRUE(rule->overprint);
        EXPECT_EQ(cell_at(page, 0, 2 * kPicaWidth)->byte, '_');
    }
}

TEST(PrinterStream, SameCharacterStruckAgainCountsAsDoubleStrike) {
    const Printout p = interpret_printer_stream("AB\b\bAB\rA");
    const Page& page = p.pages[0];
    ASSERT_EQ(page.text.size(), 2u);
    EXPECT_EQ(page.text[0].strikes, 3);
    EXPECT_EQ(page.text[1].strikes, 2);
    EXPECT_FALSE(page.text[0].overprint);
}

TEST(PrinterStream, CarriageReturnOverprintsPassesOfTheAncestorChart) {
    // Three passes on one row: an entry at column 0, blanks up to an entry at column 39,
    // then the template's bars; the row reads as all three.
    const std::string row = " Born 1850\r" + std::string(39, ' ') + " Marr 1875\r" + std::string(38, ' ') + "|\r\n";
    const Printout p = interpret_printer_stream(row);
    EXPECT_EQ(line_text(p.pages[0], 0), " Born 1850" + std::string(28, ' ') + "| Marr 1875");
}

TEST(PrinterStream, FormFeedsMakePagesAndLongRunsGoOnToTheNextSheet) {
    struct Case {
        std::string stream;
        std::size_t pages;
    };
    const Case cases[] = {
        {"one\f", 1},
        {"one\ftwo", 2},
        {"\f\f", 2},
        {"", 1},
        {std::string(66, '\n') + "x", 2},  // 66 lines of 1/6 inch fill an 11-inch sheet
        {std::string(65, '\n') + "x", 1},
    };
    for (const Case& c : cases) {
        const Printout p = interpret_printer_stream(c.stream);
        EXPECT_EQ(p.pages.size(), c.pages) << c.pages;
    }
    const Printout p = interpret_printer_stream("top\r\n\f  second\r\n");
    EXPECT_EQ(line_text(p.pages[1], 0), "  second");
}

TEST(PrinterStream, LineSpacingCommandsMoveTheLines) {
    const Printout p = interpret_printer_stream("a\r\n\x1b" "3\x12" "b\r\nc\x1b" "2\r\nd\x1bJ\x05" "e");
    const Page& page = p.pages[0];
    EXPECT_EQ(cell_at(page, 0, 0)->byte, 'a');
    EXPECT_EQ(cell_at(page, kLine, 0)->byte, 'b');
    EXPECT_EQ(cell_at(page, kLine + 18, 0)->byte, 'c');
    EXPECT_EQ(cell_at(page, kLine + 18 + kLine, 0)->byte, 'd');
    EXPECT_EQ(cell_at(page, kLine + 18 + kLine + 5, kPicaWidth)->byte, 'e');  // ESC J keeps the column
}

TEST(PrinterStream, BitImageColumnsFireTheirPins) {
    // Three columns of 120 dpi after five text cells: top pin, bottom pin, all eight.
    const Printout p = interpret_printer_stream("     \x1bL\x03\x00\x80\x01\xff" "X"s);
    const Page& page = p.pages[0];
    ASSERT_EQ(page.dots.size(), 3u);
    const std::int64_t column = kXPerInch / 120;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(page.dots[i].x, 5 * kPicaWidth + i * column);
        EXPECT_EQ(page.dots[i].y, 0);
    }
    EXPECT_EQ(page.dots[0].pins, 0x80);
    EXPECT_EQ(page.dots[1].pins, 0x01);
    EXPECT_EQ(page.dots[2].pins, 0xFF);
    EXPECT_EQ(cell_at(page, 0, 5 * kPicaWidth + 3 * column)->byte, 'X');  // text goes on after the image
}

TEST(PrinterStream, BitImageColumnAcrossTheBottomOfTheSheetGoesOnAtTheTopOfTheNext) {
    // 65 lines and 18/216 inch down, 6 pin rows are left on the sheet: two pins fall on the next.
    const Printout p = interpret_printer_stream(std::string(65, '\n') + "\x1bJ\x12\x1bL\x01\x00\xff"s);
    ASSERT_EQ(p.pages.size(), 2u);
    ASSERT_EQ(p.pages[0].dots.size(), 1u);
    EXPECT_EQ(p.pages[0].dots[0].pins, 0xFC);
    ASSERT_EQ(p.pages[1].dots.size(), 1u);
    EXPECT_EQ(p.pages[1].dots[0].pins, 0xC0);
    EXPECT_EQ(p.pages[1].dots[0].y, 0);
}

TEST(PrinterStream, PrinterPresetCodeSetsAreObeyedWithTheirZeroPadding) {
    // Each code set as the report channel sends it: seven bytes, zeros included.
    struct Preset {
        const char* name;
        std::string compressed, regular, bold_on, bold_off;
        std::int64_t compressed_width;
    };
    const Preset presets[] = {
        {"Epson", "\x0f\0\0\0\0\0\0"s, "\x12\0\0\0\0\0\0"s, "\x1b" "E\0\0\0\0\0"s, "\x1b" "F\0\0\0\0\0"s, kCompressed},
        {"HP Laserjet", "\x1b&k2S\0\0"s, "\x1b&k12H\0"s, "\x1b(s3B\0\0"s, "\x1b(s0B\0\0"s, kXPerInch * 3 / 50},
    };
    for (const Preset& preset : presets) {
        const Printout p = interpret_printer_stream(preset.compressed + "ab" + preset.regular + "c" + preset.bold_on +
                                                    "D" + preset.bold_off + "e");
        const Page& page = p.pages[0];
        EXPECT_TRUE(p.unknown.empty()) << preset.name << ": " << p.unknown.front().name;
        ASSERT_EQ(page.text.size(), 5u) << preset.name;
        EXPECT_EQ(page.text[0].width, preset.compressed_width) << preset.name;
        EXPECT_EQ(page.text[2].x, 2 * preset.compressed_width) << preset.name;
        EXPECT_EQ(page.text[2].width, kPicaWidth) << preset.name;
        EXPECT_EQ(bold_text(page), "D") << preset.name;
        EXPECT_EQ(page.text[4].x, 2 * preset.compressed_width + 2 * kPicaWidth) << preset.name;
    }
    EXPECT_NEAR(cells_per_inch(kXPerInch * 3 / 50), 16.67, 0.01);
}

TEST(PrinterStream, UnknownCodesAreCountedWithTheirFirstOffset) {
    // The Okidata preset's compressed and regular codes, a PCL page orientation, DC3.
    const Printout p = interpret_printer_stream("\x1d" "ab\x1e\x1d" "c\x1b&l1O\x13" "d");
    ASSERT_EQ(p.unknown.size(), 4u);
    EXPECT_EQ(p.unknown[0].name, "GS (29)");
    EXPECT_EQ(p.unknown[0].count, 2);
    EXPECT_EQ(p.unknown[0].first_offset, 0u);
    EXPECT_EQ(p.unknown[1].name, "RS (30)");
    EXPECT_EQ(p.unknown[1].first_offset, 3u);
    EXPECT_EQ(p.unknown[2].name, "ESC & l 1 O (PCL)");
    EXPECT_EQ(p.unknown[3].name, "DC3 (19)");
    EXPECT_EQ(line_text(p.pages[0], 0), "abcd");  // the text around them still prints
}

TEST(PrinterStream, CommandsNotEmulatedAreSkippedWithTheirParameters) {
    // A printer string setting 66 lines a page (ESC C 66, the letter B) and tab stops, then
    // ESC ! 4: compressed by master select.
    const Printout p = interpret_printer_stream("\x1b" "CBa\x1b" "D\x08\x10\x00" "b\x1b" "C\x00\x0b" "c\x1b!\x04" "d"s);
    EXPECT_EQ(line_text(p.pages[0], 0), "abcd");
    ASSERT_EQ(p.unknown.size(), 2u);
    EXPECT_EQ(p.unknown[0].name, "ESC C (27 67): form length, not emulated");
    EXPECT_EQ(p.unknown[0].count, 2);
    EXPECT_EQ(p.unknown[1].name, "ESC D (27 68): tab stops, not emulated");
    EXPECT_EQ(p.pages[0].text.back().width, kCompressed);
}

TEST(PrinterStream, CommandsCutOffAtTheEndAreNotedNotFatal) {
    for (const std::string& stream : {"\x1b"s, "\x1b" "3"s, "\x1bL\x05"s, "\x1bL\x05\x00\x01\x02"s, "\x1b&k2"s}) {
        const Printout p = interpret_printer_stream(stream);
        EXPECT_EQ(p.notes.size(), 1u) << stream.size();
    }
}

TEST(PrinterStream, WideLinesAndThePageLimit) {
    const Printout wide = interpret_printer_stream(std::string(132, 'x'));
    EXPECT_NEAR(ink_width_inches(wide.pages[0]), 13.2, 1e-9);
    const Printout compressed = interpret_printer_stream("\x0f" + std::string(132, 'x'));
    EXPECT_LT(ink_width_inches(compressed.pages[0]), 8.0);
    // Ink past the wide carriage's 13.6 inches is dropped and noted.
    const Printout too_long = interpret_printer_stream(std::string(140, 'x'));
    EXPECT_EQ(too_long.pages[0].text.size(), 136u);
    EXPECT_EQ(too_long.notes.size(), 1u);
    const Printout many = interpret_printer_stream(std::string(kMaxPages + 10, '\f'));
    EXPECT_EQ(many.pages.size(), kMaxPages);
    EXPECT_EQ(many.notes.size(), 1u);
}

// A page takes so much ink and no more, text and dots alike; the rest of that page is
// counted once in a note, and the next sheet takes ink again.
TEST(PrinterStream, PageInkHasACap) {
    const StreamLimits limits{.ink_per_page = 10};
    const std::string eight_columns = "\x1bL\x08\x00"s + std::string(8, '\x80');
    const Printout p = interpret_printer_stream("abcdef\r" + eight_columns + "\r\nghi\fjk" + eight_columns, limits);
    ASSERT_EQ(p.pages.size(), 2u);
    EXPECT_EQ(p.pages[0].text.size(), 6u);
    EXPECT_EQ(p.pages[0].dots.size(), 4u);
    EXPECT_EQ(p.pages[1].text.size(), 2u);
    EXPECT_EQ(p.pages[1].dots.size(), 8u);
    ASSERT_EQ(p.notes.size(), 1u);
    EXPECT_EQ(p.notes[0], "7 characters or dot columns past 10 on one page were not printed");
    // The default cap holds a wide sheet of 240 dpi graphics at 1/216 inch line spacing.
    EXPECT_GT(kMaxInkPerPage, std::size_t{3264} * 2376);
}

}  // namespace
}  // namespace velmora::lpt
