/*
 * Lists the budget units in use, lets their CODAUDESP be edited, and checks the restos a pagar for
 * former units that TABUNIDADE does not have. IniciaFormUnidade runs first: it collects the codes
 * in use through cdsLista and opens cdsUnidade on exactly those codes, and GravaDados then writes
 * the pending edits. BitVerificacaoClick stands apart from both: it runs its own query, fills
 * cdsErro and sets the labels of RelErro, which reads cdsErro through a pipeline. Both paths take
 * 1 January of FAno as the reference date, so they look at the same set of unpaid commitments.
 */
#include "udmsigfisunidade.h"

#include "relationships/gravacao.h"
#include "relationships/relatorioproblemas.h"
#include "relationships/udmsigfisentidade.h"

#include "core/data/basedados.h"
#include "core/data/cadcli.h"
#include "core/data/empenho.h"
#include "core/data/rotinas.h"
#include "core/helpers/general.h"
#include "core/helpers/messages.h"
#include "platform/db/error.h"
#include "platform/os/errormessage.h"

#include <QDate>

namespace relationships {

using platform::data::FieldDef;
using platform::data::FieldType;
using platform::data::ProviderFlag;
using platform::data::Value;

namespace {

// Units with budget allocations of an existing entity; former units of commitments; former units of the restos a
// pagar (allocation account 3211...) still unpaid on DATA.
const QString sqlUnidadesEmUso = QStringLiteral(
    "SELECT U.CODLO FROM TABUNIDADE U"
    " WHERE U.DB = :DB AND COALESCE(U.CODLO, '') <> ''"
    " AND EXISTS (SELECT 1 FROM DESDIS D INNER JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA AND E.DB = D.DB"
    " WHERE D.DB = U.DB AND D.CODLO = U.CODLO AND D.EXTRA = 'N')"
    " UNION"
    " SELECT P.CODLO_ANT FROM DESPES P"
    " INNER JOIN DESDIS D ON D.FICHA = P.FICHA AND D.DB = P.DB"
    " INNER JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA AND E.DB = D.DB"
    " WHERE P.DB = :DB AND COALESCE(P.CODLO_ANT, '') <> ''"
    " AND EXISTS (SELECT 1 FROM TABUNIDADE U WHERE U.CODLO = P.CODLO_ANT AND U.DB = P.DB)"
    " UNION"
    " SELECT P.CODLO_ANT FROM CALCULA_APAGAR(:DATA) A"
    " INNER JOIN DESDIS D ON D.FICHA = A.FICHA AND D.DB = A.DB"
    " INNER JOIN DESPES P ON P.PKEMP = A.PKEMP AND P.DB = A.DB"
    " WHERE A.DB = :DB AND D.BALCO LIKE '3211%' AND A.VADEM > 0 AND COALESCE(P.CODLO_ANT, '') <> ''"
    " AND EXISTS (SELECT 1 FROM TABUNIDADE U WHERE U.CODLO = P.CODLO_ANT AND U.DB = A.DB)");

// The restos a pagar whose former unit is not a unit of TABUNIDADE: each commitment once, with the unit of its first
// row. A commitment that names no former unit is listed too: it has no unit of the exercise either.
const QString sqlRestosSemUnidade
    = QStringLiteral("SELECT DISTINCT D.EMPRESA, P.NEMPG, P.CODLO_ANT FROM CALCULA_APAGAR(:DATA) A"
                     " INNER JOIN DESDIS D ON D.FICHA = A.FICHA AND D.DB = A.DB"
                     " INNER JOIN DESPES P ON ")
    + core::primeiraLinhaEmpenho(QStringLiteral("P"), QStringLiteral("A"))
    + QStringLiteral(" WHERE A.DB = :DB"
                     " AND NOT EXISTS (SELECT 1 FROM TABUNIDADE U WHERE U.CODLO = P.CODLO_ANT AND U.DB = A.DB)"
                     " ORDER BY D.EMPRESA, P.NEMPG");

} // namespace

TDmSigfisUnidade::TDmSigfisUnidade(core::Tdm &central)
    : RelErro(QStringLiteral("RelErro"), layoutRelErro())
    , m_dm(central)
{
    cdsLista.setConnection(&m_dm.Conexao);
    cdsUnidade.setConnection(&m_dm.Conexao);
    cdsUnidade.setCachedUpdates(true);
    cdsUnidade.setUpdateMode(platform::data::UpdateMode::WhereKeyOnly);
    cdsUnidade.setUpdateTableName(QStringLiteral("TABUNIDADE"));
    // The flags belong to the fields of the opened query, so they are set after each open, before
    // a row can be edited.
    cdsUnidade.events().afterOpen = [this](platform::data::Dataset &) { marcaCampos(); };
    recusaInclusao(cdsUnidade);

    // BitVerificacaoClick appends its values by position, so the order of these fields must match
    // the order there.
    cdsErro.fieldDefs() = { FieldDef { QStringLiteral("EMPRESA"), FieldType::Integer },
        FieldDef { QStringLiteral("TIPO"), FieldType::String, 60 },
        FieldDef { QStringLiteral("CHAVE"), FieldType::String, 30 },
        FieldDef { QStringLiteral("VALOR"), FieldType::String, 30 },
        FieldDef { QStringLiteral("ERRO"), FieldType::String, 250 },
        FieldDef { QStringLiteral("SOLUCAO"), FieldType::String, 250 } };
    RelErro.pipelines().add(QStringLiteral("ppDBErro"), cdsErro);
    // Read once: a change of exercise in the session does not reach an existing object, neither
    // its reference date nor the report heading.
    FAno = m_dm.CadCli->Exercicio();
}

// FAno "2024" gives 1 January 2024. The text must be a plain year: toInt yields 0 for anything
// else, and QDate has no year 0, so the date would be invalid.
Value TDmSigfisUnidade::primeiroDeJaneiro() const
{
    return Value(QDate(FAno.toInt(), 1, 1));
}

void TDmSigfisUnidade::marcaCampos()
{
    for (int indice = 0; indice < cdsUnidade.fieldCount(); ++indice) {
        platform::data::Field &campo = cdsUnidade.field(indice);
        const QString nome = campo.fieldName();
        const bool chave = nome == u"PODER" || nome == u"ORGAO" || nome == u"UNIDADE" || nome == u"DB";
        // The flags are replaced here, not added to. The four key columns locate the row but are
        // not written, CODAUDESP is written but does not locate, and CODLO and NOME get no flag at
        // all, so they are for display only.
        campo.setProviderFlags(chave   ? platform::data::ProviderFlags(ProviderFlag::InKey) | ProviderFlag::InWhere
                : nome == u"CODAUDESP" ? platform::data::ProviderFlags(ProviderFlag::InUpdate)
                                       : platform::data::ProviderFlags());
    }
}

void TDmSigfisUnidade::IniciaFormUnidade()
{
    cdsLista.close();
    cdsLista.setSql(sqlUnidadesEmUso);
    // DATA serves only the third part of the union, the restos a pagar; the other two parts depend
    // on DB alone.
    cdsLista.paramByName(QStringLiteral("DATA")).value = primeiroDeJaneiro();
    cdsLista.paramByName(QStringLiteral("DB")).value = m_dm.CadCli->GetDB();
    cdsLista.open();
    QStringList codigos;
    // Each code becomes an SQL literal because the list is placed in the statement's text below,
    // where a single parameter could not stand for several values.
    for (cdsLista.first(); !cdsLista.eof(); cdsLista.next())
        codigos << core::literalSql(cdsLista.fieldByName(QStringLiteral("CODLO")).asString());
    FListaUnidades = codigos.join(u',');
    // Closed before the check for an empty list, so that units of an earlier call do not stay on
    // screen. GravaDados relies on this too: a closed query means there is nothing to save.
    cdsUnidade.close();
    // An empty list would produce "IN ()", which is not valid SQL, so the method warns and leaves
    // cdsUnidade closed.
    if (codigos.isEmpty()) {
        core::ExibeMensagem(QStringLiteral("Nenhuma Unidade Orçamentária foi Encontrada Nessa Base de Dados!"),
            platform::ui::MessageType::Warning);
        return;
    }
    cdsUnidade.setSql(QStringLiteral("SELECT PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP, DB FROM TABUNIDADE"
                                     " WHERE CODLO IN (")
        + FListaUnidades + QStringLiteral(") AND DB = :DB ORDER BY CODLO"));
    cdsUnidade.paramByName(QStringLiteral("DB")).value = m_dm.CadCli->GetDB();
    cdsUnidade.open();
    cdsUnidade.first();
}

void TDmSigfisUnidade::GravaDados(QString &AMensagem, QString *ADetalhe)
{
    AMensagem.clear();
    // After an IniciaFormUnidade that found no unit the query is closed; the message stays empty
    // and the caller has nothing to show.
    if (!cdsUnidade.active())
        return;
    try {
        const Gravacao gravacao = gravaAlteracoes(m_dm.Conexao, cdsUnidade);
        // Each refusal is reported on its own here, so AMensagem stays empty in that case. Only an
        // exception takes the path that fills ADetalhe.
        for (const QString &recusa : gravacao.recusas)
            core::TrataErroBanco(recusa);
        if (gravacao.gravado())
            AMensagem = QStringLiteral("Alteração Salva Com Sucesso!");
    } catch (const std::exception &erro) {
        platform::db::rethrowIfConnectionLost(erro);
        AMensagem = mensagemProblemaAoSalvar(platform::os::errorMessage(erro), ADetalhe);
    }
}

// AMensagem doubles as the result: with text in it there is no inconsistency and nothing to print,
// while an empty one means that cdsErro has rows and the labels are set.
void TDmSigfisUnidade::BitVerificacaoClick(QString &AMensagem)
{
    AMensagem.clear();
    Intercept::FireDAC::TFDQuery restos;
    restos.setConnection(&m_dm.Conexao);
    restos.setSql(sqlRestosSemUnidade);
    restos.paramByName(QStringLiteral("DATA")).value = primeiroDeJaneiro();
    restos.paramByName(QStringLiteral("DB")).value = m_dm.CadCli->GetDB();
    restos.open();
    // Closed and created again so that a second check does not add its rows to those of the first.
    cdsErro.close();
    cdsErro.createDataset();
    for (restos.first(); !restos.eof(); restos.next())
        cdsErro.appendRecord({ restos.fieldValue(QStringLiteral("EMPRESA")), Value(QStringLiteral("EMPENHO")),
            Value(restos.fieldByName(QStringLiteral("NEMPG")).asString()),
            Value(restos.fieldByName(QStringLiteral("CODLO_ANT")).asString()),
            Value(QStringLiteral("CÓDIGO DA UNIDADE ORÇAMENTÁRIA INEXISTENTE NO EXERCÍCIO ATUAL")),
            Value(QStringLiteral("ALTERE O EMPENHO DE RESTOS A PAGAR INFORMANDO UMA UNIDADE EXISTENTE")) });
    // Makes the appended rows plain data; otherwise they would count as pending inserts.
    cdsErro.mergeChangeLog();
    cdsErro.first();
    if (cdsErro.isEmpty()) {
        AMensagem = QStringLiteral("Nenhuma Inconsistência Referente as Unidades Orçamentárias Encontrada!");
        return;
    }
    platform::report::Layout &layout = RelErro.layout();
    layout.setText(QStringLiteral("ppExercicio"), QStringLiteral("Exercício: ") + FAno);
    layout.setText(QStringLiteral("ppCliente"), m_dm.CadCli->CLNT1());
    layout.setText(QStringLiteral("ppEndereco"), m_dm.CadCli->ENDERECO());
    layout.setText(QStringLiteral("ppCNPJ"), m_dm.CadCli->CNPJ());
}

} // namespace relationships
