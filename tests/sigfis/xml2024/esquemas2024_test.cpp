/*
 * Runs the 2024 generator over the demo database and checks what it delivers in several ways:
 * against the court's schemas, against the generator's own list of writers, against complete
 * expected texts, and against bank statements and ledger. The fixtures differ in the exercise they
 * load, the current year or the one before. A test calls gera for a period, inspects the output
 * directory and the logs, and empties the directory before the next period, because the checks
 * look at whatever files lie there.
 */
#include "geradorteste.h"

#include "courtschema.h"
#include "gerador2024.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QMap>

#include <algorithm>

using sigfis::xml2024::TDmGeraXML_2024;

// The demo installation's database under the 2024 layout.
class Demo2024 : public Gerador2024<GeradorTeste>
{
protected:
    // The database loaded here and the year returned by exercicio() have to belong together; the
    // previous-exercise fixtures below override both for that reason.
    void carregaSessao() override { usaDemonstracaoInstalada(); }
    // The demo's rows are dated in the current year.
    int exercicio() const override { return QDate::currentDate().year(); }

    // Validates every file the run of the period delivered against the court's 2024 schema of its record type,
    // but for the elements each writer sends as its rules say although the schema refuses them (known
    // differences, by record type). The names of the files validated.
    QStringList validaEntregues(const QString &periodo)
    {
        // Keyed by record type, which is the file name without "Remessa" and ".xml". An entry
        // excuses the named elements in files of that type alone, so FonteRecursos is excused in
        // ContaBancaria but still reported in PrevisaoDeReceita.
        const QMap<QString, QStringList> diferencasConhecidas = {
            // The account's fund source is always sent nil, which the schema does not allow.
            { QStringLiteral("ContaBancaria"), { QStringLiteral("FonteRecursos") } },
            // A ledger row without fund source sends the budget-tracking code nil, which the 2024 schema does not
            // allow (the health fund's suppliers payable of February, an account without its matrix type).
            { QStringLiteral("Balancete"), { QStringLiteral("CodigoAcompanhamentoExecucaoOrcamentaria") } },
        };
        // Takes what is in the directory at this moment, not what the last run wrote. Files left
        // by an earlier period would be validated again and counted, so callers that run several
        // periods clear the directory in between.
        const QStringList entregues = QDir(saida()).entryList({ QStringLiteral("Remessa*.xml") }, QDir::Files);
        for (const QString &nome : entregues) {
            // RemessaBalancete.xml becomes "Balancete.xml" after the prefix is cut and "Balancete"
            // after the four characters of the suffix are. The name filter above guarantees that
            // both parts are there.
            const QString tipo = nome.mid(QStringLiteral("Remessa").size()).chopped(QStringLiteral(".xml").size());
            // The record type picks the schema, so each file is checked against its own
            // definition. The path is a plain concatenation, which needs saida() to end with a
            // separator.
            QStringList mensagens
                = testsupport::validateAgainstSchema(saida() + nome, testsupport::courtSchema(u"v2024"_qs, tipo));
            // Drops the excused messages before the list is judged, so what remains is unexpected.
            // The exemption goes by element and not by kind of complaint: a message that quotes an
            // excused element is removed whatever it says about it.
            mensagens.removeIf([&](const QString &mensagem) {
                // A type without an entry yields an empty list, any_of over it is false, and no
                // message is removed. The named local also matters because value() returns a copy:
                // begin() and end() have to come from the same list.
                const QStringList elementos = diferencasConhecidas.value(tipo);
                // The name is searched together with its single quotes, so an element whose name
                // merely contains the excused one is not excused with it.
                return std::any_of(elementos.begin(), elementos.end(),
                    [&](const QString &elemento) { return mensagem.contains(u'\'' + elemento + u'\''); });
            });
            // An EXPECT rather than an ASSERT: the loop goes on to the remaining files, so one run
            // reports each invalid file, and Google Test's fatal assertions cannot be used in a
            // function that returns a value. The period is passed in just for this message, since
            // the file name alone does not tell which run failed.
            EXPECT_TRUE(mensagens.isEmpty()) << periodo.toStdString() << ' ' << nome.toStdString() << ":\n"
                                             << mensagens.join(u'\n').toStdString();
        }
        // Returns the names of the files looked at, valid or not. With an empty directory the loop
        // checks nothing and no expectation fails, so callers must test the size or emptiness of
        // this list themselves.
        return entregues;
    }
};

// The demo month writes every file of the layout with records (but the two record types that are never written),
// each well-formed and valid.
TEST_F(Demo2024, TheWholeMonthWritesEveryFile)
{
    gera(QStringLiteral("01"));

    // The expectation is derived from the generator's own list of writers for the month, so a
    // writer added there is expected here without a change to this test.
    QStringList esperados;
    for (const QString &escritor : TDmGeraXML_2024::EscritoresDoPeriodo(QStringLiteral("01"))) {
        // These two are left out by name. The next test subtracts 2 from the same list for the
        // same reason, so a change to this exclusion has to be made there as well.
        if (escritor != u"RemessaDescentralizacaoOrcamentaria" && escritor != u"RemessaRestosPagarCancelamentoAnulacao")
            esperados << escritor.toUpper() + QStringLiteral(".XML 1");
    }
    QStringList escritos = statusArquivos();
    // Cuts each status line in place to its first two fields, the form built above: a writer
    // RemessaEmpenhoAtoJuridico is expected as "REMESSAEMPENHOATOJURIDICO.XML 1". The rest of the
    // line is not compared.
    for (QString &linha : escritos)
        linha = linha.section(u' ', 0, 1);
    // Compares the lists as a whole, so a missing file, a surplus one or a different order of
    // writing fails, not just a wrong number.
    EXPECT_EQ(escritos, esperados);
    EXPECT_TRUE(erros().isEmpty()) << erros().join(u'\n').toStdString();
    // Ties the status grid to the disk: the directory must hold as many files as the grid is
    // expected to report, and validaEntregues checks the content of each on the way.
    EXPECT_EQ(validaEntregues(QStringLiteral("01")).size(), esperados.size());
}

