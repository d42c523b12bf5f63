/*
 * Turns what goes wrong while reading a project file into Damage problems, each naming an added
 * text and its arguments. Read_Problem covers read faults, and Parse_Project_Xml runs
 * Prepare_Project_Xml before the in-place parse. Root_Problem checks the parsed document, and
 * Place_In_File stamps the path. Damage_Text then joins consecutive problems of one file under a
 * single "error in file" entry.
 */
#include "texts/load_problems.h"

#include "core/text_util.h"
#include "formats/xml_util.h"
#include "texts/added_texts.h"
#include "texts/problem_text.h"

namespace ks {

namespace {

// The last member, the place, is left empty here and filled later by Place_In_File.
Problem Damage(int text, std::vector<Problem_Arg> args = {}) {
    return {Problem_Kind::Damage, text, std::move(args), {}};
}

}  // namespace

std::optional<Problem> Read_Problem(const Project_File_Text& f, const std::string& path) {
    switch (f.fault) {
        case Project_File_Text::Fault::None:
            return std::nullopt;
        case Project_File_Text::Fault::Link:
            return Damage(added_text::File_Is_Link, {path});
        case Project_File_Text::Fault::Unreadable:
            return Damage(added_text::Load_Cannot_Read, {path, f.reason});
    }
    // Reached only for a fault value outside the listed ones.
    return std::nullopt;
}

std::optional<Problem> Parse_Problem(const pugi::xml_parse_result& r) {
    if (r) return std::nullopt;
    // The arguments are the parser's description and the byte offset where it stopped.
    return Damage(added_text::Load_Not_Xml, {r.description(), std::to_string(r.offset)});
}

std::optional<Problem> Prepare_Project_Xml(std::string& text) {
    Utf16_To_Utf8_In_Place(text);
    const Xml_Forbidden f = Find_Xml_Forbidden(text);
    if (!f) return std::nullopt;
    const std::string line = std::to_string(f.line), column = std::to_string(f.column);
    // An empty reference means a raw character, which is reported by its numeric code.
    if (f.reference.empty())
        return Damage(added_text::Xml_Forbidden_Character, {line, column, std::to_string(f.code)});
    return Damage(added_text::Xml_Forbidden_Reference, {line, column, std::string(f.reference)});
}

std::optional<Problem> Parse_Project_Xml(pugi::xml_document& doc, std::string& text, unsigned int options) {
    // Preparation must come first: on damage the parser never sees the text.
    if (std::optional<Problem> p = Prepare_Project_Xml(text)) return p;
    return Parse_Problem(doc.load_buffer_inplace(text.data(), text.size(), options, pugi::encoding_auto));
}

std::optional<Problem> Root_Problem(const pugi::xml_document& doc) {
    if (First_Node(doc)) return std::nullopt;
    // A document with children but no root element is told apart from one with nothing at all.
    return Damage(doc.first_child() ? added_text::Load_No_Root : added_text::Load_Empty_Document);
}

void Place_In_File(std::vector<Problem>& problems, const std::string& path) {
    for (Problem& p : problems) p.place.file = path;
}

std::string Damage_Text(const std::vector<Problem>& problems, const Text_List& texts) {
    std::string all;
    for (size_t i = 0; i < problems.size();) {
        // The run of problems in one file's contents shares the file's name.
        const std::string& file = problems[i].place.file;
        std::string run;
        size_t j = i;
        do {
            if (!run.empty()) run += "; ";
            run += Problem_Text(problems[j], texts);
            ++j;
        } while (!file.empty() && j < problems.size() && problems[j].place.file == file);
        if (!all.empty()) all += "; ";
        // The entry's first %d takes the file and the second the joined run.
        all += file.empty() ? run : Fill_Percent_D(texts[added_text::Load_Error_In_File], {file, run});
        i = j;
    }
    return all;
}

std::string English_Damage_Text(const std::vector<Problem>& problems) {
    return Damage_Text(problems, English_Texts());
}

}  // namespace ks
