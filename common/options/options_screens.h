// The two options screens of both programs, with the printer test; F1 on screen 2 writes
// the options file.
#pragma once

namespace velmora {

void options_screens();

}  // namespace velmora