// An exercise database of the 2024 layout lacks the columns that only the later layout reads: the whole month still
// runs and delivers every file.
TEST_F(Demo2024, AMonthOverADatabaseWithoutTheLaterLayoutsColumns)
{
    // The columns are dropped after the fixture has loaded the demo and before gera runs, so the
    // generator meets tables without them. The COMMIT closes the change before the run starts.
    carrega(QStringLiteral("ALTER TABLE DESFOR DROP ESTRANGEIRO, DROP FOLHA_PAGAMENTO_KAVO;"
                           "ALTER TABLE DESCON DROP TIPOCONTABANCARIA_MA;"
                           "ALTER TABLE DESALD DROP DECRETO_ORIG, DROP FK_DECRETO_ORIG;"
                           "COMMIT;"));
    gera(QStringLiteral("01"));

    // Checked apart from the file count, so that a failure shows the logged texts and not merely
    // that a file is missing.
    EXPECT_TRUE(erros().isEmpty()) << erros().join(u'\n').toStdString();
    // The 2 stands for the record types that the previous test excludes by name. With them
    // subtracted, the reduced database has to deliver as many files as the complete one.
    EXPECT_EQ(validaEntregues(QStringLiteral("01")).size(),
        TDmGeraXML_2024::EscritoresDoPeriodo(QStringLiteral("01")).size() - 2);
}

// The demo installation's previous exercise, whose files follow the 2024 layout.
class Demo2024Anterior : public Demo2024
{
protected:
    // The argument 1 and the year minus one below describe the same exercise and have to change
    // together. The validation is inherited from Demo2024; that fixture's own tests are not
    // repeated here, because Google Test ties a test to the fixture it names.
    void carregaSessao() override { usaDemonstracaoInstalada(1); }
    int exercicio() const override { return QDate::currentDate().year() - 1; }
};

// Every month of the previous exercise delivers valid files, for both managing units.
TEST_F(Demo2024Anterior, EveryMonthDeliversValidFiles)
{
    // Both units and their twelve months, 24 runs, share one fixture and so one loaded database.
    // Nothing is reloaded between runs; the output directory alone is reset.
    for (const QString &unidade : { QStringLiteral("1001"), QStringLiteral("1002") }) {
        for (int mes = 1; mes <= 12; ++mes) {
            // Periods are two characters wide, so month 3 has to be passed as "03". The arguments
            // of arg are the field width 2, base 10 and the fill character.
            const QString periodo = QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0'));
            gera(periodo, unidade);
            // Unit and month are joined, as in "1001 03", so that the messages inside
            // validaEntregues tell the runs apart. Here the count is not pinned; asking for a
            // non-empty list keeps a run that delivered nothing from passing unnoticed.
            EXPECT_FALSE(validaEntregues(unidade + u' ' + periodo).isEmpty())
                << unidade.toStdString() << ' ' << periodo.toStdString();
            // Removes the directory itself along with its files, so the following run has to
            // create it again. Without this, a file that a later month failed to write would still
            // be found from an earlier month.
            QDir(saida()).removeRecursively();
        }
    }
}

// The budget, opening and closing runs deliver valid files too.
TEST_F(Demo2024, OtherPeriodsDeliverValidFiles)
{
    // The exact number of files each period has to deliver. QMap iterates in key order, so the
    // runs go 00, 13, OR whatever the order written here.
    const QMap<QString, int> arquivosPorPeriodo = {
        { QStringLiteral("OR"), 6 },
        { QStringLiteral("00"), 3 },
        { QStringLiteral("13"), 2 },
    };
    // Walks with iterators because a range-based for over a QMap yields the values without their
    // keys, and the key is the period to run.
    for (auto periodo = arquivosPorPeriodo.cbegin(); periodo != arquivosPorPeriodo.cend(); ++periodo) {
        gera(periodo.key());
        // An exact count, unlike the monthly test of the previous exercise: a file too many fails
        // as well as one too few. The schema check of each file happens inside the call.
        EXPECT_EQ(validaEntregues(periodo.key()).size(), periodo.value()) << periodo.key().toStdString();
        // Needed for the counts: with the three files of period 00 left behind, period 13 could
        // show up to five files instead of its two.
        QDir(saida()).removeRecursively();
    }
}

