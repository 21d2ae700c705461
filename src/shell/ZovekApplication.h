#pragma once
#include <QApplication>
#include <exception>

// The application object with the program-wide error box: an error that escapes a handler or a
// timer is shown with its message (caption "알림") and the program goes on.
class ZovekApplication : public QApplication {
    Q_OBJECT
public:
    ZovekApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

    // Shows the box of an error that reached the top (also used where no application object of
    // this class exists, e.g. in tests).
    static void showUncaught(std::exception_ptr error);
};
