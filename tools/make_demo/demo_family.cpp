// The bundled sample family: eight generations of the invented Brindlecombe family and
// the families they married into, with remarriages, half-siblings, message lines of every
// kind, places with check values, an unused slot, and the text file one message names.
#include "tools/make_demo/demo_family.h"

#include <exception>
#include <filesystem>
#include <fstream>

#include "common/options/options.h"
#include "tools/make_demo/family_builder.h"
#include "tools/make_demo/family_notes.h"

namespace velmora {

namespace {

// Registers the places before anyone refers to them, because only here do they get their check
// values. Later lookups go by the exact name, so a place spelled differently in a person or
// marriage below would not fail but quietly become a ninth location record.
void add_places(FamilyBuilder& f) {
    f.place("Ashcombe, Wexshire", "V");
    f.place("Hollin Cross, Wexshire", "V");
    f.place("Marrow Fen, Dunmarsh", "");
    f.place("St. Ebba's, Quayle Harbour", "C-12");
    f.place("Old Gorse Chapel, Ashcombe", "C-7");
    f.place("Kettleby, Dunmarsh", "?");
    f.place("Port Alder, New Carrow", "V");
    f.place("Brackenridge, New Carrow", "");
}

// Creates all persons first, then the marriages, then the messages, since the last two take the
// numbers that person() returns. Numbers follow call order: Ezekiel is 1, Hester 2 and Alison, the
// last, 42. Linking a number before its person exists would grow the list with blank records, and
// the next person() call would then be numbered after them.
FamilyBuilder build_family() {
    FamilyBuilder f;
    add_places(f);

    // Generation 1
    const int ezekiel = f.person({.name = "Ezekiel Brindlecombe", .sex = 'M', .birth = "3 MAR 1764",
                                  .birth_place = "Marrow Fen, Dunmarsh", .death = "11 NOV 1831",
                                  .death_place = "Ashcombe, Wexshire", .buried = "15 NOV 1831",
                                  .buried_place = "Old Gorse Chapel, Ashcombe", .ref = "BR-001",
                                  .occupation = "Wheelwright"});
    // The members have to be named in the order PersonSpec declares them, because C++20 rejects
    // designated initializers that are out of order. Members left out keep their defaults, and
    // person() still writes their fields.
    const int hester = f.person({.name = "Hester Quillfeather", .sex = 'F', .birth = "ABT 1768",
                                 .birth_place = "Marrow Fen, Dunmarsh", .death = "2 FEB 1840",
                                 .death_place = "Ashcombe, Wexshire", .ref = "QU-001"});

    // Generation 2
    const int josiah = f.person({.name = "Josiah Brindlecombe", .sex = 'M', .birth = "14 JUN 1793",
                                 .birth_place = "Ashcombe, Wexshire", .baptized = "30 JUN 1793",
                                 .baptized_place = "Old Gorse Chapel, Ashcombe", .death = "9 JAN 1861",
                                 .death_place = "Hollin Cross, Wexshire", .ref = "BR-002",
                                 .occupation = "Wheelwright"});
    // A person entry carries no family links. Prudence becomes a daughter through the first
    // marriage call and a wife through the fourth, and those calls write the codes into her
    // record.
    const int prudence = f.person({.name = "Prudence Brindlecombe", .sex = 'F', .birth = "22 AUG 1796",
                                   .birth_place = "Ashcombe, Wexshire", .death = "1870", .ref = "BR-003"});
    // Her death in 1828 has to stay before Josiah's marriage to Lavinia in 1830, and after the
    // births of Cornelius in 1821 and Mercy in 1824.
    const int abigail = f.person({.name = "Abigail Van Dornick", .sex = 'F', .birth = "5 MAY 1798",
                                  .birth_place = "St. Ebba's, Quayle Harbour", .death = "17 OCT 1828",
                                  .death_place = "Hollin Cross, Wexshire", .ref = "VD-001"});
    const int lavinia = f.person({.name = "Lavinia Mc Alistair", .sex = 'F', .birth = "1805",
                                  .birth_place = "Kettleby, Dunmarsh", .death = "4 APR 1879",
                                  .death_place = "Hollin Cross, Wexshire", .ref = "MC-001",
                                  .occupation = "Milliner"});
    // Has a death date but no death place. The empty place name becomes number 0 in place_for and
    // is stored as kNoRecord, so a date can stand without a place.
    const int obadiah = f.person({.name = "Obadiah Fenwright", .sex = 'M', .birth = "1790",
                                  .birth_place = "Marrow Fen, Dunmarsh", .death = "1855",
                                  .occupation = "Eel fisher"});

    // Generation 3
    const int cornelius = f.person({.name = "Cornelius Brindlecombe", .sex = 'M', .birth = "2 FEB 1821",
                                    .birth_place = "Hollin Cross, Wexshire", .death = "30 DEC 1890",
                                    .death_place = "Hollin Cross, Wexshire", .buried = "4 JAN 1891",
                                    .buried_place = "Old Gorse Chapel, Ashcombe", .ref = "BR-010",
                                    .occupation = "Coachbuilder"});
    const int mercy = f.person({.name = "Mercy Brindlecombe", .sex = 'F', .birth = "19 SEP 1824",
                                .birth_place = "Hollin Cross, Wexshire", .death = "1901", .ref = "BR-011"});
    // The one person with the "other" event filled in. Its year and place agree with his message
    // about sailing for New Carrow in 1852, so change them together.
    const int silas = f.person({.name = "Silas Brindlecombe", .sex = 'M', .birth = "7 JUL 1831",
                                .birth_place = "Hollin Cross, Wexshire", .death = "1899",
                                .death_place = "Port Alder, New Carrow", .other = "1852",
                                .other_place = "Port Alder, New Carrow", .ref = "BR-012",
                                .occupation = "Ship's carpenter"});
    // Dies in childhood, so she appears only in a children list and her marriage slots stay blank.
    const int temperance = f.person({.name = "Temperance Brindlecombe", .sex = 'F', .birth = "1834",
                                     .birth_place = "Hollin Cross, Wexshire", .death = "1835",
                                     .death_place = "Hollin Cross, Wexshire", .ref = "BR-013"});
    const int rufus = f.person({.name = "Rufus Fenwright", .sex = 'M', .birth = "1818",
                                .birth_place = "Marrow Fen, Dunmarsh", .occupation = "Eel fisher"});
    // Like Van Dornick and Mc Alistair, this surname has a blank inside it, so build_name_key is
    // given a name of three words when the index is written.
    const int delphine = f.person({.name = "Delphine St. Aubrey", .sex = 'F', .birth = "11 APR 1826",
                                   .birth_place = "St. Ebba's, Quayle Harbour", .death = "1902",
                                   .death_place = "Hollin Cross, Wexshire", .ref = "SA-001"});
    const int ada = f.person({.name = "Ada Merriwether", .sex = 'F', .birth = "1833",
                              .birth_place = "Port Alder, New Carrow", .death = "1910",
                              .death_place = "Port Alder, New Carrow"});
    const int gideon = f.person({.name = "Gideon Van Dornick", .sex = 'M', .birth = "1820",
                                 .birth_place = "St. Ebba's, Quayle Harbour", .death = "1888",
                                 .ref = "VD-004", .occupation = "Harbour pilot"});

    // Generation 4
    const int cornelius_jr = f.person({.name = "Cornelius Brindlecombe Jr", .sex = 'M', .birth = "8 AUG 1849",
                                       .birth_place = "Hollin Cross, Wexshire", .death = "21 MAR 1920",
                                       .death_place = "Ashcombe, Wexshire", .ref = "BR-020",
                                       .occupation = "Coachbuilder"});
    const int rosalind = f.person({.name = "Rosalind Brindlecombe", .sex = 'F', .birth = "1852",
                                   .birth_place = "Hollin Cross, Wexshire", .death = "1931", .ref = "BR-021"});
    const int walter = f.person({.name = "Walter Brindlecombe", .sex = 'M', .birth = "1855",
                                 .birth_place = "Hollin Cross, Wexshire", .death = "1877",
                                 .death_place = "Brackenridge, New Carrow", .ref = "BR-022",
                                 .occupation = "Surveyor's chainman"});
    const int ida = f.person({.name = "Ida Brindlecombe", .sex = 'F', .birth = "1858",
                              .birth_place = "Port Alder, New Carrow", .occupation = "Schoolmistress"});
    const int pieter = f.person({.name = "Pieter Van Dornick", .sex = 'M', .birth = "1846",
                                 .birth_place = "St. Ebba's, Quayle Harbour", .occupation = "Harbour pilot"});
    const int matilda = f.person({.name = "Matilda Oakhurst", .sex = 'F', .birth = "1853",
                                  .birth_place = "Kettleby, Dunmarsh", .death = "1933",
                                  .death_place = "Ashcombe, Wexshire"});
    // The death in 1880 fits three other entries: the marriage of 1873, Rosalind's second marriage
    // in 1882 and her message about being widowed.
    const int horace = f.person({.name = "Horace Penhallow", .sex = 'M', .birth = "1848", .death = "1880",
                                 .death_place = "Kettleby, Dunmarsh", .occupation = "Miller"});
    const int ambrose = f.person({.name = "Ambrose Mc Alistair", .sex = 'M', .birth = "1850",
                                  .birth_place = "Kettleby, Dunmarsh", .death = "1925", .ref = "MC-007", .occupation = "Drover"});

    // Generation 5
    const int cornelius_iii = f.person({.name = "Cornelius Brindlecombe III", .sex = 'M', .birth = "1 JAN 1877",
                                        .birth_place = "Ashcombe, Wexshire", .death = "14 JUL 1950",
                                        .death_place = "Ashcombe, Wexshire", .ref = "BR-030",
                                        .occupation = "Motor engineer"});
    const int florence = f.person({.name = "Florence Brindlecombe", .sex = 'F', .birth = "1880",
                                   .birth_place = "Ashcombe, Wexshire", .death = "1968", .ref = "BR-031"});
    const int edwin = f.person({.name = "Edwin Penhallow", .sex = 'M', .birth = "1874",
                                .birth_place = "Kettleby, Dunmarsh", .occupation = "Miller"});
    const int isla = f.person({.name = "Isla Mc Alistair", .sex = 'F', .birth = "1884",
                               .birth_place = "Kettleby, Dunmarsh", .occupation = "Telegraphist"});
    // Takes number 28 like a real person, with a blank sex and no events or links. The returned
    // number is dropped because nothing refers to it. Removing the call would move Winifred from
    // 29 to 28 and everyone after her down by one; the links would follow, as they use the
    // returned numbers, but the record positions in the file would change.
    f.person({.name = "NOT USED", .sex = ' '});
    const int winifred = f.person({.name = "Winifred Ashdown", .sex = 'F', .birth = "1879",
                                   .birth_place = "Marrow Fen, Dunmarsh", .death = "1961",
                                   .death_place = "Ashcombe, Wexshire"});
    const int jasper = f.person({.name = "Jasper Thornbury", .sex = 'M', .birth = "1876", .death = "1940",
                                 .occupation = "Ironmonger"});

    // Generation 6
    const int harold = f.person({.name = "Harold Brindlecombe", .sex = 'M', .birth = "6 MAY 1903",
                                 .birth_place = "Ashcombe, Wexshire", .death = "1979",
                                 .death_place = "Ashcombe, Wexshire", .ref = "BR-040",
                                 .occupation = "Garage proprietor"});
    const int muriel = f.person({.name = "Muriel Brindlecombe", .sex = 'F', .birth = "1906",
                                 .birth_place = "Ashcombe, Wexshire", .ref = "BR-041", .occupation = "Nurse"});
    // Appears only as a child, with no marriage of his own. The death year is repeated in his
    // message line, so the two have to agree.
    const int leonard = f.person({.name = "Leonard Brindlecombe", .sex = 'M', .birth = "1909",
                                  .birth_place = "Ashcombe, Wexshire", .death = "1944", .ref = "BR-042"});
    const int doris = f.person({.name = "Doris Thornbury", .sex = 'F', .birth = "1905"});
    const int evelyn = f.person({.name = "Evelyn Marchbank", .sex = 'F', .birth = "1905",
                                 .birth_place = "Brackenridge, New Carrow"});
    const int sylvia = f.person({.name = "Sylvia Dunmore", .sex = 'F', .birth = "1912",
                                 .birth_place = "Hollin Cross, Wexshire", .occupation = "Typist"});

    // Generation 7
    const int geoffrey = f.person({.name = "Geoffrey Brindlecombe", .sex = 'M', .birth = "1929",
                                   .birth_place = "Ashcombe, Wexshire", .ref = "BR-050",
                                   .occupation = "Draughtsman"});
    const int pauline = f.person({.name = "Pauline Brindlecombe", .sex = 'F', .birth = "1937",
                                  .birth_place = "Ashcombe, Wexshire", .ref = "BR-051"});
    const int nigel = f.person({.name = "Nigel Brindlecombe", .sex = 'M', .birth = "1940",
                                .birth_place = "Ashcombe, Wexshire", .ref = "BR-052"});
    const int janet = f.person({.name = "Janet Kilbride", .sex = 'F', .birth = "1931",
                                .birth_place = "Kettleby, Dunmarsh"});

    // Generation 8
    const int simon = f.person({.name = "Simon Brindlecombe", .sex = 'M', .birth = "1958",
                                .birth_place = "Ashcombe, Wexshire", .ref = "BR-060"});
    const int alison = f.person({.name = "Alison Brindlecombe", .sex = 'F', .birth = "1961",
                                 .birth_place = "Ashcombe, Wexshire", .ref = "BR-061"});

    // Each call takes the first free marriage slot of both partners, so the order of the calls
    // sets the order of a person's marriages. Josiah, Rosalind and Harold marry twice, and their
    // earlier marriage has to come first. Across different people the order is free: the marriage
    // of 1817 comes after the one of 1830.
    f.marriage(ezekiel, hester, {josiah, prudence},
               {.date = "12 OCT 1791", .place = "Old Gorse Chapel, Ashcombe"});
    // The second date, 28 APR 1820, is three days before the first. The builder stores both as
    // text and does not compare them, so this order is kept as given.
    f.marriage(josiah, abigail, {cornelius, mercy},
               {.date = "1 MAY 1820", .place = "St. Ebba's, Quayle Harbour", .second_date = "28 APR 1820",
                .second_place = "Hollin Cross, Wexshire"});
    // Shares the father with the marriage above, which makes Silas and Temperance half-siblings of
    // Cornelius and Mercy. The tie exists only through Josiah's two marriage slots, as each
    // child's record points to a single parents' marriage.
    f.marriage(josiah, lavinia, {silas, temperance}, {.date = "9 SEP 1830", .place = "Kettleby, Dunmarsh"});
    f.marriage(obadiah, prudence, {rufus}, {.date = "1817", .place = "Marrow Fen, Dunmarsh"});
    f.marriage(cornelius, delphine, {cornelius_jr, rosalind, walter},
               {.date = "16 JUN 1848", .place = "St. Ebba's, Quayle Harbour"});
    f.marriage(silas, ada, {ida}, {.date = "1856", .place = "Port Alder, New Carrow"});
    // A marriage with a date but no place: the place code is stored as kNoRecord.
    f.marriage(gideon, mercy, {pieter}, {.date = "1845"});
    f.marriage(cornelius_jr, matilda, {cornelius_iii, florence},
               {.date = "3 FEB 1875", .place = "Kettleby, Dunmarsh"});
    f.marriage(horace, rosalind, {edwin}, {.date = "1873"});
    f.marriage(ambrose, rosalind, {isla}, {.date = "1882", .place = "Kettleby, Dunmarsh"});
    // The second date is 25 years after the first and has its own place, so this marriage fills
    // all four date and place fields.
    f.marriage(cornelius_iii, winifred, {harold, muriel, leonard},
               {.date = "20 APR 1902", .place = "Old Gorse Chapel, Ashcombe", .second_date = "1927",
                .second_place = "Ashcombe, Wexshire"});
    f.marriage(jasper, florence, {doris}, {.date = "1904"});
    // The second date field holds a word as well as a year here, and no second place. Code that
    // reads this field cannot expect a plain date.
    f.marriage(harold, evelyn, {geoffrey}, {.date = "1928", .place = "Brackenridge, New Carrow",
                                            .second_date = "DIV 1934"});
    f.marriage(harold, sylvia, {pauline, nigel}, {.date = "2 JUL 1936", .place = "Hollin Cross, Wexshire"});
    f.marriage(geoffrey, janet, {simon, alison}, {.date = "1955", .place = "Kettleby, Dunmarsh"});
    // Wife 0 is stored as kNoRecord and skipped when the partners' slots are filled, so only
    // Edwin's record points to this marriage. The empty list leaves all the child slots blank.
    f.marriage(edwin, 0, {}, {.date = "1899"});  // wife not recorded

    // Each message takes the person's next free line slot, so the call order is the order of a
    // person's lines. Ezekiel's three calls fill his slots 1 to 3.
    f.message(ezekiel, "*Took the lease of the Ashcombe wheel shop in 1790.");
    f.message(ezekiel, "Name spelled Brindlecomb in the chapel register.");
    // The name after the dollar signs has to match the file that write_demo_directory creates, or
    // the message would name a file that is not there.
    f.message(ezekiel, "$$FAMILY.TXT");
    f.message(josiah, "*Took over the wheel shop after his father's death.");
    // Even with no text this creates message record 5 and fills Josiah's second slot, so the next
    // line goes to his third.
    f.message(josiah, "");  // emptied in the add/modify program but still referenced
    f.message(josiah, "Married twice; see both marriages.");
    // The third child is mentioned only in this text; her marriage lists two children.
    f.message(abigail, "*Died in childbed with her third child, who did not survive.");
    f.message(silas, "*Sailed for New Carrow in 1852 on the brig Calliope.");
    // Relies on the links above: Mercy is a child of Josiah and Abigail, Silas of Josiah and
    // Lavinia.
    f.message(silas, "Letters home kept by his half-sister Mercy.");
    f.message(rosalind, "Widowed in 1880, remarried two years later.");
    f.message(cornelius_iii, "*Built the first motor lorry in Wexshire.");
    f.message(leonard, "*Lost at sea, 1944.");
    f.message(harold, "First marriage ended in divorce.");
    return f;
}

}  // namespace

// Writes the data files first, then the notes and the options. Files of the same names are
// overwritten, and a failure part way leaves those already written in place. The result is an
// error text, empty on success.
std::string write_demo_directory(const std::string& dir) {
    try {
        std::error_code made;
        // With an error code the call reports failure through the variable, so the message can
        // name the directory. A directory that already exists is not an error.
        std::filesystem::create_directories(dir, made);  // a new demo directory is made
        if (made) return "cannot make the directory " + dir + ": " + made.message();
        build_family().write(dir);
        // Binary mode matters because the loop below writes its own "\r\n"; in text mode Windows
        // would turn that into "\r\r\n".
        std::ofstream notes(dir + "/FAMILY.TXT", std::ios::binary | std::ios::trunc);
        for (const char* line : family_notes()) notes << line << "\r\n";
        std::ofstream options_file(dir + "/FOPTIONS.DT4", std::ios::binary | std::ios::trunc);
        options_file << options_file_bytes(default_options(false), "");
        // Closing flushes the buffers, so the test below also sees errors that show up only then,
        // such as a full disk. A failed open is caught there too, since the stream keeps its
        // failed state.
        notes.close();
        options_file.close();
        if (!notes || !options_file) return "cannot write the demo files in " + dir;
    } catch (const std::exception& e) {
        // Exceptions from the builder end here as text, such as a ninth marriage for one person or
        // a data file that cannot be written.
        return e.what();
    }
    return {};
}

}  // namespace velmora
