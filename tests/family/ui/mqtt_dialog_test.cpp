// The MQTT topics dialog and its template dialog: the columns of working
// mode 1, hidden cells kept and not checked, the template edited in its own
// dialog and taken back, Insert Row without a "Y" in the topic.
#include <QPlainTextEdit>

#include "core/text_util.h"
#include "family/mqtt_table.h"
#include "family/ui/family_dialog_fixture.h"
#include "family/ui/mqtt_dialog.h"
#include "support/ui_test_support.h"

using namespace ks;

namespace {

constexpr int Topic_Col = 1;
// Template sits at a different column in each list, so it is looked up separately for each list.
const int Pub_Template = MQTT_Set_Topic_File().lists[0].info.Column_Of("Template");
const int Sub_Template = MQTT_Set_Topic_File().lists[1].info.Column_Of("Template");

// One publish row and one subscribe row. The publish row's IPAddress and InputTemplate and the
// subscribe row's Port and EthType sit in columns hidden in working mode 1, and the test expects
// them to pass the check and be saved unchanged.
const char* File_Text =
    "<MQTT_Set_Topic><MQTT_Publish>"
    "<row Topic=\"plant/t\" Retained=\"Y\" QoS=\"1\" DataType=\"Int\" Dimension=\"2\" Position=\"0\" "
    "IPAddress=\"not checked\" InputTemplate=\"$\" Template=\"$VALUE$\" OnChange=\"Y\" OnTimer=\"N\" "
    "Time=\"\" "
    "Mnemonic=\"p1\"/>"
    "</MQTT_Publish><MQTT_Subscribe>"
    "<row Topic=\"plant/cmd\" Retained=\"N\" QoS=\"0\" DataType=\"Float\" Dimension=\"4\" Position=\"1499\" "
    "IPAddress=\"\" Port=\"99999\" EthType=\"UDP\" InputTemplate=\"\" Template=\"\" Mnemonic=\"s1\"/>"
    "</MQTT_Subscribe></MQTT_Set_Topic>";

}  // namespace

class MQTTDialogTest : public QObject {
    Q_OBJECT
    test::Editor_Driver<TFMQTT_Set_Topic> d;

    // The columns a grid shows, in order.
    QList<int> Shown(int list) {
        // Starts at column 1 because column 0 holds the row number.
        QList<int> cols;
        Grid_View* g = d.dlg->Grid(list);
        for (int c = 1; c < g->Table().Col_Count(); ++c)
            if (!g->isColumnHidden(c)) cols << c;
        return cols;
    }

    // Double-clicks a template cell and acts in the template dialog.
    bool Edit_Template(int col, int row, const std::function<void(TFTopicTemplate*)>& act) {
        // The watch hands the modal template dialog to act, and Seen tells whether any dialog
        // opened.
        test::ModalWatch watch([&](QWidget* w) {
            auto* t = qobject_cast<TFTopicTemplate*>(w);
            QVERIFY(t);
            act(t);
        });
        d.Double_Click_Cell(col, row);
        return watch.Seen();
    }

private slots:
    void init() { d.Start(); }
    void cleanup() { d.Stop(); }

    void working_mode_one_shows_its_columns_only() {
        // Working_Mode is 0 until the dialog is shown.
        QCOMPARE(d.dlg->Working_Mode, 0);
        d.Open();
        QCOMPARE(d.dlg->Working_Mode, 1);
        QCOMPARE(d.dlg->windowTitle(), QString("Set MQTT Topics"));
        QCOMPARE(d.dlg->Tabs()->tabText(1), QString("MQTT Subscribe"));
        QCOMPARE(d.Grid()->model()->rowCount(), 1024);
        // The publish grid shows eleven columns and the subscribe grid seven; the others stay
        // hidden in mode 1.
        QCOMPARE(Shown(0), (QList<int>{1, 2, 3, 4, 5, 6, 9, 10, 12, 13, 17}));
        QCOMPARE(Shown(1), (QList<int>{1, 3, 4, 5, 6, 11, 14}));
        QCOMPARE(d.Grid()->model()->headerData(17, Qt::Horizontal).toString(), QString("Mnemonic"));
        QCOMPARE(d.dlg->Grid(1)->model()->headerData(11, Qt::Horizontal, Qt::ToolTipRole).toString(),
                 QString("Insert the Template"));
    }

    void hidden_cells_are_not_checked_and_survive_a_save() {
        d.dir->Write("MQTT_Set_Topic.xml", File_Text);
        d.Open();
        QCOMPARE(d.Cell(15, 1), std::string("N"));  // the grid's own Swap
        d.Click(d.dlg->Btn_OK);
        // Hidden cells are not checked, so the odd IPAddress and the Port of 99999 raise nothing.
        QCOMPARE(d.msg.errors, std::vector<std::string>{});
        QVERIFY(!d.dlg->isVisible());
        const std::string xml = d.File(Project_File_Id::MQTT_Set_Topic);
        // Hidden attributes are written back as they were loaded, while the grid's Swap is never
        // saved.
        QVERIFY(xml.find("IPAddress=\"not checked\" InputTemplate=\"$\"") != std::string::npos);
        QVERIFY(xml.find("Port=\"99999\" EthType=\"UDP\"") != std::string::npos);
        QVERIFY(xml.find("Swap") == std::string::npos);
    }

