#pragma once
#include <QIcon>

// The program's own icon: a white "Z" on the screens' title blue, made at a size the first time it
// is asked for (a window whose icon is never shown makes nothing).
QIcon programIcon();
// The icon's picture at `side` pixels as the icon's letter is drawn with the font (the pictures the
// icon holds are these; tests compare them).
QPixmap drawnProgramIcon(int side);
