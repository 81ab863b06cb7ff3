// The system clock's local date as DOS shows it.
#include "common/platform/clock.h"

#include <ctime>

namespace velmora {

std::string system_dos_date() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%m-%d-%Y", &local);
    return text;
}

}  // namespace velmora
