/*
 * Prints a balance statement with one page group per fund source: bank balances on the left,
 * obligations on the right, then both totals and the surplus. The constructor ties four client
 * datasets to the pipelines that the embedded layout refers to by name. abreDados builds the SQL,
 * binds the period, opens the datasets and adds zero totals where a source has none. CdsRel then
 * drives the pages, the two subreports follow its FONTE value, and a hook narrows the totals to
 * the same source. The queries must therefore write the source code alike, and fechaDadosModelo
 * has to lift the filter before it closes the datasets.
 */
#include "udmmodelo09_d285.h"

#include "balancetes285.h"
#include "core/data/sqlslots.h"
#include "reports/infra/databasenumber.h"

#include "core/data/basedados.h"
#include "reports/infra/moneymask.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace reports::d285 {

using namespace infra;
using namespace balancetes;

using platform::report::Component;
using platform::report::ComponentType;
using platform::report::Group;
using platform::report::Layout;

namespace {

// Shared by the constructor, which registers the pipelines, and layoutEmbutido, which looks them
// up. A name that differs between the two would leave the band without data.
const QString pipeAtivo = QStringLiteral("PipeAtivo");
const QString pipePassivo = QStringLiteral("PipePassivo");
const QString pipeSuperavit = QStringLiteral("PipeSuperavit");

// Chains query, provider and client dataset. The provider must accept command text because the SQL
// is not fixed here: abreDados writes it into the client dataset just before opening.
void preparaCds(Intercept::FireDAC::TFDQuery &sql, platform::db::QueryProvider &dsp,
    Intercept::Tclientdataset::TClientDataSet &cds, core::Tdm &dm)
{
    sql.setConnection(&dm.Conexao);
    dsp.setAllowCommandText(true);
    cds.setProvider(&dsp);
}

} // namespace

// The layout goes to the base class before this class's own datasets exist, which works because
// layoutEmbutido is static and refers to data only by pipeline and field name.
TdmModelo09_D285::TdmModelo09_D285(core::Tdm &dm, infra::TdmAssinatura_KAVOQZ &assinaturas)
    : TdmModelo(dm, assinaturas, QStringLiteral("dmModelo09_D285"), layoutEmbutido())
{
    preparaCds(SqlRel, DspRel, CdsRel, dm);
    preparaCds(SqlAtivo, DspAtivo, CdsAtivo, dm);
    preparaCds(SqlPassivo, DspPassivo, CdsPassivo, dm);
    preparaCds(SqlSuperavit, DspSuperavit, CdsSuperavit, dm);
    adicionaPipeline(QStringLiteral("PipeRel"), CdsRel);
    adicionaPipeline(pipeAtivo, CdsAtivo);
    adicionaPipeline(pipePassivo, CdsPassivo);
    adicionaPipeline(pipeSuperavit, CdsSuperavit);
    // Has to equal the name that layoutEmbutido gives the label through renomeia.
    rotuloDataRef = QStringLiteral("DtFinal2");
    soCentroDireita = true;
    // Each source's page shows its own balances, obligations and totals.
    Relatorio.hooks().addBeforePrint(QStringLiteral("FiltraFonte"), [this](platform::report::PrintContext &contexto) {
        // Takes the source from the current CdsRel row, so the totals always follow the page being
        // printed.
        filtraFonte(contexto.value(QStringLiteral("PipeRel"), QStringLiteral("FONTE")).toString());
    });
}

// The resolution is tested before the year: with Delib "285_2022" and year 2022 the title ends in
// "31/12/2022", whatever the later branches say. Otherwise 2021 gets the title without "QUADRO B",
// and other years get it with that prefix.
QString TdmModelo09_D285::titulo() const
{
    if (parametros.Delib == u"285_2022")
        return QStringLiteral("MODELO 1 - BALANCETE CONTÁBIL DE VERIFICAÇÃO EM 31/12/")
            + QString::number(exercicio(dm));
    if (exercicio(dm) == 2021)
        return QStringLiteral("MODELO 9 - BALANCETE CONTÁBIL");
    return QStringLiteral("QUADRO B - MODELO 9 - BALANCETE CONTÁBIL");
}

// The column holding the source changes with the year: alias D gives D.FONTE_STN from 2024 on and
// D.FONCODIGO up to 2023. Lists, totals and pages are matched on this value, so they must all
// switch in the same year.
QString TdmModelo09_D285::fonte(const QString &alias) const
{
    return alias + (exercicio(dm) >= 2024 ? QStringLiteral(".FONTE_STN") : QStringLiteral(".FONCODIGO"));
}

