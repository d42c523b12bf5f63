/*
 * Opens addresses in a browser: Open_Url hands them to the desktop, and Open_Page_Url runs the
 * found browser command directly, falling back to Open_Url when none is found.
 */
#include "platform/ui/browser.h"

#include <QDesktopServices>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QUrl>

#include "platform/browser_command.h"

namespace ks {

bool Open_Url(const std::string& url) {
    // StrictMode leaves a malformed address invalid instead of correcting it.
    return QDesktopServices::openUrl(QUrl(QString::fromStdString(url), QUrl::StrictMode));
}

bool Open_Page_Url(const std::string& url) {
    const Browser_Command cmd = Find_Browser_Command(url);
    if (cmd.program.empty()) return Open_Url(url);
    QStringList args;
    for (const std::string& a : cmd.arguments) args << QString::fromStdString(a);
    return QProcess::startDetached(QString::fromStdString(cmd.program), args);
}

}  // namespace ks
