#pragma once
// The first fault of a table as its editor reports it on OK: the message of
// the generic validation of the table's declaration, the one every dialog
// runs; empty when the table passes.
#include <string>
#include <vector>

#include "tables/table_ops.h"
#include "texts/problem_text.h"

namespace ks::test {

template <class Table, class Row>
std::string First_Fault(const Table_File<Table, Row>& f, const Table& t, const Text_List& texts,
                        char decimal_separator = ',') {
    const std::vector<Problem> faults = Validate_Table(f, t, decimal_separator, Fault_Mode::First);
    return faults.empty() ? std::string() : Problem_Text(faults.front(), texts);
}

}  // namespace ks::test