// The commitment's own source wins and the budget row's is the fallback. It cannot use fonte()
// because the older column is called FRC on the commitment. A and DESDIS are the aliases set in
// corpoPassivo, so renaming them there breaks this expression.
QString TdmModelo09_D285::fonteEmpenho() const
{
    return exercicio(dm) >= 2024 ? QStringLiteral("COALESCE(A.FONTE_STN, DESDIS.FONTE_STN)")
                                 : QStringLiteral("COALESCE(A.FRC, DESDIS.FONCODIGO)");
}

namespace {

// The bank balances per source and court account code, groups not summed, at the period's last day (DTFIM).
QString corpoAtivo(core::Tdm &dm, const QString &fonteD, const QString &e)
{
    // There is no lower date limit, so the sum is the balance accumulated up to DTFIM: credits of
    // 1,000.00 and debits of 400.00 give 600.00. A null source becomes '-1' so that it can still
    // be grouped and linked. The slots follow a condition directly, so the text put there must
    // bring its own AND. The query stops at GROUP BY so that a caller can add HAVING and ORDER BY.
    return core::fillSlots(u"SELECT CAST(COALESCE({source}, '-1') AS VARCHAR(10)) AS FONTE, "
                           "CAST(D.BALCO_KAVO AS VARCHAR(30)) AS BALCO, "
                           "SUM(COALESCE(O.CREDI, 0) - COALESCE(O.DEBIT, 0)) AS ATIVO "
                           "FROM DESCON_DETALHE D JOIN DESCON ON DESCON.PK_DESCON = D.FK_DESCON{db_DESCON} "
                           "JOIN ORDCAI O ON O.FK_DESCON_DETALHE = D.PK_DESCON_DETALHE{db_O} "
                           "JOIN TABEMPRESA ENT ON ENT.EMPRESA = DESCON.EMPRESA{db_ENT} "
                           "WHERE O.DTLAN <= :DTFIM{entity}{database} GROUP BY 1, 2",
        { { u"source", fonteD }, { u"db_DESCON", sameDatabase(dm, u"DESCON"_s, u"D"_s) },
            { u"db_O", sameDatabase(dm, u"O"_s, u"D"_s) }, { u"db_ENT", sameDatabase(dm, u"ENT"_s, u"DESCON"_s) },
            { u"entity", e }, { u"database", databaseFilter(dm, u"D"_s) } });
}

} // namespace

// Codes with a zero balance are left out of the printed list only. sqlSuperavit uses the same body
// without this HAVING, so a source whose balances are all zero still has its row of totals.
QString TdmModelo09_D285::sqlAtivo() const
{
    return corpoAtivo(dm, fonte(QStringLiteral("D")), filtroEntidade(QStringLiteral("ENT"), parametros.CodEmp))
        + QStringLiteral(" HAVING SUM(COALESCE(O.CREDI, 0) - COALESCE(O.DEBIT, 0)) <> 0 ORDER BY 1, 2");
}

