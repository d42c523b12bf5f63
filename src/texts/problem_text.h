#pragma once
// The one place where a problem becomes text: its text-table entry filled
// with its arguments, and its place as the command line names it.
#include <string>
#include <vector>

#include "core/problem.h"
#include "texts/text_table.h"

namespace ks {

// The message: its lead, then the entry with its "%d"s filled in turn
// (arguments left over appended), or, without an entry, the arguments
// joined; an argument that is an entry is said in the texts' language.
std::string Problem_Text(const Problem& p, const Text_List& texts);

// "LIST row R column COLUMN: " for a problem in a row of a list, empty for
// one of a file as a whole.
std::string Place_Text(const Problem_Place& place, const Text_List& texts);

}  // namespace ks