// The files of the demo installation's budget and of its January whose writers have no fixture of their own: the
// budget bodies, programs and units, the forecast (its deductions with the nine-character code), the revenue
// changes, the commitment annulments, legal acts and prior instruments (the court's element name), and the
// advance, payroll and invoice liquidations.
TEST_F(Demo2024, FilesOfTheBudgetAndOfJanuary)
{
    // One entry per file, grouped by period, because the loop below generates anew whenever the
    // period changes. Entries of one period kept together share a single run: the four OR files
    // come from one and the seven January files from another. An entry placed out of its group
    // would still be checked, at the price of a further run.
    const struct
    {
        // The period code given to gera. It is plain ASCII, as is the file name, which is why both
        // are read with fromLatin1.
        const char *periodo;
        // Name of the delivered file, also printed when the comparison fails, since the cases
        // share one assertion.
        const char *arquivo;
        // The complete text of the file, with years written as 2026 and 2025. In the forecast, a
        // deduction is the revenue code with a leading 9, a negative value and Deducao 3: 17115111
        // forecasts 9800000.00 and 917115111 takes back -1960000.00, a fifth of it. Among these
        // files the invoice liquidation is the one whose root declares the xsi namespace.
        QString esperado;
    } casos[] = {
        { "OR", "RemessaOrgao.xml",
            linhas({
                "<RemessaOrgao>",
                "\t<Orgaos>",
                "\t\t<Orgao>",
                "\t\t\t<Identificador>1</Identificador>",
                "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
                "\t\t\t<Ano>2026</Ano>",
                "\t\t\t<CodigoOrgao>0201</CodigoOrgao>",
                "\t\t\t<DescricaoOrgao>GABINETE DO PREFEITO</DescricaoOrgao>",
                "\t\t</Orgao>",
                "\t\t<Orgao>",
                "\t\t\t<Identificador>2</Identificador>",
                "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
                "\t\t\t<Ano>2026</Ano>",
                "\t\t\t<CodigoOrgao>0202</CodigoOrgao>",
                "\t\t\t<DescricaoOrgao>SECRETARIA MUNICIPAL DE ADMINISTRAÇÃO E FINANÇAS</DescricaoOrgao>",
                "\t\t</Orgao>",
                "\t\t<Orgao>",
                "\t\t\t<Identificador>3</Identificador>",
                "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
                "\t\t\t<Ano>2026</Ano>",
                "\t\t\t<CodigoOrgao>0204</CodigoOrgao>",
                "\t\t\t<DescricaoOrgao>SECRETARIA MUNICIPAL DE EDUCAÇÃO</DescricaoOrgao>",
                "\t\t</Orgao>",
                "\t</Orgaos>",
                "</RemessaOrgao>",
            }) },
        { "OR", "RemessaPrograma.xml",
            linhas({
                "<RemessaPrograma>",
                "\t<Programas>",
                "\t\t<Programa>",
                "\t\t\t<Identificador>1</Identificador>",
                "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
                "\t\t\t<Ano>2026</Ano>",
                "\t\t\t<CodigoPrograma>0001</CodigoPrograma>",
                "\t\t\t<Descricao>GESTÃO ADMINISTRATIVA</Descricao>",
                "\t\t\t<Objetivo>Garantir o funcionamento da administração municipal com eficiência e "
                "transparência.</Objetivo>",
                "\t\t</Programa>",
                "\t\t<Programa>",
                "\t\t\t<Identificador>2</Identificador>",
                "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
                "\t\t\t<Ano>2026</Ano>",
                "\t\t\t<CodigoPrograma>0003</CodigoPrograma>",
                "\t\t\t<Descricao>EDUCAÇÃO DE QUALIDADE</Descricao>",
                "\t\t\t<Objetivo>Assegurar o acesso e a permanência dos alunos no ensino fundamental.</Objetivo>",
                "\t\t</Programa>",
                "\t</Programas>",
                "</RemessaPrograma>",
            }) },
        { "OR", "RemessaUnidadeOrcamentaria.xml",
            linhas({
                "<RemessaUnidadeOrcamentaria>",
                "\t<UnidadesOrcamentarias>",
                "\t\t<UnidadeOrcamentaria>",
                "\t\t\t<Identificador>1</Identificador>",
                "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
                "\t\t\t<Ano>2026</Ano>",
                "\t\t\t<CodigoOrgao>0201</CodigoOrgao>",
                "\t\t\t<CodigoUnidadeOrcamentaria>02001</CodigoUnidadeOrcamentaria>",
                "\t\t\t<DescricaoUnidadeOrcamentaria>GABINETE DO PREFEITO</DescricaoUnidadeOrcamentaria>",
                "\t\t</UnidadeOrcamentaria>",
                "\t\t<UnidadeOrcamentaria>",
                "\t\t\t<Identificador>2</Identificador>",
                "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
                "\t\t\t<Ano>2026</Ano>",
                "\t\t\t<CodigoOrgao>0202</CodigoOrgao>",
                "\t\t\t<CodigoUnidadeOrcamentaria>02002</CodigoUnidadeOrcamentaria>",
                "\t\t\t<DescricaoUnidadeOrcamentaria>DEPARTAMENTO DE ADMINISTRAÇÃO</DescricaoUnidadeOrcamentaria>",
                "\t\t</UnidadeOrcamentaria>",
                "\t\t<UnidadeOrcamentaria>",
                "\t\t\t<Identificador>3</Identificador>",
                "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
                "\t\t\t<Ano>2026</Ano>",
                "\t\t\t<CodigoOrgao>0202</CodigoOrgao>",
                "\t\t\t<CodigoUnidadeOrcamentaria>02003</CodigoUnidadeOrcamentaria>",
                "\t\t\t<DescricaoUnidadeOrcamentaria>DEPARTAMENTO DE FINANÇAS</DescricaoUnidadeOrcamentaria>",
                "\t\t</UnidadeOrcamentaria>",
                "\t\t<UnidadeOrcamentaria>",
                "\t\t\t<Identificador>4</Identificador>",
                "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
                "\t\t\t<Ano>2026</Ano>",
                "\t\t\t<CodigoOrgao>0204</CodigoOrgao>",
                "\t\t\t<CodigoUnidadeOrcamentaria>02005</CodigoUnidadeOrcamentaria>",
                "\t\t\t<DescricaoUnidadeOrcamentaria>DEPARTAMENTO DE ENSINO FUNDAMENTAL</DescricaoUnidadeOrcamentaria>",
                "\t\t</UnidadeOrcamentaria>",
                "\t</UnidadesOrcamentarias>",
                "</RemessaUnidadeOrcamentaria>",
            }) },
        { "OR", "RemessaPrevisaoDeReceita.xml",
            linhas({
                "<RemessaPrevisaoDeReceita>",
                "\t<PrevisaoDeReceitas>",
                "\t\t<PrevisaoDeReceita>",
                "\t\t\t<Identificador>1</Identificador>",
                "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
                "\t\t\t<Ano>2026</Ano>",
                "\t\t\t<CodigoItemReceita>11125001</CodigoItemReceita>",
                "\t\t\t<FonteRecursos>1500</FonteRecursos>",
                "\t\t\t<ValorPrevisaoReceita>1850000.00</ValorPrevisaoReceita>",
                "\t\t\t<Deducao>1</Deducao>",
                "\t\t</PrevisaoDeReceita>",
                "\t\t<PrevisaoDeReceita>",
                "\t\t\t<Identificador>2</Identificador>",
                "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
                "\t\t\t<Ano>2026</Ano>",
                "\t\t\t<CodigoItemReceita>11145111</CodigoItemReceita>",
                "\t\t\t<FonteRecursos>1500</FonteRecursos>",
                "\t\t\t<ValorPrevisaoReceita>2400000.00</ValorPrevisaoReceita>",
                "\t\t\t<Deducao>1</Deducao>",
                "\t\t</PrevisaoDeReceita>",
                "\t\t<PrevisaoDeReceita>",
                "\t\t\t<Identificador>3</Identificador>",
                "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
                "\t\t\t<Ano>2026</Ano>",
                "\t\t\t<CodigoItemReceita>13210011</CodigoItemReceita>",
                "\t\t\t<FonteRecursos>1500</FonteRecursos>",
                "\t\t\t<ValorPrevisaoReceita>120000.00</ValorPrevisaoReceita>",
                "\t\t\t<Deducao>1</Deducao>",
                "\t\t</PrevisaoDeReceita>",
                "\t\t<PrevisaoDeReceita>",
                "\t\t\t<Identificador>4</Identificador>",
                "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
                "\t\t\t<Ano>2026</Ano>",
                "\t\t\t<CodigoItemReceita>17115111</CodigoItemReceita>",
                "\t\t\t<FonteRecursos>1500</FonteRecursos>",
                "\t\t\t<ValorPrevisaoReceita>9800000.00</ValorPrevisaoReceita>",
                "\t\t\t<Deducao>1</Deducao>",
                "\t\t</PrevisaoDeReceita>",
                "\t\t<PrevisaoDeReceita>",
                "\t\t\t<Identificador>5</Identificador>",
                "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
                "\t\t\t<Ano>2026</Ano>",
                "\t\t\t<CodigoItemReceita>17155301</CodigoItemReceita>",
                "\t\t\t<FonteRecursos>1550</FonteRecursos>",
                "\t\t\t<ValorPrevisaoReceita>165000.00</ValorPrevisaoReceita>",
                "\t\t\t<Deducao>1</Deducao>",
                "\t\t</PrevisaoDeReceita>",
                "\t\t<PrevisaoDeReceita>",
                "\t\t\t<Identificador>6</Identificador>",
                "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
                "\t\t\t<Ano>2026</Ano>",
                "\t\t\t<CodigoItemReceita>17199901</CodigoItemReceita>",
                "\t\t\t<FonteRecursos>1700</FonteRecursos>",
                "\t\t\t<ValorPrevisaoReceita>120000.00</ValorPrevisaoReceita>",
                "\t\t\t<Deducao>1</Deducao>",
                "\t\t</PrevisaoDeReceita>",
                "\t\t<PrevisaoDeReceita>",
                "\t\t\t<Identificador>7</Identificador>",
                "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
                "\t\t\t<Ano>2026</Ano>",
                "\t\t\t<CodigoItemReceita>17215001</CodigoItemReceita>",
                "\t\t\t<FonteRecursos>1500</FonteRecursos>",
                "\t\t\t<ValorPrevisaoReceita>3600000.00</ValorPrevisaoReceita>",
                "\t\t\t<Deducao>1</Deducao>",
                "\t\t</PrevisaoDeReceita>",
                "\t\t<PrevisaoDeReceita>",
                "\t\t\t<Identificador>8</Identificador>",
                "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
                "\t\t\t<Ano>2026</Ano>",
                "\t\t\t<CodigoItemReceita>17299901</CodigoItemReceita>",
                "\t\t\t<FonteRecursos>1700</FonteRecursos>",
                "\t\t\t<ValorPrevisaoReceita>45000.00</ValorPrevisaoReceita>",
                "\t\t\t<Deducao>1</Deducao>",
                "\t\t</PrevisaoDeReceita>",
                "\t\t<PrevisaoDeReceita>",
                "\t\t\t<Identificador>9</Identificador>",
                "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
                "\t\t\t<Ano>2026</Ano>",
                "\t\t\t<CodigoItemReceita>17515011</CodigoItemReceita>",
                "\t\t\t<FonteRecursos>1540</FonteRecursos>",
                "\t\t\t<ValorPrevisaoReceita>4200000.00</ValorPrevisaoReceita>",
                "\t\t\t<Deducao>1</Deducao>",
                "\t\t</PrevisaoDeReceita>",
                "\t\t<PrevisaoDeReceita>",
                "\t\t\t<Identificador>10</Identificador>",
                "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
                "\t\t\t<Ano>2026</Ano>",
                "\t\t\t<CodigoItemReceita>917115111</CodigoItemReceita>",
                "\t\t\t<FonteRecursos>1500</FonteRecursos>",
                "\t\t\t<ValorPrevisaoReceita>-1960000.00</ValorPrevisaoReceita>",
                "\t\t\t<Deducao>3</Deducao>",
                "\t\t</PrevisaoDeReceita>",
                "\t\t<PrevisaoDeReceita>",
                "\t\t\t<Identificador>11</Identificador>",
                "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
                "\t\t\t<Ano>2026</Ano>",
                "\t\t\t<CodigoItemReceita>917215001</CodigoItemReceita>",
                "\t\t\t<FonteRecursos>1500</FonteRecursos>",
                "\t\t\t<ValorPrevisaoReceita>-720000.00</ValorPrevisaoReceita>",
                "\t\t\t<Deducao>3</Deducao>",
                "\t\t</PrevisaoDeReceita>",
                "\t</PrevisaoDeReceitas>",
                "</RemessaPrevisaoDeReceita>",
            }) },
        { "01", "RemessaAlteracaoOrcamentariaReceita.xml",
            linhas({
                "<RemessaAlteracaoOrcamentariaReceita>",
                "\t<AlteracoesOrcamentariasReceitas>",
                "\t\t<AlteracaoOrcamentariaReceita>",
                "\t\t\t<Identificador>1</Identificador>",
                "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
                "\t\t\t<Competencia>202601</Competencia>",
                "\t\t\t<DataAlteracao>2026-01-20</DataAlteracao>",
                "\t\t\t<CodigoItemReceita>11125001</CodigoItemReceita>",
                "\t\t\t<TipoAtualizacao>1</TipoAtualizacao>",
                "\t\t\t<Valor>50000.00</Valor>",
                "\t\t\t<Lei>1.845/2025</Lei>",
                "\t\t\t<Decreto>001/2026</Decreto>",
                "\t\t\t<FonteRecursos>1500</FonteRecursos>",
                "\t\t\t<Deducao>1</Deducao>",
                "\t\t</AlteracaoOrcamentariaReceita>",
                "\t</AlteracoesOrcamentariasReceitas>",
                "</RemessaAlteracaoOrcamentariaReceita>",
            }) },
        { "01", "RemessaAnulacaoDeEmpenho.xml",
            linhas({
                "<RemessaAnulacaoDeEmpenho>",
                "\t<AnulacoesDeEmpenho>",
                "\t\t<AnulacaoDeEmpenho>",
                "\t\t\t<Identificador>1</Identificador>",
                "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
                "\t\t\t<NumeroEmpenho>1</NumeroEmpenho>",
                "\t\t\t<AnoEmpenho>2026</AnoEmpenho>",
                "\t\t\t<Competencia>202601</Competencia>",
                "\t\t\t<NumeroAnulacao>3</NumeroAnulacao>",
                "\t\t\t<DataAnulacao>2026-01-28</DataAnulacao>",
                "\t\t\t<ValorAnulacao>500.00</ValorAnulacao>",
                "\t\t\t<JustificativaAnulacao>Anulação parcial: itens não entregues</JustificativaAnulacao>",
                "\t\t\t<CpfResponsavel>39053344705</CpfResponsavel>",
                "\t\t\t<CodigoOrgao>0201</CodigoOrgao>",
                "\t\t\t<CodigoUnidadeOrcamentaria>02001</CodigoUnidadeOrcamentaria>",
                "\t\t\t<SubElementos>",
                "\t\t\t\t<AnulacaoEmpenhoSubElemento>",
                "\t\t\t\t\t<Identificador>1</Identificador>",
                "\t\t\t\t\t<Valor>500.00</Valor>",
                "\t\t\t\t\t<NaturezaDespesa>33903001</NaturezaDespesa>",
                "\t\t\t\t</AnulacaoEmpenhoSubElemento>",
                "\t\t\t</SubElementos>",
                "\t\t</AnulacaoDeEmpenho>",
                "\t</AnulacoesDeEmpenho>",
                "</RemessaAnulacaoDeEmpenho>",
            }) },
        { "01", "RemessaEmpenhoAtoJuridico.xml",
            linhas({
                "<RemessaEmpenhoAtoJuridico>",
                "\t<EmpenhosAtosJuridicos>",
                "\t\t<EmpenhoAtoJuridico>",
                "\t\t\t<Identificador>1</Identificador>",
                "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
                "\t\t\t<Competencia>202601</Competencia>",
                "\t\t\t<NumeroAtoJuridicoTCE>31207</NumeroAtoJuridicoTCE>",
                "\t\t\t<CodigoUnidadeGestoraAtoJuridico>1001</CodigoUnidadeGestoraAtoJuridico>",
                "\t\t\t<NumeroEmpenho>1</NumeroEmpenho>",
                "\t\t\t<AnoEmpenho>2026</AnoEmpenho>",
                "\t\t\t<CodigoUnidadeOrcamentaria>02001</CodigoUnidadeOrcamentaria>",
                "\t\t\t<CodigoOrgao>0201</CodigoOrgao>",
                "\t\t\t<CodigoTipoAtoJuridico>1</CodigoTipoAtoJuridico>",
                "\t\t</EmpenhoAtoJuridico>",
                "\t\t<EmpenhoAtoJuridico>",
                "\t\t\t<Identificador>2</Identificador>",
                "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
                "\t\t\t<Competencia>202601</Competencia>",
                "\t\t\t<NumeroAtoJuridicoTCE>31207</NumeroAtoJuridicoTCE>",
                "\t\t\t<CodigoUnidadeGestoraAtoJuridico>1001</CodigoUnidadeGestoraAtoJuridico>",
                "\t\t\t<NumeroEmpenho>5</NumeroEmpenho>",
                "\t\t\t<AnoEmpenho>2026</AnoEmpenho>",
                "\t\t\t<CodigoUnidadeOrcamentaria>02001</CodigoUnidadeOrcamentaria>",
                "\t\t\t<CodigoOrgao>0201</CodigoOrgao>",
                "\t\t\t<CodigoTipoAtoJuridico>1</CodigoTipoAtoJuridico>",
                "\t\t</EmpenhoAtoJuridico>",
                "\t</EmpenhosAtosJuridicos>",
                "</RemessaEmpenhoAtoJuridico>",
            }) },
        { "01", "RemessaEmpenhoInstrumentoPrevio.xml",
            linhas({
                "<RemessaEmpenhoInstrumentoPrevio>",
                "\t<EmpenhosInstrumentosPrevios>",
                "\t\t<EmpenhoInstrumentoPrevio>",
                "\t\t\t<Identificador>1</Identificador>",
                "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
                "\t\t\t<Competencia>202601</Competencia>",
                "\t\t\t<CodigoOrgao>0201</CodigoOrgao>",
                "\t\t\t<CodigoUnidadeOrcamentaria>02001</CodigoUnidadeOrcamentaria>",
                "\t\t\t<NumeroAtoJuridicoTCE>48213</NumeroAtoJuridicoTCE>",
                "\t\t\t<CodigoUnidadeGestoraAtoJuridico>1001</CodigoUnidadeGestoraAtoJuridico>",
                "\t\t\t<NumeroEmpenho>1</NumeroEmpenho>",
                "\t\t\t<AnoEmpenho>2026</AnoEmpenho>",
                "\t\t\t<CodigoTipoInstrumentoPrevio>1</CodigoTipoInstrumentoPrevio>",
                "\t\t</EmpenhoInstrumentoPrevio>",
                "\t\t<EmpenhoInstrumentoPrevio>",
                "\t\t\t<Identificador>2</Identificador>",
                "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
                "\t\t\t<Competencia>202601</Competencia>",
                "\t\t\t<CodigoOrgao>0201</CodigoOrgao>",
                "\t\t\t<CodigoUnidadeOrcamentaria>02001</CodigoUnidadeOrcamentaria>",
                "\t\t\t<NumeroAtoJuridicoTCE>48213</NumeroAtoJuridicoTCE>",
                "\t\t\t<CodigoUnidadeGestoraAtoJuridico>1001</CodigoUnidadeGestoraAtoJuridico>",
                "\t\t\t<NumeroEmpenho>5</NumeroEmpenho>",
                "\t\t\t<AnoEmpenho>2026</AnoEmpenho>",
                "\t\t\t<CodigoTipoInstrumentoPrevio>1</CodigoTipoInstrumentoPrevio>",
                "\t\t</EmpenhoInstrumentoPrevio>",
                "\t</EmpenhosInstrumentosPrevios>",
                "</RemessaEmpenhoInstrumentoPrevio>",
            }) },
        { "01", "RemessaLiquidacaoEmpenhoAdiantamento.xml",
            linhas({
                "<RemessaLiquidacaoEmpenhoAdiantamento>",
                "\t<LiquidacoesEmpenhoAdiantamentos>",
                "\t\t<LiquidacaoEmpenhoAdiantamento>",
                "\t\t\t<Identificador>1</Identificador>",
                "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
                "\t\t\t<NumeroEmpenho>6</NumeroEmpenho>",
                "\t\t\t<AnoEmpenho>2026</AnoEmpenho>",
                "\t\t\t<NumeroLiquidacaoEmpenho>1</NumeroLiquidacaoEmpenho>",
                "\t\t\t<Competencia>202601</Competencia>",
                "\t\t\t<CpfResponsavel>52998224725</CpfResponsavel>",
                "\t\t\t<CpfServidor>39053344705</CpfServidor>",
                "\t\t\t<NomeServidor>ANA LÚCIA MENDES</NomeServidor>",
                "\t\t\t<NumeroProcessoAdministrativo>15/2026</NumeroProcessoAdministrativo>",
                "\t\t\t<ValorConcedido>2000.00</ValorConcedido>",
                "\t\t\t<DataConcessao>2026-01-08</DataConcessao>",
                "\t\t\t<DataLimite>2026-02-08</DataLimite>",
                "\t\t\t<Finalidade>Despesas miúdas de pronto pagamento</Finalidade>",
                "\t\t\t<AnoLiquidacaoDeEmpenho>2026</AnoLiquidacaoDeEmpenho>",
                "\t\t\t<CodigoOrgao>0201</CodigoOrgao>",
                "\t\t\t<CodigoUnidadeOrcamentaria>02001</CodigoUnidadeOrcamentaria>",
                "\t\t</LiquidacaoEmpenhoAdiantamento>",
                "\t</LiquidacoesEmpenhoAdiantamentos>",
                "</RemessaLiquidacaoEmpenhoAdiantamento>",
            }) },
        { "01", "RemessaLiquidacaoEmpenhoFolhaPagamento.xml",
            linhas({
                "<RemessaLiquidacaoEmpenhoFolhaPagamento>",
                "\t<LiquidacoesEmpenhoFolhasPagamentos>",
                "\t\t<LiquidacaoEmpenhoFolhaPagamento>",
                "\t\t\t<Identificador>1</Identificador>",
                "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
                "\t\t\t<NumeroEmpenho>2</NumeroEmpenho>",
                "\t\t\t<AnoEmpenho>2026</AnoEmpenho>",
                "\t\t\t<Competencia>202601</Competencia>",
                "\t\t\t<NumeroLiquidacaoEmpenho>1</NumeroLiquidacaoEmpenho>",
                "\t\t\t<NumeroFolhaPagamento>1</NumeroFolhaPagamento>",
                "\t\t\t<AnoReferencia>2026</AnoReferencia>",
                "\t\t\t<MesReferencia>01</MesReferencia>",
                "\t\t\t<Valor>98000.00</Valor>",
                "\t\t\t<AnoLiquidacaoDeEmpenho>2026</AnoLiquidacaoDeEmpenho>",
                "\t\t\t<Objeto>Folha de janeiro</Objeto>",
                "\t\t\t<CodigoOrgao>0202</CodigoOrgao>",
                "\t\t\t<CodigoUnidadeOrcamentaria>02002</CodigoUnidadeOrcamentaria>",
                "\t\t\t<CodigoUnidadeGestoraResponsavel>1001</CodigoUnidadeGestoraResponsavel>",
                "\t\t\t<CodigoTipoFolhaPagamento>1</CodigoTipoFolhaPagamento>",
                "\t\t</LiquidacaoEmpenhoFolhaPagamento>",
                "\t\t<LiquidacaoEmpenhoFolhaPagamento>",
                "\t\t\t<Identificador>2</Identificador>",
                "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
                "\t\t\t<NumeroEmpenho>9125</NumeroEmpenho>",
                "\t\t\t<AnoEmpenho>2026</AnoEmpenho>",
                "\t\t\t<Competencia>202601</Competencia>",
                "\t\t\t<NumeroLiquidacaoEmpenho>1</NumeroLiquidacaoEmpenho>",
                "\t\t\t<NumeroFolhaPagamento>1</NumeroFolhaPagamento>",
                "\t\t\t<AnoReferencia>2026</AnoReferencia>",
                "\t\t\t<MesReferencia>01</MesReferencia>",
                "\t\t\t<Valor>240000.00</Valor>",
                "\t\t\t<AnoLiquidacaoDeEmpenho>2026</AnoLiquidacaoDeEmpenho>",
                "\t\t\t<Objeto>Folha do magistério de janeiro</Objeto>",
                "\t\t\t<CodigoOrgao>0204</CodigoOrgao>",
                "\t\t\t<CodigoUnidadeOrcamentaria>02005</CodigoUnidadeOrcamentaria>",
                "\t\t\t<CodigoUnidadeGestoraResponsavel>1001</CodigoUnidadeGestoraResponsavel>",
                "\t\t\t<CodigoTipoFolhaPagamento>1</CodigoTipoFolhaPagamento>",
                "\t\t</LiquidacaoEmpenhoFolhaPagamento>",
                "\t</LiquidacoesEmpenhoFolhasPagamentos>",
                "</RemessaLiquidacaoEmpenhoFolhaPagamento>",
            }) },
        { "01", "RemessaLiquidacaoEmpenhoNotaFiscal.xml",
            linhas({
                "<RemessaLiquidacaoEmpenhoNotaFiscal xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">",
                "\t<LiquidacoesEmpenhoNotasFiscais>",
                "\t\t<LiquidacaoEmpenhoNotaFiscal>",
                "\t\t\t<Identificador>1</Identificador>",
                "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
                "\t\t\t<NumeroEmpenho>1</NumeroEmpenho>",
                "\t\t\t<AnoEmpenho>2026</AnoEmpenho>",
                "\t\t\t<Competencia>202601</Competencia>",
                "\t\t\t<NumeroLiquidacaoEmpenho>1</NumeroLiquidacaoEmpenho>",
                "\t\t\t<DANFE>false</DANFE>",
                "\t\t\t<ChaveDANFE></ChaveDANFE>",
                "\t\t\t<NumeroNF>000457</NumeroNF>",
                "\t\t\t<Serie>1</Serie>",
                "\t\t\t<Data>2026-01-11</Data>",
                "\t\t\t<Valor>4000.00</Valor>",
                "\t\t\t<Atestadores>",
                "\t\t\t\t<Atestador>",
                "\t\t\t\t\t<Identificador>1</Identificador>",
                "\t\t\t\t\t<NomeAtestador>CARLOS EDUARDO SOUZA</NomeAtestador>",
                "\t\t\t\t\t<CPF>12345678909</CPF>",
                "\t\t\t\t</Atestador>",
                "\t\t\t</Atestadores>",
                "\t\t\t<DataAtestacao>2026-01-12</DataAtestacao>",
                "\t\t\t<AnoLiquidacaoEmpenho>2026</AnoLiquidacaoEmpenho>",
                "\t\t\t<CodigoOrgao>0201</CodigoOrgao>",
                "\t\t\t<CodigoUnidadeOrcamentaria>02001</CodigoUnidadeOrcamentaria>",
                "\t\t</LiquidacaoEmpenhoNotaFiscal>",
                "\t</LiquidacoesEmpenhoNotasFiscais>",
                "</RemessaLiquidacaoEmpenhoNotaFiscal>",
            }) },
    };
    // Starts empty and so differs from the first case's period, which makes the first pass of the
    // loop generate.
    QString periodo;
    for (const auto &caso : casos) {
        // Generating is the costly step, so it is done once per group of cases; the cases that
        // follow in the same period read files already on disk.
        if (periodo != QString::fromLatin1(caso.periodo)) {
            periodo = QString::fromLatin1(caso.periodo);
            // Cleared before the run and not after the comparison, because the later cases of the
            // period still need the files. On the first pass there may be nothing to remove, which
            // removeRecursively accepts.
            QDir(saida()).removeRecursively();
            gera(periodo);
        }
        // The expected files are written for a demo of 2026 (its previous exercise 2025).
        QString esperado = caso.esperado;
        // Must agree with exercicio() of the fixture, which takes the current year too; the
        // expected text is moved to the year in which the demo's rows are dated.
        const int ano = QDate::currentDate().year();
        // The order matters. In 2027, 2026 becomes 2027 first and then 2025 becomes 2026; the
        // other way round, 2025 would turn into 2026 and then into 2027 with the rest. The
        // replacement works on bare digits, so Competencia 202601 becomes 202701 as wanted, but an
        // amount, code or document number added to the expected texts must not contain 2025 or
        // 2026 by chance.
        esperado.replace(u"2026"_qs, QString::number(ano)).replace(u"2025"_qs, QString::number(ano - 1));
        // Compares the complete text, so tabs, element order and the spelling of element names
        // count. A mismatch does not stop the loop, and the other files are still compared.
        EXPECT_EQ(arquivo(QString::fromLatin1(caso.arquivo)), esperado) << caso.arquivo;
    }
}

