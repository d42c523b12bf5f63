#include "texts/problem_text.h"

#include "core/text_util.h"
#include "texts/added_texts.h"

namespace ks {

std::string Problem_Text(const Problem& p, const Text_List& texts) {
    if (p.text != Problem::No_Text) return Fill_Percent_D(texts[p.text], p.args);
    std::string text;
    for (const std::string& a : p.args) text += a;
    return text;
}

std::string Place_Text(const Problem_Place& place, const Text_List& texts) {
    if (place.row == 0) return {};
    std::string where = place.list + texts[added_text::Place_Row] + std::to_string(place.row);
    if (!place.column.empty()) where += texts[added_text::Place_Column] + place.column;
    return where + ": ";
}

}  // namespace ks