    void template_edited_in_its_dialog_goes_back_into_the_cell() {
        d.dir->Write("MQTT_Set_Topic.xml", File_Text);
        d.Open();
        QString title, keyword, description;
        int keywords = 0;
        bool focused = false;
        // The dialog opens on the cell's text with the focus in the text box, so the typed keys go
        // after "$VALUE$".
        QVERIFY(Edit_Template(Pub_Template, 1, [&](TFTopicTemplate* t) {
            title = t->windowTitle();
            keywords = t->ASG_Keywords->model()->rowCount();
            keyword = t->ASG_Keywords->model()->index(0, 0).data().toString();
            description = t->ASG_Keywords->model()->index(0, 1).data().toString();
            focused = t->focusWidget() == t->RE_TopicTemplate;
            QCOMPARE(t->RE_TopicTemplate->toPlainText(), QString("$VALUE$"));
            QTest::keyClicks(t->RE_TopicTemplate, QStringLiteral(" at $TIME$"));
            QTest::mouseClick(t->Btn_OK, Qt::LeftButton);
        }));
        QCOMPARE(title, QString("Set Template"));
        // Publishing offers three keywords, with $VALUE$ first.
        QCOMPARE(keywords, 3);
        QCOMPARE(keyword, QString("$VALUE$"));
        QCOMPARE(description, QString("Modbus Values of Registers/Status"));
        QVERIFY(focused);
        QCOMPARE(d.Cell(Pub_Template, 1), std::string("$VALUE$ at $TIME$"));
        // The edit in the template dialog is one undo step of the table.
        QCOMPARE(d.dlg->Undo_Stack()->count(), 1);
        // The undo stack is driven directly here, not through the grid's keys.
        d.dlg->Undo_Stack()->undo();
        QCOMPARE(d.Cell(Pub_Template, 1), std::string("$VALUE$"));
        d.dlg->Undo_Stack()->redo();
        QCOMPARE(d.Cell(Pub_Template, 1), std::string("$VALUE$ at $TIME$"));

        // Subscribing offers only $VALUE$; Cancel keeps the cell.
        d.Show_Page(1);
        QVERIFY(Edit_Template(Sub_Template, 1, [&](TFTopicTemplate* t) {
            keywords = t->ASG_Keywords->model()->rowCount();
            QTest::keyClicks(t->RE_TopicTemplate, QStringLiteral("$"));
            QTest::mouseClick(t->Btn_Cancel, Qt::LeftButton);
        }));
        QCOMPARE(keywords, 1);
        QCOMPARE(d.Cell(Sub_Template, 1), std::string());

        // A single "$" fails on OK with the list's text.
        QVERIFY(Edit_Template(Sub_Template, 1, [&](TFTopicTemplate* t) {
            QTest::keyClicks(t->RE_TopicTemplate, QStringLiteral("$"));
            QTest::mouseClick(t->Btn_OK, Qt::LeftButton);
        }));
        // The template dialog's OK takes "$" as it is; the keyword check runs only on the main
        // dialog's OK.
        QCOMPARE(d.Cell(Sub_Template, 1), std::string("$"));
        d.Click(d.dlg->Btn_OK);
        QCOMPARE(d.msg.errors,
                 std::vector<std::string>{
                     "Error row 1!! [MQTT Subscribe] Template not Correct, Check the Keywords"});
        // The failed check keeps the dialog open.
        QVERIFY(d.dlg->isVisible());
        // Other cells open no dialog.
        QVERIFY(!Edit_Template(Topic_Col, 1, [](TFTopicTemplate* t) { t->reject(); }));
    }

    void insert_row_leaves_the_topic_empty_on_the_shown_page_only() {
        d.dir->Write("MQTT_Set_Topic.xml", File_Text);
        d.Open();
        d.Click_Cell(Topic_Col, 1);
        // Insert Row at row 1 of the publish grid pushes its row down and leaves the subscribe
        // grid as it was.
        d.Click(d.dlg->Btn_InsRow);
        QCOMPARE(d.Cell(Topic_Col, 1), std::string());
        QCOMPARE(d.Cell(Topic_Col, 2), std::string("plant/t"));
        QCOMPARE(d.dlg->Grid(1)->Table().Cell(Topic_Col, 1), std::string("plant/cmd"));
        // The empty topic now ends the list: nothing below it is saved, and
        // OK says so first.
        d.msg.answers = {false};
        d.Click(d.dlg->Btn_OK);
        // OK asks one question, and answering no keeps the dialog open.
        QCOMPARE(d.msg.questions.size(), size_t(1));
        QVERIFY(d.dlg->isVisible());
    }
};

QTEST_MAIN(MQTTDialogTest)
#include "mqtt_dialog_test.moc"
