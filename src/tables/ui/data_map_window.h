#pragma once
// The "Data map" window: positions 0 to 1499 of the converter's data array
// as a grid of cells coloured by what uses them, with a legend; hovering a
// cell names its rows with their bits and mnemonics, a double click shows
// the first of them in the table editor the window was opened from, and the
// findings below jump to their rows. It belongs to that editor: it stays
// above it, closes with it and follows its grids as they are edited, before
// any save. The picture grows with the window, shows the lists chosen and
// is saved as PNG or SVG; the window keeps its size and place. Below, the
// value's way through the KNX rule selected (in the KNX grid, the map or
// the warnings): from the PLC over the converter's array to the bus and the
// device (Trace_Value), for a value the engineer types or an example.
#include <QDialog>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/problem.h"
#include "tables/data_map.h"
#include "tables/knx_table.h"
#include "tables/s7_table.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPainter;
class QPushButton;
class QSplitter;
class QTimer;

namespace ks {

struct App_State;
class Table_Editor;
class Text_List;

// The picture of the map: the cells, 50 to a line with the line's first
// position before them, and the legend below, in `texts`' language. The
// window paints it, and so does the report for a PDF.
// `lists`: the byte_use bits of the lists shown.
QSize Data_Map_Picture_Size();
void Paint_Data_Map(QPainter& p, const Data_Map& m, const Text_List& texts, const QColor& text_colour,
                    uint8_t lists = byte_use::All_Lists);

// Both tables as a map window reads them: its editor's grids and the
// other table's file.
struct Map_Tables {
    S7_Access_Table s7;
    KNX_Access_Table knx;
};

// The map a view paints: the data and a signal when it was rebuilt.
class Data_Map_Model : public QObject {
    Q_OBJECT
public:
    explicit Data_Map_Model(std::function<Data_Map()> build, QObject* parent = nullptr);
    const Data_Map& Map() const { return map_; }
    // Builds the map anew from its source.
    void Rebuild();

signals:
    void Changed();

private:
    std::function<Data_Map()> build_;
    Data_Map map_;
};

// Paints the model's cells, 50 to a line, and the legend below them.
class Data_Map_View : public QWidget {
    Q_OBJECT
public:
    Data_Map_View(const App_State& st, Data_Map_Model& model, QWidget* parent = nullptr);

    // The position under a point of the widget, or -1.
    int Position_At(const QPoint& p) const;
    // The middle of a position's cell.
    QPoint Cell_Centre(int position) const;
    // The hover text of a position: the position and the rows of the lists
    // shown using it, each with the bits it takes of the byte and its mnemonic.
    QString Cell_Text(int position) const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // The picture's scale: it fills the widget, keeping its proportions.
    double Zoom() const;
    // The lists shown (byte_use bits).
    uint8_t Lists() const { return lists_; }
    void Set_Lists(uint8_t lists);

signals:
    void Position_Activated(int position);
    // A single click: the position is selected.
    void Position_Clicked(int position);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    bool event(QEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    const App_State& st_;
    Data_Map_Model& model_;
    uint8_t lists_ = byte_use::All_Lists;
};

class Data_Map_Window : public QDialog {
    Q_OBJECT
public:
    // `own` are the lists of the opening editor, in its order: the rows a
    // double click can show there.
    Data_Map_Window(App_State& st, Table_Editor& editor, std::vector<Map_List> own,
                    std::function<Map_Tables()> tables);

    Data_Map_Model& Model() { return model_; }
    Data_Map_View* View() const { return view_; }
    QListWidget* Findings() const { return findings_; }
    QSplitter* Splitter() const { return splitter_; }
    // The check box of a list in the filter.
    QCheckBox* Show_Box(Map_List l) const { return show_[static_cast<size_t>(l)]; }
    QPushButton* Save_Button() const { return save_; }
    // The value's way: the KNX rule followed (0: none), its heading, the
    // value typed and the way's steps and sentences, a line each.
    int Path_Row() const { return path_row_; }
    QLabel* Path_Heading() const { return path_heading_; }
    QLineEdit* Path_Value() const { return path_value_; }
    QLabel* Path_Text() const { return path_; }

    // Saves the picture of the lists shown, as every output file of the
    // project is saved: SVG for a name ending in .svg, else PNG. What
    // stopped it, else none.
    std::vector<Problem> Save_Picture(const std::string& path) const;

    // Shows in the editor the first of the editor's rows using the position
    // (the other table's rows are only named in the status line).
    void Activate_Position(int position);
    void Activate_Finding(int index);
    // Follows the value's way through KNX rule `row` (0: none).
    void Show_Path(int row);
    // Every text in the language now chosen; its editor calls it on a switch.
    void Set_Lang();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    void Refresh();
    // Shows the row in the editor when it is one of the editor's lists,
    // and moves this window off it.
    bool Show_Row(Map_List l, int row);
    void Uncover(int list, int col, int row);
    void Save_Picture_Asked();
    void Select_Position(int position);
    void Update_Path();
    // The findings of the lists shown, in the order of the map's.
    std::vector<int> shown_findings_;

    App_State& st_;
    Table_Editor& editor_;
    std::function<Map_Tables()> tables_;
    Data_Map_Model model_;
    std::vector<Map_List> own_;
    Data_Map_View* view_;
    QLabel* show_label_;
    QSplitter* splitter_;
    QCheckBox* show_[3] = {};
    QPushButton* save_;
    QListWidget* findings_;
    QLabel* status_;
    QTimer* pending_;
    int path_row_ = 0;
    QLabel* path_heading_;
    QLabel* path_value_label_;
    QLineEdit* path_value_;
    QLabel* path_;
};

// Adds "Data map..." to the editor's grid menu. `source` runs when the
// window opens (reading the other table's file once) and gives what reads
// both tables, the editor's from its grids.
void Add_Data_Map_Entry(Table_Editor& editor, App_State& st, std::vector<Map_List> own,
                        std::function<std::function<Map_Tables()>()> source);

}  // namespace ks
