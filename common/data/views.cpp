// Loading views from records, with place lookup in event order.
#include "common/data/views.h"

#include "common/data/data_files.h"

namespace velmora {

// Copies record fields into long-lived views and resolves place codes to text on the way. Person
// and marriage loaders take a record the caller has already read and pass each place code to
// look_up_place, which goes through the shared location buffer. Marriage, child and message codes
// are stored as they are and not followed.
PersonView person_view;
PersonView spouse_view;
MarriageView marriage_view;
PlaceSet extra_places;

void look_up_place(RecordCode code, std::string& name, std::string& check) {
    if (code.blank()) {
        name.assign(40, ' ');
        check.assign(5, ' ');
        return;
    }
    // The code '!' and '"' decodes to 33 x 222 + 34 - 7136 = 224. Both texts are copied out at
    // once because the next lookup overwrites the buffer.
    const LocationRecord& place = read_location(decode_record_code(code));
    name.assign(place.place_name_view());
    check.assign(place.check_value_view());
}

// The record may be the shared person buffer itself: the place lookups in the loop replace only
// the location buffer, so it stays valid to the end.
void load_person_view(PersonView& view, const PersonRecord& record, int record_number) {
    view.record_number = record_number;
    // assign copies into the buffers the views keep from one person to the next.
    view.name.assign(record.name_view());
    view.sex.assign(1, record.sex());
    view.occupation.assign(record.occupation_view());
    view.ref_field.assign(record.ref_field_view());
    view.code_number.assign(record.code_number_view());
    view.parents_marriage = record.parents_marriage();
    for (int k = 1; k <= 8; ++k) view.marriages[k] = record.marriage(k);
    for (int k = 1; k <= 7; ++k) view.message_lines[k] = record.message_line(k);
    for (int e = 1; e <= 5; ++e) {
        view.date[e].assign(record.date_view(e));
        view.place_code[e] = record.place(e);
        look_up_place(view.place_code[e], view.place_name[e], view.place_check[e]);
    }
}

// Refreshes only the places and leaves the view's dates, children and record number as they were.
void load_marriage_places(MarriageView& view, const MarriageRecord& record) {
    view.place_code[1] = record.marriage_place();
    view.place_code[2] = record.second_place();
    for (int i = 1; i <= 2; ++i) look_up_place(view.place_code[i], view.place_name[i], view.place_check[i]);
}

void load_marriage_view(MarriageView& view, const MarriageRecord& record, int record_number) {
    view.record_number = record_number;
    view.marriage_date.assign(record.marriage_date_view());
    view.second_date.assign(record.second_date_view());
    for (int c = 1; c <= 24; ++c) view.children[c] = record.child(c);
    load_marriage_places(view, record);
}

void load_extra_places(PlaceSet& places, const PersonRecord& record) {
    for (int e = 1; e <= 5; ++e) look_up_place(record.place(e), places.place_name[e], places.place_check[e]);
}

}  // namespace velmora
