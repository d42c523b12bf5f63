#pragma once
// What the family's table declarations share: every attribute of their files
// may be missing (it then reads as its column's default), so a column's
// fallback is the empty text unless it says otherwise.
#include <string>
#include <vector>

#include "tables/table_access.h"

namespace ks {

template <class Row>
Table_Column<Row> Family_Column(const char* attr, std::string Row::*m, int header, int hint, int width,
                                uint32_t colour, Editor_Kind kind, std::vector<std::string> items = {},
                                const char* fallback = "") {
    return {Column_Info{.attribute = attr,
                        .spec = Column_Spec{kind, 0, std::move(items)},
                        .fallback = fallback,
                        .look = {.header = header, .hint = hint, .width = width, .colour = colour}},
            m};
}

}  // namespace ks
