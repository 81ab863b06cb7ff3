// Fuzz target: any bytes as the five data files, read from memory (cut on record boundaries,
// see cut_data_files). Every record of each file is read and decoded into the views with
// their places looked up, and every name goes through the name operations; field widths
// must hold whatever the bytes.
#include <cstdint>
#include <string>

#include "common/data/data_files.h"
#include "common/data/name_keys.h"
#include "common/data/views.h"
#include "tools/fuzz/fuzz_support.h"

namespace {

void check_width(std::string_view s, std::size_t width, const char* what) {
    if (s.size() != width) velmora::fuzz::fail("data files", what);
}

void open_in_memory(const std::array<std::string_view, 5>& files) {
    using namespace velmora;
    RecordFile* targets[] = {&data.persons, &data.alpha, &data.marriages, &data.messages, &data.locations};
    for (std::size_t f = 0; f < files.size(); ++f)
        targets[f]->open_buffer(fuzz::kDataFiles[f].name, files[f], fuzz::kDataFiles[f].record_length);
    count_records();
}

void read_persons() {
    using namespace velmora;
    for (int n = 1; n < data.person_count; ++n) {
        const PersonRecord& p = read_person(n);
        load_person_view(person_view, p, n);
        load_extra_places(extra_places, read_person(n));
        for (int e = 1; e <= 5; ++e) check_width(person_view.place_name[e], 40, "place name width");
        for (int s = 1; s <= 8; ++s) (void)decode_record_code(person_view.marriages[s]);
        const std::string name(person_view.name);
        check_width(build_name_key(name), 10, "name key width");
        const auto width = static_cast<std::size_t>(1 + n % 40);
        if (fit_name(name, static_cast<int>(width)).size() > width) fuzz::fail("data files", "fit_name too wide");
        surname_first(name);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    velmora::fuzz::set_up_command_line(argc, argv, {"-max_len=4096"});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    using namespace velmora;
    open_in_memory(fuzz::cut_data_files(bytes, size));
    read_persons();
    for (int n = 1; n < data.marriage_count; ++n) {
        load_marriage_view(marriage_view, read_marriage(n), n);
        for (int c = 1; c <= 24; ++c) (void)decode_record_code(marriage_view.children[c]);
    }
    for (int n = 1; n < data.message_count; ++n) check_width(read_message(n).text(), 78, "message width");
    for (int n = 1; n < data.location_count; ++n) check_width(read_location(n).place_name(), 40, "location width");
    for (int n = 1; n < data.alpha_count; ++n) check_width(data.alpha.read(n), 10, "alpha entry width");
    close_data_files();
    return 0;
}
