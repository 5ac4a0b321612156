#pragma once

#include "core/reminders/beepplan.h"

#include <memory>
#include <thread>

// Plays beep sweeps on the default ALSA playback device ("default").
//
// playSweep() only queues the sweep and returns at once. One worker thread,
// started at the first sweep, plays the queued sweeps strictly one after
// another: it opens the device once per sweep, writes every tone of it
// (a sine of f Hz, 48000 Hz mono S16_LE, about 30 % of full scale, exactly
// 48000 * ms / 1000 samples per tone), drains and closes the device.
// Frequencies below 37 Hz, and those the sample rate cannot carry (from
// 24000 Hz up), sound as silence of the same length.
//
// Without a usable sound device the sweep is dropped without a message;
// ALSA's own error printing is silenced. While idle the worker sleeps on a
// condition variable.
class AlsaToneOutput final : public ToneOutput {
public:
    static constexpr int kSampleRate = 48000;
    static constexpr int kLowestFrequency = 37;

    AlsaToneOutput();
    // Abandons the queued sweeps and the one playing, then joins the worker
    // (gives up waiting after about a second, should the device hang).
    ~AlsaToneOutput() override;

    AlsaToneOutput(const AlsaToneOutput&) = delete;
    AlsaToneOutput& operator=(const AlsaToneOutput&) = delete;

    void playSweep(const QVector<int>& frequencies, int toneMilliseconds) override;

    // Blocks until every sweep asked so far has been played (or dropped).
    void waitUntilIdle();

private:
    struct Shared;
    std::shared_ptr<Shared> m_shared;
    std::thread m_worker;
};
