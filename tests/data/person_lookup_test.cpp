// The name search and the number-or-name rule, run in-process on the headless back-end with
// a small family written to a scratch directory.
#include <gtest/gtest.h>

#include "common/dialogues/person_lookup.h"
#include "common/platform/control.h"
#include "common/text/text_format.h"
#include "print/shell/person_choice.h"
#include "tests/data/data_session.h"

namespace velmora::test {
namespace {

// Both prompts are 76 characters, the second filled out with blanks, so a comparison of 76 columns
// also catches the tail of a longer prompt left standing.
const std::string kContinue = "Push F1 if this is the correct person or TAB to continue searching. F7=abort";
const std::string kFinal = "Push F1 if this is the correct person or F7 to abort search.                ";

// Three persons share the key SMITHJOHN, at records 2, 5 and 9; thirteen persons in all.
FamilyBuilder small_family() {
    // Records are numbered from 1 in the order they are added, so names[i] becomes record i + 1.
    // The tests rely on these numbers; inserting a name would shift them. Only the Smiths have
    // birth dates, which tell their rows apart.
    FamilyBuilder f;
    const char* names[] = {"Ann Brown",  "John Smith", "Mary Hale", "Carl Ott",   "John Smith", "Ida Wren", "Ned Lowe",
                           "Ella Marsh", "John Smith", "Tom Hale",  "Ruth Penn",  "Otto Grau",  "Zoe Kline"};
    const char* births[] = {"", "1 JAN 1900", "", "", "2 FEB 1920", "", "", "", "3 MAR 1940", "", "", "", ""};
    for (int i = 0; i < 13; ++i) f.person({.name = names[i], .birth = births[i]});
    return f;
}

// The name search with the keys it is given; the found number, or -1 when the keys ran out
// while it waited.
class Lookup : public DataSession {
public:
    // The base constructor writes the family and opens it, so a search can start at once. The keys
    // must be given here, as the back-end takes its script when it is built.
    Lookup(const FamilyBuilder& family, const std::string& keys) : DataSession(family, keys) {}
    int find(const std::string& typed) {
        try {
            return find_person_by_name(typed);
        } catch (const ScriptExhausted&) {
            // An exhausted script leaves the screen as it was at the wait, so a test can read the
            // standing candidate and prompt. The value -1 keeps this apart from 0, which
            // find_person_by_name gives for no match or an abort.
            return -1;
        }
    }
};

std::string candidate_row(int number, const std::string& name, const std::string& birth) {
    std::string code = std::to_string(number);
    // The number is set flush right in columns 1 to 5, the name follows from column 7 and the
    // birth date from column 48. Numbers may have five digits at most, or the unsigned subtraction
    // would wrap.
    code.insert(0, 5 - code.size(), ' ');
    return fit_width(code + " " + fit_width(name, 40) + " " + fit_width(birth, 15), 80);
}

TEST(PersonLookup, ThreeMatchesAreOfferedInOrderThenNoMatchFound) {
    const FamilyBuilder family = small_family();
    struct Step {
        const char* keys;
        int number;
        const char* birth;
        const std::string& prompt;
    };
    // Each step replays the search from the start with one more Tab and stops at the next Smith.
    // The prompt changes at record 9, so the search must know there that no further match follows.
    const Step steps[] = {
        {"", 2, "1 JAN 1900", kContinue},
        {"{Tab}", 5, "2 FEB 1920", kContinue},
        {"{Tab}{Tab}", 9, "3 MAR 1940", kFinal},
    };
    for (const Step& s : steps) {
        // The session lives inside the loop body because the screen, options, back-end and data
        // files are shared by the whole process. Its destructor closes and uninstalls them before
        // the next step sets them up again.
        Lookup lookup(family, s.keys);
        EXPECT_EQ(lookup.find("John Smith"), -1) << s.keys;
        EXPECT_EQ(Lookup::row(21), candidate_row(s.number, "John Smith", s.birth)) << s.keys;
        EXPECT_EQ(Lookup::row(22), std::string(80, ' '));
        EXPECT_EQ(Lookup::row(23).substr(0, 76), s.prompt) << s.keys;
        EXPECT_EQ(screen().row(), 23);
        EXPECT_EQ(screen().col(), 78);
    }

    // A Tab at the last candidate ends the search with 0. The message is cleared before find
    // returns, so it has to be looked for among the recorded screens and not on the current one.
    Lookup lookup(family, "{Tab}{Tab}{Tab}");
    EXPECT_EQ(lookup.find("John Smith"), 0);
    bool shown = false;
    for (const Screen& s : lookup.screens())
        if (s.reason == "wait" && s.text(21, 1, 80) == fit_width("No match found", 80)) shown = true;
    EXPECT_TRUE(shown);
    EXPECT_EQ(Lookup::row(21), std::string(80, ' '));
    EXPECT_EQ(Lookup::row(23), std::string(80, ' '));
}

TEST(PersonLookup, ContinueKeysAreTabShiftTabUpAndDown) {
    for (const char* key : {"{Tab}", "{S-Tab}", "{Up}", "{Down}"}) {
        // Any of the four keys moves from record 2 to record 5, where F1 accepts.
        Lookup lookup(small_family(), std::string(key) + "{F1}");
        EXPECT_EQ(lookup.find("John Smith"), 5) << key;
    }
}

TEST(PersonLookup, SingleMatchGetsFinalPromptAndF1ReturnsIt) {
    {
        // With no key in the script the search stops at its first prompt. That is already the
        // final one, as Ruth Penn has a single match. The braces end this session before the next
        // begins.
        Lookup lookup(small_family(), "");
        EXPECT_EQ(lookup.find("Ruth Penn"), -1);
        EXPECT_EQ(Lookup::row(21), candidate_row(11, "Ruth Penn", ""));
        EXPECT_EQ(Lookup::row(23).substr(0, 76), kFinal);
    }
    for (const char* accept : {"{F1}", "{C-F1}", "{C-F2}"}) {
        Lookup lookup(small_family(), accept);
        EXPECT_EQ(lookup.find("Ruth Penn"), 11) << accept;
        // The accepting key is the last one read: no confirmation follows, and both rows are blank
        // again.
        EXPECT_FALSE(lookup.keys_left());
        EXPECT_EQ(Lookup::row(21), std::string(80, ' '));
        EXPECT_EQ(Lookup::row(23), std::string(80, ' '));
    }
}

TEST(PersonLookup, F7AbortsAtOnceWithoutNoMatchFound) {
    // F7 is tried at each of the three candidates, including the one with the final prompt. Its
    // result 0 is the same as for no match, so the absent message is what tells an abort from a
    // failed search.
    for (const char* keys : {"{F7}", "{Tab}{F7}", "{Tab}{Tab}{F7}"}) {
        Lookup lookup(small_family(), keys);
        EXPECT_EQ(lookup.find("John Smith"), 0) << keys;
        EXPECT_FALSE(lookup.keys_left());
        for (const Screen& s : lookup.screens()) EXPECT_FALSE(s.contains("No match found")) << keys;
        EXPECT_EQ(Lookup::row(21), std::string(80, ' '));
    }
}

TEST(PersonLookup, EnterF5F8AndF9LeaveThePromptStanding) {
    {
        // None of these keys, nor the letter x, moves the search on or ends it. The script runs
        // out with record 2 still offered; the second session shows that F1 still works after such
        // keys.
        Lookup lookup(small_family(), "{Enter}{F5}{F8}{F9}x{Enter}");
        EXPECT_EQ(lookup.find("John Smith"), -1);
        EXPECT_EQ(Lookup::row(21), candidate_row(2, "John Smith", "1 JAN 1900"));
        EXPECT_EQ(Lookup::row(23).substr(0, 76), kContinue);
    }
    Lookup accept(small_family(), "{Enter}{F9}{F1}");
    EXPECT_EQ(accept.find("John Smith"), 2);
}

TEST(PersonLookup, TypedNameIsComparedInCapitals) {
    for (const char* typed : {"john smith", "JOHN SMITH", "John SMITH"}) {
        // The Tab proves that the search goes on with the typed name in capitals too, and not just
        // at the first match.
        Lookup lookup(small_family(), "{Tab}{F1}");
        EXPECT_EQ(lookup.find(typed), 5) << typed;
    }
}

TEST(PersonLookup, NoMatchShowsMessageThenClears) {
    Lookup lookup(small_family(), "");
    EXPECT_EQ(lookup.find("Nobody Here"), 0);
    const std::vector<Screen> screens = lookup.screens();
    // The vector must not be empty before back() is used. The last recorded screen is the one that
    // waited with the message; row 21 is blank again by the time find returns.
    ASSERT_FALSE(screens.empty());
    EXPECT_EQ(screens.back().reason, "wait");
    EXPECT_EQ(screens.back().text(21, 1, 80), fit_width("No match found", 80));
    EXPECT_EQ(Lookup::row(21), std::string(80, ' '));
}

TEST(PersonLookup, OversizedIndexRefusesTheSearch) {
    Lookup lookup(small_family(), "");
    // The flag is set after the constructor, which loads the index, and put back at the end
    // because alpha_keys outlives the session. John Smith is in the file, so the result 0 comes
    // from the flag and not from a missing name.
    alpha_keys.too_large = true;
    EXPECT_EQ(lookup.find("John Smith"), 0);
    const std::vector<Screen> screens = lookup.screens();
    ASSERT_FALSE(screens.empty());
    EXPECT_NE(screens.back().text(21, 1, 80).find("search by name is not available"), std::string::npos);
    EXPECT_EQ(Lookup::row(21), std::string(80, ' '));
    alpha_keys.too_large = false;
}

TEST(PersonChoice, NumbersAndNamesFollowOneRule) {
    // The single F1 is for the Ruth Penn search; the answers before it need no key. Leading digits
    // decide: "12ab" is person 12, and 13 is the highest number in the file.
    Lookup lookup(small_family(), "{F1}");
    EXPECT_EQ(choose_person("").kind, PersonAnswer::Empty);
    const PersonChoice digits = choose_person("12ab");
    EXPECT_EQ(digits.kind, PersonAnswer::Chosen);
    EXPECT_EQ(digits.number, 12);
    EXPECT_EQ(choose_person("13").number, 13);
    const PersonChoice name = choose_person("Ruth Penn");
    EXPECT_EQ(name.kind, PersonAnswer::Chosen);
    EXPECT_EQ(name.number, 11);
}

TEST(PersonChoice, OutOfRangeAndShortAnswersAreRefused) {
    // The answers lie just outside what is accepted: 0 is below the first record, 14 is one past
    // the last, and "ab" is one letter short of a name search.
    for (const char* answer : {"0 ", "ab", "14", "-1"}) {
        Lookup lookup(small_family(), "");
        EXPECT_THROW(choose_person(answer), ReturnToMenu) << answer;
        bool shown = false;
        // All 25 rows are searched, so the row of the message is left open while its starting
        // column, 35, is fixed.
        for (int r = 1; r <= 25; ++r)
            if (Lookup::row(r).substr(34, 14) == "INVALID NUMBER") shown = true;
        EXPECT_TRUE(shown) << answer;
    }
}

TEST(PersonChoice, ThreeLettersGoToTheNameSearch) {
    Lookup lookup(small_family(), "");
    // Unlike "ab", three letters count as a name. A search without a match gives NoneChosen and
    // does not throw ReturnToMenu.
    EXPECT_EQ(choose_person("abc").kind, PersonAnswer::NoneChosen);
    EXPECT_EQ(lookup.screens().back().text(21, 1, 14), "No match found");
}

}  // namespace
}  // namespace velmora::test
