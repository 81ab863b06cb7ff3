// The bundled sample family of the demo directory.
#pragma once

#include <string>

namespace velmora {

// Writes FOPTIONS.DT4, the five data files and the files they name into dir (host path).
// Returns an empty string or what went wrong.
std::string write_demo_directory(const std::string& dir);

}  // namespace velmora
