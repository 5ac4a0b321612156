/*
 * Redirects the default ALSA device into raw files and measures what was captured.
 * writeCaptureConfig() builds the configuration with captureConfig() and alsaConfigPath().
 * Afterwards, readCapture() collects every numbered capture file through captureFiles() and
 * decodes it with readS16(). blocks() then cuts the samples into fixed-size pieces and measures
 * each one: silence, peak, a zero-crossing frequency and an FFT peak frequency. blockMatches()
 * accepts a piece only when both frequency measures agree with the expected tone, and describe()
 * turns the measurements into a failure message.
 */
#include "toneanalysis.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <complex>
#include <cstdlib>
#include <numbers>
#include <vector>

namespace toneanalysis {

namespace {

// Escapes only '"' and '\' byte by byte over the UTF-8 form; the bytes of non-ASCII characters
// pass through unchanged.
QByteArray quoted(const QString& text) {
    QByteArray out = "\"";
    for (char c : text.toUtf8()) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + '"';
}

// In-place radix-2 FFT; data.size() must be a power of two.
void fft(std::vector<std::complex<double>>& data) {
    const size_t n = data.size();
    // Bit-reversal permutation: j follows i with its bits reversed, so for n = 8 index 1 swaps
    // with 4 and 3 with 6. The i < j test swaps each pair only once.
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap(data[i], data[j]);
    }
    // Butterfly stages double the length each pass; w steps through the length-th roots of unity
    // by repeated multiplication with unit.
    for (size_t length = 2; length <= n; length <<= 1) {
        const double angle = -2.0 * std::numbers::pi / double(length);
        const std::complex<double> unit(std::cos(angle), std::sin(angle));
        for (size_t start = 0; start < n; start += length) {
            std::complex<double> w(1.0);
            for (size_t k = 0; k < length / 2; ++k) {
                const std::complex<double> a = data[start + k];
                const std::complex<double> b = data[start + k + length / 2] * w;
                data[start + k] = a + b;
                data[start + k + length / 2] = a - b;
                w *= unit;
            }
        }
    }
}

} // namespace

QByteArray captureConfig(const QString& rawPath) {
    // The raw path is quoted so that spaces or quotes in a temporary directory do not break the
    // configuration syntax.
    return "pcm.!default {\n"
           "    type file\n"
           "    slave.pcm { type null }\n"
           "    file " + quoted(rawPath) + "\n"
           "    format \"raw\"\n"
           "    truncate false\n"
           "}\n";
}

QString alsaConfigPath(const QString& configFile) {
    // The system configuration comes first in the colon-separated list, so the file given here is
    // read after it and its default PCM definition takes effect.
    return QStringLiteral("/usr/share/alsa/alsa.conf:") + configFile;
}

QString writeCaptureConfig(const QString& dir, const QString& rawName) {
    // The configuration stores the full path of the raw file, so the captured samples land in dir
    // wherever the program runs.
    const QString configFile = QDir(dir).filePath(QStringLiteral("capture.conf"));
    QFile file(configFile);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return {};
    const QByteArray text = captureConfig(QDir(dir).filePath(rawName));
    // A short write or a failed flush also yields an empty result, so a caller never gets a path
    // to a partial configuration.
    if (file.write(text) != text.size() || !file.flush())
        return {};
    return alsaConfigPath(configFile);
}

QStringList captureFiles(const QString& rawPath) {
    QStringList files;
    if (QFileInfo::exists(rawPath))
        files << rawPath;
    // ALSA numbers further files from 0001 upwards, taking the first free one.
    for (int i = 1; i < 10000; ++i) {
        // Numbers are zero-padded to four digits, e.g. cap.raw.0001. The first missing number ends
        // the search, so the list stays in the order the files were opened.
        const QString numbered = rawPath + QStringLiteral(".%1").arg(i, 4, 10, QLatin1Char('0'));
        if (!QFileInfo::exists(numbered))
            break;
        files << numbered;
    }
    return files;
}

QVector<qint16> readS16(const QString& path, bool* ok) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (ok)
            *ok = false;
        return {};
    }
    const QByteArray bytes = file.readAll();
    // An odd trailing byte is dropped: 5 bytes give 2 samples, and *ok is then false.
    QVector<qint16> samples(bytes.size() / 2);
    for (qsizetype i = 0; i < samples.size(); ++i) {
        const auto lo = quint8(bytes[2 * i]);
        const auto hi = quint8(bytes[2 * i + 1]);
        // Little-endian: the bytes 0x34 0x12 give 0x1234, and 0xFF 0xFF gives -1 through the
        // unsigned-to-signed cast.
        samples[i] = qint16(quint16(lo | (hi << 8)));
    }
    if (ok)
        *ok = bytes.size() % 2 == 0;
    return samples;
}

QVector<qint16> readCapture(const QString& rawPath) {
    QVector<qint16> all;
    // A file that cannot be read adds nothing and does not stop the loop.
    for (const QString& file : captureFiles(rawPath))
        all += readS16(file);
    return all;
}

bool isSilent(std::span<const qint16> samples) {
    for (qint16 x : samples)
        if (x != 0)
            return false;
    return true;
}

int peak(std::span<const qint16> samples) {
    int top = 0;
    for (qint16 x : samples)
        top = std::max(top, std::abs(int(x)));
    return top;
}

