/*
 * Two table editors over the received and sent CAN frame files. Each sets its public fields just
 * before the base class handles the show event, so the fields hold their values whenever the base
 * show handling runs.
 */
#include "family/ui/can_frames_dialogs.h"

namespace ks {

TFReceiveCAN::TFReceiveCAN(App_State& st, Messages& msg, QWidget* parent)
    : Table_Editor(st, msg, CAN_Rec_Frames_Table_Access(), Project_File_Id::CAN_Rec_Frames, parent) {}

void TFReceiveCAN::showEvent(QShowEvent* e) {
    MAX_Byte = CAN_Receive_MAX_Byte;
    Table_Editor::showEvent(e);
}

TFTransmitCAN::TFTransmitCAN(App_State& st, Messages& msg, QWidget* parent)
    : Table_Editor(st, msg, CAN_Send_Frames_Table_Access(), Project_File_Id::CAN_Send_Frames, parent) {}

void TFTransmitCAN::showEvent(QShowEvent* e) {
    // Only the transmit side sets Hard_Type; receiving leaves it at 0.
    Hard_Type = 1;
    MAX_Byte = CAN_Transmit_MAX_Byte;
    Table_Editor::showEvent(e);
}

}  // namespace ks
