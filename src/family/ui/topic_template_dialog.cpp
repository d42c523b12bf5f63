/*
 * Edits one MQTT template or topic under a read-only legend of the keywords it may hold, with
 * widgets built only on first use. Callers set TopicTemplate, Working_Mode and Pub_Sub, call
 * Set_Text (which forces the build), run exec and read Text. Every showing started by the program
 * reapplies the title and reloads the legend from Topic_Keywords for those three fields, so
 * changes made between uses take effect. Set_Lang redoes the same texts after a language change.
 * Keyword_Model holds the legend rows and headers; the view owns it.
 */
#include "family/ui/topic_template_dialog.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QShowEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "family/mqtt_table.h"
#include "session/app_state.h"

namespace ks {

namespace {

// The keyword legend, read-only: a keyword and its description a row, one
// empty row when the mode offers none.
class Keyword_Model : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // A model reset makes the view drop every old row before the new rows are moved in.
    void Set_Rows(std::vector<std::pair<QString, QString>> rows) {
        beginResetModel();
        rows_ = std::move(rows);
        endResetModel();
    }
    void Set_Headers(const QString& keyword, const QString& description) {
        headers_ = {keyword, description};
        // Only the headers change, so a header signal is enough and the rows stay.
        emit headerDataChanged(Qt::Horizontal, 0, 1);
    }
    int rowCount(const QModelIndex& parent = {}) const override {
        // An empty legend still shows one row; data gives nothing for that padding row.
        return parent.isValid() ? 0 : std::max(1, static_cast<int>(rows_.size()));
    }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 2; }
    QVariant data(const QModelIndex& index, int role) const override {
        // Rows past rows_, such as the padding row, and any role other than display give an empty
        // value.
        if (role != Qt::DisplayRole || !index.isValid() || index.row() >= static_cast<int>(rows_.size()))
            return {};
        const auto& row = rows_[static_cast<size_t>(index.row())];
        return index.column() == 0 ? row.first : row.second;
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        if (o != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section > 1) return {};
        return headers_[static_cast<size_t>(section)];
    }

private:
    std::vector<std::pair<QString, QString>> rows_;
    std::array<QString, 2> headers_;
};

// The cast holds because Build_Contents installs a Keyword_Model on ASG_Keywords; call this only
// after the build.
Keyword_Model* Keywords_Of(QTableView* view) { return static_cast<Keyword_Model*>(view->model()); }

}  // namespace

TFTopicTemplate::TFTopicTemplate(App_State& st, Messages& msg, QWidget* parent)
    : Ks_Dialog(st, msg, parent, Build::On_First_Use) {
    setObjectName(QStringLiteral("FTopicTemplate"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The dialog is resized, not fixed, so the layout stretches the legend and the editor with it.
    resize(635, 396);
}

void TFTopicTemplate::Build_Contents() {
    auto* lay = new QVBoxLayout(Body());
    lay->setContentsMargins(16, 4, 16, 8);
    // The legend: the keywords a template may hold.
    auto* legend = new QWidget(Body());
    legend->setObjectName(QStringLiteral("P_Legend"));
    auto* ll = new QVBoxLayout(legend);
    ll->setContentsMargins(0, 0, 0, 0);
    L_List_Keywords = new QLabel(legend);
    L_List_Keywords->setObjectName(QStringLiteral("L_List_Keywords"));
    Set_Bold(L_List_Keywords);
    ASG_Keywords = new QTableView(legend);
    ASG_Keywords->setObjectName(QStringLiteral("ASG_Keywords"));
    // The model's parent is the view, so the model is destroyed with the view.
    ASG_Keywords->setModel(new Keyword_Model(ASG_Keywords));
    ASG_Keywords->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ASG_Keywords->setSelectionBehavior(QAbstractItemView::SelectRows);
    ASG_Keywords->verticalHeader()->hide();
    ASG_Keywords->setColumnWidth(0, 200);
    ASG_Keywords->horizontalHeader()->setStretchLastSection(true);
    ll->addWidget(L_List_Keywords);
    ll->addWidget(ASG_Keywords);
    RE_TopicTemplate = new QPlainTextEdit(Body());
    RE_TopicTemplate->setObjectName(QStringLiteral("RE_TopicTemplate"));
    // The stretch factors share the height 3 to 2 between the legend and the editor.
    lay->addWidget(legend, 3);
    lay->addWidget(RE_TopicTemplate, 2);
    connect(Btn_OK, &QPushButton::clicked, this, &QDialog::accept);
}

void TFTopicTemplate::Apply_Title() {
    // Title and description depend on TopicTemplate, which the caller may change between uses, so
    // they are reapplied at each showing.
    setWindowTitle(Tx(st_, TopicTemplate ? 2401 : 2400));
    L_SW_Desc->setText(Tx(st_, TopicTemplate ? 2403 : 2402));
}

void TFTopicTemplate::Set_Lang() {
    if (!Built()) return;  // applied when built
    Apply_Title();
    L_List_Keywords->setText(Tx(st_, 2404));
    L_List_Keywords->adjustSize();
    Keywords_Of(ASG_Keywords)->Set_Headers(Tx(st_, 2405), Tx(st_, 2406));
    Btn_OK->setText(Tx(st_, 2407));
    Btn_Cancel->setText(Tx(st_, 2408));
    // Keyword descriptions are translated texts, so the legend is rebuilt after a language change.
    Laod_Keywords();
}

void TFTopicTemplate::Laod_Keywords() {
    if (!Built()) return;
    const std::vector<Topic_Keyword> keys = Topic_Keywords(Working_Mode, TopicTemplate, Pub_Sub);
    std::vector<std::pair<QString, QString>> rows;
    // A keyword is Latin-1 text and its description comes from the text id through Tx.
    for (const Topic_Keyword& k : keys) rows.emplace_back(QString::fromLatin1(k.keyword), Tx(st_, k.text));
    Keywords_Of(ASG_Keywords)->Set_Rows(std::move(rows));
}

void TFTopicTemplate::Set_Text(const std::string& text) {
    // Building first ensures RE_TopicTemplate exists before the first showing.
    Ensure_Built();
    RE_TopicTemplate->setPlainText(QString::fromStdString(text));
}

std::string TFTopicTemplate::Text() const {
    // Before the build, the result is the empty string.
    return RE_TopicTemplate ? RE_TopicTemplate->toPlainText().toStdString() : std::string();
}

void TFTopicTemplate::showEvent(QShowEvent* e) {
    Ks_Dialog::showEvent(e);
    // Show events from the window system keep the current position, title, legend and cursor.
    if (e->spontaneous()) return;
    Centre_On_Screen(this);
    Apply_Title();
    Laod_Keywords();
    RE_TopicTemplate->setFocus();
    // With the cursor at the end, typing continues the existing text.
    RE_TopicTemplate->moveCursor(QTextCursor::End);
}

}  // namespace ks
