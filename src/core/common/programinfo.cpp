/*
 * Builds the program's caption texts from fixed strings and build-configured values, and picks
 * where the documentation is. The contact, licence and tray texts are composed from the smaller
 * getters.
 */
#include "core/common/programinfo.h"

#include "velmorici_config.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace programinfo {

QString makerName() {
    return QStringLiteral("Velmorıcı projesi");
}

QString contactAddress() {
    return QStringLiteral(VELMORICI_CONTACT);
}

QString contactLine() {
    return QStringLiteral("İletişim: ") + contactAddress();
}

QString authorLine() {
    return QStringLiteral("Yazan: Velmorıcı geliştiricileri");
}

QString licenceLine() {
    return QStringLiteral("Lisans sahibi: ") + makerName();
}

QUrl documentationUrl() {
    const QString page = QStringLiteral(VELMORICI_PROJECT_PAGE);
    // A configured project page comes first; then a readme beside the executable; last the
    // installed readme path, which is returned even when no file is there.
    if (!page.isEmpty())
        return QUrl(page);
    // applicationDirPath needs a QCoreApplication, so without one the check beside the program is
    // skipped.
    if (QCoreApplication::instance()) {
        const QString besideProgram =
            QDir::cleanPath(QCoreApplication::applicationDirPath() +
                            QStringLiteral("/" VELMORICI_README_FROM_BINDIR));
        if (QFileInfo::exists(besideProgram))
            return QUrl::fromLocalFile(besideProgram);
    }
    return QUrl::fromLocalFile(QStringLiteral(VELMORICI_README_INSTALLED));
}

QUrl contactMailUrl() {
    return QUrl(QStringLiteral("mailto:") + contactAddress());
}

} // namespace programinfo

QString versionText() {
    return QStringLiteral("v.%1.%2.%3")
        .arg(VELMORICI_VERSION_MAJOR)
        .arg(VELMORICI_VERSION_MINOR)
        .arg(VELMORICI_VERSION_PATCH);
}

QString trayToolTip() {
    return QStringLiteral(" Velmorıcı ") + versionText();
}

QString documentationCaption() {
    return QStringLiteral("Velmorıcı belgeleri");
}
