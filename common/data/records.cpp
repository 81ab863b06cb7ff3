// Record conventions: unused person slots and blank message lines.
#include "common/data/records.h"

#include "common/text/text_format.h"

namespace velmora {

bool PersonRecord::unused() const {
    const std::string trimmed = rtrim(name());
    return trimmed.empty() || upper(trimmed) == "NOT USED";
}

bool MessageLineRecord::blank_text() const { return is_blank(text()); }

}  // namespace velmora