namespace {

// The obligations, one row per commitment part or extra-budget record: TIPO, FONTE, BALCO, TIPONOME and the five
// amounts, at the period's last day (DTFIM; the extra-budget balances over the period from DTINI). A commitment's
// unliquidated and liquidated parts are reported each under its own kind.
QString corpoPassivo(core::Tdm &dm, const QString &fonteEmpenho, const QString &fonteExtra, const QString &e)
{
    // The cast gives the amounts one type across the union's branches, including the constant
    // zeros.
    const QString valor = QStringLiteral("CAST(%1 AS NUMERIC(18,2))");
    const QString zero = valor.arg(0);
    // Separates the current year's commitments from the rest. The WHERE clause below admits only
    // 'N', or 'S' with a BALCO starting with 3211, so the other side of this test is exactly that
    // second case.
    const QString orcamento = QStringLiteral("DESDIS.EXTRA = 'N'");
    // Takes the first code that is not blank: the budget row's, then the commitment's credit code,
    // then its debit code. NULLIF over TRIM turns blanks into nulls so that COALESCE passes over
    // them. A code starting with '1' is an asset code and is replaced by 211110101; one such as
    // 213110101 stays as it is. If all three are blank the result is null.
    const QString balco
        = QStringLiteral("CAST(IIF(COALESCE(NULLIF(TRIM(DESDIS.BALCO_KAVO), ''), "
                         "NULLIF(TRIM(A.BALCO_CREDITO), ''), NULLIF(TRIM(A.BALCO_DEBITO), '')) "
                         "STARTING WITH '1', '211110101', COALESCE(NULLIF(TRIM(DESDIS.BALCO_KAVO), ''), "
                         "NULLIF(TRIM(A.BALCO_CREDITO), ''), NULLIF(TRIM(A.BALCO_DEBITO), ''))) "
                         "AS VARCHAR(30))");
    // Shared by the two commitment queries, which append their own "AND ... <> 0" to it, so it
    // must end inside the WHERE clause. The parentheses around the OR keep the entity and database
    // conditions applied to both alternatives.
    const QString empenhos = core::fillSlots(
        u"FROM CALCULA_APAGAR(:DTFIM) C JOIN DESPES A ON A.PK_DESPES = C.PK_DESPES{db_A} "
        "JOIN DESDIS ON DESDIS.PK_DESDIS = A.FK_DESDIS{db_DESDIS} JOIN TABEMPRESA ENT ON ENT.EMPRESA = "
        "DESDIS.EMPRESA{db_ENT} "
        "WHERE (DESDIS.EXTRA = 'N' OR (DESDIS.EXTRA = 'S' AND DESDIS.BALCO STARTING WITH '3211')){entity}{database}",
        { { u"db_A", sameDatabase(dm, u"A"_s, u"C"_s) }, { u"db_DESDIS", sameDatabase(dm, u"DESDIS"_s, u"A"_s) },
            { u"db_ENT", sameDatabase(dm, u"ENT"_s, u"DESDIS"_s) }, { u"entity", e },
            { u"database", databaseFilter(dm, u"C"_s) } });
    // Same '-1' and same length as in corpoAtivo, so that assets and obligations of one source
    // meet in the same group and on the same page.
    const QString fonte = QStringLiteral("CAST(COALESCE(%1, '-1') AS VARCHAR(10))");
    // The procedure's rows are the balance of the record in the session's database: all of them are summed.
    const QString saldoExtra = QStringLiteral("COALESCE((SELECT SUM(SX.SALDO) FROM SALDO_EXTRA_DATA_FICHA("
                                              "DESDIS.FICHA_EXTRA, DESDIS.EMPRESA, :DTINI, :DTFIM) SX), 0)");
    QStringList partes;
    // This first branch names the columns for the whole union; the later ones match by position,
    // so their order must not change. A budget commitment with 300.00 unliquidated and 200.00
    // liquidated gives a row of type 3 with 300.00 here and one of type 4 with 200.00 in the next
    // branch.
    partes << core::fillSlots(
        u"SELECT IIF({budget}, 3, 5) AS TIPO, {source} AS FONTE, {balco} AS BALCO, "
        "CAST(TRIM(IIF({budget}, 'EMPENHOS DO EXERCÍCIO NÃO LIQUIDADOS', 'RESTOS A PAGAR NÃO PROCESSADOS')) "
        "AS VARCHAR(60)) AS TIPONOME, {zero} AS EXTRA, {restos} AS RP_ALIQUIDAR, {zero} AS RP_LIQUIDADO, "
        "{exercise} AS A_LIQUIDAR, {zero} AS LIQUIDADO {commitments} AND C.NPROCESSADO <> 0",
        { { u"budget", orcamento }, { u"source", fonte.arg(fonteEmpenho) }, { u"balco", balco }, { u"zero", zero },
            { u"restos", valor.arg(QStringLiteral("IIF(%1, 0, C.NPROCESSADO)").arg(orcamento)) },
            { u"exercise", valor.arg(QStringLiteral("IIF(%1, C.NPROCESSADO, 0)").arg(orcamento)) },
            { u"commitments", empenhos } });
    // The liquidated amounts sit in the third and fifth amount columns, RP_LIQUIDADO and
    // LIQUIDADO, hence the different placing of the zeros.
    partes << core::fillSlots(
        u"SELECT IIF({budget}, 4, 6), {source}, {balco}, "
        "CAST(TRIM(IIF({budget}, 'EMPENHOS DO EXERCÍCIO LIQUIDADOS', 'RESTOS A PAGAR PROCESSADOS')) "
        "AS VARCHAR(60)), {zero}, {zero}, {restos}, {zero}, {exercise} {commitments} AND C.PROCESSADO <> 0",
        { { u"budget", orcamento }, { u"source", fonte.arg(fonteEmpenho) }, { u"balco", balco }, { u"zero", zero },
            { u"restos", valor.arg(QStringLiteral("IIF(%1, 0, C.PROCESSADO)").arg(orcamento)) },
            { u"exercise", valor.arg(QStringLiteral("IIF(%1, C.PROCESSADO, 0)").arg(orcamento)) },
            { u"commitments", empenhos } });
    // The WHERE clause admits only codes starting with 2188 or 113, so the second choice of each
    // IIF stands for 113. Zero balances are not removed here; the HAVING in sqlPassivo drops them.
    partes << core::fillSlots(
        u"SELECT IIF(EXTRA.BALCO_KAVO STARTING WITH '2188', 1, 2), {source}, "
        "CAST(EXTRA.BALCO_KAVO AS VARCHAR(30)), "
        "CAST(TRIM(IIF(EXTRA.BALCO_KAVO STARTING WITH '2188', 'CONSIGNAÇÕES', 'CRÉDITOS A RECEBER')) "
        "AS VARCHAR(60)), {balance}, {zero}, {zero}, {zero}, {zero} "
        "FROM DESDIS JOIN EXTRA ON EXTRA.PK_EXTRA = DESDIS.FK_EXTRA{db_EXTRA} "
        "JOIN TABEMPRESA ENT ON ENT.EMPRESA = DESDIS.EMPRESA{db_ENT} "
        "WHERE (EXTRA.BALCO_KAVO STARTING WITH '2188' OR EXTRA.BALCO_KAVO STARTING WITH '113'){entity}{database}",
        { { u"source", fonte.arg(fonteExtra) }, { u"balance", valor.arg(saldoExtra) }, { u"zero", zero },
            { u"db_EXTRA", sameDatabase(dm, u"EXTRA"_s, u"DESDIS"_s) },
            { u"db_ENT", sameDatabase(dm, u"ENT"_s, u"DESDIS"_s) }, { u"entity", e },
            { u"database", databaseFilter(dm, u"DESDIS"_s) } });
    // UNION ALL is needed because two commitments may have the same source, code and amount. A
    // plain UNION would merge them into one row and lose the second amount.
    return partes.join(QStringLiteral(" UNION ALL "));
}

// A row of corpoPassivo fills at most one of the five amounts, so adding them yields that amount.
// sqlSuperavit repeats the same addition, and the two must stay in step.
const QString somaObrigacoes = QStringLiteral("SUM(EXTRA + RP_ALIQUIDAR + RP_LIQUIDADO + A_LIQUIDAR + LIQUIDADO)");

} // namespace

