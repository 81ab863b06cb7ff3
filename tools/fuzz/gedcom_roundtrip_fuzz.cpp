// Fuzz target: any bytes as a GEDCOM file, imported, written as the five data files (on a
// memory file system) and read back the same, then exported: the data set an import makes
// must come back from its own export byte for byte (every code an import writes is one an
// export can carry). Writing and reading the files copies the records' bytes without looking
// at them, so the files go to disk and back once for each shape of data set (the byte length
// of each file), not for every input.
#include <array>
#include <cstdint>
#include <set>
#include <string_view>

#include "tools/fuzz/fuzz_support.h"
#include "tools/gedcom/gedcom_export.h"
#include "tools/gedcom/gedcom_import.h"
#include "tools/gedcom/gedcom_reader.h"

namespace {

bool same(const velmora::DataSet& a, const velmora::DataSet& b) {
    const auto bytes = [](const auto& records) {
        std::vector<std::string> out;
        for (const auto& r : records) out.push_back(r.bytes);
        return out;
    };
    return bytes(a.persons) == bytes(b.persons) && bytes(a.marriages) == bytes(b.marriages) &&
           bytes(a.messages) == bytes(b.messages) && bytes(a.locations) == bytes(b.locations) &&
           bytes(a.alpha) == bytes(b.alpha);
}

// The byte length of each of the five files the data set is written as.
std::array<std::size_t, 5> shape(const velmora::DataSet& set) {
    const auto length = [](const auto& records) {
        std::size_t total = 0;
        for (const auto& r : records) total += r.bytes.size();
        return total;
    };
    return {length(set.persons), length(set.alpha), length(set.marriages), length(set.messages), length(set.locations)};
}

void check_files_round_trip(const velmora::DataSet& set) {
    using namespace velmora;
    static const std::string dir = fuzz::make_scratch_dir();
    static std::set<std::array<std::size_t, 5>> shapes_seen;
    if (!shapes_seen.insert(shape(set)).second) return;
    if (const std::string error = write_data_set(dir, set); !error.empty()) fuzz::fail("gedcom round trip", error);
    DataSet read_back;
    if (const std::string error = load_data_set(dir, read_back); !error.empty()) fuzz::fail("gedcom round trip", error);
    if (!same(read_back, set)) fuzz::fail("gedcom round trip", "the data files read back differ from those written");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    velmora::fuzz::set_up_command_line(argc, argv, {"-max_len=2048"});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace velmora;
    const GedcomFile file = read_gedcom(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!file.errors.empty()) return 0;
    const ImportResult imported = import_gedcom(file);
    check_files_round_trip(imported.data);
    const ExportResult exported = export_gedcom(imported.data, "4.0");
    if (!exported.losses.empty() || !exported.differences.empty())
        fuzz::fail("gedcom round trip", "imported data does not survive its export: " +
                                            (exported.differences.empty() ? exported.losses.lines().front()
                                                                          : exported.differences.front()));
    return 0;
}
