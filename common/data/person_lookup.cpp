// Placeholder until the name search is built.
#include "common/data/person_lookup.h"

namespace velmora {

int find_person_by_name(const std::string& /*typed*/) { return 0; }

}  // namespace velmora
