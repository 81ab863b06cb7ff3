// Decodes the bytes a terminal sends into PC keys. A pure state machine: bytes go in with
// feed(), silence with timeout(); keys come out of take().
#pragma once

#include <deque>
#include <string>

#include "common/platform/keys.h"

namespace velmora {

class KeyDecoder {
public:
    void feed(unsigned char byte);
    // Called when no byte arrived within the escape delay: a pending lone ESC is Esc.
    void timeout();
    bool has_key() const { return !keys_.empty(); }
    Key take();
    bool pending() const { return !buffer_.empty(); }

private:
    void decode_buffer();
    std::string buffer_;
    std::deque<Key> keys_;
};

}  // namespace velmora
