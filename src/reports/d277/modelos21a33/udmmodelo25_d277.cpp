/*
 * Prepares and lays out a bank reconciliation: a summary page per account, or one of two tables
 * listing open and settled debits or credits. The constructor registers the three reports and ties
 * their datasets to named pipelines; TIPO_QUADRO then selects which one is active. Opening the
 * data checks the user's right, writes the captions into the active layout, builds the statement
 * and binds its parameters, and the tables also get blank rows for accounts without entries.
 * Closing resets filters and sort orders, since the datasets are reused. Component, hook and
 * pipeline names are the only link between layouts and code.
 */
#include "udmmodelo25_d277.h"

#include "core/data/sqlslots.h"
#include "modelos277.h"
#include "reports/infra/databasenumber.h"

#include "core/data/basedados.h"
#include "core/data/cadcli.h"
#include "core/helpers/conversion.h"
#include "core/helpers/submissiontext.h"
#include "platform/os/abort.h"
#include "platform/ui/dialogs.h"
#include "reports/infra/moneymask.h"

#include <QDate>

using namespace Qt::StringLiterals;

namespace reports::d277 {

using namespace infra;
using platform::report::Component;
using platform::report::ComponentType;
using platform::report::Group;
using platform::report::Layout;

namespace {

// Adds the quotes and nothing else, so it suits date texts, which carry no quote of their own.
QString literal(const QString &dataPontos)
{
    return u'\'' + dataPontos + u'\'';
}

} // namespace

// The base receives the summary as the first report, and the two tables follow in order. quadro()
// returns 0, 1 or 2 and is used directly as the index into relatorios(), so changing the order of
// registration would print the wrong report.
TdmModelo25_D277::TdmModelo25_D277(core::Tdm &dm, infra::TdmAssinatura_KAVOQZ &assinaturas)
    : TdmModelo(dm, assinaturas, QStringLiteral("dmModelo21_D277_Q0"), layoutResumo())
{
    Relatorio.setName(QStringLiteral("relatorioNovo"));
    rotuloPeriodo.clear(); // the header shows the exercise in the period line's place
    soCentroDireita = true; // "Visto por" never prints in this model
    adicionaRelatorio(QStringLiteral("RelQuadroI"), QStringLiteral("dmModelo21_D277_Q1"), layoutQuadro(1));
    adicionaRelatorio(QStringLiteral("RelQuadroII"), QStringLiteral("dmModelo21_D277_Q2"), layoutQuadro(2));
    // The tuples hold pointers so that the loop wires the members themselves and not copies.
    // Command text has to be allowed because abreComConta hands a new statement to the client
    // dataset at each opening.
    for (auto [sql, dsp, cds] :
        { std::tuple { &SqlConcilia, &DspConcilia, &CdsConcilia }, std::tuple { &SqlQuadroI, &DspQuadroI, &CdsQuadroI },
            std::tuple { &SqlQuadroII, &DspQuadroII, &CdsQuadroII },
            std::tuple { &SqlDescon, &DspDescon, &CdsDescon } }) {
        sql->setConnection(&dm.Conexao);
        dsp->setAllowCommandText(true);
        cds->setProvider(dsp);
    }
    // These names are repeated in the layouts and in the hooks below and must stay identical.
    // CdsDescon has no pipeline: it only supplies the accounts for the blank rows.
    adicionaPipeline(QStringLiteral("RelatorioNovo"), CdsConcilia);
    adicionaPipeline(QStringLiteral("PipeQuadroI"), CdsQuadroI);
    adicionaPipeline(QStringLiteral("PipeQuadroII"), CdsQuadroII);
    // The header's marks follow the account being printed.
    Relatorio.hooks().addBeforePrint(QStringLiteral("ppHeaderBand4BeforePrint"), [](platform::report::PrintContext &c) {
        const QString p = QStringLiteral("RelatorioNovo");
        // The two marks are independent: an account with details of both kinds shows both, and one
        // without details shows neither.
        c.setVisible(QStringLiteral("lblXMovimento"), c.value(p, QStringLiteral("EH_MOVIMENTO")).toString() == u"S");
        c.setVisible(QStringLiteral("lblXAplicacao"), c.value(p, QStringLiteral("EH_APLICACAO")).toString() == u"S");
    });
    for (int q = 1; q <= 2; ++q) {
        const QString pipe = q == 1 ? QStringLiteral("PipeQuadroI") : QStringLiteral("PipeQuadroII");
        // The pipeline name is captured by value because the hook runs long after this loop
        // variable is gone.
        relatorios().at(q).relatorio->hooks().addText(
            QStringLiteral("textoGrupo"), [pipe](platform::report::PrintContext &c) {
                // Any value other than "ANT" is captioned as belonging to the reference year.
                return c.value(pipe, QStringLiteral("GRUPO")).toString() == u"ANT"
                    ? QStringLiteral("Anteriores ao Exercício de Referência")
                    : QStringLiteral("Relativos ao Exercício de Referência");
            });
    }
}

// Any text other than "Q1" or "Q2", the empty one included, means the summary.
int TdmModelo25_D277::quadro() const
{
    return TIPO_QUADRO == u"Q1" ? 1 : TIPO_QUADRO == u"Q2" ? 2 : 0;
}

// Works on a copy, so clearing the layout key leaves the registered entry as it was and a later
// print with the current numbering finds it again. The copy still points to the same report
// object, which is why captions written through it reach the printed page.
TdmModelo::RelatorioModelo TdmModelo25_D277::relatorioAtual() const
{
    RelatorioModelo r = relatorios().at(quadro());
    if (DELIB != Delib2018)
        r.chaveLayout.clear(); // the earlier numbering prints the built-in layouts
    return r;
}

// With the current numbering and "Q1" the result is "MODELO 21 - QUADRO I - DÉBITOS"; with any
// other numbering the same table is headed "MODELO 25".
QString TdmModelo25_D277::titulo() const
{
    const QString n = DELIB == Delib2018 ? QStringLiteral("21") : QStringLiteral("25");
    switch (quadro()) {
    case 1:
        return QStringLiteral("MODELO %1 - QUADRO I - DÉBITOS").arg(n);
    case 2:
        return QStringLiteral("MODELO %1 - QUADRO II - CRÉDITOS").arg(n);
    default:
        return QStringLiteral("MODELO %1 - CONCILIAÇÃO BANCÁRIA").arg(n);
    }
}

// The :CONTA placeholder appears under the same CheckTodas test that makes abreComConta bind it.
// Change both together, or a statement ends up with a parameter without a value or a value without
// a parameter.
QString TdmModelo25_D277::filtroConta(const QString &coluna) const
{
    return CheckTodas ? QString() : QStringLiteral(" AND %1 = :CONTA").arg(coluna);
}

// Stacks four selects and sums them to one row per account. For instance, group 0 with a balance
// of 1000, group 1 with 200, group 2 with 50 and group 5 with 1150 become SALDOANT 1000, DEBITO
// 200, CREDITO 50 and SALDO 1150. Each select fills its own amount column and puts 0 in the
// others, so the sums do not mix.
QString TdmModelo25_D277::sqlResumo() const
{
    const QString data = literal(dataSQL(DATAFim));
    // Every piece begins with AND, so it can only follow an existing condition. An entity code
    // below 1 adds no entity filter, which gives the consolidated print.
    const QString filtros
        = (parametros.CodEmp >= 1 ? QStringLiteral(" AND DC.EMPRESA = %1").arg(parametros.CodEmp) : QString())
        + filtroConta(QStringLiteral("DC.CONTA")) + infra::databaseFilter(dm, QStringLiteral("DC"));
    // The account's detail rows D.
    const QString detalhes
        = QStringLiteral("FROM DESCON_DETALHE D WHERE D.CONTA = DC.CONTA") + infra::sameDatabase(dm, u"D"_s, u"DC"_s);
    // These ten columns must come out equal in all four selects, because the outer statement
    // groups by positions 1 to 10. LIST yields a blob; cutting it to 1024 characters and casting
    // it makes a plain text that can be grouped without a truncation error. The detail subquery
    // goes into the statement three times through one slot.
    const QString descricao = core::fillSlots(
        u"TE.NOME AS EMPRESANOME, DC.BANCO, B.NOME AS BANCONOME, DC.CONTA, DC.CONTAC, "
        "(SELECT CAST(SUBSTRING(LIST(DISTINCT D.BALCO_KAVO, ', ') FROM 1 FOR 1024) AS VARCHAR(1024)) "
        "{details}) AS BALCO_KAVO, DC.VINCODIGO, V.VINCODIGONOME, "
        "IIF(EXISTS(SELECT 1 {details} AND D.BALCO_MIRU STARTING WITH '3114'), 'S', 'N') AS EH_APLICACAO, "
        "IIF(EXISTS(SELECT 1 {details} AND D.BALCO_MIRU NOT STARTING WITH '3114'), 'S', 'N') "
        "AS EH_MOVIMENTO",
        { { u"details", detalhes } });
    // The source is joined with LEFT JOIN so that an account without one still prints. The bank
    // and the entity are inner joins: an account that matches neither drops out of the summary.
    const QString juncoes
        = core::fillSlots(u" JOIN BANCOS B ON B.BANCO = DC.BANCO{db_B} JOIN TABEMPRESA TE ON TE.EMPRESA = "
                          "DC.EMPRESA{db_TE} LEFT JOIN VINCODIGO V ON V.VINGRUPO = DC.VINGRUPO AND "
                          "V.VINCODIGO = DC.VINCODIGO{db_V}",
            { { u"db_B", infra::sameDatabase(dm, u"B"_s, u"DC"_s) },
                { u"db_TE", infra::sameDatabase(dm, u"TE"_s, u"DC"_s) },
                { u"db_V", infra::sameDatabase(dm, u"V"_s, u"DC"_s) } });
    // The conciliation's rows carry no database number: they are the session's, as the accounts DC are.
    const QString concilia = QStringLiteral(" JOIN CONCILIA(%1) C ON C.CONTA = DC.CONTA").arg(data);
    QStringList partes;
    // This select does not touch CONCILIA, so an account without movement still gets a row of
    // zeros. Being the first of the union, it also gives the amount columns the names that the
    // outer sums use. The "1 = 1" is there for the filters to attach to.
    partes << QStringLiteral("SELECT %1, 0 AS SALDOANT, 0 AS DEBITO, 0 AS CREDITO, 0 AS SALDO FROM DESCON DC%2 "
                             "WHERE 1 = 1%3")
                  .arg(descricao, juncoes, filtros);
    partes << QStringLiteral("SELECT %1, C.SALDO, 0, 0, 0 FROM DESCON DC%2%3 WHERE C.GRUPO = 0%4")
                  .arg(descricao, concilia, juncoes, filtros);
    // Groups 1 and 3 count as debits, 2 and 4 as credits. The two amount columns are added
    // together, so the group alone decides the side.
    partes << QStringLiteral("SELECT %1, 0, IIF(C.GRUPO IN (1, 3), C.CREDI + C.DEBIT, 0), "
                             "IIF(C.GRUPO IN (2, 4), C.CREDI + C.DEBIT, 0), 0 FROM DESCON DC%2%3 "
                             "WHERE C.GRUPO IN (1, 3, 2, 4)%4")
                  .arg(descricao, concilia, juncoes, filtros);
    partes << QStringLiteral("SELECT %1, 0, 0, 0, C.SALDO FROM DESCON DC%2%3 WHERE C.GRUPO = 5%4")
                  .arg(descricao, concilia, juncoes, filtros);
    return QStringLiteral(
               "SELECT EMPRESANOME, BANCO, BANCONOME, CONTA, CONTAC, BALCO_KAVO, VINCODIGO, VINCODIGONOME, "
               "EH_APLICACAO, EH_MOVIMENTO, CAST(SUM(SALDOANT) AS NUMERIC(14,2)) AS SALDOANT, "
               "CAST(SUM(DEBITO) AS NUMERIC(14,2)) AS DEBITO, CAST(SUM(CREDITO) AS NUMERIC(14,2)) AS CREDITO, "
               "CAST(SUM(SALDO) AS NUMERIC(14,2)) AS SALDO FROM (")
        + partes.join(QStringLiteral(" UNION ALL "))
        + QStringLiteral(") GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 ORDER BY BANCO, CONTAC");
}

QString TdmModelo25_D277::sqlQuadro(int q) const
{
    const QString tipos = q == 1 ? QStringLiteral("('1', '5')") : QStringLiteral("('2', '4')");
    const core::PeriodFilter periodo = periodoDoAno(parametros);
    const QString ano = anoAtual(dm);
    const QString entidade
        = parametros.CodEmp >= 1 ? QStringLiteral(" AND DC.EMPRESA = %1").arg(parametros.CodEmp) : QString();
    // Splits by the year of the entry. With exercise 2024, an entry of 30/12/2023 is 'ANT' and one
    // of 05/01/2024 is 'ATU'; an entry without a date also falls to 'ATU', since the comparison is
    // not true.
    const auto grupo = [&ano](const QString &alias) {
        return QStringLiteral("IIF(EXTRACT(YEAR FROM %1.DATALANC) < %2, 'ANT', 'ATU')").arg(alias, ano);
    };
    // The empty note and the null date keep the column list in step with the second select, which
    // has real values there. A settlement dated before 1 January or after the period end does not
    // remove the item from this list. :DTFIM is written by hand, so it has to remain a name that
    // the period filter binds.
    const QString pendentes = core::fillSlots(
        u"SELECT DC.BANCO, DC.CONTAC, {group} AS GRUPO, C.DATALANC AS DATACONCILIA, C.CONTA, C.CHEQN, C.DESCRICAO, "
        "CAST('' AS VARCHAR(8000)) AS NOTA_EXPLICATIVA, C.VALOR, CAST(NULL AS DATE) AS DATAREGULARIZA "
        "FROM CONCILIACAO_QZ C LEFT JOIN DESCON DC ON DC.CONTA = C.CONTA{db_DC} "
        "WHERE C.TIPO IN {kinds} AND C.DATAREF <= :DTFIM AND NOT EXISTS (SELECT 1 FROM REGULARIZACAO_QZ R "
        "WHERE R.REG_ORIGEM = C.REG_ORIGEM AND R.ORIGEM = C.ORIGEM{db_R} "
        "AND {regularizedInYear}){entity}{account}{database}",
        { { u"group", grupo(QStringLiteral("C")) }, { u"db_DC", infra::sameDatabase(dm, u"DC"_s, u"C"_s) },
            { u"kinds", tipos }, { u"db_R", infra::sameDatabase(dm, u"R"_s, u"C"_s) },
            { u"regularizedInYear", regularizacoesDoAno().between(u"R.DATAREG"_s) }, { u"entity", entidade },
            { u"account", filtroConta(QStringLiteral("C.CONTA")) },
            { u"database", infra::databaseFilter(dm, u"C"_s) } });
    // Settled items carry a null amount: they are listed with their note and date, but the
    // subtotals and totals come from the pending rows. A column added to one select must be added
    // to the other at the same position.
    const QString regularizados
        = core::fillSlots(u"SELECT DISTINCT DC.BANCO, DC.CONTAC, {group}, R.DATALANC, R.CONTA, R.CHEQN, R.DESCRICAO, "
                          "CAST(R.NOTA_EXPLICATIVA AS VARCHAR(8000)), CAST(NULL AS DOUBLE PRECISION), R.DATAREG "
                          "FROM REGULARIZACAO_QZ R LEFT JOIN DESCON DC ON DC.CONTA = R.CONTA{db_DC} "
                          "WHERE R.TIPO IN {kinds} AND {period}{entity}{account}{database}",
            { { u"group", grupo(QStringLiteral("R")) }, { u"db_DC", infra::sameDatabase(dm, u"DC"_s, u"R"_s) },
                { u"kinds", tipos }, { u"period", periodo.between(u"R.DATAREF"_s) }, { u"entity", entidade },
                { u"account", filtroConta(QStringLiteral("R.CONTA")) },
                { u"database", infra::databaseFilter(dm, u"R"_s) } });
    // Sorting a union goes by column position, so moving a column changes the order.
    return pendentes + QStringLiteral(" UNION ALL ") + regularizados + QStringLiteral(" ORDER BY 1, 2, 3, 4, 5, 6");
}

// Lists the accounts that the tables must show even without entries. The three columns are the
// ones InsereGrupoVazio copies, so they must stay in the list.
QString TdmModelo25_D277::sqlContas() const
{
    return QStringLiteral("SELECT DISTINCT DC.CONTA, DC.BANCO, DC.CONTAC FROM DESCON DC "
                          "WHERE DC.BALCO NOT STARTING WITH '3111'")
        + (parametros.CodEmp >= 1 ? QStringLiteral(" AND DC.EMPRESA = %1").arg(parametros.CodEmp) : QString())
        + filtroConta(QStringLiteral("DC.CONTA")) + infra::databaseFilter(dm, QStringLiteral("DC"))
        + QStringLiteral(" ORDER BY DC.CONTA");
}

// Searches by the full number in CONTAC or by the key in CONTA. The column name is one of two
// constants, while the typed text is trimmed and bound as a parameter. It returns every match, so
// the caller must be ready for none or several.
QList<TdmModelo25_D277::ContaBancaria> TdmModelo25_D277::procuraConta(
    core::Tdm &dm, const QString &texto, bool completa)
{
    Intercept::FireDAC::TFDQuery consulta(QStringLiteral("QrConta"));
    consulta.setConnection(&dm.Conexao);
    consulta.setSql(QStringLiteral("SELECT CONTA, CONTAC, EMPRESA FROM DESCON WHERE %1 = :VALOR%2")
                        .arg(completa ? QStringLiteral("CONTAC") : QStringLiteral("CONTA"), infra::databaseFilter(dm)));
    consulta.paramByName(QStringLiteral("VALOR")).value = texto.trimmed();
    consulta.open();
    QList<ContaBancaria> contas;
    for (consulta.first(); !consulta.eof(); consulta.next())
        contas.append({ consulta.fieldValue(QStringLiteral("CONTA")).toString(),
            consulta.fieldValue(QStringLiteral("CONTAC")).toString(),
            consulta.fieldValue(QStringLiteral("EMPRESA")).toInt() });
    consulta.close();
    return contas;
}

// Runs from 1 January of the session's exercise to the end of the printed period. For March 2024
// that is 01/01/2024 to 31/03/2024, although the period itself starts on 01/03. The start has its
// own parameter name because sqlQuadro uses this filter and the period filter in the same
// statement.
core::PeriodFilter TdmModelo25_D277::regularizacoesDoAno() const
{
    return core::PeriodFilter(
        QDate(core::parseInteger(anoAtual(dm)), 1, 1), periodoDoAno(parametros).last(), QStringLiteral("INICIO_ANO"));
}

// The old parameters are cleared before the new ones are bound; otherwise a :CONTA from an earlier
// print of one account would remain when all accounts are chosen. Values and text are both in
// place before the dataset opens.
void TdmModelo25_D277::abreComConta(
    Intercept::Tclientdataset::TClientDataSet &cds, const QString &sql, const std::vector<core::PeriodFilter> &periodos)
{
    cds.close();
    cds.params().clear();
    for (const core::PeriodFilter &periodo : periodos)
        periodo.bind(cds.params());
    // Must follow the same condition as filtroConta, which writes the placeholder.
    if (!CheckTodas)
        cds.params().add(QStringLiteral("CONTA"), platform::data::FieldType::String).value = EdConta.trimmed();
    cds.setCommandText(sql);
    abre(cds);
}

// CdsDescon must stand on the account concerned, since the identifying fields are copied from its
// current row. The other fields stay null, so the group prints its caption, three blank lines and
// no amounts.
void TdmModelo25_D277::InsereGrupoVazio(const QString &Grupo, platform::data::Dataset &destino)
{
    destino.setCheckReadOnly(false); // the rows are the print's own, never applied
    for (int i = 0; i < 3; ++i) {
        destino.append();
        destino.fieldByName(QStringLiteral("GRUPO")).setValue(Grupo);
        for (const char *campo : { "CONTA", "BANCO", "CONTAC" })
            destino.fieldByName(QString::fromLatin1(campo)).setValue(CdsDescon.fieldValue(QString::fromLatin1(campo)));
        destino.post();
    }
}

// Completes the table account by account. Without the balance option, an account with no entries
// gets both groups, six blank rows in all. With the option, it gets nothing and stays off the
// report, while an account that has only 'ATU' rows receives three 'ANT' rows to complete the
// pair.
void TdmModelo25_D277::preencheGruposVazios(Intercept::Tclientdataset::TClientDataSet &cds)
{
    abreComConta(CdsDescon, sqlContas());
    for (CdsDescon.first(); !CdsDescon.eof(); CdsDescon.next()) {
        const platform::data::Value conta = CdsDescon.fieldValue(QStringLiteral("CONTA"));
        // Locating and appending move the cursor of `cds`, not that of CdsDescon, so the walk over
        // the accounts is not disturbed.
        const bool temAnt = cds.locate(QStringLiteral("GRUPO;CONTA"), { QStringLiteral("ANT"), conta });
        const bool temAtu = cds.locate(QStringLiteral("GRUPO;CONTA"), { QStringLiteral("ATU"), conta });
        if (!FiltrarContasComSaldo) {
            if (!temAnt)
                InsereGrupoVazio(QStringLiteral("ANT"), cds);
            if (!temAtu)
                InsereGrupoVazio(QStringLiteral("ATU"), cds);
        } else {
            if (!temAnt && temAtu)
                InsereGrupoVazio(QStringLiteral("ANT"), cds);
            if (!temAtu && temAnt)
                InsereGrupoVazio(QStringLiteral("ATU"), cds);
        }
    }
    // The blank rows were appended at the end, and the report starts a new group whenever CONTA or
    // GRUPO changes. Without this sort an account would print in separate pieces. 'ANT' sorts
    // before 'ATU', so the earlier years come first.
    cds.setIndexFieldNames(QStringLiteral("BANCO;CONTAC;GRUPO;DATACONCILIA;CONTA;CHEQN"));
    cds.first();
}

// The right is checked before anything is read. The captions are then written into the active
// layout, whose components were created with empty texts, and only the dataset of the selected
// report is opened. Both refusals leave through Abort.
void TdmModelo25_D277::abreDados()
{
    verificaContas(dm);
    Layout &layout = relatorioAtual().relatorio->layout();
    const int q = quadro();
    const QString n = DELIB == Delib2018 ? QStringLiteral("21") : QStringLiteral("25");
    const QString quadroTexto = q == 1 ? QStringLiteral(" Quadro I")
        : q == 2                       ? QStringLiteral(" Quadro II")
                                       : QString();
    layout.setText(QStringLiteral("lblDelib277"),
        QStringLiteral("Modelo %1%2 da Deliberação KAVO-QZ nº 277/17").arg(n, quadroTexto));
    const QString ano = anoAtual(dm);
    layout.setText(QStringLiteral("lblExercicio"), QStringLiteral("Exercício: ") + ano);
    layout.setText(QStringLiteral("lblMunicipio"), entidade(dm, QStringLiteral("CIDADE"), parametros.CodEmp));
    layout.setText(QStringLiteral("lblEntidadeNome"), entidade(dm, QStringLiteral("NOME"), parametros.CodEmp));
    const QString mes = mesRef(parametros);
    // An empty month is passed on as "0", so the month lookup still receives a number.
    layout.setText(QStringLiteral("ppMes"),
        core::RetornaNomeMes(mes.isEmpty() ? QStringLiteral("0") : mes) + QStringLiteral(" de ") + ano);
    aplicaDeclaracaoFixa(layout, parametros.RgAssinaturas, rotuloDeclaracao, textoDeclaracao(parametros.rgParidade));
    if (q == 0) {
        layout.setText(QStringLiteral("lblDataSaldo"), QStringLiteral("( ") + DATAFim + QStringLiteral(" )"));
        abreComConta(CdsConcilia, sqlResumo());
        // Keeps balances above zero; accounts at zero or below are hidden, not just the empty
        // ones.
        if (FiltrarContasComSaldo) {
            CdsConcilia.setFilterText(QStringLiteral("SALDO > 0"));
            CdsConcilia.setFiltered(true);
        }
        // Tested after the filter, so the message also appears when accounts exist but none is
        // left to show.
        if (CdsConcilia.isEmpty()) {
            platform::ui::Dialogs::current().show(
                platform::ui::MessageType::Information, QString(), QStringLiteral("Nenhuma Informação Encontrada!"));
            throw platform::Abort();
        }
        return;
    }
    auto &cds = q == 1 ? CdsQuadroI : CdsQuadroII;
    // The filters handed over here are the ones sqlQuadro wrote into the text; a period added
    // there must be added here too.
    abreComConta(cds, sqlQuadro(q), { periodoDoAno(parametros), regularizacoesDoAno() });
    preencheGruposVazios(cds);
}

// Filter and sort order are properties of the dataset and outlast its closing. abreDados only ever
// switches the filter on, so without this reset the next summary would still hide accounts after
// the option is cleared.
void TdmModelo25_D277::fechaDadosModelo()
{
    for (auto *cds : { &CdsConcilia, &CdsQuadroI, &CdsQuadroII, &CdsDescon }) {
        cds->close();
        cds->setFiltered(false);
        cds->setIndexFieldNames(QString());
    }
}

namespace {

// The signature area of the reconciliation, without the left region.
double assinaturasTesouraria(QList<Component> &componentes, double topo, double largura)
{
    const double altura = blocoAssinaturas277(componentes, topo, largura,
        { colunaResponsavel(QStringLiteral("Tesoureiro"), QStringLiteral("TESOUREIRO")), colunaContador() });
    // The region can be found only once the block has been built. It is hidden, not removed, and
    // the returned height stays the same.
    for (Component &c : componentes) {
        if (c.name == u"ppRegionESQ2")
            c.visible = false;
    }
    return altura;
}

// Supplies the usual defaults, no mask and left alignment; the amounts pass the money mask and
// right alignment instead.
Component rotuloCampo(const QString &nome, const QString &pipeline, const QString &campo, const QRectF &rect,
    const QString &mascara = {}, Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignTop)
{
    return layout::campo(nome, pipeline, campo, rect, mascara, alinhamento);
}

} // namespace

// Called while the base class is still being constructed, so it must not use any state of the
// object. The report breaks on CONTA with a new page, which gives one page per account. Labels
// created here with an empty text, such as lblMunicipio and ppMes, are filled by abreDados under
// the same names.
Layout TdmModelo25_D277::layoutResumo()
{
    using namespace layout;
    Layout l;
    l.name = QStringLiteral("relatorioNovo");
    l.pipeline = QStringLiteral("RelatorioNovo");
    // The page width less a margin of 6.35 on each side: 210 - 12.7 = 197.3.
    const double largura = 210 - 2 * 6.35;
    l.pageHeader.height = 34;
    l.pageHeader.components = cabecalhoPadrao(largura);
    l.pageHeader.components.append(rotulo(QStringLiteral("lblExercicio"), {}, { 24, 16, 60, 4 }));
    l.pageHeader.components.append(linha(QStringLiteral("ppLineCab"), { 0, 33, largura, 0 }));

    const QString p = QStringLiteral("RelatorioNovo");
    Group conta;
    conta.name = QStringLiteral("Conta");
    conta.field = QStringLiteral("CONTA");
    conta.newPage = true;
    conta.header.type = platform::report::BandType::GroupHeader;
    conta.header.name = QStringLiteral("ppGroupHeaderBand3");
    // Must equal the name under which the constructor registers the hook, or the two X marks would
    // no longer follow the account.
    conta.header.beforePrint = QStringLiteral("ppHeaderBand4BeforePrint");
    conta.header.height = 44;
    QList<Component> &h = conta.header.components;
    h.append(rotulo(QStringLiteral("lblEntidade"), QStringLiteral("Entidade:"), { 0, 2, 30, 4 }, 8, true));
    h.append(rotuloCampo(QStringLiteral("dbEmpresaNome"), p, QStringLiteral("EMPRESANOME"), { 30, 2, 150, 4 }));
    h.append(rotulo(QStringLiteral("lblMunicipioRot"), QStringLiteral("Município:"), { 0, 7, 30, 4 }, 8, true));
    h.append(rotulo(QStringLiteral("lblMunicipio"), {}, { 30, 7, 100, 4 }));
    h.append(rotulo(QStringLiteral("lblBanco"), QStringLiteral("Banco:"), { 0, 12, 30, 4 }, 8, true));
    h.append(rotuloCampo(QStringLiteral("dbBanco"), p, QStringLiteral("BANCO"), { 30, 12, 12, 4 }));
    h.append(rotuloCampo(QStringLiteral("dbBancoNome"), p, QStringLiteral("BANCONOME"), { 44, 12, 120, 4 }));
    h.append(rotulo(QStringLiteral("lblConta"), QStringLiteral("Conta Bancária nº:"), { 0, 17, 30, 4 }, 8, true));
    h.append(rotuloCampo(QStringLiteral("dbContac"), p, QStringLiteral("CONTAC"), { 30, 17, 60, 4 }));
    h.append(rotulo(QStringLiteral("lblFonte"), QStringLiteral("Fonte:"), { 0, 22, 30, 4 }, 8, true));
    h.append(rotuloCampo(QStringLiteral("dbVincodigo"), p, QStringLiteral("VINCODIGO"), { 30, 22, 12, 4 }));
    h.append(rotulo(QStringLiteral("lblFonteTraco"), QStringLiteral("-"), { 42, 22, 3, 4 }));
    h.append(rotuloCampo(QStringLiteral("dbVincodigoNome"), p, QStringLiteral("VINCODIGONOME"), { 45, 22, 130, 4 }));
    h.append(rotulo(QStringLiteral("lblCodContabil"), QStringLiteral("Código Contábil:"), { 0, 27, 30, 4 }, 8, true));
    h.append(rotuloCampo(QStringLiteral("dbBalcoKavo"), p, QStringLiteral("BALCO_KAVO"), { 30, 27, 160, 4 }));
    h.append(rotulo(QStringLiteral("lblContaCorrente"), QStringLiteral("Conta Corrente"), { 0, 32, 30, 4 }, 8, true));
    h.append(rotulo(QStringLiteral("lblXMovimento"), QStringLiteral("X"), { 30, 32, 5, 4 }, 8, true));
    h.append(
        rotulo(QStringLiteral("lblAplicacao"), QStringLiteral("Aplicação Financeira:"), { 45, 32, 35, 4 }, 8, true));
    h.append(rotulo(QStringLiteral("lblXAplicacao"), QStringLiteral("X"), { 80, 32, 5, 4 }, 8, true));
    h.append(rotulo(QStringLiteral("lblMes"), QStringLiteral("Mês:"), { 110, 32, 10, 4 }, 8, true));
    h.append(rotulo(QStringLiteral("ppMes"), {}, { 120, 32, 70, 4 }));
    h.append(
        rotulo(QStringLiteral("lblDemonstracao"), QStringLiteral("Demonstração da Conta:"), { 0, 38, 60, 4 }, 9, true));
    conta.footer.type = platform::report::BandType::GroupFooter;
    conta.footer.name = QStringLiteral("ppGroupFooterBand3");
    QList<Component> &f = conta.footer.components;
    Component memo = rotulo(QStringLiteral("ppMemo3"), {}, { 0, 4, largura, 8 });
    memo.type = ComponentType::Memo;
    memo.wordWrap = true;
    f.append(memo);
    // The memo ends at 4 + 8 = 12 and the signatures start at 14, so the band is 14 plus the
    // height of the block.
    conta.footer.height = 14 + assinaturasTesouraria(f, 14, largura);
    l.groups.append(conta);

    l.detail.height = 26;
    QList<Component> &d = l.detail.components;
    const Qt::Alignment direita = Qt::AlignRight | Qt::AlignTop;
    // Right-hand column of 40 for the amounts: 197.3 - 40 = 157.3.
    const double xv = largura - 40;
    d.append(rotulo(QStringLiteral("lblSaldoExtrato"), QStringLiteral("SALDO DO EXTRATO DE CONTA NO ÚLTIMO DIA DO MÊS"),
        { 0, 1, 110, 4 }));
    d.append(rotulo(QStringLiteral("lblDataSaldo"), {}, { 110, 1, 30, 4 }));
    d.append(rotuloCampo(
        QStringLiteral("dbSaldoAnt"), p, QStringLiteral("SALDOANT"), { xv, 1, 40, 4 }, infra::moneyMask, direita));
    d.append(rotulo(QStringLiteral("lblDebitos"), QStringLiteral("Débitos - Anexo I (B)"), { 0, 7, 140, 4 }));
    d.append(rotuloCampo(
        QStringLiteral("dbDebito"), p, QStringLiteral("DEBITO"), { xv, 7, 40, 4 }, infra::moneyMask, direita));
    d.append(rotulo(QStringLiteral("lblCreditos"), QStringLiteral("Créditos - Anexo II (C)"), { 0, 13, 140, 4 }));
    d.append(rotuloCampo(
        QStringLiteral("dbCredito"), p, QStringLiteral("CREDITO"), { xv, 13, 40, 4 }, infra::moneyMask, direita));
    d.append(rotulo(QStringLiteral("lblSaldoAjustado"),
        QStringLiteral("Saldo ajustado correspondente ao registro contábil (A + B - C)"), { 0, 19, 140, 4 }, 8, true));
    // Prints the balance delivered by the query; the A + B - C of the caption is not calculated
    // here.
    d.append(rotuloCampo(
        QStringLiteral("dbSaldo"), p, QStringLiteral("SALDO"), { xv, 19, 40, 4 }, infra::moneyMask, direita));
    d.append(linha(QStringLiteral("ppLineDetalhe"), { 0, 25, largura, 0 }));

    l.pageFooter.height = 6;
    l.pageFooter.components.append(rotulo(QStringLiteral("lblDelib277"), {}, { 0, 1, 150, 4 }, 7));
    return l;
}

// Both tables share this landscape design; the number changes only the report name, the pipeline
// and the heading of the third column. Any value other than 1 is treated as table II. An account
// starts a new page, and within it the rows are split into earlier and current entries.
Layout TdmModelo25_D277::layoutQuadro(int q)
{
    using namespace layout;
    Layout l;
    l.name = q == 1 ? QStringLiteral("RelQuadroI") : QStringLiteral("RelQuadroII");
    const QString p = q == 1 ? QStringLiteral("PipeQuadroI") : QStringLiteral("PipeQuadroII");
    l.pipeline = p;
    l.page.size = { 297, 210 };
    const double largura = 297 - 2 * 6.35;
    l.pageHeader.height = 42;
    l.pageHeader.components = cabecalhoPadrao(largura);
    QList<Component> &ph = l.pageHeader.components;
    ph.append(rotulo(QStringLiteral("lblExercicio"), {}, { 24, 16, 60, 4 }));
    ph.append(rotulo(QStringLiteral("lblEntidade"), QStringLiteral("Entidade:"), { 0, 30, 22, 4 }, 8, true));
    ph.append(rotulo(QStringLiteral("lblEntidadeNome"), {}, { 22, 30, 150, 4 }));
    ph.append(rotulo(QStringLiteral("lblMunicipioRot"), QStringLiteral("Município:"), { 0, 35, 22, 4 }, 8, true));
    ph.append(rotulo(QStringLiteral("lblMunicipio"), {}, { 22, 35, 100, 4 }));

    // Columns: date, document, description, value, note, regularization date.
    const double xs[] = { 0, 25, 60, 150, 185, 255 };
    // Each column ends where the next begins, for example 60 + 90 = 150, and the last ends at 255
    // + 29 = 284, inside the usable 284.3. A change in one width means moving the starts after it.
    const double ws[] = { 25, 35, 90, 35, 70, 29 };
    const Qt::Alignment direita = Qt::AlignRight | Qt::AlignTop;

    Group conta;
    conta.name = QStringLiteral("Conta");
    conta.field = QStringLiteral("CONTA");
    conta.newPage = true;
    conta.header.type = platform::report::BandType::GroupHeader;
    conta.header.height = 7;
    conta.header.components.append(
        rotulo(QStringLiteral("lblBanco"), QStringLiteral("Banco:"), { 0, 1, 14, 4 }, 8, true));
    conta.header.components.append(campo(QStringLiteral("dbBanco"), p, QStringLiteral("BANCO"), { 14, 1, 15, 4 }));
    conta.header.components.append(
        rotulo(QStringLiteral("lblConta"), QStringLiteral("Conta Bancária nº:"), { 40, 1, 30, 4 }, 8, true));
    conta.header.components.append(campo(QStringLiteral("dbContac"), p, QStringLiteral("CONTAC"), { 70, 1, 60, 4 }));
    conta.footer.type = platform::report::BandType::GroupFooter;
    QList<Component> &f = conta.footer.components;
    f.append(linha(QStringLiteral("ppLineTotal"), { 0, 0.5, largura, 0 }));
    f.append(rotulo(QStringLiteral("lblTotal"), QStringLiteral("Total"), { xs[2], 1, ws[2], 4 }, 8, true));
    // Resets with the account, so it adds up both groups, while vSubtotal further down resets with
    // each group.
    f.append(soma(QStringLiteral("vTotal"), QStringLiteral("VALOR"), { xs[3], 1, ws[3], 4 }, infra::moneyMask,
        QStringLiteral("Conta")));
    Component memo = rotulo(QStringLiteral("ppMemo3"), {}, { 0, 7, largura, 8 });
    memo.type = ComponentType::Memo;
    memo.wordWrap = true;
    f.append(memo);
    // The memo ends at 7 + 8 = 15, and the signatures start at 17.
    conta.footer.height = 17 + assinaturasTesouraria(f, 17, largura);

    Group grupo;
    grupo.name = QStringLiteral("Grupo");
    grupo.field = QStringLiteral("GRUPO");
    grupo.header.type = platform::report::BandType::GroupHeader;
    grupo.header.height = 16;
    Component caption = rotulo(QStringLiteral("lblGrupo"), {}, { 0, 1, 150, 4 }, 9, true);
    // The text comes from the hook of this name, which the constructor registers for both tables.
    caption.computed = QStringLiteral("textoGrupo");
    grupo.header.components.append(caption);
    const QStringList titulos { QStringLiteral("Data do Evento"), QStringLiteral("Número do Documento"),
        q == 1 ? QStringLiteral("Natureza/Histórico do Débito") : QStringLiteral("Natureza/Histórico do Crédito"),
        QStringLiteral("Valor (R$)"), QStringLiteral("Nota Explicativa para Regularização"),
        QStringLiteral("Data da Regularização") };
    // The bound has to match the titles and both column arrays; a new column means extending all
    // of them.
    for (int i = 0; i < 6; ++i) {
        Component t = rotulo(QStringLiteral("lblCol%1").arg(i + 1), titulos.at(i), { xs[i], 6, ws[i], 9 }, 8, true,
            Qt::AlignHCenter | Qt::AlignVCenter);
        t.wordWrap = true;
        grupo.header.components.append(t);
    }
    grupo.header.components.append(linha(QStringLiteral("ppLineTitulos"), { 0, 15.5, largura, 0 }));
    grupo.footer.type = platform::report::BandType::GroupFooter;
    grupo.footer.height = 6;
    grupo.footer.components.append(
        rotulo(QStringLiteral("lblSubtotal"), QStringLiteral("Subtotal"), { xs[2], 1, ws[2], 4 }, 8, true));
    grupo.footer.components.append(soma(QStringLiteral("vSubtotal"), QStringLiteral("VALOR"), { xs[3], 1, ws[3], 4 },
        infra::moneyMask, QStringLiteral("Grupo")));
    // Outer group first: the subtotal closes inside the account and the account's total follows
    // it. This nesting relies on the rows being sorted by account and then by group.
    l.groups = { conta, grupo };

    l.detail.height = 5;
    QList<Component> &d = l.detail.components;
    d.append(campo(QStringLiteral("dbData"), p, QStringLiteral("DATACONCILIA"), { xs[0], 0.5, ws[0], 4 },
        QStringLiteral("dd/mm/yyyy"), Qt::AlignHCenter | Qt::AlignTop));
    d.append(campo(QStringLiteral("dbCheqn"), p, QStringLiteral("CHEQN"), { xs[1], 0.5, ws[1], 4 }));
    // Wraps and stretches, so a long description takes more lines instead of being cut at the
    // height of 4.
    Component descricao
        = campo(QStringLiteral("dbDescricao"), p, QStringLiteral("DESCRICAO"), { xs[2], 0.5, ws[2], 4 });
    descricao.wordWrap = true;
    descricao.stretch = true;
    d.append(descricao);
    d.append(campo(
        QStringLiteral("dbValor"), p, QStringLiteral("VALOR"), { xs[3], 0.5, ws[3], 4 }, infra::moneyMask, direita));
    Component nota = campo(QStringLiteral("dbNota"), p, QStringLiteral("NOTA_EXPLICATIVA"), { xs[4], 0.5, ws[4], 4 });
    nota.wordWrap = true;
    nota.stretch = true;
    d.append(nota);
    // Blank for pending items, whose settlement date the query returns as null.
    d.append(campo(QStringLiteral("dbDataReg"), p, QStringLiteral("DATAREGULARIZA"), { xs[5], 0.5, ws[5], 4 },
        QStringLiteral("dd/mm/yyyy"), Qt::AlignHCenter | Qt::AlignTop));

    l.pageFooter.height = 6;
    l.pageFooter.components.append(rotulo(QStringLiteral("lblDelib277"), {}, { 0, 1, 150, 4 }, 7));
    return l;
}

} // namespace reports::d277
