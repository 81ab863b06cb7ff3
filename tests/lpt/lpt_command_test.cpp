// The velmora-lpt command, and end to end: the sample family's group sheet, 132-column
// ancestor chart and sideways tree chart printed through the rig to LPT1.PRN (or to the
// rig's pdf: port) and rendered; a hand-made stream of the chart's shape in both code sets.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "tests/lpt/lpt_test_support.h"
#include "tests/support/rig.h"
#include "tools/lpt/printer_stream.h"
#include "tools/make_demo/demo_family.h"

namespace velmora::test {
namespace {

using namespace std::string_literals;

const std::string kLpt = VELMORA_LPT_PATH;

int run_lpt(const std::string& arguments, std::string* out = nullptr, const std::string& dir = ".") {
    int status = -1;
    const std::string text = command_output("cd " + shell_word(dir) + " && " + shell_word(kLpt) + " " + arguments, &status);
    if (out) *out = text;
    return status;
}

TEST(LptCommand, HelpVersionAndUsage) {
    std::string out;
    EXPECT_EQ(run_lpt("--help", &out), 0);
    EXPECT_EQ(out.rfind("usage: velmora-lpt [-o OUT.pdf] [--png DIR]", 0), 0u) << out;
    EXPECT_EQ(run_lpt("--version", &out), 0);
    EXPECT_EQ(out.rfind("velmora-lpt ", 0), 0u) << out;
    for (const char* bad : {"--bogus", "-x", "-o", "a b", "--dpi 0"}) {
        EXPECT_EQ(run_lpt(std::string(bad) + " 2>&1", &out), 2) << bad;
        EXPECT_NE(out.find("usage: velmora-lpt"), std::string::npos) << bad;
    }
    EXPECT_EQ(run_lpt("--bogus 2>/dev/null", &out), 2);
    EXPECT_EQ(out, "");  // usage goes to standard error
}

TEST(LptCommand, OutputNamesAndFailures) {
    ScratchDir dir;
    write_file(dir.file("LPT1.PRN"), "Hello\r\n\fPage two\r\n");
    std::string out;
    EXPECT_EQ(run_lpt("LPT1.PRN --png pages 2>&1", &out, dir.path()), 0);
    EXPECT_NE(out.find("LPT1.pdf: 2 pages"), std::string::npos) << out;
    EXPECT_NE(pdf_text(dir.file("LPT1.pdf")).find("Page two"), std::string::npos);
    EXPECT_TRUE(exists(dir.file("pages/LPT1-001.png")));
    EXPECT_TRUE(exists(dir.file("pages/LPT1-002.png")));

    EXPECT_EQ(run_lpt("-o chart.pdf < LPT1.PRN 2>/dev/null", nullptr, dir.path()), 0);
    EXPECT_TRUE(exists(dir.file("chart.pdf")));
    EXPECT_EQ(run_lpt("< LPT1.PRN 2>/dev/null", nullptr, dir.path()), 0);
    EXPECT_TRUE(exists(dir.file("velmora-lpt.pdf")));

    EXPECT_EQ(run_lpt("missing.prn 2>&1", &out, dir.path()), 1);
    EXPECT_NE(out.find("cannot read missing.prn"), std::string::npos) << out;
    EXPECT_EQ(run_lpt("chart.pdf 2>&1", &out, dir.path()), 1);  // would write over its own input
    EXPECT_NE(out.find("-o"), std::string::npos) << out;
}

TEST(LptEndToEnd, GroupSheetOfTheSampleFamilyFromTheRigToPdf) {
    ScratchDir dir;
    ASSERT_EQ(write_demo_directory(dir.path()), "");
    // G on the printer, the default answers, message lines and text files on, person 1.
    const std::string keys =
        "{Enter}G{Enter}{Enter}{Enter}Y{Enter}{Enter}Y{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}1{Enter}{Enter}S{Enter}";
    const RigRun run = run_rig("print", dir.path(), keys);
    ASSERT_EQ(run.status, 0) << run.stderr_text;
    std::string summary;
    ASSERT_EQ(run_lpt("LPT1.PRN --png png 2>&1", &summary, dir.path()), 0) << summary;
    EXPECT_NE(summary.find("No unknown control codes"), std::string::npos) << summary;
    const std::string text = pdf_text(dir.file("LPT1.pdf"));
    EXPECT_NE(text.find("Family group sheet"), std::string::npos) << text;
    EXPECT_NE(text.find("Husband: Ezekiel Brindlecombe"), std::string::npos) << text;
    EXPECT_NE(text.find("(Family of Ezekiel Brindlecombe - Continued)"), std::string::npos) << text;
    EXPECT_TRUE(exists(dir.file("png/LPT1-001.png")));

    // The rig's port mapped to the virtual printer gives the same pages.
    const RigRun mapped = run_rig("print", dir.path(), keys, {"--lpt1", "pdf:sheet.pdf"});
    ASSERT_EQ(mapped.status, 0) << mapped.stderr_text;
    EXPECT_EQ(pdf_text(dir.file("sheet.pdf")), text);
    EXPECT_NE(read_file(dir.file("sheet.log")).find("No unknown control codes"), std::string::npos);
}

// The 132-column chart of the sample family's Pauline (person 38): compressed by the default
// codes it fits letter paper; after the Brother preset, which has no compressed codes, it
// takes the wide carriage.
TEST(LptEndToEnd, AncestorChartOfTheSampleFamilyFromTheRigToPdf) {
    ScratchDir dir;
    ASSERT_EQ(write_demo_directory(dir.path()), "");
    const std::string chart_keys = "{Enter}A{Enter}A{Enter}{Enter}38{Enter}S{Enter}";
    ASSERT_EQ(run_rig("print", dir.path(), chart_keys).status, 0);
    ASSERT_EQ(run_lpt("LPT1.PRN -o compressed.pdf 2>/dev/null", nullptr, dir.path()), 0);
    ASSERT_EQ(run_rig("utilities", dir.path(), "{Enter}P{Enter}B{Enter}S{Enter}").status, 0);
    std::filesystem::remove(dir.file("LPT1.PRN"));
    ASSERT_EQ(run_rig("print", dir.path(), chart_keys).status, 0);
    ASSERT_EQ(run_lpt("LPT1.PRN -o plain.pdf 2>/dev/null", nullptr, dir.path()), 0);
    EXPECT_EQ(pdf_page_sizes(dir.file("compressed.pdf")), "612 x 792\n");
    EXPECT_EQ(pdf_page_sizes(dir.file("plain.pdf")), "1071 x 792\n");
    for (const char* pdf : {"compressed.pdf", "plain.pdf"}) {
        const std::string text = pdf_text(dir.file(pdf), "-raw");
        EXPECT_NE(text.find("Pauline Brindlecombe"), std::string::npos) << pdf << ":\n" << text;
        EXPECT_NE(text.find("Harold Brindlecombe"), std::string::npos) << pdf << ":\n" << text;
        EXPECT_EQ(text.find("_Harold"), std::string::npos) << pdf << ": the rule under the name is not text";
    }
}

// The sideways tree chart of the sample family (25-character names, 1/12-inch passes): dot
// graphics only, one character column a pass along the paper, running on over the
// perforation onto a second sheet.
TEST(LptEndToEnd, SidewaysTreeChartOfTheSampleFamilyReadsAlongThePaper) {
    ScratchDir dir;
    ASSERT_EQ(write_demo_directory(dir.path()), "");
    ASSERT_EQ(run_rig("print", dir.path(), "{Enter}T{Enter}1{Enter}25{Enter}S{Enter}S{Enter}").status, 0);
    const lpt::Printout printout = lpt::interpret_printer_stream(read_file(dir.file("LPT1.PRN")));
    EXPECT_TRUE(printout.unknown.empty()) << printout.unknown.front().name;
    ASSERT_EQ(printout.pages.size(), 2u);
    for (const lpt::Page& page : printout.pages) {
        EXPECT_TRUE(page.text.empty());
        EXPECT_FALSE(page.dots.empty());
        EXPECT_LT(lpt::ink_width_inches(page), 8.0);
    }
    EXPECT_EQ(printout.pages[0].dots.front().y, 0);
    // Passes 18/216 inch apart: the first sheet holds 132 of them.
    int last_y = 0;
    for (const lpt::DotColumn& column : printout.pages[0].dots) last_y = std::max(last_y, column.y);
    EXPECT_EQ(last_y % 18, 0);
    EXPECT_GT(last_y, lpt::kPageHeight - 18 * 8);
    ASSERT_EQ(run_lpt("LPT1.PRN --png png 2>/dev/null", nullptr, dir.path()), 0);
    EXPECT_EQ(pdf_page_sizes(dir.file("LPT1.pdf")), "612 x 792\n612 x 792\n");
}

// Rows of the 132-column chart's shape: a name, CR, its template (underscores to column 130
// with bars), CR, an information line at column 101, CR LF.
std::string chart_rows(const std::string& compress_codes) {
    std::string stream = compress_codes;
    for (int row = 0; row < 4; ++row) {
        stream += std::string(101, ' ') + "Name Number" + std::to_string(row) + "\r";
        stream += std::string(7, ' ') + "|" + std::string(92, ' ') + std::string(31, '_') + "\r";
        stream += std::string(70, ' ') + " Born 1850\r\n";
    }
    return stream + "\f";
}

TEST(LptEndToEnd, AncestorChartOf132ColumnsFitsItsPaper) {
    ScratchDir dir;
    write_file(dir.file("compressed.prn"), chart_rows("\x0f\0\0\0\0\0\0"s));
    write_file(dir.file("plain.prn"), chart_rows(""));
    ASSERT_EQ(run_lpt("compressed.prn 2>/dev/null", nullptr, dir.path()), 0);
    ASSERT_EQ(run_lpt("plain.prn 2>/dev/null", nullptr, dir.path()), 0);
    EXPECT_EQ(pdf_page_sizes(dir.file("compressed.pdf")), "612 x 792\n");  // 132 columns at 17.16 cpi
    EXPECT_EQ(pdf_page_sizes(dir.file("plain.pdf")), "1071 x 792\n");      // 13.2 inches at 10 cpi
    const std::string text = pdf_text(dir.file("plain.pdf"), "-raw");
    EXPECT_NE(text.find("Name Number3"), std::string::npos) << text;
    EXPECT_NE(text.find("Born 1850"), std::string::npos) << text;
}

}  // namespace
}  // namespace velmora::test
