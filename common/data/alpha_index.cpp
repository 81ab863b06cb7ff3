// Loading the alpha index at start-up, and its keys compared in place.
#include "common/data/alpha_index.h"

#include <string>

#include "common/data/data_files.h"
#include "common/platform/console.h"
#include "common/text/letter_fold.h"

namespace velmora {

// Fills the in-memory name keys from the open alpha file, or only raises too_large when the
// entries exceed the capacity, and then has the Alt-key texts loaded in either case.
AlphaIndex alpha_keys;

void load_alpha_index() {
    alpha_keys = AlphaIndex{};
    const int entries = data.alpha.record_count();
    data.alpha_count = entries + 1;
    if (entries > 0) {
        set_colour(23, 0);
        print_at(24, 59, "Reading alpha index ");
        wait_seconds(1);
        if (entries > kAlphaIndexCapacity) alpha_keys.too_large = true;
        else alpha_keys.entries = entries;
    }
}

bool alpha_key_matches(int n, std::string_view folded_key) {
    constexpr auto kLength = static_cast<std::size_t>(AlphaIndexEntry::kLength);
    if (folded_key.size() != kLength) return false;
    // Only a record cut short by the end of the file is not in place: it reads padded.
    std::string padded;
    const char* key = data.alpha.record_ptr(n);
    if (key == nullptr) key = (padded = data.alpha.read(n)).data();
    for (std::size_t i = 0; i < kLength; ++i)
        if (fold_letter(key[i]) != folded_key[i]) return false;
    return true;
}

}  // namespace velmora
