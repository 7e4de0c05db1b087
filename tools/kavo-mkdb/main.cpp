// kavo-mkdb <database path> <folder-or-file>...: creates an embedded database (WIN1252, dialect 3) and runs
// the .sql files of each folder in name order.

#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/script.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments().mid(1);
    if (arguments.size() < 2) {
        std::fprintf(stderr, "usage: kavo-mkdb <database path> <folder-or-file>...\n");
        return 2;
    }
    platform::db::ConnectionParams params;
    params.database = arguments.first();
    params.user = QStringLiteral("SYSDBA"); // embedded: the account owns the new database, no password needed
    bool created = false;
    try {
        const QStringList scripts = platform::db::scriptFiles(arguments.mid(1));
        platform::db::Connection::createDatabase(params, 8192);
        created = true;
        platform::db::Connection connection(params);
        platform::db::runScriptFiles(connection, scripts);
        connection.close(platform::db::Connection::PendingWork::Commit);
    } catch (const platform::db::Error &error) {
        std::fprintf(stderr, "kavo-mkdb: %s\n", qPrintable(error.message()));
        // A half-built database would be taken for a good one by the next run. The engine drops it: a path on
        // a server names no file here.
        if (created) {
            try {
                platform::db::Connection connection(params);
                connection.dropDatabase();
            } catch (const platform::db::Error &dropError) {
                std::fprintf(stderr, "kavo-mkdb: the half-built database %s could not be dropped: %s\n",
                    qPrintable(params.database), qPrintable(dropError.message()));
            }
        }
        return 1;
    }
    return 0;
}
