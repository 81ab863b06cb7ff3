// The fixture builder: records are kept in memory as the data files hold them, with codes
// made by encode_record_code, and written out as the five .DT4 files in one go.
#include "tools/make_demo/family_builder.h"

#include <fstream>
#include <stdexcept>

#include "common/data/name_keys.h"
#include "common/text/text_format.h"

namespace velmora {

namespace {

// Zero stands for "no record" throughout the builder, so an absent partner, child, place or
// message can be passed straight in and becomes the blank code.
RecordCode code_of(int n) { return n == 0 ? kNoRecord : encode_record_code(n); }

// Grows a record list so that record n exists; new records are all blanks.
template <typename Record>
Record& record_at(std::vector<Record>& records, int n) {
    // The check comes first because n - 1 is used as an unsigned index, where 0 would wrap round
    // to a huge value.
    if (n < 1) throw std::out_of_range("record numbers start at 1");
    // With 2 records and n = 5 this adds blank records 3, 4 and 5. Growing can move the whole
    // vector, so references taken earlier from the same list must not be used afterwards.
    if (static_cast<int>(records.size()) < n) records.resize(static_cast<std::size_t>(n));
    return records[static_cast<std::size_t>(n) - 1];
}

// First blank slot among count two-byte codes at offset, or 0 when all are taken.
template <typename Record>
int free_slot(const Record& record, int offset, int count) {
    // Slots count from 1 and are two bytes wide, so slot 3 is read at offset + 4; that leaves 0
    // free to mean "full".
    for (int slot = 1; slot <= count; ++slot)
        if (record.code_at(offset + 2 * (slot - 1)).blank()) return slot;
    return 0;
}

template <typename Record>
void write_records(const std::string& dir, const std::vector<Record>& records) {
    const std::string path = dir + "/" + Record::kFileName;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (const Record& r : records) out.write(r.bytes.data(), static_cast<std::streamsize>(r.bytes.size()));
    // Closing flushes the buffered bytes, so the test has to come after it to catch a failed last
    // write; it catches a failed open as well.
    out.close();
    if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace

int FamilyBuilder::place_for(const std::string& name) {
    // The 0 ends up as the blank code in the caller's record, and no nameless location is created.
    if (name.empty()) return 0;
    if (const auto found = place_numbers_.find(name); found != place_numbers_.end()) return found->second;
    return place(name);
}

int FamilyBuilder::person(const PersonSpec& spec) {
    // Numbering follows the size of the list, including blanks made by person_record: after
    // person_record(5) on an empty builder the next person is 6.
    const int n = static_cast<int>(persons_.size()) + 1;
    PersonRecord& r = record_at(persons_, n);
    std::string number = spec.code_number;
    if (number.empty()) {
        number = std::to_string(n);
        // Record 12 becomes three blanks and "12"; a number of five or more digits is kept as it
        // is.
        if (number.size() < 5) number.insert(0, 5 - number.size(), ' ');
    }
    r.set_field(PersonRecord::kCodeNumber, number);
    r.set_field(PersonRecord::kName, spec.name);
    r.set_field(PersonRecord::kRefField, spec.ref);
    r.set_field(PersonRecord::kOccupation, spec.occupation);
    r.bytes[static_cast<std::size_t>(PersonRecord::kSex.offset)] = spec.sex;
    // The event constant e indexes these two arrays and the record's own offset tables, so the
    // order here must match the constants from kBirth to kOther; entry 0 is only a filler.
    const std::string* dates[6] = {nullptr, &spec.birth, &spec.baptized, &spec.death, &spec.buried, &spec.other};
    const std::string* places[6] = {nullptr, &spec.birth_place, &spec.baptized_place, &spec.death_place,
                                    &spec.buried_place, &spec.other_place};
    for (int e = kBirth; e <= kOther; ++e) {
        const int place_number = place_for(*places[e]);
        // place_for may add a location record but never touches persons_, so r stays valid.
        r.set_field({PersonRecord::kEventDate[e], 15}, *dates[e]);
        r.set_code_at(PersonRecord::kEventPlace[e], code_of(place_number));
    }
    return n;
}

int FamilyBuilder::marriage(int husband, int wife, const std::vector<int>& children, const MarriageSpec& spec) {
    // Tested before anything is added, so a list that is too long leaves the builder unchanged.
    if (children.size() > 24) throw std::length_error("a marriage holds at most 24 children");
    const int n = static_cast<int>(marriages_.size()) + 1;
    const int marriage_place = place_for(spec.place);
    const int second_place = place_for(spec.second_place);
    MarriageRecord& m = record_at(marriages_, n);
    m.set_code_at(MarriageRecord::kHusband, code_of(husband));
    m.set_code_at(MarriageRecord::kWife, code_of(wife));
    m.set_field(MarriageRecord::kMarriageDate, spec.date);
    m.set_code_at(MarriageRecord::kMarriagePlace, code_of(marriage_place));
    m.set_field(MarriageRecord::kSecondDate, spec.second_date);
    m.set_code_at(MarriageRecord::kSecondPlace, code_of(second_place));
    for (std::size_t i = 0; i < children.size(); ++i) {
        m.set_code_at(MarriageRecord::kChildren + 2 * static_cast<int>(i), code_of(children[i]));
        // A child of 0 leaves its slot blank: {4, 0, 6} fills slots 1 and 3. A child listed in two
        // marriages keeps the later one as its parents' marriage.
        if (children[i] != 0) person_record(children[i]).set_code_at(PersonRecord::kParentsMarriage, code_of(n));
    }
    for (int partner : {husband, wife}) {
        if (partner == 0) continue;
        // Fetched anew for each partner, since person_record may grow persons_ and move the
        // records.
        PersonRecord& p = person_record(partner);
        const int slot = free_slot(p, PersonRecord::kMarriages, 8);
        if (slot == 0) throw std::length_error("a person has at most 8 marriages");
        p.set_code_at(PersonRecord::kMarriages + 2 * (slot - 1), code_of(n));
    }
    return n;
}

int FamilyBuilder::place(const std::string& name, const std::string& check_value) {
    const int n = static_cast<int>(locations_.size()) + 1;
    LocationRecord& r = record_at(locations_, n);
    r.set_field(LocationRecord::kPlaceName, name);
    r.set_field(LocationRecord::kCheckValue, check_value);
    // emplace keeps an existing entry, so adding "Salem" twice makes two location records while
    // place_for goes on returning the first.
    place_numbers_.emplace(name, n);
    return n;
}

int FamilyBuilder::message(int person, const std::string& text) {
    PersonRecord& p = person_record(person);
    const int slot = free_slot(p, PersonRecord::kMessageLines, 7);
    // The slot is secured before the message record is made, so a refused line leaves no record
    // that nobody refers to.
    if (slot == 0) throw std::length_error("a person has at most 7 message lines");
    const int n = static_cast<int>(messages_.size()) + 1;
    record_at(messages_, n).set_field(MessageLineRecord::kText, text);
    p.set_message_line(slot, code_of(n));
    return n;
}

PersonRecord& FamilyBuilder::person_record(int n) { return record_at(persons_, n); }
MarriageRecord& FamilyBuilder::marriage_record(int n) { return record_at(marriages_, n); }
MessageLineRecord& FamilyBuilder::message_record(int n) { return record_at(messages_, n); }
LocationRecord& FamilyBuilder::location_record(int n) { return record_at(locations_, n); }

// Sets the marriage's side of the link only; the child's own parents' marriage stays as it was,
// which lets tests build records that disagree.
void FamilyBuilder::set_child_slot(int marriage, int slot, int person) {
    marriage_record(marriage).set_code_at(MarriageRecord::kChildren + 2 * (slot - 1), code_of(person));
}

void FamilyBuilder::set_message_slot(int person, int slot, int message) {
    person_record(person).set_message_line(slot, code_of(message));
}

// Overwrites the given slot whether or not it is taken, unlike marriage(), which looks for a free
// one, and leaves the marriage's partners alone.
void FamilyBuilder::set_marriage_slot(int person, int slot, int marriage) {
    person_record(person).set_code_at(PersonRecord::kMarriages + 2 * (slot - 1), code_of(marriage));
}

void FamilyBuilder::write(const std::string& dir, bool with_alpha_index) const {
    write_records(dir, persons_);
    write_records(dir, marriages_);
    write_records(dir, messages_);
    write_records(dir, locations_);
    // Leaving here does not touch an index file already in dir.
    if (!with_alpha_index) return;
    std::vector<AlphaIndexEntry> keys(persons_.size());
    // Entry n belongs to person n: the keys stay in record order, unsorted, and blank records get
    // an entry too.
    for (std::size_t i = 0; i < persons_.size(); ++i)
        keys[i].set_field(AlphaIndexEntry::kNameKey, build_name_key(rtrim(persons_[i].name())));
    write_records(dir, keys);
}

}  // namespace velmora
