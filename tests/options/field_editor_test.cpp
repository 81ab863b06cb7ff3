// The field editor: a table of key sequences with the field and exit code they leave, the
// colours of editing and finished fields, and Alt texts typed and defined.
#include <gtest/gtest.h>

#include <unistd.h>

#include "common/options/field_editor.h"
#include "common/options/options.h"
#include "common/platform/console.h"
#include "common/platform/screen.h"
#include "tests/support/byte_diff.h"
#include "tests/support/headless_session.h"
#include "tests/support/rig.h"

namespace velmora::test {
namespace {

// Pads a text with blanks to the 40 characters an Alt text holds. It must not be longer than that:
// 40 - text.size() is unsigned, so 41 characters would wrap to a huge count and the string
// constructor would throw.
std::string fit_width_for_test(const std::string& text) { return text + std::string(40 - text.size(), ' '); }

// One row of the key table: keys are typed into a field that starts as initial, whose length is
// also the field's width. result is compared with both the returned string and the screen, so it
// has to be written with its trailing blanks.
struct EditCase {
    const char* name;
    const char* initial;
    const char* keys;
    const char* result;
    int exit;
    int beeps;
};

// Some rows need tracing. With "AB", three Rights leave the cursor one behind B, so one Left
// brings it back onto B and x gives "Ax". In "typing after esc" the x makes "x  " the text that
// the next Esc clears and the last one restores. In the field of no width, Ins and x beep while
// Del and Backspace are silent, which makes 2.
const EditCase kEditCases[] = {
    {"typing overwrites", "     ", "ab{Enter}", "ab   ", kExitEnter, 0},
    {"width one takes one character", " ", "xy{Enter}", "x", kExitEnter, 1},
    {"del removes under cursor", "ABC  ", "{Right}{Del}{Enter}", "AC   ", kExitEnter, 0},
    {"backspace removes before cursor", "ABC  ", "{Right}{Bksp}{Enter}", "BC   ", kExitEnter, 0},
    {"backspace at first position does nothing", "ABC", "{Bksp}{Enter}", "ABC", kExitEnter, 0},
    {"ins opens a blank at the cursor", "ABC  ", "{Right}{Ins}x{Enter}", "AxBC ", kExitEnter, 0},
    {"ins on the last position beeps", "AB ", "{Right}{Right}{Ins}{Enter}", "AB ", kExitEnter, 1},
    {"ins on a full field beeps", "ABC", "{Ins}{Enter}", "ABC", kExitEnter, 1},
    {"ins on a field of no width beeps", "", "{Ins}{Del}{Bksp}x{Enter}", "", kExitEnter, 2},
    {"esc clears", "ABC", "{Esc}{Enter}", "   ", kExitEnter, 0},
    {"second esc restores", "ABC", "{Esc}{Esc}{Enter}", "ABC", kExitEnter, 0},
    {"typing after esc loses the first text", "ABC", "{Esc}x{Esc}{Esc}{Enter}", "x  ", kExitEnter, 0},
    {"left at position one stays", "AB", "{Left}x{Enter}", "xB", kExitEnter, 0},
    {"right stops one behind the last", "AB", "{Right}{Right}{Right}{Left}x{Enter}", "Ax", kExitEnter, 0},
    {"tab is next", "A", "{Tab}", "A", kExitNext, 0},
    {"down is next", "A", "{Down}", "A", kExitNext, 0},
    {"shift tab is previous", "A", "{S-Tab}", "A", kExitPrevious, 0},
    {"up is previous", "A", "{Up}", "A", kExitPrevious, 0},
    {"f1 accepts", "A", "{F1}", "A", kExitAccept, 0},
    {"ctrl f1 accepts", "A", "{C-F1}", "A", kExitAccept, 0},
    {"ctrl f2 accepts", "A", "{C-F2}", "A", kExitAccept, 0},
    {"f5", "A", "{F5}", "A", kExitF5, 0},
    {"f9", "A", "{F9}", "A", kExitF9, 0},
    {"f7", "A", "{F7}", "A", kExitF7, 0},
    {"f8", "A", "{F8}", "A", kExitF8, 0},
    {"other function keys are ignored", "A", "{F2}{F10}{Enter}", "A", kExitEnter, 0},
};

// Esc typed by hand before a digit counts as the function key only where a lone Esc means
// nothing: one-character fields and one-key waits; a wider field keeps Esc's own meaning.
TEST(FieldEditor, OnlyOneCharacterFieldsAndKeyWaitsGiveEscTheHumanWindow) {
    struct Wait {
        const char* name;
        void (*run)();
        EscWindow window;
    };
    const Wait waits[] = {
        {"menu letter", [] { ask_field(5, 10, " "); }, EscWindow::kHuman},
        {"three characters", [] { ask_field(5, 10, "   "); }, EscWindow::kSequence},
        {"forty characters", [] { ask_field(5, 10, std::string(40, ' ')); }, EscWindow::kSequence},
        {"Push Enter", [] { wait_for_enter(); }, EscWindow::kHuman},
    };
    for (const Wait& w : waits) {
        HeadlessSession session("{Enter}");
        w.run();
        EXPECT_EQ(session.backend().last_esc_window(), w.window) << w.name;
    }
}

TEST(FieldEditor, KeySequencesLeaveTheExpectedFieldAndExit) {
    for (const EditCase& c : kEditCases) {
        HeadlessSession session(c.keys);
        const std::string result = ask_field(5, 10, c.initial);
        EXPECT_EQ(result, c.result) << c.name;
        EXPECT_EQ(field_exit, c.exit) << c.name;
        EXPECT_EQ(screen().beeps(), c.beeps) << c.name;
        EXPECT_EQ(HeadlessSession::text(5, 10, static_cast<int>(result.size())), result) << c.name;
    }
}

// Keys typed in a UTF-8 terminal (the rig's script is UTF-8 as well): each case is tried in
// a field of names and words and in a plain field (numbers, file names, paths).
TEST(FieldEditor, TextFieldsTakeThePcLettersAndTheNearestLetterOfOthers) {
    // Where a literal is split, as in "\xa0" "b", the split matters: a hex escape takes as many
    // hex digits as follow, so the b would become part of the code. The expected strings hold one
    // byte per letter in the PC's character set.
    struct Case {
        const char* name;
        const char* initial;
        const char* keys;
        const char* text_result;
        int text_beeps;
        // What the plain field makes of the same keys: characters outside ASCII are dropped and
        // the rest close up. In "xxx" the keys a, no-break space, b give "abx" here but "a b" in a
        // text field, where the blank overwrites the second x.
        const char* plain_result;
    } cases[] = {
        {"accented letters are the PC's codes", "      ", "\xc3\x89lise{Enter}", "\x90lise ", 0, "lise  "},
        {"line and Greek characters too", "   ", "\xe2\x94\x8c\xce\xb1{Enter}", "\xDA\xE0 ", 0, "   "},
        {"a no-break space is a blank", "xxx", "a\xc2\xa0" "b{Enter}", "a b", 0, "abx"},
        {"the nearest letter of what the PC lacks", "     ", "\xc5\x81\xc3\xb3" "d\xc5\xba{Enter}", "L\xA2" "dz ", 0, "d    "},
        {"a near text of two letters", "    ", "\xc5\x92uf{Enter}", "OEuf", 0, "uf  "},
        {"a near text cut by a full field beeps", "  ", "x\xc5\x92{Enter}", "xO", 1, "x "},
        {"nothing near beeps", "   ", "a\xe2\x98\x83" "b{Enter}", "ab ", 1, "ab "},
        {"a full field beeps", "  ", "ab\xc3\xa9{Enter}", "ab", 1, "ab"},
    };
    for (const Case& c : cases) {
        {
            // This session has a block of its own so that it is gone before the next one is
            // created with the same script for the plain field.
            HeadlessSession session(c.keys);
            EXPECT_EQ(ask_text_field(5, 10, c.initial), c.text_result) << c.name;
            EXPECT_EQ(screen().beeps(), c.text_beeps) << c.name;
            EXPECT_EQ(HeadlessSession::text(5, 10, static_cast<int>(std::string(c.initial).size())), c.text_result) << c.name;
        }
        HeadlessSession session(c.keys);
        EXPECT_EQ(ask_field(5, 10, c.initial), c.plain_result) << c.name << " (plain field)";
    }
}

TEST(FieldEditor, FieldColHoldsTheCursorColumnOnExit) {
    HeadlessSession session("ab{Enter}");
    ask_field(3, 20, "     ");
    // The field starts at column 20 and two characters were typed, so the cursor stands at 20 + 2.
    EXPECT_EQ(field_col, 22);
}

TEST(FieldEditor, ColoursOfEditingAndFinishedFields) {
    HeadlessSession session("{Enter}{Enter}");
    options.FormF = 3;
    options.FormB = 1;
    options.DataF = 7;
    ask_field(5, 1, "A");
    EXPECT_EQ(screen().cell(5, 1).attr, velmora::Screen::attribute(7, 1));   // data on background when finished
    ask_field(25, 1, "A");
    EXPECT_EQ(screen().cell(25, 1).attr, velmora::Screen::attribute(1, 3));  // row 25: background on form
}

TEST(FieldEditor, CallerColourIsInEffectAgainAfterTheEdit) {
    // Fixed texts printed after an answer keep the caller's colour; only the field itself
    // shows the finished-field colours.
    HeadlessSession session("x{Enter}{A-F10}{Esc}{Enter}");
    set_colour(3, 1);
    ask_field(5, 1, " ");
    EXPECT_EQ(screen().current_attr(), velmora::Screen::attribute(3, 1));
    set_colour(7, 0);
    ask_field(25, 1, " ");
    EXPECT_EQ(screen().current_attr(), velmora::Screen::attribute(7, 0));
    EXPECT_EQ(screen().cell(25, 1).attr, velmora::Screen::attribute(1, 3));
}

class AltKeys : public ::testing::Test {
protected:
    void SetUp() override {
        // With a null buffer getcwd allocates the string itself, which is why TearDown passes it
        // to free.
        previous_ = ::getcwd(nullptr, 0);
        ASSERT_EQ(::chdir(dir_.path().c_str()), 0);
    }
    void TearDown() override {
        ASSERT_EQ(::chdir(previous_), 0);
        free(previous_);
    }
    ScratchDir dir_;
    char* previous_ = nullptr;
};

TEST_F(AltKeys, ShortFileIsReinitialisedAndFullFileReadUnchanged) {
    HeadlessSession session("");
    // A full file is 35 records of 43 bytes, 1505 together, so 1504 is the greatest length that
    // still counts as short.
    write_file(dir_.file("ALTKEYS.DT4"), std::string(1504, 'x'));
    load_alt_keys();
    const std::string empty_record = "<" + std::string(39, ' ') + "*\r\n";
    std::string expected;
    for (int i = 0; i < 35; ++i) expected += empty_record;
    expect_bytes(read_file(dir_.file("ALTKEYS.DT4")), expected);

    std::string full = expected;
    // Record 15 starts at byte 14 * 43 = 602; six characters replace six, so the file keeps its
    // full length and is not reinitialised.
    full.replace(14 * 43, 6, "Smith<");
    write_file(dir_.file("ALTKEYS.DT4"), full);
    load_alt_keys();
    expect_bytes(read_file(dir_.file("ALTKEYS.DT4")), full);
    EXPECT_EQ(alt_texts[14].substr(0, 6), "Smith<");
}

TEST_F(AltKeys, DefiningStoresTheFieldUpToItsTextOrTheCursor) {
    // The cursor decides how many blanks are kept. After two Rights it stands within "John", so
    // the 4 letters are stored; after six it is two past the text, so "John  " goes in with both
    // blanks. The mark < and padding then fill up to 40 characters.
    HeadlessSession session("{Right}{Right}{A-F10}{A-a}{Enter}"
                            "{Right}{Right}{Right}{Right}{Right}{Right}{A-F10}{A-a}{Enter}");
    load_alt_keys();
    ask_field(5, 1, "John    ");
    const std::string record15 = read_file(dir_.file("ALTKEYS.DT4")).substr(14 * 43, 43);
    EXPECT_EQ(record15, "John<" + std::string(35, ' ') + "*\r\n");
    EXPECT_EQ(alt_texts[14], "John<" + std::string(35, ' '));
    ask_field(5, 1, "John    ");
    EXPECT_EQ(read_file(dir_.file("ALTKEYS.DT4")).substr(14 * 43, 43), "John  <" + std::string(33, ' ') + "*\r\n");
}

TEST_F(AltKeys, DefiningWithAKeyThatIsNotAnAltKeyBeepsAndStoresNothing) {
    HeadlessSession session("{A-F10}x{Enter}");
    load_alt_keys();
    const std::string before = read_file(dir_.file("ALTKEYS.DT4"));
    // The x is used up as the answer to Alt-F10 and is not typed; otherwise the field would come
    // back as "xohn".
    EXPECT_EQ(ask_field(5, 1, "John"), "John");
    EXPECT_EQ(screen().beeps(), 1);
    expect_bytes(read_file(dir_.file("ALTKEYS.DT4")), before);
}

TEST_F(AltKeys, TypingStopsAtTheMarkOrAtAFullFieldWithABeep) {
    HeadlessSession session("{A-s}{Enter}" "ab{A-s}{Enter}" "{A-j}{Enter}");
    load_alt_keys();
    // Set after load_alt_keys, which fills alt_texts from the file. Index 15 answers to Alt-S and
    // 20 to Alt-J.
    alt_texts[15] = fit_width_for_test("Smith<");
    alt_texts[20] = fit_width_for_test("Jo");  // no mark: typed up to its last non-blank
    EXPECT_EQ(ask_field(5, 1, "          "), "Smith     ");
    EXPECT_EQ(screen().beeps(), 0);
    // "ab" leaves three places of five, so "Smi" fits and the t beeps. Typing stops there; if the
    // h were tried as well, the count would be 2.
    EXPECT_EQ(ask_field(5, 1, "     "), "abSmi");
    EXPECT_EQ(screen().beeps(), 1);
    EXPECT_EQ(ask_field(5, 1, "    "), "Jo  ");
}

}  // namespace
}  // namespace velmora::test
