// The form of a printer port mapping, shared by the terminal's VELMORA_LPT1 / VELMORA_LPT2
// settings and the rig's port options: "pdf:FILE" (the virtual printer renders the run's
// bytes into FILE), "|command" (bytes piped to a shell command), or a file path (appended).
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

PrinterSpec parse_printer_spec(const std::string& spec);

// Opens a port mapped by spec. Never null; a failure shows through error().
std::unique_ptr<ByteSink> open_printer_spec(const std::string& spec);

// The virtual printer lives above this layer (tools/lpt) and registers itself here: it
// renders a whole printer stream into pdf_path and returns "" or what went wrong.
using PdfPrinter = std::string (*)(const std::string& stream, const std::string& pdf_path);
void register_pdf_printer(PdfPrinter printer);

}  // namespace velmora
