// The layouts print the person they are given, whatever the data files' person buffer
// holds when they are called.
#include <gtest/gtest.h>

#include "print/group_sheets/group_sheet_layouts.h"
#include "print/group_sheets/group_sheet_settings.h"
#include "print/shell/report_output.h"
#include "tests/data/data_session.h"
#include "tests/group_sheets/sheet_test_support.h"

namespace velmora::test {
namespace {

FamilyBuilder two_lone_persons() {
    FamilyBuilder f;
    f.person({.name = "Lone Person"});
    f.person({.name = "Other Person"});
    return f;
}

// Prints one sheet of person 1, without the date, to a disk file without codes, with person
// 2 in the buffer.
std::string sheet_of_first_with_second_loaded(char kind) {
    DataSession session(two_lone_persons(), "");
    const std::string path = session.dir().file("SHEET.TXT");
    output = OutputState{};
    output.output_device = device::kDiskWithoutCodes;
    output.page_length = 54;
    output.channel = open_append_sink(path);
    output.open = true;
    group_sheet_settings = GroupSheetSettings{};
    group_sheet_settings.include_unmarried = true;
    group_sheet_settings.print_date = false;
    const PersonRecord first = read_person(1);
    read_person(2);
    SheetBuffers buffers;
    if (kind == 'E') print_extended_group_sheet(first, 1, buffers);
    else print_group_sheet(first, 1);
    EXPECT_EQ(output.channel->close(), "");
    output = OutputState{};
    group_sheet_settings = GroupSheetSettings{};
    return read_file(path);
}

TEST(SheetLayouts, TheFamilySheetIsOfThePersonGivenNotOfTheBuffer) {
    expect_bytes(sheet_of_first_with_second_loaded('G'),
                 crlf("............. Family group sheet .............") + crlf() +
                     crlf("         Lone Person  #    1") + crlf("    Born: " + std::string(15, ' ')) + "\f" + crlf());
}

TEST(SheetLayouts, TheExtendedSheetIsOfThePersonGivenNotOfTheBuffer) {
    const std::string sheet = sheet_of_first_with_second_loaded('E');
    EXPECT_NE(sheet.find("         Lone Person  #    1\r\n"), std::string::npos) << sheet;
    EXPECT_EQ(sheet.find("Other Person"), std::string::npos) << sheet;
}

}  // namespace
}  // namespace velmora::test
