#pragma once

#include "instalacaogerador.h"

#include "sigfis/xml/geradorxml.h"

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

    RecordingView view;
    std::unique_ptr<sigfis::xml::GeradorXml> gerador;
};

// The generator of the test program's layout over the session's data modules.
std::unique_ptr<sigfis::xml::GeradorXml> criaGeradorPadrao(sigfis::xml::IGeraArquivoXmlView &view);

// Budget rows of entity 1 whose period "OR" writes six files.
extern const char *const orcamentoMinimo;
