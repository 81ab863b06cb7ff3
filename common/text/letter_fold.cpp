// The fold table: small letters to capitals, and the accented letters of codes 128-165
// (and the few beyond) to the plain capital they are written with.
#include "common/text/letter_fold.h"

#include <cstdint>
#include <cstring>

namespace velmora {
namespace {

// {plain capital, the codes that fold to it}
struct FoldGroup {
    char capital;
    const char* codes;
};
constexpr FoldGroup kAccentFolds[] = {
    {'A', "\x8E\x8F\x84\x86\x85\xA0\x83\x91\x92"},  // Ä Å ä å à á â æ Æ
    {'C', "\x80\x87"},                              // Ç ç
    {'E', "\x90\x82\x8A\x88\x89"},                  // É é è ê ë
    {'F', "\x9F"},                                  // ƒ
    {'I', "\xA1\x8D\x8C\x8B"},                      // í ì î ï
    {'N', "\xA5\xA4"},                              // Ñ ñ
    {'O', "\x99\x94\xA2\x95\x93"},                  // Ö ö ó ò ô
    {'U', "\x9A\x81\xA3\x97\x96"},                  // Ü ü ú ù û
    {'Y', "\x98"},                                  // ÿ
};

}  // namespace

const std::array<unsigned char, 256> kLetterFold = [] {
    std::array<unsigned char, 256> fold{};
    for (int c = 0; c < 256; ++c) fold[static_cast<std::size_t>(c)] = static_cast<unsigned char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    for (const FoldGroup& g : kAccentFolds)
        for (const char* p = g.codes; *p != '\0'; ++p) fold[static_cast<unsigned char>(*p)] = static_cast<unsigned char>(g.capital);
    return fold;
}();

void fold_into(std::string_view text, char* out) {
    constexpr std::uint64_t kOnes = 0x0101010101010101, kTops = 0x8080808080808080;
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + i, 8);
        if ((word & kTops) != 0) {
            for (std::size_t k = i; k < i + 8; ++k) out[k] = fold_letter(text[k]);
            continue;
        }
        // In each byte a-z loses the bit 0x20: adding to each byte what carries into its top
        // bit from 'a' on and from past 'z' on marks the small letters.
        const std::uint64_t from_a = word + (0x80 - 'a') * kOnes, past_z = word + (0x80 - 'z' - 1) * kOnes;
        word ^= (from_a & ~past_z & kTops) >> 2;
        std::memcpy(out + i, &word, 8);
    }
    for (; i < text.size(); ++i) out[i] = fold_letter(text[i]);
}

std::string folded(std::string_view text) {
    std::string out(text.size(), ' ');
    fold_into(text, out.data());
    return out;
}

namespace {

// True when code c is what c alone folds to.
bool only_itself_folds_to(unsigned char c) {
    for (int b = 0; b < 256; ++b)
        if (b != c && kLetterFold[static_cast<std::size_t>(b)] == c) return false;
    return kLetterFold[c] == c;
}

}  // namespace

FoldedNeedle::FoldedNeedle(std::string_view folded_text) : m_folded(folded_text) {
    // A blank is the last choice: it comes between most words of the text searched.
    for (std::size_t i = 0; i < m_folded.size(); ++i) {
        if (!only_itself_folds_to(static_cast<unsigned char>(m_folded[i]))) continue;
        if (m_anchor == std::string_view::npos || m_folded[m_anchor] == ' ') m_anchor = i;
        if (m_folded[i] != ' ') break;
    }
}

std::size_t FoldedNeedle::find_in(std::string_view text, std::size_t from) const {
    const std::size_t n = m_folded.size();
    if (from > text.size() || text.size() - from < n) return std::string_view::npos;
    if (m_anchor == std::string_view::npos) {
        std::string folded_text(text.size() - from, ' ');
        fold_into(text.substr(from), folded_text.data());
        const std::size_t at = std::string_view(folded_text).find(m_folded);
        return at == std::string_view::npos ? at : from + at;
    }
    const char anchor = m_folded[m_anchor];
    const std::size_t last_start = text.size() - n;
    for (std::size_t start = from; start <= last_start;) {
        const void* hit = std::memchr(text.data() + start + m_anchor, anchor, last_start - start + 1);
        if (hit == nullptr) break;
        start = static_cast<std::size_t>(static_cast<const char*>(hit) - text.data()) - m_anchor;
        std::size_t k = 0;
        while (k < n && fold_letter(text[start + k]) == m_folded[k]) ++k;
        if (k == n) return start;
        ++start;
    }
    return std::string_view::npos;
}

}  // namespace velmora
