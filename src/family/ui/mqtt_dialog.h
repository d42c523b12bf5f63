#pragma once
// The MQTT topics dialog of the family's sibling models: the publish and
// subscribe lists of MQTT_Set_Topic.xml, 1024 rows each, with the columns
// of working mode 1; a double click on a template cell edits it in the
// template dialog.
#include "family/mqtt_table.h"
#include "family/ui/topic_template_dialog.h"
#include "tables/ui/table_editor.h"

namespace ks {

class TFMQTT_Set_Topic : public Table_Editor {
    Q_OBJECT
public:
    TFMQTT_Set_Topic(App_State& st, Messages& msg, QWidget* parent = nullptr);

    // Set at each showing.
    int Working_Mode = 0;

    // The program's one template dialog; without it the dialog makes its own
    // on first use.
    void Set_Template_Dialog(TFTopicTemplate* d) { template_ = d; }
    TFTopicTemplate& Template_Dialog();

    // Edits the template cell (col, row) of list `pub_sub` (0 publish, 1
    // subscribe) in the template dialog; true when it was confirmed and
    // `text` holds the edited text.
    bool Show_Form_Topic(int pub_sub, int col, std::string& text);

protected:
    void showEvent(QShowEvent* e) override;
    bool Edit_Cell_In_Dialog(int list, int col, int row, std::string& text) override;

private:
    TFTopicTemplate* template_ = nullptr;
};

}  // namespace ks
