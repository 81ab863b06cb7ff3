// The "pdf:FILE" port mapping: the one port form shared by the terminal settings and the rig,
// a port that collects the whole run and renders it again at every close, the summary log
// beside the PDF, and the failures a port reports when it closes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <sys/wait.h>

#include <csignal>
#include <cstdlib>
#include <string>

#include "common/platform/pdf_port.h"
#include "common/platform/printer_spec.h"
#include "common/platform/terminal/printer_ports.h"
#include "tests/lpt/lpt_test_support.h"
#include "tests/support/rig.h"

namespace velmora {
namespace {

using namespace std::string_literals;
using test::read_file;
using test::ScratchDir;

// The port as the programs use it: the stream goes to a velmora-lpt child.
class PdfPort : public ::testing::Test {
protected:
    void SetUp() override { ::unsetenv("VELMORA_LPT1"); }
    void TearDown() override { ::unsetenv("VELMORA_LPT1"); }

    static std::string print(const std::string& bytes) {
        auto port = open_printer_port(1);
        port->write(bytes);
        return port->close();
    }

    ScratchDir dir_;
};

TEST(PrinterSpec, FormsOfTheMapping) {
    struct Case {
        const char* spec;
        PrinterSpecKind kind;
        const char* target;
    };
    const Case cases[] = {
        {"pdf:out/LPT1.pdf", PrinterSpecKind::Pdf, "out/LPT1.pdf"},
        {"|lp -o raw", PrinterSpecKind::Command, "lp -o raw"},
        {"/tmp/printer.out", PrinterSpecKind::File, "/tmp/printer.out"},
        {"PDF:x", PrinterSpecKind::File, "PDF:x"},
    };
    for (const Case& c : cases) {
        const PrinterSpec spec = parse_printer_spec(c.spec);
        EXPECT_EQ(spec.kind, c.kind) << c.spec;
        EXPECT_EQ(spec.target, c.target) << c.spec;
    }
}

TEST_F(PdfPort, EveryCloseRendersAllBytesOfTheRunSoFar) {
    const std::string pdf = dir_.file("printout.pdf");
    ::setenv("VELMORA_LPT1", ("pdf:" + pdf).c_str(), 1);
    EXPECT_EQ(print("First report\r\n\f"), "");
    EXPECT_NE(test::pdf_text(pdf).find("First report"), std::string::npos);
    EXPECT_NE(read_file(dir_.file("printout.log")).find("No unknown control codes"), std::string::npos);

    EXPECT_EQ(print("Second \x1d" "report\r\n\f"s), "");
    const std::string text = test::pdf_text(pdf);
    EXPECT_NE(text.find("First report"), std::string::npos) << text;
    EXPECT_NE(text.find("Second report"), std::string::npos) << text;
    EXPECT_EQ(test::pdf_page_sizes(pdf), "612 x 792\n612 x 792\n");
    const std::string log = read_file(dir_.file("printout.log"));
    EXPECT_NE(log.find("2 pages"), std::string::npos) << log;
    EXPECT_NE(log.find("GS (29)"), std::string::npos) << log;
    EXPECT_FALSE(test::exists(pdf + ".partial"));
}

TEST_F(PdfPort, FailuresShowWhenThePortCloses) {
    ::setenv("VELMORA_LPT1", ("pdf:" + dir_.file("no-such-dir/x.pdf")).c_str(), 1);
    EXPECT_NE(print("text"), "");
    ::setenv("VELMORA_LPT1", "pdf:", 1);
    EXPECT_EQ(print("text"), "the printer setting pdf: names no file");
}

void note_signal(int) {}

// Ctrl-C at the terminal goes to the whole foreground process group; the program only notes
// it, and the renderer, in a group of its own, finishes the PDF of what it was given. Here
// a child process stands for the program, in its own group as a terminal's job is.
TEST_F(PdfPort, ACtrlCDuringTheRenderingLeavesTheWholePdf) {
    const std::string pdf = dir_.file("tree.pdf");
    std::string stream;
    for (int page = 1; page <= 400; ++page) {
        for (int line = 0; line < 60; ++line) stream += "Page " + std::to_string(page) + std::string(70, 'x') + "\r\n";
        stream += "\f";
    }
    const pid_t program = ::fork();
    ASSERT_GE(program, 0);
    if (program == 0) {
        ::setpgid(0, 0);
        std::signal(SIGINT, note_signal);
        ::_exit(print_stream_through_velmora_lpt(stream, pdf).empty() ? 0 : 1);
    }
    ::setpgid(program, program);
    ::usleep(100 * 1000);  // the renderer has started and reads or draws
    ::kill(-program, SIGINT);
    int status = 0;
    ASSERT_EQ(::waitpid(program, &status, 0), program);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    std::string sizes;
    for (int page = 0; page < 400; ++page) sizes += "612 x 792\n";
    EXPECT_EQ(test::pdf_page_sizes(pdf), sizes);
}

}  // namespace
}  // namespace velmora
