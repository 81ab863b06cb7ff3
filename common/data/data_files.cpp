// Opening, counting and reading the data files.
#include "common/data/data_files.h"

#include <cstring>

#include "common/platform/console.h"
#include "common/text/text_format.h"

namespace velmora {

// Holds the one shared state of the data files: five open record files, a buffer for four of them,
// the counts and the errors of the last opening. Opening closes what was open, opens each file in
// turn and then counts. The read functions go through the buffers, while the in-place code readers
// leave them alone, so a code can be fetched while a record is still in use.
DataFileState data;

namespace {

// Opens the file of one record type under its own name and record length.
template <typename Record>
void open_one(RecordFile& file) {
    const std::string name = Record::kFileName;
    if (file.open(data.path + name, Record::kLength)) return;
    // Must come before the name is added: an empty list is what marks the first failure. If
    // persons and alpha both fail, the list is "FAMLFILE.DT4 ALPHFILE.DT4" and the reason is that
    // of persons.
    if (data.open_errors.empty()) data.open_error_reason = file.error();
    data.open_errors += (data.open_errors.empty() ? "" : " ") + name;
}

// The result refers to the buffer itself, so after read_person(7) a reference kept from
// read_person(3) shows person 7.
template <typename Record>
const Record& read_into(const RecordFile& file, Record& buffer, int n) {
    // A copy of the constant length over the buffer's own storage, which already holds
    // kLength bytes (unless a caller gave it others).
    const char* raw = file.record_ptr(n);
    if (raw && buffer.bytes.size() == static_cast<std::size_t>(Record::kLength))
        std::memcpy(buffer.bytes.data(), raw, static_cast<std::size_t>(Record::kLength));
    else if (raw) buffer.bytes.assign(raw, static_cast<std::size_t>(Record::kLength));
    else buffer.bytes = file.read(n);
    return buffer;
}

}  // namespace

void open_data_files(const std::string& data_path) {
    close_data_files();
    // Set before the opens, which join path and file name directly; hence the separator the path
    // must end in.
    data.path = data_path;
    data.open_errors.clear();
    data.open_error_reason.clear();
    open_one<PersonRecord>(data.persons);
    open_one<AlphaIndexEntry>(data.alpha);
    open_one<MarriageRecord>(data.marriages);
    open_one<MessageLineRecord>(data.messages);
    open_one<LocationRecord>(data.locations);
    count_records();
}

void show_data_file_errors() {
    if (data.open_errors.empty()) return;
    const std::string where = data.path.empty() ? "the current directory" : data.path;
    print_at(24, 1, fit_width(" Data files in " + where + " can not be opened (" + data.open_error_reason + "):", 79));
    print_at(25, 1, fit_width(" " + data.open_errors, 79));
    wait_seconds(5);
}

// Leaves the counts as they were; they change only when count_records or load_alpha_index runs.
void close_data_files() {
    data.persons.close();
    data.alpha.close();
    data.marriages.close();
    data.messages.close();
    data.locations.close();
}

void count_records() {
    data.person_count = data.persons.record_count() + 1;
    data.marriage_count = data.marriages.record_count() + 1;
    data.message_count = data.messages.record_count() + 1;
    data.location_count = data.locations.record_count() + 1;
    data.alpha_count = data.alpha.record_count() + 1;
}

const PersonRecord& read_person(int n) { return read_into(data.persons, data.person_buffer, n); }
const MarriageRecord& read_marriage(int n) { return read_into(data.marriages, data.marriage_buffer, n); }
const MessageLineRecord& read_message(int n) { return read_into(data.messages, data.message_buffer, n); }
const LocationRecord& read_location(int n) { return read_into(data.locations, data.location_buffer, n); }

namespace {

RecordCode code_in_place(const RecordFile& file, int n, int offset) {
    if (const char* raw = file.record_ptr(n)) return RecordCode{raw[offset], raw[offset + 1]};
    const std::string bytes = file.read(n);  // a record only partly in the file, or none
    const auto at = static_cast<std::size_t>(offset);
    // Both bytes must be there: a code at offset 5 needs at least 7.
    return bytes.size() >= at + 2 ? RecordCode{bytes[at], bytes[at + 1]} : kNoRecord;
}

}  // namespace

RecordCode person_code_in_place(int n, int offset) { return code_in_place(data.persons, n, offset); }
RecordCode marriage_code_in_place(int n, int offset) { return code_in_place(data.marriages, n, offset); }

}  // namespace velmora
