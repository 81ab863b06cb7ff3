// The cairo side of the virtual printer. Characters are drawn as real text, each at its
// cell, with the font stretched to the cell width so compressed print keeps its height as
// on the printer. Where passes overprint one cell, one character (the last that is not an
// underscore, by reading_priority) goes into the text layer and the others are drawn as
// outlines, so the text layer reads "John Smith" and not a tangle of "J_o_h_n_ _S_m_i_t_h".
#include "tools/lpt/page_render.h"

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <vector>

#include "common/platform/cp437.h"
#include "common/platform/whole_file.h"

namespace velmora::lpt {
namespace {

// Legend: name, sheet width and height in inches, left end of the print line.
const Paper kLetter{"letter", 8.5, 11.0, 0.25};
const Paper kWideCarriage{"wide carriage", 14.875, 11.0, 0.6375};
constexpr double kNarrowPrintLine = 8.0;

constexpr double kPointsPerInch = 72.0;
constexpr double kFontSizePt = 10.0;  // capitals seven pins high, as the 9-pin matrix prints them
constexpr double kBaselinePt = 7.5;   // below the top pin
constexpr const char* kFontFamily = "DejaVu Sans Mono";
constexpr const char* kFontDirectory = "/usr/share/fonts/truetype/dejavu/";

struct Fonts {
    cairo_font_face_t* regular = nullptr;
    cairo_font_face_t* bold = nullptr;
    double advance_per_pt = 0.6;  // the font's advance at a size of 1
    std::string error;
};

// The font file of a style: through fontconfig, or at its fixed Debian path.
std::string font_file(const char* style, const char* debian_name) {
    std::string file;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(kFontFamily));
    FcPatternAddString(pattern, FC_STYLE, reinterpret_cast<const FcChar8*>(style));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
        FcChar8* family = nullptr;
        FcChar8* path = nullptr;
        if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
            std::string(reinterpret_cast<char*>(family)) == kFontFamily &&
            FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch)
            file = reinterpret_cast<char*>(path);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    if (file.empty() && std::filesystem::exists(std::string(kFontDirectory) + debian_name))
        file = std::string(kFontDirectory) + debian_name;
    return file;
}

// The FreeType face under a cairo face, kept beside it for the glyph check.
const cairo_user_data_key_t kFreeTypeFaceKey{};

cairo_font_face_t* load_face(FT_Library library, const std::string& file) {
    FT_Face face = nullptr;
    if (file.empty() || FT_New_Face(library, file.c_str(), 0, &face) != 0) return nullptr;
    cairo_font_face_t* cairo_face = cairo_ft_font_face_create_for_ft_face(face, 0);  // kept for the whole run
    cairo_font_face_set_user_data(cairo_face, &kFreeTypeFaceKey, face, nullptr);
    return cairo_face;
}

const Fonts& fonts() {
    static const Fonts loaded = [] {
        Fonts f;
        FT_Library library = nullptr;
        if (FT_Init_FreeType(&library) != 0) {
            f.error = "cannot start FreeType";
            return f;
        }
        f.regular = load_face(library, font_file("Book", "DejaVuSansMono.ttf"));
        f.bold = load_face(library, font_file("Bold", "DejaVuSansMono-Bold.ttf"));
        if (!f.regular || !f.bold) {
            f.error = std::string("the font ") + kFontFamily +
                      " is missing: install the Debian package fonts-dejavu-core (looked for through fontconfig and in " +
                      kFontDirectory + ")";
            return f;
        }
        // Measured large and unhinted: hinting would round the advance to whole units.
        cairo_matrix_t size, identity;
        cairo_matrix_init_scale(&size, 1000, 1000);
        cairo_matrix_init_identity(&identity);
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        cairo_scaled_font_t* scaled = cairo_scaled_font_create(f.regular, &size, &identity, options);
        cairo_text_extents_t extents;
        cairo_scaled_font_text_extents(scaled, "0", &extents);
        if (extents.x_advance > 0) f.advance_per_pt = extents.x_advance / 1000;
        cairo_scaled_font_destroy(scaled);
        cairo_font_options_destroy(options);
        return f;
    }();
    return loaded;
}

