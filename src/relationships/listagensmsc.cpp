/*
 * Fetches one kind of national code for an exercise into memory and narrows it by code pattern and
 * description prefix. The loaders differ in their statement and code mask and share one routine
 * that fills the dataset and clears the search terms. Searching therefore follows loading, and
 * terms set before a load are lost. A load without rows leaves the listing closed, which the
 * search and the empty test both accept.
 */
#include "listagensmsc.h"

#include "core/data/basedados.h"
#include "core/data/cadcli.h"
#include "platform/db/queryprovider.h"
#include "relationships/padraocodigo.h"
#include "validation/verificacoescadastro.h"

namespace relationships {

MscCodeList::MscCodeList(core::Tdm &central)
    : m_dm(central)
{
}

// A year of " 2024 " gives "2024"; text that is not a number gives "0", which keeps the statement
// valid.
QString MscCodeList::exercicio() const
{
    // The year goes into the statements as a number: whatever the field holds, never text of its own.
    return QString::number(_Exercicio.trimmed().toInt());
}

// The flag picks which shared query runs the statement. Both belong to the central module, so
// whatever they held before is closed and replaced. The statement must name its code column
// CODIGO, and DESCRICAO is needed by the search.
void MscCodeList::carrega(bool referencia, const QString &sql, const QString &mascara)
{
    Intercept::FireDAC::TFDQuery &consulta = referencia ? m_dm.CdsPCasp : m_dm.CdsAux;
    consulta.close();
    consulta.setSql(sql);
    cdsDados.close();
    platform::db::QueryProvider provedor(consulta);
    cdsDados.setProvider(&provedor);
    cdsDados.open();
    // The provider is local to this call, so the dataset must let go of it before it is destroyed.
    // The fetched rows stay.
    cdsDados.setProvider(nullptr);
    consulta.close();
    // An empty result leaves the listing closed.
    if (cdsDados.isEmpty())
        cdsDados.close();
    else {
        cdsDados.setIndexFieldNames(QStringLiteral("CODIGO"));
        cdsDados.first();
    }
    mascaraCodigo = mascara;
    codigo.clear();
    descricao.clear();
}

void MscCodeList::_CarregaPlano()
{
    carrega(true,
        QStringLiteral("SELECT CONTA CODIGO, DESCR DESCRICAO, SUBSTRING(ESPECIFIC FROM 1 FOR 4) TIPO, "
                       "INDICADOR_SUP_FINAN ISF, NATUR D_C FROM PLANO_KAVO WHERE UF = 'ZZ'  AND ANO = ")
            + exercicio() + QStringLiteral(" AND TIPO <> 'S' "),
        QString());
}

void MscCodeList::_CarregaReceitas()
{
    carrega(true,
        QStringLiteral("SELECT CODRE CODIGO, DESCRICAO, TIPO FROM TABRECEITA WHERE UF = 'ZZ'  AND ANO = ") + exercicio()
            + QStringLiteral(" AND ((TIPO <> 'S') OR (CODRE LIKE '999%'))"),
        QStringLiteral("99999999"));
}

void MscCodeList::_CarregaCatec()
{
    carrega(true,
        QStringLiteral("SELECT CATEC CODIGO, DESCRICAO, TIPO FROM TABCATEC WHERE UF = 'ZZ'  AND ANO = ") + exercicio()
            + QStringLiteral(" ORDER BY 1 "),
        QStringLiteral("9.9.99.99.99.99"));
    // The rows are already in memory, so closing the connection does not empty the listing.
    m_dm.ConexaoPCASP.close();
}

void MscCodeList::_CarregaPoderOrgao()
{
    carrega(true,
        QStringLiteral("SELECT ORGAO CODIGO, DESCRICAO, '' TIPO FROM ORGAO_STN WHERE ANO_INICIO <= ") + exercicio()
            + QStringLiteral(" AND ANO_FIM > ") + exercicio(),
        QStringLiteral("99.999"));
}

void MscCodeList::_CarregaFucaoSub()
{
    carrega(true,
        QStringLiteral("SELECT FS CODIGO, DESCRICAO, '' TIPO FROM FS_STN WHERE ANO_INICIO <= ") + exercicio()
            + QStringLiteral(" AND ANO_FIM > ") + exercicio(),
        QStringLiteral("99.999"));
}

void MscCodeList::_CarregaFonteRec()
{
    const QString lista = validation::listaFonteStn(_Exercicio.trimmed().toInt());
    // An empty list would make "IN ()", which is not valid SQL, so the result of an empty load is
    // set up by hand.
    if (lista.isEmpty()) {
        cdsDados.close();
        mascaraCodigo = QStringLiteral("9.999");
        codigo.clear();
        descricao.clear();
        return;
    }
    // Kept to the session's database number, so that each code is listed once.
    carrega(false,
        QStringLiteral("SELECT FONTE_STN CODIGO, NOME DESCRICAO, '' TIPO FROM FONTE_STN WHERE FONTE_STN IN (") + lista
            + QStringLiteral(") ") + m_dm.CadCli->FiltraDB(QString(), QStringLiteral("AND")),
        QStringLiteral("9.999"));
}

// Three public loaders share this statement, so a change here reaches all of them. A null ANO_FIM
// means the code has no end year.
void MscCodeList::carregaFonteStn()
{
    carrega(true,
        QStringLiteral("SELECT FONTE_STN CODIGO, NOME DESCRICAO, '' TIPO FROM FONTE_STN WHERE ANO_INICIO >= ")
            + exercicio() + QStringLiteral(" AND (ANO_FIM > ") + exercicio() + QStringLiteral(" OR ANO_FIM IS NULL) "),
        QStringLiteral("9.999"));
}

void MscCodeList::_CarregaFonteDes()
{
    carregaFonteStn();
}

void MscCodeList::_CarregaFonteConta()
{
    carregaFonteStn();
}

void MscCodeList::_CarregaFonteRestos()
{
    carregaFonteStn();
}

void MscCodeList::Pesquisa()
{
    if (!cdsDados.active())
        return;
    // A masked edit can hold just separators and blanks, so without a digit there is no code term.
    // Trailing blanks are trimmed and inner ones match any character: "1. 0" becomes "1._0", which
    // finds "1.500".
    const bool temDigito = std::any_of(codigo.begin(), codigo.end(), [](QChar c) { return c.isDigit(); });
    const QString padrao = temDigito ? codigo.trimmed().replace(u' ', u'_') : QString();
    const QString inicio = descricao.trimmed().toUpper();
    cdsDados.setFiltered(false);
    if (padrao.isEmpty() && inicio.isEmpty()) {
        cdsDados.setFilterPredicate({});
        return;
    }
    // A predicate over the fetched rows: the typed text never becomes filter syntax.
    cdsDados.setFilterPredicate([padrao, inicio](platform::data::Dataset &linha) {
        if (!padrao.isEmpty() && !comecaComPadrao(linha.fieldByName(QStringLiteral("CODIGO")).asString(), padrao))
            return false;
        return inicio.isEmpty()
            || linha.fieldByName(QStringLiteral("DESCRICAO")).asString().toUpper().startsWith(inicio);
    });
    cdsDados.setFiltered(true);
}

void MscCodeList::PesquisaRegressiva(const QString &ACodigo)
{
    codigo = ACodigo;
    Pesquisa();
    // "1.500" is tried as "1.500", "1.5" and "1", stopping at the first that shows rows. An even
    // length can reach the empty text, which lifts the code condition and leaves only the
    // description. The shortened text remains in codigo.
    while (vazia() && codigo.size() > 1) {
        codigo.chop(2);
        Pesquisa();
        if (codigo.trimmed().isEmpty())
            break;
    }
}

} // namespace relationships
