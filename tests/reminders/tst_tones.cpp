// The real tone output: what AlsaToneOutput writes to the default ALSA device,
// captured through ALSA's file plugin and analysed sample by sample.
//
// ALSA reads its configuration once per process, so every case that touches
// ALSA runs in a child process (this program re-executed with --child ...)
// whose ALSA_CONFIG_PATH points at the configuration of that case; the
// child's stderr is captured too.

#include "core/reminders/beepplan.h"
#include "platform/linux/alsatoneoutput.h"
#include "toneanalysis.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

using namespace toneanalysis;

namespace {

constexpr int kToneSamples = kCaptureRate * kToneMilliseconds / 1000; // 2400
constexpr int kFullScale = 32767;

// ---- child side -----------------------------------------------------------

QVector<int> parseSweep(const char* text) {
    QVector<int> sweep;
    if (std::strcmp(text, "-") == 0)
        return sweep;
    for (const QByteArray& part : QByteArray(text).split(','))
        sweep << part.toInt();
    return sweep;
}

// --child play <toneMs> <sweep>...   sweep: "0,100,200", or "-" for none.
// Asks for all sweeps back to back, waits until idle, prints "idle".
// --child abandon                    queues sweeps of hours, destroys the
// output after 100 ms, prints "asked-ms N" and "destroyed-ms N".
int childMain(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[0], "play") == 0) {
        const int toneMs = std::atoi(argv[1]);
        {
            AlsaToneOutput output;
            for (int i = 2; i < argc; ++i)
                output.playSweep(parseSweep(argv[i]), toneMs);
            output.waitUntilIdle();
            std::fputs("idle\n", stdout);
        }
        std::fflush(stdout);
        return 0;
    }
    if (argc == 1 && std::strcmp(argv[0], "abandon") == 0) {
        auto output = std::make_unique<AlsaToneOutput>();
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < 20; ++i)
            output->playSweep(beepPlan(20000), 600000); // 201 tones of 10 minutes each
        std::printf("asked-ms %lld\n", timer.elapsed());
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        timer.restart();
        output.reset();
        std::printf("destroyed-ms %lld\n", timer.elapsed());
        std::fflush(stdout);
        return 0;
    }
    return 2;
}

// ---- test side ------------------------------------------------------------

struct ChildRun {
    bool finished = false;
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

ChildRun runChild(const QStringList& arguments, const QString& alsaConfigPath) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ALSA_CONFIG_PATH"), alsaConfigPath);
    process.setProcessEnvironment(environment);
    process.start(QCoreApplication::applicationFilePath(),
                  QStringList{QStringLiteral("--child")} + arguments);
    ChildRun run;
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.finished = process.exitStatus() == QProcess::NormalExit;
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

QString sweepArgument(const QVector<int>& sweep) {
    if (sweep.isEmpty())
        return QStringLiteral("-");
    QStringList parts;
    for (int f : sweep)
        parts << QString::number(f);
    return parts.join(QLatin1Char(','));
}

QString writeConfig(const QTemporaryDir& dir, const QByteArray& text) {
    const QString path = dir.filePath(QStringLiteral("test.conf"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        return {};
    file.close();
    return alsaConfigPath(path);
}

// Checks that samples are the given tones, kToneSamples... each, in order.
void checkTones(const QVector<qint16>& samples, const QVector<int>& expected, int toneSamples) {
    QCOMPARE(samples.size(), qsizetype(expected.size()) * toneSamples);
    const QVector<Block> found = blocks(samples, toneSamples);
    const QString seen = describe(found);
    for (qsizetype i = 0; i < expected.size(); ++i) {
        const int f = expected[i];
        const bool audible = f >= AlsaToneOutput::kLowestFrequency && f < kCaptureRate / 2;
        QVERIFY2(blockMatches(found[i], audible ? f : 0),
                 qPrintable(
                     QStringLiteral("tone %1 should be %2 Hz; found %3").arg(i).arg(f).arg(seen)));
        if (!audible)
            continue;
        // About 30 % of full scale, faded in and out (no click at the edges).
        QVERIFY2(found[i].peak > kFullScale / 4 && found[i].peak < kFullScale * 35 / 100,
                 qPrintable(seen));
        const qsizetype first = found[i].offset;
        const qsizetype last = first + toneSamples - 1;
        QVERIFY2(std::abs(samples[first]) <= kFullScale / 50 &&
                     std::abs(samples[last]) <= kFullScale / 50,
                 qPrintable(QStringLiteral("tone %1 starts at %2, ends at %3")
                                .arg(i)
                                .arg(samples[first])
                                .arg(samples[last])));
    }
}

} // namespace

class TonesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void idleWithoutAnySweep();
    void sweepOfLimit750();
    void sweepsBackToBackPlayInOrder();
    void toneEdges_data();
    void toneEdges();
    void nothingToPlayOpensNothing();
    void unusableDeviceIsSilent_data();
    void unusableDeviceIsSilent();
    void destructionAbandonsQueuedSweeps();
};

void TonesTest::idleWithoutAnySweep() {
    // No sweep: no thread, no ALSA call; waiting and destroying return at once.
    AlsaToneOutput output;
    output.waitUntilIdle();
    // Nor is the sound library loaded before a sweep needs it.
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (maps.open(QIODevice::ReadOnly))
        QVERIFY(!maps.readAll().contains("libasound"));
}

void TonesTest::sweepOfLimit750() {
    const QVector<int> plan = beepPlan(750);
    QCOMPARE(plan, (QVector<int>{0, 100, 200, 300, 400, 500, 600, 700}));
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString config = writeCaptureConfig(dir.path());
    QVERIFY(!config.isEmpty());

    const ChildRun run = runChild(
        {QStringLiteral("play"), QString::number(kToneMilliseconds), sweepArgument(plan)}, config);
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.out, QByteArray("idle\n"));

