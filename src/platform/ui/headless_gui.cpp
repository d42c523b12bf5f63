/*
 * Returns Qt platform arguments for painting without a display, none on Windows.
 */
#include "platform/ui/headless_gui.h"

namespace ks {

std::vector<std::string> Headless_Gui_Arguments() {
#ifdef _WIN32
    return {};
#else
    return {"-platform", "offscreen"};
#endif
}

}  // namespace ks
