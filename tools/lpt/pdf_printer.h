// The virtual printer as a whole: a printer stream rendered into a PDF with its summary of
// unknown control codes written beside it (what velmora-lpt --log does for the programs'
// "pdf:FILE" port).
#pragma once

#include <string>

#include "tools/lpt/printer_stream.h"

namespace velmora::lpt {

// The summary's file beside a PDF: FILE.pdf gives FILE.log, any other name gets ".log" added.
std::string log_path_for(const std::string& pdf_path);

// What the summary says: the pages and their paper, each unknown control code with its
// count and the byte offset of its first appearance, and the notes of the interpreter.
std::string printout_summary(const Printout& printout, const std::string& source);

// Renders stream into pdf_path and writes the summary to log_path_for(pdf_path).
// Returns "" or what went wrong.
std::string print_stream_to_pdf(const std::string& stream, const std::string& pdf_path);

// Writes the summary of printout to log_path_for(pdf_path). Returns "" or what went wrong.
std::string write_summary_log(const Printout& printout, const std::string& pdf_path);

}  // namespace velmora::lpt
