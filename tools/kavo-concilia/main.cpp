// kavo-concilia <database path> <exercise> <court chart file>: generates the bank conciliation and the
// regularizations of every month of the exercise's database, as the accounting department does on the conciliation
// screen: for each entity the opening and the months 01 to 12 in order, then each month's regularizations. The
// opening's items carried from the previous exercise come from the cash movements that exercise left open. The
// session is database number 1's and the master user's; the court chart file is the delivered chart the program's
// start reads (PLANO_CONTAS_QZ_2013.XML).

#include "core/config/configuracao.h"
#include "core/data/basedados.h"
#include "core/data/cadcli.h"
#include "core/data/sessao.h"
#include "core/errors/termination.h"
#include "platform/db/connection.h"
#include "platform/ui/dialogs.h"
#include "relationships/udmconcilia_novo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdio>
#include <exception>

namespace {

const int sessao = 1;

// The texts a complete generation shows.
bool sucesso(const QString &texto)
{
    return texto == u"Dados da Conciliação Gerados com Sucesso!" || texto == u"Conciliação Travada com Sucesso!"
        || texto == u"Dados da Regularização Gerados com Sucesso!";
}

int gera(const QString &banco, int ano, const QString &plano)
{
    QTemporaryDir instalacao;
    if (!instalacao.isValid())
        throw std::runtime_error("cannot create a temporary folder");
    // The installation the data module opens: its configuration, the database at its exercise's place and the
    // delivered chart in the auxiliary tables.
    const QString dados = instalacao.filePath(QStringLiteral("dados/"));
    const QString exercicio = dados + QStringLiteral("ARQ%1/").arg(ano);
    QDir().mkpath(exercicio);
    QDir().mkpath(dados + QStringLiteral("TABDEF"));
    if (!QFile::link(QFileInfo(banco).absoluteFilePath(), exercicio + QStringLiteral("MIRU%1.FDB").arg(ano))
        || !QFile::copy(plano, dados + QStringLiteral("TABDEF/PLANO_CONTAS_QZ_2013.XML")))
        throw std::runtime_error("cannot set up the installation in " + instalacao.path().toStdString());
    QFile ini(instalacao.filePath(QStringLiteral("MIRU.INI")));
    if (!ini.open(QIODevice::WriteOnly)
        || ini.write(QStringLiteral("[MIRU]\r\nAno=%1\r\nServidor=\r\nCaminho_Base_Dados=%2\r\nSO_Servidor=LINUX\r\n")
                         .arg(ano)
                         .arg(dados)
                         .toUtf8())
            < 0)
        throw std::runtime_error("cannot write " + ini.fileName().toStdString());
    ini.close();
    core::HostEnvironment ambiente;
    ambiente.programFolder = instalacao.path() + u'/';
    ambiente.userConfigFolder = instalacao.path();
    const core::ScopedHostEnvironment ambienteDaInstalacao(ambiente);
    platform::ui::RecordingDialogs mensagens;
    const platform::ui::ScopedDialogs mensagensGravadas(mensagens);
    core::UsuarioCodigo = QStringLiteral("1");
    core::UsuarioLogin = QStringLiteral("MASTER");
    core::UsuarioNome = QStringLiteral("MASTER");

    core::Tdm dm;
    dm.DataModuleCreate();
    dm.CadCli->refreshConnection(sessao);
    relationships::TDmConcilia_Novo tela(dm);
    for (const auto &[nome, entidade] : tela.PreencheComboEnt()) {
        tela.ComboEnt = entidade;
        for (int mes = 0; mes <= 12; ++mes) {
            tela.ComboMes = QStringLiteral("%1 - ").arg(mes, 2, 10, QLatin1Char('0'));
            tela.FazSQL();
            tela.GERA_CONCILIACAO_MES();
        }
        for (int mes = 1; mes <= 12; ++mes) {
            tela.ComboMes = QStringLiteral("%1 - ").arg(mes, 2, 10, QLatin1Char('0'));
            tela.FazSQL();
            tela.GERA_REGULARIZACAO_MES();
        }
    }
    bool completa = true;
    for (const platform::ui::Message &mensagem : mensagens.messages()) {
        if (sucesso(mensagem.text))
            continue;
        completa = false;
        std::fprintf(stderr, "kavo-concilia: %s\n", qPrintable(mensagem.text + u' ' + mensagem.detail));
    }
    return completa ? 0 : 1;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments().mid(1);
    bool anoValido = false;
    const int ano = arguments.value(1).toInt(&anoValido);
    if (arguments.size() != 3 || !anoValido) {
        std::fprintf(stderr, "usage: kavo-concilia <database path> <exercise> <court chart file>\n");
        return 2;
    }
    try {
        return gera(arguments.at(0), ano, arguments.at(2));
    } catch (const std::exception &error) {
        std::fprintf(stderr, "kavo-concilia: %s\n", error.what());
        return 1;
    }
}
