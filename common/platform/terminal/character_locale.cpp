// Choosing LC_CTYPE for the terminal back-end; see character_locale.h.
#include "common/platform/terminal/character_locale.h"

#include <langinfo.h>

#include <clocale>
#include <cstdlib>
#include <cstring>

namespace velmora {
namespace {

// The name the C library would resolve LC_CTYPE to: the first set and non-empty of these.
const char* const kCtypeVariables[] = {"LC_ALL", "LC_CTYPE", "LANG"};

bool names_no_locale(const char* name) {
    return name == nullptr || std::strcmp(name, "C") == 0 || std::strcmp(name, "POSIX") == 0;
}

}  // namespace

std::string character_locale_name(const std::function<const char*(const char*)>& lookup) {
    const char* named = nullptr;
    for (const char* variable : kCtypeVariables) {
        const char* value = lookup(variable);
        if (value && *value) {
            named = value;
            break;
        }
    }
    return names_no_locale(named) ? "C.UTF-8" : "";
}

bool use_character_locale() {
    // Only the character type: numbers in reports must keep their C form.
    const std::string name = character_locale_name([](const char* variable) { return std::getenv(variable); });
    if (name.empty() || !std::setlocale(LC_CTYPE, name.c_str())) std::setlocale(LC_CTYPE, "");
    return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
}

}  // namespace velmora
