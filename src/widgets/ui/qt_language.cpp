#include "widgets/ui/qt_language.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

#include "texts/language_files.h"

namespace ks {

bool Use_Qt_Language(const std::string& language) {
    // One catalogue at a time, kept for the whole run.
    static std::unique_ptr<QTranslator> in_use;
    if (in_use) {
        QCoreApplication::removeTranslator(in_use.get());
        in_use.reset();
    }
    const std::string code = Language_Code(language);
    if (code.empty() || code == "en") return false;
    const QString name = QStringLiteral("qtbase_") + QString::fromStdString(code);
    // The program's own copy first: Windows has no system-wide Qt.
    const QString folders[] = {
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("translations")),
        QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
    auto translator = std::make_unique<QTranslator>();
    for (const QString& folder : folders) {
        if (!translator->load(name, folder)) continue;
        QCoreApplication::installTranslator(translator.get());
        in_use = std::move(translator);
        return true;
    }
    return false;
}

}  // namespace ks
