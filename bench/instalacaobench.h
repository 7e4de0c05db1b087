#pragma once

#include "core/config/configuracao.h"
#include "platform/db/connection.h"
#include "platform/ui/dialogs.h"

#include <QString>

// An installation of exercise 2026 in a folder for a benchmark: MIRU.INI naming its data folder, the host
// environment and recording dialogs installed while it lives, and the exercise database, created empty.
class InstalacaoBench
{
public:
    // root ends with a separator.
    explicit InstalacaoBench(const QString &root);

    const QString dados;
    platform::db::ConnectionParams base;
    platform::ui::RecordingDialogs dialogs;

private:
    core::ScopedHostEnvironment m_host;
    platform::ui::ScopedDialogs m_dialogs;
};
