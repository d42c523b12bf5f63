// Feeds arbitrary bytes to the reader of every table file of the project-file
// registry, a new table's too. A seed names its file on its first line (the
// file's name, then a line break), so adding a table never sends another
// table's seeds elsewhere; a seed naming no table file is passed over. The
// table read (complete or partial) must validate with messages of its own
// form and survive a write and a second read: in every list the rows up to
// the first row with an empty key come back, the rest reset; check states
// come back as "Y" or "N", the grid's own columns as their fallbacks.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/text_util.h"
#include "fuzz_dir.h"
#include "project/project_files.h"
#include "support/english_texts.h"

namespace {

const ks::Table_Access* Table_Named(std::string_view name) {
    for (const ks::Project_File_Entry& f : ks::Project_File_Registry())
        if (f.table() && name == f.File_Name()) return f.table();
    return nullptr;
}

void Write(const std::string& path, std::string_view bytes) {
    std::ofstream out(ks::To_Path(path), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void Check(const ks::Table_Access& t, std::string_view text) {
    const std::string dir = ks::From_Path(ks::test::Fuzz_Dir("table_files"));
    const std::string read = ks::Join_Path(dir, "read.xml");
    const std::string written = ks::Join_Path(dir, "written.xml");
    Write(read, text);

    std::vector<ks::Table_Model> first = ks::Make_Grids(t, dir);
    (void)t.Load_Grids(read, first);  // damage leaves the rows read before it
    for (char sep : {'.', ','})
        for (const ks::Problem& fault : t.Validate_Grids(first, sep, ks::Fault_Mode::All))
            // A row's fault names its row; a fault of the whole table none.
            if (ks::Problem_Text(fault, ks::test::English_Texts())
                    .rfind(fault.place.row > 0 ? "Error row " : "Error!! ", 0) != 0)
                std::abort();

    if (!t.Save_Grids(written, first).empty()) std::abort();
    std::vector<ks::Table_Model> back = ks::Make_Grids(t, dir);
    if (!t.Load_Grids(written, back).empty()) std::abort();
    const std::vector<ks::Table_Model> reset = ks::Make_Grids(t, dir);
    for (size_t i = 0; i < first.size(); ++i) {
        const ks::List_Info& list = t.List(static_cast<int>(i));
        bool ended = false;
        for (int r = 1; r <= first[i].Data_Rows(); ++r) {
            ended = ended || ks::Trim(first[i].Cell(list.key_col, r)).empty();
            for (int c = 1; c < first[i].Col_Count(); ++c) {
                const ks::Column_Info& col = list.columns[static_cast<size_t>(c - 1)];
                const std::string& was = first[i].Cell(c, r);
                const std::string expected = ended             ? reset[i].Cell(c, r)
                                             : !col.in_file    ? std::string(col.fallback)
                                             : col.check_state ? std::string(was == "N" ? "N" : "Y")
                                                               : was;
                if (back[i].Cell(c, r) != expected) std::abort();
            }
        }
    }
}

}  // namespace

// Every table of the registry gets a seed, written by its own writer into
// the corpus the run fills (its first folder argument), so a new table is
// fuzzed from its first run without a seed file of its own.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    std::string corpus;
    for (int i = 1; i < *argc && corpus.empty(); ++i)
        if ((*argv)[i][0] != '-') corpus = (*argv)[i];
    if (corpus.empty() || !ks::Is_Directory(corpus)) return 0;
    const std::string dir = ks::From_Path(ks::test::Fuzz_Dir("table_files"));
    const std::string written = ks::Join_Path(dir, "seed.xml");
    for (const ks::Project_File_Entry& f : ks::Project_File_Registry()) {
        const ks::Table_Access* t = f.table();
        if (!t) continue;
        // A first row in every list, so the seed shows every attribute.
        std::vector<ks::Table_Model> grids = ks::Make_Grids(*t, dir);
        for (size_t i = 0; i < grids.size(); ++i)
            grids[i].Set_Cell(t->List(static_cast<int>(i)).key_col, 1, "1");
        if (!t->Save_Grids(written, grids).empty()) continue;
        if (const std::optional<std::string> text = ks::Read_File(written))
            Write(ks::Join_Path(corpus, std::string("registry_") + f.File_Name()),
                  std::string(f.File_Name()) + "\n" + *text);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const size_t line_end = bytes.find('\n');
    if (line_end == std::string_view::npos) return 0;
    const ks::Table_Access* t = Table_Named(bytes.substr(0, line_end));
    if (!t) return 0;
    Check(*t, bytes.substr(line_end + 1));
    return 0;
}
