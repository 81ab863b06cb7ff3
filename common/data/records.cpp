// Record conventions: unused person slots and blank message lines.
#include "common/data/records.h"

#include "common/text/text_format.h"

namespace velmora {

bool PersonRecord::unused() const {
    // Compared in place: every name list asks this of every record.
    const std::string_view name = rtrim_view(name_view());
    constexpr std::string_view kNotUsed = "NOT USED";
    if (name.size() != kNotUsed.size()) return name.empty();
    for (std::size_t i = 0; i < name.size(); ++i)
        if (upper_char(name[i]) != kNotUsed[i]) return false;
    return true;
}

bool MessageLineRecord::blank_text() const { return is_blank(text()); }

}  // namespace velmora
