/*
 * Gathers what a compile produced (record counts, data map warnings, each bank's size and SHA-256
 * digest) and renders it as the update dialog's text, filled from the text list's templates.
 */
#include "image/compile_facts.h"

#include <string_view>

#include "core/sha256.h"
#include "core/text_util.h"
#include "image/config_image.h"
#include "texts/added_texts.h"
#include "texts/text_table.h"

namespace ks {

Compile_Facts Facts_Of(const Compile_Result& compiled, size_t map_warnings) {
    Compile_Facts f;
    f.s7_records = compiled.S7_Count;
    f.knx_records = compiled.KNX_Count;
    f.map_warnings = map_warnings;
    // Index 0 is bank 1 and index 1 is bank 2; the text names them "bank1.bin" and "bank2.bin" by
    // that order.
    const std::vector<uint8_t>* banks[] = {&compiled.Image.Bank1_Image, &compiled.Image.Bank2_Image};
    for (size_t i = 0; i < 2; ++i) {
        f.bank_sizes[i] = banks[i]->size();
        f.digests[i] =
            Sha256_Hex(std::string_view(reinterpret_cast<const char*>(banks[i]->data()), banks[i]->size()));
    }
    return f;
}

std::string Compile_Facts_Text(const Compile_Facts& f, const Text_List& texts, size_t digest_chars) {
    std::string s = Fill_Percent_D(
        texts[added_text::Boot_Compiled],
        {std::to_string(f.s7_records), std::to_string(f.knx_records), std::to_string(f.map_warnings)});
    for (size_t i = 0; i < 2; ++i) {
        const std::string& d = f.digests[i];
        // With digest_chars 8, a 64-character digest shows its first 8 characters and then "...";
        // a digest no longer than the limit is shown whole.
        s += "\nbank" + std::to_string(i + 1) +
             ".bin: " + Fill_Percent_D(texts[added_text::Boot_Bank], {std::to_string(f.bank_sizes[i])}) +
             (d.size() > digest_chars ? d.substr(0, digest_chars) + "..." : d);
    }
    return s;
}

}  // namespace ks
