// The work record of ALPHA1.DTA, byte for byte: its sort key is the surname-first form of the
// name, whatever the name holds (suffixes, prefix words, initials, no surname at all).
#include <gtest/gtest.h>

#include "common/data/name_keys.h"
#include "print/descendants/name_lists.h"

namespace velmora {
namespace {

TEST(AlphaRecord, KeyIsTheSurnameFirstNameCodeNumberAndBirthDate) {
    const char* const names[] = {
        "John Smith", "Cornelius Brindlecombe Jr", "Ada", "A", "", "Mary Ann Van Dorn", "Pieter van der Berg",
        "Delphine St. Aubrey", "Lavinia Mc Alistair", "J. R. R. Tolkien", "John Smith III", "John Smith Sr.",
        "Anne Smith,", "  Leading Blanks", "Bartholomew Ezekiel Quincy Fairweatherly", "X Y"};
    for (const char* name : names) {
        PersonRecord person;
        person.set_field(PersonRecord::kCodeNumber, "  123");
        person.set_field(PersonRecord::kName, name);
        person.set_field({PersonRecord::kEventDate[kBirth], 15}, "12 DECEMBER 1900");
        std::string record;
        append_alpha_record(record, person);
        std::string key = surname_first(person.name());
        key.resize(41, ' ');
        EXPECT_EQ(record, key + "  123" + "12 DECEMBER" + "\r\n") << "'" << name << "'";
    }
}

}  // namespace
}  // namespace velmora
