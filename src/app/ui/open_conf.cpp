#include "app/ui/open_conf.h"

#include <QResizeEvent>

#include "core/text_util.h"
#include "project/projects.h"
#include "project/recent_projects.h"
#include "session/app_state.h"

namespace ks {

TFOpenConf::TFOpenConf(App_State& st, Messages& msg, QWidget* parent)
    : Ks_Dialog(st, msg, parent, Build::On_First_Use) {
    // Only what a dialog never opened needs; the rest on first use.
    setObjectName(QStringLiteral("FOpenConf"));
}

void TFOpenConf::Build_Contents() {
    resize(377, 351);
    // Room for the header, the label, a few names of the list and both buttons.
    setMinimumSize(2 * 110 + 8 + 2 * 16, 69 + 40 + 140);

    Label1 = new QLabel(Body());
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->move(16, 70 - 69);
    ListBox1 = new QListWidget(Body());
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(ListBox1, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0 && row < static_cast<int>(SL.size())) Name_Conf = SL[static_cast<size_t>(row)];
    });
    connect(Btn_OK, &QPushButton::clicked, this, &QDialog::accept);
    // Enter opens the selected configuration.
    Btn_OK->setDefault(true);
}

void TFOpenConf::Set_Lang() {
    if (!Built()) return;  // applied when built
    setWindowTitle(Tx(st_, 200));
    L_SW_Desc->setText(Tx(st_, 201));
    Label1->setText(Tx(st_, 202));
    Label1->adjustSize();
    Btn_OK->setText(Tx(st_, 203));
    Btn_Cancel->setText(Tx(st_, 204));
    ListBox1->setToolTip(Tx(st_, 205));
    Btn_OK->setToolTip(Tx(st_, 206));
    Btn_Cancel->setToolTip(Tx(st_, 207));
}

void TFOpenConf::Load_Existing_Configuration() {
    // The projects opened last lead, newest first.
    SL = Recent_Projects::Order(ks::Load_Existing_Configuration(st_.Projects_Dir),
                                Recent_Projects::Read(Join_Path(st_.Program_Dir, Recent_Projects::File_Name)),
                                Recent_Count);
}

int TFOpenConf::Search_Open_Conf(const std::string& name) const { return ks::Search_Open_Conf(SL, name); }

void TFOpenConf::FormShow() {
    Load_Existing_Configuration();
    {
        const QSignalBlocker block(ListBox1);
        ListBox1->clear();
        for (const auto& name : SL) ListBox1->addItem(QString::fromStdString(name));
        // The recent ones stand out from the rest.
        for (size_t i = 0; i < Recent_Count; ++i) {
            QListWidgetItem* item = ListBox1->item(static_cast<int>(i));
            QFont f = item->font();
            f.setBold(true);
            item->setFont(f);
        }
    }
    int row = Search_Open_Conf(Current_Project_Folder(st_));
    if (row < 0 && !SL.empty()) row = 0;
    if (row >= 0) {
        Name_Conf = SL[static_cast<size_t>(row)];
        const QSignalBlocker block(ListBox1);
        ListBox1->setCurrentRow(row);
    } else {
        Name_Conf.clear();
    }
    ListBox1->setFocus();
}

void TFOpenConf::showEvent(QShowEvent* e) {
    Ks_Dialog::showEvent(e);
    FormShow();
}

void TFOpenConf::resizeEvent(QResizeEvent* e) {
    Ks_Dialog::resizeEvent(e);
    // The list grows with the window: 16 from the right edge, 46 from the
    // bottom (body coordinates; the body ends 40 above the bottom).
    const int body_h = height() - 69 - 40;
    ListBox1->setGeometry(16, 94 - 69, width() - 32, body_h - (94 - 69) - 6);
}

}  // namespace ks
