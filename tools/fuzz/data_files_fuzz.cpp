// Fuzz target: any bytes as the five data files. The input is cut into five files (a
// length byte pair in front of each, taken modulo what is left); every record of each file
// is read and decoded into the views with their places looked up, every name goes through
// the name operations, and the whole set goes through the GEDCOM export, which must name
// every record it could not carry.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "common/data/data_files.h"
#include "common/data/name_keys.h"
#include "common/data/views.h"
#include "common/options/options.h"
#include "tools/gedcom/data_set.h"
#include "tools/gedcom/gedcom_export.h"

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "data files: %s\n", what);
    std::abort();
}

const std::string& scratch_dir() {
    static const std::string dir = [] {
        std::string d = "/tmp/velmora-fuzz-XXXXXX";
        if (!mkdtemp(d.data())) fail("cannot make a scratch directory");
        return d;
    }();
    return dir;
}

void check_width(const std::string& s, std::size_t width, const char* what) {
    if (s.size() != width) fail(what);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    using namespace velmora;
    const std::string dir = scratch_dir();
    std::size_t pos = 0;
    for (const DataFileName& f : kDataFileNames) {
        std::size_t length = 0;
        if (pos + 2 <= size) length = static_cast<std::size_t>(bytes[pos] | bytes[pos + 1] << 8), pos += 2;
        length = std::min(length, size - pos);
        std::ofstream(dir + "/" + f.name, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes + pos), static_cast<std::streamsize>(length));
        pos += length;
    }
    options.data_path = dir + "/";
    open_data_files();
    for (int n = 1; n < data.person_count; ++n) {
        const PersonRecord& p = read_person(n);
        load_person_view(person_view, p, n);
        load_extra_places(extra_places, read_person(n));
        for (int e = 1; e <= 5; ++e) check_width(person_view.place_name[e], 40, "place name width");
        for (int s = 1; s <= 8; ++s) (void)decode_record_code(person_view.marriages[s]);
        build_name_key(person_view.name);
        if (fit_name(person_view.name, 1 + n % 40).size() > static_cast<std::size_t>(1 + n % 40)) fail("fit_name too wide");
        surname_first(person_view.name);
    }
    for (int n = 1; n < data.marriage_count; ++n) {
        const MarriageRecord& m = read_marriage(n);
        load_marriage_view(marriage_view, m, n);
        for (int c = 1; c <= 24; ++c) (void)decode_record_code(marriage_view.children[c]);
    }
    for (int n = 1; n < data.message_count; ++n) check_width(read_message(n).text(), 78, "message width");
    for (int n = 1; n < data.location_count; ++n) check_width(read_location(n).place_name(), 40, "location width");
    for (int n = 1; n < data.alpha_count; ++n) check_width(data.alpha.read(n), 10, "alpha entry width");
    close_data_files();

    DataSet set;
    if (!load_data_set(dir, set).empty()) return 0;
    const ExportResult exported = export_gedcom(set, "4.0");
    // Every difference after the round trip must come from something the export reported.
    if (!exported.differences.empty() && exported.losses.empty() && set.alpha.size() == set.persons.size())
        fail("a record does not survive export and import, and the export did not say why");
    return 0;
}
