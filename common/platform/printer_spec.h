// The forms of a printer port mapping, read by open_port_sink (byte_sink.h) for the
// terminal's VELMORA_LPT1 / VELMORA_LPT2 settings and the rig's --lpt1 / --lpt2 alike:
// "pdf:FILE" (the virtual printer renders the run's bytes into FILE), "|command" (bytes piped
// to a shell command), or a file path (appended).
#pragma once

#include <memory>
#include <string>

#include "common/platform/byte_sink.h"

namespace velmora {

enum class PrinterSpecKind { File, Command, Pdf };

struct PrinterSpec {
    PrinterSpecKind kind = PrinterSpecKind::File;
    std::string target;  // the file, the command, or the PDF file
};

PrinterSpec parse_printer_spec(const std::string& setting);

// A port that collects every byte sent to pdf_path during the run, as an appended file
// would, and has the whole collection rendered into it each time the port closes.
std::unique_ptr<ByteSink> open_pdf_sink(const std::string& pdf_path);

// The virtual printer lives above this layer (tools/lpt) and registers itself here: it
// renders a whole printer stream into pdf_path and returns "" or what went wrong.
using PdfPrinter = std::string (*)(const std::string& stream, const std::string& pdf_path);
void register_pdf_printer(PdfPrinter printer);

}  // namespace velmora
