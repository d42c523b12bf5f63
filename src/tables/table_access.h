#pragma once
// A declared table file seen without its row type: what the editor dialog,
// the project-file registry and the command line need of every table.
#include <string>
#include <vector>

#include "tables/table_ops.h"
#include "texts/manual.h"

namespace ks {

// How a table's editor dialog shows: read by the windows only. A table's
// dialog is the one editor given its declaration and this.
struct Editor_Look {
    const char* object_name = "";  // the dialog's object name (F...)
    int title = Text_Not_Set;      // window title text
    int desc = Text_Not_Set;       // header description text
    int buttons = Text_Not_Set;    // first of the 6 button captions, then (by default) their 6 hints
    int width = 0, height = 0;     // size when created
    int button_hints = 0;          // first of the 6 button hints when they do not follow the captions
    // Where F1 opens the manual; a sibling model's table says nothing and
    // gets their shared section.
    Help_Place help = Sibling_Model_Help;
};

// What the editor, the registry and the command line need of every table
// file. Whatever goes wrong comes back as problems: a load's damage, a
// save's failure, a validation's faults, placed in the file's lists, rows
// and columns.
class Table_Access {
public:
    virtual ~Table_Access() = default;

    virtual const char* File_Name() const = 0;
    virtual const char* Root() const = 0;
    virtual int List_Count() const = 0;
    virtual const List_Info& List(int i) const = 0;
    virtual const Editor_Look& Look() const = 0;

    // Fills the grids (one per list, of the capacity they were built with)
    // from a file: the rows read, the rest reset. None, or why the file is
    // damaged (Problem_Kind::Damage), then what was set aside (Warning).
    virtual std::vector<Problem> Load_Grids(const std::string& path,
                                            std::vector<Table_Model>& grids) const = 0;
    // Writes the grids' lists to the file, atomically. None, or why not.
    virtual std::vector<Problem> Save_Grids(const std::string& path,
                                            const std::vector<Table_Model>& grids) const = 0;
    // The faults the dialog's validation finds in the grids: the first, or all.
    virtual std::vector<Problem> Validate_Grids(const std::vector<Table_Model>& grids, char decimal_separator,
                                                Fault_Mode mode) const = 0;
    // Loads and validates a file as its dialog does on OK.
    virtual File_Check Check_File(const std::string& path, char decimal_separator, Fault_Mode mode) const = 0;
};

// The list's grid of `capacity` rows for each list of a table.
std::vector<Table_Model> Make_Grids(const Table_Access& t, const std::string& project_path);

// Where a problem of the table lies in its grids: the list (from 0), the
// data row (from 1; 0 for the table as a whole) and the grid column (0:
// the row as a whole).
struct Grid_Spot {
    int list = 0;
    int row = 0;
    int col = 0;
};
Grid_Spot Grid_Spot_Of(const Table_Access& t, const Problem_Place& place);

template <class Table, class Row>
class Declared_Table final : public Table_Access {
public:
    Declared_Table(const Table_File<Table, Row>& f, const Editor_Look& look) : f_(f), look_(look) {}

    const Table_File<Table, Row>& Declaration() const { return f_; }

    const char* File_Name() const override { return f_.file_name; }
    const char* Root() const override { return f_.root; }
    int List_Count() const override { return static_cast<int>(f_.lists.size()); }
    const List_Info& List(int i) const override { return f_.lists[static_cast<size_t>(i)].info; }
    const Editor_Look& Look() const override { return look_; }

    // The grids' lists as a table.
    Table From_Grids(const std::vector<Table_Model>& grids) const {
        Table t{};
        for (size_t i = 0; i < f_.lists.size() && i < grids.size(); ++i)
            t.*f_.lists[i].rows = Rows_From_Grid(f_.lists[i], grids[i]);
        return t;
    }
    void To_Grids(const Table& t, std::vector<Table_Model>& grids) const {
        for (size_t i = 0; i < f_.lists.size() && i < grids.size(); ++i)
            Rows_To_Grid(f_.lists[i], t.*f_.lists[i].rows, grids[i]);
    }

    std::vector<Problem> Load_Grids(const std::string& path, std::vector<Table_Model>& grids) const override {
        std::vector<int> caps;
        for (const Table_Model& g : grids) caps.push_back(g.Data_Rows());
        Table_Load<Table> r = Load_Table(f_, path, caps);
        To_Grids(r.table, grids);
        r.problems.insert(r.problems.end(), r.warnings.begin(), r.warnings.end());
        return r.problems;
    }
    std::vector<Problem> Save_Grids(const std::string& path,
                                    const std::vector<Table_Model>& grids) const override {
        return Save_Table(f_, path, From_Grids(grids));
    }
    std::vector<Problem> Validate_Grids(const std::vector<Table_Model>& grids, char decimal_separator,
                                        Fault_Mode mode) const override {
        return Validate_Table(f_, From_Grids(grids), decimal_separator, mode);
    }
    File_Check Check_File(const std::string& path, char decimal_separator, Fault_Mode mode) const override {
        return Check_Project_File(f_, path, decimal_separator, mode);
    }

private:
    const Table_File<Table, Row>& f_;
    Editor_Look look_;
};

}  // namespace ks
