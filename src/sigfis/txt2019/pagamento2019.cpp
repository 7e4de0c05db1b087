// Payment and withholding files.
#include "udmgeral2019.h"

#include "core/data/databasenumber.h"
#include "core/data/empenho.h"
#include "core/helpers/general.h"
#include "core/helpers/submissiontext.h"
#include "platform/data/columntext.h"

#include <array>

namespace sigfis::txt2019 {

using enum TipoCampo;

namespace {

// Commitments paid: positive ones, and the negative commitments of kind 'DA'.
const QString empenhoPago = QStringLiteral(" AND (B.VADEM > 0 OR (B.TPEM = 'DA' AND B.VADEM < 0))");

// ORGAO joins PODER and C.ORGAO for the four-wide record field, so '01' and '02' give '0102'.
// ORGAO2 keeps the bare C.ORGAO because GeraPagEmp compares it with DESDIS again when it looks up
// the accounts. The alias C has to be DESDIS in each query that uses this text.
const QString orgaoUnidade = QStringLiteral("C.PODER || C.ORGAO AS ORGAO, C.ORGAO AS ORGAO2, C.UNIDADE");

// The year and month of a payment date as COMP and MES.
QString competenciaDe(const QString &data)
{
    // One arg() call fills both %1 markers with the same date expression. For 15 March 2019 the
    // columns are COMP '2019' and MES 3, which the payment record later joins through AnoMes.
    return QStringLiteral("CAST(EXTRACT(YEAR FROM %1) AS VARCHAR(4)) AS COMP, CAST(EXTRACT(MONTH FROM %1) AS INTEGER)"
                          " AS MES")
        .arg(data);
}

// Up to three bank accounts of a payment: the court account code and the current-account text of each.
struct ContaPagadora
{
    // Taken from CODIGO_KAVO. Stays empty when the commitment has fewer accounts than slots.
    QString codigo;
    // The value CCorrenteKAVO holds after BuscaContaSequencia has run for the same account row, so
    // both fields of a slot describe one account.
    QString contaCorrente;
};

} // namespace

// Builds the payment file from one grouped query and a second lookup per row. The outer rows sit
// in m_CdsAux and the accounts are read through m_qrQuery, so the lookup does not disturb the
// position in the outer result.
void TdmGeral_2019::GeraPagEmp()
{
    // Both halves must list the same columns in the same order, because UNION ALL matches them by
    // position and takes the names from the first half. That is why the second half can leave
    // NEMPG, DTPAG and VALOR without aliases. A DESDIS row with no EMPRESA is accepted for the
    // entity being run.
    const auto sql = [this] {
        const QString entidade = QStringLiteral(" WHERE (C.EMPRESA = :EMPRESA OR C.EMPRESA IS NULL)");
        // Each apportionment or parcel meets its commitment's first row.
        const QString linhaDoEmpenho = core::primeiraLinhaEmpenho(QStringLiteral("B"), QStringLiteral("A"));
        // Groups by the raw A.DTLAN while selecting it cast to a date, so two moments of one day
        // may come out as two rows here and are merged by the outer SUM. The COALESCE on CHEQN
        // keeps rows without a cheque number: NOT STARTING WITH on NULL is not true and would drop
        // them.
        const QString pagamentos = QStringLiteral("SELECT C.EMPRESA, ") + UnidadeOrcamentaria() + QStringLiteral(", ")
            + orgaoUnidade + QStringLiteral(", A.NEMPG, CAST(A.DTLAN AS DATE) AS DTPAG, SUM(A.VALOR) AS VALOR, ")
            + AnoDe(QStringLiteral("B.DATAE"), QStringLiteral("ANO")) + QStringLiteral(", ")
            + competenciaDe(QStringLiteral("A.DTLAN"))
            + QStringLiteral(" FROM RATEIO_PAGAMENTO A INNER JOIN DESPES B ON (") + linhaDoEmpenho
            + QStringLiteral(")"
                             " INNER JOIN DESFOR D ON (D.CODIF = B.CODIF AND D.DB = B.DB)"
                             " INNER JOIN DESDIS C ON (C.FICHA = B.FICHA AND C.DB = B.DB)"
                             " INNER JOIN TABUNIDADE U ON (U.CODLO = C.CODLO AND U.DB = C.DB)")
            + entidade + QStringLiteral(" AND ") + periodo().between(QStringLiteral("A.DTLAN"))
            + QStringLiteral(" AND C.EXTRA = 'N'") + empenhoPago
            + QStringLiteral(" AND COALESCE(A.CHEQN, '') NOT STARTING WITH 'DESCON'")
            + core::databaseFilter(m_dm, QStringLiteral("A"), QStringLiteral("AND"))
            + QStringLiteral(" GROUP BY C.EMPRESA, 2, 3, C.ORGAO, C.UNIDADE, A.NEMPG, A.DTLAN, B.DATAE");
        // Orders settled entirely by deductions: a record of value zero. The apportionment row looked up by the
        // parcel's keys is one of the parcel's own database.
        const QString soDescontos = QStringLiteral("SELECT DISTINCT C.EMPRESA, ") + UnidadeOrcamentaria()
            + QStringLiteral(", ") + orgaoUnidade
            + QStringLiteral(", B.NEMPG, CAST(O.DTPAG AS DATE), CAST(0 AS NUMERIC(18, 2)), ")
            + AnoDe(QStringLiteral("B.DATAE"), QStringLiteral("ANO")) + QStringLiteral(", ")
            + competenciaDe(QStringLiteral("O.DTPAG"))
            + QStringLiteral(" FROM DESSUB A"
                             " INNER JOIN VIEWLIQ V ON (V.PKEMP = A.PKEMP AND V.NUMSUB = A.NUMLIQ AND V.DB = A.DB)"
                             " INNER JOIN DESPES B ON (")
            + core::primeiraLinhaEmpenho(QStringLiteral("B"), QStringLiteral("V"))
            + QStringLiteral(")"
                             " INNER JOIN DESDIS C ON (C.FICHA = B.FICHA AND C.DB = B.DB)"
                             " INNER JOIN TABUNIDADE U ON (U.CODLO = C.CODLO AND U.DB = C.DB)"
                             " INNER JOIN SUBORD S ON (S.PKEMP = A.PKEMP AND S.NUMSUB = A.NUMSUB AND S.DB = A.DB)"
                             " INNER JOIN ORDPAG O ON (O.ORDPG = S.ORDPG AND O.DB = S.DB)"
                             " INNER JOIN CHEQORD H ON (H.ORDPG = O.ORDPG AND H.DB = O.DB)")
            + entidade + QStringLiteral(" AND ") + periodo().between(QStringLiteral("O.DTPAG"))
            + QStringLiteral(" AND C.EXTRA = 'N' AND O.COMP = 'S'")
            + core::databaseFilter(m_dm, QStringLiteral("A"), QStringLiteral("AND")) + empenhoPago
            + QStringLiteral(" AND (H.VALOR = 0 OR EXISTS (SELECT 1 FROM RATEIO_PAGAMENTO R WHERE R.PKEMP = A.PKEMP"
                             " AND R.NUMSUB = A.NUMSUB AND R.DB = A.DB AND R.VALOR = R.DESCO))"
                             " AND A.VADEM <> 0 AND (A.VADEM = A.DESCO OR A.VADEM = A.DESCO + A.ANULA)"
                             " AND COALESCE(H.CHEQN, '') NOT LIKE '%DESCON%'"
                             " GROUP BY C.EMPRESA, 2, 3, C.ORGAO, C.UNIDADE, B.NEMPG, O.DTPAG, B.DATAE");
        // UNION ALL keeps equal rows apart until they are summed; a plain UNION would lose one of
        // them. The zero rows change no total: 100.00 from an apportionment plus 0 from a
        // deduction on the same key gives one record of 100.00, while a deduction alone gives a
        // record of 0.00. The ten grouping positions are the columns listed before VALOR, so a new
        // column has to go before it and extend the list.
        return QStringLiteral("SELECT EMPRESA, CD_UNIDADEORCAMENTARIA, ORGAO, ORGAO2, UNIDADE, NEMPG, DTPAG, ANO, COMP,"
                              " MES, SUM(VALOR) AS VALOR FROM (")
            + pagamentos + QStringLiteral(" UNION ALL ") + soDescontos
            + QStringLiteral(") PG GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10");
    };
    // The lookup is keyed by commitment, ORGAO2, UNIDADE and the period of the run, not by the
    // payment date. A commitment paid on two days of the period therefore shows the same accounts
    // in both records. With _ChRelaciona set, only accounts that have a CODIGO_KAVO are taken.
    const auto linha = [this] {
        const QString FiltroConta = _FiltrosTela._ChRelaciona
            ? QStringLiteral(" AND ((p.codigo_kavo <> '') AND (p.codigo_kavo IS NOT NULL)) ")
            : QString();
        // The accounts of the commitment's payments of the whole month, latest apportionment first.
        AbreConsultaDataSet(
            QStringLiteral(
                "SELECT FIRST 3 P.BALCO AS CD_CONTACONTABIL, P.CODIGO_KAVO AS NU_SEQUENCIALTC, C.FONCODIGO, ")
                + ChaveContaCorrente(QStringLiteral("E.BANCO"), QStringLiteral("E.AGENCIA"), QStringLiteral("E.CONTA"),
                    QStringLiteral("DD.CONTAD"), QStringLiteral("COALESCE(DD.FONCODIGO, '')"), QStringLiteral("DD.DB"))
                + QStringLiteral(" AS CONTACORRENTE, DD.DESCRICAO AS DESCRCORRENTE"
                                 " FROM RATEIO_PAGAMENTO A INNER JOIN DESPES B ON (")
                + core::primeiraLinhaEmpenho(QStringLiteral("B"), QStringLiteral("A"))
                + QStringLiteral(
                    ")"
                    " INNER JOIN DESFOR D ON (D.CODIF = B.CODIF AND D.DB = B.DB)"
                    " INNER JOIN DESDIS C ON (C.FICHA = B.FICHA AND C.DB = B.DB)"
                    " INNER JOIN DESCON_DETALHE DD ON (DD.CONTA = A.CONTA AND DD.CONTAD = A.CONTAD AND DD.DB = A.DB)"
                    " INNER JOIN DESCON E ON (E.CONTA = DD.CONTA AND E.DB = DD.DB)"
                    " INNER JOIN CONPLA_KAVO P ON (P.BALCO = DD.BALCO_KAVO AND P.DB = DD.DB)"
                    " WHERE (C.EMPRESA = :EMPRESA OR C.EMPRESA IS NULL) AND A.NEMPG = :NEMPG"
                    " AND ")
                + periodo().between(QStringLiteral("A.DTLAN"))
                + QStringLiteral(" AND C.ORGAO = :ORGAO AND C.UNIDADE = :UNIDADE")
                + core::databaseFilter(m_dm, QStringLiteral("A"), QStringLiteral("AND"))
                + QStringLiteral(" AND C.EXTRA = 'N' AND (NOT D.INSMF IS NULL OR D.INSMF <> '')") + empenhoPago
                + FiltroConta + QStringLiteral(" ORDER BY A.ID DESC"),
            *m_qrQuery,
            {
                { QStringLiteral("NEMPG"), m_CdsAux->fieldByName(QStringLiteral("NEMPG")).value() },
                { QStringLiteral("ORGAO"), m_CdsAux->fieldByName(QStringLiteral("ORGAO2")).value() },
                { QStringLiteral("UNIDADE"), m_CdsAux->fieldByName(QStringLiteral("UNIDADE")).value() },
            });
        // One slot for each of the three account places in the record. Slots that are not reached
        // below keep empty strings, and these go into the record as they are.
        std::array<ContaPagadora, 3> contas;
        for (ContaPagadora &conta : contas) {
            // With two accounts the loop stops on the third pass and leaves contas[2] empty.
            if (m_qrQuery->eof())
                break;
            // Reads from the row m_qrQuery stands on, so each use has to come before next() in the
            // same pass.
            const auto coluna = [this](const char *nome) {
                return platform::data::columnText(m_qrQuery->fieldByName(QString::fromLatin1(nome)));
            };
            // Has to come before CCorrenteKAVO is read. That member is shared by all passes, so
            // its value is copied into the slot at once, before the next account is looked up.
            BuscaContaSequencia(coluna("CD_CONTACONTABIL"), coluna("NU_SEQUENCIALTC"), coluna("FONCODIGO"),
                coluna("CONTACORRENTE"), coluna("DESCRCORRENTE"));
            conta = { core::RetiraNaoNumericos(coluna("NU_SEQUENCIALTC")), CCorrenteKAVO };
            m_qrQuery->next();
        }
        // The same query object is opened again for the next record, so it is released once its
        // values are in contas.
        m_qrQuery->close();

        // Each entry gives start, width, kind and value, and each start is the previous start plus
        // its width: 47 + 34 = 81, 81 + 34 = 115. The last entry ends at 280 + 30 - 1 = 309, the
        // record length. Changing a width means moving every later start and the length. ANO is
        // the year of the commitment, while COMP and MES come from the payment, so a 2018
        // commitment paid in March 2019 carries 2018 and the month 2019/03.
        Registro(309,
            {
                { 1, 4, Numero, VarUNIDADE },
                { 5, 4, Numero, Campo(QStringLiteral("CD_UNIDADEORCAMENTARIA")) },
                { 9, 10, Numero, NumeroEmpenhoLinha() },
                { 19, 8, Data, Campo(QStringLiteral("DTPAG")) },
                { 27, 4, Numero, Campo(QStringLiteral("ANO")) },
                { 31, 16, Valor, Campo(QStringLiteral("VALOR")) },
                { 47, 34, Bruto, contas[0].codigo },
                { 81, 34, Bruto, contas[1].codigo },
                { 115, 34, Bruto, contas[2].codigo },
                { 149, 41, Branco },
                { 190, 6, Numero, AnoMes(Campo(QStringLiteral("COMP")), Campo(QStringLiteral("MES"))) },
                { 196, 4, Numero, Campo(QStringLiteral("ORGAO")) },
                { 200, 10, Numero, QStringLiteral("0") },
                { 210, 10, Branco },
                { 220, 30, Bruto, contas[0].contaCorrente },
                { 250, 30, Bruto, contas[1].contaCorrente },
                { 280, 30, Bruto, contas[2].contaCorrente },
            });
    };
    // The third part loads the PLANO table, which the planning files do not ask for: they pass an
    // empty step there. Here the records need the account lookup of BuscaContaSequencia.
    EscreveArquivo({ QStringLiteral("PagEmp.txt"), sql, [this] { CarregaTabelaXML(QStringLiteral("PLANO")); }, linha });
}

// Builds the withholding file from the RECEIT rows that match a commitment. The account is part of
// the main query, so each record has exactly one and no second lookup query is opened as in
// GeraPagEmp.
void TdmGeral_2019::GeraRetencao()
{
    // Receipts of one commitment, date and account are summed into one row. The grouping stops at
    // position 14, TPEM: the year and month columns after it derive from A.DTLAN and B.DATAE,
    // which are already grouped. A receipt without a DESCON_DETALHE row is dropped, but the LEFT
    // JOINs keep one whose DESCON or CONPLA_KAVO row is absent, with those columns NULL.
    const auto sql = [this] {
        return QStringLiteral("SELECT C.EMPRESA, G.BALCO AS CD_CONTACONTABIL, G.CODIGO_KAVO AS NU_SEQUENCIALTC, ")
            + ChaveContaCorrente(QStringLiteral("P.BANCO"), QStringLiteral("P.AGENCIA"), QStringLiteral("P.CONTA"),
                QStringLiteral("DD.CONTAD"), QStringLiteral("COALESCE(DD.FONCODIGO, '')"), QStringLiteral("DD.DB"))
            + QStringLiteral(" AS CONTACORRENTE, P.RECUR AS DESCRCORRENTE, ") + UnidadeOrcamentaria()
            + QStringLiteral(", B.NEMPG, A.DTLAN, B.DATAE, A.DTLAN AS DTPAG, ") + orgaoUnidade
            + QStringLiteral(", B.TPEM, ") + AnoMesDe(QStringLiteral("A.DTLAN")) + QStringLiteral(", ")
            + AnoDe(QStringLiteral("B.DATAE"), QStringLiteral("EXERCICIO"))
            + QStringLiteral(", SUM(A.VAREC) AS VAREC"
                             " FROM RECEIT A INNER JOIN DESPES B ON (")
            + core::primeiraLinhaEmpenho(QStringLiteral("B"), QStringLiteral("A"))
            + QStringLiteral(
                ")"
                " INNER JOIN DESFOR E ON (E.CODIF = B.CODIF AND E.DB = B.DB)"
                " INNER JOIN DESDIS C ON (C.FICHA = B.FICHA AND C.DB = B.DB)"
                " INNER JOIN TABUNIDADE U ON (U.CODLO = C.CODLO AND U.DB = C.DB)"
                " INNER JOIN DESCON_DETALHE DD ON (DD.CONTA = A.CONTA AND DD.CONTAD = A.CONTAD AND DD.DB = A.DB)"
                " LEFT JOIN DESCON P ON (P.CONTA = DD.CONTA AND P.DB = DD.DB)"
                " LEFT JOIN CONPLA_KAVO G ON (G.BALCO = DD.BALCO_KAVO AND G.DB = DD.DB)"
                " WHERE (C.EMPRESA = :EMPRESA OR C.EMPRESA IS NULL) AND ")
            + periodo().between(QStringLiteral("A.DTLAN")) + QStringLiteral(" AND C.EXTRA = 'N'")
            + core::databaseFilter(m_dm, QStringLiteral("A"), QStringLiteral("AND"))
            + QStringLiteral(" GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14");
    };
    const auto linha = [this] {
        // The third argument is empty because this query selects no FONCODIGO column, unlike the
        // lookup in GeraPagEmp. The call must precede Registro, which reads VarContaContabil and
        // CCorrenteKAVO.
        BuscaContaSequencia(Campo(QStringLiteral("CD_CONTACONTABIL")), Campo(QStringLiteral("NU_SEQUENCIALTC")),
            QString(), Campo(QStringLiteral("CONTACORRENTE")), Campo(QStringLiteral("DESCRCORRENTE")));
        // Here ANO is the year of the receipt and EXERCICIO that of the commitment, the reverse of
        // the ANO in the payment file. A 2018 commitment with a receipt in February 2019 gives
        // EXERCICIO 2018 and ANO 2019. The fields leave no gap, and the last ends at 105 + 30 - 1
        // = 134.
        Registro(134,
            {
                { 1, 4, Numero, VarUNIDADE },
                { 5, 4, Numero, Campo(QStringLiteral("CD_UNIDADEORCAMENTARIA")) },
                { 9, 10, Numero, NumeroEmpenhoLinha() },
                { 19, 4, Numero, Campo(QStringLiteral("ANO")) },
                { 23, 4, Numero, Campo(QStringLiteral("EXERCICIO")) },
                { 27, 8, Data, Campo(QStringLiteral("DTPAG")) },
                { 35, 34, Bruto, VarContaContabil },
                { 69, 16, Valor, Campo(QStringLiteral("VAREC")) },
                { 85, 6, Numero, AnoMes(Campo(QStringLiteral("ANO")), Campo(QStringLiteral("MES"))) },
                { 91, 4, Numero, Campo(QStringLiteral("ORGAO")) },
                { 95, 10, Numero, QStringLiteral("0") },
                { 105, 30, Bruto, CCorrenteKAVO },
            });
    };
    EscreveArquivo(
        { QStringLiteral("Retencao.txt"), sql, [this] { CarregaTabelaXML(QStringLiteral("PLANO")); }, linha });
}

} // namespace sigfis::txt2019
