// Shared by the virtual printer's tests: running poppler's tools on a rendered PDF (its text
// layer, word boxes, page sizes) and reading the pixels of a page rendered by pdftoppm.
#pragma once

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/command_run.h"

namespace velmora::test {

inline std::string pdf_text(const std::string& pdf, const std::string& options = "-layout") {
    return command_output("pdftotext " + options + " " + shell_word(pdf) + " -");
}

struct WordBox {
    double x_min = 0, y_min = 0, x_max = 0;
    std::string word;
};

// The words of page 1 with their boxes in points (pdftotext -bbox).
inline std::vector<WordBox> pdf_words(const std::string& pdf) {
    std::vector<WordBox> words;
    std::istringstream html(command_output("pdftotext -bbox -f 1 -l 1 " + shell_word(pdf) + " -"));
    std::string line;
    while (std::getline(html, line)) {
        WordBox w;
        if (std::sscanf(line.c_str(), " <word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\"", &w.x_min, &w.y_min, &w.x_max) != 3)
            continue;
        const std::size_t open = line.find('>'), close = line.rfind("</word>");
        w.word = line.substr(open + 1, close - open - 1);
        words.push_back(w);
    }
    return words;
}

// "612 x 792" for every page, one per line (pdfinfo).
inline std::string pdf_page_sizes(const std::string& pdf) {
    std::istringstream info(command_output("pdfinfo -f 1 -l 999 " + shell_word(pdf)));
    std::string line, sizes;
    while (std::getline(info, line)) {
        const std::size_t at = line.find(" size: ");
        if (line.rfind("Page", 0) == 0 && at != std::string::npos) {
            std::string rest = line.substr(at + 7);
            rest.erase(0, rest.find_first_not_of(' '));
            sizes += rest.substr(0, rest.find(" pts")) + "\n";
        }
    }
    return sizes;
}

// A grey page as pdftoppm renders it.
struct GreyImage {
    int width = 0, height = 0;
    std::string pixels;
    int at(int x, int y) const { return static_cast<unsigned char>(pixels[static_cast<std::size_t>(y) * width + x]); }
};

inline GreyImage render_grey(const std::string& pdf, int page, int dpi, const std::string& prefix) {
    command_output("pdftoppm -gray -singlefile -r " + std::to_string(dpi) + " -f " + std::to_string(page) + " -l " +
                std::to_string(page) + " " + shell_word(pdf) + " " + shell_word(prefix));
    std::ifstream in(prefix + ".pgm", std::ios::binary);
    GreyImage image;
    std::string magic;
    int max = 0;
    in >> magic >> image.width >> image.height >> max;
    in.get();
    image.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
    in.read(image.pixels.data(), static_cast<std::streamsize>(image.pixels.size()));
    if (magic != "P5" || !in) image = {};
    return image;
}

}  // namespace velmora::test
