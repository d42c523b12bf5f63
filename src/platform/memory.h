#pragma once
// How the program's memory is handed back to the system.

namespace ks {

// Keeps memory freed during a run for the rest of the run instead of handing
// it back to the system at once. A command reads a few files of some hundred
// kilobytes in turn; without this, each file's text and parse would take
// fresh pages from the system (the GNU C library returns blocks this large
// when they are freed, where the Windows heap keeps them).
void Keep_Freed_Memory();

}  // namespace ks
