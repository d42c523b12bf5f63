#pragma once
// What a console program receives from and hands to the system, made the
// same on every system: arguments in UTF-8, output bytes passed unchanged.
#include <string>
#include <vector>

namespace ks {

// The program's arguments after its own name, in UTF-8. Windows hands `main`
// its arguments in the ANSI code page, which cannot hold every folder name,
// so there they are read again from the wide command line.
std::vector<std::string> Program_Arguments(int argc, char** argv);

// Standard output and error write their bytes unchanged (Windows would put a
// carriage return before every line feed), so output is byte-identical on
// every system; a Windows console shows them as UTF-8 until the program ends.
void Use_Plain_Standard_Streams();

}  // namespace ks