// Ordering by source, then type, then code keeps the rows of a type together, which the GrupoTipo
// breaks of the layout depend on. A group whose amounts cancel out, such as 50.00 and -50.00, is
// dropped.
QString TdmModelo09_D285::sqlPassivo() const
{
    return QStringLiteral("SELECT TIPO, FONTE, BALCO, TIPONOME, %1 AS PASSIVO FROM (%2) FIN "
                          "GROUP BY TIPO, FONTE, BALCO, TIPONOME HAVING %1 <> 0 ORDER BY 2, 1, 3")
        .arg(somaObrigacoes,
            corpoPassivo(dm, fonteEmpenho(), fonte(QStringLiteral("EXTRA")),
                filtroEntidade(QStringLiteral("ENT"), parametros.CodEmp)));
}

QString TdmModelo09_D285::sqlSuperavit() const
{
    const QString e = filtroEntidade(QStringLiteral("ENT"), parametros.CodEmp);
    // The obligations' total never exceeds the assets' by what the two "TOTAL" lines show: both print the
    // assets, and the surplus (negative: a deficit) is what the assets leave over the obligations.
    return QStringLiteral("SELECT FONTE, SUM(SALDO) AS ATIVO, SUM(SALDO) AS PASSIVO, "
                          "SUM(SALDO) - SUM(OBRIGACOES) AS SUPERAVIT FROM ("
                          "SELECT FONTE, ATIVO AS SALDO, CAST(0 AS NUMERIC(18,2)) AS OBRIGACOES FROM (%1) ATV "
                          "UNION ALL SELECT FONTE, CAST(0 AS NUMERIC(18,2)), "
                          "EXTRA + RP_ALIQUIDAR + RP_LIQUIDADO + A_LIQUIDAR + LIQUIDADO FROM (%2) FIN) T "
                          "GROUP BY FONTE ORDER BY FONTE")
        .arg(corpoAtivo(dm, fonte(QStringLiteral("D")), e),
            corpoPassivo(dm, fonteEmpenho(), fonte(QStringLiteral("EXTRA")), e));
}

