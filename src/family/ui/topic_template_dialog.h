#pragma once
// The small dialog that edits one MQTT template (or topic) with the list of
// keywords it may hold.
#include <QLabel>
#include <QPlainTextEdit>
#include <QTableView>
#include <string>

#include "widgets/ui/ks_dialog.h"

namespace ks {

class TFTopicTemplate : public Ks_Dialog {
    Q_OBJECT
public:
    TFTopicTemplate(App_State& st, Messages& msg, QWidget* parent = nullptr);

    // Set by the caller before each showing: a template (true) or a topic,
    // the working mode of the topic dialog, 0 publishing or 1 subscribing.
    bool TopicTemplate = true;
    int Working_Mode = 1;
    int Pub_Sub = 0;

    void Set_Lang() override;
    // Fills the keyword grid for the current mode; one empty row when the
    // mode offers no keyword.
    void Laod_Keywords();

    // The text in the editor.
    void Set_Text(const std::string& text);
    std::string Text() const;

    QLabel* L_List_Keywords = nullptr;
    QTableView* ASG_Keywords = nullptr;
    QPlainTextEdit* RE_TopicTemplate = nullptr;

protected:
    void Build_Contents() override;
    void showEvent(QShowEvent* e) override;

private:
    void Apply_Title();
};

}  // namespace ks
