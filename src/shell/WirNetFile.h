#pragma once
#include <QString>

// The network settings of this PC, WIRNET.TXT beside the program: the database path, the network
// code, the department or company and the server's shared folder, one a line. A missing file or
// line reads as empty.
struct WirNetFile {
    static constexpr const char* FileName = "WIRNET.TXT";

    QString databasePath;
    QString netCode;
    QString company;
    QString sharedFolder;

    static WirNetFile read();
    // Writes the four lines whole; false when the file cannot be written.
    bool write() const;

    // The shared folder (line 4), where the document stores start their add-file dialogs; empty
    // when it is not set or does not exist.
    static QString NetFolder();
};
