#pragma once

#include "instalacaogerador.h"

#include "sigfis/xml/geradorxml.h"

#include <QDate>
#include <QSet>
#include <QStringList>

#include <functional>
#include <memory>

// The generator screen as the run sees it: every call recorded, files checked by name (all by default).
class RecordingView : public sigfis::xml::IGeraArquivoXmlView
{
public:
    bool arquivoMarcado(const QString &nome) const override;
    void GravaINI() override { chamadas << QStringLiteral("GravaINI"); }
    void limpaSql() override { sql.clear(); }
    void adicionaLinhaSql(const QString &linha) override { sql << linha; }
    void legendaParar(const QString &legenda) override { chamadas << QStringLiteral("Parar:") + legenda; }
    void reiniciaPainelProgresso() override { }
    void desabilitaBotoes() override { chamadas << QStringLiteral("desabilitaBotoes"); }
    void habilitaGeracao() override { chamadas << QStringLiteral("habilitaGeracao"); }
    void adicionaArquivoComErro(const QString &nome) override { arquivosComErro << nome; }
    void contadorErros(const QString &texto) override { contador = texto; }
    void mostraAguarde() override { chamadas << QStringLiteral("mostraAguarde"); }
    void fechaAguarde() override { chamadas << QStringLiteral("fechaAguarde"); }
    void progresso() override { }
    void processaMensagens() override
    {
        if (aoProcessarMensagens)
            aoProcessarMensagens();
    }

    // Upper-case names ("REMESSADOTACAO.XML") of the checked files; empty: every file is checked.
    QSet<QString> marcados;
    QStringList chamadas;
    QStringList sql;
    QStringList arquivosComErro;
    QString contador;
    std::function<void()> aoProcessarMensagens;
};

// The shared XML generator over the installation: the view records the run; each test program gives its layout's
// generator (criaGeradorPadrao).
class GeradorTeste : public InstalacaoGerador
{
protected:
    void SetUp() override;
    void TearDown() override;
    // The generator under test; a layout that shares the run gives its own.
    virtual std::unique_ptr<sigfis::xml::GeradorXml> criaGerador();

    // One run of the period ("OR", "03" ...) for the managing unit; its closing "Geração concluída!" is expected.
    void gera(const QString &periodo, const QString &unidade = QStringLiteral("1001"));
    // Rows of the status grid as "NAME icon lines".
    QStringList statusArquivos();
    // Entries of the error log as "TIPO | ID | ERRO".
    QStringList erros();
    // One run of the period, as gera: the texts of the statements it read with on the generator's connection,
    // each once, in the order first run.
    QStringList consultasDaGeracao(const QString &periodo);
    // The statements of consultas that hold another of them whole (a look-up that runs its file's statement again).
    static QStringList consultasQueRepetemOutra(const QStringList &consultas);
    // The rows of a table that the database has read so far, in its natural order or through an index.
    qint64 leituras(const QString &tabela, bool porIndice = false);
    // The indexes' selectivity recomputed, as a maintained database has it.
    void recalculaEstatisticas();
    // The accounts of the last run's bank file whose final balance is not the statement's at the month's end (the
    // month's conciliation balance, type 3) or, with the items open then between the statement and the books, the
    // ledger's; one line each, with the unit and month given. The accounts read are counted in contas.
    QStringList saldosBancariosQueNaoFecham(const QString &unidade, const QDate &fim, int &contas);

    RecordingView view;
    std::unique_ptr<sigfis::xml::GeradorXml> gerador;
};

// The generator of the test program's layout over the session's data modules.
std::unique_ptr<sigfis::xml::GeradorXml> criaGeradorPadrao(sigfis::xml::IGeraArquivoXmlView &view);

// Budget rows of entity 1 whose period "OR" writes six files.
extern const char *const orcamentoMinimo;
