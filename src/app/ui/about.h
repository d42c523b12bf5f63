#pragma once
// The information box: program, version and manual, in fixed English texts.
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <functional>

#include "platform/ui/browser.h"

namespace ks {

class Click_Label;

class TFAbout : public QDialog {
    Q_OBJECT
public:
    // `help` opens the manual at the box's section (its Help button and F1).
    TFAbout(Url_Open_Function open_url, std::function<void()> help, QWidget* parent = nullptr);

    // Opens the vendor's home page (the picture and the web address).
    void Label4Click();

    void setVisible(bool visible) override;

    // Null until the box is first shown.
    Click_Label* Image2 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label10 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label12 = nullptr;
    Click_Label* Label4 = nullptr;
    QPushButton* LbButton1 = nullptr;
    QPushButton* Btn_Help = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void Build_Contents();
    void FormShow();
    void Set_Values();
    QLabel* Text_Label(const char* name, int left, int top, const QString& text);

    Url_Open_Function open_url_;
    std::function<void()> help_;
};

}  // namespace ks