    const QString raw = dir.filePath(QStringLiteral("cap.raw"));
    QCOMPARE(captureFiles(raw).size(), 1); // the device is opened once per sweep
    const QVector<qint16> samples = readCapture(raw);
    QCOMPARE(samples.size(), qsizetype(8 * 2400));
    QVERIFY(isSilent(std::span(samples).first(2400)));
    checkTones(samples, plan, kToneSamples);
}

void TonesTest::sweepsBackToBackPlayInOrder() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString config = writeCaptureConfig(dir.path());
    QVERIFY(!config.isEmpty());

    const QVector<QVector<int>> sweeps{{500}, {1000, 1000}, {200, 0, 300}};
    QStringList arguments{QStringLiteral("play"), QString::number(kToneMilliseconds)};
    for (const QVector<int>& sweep : sweeps)
        arguments << sweepArgument(sweep);
    const ChildRun run = runChild(arguments, config);
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.out, QByteArray("idle\n"));

    // One capture file per sweep, in the order asked, none mixed.
    const QStringList files = captureFiles(dir.filePath(QStringLiteral("cap.raw")));
    QCOMPARE(files.size(), sweeps.size());
    QVector<int> all;
    for (qsizetype i = 0; i < sweeps.size(); ++i) {
        checkTones(readS16(files[i]), sweeps[i], kToneSamples);
        all += sweeps[i];
    }
    checkTones(readCapture(dir.filePath(QStringLiteral("cap.raw"))), all, kToneSamples);
}

void TonesTest::toneEdges_data() {
    QTest::addColumn<QVector<int>>("sweep");
    QTest::addColumn<int>("toneMs");
    QTest::addColumn<int>("toneSamples");

    QTest::newRow("36 Hz is silence") << QVector<int>{36} << 50 << 2400;
    QTest::newRow("37 Hz sounds") << QVector<int>{37} << 50 << 2400;
    QTest::newRow("negative is silence") << QVector<int>{-100, 440} << 50 << 2400;
    QTest::newRow("high tones") << QVector<int>{4000, 12000} << 50 << 2400;
    QTest::newRow("from the Nyquist frequency up, silence")
        << QVector<int>{24000, 30000, 2000000000} << 50 << 2400;
    QTest::newRow("20 ms") << QVector<int>{440, 0, 880} << 20 << 960;
    QTest::newRow("1 ms") << QVector<int>{0} << 1 << 48;
    QTest::newRow("long tone") << QVector<int>{1000} << 1000 << 48000;
}

