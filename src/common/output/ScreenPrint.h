#pragma once
#include "common/output/ListOutput.h"
#include "platform/Report.h"

#include <QImage>
#include <QString>

class QWidget;

// Printing a screen as its own picture, and saving a picture of the desktop: the two buttons
// ("인쇄", "이미지") of the graph and statistics screens.

// How the screen print asks before it starts.
enum class ScreenPrintConfirm {
    Ask,        // "정말로 화면인쇄를 하시겠습니까?"
    Silent,     // prints at once
    BeepAndAsk, // a beep, then "화면인쇄를 계속 진행하시겠습니까?"
};

// Prints the form's image on one page, turned to the form's proportions and scaled to fill the
// page without cutting anything off. False when the user said No, cancelled the printer set-up,
// or printing failed (then after a box).
bool PrintFormImage(QWidget* form, ScreenPrintConfirm confirm = ScreenPrintConfirm::Ask,
                    ListOutputMode mode = ListOutputMode::Print, const QString& pdfPath = {});

// The one-page report of a screen picture.
Report::Layout FormImageLayout(const QImage& image, const QString& title);

// How the picture save dialog is prepared.
enum class ScreenImageNaming {
    Standard, // empty name in the picture folder, created when missing
    Plain,    // the picture folder as it stands
    Proposed, // the given name proposed in the picture folder, created when missing
};

// The size of the desktop picture.
inline constexpr int kScreenImageWidth = 1280;
inline constexpr int kScreenImageHeight = 1024;

// The desktop's top-left 1280 x 1024 pixels, taken before any dialog opens. Where the window
// system gives no desktop pixels, the program's own window stands at its place on a black ground.
QImage DesktopImage(QWidget* form);

// Takes the desktop picture and saves it where the user chooses. The format follows the chosen
// name's extension (.jpg, .jpeg, .png), a bitmap otherwise; a name without one gets ".bmp".
// False when cancelled, or after a box when the file could not be written.
bool SaveScreenImage(QWidget* form, ScreenImageNaming naming = ScreenImageNaming::Standard,
                     const QString& proposedName = {}, QString* written = nullptr);
