/*
 * Edits MQTT topics and sends template cells to a template dialog, either injected or made lazily.
 * The working mode is taken on each showing and handed to that dialog before every edit.
 */
#include "family/ui/mqtt_dialog.h"

#include <QShowEvent>

namespace ks {

TFMQTT_Set_Topic::TFMQTT_Set_Topic(App_State& st, Messages& msg, QWidget* parent)
    : Table_Editor(st, msg, MQTT_Set_Topic_Table_Access(), Project_File_Id::MQTT_Set_Topic, parent) {}

TFTopicTemplate& TFMQTT_Set_Topic::Template_Dialog() {
    if (!template_) template_ = new TFTopicTemplate(st_, msg_, this);
    return *template_;
}

void TFMQTT_Set_Topic::showEvent(QShowEvent* e) {
    // Only shows started by the program refresh Working_Mode; window-system shows keep the last
    // value.
    if (!e->spontaneous()) {
        Working_Mode = MQTT_Working_Mode;
    }
    Table_Editor::showEvent(e);
}

bool TFMQTT_Set_Topic::Show_Form_Topic(int pub_sub, int col, std::string& text) {
    TFTopicTemplate& t = Template_Dialog();
    // The dialog works as a template editor only when col is that list's Template column. List 0
    // is publish and any other pub_sub means subscribe.
    t.TopicTemplate = col == MQTT_Set_Topic_File().lists[pub_sub == 0 ? 0 : 1].info.Column_Of("Template");
    t.Working_Mode = Working_Mode;
    t.Pub_Sub = pub_sub;
    t.Set_Text(text);
    // On cancel, `text` stays as it was.
    if (t.exec() != QDialog::Accepted) return false;
    text = t.Text();
    return true;
}

bool TFMQTT_Set_Topic::Edit_Cell_In_Dialog(int list, int col, int, std::string& text) {
    return Show_Form_Topic(list, col, text);
}

}  // namespace ks
