#pragma once

// Capturing what a program plays on the default ALSA device, and reading the
// captured samples back: used by the tone tests and the end-to-end tests.
//
// Capture: point ALSA_CONFIG_PATH (before the program's first ALSA call) at
// the value writeCaptureConfig() returns. The default PCM then discards the
// sound at once and writes every sample to <dir>/cap.raw; each further open
// of the device writes a new file cap.raw.0001, cap.raw.0002, ...

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

#include <span>

namespace toneanalysis {

constexpr int kCaptureRate = 48000;  // the rate the program plays at, mono S16_LE

// The ALSA configuration text that captures the default PCM into rawPath.
QByteArray captureConfig(const QString& rawPath);
// "/usr/share/alsa/alsa.conf:<configFile>", the value for ALSA_CONFIG_PATH.
QString alsaConfigPath(const QString& configFile);
// Writes <dir>/capture.conf capturing into <dir>/<rawName>; returns the
// ALSA_CONFIG_PATH value, or an empty string if the file cannot be written.
QString writeCaptureConfig(const QString& dir, const QString& rawName = QStringLiteral("cap.raw"));

// The capture files of rawPath in the order the device was opened: rawPath,
// rawPath.0001, rawPath.0002, ... (only those that exist).
QStringList captureFiles(const QString& rawPath);
// Samples of a raw S16_LE file; empty (and *ok false) if it cannot be read.
QVector<qint16> readS16(const QString& path, bool* ok = nullptr);
// All capture files of rawPath, joined in open order.
QVector<qint16> readCapture(const QString& rawPath);

bool isSilent(std::span<const qint16> samples);
int peak(std::span<const qint16> samples);
// Frequency from the sign changes (zero samples skipped, crossing instants
// interpolated); 0 with fewer than two crossings.
double zeroCrossingFrequency(std::span<const qint16> samples, int rate = kCaptureRate);
// Frequency of the strongest spectral component between 10 Hz and maxHz
// (capped at rate / 2), from a zero-padded FFT; 0 for silence.
double dominantFrequency(std::span<const qint16> samples, int rate = kCaptureRate, double maxHz = kCaptureRate / 2.0);

struct Block {
    qsizetype offset = 0;   // first sample of the block
    qsizetype length = 0;
    bool silent = true;     // every sample zero
    int peak = 0;
    double crossingHz = 0;  // zeroCrossingFrequency
    double dominantHz = 0;  // dominantFrequency
};
// Cuts samples into blocks of blockSamples (the last may be shorter).
QVector<Block> blocks(std::span<const qint16> samples, qsizetype blockSamples, int rate = kCaptureRate,
                      double maxHz = kCaptureRate / 2.0);
// True if the block is a tone of expectedHz within the relative tolerance by
// both measures, or silence when expectedHz is 0.
bool blockMatches(const Block& block, double expectedHz, double tolerance = 0.10);
// "0:silent 1:100Hz/100Hz@9830 ..." for failure messages.
QString describe(const QVector<Block>& blocks);

} // namespace toneanalysis
