#pragma once

#include "core/app/applicationcontext.h"
#include "core/config/configuracao.h"
#include "core/errors/termination.h"
#include "platform/db/connection.h"
#include "platform/ui/dialogs.h"
#include "recordingdialogs.h"
#include "testsupport.h"

#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <optional>

// An installation in a temporary folder (MIRU.INI, the exercise's database, 2026 unless a fixture says otherwise,
// in the data folder, auxiliary-tables folder, output folder) over a fresh test database, and the program's data
// modules on it with the session's database number 1: what the generators of every layout run on.
class InstalacaoGerador : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    // The client record and the entities; a test may load others instead.
    virtual void carregaSessao();
    // The demo installation's database itself (scripts/lib/demo.sh), of the exercise that many years earlier.
    void usaDemonstracaoInstalada(int anosAntes = 0);
    // The exercise of MIRU.INI and of the database's folder.
    virtual int exercicio() const { return 2026; }

    // Rows of the test (the fixture schema is already there): entities 1 (managing unit 1001) and 2 (1002) and
    // the client record of exercise 2026, in databases 1 and 2.
    void carrega(const QString &sql) { database.load(sql); }
    QString saida() const { return m_saida; }
    // The auxiliary-tables folder (path code "TD").
    QString tabdef() const { return m_dados + QStringLiteral("TABDEF/"); }
    // The general parameters document (XML store) with rows of database number, entity and bank-account form
    // ("C": the full account number).
    struct Parametro
    {
        int db;
        int empresa;
        QString usaContaC;
    };
    void gravaParametros(std::initializer_list<Parametro> linhas);
    // The customer of the client record (12.345.678/0001-95) gets composed commitment numbers from the next run on.
    void usaEmpenhoComposto();
    // The file as text (decoded from UTF-8, which is lossless for the files written here); a missing one fails the
    // test (existe() asks whether there is one).
    QString arquivo(const QString &nome) const;
    // The texts of every element of that name in the file, in order.
    QStringList elementos(const QString &nome, const QString &elemento) const;
    bool existe(const QString &nome) const;
    // The read-only transactions open on the other user attachments (the program's connections) as
    // "attachment:transaction", seen by an attachment of its own.
    QStringList leiturasAbertas() const;
    // The number the database gives its next transaction (read in a transaction of its own).
    qint64 proximaTransacao() const;

    testsupport::TestDatabase database;
    QTemporaryDir instalacao;
    std::optional<core::ScopedHostEnvironment> host;
    testsupport::RecordingDialogs dialogs;
    std::optional<platform::ui::ScopedDialogs> dialogsInstalados;
    QStringList encerramentos;
    std::optional<core::ScopedTerminationHook> encerramento;
    std::unique_ptr<core::ApplicationContext> contexto;

private:
    QString m_dados;
    QString m_saida;
};

// Expected file text: lines joined with CR LF after each, as the court files end every line.
QString linhas(std::initializer_list<const char *> texto);