double x_pt(const Paper& paper, std::int64_t x) {
    return (paper.left_in + static_cast<double>(x) / kXPerInch) * kPointsPerInch;
}
double y_pt(int y) { return static_cast<double>(y) / kYPerInch * kPointsPerInch; }
double width_pt(std::int64_t width) { return static_cast<double>(width) / kXPerInch * kPointsPerInch; }

bool heavy(const TextCell& cell) { return cell.bold || cell.strikes > 1; }

void use_font(cairo_t* cr, const TextCell& cell) {
    const Fonts& f = fonts();
    cairo_set_font_face(cr, heavy(cell) ? f.bold : f.regular);
    cairo_matrix_t matrix;
    cairo_matrix_init_scale(&matrix, width_pt(cell.width) / f.advance_per_pt, kFontSizePt);
    cairo_set_font_matrix(cr, &matrix);
}

std::string utf8_of(unsigned char byte) {
    std::string text;
    append_utf8(text, cp437_to_unicode(byte));
    return text;
}

// One character of a cell: into the text layer, or as a filled outline.
void draw_cell(cairo_t* cr, const Paper& paper, const TextCell& cell, bool as_text) {
    use_font(cr, cell);
    cairo_move_to(cr, x_pt(paper, cell.x), y_pt(cell.y) + kBaselinePt);
    const std::string text = utf8_of(cell.byte);
    if (as_text) {
        cairo_show_text(cr, text.c_str());
    } else {
        cairo_text_path(cr, text.c_str());
        cairo_fill(cr);
    }
}

// A run of text cells side by side in one style: one text operation, each glyph at its cell.
void draw_run(cairo_t* cr, const Paper& paper, const std::vector<const TextCell*>& run) {
    use_font(cr, *run.front());
    std::string text;
    for (const TextCell* cell : run) text += utf8_of(cell->byte);
    const double baseline = y_pt(run.front()->y) + kBaselinePt;
    cairo_glyph_t* glyphs = nullptr;
    int glyph_count = 0;
    cairo_text_cluster_t* clusters = nullptr;
    int cluster_count = 0;
    cairo_text_cluster_flags_t flags{};
    const cairo_status_t status = cairo_scaled_font_text_to_glyphs(
        cairo_get_scaled_font(cr), 0, baseline, text.c_str(), static_cast<int>(text.size()), &glyphs, &glyph_count,
        &clusters, &cluster_count, &flags);
    if (status == CAIRO_STATUS_SUCCESS && glyph_count == static_cast<int>(run.size())) {
        for (std::size_t i = 0; i < run.size(); ++i) {
            glyphs[i].x = x_pt(paper, run[i]->x);
            glyphs[i].y = baseline;
        }
        cairo_show_text_glyphs(cr, text.c_str(), static_cast<int>(text.size()), glyphs, glyph_count, clusters,
                               cluster_count, flags);
    } else {
        for (const TextCell* cell : run) draw_cell(cr, paper, *cell, true);
    }
    cairo_glyph_free(glyphs);
    cairo_text_cluster_free(clusters);
}

// For each head position, the cell whose character goes into the text layer.
std::vector<bool> text_layer_cells(const Page& page) {
    std::map<std::pair<int, std::int64_t>, std::size_t> chosen;
    for (std::size_t i = 0; i < page.text.size(); ++i) {
        const auto [at, fresh] = chosen.try_emplace({page.text[i].y, page.text[i].x}, i);
        if (!fresh && reading_priority(page.text[i].byte) >= reading_priority(page.text[at->second].byte))
            at->second = i;
    }
    std::vector<bool> as_text(page.text.size(), false);
    for (const auto& entry : chosen) as_text[entry.second] = true;
    return as_text;
}

