// Printer ports of the real terminal: the VELMORA_LPT1 / VELMORA_LPT2 settings (file path or
// "|command") and the LPTn.PRN defaults in the current directory; bytes pass unchanged.
#include "common/platform/terminal/printer_ports.h"

#include "common/platform/byte_sink.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <memory>
#include <filesystem>
#include <string>

#include "tests/support/rig.h"

namespace velmora {
namespace {

using test::read_file;
using test::ScratchDir;
using test::write_file;

// Raw printer bytes: control codes, a NUL, CR LF and a CP437 byte.
const std::string kBytes("\x1b@\x1bG\0X\r\n\xdb\x0c", 10);

// The environment belongs to the whole process, so both settings are cleared before and after each
// test. A setting left behind would send the next test's output to the wrong place.
class PrinterPorts : public ::testing::Test {
protected:
    void SetUp() override {
        ::unsetenv("VELMORA_LPT1");
        ::unsetenv("VELMORA_LPT2");
    }
    void TearDown() override { SetUp(); }

    // Opens the port, writes kBytes, closes it; returns what close() reported.
    static std::string print_to(int port) {
        auto sink = open_printer_port(port);
        // The string carries its own length, so the NUL in the middle of kBytes is written like
        // the other bytes and does not end the data.
        sink->write(kBytes);
        return sink->close();
    }

    ScratchDir dir_;
};

TEST_F(PrinterPorts, FileSettingAppendsTheBytesUnchanged) {
    // The earlier content makes the difference between appending and truncating visible.
    write_file(dir_.file("printer.out"), "old");
    ::setenv("VELMORA_LPT1", dir_.file("printer.out").c_str(), 1);
    EXPECT_EQ(print_to(1), "");
    EXPECT_EQ(read_file(dir_.file("printer.out")), "old" + kBytes);
}

TEST_F(PrinterPorts, EachPortHasItsOwnSetting) {
    ::setenv("VELMORA_LPT1", dir_.file("one").c_str(), 1);
    ::setenv("VELMORA_LPT2", dir_.file("two").c_str(), 1);
    print_to(2);
    EXPECT_EQ(read_file(dir_.file("two")), kBytes);
    // Port 1 was set but not opened, so its file must not exist; if it did, port 2 would have
    // touched the wrong setting.
    EXPECT_FALSE(test::exists(dir_.file("one")));
}

TEST_F(PrinterPorts, CommandSettingPipesTheBytesToTheCommand) {
    // The setting is shell text, hence the single quotes around the path.
    const std::string command = "|cat >> '" + dir_.file("piped") + "'; echo this-goes-to-dev-null";
    ::setenv("VELMORA_LPT2", command.c_str(), 1);
    EXPECT_EQ(print_to(2), "");
    // The file is read straight after close(), so this holds only if close() waits for the command
    // to finish.
    EXPECT_EQ(read_file(dir_.file("piped")), kBytes);
}

TEST_F(PrinterPorts, FailingCommandIsReportedWhenThePortCloses) {
    // The first command takes all the data and then exits with 3, the second can't be found.
    // Writing into a pipe may succeed in both cases, so the test looks at close() and ok() for the
    // failure, not at write().
    for (const char* command : {"|cat > /dev/null; exit 3", "|velmora-no-such-printer-command"}) {
        ::setenv("VELMORA_LPT1", command, 1);
        auto sink = open_printer_port(1);
        sink->write(kBytes);
        EXPECT_NE(sink->close(), "") << command;
        EXPECT_FALSE(sink->ok()) << command;
    }
}

TEST_F(PrinterPorts, WithoutSettingsPortsAppendToLptPrnInTheCurrentDirectory) {
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(dir_.path());
    write_file("LPT2.PRN", "x");
    print_to(1);
    print_to(2);
    // The working directory is shared by the whole process. It is put back before the checks,
    // which use paths inside dir_ and don't depend on it.
    std::filesystem::current_path(before);
    EXPECT_EQ(read_file(dir_.file("LPT1.PRN")), kBytes);
    EXPECT_EQ(read_file(dir_.file("LPT2.PRN")), "x" + kBytes);
}

// A variable set to "" is not the same as an unset one, since getenv() returns an empty string
// instead of null. Both must lead to LPT1.PRN.
TEST_F(PrinterPorts, EmptySettingMeansTheDefault) {
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(dir_.path());
    ::setenv("VELMORA_LPT1", "", 1);
    print_to(1);
    std::filesystem::current_path(before);
    EXPECT_EQ(read_file(dir_.file("LPT1.PRN")), kBytes);
}

// A watch that notes what the sink tells it and gives up after `patience` questions
// (never when negative).
class NotingWatch : public StallWatch {
public:
    explicit NotingWatch(int patience) : patience_(patience) {}
    bool gives_up(const std::string& command, int stalled_ms) override {
        command_ = command;
        longest_ms_ = std::max(longest_ms_, stalled_ms);
        return patience_ >= 0 && ++asked_ >= patience_;
    }
    void resumed() override { ++resumed_; }

    int patience_, asked_ = 0, longest_ms_ = 0, resumed_ = 0;
    std::string command_;
};

// A command that neither reads nor ends, given its bytes in the middle of the report (more
// than a pipe holds) or only at the close: the watch is asked until it gives up, then the
// command is ended and the port fails with the reason.
TEST_F(PrinterPorts, ACommandThatTakesNothingIsEndedWhenTheWatchGivesUp) {
    for (const std::size_t size : {std::size_t{10}, std::size_t{1} << 20}) {
        SCOPED_TRACE(size);
        const std::string command = "echo $$ >'" + dir_.file("pid") + "'; exec sleep 100000";
        auto watch = std::make_shared<NotingWatch>(30);
        auto sink = open_command_sink(command, PortWaits{watch, 10});
        sink->write(std::string(size, 'x'));
        EXPECT_EQ(sink->close(), "the printer command took nothing for a while and was ended: " + command);
        EXPECT_EQ(watch->asked_, 30);
        EXPECT_EQ(watch->command_, command);
        const pid_t pid = static_cast<pid_t>(std::stol(read_file(dir_.file("pid"))));
        EXPECT_NE(::kill(pid, 0), 0) << "the command still runs";
    }
}

// A command that stalls for a while and then reads gets every byte, in order; the watch
// sees the stall's time (at the clock's speed) and its end.
TEST_F(PrinterPorts, ACommandThatStallsAndGoesOnGetsEveryByte) {
    std::string bytes(1 << 20, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 / 3);
    auto watch = std::make_shared<NotingWatch>(-1);
    auto sink = open_command_sink("sleep 0.3; cat >'" + dir_.file("out") + "'", PortWaits{watch, 10});
    sink->write(bytes);
    EXPECT_EQ(sink->close(), "");
    EXPECT_EQ(read_file(dir_.file("out")), bytes);
    EXPECT_GE(watch->longest_ms_, 2000);
    EXPECT_GE(watch->resumed_, 1);
}

}  // namespace
}  // namespace velmora
