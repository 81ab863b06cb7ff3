// The five data files of one directory held in memory as records, read whole for an export
// and written whole by an import: into temporary files in the directory first, renamed into
// place only when all five were written, so a failure leaves the directory as it was.
#pragma once

#include <string>
#include <vector>

#include "common/data/records.h"

namespace velmora {

struct DataSet {
    std::vector<PersonRecord> persons;        // record n at [n - 1]
    std::vector<MarriageRecord> marriages;
    std::vector<MessageLineRecord> messages;
    std::vector<LocationRecord> locations;
    std::vector<AlphaIndexEntry> alpha;
};

// The file names in the order the programs open them, with their record lengths.
struct DataFileName {
    const char* name;
    int record_length;
};
extern const DataFileName kDataFileNames[5];

// Reads the five files of dir (names found in any case; a missing file holds no records, a
// short last record is padded with blanks). Returns an error text, or empty.
std::string load_data_set(const std::string& dir, DataSet& out);

// The data files that exist in dir (in any case), as found on disk.
std::vector<std::string> existing_data_files(const std::string& dir);

// Writes the five files into dir (made when missing), replacing files of the same names.
// Returns an error text, or empty; on an error nothing in dir has changed.
std::string write_data_set(const std::string& dir, const DataSet& data);

}  // namespace velmora