// The demo installation's previous exercise as scripts/lib/demo.sh installs it.
class Demo2024Instalada : public Gerador2024<GeradorTeste>
{
protected:
    // As in the other previous-exercise fixture, the 1 and the year below belong together. This
    // fixture builds on the wrapper directly and has no schema validation; its tests look at the
    // error log and at the balances.
    void carregaSessao() override { usaDemonstracaoInstalada(1); }
    int exercicio() const override { return QDate::currentDate().year() - 1; }
};

// Every month of the previous exercise, for both managing units, logs no error.
TEST_F(Demo2024Instalada, EveryMonthLogsNoError)
{
    // Errors are gathered over the 24 runs and judged once at the end, so a failure lists the
    // affected months together.
    QStringList erradas;
    for (const QString &unidade : { QStringLiteral("1001"), QStringLiteral("1002") })
        for (int mes = 1; mes <= 12; ++mes) {
            const QString periodo = QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0'));
            gera(periodo, unidade);
            // Read straight after the run it belongs to, and prefixed with unit and period, as in
            // "1001 03: " and the text; in the joined list the origin of an error could not be
            // told otherwise.
            for (const QString &erro : erros())
                erradas << unidade + u' ' + periodo + QStringLiteral(": ") + erro;
            // Each month starts from an empty output directory, though this test reads just the
            // log.
            QDir(saida()).removeRecursively();
        }
    // The joined list is the failure message, one error on each line.
    EXPECT_TRUE(erradas.isEmpty()) << erradas.join(u'\n').toStdString();
}

