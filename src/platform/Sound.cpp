#include "platform/Sound.h"

#include <QApplication>

namespace Sound {

namespace {
// Until the multimedia player is in place, sounds are only beeps.
class BeepOnly : public Impl {
public:
    bool play(const QString&) override { QApplication::beep(); return true; }
    bool loop(const QString&) override { m_playing = true; QApplication::beep(); return true; }
    void stop() override { m_playing = false; }
    bool isPlaying() const override { return m_playing; }
    void beep() override { QApplication::beep(); }
private:
    bool m_playing = false;
};

std::unique_ptr<Impl>& current() {
    static std::unique_ptr<Impl> instance;
    return instance;
}
} // namespace

void install(std::unique_ptr<Impl> i) { current() = std::move(i); }
Impl& impl() {
    if (!current())
        current() = std::make_unique<BeepOnly>();
    return *current();
}

bool play(const QString& p) { return impl().play(p); }
bool loop(const QString& p) { return impl().loop(p); }
void stop() { impl().stop(); }
bool isPlaying() { return impl().isPlaying(); }
void beep() { impl().beep(); }

bool RecordingSound::play(const QString& p) { calls << Call{QStringLiteral("play"), p}; return true; }
bool RecordingSound::loop(const QString& p) { calls << Call{QStringLiteral("loop"), p}; playing = true; return true; }
void RecordingSound::stop() { calls << Call{QStringLiteral("stop"), {}}; playing = false; }
void RecordingSound::beep() { calls << Call{QStringLiteral("beep"), {}}; }

} // namespace Sound
