/*
 * Builds, opens and marks a list of DESTINO rows. Pesquisar first makes sure the check of
 * VerificaControlePermissao has run, because its flag decides whether the statement gets the
 * rights clause; the statement and its parameters are then opened into Query1. The check is kept
 * for as long as cdsCheckCC stays open, so after a change of user or entity
 * VerificaControlePermissao has to be called again before the next search. The marks are then set
 * row by row in the client dataset.
 */
#include "core/lookups/udmcaddestino.h"
#include "platform/data/invalidinteger.h"

#include "core/data/basedados.h"
#include "core/data/cadcli.h"
#include "core/data/databasenumber.h"
#include "core/data/sessao.h"
#include "core/helpers/conversion.h"

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace core {

namespace {

// Doubles each apostrophe before quoting, so D'AGUA becomes 'D''AGUA' and cannot end the SQL text
// early.
QString literal(const QString &texto)
{
    return u'\'' + QString(texto).replace(u'\'', u"''"_s) + u'\'';
}

} // namespace

SqlFilter SqlPesquisarDestinos(
    const TFiltro &filtro, bool controlaPermissao, const QString &usuarioCripto, const FiltroBase &filtraDB)
{
    SqlFilter resultado;
    QString &sql = resultado.sql;
    sql = u"SELECT CAST('N' AS VARCHAR(1)) AS MARCA, D.COD AS CODIGO, D.DESTI AS DESCRICAO, D.RESP, D.EMPRESA, E.NOME "
          "FROM DESTINO D INNER JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA AND E.DB = D.DB "
          "WHERE D.COD IS NOT NULL"_s;
    // "12" adds AND D.EMPRESA = 12, "0" and "-1" add nothing, and "1a" raises the invalid integer
    // error before anything is opened.
    if (!filtro.CodEmp.trimmed().isEmpty()) {
        bool ok = false;
        const int empresa = filtro.CodEmp.trimmed().toInt(&ok);
        if (!ok)
            platform::data::throwInvalidInteger(filtro.CodEmp.trimmed());
        if (empresa > 0)
            sql += u" AND D.EMPRESA = "_s + QString::number(empresa);
    }
    const QString texto = filtro.TextoPesquisa;
    if (filtro.FiltroIndex == 0) {
        if (!texto.trimmed().isEmpty()) {
            sql += u" AND D.COD STARTING WITH :CODIGO"_s;
            resultado.parameters.append({ u"CODIGO"_s, CompletaZeros(texto.trimmed(), 9) });
        }
    } else if (!texto.trimmed().isEmpty()) {
        // Index 2 puts a ';' before the text to get the contains search; other non-zero indexes
        // pass the text as typed. Nothing is put between AND and like.sql, so the fragment has to
        // bring its own separator.
        const SqlFilter like = MontaFiltroLike(u"D.DESTI"_s, filtro.FiltroIndex == 2 ? u';' + texto : texto);
        sql += u" AND"_s + like.sql;
        resultado.parameters.append(like.parameters);
    }
    // One grant is enough to see a row: on its entity, on the row itself, or on a cost centre that
    // belongs to it. The outer parentheses keep the three ORs together against the ANDs around
    // them. arg runs on this fragment alone and fills the three %1 markers with the same literal.
    if (controlaPermissao && !usuarioCripto.trimmed().isEmpty()) {
        const QString codigo = literal(usuarioCripto);
        sql += u" AND (EXISTS (SELECT 1 FROM SENHA_EMPRESA SE WHERE SE.CODIGO = %1 AND SE.EMPRESA = D.EMPRESA"
               " AND SE.DB = D.DB) OR EXISTS (SELECT 1 FROM SENHA_DESTINO SD WHERE SD.CODIGO = %1 AND SD.COD = D.COD"
               " AND SD.DB = D.DB) OR EXISTS (SELECT 1 FROM SENHA_CENTROCUSTO SC INNER JOIN CENTROCUSTO C ON"
               " C.CODCCUSTO = SC.CODCCUSTO AND C.DB = SC.DB WHERE SC.CODIGO = %1 AND C.DESTINO = D.COD"
               " AND SC.DB = D.DB))"_s.arg(codigo);
    }
    // The database condition still belongs to the WHERE clause, so it has to be added before ORDER
    // BY.
    sql += filtraDB(u"D"_s, u"AND"_s) + u" ORDER BY D.COD"_s;
    return resultado;
}

// The :EMPRESA parameter is in the text only with porEmpresa, so the caller has to add it under
// the same condition. :MIRU_Codigo appears three times but is bound once, by name.
QString SqlCheckCentroCusto(bool porEmpresa)
{
    return u"SELECT C.PK_CENTROCUSTO AS CODCCUSTO FROM CENTROCUSTO C WHERE C.DB = :DB"_s
        + (porEmpresa ? u" AND C.EMPRESA = :EMPRESA"_s : QString())
        + u" AND ("
          "EXISTS (SELECT 1 FROM SENHA_EMPRESA SE WHERE SE.CODIGO = :MIRU_Codigo AND SE.EMPRESA = C.EMPRESA AND "
          "SE.DB = C.DB) OR EXISTS (SELECT 1 FROM SENHA_DESTINO SD WHERE SD.CODIGO = :MIRU_Codigo AND "
          "SD.FK_DESTINO = C.FK_DESTINO AND SD.DB = C.DB) OR EXISTS (SELECT 1 FROM SENHA_CENTROCUSTO SC WHERE "
          "SC.CODIGO = :MIRU_Codigo AND SC.FK_CENTROCUSTO = C.PK_CENTROCUSTO AND SC.DB = C.DB))"_s;
}

TdmCadDestino::TdmCadDestino(Tdm &dm)
    : m_dm(dm)
{
    // The queries are given the address of dm.Conexao and m_dm is a reference, so dm has to
    // outlive this object.
    for (auto *query : { &sqlQuery1, &sqlCheckCC })
        query->setConnection(&dm.Conexao);
    dspQuery1.setAllowCommandText(true);
    dspCheckCC.setAllowCommandText(true);
    Query1.setProvider(&dspQuery1);
    cdsCheckCC.setProvider(&dspCheckCC);
}

QString TdmCadDestino::RetornaUsuarioCripto() const
{
    return UsuarioCodigoCripto;
}

void TdmCadDestino::VerificaControlePermissao()
{
    // Closed first because the command text and the parameters are about to be replaced; the
    // parameters are cleared since the previous run may have had a different set.
    cdsCheckCC.close();
    // Without a current entity the check runs over every entity.
    const bool porEmpresa = !EmpresaSelecionada.trimmed().isEmpty();
    cdsCheckCC.setCommandText(SqlCheckCentroCusto(porEmpresa));
    cdsCheckCC.params().clear();
    // Without CadCli the number bound is -1.
    cdsCheckCC.params().add(u"DB"_s, platform::data::FieldType::Integer).value = m_dm.CadCli ? m_dm.CadCli->DB() : -1;
    if (porEmpresa) {
        bool ok = false;
        const int empresa = EmpresaSelecionada.trimmed().toInt(&ok);
        if (!ok)
            platform::data::throwInvalidInteger(EmpresaSelecionada);
        cdsCheckCC.params().add(u"EMPRESA"_s, platform::data::FieldType::Integer).value = empresa;
    }
    cdsCheckCC.params().add(u"MIRU_Codigo"_s, platform::data::FieldType::String).value = RetornaUsuarioCripto();
    cdsCheckCC.open();
    cdsCheckCC.setIndexFieldNames(u"CODCCUSTO"_s);
    // One row is enough to make the user a restricted one. With no rows the flag is false and
    // Pesquisar leaves the rights clause out.
    MIRU_Usuario_Controla_Permissao = cdsCheckCC.recordCount() > 0;
}

bool TdmCadDestino::Pesquisar()
{
    if (!cdsCheckCC.active())
        VerificaControlePermissao();
    const SqlFilter filtro = SqlPesquisarDestinos(filtrosTela, MIRU_Usuario_Controla_Permissao, RetornaUsuarioCripto(),
        [this](const QString &alias, const QString &conector) { return databaseFilter(m_dm, alias, conector); });
    AbreConsulta(Query1, filtro);
    // The mark is the list's own: it is set here, never written back.
    Query1.fieldByName(u"MARCA"_s).setReadOnly(false);
    return true;
}

void TdmCadDestino::marca(const QString &valor)
{
    if (Query1.isEmpty())
        return;
    Query1.disableControls();
    Query1.first();
    // The loop has no post of its own: it relies on next() to store the edit of the row it leaves.
    while (!Query1.eof()) {
        Query1.edit();
        Query1.fieldByName(u"MARCA"_s).setAsString(valor);
        Query1.next();
    }
    // A row still being edited when the loop ends is posted here, otherwise its new mark would
    // stay pending.
    if (Query1.state() != platform::data::DatasetState::Browse)
        Query1.post();
    Query1.enableControls();
}

// The false result is fixed and does not say whether rows were marked; the same holds for
// DesmarcarTodos.
bool TdmCadDestino::MarcarTodos()
{
    marca(u"S"_s);
    return false;
}

bool TdmCadDestino::DesmarcarTodos()
{
    marca(u"N"_s);
    return false;
}

} // namespace core
