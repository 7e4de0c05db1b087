#pragma once

#include "exercisedatabase.h"

#include "core/app/applicationcontext.h"
#include "platform/report/document.h"
#include "platform/report/report.h"

#include <gtest/gtest.h>

// Two entities of the session's database 1 (the prefecture, whose registry heads its reports, and a fund headed by
// the client record) with look-alike rows of database 2 before them; the exercise of the year given.
class BalancetesFixture : public ::testing::Test
{
protected:
    explicit BalancetesFixture(int ano = 2024, const QString &linhas = {});

    // The text of every page of the report as pdftotext lays it out.
    static QString textoPdf(const platform::report::Report &relatorio);
    // The texts a component printed on every page, in order.
    static QStringList textos(const platform::report::Document &documento, const QString &componente);

    ExerciseInstallation installation;
    core::ApplicationContext context;
};
