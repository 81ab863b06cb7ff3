// Placeholder until the options screens are built.
#include "common/options/options_screens.h"

namespace velmora {

void options_screens() {}

}  // namespace velmora
