// The guarantees of the terminal key decoder on any input, checked by the fuzz target and by
// a seeded random test: it never crashes, every key it gives is a character (a PC code or a
// Unicode one) or has a scan code, it gives no more keys than bytes went in, a timeout() ends
// whatever was pending, and after a timeout a plain letter comes out as itself (the decoder
// never stays stuck).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "common/platform/terminal/key_decoder.h"

namespace velmora {

// Marks a timeout() in a decoder run: kTimeoutMark followed by any other byte is a timeout
// before that byte; kTimeoutMark twice is the byte kTimeoutMark itself.
constexpr std::uint8_t kTimeoutMark = 0xFF;

// Runs the bytes through a decoder and returns "" or the first broken guarantee.
inline std::string check_decoder_run(const std::uint8_t* data, std::size_t size) {
    KeyDecoder decoder;
    std::size_t bytes_in = 0, keys_out = 0;
    const auto drain = [&]() -> std::string {
        while (decoder.has_key()) {
            const Key key = decoder.take();
            ++keys_out;
            if (key == Key{}) return "a key with neither a character nor a scan code";
        }
        if (keys_out > bytes_in) return "more keys than bytes";
        return {};
    };
    const auto settle = [&]() -> std::string {
        decoder.timeout();
        if (decoder.pending()) return "input still pending after a timeout";
        if (std::string broken = drain(); !broken.empty()) return broken;
        KeyDecoder probe = decoder;
        probe.feed('a');
        if (probe.pending() || !probe.has_key() || probe.take() != char_key('a') || probe.has_key())
            return "a letter after a timeout is not that letter";
        return {};
    };
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == kTimeoutMark && i + 1 < size && data[i + 1] != kTimeoutMark) {
            if (std::string broken = settle(); !broken.empty()) return broken;
            continue;
        }
        if (data[i] == kTimeoutMark) ++i;  // the doubled mark is the byte itself
        decoder.feed(i < size ? data[i] : kTimeoutMark);
        ++bytes_in;
        if (std::string broken = drain(); !broken.empty()) return broken;
    }
    return settle();
}

}  // namespace velmora
