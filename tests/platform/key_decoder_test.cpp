// The terminal key decoder: byte sequences of the common terminals and the PC keys they
// stand for, the escape-delay rules (timeout()) and sequences fed in pieces.
#include "common/platform/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmora {
namespace {

// Marks a silence of the escape delay inside a byte string.
constexpr char kPause = '\xff';

// Feeds bytes (kPause calls timeout()), then a final timeout, and returns all keys.
std::vector<Key> decode(const std::string& bytes, bool final_timeout = true) {
    // A new decoder for each call, so nothing left pending by one case can leak into the next.
    KeyDecoder decoder;
    std::vector<Key> keys;
    // Empties the decoder in a loop because one byte can complete more than one key: after a held
    // ESC, a CR yields both kEsc and kEnter.
    const auto drain = [&] {
        while (decoder.has_key()) keys.push_back(decoder.take());
    };
    for (char c : bytes) {
        // 0xff occurs in no UTF-8 text and in no terminal sequence used here, so it can mark a
        // pause without clashing with real input. It is never fed to the decoder.
        if (c == kPause) decoder.timeout();
        else decoder.feed(static_cast<unsigned char>(c));
        drain();
    }
    // Settles what the last byte left open. A string of just ESC, or of ESC O, gives its key only
    // through this call, since until then more bytes could still follow.
    if (final_timeout) decoder.timeout();
    drain();
    return keys;
}

// Turns keys into text, so that a failed comparison prints readable lists. A character key shows
// only its ch and an extended key only its scan, so a difference in the other field does not show
// up here.
std::string describe(const std::vector<Key>& keys) {
    std::string out;
    for (const Key& k : keys) {
        // The Unicode value is checked first and printed in decimal despite the U+ prefix:
        // unicode_key(0x20AC) becomes "[U+8364]".
        if (k.unicode != 0) out += "[U+" + std::to_string(static_cast<unsigned long>(k.unicode)) + "]";
        else out += k.extended() ? "[scan " + std::to_string(k.scan) + "]" : "[ch " + std::to_string(k.ch) + "]";
    }
    return out;
}

Key ext(std::uint8_t scan_code) { return extended_key(scan_code); }

// One table row: the bytes to feed and the keys expected from them, in order. The bytes come from
// a string literal and end at its first NUL, so a row cannot contain a zero byte.
struct Case {
    const char* name;
    std::string bytes;
    std::vector<Key> keys;
};

// Modifier parameters are one more than a bit sum of Shift 1, Alt 2 and Ctrl 4. So 1;5P is Ctrl-F1
// (scan 94), 21;3~ is Alt-F10 (113), and 27;4;83~ is Shift-Alt-S, which gives the same scan 31 as
// plain Alt-S.
TEST(KeyDecoder, DecodesTheSequencesOfCommonTerminals) {
    // Literals are split after an escape such as "\x1b" "a" because a hex escape swallows every
    // hex digit that follows it. Rows for dropped input mostly end in an ordinary letter, which
    // shows that the whole sequence was consumed and that decoding resumes right after it.
    const Case cases[] = {
        {"printable", "aZ5 ~", {char_key('a'), char_key('Z'), char_key('5'), char_key(' '), char_key('~')}},
        {"CR is Enter", "\r", {kEnter}},
        {"LF is Enter", "\n", {kEnter}},
        {"DEL is Backspace", "\x7f", {kBackspace}},
        {"BS is Backspace", "\b", {kBackspace}},
        {"Tab", "\t", {kTab}},
        {"Shift-Tab", "\x1b[Z", {ext(15)}},
        {"CSI arrows", "\x1b[A\x1b[B\x1b[C\x1b[D", {ext(72), ext(80), ext(77), ext(75)}},
        {"SS3 arrows", "\x1bOA\x1bOB\x1bOC\x1bOD", {ext(72), ext(80), ext(77), ext(75)}},
        {"modified arrow is the arrow", "\x1b[1;5C", {ext(77)}},
        {"Ins Del", "\x1b[2~\x1b[3~", {ext(82), ext(83)}},
        {"Home End CSI", "\x1b[H\x1b[F", {ext(71), ext(79)}},
        {"Home End vt220 and rxvt", "\x1b[1~\x1b[4~\x1b[7~\x1b[8~", {ext(71), ext(79), ext(71), ext(79)}},
        {"Home End SS3", "\x1bOH\x1bOF", {ext(71), ext(79)}},
        {"PgUp PgDn", "\x1b[5~\x1b[6~", {ext(73), ext(81)}},
        {"xterm F1-F4", "\x1bOP\x1bOQ\x1bOR\x1bOS", {ext(59), ext(60), ext(61), ext(62)}},
        {"xterm F5-F10", "\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~",
         {ext(63), ext(64), ext(65), ext(66), ext(67), ext(68)}},
        {"linux console F1-F5", "\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E", {ext(59), ext(60), ext(61), ext(62), ext(63)}},
        {"rxvt F1-F4", "\x1b[11~\x1b[12~\x1b[13~\x1b[14~", {ext(59), ext(60), ext(61), ext(62)}},
        {"xterm Ctrl-F1 Ctrl-F2", "\x1b[1;5P\x1b[1;5Q", {ext(94), ext(95)}},
        {"old xterm SS3 Ctrl-F1", "\x1bO5P\x1bO5Q", {ext(94), ext(95)}},
        {"vt220 Ctrl-F1 Ctrl-F2", "\x1b[11;5~\x1b[12;5~", {ext(94), ext(95)}},
        {"rxvt Ctrl-F1 Ctrl-F2", "\x1b[11^\x1b[12^", {ext(94), ext(95)}},
        {"Alt-F10 xterm", "\x1b[21;3~", {ext(113)}},
        {"Alt-F10 ESC prefix", "\x1b\x1b[21~", {ext(113)}},
        {"Shift-F1 is its own key", "\x1b[1;2P", {ext(84)}},
        {"ESC prefix Alt letters", "\x1b" "a\x1bS\x1bq\x1bM", {ext(30), ext(31), ext(16), ext(50)}},
        {"modifyOtherKeys Alt", "\x1b[27;3;115~\x1b[27;4;83~", {ext(31), ext(31)}},
        {"CSI u Alt", "\x1b[100;3u", {ext(32)}},
        {"CSI u plain Enter", "\x1b[13u", {kEnter}},
        {"ESC digit is a function key", "\x1b" "1\x1b" "5\x1b" "9\x1b" "0", {ext(59), ext(63), ext(67), ext(68)}},
        {"UTF-8 e acute", "\xc3\xa9", {Key{130, 0}}},
        {"UTF-8 box corner", "\xe2\x94\x8c", {Key{218, 0}}},
        // What the PC set lacks is one Unicode key, for the field editor to judge.
        {"UTF-8 outside CP437", "a\xe2\x82\xacz", {char_key('a'), unicode_key(0x20AC), char_key('z')}},
        {"UTF-8 n acute", "\xc5\x84", {unicode_key(0x0144)}},
        {"UTF-8 no-break space", "\xc2\xa0", {unicode_key(0x00A0)}},
        {"UTF-8 glyph of a control code", "\xe2\x97\x98x", {unicode_key(0x25D8), char_key('x')}},
        {"UTF-8 four bytes", "\xf0\x9f\x98\x80", {unicode_key(0x1F600)}},
        {"UTF-8 C1 control dropped", "\xc2\x85q", {char_key('q')}},
        {"UTF-8 overlong form dropped", "\xe0\x80\xa9q\xf0\x80\x80\x80r", {char_key('q'), char_key('r')}},
        {"UTF-8 surrogate dropped", "\xed\xa0\x80q", {char_key('q')}},
        {"CSI u character outside CP437", "\x1b[324u", {unicode_key(0x0144)}},
        {"stray continuation byte dropped", "\x80q", {char_key('q')}},
        {"unknown CSI dropped whole", "\x1b[99~x\x1b[1;2;3;4Xy", {char_key('x'), char_key('y')}},
        {"private CSI dropped whole", "\x1b[?1;2cz", {char_key('z')}},
        {"F11 dropped", "\x1b[23~k", {char_key('k')}},
        {"focus report dropped", "\x1b[I\x1b[Oj", {char_key('j')}},
    };
    for (const Case& c : cases) EXPECT_EQ(describe(decode(c.bytes)), describe(c.keys)) << c.name;
}

// Here timeout() is called directly through the pause mark, so these rows test what a delay
// decides, not how long it lasts.
TEST(KeyDecoder, EscapeDelayDecidesWhatEscMeans) {
    // A second ESC cannot be judged on arrival: followed by [21~ it makes Alt-F10, but followed by
    // b the first ESC stands alone and the second joins the letter as Alt-B (scan 48).
    const Case cases[] = {
        {"lone ESC after the delay", "\x1b", {kEsc}},
        {"ESC, delay, letter", "\x1b\xff" "a", {kEsc, char_key('a')}},
        {"ESC, delay, digit", "\x1b\xff" "1", {kEsc, char_key('1')}},
        {"two ESCs", "\x1b\x1b", {kEsc, kEsc}},
        {"ESC then Enter", "\x1b\r", {kEsc, kEnter}},
        {"ESC O alone is Alt-O", "\x1bO", {ext(24)}},
        {"ESC ESC then Alt letter", "\x1b\x1b" "b", {kEsc, ext(48)}},
        {"unfinished CSI dropped at the delay", "\x1b[1;5\xffx", {char_key('x')}},
        {"unfinished UTF-8 dropped at the delay", "\xc3\xff" "x", {char_key('x')}},
        {"ESC cuts an unfinished sequence", "\x1b[1\x1b[A", {ext(72)}},
    };
    for (const Case& c : cases) EXPECT_EQ(describe(decode(c.bytes)), describe(c.keys)) << c.name;
}

// Drives the decoder without decode(), whose closing timeout would hide the waiting state between
// the byte and the key.
TEST(KeyDecoder, LoneEscWaitsForTheDelay) {
    KeyDecoder decoder;
    decoder.feed(0x1b);
    EXPECT_FALSE(decoder.has_key());
    EXPECT_TRUE(decoder.pending());
    decoder.timeout();
    // A fatal check, because take() on the next line needs a key to be there.
    ASSERT_TRUE(decoder.has_key());
    EXPECT_EQ(decoder.take(), kEsc);
    EXPECT_FALSE(decoder.pending());
}

TEST(KeyDecoder, SequenceFedInPiecesDecodesOnce) {
    KeyDecoder decoder;
    const std::string sequence = "\x1b[21;3~";
    // Feeds all but the last byte, six of the seven. After each one the decoder must hold the
    // sequence back without giving out a key.
    for (std::size_t i = 0; i + 1 < sequence.size(); ++i) {
        decoder.feed(static_cast<unsigned char>(sequence[i]));
        EXPECT_FALSE(decoder.has_key()) << i;
        EXPECT_TRUE(decoder.pending()) << i;
    }
    decoder.feed('~');
    ASSERT_TRUE(decoder.has_key());
    EXPECT_EQ(decoder.take(), extended_key(113));
    // The sequence yields Alt-F10 alone, with no extra Esc or digits from its bytes.
    EXPECT_FALSE(decoder.has_key());
    EXPECT_FALSE(decoder.pending());
}

// Esc, then a key gap_ms later, as the terminal's reader feeds them: the silence before the
// second byte is passed to elapse(), in the window the blocking read asked for.
std::vector<Key> esc_then(char second, int gap_ms, const char* escdelay, EscWindow window) {
    // The setting goes through escape_timing() as text, so its parsing is tested along with the
    // delays. A null pointer stands for an unset variable.
    KeyDecoder decoder(escape_timing(escdelay));
    decoder.feed(0x1b);
    // The silence must be reported before the second byte is fed: if it has used up the delay, ESC
    // becomes a key of its own and the byte starts afresh.
    decoder.elapse(gap_ms, window);
    decoder.feed(static_cast<unsigned char>(second));
    // Longer than the 10000 ms limit on the human delay, so whatever is still pending is settled
    // before the keys are collected.
    decoder.elapse(100000, window);
    std::vector<Key> keys;
    while (decoder.has_key()) keys.push_back(decoder.take());
    return keys;
}

TEST(KeyDecoder, EscThenADigitAtHumanSpeedIsAFunctionKeyOnlyInTheHumanWindow) {
    // The only two outcomes: the digit joins the ESC as F9 (scan 67), or both arrive as separate
    // keys.
    const std::vector<Key> f9{ext(67)}, esc_9{kEsc, char_key('9')};
    constexpr EscWindow kHuman = EscWindow::kHuman, kSequence = EscWindow::kSequence;
    struct Timing {
        const char* escdelay;  // null: ESCDELAY unset
        EscWindow window;
        int gap_ms;
        std::vector<Key> keys;
    };
    // A gap of 200 ms is under the 500 ms human default, giving F9, but over the 30 ms sequence
    // delay, giving Esc and 9. No gap equals a delay exactly, so the table leaves the boundary
    // itself open.
    const Timing cases[] = {
        // Unset: half a second by hand in the one-character fields, 30 ms elsewhere.
        {nullptr, kHuman, 10, f9},     {nullptr, kHuman, 200, f9},     {nullptr, kHuman, 600, esc_9},
        {nullptr, kSequence, 10, f9},  {nullptr, kSequence, 200, esc_9}, {nullptr, kSequence, 600, esc_9},
        // ESCDELAY=1000 widens the human window only.
        {"1000", kHuman, 10, f9},      {"1000", kHuman, 200, f9},      {"1000", kHuman, 600, f9},
        {"1000", kSequence, 10, f9},   {"1000", kSequence, 200, esc_9}, {"1000", kSequence, 600, esc_9},
        // ESCDELAY=100 narrows it.
        {"100", kHuman, 10, f9},       {"100", kHuman, 200, esc_9},    {"100", kHuman, 600, esc_9},
        // ESCDELAY=5 is shorter than the sequence delay: no Esc waits longer than it.
        {"5", kHuman, 10, esc_9},      {"5", kSequence, 10, esc_9},
        // Not a number: the defaults.
        {"soon", kHuman, 200, f9},     {"-3", kHuman, 600, esc_9},     {"", kSequence, 200, esc_9},
    };
    for (const Timing& c : cases)
        EXPECT_EQ(describe(esc_then('9', c.gap_ms, c.escdelay, c.window)), describe(c.keys))
            << "ESCDELAY=" << (c.escdelay ? c.escdelay : "(unset)") << " human=" << (c.window == kHuman)
            << " gap " << c.gap_ms << " ms";
}

TEST(KeyDecoder, EscThenALetterOrAnotherKeyTypedByHand) {
    EXPECT_EQ(describe(esc_then('x', 300, nullptr, EscWindow::kHuman)), describe({ext(45)}));  // Alt-X
    // The digit 0 stands for the tenth function key, so it follows 9 (scan 67) rather than
    // preceding 1 (scan 59).
    EXPECT_EQ(describe(esc_then('0', 300, nullptr, EscWindow::kHuman)), describe({ext(68)}));  // F10
    // Enter after Esc is Esc and Enter, at once: no window keeps it waiting.
    EXPECT_EQ(describe(esc_then('\r', 300, nullptr, EscWindow::kHuman)), describe({kEsc, kEnter}));
    // A begun sequence never gets the human window: ESC [ then a pause is dropped.
    KeyDecoder decoder;
    // Both bytes must be in before the delay is asked for, since a lone ESC would still get the
    // human window.
    decoder.feed(0x1b);
    decoder.feed('[');
    EXPECT_EQ(decoder.delay_ms(EscWindow::kHuman), 30);
    // A huge number is cut to the ten-second limit instead of being rejected in favour of the
    // default.
    EXPECT_EQ(escape_timing("99999999").human_ms, 10000);
}

// Four timeouts in all: two before any byte, one after the letter and the closing one from
// decode(). None may add a key or disturb the letter.
TEST(KeyDecoder, TimeoutWithNothingPendingDoesNothing) {
    EXPECT_EQ(describe(decode("\xff\xff" "a\xff")), describe({char_key('a')}));
}

}  // namespace
}  // namespace velmora
