// Decoding and encoding of two-character record codes.
#include "common/data/record_codes.h"

#include <cmath>

namespace velmora {

RecordCode encode_record_code(int n) {
    // The fraction is exact in binary only for halves, which nearbyint sends to even.
    const int hi = static_cast<int>(std::nearbyint((n - 111) / 222.0));
    const int lo = n - 222 * hi;
    return RecordCode{static_cast<char>(hi + 32), static_cast<char>(lo + 32)};
}

}  // namespace velmora
