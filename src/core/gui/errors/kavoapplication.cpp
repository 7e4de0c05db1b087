/*
 * Sets the program icon and wraps event delivery, so that a throwing handler ends in
 * handleUncaughtException and its event counts as not handled.
 */
#include "kavoapplication.h"

#include "core/errors/appexception.h"
#include "core/gui/helpers/iconeprograma.h"

#include <exception>

namespace core {

KavoApplication::KavoApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
    setWindowIcon(iconePrograma());
}

bool KavoApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        handleUncaughtException(std::current_exception());
        return false;
    }
}

} // namespace core
