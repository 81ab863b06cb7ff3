// Drawing the page model of the virtual printer with cairo: a PDF of all pages, or one PNG a
// page. Text is real text (selectable, searchable) in DejaVu Sans Mono, each character at its
// exact cell; graphics are drawn as one 1-bit mask a page and density.
#pragma once

#include <string>
#include <vector>

#include "tools/lpt/printer_stream.h"

namespace velmora::lpt {

struct Paper {
    const char* name;
    double width_in, height_in;
    double left_in;  // where the print line starts on the sheet
};

// Letter paper, or the wide carriage's 14 7/8 inch sheet for a page whose ink runs past the
// 8 inches of a narrow carriage's print line.
const Paper& paper_for(const Page& page);

// The CP437 codes 32-254 that the printer's fonts (regular or bold) have no glyph for, or
// what went wrong loading them.
std::string cp437_codes_without_glyph();

// Each returns "" or what went wrong.
std::string render_pdf(const Printout& printout, const std::string& pdf_path);
// Writes DIR/STEM-001.png, DIR/STEM-002.png ... at dpi; the names written go to *written.
std::string render_pngs(const Printout& printout, const std::string& dir, const std::string& stem, int dpi,
                        std::vector<std::string>* written);

}  // namespace velmora::lpt
