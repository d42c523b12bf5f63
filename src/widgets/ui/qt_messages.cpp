/*
 * Shows the Messages interface's texts as modal Qt message boxes. Each box is titled with the
 * application's display name and sits over the stored parent or, when that is null or gone, over
 * the active window. Error, Info and Warning only wait for Ok, while Confirm and Choose turn the
 * pressed button into the answer their caller gets.
 */
#include "widgets/ui/qt_messages.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace ks {

namespace {
// A null parent falls back to whichever window is active at the moment the box opens.
QWidget* Owner(QWidget* w) { return w ? w : QApplication::activeWindow(); }
}  // namespace

void Qt_Messages::Error(const std::string& text) {
    QMessageBox::critical(Owner(parent_), QApplication::applicationDisplayName(),
                          QString::fromStdString(text), QMessageBox::Ok);
}

void Qt_Messages::Info(const std::string& text) {
    QMessageBox::information(Owner(parent_), QApplication::applicationDisplayName(),
                             QString::fromStdString(text), QMessageBox::Ok);
}

void Qt_Messages::Warning(const std::string& text) {
    QMessageBox::warning(Owner(parent_), QApplication::applicationDisplayName(), QString::fromStdString(text),
                         QMessageBox::Ok);
}

bool Qt_Messages::Confirm(const std::string& text) {
    // No is the default button, so pressing Enter without a choice answers false.
    return QMessageBox::question(Owner(parent_), QApplication::applicationDisplayName(),
                                 QString::fromStdString(text), QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

int Qt_Messages::Choose(const std::string& text, const std::string& first, const std::string& second) {
    QMessageBox box(QMessageBox::Question, QApplication::applicationDisplayName(),
                    QString::fromStdString(text), QMessageBox::NoButton, Owner(parent_));
    QPushButton* a = box.addButton(QString::fromStdString(first), QMessageBox::AcceptRole);
    QPushButton* b = box.addButton(QString::fromStdString(second), QMessageBox::AcceptRole);
    QPushButton* cancel = box.addButton(QMessageBox::Cancel);
    // Cancel is both the default and the escape button, so Enter or Escape without a choice gives
    // 2 and never picks one of the offered options.
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    box.exec();
    // Buttons are matched by pointer: a and b give 0 and 1, and any other button, including
    // cancel, gives 2.
    if (box.clickedButton() == a) return 0;
    if (box.clickedButton() == b) return 1;
    return 2;
}

}  // namespace ks
