// Printer port mapping forms.
#include "common/platform/printer_spec.h"

namespace velmora {

PrinterSpec parse_printer_spec(const std::string& setting) {
    // rfind from 0 matches only a prefix: "a/pdf:x" stays a file path.
    if (setting.rfind("pdf:", 0) == 0) return {PrinterSpecKind::Pdf, setting.substr(4)};
    if (!setting.empty() && setting[0] == '|') return {PrinterSpecKind::Command, setting.substr(1)};
    // An empty setting also ends here, with an empty target.
    return {PrinterSpecKind::File, setting};
}

}  // namespace velmora
