// Placeholder until the surname scan is built.
#include "common/data/name_keys.h"

#include "common/text/text_format.h"

namespace velmora {

std::string build_name_key(const std::string& typed) { return upper(fit_width(typed, 10)); }
std::string fit_name(const std::string& name40, int width) { return name40.substr(0, static_cast<std::size_t>(width)); }
std::string surname_first(const std::string& name40) { return name40; }

}  // namespace velmora
