#pragma once
// Unsaved edits of an editing dialog, kept in a recovery file in the project
// folder while the dialog holds them, so that a kill, a crash, a dead battery
// or the end of the session loses nothing typed. The file holds the dialog's
// whole state (every list's cells, the page and cell shown), the program
// version, when it was written, and what the project file was when the
// dialog loaded it: edits made on another version of that file are never
// applied to it.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/clock.h"
#include "core/problem.h"

namespace ks {

// What a file was: whether it existed and the digest of its bytes.
struct File_Stamp {
    bool exists = false;
    std::string sha256;  // empty when it did not exist
    bool operator==(const File_Stamp&) const = default;
};
File_Stamp Stamp_Of_Bytes(std::string_view bytes);
// A file that cannot be read counts as missing.
File_Stamp Stamp_Of_File(const std::string& path);

// One list of a table dialog: its data cells (row 1.. , column 1..) and its
// current cell.
struct Recovery_Grid {
    int rows = 0;
    int cols = 0;
    std::vector<std::string> cells;  // row-major, rows x cols
    int col = 1;
    int row = 1;

    const std::string& Cell(int c, int r) const {
        return cells[static_cast<size_t>(r - 1) * static_cast<size_t>(cols) + static_cast<size_t>(c - 1)];
    }
};

struct Recovery_State {
    // The project file the edits belong to ("KNX_SetAccess.xml").
    std::string file_name;
    // That file as the dialog loaded it.
    File_Stamp base;
    // When the state was taken (local time).
    Local_Time written;
    // Set when read back; written as this program's version.
    std::string program_version;
    // The page shown, for a dialog with several.
    int page = 0;
    // A table dialog: one per list.
    std::vector<Recovery_Grid> grids;
    // A dialog of fields: its contents as its file would hold them.
    std::string document;
    // The object name of the field holding the focus (empty: none).
    std::string focus;
};

// The file's text; the reader takes back exactly what the writer wrote and
// refuses anything else.
std::string Recovery_Text(const Recovery_State& s);
struct Recovery_Read {
    std::optional<Recovery_State> state;
    std::vector<Problem> problems;  // why the text is not a recovery file this program reads
};
Recovery_Read Read_Recovery_Text(std::string_view text);

// Where a project file's recovery file lies: PROJECT/.recovery/FILE.recovery.
inline constexpr const char* Recovery_Folder_Name = ".recovery";
std::string Recovery_Path(const std::string& project_path, const std::string& file_name);

// Writes the state through the safe save, making the folder when needed.
// None, or why not.
std::vector<Problem> Write_Recovery(const std::string& path, const Recovery_State& s);
// Removes a recovery file; one that is not there is no error.
void Remove_Recovery(const std::string& path);

// What a dialog finds when it opens.
enum class Recovery_Verdict {
    None,        // no recovery file
    Offer,       // edits of the file as it is now: ask whether to restore them
    Outdated,    // the file changed after the edits were made: set aside
    Unreadable,  // damaged, of another program version, or of another shape: set aside
};
struct Recovery_Found {
    Recovery_Verdict verdict = Recovery_Verdict::None;
    std::optional<Recovery_State> state;  // for Offer and Outdated
    std::vector<Problem> problems;        // for Unreadable: why
};
// The most bytes a recovery file may hold: many times a full table of long
// texts, and a bound on what opening a dialog reads.
inline constexpr uintmax_t Recovery_Size_Limit = uintmax_t{64} << 20;

// Looks at the recovery file `recovery_path` of the project file at
// `project_file`; `fits` tells whether a state has the dialog's shape (its
// lists and their sizes, or a document of its own kind). A file too large,
// damaged, holding a control character where none may stand, or naming
// another project file is Unreadable; reading one never throws.
Recovery_Found Find_Recovery(const std::string& recovery_path, const std::string& project_file,
                             const std::function<bool(const Recovery_State&)>& fits);

// Moves a recovery file that is not applied out of the way, beside it with
// " set aside " and the date and time in its name, so that it is never
// offered again yet nothing is lost. The new path, or empty when it could
// not be moved (it is then left where it is).
std::string Set_Aside_Recovery(const std::string& path, const Local_Time& now);

}  // namespace ks
