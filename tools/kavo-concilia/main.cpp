// kavo-concilia <database path> <exercise> <court chart file>: generates the bank conciliation and the
// regularizations of every month of the exercise's database, as the accounting department does on the conciliation
// screen: for each entity the opening and the months 01 to 12 in order, then each month's regularizations. The
// items the user typed for launches of the previous exercise (the opening's carried items and their
// regularizations, which a generation replaces) are typed again after it. The session is database number 1's and
// the master user's; the court chart file is the delivered chart the program's start reads
// (PLANO_CONTAS_QZ_2013.XML).

#include "core/config/configuracao.h"
#include "core/data/basedados.h"
#include "core/data/cadcli.h"
#include "core/data/logdb.h"
#include "core/data/sessao.h"
#include "core/data/transacaooperacao.h"
#include "core/errors/termination.h"
#include "platform/db/connection.h"
#include "platform/ui/dialogs.h"
#include "relationships/udmconcilia_novo.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdio>
#include <exception>

namespace {

using platform::data::Value;

const int sessao = 1;

// The texts a complete generation shows.
bool sucesso(const QString &texto)
{
    return texto == u"Dados da Conciliação Gerados com Sucesso!" || texto == u"Conciliação Travada com Sucesso!"
        || texto == u"Dados da Regularização Gerados com Sucesso!";
}

// A table's rows of launches dated before the exercise (the items typed for the previous exercise's launches), as
// the columns' names and the rows' values.
struct Digitados
{
    QString tabela;
    QStringList colunas;
    platform::db::Rows linhas;
};

Digitados leDigitados(platform::db::Connection &conexao, const QString &tabela, const QStringList &colunas, int ano)
{
    Digitados digitados { tabela, colunas, {} };
    digitados.linhas = conexao.select(QStringLiteral("SELECT %1 FROM %2 WHERE DB = :DB AND DATALANC < :INICIO")
                                          .arg(colunas.join(QStringLiteral(", ")), tabela),
        { { QStringLiteral("DB"), Value(sessao) }, { QStringLiteral("INICIO"), Value(QDate(ano, 1, 1)) } });
    return digitados;
}

// Each typed row again, unless the generation gave an item of its launch in its period.
void digitaDeNovo(platform::db::Connection &conexao, const Digitados &digitados)
{
    QStringList marcadores;
    for (const QString &coluna : digitados.colunas)
        marcadores << u':' + coluna;
    for (const platform::db::Row &linha : digitados.linhas) {
        platform::db::Parameters valores;
        for (qsizetype coluna = 0; coluna < digitados.colunas.size(); ++coluna)
            valores.emplace_back(digitados.colunas.at(coluna), linha.at(coluna));
        const auto valor = [&](const QString &coluna) { return valores.at(digitados.colunas.indexOf(coluna)).second; };
        const platform::db::Rows gerado = conexao.select(
            QStringLiteral("SELECT COUNT(*) FROM %1 WHERE DB = :DB AND EMPRESA = :EMPRESA AND DATAREF = :DATAREF"
                           " AND ORIGEM = :ORIGEM AND REG_ORIGEM = :REG_ORIGEM")
                .arg(digitados.tabela),
            { { QStringLiteral("DB"), valor(QStringLiteral("DB")) },
                { QStringLiteral("EMPRESA"), valor(QStringLiteral("EMPRESA")) },
                { QStringLiteral("DATAREF"), valor(QStringLiteral("DATAREF")) },
                { QStringLiteral("ORIGEM"), valor(QStringLiteral("ORIGEM")) },
                { QStringLiteral("REG_ORIGEM"), valor(QStringLiteral("REG_ORIGEM")) } });
        if (gerado.front().front().toInt() > 0)
            continue;
        const QString chave = QStringLiteral("PK_") + digitados.tabela;
        conexao.execute(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (-1, %4)")
                            .arg(digitados.tabela, chave, digitados.colunas.join(QStringLiteral(", ")),
                                marcadores.join(QStringLiteral(", "))),
            valores);
    }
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
    const QStringList conciliacao { QStringLiteral("SEQUENCIAL"), QStringLiteral("DB"), QStringLiteral("EMPRESA"),
        QStringLiteral("DATALANC"), QStringLiteral("DATACONC"), QStringLiteral("CONTA"), QStringLiteral("CHEQN"),
        QStringLiteral("UNIDADE"), QStringLiteral("CONTA_CONTABIL"), QStringLiteral("TIPO"),
        QStringLiteral("CONTA_CORRENTE"), QStringLiteral("DESCRICAO"), QStringLiteral("VALOR"),
        QStringLiteral("ORIGEM"), QStringLiteral("REG_ORIGEM"), QStringLiteral("DATAREF") };
    const QStringList regularizacao { QStringLiteral("DB"), QStringLiteral("ORIGEM"), QStringLiteral("REG_ORIGEM"),
        QStringLiteral("SEQ_CONCILIA"), QStringLiteral("EMPRESA"), QStringLiteral("DATALANC"),
        QStringLiteral("CONTA_CONTABIL"), QStringLiteral("TIPO"), QStringLiteral("CONTA_CORRENTE"),
        QStringLiteral("CONTA"), QStringLiteral("COMPETREG"), QStringLiteral("DATAREG"), QStringLiteral("DESCRICAO"),
        QStringLiteral("CHEQN"), QStringLiteral("VALOR"), QStringLiteral("DATAREF"),
        QStringLiteral("NOTA_EXPLICATIVA") };
    const QList<Digitados> digitados { leDigitados(dm.Conexao, QStringLiteral("CONCILIACAO_QZ"), conciliacao, ano),
        leDigitados(dm.Conexao, QStringLiteral("REGULARIZACAO_QZ"), regularizacao, ano) };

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
    if (!completa)
        return 1;

    core::TransacaoDaOperacao transacao(dm.Conexao);
    const core::TabelaForaDoLog fora(dm.Conexao, QStringLiteral("CONCILIACAO_QZ;REGULARIZACAO_QZ"));
    for (const Digitados &tabela : digitados)
        digitaDeNovo(dm.Conexao, tabela);
    transacao.commit();
    return 0;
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
