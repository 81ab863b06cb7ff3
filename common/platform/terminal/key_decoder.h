// Decodes the bytes a terminal sends into PC keys. A pure state machine: bytes go in with
// feed(), silences with elapse() (or timeout(): the delay is over); keys come out of take().
// It never reads a file descriptor or a clock, so every terminal's sequences and every
// typing speed can be tested from a table.
#pragma once

#include <deque>
#include <string>

#include "common/platform/keys.h"

namespace velmora {

// How long begun input waits for its next byte before it is decided, in milliseconds.
struct EscapeTiming {
    int sequence_ms = 30;  // the rest of a terminal's sequence
    int human_ms = 500;    // a digit or letter typed by hand after Esc (EscWindow::kHuman)
};
// The timing for the ESCDELAY environment value (milliseconds, as in ncurses programs): it
// sets the human window, and the sequence delay never exceeds it. Null, empty or not a
// whole number: the defaults.
EscapeTiming escape_timing(const char* escdelay);

class KeyDecoder {
public:
    explicit KeyDecoder(EscapeTiming timing = {}) : timing_(timing) {}
    void feed(unsigned char byte);
    // No byte arrived within the escape delay: a pending lone ESC is Esc, ESC O is Alt-O,
    // and any other unfinished sequence is dropped.
    void timeout();
    bool has_key() const { return !keys_.empty(); }
    // The oldest decoded key; only when has_key().
    Key take();
    // True while a sequence has started and is not finished (the caller then times it).
    bool pending() const { return !buffer_.empty(); }
    // How long the pending input may wait after its last byte in this window (-1: nothing
    // pending). Only a lone Esc gets the human window; a begun sequence always the short one.
    int delay_ms(EscWindow window) const;
    // quiet_ms passed since the last byte: the pending input is decided once its delay is over.
    void elapse(int quiet_ms, EscWindow window);

private:
    void feed_first(unsigned char byte);
    void feed_utf8(unsigned char byte);
    void feed_escape(unsigned char byte);
    void finish_sequence(const std::string& sequence, bool alt);
    void emit(Key key) { keys_.push_back(key); }

    EscapeTiming timing_;
    std::string buffer_;
    int utf8_length_ = 0;  // expected bytes of the pending UTF-8 character; 0: none
    std::deque<Key> keys_;
};

}  // namespace velmora
