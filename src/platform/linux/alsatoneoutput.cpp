#include "platform/linux/alsatoneoutput.h"

#include <alsa/asoundlib.h>
#include <dlfcn.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <numbers>
#include <system_error>
#include <utility>
#include <vector>

namespace {

constexpr int kAmplitude = 9830;  // about 30 % of full scale
constexpr int kFadeSamples = 48;  // 1 ms ramp at each end of a tone
constexpr int kChunkFrames = 480; // 10 ms written per call
constexpr unsigned kLatencyMicroseconds = 100000;
constexpr auto kJoinPatience = std::chrono::milliseconds(900);

void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {
}

// The sound library, loaded when the first sweep plays rather than with the
// program: most days a reminder waits in the tray without a sound, and the
// library would sit in its memory all the while. Without the library the
// reminders stay silent, as without a sound device.
struct Alsa {
    decltype(&snd_pcm_open) pcm_open = nullptr;
    decltype(&snd_pcm_set_params) pcm_set_params = nullptr;
    decltype(&snd_pcm_writei) pcm_writei = nullptr;
    decltype(&snd_pcm_recover) pcm_recover = nullptr;
    decltype(&snd_pcm_drain) pcm_drain = nullptr;
    decltype(&snd_pcm_drop) pcm_drop = nullptr;
    decltype(&snd_pcm_close) pcm_close = nullptr;
    bool loaded = false;
};

template <typename Function> bool resolve(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

const Alsa& alsa() {
    static const Alsa library = [] {
        Alsa a;
        void* handle = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
        if (!handle)
            return a;
        decltype(&snd_lib_error_set_handler) setErrorHandler = nullptr;
        a.loaded = resolve(handle, "snd_lib_error_set_handler", setErrorHandler) &&
                   resolve(handle, "snd_pcm_open", a.pcm_open) &&
                   resolve(handle, "snd_pcm_set_params", a.pcm_set_params) &&
                   resolve(handle, "snd_pcm_writei", a.pcm_writei) &&
                   resolve(handle, "snd_pcm_recover", a.pcm_recover) &&
                   resolve(handle, "snd_pcm_drain", a.pcm_drain) &&
                   resolve(handle, "snd_pcm_drop", a.pcm_drop) &&
                   resolve(handle, "snd_pcm_close", a.pcm_close);
        if (a.loaded)
            setErrorHandler(&ignoreAlsaError);
        return a;
    }();
    return library;
}

struct Sweep {
    std::vector<int> frequencies;
    int toneMilliseconds = 0;
};

// One open playback device; closed when it goes out of scope.
class Pcm {
public:
    Pcm() = default;
    Pcm(const Pcm&) = delete;
    Pcm& operator=(const Pcm&) = delete;
    ~Pcm() {
        if (m_pcm)
            alsa().pcm_close(m_pcm);
    }

    bool open() {
        const Alsa& library = alsa();
        if (!library.loaded ||
            library.pcm_open(&m_pcm, "default", SND_PCM_STREAM_PLAYBACK, 0) < 0) {
            m_pcm = nullptr;
            return false;
        }
        return library.pcm_set_params(m_pcm, SND_PCM_FORMAT_S16_LE, SND_PCM_ACCESS_RW_INTERLEAVED,
                                      1, AlsaToneOutput::kSampleRate, 1, kLatencyMicroseconds) >= 0;
    }

    // Writes all frames, recovering from an underrun; false on failure.
    bool write(const qint16* samples, snd_pcm_uframes_t frames) {
        while (frames > 0) {
            snd_pcm_sframes_t written = alsa().pcm_writei(m_pcm, samples, frames);
            if (written < 0) {
                if (alsa().pcm_recover(m_pcm, int(written), 1) < 0)
                    return false;
                continue;
            }
            samples += written;
            frames -= snd_pcm_uframes_t(written);
        }
        return true;
    }

    void drain() { alsa().pcm_drain(m_pcm); }
    void drop() { alsa().pcm_drop(m_pcm); }

private:
    snd_pcm_t* m_pcm = nullptr;
};

// Sample i of a tone of n samples at f Hz (0 for silence).
qint16 toneSample(int frequency, qint64 i, qint64 n) {
    if (frequency < AlsaToneOutput::kLowestFrequency ||
        frequency >= AlsaToneOutput::kSampleRate / 2)
        return 0;
    const qint64 fade = std::min<qint64>(kFadeSamples, n / 2);
    double gain = 1.0;
    if (fade > 0) {
        const qint64 edge = std::min(i, n - 1 - i);
        if (edge < fade)
            gain = double(edge + 1) / double(fade + 1);
    }
    // Reduce the phase to whole periods in integers so that long tones keep
    // their precision.
    const qint64 step = (qint64(frequency) * i) % AlsaToneOutput::kSampleRate;
    const double phase = 2.0 * std::numbers::pi * double(step) / AlsaToneOutput::kSampleRate;
    return qint16(std::lround(kAmplitude * gain * std::sin(phase)));
}

} // namespace

struct AlsaToneOutput::Shared {
    std::mutex mutex;
    std::condition_variable wake;    // a sweep was queued, or stop
    std::condition_variable settled; // the queue ran empty, or the worker ended
    std::deque<Sweep> queue;
    bool playing = false;
    bool stop = false;
    bool ended = false;
    std::atomic<bool> abandon = false;

