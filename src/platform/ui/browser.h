#pragma once
// Opening a web address or a page of the manual in the system's browser.
#include <functional>
#include <string>

namespace ks {

// Hands `url` to the desktop's default browser. Returns false when the
// desktop refused it.
bool Open_Url(const std::string& url);

// Starts the default browser itself with `url` (Find_Browser_Command), so
// that a local page opens at its section ("#..."), which opening the file
// by its type would drop; without a registered browser, as Open_Url.
bool Open_Page_Url(const std::string& url);

// The way windows open links; tests replace it to record the addresses.
using Url_Open_Function = std::function<void(const std::string&)>;

}  // namespace ks
