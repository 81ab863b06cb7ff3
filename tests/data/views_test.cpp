// Views loaded from records: places looked up in event order, blanks for blank codes, and
// loaders that leave the person and marriage buffers as they were.
#include <gtest/gtest.h>

#include "common/data/views.h"
#include "common/text/text_format.h"
#include "tests/data/data_session.h"
#include "tests/support/report_helpers.h"

namespace velmora::test {
namespace {

// Places 1-3 in order of first use; person 1 has birth, death and other places, person 2 none.
FamilyBuilder placed_family() {
    FamilyBuilder f;
    // Creating the places first fixes their record numbers. Tom uses them in another order, birth
    // at place 3, death at place 1 and other at place 2, so a loader that mixed up event and place
    // numbers would show.
    f.place("Hollin Cross", "v1");
    f.place("Marrow Fen", "");
    f.place("Quayle", "12345");
    const int tom = f.person({.name = "Tom Ash", .sex = 'M', .birth = "1 MAY 1801", .birth_place = "Quayle",
                              .death = "1870", .death_place = "Hollin Cross", .other = "1850",
                              .other_place = "Marrow Fen", .ref = "T1", .occupation = "Cooper"});
    const int eve = f.person({.name = "Eve Birch", .sex = 'F'});
    // Ned has a baptized place and nothing else, which lets the extra places be told apart from
    // the birth place.
    const int kid = f.person({.name = "Ned Ash", .sex = 'M', .baptized_place = "Marrow Fen"});
    // The second date comes without a second place, so the marriage view must show the date beside
    // a blank place name and check.
    f.marriage(tom, eve, {kid}, {.date = "3 JUN 1825", .place = "Hollin Cross", .second_date = "1826"});
    f.message(tom, "*A cooper by trade");
    return f;
}


TEST(Views, PersonViewCopiesFieldsAndLooksUpPlacesInEventOrder) {
    DataSession session(placed_family(), "");
    load_person_view(person_view, read_person(1), 1);
    EXPECT_EQ(person_view.name, fit_width("Tom Ash", 40));
    EXPECT_EQ(person_view.sex, "M");
    EXPECT_EQ(person_view.occupation, fit_width("Cooper", 25));
    EXPECT_EQ(person_view.ref_field, fit_width("T1", 15));
    // The record number is right-aligned in five columns.
    EXPECT_EQ(person_view.code_number, "    1");
    EXPECT_EQ(person_view.date[kBirth], fit_width("1 MAY 1801", 15));
    // The view keeps record codes as they are, not numbers; slots count from 1 and an unused one
    // is blank.
    EXPECT_EQ(person_view.marriages[1], encode_record_code(1));
    EXPECT_TRUE(person_view.marriages[2].blank());
    EXPECT_EQ(person_view.message_lines[1], encode_record_code(1));
    // Index 0 is not used. Events 2 and 4 have no place here, and Marrow Fen at 5 was created
    // without a check, so it has a name but a blank check.
    const char* names[] = {"", "Quayle", "", "Hollin Cross", "", "Marrow Fen"};
    const char* checks[] = {"", "12345", "", "v1", "", ""};
    for (int e = 1; e <= 5; ++e) {
        EXPECT_EQ(person_view.place_name[e], fit_width(names[e], 40)) << e;
        EXPECT_EQ(person_view.place_check[e], fit_width(checks[e], 5)) << e;
    }
}

TEST(Views, PersonWithoutPlacesGetsBlankNamesAndChecks) {
    DataSession session(placed_family(), "");
    // Person 1 is loaded first so that the view holds real places; the second load must overwrite
    // them with blanks, not just skip the missing ones.
    load_person_view(person_view, read_person(1), 1);
    load_person_view(person_view, read_person(2), 2);
    for (int e = 1; e <= 5; ++e) {
        EXPECT_EQ(person_view.place_name[e], blanks(40)) << e;
        EXPECT_EQ(person_view.place_check[e], blanks(5)) << e;
        EXPECT_TRUE(person_view.place_code[e].blank()) << e;
    }
}

TEST(Views, LoadersLeaveThePersonAndMarriageBuffersAlone) {
    DataSession session(placed_family(), "");
    // Called for its effect on data.marriage_buffer, which is copied below before the loaders run.
    read_marriage(1);
    const std::string person_bytes = read_person(1).bytes;
    const std::string marriage_bytes = data.marriage_buffer.bytes;
    // The loaders are handed the shared buffers themselves, so a place lookup that wrote to either
    // would damage the record still being loaded. Places go through data.location_buffer instead,
    // which ends up holding the marriage's place.
    load_person_view(spouse_view, data.person_buffer, 1);
    load_extra_places(extra_places, data.person_buffer);
    load_marriage_view(marriage_view, data.marriage_buffer, 1);
    load_marriage_places(marriage_view, data.marriage_buffer);
    EXPECT_EQ(data.person_buffer.bytes, person_bytes);
    EXPECT_EQ(data.marriage_buffer.bytes, marriage_bytes);
    EXPECT_EQ(data.location_buffer.place_name(), fit_width("Hollin Cross", 40));  // last place read
}

TEST(Views, ViewsOutliveLaterReadsOfTheSameFile) {
    DataSession session(placed_family(), "");
    load_person_view(person_view, read_person(1), 1);
    load_person_view(spouse_view, read_person(2), 2);
    // Another read of the person file after both views are filled; had a view kept a reference to
    // the buffer, it would now show Ned.
    read_person(3);
    EXPECT_EQ(person_view.name, fit_width("Tom Ash", 40));
    EXPECT_EQ(person_view.place_name[kBirth], fit_width("Quayle", 40));
    EXPECT_EQ(spouse_view.name, fit_width("Eve Birch", 40));
    EXPECT_EQ(spouse_view.sex, "F");
}

TEST(Views, MarriageViewAndExtraPlaces) {
    DataSession session(placed_family(), "");
    load_marriage_view(marriage_view, read_marriage(1), 1);
    EXPECT_EQ(marriage_view.marriage_date, fit_width("3 JUN 1825", 15));
    EXPECT_EQ(marriage_view.second_date, fit_width("1826", 15));
    EXPECT_EQ(marriage_view.place_name[1], fit_width("Hollin Cross", 40));
    EXPECT_EQ(marriage_view.place_check[1], fit_width("v1", 5));
    EXPECT_EQ(marriage_view.place_name[2], blanks(40));
    EXPECT_EQ(marriage_view.place_check[2], blanks(5));
    EXPECT_EQ(marriage_view.children[1], encode_record_code(3));
    EXPECT_TRUE(marriage_view.children[2].blank());

    // Person 3 is Ned: his baptized place appears with a blank check because Marrow Fen has none,
    // and the birth entry stays blank.
    load_extra_places(extra_places, read_person(3));
    EXPECT_EQ(extra_places.place_name[kBaptized], fit_width("Marrow Fen", 40));
    EXPECT_EQ(extra_places.place_name[kBirth], blanks(40));
    EXPECT_EQ(extra_places.place_check[kBaptized], blanks(5));
}

}  // namespace
}  // namespace velmora::test
