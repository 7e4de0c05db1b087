// Chart of accounts, accounting movement and bank reconciliation files.
#include "udmgeral2019.h"

#include "core/data/databasenumber.h"
#include "core/helpers/general.h"
#include "core/helpers/submissiontext.h"
#include "platform/data/decimal.h"
#include "platform/ui/dialogs.h"

namespace sigfis::txt2019 {

using platform::data::Decimal;
using enum TipoCampo;

// Writes one 322-character record per account. The query joins two halves: plan accounts outside
// FiltroBalcoDesconDetalhe, with blank or '0' bank columns, and accounts tied to a bank detail in
// DESCON_DETALHE, with a current account key. The TABELA column tells the row step which half a
// record came from.
void TdmGeral_2019::GeraContaCont()
{
    const auto sql = [this] {
        const bool soDoMes = _FiltrosTela._CheckFazFiltroDataDiario;
        // With the monthly filter on, an account needs at least one diary line in the period. With
        // it off, the LEFT JOIN keeps accounts that have no diary line at all, and no date
        // condition may follow, because it would drop those rows again.
        const QString juncaoDiario = soDoMes ? QStringLiteral("INNER JOIN") : QStringLiteral("LEFT JOIN");
        const QString periodoDoDiario
            = soDoMes ? QStringLiteral(" AND ") + periodo().between(QStringLiteral("B.DATAE")) : QString();
        // Leaves out accounts that have no related code. Without this option they reach the row
        // step, where an empty SequenciaKAVO is reported as an error.
        const QString relaciona = _FiltrosTela._ChRelaciona
            ? QStringLiteral(" AND A.CODIGO_KAVO <> '' AND A.CODIGO_KAVO IS NOT NULL")
            : QString();
        // Shared by both halves, so that they keep the same number and order of columns, as UNION
        // requires. TIPO 'A' becomes 1 and any other value, NULL included, becomes 2.
        const QString colunasPlano
            = QStringLiteral(", A.TITCO, A.D_C, CASE WHEN A.TIPO = 'A' THEN 1 ELSE 2 END AS CD_RECEBELANC");
        // The first half names the columns, so the second lists bare expressions in the same
        // order. The final ORDER BY goes by position: 1 is the account, 9 is CONTA and 10 is
        // CONTAD, so a column inserted ahead of them changes the sorting. DISTINCT folds the
        // repeats that the diary join makes, one for each matching line. The second half also
        // drops details and bank accounts that have a closing date.
        return QStringLiteral(
                   "SELECT DISTINCT A.BALCO AS CD_CONTACONTABIL, A.CODIGO_KAVO AS NU_SEQUENCIALTC,"
                   " CAST('' AS VARCHAR(4)) AS FONTE, CAST('' AS VARCHAR(100)) AS CONTACORRENTE,"
                   " CAST('' AS VARCHAR(100)) AS DESCRCORRENTE, A.BALCO AS BALCO2, CAST('0' AS VARCHAR(3)) AS BANCO,"
                   " CAST('0' AS VARCHAR(10)) AS AGENCIA, CAST('0' AS VARCHAR(12)) AS CONTA,"
                   " CAST('0' AS VARCHAR(12)) AS CONTAD, CAST('0' AS VARCHAR(4)) AS FONCODIGO,"
                   " CAST('CONPLA_KAVO' AS VARCHAR(20)) AS TABELA")
            + colunasPlano + QStringLiteral(" FROM CONPLA_KAVO A ") + juncaoDiario
            + QStringLiteral(" CONDIA_KAVO B ON (B.BALCO = A.BALCO AND B.DB = A.DB)"
                             " LEFT JOIN TABEMPRESA E ON (E.EMPRESA = B.UG AND E.DB = B.DB)"
                             " WHERE (E.EMPRESA = :EMPRESA OR E.EMPRESA IS NULL)")
            + core::databaseFilter(m_dm, QStringLiteral("A"), QStringLiteral("AND"))
            + QStringLiteral(" AND A.BALCO NOT IN (") + FiltroBalcoDesconDetalhe + u')' + periodoDoDiario + relaciona
            + QStringLiteral(" UNION ALL SELECT DISTINCT DD.BALCO_KAVO, A.CODIGO_KAVO, DD.FONCODIGO, ")
            + ChaveContaCorrente(QStringLiteral("C.BANCO"), QStringLiteral("C.AGENCIA"), QStringLiteral("C.CONTA"),
                QStringLiteral("DD.CONTAD"), QStringLiteral("COALESCE(DD.FONCODIGO, '0')"), QStringLiteral("DD.DB"))
            + QStringLiteral(", C.RECUR, DD.BALCO_KAVO, COALESCE(C.BANCO, '0'), COALESCE(C.AGENCIA, '0'),"
                             " COALESCE(C.CONTA, '0'), COALESCE(DD.CONTAD, '0'), COALESCE(DD.FONCODIGO, '0'),"
                             " 'DESCON_DETALHE'")
            + colunasPlano
            + QStringLiteral(" FROM DESCON_DETALHE DD"
                             " INNER JOIN CONPLA_KAVO A ON (A.BALCO = DD.BALCO_KAVO AND A.DB = DD.DB)"
                             " INNER JOIN DESCON C ON (C.CONTA = DD.CONTA AND C.DB = DD.DB)"
                             " INNER JOIN TABEMPRESA E ON (E.EMPRESA = C.EMPRESA AND E.DB = C.DB) ")
            + juncaoDiario
            + QStringLiteral(" CONDIA_KAVO B ON (B.CONTA = DD.CONTA AND B.CONTAD = DD.CONTAD AND B.DB = DD.DB)"
                             " WHERE (E.EMPRESA = :EMPRESA OR E.EMPRESA IS NULL) AND DD.DATA_ENCERRA IS NULL"
                             " AND C.DATA_ENCERRA IS NULL")
            + core::databaseFilter(m_dm, QStringLiteral("DD"), QStringLiteral("AND"))
            + QStringLiteral(" AND C.EMPRESA = :EMPRESA") + periodoDoDiario + relaciona
            + QStringLiteral(" ORDER BY 1, 9, 10");
    };
    const auto linha = [this] {
        // Has to run before the record is built: the fields below read VarContaContabil,
        // SequenciaKAVO, CCorrenteKAVO and the like, which nothing else in this step sets for the
        // current row.
        BuscaContaSequencia(Campo(QStringLiteral("CD_CONTACONTABIL")), Campo(QStringLiteral("NU_SEQUENCIALTC")),
            Campo(QStringLiteral("FONTE")), Campo(QStringLiteral("CONTACORRENTE")),
            Campo(QStringLiteral("DESCRCORRENTE")));
        const QString dc = Campo(QStringLiteral("D_C"));
        // Only "C" and "D" pass unchanged; an empty or different value is written as "M".
        const QString natureza = dc == u"C" || dc == u"D" ? dc : QStringLiteral("M");
        // An entry gives start, width, kind and value. The starts must follow on without a gap: 1
        // + 4 = 5, 5 + 4 = 9, and the last field, 315 with width 8, ends at 322, the length given
        // first. Changing one width therefore moves all later starts and the total.
        Registro(322,
            {
                { 1, 4, Numero, AnoPeriodo() },
                { 5, 4, Numero, VarUNIDADE },
                { 9, 34, Bruto, VarContaContabil },
                { 43, 1, Numero,
                    core::RetornaTipoConta(Campo(QStringLiteral("TABELA")), Campo(QStringLiteral("BALCO2"))) },
                { 44, 6, Numero, AnoMesPeriodo() },
                { 50, 34, Branco },
                { 84, 4, Texto, SequenciaKAVO },
                { 88, 4, Branco },
                { 92, 50, Texto, Campo(QStringLiteral("TITCO")).replace(u'\n', u' ') },
                { 142, 4, Branco },
                { 146, 1, Bruto, natureza },
                { 147, 1, Bruto, Campo(QStringLiteral("CD_RECEBELANC")) },
                { 148, 4, Bruto, Campo(QStringLiteral("BANCO")) },
                { 152, 12, Texto, Campo(QStringLiteral("AGENCIA")) },
                { 164, 10, Texto, Campo(QStringLiteral("CONTA")) },
                { 174, 1, Constante, QStringLiteral("N") },
                { 175, 4, Branco },
                { 179, 1, Bruto, core::EstaEmBranco(CCorrenteKAVO) ? QStringLiteral("0") : QStringLiteral("1") },
                { 180, 30, Bruto, CCorrenteKAVO },
                { 210, 100, Bruto, core::RemoveQuebras(core::LimpaTexto(DescrCorrenteKAVO)) },
                { 310, 5, Numero, SequencialKAVO },
                { 315, 8, Numero, Campo(QStringLiteral("FONCODIGO")) },
            });
        // Checked after the record was handed over, so an account without a related sequence still
        // goes into the file and is listed as an error as well.
        if (SequenciaKAVO.isEmpty()) {
            AdicionaErro(15, Campo(QStringLiteral("NU_SEQUENCIALTC")),
                QStringLiteral("Informação de Relacionamento de Código inválido."),
                QStringLiteral("Menu Relacionamento > Plano de Contas"));
            // Nothing in this method sets the status back, so a single such account is enough to
            // leave it at "2".
            STATUS_TXT = QStringLiteral("2");
        }
    };
    // The query and the row step are passed as callables, so the SQL is built and PLANO loaded
    // when EscreveArquivo calls them, not at this point.
    EscreveArquivo(
        { QStringLiteral("ContaCont.txt"), sql, [this] { CarregaTabelaXML(QStringLiteral("PLANO")); }, linha });
}

// The month's diary lines per account, current account and kind of movement. A negative credit counts as a debit
// of its absolute value and a negative debit as a credit, each once.
QString TdmGeral_2019::SqlMovContaRegular(bool abertura) const
{
    // The default for a missing fund source goes into the account key, so it must match the rows
    // it is merged with. The January balances in GeraMovConta use '' for it, hence '' with
    // abertura; otherwise it is '0', as in GeraContaCont.
    const QString fonteDaChave = abertura ? QStringLiteral("''") : QStringLiteral("'0'");
    // DD2, the detail found by fund source, goes before DD, the default detail; DD fills in where
    // DD2 has no value.
    const QString chave = ChaveContaCorrente(QStringLiteral("D.BANCO"), QStringLiteral("D.AGENCIA"),
        QStringLiteral("D.CONTA"), QStringLiteral("COALESCE(DD2.CONTAD, DD.CONTAD)"),
        QStringLiteral("COALESCE(DD2.FONCODIGO, DD.FONCODIGO, ") + fonteDaChave + u')', QStringLiteral("DD.DB"));
    // The detail of a line without one: the account's default detail (DD), or the one of the line's fund source
    // (DD2); worked out per line first, so that the joins compare plain columns.
    const QString detalhe = QStringLiteral(
        "COALESCE(L.CONTAD, (SELECT FIRST 1 X.CONTAD FROM DESCON_DETALHE X WHERE X.CONTA = L.CONTA AND X.DB = L.DB"
        " AND %1 ORDER BY X.PK_DESCON_DETALHE))");
    // A line with its own CONTAD gets it in both columns: '5' gives CONTAD_PADRAO '5' and
    // CONTAD_FONTE '5'. Only a line without one depends on the two lookups, where the detail with
    // the lowest PK_DESCON_DETALHE wins. Either column can stay NULL, which the LEFT JOINs further
    // down allow for.
    const QString linhas = QStringLiteral("SELECT L.BALCO, L.CONTA, L.UG, L.IE, L.DATAE, L.DEBIT, L.CREDI, L.DB, ")
        + detalhe.arg(QStringLiteral("X.PADRAO = 'S'")) + QStringLiteral(" AS CONTAD_PADRAO, ")
        + detalhe.arg(QStringLiteral("X.FONGRUPO = L.FONGRUPO AND X.FONCODIGO = L.FONCODIGO"))
        + QStringLiteral(" AS CONTAD_FONTE FROM CONDIA_KAVO L WHERE ") + periodo().between(QStringLiteral("L.DATAE"))
        + core::databaseFilter(m_dm, QStringLiteral("L"), QStringLiteral("AND"));
    // A line with DEBIT 0 and CREDI -50 gives DEBITO 50 and CREDITO 0; DEBIT -30 and CREDI 0 give
    // DEBITO 0 and CREDITO 30. IE 1 and 2 become kind '1', 35 and 36 kind '2', the rest '3'.
    // Accounts outside BK get a NULL key. With abertura the kind '1' lines of accounts starting
    // with '11111' or '114', except '1111101', are left out, because GeraMovConta takes those
    // openings from the detail balances and would count them twice.
    return QStringLiteral("SELECT A.BALCO AS CD_CONTACONTABIL, B.CODIGO_KAVO AS NU_SEQUENCIALTC,"
                          " CAST('' AS VARCHAR(4)) AS FONCODIGO, CAST(CASE WHEN BK.BALCO_KAVO IS NOT NULL THEN ")
        + chave
        + QStringLiteral(" ELSE NULL END AS VARCHAR(100)) AS CONTACORRENTE, CAST('' AS VARCHAR(100)) AS DESCRCORRENTE,"
                         " CAST(CASE WHEN A.IE IN (1, 2) THEN '1' WHEN A.IE IN (35, 36) THEN '2' ELSE '3' END"
                         " AS VARCHAR(1)) AS TP_MOVCONTABIL,"
                         " CAST(EXTRACT(YEAR FROM A.DATAE) AS VARCHAR(4)) AS ANO,"
                         " CAST(EXTRACT(MONTH FROM A.DATAE) AS INTEGER) AS MES,")
        + (abertura ? QStringLiteral(" CAST(B.D_C AS VARCHAR(1)) AS D_C,") : QString())
        + QStringLiteral(" CASE WHEN A.DEBIT > 0 THEN A.DEBIT ELSE 0 END + CASE WHEN A.CREDI < 0 THEN -A.CREDI ELSE 0"
                         " END AS DEBITO, CASE WHEN A.CREDI > 0 THEN A.CREDI ELSE 0 END + CASE WHEN A.DEBIT < 0"
                         " THEN -A.DEBIT ELSE 0 END AS CREDITO FROM (")
        + linhas + QStringLiteral(") A LEFT JOIN (") + FiltroBalcoDesconDetalhe
        + QStringLiteral(
            ") BK ON (BK.BALCO_KAVO = A.BALCO) INNER JOIN CONPLA_KAVO B ON (B.BALCO = A.BALCO AND B.DB = A.DB)"
            " LEFT JOIN DESCON_DETALHE DD ON (DD.CONTA = A.CONTA AND DD.DB = A.DB"
            " AND DD.CONTAD = A.CONTAD_PADRAO)"
            " LEFT JOIN DESCON_DETALHE DD2 ON (DD2.CONTA = A.CONTA AND DD2.DB = A.DB"
            " AND DD2.CONTAD = A.CONTAD_FONTE)"
            " LEFT JOIN DESCON D ON (D.CONTA = A.CONTA AND D.DB = A.DB)"
            " LEFT JOIN TABEMPRESA E ON (E.EMPRESA = A.UG AND E.DB = A.DB)"
            " WHERE (E.EMPRESA = :EMPRESA OR E.EMPRESA IS NULL)")
        + (_FiltrosTela._ChRelaciona ? QStringLiteral(" AND B.CODIGO_KAVO <> '' AND B.CODIGO_KAVO IS NOT NULL")
                                     : QString())
        + (abertura ? QStringLiteral(" AND NOT (A.IE IN (1, 2) AND (A.BALCO STARTING WITH '11111' OR A.BALCO"
                                     " STARTING WITH '114') AND NOT A.BALCO STARTING WITH '1111101')")
                    : QString());
}

// Writes debit and credit totals per account, current account and kind of movement. January
// differs from the other months: its query adds the opening balances stored in DESCON_DETALHE to
// the grouped diary lines.
void TdmGeral_2019::GeraMovConta()
{
    const auto sql = [this] {
        // The grouping goes by position. %1 may add D_C as a ninth column, and then %3 must add ",
        // 9" to the GROUP BY, or the query is invalid. The inner query must have been built with
        // the matching abertura value, since only then does it supply D_C.
        const QString agrupado = QStringLiteral(
            "SELECT CD_CONTACONTABIL, NU_SEQUENCIALTC, FONCODIGO, CONTACORRENTE, DESCRCORRENTE, TP_MOVCONTABIL, ANO,"
            " MES, %1SUM(DEBITO) AS DEBIT, SUM(CREDITO) AS CREDI FROM (%2) T GROUP BY 1, 2, 3, 4, 5, 6, 7, 8%3");
        // The first two characters of the chosen month decide; outside January the diary lines
        // alone make up the file.
        if (_FiltrosTela._CboMes.left(2) != u"01")
            return agrupado.arg(QString(), SqlMovContaRegular(false), QString())
                + QStringLiteral(" ORDER BY 1, 2, 3, 4");
        // The opening balance comes as kind '1' of month 1, whole in DEBIT with CREDI 0, and its
        // year from CADCLI. The empty D_C is there to line its columns up with the grouped half.
        // The account prefixes repeat the exclusion in SqlMovContaRegular, so the two lists must
        // be changed together.
        const QString saldos
            = QStringLiteral("SELECT T.BALCO_KAVO AS CD_CONTACONTABIL, B.CODIGO_KAVO AS NU_SEQUENCIALTC,"
                             " CAST('' AS VARCHAR(4)) AS FONCODIGO, CAST(")
            + ChaveContaCorrente(QStringLiteral("C.BANCO"), QStringLiteral("C.AGENCIA"), QStringLiteral("T.CONTA"),
                QStringLiteral("T.CONTAD"), QStringLiteral("COALESCE(T.FONCODIGO, '')"), QStringLiteral("T.DB"))
            + QStringLiteral(" AS VARCHAR(100)) AS CONTACORRENTE, CAST('' AS VARCHAR(100)) AS DESCRCORRENTE,"
                             " CAST('1' AS VARCHAR(1)) AS TP_MOVCONTABIL,"
                             " CAST((SELECT FIRST 1 K.MEXER FROM CADCLI K")
            + core::databaseFilter(m_dm, QStringLiteral("K"), QStringLiteral("WHERE"))
            + QStringLiteral(") AS VARCHAR(4)) AS ANO, 1 AS MES, CAST('' AS VARCHAR(1)) AS D_C,"
                             " SUM(COALESCE(T.SALDOINICIAL, 0)) AS DEBIT, CAST(0 AS NUMERIC(18, 2)) AS CREDI"
                             " FROM DESCON_DETALHE T"
                             " INNER JOIN DESCON C ON (C.CONTA = T.CONTA AND C.DB = T.DB)"
                             " INNER JOIN CONPLA_KAVO B ON (B.BALCO = T.BALCO_KAVO AND B.DB = T.DB)"
                             " WHERE (T.BALCO_KAVO STARTING WITH '11111' OR T.BALCO_KAVO STARTING WITH '114')"
                             " AND NOT T.BALCO_KAVO STARTING WITH '1111101'"
                             " AND (C.EMPRESA = :EMPRESA OR C.EMPRESA IS NULL)"
                             " AND T.DATA_ENCERRA IS NULL AND C.DATA_ENCERRA IS NULL")
            + core::databaseFilter(m_dm, QStringLiteral("T"), QStringLiteral("AND"))
            + QStringLiteral(" GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9");
        // The ORDER BY covers the merged result of both halves. UNION without ALL also folds rows
        // that are equal in each column.
        return saldos + QStringLiteral(" UNION ")
            + agrupado.arg(QStringLiteral("D_C, "), SqlMovContaRegular(true), QStringLiteral(", 9"))
            + QStringLiteral(" ORDER BY 1, 2, 3, 4");
    };
    const auto linha = [this] {
        // The same lookup as in GeraContaCont, but with an empty fund source. It comes first
        // because VarContaContabil and CCorrenteKAVO are read in the record below.
        BuscaContaSequencia(Campo(QStringLiteral("CD_CONTACONTABIL")), Campo(QStringLiteral("NU_SEQUENCIALTC")),
            QString(), Campo(QStringLiteral("CONTACORRENTE")), Campo(QStringLiteral("DESCRCORRENTE")));
        Decimal debito = decimalDoTexto(Campo(QStringLiteral("DEBIT")));
        Decimal credito = decimalDoTexto(Campo(QStringLiteral("CREDI")));
        const QString tipo = Campo(QStringLiteral("TP_MOVCONTABIL"));
        const QString conta = Campo(QStringLiteral("CD_CONTACONTABIL"));
        const bool disponivel = conta.startsWith(u"11111") || conta.startsWith(u"114");
        // The January balances of these accounts arrive whole in DEBIT, so the debit alone decides
        // which side is written.
        if (tipo == u"1" && disponivel) {
            if (debito > Decimal { 0, 2 }) {
                credito = { 0, 2 };
            } else {
                credito = debito;
                debito = { 0, 2 };
            }
        } else if (tipo == u"2" || tipo == u"1") {
            // Kinds 1 and 2 are written as a net amount on one side. Credit 500 and debit 200 give
            // 300, written as credit; credit 200 and debit 500 give -300, written as debit 300.
            // Equal sides give zero on both. Kind 3 skips this and keeps both totals.
            const Decimal liquido = credito - debito;
            if (liquido > Decimal { 0, 2 }) {
                debito = { 0, 2 };
                credito = liquido;
            } else {
                debito = -liquido;
                credito = { 0, 2 };
            }
        }
        // Taken from the row, not from the period, since January balances carry the year of CADCLI
        // and diary lines that of their own date.
        const QString ano = Campo(QStringLiteral("ANO"));
        Registro(111,
            {
                { 1, 4, Numero, ano },
                { 5, 4, Numero, VarUNIDADE },
                { 9, 34, Bruto, VarContaContabil },
                { 43, 1, Bruto, tipo },
                { 44, 6, Numero, AnoMes(ano, Campo(QStringLiteral("MES"))) },
                { 50, 16, Valor, debito.toString() },
                { 66, 16, Valor, credito.toString() },
                { 82, 30, Bruto, CCorrenteKAVO },
            });
    };
    EscreveArquivo(
        { QStringLiteral("MovConta.txt"), sql, [this] { CarregaTabelaXML(QStringLiteral("PLANO")); }, linha });
}

// Writes the bank reconciliation items stored in CONCILIACAO_QZ. Nothing is computed or looked up
// ahead of the rows; the sequences must already be in the table.
void TdmGeral_2019::GeraConcilia()
{
    const auto sql = [this] {
        // The month is chosen by DATAREF, not by the entry date. An item without DATALANC takes
        // :EXERCICIO itself in the comparison and so passes, while one entered before that date
        // drops out.
        return QStringLiteral("SELECT CS.DATAREF, CS.SEQUENCIAL, CS.EMPRESA, CS.DATALANC, CS.DATACONC, CS.CONTA,"
                              " CS.CHEQN, CS.UNIDADE, CS.CONTA_CONTABIL, CS.TIPO, CS.CONTA_CORRENTE, CS.DESCRICAO,"
                              " CS.VALOR FROM CONCILIACAO_QZ CS WHERE CS.EMPRESA = :EMPRESA")
            + core::databaseFilter(m_dm, QStringLiteral("CS"), QStringLiteral("AND")) + QStringLiteral(" AND ")
            + periodo().between(QStringLiteral("CS.DATAREF"))
            + QStringLiteral(" AND COALESCE(CS.DATALANC, CAST(:EXERCICIO AS DATE)) >= CAST(:EXERCICIO AS DATE)");
    };
    // Handed over separately from the row step: it tells the user which menu creates the sequences
    // this file is read from.
    const auto semLinhas = [] {
        platform::ui::Dialogs::current().show(platform::ui::MessageType::Warning, QStringLiteral("Aviso"),
            QStringLiteral("É necessário gerar as sequências de Conciliação.") + core::RetornaQuebraLinha()
                + QStringLiteral("Menu Lateral Módulo Contas >> Conciliação e Regularização"));
    };
    const auto linha = [this] {
        const QDate referencia = m_CdsAux->fieldByName(QStringLiteral("DATAREF")).asDate();
        const QString ano = QString::number(referencia.year());
        const QString mes = QStringLiteral("%1").arg(referencia.month(), 2, 10, QLatin1Char('0'));
        // Kind 3 is dated on the last day of the reference month, so a DATAREF in February 2024
        // gives "29022024". Other kinds use their own entry date. Both must fill the 8 characters
        // at position 151.
        const QString data = Campo(QStringLiteral("TIPO")) == u"3"
            ? QStringLiteral("%1").arg(referencia.daysInMonth(), 2, 10, QLatin1Char('0')) + mes + ano
            : core::FormataData(m_CdsAux->fieldByName(QStringLiteral("DATALANC")).asDate());
        // The unit comes from the item itself, not from VarUNIDADE. The number at 175 puts the
        // last two digits of the exercise before the sequence: 2024 and 15 give "2415". The last
        // field, 183 with width 30, ends at the total of 212.
        Registro(212,
            {
                { 1, 4, Numero, ano },
                { 5, 4, Numero, Campo(QStringLiteral("UNIDADE")) },
                { 9, 34, Bruto, core::ExtraiDigitos(Campo(QStringLiteral("CONTA_CONTABIL"))) },
                { 43, 6, Numero, ano + mes },
                { 49, 1, Constante, QStringLiteral("0") },
                { 50, 1, Numero, Campo(QStringLiteral("TIPO")) },
                { 51, 100, Texto, Campo(QStringLiteral("DESCRICAO")) },
                { 151, 8, Bruto, data },
                { 159, 16, Valor, Campo(QStringLiteral("VALOR")) },
                { 175, 8, Numero, DMExercicio.right(2) + Campo(QStringLiteral("SEQUENCIAL")) },
                { 183, 30, Bruto, Campo(QStringLiteral("CONTA_CORRENTE")) },
            });
    };
    EscreveArquivo({ QStringLiteral("Concilia.txt"), sql, {}, linha, semLinhas });
}

} // namespace sigfis::txt2019
