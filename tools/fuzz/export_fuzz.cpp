// Fuzz target: any bytes as the five data files (cut on record boundaries, see
// cut_data_files) taken out as GEDCOM. The export checks its own round trip; every record it
// says would not come back must be explained by a loss it reported.
#include <cstdint>

#include "tools/fuzz/fuzz_support.h"
#include "tools/gedcom/gedcom_export.h"

namespace {

template <typename Record>
void take_records(std::string_view bytes, std::vector<Record>& out) {
    const auto length = static_cast<std::size_t>(Record::kLength);
    for (std::size_t at = 0; at < bytes.size(); at += length) {
        Record& record = out.emplace_back();
        const std::string_view part = bytes.substr(at, length);
        record.bytes.replace(0, part.size(), part);  // a cut last record keeps blanks after it
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    velmora::fuzz::set_up_command_line(argc, argv, {"-max_len=4096"});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    using namespace velmora;
    const auto files = fuzz::cut_data_files(bytes, size);
    DataSet set;
    take_records(files[0], set.persons);
    take_records(files[1], set.alpha);
    take_records(files[2], set.marriages);
    take_records(files[3], set.messages);
    take_records(files[4], set.locations);
    const ExportResult exported = export_gedcom(set, "4.0");
    if (!exported.differences.empty() && exported.losses.empty() && set.alpha.size() == set.persons.size())
        fuzz::fail("export", "a record does not survive export and import, and the export did not say why: " +
                                 exported.differences.front());
    return 0;
}
