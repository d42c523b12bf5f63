#pragma once
// The application's names as the windowing system sees them.

namespace ks {

// Names the application "Keystrel" (message box titles, settings of the
// toolkit) without setting a display name: the toolkit appends a display name
// to every window title (" — Keystrel"), and the titles are exactly the texts
// of the text table.
void Set_Application_Names();

}  // namespace ks
