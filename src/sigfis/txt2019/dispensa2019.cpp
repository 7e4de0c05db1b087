// Procurement waiver file.
#include "udmgeral2019.h"

#include "core/data/databasenumber.h"
#include "core/helpers/general.h"
#include "core/helpers/submissiontext.h"

namespace sigfis::txt2019 {

using enum TipoCampo;

// Reads waivers from three sources joined by UNION: bids in CADLIC, the DISPINEX register and
// commitments in DESPES. The first column names the source, so UNION removes duplicates inside one
// source but keeps a waiver that appears in two of them. The branches must keep the same number
// and order of columns; the names come from the first one.
void TdmGeral_2019::GeraDispensa()
{
    const auto sql = [this] {
        // Builds the year and the two-digit month as one text: 5 March 2019 gives '201903'. The
        // LPAD keeps months before October at two digits, and the row writer copies the result
        // unchanged into its six positions.
        const auto anoMes = [](const QString &data) {
            return QStringLiteral("CAST(EXTRACT(YEAR FROM %1) AS VARCHAR(4)) || LPAD(EXTRACT(MONTH FROM %1), 2, '0')")
                .arg(data);
        };
        // Builds a scalar subquery on a table keyed by bid number. FIRST 1 is needed because a bid
        // may have several publications or commitments, and a subquery used as a value fails when
        // it returns more than one row; the ORDER BY makes the choice repeatable. It refers to the
        // outer alias A, so it fits only the branch where A is CADLIC.
        const auto primeira = [this](const QString &coluna, const QString &tabela, const QString &ordem) {
            return QStringLiteral(
                "(SELECT FIRST 1 Z.%1 FROM %2 Z WHERE Z.NUMLIC = A.NUMLIC AND Z.DB = A.DB%3 ORDER BY Z.%4)")
                .arg(coluna, tabela, core::databaseFilter(m_dm, QStringLiteral("Z"), QStringLiteral("AND")), ordem);
        };
        // Database values longer than a column of the union are cut, never refused by the cast.
        const auto cortado = [](const QString &expressao, int largura) {
            // Both values go into a single arg call, which replaces the markers in one pass. That
            // matters for autoridade, whose expression carries its own %1 and %2: they survive
            // this call and are filled later with the outer alias and the database filter. Two
            // chained calls would replace them too early.
            return QStringLiteral("CAST(SUBSTRING(%1 FROM 1 FOR %2) AS VARCHAR(%2))")
                .arg(expressao, QString::number(largura));
        };
        // The tax number with its punctuation: its digits are taken afterwards.
        const QString autoridade = cortado(
            QStringLiteral(
                "(SELECT FIRST 1 Z.CPF_AUTORID FROM TABEMPRESA Z WHERE Z.EMPRESA = %1.EMPRESA AND Z.DB = %1.DB%2)"),
            20);
        // Takes the INCISO of the bid's commitment with the lowest PK_DESPES, even when that one
        // is null and a later one is filled. The same expression is used for BASE_LEGAL and for
        // the BASE_PRONTA test, and both must stay identical: a null here makes the basis fall
        // back to INCISO_KAVO and marks it 'N', to be translated.
        const QString inciso
            = primeira(QStringLiteral("INCISO"), QStringLiteral("DESPES"), QStringLiteral("PK_DESPES"));
        // BASE_PRONTA: the basis is already a legal-basis text (a commitment's inciso), not a waiver code.
        return QStringLiteral("SELECT CAST('CADLIC' AS VARCHAR(10)) AS TB, ")
            + cortado(NumeroLicitacao(QStringLiteral("A")), 20) + QStringLiteral(" AS NUMDISP, B.CODIF, CAST(")
            + primeira(QStringLiteral("DTPUB"), QStringLiteral("PUBLICLIC"), QStringLiteral("PK_PUBLICLIC"))
            + QStringLiteral(" AS DATE) AS DT_PUBL, ")
            + cortado(QStringLiteral("COALESCE(") + inciso + QStringLiteral(", A.INCISO_KAVO)"), 100)
            + QStringLiteral(" AS BASE_LEGAL, D.INSMF, D.NOME, ")
            + cortado(
                primeira(QStringLiteral("TIPOPUBL"), QStringLiteral("PUBLICLIC"), QStringLiteral("PK_PUBLICLIC")), 120)
            + QStringLiteral(" AS VEIC_PUBL, ")
            + autoridade.arg(
                QStringLiteral("A"), core::databaseFilter(m_dm, QStringLiteral("Z"), QStringLiteral("AND")))
            + QStringLiteral(" AS CPF_RESP, CAST(CASE WHEN A.MODLIC = 'DIS1' THEN '5' ELSE '6' END AS VARCHAR(30))"
                             " AS MODALIDADE, ")
            + cortado(QStringLiteral("A.DISCR"), 1080)
            + QStringLiteral(" AS OBJETO, COALESCE(A.VALOR, 0) AS VALOR, CAST(A.DTREAL AS DATE) AS DT_RETIF, ")
            + anoMes(QStringLiteral("A.DATAE")) + QStringLiteral(" AS ANOMES, CAST(CASE WHEN ") + inciso
            + QStringLiteral(" IS NULL THEN 'N' ELSE 'S' END AS VARCHAR(1)) AS BASE_PRONTA"
                             " FROM CADPRO B INNER JOIN CADLIC A ON (A.NUMLIC = B.NUMLIC AND A.DB = B.DB)"
                             " INNER JOIN DESFOR D ON (D.CODIF = B.CODIF AND D.DB = B.DB)"
                             " WHERE A.MODLIC IN ('DIS1', 'INE9') AND A.DTADJ IS NOT NULL AND A.EMPRESA = :EMPRESA"
                             " AND ")
            + periodo().between(QStringLiteral("A.DTENC"))
            + core::databaseFilter(m_dm, QStringLiteral("B"), QStringLiteral("AND"))
            + QStringLiteral(" UNION SELECT 'DISPINEX', A.NUMDISP, P.CODIF, A.DT_PUBL, A.BALSE_LEGAL, D.INSMF, D.NOME,"
                             " A.VEIC_PUBL, A.CPF_RESP, A.MODALIDADE, A.OBJETO, COALESCE(A.VALOR, 0), A.DT_RETIF, ")
            + anoMes(QStringLiteral("A.DT_INICIO"))
            + QStringLiteral(", 'N' FROM DISPINEX A INNER JOIN PARTDISP P ON (P.CODIGO = A.CODIGO AND P.DB = A.DB)"
                             " INNER JOIN DESFOR D ON (D.CODIF = P.CODIF AND D.DB = P.DB)"
                             " WHERE A.EMPRESA = :EMPRESA AND ")
            + periodo().between(QStringLiteral("A.DT_INICIO"))
            + core::databaseFilter(m_dm, QStringLiteral("A"), QStringLiteral("AND"))
            + QStringLiteral(" UNION SELECT 'DESPES', A.PROC, A.CODIF,"
                             " CASE WHEN A.INCISO IN ('24I', '24II') THEN A.DATAE END, A.INCISO, D.INSMF, D.NOME, '', ")
            + autoridade.arg(
                QStringLiteral("B"), core::databaseFilter(m_dm, QStringLiteral("Z"), QStringLiteral("AND")))
            + QStringLiteral(", CASE WHEN A.LICIT LIKE '%INEXIG%' THEN '6' ELSE '5' END,"
                             " SUBSTRING(A.PRODU FROM 1 FOR 1080), COALESCE(A.VADEM, 0), A.DATAE, ")
            + anoMes(QStringLiteral("A.DATAE"))
            + QStringLiteral(", 'S' FROM DESPES A INNER JOIN DESDIS B ON (B.FICHA = A.FICHA AND B.DB = A.DB)"
                             " INNER JOIN DESFOR D ON (D.CODIF = A.CODIF AND D.DB = A.DB)"
                             " WHERE (A.LICIT LIKE '%INEXIGIB%' OR A.LICIT LIKE '%DISPENSA%') AND B.EXTRA = 'N'"
                             " AND A.VADEM > 0 AND B.EMPRESA = :EMPRESA AND ")
            + periodo().between(QStringLiteral("A.DATAE"))
            + core::databaseFilter(m_dm, QStringLiteral("A"), QStringLiteral("AND"));
    };
    const auto linha = [this] {
        const QString numero = Campo(QStringLiteral("NUMDISP"));
        // The basis has two forms, told apart by BASE_PRONTA. With 'S' the text is used as it
        // stands; otherwise its first two characters are the lookup code, so "02 - DISPENSAVEL" is
        // looked up as "02".
        const QString base = Campo(QStringLiteral("BASE_LEGAL"));
        // A waiver code ("02 - DISPENSAVEL, ...") is translated; a commitment's inciso ("24II") already is the basis.
        const QString fundamento
            = Campo(QStringLiteral("BASE_PRONTA")) == u"S" ? base : RetornaFundamentoDispensa(base.left(2));
        const QString fornecedor = Campo(QStringLiteral("INSMF"));
        const QString responsavel = Campo(QStringLiteral("CPF_RESP"));
        // Comes from the start date on the filter screen and not from the row, so all records of
        // one run carry the same value, in both fields that use it. Only the digits are kept:
        // "01/03/2019" becomes "01032019".
        const QString mandato = core::RetiraNaoNumericos(_FiltrosTela._EvDtInicio);
        const QString digitosModalidade = core::RetiraNaoNumericos(Campo(QStringLiteral("MODALIDADE")));
        // The trip through toInt drops leading zeros, so "05" and "5" both end as "5". An empty
        // value is written as "0".
        const QString modalidade = digitosModalidade.isEmpty()
            ? QStringLiteral("0")
            : QString::number(core::CompletaZeros(digitosModalidade, 2).toInt());
        // The responsible's number, the start date and the constant "1" fill 163 to 186 and are
        // repeated at 187 to 210. OBJETO arrives with up to 1080 characters but has a field of
        // 100. The person type in the last position depends on the digit count: 14 digits give
        // "2", and anything else, an empty number included, gives "1".
        Registro(450,
            {
                { 1, 4, Numero, VarUNIDADE },
                { 5, 16, Bruto, FormataNumeroProcesso(numero) },
                { 21, 8, Data, Campo(QStringLiteral("DT_PUBL")) },
                { 29, 14, Bruto, core::RetiraNaoNumericos(fornecedor) },
                { 43, 120, Bruto, Campo(QStringLiteral("VEIC_PUBL")) },
                { 163, 14, Bruto, core::RetiraNaoNumericos(responsavel) },
                { 177, 8, Bruto, mandato },
                { 185, 2, Constante, QStringLiteral("1") },
                { 187, 14, Bruto, core::RetiraNaoNumericos(responsavel) },
                { 201, 8, Bruto, mandato },
                { 209, 2, Constante, QStringLiteral("1") },
                { 211, 2, Branco },
                { 213, 100, Texto, core::RemoveQuebras(Campo(QStringLiteral("OBJETO"))) },
                { 313, 16, Valor, Campo(QStringLiteral("VALOR")) },
                { 329, 16, Bruto, fundamento },
                { 345, 30, Branco },
                { 375, 6, Bruto, Campo(QStringLiteral("ANOMES")) },
                { 381, 2, Bruto, modalidade },
                { 383, 50, Bruto, Campo(QStringLiteral("NOME")) },
                { 433, 1, Constante, QStringLiteral("5") },
                { 434, 8, Data, Campo(QStringLiteral("DT_RETIF")) },
                { 442, 8, Data, Campo(QStringLiteral("DT_RETIF")) },
                { 450, 1, Bruto,
                    core::RetiraNaoNumericos(fornecedor).size() == 14 ? QStringLiteral("2") : QStringLiteral("1") },
            });

        const QString codigo = Campo(QStringLiteral("CODIF"));
        const QString digitosFornecedor = core::RetiraNaoNumericos(fornecedor);
        // The checks run after the record has been passed to Registro, so a bad tax number is
        // reported without holding the row back. Emptiness is judged on the digits, so a value
        // made of punctuation alone gets the "VAZIO" message and not the "INVALIDO" one.
        if (digitosFornecedor.isEmpty() || !core::ValidaCPFCNPJ(fornecedor)) {
            AdicionaErro(19, numero,
                digitosFornecedor.isEmpty()
                    ? QStringLiteral("CPF/CNPJ VAZIO OU FORNECEDOR NÃO INFORMADO, LICITAÇÃO, EMPENHO, CAD. DISP/INEXIG "
                                     "(COD. FORNECEDOR ")
                        + codigo + u')'
                    : QStringLiteral("CPF/CNPJ INVALIDO (COD. ") + codigo + u')',
                QStringLiteral(
                    "INFORME NO MODULO CONTAS MENU \"CADASTRO AUXILIARES\" - \"FORNECEDORES OU FORNECEDOR PARA "
                    "A LICITAÇÃO OU CAD. DISP/INEXIG DO KAVO QZ."));
            // Nothing in this method sets the status back, so one failing row marks the run even
            // if all later rows pass.
            STATUS_TXT = QStringLiteral("2");
        }
        // Independent of the supplier check above: one row can add two errors, both with code 19
        // and the same waiver number, and only their texts tell them apart.
        const QString digitosResponsavel = core::RetiraNaoNumericos(responsavel);
        if (digitosResponsavel.isEmpty() || !core::ValidaCPFCNPJ(responsavel)) {
            // The responsible's own message, naming the tax number that failed.
            AdicionaErro(19, numero,
                digitosResponsavel.isEmpty()
                    ? QStringLiteral(
                        "CPF/CNPJ VAZIO DA AUTORIDADE MAIOR NO CADASTRO DA ENTIDADE OU CAD. DISP/INEXIG DO "
                        "KAVO QZ ")
                    : QStringLiteral("CPF/CNPJ INVALIDO DO RESPONSÁVEL (") + responsavel + u')',
                QStringLiteral("INFORME NO MODULO CONTAS MENU \"CADASTRO AUXILIARES - ENTIDADES CONTÁBEIS - AUTORIDADE "
                               "MAIOR\" OU \"CAD. DISP/INEXIG DO KAVO QZ - CPF RESPONSÁVEL\"."));
            STATUS_TXT = QStringLiteral("2");
        }
    };
    EscreveArquivo({ QStringLiteral("Dispensa.TXT"), sql, {}, linha });
}

} // namespace sigfis::txt2019
