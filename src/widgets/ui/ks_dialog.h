#pragma once
// The common frame of every dialog: a 69-pixel header with the software code
// and a one-line description, a body, and a 40-pixel bottom panel with OK and
// Cancel (110 by 28). Colours and font follow the program's one look.
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <string>

namespace ks {

struct App_State;
struct Help_Place;
class Messages;

// Background colour shared by every window (RGB 248, 247, 237).
QColor Window_Background();
// Applies the program's font and background to a top-level window.
void Apply_Look(QWidget* w);
// Colours a widget's text through its palette (cheaper than a style sheet,
// which would slow the start-up of every window).
void Set_Text_Colour(QWidget* w, const QColor& c);
// The grey of captions and labels on the common background.
QColor Label_Grey();
// Makes a widget's font bold.
void Set_Bold(QWidget* w, bool bold = true);
// Puts a window in the middle of its screen's available area, first making
// it no larger than that area, so that no part of it (OK, the row numbers)
// lies off-screen on a small display.
void Centre_On_Screen(QWidget* w);
// Shorthand: entry i of the text table as a QString.
QString Tx(const App_State& st, int i);

class Ks_Dialog : public QDialog {
    Q_OBJECT
public:
    // When a dialog builds its widgets: at once, or when it is first shown
    // or used (the dialog exists from start-up either way, but a dialog
    // never opened costs start-up nothing).
    enum class Build { Now, On_First_Use };

    Ks_Dialog(App_State& st, Messages& msg, QWidget* parent = nullptr, Build when = Build::Now);

    bool Built() const { return built_; }
    // Builds the frame and then the dialog's contents (Build_Contents) and
    // applies its texts, once; showing the dialog calls it.
    void Ensure_Built();
    void setVisible(bool visible) override;

    // Re-applies every caption and hint from the text table; each dialog
    // overrides it and the main window calls it after a language change.
    virtual void Set_Lang() {}

    // F1: the manual at this dialog's place (Manual_Place), or at the
    // section of Help_Column when the place lists its columns.
    void Help();
    // The dialog's place in the manual: by default its object name's row of
    // the help topics; nullptr: none.
    virtual const Help_Place* Manual_Place() const;
    // The table column whose section F1 opens (its file attribute); empty:
    // the dialog's own section.
    virtual std::string Help_Column() const { return {}; }
    // Where the dialog and the windows it opens report to the user.
    Messages& Msg() const { return msg_; }

    QWidget* Body() const { return body_; }
    QFrame* Header() const { return header_; }
    QFrame* Bottom() const { return bottom_; }
    QLabel* L_SW_Code = nullptr;
    QLabel* L_SW_Desc = nullptr;
    QPushButton* Btn_OK = nullptr;
    QPushButton* Btn_Cancel = nullptr;

protected:
    // A dialog built on first use creates its widgets here.
    virtual void Build_Contents() {}
    // Places OK and Cancel: by default OK 8 pixels left of Cancel, Cancel 16
    // from the right edge; dialogs with fixed positions override.
    virtual void Layout_Buttons();
    void resizeEvent(QResizeEvent* e) override;

    App_State& st_;
    Messages& msg_;

private:
    void Build_Frame();

    QFrame* header_ = nullptr;
    QWidget* body_ = nullptr;
    QFrame* bottom_ = nullptr;
    bool built_ = false;
    bool building_ = false;
};

}  // namespace ks
