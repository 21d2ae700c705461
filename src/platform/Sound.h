#pragma once
#include <QList>
#include <QString>
#include <memory>

// Alarm sounds: a WAV played once or looped until stopped (while a reminder box is open),
// and the beep. Tests install RecordingSound.
namespace Sound {

class Impl {
public:
    virtual ~Impl() = default;
    virtual bool play(const QString& wavPath) = 0;
    virtual bool loop(const QString& wavPath) = 0;
    virtual void stop() = 0;
    virtual bool isPlaying() const = 0;
    virtual void beep() = 0;
};

void install(std::unique_ptr<Impl> impl);
Impl& impl();

bool play(const QString& wavPath);
bool loop(const QString& wavPath);
void stop();
bool isPlaying();
void beep();

class RecordingSound : public Impl {
public:
    struct Call {
        QString kind; // "play", "loop", "stop", "beep"
        QString path;
    };
    QList<Call> calls;
    bool playing = false;
    bool play(const QString& wavPath) override;
    bool loop(const QString& wavPath) override;
    void stop() override;
    bool isPlaying() const override { return playing; }
    void beep() override;
};

} // namespace Sound
