// Decodes the bytes a terminal sends into PC keys. A pure state machine: bytes go in with
// feed(), a silence of the escape delay with timeout(); keys come out of take(). It never
// reads a file descriptor, so every terminal's sequences can be tested from a table.
#pragma once

#include <deque>
#include <string>

#include "common/platform/keys.h"

namespace velmora {

class KeyDecoder {
public:
    void feed(unsigned char byte);
    // No byte arrived within the escape delay: a pending lone ESC is Esc, ESC O is Alt-O,
    // and any other unfinished sequence is dropped.
    void timeout();
    bool has_key() const { return !keys_.empty(); }
    // The oldest decoded key; only when has_key().
    Key take();
    // True while a sequence has started and is not finished (the caller then times it).
    bool pending() const { return !buffer_.empty(); }

private:
    void feed_first(unsigned char byte);
    void feed_utf8(unsigned char byte);
    void feed_escape(unsigned char byte);
    void finish_sequence(const std::string& sequence, bool alt);
    void emit(Key key) { keys_.push_back(key); }

    std::string buffer_;
    int utf8_length_ = 0;  // expected bytes of the pending UTF-8 character; 0: none
    std::deque<Key> keys_;
};

}  // namespace velmora
