/*
 * Reads and builds the fixed-column task line: characters 1-10 hold the date, 11-14 the time and
 * 15-22 the task number. A line is split into its fields with the date separators turned into
 * dots, and dates are parsed from the day.month.year text. The code decides whether a moment has
 * passed relative to a given now, and assembles the display text ("date - HH:MM" plus an optional
 * suffix) and the compact record text. It also builds the list's count captions.
 */
#include "core/store/taskrecord.h"

#include "core/common/numeric.h"

namespace {

// A field that starts past the end is empty, and one that runs past the end is cut at the end, so
// short lines never index out of range.
QStringView field(QStringView line, qsizetype from, qsizetype length) {
    if (from >= line.size())
        return {};
    return line.mid(from, std::min(length, line.size() - from));
}

int digitValue(QChar c) {
    return c >= u'0' && c <= u'9' ? c.unicode() - u'0' : -1;
}

// Reads the digits of text[from, to) as a number; -1 when any is no digit.
int digitsValue(QStringView text, qsizetype from, qsizetype to) {
    if (from >= to)
        return -1;
    int value = 0;
    for (qsizetype i = from; i < to; ++i) {
        const int d = digitValue(text[i]);
        // value is checked before each multiplication, so the largest result is 100000 * 10 + 9
        // and int cannot overflow; longer digit runs yield -1.
        if (d < 0 || value > 100000)
            return -1;
        value = value * 10 + d;
    }
    return value;
}

} // namespace

// For example, "05/03/2024093012" gives the date "05.03.2024", time "0930", hour "09", minute "30"
// and number "12". A line shorter than 14 characters leaves the later fields empty.
TaskLine splitTaskLine(QStringView line) {
    TaskLine t;
    t.dateText = normaliseDateText(field(line, 0, 10));
    t.timeText = field(line, 10, 4).toString();
    t.hourText = QStringView(t.timeText).left(2).toString();
    t.minuteText = QStringView(t.timeText).mid(2, 2).toString();
    t.numberText = field(line, 14, 8).trimmed().toString();
    return t;
}

// For example, " 5-3-24 " becomes "5.3.24".
QString normaliseDateText(QStringView field) {
    QString text = field.toString();
    text.replace(QLatin1Char('/'), QLatin1Char('.'));
    text = text.trimmed();
    text.replace(QLatin1Char('-'), QLatin1Char('.'));
    return text.trimmed();
}

std::optional<QDate> dateFromText(QStringView text) {
    text = text.trimmed();
    // day.month.year with one or two digits for day and month, and a year of
    // two or four digits (two-digit years fall in 1930-2029).
    const qsizetype firstDot = text.indexOf(u'.');
    // For example, "5.3.24" has its dots at 1 and 3 and a two-digit year, so it gives 5 March
    // 2024, while "1.1.99" gives 1999. Three dots or a three-digit year fail the length or digit
    // checks.
    const qsizetype secondDot = firstDot < 0 ? -1 : text.indexOf(u'.', firstDot + 1);
    if (firstDot < 0 || secondDot < 0)
        return std::nullopt;
    const qsizetype yearLength = text.size() - secondDot - 1;
    if (firstDot > 2 || secondDot - firstDot - 1 > 2 || (yearLength != 2 && yearLength != 4))
        return std::nullopt;
    const int day = digitsValue(text, 0, firstDot);
    const int month = digitsValue(text, firstDot + 1, secondDot);
    int year = digitsValue(text, secondDot + 1, text.size());
    if (day < 0 || month < 0 || year < 0)
        return std::nullopt;
    if (yearLength == 2)
        year += year < 30 ? 2000 : 1900;
    if (year < 100)
        return std::nullopt; // the date types of the program start at the year 100
    const QDate date(year, month, day);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

// Only dates from 1 January 100 through 31 December 9999 are accepted.
bool calendarAccepts(const QDate& date) {
    return date.isValid() && date >= QDate(100, 1, 1) && date <= QDate(9999, 12, 31);
}

bool isPastTask(const QDate& taskDate, QStringView hourText, QStringView minuteText,
                const QDateTime& now) {
    const QDate today = now.date();
    if (taskDate < today)
        return true;
    if (taskDate != today)
        return false;
    // On the task's own day, a moment is past only once the current hour is later, or the hour is
    // the same and the minute is later. A task at 09:30 is not past at 09:30 but is past at 09:31.
    const double hour = numericValue(hourText);
    const double minute = numericValue(minuteText);
    const int currentHour = now.time().hour();
    const int currentMinute = now.time().minute();
    if (currentHour == hour && currentMinute > minute)
        return true;
    return currentHour > hour;
}

QString displayEntry(QStringView dateText, QStringView hourText, QStringView minuteText,
                     bool past) {
    QString entry;
    entry.reserve(dateText.size() + hourText.size() + minuteText.size() + 16);
    entry.append(dateText).append(u" - ").append(hourText).append(u':').append(minuteText);
    if (past)
        entry.append(pastSuffix());
    return entry;
}

QString recordEntry(QStringView dateText, QStringView hourText, QStringView minuteText,
                    QStringView numberText) {
    QString record;
    record.reserve(dateText.size() + hourText.size() + minuteText.size() + numberText.size());
    record.append(dateText).append(hourText).append(minuteText).append(numberText);
    return record;
}

// The record is rebuilt with dots only when normalising kept the date field's length. For example,
// "05/03/2024093012" becomes "05.03.2024093012", but a date with leading spaces that trimming
// shortened keeps the whole line as written, so the later columns do not shift.
QString recordOfLine(QStringView line) {
    const TaskLine t = splitTaskLine(line);
    if (t.dateText.size() != std::min<qsizetype>(line.size(), 10))
        return line.toString();
    return t.dateText + t.timeText + t.numberText;
}

QString taskNumberOf(QStringView record) {
    return field(record, 14, 8).trimmed().toString();
}

bool isSafeTaskNumber(QStringView numberText) {
    // The number must be 1 to 8 ASCII digits; an empty text fails.
    if (numberText.isEmpty() || numberText.size() > 8)
        return false;
    for (QChar c : numberText)
        if (digitValue(c) < 0)
            return false;
    return true;
}

QString countCaptionRecorded(int count) {
    // Zero gets its own sentence instead of a count.
    return count == 0 ? QStringLiteral("Görev kaydı yapılmadı.")
                      : QString::number(count) + QStringLiteral(" görev kayıtlı.");
}

QString countCaptionWaiting(int count) {
    // Unlike countCaptionRecorded, zero is also shown as a number.
    return QString::number(count) + QStringLiteral(" Görev bekliyor");
}

TaskRecord TaskRecord::fromLine(QStringView line) {
    // The split's timeText is dropped; only the hour and minute parts are kept.
    TaskLine split = splitTaskLine(line);
    return TaskRecord{std::move(split.dateText), std::move(split.hourText),
                      std::move(split.minuteText), std::move(split.numberText)};
}

QString TaskRecord::line() const {
    return recordEntry(dateText, hourText, minuteText, numberText);
}

QString TaskRecord::display(bool past) const {
    return displayEntry(dateText, hourText, minuteText, past);
}
