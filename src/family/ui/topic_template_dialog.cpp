#include "family/ui/topic_template_dialog.h"

#include <QHeaderView>
#include <QShowEvent>
#include <QVBoxLayout>

#include "core/app_state.h"
#include "family/mqtt_table.h"

namespace ks {

TFTopicTemplate::TFTopicTemplate(AppState& st, Messages& msg, QWidget* parent)
    : KsDialog(st, msg, parent, Build::On_First_Use) {
    setObjectName(QStringLiteral("FTopicTemplate"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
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
    ASG_Keywords = new QTableWidget(1, 2, legend);
    ASG_Keywords->setObjectName(QStringLiteral("ASG_Keywords"));
    ASG_Keywords->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ASG_Keywords->setSelectionBehavior(QAbstractItemView::SelectRows);
    ASG_Keywords->verticalHeader()->hide();
    ASG_Keywords->setColumnWidth(0, 200);
    ASG_Keywords->horizontalHeader()->setStretchLastSection(true);
    ll->addWidget(L_List_Keywords);
    ll->addWidget(ASG_Keywords);
    RE_TopicTemplate = new QPlainTextEdit(Body());
    RE_TopicTemplate->setObjectName(QStringLiteral("RE_TopicTemplate"));
    lay->addWidget(legend, 3);
    lay->addWidget(RE_TopicTemplate, 2);
    connect(Btn_OK, &QPushButton::clicked, this, &QDialog::accept);
}

void TFTopicTemplate::Apply_Title() {
    setWindowTitle(Tx(st_, TopicTemplate ? 2401 : 2400));
    L_SW_Desc->setText(Tx(st_, TopicTemplate ? 2403 : 2402));
}

void TFTopicTemplate::Set_Lang() {
    if (!Built()) return;  // applied when built
    Apply_Title();
    L_List_Keywords->setText(Tx(st_, 2404));
    L_List_Keywords->adjustSize();
    ASG_Keywords->setHorizontalHeaderLabels({Tx(st_, 2405), Tx(st_, 2406)});
    Btn_OK->setText(Tx(st_, 2407));
    Btn_Cancel->setText(Tx(st_, 2408));
    Laod_Keywords();
}

void TFTopicTemplate::Laod_Keywords() {
    if (!Built()) return;
    const std::vector<Topic_Keyword> keys = Topic_Keywords(Working_Mode, TopicTemplate, Pub_Sub);
    ASG_Keywords->clearContents();
    ASG_Keywords->setRowCount(std::max<int>(1, static_cast<int>(keys.size())));
    for (int i = 0; i < static_cast<int>(keys.size()); ++i) {
        ASG_Keywords->setItem(
            i, 0, new QTableWidgetItem(QString::fromLatin1(keys[static_cast<size_t>(i)].keyword)));
        ASG_Keywords->setItem(i, 1, new QTableWidgetItem(Tx(st_, keys[static_cast<size_t>(i)].text)));
    }
}

void TFTopicTemplate::Set_Text(const std::string& text) {
    Ensure_Built();
    RE_TopicTemplate->setPlainText(QString::fromStdString(text));
}

std::string TFTopicTemplate::Text() const {
    return RE_TopicTemplate ? RE_TopicTemplate->toPlainText().toStdString() : std::string();
}

void TFTopicTemplate::showEvent(QShowEvent* e) {
    KsDialog::showEvent(e);
    if (e->spontaneous()) return;
    Centre_On_Screen(this);
    Apply_Title();
    Laod_Keywords();
    RE_TopicTemplate->setFocus();
    RE_TopicTemplate->moveCursor(QTextCursor::End);
}

}  // namespace ks
