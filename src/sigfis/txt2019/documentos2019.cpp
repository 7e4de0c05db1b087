// Payment-document files: invoices, payroll, per diems, other documents and payment processes.
#include "udmgeral2019.h"

#include "core/data/databasenumber.h"
#include "core/data/empenho.h"
#include "core/data/generaldb.h"
#include "core/helpers/general.h"
#include "core/helpers/submissiontext.h"

#include <memory>

namespace sigfis::txt2019 {

using enum TipoCampo;

namespace {

// Fixes the codes "1" and "2" for the person type in one place, so that invoices, other documents
// and payment processes pass the same pair.
QString tipoPessoa(const QString &insmf)
{
    return core::RetornaTipoPessoa(insmf, QStringLiteral("1"), QStringLiteral("2"));
}

// The single quotes belong to the value: it is spliced into the SQL as a text literal, the
// fallback of a COALESCE. Without them the database would read the words as identifiers.
const QString naoEspecificado = QStringLiteral("'NAO ESPECIFICADO'");

} // namespace

// Reports invoices through the payment of their liquidation: the invoice leads to the liquidation,
// that to its payments, and those to the commitment, budget line and supplier. The year, month and
// first date of the record are the payment's; the invoice's own date stands at 112.
void TdmGeral_2019::GeraNotaFiscal()
{
    // DESSUB is met by NUMLIQ, the liquidation a payment settles, and SUBORD by the payment's own
    // NUMSUB; the two numbers are not interchangeable. DISTINCT merges payments of one liquidation
    // made on the same date. Payment date and invoice date must both lie in the period. A payment
    // fully consumed by deductions, such as 500 with 500 in DESCO, is dropped by the comparison of
    // VADEM with DESCO, and so is one where either of the two is null.
    const auto sql = [this] {
        return QStringLiteral("SELECT DISTINCT C.EMPRESA, ") + UnidadeOrcamentaria()
            + QStringLiteral(", E.NEMPG, P.DTPAG, A.NOTA, ") + AnoMesDe(QStringLiteral("P.DTPAG"))
            + QStringLiteral(", A.SERIE, D.INSMF, D.NOME, A.DTLAN, A.VALOR, E.SUBEM, E.TPEM,"
                             " SUBSTRING(A.OBJETO_NOTA FROM 1 FOR 120) AS OBJETO_NOTA, C.PODER || C.ORGAO AS ORGAO,"
                             " C.ORGAO AS ORGAO2, C.UNIDADE"
                             " FROM NOTA A"
                             " INNER JOIN VIEWLIQ V ON (V.PKEMP = A.PKEMP AND V.NUMSUB = A.NUMSUB AND V.DB = A.DB)"
                             " INNER JOIN DESSUB P ON (P.PKEMP = V.PKEMP AND P.NUMLIQ = V.NUMSUB AND P.DB = V.DB)"
                             " INNER JOIN SUBORD P2 ON (P2.PKEMP = P.PKEMP AND P2.NUMSUB = P.NUMSUB AND P2.DB = P.DB)"
                             " INNER JOIN DESPES E ON (")
            + core::primeiraLinhaEmpenho(QStringLiteral("E"), QStringLiteral("V"))
            + QStringLiteral(")"
                             " INNER JOIN DESDIS C ON (C.FICHA = E.FICHA AND C.DB = E.DB)"
                             " INNER JOIN DESFOR D ON (D.CODIF = E.CODIF AND D.DB = E.DB)"
                             " INNER JOIN TABUNIDADE U ON (U.CODLO = C.CODLO AND U.DB = C.DB)"
                             " WHERE (C.EMPRESA = :EMPRESA OR C.EMPRESA IS NULL) AND ")
            + periodo().between(QStringLiteral("P.DTPAG")) + QStringLiteral(" AND P.DTPAG IS NOT NULL AND ")
            + periodo().between(QStringLiteral("A.DTLAN")) + QStringLiteral(" AND C.EXTRA = 'N'")
            + (_FiltrosTela._ChCNPJ ? QStringLiteral(" AND (NOT D.INSMF IS NULL OR D.INSMF <> '') ") : QString())
            + core::databaseFilter(m_dm, QStringLiteral("A"), QStringLiteral("AND"))
            + QStringLiteral(" AND P2.COMP = 'S' AND P.VADEM <> P.DESCO AND A.NOTA <> '000000000000'");
    };
    const auto linha = [this] {
        const QString nempg = Campo(QStringLiteral("NEMPG"));
        const QString valor = Campo(QStringLiteral("VALOR"));
        const QString insmf = Campo(QStringLiteral("INSMF"));
        // An empty value is reported but does not stop the record, which is written further down
        // with a raw "0" at 120 in place of a formatted amount. The check therefore has to stay in
        // step with the conditional entry in the layout.
        if (valor.isEmpty()) {
            AdicionaErro(37, nempg,
                QStringLiteral("O VALOR DA NOTA FISCAL ESTA VÁZIO PARA O EMPRENHO \"") + nempg + u'"',
                QStringLiteral("INFORME NO MODULO CONTAS MENU \"DESPESA\", \"EMPENHOS\", NA ABA \"NOTA\""));
            STATUS_TXT = QStringLiteral("2");
        }
        // NOTA is cut with mid(2, 10), which skips the first two characters: "001234567890" is
        // written as "1234567890". NumeroEmpenhoLinha receives no argument, so before removing a
        // selected column that this layout does not name, such as TPEM or ORGAO2, look at what
        // that method reads. The record ends at 291, the last entry being 10 wide from 282.
        Registro(291,
            {
                { 1, 4, Numero, VarUNIDADE },
                { 5, 4, Numero, Campo(QStringLiteral("CD_UNIDADEORCAMENTARIA")) },
                { 9, 10, Numero, NumeroEmpenhoLinha() },
                { 19, 8, Data, Campo(QStringLiteral("DTPAG")) },
                { 27, 10, Texto, Campo(QStringLiteral("NOTA")).mid(2, 10) },
                { 37, 4, Numero, Campo(QStringLiteral("ANO")) },
                { 41, 3, Texto, Campo(QStringLiteral("SERIE")) },
                { 44, 3, Branco },
                { 47, 14, Texto, core::RetiraNaoNumericos(insmf) },
                { 61, 50, Texto, Campo(QStringLiteral("NOME")) },
                { 111, 1, Numero, tipoPessoa(insmf) },
                { 112, 8, Data, Campo(QStringLiteral("DTLAN")) },
                valor.isEmpty() ? CampoTxt { 120, 16, Bruto, QStringLiteral("0") } : CampoTxt { 120, 16, Valor, valor },
                { 136, 16, Branco },
                { 152, 120, Texto, Campo(QStringLiteral("OBJETO_NOTA")) },
                { 272, 6, Numero, AnoMes(Campo(QStringLiteral("ANO")), Campo(QStringLiteral("MES"))) },
                { 278, 4, Numero, Campo(QStringLiteral("ORGAO")) },
                { 282, 10, Numero, QStringLiteral("0") },
            });
    };
    EscreveArquivo({ QStringLiteral("NotaFiscal.txt"), sql, {}, linha });
}

// Reports personnel payments, summed by commitment and payment date. Two different years are
// involved: ANO is the year of the commitment, while COMP and MES belong to the payment, and the
// row writer must not swap them.
void TdmGeral_2019::GeraFolhaPgt()
{
    const auto sql = [this] {
        return QStringLiteral("SELECT B.EMPRESA, ") + UnidadeOrcamentaria() + QStringLiteral(", A.NEMPG, A.DTPAG, ")
            + AnoDe(QStringLiteral("D.DATAE"), QStringLiteral("ANO"))
            + QStringLiteral(", CAST(EXTRACT(YEAR FROM A.DTPAG) AS VARCHAR(4)) AS COMP,"
                             " CAST(EXTRACT(MONTH FROM A.DTPAG) AS INTEGER) AS MES,"
                             " SUBSTRING(D.PRODU FROM 1 FOR 120) AS PRODU, A.TPEM, B.PODER || B.ORGAO AS ORGAO,"
                             " B.ORGAO AS ORGAO2, B.UNIDADE, SUM(A.VAPAG) AS VAPAG"
                             " FROM VIEWVAPAG A"
                             " INNER JOIN DESSUB P ON (P.PKEMP = A.PKEMP AND P.NUMSUB = A.NUMSUB AND P.DB = A.DB)"
                             " INNER JOIN VIEWLIQ V ON (V.PKEMP = P.PKEMP AND V.NUMSUB = P.NUMLIQ AND V.DB = P.DB)"
                             " INNER JOIN DESPES D ON (")
            + core::primeiraLinhaEmpenho(QStringLiteral("D"), QStringLiteral("V"))
            + QStringLiteral(")"
                             " INNER JOIN DESDIS B ON (B.FICHA = A.FICHA AND B.DB = A.DB)"
                             " INNER JOIN DESFOR F ON (F.CODIF = A.CODIF AND F.DB = A.DB)"
                             " INNER JOIN TABUNIDADE U ON (U.CODLO = B.CODLO AND U.DB = B.DB)"
                             " WHERE (B.EMPRESA = :EMPRESA OR B.EMPRESA IS NULL) AND A.VAPAG > 0 AND B.EXTRA = 'N'"
                             " AND ")
            + periodo().between(QStringLiteral("A.DTPAG"))
            + QStringLiteral(" AND SUBSTRING(D.CATEC FROM 1 FOR 3) = '3.1'")
            + (_FiltrosTela._ChCNPJ ? QStringLiteral(" And (Not F.INSMF Is NULL Or F.INSMF <> '')") : QString())
            + core::databaseFilter(m_dm, QStringLiteral("A"), QStringLiteral("AND"))
            + QStringLiteral(" GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12 ORDER BY A.NEMPG");
    };
    const auto linha = [this] {
        const QString ano = Campo(QStringLiteral("ANO"));
        // The year-month at 173 is built from COMP and not from ano. For a commitment of 2018 paid
        // in January 2019, ano is 2018, whereas COMP and MES give January 2019. The commitment
        // year itself is written at 27 and again at 33.
        Registro(192,
            {
                { 1, 4, Numero, VarUNIDADE },
                { 5, 4, Numero, Campo(QStringLiteral("CD_UNIDADEORCAMENTARIA")) },
                { 9, 10, Numero, NumeroEmpenhoLinha() },
                { 19, 8, Data, Campo(QStringLiteral("DTPAG")) },
                { 27, 4, Numero, ano },
                { 31, 2, Numero, Campo(QStringLiteral("MES")) },
                { 33, 4, Numero, ano },
                { 37, 120, Texto, core::RemoveQuebras(Campo(QStringLiteral("PRODU"))) },
                { 157, 16, Valor, Campo(QStringLiteral("VAPAG")) },
                { 173, 6, Numero, AnoMes(Campo(QStringLiteral("COMP")), Campo(QStringLiteral("MES"))) },
                { 179, 4, Numero, Campo(QStringLiteral("ORGAO")) },
                { 183, 10, Numero, QStringLiteral("0") },
            });
    };
    EscreveArquivo({ QStringLiteral("FolhaPgt.txt"), sql, {}, linha });
}

// Returns one of three queries for the per diems: from advance requests, from the allowances tied
// to a liquidation, or from the accounts rendered for an advance. novoAdiantamento is tested first
// and wins when both flags are set. All three deliver the column names GeraDiaria reads, except
// NU_DIARIA, which only the last one has; a column renamed in one has to be renamed in the others.
QString TdmGeral_2019::SqlDiaria(bool novoAdiantamento, bool naLiquidacao) const
{
    if (novoAdiantamento) {
        // The shared condition of the five subqueries below, tying them to the outer request AD.
        // It names the alias Z, so a subquery that uses it must give its own table that alias.
        const QString doPedido = QStringLiteral(" WHERE Z.IDSOLIC = AD.IDSOLIC")
            + core::databaseFilter(m_dm, QStringLiteral("Z"), QStringLiteral("AND"));
        // One request may hold several trips, so the earliest departure and the latest arrival are
        // taken: trips of 3 to 5 May and 10 to 12 May are reported as 3 to 12 May. For commitments
        // of type GL or ES the name comes from the request's first member; NULLIF turns an empty
        // name into null so that the COALESCE can fall back to the supplier's. The ORDER BY
        // positions are budget unit, body, commitment, payment date and MATRICULA, which brings
        // together the rows GeraDiaria numbers; inserting a column before them shifts these
        // positions.
        return QStringLiteral("SELECT DISTINCT S.EMPRESA, ") + UnidadeOrcamentaria() + QStringLiteral(", ")
            + AnoMesDe(QStringLiteral("P.DTPAG"))
            + QStringLiteral(", E.NEMPG, P.DTPAG, AD.MATRICULAFOLHA AS MATRICULA, CASE WHEN E.TPEM IN ('GL', 'ES')"
                             " THEN COALESCE(NULLIF((SELECT FIRST 1 Z.NOME FROM ADIANT_SOLIC_INTEG Z")
            + doPedido
            + QStringLiteral(" ORDER BY Z.PK_ADIANT_SOLIC_INTEG), ''), F.NOME) ELSE F.NOME END AS NOMESERV,"
                             " COALESCE(SUBSTRING(AD.FINALIDADE FROM 1 FOR 200), ")
            + naoEspecificado + QStringLiteral(") AS MOTIVO, (SELECT FIRST 1 Z.DTSAIDA FROM ADIANT_SOLIC_VIAGEM Z")
            + doPedido
            + QStringLiteral(" ORDER BY Z.DTSAIDA) AS DATASAI, (SELECT FIRST 1 Z.DTCHEGADA FROM ADIANT_SOLIC_VIAGEM Z")
            + doPedido
            + QStringLiteral(" ORDER BY Z.DTCHEGADA DESC) AS DATACHE, S.PODER || S.ORGAO AS ORGAO,"
                             " S.ORGAO AS ORGAO2, S.UNIDADE, E.TPEM,"
                             " COALESCE((SELECT SUM(Z.QUANT) FROM ADIANT_SOLIC_DESPESA Z")
            + doPedido
            + QStringLiteral("), 0) AS QTD_DIARIAS, COALESCE((SELECT SUM(Z.VLRLIBER) FROM ADIANT_SOLIC_DESPESA Z")
            + doPedido
            + QStringLiteral("), 0) AS VLR_TOTAL, P.VAPAG"
                             " FROM ADIANT_SOLICITACAO AD"
                             " INNER JOIN VIEWLIQ D ON (D.IDSOLIC = AD.IDSOLIC AND D.DB = AD.DB)"
                             " INNER JOIN DESSUB P ON (P.PKEMP = D.PKEMP AND P.NUMLIQ = D.NUMSUB AND P.DB = D.DB)"
                             " INNER JOIN SUBORD P2 ON (P2.PKEMP = P.PKEMP AND P2.NUMSUB = P.NUMSUB AND P2.DB = P.DB)"
                             " INNER JOIN DESPES E ON (")
            + core::primeiraLinhaEmpenho(QStringLiteral("E"), QStringLiteral("D"))
            + QStringLiteral(
                ")"
                " INNER JOIN DESFOR F ON (F.CODIF = E.CODIF AND F.DB = E.DB)"
                " INNER JOIN DESDIS S ON (S.FICHA = E.FICHA AND S.DB = E.DB)"
                " INNER JOIN TABEMPRESA ENT ON (ENT.EMPRESA = S.EMPRESA AND ENT.DB = S.DB)"
                " LEFT JOIN TABPODER ON (TABPODER.PODER = S.PODER AND TABPODER.DB = S.DB)"
                " LEFT JOIN TABORGAO ON (TABORGAO.PODER = S.PODER AND TABORGAO.ORGAO = S.ORGAO"
                " AND TABORGAO.DB = S.DB)"
                " LEFT JOIN TABUNIDADE U ON (U.PODER = S.PODER AND U.ORGAO = S.ORGAO AND U.UNIDADE = S.UNIDADE"
                " AND U.DB = S.DB)"
                " WHERE AD.TIPOSOLIC IN ('DM', 'DS') AND S.EMPRESA = :EMPRESA AND ")
            + periodo().between(QStringLiteral("P.DTPAG")) + QStringLiteral(" AND P2.COMP = 'S' AND P.VADEM <> P.DESCO")
            + core::databaseFilter(m_dm, QStringLiteral("AD"), QStringLiteral("AND"))
            + QStringLiteral(" ORDER BY 2, 12, 5, 6, 7");
    }
    // The count repeats the joins of the main query under aliases ending in 2 and compares six
    // values with the outer row. They are the same six that form the key in GeraDiaria, so the
    // count is the size of the group numbered there: three allowances give QTD_DIARIAS 3 beside
    // the numbers 1 to 3. Changing the key in one place means changing it in the other.
    if (naLiquidacao) {
        // The allowances of the same budget unit, payment year, commitment, payment date, servant and body.
        const QString quantidade
            = QStringLiteral(
                  "(SELECT COUNT(*) FROM TCMCE_DIARIA D2"
                  " INNER JOIN VIEWLIQ A2 ON (A2.PKEMP = D2.PKEMP AND A2.NUMSUB = D2.NUMSUB AND A2.DB = D2.DB)"
                  " INNER JOIN DESSUB P2 ON (P2.PKEMP = A2.PKEMP AND P2.NUMLIQ = A2.NUMSUB AND P2.DB = A2.DB)"
                  " INNER JOIN DESPES B2 ON (")
            + core::primeiraLinhaEmpenho(QStringLiteral("B2"), QStringLiteral("A2"))
            + QStringLiteral(")"
                             " INNER JOIN DESDIS C2 ON (C2.FICHA = B2.FICHA AND C2.DB = B2.DB)"
                             " INNER JOIN TABUNIDADE U2 ON (U2.CODLO = C2.CODLO AND U2.DB = C2.DB)"
                             " WHERE C2.EMPRESA = :EMPRESA AND ")
            + periodo().between(QStringLiteral("P2.DTPAG"))
            + QStringLiteral(" AND COALESCE(U2.CODAUDESP, SUBSTRING(U2.CODLO FROM 1 FOR 4))"
                             " = COALESCE(U.CODAUDESP, SUBSTRING(U.CODLO FROM 1 FOR 4))"
                             " AND EXTRACT(YEAR FROM P2.DTPAG) = EXTRACT(YEAR FROM P.DTPAG) AND B2.NEMPG = B.NEMPG"
                             " AND P2.DTPAG = P.DTPAG AND D2.MATRICULA = D.MATRICULA"
                             " AND C2.PODER || C2.ORGAO = C.PODER || C.ORGAO")
            + core::databaseFilter(m_dm, QStringLiteral("D2"), QStringLiteral("AND"))
            + QStringLiteral(") AS QTD_DIARIAS");
        // Gives one row for each pairing of an allowance with a payment of its liquidation. VAPAG
        // is the amount of that payment as it stands, not a share per allowance. The period is
        // tested on the payment date, which also supplies ANO and MES.
        return QStringLiteral("SELECT C.EMPRESA, ") + UnidadeOrcamentaria() + QStringLiteral(", ")
            + AnoMesDe(QStringLiteral("P.DTPAG"))
            + QStringLiteral(", B.NEMPG, P.DTPAG, D.MATRICULA, D.NOME AS NOMESERV,"
                             " COALESCE(SUBSTRING(D.MOTIVO FROM 1 FOR 200), ")
            + naoEspecificado
            + QStringLiteral(") AS MOTIVO, D.DT_SAIDA AS DATASAI, D.DT_CHEGADA AS DATACHE, C.PODER || C.ORGAO AS ORGAO,"
                             " C.ORGAO AS ORGAO2, C.UNIDADE, B.TPEM, P.VAPAG, ")
            + quantidade
            + QStringLiteral(" FROM TCMCE_DIARIA D"
                             " INNER JOIN VIEWLIQ A ON (A.PKEMP = D.PKEMP AND A.NUMSUB = D.NUMSUB AND A.DB = D.DB)"
                             " INNER JOIN DESSUB P ON (P.PKEMP = A.PKEMP AND P.NUMLIQ = A.NUMSUB AND P.DB = A.DB)"
                             " INNER JOIN DESPES B ON (")
            + core::primeiraLinhaEmpenho(QStringLiteral("B"), QStringLiteral("A"))
            + QStringLiteral(")"
                             " INNER JOIN DESDIS C ON (C.FICHA = B.FICHA AND C.DB = B.DB)"
                             " INNER JOIN TABUNIDADE U ON (U.CODLO = C.CODLO AND U.DB = C.DB)"
                             " WHERE C.EMPRESA = :EMPRESA")
            + core::databaseFilter(m_dm, QStringLiteral("D"), QStringLiteral("AND")) + QStringLiteral(" AND ")
            + periodo().between(QStringLiteral("P.DTPAG"));
    }
    // Here the period, ANO and MES follow DTPRESTACAO, the date the account was rendered, while
    // DTPAG is still the payment's. The number of an allowance is its stored ITEM, and the
    // quantity is the highest ITEM of the same PKEMP and NUMSUB, so items 1, 2 and 3 give 3. VAPAG
    // is summed over payments sharing a date. DAB.PKEMP and DAB.NUMSUB stand in the GROUP BY
    // without being selected, because the quantity subquery refers to them; they also keep
    // separate accounts from merging.
    return QStringLiteral("SELECT C.EMPRESA, ") + UnidadeOrcamentaria() + QStringLiteral(", ")
        + AnoMesDe(QStringLiteral("A.DTPRESTACAO"))
        + QStringLiteral(", B.NEMPG, B.DTPAG, DAB.MATRICULA, DAB.NOMESERV,"
                         " COALESCE(SUBSTRING(DAB.MOTIVO FROM 1 FOR 200), ")
        + naoEspecificado
        + QStringLiteral(") AS MOTIVO, DAB.DATASAI, DAB.DATACHE, C.PODER || C.ORGAO AS ORGAO, C.ORGAO AS ORGAO2,"
                         " C.UNIDADE, D.TPEM, (SELECT MAX(X.ITEM) FROM DESPESADBIL X"
                         " INNER JOIN DESPESAD AA ON (AA.PKEMP = X.PKEMP AND AA.NUMSUB = X.NUMSUB AND AA.DB = X.DB)"
                         " INNER JOIN VIEWVAPAG BB ON (BB.PKEMP = AA.PKEMP AND BB.DB = AA.DB)"
                         " WHERE X.PKEMP = DAB.PKEMP AND X.NUMSUB = DAB.NUMSUB")
        + core::databaseFilter(m_dm, QStringLiteral("AA"), QStringLiteral("AND"))
        + QStringLiteral(
            ") AS QTD_DIARIAS, DAB.ITEM AS NU_DIARIA, SUM(B.VAPAG) AS VAPAG"
            " FROM DESPESAD A"
            " INNER JOIN VIEWVAPAG B ON (B.PKEMP = A.PKEMP AND B.DB = A.DB)"
            " INNER JOIN DESPESADBIL DAB ON (DAB.PKEMP = A.PKEMP AND DAB.NUMSUB = A.NUMSUB AND DAB.DB = A.DB)"
            " INNER JOIN DESPES D ON (")
        + core::primeiraLinhaEmpenho(QStringLiteral("D"), QStringLiteral("B"))
        + QStringLiteral(")"
                         " INNER JOIN DESDIS C ON (C.FICHA = B.FICHA AND C.DB = B.DB)"
                         " INNER JOIN DESFOR F ON (F.CODIF = B.CODIF AND F.DB = B.DB)"
                         " INNER JOIN TABUNIDADE U ON (U.CODLO = C.CODLO AND U.DB = C.DB)"
                         " WHERE C.EMPRESA = :EMPRESA AND A.TIPO = 'D' AND ")
        + periodo().between(QStringLiteral("A.DTPRESTACAO"))
        + core::databaseFilter(m_dm, QStringLiteral("A"), QStringLiteral("AND"))
        + QStringLiteral(" GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, DAB.PKEMP, DAB.NUMSUB");
}

// The query lambda decides which variant is read and records it; the row lambda depends on that
// record to know whether the allowance number is stored or has to be counted. The query must
// therefore be built before the first row is written.
void TdmGeral_2019::GeraDiaria()
{
    // The variant read, and the key of the previous row with its allowance sequence: they live while the file is
    // written.
    struct Estado
    {
        // Set when OBRIG_DIARIA_LIQ is 'S'; selects the query on TCMCE_DIARIA unless
        // novoAdiantamento is set too.
        bool naLiquidacao = false;
        bool novoAdiantamento = false;
        // Starts as an empty list, which can never equal a key of six entries, so the first row
        // opens a new group at 1.
        QStringList chaveAnterior;
        int sequencia = 0;
    };
    // Both lambdas copy the pointer and so share one object. Captured by value, the struct would
    // be duplicated, and the row writer would not see the flags set while the query is built.
    const auto estado = std::make_shared<Estado>();

    // m_qrQuery is closed before its text is replaced and again once the setting has been read,
    // leaving no open result behind. The flags are stored before SqlDiaria is called with them, so
    // the rows are later interpreted by the same choice that built the query.
    const auto sql = [this, estado] {
        m_qrQuery->close();
        m_qrQuery->setSql(QStringLiteral("SELECT OBRIG_DIARIA_LIQ FROM CADCLI ")
            + core::databaseFilter(m_dm, QStringLiteral("CADCLI"), QStringLiteral("WHERE")));
        m_qrQuery->open();
        // With no row in CADCLI, or any value other than 'S', the flag is false. The isEmpty test
        // has to come first, since there is no field to read in an empty result.
        estado->naLiquidacao
            = !m_qrQuery->isEmpty() && m_qrQuery->fieldByName(QStringLiteral("OBRIG_DIARIA_LIQ")).asString() == u"S";
        m_qrQuery->close();
        estado->novoAdiantamento = core::VerificaNovoAdiantamento();
        return SqlDiaria(estado->novoAdiantamento, estado->naLiquidacao);
    };
    const auto linha = [this, estado] {
        QString numero;
        // The queries of these two variants have no NU_DIARIA column, so the number is counted
        // here; the remaining variant carries it.
        if (estado->naLiquidacao || estado->novoAdiantamento) {
            // The allowances of one servant on one commitment and payment date: 1, 2, 3 ... in the order read.
            QStringList chave;
            // Values are trimmed so that padding from fixed-width columns cannot make two equal
            // keys differ. MES is not needed in the key, because DTPAG already fixes the month.
            for (const char *coluna : { "CD_UNIDADEORCAMENTARIA", "ANO", "NEMPG", "DTPAG", "MATRICULA", "ORGAO" })
                chave << Campo(QString::fromLatin1(coluna)).trimmed();
            // Compares with the previous row alone, so the numbering relies on rows of one key
            // arriving next to each other. Keys A, A, B give 1, 2, 1.
            if (chave == estado->chaveAnterior) {
                ++estado->sequencia;
            } else {
                estado->sequencia = 1;
                estado->chaveAnterior = chave;
            }
            numero = QString::number(estado->sequencia);
        } else {
            // The stored item number is used unchanged, which keeps it consistent with
            // QTD_DIARIAS, itself the highest item of the same account.
            numero = Campo(QStringLiteral("NU_DIARIA"));
        }
        const QString ano = Campo(QStringLiteral("ANO"));
        // The two entries of 5 blanks follow the departure and the arrival date. QTD_DIARIAS has
        // three positions, which hold up to 999, and the number worked out above closes the record
        // at 456 with nine, ending at 464. ano is the payment year in the two counted variants and
        // the year of DTPRESTACAO in the other.
        Registro(464,
            {
                { 1, 4, Numero, VarUNIDADE },
                { 5, 4, Numero, Campo(QStringLiteral("CD_UNIDADEORCAMENTARIA")) },
                { 9, 10, Numero, NumeroEmpenhoLinha() },
                { 19, 8, Data, Campo(QStringLiteral("DTPAG")) },
                { 27, 10, Texto, Campo(QStringLiteral("MATRICULA")) },
                { 37, 4, Numero, ano },
                { 41, 50, Texto, Campo(QStringLiteral("NOMESERV")) },
                { 91, 100, Branco },
                { 191, 200, Texto, core::RemoveQuebras(Campo(QStringLiteral("MOTIVO"))) },
                { 391, 8, Data, Campo(QStringLiteral("DATASAI")) },
                { 399, 5, Branco },
                { 404, 8, Data, Campo(QStringLiteral("DATACHE")) },
                { 412, 5, Branco },
                { 417, 3, Numero, Campo(QStringLiteral("QTD_DIARIAS")) },
                { 420, 16, Valor, Campo(QStringLiteral("VAPAG")) },
                { 436, 6, Numero, AnoMes(ano, Campo(QStringLiteral("MES"))) },
                { 442, 4, Numero, Campo(QStringLiteral("ORGAO")) },
                { 446, 10, Numero, QStringLiteral("0") },
                { 456, 9, Numero, numero },
            });
    };
    EscreveArquivo({ QStringLiteral("Diaria.txt"), sql, {}, linha });
}

// Serves both DocDiver and Processo. CONTA is not selected, so the shares of one payment order
// spread over several accounts are added up: 300 and 200 become a single row of 500. With
// documentosDiversos the query gains the PRODU column with its ORDPAG join, a join to DESCON that
// returns nothing but requires the account to exist in the same database, and the limit to
// 'OUTROS' and 'RECIBO'. The extra column is also why the GROUP BY runs to 15 positions there and
// to 14 otherwise; select and list have to change together.
QString TdmGeral_2019::SqlPagamentosRateados(bool documentosDiversos) const
{
    return QStringLiteral("SELECT C.EMPRESA, A.NEMPG, ") + UnidadeOrcamentaria()
        + QStringLiteral(", B.DATAE, A.ORDPG, D.INSMF, D.NOME, ")
        + (documentosDiversos ? QStringLiteral("SUBSTRING(O.PRODU FROM 1 FOR 200) AS PRODU, ") : QString())
        + AnoMesDe(QStringLiteral("A.DTLAN"))
        + QStringLiteral(", A.DTLAN, B.TPEM, C.PODER || C.ORGAO AS ORGAO, C.ORGAO AS ORGAO2, C.UNIDADE,"
                         " SUM(A.VALOR) AS VALOR"
                         " FROM RATEIO_PAGAMENTO A"
                         " INNER JOIN DESSUB P ON (P.PKEMP = A.PKEMP AND P.NUMSUB = A.NUMSUB AND P.DB = A.DB)"
                         " INNER JOIN VIEWLIQ L ON (L.PKEMP = P.PKEMP AND L.NUMSUB = P.NUMLIQ AND L.DB = P.DB)"
                         " INNER JOIN DESPES B ON (")
        + core::primeiraLinhaEmpenho(QStringLiteral("B"), QStringLiteral("L"))
        + QStringLiteral(")"
                         " INNER JOIN DESFOR D ON (D.CODIF = B.CODIF AND D.DB = B.DB)"
                         " INNER JOIN DESDIS C ON (C.FICHA = B.FICHA AND C.DB = B.DB)")
        + (documentosDiversos ? QStringLiteral(" INNER JOIN DESCON E ON (E.CONTA = A.CONTA AND E.DB = A.DB)")
                              : QString())
        + QStringLiteral(" INNER JOIN TABUNIDADE U ON (U.CODLO = C.CODLO AND U.DB = C.DB)")
        + (documentosDiversos ? QStringLiteral(" INNER JOIN ORDPAG O ON (O.ORDPG = A.ORDPG AND O.DB = A.DB)")
                              : QString())
        + QStringLiteral(" WHERE (C.EMPRESA = :EMPRESA OR C.EMPRESA IS NULL) AND ")
        + periodo().between(QStringLiteral("A.DTLAN")) + QStringLiteral(" AND C.EXTRA = 'N' AND B.VADEM > 0")
        + (documentosDiversos ? QStringLiteral(" AND L.DOC IN ('OUTROS', 'RECIBO')") : QString())
        + core::databaseFilter(m_dm, QStringLiteral("A"), QStringLiteral("AND"))
        + (documentosDiversos ? QStringLiteral(" GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15")
                              : QStringLiteral(" GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14"))
        + QStringLiteral(" ORDER BY A.NEMPG");
}

// Has no query of its own: it asks SqlPagamentosRateados for the variant with documentosDiversos
// set, the only one that returns the PRODU column its layout needs.
void TdmGeral_2019::GeraDocDiver()
{
    const auto linha = [this] {
        const QString insmf = Campo(QStringLiteral("INSMF"));
        const QString ano = Campo(QStringLiteral("ANO"));
        // DTLAN appears at 19 and again at 406, and also gives ano and the year-month. The tax
        // number is reduced to its digits before being written as Bruto into 14 positions, while
        // tipoPessoa receives it as stored. The record closes at 449, the last entry being 10 wide
        // from 440.
        Registro(449,
            {
                { 1, 4, Numero, VarUNIDADE },
                { 5, 4, Numero, Campo(QStringLiteral("CD_UNIDADEORCAMENTARIA")) },
                { 9, 10, Numero, NumeroEmpenhoLinha() },
                { 19, 8, Data, Campo(QStringLiteral("DTLAN")) },
                { 27, 10, Texto, Campo(QStringLiteral("ORDPG")) },
                { 37, 4, Numero, ano },
                { 41, 1, Bruto, tipoPessoa(insmf) },
                { 42, 14, Bruto, core::RetiraNaoNumericos(insmf) },
                { 56, 100, Texto, Campo(QStringLiteral("NOME")) },
                { 156, 200, Texto, core::RemoveQuebras(Campo(QStringLiteral("PRODU"))) },
                { 356, 50, Branco },
                { 406, 8, Data, Campo(QStringLiteral("DTLAN")) },
                { 414, 16, Valor, Campo(QStringLiteral("VALOR")) },
                { 430, 6, Bruto, AnoMes(ano, Campo(QStringLiteral("MES"))) },
                { 436, 4, Numero, Campo(QStringLiteral("ORGAO")) },
                { 440, 10, Numero, QStringLiteral("0") },
            });
    };
    // The argument true has to match the layout above; with false the result would have no PRODU
    // column for the entry at 156.
    EscreveArquivo({ QStringLiteral("DocDiver.txt"), [this] { return SqlPagamentosRateados(true); }, {}, linha });
}

// Uses the same grouped payments as GeraDocDiver but without the limit on document type, so
// payments reported there can appear here too.
void TdmGeral_2019::GeraProcesso()
{
    const auto linha = [this] {
        const QString insmf = Campo(QStringLiteral("INSMF"));
        const QString ano = Campo(QStringLiteral("ANO"));
        // Close to the layout of GeraDocDiver but not interchangeable with it: ORDPG has 20
        // positions here against 10, the tax number 20 against 14, and NOME 50 against 100. PRODU
        // must not be read, since this variant of the query does not select it. The record closes
        // at 215, the last entry being 10 wide from 206.
        Registro(215,
            {
                { 1, 4, Numero, VarUNIDADE },
                { 5, 4, Numero, Campo(QStringLiteral("CD_UNIDADEORCAMENTARIA")) },
                { 9, 10, Numero, NumeroEmpenhoLinha() },
                { 19, 8, Data, Campo(QStringLiteral("DTLAN")) },
                { 27, 20, Texto, Campo(QStringLiteral("ORDPG")) },
                { 47, 4, Numero, ano },
                { 51, 1, Bruto, tipoPessoa(insmf) },
                { 52, 20, Bruto, core::RetiraNaoNumericos(insmf) },
                { 72, 50, Texto, Campo(QStringLiteral("NOME")) },
                { 122, 50, Branco },
                { 172, 8, Data, Campo(QStringLiteral("DTLAN")) },
                { 180, 16, Valor, Campo(QStringLiteral("VALOR")) },
                { 196, 6, Bruto, AnoMes(ano, Campo(QStringLiteral("MES"))) },
                { 202, 4, Numero, Campo(QStringLiteral("ORGAO")) },
                { 206, 10, Numero, QStringLiteral("0") },
            });
    };
    // With false, the joins to DESCON and ORDPAG are left out, so a payment whose account or order
    // has no match in those tables is still reported.
    EscreveArquivo({ QStringLiteral("Processo.txt"), [this] { return SqlPagamentosRateados(false); }, {}, linha });
}

} // namespace sigfis::txt2019
