// The five data files, open for the whole run, with one record buffer each and the record
// counts. Reading record n replaces that file's buffer; views copy what outlives it.
#pragma once

#include <string>

#include "common/data/records.h"
#include "common/platform/dos_files.h"

namespace velmora {

struct DataFileState {
    RecordFile persons;    // FAMLFILE.DT4
    RecordFile alpha;      // ALPHFILE.DT4
    RecordFile marriages;  // MARRFILE.DT4
    RecordFile messages;   // MESSFILE.DT4
    RecordFile locations;  // LOCATEFL.DT4

    PersonRecord person_buffer;
    MarriageRecord marriage_buffer;
    MessageLineRecord message_buffer;
    LocationRecord location_buffer;

    // Each file's record count plus one: the number the next new record would get.
    int person_count = 1, marriage_count = 1, message_count = 1, location_count = 1, alpha_count = 1;

    // The data path the files were opened in ("" for the current directory).
    std::string path;

    // Names of the files that could not be opened, separated by blanks (for example all five
    // when the data path names a missing directory), and why the first of them failed.
    std::string open_errors;
    std::string open_error_reason;
};

extern DataFileState data;

// Opens the five files in data_path, a directory with its separator or "" for the current
// one (missing files are created empty), and counts them, so the counts are always those of
// the files just opened. Files that cannot be opened count as empty and are named in
// data.open_errors.
void open_data_files(const std::string& data_path);
void close_data_files();
// Shows which data files could not be opened and why (rows 24 and 25, 5 seconds); nothing
// when all opened.
void show_data_file_errors();
void count_records();

// Read record n into the file's buffer and return it (records past the end are blanks).
const PersonRecord& read_person(int n);
const MarriageRecord& read_marriage(int n);
const MessageLineRecord& read_message(int n);
const LocationRecord& read_location(int n);

// A record code of record n read in place, at its offset in the record, leaving the file's
// buffer as it was (blank past the end of the file, as there a record reads as blanks).
RecordCode person_code_in_place(int n, int offset);
RecordCode marriage_code_in_place(int n, int offset);

}  // namespace velmora
