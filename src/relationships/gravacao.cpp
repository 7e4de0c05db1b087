#include "gravacao.h"

#include "platform/db/error.h"
#include "platform/os/abort.h"

#include <algorithm>

namespace relationships {

QStringList recusasDasLinhas(platform::db::Query &consulta)
{
    QStringList erros;
    const int posicao = consulta.recNo();
    for (consulta.first(); !consulta.eof(); consulta.next()) {
        const QString erro = consulta.rowError();
        if (!erro.isEmpty())
            erros << erro;
    }
    if (posicao > 0)
        consulta.setRecNo(posicao);
    return erros;
}

Gravacao gravaAlteracoes(
    Intercept::FireDAC::TFDConnection &conexao, platform::db::Query &consulta, const std::function<void()> &aposGravar)
{
    if (consulta.state() == platform::data::DatasetState::Edit
        || consulta.state() == platform::data::DatasetState::Insert)
        consulta.post();
    const bool iniciada = !conexao.InTransaction();
    if (iniciada)
        conexao.StartTransaction();
    Gravacao resultado;
    try {
        if (consulta.updatesPending() && consulta.applyUpdates(-1) > 0)
            resultado.recusas = recusasDasLinhas(consulta);
        if (resultado.gravado() && aposGravar)
            aposGravar();
    } catch (...) {
        if (iniciada && conexao.InTransaction())
            conexao.Rollback();
        throw;
    }
    if (!resultado.gravado()) {
        if (iniciada)
            conexao.Rollback();
        return resultado;
    }
    if (iniciada) {
        try {
            conexao.Commit();
        } catch (const platform::db::UnconfirmedCommit &perdida) {
            core::confirmacaoPerdida({ &consulta }, perdida);
        } catch (const platform::db::Error &) {
            if (conexao.InTransaction())
                conexao.Rollback();
            throw;
        }
    }
    consulta.commitUpdates();
    return resultado;
}

void confirmacaoPerdida(platform::db::Query &consulta)
{
    core::confirmacaoPerdida({ &consulta }, GravacaoIncerta());
}

QString mensagemErroAoSalvar()
{
    return QStringLiteral(
        "Ocorreu erro ao tentar salvar. Verifique se o sistema está travado ou entre em contato com o suporte!");
}

void recusaInclusao(platform::data::Dataset &dataset)
{
    dataset.events().beforeInsert = [](platform::data::Dataset &) { throw platform::Abort(); };
}

} // namespace relationships
