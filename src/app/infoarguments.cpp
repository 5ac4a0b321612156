/*
 * Answers the help and version requests by comparing the single argument against fixed texts and
 * printing to standard output, before Qt or any file is touched. Every other command line gets no
 * value back, so a normal start follows.
 */
#include "app/infoarguments.h"

#include "velmorici_config.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr const char* usage =
    "Kullanım: velmorici [ayarla]\n"
    "\n"
    "Velmorıcı, notunuzu seçtiğiniz günün saati ve dakikası gelince size\n"
    "hatırlatır; beklerken sistem tepsisinde durur.\n"
    "\n"
    "  ayarla       ayarlarla başlar: ses, döngü aralığı, bilgisayar açılınca\n"
    "               başlama, veri klasörü\n"
    "  -h, --help   bu yardımı gösterir ve çıkar\n"
    "  --version    sürümü gösterir ve çıkar\n"
    "\n"
    "Görevler ve notlar öntanımlı olarak ~/.local/share/Velmor/ klasöründedir.\n"
    "Ayrıntılar: man velmorici\n";

// A full disk or a closed pipe must not pass for a printed answer.
int finish() {
    // ferror also catches an error left by the earlier fputs, even when the flush itself succeeds.
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}

} // namespace

std::optional<int> answerInfoArguments(int argc, char** argv) {
    // Only a lone argument qualifies: "velmorici --help ayarla" has argc 3 and starts normally, as
    // does "ayarla" at argc 2, which matches no option.
    if (argc != 2)
        return std::nullopt;
    const char* argument = argv[1];
    if (std::strcmp(argument, "--help") == 0 || std::strcmp(argument, "-h") == 0) {
        std::fputs(usage, stdout);
        return finish();
    }
    if (std::strcmp(argument, "--version") == 0) {
        std::fputs(VELMORICI_NAME " " VELMORICI_VERSION "\n", stdout);
        return finish();
    }
    return std::nullopt;
}
