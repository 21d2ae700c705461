#include "platform/Sound.h"

#include <QApplication>
#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

namespace Sound {

namespace {
// WAV alarms through Qt Multimedia; a file that is missing or cannot be played gives a beep.
class EffectSound : public Impl {
public:
    bool play(const QString& wavPath) override { return start(wavPath, 1); }
    bool loop(const QString& wavPath) override { return start(wavPath, QSoundEffect::Infinite); }
    void stop() override {
        m_looping = false;
        if (m_effect)
            m_effect->stop();
    }
    bool isPlaying() const override { return m_looping || (m_effect && m_effect->isPlaying()); }
    void beep() override { QApplication::beep(); }

private:
    bool start(const QString& wavPath, int loops) {
        stop();
        if (wavPath.isEmpty() || !QFileInfo(wavPath).isFile()) {
            QApplication::beep();
            return false;
        }
        if (!m_effect)
            m_effect = std::make_unique<QSoundEffect>();
        const QUrl url = QUrl::fromLocalFile(QFileInfo(wavPath).absoluteFilePath());
        if (m_effect->source() != url)
            m_effect->setSource(url);
        m_effect->setLoopCount(loops);
        m_effect->play(); // starts as soon as the file is loaded
        m_looping = loops == QSoundEffect::Infinite;
        return m_effect->status() != QSoundEffect::Error;
    }

    std::unique_ptr<QSoundEffect> m_effect;
    bool m_looping = false;
};

std::unique_ptr<Impl>& current() {
    static std::unique_ptr<Impl> instance;
    return instance;
}
} // namespace

void install(std::unique_ptr<Impl> i) { current() = std::move(i); }
Impl& impl() {
    if (!current())
        current() = std::make_unique<EffectSound>();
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
