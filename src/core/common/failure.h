#pragma once

#include <QString>
#include <exception>

// A failed file or conversion operation, reported with the numbered codes the
// handlers decide on.
// The numbers are the ones the messages show ("Hata no : 53 ...").
enum class FailureCode : int {
    TypeMismatch = 13,
    BadFileNameOrNumber = 52,
    FileNotFound = 53,
    DiskFull = 61,
    AccessError = 75,
    PathNotFound = 76,
    InvalidPropertyValue = 380,
};

struct Failure : std::exception {
    Failure(FailureCode code, QString source, QString description)
        : code(code), source(std::move(source)), description(std::move(description)) {}
    const char* what() const noexcept override { return "Velmorici failure"; }
    // The code's number, as the messages show it.
    int number() const { return static_cast<int>(code); }

    FailureCode code;
    QString source;
    QString description;
};

// The Turkish description of a code.
QString failureDescription(FailureCode code);
// A failure of the given code, with the program as its source.
Failure makeFailure(FailureCode code);
// Maps a system error number met on a path onto a code. A missing entry is
// told apart from a missing folder by looking at the folder.
FailureCode failureCodeForErrno(int errorNumber, const QString& path);
Failure failureForErrno(int errorNumber, const QString& path);
// True for the codes that mean the data source cannot be reached at all.
inline bool isDataSourceUnreachable(FailureCode code) {
    return code == FailureCode::AccessError || code == FailureCode::BadFileNameOrNumber;
}
