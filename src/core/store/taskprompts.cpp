/*
 * Builds the message boxes shown when a note cannot be shown, when a save fails, or when a chosen
 * moment lies in the past, each as a Prompt of text, title, buttons, icon and optional default
 * answer. Error details are laid out as number, source and description, with "\r\n" between lines.
 */
#include "core/store/taskprompts.h"

// Exactly these four failure codes count as unopenable; every other code falls through to false.
bool noteCannotBeOpened(FailureCode code) {
    switch (code) {
    case FailureCode::FileNotFound:
    case FailureCode::PathNotFound:
    case FailureCode::AccessError:
    case FailureCode::BadFileNameOrNumber:
        return true;
    default:
        return false;
    }
}

Prompt noteDisplayFailurePrompt(const Failure& failure) {
    // For unopenable notes the user gets a fixed warning with no number; every other failure shows
    // "number - source - description".
    if (noteCannotBeOpened(failure.code))
        return Prompt{QStringLiteral("İlgili not silinmiş yada veri yolu erişilebilir değil!"),
                      QStringLiteral("Uyarı"), PromptButtons::Ok, PromptIcon::Critical,
                      std::nullopt};
    return Prompt{QString::number(failure.number()) + QStringLiteral(" - ") + failure.source +
                      QStringLiteral(" - ") + failure.description,
                  QStringLiteral("Hata oluştu"), PromptButtons::Ok, PromptIcon::Critical,
                  std::nullopt};
}

Prompt saveFailurePrompt(SaveStep step, const Failure& failure, const QString& dataFolder) {
    const QString what =
        step == SaveStep::NoteFile
            ? QStringLiteral("Not dosyası yazılamadığı için görev kaydedilmedi!")
            : QStringLiteral("Görev dosyası yazılamadığı için görev kaydedilmedi!");
    // The first line depends on which file failed, followed by the data folder, the error line
    // and, after a blank line, advice to save again. The two-argument arg() fills %2 and %3 in one
    // pass, so a percent sign in the source text is not substituted again.
    const QString text = what + QStringLiteral("\r\n") + QStringLiteral("Veri yolu: ") +
                         dataFolder + QStringLiteral("\r\n") +
                         QStringLiteral("Hata no : %1 - %2 - %3")
                             .arg(failure.number())
                             .arg(failure.source, failure.description) +
                         QStringLiteral("\r\n\r\n") +
                         QStringLiteral("Notunuz yerinde duruyor; veri yolunu kontrol edip "
                                        "yeniden kaydedebilirsiniz.");
    return Prompt{text, QStringLiteral("Kayıt yapılamadı"), PromptButtons::Ok, PromptIcon::Critical,
                  std::nullopt};
}

Prompt pastMomentPrompt(const QString& momentText) {
    // Unlike the other boxes, its two lines are split by a lone '\r'. The default answer is No, so
    // confirming without choosing does not save.
    return Prompt{momentText + QStringLiteral(" tarihine kayıt yapıyorsunuz!") + QLatin1Char('\r') +
                      QStringLiteral("Bu tarih şu anda geçmişi gösteriyor."),
                  QStringLiteral("Emin misiniz?"), PromptButtons::YesNo, PromptIcon::Exclamation,
                  PromptAnswer::No};
}

Prompt pastDatePickedPrompt() {
    return Prompt{QStringLiteral("Geçmişteki bir tarihi sectiniz!"),
                  QStringLiteral("Emin misiniz?"), PromptButtons::YesNo, PromptIcon::Exclamation,
                  PromptAnswer::No};
}

// Uses the same layout as saveFailurePrompt: reason, data folder, error line, then a blank line
// and advice.
Prompt raisedRecordKeptPrompt(const Failure& failure, const QString& dataFolder) {
    const QString text =
        QStringLiteral("Görev dosyası yazılamadığı için hatırlatılan görevin kaydı silinemedi!") +
        QStringLiteral("\r\n") + QStringLiteral("Veri yolu: ") + dataFolder +
        QStringLiteral("\r\n") +
        QStringLiteral("Hata no : %1 - %2 - %3")
            .arg(failure.number())
            .arg(failure.source, failure.description) +
        QStringLiteral("\r\n\r\n") +
        QStringLiteral("Görev program açık kaldıkça yeniden hatırlatılmayacak; veri yolunu "
                       "kontrol edip görevi listeden silebilirsiniz.");
    return Prompt{text, QStringLiteral("Kayıt silinemedi"), PromptButtons::Ok, PromptIcon::Critical,
                  std::nullopt};
}
