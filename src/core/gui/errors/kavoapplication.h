#pragma once

#include <QApplication>

namespace core {

// The application object: an exception thrown out of an event handler or slot reaches the exception handler
// instead of ending the program.
class KavoApplication : public QApplication
{
public:
    KavoApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};

} // namespace core
