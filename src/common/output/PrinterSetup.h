#pragma once
// "셋업": the print set-up dialog on the screen's own printer, made at its first use and kept
// for the screen's later prints.
#include "platform/Dialogs.h"

#include <QPrinter>
#include <memory>

inline bool PrinterSetup(std::unique_ptr<QPrinter>& printer) {
    if (!printer)
        printer = std::make_unique<QPrinter>();
    return Dialogs::printSetup(printer.get());
}
