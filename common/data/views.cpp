// Loading views from records, with place lookup in event order. Every field is copied at its
// fixed width into the view's storage with copies of a constant length, and handed out as a
// view of it.
#include "common/data/views.h"

#include <algorithm>
#include <cstring>

#include "common/data/data_files.h"

namespace velmora {

// Fills long-lived views from record buffers that the next read overwrites. A loader first copies
// the record's bytes into the view, points the text fields at that copy, and then takes the codes
// and looks up the places. Each lookup goes through the single location buffer, so its bytes are
// copied out before the next one. Loading a view again changes the text behind every field view
// taken from it earlier.
PersonView person_view;
PersonView spouse_view;
MarriageView marriage_view;
PlaceSet extra_places;

namespace {

constexpr std::size_t kPlaceName = 40, kCheck = 5;
// One character longer than the 45 copied, for the literal's closing null.
constexpr char kBlankPlace[kPlaceName + kCheck + 1] = "                                             ";

// Slots count from 1, and slot 0 stays unused. Both branches end in the same 45-byte copy, so a
// blank code overwrites whatever place an earlier load left in the slot.
template <int Slots>
void look_up_place_into(RecordCode code, PlaceFields<Slots>& places, int slot) {
    auto& bytes = places.place_bytes[static_cast<std::size_t>(slot)];
    const char* from = kBlankPlace;
    if (!code.blank()) {
        const LocationRecord& place = read_location(decode_record_code(code));
        from = place.bytes.data() + LocationRecord::kPlaceName.offset;  // name and check value follow each other
    }
    std::memcpy(bytes.data(), from, kPlaceName + kCheck);
    places.place_name[static_cast<std::size_t>(slot)] = std::string_view(bytes.data(), kPlaceName);
    places.place_check[static_cast<std::size_t>(slot)] = std::string_view(bytes.data() + kPlaceName, kCheck);
}

// The single copy above relies on this: the name fills offsets 10 to 49 and the check value starts
// at 50. If the layout changed, the build would stop here.
static_assert(LocationRecord::kCheckValue.offset == LocationRecord::kPlaceName.offset + static_cast<int>(kPlaceName));

// The record's bytes at their fixed length (a record that holds fewer reads blanks past them).
template <std::size_t Length>
void copy_record(std::array<char, Length>& to, const std::string& from) {
    if (from.size() == Length) {
        std::memcpy(to.data(), from.data(), Length);
        return;
    }
    // Blanks go in first, so a 200-byte person record would end in 30 blanks; a longer one is cut
    // at Length.
    to.fill(' ');
    std::memcpy(to.data(), from.data(), std::min(Length, from.size()));
}

std::string_view field_in(const std::array<char, PersonRecord::kLength>& bytes, FieldSpan f) {
    return std::string_view(bytes.data() + f.offset, static_cast<std::size_t>(f.width));
}

}  // namespace

// Fills strings the caller owns, so the results stay valid after further location reads.
void look_up_place(RecordCode code, std::string& name, std::string& check) {
    if (code.blank()) {
        name.assign(40, ' ');
        check.assign(5, ' ');
        return;
    }
    const LocationRecord& place = read_location(decode_record_code(code));
    name.assign(place.place_name_view());
    check.assign(place.check_value_view());
}

// The record may be the shared person buffer: the lookups read only locations, so it stays
// unchanged throughout the load.
void load_person_view(PersonView& view, const PersonRecord& record, int record_number) {
    view.record_number = record_number;
    copy_record(view.bytes, record.bytes);
    view.name = field_in(view.bytes, PersonRecord::kName);
    view.sex = field_in(view.bytes, PersonRecord::kSex);
    view.occupation = field_in(view.bytes, PersonRecord::kOccupation);
    view.ref_field = field_in(view.bytes, PersonRecord::kRefField);
    view.code_number = field_in(view.bytes, PersonRecord::kCodeNumber);
    view.parents_marriage = record.parents_marriage();
    for (int k = 1; k <= 8; ++k) view.marriages[static_cast<std::size_t>(k)] = record.marriage(k);
    for (int k = 1; k <= 7; ++k) view.message_lines[static_cast<std::size_t>(k)] = record.message_line(k);
    for (int e = 1; e <= 5; ++e) {
        const auto i = static_cast<std::size_t>(e);
        view.date[i] = field_in(view.bytes, {PersonRecord::kEventDate[e], 15});
        view.place_code[i] = record.place(e);
        look_up_place_into(view.place_code[i], view, e);
    }
}

// Replaces just the two place codes and their slots; the record number, dates and children keep
// their values.
void load_marriage_places(MarriageView& view, const MarriageRecord& record) {
    view.place_code[1] = record.marriage_place();
    view.place_code[2] = record.second_place();
    for (int i = 1; i <= 2; ++i) look_up_place_into(view.place_code[static_cast<std::size_t>(i)], view, i);
}

void load_marriage_view(MarriageView& view, const MarriageRecord& record, int record_number) {
    view.record_number = record_number;
    copy_record(view.bytes, record.bytes);
    view.marriage_date = std::string_view(view.bytes.data() + MarriageRecord::kMarriageDate.offset, 15);
    view.second_date = std::string_view(view.bytes.data() + MarriageRecord::kSecondDate.offset, 15);
    for (int c = 1; c <= 24; ++c) view.children[static_cast<std::size_t>(c)] = record.child(c);
    load_marriage_places(view, record);
}

// Keeps the names and check values but not the codes, under the same event numbers 1 to 5 as a
// person view.
void load_extra_places(PlaceSet& places, const PersonRecord& record) {
    for (int e = 1; e <= 5; ++e) look_up_place_into(record.place(e), places, e);
}

}  // namespace velmora
