// The forms of a printer port mapping, read by open_port_sink (byte_sink.h) for the
// terminal's VELMORA_LPT1 / VELMORA_LPT2 settings and the rig's --lpt1 / --lpt2 alike:
// "pdf:FILE" (the virtual printer renders the run's bytes into FILE), "|command" (bytes piped
// to a shell command), or a file path (appended).
#pragma once

#include <string>

namespace velmora {

enum class PrinterSpecKind { File, Command, Pdf };

struct PrinterSpec {
    PrinterSpecKind kind = PrinterSpecKind::File;
    std::string target;  // the file, the command, or the PDF file
};

PrinterSpec parse_printer_spec(const std::string& setting);

}  // namespace velmora
