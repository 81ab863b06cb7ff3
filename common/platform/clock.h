// Today's date from the system clock in the DOS form mm-dd-yyyy.
#pragma once

#include <string>

namespace velmora {

std::string system_dos_date();

}  // namespace velmora