// Each month's bank balances of the previous exercise, in its layout, are the statements' and, with the items open
// between the statement and the books at the month's end, the ledger's: every account of both managing units.
TEST_F(Demo2024Instalada, EachMonthsBankBalancesAreTheStatementsAndReconcileWithTheLedger)
{
    QStringList diferencas;
    // Running total over the 24 calls, which receive it as their last argument; it lets the end of
    // the test prove that accounts were really compared.
    int contas = 0;
    for (const QString &unidade : { QStringLiteral("1001"), QStringLiteral("1002") })
        for (int mes = 1; mes <= 12; ++mes) {
            // The files of the month have to be generated before its balances are compared, and
            // the directory is cleared after the comparison.
            gera(QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0')), unidade);
            // The date is the month's last day, found by going to the first of the next month and
            // one day back. February thus gives 28 or 29, and December passes through 1 January of
            // the next year to 31 December. The year comes from exercicio(), so it follows the
            // loaded exercise.
            diferencas << saldosBancariosQueNaoFecham(
                unidade, QDate(exercicio(), mes, 1).addMonths(1).addDays(-1), contas);
            // Keeps one month's balances from being taken for the next month's, or one unit's for
            // the other's.
            QDir(saida()).removeRecursively();
        }
    // An empty list of differences would also result from comparing nothing. There are 2 units
    // times 12 months, 24 runs, so more than 24 accounts means that at least one run compared
    // several.
    EXPECT_GT(contas, 24);
    // What the comparisons returned over both units is printed together, one difference on each
    // line.
    EXPECT_TRUE(diferencas.isEmpty()) << diferencas.join(u'\n').toStdString();
}
