#pragma once
// A fixture whose data module can be moved to a copy of the pristine database on the test server
// (ZOVEK_TEST_SERVER...), for the backup and restore tests that run gbak there. A gbak a test
// found still running (m_gbak) is killed on the way out, and the copy removed.
#include "core/DM.h"
#include "platform/Shell.h"
#include "support/Processes.h"
#include "support/ServerDatabase.h"
#include "support/ZovekFixture.h"

#include <QFile>
#include <csignal>
#include <memory>

class ServerCopyFixture : public ZovekFixture {
protected:
    void TearDown() override {
        if (m_gbak > 0 && TestSupport::processAlive(m_gbak))
            ::kill(pid_t(m_gbak), SIGKILL);
        m_dm.reset();
        if (!m_serverFile.isEmpty())
            QFile::remove(m_serverFile);
        ZovekFixture::TearDown();
    }

    // Points a new data module at zovek-<name>-<pid>.fdb on the server; false without a server.
    bool onServer(const QString& name) {
        if (!ServerDatabase::available())
            return false;
        m_dm.reset();
        m_serverFile = ServerDatabase::pointAtPristineCopy(name);
        EXPECT_FALSE(m_serverFile.isEmpty());
        Shell::install(std::make_unique<Shell::DesktopShell>());
        m_dm = std::make_unique<TDM>();
        return true;
    }

    QString m_serverFile;
    qint64 m_gbak = 0;
};
