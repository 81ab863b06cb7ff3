// The "pdf:" port of the programs, rendered by the velmora-lpt command in a child process, so
// that the programs do not load the renderer's twenty libraries (about 1.5 ms and 2.4 MB at
// every start) for a port that few runs use.
#pragma once

#include <string>

namespace velmora::lpt {

// Hands stream to `velmora-lpt -o pdf_path --log` (the one beside this program, else the one of
// the build tree, else the one on PATH). Returns "" or what went wrong.
std::string print_stream_through_velmora_lpt(const std::string& stream, const std::string& pdf_path);

// Registers print_stream_through_velmora_lpt for the "pdf:" port mapping.
void install_pdf_printer_process();

}  // namespace velmora::lpt
