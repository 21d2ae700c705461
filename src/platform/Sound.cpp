#include "platform/Sound.h"

#include <QApplication>
#include <QLibrary>
#include <QStringList>

namespace Sound {

namespace {

// Without the sound module every sound is the beep.
class BeepOnly : public Impl {
public:
    bool play(const QString&) override { return beepFalse(); }
    bool loop(const QString&) override { return beepFalse(); }
    void stop() override {}
    bool isPlaying() const override { return false; }
    void beep() override { QApplication::beep(); }

private:
    static bool beepFalse() {
        QApplication::beep();
        return false;
    }
};

// WAV alarms play through Qt Multimedia in a module of their own, loaded with the first sound: the
// libraries it brings (the sound server's client and its codecs) are no part of every start. The
// module beside the program is taken, else the one the build made.
std::unique_ptr<Impl> loadEffectSound() {
    const QStringList paths{QCoreApplication::applicationDirPath() + QStringLiteral("/libzovek_sound.so"),
                            QStringLiteral(ZOVEK_SOUND_MODULE)};
    for (const QString& path : paths) {
        QLibrary module(path);
        using Make = Impl* (*)();
        if (const auto make = reinterpret_cast<Make>(module.resolve("zovekEffectSound")))
            return std::unique_ptr<Impl>(make());
    }
    qWarning("the sound module did not load: alarms beep");
    return std::make_unique<BeepOnly>();
}

std::unique_ptr<Impl>& current() {
    static std::unique_ptr<Impl> instance;
    return instance;
}
} // namespace

void install(std::unique_ptr<Impl> i) { current() = std::move(i); }
Impl& impl() {
    if (!current())
        current() = loadEffectSound();
    return *current();
}

bool play(const QString& p) { return impl().play(p); }
bool loop(const QString& p) { return impl().loop(p); }
// Nothing plays before the first sound: stopping, asking and the beep need no module.
void stop() {
    if (current())
        current()->stop();
}
bool isPlaying() { return current() && current()->isPlaying(); }
void beep() {
    if (current())
        current()->beep();
    else
        QApplication::beep();
}

bool RecordingSound::play(const QString& p) { calls << Call{QStringLiteral("play"), p}; return true; }
bool RecordingSound::loop(const QString& p) { calls << Call{QStringLiteral("loop"), p}; playing = true; return true; }
void RecordingSound::stop() { calls << Call{QStringLiteral("stop"), {}}; playing = false; }
void RecordingSound::beep() { calls << Call{QStringLiteral("beep"), {}}; }

} // namespace Sound
