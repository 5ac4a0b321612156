#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

// One line of "zamanlar.000" split by character position: date 1-10, hour
// 11-12, minute 13-14, task number from 15 (up to eight characters).
// Missing characters give empty fields.
struct TaskLine {
    QString dateText;   // characters 1-10, separators normalised to "."
    QString timeText;   // characters 11-14, untrimmed
    QString hourText;   // first two characters of timeText
    QString minuteText; // last two characters of timeText
    QString numberText; // characters 15-22, blanks trimmed
};

TaskLine splitTaskLine(QStringView line);

// A task as its record names it: due date, hour, minute and number. Made
// from a record by one parser and turned back into one by one formatter.
struct TaskRecord {
    QString dateText;   // DD.MM.YYYY
    QString hourText;   // HH
    QString minuteText; // MM
    QString numberText; // one to eight digits

    // Splits a record by character position (see TaskLine).
    static TaskRecord fromLine(QStringView line);
    // The record: the four fields without separators.
    QString line() const;
    // The visible list's entry: "05.12.2026 - 14:30".
    QString display(bool past = false) const;

    bool operator==(const TaskRecord&) const = default;
};

// Every "/" becomes "." and the text is trimmed, then every "-" becomes "."
// and the text is trimmed again.
QString normaliseDateText(QStringView field);

// A date text read as day.month.year, the Turkish short date form. Returns
// nothing when the text is no date.
std::optional<QDate> dateFromText(QStringView text);

// The month calendar takes every date in this range; a date outside it is
// refused just like a text that is no date.
bool calendarAccepts(const QDate& date);

// True when the task's moment lies before the current minute: a task of an
// earlier day, or of today in an hour gone by, or in the current hour with a
// minute gone by. A task due in the current minute is not past. The hour and
// minute texts count by their numeric value.
bool isPastTask(const QDate& taskDate, QStringView hourText, QStringView minuteText,
                const QDateTime& now);

inline const QString& pastSuffix() {
    static const QString suffix = QStringLiteral(" (Geçmiş !)");
    return suffix;
}

// The entry of the visible list: "05.12.2026 - 14:30", with the past suffix
// when asked for.
QString displayEntry(QStringView dateText, QStringView hourText, QStringView minuteText,
                     bool past = false);
// The entry of the hidden list, which is also the task file line:
// date, hour, minute and task number without separators.
QString recordEntry(QStringView dateText, QStringView hourText, QStringView minuteText,
                    QStringView numberText);
// The record the lists keep for a task file line: the date field with its
// separators normalised, the time and the trimmed number. A line whose date
// field normalising would shorten ("13.12.26  0654...": a two-digit year and
// blanks) is kept as written, so its fields stay where they are.
QString recordOfLine(QStringView line);
// The task number of a record: up to eight characters from character 15.
QString taskNumberOf(QStringView record);

// A task number names a file only when it is 1 to 8 decimal digits; anything
// else could reach outside the data folder.
bool isSafeTaskNumber(QStringView numberText);

// The count caption after loading, saving and deleting from the list.
QString countCaptionRecorded(int count);
// The count caption after the reminder window's buttons and rescheduling.
QString countCaptionWaiting(int count);
