// Loading the alpha index at start-up.
#include "common/data/alpha_index.h"

#include "common/data/data_files.h"
#include "common/platform/console.h"
#include "common/text/letter_fold.h"

namespace velmora {

AlphaIndex alpha_keys;

void load_alpha_index() {
    alpha_keys.keys.assign(1, std::string(10, ' '));
    alpha_keys.too_large = false;
    const int entries = data.alpha.record_count();
    data.alpha_count = entries + 1;
    if (entries > 0) {
        set_colour(23, 0);
        print_at(24, 59, "Reading alpha index ");
        wait_seconds(1);
        if (entries > kAlphaIndexCapacity) {
            alpha_keys.too_large = true;
        } else {
            alpha_keys.keys.reserve(static_cast<std::size_t>(entries) + 1);
            for (int n = 1; n <= entries; ++n) alpha_keys.keys.push_back(folded(data.alpha.read(n)));
        }
    }
}

}  // namespace velmora