// Decides which sources get a page. It gathers them from accounting entries, cash movements and
// extra-budget receipts within the period, each with the bank account involved, and reduces them
// to one row per source.
QString TdmModelo09_D285::sqlFontes() const
{
    const QString e = filtroEntidade(QStringLiteral("ENT"), parametros.CodEmp);
    const core::PeriodFilter periodo = parametros.periodo();
    // Must produce the same text as the source expressions of the other queries, since the
    // subreport links and the comparison in abreDados use it.
    const QString fonteDe = QStringLiteral("CAST(COALESCE(%1, '-1') AS VARCHAR(10)) AS FONTE");
    QStringList partes;
    // The entry's own indicator decides, and the chart of accounts is consulted only when it is
    // null. The bank account is reached by left joins, so an entry without one still contributes
    // its source.
    partes << core::fillSlots(
        u"SELECT DISTINCT {source}, DESCON.CONTAC FROM CONDIA_KAVO A "
        "JOIN CONPLA_KAVO B ON B.BALCO = A.BALCO{db_B} JOIN TABEMPRESA ENT ON ENT.EMPRESA = A.UG{db_ENT} "
        "LEFT JOIN DESCON_DETALHE DD ON DD.CONTA = A.CONTA AND DD.CONTAD = A.CONTAD{db_DD} "
        "LEFT JOIN DESCON ON DESCON.PK_DESCON = DD.FK_DESCON{db_DESCON} "
        "WHERE (A.BALCO STARTING WITH '1' OR A.BALCO STARTING WITH '2') "
        "AND COALESCE(A.ISF, B.IDENTIFICADOR_SUP_FINAN) = 'F' AND {period}{entity}{database}",
        { { u"source", fonteDe.arg(fonte(QStringLiteral("A"))) }, { u"db_B", sameDatabase(dm, u"B"_s, u"A"_s) },
            { u"db_ENT", sameDatabase(dm, u"ENT"_s, u"A"_s) }, { u"db_DD", sameDatabase(dm, u"DD"_s, u"A"_s) },
            { u"db_DESCON", sameDatabase(dm, u"DESCON"_s, u"DD"_s) }, { u"period", periodo.between(u"A.DATAE"_s) },
            { u"entity", e }, { u"database", databaseFilter(dm, u"A"_s) } });
    // Alias A is the bank account detail here, so the source is the account's. The inner joins
    // leave out movements whose account is not found.
    partes << core::fillSlots(
        u"SELECT DISTINCT {source}, DESCON.CONTAC FROM ORDCAI O "
        "JOIN DESCON_DETALHE A ON A.CONTA = O.CONTA AND A.CONTAD = O.CONTAD{db_A} "
        "JOIN DESCON ON DESCON.PK_DESCON = A.FK_DESCON{db_DESCON} "
        "JOIN CONPLA_KAVO B ON B.BALCO = A.BALCO_KAVO{db_B} "
        "JOIN TABEMPRESA ENT ON ENT.EMPRESA = DESCON.EMPRESA{db_ENT} WHERE {period}{entity}{database}",
        { { u"source", fonteDe.arg(fonte(QStringLiteral("A"))) }, { u"db_A", sameDatabase(dm, u"A"_s, u"O"_s) },
            { u"db_DESCON", sameDatabase(dm, u"DESCON"_s, u"A"_s) }, { u"db_B", sameDatabase(dm, u"B"_s, u"A"_s) },
            { u"db_ENT", sameDatabase(dm, u"ENT"_s, u"DESCON"_s) }, { u"period", periodo.between(u"O.DTLAN"_s) },
            { u"entity", e }, { u"database", databaseFilter(dm, u"O"_s) } });
    // The source comes from the receipt's revenue row, not from the bank account, so it can differ
    // from the one the previous branch finds for the same movement.
    partes << core::fillSlots(
        u"SELECT DISTINCT {source}, DESCON.CONTAC FROM ORDCAI O "
        "JOIN ORDCRE OC ON OC.ORDCRE = O.ORDCRE{db_OC} JOIN RECEIT R ON R.FK_ORDCRE = OC.PK_ORDCRE "
        "JOIN RECDIS RF ON RF.FICHA = R.FICHA{db_RF} JOIN EXTRA EX ON EX.EXTRA = RF.FICHA_EXTRA{db_EX} "
        "JOIN TABEMPRESA ENT ON ENT.EMPRESA = EX.EMPRESA{db_ENT} "
        "JOIN CONPLA_KAVO CP ON CP.BALCO = EX.BALCO_KAVO{db_CP} "
        "LEFT JOIN DESCON_DETALHE DD ON DD.CONTA = O.CONTA AND DD.CONTAD = O.CONTAD{db_DD} "
        "LEFT JOIN DESCON ON DESCON.PK_DESCON = DD.FK_DESCON{db_DESCON} WHERE {period}{entity}{database}",
        { { u"source", fonteDe.arg(fonte(QStringLiteral("RF"))) }, { u"db_OC", sameDatabase(dm, u"OC"_s, u"O"_s) },
            { u"db_RF", sameDatabase(dm, u"RF"_s, u"R"_s) }, { u"db_EX", sameDatabase(dm, u"EX"_s, u"RF"_s) },
            { u"db_ENT", sameDatabase(dm, u"ENT"_s, u"EX"_s) }, { u"db_CP", sameDatabase(dm, u"CP"_s, u"EX"_s) },
            { u"db_DD", sameDatabase(dm, u"DD"_s, u"O"_s) }, { u"db_DESCON", sameDatabase(dm, u"DESCON"_s, u"DD"_s) },
            { u"period", periodo.between(u"O.DTLAN"_s) }, { u"entity", e },
            { u"database", databaseFilter(dm, u"O"_s) } });
    // LIST skips nulls and gives null when a source has no account at all, which then prints as
    // 'NÃO DEFINIDO'. The text is cut to 5000 characters before the cast, which would otherwise
    // fail on a longer list.
    return QStringLiteral("SELECT T.FONTE, COALESCE(CAST(SUBSTRING(LIST(DISTINCT T.CONTAC, ', ') FROM 1 FOR 5000) "
                          "AS VARCHAR(5000)), 'NÃO DEFINIDO') AS CONTAS FROM (%1) T GROUP BY T.FONTE ORDER BY T.FONTE")
        .arg(partes.join(QStringLiteral(" UNION ")));
}

