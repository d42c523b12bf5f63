#include "app/ui/app_names.h"

#include <QGuiApplication>

namespace ks {

void Set_Application_Names() {
    // No display name is set: one set (even an empty one) would be appended to
    // every window title or blank the message boxes' titles, which fall back
    // to this name.
    QGuiApplication::setApplicationName(QStringLiteral("Keystrel"));
}

}  // namespace ks
