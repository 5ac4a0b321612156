/*
 * Turns task file lines into pending entries. Lines in the program's own fixed digit format take a
 * fast path, and anything else falls back to splitTaskLine. The fast path reads the fields in
 * place and builds a derived entry. The fallback builds the display text with displayEntry and
 * reports an unusable date through onBadDate. Both paths judge "past" against the same now, and
 * anyPast records whether any entry was marked.
 */
#include "taskloading.h"

#include "store/taskrecord.h"

namespace {

// The fields of a line written by the program itself: DD.MM.YYYY, HH, MM
// and a task number of one to eight digits, nothing else.
struct CanonicalLine {
    int day, month, year, hour, minute;
};

bool isDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

int twoDigits(const char16_t* p) {
    return (p[0] - u'0') * 10 + (p[1] - u'0');
}

bool readCanonical(QStringView line, CanonicalLine& out) {
    const qsizetype n = line.size();
    // A valid line has 15 to 22 characters: ten for the date, four for the time and one to eight
    // for the task number.
    if (n < 15 || n > 22)
        return false;
    const char16_t* p = line.utf16();
    if (p[2] != u'.' || p[5] != u'.')
        return false;
    // Every position except the two dots must be a digit, so the twoDigits reads below only ever
    // see digits.
    for (qsizetype i = 0; i < n; ++i)
        if (i != 2 && i != 5 && !isDigit(p[i]))
            return false;
    out.day = twoDigits(p);
    out.month = twoDigits(p + 3);
    // The year is built from two digit pairs, so 12 and 34 give 12*100+34 = 1234.
    out.year = twoDigits(p + 6) * 100 + twoDigits(p + 8);
    out.hour = twoDigits(p + 10);
    out.minute = twoDigits(p + 12);
    return true;
}

} // namespace

LoadedTasks loadTaskLines(const QStringList& lines, const QDateTime& now,
                          const std::function<void(const Failure&)>& onBadDate) {
    LoadedTasks loaded;
    loaded.entries.reserve(lines.size());
    const QDate today = now.date();
    const int currentHour = now.time().hour();
    const int currentMinute = now.time().minute();
    for (const QString& line : lines) {
        // Lines the program wrote need no normalising: the record is the
        // line itself, and its fields are read in place.
        CanonicalLine c;
        if (readCanonical(line, c)) {
            // An impossible day or month, such as 31.02, gives an invalid QDate and sends the line
            // to the fallback path.
            const QDate date(c.year, c.month, c.day);
            if (date.isValid() && calendarAccepts(date)) {
                // A task is past if its day is earlier than today, or it is today with an earlier
                // hour, or the same hour with an earlier minute. At 14:30, a task at 14:29 is past
                // and one at 14:30 is not.
                const bool past =
                    date < today ||
                    (date == today &&
                     (currentHour > c.hour || (currentHour == c.hour && currentMinute > c.minute)));
                loaded.anyPast = loaded.anyPast || past;
                // The line itself becomes the record, unchanged.
                loaded.entries.append(PendingEntry::fromCanonicalRecord(line, date, past));
                continue;
            }
        }
        const TaskLine t = splitTaskLine(line);
        bool past = false;
        const auto date = dateFromText(t.dateText);
        if (date && calendarAccepts(*date)) {
            past = isPastTask(*date, t.hourText, t.minuteText, now);
        } else {
            onBadDate(makeFailure(FailureCode::TypeMismatch));
        }
        loaded.anyPast = loaded.anyPast || past;
        // The record is rebuilt from the split fields in the order date, time, number, so a
        // fallback record is the normalised form of the line rather than the line itself.
        loaded.entries.append(PendingEntry(displayEntry(t.dateText, t.hourText, t.minuteText, past),
                                           t.dateText + t.timeText + t.numberText));
    }
    return loaded;
}
