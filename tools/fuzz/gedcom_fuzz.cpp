// Fuzz target: any bytes as a GEDCOM file. The reader never fails on them; a file it reads
// whole is imported, and the data set an import makes must come back from its own export
// byte for byte (every code an import writes is one an export can carry).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/gedcom/gedcom_export.h"
#include "tools/gedcom/gedcom_import.h"
#include "tools/gedcom/gedcom_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace velmora;
    const GedcomFile file = read_gedcom(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!file.errors.empty()) return 0;
    const ImportResult imported = import_gedcom(file);
    const ExportResult exported = export_gedcom(imported.data, "4.0");
    if (!exported.losses.empty() || !exported.differences.empty()) {
        std::fprintf(stderr, "imported data does not survive its export: %s\n",
                     exported.differences.empty() ? exported.losses.lines().front().c_str() : exported.differences.front().c_str());
        std::abort();
    }
    return 0;
}
