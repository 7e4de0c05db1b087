#pragma once

#include "instalacaogerador.h"
#include "qtprinters.h"

#include "sigfis/txt2019/udmgeral2019.h"

#include <QStringList>

#include <functional>
#include <memory>

// The TXT generator's screen as the run sees it: every file checked unless `marcados` names some.
class VistaTxt : public sigfis::txt2019::IGeraArquivoTxtView
{
public:
    bool arquivoMarcado(const QString &nomeMaiusculo) const override
    {
        return marcados.isEmpty() || marcados.contains(nomeMaiusculo);
    }
    void GravaINI() override { chamadas << QStringLiteral("GravaINI"); }
    void limpaSql() override { sql.clear(); }
    void adicionaLinhaSql(const QString &linha) override { sql << linha; }
    void legendaParar(const QString &legenda) override { chamadas << QStringLiteral("Parar:") + legenda; }
    void tituloArquivo(const QString &) override { }
    void adicionaArquivoComErro(const QString &tipo) override { arquivosComErro << tipo; }
    void contadorErros(const QString &texto) override { contador = texto; }
    void mostraAguarde(const QString &texto) override { chamadas << QStringLiteral("Aguarde:") + texto; }
    void fechaAguarde() override { chamadas << QStringLiteral("fechaAguarde"); }
    void desabilitaBotoes() override { }
    void progresso() override
    {
        if (aoProgresso)
            aoProgresso();
    }

    QStringList marcados;
    QStringList chamadas;
    QStringList sql;
    QStringList arquivosComErro;
    QString contador;
    // Called whenever the record loop moves (a test injects failures there).
    std::function<void()> aoProgresso;
};

// A court code-table row: exercise, code, TIPO, sequence and fund source.
struct LinhaTabelaCorte
{
    const char *ano;
    const char *codigo;
    const char *tipo;
    int seq = 0;
    const char *fonte = "";
};

// The installation of the XML generators' tests (entities 1 and 2 of database 1, look-alikes in database 2,
// exercise 2026) with the TXT generator on it.
class TxtTeste : public InstalacaoGerador
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs the month item ("03 - Março", "13 - Até o mês finalizado") for entity 1, managing unit 1001.
    void geraTxt(const QString &mes, const QStringList &marcados = {});
    // A file of the month folder as Windows-1252 text; a missing one fails the test (existeTxt() asks whether there
    // is one).
    QString txt(const QString &mes, const QString &nome) const;
    bool existeTxt(const QString &mes, const QString &nome) const;
    // Replaces a court table of the "TD" folder.
    void gravaTabela(const QString &arquivo, std::initializer_list<LinhaTabelaCorte> linhas);
    // Status rows as "Arquivo icon records status".
    QStringList statusTxt();
    QStringList errosTxt();
    // The indexes' selectivity recomputed, as a maintained database has it.
    void atualizaEstatisticas();
    // The rows of a table that every attachment has read so far: sequentially (the table read whole) or through
    // an index.
    qint64 leiturasSequenciais(const QString &tabela);
    qint64 leiturasPorIndice(const QString &tabela);

    VistaTxt vista;
    std::unique_ptr<sigfis::txt2019::TdmGeral_2019> txt2019;
};

// Records joined with CR LF after each.
QString registros(std::initializer_list<QString> linhas);
