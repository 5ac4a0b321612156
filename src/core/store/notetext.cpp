/*
 * Converts note line ends between LF in the box and CR LF in the file.
 */
#include "core/store/notetext.h"

QString noteFileText(const QString& boxText) {
    QString text;
    // Each LF gains one CR, so the final size is known ahead.
    text.reserve(boxText.size() + boxText.count(QLatin1Char('\n')));
    for (const QChar c : boxText) {
        if (c == QLatin1Char('\n'))
            text.append(QLatin1Char('\r'));
        text.append(c);
    }
    return text;
}

QString noteBoxText(const QString& fileText) {
    QString text = fileText;
    // CR LF goes first, since replacing lone CRs first would turn each CR LF into two LFs.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}