void TonesTest::toneEdges() {
    QFETCH(QVector<int>, sweep);
    QFETCH(int, toneMs);
    QFETCH(int, toneSamples);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString config = writeCaptureConfig(dir.path());
    QVERIFY(!config.isEmpty());

    const ChildRun run =
        runChild({QStringLiteral("play"), QString::number(toneMs), sweepArgument(sweep)}, config);
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QByteArray());
    const QString raw = dir.filePath(QStringLiteral("cap.raw"));
    QCOMPARE(captureFiles(raw).size(), 1);
    const QVector<qint16> samples = readCapture(raw);
    if (toneSamples < 200) { // too short for a frequency: only the count
        QCOMPARE(samples.size(), qsizetype(sweep.size()) * toneSamples);
        QVERIFY(isSilent(samples));
        return;
    }
    checkTones(samples, sweep, toneSamples);
}

void TonesTest::nothingToPlayOpensNothing() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString config = writeCaptureConfig(dir.path());
    QVERIFY(!config.isEmpty());

    // An empty sweep and tones of no length open no device.
    ChildRun run =
        runChild({QStringLiteral("play"), QStringLiteral("50"), QStringLiteral("-")}, config);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QByteArray());
    run =
        runChild({QStringLiteral("play"), QStringLiteral("0"), QStringLiteral("440,880")}, config);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(captureFiles(dir.filePath(QStringLiteral("cap.raw"))), QStringList());
}

void TonesTest::unusableDeviceIsSilent_data() {
    QTest::addColumn<QByteArray>("config");
    QTest::addColumn<bool>("configFileExists");
    QTest::newRow("no such card") << QByteArray("pcm.!default { type hw card 99 }\n") << true;
    QTest::newRow("unknown plugin")
        << QByteArray("pcm.!default { type velmorici_no_such_plugin }\n") << true;
    QTest::newRow("broken configuration") << QByteArray("pcm.!default { type \n") << true;
    QTest::newRow("missing configuration file") << QByteArray() << false;
    QTest::newRow("unwritable capture file")
        << QByteArray("pcm.!default { type file slave.pcm { type null } file "
                      "\"/nonexistent/dir/cap.raw\" format "
                      "\"raw\" }\n")
        << true;
}

void TonesTest::unusableDeviceIsSilent() {
    QFETCH(QByteArray, config);
    QFETCH(bool, configFileExists);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = configFileExists
                             ? writeConfig(dir, config)
                             : alsaConfigPath(dir.filePath(QStringLiteral("missing.conf")));
    QVERIFY(!path.isEmpty());

    // playSweep returns, waitUntilIdle returns, nothing is printed.
    const ChildRun run = runChild({QStringLiteral("play"), QString::number(kToneMilliseconds),
                                   sweepArgument(beepPlan(300)), sweepArgument({440})},
                                  path);
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.out, QByteArray("idle\n"));
}

void TonesTest::destructionAbandonsQueuedSweeps() {
    // The null device consumes at once: the worker would compute hours of
    // tones. Asking returns at once; destroying the output stops the worker.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = writeConfig(dir, "pcm.!default { type null }\n");
    QVERIFY(!path.isEmpty());

    const ChildRun run = runChild({QStringLiteral("abandon")}, path);
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QByteArray());
    const QList<QByteArray> lines = run.out.trimmed().split('\n');
    QCOMPARE(lines.size(), 2);
    QVERIFY2(lines[0].startsWith("asked-ms ") && lines[1].startsWith("destroyed-ms "),
             run.out.constData());
    // Generous bounds: a blocking playSweep would take hours, and a worker
    // that ignores the abandonment is given up only after ~0.9 s.
    QVERIFY2(lines[0].mid(9).toInt() < 500, run.out.constData());
    QVERIFY2(lines[1].mid(13).toInt() < 500, run.out.constData());
}

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "--child") == 0)
        return childMain(argc - 2, argv + 2);
    QCoreApplication app(argc, argv);
    TonesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_tones.moc"
