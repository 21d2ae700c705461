#pragma once
#include <QDialog>

// The about box: the program's name and version, the maker's notice and addresses.
class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);
};
