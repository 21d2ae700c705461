#pragma once
// A gfix of the test's own: a shell script in a folder of its own, which the program finds
// before the engine's while the folder is first on PATH (or alone on it, for no gfix at all).
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

namespace TestSupport {

class StandInGfix {
public:
    // `script`: the lines after "#!/bin/sh"; none leaves the folder empty.
    explicit StandInGfix(const QByteArray& script = {}) {
        if (!script.isEmpty())
            write(script);
    }
    ~StandInGfix() {
        if (m_onPath)
            qputenv("PATH", m_path);
    }
    StandInGfix(const StandInGfix&) = delete;
    StandInGfix& operator=(const StandInGfix&) = delete;

    // The folder first on PATH, or alone on it, until this object ends (or restorePath()).
    void putOnPath(bool alone = false) {
        if (!m_onPath)
            m_path = qgetenv("PATH");
        m_onPath = true;
        qputenv("PATH", alone ? QFile::encodeName(folder()) : QFile::encodeName(folder()) + ':' + m_path);
    }
    void restorePath() {
        if (m_onPath)
            qputenv("PATH", m_path);
        m_onPath = false;
    }
    // Writes the script, for one that names a file in folder().
    bool write(const QByteArray& script) {
        QFile gfix(m_bin.filePath(QStringLiteral("gfix")));
        if (!gfix.open(QIODevice::WriteOnly) || gfix.write("#!/bin/sh\n" + script) < 0)
            return false;
        gfix.close();
        return gfix.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    QString folder() const { return m_bin.path(); }
    QString filePath(const QString& name) const { return m_bin.filePath(name); }

private:
    QTemporaryDir m_bin;
    QByteArray m_path;
    bool m_onPath = false;
};

} // namespace TestSupport
