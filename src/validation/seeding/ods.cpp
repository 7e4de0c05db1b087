// The sustainable-development goals and targets, the same for every state and exercise.
#include "ods.h"

#include "validation/verificacoescadastro.h"

#include "core/helpers/general.h"
#include "core/helpers/messages.h"
#include "platform/os/errormessage.h"

#include <exception>

using namespace Qt::StringLiterals;

namespace validation {

// Seeds the sustainable-development goals and targets into the database, updating rows already
// there or adding new ones. ATUALIZA_OBJETIVO_META_ODS drives the work: it first writes the goals
// through GRAVA_OBJETIVO_ODS, then takes each goal in turn, looks up its primary key and passes it
// to GRAVA_META_ODS for the targets of that goal. Goals must come first, because a target row
// points to its goal by that key. The three methods share the single dataset aux->dataset, so each
// new query replaces the result of the one before.
void TVerificacoesCadastro::GRAVA_OBJETIVO_ODS(const QString &Objetivo, const QString &Nome)
{
    protegido([&] {
        auto &dados = aux->dataset;
        editaOuInclui(u"OBJETIVOODS"_s, Objetivo, u"PK_OBJETIVO_ODS"_s);
        dados.fieldByName(u"OBJETIVOODS"_s).setAsString(Objetivo);
        dados.fieldByName(u"OBJETIVOODSNOME"_s).setAsString(Nome);
        gravaLinha();
    });
}

// Finds or adds the row by target number, then fills in the number, the text and the link to the
// goal. PkObjetivo is the primary key read from objetivo_ods, not the goal number from 1 to 17.
void TVerificacoesCadastro::GRAVA_META_ODS(const QString &Meta, const QString &PkObjetivo, const QString &Nome)
{
    protegido([&] {
        auto &dados = aux->dataset;
        editaOuInclui(u"METAODS"_s, Meta, u"PK_META_ODS"_s);
        // An empty key means that the goal lookup found no row. The foreign key is then cleared to
        // null instead of being given an empty string, and the target is still written.
        if (PkObjetivo.isEmpty())
            dados.fieldByName(u"FK_OBJETIVO_ODS"_s).clear();
        else
            dados.fieldByName(u"FK_OBJETIVO_ODS"_s).setAsString(PkObjetivo);
        dados.fieldByName(u"METAODS"_s).setAsString(Meta);
        dados.fieldByName(u"METAODSNOME"_s).setAsString(Nome);
        gravaLinha();
    });
}

void TVerificacoesCadastro::ATUALIZA_OBJETIVO_META_ODS()
{
    // The destructor calls FechaConexoes on each way out of the method, including an exception the
    // catch below does not match. As a local declared before the try, it runs after the final
    // dados.close().
    struct Fecha
    {
        TVerificacoesCadastro &objeto;
        ~Fecha() { objeto.FechaConexoes(); }
    } fecha { *this };
    auto &dados = aux->dataset;
    // Each database number of a multi-database layout keeps its own goals and targets.
    const QString filtroWhere = FiltraDB(QString(), u"WHERE"_s);
    try {
        abre(dados, u"select * from objetivo_ods"_s + filtroWhere);
        const auto &objetivos = seeding::objetivosOds();
        // The goal number is the position plus one: index 0 is written as goal "1" and index 16 as
        // goal "17".
        for (std::size_t i = 0; i < objetivos.size(); ++i)
            GRAVA_OBJETIVO_ODS(QString::number(i + 1), QString::fromUtf8(objetivos[i]));
        const auto &metas = seeding::metasOds();
        for (int objetivo = 1; objetivo <= int(objetivos.size()); ++objetivo) {
            // This query already has a where clause, so its filter is asked for with AND, whereas
            // filtroWhere has to open one with WHERE.
            abre(dados,
                u"select pk_objetivo_ods from objetivo_ods where objetivoods = "_s + QString::number(objetivo)
                    + FiltraDB(QString(), u"AND"_s));
            // The key is copied into a local string before the next abre replaces this result.
            // With no row it stays empty, which GRAVA_META_ODS turns into a null foreign key.
            const QString chave = dados.isEmpty() ? QString() : dados.field(0).asString();
            // The lookup left the shared dataset on objetivo_ods, so it is put back on meta_ods
            // before this goal's targets are written.
            abre(dados, u"select * from meta_ods"_s + filtroWhere);
            for (std::size_t i = 0; i < metas.size(); ++i) {
                // The target number comes from the position in the whole list, not within the
                // goal. Goal 1 fills indexes 0 to 6 and gets 101 to 107, so the first target of
                // goal 2, at index 7, gets 108.
                if (metas[i].objetivo == objetivo)
                    GRAVA_META_ODS(QString::number(101 + i), chave, QString::fromUtf8(metas[i].texto));
            }
        }
    } catch (const std::exception &erro) {
        VErros = u"Atualizando Objetivos e Metas ODS "_s + core::RetornaQuebraLinha() + u"Erro: "_s
            + platform::os::errorMessage(erro);
        core::ExibeMensagem(VErros, platform::ui::MessageType::Error);
    }
    // Reached after success and after a caught error alike, since the catch block does not return
    // or rethrow.
    dados.close();
}

} // namespace validation