void draw_text(cairo_t* cr, const Paper& paper, const Page& page) {
    const std::vector<bool> as_text = text_layer_cells(page);
    std::vector<const TextCell*> layer;
    for (std::size_t i = 0; i < page.text.size(); ++i) {
        const TextCell& cell = page.text[i];
        if (as_text[i]) layer.push_back(&cell);
        else if (!is_blank(cell.byte)) draw_cell(cr, paper, cell, false);
        if (cell.underline) {
            cairo_rectangle(cr, x_pt(paper, cell.x), y_pt(cell.y) + kBaselinePt + 1.2, width_pt(cell.width), 0.6);
            cairo_fill(cr);
        }
    }
    std::sort(layer.begin(), layer.end(),
              [](const TextCell* a, const TextCell* b) { return a->y != b->y ? a->y < b->y : a->x < b->x; });
    std::vector<const TextCell*> run;
    for (const TextCell* cell : layer) {
        if (!run.empty()) {
            const TextCell& last = *run.back();
            if (cell->y != last.y || cell->x != last.x + last.width || cell->width != last.width ||
                heavy(*cell) != heavy(last)) {
                draw_run(cr, paper, run);
                run.clear();
            }
        }
        run.push_back(cell);
    }
    if (!run.empty()) draw_run(cr, paper, run);
}

// The dots of one column width (density) on a page as a 1-bit mask: a pixel a column wide
// and a pin row (1/72 inch) high, or 1/216 inch high with each pin three rows tall when the
// passes of the page lie between pin rows. The mask is drawn once, so the cost follows the
// page's ink and not its number of dots (a PDF stores it compressed, one bit a pixel).
struct DotMask {
    std::int64_t width = 0;  // of a column, in x units
    int row_height = kYPerPin;
    std::vector<const DotColumn*> columns;
};

std::vector<DotMask> dot_masks(const Page& page) {
    std::map<std::int64_t, DotMask> by_width;
    for (const DotColumn& column : page.dots) {
        DotMask& mask = by_width[column.width];
        mask.width = column.width;
        if (column.y % kYPerPin != 0) mask.row_height = 1;
        mask.columns.push_back(&column);
    }
    std::vector<DotMask> masks;
    for (auto& entry : by_width) masks.push_back(std::move(entry.second));
    return masks;
}

void set_pixel(unsigned char* data, int stride, int x, int y) {
    // cairo's A1 pixels fill 32-bit words from the low bit on little-endian machines.
    const int bit = std::endian::native == std::endian::little ? x % 32 : 31 - x % 32;
    auto* word = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride) + x / 32;
    *word |= std::uint32_t{1} << bit;
}

void draw_dot_mask(cairo_t* cr, const Paper& paper, const DotMask& mask) {
    const int rows_per_pin = kYPerPin / mask.row_height;
    const int height = kPageHeight / mask.row_height;
    int width = 1;
    for (const DotColumn* column : mask.columns)
        width = std::max(width, static_cast<int>((column->x + mask.width / 2) / mask.width) + 1);
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_A1, width, height);
    if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(image);
        return;
    }
    cairo_surface_flush(image);
    unsigned char* data = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    for (const DotColumn* column : mask.columns) {
        const int x = static_cast<int>((column->x + mask.width / 2) / mask.width);
        for (int pin = 0; pin < 8; ++pin) {
            if (!(column->pins & (0x80 >> pin))) continue;
            const int top = (column->y + pin * kYPerPin) / mask.row_height;
            for (int r = 0; r < rows_per_pin && top + r < height; ++r) set_pixel(data, stride, x, top + r);
        }
    }
    cairo_surface_mark_dirty(image);
    cairo_save(cr);
    cairo_translate(cr, x_pt(paper, 0), 0);
    cairo_scale(cr, width_pt(mask.width), y_pt(mask.row_height));
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(image);
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
    cairo_mask(cr, pattern);
    cairo_pattern_destroy(pattern);
    cairo_restore(cr);
    cairo_surface_destroy(image);
}

void draw_dots(cairo_t* cr, const Paper& paper, const Page& page) {
    for (const DotMask& mask : dot_masks(page)) draw_dot_mask(cr, paper, mask);
}

void draw_page(cairo_t* cr, const Page& page, const Paper& paper) {
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    // Clip to the sheet: ink past the right edge is not on the paper.
    cairo_rectangle(cr, 0, 0, paper.width_in * kPointsPerInch, paper.height_in * kPointsPerInch);
    cairo_clip(cr);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
    draw_dots(cr, paper, page);
    draw_text(cr, paper, page);
    cairo_reset_clip(cr);
}

