// Planning and budget-structure files.
#include "udmgeral2019.h"

#include "core/data/databasenumber.h"
#include "core/helpers/general.h"
#include "core/helpers/submissiontext.h"

namespace sigfis::txt2019 {

using enum TipoCampo;

// Runs no query and writes no record; the file is only passed on by name as one that is not
// generated.
void TdmGeral_2019::GeraCargo()
{
    ArquivoNaoGerado(QStringLiteral("Cargo.txt"));
}

// Writes one record per programme and plan period, valued at the sum of its actions over the four
// years.
void TdmGeral_2019::GeraProgramappa()
{
    // Each SUM has its own COALESCE because a sum over only NULLs is NULL and would turn the whole
    // addition into NULL. With 100 in ANO1 and nothing in the other years the value is 100. A
    // programme without actions is left out by the inner join. OBJETIVO is cut to 120 characters,
    // the width of its field. The query has no condition of its own, so the database filter is
    // asked to start with WHERE.
    const auto sql = [this] {
        return QStringLiteral("SELECT A.PROGRAMA AS COD_PROG, C.NOME AS DESCRICAO,"
                              " CAST(SUBSTRING(C.OBJETIVO FROM 1 FOR 120) AS VARCHAR(120)) AS OBJETIVO,"
                              " D.ANOINI AS ANO_INICIAL, D.ANOFIM AS ANO_FINAL,"
                              " COALESCE(SUM(B.ANO1), 0) + COALESCE(SUM(B.ANO2), 0) + COALESCE(SUM(B.ANO3), 0)"
                              " + COALESCE(SUM(B.ANO4), 0) AS VALOR"
                              " FROM PPA_PROGRAMA A"
                              " INNER JOIN PPA_ACOES B ON (B.CODPROG = A.CODPROG AND B.DB = A.DB)"
                              " INNER JOIN TABPROGRAMA C ON (C.PROGRAMA = A.PROGRAMA AND C.DB = A.DB)"
                              " INNER JOIN PPA_CADASTRO D ON (D.CODLEI = A.CODLEI AND D.DB = A.DB)")
            + core::databaseFilter(m_dm, QStringLiteral("A"), QStringLiteral("WHERE"))
            + QStringLiteral(" GROUP BY 1, 2, 3, 4, 5");
    };
    const auto linha = [this] {
        // RemoveQuebras is applied to the objective because a line break inside the text would
        // split a fixed-width record in two. The last field ends at 205 + 4 - 1 = 208.
        Registro(208,
            {
                { 1, 4, Numero, Campo(QStringLiteral("COD_PROG")) },
                { 5, 2, Branco },
                { 7, 50, Texto, Campo(QStringLiteral("DESCRICAO")) },
                { 57, 4, Numero, VarUNIDADE },
                { 61, 4, Branco },
                { 65, 120, Texto, core::RemoveQuebras(Campo(QStringLiteral("OBJETIVO"))) },
                { 185, 16, Valor, Campo(QStringLiteral("VALOR")) },
                { 201, 4, Numero, Campo(QStringLiteral("ANO_INICIAL")) },
                { 205, 4, Numero, Campo(QStringLiteral("ANO_FINAL")) },
            });
    };
    // The empty third part means that no table is loaded beforehand.
    EscreveArquivo({ QStringLiteral("Programappa.txt"), sql, {}, linha });
}

// Writes one record per goal of a programme, with its index at the start and at the end of the
// plan.
void TdmGeral_2019::GeraIndProg()
{
    // No column comes from PPA_ACOES; its join only demands that the programme has an action. It
    // also repeats each goal once per action, so two goals and three actions make six rows, which
    // DISTINCT brings back to two. A missing index counts as 0.
    const auto sql = [this] {
        return QStringLiteral("SELECT DISTINCT C.CODMETA AS NUM_SEQ, A.PROGRAMA AS COD_PROG, C.DESCRICAO,"
                              " D.ANOINI AS ANO_INICIAL, D.ANOFIM AS ANO_FINAL, COALESCE(C.INDICER, 0) AS SIT_INI,"
                              " COALESCE(C.INDICEF, 0) AS SIT_FIM"
                              " FROM PPA_PROGRAMA A"
                              " INNER JOIN PPA_ACOES B ON (B.CODPROG = A.CODPROG AND B.DB = A.DB)"
                              " INNER JOIN PPA_METAS C ON (C.CODPROG = A.CODPROG AND C.DB = A.DB)"
                              " INNER JOIN PPA_CADASTRO D ON (D.CODLEI = A.CODLEI AND D.DB = A.DB)")
            + core::databaseFilter(m_dm, QStringLiteral("A"), QStringLiteral("WHERE"));
    };
    const auto linha = [this] {
        // SIT_INI and SIT_FIM are written as Valor fields of 16, like amounts of money. The record
        // ends at 171 + 4 - 1 = 174.
        Registro(174,
            {
                { 1, 6, Numero, Campo(QStringLiteral("NUM_SEQ")) },
                { 7, 4, Numero, VarUNIDADE },
                { 11, 4, Numero, Campo(QStringLiteral("COD_PROG")) },
                { 15, 120, Texto, Campo(QStringLiteral("DESCRICAO")) },
                { 135, 16, Valor, Campo(QStringLiteral("SIT_INI")) },
                { 151, 16, Valor, Campo(QStringLiteral("SIT_FIM")) },
                { 167, 4, Numero, Campo(QStringLiteral("ANO_INICIAL")) },
                { 171, 4, Numero, Campo(QStringLiteral("ANO_FINAL")) },
            });
    };
    EscreveArquivo({ QStringLiteral("IndProg.txt"), sql, {}, linha });
}

void TdmGeral_2019::GeraOrgao()
{
    // The budget table DESORC only decides which bodies belong to the entity. It can match a body
    // many times, hence the DISTINCT. A budget row without EMPRESA does not count here, unlike in
    // the programme and project queries below.
    const auto sql = [this] {
        return QStringLiteral("SELECT DISTINCT A.PODER || A.ORGAO AS ORGAO, A.NOME FROM TABORGAO A"
                              " INNER JOIN DESORC B ON (B.PODER = A.PODER AND B.DB = A.DB)"
                              " WHERE B.EMPRESA = :EMPRESA")
            + core::databaseFilter(m_dm, QStringLiteral("A"), QStringLiteral("AND"));
    };
    const auto linha = [this] {
        // The CPF and the start date come from the screen, not from the query, so every record of
        // one run repeats the same two values. Both pass through RetiraNaoNumericos to fit the raw
        // widths of 11 and 8.
        Registro(89,
            {
                { 1, 4, Numero, AnoPeriodo() },
                { 5, 4, Numero, VarUNIDADE },
                { 9, 4, Numero, Campo(QStringLiteral("ORGAO")) },
                { 13, 50, Texto, Campo(QStringLiteral("NOME")) },
                { 63, 6, Constante, QStringLiteral("000000") },
                { 69, 11, Bruto, core::RetiraNaoNumericos(_FiltrosTela._EdCPF) },
                { 80, 1, Constante, QStringLiteral("1") },
                { 81, 8, Bruto, core::RetiraNaoNumericos(_FiltrosTela._EvDtInicio) },
                { 89, 1, Constante, QStringLiteral("1") },
            });
    };
    EscreveArquivo({ QStringLiteral("Orgao.txt"), sql, {}, linha });
}

void TdmGeral_2019::GeraUnidOrca()
{
    // The unit code is CODAUDESP, while the join to the budget uses CODLO. DISTINCT is needed
    // since one unit may have many budget rows.
    const auto sql = [this] {
        return QStringLiteral(
                   "SELECT DISTINCT A.CODAUDESP AS CD_UNIDADEORCAMENTARIA, A.NOME, A.PODER || A.ORGAO AS ORGAO"
                   " FROM TABUNIDADE A INNER JOIN DESORC B ON (B.CODLO = A.CODLO AND B.DB = A.DB)"
                   " WHERE B.EMPRESA = :EMPRESA")
            + core::databaseFilter(m_dm, QStringLiteral("A"), QStringLiteral("AND"));
    };
    const auto linha = [this] {
        // ORGAO is PODER and ORGAO joined, as in GeraOrgao, so the two files refer to a body by
        // the same code.
        Registro(72,
            {
                { 1, 4, Numero, AnoPeriodo() },
                { 5, 4, Numero, VarUNIDADE },
                { 9, 4, Numero, Campo(QStringLiteral("CD_UNIDADEORCAMENTARIA")) },
                { 13, 50, Texto, Campo(QStringLiteral("NOME")) },
                { 63, 6, Constante, QStringLiteral("000000") },
                { 69, 4, Numero, Campo(QStringLiteral("ORGAO")) },
            });
    };
    EscreveArquivo({ QStringLiteral("UnidOrca.txt"), sql, {}, linha });
}

// Writes the programmes with their allocations, taken from both DESORC and DESDIS.
void TdmGeral_2019::GeraPrograma()
{
    const auto sql = [this] {
        // %1 is the summed expression, %2 the table and %3 the database filter. Rows without
        // EMPRESA are accepted as well as those of the entity.
        const QString parte = QStringLiteral("SELECT A.PROGRAMA, A.NOME, SUM(%1) AS VALOR FROM TABPROGRAMA A"
                                             " INNER JOIN %2 B ON (B.PROGRAMA = A.PROGRAMA AND B.DB = A.DB)"
                                             " WHERE (B.EMPRESA = :EMPRESA OR B.EMPRESA IS NULL)%3"
                                             " GROUP BY A.PROGRAMA, A.NOME");
        const QString db = core::databaseFilter(m_dm, QStringLiteral("A"), QStringLiteral("AND"));
        // The arguments go in with a single arg() call, so a percent sign inside one of them is
        // not taken for a marker. UNION drops a repeated row only when programme, name and total
        // all agree: 500 in both tables gives one record, 500 and 300 give two.
        return parte.arg(QStringLiteral("COALESCE(B.DOTAC, 0)"), QStringLiteral("DESORC"), db)
            + QStringLiteral(" UNION ") + parte.arg(QStringLiteral("B.DOTAC"), QStringLiteral("DESDIS"), db);
    };
    const auto linha = [this] {
        // VALOR is the total of one half of the query, not of the two added together. The 120
        // blanks at 65 fill the place where Programappa.txt has the objective.
        Registro(200,
            {
                { 1, 4, Numero, Campo(QStringLiteral("PROGRAMA")) },
                { 5, 1, Constante, QStringLiteral("0") },
                { 6, 1, Constante, QStringLiteral("0") },
                { 7, 50, Texto, Campo(QStringLiteral("NOME")) },
                { 57, 4, Numero, VarUNIDADE },
                { 61, 4, Numero, AnoPeriodo() },
                { 65, 120, Branco },
                { 185, 16, Valor, Campo(QStringLiteral("VALOR")) },
            });
    };
    EscreveArquivo({ QStringLiteral("Programa.txt"), sql, {}, linha });
}

// Writes one record per project and classification, so a project used under two programmes appears
// twice with a different PROGRAMA.
void TdmGeral_2019::GeraProjAtv()
{
    const auto sql = [this] {
        // Types '1' to '3' pass unchanged and '4' becomes '3'. The CASE has no ELSE, so another
        // type gives NULL. %1 is the table and %2 the extra conditions.
        const QString parte = QStringLiteral(
            "SELECT CAST(CASE A.TIPO WHEN '1' THEN '1' WHEN '2' THEN '2' WHEN '3' THEN '3' WHEN '4' THEN '3' END"
            " AS VARCHAR(1)) AS TIPOATIV, A.PROJATIV, A.NOME, B.FUNCAO, B.SUBFUNCAO, B.PROGRAMA FROM TABPROJATIV A"
            " INNER JOIN %1 B ON (B.PROJATIV = A.PROJATIV AND B.DB = A.DB)"
            " WHERE (B.EMPRESA = :EMPRESA OR B.EMPRESA IS NULL)%2");
        const QString db = core::databaseFilter(m_dm, QStringLiteral("A"), QStringLiteral("AND"));
        // DESDIS adds only rows with a zero allocation that are not EXTRA; a NULL DOTAC fails the
        // test too. UNION removes combinations already found in DESORC, since the GROUP BY belongs
        // to the second SELECT alone.
        return parte.arg(QStringLiteral("DESORC"), db) + QStringLiteral(" UNION ")
            + parte.arg(QStringLiteral("DESDIS"), db + QStringLiteral(" AND B.DOTAC = 0 AND B.EXTRA = 'N'"))
            + QStringLiteral(" GROUP BY 1, 2, 3, 4, 5, 6");
    };
    const auto linha = [this] {
        // The name takes 255 characters, from 14 to 268, and the next field starts at 269. The two
        // closing blanks of 120 end at 525 + 120 - 1 = 644.
        Registro(644,
            {
                { 1, 4, Numero, AnoPeriodo() },
                { 5, 4, Numero, VarUNIDADE },
                { 9, 1, Numero, Campo(QStringLiteral("TIPOATIV")) },
                { 10, 4, Numero, Campo(QStringLiteral("PROJATIV")) },
                { 14, 255, Texto, Campo(QStringLiteral("NOME")) },
                { 269, 120, Branco },
                { 389, 6, Constante, QStringLiteral("000000") },
                { 395, 2, Numero, Campo(QStringLiteral("FUNCAO")) },
                { 397, 4, Numero, Campo(QStringLiteral("SUBFUNCAO")) },
                { 401, 4, Numero, Campo(QStringLiteral("PROGRAMA")) },
                { 405, 120, Branco },
                { 525, 120, Branco },
            });
    };
    EscreveArquivo({ QStringLiteral("ProjAtv.txt"), sql, {}, linha });
}

} // namespace sigfis::txt2019
