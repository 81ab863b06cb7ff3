// The "pdf:FILE" port: the bytes a run sends to FILE are rendered into it by the virtual
// printer, the velmora-lpt command, in a child process, so that the programs never load the
// renderer's twenty libraries (about 1.5 ms and 2.4 MB at every start).
#pragma once

#include <memory>
#include <string>

#include "common/platform/byte_sink.h"

namespace velmora {

// A port that collects every byte sent to pdf_path during the run, as an appended file
// would, and has the whole collection rendered into it each time the port closes (and when
// the program ends by a signal with the port open).
std::unique_ptr<ByteSink> open_pdf_sink(const std::string& pdf_path);

// Hands stream to `velmora-lpt -o pdf_path --log -` (the one beside this program, else the one
// of the build tree, else the one on PATH) in a process group of its own, so that a Ctrl-C
// during the wait does not stop the rendering. Returns "" or what went wrong.
std::string print_stream_through_velmora_lpt(const std::string& stream, const std::string& pdf_path);

}  // namespace velmora
