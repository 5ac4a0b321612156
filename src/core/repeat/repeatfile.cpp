/*
 * Reads and writes the side file's lines. Each line is decoded from Windows-1254, split into four
 * fields and checked strictly, and the first good line for a task number wins. Writing puts the
 * repeating rules back in the same form, one CR LF line each.
 */
#include "core/repeat/repeatfile.h"

#include "core/common/clock.h"
#include "core/store/codepage.h"
#include "core/store/filelines.h"
#include "core/store/taskrecord.h"

namespace {

std::optional<QTime> timeFromText(QStringView text) {
    // Only five characters "HH:MM" of digits pass: "9:30" is too short and "24:00" is out of
    // range.
    if (text.size() != 5 || text[2] != u':')
        return std::nullopt;
    for (const int i : {0, 1, 3, 4})
        if (text[i] < u'0' || text[i] > u'9')
            return std::nullopt;
    const int hour = text.left(2).toInt();
    const int minute = text.mid(3, 2).toInt();
    if (hour > 23 || minute > 59)
        return std::nullopt;
    return QTime(hour, minute);
}

std::optional<QDate> strictDateFromText(QStringView text) {
    // Only what the program writes: DD.MM.YYYY.
    if (text.size() != 10 || text[2] != u'.' || text[5] != u'.')
        return std::nullopt;
    const std::optional<QDate> date = dateFromText(text);
    if (!date || !calendarAccepts(*date))
        return std::nullopt;
    return date;
}

std::optional<std::pair<QString, RepeatRule>> readLine(QStringView line) {
    const QList<QStringView> fields = line.split(u';');
    if (fields.size() != 4)
        return std::nullopt;
    const QString number = fields[0].toString();
    // A number with a leading zero, such as "0815", is rejected besides what isSafeTaskNumber
    // refuses.
    if (!isSafeTaskNumber(number) || number.startsWith(u'0'))
        return std::nullopt;
    const std::optional<RepeatKind> kind = repeatKindFromText(fields[1]);
    const std::optional<QDate> date = strictDateFromText(fields[2]);
    const std::optional<QTime> time = timeFromText(fields[3]);
    // "Yok" names a kind but no repeat, so its line counts as a problem.
    if (!kind || *kind == RepeatKind::None || !date || !time)
        return std::nullopt;
    return std::pair{number, RepeatRule{*kind, *date, *time}};
}

} // namespace

RepeatFileContent readRepeatFile(QByteArrayView bytes) {
    RepeatFileContent content;
    int lineNumber = 0;
    forEachLine(bytes, [&](QByteArrayView raw) {
        // Blank lines are counted too, so the line number matches the file's own.
        ++lineNumber;
        const QString line = decode1254(raw);
        if (line.trimmed().isEmpty())
            return true;
        const auto read = readLine(line);
        // A later line for a number already read is counted as a problem, and the first one stays.
        if (read && !content.rules.contains(read->first)) {
            content.rules.insert(read->first, read->second);
            return true;
        }
        ++content.problems;
        if (!content.firstProblem)
            content.firstProblem = RepeatFileProblem{lineNumber, line};
        return true;
    });
    return content;
}

QString repeatFileLine(const QString& taskNumber, const RepeatRule& rule) {
    return taskNumber + u';' + repeatKindText(rule.kind) + u';' + dateText(rule.anchorDate) + u';' +
           rule.anchorTime.toString(QStringLiteral("HH:mm"));
}

QByteArray formatRepeatFile(const RepeatRules& rules) {
    QByteArray bytes;
    bytes.reserve(rules.size() * 40);
    // QMap orders its keys as strings, so "100" is written before "99".
    for (auto it = rules.cbegin(); it != rules.cend(); ++it) {
        if (!it.value().repeats())
            continue;
        appendEncoded1254(bytes, repeatFileLine(it.key(), it.value()));
        bytes.append("\r\n");
    }
    return bytes;
}
