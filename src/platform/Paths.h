#pragma once
#include <QString>

// Where the program keeps its files. Each folder has an environment override so that
// tests and installations can place it elsewhere.
namespace Paths {

// Folder of the program file (ZOVEK_PROGRAM_DIR overrides). Settings text files, LOGO.JPG,
// the work folders and Data/ZOVEK.FDB live here.
QString programDir();
// Stand-in for the Windows folder: ZOVEK_WINDOWS_DIR, else ~/.config/zovek.
// Administrator INI files, the registry file, ZOVEK.TXT and ZOVEK.ini live here.
QString windowsDir();

// A file or folder below the program folder.
QString inProgramDir(const QString& relative);
// A file below the Windows folder.
QString inWindowsDir(const QString& relative);

// Work folders beside the program, created on demand by ensureDir().
QString dataDir();       // Data
QString stampDir();      // Injang
QString excelDir();      // ZkExcel
QString imagePrintDir(); // ImgPrt
QString templateDir();   // ECLFold
QString journalDir();    // BseFold
QString fileDir();       // FileFold
QString scriptDir();     // Triggers

// The database file beside the program: Data/ZOVEK.FDB.
QString databaseFile();
// The fixed database path the client mode points at (ZOVEK_FIXED_DB, default databaseFile()).
QString fixedDatabasePath();
// The daily backup folder (ZOVEK_BACKUP_DIR, default <program>/ZOVEKBAK).
QString backupDir();

// Creates the folder when missing; true when it exists afterwards.
bool ensureDir(const QString& path);
// Leaves a file (settings with secrets, database copies) readable and writable by its owner only.
bool makeOwnerOnly(const QString& path);

// Reduces a name that came from outside (a stored file name, a typed name) to a single
// path component: no folders, no "..", no control characters. Empty when nothing is left.
QString safeFileName(const QString& name);

} // namespace Paths
