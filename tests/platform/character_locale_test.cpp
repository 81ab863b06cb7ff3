// Which character type the terminal is drawn with, for the environments a machine can have.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "common/platform/terminal/character_locale.h"

namespace velmora {
namespace {

struct LocaleCase {
    std::map<std::string, std::string> environment;
    std::string chosen;
};

TEST(CharacterLocale, NoNamedLocaleTakesCUtf8AndANamedOneStays) {
    const LocaleCase cases[] = {
        {{}, "C.UTF-8"},
        {{{"LANG", ""}}, "C.UTF-8"},
        {{{"LANG", "C"}}, "C.UTF-8"},
        {{{"LANG", "POSIX"}}, "C.UTF-8"},
        {{{"LC_ALL", "C"}, {"LANG", "de_DE.UTF-8"}}, "C.UTF-8"},  // LC_ALL wins over LANG
        {{{"LC_ALL", ""}, {"LC_CTYPE", "POSIX"}}, "C.UTF-8"},     // an empty one counts as unset
        {{{"LANG", "de_DE.UTF-8"}}, ""},
        {{{"LANG", "en_US.ISO-8859-1"}}, ""},                   // named and not UTF-8: kept
        {{{"LC_CTYPE", "fr_FR"}, {"LANG", "C"}}, ""},           // LC_CTYPE before LANG
        {{{"LANGUAGE", "de"}}, "C.UTF-8"},                      // messages only, no character type
    };
    for (const LocaleCase& c : cases) {
        const auto lookup = [&](const char* name) -> const char* {
            const auto found = c.environment.find(name);
            return found == c.environment.end() ? nullptr : found->second.c_str();
        };
        std::string shown;
        for (const auto& [name, value] : c.environment) shown += name + "=" + value + " ";
        EXPECT_EQ(character_locale_name(lookup), c.chosen) << shown;
    }
}

}  // namespace
}  // namespace velmora
