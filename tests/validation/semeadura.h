#pragma once

#include "fixture.h"

#include "core/intercept/tclientdataset.h"
#include "platform/ui/dialogs.h"

#include <gtest/gtest.h>

// A fresh database for a seeding test, its messages recorded. New rows of the scratch dataset take the session's
// database number, that of the object under test.
class SeedingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Intercept::Tclientdataset::TClientDataSet::sessionDatabaseNumber = [] { return 1; };
    }
    void TearDown() override
    {
        Intercept::Tclientdataset::TClientDataSet::sessionDatabaseNumber = [] { return -1; };
    }

    QString valor(const QString &sql) const { return base.consulta(sql); }
    int conta(const QString &sql) const { return valor(sql).toInt(); }
    int linhas(const char *tabela, int db = 1) const
    {
        return conta(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE DB = %2").arg(QLatin1String(tabela)).arg(db));
    }

    ValidationDatabase base;
    platform::ui::RecordingDialogs dialogs;
    platform::ui::ScopedDialogs scope { dialogs };
};