    void run() {
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [this] { return stop || !queue.empty(); });
            if (stop)
                break;
            Sweep sweep = std::move(queue.front());
            queue.pop_front();
            playing = true;
            lock.unlock();
            play(sweep);
            lock.lock();
            playing = false;
            if (queue.empty())
                settled.notify_all();
        }
        ended = true;
        settled.notify_all();
    }

    void play(const Sweep& sweep) {
        Pcm pcm;
        if (!pcm.open())
            return;
        const qint64 n = qint64(kSampleRate) * sweep.toneMilliseconds / 1000;
        std::array<qint16, kChunkFrames> chunk;
        for (int frequency : sweep.frequencies) {
            for (qint64 start = 0; start < n; start += kChunkFrames) {
                if (abandon.load(std::memory_order_relaxed)) {
                    pcm.drop();
                    return;
                }
                const qint64 count = std::min<qint64>(kChunkFrames, n - start);
                for (qint64 k = 0; k < count; ++k)
                    chunk[size_t(k)] = toneSample(frequency, start + k, n);
                if (!pcm.write(chunk.data(), snd_pcm_uframes_t(count))) {
                    pcm.drop();
                    return;
                }
            }
        }
        if (abandon.load(std::memory_order_relaxed))
            pcm.drop();
        else
            pcm.drain();
    }
};

AlsaToneOutput::AlsaToneOutput() : m_shared(std::make_shared<Shared>()) {
}

AlsaToneOutput::~AlsaToneOutput() {
    {
        std::lock_guard lock(m_shared->mutex);
        m_shared->stop = true;
        m_shared->abandon = true;
        m_shared->queue.clear();
    }
    m_shared->wake.notify_all();
    if (!m_worker.joinable())
        return;
    bool ended;
    {
        std::unique_lock lock(m_shared->mutex);
        ended = m_shared->settled.wait_for(lock, kJoinPatience, [this] { return m_shared->ended; });
    }
    // A device that hangs in a write must not hang the program's exit: the
    // worker keeps the shared state alive by itself and ends when it can.
    if (ended)
        m_worker.join();
    else
        m_worker.detach();
}

void AlsaToneOutput::playSweep(const QVector<int>& frequencies, int toneMilliseconds) {
    if (frequencies.isEmpty() || qint64(kSampleRate) * toneMilliseconds / 1000 <= 0)
        return;
    std::lock_guard lock(m_shared->mutex);
    if (m_shared->stop)
        return;
    if (!m_worker.joinable()) {
        try {
            m_worker = std::thread([shared = m_shared] { shared->run(); });
        } catch (const std::system_error&) {
            return; // no thread, no tone
        }
    }
    m_shared->queue.push_back(
        Sweep{std::vector<int>(frequencies.begin(), frequencies.end()), toneMilliseconds});
    m_shared->wake.notify_one();
}

void AlsaToneOutput::waitUntilIdle() {
    std::unique_lock lock(m_shared->mutex);
    m_shared->settled.wait(lock, [this] {
        return (m_shared->queue.empty() && !m_shared->playing) || m_shared->ended;
    });
}
