#pragma once
#include "core/DM.h"
#include "platform/Dialogs.h"
#include "platform/Excel.h"
#include "platform/Shell.h"

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

// Every test gets its own program folder and Windows folder (the environment overrides point
// at them), scripted dialogs and a recording shell, and a fresh database: a copy of a pristine
// database with the whole schema, made once and cached under ZOVEK_TEST_CACHE.
class ZovekFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The scripted dialogs and the recording shell installed for this test.
    Dialogs::ScriptedDialogs& dialogs() { return *m_dialogs; }
    Shell::RecordingShell& shell() { return *m_shell; }

    QString programDir() const { return m_programDir.path(); }
    QString windowsDir() const { return m_windowsDir.path(); }

    // Set to false before SetUp to start with no database file (first-start tests).
    bool m_withDatabase = true;
    // Set to false before SetUp to leave creating DM to the test.
    bool m_createDM = true;

    // Runs a statement and fails the test when it fails.
    void exec(const QString& sql, const QVariantList& binds = {});
    // First column of the first row of a select, or an invalid QVariant when no row.
    QVariant scalar(const QString& sql, const QVariantList& binds = {});
    // Number of rows a select returns.
    int rowCount(const QString& sql, const QVariantList& binds = {});
    // Reads the newest workbook of ZkExcel/ (their names end in the time they were written);
    // the number of workbooks there, 0 when none could be read.
    int readNewestWorkbook(Excel::SheetData* sheet) const;

    std::unique_ptr<TDM> m_dm;

private:
    QTemporaryDir m_programDir;
    QTemporaryDir m_windowsDir;
    Dialogs::ScriptedDialogs* m_dialogs = nullptr;
    Shell::RecordingShell* m_shell = nullptr;
};

namespace TestSupport {
// Path of the cached pristine database (created on first use, shared by parallel tests).
QString pristineDatabase();
// Drives the event loop for a while (lets queued signals and timers run).
void processEvents(int ms = 0);
// Drives the event loop until `done` holds: queued signals, timers and the work done beside the
// window come meanwhile. False when it still does not after the ceiling, which is far above any
// normal run so that a hang fails the test instead of stopping the suite; it is no timing check.
bool eventsUntil(const std::function<bool()>& done, int ceilingMs = 120000);
// Drives the event loop until it has nothing left to do: every posted event, due timer and what
// they post in turn has run (a screen that closes itself or a box that follows has done so).
// False when the loop still had work after the ceiling (a timer that never rests).
bool settle(int ceilingMs = 120000);
// Drives the event loop until the data module's connection holds no transaction: what a handler
// read ends once the program is idle again. False when one is still open after the ceiling.
bool untilNoTransaction(int ceilingMs = 120000);
}

// The same folders, dialogs and shell, but no database file and no data module (settings,
// dialogs and first-start tests).
class NoDatabaseFixture : public ZovekFixture {
protected:
    void SetUp() override {
        m_withDatabase = false;
        m_createDM = false;
        ZovekFixture::SetUp();
    }
};
