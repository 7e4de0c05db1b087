#pragma once

#include "exercisedatabase.h"
#include "firebirdserver.h"
#include "testsupport.h"

#include <QByteArray>
#include <QTemporaryDir>

#include <optional>

// A server of the test's own, started before the installation that names it; none where the server is not
// installed or the suite runs over a server of its own.
struct ServidorProprio
{
    ServidorProprio()
    {
        if (testsupport::FirebirdServer::available() && testsupport::testServerAddress().isEmpty())
            servidor.emplace(testsupport::FirebirdServer::start(pasta.filePath(QStringLiteral("server"))));
    }
    QByteArray ini() const { return servidor ? serverIni(servidor->address()) : QByteArray(); }

    QTemporaryDir pasta;
    std::optional<testsupport::FirebirdServer> servidor;
};
