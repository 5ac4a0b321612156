/*
 * Turns failure codes into Turkish descriptions and maps system error numbers met on a path onto
 * those codes. failureForErrno chains the errno mapping into makeFailure, which adds the
 * description and the program as source.
 */
#include "core/common/failure.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>

QString failureDescription(FailureCode code) {
    switch (code) {
    case FailureCode::TypeMismatch:
        return QStringLiteral("Tür uyuşmazlığı");
    case FailureCode::BadFileNameOrNumber:
        return QStringLiteral("Hatalı dosya adı veya numarası");
    case FailureCode::FileNotFound:
        return QStringLiteral("Dosya bulunamadı");
    case FailureCode::DiskFull:
        return QStringLiteral("Disk dolu");
    case FailureCode::AccessError:
        return QStringLiteral("Yol/Dosya erişim hatası");
    case FailureCode::PathNotFound:
        return QStringLiteral("Yol bulunamadı");
    case FailureCode::InvalidPropertyValue:
        return QStringLiteral("Geçersiz özellik değeri");
    // A value outside the named enumerators, reached through a cast, gets the generic
    // application-defined text.
    default:
        return QStringLiteral("Uygulama tanımlı hata");
    }
}

Failure makeFailure(FailureCode code) {
    return Failure(code, QStringLiteral("Velmorıcı"), failureDescription(code));
}

FailureCode failureCodeForErrno(int errorNumber, const QString& path) {
    switch (errorNumber) {
    case ENOENT: {
        const QFileInfo info(path);
        // ENOENT is told apart by looking at the parent folder: for "/data/tasks/815" with
        // /data/tasks present the code is 53, otherwise 76.
        return info.dir().exists() ? FailureCode::FileNotFound : FailureCode::PathNotFound;
    }
    case ENOTDIR:
        return FailureCode::PathNotFound;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return FailureCode::DiskFull;
    // Device, media and connection errors share code 52 with bad names, so isDataSourceUnreachable
    // treats them as the data source being out of reach.
    case EIO:
    case ENXIO:
    case ENODEV:
    case ESTALE:
    case ENOTCONN:
    case EHOSTDOWN:
    case EHOSTUNREACH:
    case ENOMEDIUM:
    case EBADF:
        return FailureCode::BadFileNameOrNumber;
    case ENAMETOOLONG:
    case EINVAL:
        return FailureCode::BadFileNameOrNumber;
    default: // EACCES, EPERM, EROFS, EISDIR, EBUSY and the rest
        return FailureCode::AccessError;
    }
}

Failure failureForErrno(int errorNumber, const QString& path) {
    return makeFailure(failureCodeForErrno(errorNumber, path));
}
