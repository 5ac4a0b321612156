#include "core/store/taskloading.h"

#include "core/store/codepage.h"
#include "core/store/filelines.h"
#include "core/store/taskrecord.h"

namespace {

// The fields of a line written by the program itself: DD.MM.YYYY, HH, MM
// and a task number of one to eight digits, nothing else.
struct CanonicalLine {
    int day, month, year, hour, minute;
};

template <typename Char> bool isDigit(Char c) {
    return c >= Char('0') && c <= Char('9');
}

template <typename Char> int twoDigits(const Char* p) {
    return (int(p[0]) - '0') * 10 + (int(p[1]) - '0');
}

template <typename Char> bool readCanonical(const Char* p, qsizetype n, CanonicalLine& out) {
    if (n < 15 || n > 22)
        return false;
    if (p[2] != Char('.') || p[5] != Char('.'))
        return false;
    for (qsizetype i = 0; i < n; ++i)
        if (i != 2 && i != 5 && !isDigit(p[i]))
            return false;
    out.day = twoDigits(p);
    out.month = twoDigits(p + 3);
    out.year = twoDigits(p + 6) * 100 + twoDigits(p + 8);
    out.hour = twoDigits(p + 10);
    out.minute = twoDigits(p + 12);
    return true;
}

const char16_t* charsOf(QStringView text) {
    return text.utf16();
}

const char* charsOf(QLatin1StringView text) {
    return text.data();
}

// Fills the entries line by line; every line becomes one entry.
class Loader {
public:
    Loader(const QDateTime& now, const std::function<void(const Failure&)>& onBadDate)
        : now_(now), today_(now.date()), hour_(now.time().hour()), minute_(now.time().minute()),
          onBadDate_(onBadDate) {}

    // Lines the program wrote need no normalising: the record is the line
    // itself, and its fields are read in place. Returns false for any other
    // line.
    template <typename Text> bool addCanonical(Text line) {
        CanonicalLine c;
        if (!readCanonical(charsOf(line), line.size(), c))
            return false;
        const QDate date(c.year, c.month, c.day);
        if (!date.isValid() || !calendarAccepts(date))
            return false;
        const bool past =
            date < today_ ||
            (date == today_ && (hour_ > c.hour || (hour_ == c.hour && minute_ > c.minute)));
        loaded.anyPast = loaded.anyPast || past;
        loaded.entries.append(PendingEntry::fromCanonicalRecord(line, date, past));
        return true;
    }

    void addOther(const QString& line) {
        const TaskLine t = splitTaskLine(line);
        bool past = false;
        const auto date = dateFromText(t.dateText);
        if (date && calendarAccepts(*date)) {
            past = isPastTask(*date, t.hourText, t.minuteText, now_);
        } else {
            onBadDate_(makeFailure(FailureCode::TypeMismatch));
        }
        loaded.anyPast = loaded.anyPast || past;
        loaded.entries.append(PendingEntry(displayEntry(t.dateText, t.hourText, t.minuteText, past),
                                           recordOfLine(line)));
    }

    LoadedTasks loaded;

private:
    const QDateTime now_;
    const QDate today_;
    const int hour_;
    const int minute_;
    const std::function<void(const Failure&)>& onBadDate_;
};

} // namespace

LoadedTasks loadTaskLines(const QStringList& lines, const QDateTime& now,
                          const std::function<void(const Failure&)>& onBadDate) {
    Loader loader(now, onBadDate);
    loader.loaded.entries.reserve(lines.size());
    for (const QString& line : lines)
        if (!loader.addCanonical(QStringView(line)))
            loader.addOther(line);
    return std::move(loader.loaded);
}

LoadedTasks loadTaskFile(QByteArrayView file, const QDateTime& now,
                         const std::function<void(const Failure&)>& onBadDate) {
    Loader loader(now, onBadDate);
    // One entry per line: as many as there are line ends, and one more for
    // a last line without one.
    loader.loaded.entries.reserve(file.count('\n') + 1);
    forEachLine(file, [&loader](QByteArrayView line) {
        // Digits and dots read the same in the code page and in Latin-1.
        if (!loader.addCanonical(QLatin1StringView(line.data(), line.size())))
            loader.addOther(decode1254(line));
        return true;
    });
    return std::move(loader.loaded);
}

void followTaskFile(PendingTasks& tasks, QByteArrayView file, const QDateTime& now) {
    if (tasks.refreshFromSameFile(file, now))
        return;
    tasks.replaceAll(loadTaskFile(file, now, [](const Failure&) {}).entries);
}