void TdmModelo09_D285::abreDados()
{
    const core::PeriodFilter periodo = parametros.periodo();
    // The parameter values must be in place before the dataset opens, because opening runs the
    // query.
    const auto abreCom = [&](Intercept::Tclientdataset::TClientDataSet &cds, const QString &sql) {
        cds.setCommandText(sql);
        periodo.bind(cds.params());
        abre(cds);
    };
    abreCom(CdsAtivo, sqlAtivo());
    abreCom(CdsPassivo, sqlPassivo());
    abreCom(CdsSuperavit, sqlSuperavit());
    abreCom(CdsRel, sqlFontes());
    // A source with movements but neither balance nor obligations still totals 0,00 on its page.
    QSet<QString> comTotais;
    // The totals come from a query of computed columns; they are made writable so that
    // appendRecord can fill them below.
    for (int i = 0; i < CdsSuperavit.fieldCount(); ++i)
        CdsSuperavit.field(i).setReadOnly(false);
    for (CdsSuperavit.first(); !CdsSuperavit.eof(); CdsSuperavit.next())
        comTotais.insert(CdsSuperavit.fieldValue(QStringLiteral("FONTE")).toString());
    for (CdsRel.first(); !CdsRel.eof(); CdsRel.next()) {
        const QString f = CdsRel.fieldValue(QStringLiteral("FONTE")).toString();
        if (!comTotais.contains(f)) {
            // The values follow the column order of sqlSuperavit: FONTE, ATIVO, PASSIVO,
            // SUPERAVIT. A change to that SELECT must be repeated here. The row's position does
            // not matter, since filtraFonte finds it by source.
            CdsSuperavit.appendRecord({ f, platform::data::Decimal { 0, 2 }, platform::data::Decimal { 0, 2 },
                platform::data::Decimal { 0, 2 } });
            comTotais.insert(f);
        }
    }
    // The loop above ran to the end, so the dataset is set back to the first source for printing.
    CdsRel.first();
}

void TdmModelo09_D285::filtraFonte(const QString &fonte)
{
    // The balances and obligations are linked to the source by their subreports; the totals are read from the
    // source's own row.
    if (fonte.trimmed().isEmpty()) {
        CdsSuperavit.setFiltered(false);
        return;
    }
    // One row passes the filter, so the footer's three total fields read the current source
    // without searching for it.
    CdsSuperavit.setFilterText(QStringLiteral("FONTE = ") + literal(fonte));
    CdsSuperavit.setFiltered(true);
}

void TdmModelo09_D285::fechaDadosModelo()
{
    // The filter of the last printed source must not outlive the print. Left on, it would hide the
    // other totals from the loop in abreDados at the next opening, and zero rows would be added
    // for sources that already have theirs.
    filtraFonte(QString());
    CdsRel.close();
    CdsAtivo.close();
    CdsPassivo.close();
    CdsSuperavit.close();
}

