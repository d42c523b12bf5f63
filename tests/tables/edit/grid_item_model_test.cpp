// The Qt model of a grid, without a view: what the view writes is a typed
// edit (one undo step, the row's rules kept), locked and yes/no cells are
// not edited in place, and every change and undo reaches the view.
#include <gtest/gtest.h>

#include <QUndoStack>

#include "family/opc_ua_table.h"
#include "support/english_texts.h"
#include "support/test_support.h"
#include "tables/edit/edit_session.h"
#include "tables/edit/grid_item_model.h"

using namespace ks;

namespace {

constexpr int Enable = 1, Name = 5;

class ModelTest : public ::testing::Test {
protected:
    test::TempDir dir;
    Edit_Session s{OPC_UA_Server_Table_Access(), test::English_Texts(), dir.Path()};
    Grid_Item_Model m{s.Edits(0)};
    std::vector<std::vector<int>> changed;  // first row, last row, first column, last column (model's)
    std::vector<std::pair<int, int>> restored;

    void SetUp() override {
        ASSERT_TRUE(s.Load(dir / "none.xml", dir.Path()).empty());
        QObject::connect(&m, &QAbstractItemModel::dataChanged,
                         [this](const QModelIndex& a, const QModelIndex& b) {
                             changed.push_back({a.row(), b.row(), a.column(), b.column()});
                         });
        QObject::connect(&m, &Grid_Item_Model::Cells_Restored,
                         [this](int col, int row) { restored.emplace_back(col, row); });
    }
};

TEST_F(ModelTest, WhatTheViewWritesIsATypedEdit) {
    EXPECT_EQ(m.rowCount(), s.Grid(0).Data_Rows());
    EXPECT_EQ(m.headerData(Name, Qt::Horizontal).toString().toStdString(), s.Grid(0).Cell(Name, 0));
    ASSERT_TRUE(m.setData(m.index(2, Name), QStringLiteral("level")));
    EXPECT_EQ(s.Grid(0).Cell(Name, 3), "level");
    EXPECT_EQ(m.data(m.index(2, Name)).toString(), QStringLiteral("level"));
    EXPECT_EQ(changed, (std::vector<std::vector<int>>{{2, 2, Name, Name}}));
    EXPECT_EQ(s.Undo_Stack()->count(), 1);
    // The row numbers are no cell to write.
    EXPECT_FALSE(m.setData(m.index(2, 0), QStringLiteral("9")));
    EXPECT_EQ(s.Undo_Stack()->count(), 1);

    s.Undo_Stack()->undo();
    EXPECT_EQ(s.Grid(0).Cell(Name, 3), "");
    EXPECT_EQ(restored, (std::vector<std::pair<int, int>>{{Name, 3}}));
    EXPECT_EQ(changed.size(), 2u);
}

TEST_F(ModelTest, LockedAndYesNoCellsAreNotEditedInPlace) {
    const auto editable = [&](int col, int row) {
        return m.flags(m.index(row - 1, col)).testFlag(Qt::ItemIsEditable);
    };
    EXPECT_TRUE(editable(OPC_UA_Col_Length, 1));
    EXPECT_FALSE(editable(Enable, 1));
    ASSERT_TRUE(m.setData(m.index(0, OPC_UA_Col_Type), QStringLiteral("Int32")));
    EXPECT_EQ(s.Grid(0).Cell(OPC_UA_Col_Length, 1), "4");
    EXPECT_FALSE(editable(OPC_UA_Col_Length, 1));
    // A check box flips through the model, one step.
    const std::string was = s.Grid(0).Cell(Enable, 1);
    m.Toggle_Check(m.index(0, Enable));
    EXPECT_NE(s.Grid(0).Cell(Enable, 1), was);
    EXPECT_EQ(s.Undo_Stack()->count(), 2);
}

}  // namespace