double zeroCrossingFrequency(std::span<const qint16> samples, int rate) {
    qsizetype last = -1;  // index of the last non-zero sample
    qsizetype crossings = 0;
    double first = 0, latest = 0;
    // Zero samples are skipped, so a sign change across a run of zeros still counts once, between
    // the non-zero samples on either side.
    for (qsizetype i = 0; i < qsizetype(samples.size()); ++i) {
        const int x = samples[size_t(i)];
        if (x == 0)
            continue;
        if (last >= 0) {
            const int before = samples[size_t(last)];
            if ((before < 0) != (x < 0)) {
                // Linear interpolation between the two non-zero samples: before = 100 at index 3
                // and x = -300 at index 4 put the crossing at 3 + 100/400 = 3.25.
                const double at = double(last) + double(before) / double(before - x) * double(i - last);
                if (crossings == 0)
                    first = at;
                latest = at;
                ++crossings;
            }
        }
        last = i;
    }
    if (crossings < 2 || latest <= first)
        return 0;
    // Consecutive crossings are half a period apart. For example, 3 crossings at 10, 250 and 490
    // give 2 half periods over 480 samples, so 2 / 960 × 48000 = 100 Hz.
    return double(crossings - 1) / (2.0 * (latest - first)) * rate;
}

double dominantFrequency(std::span<const qint16> samples, int rate, double maxHz) {
    // Empty input counts as silent, so it returns 0 before any FFT is sized.
    if (isSilent(samples))
        return 0;
    // Zero-padded to at least four times the length: spectrum lines at most a
    // quarter of the block's resolution apart, refined by a parabola.
    size_t n = 1;
    // n is the smallest power of two of at least four times the input length. With 4800 samples at
    // 48000 Hz, n = 32768 and the spacing is about 1.465 Hz.
    while (n < 4 * samples.size())
        n <<= 1;
    std::vector<std::complex<double>> spectrum(n);
    for (size_t i = 0; i < samples.size(); ++i)
        spectrum[i] = double(samples[i]);
    fft(spectrum);
    const double spacing = double(rate) / double(n);
    // low skips everything below 10 Hz: ceil(10 / 1.465) = 7 in the example above. high is capped
    // at both maxHz and the Nyquist bin n / 2.
    const auto low = size_t(std::ceil(10.0 / spacing));
    const auto high = std::min(n / 2, size_t(std::min(maxHz, rate / 2.0) / spacing));
    size_t best = 0;
    double bestMagnitude = -1;
    for (size_t k = std::max<size_t>(low, 1); k <= high; ++k) {
        const double magnitude = std::abs(spectrum[k]);
        if (magnitude > bestMagnitude) {
            bestMagnitude = magnitude;
            best = k;
        }
    }
    // best stays 0 when the search range is empty, e.g. when maxHz lies below 10 Hz.
    if (best == 0)
        return 0;
    double offset = 0;
    // Parabolic refinement needs both neighbouring bins to exist. It is applied only when the
    // curvature is negative, i.e. when the peak stands above the mean of its neighbours.
    if (best > 1 && best + 1 < n / 2) {
        const double left = std::abs(spectrum[best - 1]);
        const double right = std::abs(spectrum[best + 1]);
        const double curvature = left - 2 * bestMagnitude + right;
        if (curvature < 0)
            offset = 0.5 * (left - right) / curvature;
    }
    return (double(best) + offset) * spacing;
}

QVector<Block> blocks(std::span<const qint16> samples, qsizetype blockSamples, int rate, double maxHz) {
    QVector<Block> out;
    if (blockSamples <= 0)
        return out;
    // The last block takes whatever remains: 10000 samples in blocks of 4800 give lengths 4800,
    // 4800 and 400.
    for (qsizetype offset = 0; offset < qsizetype(samples.size()); offset += blockSamples) {
        const auto part = samples.subspan(size_t(offset),
                                          size_t(std::min<qsizetype>(blockSamples, qsizetype(samples.size()) - offset)));
        Block block;
        block.offset = offset;
        block.length = qsizetype(part.size());
        block.silent = isSilent(part);
        block.peak = peak(part);
        block.crossingHz = zeroCrossingFrequency(part, rate);
        block.dominantHz = dominantFrequency(part, rate, maxHz);
        out << block;
    }
    return out;
}

bool blockMatches(const Block& block, double expectedHz, double tolerance) {
    // An expected frequency of zero or below means silence is expected, so only the silent flag
    // decides.
    if (expectedHz <= 0)
        return block.silent;
    if (block.silent)
        return false;
    // The tolerance is relative: 100 Hz at 0.10 accepts 90 to 110 Hz. Both measures must pass, so
    // a block whose crossing count is skewed by noise or a second tone fails even if its spectrum
    // peak is right.
    const auto near = [&](double measured) { return std::abs(measured - expectedHz) <= tolerance * expectedHz; };
    return near(block.crossingHz) && near(block.dominantHz);
}

QString describe(const QVector<Block>& blocks) {
    QStringList parts;
    for (qsizetype i = 0; i < blocks.size(); ++i) {
        const Block& b = blocks[i];
        if (b.silent)
            parts << QStringLiteral("%1:silent").arg(i);
        else
            parts << QStringLiteral("%1:%2Hz/%3Hz@%4")
                         .arg(i)
                         .arg(b.crossingHz, 0, 'f', 1)
                         .arg(b.dominantHz, 0, 'f', 0)
                         .arg(b.peak);
        // Only lengths that differ from the first block's are annotated, which usually marks just
        // a shorter final block.
        if (b.length != (blocks.size() > 0 ? blocks[0].length : 0))
            parts.last() += QStringLiteral("(%1 samples)").arg(b.length);
    }
    return parts.join(QLatin1Char(' '));
}

} // namespace toneanalysis
