// The virtual printer behind "pdf:FILE": stream in, PDF and summary out.
#include "tools/lpt/pdf_printer.h"

#include <cstdio>
#include <fstream>

#include "tools/lpt/page_render.h"

namespace velmora::lpt {

// Turns "out.pdf" into "out.log", while "out.Pdf" becomes "out.Pdf.log" because just the all-lower
// and all-upper spellings count. The length must exceed four, so a bare ".pdf" keeps its name and
// becomes ".pdf.log".
std::string log_path_for(const std::string& pdf_path) {
    const std::size_t n = pdf_path.size();
    if (n > 4 && pdf_path[n - 4] == '.' && (pdf_path.compare(n - 3, 3, "pdf") == 0 || pdf_path.compare(n - 3, 3, "PDF") == 0))
        return pdf_path.substr(0, n - 4) + ".log";
    return pdf_path + ".log";
}

std::string printout_summary(const Printout& printout, const std::string& source) {
    std::size_t wide = 0;
    // Adds 0 or 1 a page. The comparison relies on the name that kLetter carries in
    // page_render.cpp; renaming that paper would count each page as wide.
    for (const Page& page : printout.pages) wide += std::string(paper_for(page).name) != "letter";
    std::string text = source + ": " + std::to_string(printout.pages.size()) +
                       (printout.pages.size() == 1 ? " page" : " pages");
    if (wide) text += " (" + std::to_string(wide) + " on the wide carriage)";
    text += "\n";
    if (printout.unknown.empty()) {
        text += "No unknown control codes.\n";
    } else {
        text += "Unknown control codes, skipped (count, byte offset of the first):\n";
        for (const UnknownCode& code : printout.unknown) {
            char line[160];
            std::snprintf(line, sizeof line, "  %-28s %6ld x, first at byte %zu\n", code.name.c_str(), code.count,
                          code.first_offset);
            text += line;
        }
        // Nested under the non-empty case without losing anything: the interpreter raises
        // unknown_others once its list of kinds is full, so the list cannot be empty then.
        if (printout.unknown_others > 0)
            text += "  and " + std::to_string(printout.unknown_others) + " more of other kinds\n";
    }
    for (const std::string& note : printout.notes) text += "Note: " + note + "\n";
    return text;
}

std::string print_stream_to_pdf(const std::string& stream, const std::string& pdf_path) {
    const Printout printout = interpret_printer_stream(stream);
    // The PDF comes first, so a failed rendering returns before a log is written. If the log fails
    // instead, the finished PDF stays and the log's error is returned.
    const std::string error = render_pdf(printout, pdf_path);
    if (!error.empty()) return error;
    return write_summary_log(printout, pdf_path);
}

std::string write_summary_log(const Printout& printout, const std::string& pdf_path) {
    const std::string log_path = log_path_for(pdf_path);
    std::ofstream log(log_path, std::ios::binary | std::ios::trunc);
    log << printout_summary(printout, pdf_path);
    // Closed before the stream is tested, because buffered text may reach the disk only here; a
    // failed flush or close then sets the fail state that the next line reads.
    log.close();
    if (!log) return "cannot write " + log_path;
    return "";
}

}  // namespace velmora::lpt
