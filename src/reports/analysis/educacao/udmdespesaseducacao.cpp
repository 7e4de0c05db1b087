/*
 * Calculates and prints the education spending statement of the open exercise. Imprimir drives the
 * run: it checks the request, creates the line tables, appends the lines of the exercise to
 * cdsGeral, runs one SQL statement for each value line and copies the result to CdsRel, which
 * feeds the report in print order. The statements are assembled from the conditions of
 * SelecoesEducacao and pass through member strings such as FFiltroDespesa and FSqlPagaAcumulada,
 * so the order of calls matters: preparaPecas comes before the lines, and the filter is set before
 * the paid-amount text that embeds it.
 */
#include "udmdespesaseducacao.h"

#include "linhaseducacao.h"
#include "reports/infra/databasenumber.h"
#include "selecoeseducacao.h"

#include "core/data/empenho.h"
#include "reports/infra/modelo.h"
#include "reports/infra/udmrelatorios.h"

#include "core/data/basedados.h"
#include "core/data/cadcli.h"
#include "core/helpers/general.h"
#include "platform/db/transaction.h"
#include "reports/infra/moneymask.h"

#include <stdexcept>

namespace reports::analysis {

using platform::data::Decimal;
using platform::data::FieldDef;
using platform::data::FieldType;
using platform::report::Component;
using platform::report::ComponentType;
using platform::report::Layout;

namespace {

// The five amounts that every statement returns, with the detail texts that print them.
const QList<QPair<QString, QString>> colunasValor {
    { QStringLiteral("DOT_INICIAL"), QStringLiteral("TxtDotacaoInicial") },
    { QStringLiteral("DOT_ATUAL"), QStringLiteral("TxtDotacaoAtual") },
    { QStringLiteral("DEMP_ACUMULADA"), QStringLiteral("TxtEmpenhada") },
    { QStringLiteral("DLIQ_ACUMULADA"), QStringLiteral("TxtLiquidada") },
    { QStringLiteral("DPAG_ACUMULADA"), QStringLiteral("TxtPaga") },
};

// Both cdsGeral and CdsRel are created from this list, which lets Imprimir move the rows from one
// to the other as XML. The value columns must keep the names in colunasValor, because
// CalculaLinhas uses one name for the query column and the table field.
QList<FieldDef> camposLinhas()
{
    const auto inteiro = [](const char *nome) { return FieldDef { QString::fromLatin1(nome), FieldType::Integer }; };
    const auto valor = [](const char *nome) { return FieldDef { QString::fromLatin1(nome), FieldType::Currency }; };
    const auto texto = [](const char *nome) { return FieldDef { QString::fromLatin1(nome), FieldType::String, 255 }; };
    return { inteiro("ORDEM"), inteiro("Nivel_1"), inteiro("Nivel_2"), inteiro("Nivel_3"), inteiro("codigo"),
        texto("Descricao"), valor("DOT_INICIAL"), valor("DOT_ATUAL"), valor("ACUMULADA"), valor("PERC1"),
        valor("PERC2"), valor("DEMP_ACUMULADA"), valor("DLIQ_ACUMULADA"), valor("DPAG_ACUMULADA"),
        valor("RP_NAO_PROCESSADO"), valor("VALOR"), valor("SALDO_BIMESTRE"), valor("CANCELADO_EXER"), valor("FUNDEB"),
        valor("SALARIO_EDUCACAO"), texto("Filtro"), texto("TIPO_RELATORIO"), texto("MES"), texto("LAYOUT_STN"),
        texto("TIPO_IMPRESSAO") };
}

// Restores the line table's unfiltered view when a calculation ends, also by an error.
struct FiltroDesligado
{
    // A reference, so the dataset has to outlive the guard.
    platform::data::Dataset &cds;
    ~FiltroDesligado()
    {
        // The filter is switched off before its predicate is cleared, so the dataset is not left
        // filtering on an empty predicate.
        cds.setFiltered(false);
        cds.setFilterPredicate({});
        cds.setFilterText(QString());
    }
};

// Takes a copy and strips the apostrophes, so that recusa can test a date text that was quoted for
// SQL.
QString semAspas(QString data)
{
    return data.remove(u'\'');
}

} // namespace

// Shared by all instances. While it is empty, Imprimir prepares the report and sends it nowhere.
std::function<void(platform::report::Report &)> TDmDespesasEducacao::dispositivo;

// Keeps a reference to dm and registers its datasets, so dm must outlive this object. The names
// given here are a contract with layoutEmbutido: PipeRel, Cliente and Logotipo are the pipelines
// its components read, and the hook name is the one its detail band asks for.
TDmDespesasEducacao::TDmDespesasEducacao(core::Tdm &dm)
    : Relatorio(QStringLiteral("Relatorio"), layoutEmbutido())
    , dm(dm)
{
    SqlDados.setConnection(&dm.Conexao);
    // Each line sends its own statement through CdsDados.setCommandText, which the provider has to
    // accept.
    DspDados.setAllowCommandText(true);
    CdsDados.setProvider(&DspDados);
    Relatorio.pipelines().add(QStringLiteral("PipeRel"), CdsRel);
    Relatorio.pipelines().add(QStringLiteral("Cliente"), dm.cdscliente);
    Relatorio.pipelines().add(QStringLiteral("Logotipo"), dm.CdsLogo);
    Relatorio.hooks().addBeforePrint(
        QStringLiteral("ppDetailBand1BeforePrint"), [](platform::report::PrintContext &contexto) {
            // Visibility and weight are set for value lines as well as headings, because the same
            // components print one row after another and would otherwise keep the state of the
            // previous row.
            const bool soma = contexto.value(QStringLiteral("PipeRel"), QStringLiteral("Filtro")).toString() == u"SOMA";
            for (const auto &coluna : colunasValor)
                contexto.setVisible(coluna.second, !soma);
            // A layout without this component is tolerated; the caption is then simply not
            // emphasised.
            if (Component *descricao = contexto.component(QStringLiteral("TxtDescricao")))
                descricao->font.bold = soma;
            // A heading, and the headings under it, print on the page of the first value line under them.
            if (soma)
                contexto.keepWithNext(QStringLiteral("Filtro"), platform::data::Value(QStringLiteral("SOMA")));
        });
}

// Without an open client, or with a text that is not a number, the result is 0, which recusa turns
// down as earlier than 2021.
int TDmDespesasEducacao::exercicio() const
{
    return dm.CadCli ? dm.CadCli->Exercicio().toInt() : 0;
}

// Returns the reason for not running, or an empty text when the run may go ahead. The order
// matters: the dates are compared with each other and with the year after they are known to be
// valid.
QString TDmDespesasEducacao::recusa() const
{
    const int ano = exercicio();
    if (ano < 2021) {
        return QStringLiteral("O relatório de despesas com educação só está disponível a partir do exercício de 2021 "
                              "(exercício aberto: %1).")
            .arg(dm.CadCli ? dm.CadCli->Exercicio() : QString());
    }
    // The screen holds each date twice, as a date and as text, and both forms must be filled in.
    if (!Tela.DataIni2.isValid() || !Tela.DataFim2.isValid() || core::VerificaDataVazia(semAspas(Tela.DataIni))
        || core::VerificaDataVazia(semAspas(Tela.DataFim)))
        return QStringLiteral("Informe um período válido: a data inicial e a data final.");
    if (Tela.DataIni2 > Tela.DataFim2)
        return QStringLiteral("A data inicial é posterior à data final!");
    // Both ends must lie in the open exercise because one set of selections serves the whole
    // period. With 2023 open, a period from December 2022 to January 2023 is turned down.
    if (Tela.DataIni2.year() != ano || Tela.DataFim2.year() != ano)
        return QStringLiteral("O período deve estar no exercício de %1.").arg(ano);
    return {};
}

// Does nothing when no handler is set, so the calculation can run without a progress display.
void TDmDespesasEducacao::progresso(bool pAddTotal, bool pInc, int pTotal)
{
    if (OnProgresso1)
        OnProgresso1(nullptr, pAddTotal, pInc, pTotal);
}

// Closes and redefines both tables, so a second run starts without the rows of the first. Just
// cdsGeral receives lines here; CdsRel stays empty until Imprimir loads it.
void TDmDespesasEducacao::CriaEstruturaDados()
{
    for (platform::data::ClientDataSet *cds : { &cdsGeral, &CdsRel }) {
        cds->close();
        cds->fieldDefs().clear();
        for (const FieldDef &campo : camposLinhas())
            cds->fieldDefs().append(campo);
        cds->createDataset();
    }
    MontaLinhas();
}

// FTipoRelatorio must be set before each call, because AdicionaLinha stores it in TIPO_RELATORIO,
// the field by which CalculaLinhas finds the lines of a group. The captions are read as UTF-8 for
// their accented letters.
void TDmDespesasEducacao::MontaLinhas()
{
    for (const auto &[grupo, linha] : linhasDoExercicio(exercicio())) {
        FTipoRelatorio = grupo;
        AdicionaLinha(linha.ordem, linha.nivel1, linha.nivel2, linha.nivel3, linha.codigo,
            QString::fromUtf8(linha.descricao), QString::fromLatin1(linha.filtro), QStringLiteral("1"));
    }
}

void TDmDespesasEducacao::AdicionaLinha(int Ordem, int Nivel1, int Nivel2, int Nivel3, int Codigo,
    const QString &Descricao, const QString &Filtro, const QString &TipoImpressao)
{
    cdsGeral.append();
    cdsGeral.fieldByName(QStringLiteral("ORDEM")).setAsInteger(Ordem);
    cdsGeral.fieldByName(QStringLiteral("Nivel_1")).setAsInteger(Nivel1);
    cdsGeral.fieldByName(QStringLiteral("Nivel_2")).setAsInteger(Nivel2);
    cdsGeral.fieldByName(QStringLiteral("Nivel_3")).setAsInteger(Nivel3);
    cdsGeral.fieldByName(QStringLiteral("codigo")).setAsInteger(Codigo);
    cdsGeral.fieldByName(QStringLiteral("Descricao")).setAsString(Descricao);
    // The currency fields start at 0.00 instead of null. Headings and columns that no statement
    // fills, such as RP_NAO_PROCESSADO before December, keep that zero.
    for (int i = 0; i < cdsGeral.fieldCount(); ++i) {
        if (cdsGeral.field(i).dataType() == FieldType::Currency)
            cdsGeral.field(i).setValue(Decimal { 0, 2 });
    }
    cdsGeral.fieldByName(QStringLiteral("Filtro")).setAsString(Filtro);
    cdsGeral.fieldByName(QStringLiteral("TIPO_RELATORIO")).setAsString(FTipoRelatorio);
    cdsGeral.fieldByName(QStringLiteral("MES")).setAsString(Tela.Mes);
    cdsGeral.fieldByName(QStringLiteral("LAYOUT_STN")).setAsString(QStringLiteral("S"));
    cdsGeral.fieldByName(QStringLiteral("TIPO_IMPRESSAO")).setAsString(TipoImpressao);
    cdsGeral.post();
}

// Prepares the SQL fragments that stay the same for all lines of a run. They are recomputed on
// each run because exercise and month may have changed since the last one.
void TDmDespesasEducacao::preparaPecas()
{
    const SelecoesEducacao selecoes(exercicio());
    // Goes into the committed amount alone and needs the alias Y for DESPES. It drops the rows of
    // type RD and also the rows whose PKEMPA points to an RD row; COALESCE turns a NULL link into
    // 0 so that NOT IN can still be true for it.
    FComDespesaPessoal = QStringLiteral("AND NOT Y.TPEM = 'RD' AND COALESCE(Y.PKEMPA, 0) NOT IN (SELECT A.PKEMP FROM "
                                        "DESPES A WHERE A.TPEM = 'RD'%1) ")
                             .arg(infra::sameDatabase(dm, QStringLiteral("A"), QStringLiteral("Y")));
    FExcetoCatec = selecoes.excetoCatec();
    FInativosCatec = selecoes.inativosCatec();
    // The expression reduces to committed minus liquidated. With 100 committed, 80 liquidated and
    // 50 paid it gives (100 - 50) - (80 - 50) = 20. It begins with a comma because totais appends
    // it to a finished column list.
    if (Tela.Mes == u"12") {
        FsqlRPNaoProcessado = QStringLiteral(", SUM(((DESPESA_EMP_ACUMULADA) - (DESPESA_PAGA_ACUMULADA)) - "
                                             "((DESPESA_LIQ_ACUMULADA) - (DESPESA_PAGA_ACUMULADA))) AS NPROCESSADA ");
    } else {
        // Clearing matters when the object is reused: the column left by a December run would
        // otherwise stay in the statements of another month.
        FsqlRPNaoProcessado.clear();
        FSqlPagaAcumulada.clear();
    }
    // At 1 the amounts are shown in full; CalculaLinhas divides when it is something else.
    FDivisor = 1;
}

// Goes through the groups and fills the value lines of each from their own statement. The lines
// must already be in cdsGeral. An error ends the whole calculation, and the guard then still
// removes the filter.
void TDmDespesasEducacao::CalculaLinhas()
{
    preparaPecas();
    // Announces a fixed total of 7 steps. One step is reported right after this and one after each
    // group, so the figure does not follow a change in the group list by itself.
    progresso(false, false, 7);
    progresso(false, true, 0);
    const FiltroDesligado desliga { cdsGeral };
    const bool dezembro = Tela.Mes == u"12";
    for (const GrupoEducacao &grupo : gruposEducacao()) {
        const QString nome = QString::fromLatin1(grupo.nome);
        // This group is served by the indicator statements, type 6, and the others by the spending
        // statements, type 2. The indicator ones return the five amounts without the December
        // column.
        const bool indicador = nome == u"INDICADOR_FUNDEB_25";
        // The name is captured by value because the dataset keeps the predicate. Headings are
        // filtered out, so the loop meets value lines alone.
        cdsGeral.setFilterPredicate([nome](platform::data::Dataset &cds) {
            return cds.fieldByName(QStringLiteral("Filtro")).asString() == u"SQL"
                && cds.fieldByName(QStringLiteral("TIPO_RELATORIO")).asString() == nome;
        });
        cdsGeral.setFiltered(true);
        cdsGeral.setIndexFieldNames(QStringLiteral("CODIGO"));
        for (cdsGeral.first(); !cdsGeral.eof(); cdsGeral.next()) {
            const int codigo = cdsGeral.fieldByName(QStringLiteral("codigo")).asInteger();
            // The query of the previous line is closed before its text is replaced.
            CdsDados.close();
            const QString sql = RetornaSQL(codigo, indicador ? 6 : 2);
            // Stops the run instead of printing zeros for a line that has no statement, for
            // example an indicator code other than 56 and 57.
            if (sql.isEmpty())
                throw std::runtime_error(
                    QStringLiteral("Não há instrução para a linha de código %1 no exercício de %2.")
                        .arg(codigo)
                        .arg(exercicio())
                        .toStdString());
            CdsDados.setCommandText(sql);
            // Binding follows the text, whose parameters it fills, and precedes the opening. The
            // dates travel as parameters and are not written into the SQL.
            periodo().bind(CdsDados.params());
            CdsDados.open();
            // Editing inside the filtered, indexed loop does not move the row: the code, the
            // filter kind and the group name are left untouched.
            cdsGeral.edit();
            QList<QString> colunas;
            for (const auto &coluna : colunasValor)
                colunas.append(coluna.first);
            // The query has this column under the same condition: preparaPecas adds it in
            // December, and the indicator statements do not use that fragment.
            if (dezembro && !indicador)
                colunas.append(QStringLiteral("NPROCESSADA"));
            for (const QString &coluna : std::as_const(colunas)) {
                // Four decimals are kept until after the division and rounding to two comes last.
                // With a divisor of 1000, 1234.5678 is held as 12345678, becomes 12345, that is
                // 1.2345, and is stored as 1.23.
                Decimal valor = CdsDados.fieldByName(coluna).value().toDecimal(4);
                if (FDivisor != 1)
                    valor.unscaled /= FDivisor;
                // The December column is the one whose query name differs from the table field.
                cdsGeral.fieldByName(coluna == u"NPROCESSADA" ? QStringLiteral("RP_NAO_PROCESSADO") : coluna)
                    .setValue(core::ArredondaValor(valor, 2));
            }
            cdsGeral.post();
        }
        CdsDados.close();
        progresso(false, true, 0);
    }
}

// Statements ------------------------------------------------------------------------------------------------------

core::PeriodFilter TDmDespesasEducacao::periodo() const
{
    return core::PeriodFilter(Tela.DataIni2, Tela.DataFim2);
}

// Begins with " AND ", so it has to follow a condition. executadas cuts the first blank with
// mid(1) where a blank is already there.
QString TDmDespesasEducacao::entre(const QString &coluna) const
{
    return QStringLiteral(" AND ") + periodo().between(coluna);
}

// Chooses the statement by kind and exercise; 2023 and later share one. An empty result means that
// there is no statement, and CalculaLinhas treats it as an error.
QString TDmDespesasEducacao::RetornaSQL(int Codigo, int Tipo)
{
    const int ano = exercicio();
    if (ano < 2021 || (Tipo != 2 && Tipo != 6))
        return {};
    if (Tipo == 2) {
        if (ano >= 2023)
            return RetornaSQLDespesa2023(Codigo);
        return ano == 2022 ? RetornaSQLDespesa2022(Codigo) : RetornaSQLDespesa2021(Codigo);
    }
    if (ano >= 2023)
        return RetornaSQLIndicador2023(Codigo);
    return ano == 2022 ? RetornaSQLIndicador2022(Codigo) : RetornaSQLIndicador2021(Codigo);
}

// Writes the terms to add to an initial amount: "3" gives
// +B.DOT_ALTER_1+B.DOT_ALTER_2+B.DOT_ALTER_3. Zero or a text that is not a number gives an empty
// text, and the initial amount then stands alone.
QString TDmDespesasEducacao::RetornaSomaAlteracoes(const QString &Quantidade)
{
    QString soma;
    const int n = Quantidade.trimmed().toInt();
    for (int i = 1; i <= n; ++i)
        soma += QStringLiteral("+B.DOT_ALTER_") + QString::number(i);
    return soma;
}

// Writes three scalar subqueries for use in the column list of an outer query. F selects through
// the aliases D and Y, and casamento ties Y to the outer row B. Each amount is limited by its own
// date: Y.DATAE for committed, V.DATAE for liquidated, V.DTLAN for paid. The COALESCE gives 0
// where nothing was found.
TDmDespesasEducacao::Executadas TDmDespesasEducacao::executadas(
    const QString &F, const QString &pessoal, const QString &casamento) const
{
    const QString desdis = QStringLiteral(" JOIN DESDIS D ON D.FICHA = Y.FICHA")
        + infra::sameDatabase(dm, QStringLiteral("D"), QStringLiteral("Y"));
    // Closes both the subquery and the COALESCE opened by each of the three texts, so the
    // parentheses have to be changed together.
    const QString fim = QStringLiteral(" AND ") + casamento + QStringLiteral(" AND D.EXTRA = 'N'), 0)");
    const QString primeira = core::primeiraLinhaEmpenho(QStringLiteral("Y"), QStringLiteral("V"));
    Executadas e;
    // The extra personnel condition applies here alone. It brings its own AND, and the blank
    // before it also separates F from the period when it is empty.
    e.empenhada = QStringLiteral("COALESCE((SELECT SUM(Y.VADEM) FROM DESPES Y") + desdis + QStringLiteral(" WHERE ") + F
        + QStringLiteral(" ") + pessoal + entre(QStringLiteral("Y.DATAE")).mid(1) + fim;
    e.liquidada = QStringLiteral("COALESCE((SELECT SUM(V.VADEM) FROM VIEWLIQ V JOIN DESPES Y ON ") + primeira + desdis
        + QStringLiteral(" WHERE ") + F + entre(QStringLiteral("V.DATAE")) + fim;
    e.paga = QStringLiteral("COALESCE((SELECT SUM(V.VALOR) FROM RATEIO_PAGAMENTO V JOIN DESPES Y ON ") + primeira
        + desdis + QStringLiteral(" WHERE ") + F + entre(QStringLiteral("V.DTLAN")) + fim;
    return e;
}

// Reads FFiltroDespesa at the moment of the call, so the filter must be set first.
// sqlDespesaPadrao then takes the text from FSqlPagaAcumulada.
void TDmDespesasEducacao::MontaSqlPagaAcumulada()
{
    FSqlPagaAcumulada = executadas(
        FFiltroDespesa, QString(), QStringLiteral("Y.FICHA = B.FICHA") + infra::databaseFilter(dm, QStringLiteral("Y")))
                            .paga;
}

namespace {

// A plain text replacement on a copy, which points the selection at the alias of the subquery.
// Conditions already written with D. pass through unchanged.
QString emD(QString selecao)
{
    return selecao.replace(QStringLiteral("Y."), QStringLiteral("D."));
}

// Points the selection at the outer budget row by renaming both aliases. The replacement knows no
// SQL, so a selection must not contain "Y." or "D." in another sense, such as inside a literal.
QString emB(QString selecao)
{
    return selecao.replace(QStringLiteral("Y."), QStringLiteral("B."))
        .replace(QStringLiteral("D."), QStringLiteral("B."));
}

} // namespace

// The budget lines of the selection G: the initial appropriation and the appropriation updated by the changes up to
// the period's last day, one row per allocation.
QString TDmDespesasEducacao::orcamento(const QString &G, const Executadas &e) const
{
    // Continues a column list after the key column and leaves the parenthesis of the WITH open for
    // totais. The changes have an upper date limit but no lower one, so those before the period
    // count too: 1000 initially, +200 in January and -50 in March give 1150 for a period of March
    // alone. The executed amounts in e have to be matched to B.
    return QStringLiteral("COALESCE(SUM(B.DOTAC), 0) AS DOTACAO_INICIAL, COALESCE(SUM(B.DOTAC) + COALESCE((SELECT "
                          "SUM(Z.VALOR) FROM DESALD Z JOIN DESDIS D ON D.FICHA = Z.FICHA")
        + infra::sameDatabase(dm, QStringLiteral("D"), QStringLiteral("Z")) + QStringLiteral(" WHERE ") + emD(G)
        + QStringLiteral(" AND Z.FICHA = B.FICHA") + infra::databaseFilter(dm, QStringLiteral("Z"))
        + QStringLiteral(" AND D.EXTRA = 'N' AND Z.DTLAN <= :DTFIM), 0), 0) AS VLATUALIZADO, ") + e.empenhada
        + QStringLiteral(" AS DESPESA_EMP_ACUMULADA, ") + e.liquidada + QStringLiteral(" AS DESPESA_LIQ_ACUMULADA, ")
        + e.paga + QStringLiteral(" AS DESPESA_PAGA_ACUMULADA FROM DESDIS B WHERE ") + emB(G)
        + QStringLiteral(" AND B.EXTRA = 'N'") + infra::databaseFilter(dm, QStringLiteral("B"))
        + QStringLiteral(" GROUP BY B.FICHA");
}

// The one row of the line over PREVISAO_DESPESA, with the unprocessed restos in December.
QString TDmDespesasEducacao::totais() const
{
    // The opening parenthesis sign closes the WITH query left open by orcamento. Having aggregates
    // and no GROUP BY, the statement returns one row even when no budget line matches.
    return QStringLiteral(") SELECT SUM(DOTACAO_INICIAL) AS DOT_INICIAL, SUM(VLATUALIZADO) AS DOT_ATUAL, "
                          "SUM(DESPESA_EMP_ACUMULADA) AS DEMP_ACUMULADA, SUM(DESPESA_LIQ_ACUMULADA) AS "
                          "DLIQ_ACUMULADA, SUM(DESPESA_PAGA_ACUMULADA) AS DPAG_ACUMULADA")
        + FsqlRPNaoProcessado + QStringLiteral(" FROM PREVISAO_DESPESA");
}

// G selects the budget lines and FFiltroDespesa the executed amounts inside them; the two differ
// for the personnel lines of 2022. The paid amount comes from FSqlPagaAcumulada, so
// MontaSqlPagaAcumulada must have run for the current filter.
QString TDmDespesasEducacao::sqlDespesaPadrao(const QString &G)
{
    Executadas e = executadas(FFiltroDespesa, FComDespesaPessoal,
        QStringLiteral("Y.FICHA = B.FICHA") + infra::databaseFilter(dm, QStringLiteral("Y")));
    e.paga = FSqlPagaAcumulada;
    return QStringLiteral("WITH PREVISAO_DESPESA AS (SELECT B.FICHA, ") + orcamento(G, e) + totais();
}

// Adds two sources of rows: the allocations chosen by G and the breakdowns of
// ANEXO_RREO_08_AUXILIAR chosen by FFiltroDespesaDesdobro. The replaced text must equal the
// constant CAT of the selections letter for letter; otherwise the executed amounts would go on
// using the category of the allocation.
QString TDmDespesasEducacao::sqlPessoal2023(const QString &G)
{
    // The executed amounts are classified by the commitment's own category.
    const QString FY = QString(FFiltroDespesa)
                           .replace(QStringLiteral("COALESCE(D.CATEC_STN, D.CATEC)"),
                               QStringLiteral("COALESCE(Y.CATEC_STN, Y.CATEC)"));
    // Matched by allocation, for the first part of the union.
    const Executadas ficha = executadas(
        FY, QString(), QStringLiteral("Y.FICHA = B.FICHA") + infra::databaseFilter(dm, QStringLiteral("Y")));
    // Matched by category, because the rows of the breakdown table are grouped by CATEC_DESDOBRO
    // and not by allocation.
    const Executadas desdobro = executadas(FY, QString(),
        QStringLiteral("COALESCE(Y.CATEC_STN, Y.CATEC) = B.CATEC_DESDOBRO")
            + infra::databaseFilter(dm, QStringLiteral("Y")));
    // The two-month period of the last day: May gives (5 + 1) / 2 = 3 and December (12 + 1) / 2 =
    // 6 by integer division. Just that many alteration columns are added to the initial amount.
    const int bimestre = (Tela.DataFim2.month() + 1) / 2;
    // The allocation key is cast to text because the second part delivers a category in the same
    // position. Column names come from the first SELECT, so the second has to keep the order: key,
    // initial, updated, committed, liquidated, paid. Both parts call their table B, which is what
    // the subqueries refer to.
    return QStringLiteral("WITH PREVISAO_DESPESA AS (SELECT CAST(B.FICHA AS VARCHAR(20)) AS CHAVE, ")
        + orcamento(G, ficha)
        + QStringLiteral(" UNION ALL SELECT B.CATEC_DESDOBRO, SUM(B.DOT_INICIAL), SUM(B.DOT_INICIAL")
        + RetornaSomaAlteracoes(QString::number(bimestre)) + QStringLiteral("), ") + desdobro.empenhada
        + QStringLiteral(", ") + desdobro.liquidada + QStringLiteral(", ") + desdobro.paga
        + QStringLiteral(" FROM ANEXO_RREO_08_AUXILIAR B WHERE ") + FFiltroDespesaDesdobro
        + infra::databaseFilter(dm, QStringLiteral("B")) + QStringLiteral(" GROUP BY B.CATEC_DESDOBRO") + totais();
}

// The 2021 selections have no separate broad text, so one filter serves budget and executed
// amounts alike.
QString TDmDespesasEducacao::RetornaSQLDespesa2021(int Codigo)
{
    FFiltroDespesa = SelecoesEducacao(2021).selecao(Codigo).detalhada;
    MontaSqlPagaAcumulada();
    return sqlDespesaPadrao(FFiltroDespesa);
}

QString TDmDespesasEducacao::RetornaSQLDespesa2022(int Codigo)
{
    const Selecao s = SelecoesEducacao(2022).selecao(Codigo);
    FFiltroDespesa = s.detalhada;
    MontaSqlPagaAcumulada();
    return sqlDespesaPadrao(s.ampla.trimmed().isEmpty() ? FFiltroDespesa : s.ampla);
}

// Passes the open exercise on and not a fixed 2023, since later years come here as well. All three
// filters are set before a statement is assembled, because the builders read them from the
// members.
QString TDmDespesasEducacao::RetornaSQLDespesa2023(int Codigo)
{
    const Selecao s = SelecoesEducacao(exercicio()).selecao(Codigo);
    FFiltroDespesa = s.detalhada;
    FFiltroDespesaDesdobro = s.desdobro;
    MontaSqlPagaAcumulada();
    // The two personnel lines are the ones whose selections have a broad and a breakdown text,
    // which this statement needs.
    if (Codigo == 95 || Codigo == 96)
        return sqlPessoal2023(s.ampla);
    return sqlDespesaPadrao(FFiltroDespesa);
}

QString TDmDespesasEducacao::RetornaSQLIndicador2021(int Codigo)
{
    QStringList fontes;
    if (Codigo == 56)
        fontes = { QStringLiteral("2.112%"), QStringLiteral("2.113%"), QStringLiteral("2.116%") };
    else if (Codigo == 57)
        fontes = { QStringLiteral("2.114%"), QStringLiteral("2.115%"), QStringLiteral("2.117%"),
            QStringLiteral("2.118%"), QStringLiteral("2.119%"), QStringLiteral("2.129%") };
    else
        return {};
    QStringList termos;
    for (const QString &f : std::as_const(fontes))
        termos.append(QStringLiteral("B.FONTE_STN LIKE '%1'").arg(f));
    const QString casamento = QStringLiteral("Y.FICHA = B.FICHA") + infra::databaseFilter(dm, QStringLiteral("Y"));
    // Names its columns as CalculaLinhas reads them, without going through totais. The outer
    // COALESCE gives zeros when no allocation has one of the sources.
    return QStringLiteral("WITH TAB AS (SELECT B.FICHA, COALESCE(SUM(B.DOTAC), 0) AS DOT_INICIAL, "
                          "COALESCE(SUM(B.DOTAC), 0) + COALESCE((SELECT SUM(Z.VALOR) FROM DESALD Z WHERE Z.FICHA = "
                          "B.FICHA")
        + infra::databaseFilter(dm, QStringLiteral("Z"))
        + QStringLiteral(" AND Z.DTLAN <= :DTFIM), 0) AS DOT_ATUAL, COALESCE((SELECT SUM(Y.VADEM) FROM DESPES Y WHERE ")
        + casamento + entre(QStringLiteral("Y.DATAE"))
        + QStringLiteral("), 0) AS DEMP_ACUMULADA, COALESCE((SELECT SUM(V.VADEM) FROM VIEWLIQ V JOIN DESPES Y ON ")
        + core::primeiraLinhaEmpenho(QStringLiteral("Y"), QStringLiteral("V")) + QStringLiteral(" WHERE ") + casamento
        + entre(QStringLiteral("V.DATAE"))
        + QStringLiteral("), 0) AS DLIQ_ACUMULADA, COALESCE((SELECT SUM(V.VALOR) FROM RATEIO_PAGAMENTO V JOIN "
                         "DESPES Y ON ")
        + core::primeiraLinhaEmpenho(QStringLiteral("Y"), QStringLiteral("V")) + QStringLiteral(" WHERE ") + casamento
        + entre(QStringLiteral("V.DTLAN"))
        + QStringLiteral("), 0) AS DPAG_ACUMULADA FROM DESDIS B WHERE B.EXTRA = 'N' AND (")
        + termos.join(QStringLiteral(" OR ")) + QStringLiteral(")") + infra::databaseFilter(dm, QStringLiteral("B"))
        + QStringLiteral(" GROUP BY B.FICHA) SELECT COALESCE(SUM(DOT_INICIAL), 0) AS DOT_INICIAL, "
                         "COALESCE(SUM(DOT_ATUAL), 0) AS DOT_ATUAL, COALESCE(SUM(DEMP_ACUMULADA), 0) AS "
                         "DEMP_ACUMULADA, COALESCE(SUM(DLIQ_ACUMULADA), 0) AS DLIQ_ACUMULADA, "
                         "COALESCE(SUM(DPAG_ACUMULADA), 0) AS DPAG_ACUMULADA FROM TAB");
}

// Takes the amounts from DESPESA_NIVEL for the period and uses DESDIS to restrict them by source
// and by block B. The source condition is put directly before an AND, so it must come
// parenthesised when it holds an OR.
QString TDmDespesasEducacao::sqlIndicadorNivel(const QString &fontes)
{
    // The block is written for the alias D, which this statement does not define, so its
    // references are renamed to the table name.
    const QString blocoB
        = SelecoesEducacao(exercicio()).blocoB().replace(QStringLiteral("D."), QStringLiteral("DESDIS."));
    return QStringLiteral(
               "SELECT SUM(COALESCE(A.DOTAC,0)) AS DOT_INICIAL, SUM(COALESCE(A.DOTAC,0) + "
               "COALESCE(A.ALTDO,0)) AS DOT_ATUAL, SUM(COALESCE(A.EMPMES, 0)) DEMP_ACUMULADA, "
               "SUM(COALESCE(A.LIQMES, 0)) DLIQ_ACUMULADA, SUM(COALESCE(A.PAGOMES, 0)) DPAG_ACUMULADA "
               "FROM DESPESA_NIVEL(:DTINI, :DTFIM) A JOIN DESDIS ON DESDIS.FICHA = A.FICHA AND DESDIS.DB = A.DB WHERE ")
        + fontes + QStringLiteral(" AND ") + blocoB + infra::databaseFilter(dm, QStringLiteral("A"));
}

// The 2022 statement reads the surplus lines as from 2023 on, over that exercise's sources: the five columns the
// calculation reads, for the period.
QString TDmDespesasEducacao::RetornaSQLIndicador2022(int Codigo)
{
    if (Codigo == 56)
        return sqlIndicadorNivel(QStringLiteral("(DESDIS.FONTE_STN LIKE '2.540%')"));
    if (Codigo == 57)
        return sqlIndicadorNivel(QStringLiteral("(DESDIS.FONTE_STN LIKE '2.541%' OR DESDIS.FONTE_STN LIKE '2.542%')"));
    return {};
}

QString TDmDespesasEducacao::RetornaSQLIndicador2023(int Codigo)
{
    if (Codigo == 56)
        return sqlIndicadorNivel(QStringLiteral("(DESDIS.FONTE_STN LIKE '2.540%')"));
    if (Codigo == 57) {
        // Source 543 is what distinguishes this line from its 2022 counterpart, in step with the
        // FUNDEB sources of the two exercises.
        return sqlIndicadorNivel(QStringLiteral("(DESDIS.FONTE_STN LIKE '2.541%' OR DESDIS.FONTE_STN LIKE '2.542%' OR "
                                                "DESDIS.FONTE_STN LIKE '2.543%')"));
    }
    // Reached by a code without an indicator statement; CalculaLinhas then stops with an error.
    return {};
}

// Printing ------------------------------------------------------------------------------------------------------

void TDmDespesasEducacao::Imprimir()
{
    // The request is checked before the database is read or the tables are rebuilt, so a refused
    // run leaves the previous rows alone.
    const QString motivo = recusa();
    if (!motivo.isEmpty())
        throw std::runtime_error(motivo.toStdString());
    const platform::db::ReadTransactionScope leituras(dm.Conexao); // the run reads in one transaction
    // The lines have to exist before they can be calculated, and both steps must end before the
    // copy to CdsRel below.
    CriaEstruturaDados();
    CalculaLinhas();
    // Loaded before the texts are filled in, so that the entity data and the title go into the
    // layout that will be printed.
    infra::dmRelatorios().CarregarLayoutPadrao({ &Relatorio }, QStringLiteral("DmDespesasEducacao"), Relatorio);
    CdsRel.close();
    // By now the calculation has removed its filter, so headings and value lines are both in view.
    // The copy gets its own index, ORDEM, while cdsGeral was walked by code.
    CdsRel.loadFromXml(cdsGeral.saveToXml(), QStringLiteral("cdsGeral"));
    CdsRel.setIndexFieldNames(QStringLiteral("ORDEM"));
    CdsRel.first();

    if (!dm.cdscliente.active())
        dm.cdscliente.open();
    // Closed and opened again to read the logo afresh, whereas the client table is opened just
    // when it is not open yet.
    dm.CdsLogo.close();
    dm.CdsLogo.open();
    Layout &layout = Relatorio.layout();
    layout.setText(QStringLiteral("TITEMPRESA"), dm.Retorna_Entidade(QStringLiteral("NOME"), 0));
    layout.setText(QStringLiteral("endereco_entidade"), dm.Retorna_Entidade(QStringLiteral("ENDERECO"), 0));
    layout.setText(QStringLiteral("cnpj_entidade"), dm.Retorna_Entidade(QStringLiteral("CNPJ"), 0));
    // The title is taken before the period is added to TITA, so the report's own title stays
    // short.
    Relatorio.setTitle(layout.text(QStringLiteral("TITA")).trimmed());
    layout.setText(QStringLiteral("TITA"),
        layout.text(QStringLiteral("TITA")) + QString(18, u' ') + QStringLiteral("PERÍODO: ") + Tela.PeriodoRel);
    if (dispositivo)
        dispositivo(Relatorio);
}

// Describes the built-in landscape page and gives it to the constructor. Component names matter
// beyond the drawing: Imprimir fills TITEMPRESA, endereco_entidade, cnpj_entidade and TITA by
// name, and the detail hook looks up TxtDescricao and the names in colunasValor.
Layout TDmDespesasEducacao::layoutEmbutido()
{
    using infra::layout::campo;
    using infra::layout::linha;
    using infra::layout::rotulo;
    Layout l;
    l.name = QStringLiteral("Relatorio");
    l.pipeline = QStringLiteral("PipeRel");
    l.page.size = { 297, 210 };
    // 297 less two margins of 6.35 leaves 284.3. The caption takes 165, and the five amounts share
    // the remaining 119.3, which is 23.86 each.
    const double largura = 297 - 2 * 6.35;
    const double wDescricao = 165;
    const double wValor = (largura - wDescricao) / 5;

    QList<Component> &h = l.pageHeader.components;
    Component logo;
    logo.type = ComponentType::Image;
    logo.name = QStringLiteral("ppDBImage1");
    logo.pipeline = QStringLiteral("Logotipo");
    logo.field = QStringLiteral("LOGO");
    logo.rect = { 0, 0, 20, 20 };
    logo.alignment = Qt::AlignCenter;
    h.append(logo);
    Component entidade = rotulo(QStringLiteral("TITEMPRESA"), {}, { 24, 0, 180, 6 }, 12, true);
    entidade.font.family = QStringLiteral("Tahoma");
    h.append(entidade);
    // Works on a copy of the component, so it can wrap the result of rotulo or campo directly in
    // the append.
    const auto tahoma8 = [](Component c) {
        c.font.family = QStringLiteral("Tahoma");
        c.font.size = 8;
        return c;
    };
    h.append(tahoma8(rotulo(QStringLiteral("cnpj_entidade"), {}, { 24, 6.5, 100, 4 })));
    h.append(tahoma8(rotulo(QStringLiteral("lblExercicio"), QStringLiteral("Exercício:"), { 24, 10.5, 16, 4 })));
    h.append(tahoma8(campo(
        QStringLiteral("txtExercicio"), QStringLiteral("Cliente"), QStringLiteral("MEXER"), { 40, 10.5, 20, 4 })));
    h.append(tahoma8(rotulo(QStringLiteral("endereco_entidade"), {}, { 24, 14.5, 180, 4 })));
    Component titulo = rotulo(QStringLiteral("TITA"), QStringLiteral("LRF - DESPESAS EDUCAÇÃO"),
        { 40, 20, largura - 80, 10 }, 12, true, Qt::AlignHCenter | Qt::AlignTop);
    titulo.wordWrap = true; // a longer title keeps its period on the next line
    h.append(titulo);
    Component pagina;
    pagina.type = ComponentType::SystemVariable;
    pagina.name = QStringLiteral("ppSystemVariable1");
    pagina.systemVariable = platform::report::SystemVariableType::PageNumber;
    pagina.mask = QStringLiteral("pag 00");
    pagina.rect = { largura - 30, 0, 30, 4 };
    pagina.font.size = 8;
    pagina.alignment = Qt::AlignRight | Qt::AlignTop;
    h.append(pagina);
    // The title box runs from 20 to 30, so the column header starts just below it. The closing
    // rule then falls at 31 + 8 + 1 = 40 and the header band ends at 41.
    const double topo = 31;
    const double altura = 8;
    h.append(linha(QStringLiteral("ppLineCab1"), { 0, topo, largura, 0 }));
    const auto coluna = [](const QString &nome, const QString &texto, const QRectF &r, Qt::Alignment a) {
        Component c = rotulo(nome, texto, r, 9, true, a);
        c.font.family = QStringLiteral("Arial");
        c.wordWrap = true;
        return c;
    };
    h.append(coluna(QStringLiteral("lblDescricao"), QStringLiteral("Descrição"),
        { 1, topo + 0.5, wDescricao - 2, altura }, Qt::AlignLeft | Qt::AlignVCenter));
    // The order must follow colunasValor, because the detail loop places its amounts by the same
    // index.
    const QStringList titulos { QStringLiteral("Dotação Inicial"), QStringLiteral("Dotação Atualizada"),
        QStringLiteral("Empenhada"), QStringLiteral("Liquidada"), QStringLiteral("Paga") };
    for (int i = 0; i < titulos.size(); ++i) {
        // Column i starts at 165 + i * 23.86 + 1 and is 2 narrower than its share, which leaves a
        // gap of 1 on both sides. The last one ends at 283.3, within the 284.3 of the page.
        h.append(coluna(QStringLiteral("lblCol%1").arg(i + 1), titulos[i],
            { wDescricao + i * wValor + 1, topo + 0.5, wValor - 2, altura },
            i < 2 ? Qt::AlignHCenter | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter));
    }
    h.append(linha(QStringLiteral("ppLineCab2"), { 0, topo + altura + 1, largura, 0 }));
    l.pageHeader.height = topo + altura + 2;

    // Holds a text 4 high placed at 0.25, which leaves the same 0.25 below it.
    l.detail.height = 4.5;
    // Must equal the name under which the constructor registered the hook; it is what hides the
    // amounts on headings.
    l.detail.beforePrint = QStringLiteral("ppDetailBand1BeforePrint");
    Component descricao
        = campo(QStringLiteral("TxtDescricao"), {}, QStringLiteral("DESCRICAO"), { 1, 0.25, wDescricao - 2, 4 });
    descricao.font.family = QStringLiteral("Arial"); // unwrapped: the leading blanks indent the caption
    l.detail.components.append(descricao);
    // Uses the positions of the header columns, so each amount stands under its title. The
    // component names come from colunasValor, which the hook also goes through.
    for (int i = 0; i < colunasValor.size(); ++i) {
        Component v = campo(colunasValor[i].second, {}, colunasValor[i].first,
            { wDescricao + i * wValor + 1, 0.25, wValor - 2, 4 }, infra::moneyMask, Qt::AlignRight | Qt::AlignTop);
        v.font.family = QStringLiteral("Arial");
        l.detail.components.append(v);
    }
    return l;
}

} // namespace reports::analysis
