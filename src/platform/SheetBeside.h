#pragma once
// A long list's workbook written on a thread of its own while the window's thread reads the rows:
// the cells are handed over in batches and the library's work (each cell's XML, the package, its
// read-back) runs beside the window, which keeps painting.
#include "platform/Excel.h"

#include <functional>
#include <memory>

namespace Excel {

class SheetStreamBeside : public CellSink {
public:
    // `head` as SheetStream takes it; a copy goes to the writing thread. Styles `head` gains while
    // the rows come go with the cells that use them. Should the writer fall behind, the caller's
    // thread runs `whileWaiting` every few milliseconds until it has room again (the window paints).
    SheetStreamBeside(const QString& path, const Sheet& head, std::function<void()> whileWaiting = {});
    // A stream neither finished nor given up is given up.
    ~SheetStreamBeside() override;
    SheetStreamBeside(const SheetStreamBeside&) = delete;
    SheetStreamBeside& operator=(const SheetStreamBeside&) = delete;

    void setText(int row, int col, const QString& text, StyleId style) override;
    void set(int row, int col, QVariant value, StyleId style) override;
    // False once the writing failed or was given up: no more rows need be read.
    bool ok() const override;

    // No more cells: the workbook is written out and read back beside the caller, its widths,
    // pictures and page set-up taken from `head` as it is now. Returns at once.
    void finish(const Sheet& head);
    // Waits at most `ms` for the writing to end; true once it has.
    bool wait(int ms);
    // Gives the workbook up: what was handed over is dropped and no file is left (the package's
    // close, once begun, ends first). Returns at once; wait() says when it is over.
    void abandon();
    // Once wait() said so: true when the workbook was written whole, else the cause in Korean in
    // *error and the library's words kept for this thread (takeWriteWords).
    bool result(QString* error);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace Excel
