// Menu letter R: hand control back to the add/modify program VELMORA.EXE.
#pragma once

namespace velmora {

[[noreturn]] void return_to_main_program();

}  // namespace velmora