Layout TdmModelo09_D285::layoutEmbutido()
{
    using namespace layout;
    Layout l;
    l.name = QStringLiteral("Relatorio");
    l.pipeline = QStringLiteral("PipeRel");
    l.page.size = { 210, 297 };
    // Millimetres on an A4 page with margins of 6.35: the width is 197.3 and each half 98.65. The
    // left value column then runs from 65.65 to 97.65, one short of the middle line.
    const double largura = 210 - 2 * 6.35;
    const double metade = largura / 2;
    const double wValor = 32;
    const Qt::Alignment direita = Qt::AlignRight | Qt::AlignTop;

    l.pageHeader.height = 30;
    l.pageHeader.components = cabecalhoPadrao(largura);

    Group fonte;
    fonte.name = QStringLiteral("GrupoFonte");
    fonte.field = QStringLiteral("FONTE");
    fonte.newPage = true;
    fonte.reprintHeader = true; // a source that runs onto another page is named and headed there too
    // Must be the name under which the constructor registers the hook.
    fonte.beforePrint = QStringLiteral("FiltraFonte");
    // The column headings, then the source and its accounts (a memo that grows with them).
    QList<Component> &h = fonte.header.components;
    const double t = 0;
    h << linha(QStringLiteral("ppLineTopo"), { 0, t, largura, 0 })
      << rotulo(QStringLiteral("lblAtivoFin"), QStringLiteral("ATIVO FINANCEIRO"), { 0, t + 1, metade, 4 }, 9, true,
             Qt::AlignHCenter | Qt::AlignTop)
      << rotulo(QStringLiteral("lblPassivoFin"), QStringLiteral("PASSIVO FINANCEIRO"), { metade, t + 1, metade, 4 }, 9,
             true, Qt::AlignHCenter | Qt::AlignTop)
      << rotulo(QStringLiteral("lblDisponib"), QStringLiteral("DISPONIBILIDADES (2)"),
             { 1, t + 6, metade - wValor - 2, 4 }, 8, true)
      << rotulo(QStringLiteral("lblValoresA"), QStringLiteral("VALORES"), { metade - wValor - 1, t + 6, wValor, 4 }, 8,
             true, direita)
      << rotulo(QStringLiteral("lblObrigacoes"), QStringLiteral("OBRIGAÇÕES (3)"),
             { metade + 1, t + 6, metade - wValor - 2, 4 }, 8, true)
      << rotulo(QStringLiteral("lblValoresP"), QStringLiteral("VALORES"), { largura - wValor - 1, t + 6, wValor, 4 }, 8,
             true, direita)
      << linha(QStringLiteral("ppLineTitulos"), { 0, t + 11, largura, 0 })
      << linha(QStringLiteral("ppLineMeio"), { metade, t, 0, 11 }, platform::report::LinePosition::Left);
    // The source line starts at 12 and the accounts at 17, so the height of 22 set below covers
    // both before the memo stretches.
    const double f = t + 12;
    h << rotulo(QStringLiteral("lblFonteRot"), QStringLiteral("Fonte de Recursos:"), { 0, f, 30, 4 }, 8, true)
      << campo(QStringLiteral("dbFonte"), {}, QStringLiteral("FONTE"), { 30, f, 60, 4 })
      << rotulo(QStringLiteral("lblContasRot"), QStringLiteral("Contas Vinculadas:"), { 0, f + 5, 30, 4 }, 8, true);
    Component contas = campo(QStringLiteral("dbContas"), {}, QStringLiteral("CONTAS"), { 30, f + 5, largura - 30, 4 });
    contas.type = ComponentType::Memo;
    contas.wordWrap = true;
    contas.stretch = true;
    h << contas;
    fonte.header.height = f + 10;

    // The balances beside the obligations, each list as long as it is.
    auto ativo = std::make_shared<Layout>();
    ativo->name = QStringLiteral("SubAtivo");
    ativo->pipeline = pipeAtivo;
    ativo->detail.height = 4.5;
    ativo->detail.components
        = { campo(QStringLiteral("dbBalcoAtivo"), {}, QStringLiteral("BALCO"), { 1, 0.3, metade - wValor - 2, 4 }),
              campo(QStringLiteral("dbAtivo"), {}, QStringLiteral("ATIVO"), { metade - wValor - 1, 0.3, wValor, 4 },
                  infra::moneyMask, direita) };
    auto passivo = std::make_shared<Layout>();
    passivo->name = QStringLiteral("SubPassivo");
    passivo->pipeline = pipePassivo;
    // The type's total stands in the group header, above the codes it adds up. The breaks rely on
    // the order given by sqlPassivo.
    Group tipo;
    tipo.name = QStringLiteral("GrupoTipo");
    tipo.field = QStringLiteral("TIPO");
    tipo.header.height = 5;
    tipo.header.components = {
        negrito(
            campo(QStringLiteral("dbTipoNome"), {}, QStringLiteral("TIPONOME"), { 1, 0.5, metade - wValor - 2, 4 })),
        soma(QStringLiteral("vTotTipo"), QStringLiteral("PASSIVO"), { metade - wValor - 1, 0.5, wValor, 4 }, tipo.name)
    };
    passivo->groups = { tipo };
    passivo->detail.height = 4.5;
    passivo->detail.components
        = { campo(QStringLiteral("dbBalcoPassivo"), {}, QStringLiteral("BALCO"), { 4, 0.3, metade - wValor - 5, 4 }),
              campo(QStringLiteral("dbPassivo"), {}, QStringLiteral("PASSIVO"), { metade - wValor - 1, 0.3, wValor, 4 },
                  infra::moneyMask, direita) };
    Component subAtivo;
    subAtivo.type = ComponentType::Subreport;
    subAtivo.name = QStringLiteral("ppSubAtivo");
    subAtivo.rect = { 0, 0, metade, 4 };
    subAtivo.subreport = ativo;
    // Only rows whose FONTE equals that of the current CdsRel row are printed.
    subAtivo.masterField = QStringLiteral("FONTE");
    subAtivo.linkField = QStringLiteral("FONTE");
    // Copied to inherit the type and the link fields; name, position and layout are then replaced.
    // Both start at the same height, so the lists run side by side.
    Component subPassivo = subAtivo;
    subPassivo.name = QStringLiteral("ppSubPassivo");
    subPassivo.rect = { metade, 0, metade, 4 };
    subPassivo.subreport = passivo;
    // CdsRel has one row per source, so this band, a mere carrier for the subreports, prints once
    // per source.
    l.detail.height = 0.1;
    l.detail.components = { subAtivo, subPassivo };

    QList<Component> &r = fonte.footer.components;
    // The totals are read from the filtered CdsSuperavit, not added up from the printed rows.
    r << linha(QStringLiteral("ppLineTotais"), { 0, 1, largura, 0 })
      << rotulo(QStringLiteral("lblTotalAtivo"), QStringLiteral("TOTAL:"), { 1, 2, 30, 4 }, 8, true)
      << negrito(campo(QStringLiteral("dbTotalAtivo"), pipeSuperavit, QStringLiteral("ATIVO"),
             { metade - wValor - 1, 2, wValor, 4 }, infra::moneyMask, direita))
      << rotulo(QStringLiteral("lblTotalPassivo"), QStringLiteral("TOTAL:"), { metade + 1, 2, 30, 4 }, 8, true)
      << negrito(campo(QStringLiteral("dbTotalPassivo"), pipeSuperavit, QStringLiteral("PASSIVO"),
             { largura - wValor - 1, 2, wValor, 4 }, infra::moneyMask, direita))
      << rotulo(QStringLiteral("lblSuperavit"), QStringLiteral("SUPERÁVIT:"), { metade + 1, 7, 30, 4 }, 8, true)
      << negrito(campo(QStringLiteral("dbSuperavit"), pipeSuperavit, QStringLiteral("SUPERAVIT"),
             { largura - wValor - 1, 7, wValor, 4 }, infra::moneyMask, direita));
    Component memo = rotulo(QStringLiteral("ppMemo3"), {}, { 0, 14, largura, 8 });
    memo.type = ComponentType::Memo;
    memo.wordWrap = true;
    r << memo;
    // The signatures start at 24, just below the memo, which ends at 22. The call also adds their
    // components to r, so the renaming and hiding below must come after it.
    fonte.footer.height = 24 + blocoAssinaturas(r, 24, largura);
    renomeia(r, QStringLiteral("ppDtFinal2"), QStringLiteral("DtFinal2"));
    // Only the centre and right signatures of the definition print here.
    for (Component &c : r) {
        if (c.name == u"ppRegionESQ2")
            c.visible = false;
    }
    // The group is copied into the layout, while h and r refer to the local one, so changes to the
    // bands must be finished by this point.
    l.groups = { fonte };
    return l;
}

} // namespace reports::d285
