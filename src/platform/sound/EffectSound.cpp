#include "platform/Sound.h"

#include <QApplication>
#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

#include <memory>

namespace {

// WAV alarms through Qt Multimedia; a file that is missing or cannot be played gives a beep.
class EffectSound : public Sound::Impl {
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

} // namespace

// The module's one entry: a new player, owned by the caller.
extern "C" Q_DECL_EXPORT Sound::Impl* zovekEffectSound() {
    return new EffectSound;
}
