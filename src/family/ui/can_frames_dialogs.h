#pragma once
// The CAN frame dialogs of the family's sibling models: 512 received frames
// over CAN_Rec_Frames.xml and 512 sent frames over CAN_Send_Frames.xml.
#include "family/can_frames_table.h"
#include "tables/ui/table_editor.h"

namespace ks {

class TFReceiveCAN : public Table_Editor {
    Q_OBJECT
public:
    TFReceiveCAN(App_State& st, Messages& msg, QWidget* parent = nullptr);

    // The size of the internal data array, set at each showing.
    int MAX_Byte = 0;

protected:
    void showEvent(QShowEvent* e) override;
};

class TFTransmitCAN : public Table_Editor {
    Q_OBJECT
public:
    TFTransmitCAN(App_State& st, Messages& msg, QWidget* parent = nullptr);

    // Set at each showing: each row's own CAN type decides its identifier
    // length (1), and the size of the internal data array.
    int Hard_Type = 0;
    int MAX_Byte = 0;

protected:
    void showEvent(QShowEvent* e) override;
};

}  // namespace ks
