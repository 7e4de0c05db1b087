// Regularisations of bank reconciliations and the payments and cancellations of restos a pagar.
#include "udmgeral2019.h"

#include "core/data/basedados.h"
#include "core/data/databasenumber.h"
#include "core/data/empenho.h"
#include "core/helpers/conversion.h"
#include "core/helpers/general.h"
#include "core/helpers/messages.h"
#include "core/helpers/submissiontext.h"

namespace sigfis::txt2019 {

using platform::data::Value;
using enum TipoCampo;

// Writes Regulariza.txt by handing EscreveArquivo three callbacks: the statement, the layout of
// one row, and the warning that sends the user to the menu where the sequences are generated. The
// layout reads its values with Campo under the aliases of the statement, so an alias and its Campo
// call must be changed together.
void TdmGeral_2019::GeraRegulariza()
{
    const auto sql = [this] {
        // DISTINCT matters because of the join: a regularisation that meets several CONCILIACAO_QZ
        // rows would otherwise come out several times. It also merges two regularisations that
        // agree in every selected column. The ORDER BY numbers are positions in the select list,
        // so a column inserted among the first six changes the sort.
        return QStringLiteral("SELECT DISTINCT RS.SEQ_CONCILIA AS SEQUENCIAL, RS.EMPRESA, RS.DATALANC AS DATACONCILIA,"
                              " RS.CONTA_CONTABIL, RS.TIPO, RS.CONTA_CORRENTE, RS.COMPETREG,"
                              " RS.DATAREG AS DATAREGULARIZA, RS.DESCRICAO AS NOME, RS.VALOR"
                              " FROM REGULARIZACAO_QZ RS"
                              " LEFT JOIN CONCILIACAO_QZ CS ON (CS.REG_ORIGEM = RS.REG_ORIGEM AND CS.ORIGEM = RS.ORIGEM"
                              " AND CS.DB = RS.DB)"
                              " WHERE RS.EMPRESA = :EMPRESA AND ")
            + periodo().between(QStringLiteral("RS.DATAREF"))
            + core::databaseFilter(m_dm, QStringLiteral("RS"), QStringLiteral("AND"))
            + QStringLiteral(" ORDER BY 1, 2, 3, 4, 5, 6");
    };
    const auto semLinhas = [] {
        core::ExibeMensagem(QStringLiteral("É necessário gerar as sequências de Regularização.\r"
                                           "Menu Lateral Módulo Contas >> Conciliação e Regularização"),
            platform::ui::MessageType::Warning);
    };
    const auto linha = [this] {
        const QString data = Campo(QStringLiteral("DATAREGULARIZA")); // dd/mm/yyyy
        // The year is cut from the text by position and reused in three fields. For 15/03/2019 it
        // is "2019", and with the month at position 3 it gives "201903" for the field at 75.
        const QString ano = data.mid(6, 4);
        // left(10) drops a time that may follow the date. A text that does not parse gives an
        // invalid date, and the field at 43 then receives an empty string instead of a wrong
        // month.
        const QDate competencia
            = QDate::fromString(Campo(QStringLiteral("COMPETREG")).trimmed().left(10), QStringLiteral("dd/MM/yyyy"));
        // Each entry is start, width, kind and value. The fields must follow on without gaps: the
        // last starts at 197 and is 30 wide, so it ends at 226, the record length given first. The
        // field at 67 joins the two-digit year and the sequence, so sequence 42 of 2019 gives
        // "1942"; the year leaves six of the eight places for the sequence.
        Registro(226,
            {
                { 1, 4, Bruto, ano },
                { 5, 4, Numero, VarUNIDADE },
                { 9, 34, Bruto, core::ExtraiDigitos(Campo(QStringLiteral("CONTA_CONTABIL"))) },
                { 43, 6, Numero, competencia.isValid() ? competencia.toString(QStringLiteral("yyyyMM")) : QString() },
                { 49, 1, Constante, QStringLiteral("0") },
                { 50, 1, Numero, Campo(QStringLiteral("TIPO")) },
                { 51, 8, Data, Campo(QStringLiteral("COMPETREG")) },
                { 59, 8, Data, data },
                { 67, 8, Numero, ano.mid(2, 2) + Campo(QStringLiteral("SEQUENCIAL")) },
                { 75, 6, Bruto, ano + data.mid(3, 2) },
                { 81, 100, Texto, Campo(QStringLiteral("NOME")) },
                { 181, 16, Valor, Campo(QStringLiteral("VALOR")) },
                { 197, 30, Bruto, Campo(QStringLiteral("CONTA_CORRENTE")) },
            });
    };
    EscreveArquivo({ QStringLiteral("Regulariza.txt"), sql, {}, linha, semLinhas });
}

// Writes Restosap.txt, one record for each group of the statement's final SELECT. Exercises up to
// 2008 return before EscreveArquivo is called, so no file is requested for them.
void TdmGeral_2019::GeraRestosap()
{
    if (core::parseInteger(DMExercicio) <= 2008)
        return;
    const auto sql = [this] {
        // Cancellations (negative commitments, each row a record) and payments of the restos lines of the budget,
        // processed ('S') or not ('N'); a payment meets its commitment's first row.
        const auto cancelamentos = [this](const char *rproc, const char *processado, const char *naoProcessado) {
            // CODLO_ANT is cut by position: "020105" gives ORGAO2 "01" and UNIDADE "05". When it
            // is null both parts are null too, while the full code falls back to the CODLO of the
            // budget line. The amounts stay negative, as nothing here changes their sign. All
            // values go into one arg call, so text already inserted is not searched again for
            // place markers.
            return QStringLiteral(
                       "SELECT B.EMPRESA, COALESCE(A.CODLO_ANT, B.CODLO) AS CD_UNIDADEORCAMENTARIA,"
                       " SUBSTRING(A.CODLO_ANT FROM 3 FOR 2) AS ORGAO2, SUBSTRING(A.CODLO_ANT FROM 5 FOR 2) AS UNIDADE,"
                       " A.NEMPG, A.DATAE, A.ANO_RESTO AS ANO, EXTRACT(MONTH FROM A.DATAE) AS MES,"
                       " %2 AS VALOR_PROC, %3 AS VALOR_NPROC, CAST('C' AS VARCHAR(1)) AS TIPO"
                       " FROM DESPES A INNER JOIN DESDIS B ON (B.FICHA = A.FICHA AND B.DB = A.DB)"
                       " WHERE B.RPROC = '%1' AND (B.EMPRESA = :EMPRESA OR B.EMPRESA IS NULL)"
                       " AND %4 AND B.BALCO LIKE '3211%' AND A.VADEM < 0")
                       .arg(QLatin1String(rproc), QLatin1String(processado), QLatin1String(naoProcessado),
                           periodo().between(QStringLiteral("A.DATAE")))
                + core::databaseFilter(m_dm, QStringLiteral("A"), QStringLiteral("AND"));
        };
        const auto pagamentos = [this](const char *rproc, const char *processado, const char *naoProcessado) {
            // These columns have no aliases because a UNION takes its names from the first
            // selection; their order must therefore match the cancellations exactly. Under DATAE
            // comes the payment date, while ANO and MES come from the commitment's own date. In
            // the cancellations ANO is ANO_RESTO instead.
            return QStringLiteral(
                       "SELECT C.EMPRESA, COALESCE(B.CODLO_ANT, C.CODLO), SUBSTRING(B.CODLO_ANT FROM 3 FOR 2),"
                       " SUBSTRING(B.CODLO_ANT FROM 5 FOR 2), A.NEMPG, A.DTPAG, EXTRACT(YEAR FROM B.DATAE),"
                       " EXTRACT(MONTH FROM B.DATAE), %2, %3, CAST('P' AS VARCHAR(1))"
                       " FROM VIEWVAPAG A"
                       " INNER JOIN DESPES B ON (%4)"
                       " INNER JOIN DESFOR D ON (D.CODIF = B.CODIF AND D.DB = B.DB)"
                       " INNER JOIN DESDIS C ON (C.FICHA = B.FICHA AND C.DB = B.DB)"
                       " WHERE C.RPROC = '%1' AND (C.EMPRESA = :EMPRESA OR C.EMPRESA IS NULL)"
                       " AND %5 AND C.BALCO LIKE '3211%' AND B.VADEM > 0")
                       .arg(QLatin1String(rproc), QLatin1String(processado), QLatin1String(naoProcessado),
                           core::primeiraLinhaEmpenho(QStringLiteral("B"), QStringLiteral("A")),
                           periodo().between(QStringLiteral("A.DTPAG")))
                + core::databaseFilter(m_dm, QStringLiteral("A"), QStringLiteral("AND"))
                + QStringLiteral(" GROUP BY C.EMPRESA, 2, 3, 4, A.NEMPG, A.DTPAG, B.DATAE");
        };
        // The cast gives the unused amount column the same decimal type as the real amounts, so
        // the four selections agree column by column.
        const char *zero = "CAST(0 AS NUMERIC(18, 2))";
        // Each selection fills one of the two amount columns and leaves zero in the other. UNION
        // ALL is needed because equal rows are separate movements: two cancellations of -100.00
        // for one commitment on one day must add up to -200.00, and a plain UNION would keep just
        // one. TIPO is part of the grouping, so cancellations and payments are never netted
        // against each other.
        return QStringLiteral("WITH TABELA AS (") + cancelamentos("S", "A.VADEM", zero) + QStringLiteral(" UNION ALL ")
            + cancelamentos("N", zero, "A.VADEM") + QStringLiteral(" UNION ALL ")
            + pagamentos("S", "SUM(A.VAPAG)", zero) + QStringLiteral(" UNION ALL ")
            + pagamentos("N", zero, "SUM(A.VAPAG)")
            + QStringLiteral(") SELECT EMPRESA, CD_UNIDADEORCAMENTARIA, ORGAO2, UNIDADE, NEMPG, DATAE, ANO, MES, TIPO,"
                             " SUM(VALOR_PROC) AS VALOR_PROC, SUM(VALOR_NPROC) AS VALOR_NPROC FROM TABELA"
                             " GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9");
    };
    // Runs a statement with the single parameter VALOR and returns the first column of its first
    // row. No row and a null value both become an empty string, so the callers need no test of
    // their own.
    const auto primeiro = [this](const QString &sql, const QString &valor) {
        const platform::db::Rows linhas = m_dm.Conexao.select(sql, { { QStringLiteral("VALOR"), Value(valor) } });
        return linhas.empty() || linhas.front().front().isNull() ? QString() : linhas.front().front().toString();
    };
    const auto linha = [this, primeiro] {
        const QString local = Campo(QStringLiteral("CD_UNIDADEORCAMENTARIA"));
        // The court's code of the unit is preferred; without one, the first four characters of the
        // unit's code serve. A unit absent from TABUNIDADE gives an empty string, not the
        // shortened code.
        const QString unidade = primeiro(
            QStringLiteral("SELECT COALESCE(TU.CODAUDESP, SUBSTRING(TU.CODLO FROM 1 FOR 4)) FROM TABUNIDADE TU"
                           " WHERE TU.CODLO = :VALOR")
                + core::databaseFilter(m_dm, QStringLiteral("TU"), QStringLiteral("AND")),
            local);
        // The query returns the very value it searches for, so it works as an existence test:
        // "020105" is cut to "0201", which is kept when TABORGAO has that pair and becomes empty
        // otherwise.
        const QString orgao
            = primeiro(QStringLiteral("SELECT O.PODER || O.ORGAO FROM TABORGAO O WHERE O.PODER || O.ORGAO = :VALOR")
                    + core::databaseFilter(m_dm, QStringLiteral("O"), QStringLiteral("AND")),
                local.left(4));
        // Same layout rule as in GeraRegulariza: the last field starts at 58 and is 16 wide,
        // ending at 73. The unit and organ fields take the results of the two look-ups above,
        // which run again for each record.
        Registro(73,
            {
                { 1, 4, Numero, VarUNIDADE },
                { 5, 4, Numero, Campo(QStringLiteral("ANO")) },
                { 9, 10, Numero,
                    MontaNumeroEmpenho(Campo(QStringLiteral("ORGAO2")), Campo(QStringLiteral("UNIDADE")),
                        Campo(QStringLiteral("NEMPG"))) },
                { 19, 4, Numero, unidade },
                { 23, 4, Numero, orgao },
                { 27, 8, Data, Campo(QStringLiteral("DATAE")) },
                { 35, 6, Numero, AnoMesPeriodo() },
                { 41, 1, Bruto, Campo(QStringLiteral("TIPO")) },
                { 42, 16, Valor, Campo(QStringLiteral("VALOR_PROC")) },
                { 58, 16, Valor, Campo(QStringLiteral("VALOR_NPROC")) },
            });
    };
    EscreveArquivo({ QStringLiteral("Restosap.txt"), sql, {}, linha });
}

} // namespace sigfis::txt2019
