#pragma once

#include "exercisedatabase.h"

#include "core/app/applicationcontext.h"
#include "platform/report/document.h"
#include "reports/infra/modelo.h"

#include <QStringList>

// Two entities of the session's database 1 (the first headed by its own registry, the second by the client
// record) and a look-alike entity of database 2 before them.
class Entidades285
{
public:
    // moreIni completes MIRU.INI (e.g. the server and the account of a test server).
    explicit Entidades285(const QString &linhas, int ano = 2026, const QByteArray &moreIni = {});

    // The period of the year with the standard parameters: place-and-date line and the right signature region.
    static void parametrosPadrao(
        reports::infra::ParametrosModelo &p, int codEmp, const QString &ano = QStringLiteral("2024"));
    // Every text of the pages, as "component=text" lines.
    static QStringList textos(const platform::report::Document &documento);
    // The texts of one component over every page.
    static QStringList textosDe(const platform::report::Document &documento, const QString &componente);

    ExerciseInstallation installation;
    core::ApplicationContext context;
};
