#pragma once

#include "core/intercept/firedac.h"
#include "platform/data/clientdataset.h"
#include "platform/db/queryprovider.h"

#include <QDateTime>
#include <QSet>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>

namespace core {
class Tdm;
}

namespace relationships {

// The relationship of the accounting codes to the national balance matrix (MSC): the plan accounts copied into
// CONPLA_KAVO_MATRIZ get their MSC account and information type; revenue and expense natures, entities and
// function/subfunction pairs their MSC code; allocations, bank-account details and commitments their national
// fund source. One page per kind, each a client dataset with cached updates that "Salvar" applies.
class MscRelationship
{
public:
    enum Pagina { Plano, NR, ND, PO, FS, FRREC, FRDES, FRCC, Restos };
    static constexpr int numeroPaginas = 9;

    explicit MscRelationship(core::Tdm &central);
    ~MscRelationship();

    platform::data::ClientDataSet &cds(int pagina) const;
    static QString aba(int pagina);
    // The column a page writes: CONTA_MATRIZ on the code pages, FONTE_STN on the fund-source pages.
    static QString colunaEscrita(int pagina);
    // Title of the code look-up opened for the page.
    static QString tituloPesquisa(int pagina);

    // The opening: removes plan rows without an account, refreshes the plan rows, opens page 0 and reads the
    // client's state and exercise.
    void abre();
    bool paginaVisivel(int pagina) const;
    QString uf() const { return vUF; }
    int mexer() const { return vMexer; }

    // Closes and reopens a page (its unsaved changes are discarded) and clears the only-unrelated filter.
    void abrePagina(int pagina);
    bool temAlteracoes() const;

    // The account a plan row may be related to: empty when allowed, else the message that refuses it.
    QString verificaCodigoPlano(const QString &balco, const QString &codigo) const;
    // Puts a chosen code into the current row (on page 0 also the information type, after the check); on page 8
    // offers to repeat it on every commitment of the same classification. False when nothing was assigned.
    bool atribui(int pagina, const QString &codigo, const QString &tipo);

    void limpaCampo(int pagina);
    void limpaTodos(int pagina);

    // The only-unrelated filter: removed from every page, then set on the given page when ticked.
    void filtraSemRelacionamento(int pagina, bool marcado);
    bool semRelacionamento() const { return m_semRelacionamento; }
    // Orders a page by one of its fields and goes to its first row.
    void ordena(int pagina, const QString &campo);

    // Applies every page's changes in one transaction; a failure rolls back, keeps every change pending and is
    // shown, except on a page whose rows no longer held what was read, which is read again. True when saved.
    bool Salvar();
    // Leaving: asks to save pending changes. False when the save was asked for and failed (the screen stays open).
    bool podeFechar();

    // Fills the empty codes of the page from the reference database. The callback gets the number of rows to
    // handle, then each step; the screen shows it as a progress bar.
    using Progresso = std::function<void(int atual, int maximo)>;
    void relacionamentoAutomatico(int pagina, const Progresso &progresso = {});

    // Exchange files of a page's codes.
    static QString nomeExportacao(int pagina, const QDateTime &momento);
    static QString nomeComExtensao(const QString &arquivo);
    // False, with the message, when the page has no code to export (nothing is written).
    bool exporta(int pagina, const QString &arquivo);
    // The number of rows updated.
    int importa(int pagina, const QString &arquivo);

private:
    struct PaginaDados;

    QString sqlPagina(int pagina) const;
    // The clause that keeps a page to the entities the user may see; empty for a user who sees them all.
    QString filtroEntidades(const QString &coluna) const;
    void marcaCampos(int pagina);
    // Makes again, pending, on the page read again, the changes of the refused save that another user's change
    // did not refuse.
    void refazAlteracoes(
        int pagina, const std::vector<std::pair<const platform::data::Record *, platform::data::Record>> &alteradas);
    void preparaPagina(int pagina);
    void gravaCodigo(int pagina, const QString &codigo);
    void duplicaRestos(const QString &codigo, const QStringList &classificacao);
    // FRI, FRG, FRC, FONRO, VINGRUPO and VINCODIGO of the current row of the restos page.
    QStringList classificacaoRestos() const;
    QString chaveTexto(int pagina) const;
    bool localizaChave(int pagina, const QString &codigo);
    QString exercicio() const;

    void automaticoPlano(const Progresso &progresso);
    void automaticoReceitas(const Progresso &progresso);
    void automaticoDespesas(const Progresso &progresso);
    void automaticoFuncoes(const Progresso &progresso);
    // The rows of a reference query, first column first.
    QList<QStringList> consultaReferencia(const QString &sql, const QString &padrao);

    core::Tdm &m_dm;
    std::array<std::unique_ptr<PaginaDados>, numeroPaginas> m_paginas;
    QString vUF;
    int vMexer = 0;
    bool m_todasContas = true;
    bool m_semRelacionamento = false;
    int m_paginaFiltrada = Plano;
    QStringList m_errosGravacao;
    // The pages of the last save whose rows no longer held what was read, and those rows' changes.
    QSet<int> m_paginasAlteradas;
    QSet<const platform::data::Record *> m_recusadasPorOutro;
    // The entities the user may see, when limited (one list); empty when the user sees every entity.
    QList<QStringList> m_entidades;
};

} // namespace relationships
