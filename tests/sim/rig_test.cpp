// The test rig's contract: key script syntax, poll keys, screens file and exit status.
#include <gtest/gtest.h>

#include <chrono>

#include "common/platform/backend.h"
#include "common/platform/console.h"
#include "common/platform/control.h"
#include "common/platform/headless_backend.h"
#include "common/platform/key_script.h"
#include "common/platform/screen.h"
#include "tests/support/rig.h"

namespace velmora::test {
namespace {

// Follows a key script from its text to a finished run: parse_key_script turns it into keys,
// HeadlessBackend hands them to blocking reads and polls, and run_rig runs the print program and
// returns its exit status and recorded screens. The backend tests depend on the order of their
// calls, since a read or a poll can use up a key or a poll count. One of them also goes through
// the installed backend and the shared screen, which it has to set up and release itself.
TEST(KeyScript, ParsesCharactersNamedKeysAndLiteralBraces) {
    const auto keys = parse_key_script("a{Enter}{{{F10}{A-x}{S-Tab}\n{C-F2}{A-F10}{Bksp}");
    const Key expected[] = {char_key('a'), kEnter, char_key('{'), extended_key(scan::kF10), extended_key(45),
                            extended_key(scan::kShiftTab), extended_key(scan::kCtrlF2), extended_key(scan::kAltF10),
                            kBackspace};
    ASSERT_EQ(keys.size(), std::size(expected));
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(keys[i].key, expected[i]) << i;
        EXPECT_FALSE(keys[i].for_polls);
    }
}

// Characters the PC's code page has become its one-byte codes; others stay Unicode keys. The nine
// bytes of the script give five keys: 0xC5 0x84, for example, is 5 * 64 + 4 = 0x144.
TEST(KeyScript, UtfEightCharactersAreOneKeyEachAsATerminalSendsThem) {
    // é and Å are the PC's codes 130 and 143; ń and the no-break space are Unicode keys.
    const auto keys = parse_key_script("\xc3\xa9\xc3\x85\xc5\x84\xc2\xa0z");
    const Key expected[] = {Key{130, 0}, Key{143, 0}, unicode_key(0x0144), unicode_key(0x00A0), char_key('z')};
    // Must stop the test on a mismatch, because the loop below indexes expected by the size of
    // keys.
    ASSERT_EQ(keys.size(), std::size(expected));
    for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(keys[i].key, expected[i]) << i;
    // Bytes that are no UTF-8 text: a lone CP437 byte, a cut sequence, an overlong form.
    for (const char* bad : {"a\x82", "\xc3", "\xe0\x80\xa9"}) EXPECT_THROW(parse_key_script(bad), std::invalid_argument) << bad;
}

TEST(KeyScript, TildeKeysCarryTheirPollCount) {
    const auto keys = parse_key_script("{~Esc}{~3:Esc}{~x}");
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_TRUE(keys[0].for_polls);
    EXPECT_EQ(keys[0].polls_to_skip, 0);
    // The number in the script names the poll that gets the key, so 3 means two polls pass empty
    // first. Without a number it is the first poll, with none to skip.
    EXPECT_EQ(keys[1].polls_to_skip, 2);
    EXPECT_EQ(keys[2].key, char_key('x'));
}

TEST(KeyScript, UnknownNamesAreRejected) {
    EXPECT_THROW(parse_key_script("{Nope}"), std::invalid_argument);
    // A brace that is never closed is an error; its text is not taken as plain letters.
    EXPECT_THROW(parse_key_script("{Enter"), std::invalid_argument);
    EXPECT_THROW(parse_key_script("{~99999999999:Esc}"), std::invalid_argument);  // not out_of_range
}

TEST(HeadlessBackend, PlainKeysGoOnlyToBlockingReads) {
    HeadlessConfig config;
    config.keys = parse_key_script("a{~2:Esc}b");
    HeadlessBackend b(std::move(config));
    EXPECT_FALSE(b.poll_key().has_value());   // plain 'a' at the head
    EXPECT_EQ(b.read_key(EscWindow::kSequence), char_key('a'));
    // The wait does not count as a poll either: the Esc is now at the head, and the next poll is
    // still the first of its two.
    EXPECT_FALSE(b.wait_ms(3000));            // timed waits take no keys
    EXPECT_FALSE(b.poll_key().has_value());   // first poll passes empty
    EXPECT_EQ(b.poll_key(), kEsc);            // the second takes it
    // The plain 'b' is at the head now and holds polls back just as 'a' did.
    EXPECT_FALSE(b.poll_key().has_value());
    EXPECT_EQ(b.read_key(EscWindow::kSequence), char_key('b'));
    // With the script used up, a blocking read throws, as no key could ever end it.
    EXPECT_THROW(b.read_key(EscWindow::kSequence), ScriptExhausted);
}

TEST(HeadlessBackend, TildeKeyAlsoGoesToAnEarlierBlockingRead) {
    HeadlessConfig config;
    config.keys = parse_key_script("{~5:Esc}");
    HeadlessBackend b(std::move(config));
    // The count holds back polls only. Four polls would have to pass empty first, but a blocking
    // read takes the key at once.
    EXPECT_EQ(b.read_key(EscWindow::kSequence), kEsc);
}

TEST(HeadlessBackend, EndlessPollingWithNoKeysLeftStops) {
    HeadlessBackend b(HeadlessConfig{});
    // The loop has no other way out than the exception, so without a limit in the backend this
    // test would hang instead of failing.
    EXPECT_THROW(
        {
            for (;;) b.poll_key();
        },
        RunawayPolling);
}

TEST(HeadlessBackend, FormFeedOnTheScreenIsRecordedAsAClear) {
    ScratchDir dir;
    HeadlessConfig config;
    config.screens_file = dir.file("screens.txt");
    HeadlessBackend b(std::move(config));
    install_backend(&b);
    // The screen is shared by the whole process; starting from a blank one keeps earlier output
    // and an earlier cursor position out of the expected text.
    screen() = velmora::Screen{};
    print_text("before\fafter");
    b.finish();
    // Has to come before b goes out of scope, or the installed pointer would refer to a destroyed
    // backend.
    install_backend(nullptr);
    const std::vector<Screen> screens = read_screens_file(dir.file("screens.txt"));
    ASSERT_EQ(screens.size(), 2u);
    EXPECT_EQ(screens[0].reason, "clear");
    EXPECT_EQ(screens[0].text(1, 1, 6), "before");
    // Seven cells are compared, two more than the word has: without the clear, the last letter of
    // "before" would still stand in the sixth.
    EXPECT_EQ(screens[1].text(1, 1, 7), "after  ");
}

TEST(Rig, ExitStatusTellsHowTheRunEnded) {
    ScratchDir dir;
    write_default_options(dir.path());
    EXPECT_EQ(run_rig("print", dir.path(), "{Enter}S{Enter}").status, 0);
    // The script ends while the program still wants a key.
    EXPECT_EQ(run_rig("print", dir.path(), "{Enter}").status, 3);
    // The program ends with three keys left over, which is told apart from a clean end so that a
    // script too long for its run is noticed.
    EXPECT_EQ(run_rig("print", dir.path(), "{Enter}S{Enter}xyz").status, 4);
    EXPECT_EQ(run_rig("print", dir.path(), "{Bogus}").status, 1);
    // The script is empty, yet the status is 1 and not 3: the date is refused before a missing key
    // can matter.
    EXPECT_EQ(run_rig("print", dir.path(), "", {"--date", "2024-01-01"}).status, 1);
}

TEST(Rig, ScreensFileRecordsKeysWaitsClearsAndTheEnd) {
    ScratchDir dir;
    write_default_options(dir.path());
    const RigRun run = run_rig("print", dir.path(), "{Enter}S{Enter}");
    ASSERT_GE(run.screens.size(), 4u);
    bool saw_key = false, saw_clear = false;
    for (const Screen& s : run.screens) {
        ASSERT_EQ(s.lines.size(), 25u);
        saw_key |= s.reason == "key";
        saw_clear |= s.reason == "clear";
    }
    EXPECT_TRUE(saw_key);
    EXPECT_TRUE(saw_clear);
    EXPECT_EQ(run.last().reason, "end");
    const Screen* title = run.find("Push enter to start");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->reason, "key");
    EXPECT_EQ(title->row, 24);
    EXPECT_EQ(title->col, 78);
    EXPECT_EQ(title->text(8, 33, 7), "Velmora");
    // The length counts screen cells, not bytes: this one cell comes back as a character of three
    // UTF-8 bytes.
    EXPECT_EQ(title->text(1, 8, 1), "☺");  // character 1 of the tree picture
}

