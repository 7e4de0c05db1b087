#pragma once

#include "core/config/configuracao.h"
#include "platform/db/connection.h"
#include "platform/ui/dialogs.h"

#include <QString>

// The account a benchmark's server installation logs in with.
struct ContaBench
{
    QString usuario;
    QString senha;
};

// An installation of exercise 2026 in a folder for a benchmark: MIRU.INI naming its data folder, the host
// environment and recording dialogs installed while it lives, and the exercise database, created empty. With a
// server ("host/port"), the program and the database reach it through that server with the account given.
class InstalacaoBench
{
public:
    // root ends with a separator.
    explicit InstalacaoBench(const QString &root, const QString &servidor = {}, const ContaBench &conta = {});

    const QString dados;
    platform::db::ConnectionParams base;
    platform::ui::RecordingDialogs dialogs;

private:
    core::ScopedHostEnvironment m_host;
    platform::ui::ScopedDialogs m_dialogs;
};
