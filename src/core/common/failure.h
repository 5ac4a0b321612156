#pragma once

#include <QString>
#include <exception>

// A failed file or conversion operation, reported with the numbered codes the
// handlers decide on.
namespace FailureCode {
constexpr int TypeMismatch = 13;
constexpr int BadFileNameOrNumber = 52;
constexpr int FileNotFound = 53;
constexpr int DiskFull = 61;
constexpr int AccessError = 75;
constexpr int PathNotFound = 76;
constexpr int InvalidPropertyValue = 380;
} // namespace FailureCode

struct Failure : std::exception {
    Failure(int code, QString source, QString description)
        : code(code), source(std::move(source)), description(std::move(description)) {}
    const char* what() const noexcept override { return "Velmorici failure"; }

    int code;
    QString source;
    QString description;
};

// The Turkish description of a code.
QString failureDescription(int code);
// A failure of the given code, with the program as its source.
Failure makeFailure(int code);
// Maps a system error number met on a path onto a code. A missing entry is
// told apart from a missing folder by looking at the folder.
int failureCodeForErrno(int errorNumber, const QString& path);
Failure failureForErrno(int errorNumber, const QString& path);
// True for the codes that mean the data source cannot be reached at all.
inline bool isDataSourceUnreachable(int code) {
    return code == FailureCode::AccessError || code == FailureCode::BadFileNameOrNumber;
}
