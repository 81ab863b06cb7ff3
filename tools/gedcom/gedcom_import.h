// GEDCOM to the five data files: persons, families, places and notes mapped to records in
// memory, with a report of everything the records cannot hold.
#pragma once

#include <string>
#include <vector>

#include "tools/gedcom/data_set.h"
#include "tools/gedcom/gedcom_fields.h"
#include "tools/gedcom/gedcom_reader.h"

namespace velmora {

struct ImportResult {
    DataSet data;
    LossReport losses;                 // what the records could not hold
    std::vector<std::string> warnings;  // links that point nowhere and the like
    bool made_by_velmora = false;      // HEAD.SOUR is VELMORA: the file is taken exactly
};

// Maps a file read without errors. Persons and families get record numbers in file order.
ImportResult import_gedcom(const GedcomFile& file);

}  // namespace velmora
