#pragma once

#include <QString>
#include <QVector>

// The beep sweep of a reminder: tones at 0, 100, 200 ... Hz up to the limit,
// 50 ms each; a negative limit sounds nothing.
constexpr int kToneMilliseconds = 50;
QVector<int> beepPlan(int limit);
// The limit read from the loop interval text: its leading number rounded to
// the nearest whole number, halves to even.
int sweepLimitFromText(const QString& text);

// Plays one sweep. Implementations must not block the user interface for the
// length of the sweep, and must play a second sweep only after the first.
class ToneOutput {
public:
    virtual ~ToneOutput() = default;
    virtual void playSweep(const QVector<int>& frequencies, int toneMilliseconds) = 0;
};
