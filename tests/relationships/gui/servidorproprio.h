#pragma once

#include "exercisedatabase.h"
#include "ownserver.h"

#include <QByteArray>

// A server of the test's own, started before the installation that names it (see testsupport::OwnServer).
struct ServidorProprio
{
    QByteArray ini() const { return servidor ? serverIni(servidor->address()) : QByteArray(); }

    testsupport::OwnServer servidor;
};
