// Placeholder until the charts are built: back to the main menu.
#include "print/ancestors/ancestor_charts.h"

namespace velmora {

void run_ancestor_charts() {}

}  // namespace velmora
