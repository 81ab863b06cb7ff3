// Placeholder decoder: plain bytes only.
#include "common/platform/terminal/key_decoder.h"

namespace velmora {

void KeyDecoder::feed(unsigned char byte) { keys_.push_back(Key{byte, 0}); }
void KeyDecoder::timeout() {}
void KeyDecoder::decode_buffer() {}
Key KeyDecoder::take() {
    const Key k = keys_.front();
    keys_.pop_front();
    return k;
}

}  // namespace velmora
