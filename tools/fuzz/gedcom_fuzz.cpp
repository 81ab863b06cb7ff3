// Fuzz target: any bytes as a GEDCOM file, read and imported. The reader never fails on
// them, and a file it reads whole is imported into records of their exact lengths, with one
// alpha index entry for each person.
#include <cstdint>
#include <string_view>

#include "tools/fuzz/fuzz_support.h"
#include "tools/gedcom/gedcom_import.h"
#include "tools/gedcom/gedcom_reader.h"

namespace {

template <typename Record>
void check_lengths(const std::vector<Record>& records) {
    for (const Record& r : records)
        if (r.bytes.size() != static_cast<std::size_t>(Record::kLength)) velmora::fuzz::fail("gedcom", "a record of the wrong length");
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
    const DataSet set = import_gedcom(file).data;
    check_lengths(set.persons);
    check_lengths(set.marriages);
    check_lengths(set.messages);
    check_lengths(set.locations);
    check_lengths(set.alpha);
    if (set.alpha.size() != set.persons.size()) fuzz::fail("gedcom", "the alpha index does not match the persons");
    return 0;
}