std::string cairo_failure(const std::string& what, cairo_status_t status) {
    return what + ": " + cairo_status_to_string(status);
}

// The PDF's bytes go straight to the descriptor, so a full disk or device shows as the
// failing write (cairo's own file output does not report a failed flush or close).
struct PdfFile {
    int fd = -1;
    int error = 0;
};

cairo_status_t write_pdf_bytes(void* closure, const unsigned char* data, unsigned int length) {
    PdfFile& file = *static_cast<PdfFile*>(closure);
    if (file.error == 0) file.error = write_all_to(file.fd, std::string_view(reinterpret_cast<const char*>(data), length));
    return file.error == 0 ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

}  // namespace

std::string cp437_codes_without_glyph() {
    if (!fonts().error.empty()) return fonts().error;
    std::string missing;
    for (cairo_font_face_t* face : {fonts().regular, fonts().bold}) {
        FT_Face ft = static_cast<FT_Face>(cairo_font_face_get_user_data(face, &kFreeTypeFaceKey));
        for (int code = 32; code < 255; ++code)
            if (code != 127 && FT_Get_Char_Index(ft, cp437_to_unicode(static_cast<unsigned char>(code))) == 0)
                missing += " " + std::to_string(code);
    }
    return missing;
}

const Paper& paper_for(const Page& page) {
    return ink_width_inches(page) > kNarrowPrintLine ? kWideCarriage : kLetter;
}

std::string render_pdf(const Printout& printout, const std::string& pdf_path) {
    if (!fonts().error.empty()) return fonts().error;
    // Written whole through a link to its file, so a viewer never sees half a file; a device
    // or pipe is written in place (see replace_file_whole).
    const Paper& first = paper_for(printout.pages.front());
    return replace_file_whole(pdf_path, [&](int fd) -> std::string {
        PdfFile file;
        file.fd = fd;
        cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(
            write_pdf_bytes, &file, first.width_in * kPointsPerInch, first.height_in * kPointsPerInch);
        cairo_t* cr = cairo_create(surface);
        for (const Page& page : printout.pages) {
            const Paper& paper = paper_for(page);
            cairo_pdf_surface_set_size(surface, paper.width_in * kPointsPerInch, paper.height_in * kPointsPerInch);
            draw_page(cr, page, paper);
            cairo_show_page(cr);
        }
        const cairo_status_t drawn = cairo_status(cr);
        cairo_destroy(cr);
        cairo_surface_finish(surface);
        const cairo_status_t written = cairo_surface_status(surface);
        cairo_surface_destroy(surface);
        if (file.error != 0) return "cannot write " + pdf_path + ": " + std::strerror(file.error);
        if (drawn != CAIRO_STATUS_SUCCESS || written != CAIRO_STATUS_SUCCESS)
            return cairo_failure("cannot write " + pdf_path, drawn != CAIRO_STATUS_SUCCESS ? drawn : written);
        return "";
    });
}

std::string render_pngs(const Printout& printout, const std::string& dir, const std::string& stem, int dpi,
                        std::vector<std::string>* written) {
    if (!fonts().error.empty()) return fonts().error;
    const double scale = dpi / kPointsPerInch;
    for (std::size_t n = 0; n < printout.pages.size(); ++n) {
        const Page& page = printout.pages[n];
        const Paper& paper = paper_for(page);
        cairo_surface_t* surface = cairo_image_surface_create(
            CAIRO_FORMAT_RGB24, static_cast<int>(paper.width_in * dpi + 0.5), static_cast<int>(paper.height_in * dpi + 0.5));
        cairo_t* cr = cairo_create(surface);
        cairo_scale(cr, scale, scale);
        draw_page(cr, page, paper);
        cairo_destroy(cr);
        char number[32];
        std::snprintf(number, sizeof number, "-%03zu.png", n + 1);
        const std::string path = dir + "/" + stem + number;
        const cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
        cairo_surface_destroy(surface);
        if (status != CAIRO_STATUS_SUCCESS) return cairo_failure("cannot write " + path, status);
        if (written) written->push_back(path);
    }
    return "";
}

}  // namespace velmora::lpt
