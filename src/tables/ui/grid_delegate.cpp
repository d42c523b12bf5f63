#include "tables/ui/grid_delegate.h"

#include <QComboBox>
#include <QCompleter>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "core/text_util.h"
#include "tables/edit/grid_item_model.h"
#include "tables/ui/grid_view.h"

namespace ks {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The length limit of a column for one edit. A longer text from a file is
// shown whole (a plain limit would cut it, and the cut text would be saved)
// and may only get shorter.
void Limit_Length(QLineEdit* edit, int max_length, const QString& text) {
    if (max_length > 0) edit->setMaxLength(std::max<int>(max_length, static_cast<int>(text.size())));
}

}  // namespace

bool Is_Enter_Key(const QEvent* e) {
    if (e->type() != QEvent::KeyPress) return false;
    const int k = static_cast<const QKeyEvent*>(e)->key();
    return k == Qt::Key_Return || k == Qt::Key_Enter;
}

Grid_Delegate::Grid_Delegate(Grid_View* view) : QStyledItemDelegate(view), view_(view) {}

QWidget* Grid_Delegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const {
    const Column_Spec& spec = view_->Table().Column(index.column());
    switch (spec.kind) {
        case Editor_Kind::Check:
            return nullptr;
        case Editor_Kind::List:
        case Editor_Kind::ListFree: {
            // Both are typed into: a list that searched by keys would restart
            // its search after a pause and pick another item (1, 2, 3 gave 3).
            auto* cb = new QComboBox(parent);
            cb->setEditable(true);
            cb->setInsertPolicy(QComboBox::NoInsert);
            cb->setMaxVisibleItems(16);
            QStringList items;
            items.reserve(static_cast<qsizetype>(spec.choices.size()));
            for (const auto& c : spec.choices) items << Q(c);
            cb->addItems(items);
            if (spec.kind == Editor_Kind::List) {
                // Completes from the items as typed; the commit takes an item
                // only (see setModelData).
                auto* completer = new QCompleter(cb->model(), cb);
                completer->setCaseSensitivity(Qt::CaseInsensitive);
                completer->setCompletionMode(QCompleter::InlineCompletion);
                cb->setCompleter(completer);
            } else {
                // A typed text must not be completed into a list item.
                cb->setCompleter(nullptr);
                Limit_Length(cb->lineEdit(), spec.max_length, index.data(Qt::EditRole).toString());
            }
            return cb;
        }
        case Editor_Kind::Text:
        default: {
            auto* w = QStyledItemDelegate::createEditor(parent, option, index);
            if (auto* le = qobject_cast<QLineEdit*>(w)) {
                Limit_Length(le, spec.max_length, index.data(Qt::EditRole).toString());
                le->setFrame(false);
            }
            return w;
        }
    }
}

void Grid_Delegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    const QString text = index.data(Qt::EditRole).toString();
    if (auto* cb = qobject_cast<QComboBox*>(editor)) {
        cb->setCurrentIndex(cb->findText(text, Qt::MatchExactly));
        cb->setEditText(text);
        // As in a text cell, a key that opens the editor replaces the text.
        cb->lineEdit()->selectAll();
        return;
    }
    if (auto* le = qobject_cast<QLineEdit*>(editor)) {
        // A key that opened the editor replaces the text afterwards; the
        // editor starts from the cell text in every case.
        le->setText(text);
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void Grid_Delegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    auto* cb = qobject_cast<QComboBox*>(editor);
    const Column_Spec& spec = view_->Table().Column(index.column());
    if (auto* line = qobject_cast<QLineEdit*>(editor); line || (cb && spec.kind != Editor_Kind::List)) {
        // Text pasted into the editor may hold a control character, which
        // a saved file could not keep: the next load would refuse the file.
        const QString text = line ? line->text() : cb->currentText();
        if (First_Control_Character(text.toStdString()) != std::string::npos) {
            view_->Entry_Refused(index.column(), index.row() + 1, text.toStdString(),
                                 Cell_Fault::Control_Character);
            return;
        }
        if (line)
            QStyledItemDelegate::setModelData(editor, model, index);
        else
            model->setData(index, text);
        return;
    }
    if (cb) {
        const std::string typed = cb->currentText().toStdString();
        // A value from outside the list (a hand-edited file) stays as it is
        // until the user enters an item.
        if (typed == index.data(Qt::EditRole).toString().toStdString()) return;
        const Cell_Value v = Column_Value(spec, typed);
        if (v.fault != Cell_Fault::None) {
            view_->Entry_Refused(index.column(), index.row() + 1, typed);
            return;
        }
        model->setData(index, Q(v.text));
        return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
}

void Grid_Delegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const {
    if (view_->Table().Kind(index.column()) != Editor_Kind::Check) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    opt.text.clear();
    const QWidget* w = opt.widget;
    QStyle* style = w ? w->style() : nullptr;
    if (!style) return;
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, w);
    QStyleOptionButton box;
    box.rect = view_->Check_Box_Rect(opt.rect);
    box.state = QStyle::State_Enabled;
    box.state |=
        view_->Table().Is_Yes(index.column(), index.row() + 1) ? QStyle::State_On : QStyle::State_Off;
    style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, w);
}

bool Grid_Delegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                const QModelIndex& index) {
    if (!index.isValid() || view_->Table().Kind(index.column()) != Editor_Kind::Check)
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    auto* gm = static_cast<Grid_Item_Model*>(model);
    switch (event->type()) {
        case QEvent::MouseButtonRelease: {
            // Only a click on the box toggles it; elsewhere in the cell a
            // click selects, as in any other cell.
            auto* me = static_cast<QMouseEvent*>(event);
            if (me->button() != Qt::LeftButton || me->modifiers() != Qt::NoModifier ||
                !view_->Check_Box_Rect(option.rect).contains(me->position().toPoint()))
                return false;
            gm->Toggle_Check(index);
            return true;
        }
        case QEvent::MouseButtonDblClick:
            // The two clicks of a double click toggle twice; the double click
            // itself opens nothing.
            return true;
        case QEvent::KeyPress: {
            const int k = static_cast<QKeyEvent*>(event)->key();
            if (k != Qt::Key_Space && k != Qt::Key_Select) return false;
            gm->Toggle_Check(index);
            return true;
        }
        default:
            return false;
    }
}

bool Grid_Delegate::eventFilter(QObject* editor, QEvent* event) {
    if (Is_Enter_Key(event)) {
        auto* w = qobject_cast<QWidget*>(editor);
        auto* cb = qobject_cast<QComboBox*>(editor);
        const bool popup_open = cb && cb->view() && cb->view()->isVisible();
        if (w && !popup_open && view_->Enter_Jump_Enabled()) {
            // Keep what was typed, then move on as Enter does outside the editor.
            emit commitData(w);
            emit closeEditor(w, QAbstractItemDelegate::NoHint);
            view_->Enter_Jump();
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(editor, event);
}

}  // namespace ks
