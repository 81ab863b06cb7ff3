// The five data files as GEDCOM 5.5.1 in UTF-8. What GEDCOM has no tag for goes into
// underscore tags, so that an import of the export gives the same files byte for byte; the
// export checks this itself and names what would not come back the same.
#pragma once

#include <string>
#include <vector>

#include "tools/gedcom/data_set.h"
#include "tools/gedcom/gedcom_fields.h"

namespace velmora {

struct ExportResult {
    std::string gedcom;                  // the file's bytes
    LossReport losses;                   // what could not be written (damaged codes)
    std::vector<std::string> differences; // records an import of the export would not give back
    int persons = 0, families = 0, notes = 0, places = 0;
};

ExportResult export_gedcom(const DataSet& data, const std::string& version);

}  // namespace velmora
