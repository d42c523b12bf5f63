/*
 * Shows the Messages calls as modal message boxes titled with the application's display name,
 * owned by the given parent or else the window active now.
 */
#include "core/ui/qt_messages.h"

#include <QApplication>
#include <QMessageBox>

namespace ks {

namespace {
// With no parent given, the active window owns the box so it stays on top of it; when no window is
// active this is null and the box has no owner.
QWidget* Owner(QWidget* w) { return w ? w : QApplication::activeWindow(); }
}  // namespace

void QtMessages::Error(const std::string& text) {
    QMessageBox::critical(Owner(parent_), QApplication::applicationDisplayName(), QString::fromStdString(text),
                          QMessageBox::Ok);
}

void QtMessages::Info(const std::string& text) {
    QMessageBox::information(Owner(parent_), QApplication::applicationDisplayName(),
                             QString::fromStdString(text), QMessageBox::Ok);
}

void QtMessages::Warning(const std::string& text) {
    QMessageBox::warning(Owner(parent_), QApplication::applicationDisplayName(), QString::fromStdString(text),
                         QMessageBox::Ok);
}

bool QtMessages::Confirm(const std::string& text) {
    // No is the default button, so pressing Enter answers false; only an explicit Yes confirms.
    return QMessageBox::question(Owner(parent_), QApplication::applicationDisplayName(),
                                 QString::fromStdString(text), QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

} // namespace ks
