#pragma once

#include "exercisedatabase.h"

#include "core/app/applicationcontext.h"
#include "platform/report/layout.h"

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

// The form key the tests store their layouts under (report "RELATORIO").
extern const QString formKey;

// A layout whose title label ppTitulo says `title`, with a page footer 6 mm high.
platform::report::Layout layoutWithTitle(const QString &title);

// An exercise database with a client record and script number 9123, the program's objects created over it.
class StoredLayoutsFixture : public ::testing::Test
{
protected:
    StoredLayoutsFixture();

    // A row written as another installation would, straight into the table.
    void storeRow(int codigo, const QString &nome, const QByteArray &layout,
        const QString &padrao = QStringLiteral("N"), const QString &form = formKey, bool protegido = false);

    ExerciseInstallation installation;
    core::ApplicationContext context;
};
