#pragma once

#include "platform/report/layoutformat.h"
#include "platform/report/report.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>

namespace Intercept::FireDAC {
class TFDConnection;
}
namespace core {
class Tdm;
}

namespace reports::infra {

using platform::report::Report;

// One row of RB_RELATORIOS, without its layout bytes.
struct LayoutArmazenado
{
    int PASTA = 0;
    int CODIGO = 0;
    QString NOME;
    QDateTime MODIFICADO;
    QString PADRAO;
    // A layout delivered with the system (CHAVE_VANTREL filled): it may only be copied.
    bool protegido = false;
    // Our format, or a layout of another format that is listed but never shown, edited or printed.
    platform::report::StoredFormat formato = platform::report::StoredFormat::Empty;
};

// MODIFICADO as stored: days since 30 December 1899 with the time of day as the fraction.
double momentoArmazenado(const QDateTime &momento);
QDateTime momentoLido(double dias);

// The stored layouts of one report key (form key and report name, both upper case, PASTA 0). Rows are read and
// changed by their key (PASTA, CODIGO). Each change runs in a transaction of its own on the connection; a
// refused change is rolled back, explained by the database-error translator and answered with false. A change
// whose commit the server did not confirm raises platform::db::UnconfirmedCommit: it may have been stored.
class TabelaLayouts
{
public:
    TabelaLayouts(Intercept::FireDAC::TFDConnection &conexao, const QString &formulario, const QString &componente);

    QString formulario() const { return m_formulario; }
    QString componente() const { return m_componente; }

    // Every layout of the key in name order, or only its defaults.
    QList<LayoutArmazenado> todos();
    QList<LayoutArmazenado> padroes();
    // The bytes of a row; empty when it has none or is gone.
    QByteArray layout(int codigo);

    bool incluir(const QString &nome, const QByteArray &layout);
    bool gravarLayout(int codigo, const QByteArray &layout);
    bool renomear(int codigo, const QString &nome);
    bool excluir(int codigo);
    bool marcarPadrao(int codigo);
    bool limparPadroes();
    // The layout as the only default of the key: the other defaults cleared and the row added in one transaction.
    bool importar(const QString &nome, const QByteArray &layout);

private:
    QList<LayoutArmazenado> ler(bool somentePadroes);
    bool altera(const std::function<void()> &mudanca);
    void insere(const QString &nome, const QByteArray &layout, const QString &padrao);
    // Every layout of the key stops being a default (within the caller's transaction).
    void tiraPadroes();

    Intercept::FireDAC::TFDConnection &m_conexao;
    QString m_formulario;
    QString m_componente;
};

// The stored report layouts: loads a report's default layout before it prints, stamps the footer, opens the
// layout manager and imports layout files. Widget-free: the pick list and the manager are hooks that the screens
// install.
class TdmRelatorios
{
public:
    explicit TdmRelatorios(core::Tdm &dm);

    // Chooses among several defaults (given in name order); returns the index of the chosen one.
    using EscolhaLayout = std::function<int(const QList<LayoutArmazenado> &)>;
    static EscolhaLayout escolheLayout;
    // Shows the layout manager for the key (Formulario already in upper case) over the report.
    using Gerenciador
        = std::function<void(TdmRelatorios &, const QString &Formulario, Report &Relatorio, Report &RelOriginal)>;
    static Gerenciador gerenciador;

    // Loads the stored default of (NOMELAYOUT, RELATORIO's name) into RELATORIO, asking which one when there are
    // several, then stamps the footer of every report of FORM when the client record asks for it. Without a
    // default, or with one that cannot be read (a message says so) or that is of another format, the report keeps
    // the layout it holds.
    void CarregarLayoutPadrao(const QList<Report *> &FORM, const QString &NOMELAYOUT, Report &RELATORIO);
    void AbrirGerenciadorLayout(
        const QString &FORMULARIO, const QString &ARQUIVO, Report &RELATORIO, Report &REL_ORIGINAL);
    // Imports the layout file ARQUIVO of the layout folder, then of the data folder, as the only default of the
    // key; the file is renamed "_IMPORTADO_" + ARQUIVO once its row is committed. A file that is not a readable
    // layout is left alone and reported.
    void ImportarArquivoLayout(const QString &FORMULARIO, const QString &ARQUIVO, Report &RELATORIO);

    TabelaLayouts tabela(const QString &formulario, const QString &componente);
    QString RetornaVersao() const;
    // The footer labels of the stamp: three labels on the page footer, at least 10 mm high. Stamping again
    // replaces them.
    void carimbaRodape(Report &relatorio);

    core::Tdm &dm;

private:
    QString numeroScript();

    bool m_versaoLida = false;
    QString m_nroScript;
};

// The program's instance, over the current central data module.
TdmRelatorios &dmRelatorios();

} // namespace reports::infra
