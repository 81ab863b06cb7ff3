// Files from other programs made to fit the records: the value rules one by one in tables
// (dates, names, places, HTML), then a small fixture for each case imported whole, its
// records checked, and a group sheet printed from it through the rig.
#include <gtest/gtest.h>

#include "common/data/name_keys.h"
#include "common/text/text_format.h"
#include "tests/gedcom/gedcom_test_support.h"
#include "tests/group_sheets/sheet_test_support.h"
#include "tests/support/command_run.h"
#include "tools/gedcom/foreign_fields.h"

namespace velmora::test {
namespace {

// The texts of all message lines in record order, without the blanks that fill them to their fixed
// width. A blank line becomes an empty string and still takes its place in the list.
std::vector<std::string> message_texts(const ImportResult& r) {
    std::vector<std::string> out;
    for (const MessageLineRecord& m : r.data.messages) out.push_back(rtrim(m.text()));
    return out;
}

// A date has 15 characters. A range first loses its words and gets a hyphen, then the days go,
// then the months, stopping as soon as it fits. "21 JAN 1793-1815" is 16 long, so the day goes; "1
// MAR 1700-1710" is exactly 15 and keeps it. "2 NOV 1755-3 NOV 1755" is still 17 long without its
// days, so only the years stay.
TEST(ForeignDate, CalendarEscapeGoesAndLongDatesKeepWholeWords) {
    // The two flags are independent. A Gregorian escape is removed without setting other_calendar,
    // and squeezing double blanks does not count as shortening. A range rewritten with a hyphen
    // does count, even though both its years are kept.
    const struct {
        const char* value;
        const char* text;
        bool other_calendar, shortened;
    } cases[] = {
        {"12 MAR 1851", "12 MAR 1851", false, false},
        {"@#DJULIAN@ 11 FEB 1731", "11 FEB 1731", true, false},
        {"@#DFRENCH R@ 2 PLUV II", "2 PLUV II", true, false},
        {"(@#DFRENCH R@ 2 VEND AN XII)", "(2 VEND AN XII)", true, false},  // the parenthesis kept on its date
        {"@#DGREGORIAN@ 1 JAN 1800", "1 JAN 1800", false, false},
        {"ABT  1850", "ABT 1850", false, false},
        {"BET 1700 AND 1710", "1700-1710", false, true},
        {"FROM 1700 TO 1710", "1700-1710", false, true},
        {"BET 21 JAN 1793 AND 1815", "JAN 1793-1815", false, true},            // the day goes first
        {"FROM 2 NOV 1755 TO 3 NOV 1755", "1755-1755", false, true},           // then the months
        {"BET @#DJULIAN@ 1 MAR 1700 AND @#DJULIAN@ 1710", "1 MAR 1700-1710", true, true},
        {"24 AUG 1754 (Saint Barthelemy)", "24 AUG 1754", false, true},        // the phrase beside a date
        {"(in the reign of Louis XIV)", "of Louis XIV)", false, true},       // a phrase alone: its last words
        {"ABT 16 OCTOBER 1793 at noon", "16 OCTOBER 1793", false, true},       // last words up to the year
        {"BET 1700", "BET 1700", false, false},
        {"SOMETIME-AROUND-THE-YEAR-1700", "SOMETIME-AROUND", false, true},    // one word: cut
    };
    // The value is printed with each failure, since it is what tells the rows apart.
    for (const auto& c : cases) {
        const FittedDate d = fit_foreign_date(c.value);
        EXPECT_EQ(d.text, c.text) << c.value;
        EXPECT_EQ(d.other_calendar, c.other_calendar) << c.value;
        EXPECT_EQ(d.shortened, c.shortened) << c.value;
    }
}

// The surname must end up where build_name_key looks for it: last, or just before a suffix that
// the key skips. Jr and IV are such suffixes and stay behind the surname; XVI is not, so it moves
// in front. Otherwise the person would be filed under the numeral.
TEST(ForeignName, SurnameStaysWholeAndLast) {
    // The limit is 40 characters, and shortening stops once the name fits. With H alone Ragnhild's
    // name is 47 long, with L H it is 43, and with S L H it is 30. For Anne the initials are not
    // enough: "M L H" gives 44 and "M L" gives 42, while "M" alone gives exactly 40.
    const struct {
        const char* value;
        const char* text;
        bool shortened;
    } cases[] = {
        {"  Matilda   /BRABANT/  ", "Matilda BRABANT", false},
        {"Louis /CAPET/ XVI", "Louis XVI CAPET", false},             // a numeral the keys do not know
        {"Walter /Fairweather/ Jr", "Walter Fairweather Jr", false},  // a suffix they skip stays behind
        {"Henri /CAPET/ IV", "Henri CAPET IV", false},
        {"Bo /Lee/ Jr.", "Bo Lee Jr.", false},
        {"Given Names Only", "Given Names Only", false},
        // Middle names to initials, the last first, as far as needed.
        {"Ragnhild Sigurdardottir Lodve Haakonsdatter /Thorfinnsson/ Jr", "Ragnhild S L H Thorfinnsson Jr", true},
        // Then dropped, the last first.
        {"Anne Marie Louise Henriette /de Bourbon-Montpensier-Penthievre/", "Anne M de Bourbon-Montpensier-Penthievre", true},
        // The first given name, then the suffix go; a surname over 40 is cut.
        {"Bartholomew /Featherstonehaugh-Cholmondeley-Marjoribanks/ XVI", "Featherstonehaugh-Cholmondeley-Marjoriba", true},
        {"Bartholomew /Featherstonehaugh-Cholmondeley/ Junior", "B Junior Featherstonehaugh-Cholmondeley", true},
    };
    for (const auto& c : cases) {
        const FittedName n = fit_foreign_name(c.value);
        EXPECT_EQ(n.text, c.text) << c.value;
        EXPECT_EQ(n.shortened, c.shortened) << c.value;
    }
    // Ties the fitted names to the key that the index uses: five letters of the surname, then five
    // of the name from its start. The suffix Jr is passed over, so THORF comes from Thorfinnsson.
    EXPECT_EQ(build_name_key("Louis XVI CAPET"), "CAPETLOUIS");
    EXPECT_EQ(build_name_key("Ragnhild S L H Thorfinnsson Jr"), "THORFRAGNH");
}

// A place also has 40 characters. Parts go from the middle, the ones nearest the town first, until
// the rest fits; the last part goes only if town and country together are still too long. A town
// that is too long by itself is cut.
TEST(ForeignPlace, EmptyPartsGoAndTownAndCountryStay) {
    // Fontainebleau needs two parts removed: without the postal number it is still 52 long, and
    // without Seine-et-Marne it is 36. Empty parts vanish without setting parts_dropped, because
    // nothing written is lost. Input is already in the PC character set, where \x8c is one byte
    // for î.
    const struct {
        const char* value;
        const char* text;
        bool parts_dropped, cut;
    } cases[] = {
        {"Reims, , Marne", "Reims, Marne", false, false},
        {", Fontainebleau, 77186, Seine-et-Marne, \x8cle-de-France, France", "Fontainebleau, \x8cle-de-France, France", true, false},
        {"Saint-Germain-en-Laye, Arrondissement de Saint-Germain-en-Laye, Yvelines, France", "Saint-Germain-en-Laye, Yvelines, France",
         true, false},
        {"Basilique-Cathedrale-de-Saint-Denis-et-des-Rois", "Basilique-Cathedrale-de-Saint-Denis-et-d", false, true},
        {"Llanfairpwllgwyngyllgogerychwyrn, Isle of Anglesey", "Llanfairpwllgwyngyllgogerychwyrn", true, false},
        {" , ,", "", false, false},
    };
    // The two flags lead to separate lines in the import report, so each is checked on its own.
    for (const auto& c : cases) {
        const FittedPlace p = fit_foreign_place(c.value);
        EXPECT_EQ(p.text, c.text) << c.value;
        EXPECT_EQ(p.parts_dropped, c.parts_dropped) << c.value;
        EXPECT_EQ(p.cut, c.cut) << c.value;
    }
}

// An opening and a closing p each give a line break, so two paragraphs in a row have an empty line
// between them, while br gives one break. Text made from &lt;b&gt; must survive as "<b>": decoding
// entities before removing tags would lose it. Unknown entities, a lone & and a < that starts no
// complete tag stay as written.
TEST(ForeignNote, HtmlBecomesText) {
    const struct {
        const char32_t* html;
        const char32_t* text;
    } cases[] = {
        {U"<p>One</p><p>Two<br>Three<BR/>Four</p>", U"\nOne\n\nTwo\nThree\nFour\n"},
        {U"Salt &amp; pepper &lt;b&gt; &quot;x&quot; &#233;t&#xE9; a&nbsp;b", U"Salt & pepper <b> \"x\" \u00e9t\u00e9 a b"},
        {U"<span style=\"x\">bold</span> <a href=\"u\">link</a>", U"bold link"},
        {U"a < b and c > d, 3<4, &unknown; & alone", U"a < b and c > d, 3<4, &unknown; & alone"},
        {U"<p unclosed", U"<p unclosed"},
    };
    // Both sides are compared as code points, since html_to_text takes and returns UTF-8.
    for (const auto& c : cases) EXPECT_EQ(utf8_to_unicode(html_to_text(unicode_to_utf8(c.html))), c.text);
}

// The same date rules after a whole import: the values must reach the right event fields, filled
// with blanks to their width, and each loss must be counted in the report.
TEST(ForeignFiles, DatesOfOtherCalendarsAndLongDates) {
    const ImportResult r = import_text(fixture("calendars.ged"));
    const PersonRecord& louis = r.data.persons[0];
    EXPECT_EQ(louis.name(), pad("Louis XVI CAPET", 40));
    EXPECT_EQ(r.data.alpha[0].name_key(), "CAPETLOUIS");
    EXPECT_EQ(louis.date(kBirth), pad("11 FEB 1731", 15));
    EXPECT_EQ(louis.date(kBaptized), pad("24 AUG 1754", 15));
    EXPECT_EQ(louis.date(kDeath), pad("2 PLUV II", 15));
    EXPECT_EQ(louis.date(kBuried), pad("JAN 1793-1815", 15));
    EXPECT_EQ(r.data.persons[1].date(kBirth), pad("1755-1755", 15));
    EXPECT_EQ(r.data.persons[1].date(kDeath), pad("16 OCTOBER 1793", 15));
    EXPECT_EQ(r.data.marriages[0].marriage_date(), pad("16 MAY 1770", 15));
    // An id is listed once for each date, not once for each person, so @I1@ stands twice.
    reported(r, "dates of another calendar, kept as written without the calendar mark: 2 (@I1@, @I1@)");
    reported(r, "dates longer than 15 characters, shortened by whole words: 4 (@I1@, @I1@, @I2@, @I2@)");
}

TEST(ForeignFiles, LongNamesKeepTheirSurname) {
    const ImportResult r = import_text(fixture("long_names.ged"));
    // Names and keys run in step with the records: entry i belongs to person i and to index entry
    // i.
    const char* names[] = {"Matilda BRABANT", "Ragnhild S L H Thorfinnsson Jr", "Anne M de Bourbon-Montpensier-Penthievre",
                           "Featherstonehaugh-Cholmondeley-Marjoriba", "Henri CAPET IV"};
    // In the third key "de" is passed over and the given half is "ANNE " with its blank, from
    // "Anne M". In the fourth only the surname is left of the name, so it supplies both halves.
    const char* keys[] = {"BRABAMATIL", "THORFRAGNH", "BOURBANNE ", "FEATHFEATH", "CAPETHENRI"};
    ASSERT_EQ(r.data.persons.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(r.data.persons[i].name(), pad(names[i], 40));
        EXPECT_EQ(r.data.alpha[i].name_key(), keys[i]) << names[i];
    }
    reported(r, "names longer than 40 characters, shortened (the surname kept): 3 (@I2@, @I3@, @I4@)");
}

// Record numbers follow the order of the persons, so one with nothing to keep still takes a slot,
// with a blank name. Leaving out the fourth or sixth would shift the number of each person after
// it.
TEST(ForeignFiles, APersonWithoutANameIsKeptWhenTheyHaveSomething) {
    const ImportResult r = import_text(fixture("unnamed.ged"));
    const char* names[] = {"(unknown)", "John Lee", "(unknown)", "", "(unknown)", "", "(unknown)"};
    ASSERT_EQ(r.data.persons.size(), 7u);
    // The failure text counts from 1, as the record numbers do.
    for (std::size_t i = 0; i < 7; ++i) EXPECT_EQ(r.data.persons[i].name(), pad(names[i], 40)) << i + 1;
    EXPECT_EQ(r.data.persons[6].parents_marriage().text(), code(1));  // a child named by the family alone
    reported(r, "persons without a name, stored as \"(unknown)\": 4 (@I1@, @I3@, @I5@, @I7@)");
    reported(r, "persons without a name (their slots read as unused): 2 (@I4@, @I6@)");
}

// A person has seven message lines. Ann's notes fill hers exactly; Bo's six residences leave one,
// so the shared note is stored again for him in shortened form instead of pointing to Ann's lines.
TEST(ForeignFiles, NotesAsTextInTheFreeLinesCutWithAMark) {
    const ImportResult r = import_text(fixture("html_notes.ged"));
    // A message line holds 78 characters. Ann's first line of the shared note ends with "river" at
    // 77, so "froze" wraps. Bo has no next line, and "river ..." would make 81, so the word gives
    // way to the mark and the line ends at 75.
    const std::vector<std::string> expected = {
        // Ann: the HTML note, the empty note as a blank line, the shared note whole.
        "Ann kept the inn & the ferry.", "Her sons: Bo", "Cy <twins>", "",
        "In winter the ferry ran twice a day, and in the hard winter of 1895 the river", "froze from bank to bank.",
        "It stopped in 1902.",
        // Bo: six residences, then one free line for the shared note: a copy of its own, cut.
        "Residence 1881", "Residence 1891", "Residence 1901", "Residence 1911", "Residence 1921", "Residence 1931",
        "In winter the ferry ran twice a day, and in the hard winter of 1895 the ...",
    };
    EXPECT_EQ(message_texts(r), expected);
    // Each slot holds the code of a message record, counted from 1: Ann's lead to records 1 to 7
    // and Bo's to 8 to 14, so no record is shared.
    for (int slot = 1; slot <= 7; ++slot) EXPECT_EQ(r.data.persons[0].message_line(slot).text(), code(slot));
    for (int slot = 1; slot <= 7; ++slot) EXPECT_EQ(r.data.persons[1].message_line(slot).text(), code(slot + 7));
    reported(r, "notes longer than the free message lines, cut (marked \"...\"): 1 (@I2@)");
}

// Each distinct place has one location record, in the order expected here. Leaving out parts and
// cutting a name are reported separately, and "Reims, Marne" appears in neither count.
TEST(ForeignFiles, PlacesKeepTownAndCountry) {
    const ImportResult r = import_text(fixture("places.ged"));
    const char* places[] = {"Fontainebleau, Ile-de-France, France", "Reims, Marne", "Saint-Germain-en-Laye, Yvelines, France",
                            "Basilique-Cathedrale-de-Saint-Denis-et-d"};
    ASSERT_EQ(r.data.locations.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(r.data.locations[i].place_name(), pad(places[i], 40));
    reported(r, "places longer than 40 characters, parts left out (the first and the last kept): 2 (@I1@, @I1@)");
    reported(r, "place names longer than 40 characters, shortened: 1 (@I1@)");
}

TEST(ForeignFiles, FurtherEventsAndTitlesGoIntoMessageLinesBeforeTheNotes) {
    const ImportResult r = import_text(fixture("events.ged"));
    const PersonRecord& louis = r.data.persons[0];
    EXPECT_EQ(louis.name(), pad("Louis XIII CAPET", 40));
    EXPECT_EQ(louis.date(kOther), pad("17 OCT 1610", 15));  // the first other event still fills it
    // The place field holds a record code that counts from 1, hence the step down by one to index
    // the vector.
    EXPECT_EQ(r.data.locations[static_cast<std::size_t>(decode_record_code(louis.place(kOther))) - 1].place_name(), pad("Reims", 40));
    const PersonRecord& anne = r.data.persons[1];
    EXPECT_EQ(anne.date(kOther), pad("1 JAN 1660", 15));  // the export's own event for the date, and no line
    // Two blanks in a slot mean that no message line is attached.
    EXPECT_EQ(anne.message_line(2).text(), "  ");
    // Lines are handed out person by person, events and titles before notes. The seven Census
    // lines fill the third person's slots, so a further one finds no room and is reported below.
    const std::vector<std::string> expected = {
        "Sacre 17 OCT 1610 Reims", "Residence 1881 London, England", "Title Roi de France 1610", "A note after the events.",
        "Residence Oxford",
        "Census 1841", "Census 1851", "Census 1861", "Census 1871", "Census 1881", "Census 1891", "Census 1901",
    };
    EXPECT_EQ(message_texts(r), expected);
    reported(r, "events and titles with no message line free: 1 (@I3@ CENS)");
    // The title found a line, so no entry in the loss report may mention its tag.
    for (const std::string& l : r.losses.lines()) EXPECT_EQ(l.find("TITL"), std::string::npos) << l;
}

// Each fixture imported with the command and printed as a group sheet (persons without a
// spouse included): what the sheet must
// show, and what it must not (calendar escapes, HTML).
TEST(ForeignFiles, EachFixturePrintsItsGroupSheet) {
    // The person is the record number typed at the print program's prompt, and the texts are those
    // its sheet must contain.
    const struct {
        const char* fixture;
        int person;
        std::vector<std::string> shown;
    } cases[] = {
        {"calendars.ged", 1, {"Louis XVI CAPET", "11 FEB 1731", "2 PLUV II", "JAN 1793-1815", "Marie ANTOINETTE", "16 MAY 1770"}},
        {"long_names.ged", 2, {"Ragnhild S L H Thorfinnsson Jr"}},
        {"unnamed.ged", 2, {"John Lee", "(unknown)"}},
        {"html_notes.ged", 2, {"Residence 1931", "the hard winter of 1895 the ..."}},
        {"places.ged", 1, {"Fontainebleau, Ile-de-France, France", "Saint-Germain-en-Laye, Yvelines, France"}},
        {"events.ged", 1, {"Sacre 17 OCT 1610 Reims", "Title Roi de France 1610", "17 OCT 1610", "Reims"}},
    };
    for (const auto& c : cases) {
        // A new directory for each fixture, so that neither data files nor a sheet from the row
        // before can be taken for this one's.
        ScratchDir dir;
        const std::string data = dir.file("data");
        const CommandRun imported = run_command_line(std::string(VELMORA_GEDCOM_PATH) + " import " +
                                                     shell_word(std::string(VELMORA_SOURCE_DIR) + "/tests/gedcom/fixtures/" + c.fixture) + " " +
                                                     shell_word(data));
        // Without imported data the print run would mean nothing, so a failure here ends the whole
        // test, the remaining fixtures included.
        ASSERT_EQ(imported.status, 0) << c.fixture << imported.err;
        write_default_options(data);
        const RigRun run = run_rig("print", data, sheet_keys('G', 'B', ",,,,,Y,,,,", std::to_string(c.person) + "{Enter}{Enter}"));
        ASSERT_EQ(run.status, 0) << c.fixture << run.stderr_text;
        const std::string sheet = read_file(data + "/21DEC88.TXT");
        // The whole sheet is printed on failure, since a missing text alone does not show what was
        // printed in its place.
        for (const std::string& text : c.shown) EXPECT_NE(sheet.find(text), std::string::npos) << c.fixture << ": " << text << "\n" << sheet;
        for (const char* never : {"@#D", "<p>", "&amp;"}) EXPECT_EQ(sheet.find(never), std::string::npos) << c.fixture << ": " << never;
    }
}

}  // namespace
}  // namespace velmora::test
