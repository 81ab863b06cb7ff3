// Starting the add/modify program VELMORA.EXE in place of the running one.
#pragma once

#include <string>

namespace velmora {

// How a host file would be started: directly (a native executable or script) or under
// dosbox; empty when it cannot be started here.
std::string start_command_for(const std::string& host_path);

}  // namespace velmora