TEST(Rig, TimedWaitsTakeNoRealTime) {
    // An alpha index out of step with the person file: one second of "Reading alpha index "
    // and six seconds of warning, both recorded as waits, neither slept.
    ScratchDir dir;
    write_default_options(dir.path());
    // One name in the index, while no person file is written at all.
    write_file(dir.file("ALPHFILE.DT4"), "SMITHJOHN ");
    const auto start = std::chrono::steady_clock::now();
    const RigRun run = run_rig("print", dir.path(), "{Enter}S{Enter}");
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(run.status, 0) << run.stderr_text;
    int waits = 0;
    bool waited_on_warning = false;
    for (const Screen& s : run.screens) {
        waits += s.reason == "wait";
        waited_on_warning |=
            s.reason == "wait" && s.contains("You should run the VELMORA program and reconstruct the alpha index");
    }
    // Exactly the two waits named above; a bool adds 1 to the count for each screen recorded as a
    // wait.
    EXPECT_EQ(waits, 2);
    EXPECT_TRUE(waited_on_warning);
    // Slept for real, the waits would take 1 + 6 = 7 seconds. The limit of 3 stays well below that
    // and leaves room for a slow machine.
    EXPECT_LT(elapsed, std::chrono::seconds(3));
}

}  // namespace
}  // namespace velmora::test
