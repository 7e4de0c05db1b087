// Covenant, funded-debt and partnership files. The covenant queries pair their tables by database number and keep
// to the session's: a covenant, participant or commitment of another database would otherwise be reported here.
#include "udmgeral2019.h"

#include "core/data/databasenumber.h"
#include "core/helpers/general.h"
#include "core/helpers/submissiontext.h"

#include <QDate>

namespace sigfis::txt2019 {

using enum TipoCampo;

// Passes just the file name to ArquivoNaoGerado; no query and no row layout stand behind it, and
// the same holds for the four methods after it. To produce one of these files, its method would
// need a query lambda and a row lambda handed to EscreveArquivo, the way GeraConvenio does it.
void TdmGeral_2019::GeraDivFunda()
{
    ArquivoNaoGerado(QStringLiteral("DivFunda.txt"));
}

void TdmGeral_2019::GeraMovDivid()
{
    ArquivoNaoGerado(QStringLiteral("MovDivid.txt"));
}

void TdmGeral_2019::GeraTermoparc()
{
    ArquivoNaoGerado(QStringLiteral("Termoparc.txt"));
}

void TdmGeral_2019::GeraTermoCont()
{
    ArquivoNaoGerado(QStringLiteral("TermoCont.txt"));
}

void TdmGeral_2019::GeraProrrogparc()
{
    ArquivoNaoGerado(QStringLiteral("Prorrogparc.txt"));
}

// Gives EscreveArquivo two lambdas: sql builds the query text, linha turns the current row into
// one fixed-width record. The two are tied by column names alone, so an alias renamed in the query
// must also be renamed in the Campo calls.
void TdmGeral_2019::GeraConvenio()
{
    // DESFOR contributes no column, yet its inner join filters: a covenant whose CODIF has no
    // match there in the same database is left out. Covenants with a null EMPRESA are accepted
    // beside those of the entity asked for. ANO and MES come from A.DATA, the same column the
    // period is tested on.
    const auto sql = [this] {
        return QStringLiteral("SELECT A.EMPRESA, A.CONVENIO, A.NUMCONV, A.ESPECIF, A.DATA, A.DTVENC, A.LEGISLACAONUM,"
                              " A.VALOR, A.DTPUB, ")
            + AnoMesDe(QStringLiteral("A.DATA"))
            + QStringLiteral(" FROM CADCONV A INNER JOIN DESFOR B ON (B.CODIF = A.CODIF AND B.DB = A.DB)"
                             " WHERE (A.EMPRESA = :EMPRESA OR A.EMPRESA IS NULL) AND ")
            + periodoAtos().between(QStringLiteral("A.DATA"))
            + core::databaseFilter(m_dm, QStringLiteral("A"), QStringLiteral("AND"))
            + QStringLiteral(" ORDER BY A.NUMCONV");
    };
    const auto linha = [this] {
        const QString ano = Campo(QStringLiteral("ANO"));
        // An entry gives start position, width, type and value, and the entries must follow on
        // without gaps up to the length in the first argument. ESPECIF starts at 37 and is 60
        // wide, so the next entry starts at 97; the last starts at 348 and is 7 wide, which ends
        // the record at 354. Changing one width moves all later positions and the total.
        Registro(354,
            {
                { 1, 4, Numero, VarUNIDADE },
                { 5, 16, Texto, Campo(QStringLiteral("NUMCONV")) },
                { 21, 16, Branco },
                { 37, 60, Texto, core::RemoveQuebras(Campo(QStringLiteral("ESPECIF"))) },
                { 97, 50, Branco },
                { 147, 8, Data, Campo(QStringLiteral("DATA")) },
                { 155, 8, Data, Campo(QStringLiteral("DTVENC")) },
                { 163, 26, Texto, Campo(QStringLiteral("LEGISLACAONUM")) },
                { 189, 8, Branco },
                { 197, 50, Branco },
                { 247, 8, Data, Campo(QStringLiteral("DTPUB")) },
                { 255, 16, Valor, Campo(QStringLiteral("VALOR")) },
                { 271, 2, Constante, QStringLiteral("1") },
                { 273, 30, Branco },
                { 303, 6, Numero, AnoMes(ano, Campo(QStringLiteral("MES"))) },
                { 309, 8, Data, Campo(QStringLiteral("DATA")) },
                { 317, 29, Branco }, // the budget positions, left blank
                { 346, 2, Numero, ano },
                { 348, 7, Branco },
            });
    };
    EscreveArquivo({ QStringLiteral("Convenio.txt"), sql, {}, linha });
}

void TdmGeral_2019::GeraPartConv()
{
    // The entity is taken from RECDIS, reached through the pair VINGRUPO and VINCODIGO, and not
    // from the covenant itself. A covenant without a matching revenue line therefore yields no
    // row, and a null entity is not accepted here. A.NOME needs the alias FUNCAO because B.NOME
    // already occupies the name NOME, and Campo looks columns up by name.
    const auto sql = [this] {
        return QStringLiteral("SELECT A.NUMCONV, C.EMPRESA, B.INSMF, B.NOME, A.VALOR, A.DATA, ")
            + AnoMesDe(QStringLiteral("A.DATA"))
            + QStringLiteral(", A.DTVENC, A.NOME AS FUNCAO"
                             " FROM CADCONV A"
                             " INNER JOIN DESFOR B ON (B.CODIF = A.CODIF AND B.DB = A.DB)"
                             " INNER JOIN RECDIS C ON (C.VINGRUPO = A.VINGRUPO AND C.VINCODIGO = A.VINCODIGO"
                             " AND C.DB = A.DB)"
                             " WHERE C.EMPRESA = :EMPRESA AND ")
            + periodoAtos().between(QStringLiteral("A.DATA"))
            + core::databaseFilter(m_dm, QStringLiteral("A"), QStringLiteral("AND"));
    };
    const auto linha = [this] {
        const QString insmf = Campo(QStringLiteral("INSMF"));
        // NOME is the participant's name from DESFOR, while FUNCAO carries the NOME column of the
        // covenant. The year-month at 214 and the date at 260 both derive from A.DATA. The last
        // entry starts at 268 and is 8 wide, giving the 275 of the record.
        Registro(275,
            {
                { 1, 16, Texto, Campo(QStringLiteral("NUMCONV")) },
                { 17, 4, Numero, VarUNIDADE },
                { 21, 1, Numero, core::RetornaTipoPessoa(insmf, QStringLiteral("1"), QStringLiteral("2")) },
                { 22, 14, Texto, insmf },
                { 36, 50, Texto, Campo(QStringLiteral("NOME")) },
                { 86, 16, Valor, Campo(QStringLiteral("VALOR")) },
                { 102, 112, Branco },
                { 214, 6, Numero, AnoMes(Campo(QStringLiteral("ANO")), Campo(QStringLiteral("MES"))) },
                { 220, 40, Texto, Campo(QStringLiteral("FUNCAO")) },
                { 260, 8, Data, Campo(QStringLiteral("DATA")) },
                { 268, 8, Data, Campo(QStringLiteral("DTVENC")) },
            });
    };
    EscreveArquivo({ QStringLiteral("PartConv.txt"), sql, {}, linha });
}

void TdmGeral_2019::GeraAdConv()
{
    // A covenant can have many commitments, and the joins repeat the addendum for each of them;
    // DISTINCT folds the equal rows back together. Three commitments on one budget line leave one
    // row, but two lines that differ in PROGRAMA leave two, since the budget columns take part in
    // the comparison. TIPO falls back to '3' for a null as well, because a null never satisfies
    // the IN test. DESCRICAO is cut to 300, the width of its field.
    const auto sql = [this] {
        return QStringLiteral(
                   "SELECT DISTINCT DD.EMPRESA, AD.CONVENIO, AD.TERMO, SUBSTRING(AD.DESCRICAO FROM 1 FOR 300) AS"
                   " DESCRICAO, AD.DTLAN, AD.DATAENCERRAMENTO, CO.LEGISLACAONUM, CO.DTPUB, AD.VALOR,"
                   " DD.PODER || DD.ORGAO AS ORGAO,"
                   " COALESCE(TU.CODAUDESP, SUBSTRING(TU.CODLO FROM 1 FOR 4)) AS CD_UNIDADEORCAMENTARIA, DD.PROGRAMA,"
                   " TP.PROJATIV, CAST(CASE WHEN TP.TIPO IN ('1', '2', '3') THEN TP.TIPO ELSE '3' END AS VARCHAR(1))"
                   " AS TIPO, CO.FONCODIGO, DD.FUNCAO, DD.CATEC, DD.SUBFUNCAO, ")
            + AnoMesDe(QStringLiteral("AD.DTLAN"))
            // The commitments are met by their link codes, which have no index, so every commitment is read: the
            // budget line's "FICHA + 0" has the engine read the budget lines once and join them by hash, instead of
            // looking one up by its index for each commitment of the database.
            + QStringLiteral(" FROM CADCONVADITAMENTO AD"
                             " INNER JOIN CADCONV CO ON (CO.CONVENIO = AD.CONVENIO AND CO.DB = AD.DB)"
                             " INNER JOIN DESPES DP ON (DP.VINGRUPO = CO.VINGRUPO AND DP.VINCODIGO = CO.VINCODIGO"
                             " AND DP.DB = CO.DB)"
                             " INNER JOIN DESDIS DD ON (DD.FICHA + 0 = DP.FICHA AND DD.DB = DP.DB)"
                             " INNER JOIN TABUNIDADE TU ON (TU.CODLO = DD.CODLO AND TU.DB = DD.DB)"
                             " INNER JOIN TABPROJATIV TP ON (TP.PROJATIV = DD.PROJATIV AND TP.DB = DD.DB)"
                             " WHERE (DD.EMPRESA = :EMPRESA OR DD.EMPRESA IS NULL) AND ")
            + periodoAtos().between(QStringLiteral("AD.DTLAN"))
            + core::databaseFilter(m_dm, QStringLiteral("AD"), QStringLiteral("AND"));
    };
    const auto linha = [this] {
        // The end date with its own year; without one, blanks and the exercise.
        const QDate encerramento = m_CdsAux->fieldByName(QStringLiteral("DATAENCERRAMENTO")).asDate();
        // Both outcomes must fill eight positions: 15 March 2019 gives "15032019", and a missing
        // date gives four blanks followed by a four-digit exercise. The second form is not a date,
        // which is why the field at 411 is written as Bruto and not as Data.
        const QString fim = encerramento.isValid() ? encerramento.toString(QStringLiteral("ddMMyyyy"))
                                                   : QStringLiteral("    ") + DMExercicio;
        const QString ano = Campo(QStringLiteral("ANO"));
        // DTLAN is written twice, at 403 and at 639, and also supplies the year-month and the year
        // at 796. The record ends at 805, the last entry being 6 wide from 800.
        Registro(805,
            {
                { 1, 4, Numero, VarUNIDADE },
                { 5, 16, Texto, Campo(QStringLiteral("CONVENIO")) },
                { 21, 16, Texto, Campo(QStringLiteral("TERMO")) },
                { 37, 16, Branco },
                { 53, 300, Texto, Campo(QStringLiteral("DESCRICAO")) },
                { 353, 50, Branco },
                { 403, 8, Data, Campo(QStringLiteral("DTLAN")) },
                { 411, 8, Bruto, fim },
                { 419, 100, Texto, Campo(QStringLiteral("LEGISLACAONUM")) },
                { 519, 8, Branco },
                { 527, 50, Branco },
                { 577, 8, Data, Campo(QStringLiteral("DTPUB")) },
                { 585, 16, Valor, Campo(QStringLiteral("VALOR")) },
                { 601, 2, Constante, QStringLiteral("1") },
                { 603, 30, Branco },
                { 633, 6, Numero, AnoMes(ano, Campo(QStringLiteral("MES"))) },
                { 639, 8, Data, Campo(QStringLiteral("DTLAN")) },
                { 647, 149, Branco }, // the budget positions, left blank
                { 796, 4, Numero, ano },
                { 800, 6, Branco },
            });
    };
    EscreveArquivo({ QStringLiteral("AdConv.txt"), sql, {}, linha });
}

} // namespace sigfis::txt2019
