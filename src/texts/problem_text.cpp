/*
 * Turns a problem into its message. Lead arguments come first, then the problem's entry filled
 * with its arguments, or the arguments simply joined when it has no entry. Arg_Text resolves each
 * argument recursively, and Place_Text prefixes the list, row and column.
 */
#include "texts/problem_text.h"

#include "core/text_util.h"
#include "texts/added_texts.h"

namespace ks {

namespace {

std::string Arg_Text(const Problem_Arg& a, const Text_List& texts) {
    // A leaf with a negative text index is a literal value; otherwise it is read from the table.
    if (a.parts.empty()) return a.text < 0 ? a.value : texts[a.text];
    std::vector<std::string> parts;
    parts.reserve(a.parts.size());
    for (const Problem_Arg& part : a.parts) parts.push_back(Arg_Text(part, texts));
    // Nested parts fill the argument's own entry, or are concatenated when it has none.
    if (a.text >= 0) return Fill_Percent_D(texts[a.text], parts);
    std::string joined;
    for (const std::string& part : parts) joined += part;
    return joined;
}

}  // namespace

std::string Problem_Text(const Problem& p, const Text_List& texts) {
    std::string text;
    for (const Problem_Arg& a : p.lead) text += Arg_Text(a, texts);
    if (p.text == Problem::No_Text) {
        for (const Problem_Arg& a : p.args) text += Arg_Text(a, texts);
        return text;
    }
    std::vector<std::string> args;
    args.reserve(p.args.size());
    for (const Problem_Arg& a : p.args) args.push_back(Arg_Text(a, texts));
    return text + Fill_Percent_D(texts[p.text], args);
}

std::string Place_Text(const Problem_Place& place, const Text_List& texts) {
    // Row 0 marks a problem of the file as a whole.
    if (place.row == 0) return {};
    std::string where = place.list + texts[added_text::Place_Row] + std::to_string(place.row);
    if (!place.column.empty()) where += texts[added_text::Place_Column] + place.column;
    return where + ": ";
}

}  // namespace ks
