// Payment annulments of the month, with the liquidations whose payment is annulled and their paying accounts.
#include "geradorxml.h"

#include "sigfis/frame/formatacampo.h"
#include "sqldespesa.h"

#include "core/data/databasenumber.h"
#include "core/data/empenho.h"
#include "core/helpers/general.h"
#include "platform/db/query.h"

namespace sigfis::xml {

namespace {

// Payment rows of the annulment: of the month (noMes, the period condition over the rows' dates), negative, not
// booked as a bank discount.
QString filtroPagamento(const QString &alias, const QString &noMes)
{
    // The text must start with the five characters " AND ", because both callers cut exactly that
    // many with mid(5) before storing the condition in aposChave; change the start and the cut
    // together. The COALESCE matters: a NULL CHEQN would make NOT LIKE unknown and drop the
    // payment.
    return QStringLiteral(" AND %2 AND COALESCE(%1.CHEQN, '') NOT LIKE '%DESCON%' AND %1.VALOR < 0").arg(alias, noMes);
}

} // namespace

// EscreveRemessa gets the tag names and two lambdas: the first builds the SQL, the second writes
// one record from the current row through Campo. The column aliases are therefore the contract
// between the two. Outside the 2024 layout each record then asks LinhasDoRegistro for its
// liquidations, and each liquidation asks again for its paying accounts.
void GeradorXml::RemessaAnulacaoPagamentoDeEmpenho()
{
    EscreveRemessa(
        { QStringLiteral("RemessaAnulacaoPagamentoDeEmpenho"), QStringLiteral("AnulacoesDePagamentosDeEmpenhos"),
            QStringLiteral("AnulacaoPagamentoDeEmpenho"), !Leiaute2024() },
        [this] {
            // The 2024 record lists no liquidations: it has no order of its own.
            const QString ordem = Leiaute2024() ? QString() : QStringLiteral(" ORDPG,");
            // The same column as in ordem, but qualified for use inside the arms of the union.
            // Both texts carry their own comma, so an empty one leaves a valid column list. Both
            // must be empty under the same condition, or the outer SELECT would name a column that
            // the union does not return.
            const QString colunaOrdem = Leiaute2024() ? QString() : QStringLiteral(" A.ORDPG,");
            // Number of columns ahead of the SUM: PKEMP to JUSTIFICATIVA are 14, and ORDPG makes
            // 15. The count goes to agrupaColunas for each arm and for the outer SELECT, so a new
            // column before the SUM has to raise it.
            const int agrupadas = Leiaute2024() ? 14 : 15;
            // Ordinary payments name the annulled order through the annulled sub-entry; payments of a 'DA'
            // commitment through the first sub-entry of the commitment it annuls.
            const auto selecao = [&](const QString &numeroAnulacao, const QString &justificativa,
                                     const QString &juncoes, const QString &usuario, const QString &tipo) {
                // The text in juncoes has to bring in EMP_ORIG and PORIG. It stands after B, which
                // it may refer to, and before SUBORD, which starts from PORIG to reach OP2, the
                // order whose payment is annulled. These are inner joins, so a row that leads to
                // no such order yields no record. Amounts are stored negative and turned positive
                // here: rows of -150 and -50 in one group give 200. The CPF comes from the company
                // row when the user has none.
                return QStringLiteral(
                           "SELECT A.PKEMP, EMP_ORIG.NEMPG AS NUMEROEMPENHO, EXTRACT(YEAR FROM B.DATAE) AS ANOEMPENHO,"
                           " C.ORGAO AS ORGAO2, C.UNIDADE, %1 AS UNIDADEORCAMENTARIA, C.PODER || C.ORGAO AS ORGAO,"
                           " CAST(A.DTLAN AS DATE) AS DATAANULACAO, OP2.ORDPGSEQ AS NUMERONOTAPAGAMENTO,"
                           " EXTRACT(YEAR FROM OP2.DTPAG) AS ANONOTAPAGAMENTO, %2 AS NUMEROANULACAOPAGAMENTO,"
                           " '1' AS TIPO, COALESCE(SENHA.CPF, ENT.CPF_TESOU) AS CPFRESPONSAVEL,"
                           " SUBSTRING(%3 FROM 1 FOR 255) AS JUSTIFICATIVA,%4 SUM(A.VALOR * -1) AS VALOR"
                           " FROM RATEIO_PAGAMENTO A")
                           .arg(sqldespesa::unidadeOrcamentaria(), numeroAnulacao, justificativa, colunaOrdem)
                    + sqldespesa::juncaoDespesaDoMovimento(QStringLiteral("B"), QStringLiteral("A"))
                    + QStringLiteral(" INNER JOIN DESDIS C ON (C.FICHA = B.FICHA AND C.DB = B.DB)"
                                     " INNER JOIN TABUNIDADE U ON (U.CODLO = C.CODLO AND U.DB = C.DB)")
                    + juncoes
                    + QStringLiteral(" INNER JOIN SUBORD SO ON (SO.FK_DESSUB = PORIG.PK_DESSUB)"
                                     " INNER JOIN ORDPAG OP2 ON (OP2.PK_ORDPAG = SO.FK_ORDPAG)"
                                     " INNER JOIN TABEMPRESA ENT ON (ENT.EMPRESA = C.EMPRESA AND ENT.DB = C.DB)")
                    + sqldespesa::juncaoUsuario(usuario)
                    + QStringLiteral(" WHERE %1 AND C.EXTRA = 'N' AND").arg(periodCondition(QStringLiteral("A.DTLAN")))
                    + FiltroEmpresa + core::databaseFilter(m_dm, QStringLiteral("A"), QStringLiteral("AND"))
                    + QStringLiteral(" AND A.VALOR < 0 AND COALESCE(A.CHEQN, '') NOT LIKE 'DESCON%'") + tipo
                    + sqldespesa::agrupaColunas(agrupadas);
            };
            // The union is summed once more because both arms may return the same key: 100 from
            // one and 50 from the other become one record of 150. The text stops after FROM so
            // that each layout can add its own source.
            const QString soma
                = QStringLiteral("SELECT PKEMP, NUMEROEMPENHO, ANOEMPENHO, ORGAO2, UNIDADE, UNIDADEORCAMENTARIA, ORGAO,"
                                 " DATAANULACAO, NUMERONOTAPAGAMENTO, ANONOTAPAGAMENTO, NUMEROANULACAOPAGAMENTO, TIPO,"
                                 " CPFRESPONSAVEL, JUSTIFICATIVA,%1 SUM(VALOR) AS VALOR FROM ")
                      .arg(ordem);
            // In the first arm PAN is the sub-entry of the annulling payment, and its NUMSUBA
            // leads to the original one in the same commitment: sub-entry 3 with NUMSUBA 1 takes
            // its payment number from the order of sub-entry 1. In the second arm B.PKEMPA leads
            // to another commitment. There the annulment keeps its own ORDPGSEQ if above zero and
            // otherwise, NULL included, takes that of the annulled order. UNION ALL is needed: a
            // plain UNION would drop one of two equal rows together with its amount.
            const QString selecoes
                = selecao(QStringLiteral("A.ORDPGSEQ"), QStringLiteral("O.PRODU"),
                      QStringLiteral(
                          " INNER JOIN ORDPAG O ON (O.ORDPG = A.ORDPG AND O.DB = A.DB)"
                          " INNER JOIN DESSUB PAN ON (PAN.PKEMP = A.PKEMP AND PAN.NUMSUB = A.NUMSUB"
                          " AND PAN.DB = A.DB)"
                          " INNER JOIN DESSUB PORIG ON (PORIG.PKEMP = PAN.PKEMP AND PORIG.NUMSUB = PAN.NUMSUBA"
                          " AND PORIG.DB = PAN.DB)")
                          + sqldespesa::juncaoDespesaDoMovimento(QStringLiteral("EMP_ORIG"), QStringLiteral("PORIG")),
                      QStringLiteral("O"), QString())
                + QStringLiteral(" UNION ALL ")
                + selecao(QStringLiteral("CASE WHEN A.ORDPGSEQ > 0 THEN A.ORDPGSEQ ELSE OP2.ORDPGSEQ END"),
                    QStringLiteral("B.PRODU"),
                    // The commitment of origin, an ordinary one.
                    QStringLiteral(" INNER JOIN DESPES EMP_ORIG ON (%1)")
                            .arg(core::primeiraLinhaEmpenho(
                                QStringLiteral("EMP_ORIG"), QStringLiteral("B.PKEMPA"), QStringLiteral("B.DB")))
                        + QStringLiteral(
                            " INNER JOIN DESSUB PORIG ON (PORIG.PKEMP = EMP_ORIG.PKEMP AND PORIG.NUMSUB = 1"
                            " AND PORIG.DB = EMP_ORIG.DB)"),
                    QStringLiteral("B"), QStringLiteral(" AND B.TPEM = 'DA'"));
            // The 2024 layout names the union as a common table expression.
            if (Leiaute2024())
                return QStringLiteral("WITH TABELA AS (") + selecoes + QStringLiteral(") ") + soma
                    + QStringLiteral("TABELA") + sqldespesa::agrupaColunas(agrupadas);
            // The same union used in place as a derived table, with the same outer columns and
            // grouping, so the record writer can read both layouts by the same aliases, ORDPG
            // apart.
            return soma + QStringLiteral("(") + selecoes + QStringLiteral(")") + sqldespesa::agrupaColunas(agrupadas);
        },
        [this] {
            Identificador();
            Elemento(QStringLiteral("CodigoUnidadeGestora"), VarUnidade);
            Elemento(QStringLiteral("NumeroEmpenho"), NumeroEmpenhoDaLinha(QStringLiteral("NUMEROEMPENHO")));
            Elemento(QStringLiteral("AnoEmpenho"), Campo(QStringLiteral("ANOEMPENHO")));
            Elemento(QStringLiteral("Competencia"), Competencia());
            Elemento(QStringLiteral("NumeroNotaPagamento"), Campo(QStringLiteral("NUMERONOTAPAGAMENTO")));
            Elemento(QStringLiteral("AnoNotaPagamento"), Campo(QStringLiteral("ANONOTAPAGAMENTO")));
            Elemento(QStringLiteral("NumeroAnulacaoPagamento"), Campo(QStringLiteral("NUMEROANULACAOPAGAMENTO")));
            Elemento(QStringLiteral("Tipo"), Campo(QStringLiteral("TIPO")));
            Elemento(QStringLiteral("DataAnulacao"),
                FormataCampo(QStringLiteral("D"), Campo(QStringLiteral("DATAANULACAO")), 10));
            Elemento(QStringLiteral("CpfResponsavel"),
                FormataCampo(QStringLiteral("N"), Campo(QStringLiteral("CPFRESPONSAVEL")), 11));
            Elemento(QStringLiteral("Justificativa"), Campo(QStringLiteral("JUSTIFICATIVA")));
            // The query has already turned the sum positive, so the sign is left alone here.
            Elemento(QStringLiteral("Valor"), FormataCampo(QStringLiteral("V"), Campo(QStringLiteral("VALOR")), 16));
            // The return is required and not just a shortcut: the 2024 query selects no ORDPG,
            // which the liquidation lookup below needs as part of its key. The other layout writes
            // these two codes inside each liquidation instead of on the record.
            if (Leiaute2024()) {
                Elemento(QStringLiteral("CodigoOrgao"), Campo(QStringLiteral("ORGAO")));
                Elemento(QStringLiteral("CodigoUnidadeOrcamentaria"), Campo(QStringLiteral("UNIDADEORCAMENTARIA")));
                return;
            }
            // These keys belong to the annulling payment itself (A.PKEMP and A.ORDPG), not to the
            // commitment of origin whose number was written above as NumeroEmpenho.
            const QString pkemp = Campo(QStringLiteral("PKEMP"));
            const QString ordem = Campo(QStringLiteral("ORDPG"));

            // Builds one arm of the liquidation query. The join passed in must define V, because
            // the shared joins reach the commitment E from it, and the type condition then tests
            // E.TPEM.
            const auto liquidacoes = [&](const QString &juncaoLiquidacao, const QString &tipo) {
                ConsultaPorChave consulta;
                consulta.distinta = true;
                // PKEMP and ORDPG are selected although the caller knows them, since
                // ContasPagadorasAnulacao is later given its key from the liquidation row.
                consulta.colunas = QStringLiteral("P.ORDPG, P.PKEMP, V.NUMSUB AS NUMEROLIQUIDACAOEMPENHO,"
                                                  " EXTRACT(YEAR FROM V.DATAE) AS ANOLIQUIDACAOEMPENHO,"
                                                  " %1 AS UNIDADEORCAMENTARIA,"
                                                  " C.PODER || C.ORGAO AS ORGAO, SUM(P.VALOR * -1) AS VADEM")
                                       .arg(sqldespesa::unidadeOrcamentaria());
                consulta.origem = QStringLiteral(" FROM RATEIO_PAGAMENTO P") + juncaoLiquidacao
                    + sqldespesa::juncaoDespesaDoMovimento(QStringLiteral("E"), QStringLiteral("V"))
                    + QStringLiteral(" INNER JOIN DESDIS C ON (C.FICHA = E.FICHA AND C.DB = E.DB)"
                                     " INNER JOIN TABUNIDADE U ON (U.CODLO = C.CODLO AND U.DB = C.DB)"
                                     " INNER JOIN TABEMPRESA ENT ON (ENT.EMPRESA = P.EMPRESA AND ENT.DB = P.DB)");
                consulta.chave = QStringList { QStringLiteral("P.PKEMP"), QStringLiteral("P.ORDPG") };
                // Same order as chave, and the values handed to LinhasDoRegistro (pkemp, then
                // ordem) follow it too. Reordering one of the three lists alone would pair a key
                // column with the wrong value.
                consulta.parametros = QStringList { QStringLiteral("PKEMP"), QStringLiteral("ORDPG") };
                // filtroPagamento and the type begin with their AND.
                consulta.aposChave = (filtroPagamento(QStringLiteral("P"), periodCondition(QStringLiteral("P.DTLAN")))
                    + tipo + QStringLiteral(" AND") + FiltroEmpresa)
                                         .mid(5);
                consulta.tabelaDoBanco = QStringLiteral("P");
                // The columns ahead of the SUM, from ORDPG to ORGAO; keep the number in step with
                // colunas.
                consulta.colunasAgrupadas = 6;
                return consulta;
            };
            LinhasPorChave::Linhas liquidacao = LinhasDoRegistro(
                ConsultaDoRegistro::LiquidacoesAnulacaoPagamento, 0,
                [&] {
                    // An ordinary payment finds its liquidation through the NUMLIQ of its own
                    // sub-entry: a payment on sub-entry 3 whose NUMLIQ is 2 belongs to liquidation
                    // 2.
                    ConsultaPorChave consulta
                        = liquidacoes(QStringLiteral(" INNER JOIN DESSUB PA ON (PA.PKEMP = P.PKEMP"
                                                     " AND PA.NUMSUB = P.NUMSUB AND PA.DB = P.DB)"
                                                     " INNER JOIN VIEWLIQ V ON (V.PKEMP = PA.PKEMP"
                                                     " AND V.NUMSUB = PA.NUMLIQ AND V.DB = PA.DB)"),
                            QStringLiteral(" AND E.TPEM <> 'DA'"));
                    // A payment of a 'DA' commitment is tied to liquidation 1 without looking at
                    // its sub-entry. The two type conditions exclude each other, so no payment is
                    // summed in both arms.
                    consulta.uniao.push_back(liquidacoes(QStringLiteral(" INNER JOIN VIEWLIQ V ON (V.PKEMP = P.PKEMP"
                                                                        " AND V.NUMSUB = 1 AND V.DB = P.DB)"),
                        QStringLiteral(" AND E.TPEM = 'DA'")));
                    return consulta;
                },
                {}, { pkemp, ordem }, true);

            const QString lista = QStringLiteral("LiquidacaoPagamentoDeEmpenhoAnulacao");
            // The list and its items share one tag name, hence the two nested beginTag calls. With
            // no liquidation found, the outer pair is still written, with nothing inside.
            XmlDocNovo->beginTag(lista);
            while (!liquidacao.eof()) {
                XmlDocNovo->beginTag(lista);
                Identificador();
                Elemento(QStringLiteral("NumeroLiquidacaoEmpenho"),
                    Campo(liquidacao, QStringLiteral("NUMEROLIQUIDACAOEMPENHO")));
                Elemento(
                    QStringLiteral("AnoLiquidacaoEmpenho"), Campo(liquidacao, QStringLiteral("ANOLIQUIDACAOEMPENHO")));
                Elemento(QStringLiteral("CodigoOrgao"), Campo(liquidacao, QStringLiteral("ORGAO")));
                Elemento(QStringLiteral("CodigoUnidadeOrcamentaria"),
                    Campo(liquidacao, QStringLiteral("UNIDADEORCAMENTARIA")));
                Elemento(QStringLiteral("ValorPagamentoLiquidacao"),
                    FormataCampo(QStringLiteral("V"), Campo(liquidacao, QStringLiteral("VADEM")), 16));
                // Called while the item's tag is still open, so that the accounts land inside
                // their liquidation.
                ContasPagadorasAnulacao(Campo(liquidacao, QStringLiteral("PKEMP")),
                    Campo(liquidacao, QStringLiteral("NUMEROLIQUIDACAOEMPENHO")),
                    Campo(liquidacao, QStringLiteral("ORDPG")));
                XmlDocNovo->endTag(lista);
                // Advance only after the accounts are written, because their key is read from the
                // current row.
                liquidacao.next();
            }
            XmlDocNovo->endTag(lista);
        });
}

// Splits the annulled amount of one liquidation by paying account. It repeats the month, sign and
// bank discount conditions of the liquidation query, so both look at the same kind of payment
// rows; a change to one filter belongs in the other as well. The three arguments are the key of
// the liquidation row being written.
void GeradorXml::ContasPagadorasAnulacao(const QString &pkemp, const QString &liquidacao, const QString &ordem)
{
    // The key columns are a parameter here because the two arms find the liquidation number in
    // different tables.
    const auto contas = [&](const QString &juncaoLiquidacao, const QStringList &chave, const QString &tipo) {
        ConsultaPorChave consulta;
        consulta.colunas
            = QStringLiteral("%1 AS CONTA, CB.BANCO, CB.AGENCIA, CB.TIPOCONTABANCARIA_MA AS TIPOCONTABANCARIA,"
                             " SUM(A.VALOR * -1) AS VALOR")
                  .arg(ColunaContaPagadora());
        // Inner joins on the account tables: a payment whose CONTA and CONTAD have no detail row
        // adds to no account.
        consulta.origem = QStringLiteral(" FROM RATEIO_PAGAMENTO A") + juncaoLiquidacao
            + sqldespesa::juncaoDespesaDoMovimento(QStringLiteral("E"), QStringLiteral("V"))
            + QStringLiteral(" INNER JOIN DESCON_DETALHE DD ON (DD.CONTA = A.CONTA AND DD.CONTAD = A.CONTAD"
                             " AND DD.DB = A.DB)"
                             " INNER JOIN DESCON CB ON (CB.CONTA = DD.CONTA AND CB.DB = DD.DB)"
                             " INNER JOIN TABEMPRESA ENT ON (ENT.EMPRESA = A.EMPRESA AND ENT.DB = A.DB)");
        consulta.chave = chave;
        // Both arms use these same names, whatever columns they compare, so one list of values
        // serves the whole union.
        consulta.parametros
            = QStringList { QStringLiteral("PKEMP"), QStringLiteral("NUMLIQ"), QStringLiteral("ORDPG") };
        // filtroPagamento and the type begin with their AND.
        consulta.aposChave = (filtroPagamento(QStringLiteral("A"), periodCondition(QStringLiteral("A.DTLAN"))) + tipo
            + QStringLiteral(" AND") + FiltroEmpresa)
                                 .mid(5);
        consulta.tabelaDoBanco = QStringLiteral("A");
        // CONTA, BANCO, AGENCIA and TIPOCONTABANCARIA; payments that agree in all four are added
        // up, so -70 and -30 from one account give 100.
        consulta.colunasAgrupadas = 4;
        return consulta;
    };
    LinhasPorChave::Linhas linhas = LinhasDoRegistro(
        ConsultaDoRegistro::ContasPagadorasAnulacao, 0,
        [&] {
            // V is reached here by the sub-entry's own foreign key, while the key test uses
            // DESSUB.NUMLIQ, which holds the number that the liquidation query matched with
            // V.NUMSUB.
            ConsultaPorChave consulta
                = contas(QStringLiteral(" INNER JOIN DESSUB ON (DESSUB.PKEMP = A.PKEMP"
                                        " AND DESSUB.NUMSUB = A.NUMSUB AND DESSUB.DB = A.DB)"
                                        " INNER JOIN VIEWLIQ V ON (V.PK_VIEWLIQ = DESSUB.FK_VIEWLIQ)"),
                    { QStringLiteral("DESSUB.PKEMP"), QStringLiteral("DESSUB.NUMLIQ"), QStringLiteral("A.ORDPG") },
                    QStringLiteral(" AND E.TPEM <> 'DA'"));
            // For 'DA' commitments V.NUMSUB is fixed at 1, which is also the number the
            // liquidation query returned for them, so the key matches.
            consulta.uniao.push_back(
                contas(QStringLiteral(" INNER JOIN VIEWLIQ V ON (V.PKEMP = A.PKEMP AND V.NUMSUB = 1 AND V.DB = A.DB)"),
                    { QStringLiteral("V.PKEMP"), QStringLiteral("V.NUMSUB"), QStringLiteral("A.ORDPG") },
                    QStringLiteral(" AND E.TPEM = 'DA'")));
            return consulta;
        },
        {}, { pkemp, liquidacao, ordem }, true);
    ListaContasPagadoras(QStringLiteral("ContasPagadorasAnulacao"), QStringLiteral("ContaPagadoraAnulacao"), linhas);
}

} // namespace sigfis::xml
