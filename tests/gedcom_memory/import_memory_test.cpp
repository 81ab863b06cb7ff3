// The memory an import takes grows with the file by a small factor, whatever its shape: the
// peak of the bytes allocated is counted (operator new below, in this test program only) for
// a file and for one twice its size, and the difference, per byte the file grew by, stays
// small. A value held as 4-byte characters, or the whole file kept as lines, shows as 10 or
// more.
#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdlib>
#include <functional>
#include <new>
#include <string>

#include "tools/gedcom/gedcom_import.h"
#include "tools/gedcom/gedcom_reader.h"

namespace {

std::size_t g_live = 0;  // bytes allocated and not yet freed
std::size_t g_peak = 0;  // the most of them since the last reset

}  // namespace

void* operator new(std::size_t size) {
    void* p = std::malloc(size == 0 ? 1 : size);
    if (!p) throw std::bad_alloc();
    g_live += malloc_usable_size(p);
    if (g_live > g_peak) g_peak = g_live;
    return p;
}

void operator delete(void* p) noexcept {
    if (p) g_live -= malloc_usable_size(p);
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept { operator delete(p); }

namespace velmora::test {
namespace {

// Records of one kind repeated until the file holds at least the bytes, then the trailer.
std::string repeated(std::size_t bytes, const std::function<std::string(int)>& record) {
    std::string text = "0 HEAD\n1 CHAR UTF-8\n";
    text.reserve(bytes + 4096);
    for (int i = 1; text.size() < bytes; ++i) text += record(i);
    return text + "0 TRLR\n";
}

std::string many_small_records(std::size_t bytes) {
    return repeated(bytes, [](int i) {
        const std::string n = std::to_string(i);
        return "0 @I" + n + "@ INDI\n1 NAME J\u00e9r\u00f4me /Smith" + std::to_string(i % 97) + "/\n1 SEX M\n1 BIRT\n2 DATE 12 JAN 1850\n"
               "2 PLAC Town" + std::to_string(i % 300) + ", County\n1 OCCU Farmer\n1 FAMS @F" + n + "@\n1 NOTE A short note\n"
               "0 @F" + n + "@ FAM\n1 HUSB @I" + n + "@\n1 MARR\n2 DATE 1870\n";
    });
}

std::string one_long_note_and_occupation(std::size_t bytes) {
    std::string words;
    while (words.size() < bytes / 2) words += "ferry inn bank ";
    return "0 HEAD\n0 @I1@ INDI\n1 NAME Ann /Lee/\n1 NOTE " + words + "\n1 OCCU " + std::string(bytes / 2, 'x') + "\n0 TRLR\n";
}

std::string one_long_conc_and_cont_chain(std::size_t bytes) {
    std::string text = "0 HEAD\n0 @I1@ INDI\n1 NAME Ann /Lee/\n1 NOTE start\n";
    text.reserve(bytes + 4096);
    while (text.size() < bytes) text += "2 CONC ferry inn bank ferry inn bank ferry inn\n2 CONT bank ferry inn bank ferry inn bank\n";
    return text + "0 TRLR\n";
}

// Lines nested to level 99 and back, under one person.
std::string deep_nesting(std::size_t bytes) {
    std::string text = "0 HEAD\n0 @I1@ INDI\n1 NAME Ann /Lee/\n";
    text.reserve(bytes + 4096);
    while (text.size() < bytes)
        for (int level = 1; level <= 99; ++level) text += std::to_string(level) + " _DEEP Level " + std::to_string(level) + "\n";
    return text + "0 TRLR\n";
}

std::string as_utf16(const std::string& ascii) {
    std::string out = "\xff\xfe";
    out.reserve(2 * ascii.size() + 2);
    for (const char c : ascii) out += std::string{c, '\0'};
    return out;
}

// The peak of allocated bytes while the bytes are read and imported, the bytes included.
std::size_t peak_of_import(std::string bytes) {
    const std::size_t others = g_live - malloc_usable_size(bytes.data());
    g_peak = g_live;
    {
        const GedcomFile file = read_gedcom(std::move(bytes));
        EXPECT_TRUE(file.errors.empty()) << file.errors.front();
        const ImportResult result = import_gedcom(file);
        EXPECT_FALSE(result.data.persons.empty());
    }
    return g_peak - others;
}

TEST(GedcomMemory, ImportPeakGrowsWithTheFileByASmallFactor) {
    constexpr std::size_t kMiB = 1 << 20;
    const struct {
        const char* shape;
        std::function<std::string(std::size_t)> make;
        std::size_t bytes;  // above 32767 persons for the small records, so the records stop growing
        double most;        // bytes of peak per byte of file
    } cases[] = {
        // The text, and a node of 24 bytes for each line of about 18 (2.6 today).
        {"many small records", many_small_records, 8 * kMiB, 3.0},
        // The text, and one value at a time in the PC character set (1.5).
        {"one long NOTE and OCCU line", one_long_note_and_occupation, 4 * kMiB, 2.0},
        // The continued lines folded in place in the text (1.0).
        {"one long CONC/CONT chain", one_long_conc_and_cont_chain, 4 * kMiB, 1.5},
        // Lines of about 17 bytes (2.35).
        {"deep nesting", deep_nesting, 4 * kMiB, 3.0},
        // The bytes, freed once they are text of half their size (1.5).
        {"UTF-16", [](std::size_t n) { return as_utf16(deep_nesting(n / 2)); }, 4 * kMiB, 2.0},
        // Decoded to a text made once at its size (2.6).
        {"ANSEL", [](std::size_t n) {
             std::string text = many_small_records(n);
             text.replace(text.find("UTF-8"), 5, "ANSEL");
             for (std::size_t at = 0; (at = text.find("J\u00e9r\u00f4me", at)) != std::string::npos;) text.replace(at, 8, "J\xe2" "er\xe3" "ome");
             return text;
         }, 8 * kMiB, 3.0},
    };
    for (const auto& c : cases) {
        std::string small = c.make(c.bytes), large = c.make(2 * c.bytes);
        // As a file is read: a buffer of its size.
        small.shrink_to_fit();
        large.shrink_to_fit();
        const double grown = static_cast<double>(large.size() - small.size());
        const std::size_t small_peak = peak_of_import(std::move(small));
        const std::size_t large_peak = peak_of_import(std::move(large));
        const double per_byte = static_cast<double>(large_peak - small_peak) / grown;
        EXPECT_LT(per_byte, c.most) << c.shape;
    }
}

}  // namespace
}  // namespace velmora::test
