#pragma once
// What several fuzz targets share: every list of every declared table file.
#include <vector>

#include "project/project_files.h"

namespace ks::test {

struct List_Target {
    const Table_Access* table;
    int list;
};

inline const std::vector<List_Target>& Every_List() {
    static const std::vector<List_Target> targets = [] {
        std::vector<List_Target> v;
        for (const Project_File_Entry& f : Project_File_Registry())
            if (f.table())
                for (int i = 0; i < f.table()->List_Count(); ++i) v.push_back({f.table(), i});
        return v;
    }();
    return targets;
}

}  // namespace ks::test
