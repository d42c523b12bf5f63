#pragma once
// The in-place editor of a grid cell, made after its column's kind: a line
// edit (with the column's length limit), a fixed list, a list with free
// text; a yes/no column has no editor and toggles on a click or the space
// bar. A fixed list is typed into as a whole (completing from its items, any
// case): an entry that is not an item keeps the cell's value and is
// reported.
#include <QStyledItemDelegate>

class QEvent;

namespace ks {

class Grid_View;

// Whether a key press is Enter or Return.
bool Is_Enter_Key(const QEvent* e);

class Grid_Delegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit Grid_Delegate(Grid_View* view);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

protected:
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    bool eventFilter(QObject* editor, QEvent* event) override;

private:
    Grid_View* view_;
};

}  // namespace ks
