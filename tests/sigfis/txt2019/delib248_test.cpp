/*
 * Fills court spreadsheet templates from database records and checks the saved workbook, the
 * messages shown and the path handed over for opening. A test usually loads its records, calls one
 * PlanilhaInciso method of the module and reads the file back from disk, so what is checked is
 * what was really saved. The module's CaminhoPlanilha says which file is filled and may change
 * during a call, when an old workbook is converted. Look-alike records of another database or
 * entity are mixed in, so a forgotten filter changes an expected amount or adds a row.
 */
#include "instalacaogerador.h"
#include "xlsxfixture.h"

#include "sigfis/txt2019/udmdelib248.h"

#include "core/data/basedados.h"
#include "platform/db/statement.h"
#include "platform/sheet/workbook.h"

#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>

using platform::sheet::CellValue;
using sigfis::txt2019::TDmDelib248;

namespace {

// The messages about cells not filled and about a converted workbook begin with this same text,
// and their tests append the rest to it.
const QString sucesso = QStringLiteral("Planilha preenchida com Sucesso!");

// The installation of the generator tests (entity 1 in databases 1 and 2, session database 1, exercise 2026) with
// the filler and a court template: a header row and, below the data, a row the filling must keep.
class Delib248Teste : public InstalacaoGerador
{
protected:
    void SetUp() override
    {
        InstalacaoGerador::SetUp();
        // The module is built on the data module that core::dm() gives, so the base set-up has to
        // come first.
        modulo = std::make_unique<TDmDelib248>(*core::dm());
        // Stands in for opening the workbook on the desktop: it notes the path and answers true,
        // meaning opened. A test that needs the opening to fail puts in a function that returns
        // false.
        modulo->abrePlanilha = [this](const QString &caminho) {
            abertas << caminho;
            return true;
        };
        modulo->Empresa = QStringLiteral("1");
        modulo->CaminhoPlanilha = modelo;
        escreveModelo({});
    }
    void TearDown() override
    {
        // The module goes before the installation it was built on is taken down.
        modulo.reset();
        InstalacaoGerador::TearDown();
    }

    // Header row, the given data rows from row 2 on, and "total" in row 9.
    void escreveModelo(const QList<QVariantList> &dados)
    {
        // Pads the list to eight rows before adding "total", which therefore lands in row 9: with
        // one data row there are two rows, six empty ones are added and the total is the ninth.
        // This holds for at most seven data rows; more would push the total further down and out
        // of the place the tests look at.
        QList<QVariantList> linhas { { QStringLiteral("Coluna A"), QStringLiteral("Coluna B") } };
        linhas += dados;
        while (linhas.size() < 8)
            linhas.append(QVariantList {});
        linhas.append({ QStringLiteral("total") });
        writeXlsx(modelo, { linhas });
    }
    // Rows 2 to 8 of the active sheet, cells joined by "|" (numbers as the reader shows them), empty rows left out.
    QStringList dados() const
    {
        // Reads the module's current path and not modelo, so after a conversion it would show the
        // new file.
        const platform::sheet::Worksheet folha = platform::sheet::readWorkbook(modulo->CaminhoPlanilha).value(0);
        QStringList linhas;
        for (int linha = 2; linha <= 8; ++linha) {
            QStringList celulas;
            // Twelve columns are enough for the widest sheet, that of inciso VI. A value written
            // to a thirteenth would go unseen here.
            for (int coluna = 1; coluna <= 12; ++coluna)
                celulas << folha.cell(linha, coluna);
            // Only empty cells at the end are cut. An empty cell between two others stays visible,
            // as in "1||10", so a value in the wrong column is noticed.
            while (!celulas.isEmpty() && celulas.last().isEmpty())
                celulas.removeLast();
            if (!celulas.isEmpty())
                linhas << celulas.join(u'|');
        }
        return linhas;
    }
    // A file that cannot be opened gives an empty array, which then differs from the expected
    // content instead of stopping the test.
    QByteArray bytes(const QString &caminho) const
    {
        QFile arquivo(caminho);
        return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray();
    }

    // Set from the base class's instalacao, which is already constructed when this member is
    // initialised. It is const: tests that fill another file change the module's CaminhoPlanilha
    // and leave this path alone.
    const QString modelo = instalacao.filePath(QStringLiteral("Inciso.xlsx"));
    std::unique_ptr<TDmDelib248> modulo;
    // Paths passed to the opening function of SetUp, in call order. An empty list means that
    // nothing was opened through it.
    QStringList abertas;
};

} // namespace

// Bank balances by fund source and account kind up to the end of the exercise, of the entity in this database only.
TEST_F(Delib248Teste, IncisoIBankBalancesByFundSourceAndAccountKind)
{
    // First balance: 1000.10 - 200.05 = 800.05, without the 50 credited on 1 January 2027, one day
    // after the exercise ends. The 77 belongs to entity 2. Source 1.501 has 5 in and 5 out, and
    // its zero balance gives no row.
    carrega(QStringLiteral(
        "INSERT INTO DESCON (PK_DESCON, DB, EMPRESA) VALUES (1, 2, 1);"
        "INSERT INTO DESCON (PK_DESCON, DB, EMPRESA) VALUES (2, 1, 1);"
        "INSERT INTO DESCON (PK_DESCON, DB, EMPRESA) VALUES (3, 1, 2);"
        "INSERT INTO DESCON_DETALHE (PK_DESCON_DETALHE, DB, FK_DESCON, FONTE_STN, BALCO_MIRU) VALUES "
        "(1, 2, 1, '1.500', '311110000');"
        "INSERT INTO DESCON_DETALHE (PK_DESCON_DETALHE, DB, FK_DESCON, FONTE_STN, BALCO_MIRU) VALUES "
        "(2, 1, 2, '1.500', '311110000');"
        "INSERT INTO DESCON_DETALHE (PK_DESCON_DETALHE, DB, FK_DESCON, FONTE_STN, BALCO_MIRU) VALUES "
        "(3, 1, 2, '1.500', '311410000');"
        "INSERT INTO DESCON_DETALHE (PK_DESCON_DETALHE, DB, FK_DESCON, FONTE_STN, BALCO_MIRU) VALUES "
        "(4, 1, 2, '2.700', '311210000');"
        "INSERT INTO DESCON_DETALHE (PK_DESCON_DETALHE, DB, FK_DESCON, FONTE_STN, BALCO_MIRU) VALUES "
        "(5, 1, 3, '1.500', '311110000');"
        "INSERT INTO DESCON_DETALHE (PK_DESCON_DETALHE, DB, FK_DESCON, FONTE_STN, BALCO_MIRU) VALUES "
        "(6, 1, 2, '1.501', '311110000');"
        // The other database's movement of the same entity and source would make the first balance 1799.05.
        "INSERT INTO ORDCAI (PK_ORDCAI, DB, FK_DESCON_DETALHE, DTLAN, CREDI, DEBIT) VALUES "
        "(1, 2, 1, '2026-03-01', 999, 0);"
        "INSERT INTO ORDCAI (PK_ORDCAI, DB, FK_DESCON_DETALHE, DTLAN, CREDI, DEBIT) VALUES "
        "(2, 1, 2, '2026-01-01', 1000.10, 0);"
        "INSERT INTO ORDCAI (PK_ORDCAI, DB, FK_DESCON_DETALHE, DTLAN, CREDI, DEBIT) VALUES "
        "(3, 1, 2, '2026-05-01', 0, 200.05);"
        "INSERT INTO ORDCAI (PK_ORDCAI, DB, FK_DESCON_DETALHE, DTLAN, CREDI, DEBIT) VALUES "
        "(4, 1, 2, '2027-01-01', 50, 0);"
        "INSERT INTO ORDCAI (PK_ORDCAI, DB, FK_DESCON_DETALHE, DTLAN, CREDI, DEBIT) VALUES "
        "(5, 1, 3, '2026-02-01', 10, 0);"
        "INSERT INTO ORDCAI (PK_ORDCAI, DB, FK_DESCON_DETALHE, DTLAN, CREDI, DEBIT) VALUES "
        "(6, 1, 4, '2026-02-01', 0, 33.30);"
        "INSERT INTO ORDCAI (PK_ORDCAI, DB, FK_DESCON_DETALHE, DTLAN, CREDI, DEBIT) VALUES "
        "(7, 1, 5, '2026-02-01', 77, 0);"
        "INSERT INTO ORDCAI (PK_ORDCAI, DB, FK_DESCON_DETALHE, DTLAN, CREDI, DEBIT) VALUES "
        "(8, 1, 6, '2026-02-01', 5, 0);"
        "INSERT INTO ORDCAI (PK_ORDCAI, DB, FK_DESCON_DETALHE, DTLAN, CREDI, DEBIT) VALUES "
        "(9, 1, 6, '2026-03-01', 0, 5);"
        "COMMIT;"));
    modulo->PlanilhaIncisoI();
    EXPECT_EQ(dialogs.texts(), QStringList { sucesso });
    // Columns are source, kind and balance, ordered by source and then kind. The source loses its
    // dot, and accounts 31111, 31141 and 31121 come out as kinds 1, 3 and 2. A negative balance is
    // kept with its sign.
    EXPECT_EQ(dados(), (QStringList { "1500|1|800,05", "1500|3|10", "2700|2|-33,3" }));
    // The cells around the data must survive the filling: the header in row 1 and the total in row
    // 9.
    const platform::sheet::Worksheet folha = platform::sheet::readWorkbook(modelo).value(0);
    EXPECT_EQ(folha.cell(1, 1), QStringLiteral("Coluna A"));
    EXPECT_EQ(folha.cell(9, 1), QStringLiteral("total"));
    EXPECT_EQ(abertas, QStringList { modelo });
    // Texts go in as texts and amounts as numbers.
    platform::sheet::TemplateWorkbook gravada(modelo);
    // dados() joins everything as text and cannot tell a number from a text that looks the same,
    // so the kind of the cell is checked on the saved workbook itself.
    EXPECT_EQ(gravada.value(2, 1), CellValue::text(QStringLiteral("1500")));
    EXPECT_EQ(gravada.value(2, 3), CellValue::number(QStringLiteral("800.05")));
}

// Deposit and guarantee accounts of the court's trial balance: "_" in the account patterns is any one character.
TEST_F(Delib248Teste, IncisoIVDepositAccountsByKind)
{
    // Account 2189X0105001 has a letter in the fifth position and must still match its pattern.
    // Account 311100000 is not a deposit account, and the last movement belongs to entity 2 (UG
    // 2), so the 9 and the 7 must not appear.
    carrega(QStringLiteral("INSERT INTO CONPLA_KAVO (PK_CONPLA_KAVO, DB, BALCO) VALUES (1, 2, '218800101');"
                           "INSERT INTO CONPLA_KAVO (PK_CONPLA_KAVO, DB, BALCO) VALUES (2, 1, '218800101');"
                           "INSERT INTO CONPLA_KAVO (PK_CONPLA_KAVO, DB, BALCO) VALUES (3, 1, '2189X0105001');"
                           "INSERT INTO CONPLA_KAVO (PK_CONPLA_KAVO, DB, BALCO) VALUES (4, 1, '21881030');"
                           "INSERT INTO CONPLA_KAVO (PK_CONPLA_KAVO, DB, BALCO) VALUES (5, 1, '311100000');"
                           // The other database's row would make the first balance 700.
                           "INSERT INTO CONDIA_KAVO (PK_CONDIA_KAVO, DB, BALCO, UG, FONTE_STN, CREDI, DEBIT) VALUES "
                           "(1, 2, '218800101', 1, '1.500', 500, 0);"
                           "INSERT INTO CONDIA_KAVO (PK_CONDIA_KAVO, DB, BALCO, UG, FONTE_STN, CREDI, DEBIT) VALUES "
                           "(2, 1, '218800101', 1, '1.500', 300, 100);"
                           "INSERT INTO CONDIA_KAVO (PK_CONDIA_KAVO, DB, BALCO, UG, FONTE_STN, CREDI, DEBIT) VALUES "
                           "(3, 1, '2189X0105001', 1, '1.500', 40, 0);"
                           "INSERT INTO CONDIA_KAVO (PK_CONDIA_KAVO, DB, BALCO, UG, FONTE_STN, CREDI, DEBIT) VALUES "
                           "(4, 1, '21881030', 1, '1.710', 0, 20);"
                           "INSERT INTO CONDIA_KAVO (PK_CONDIA_KAVO, DB, BALCO, UG, FONTE_STN, CREDI, DEBIT) VALUES "
                           "(5, 1, '311100000', 1, '1.500', 9, 0);"
                           "INSERT INTO CONDIA_KAVO (PK_CONDIA_KAVO, DB, BALCO, UG, FONTE_STN, CREDI, DEBIT) VALUES "
                           "(6, 1, '218800101', 2, '1.500', 7, 0);"
                           "COMMIT;"));
    modulo->PlanilhaIncisoIV();
    EXPECT_EQ(dialogs.texts(), QStringList { sucesso });
    // Balances are credits less debits: 300 - 100 = 200, 40, and 0 - 20 = -20. Here the kind is
    // the first column, but the rows are ordered by source first, which is why kind 8 of source
    // 1500 comes before kind 2 of source 1710.
    EXPECT_EQ(dados(), (QStringList { "1|1500|200", "8|1500|40", "2|1710|-20" }));
}

// Restos a pagar unpaid at the end of the exercise by year of origin and fund source.
TEST_F(Delib248Teste, IncisoVUnpaidCommitmentsCarriedOver)
{
    // Commitments 13 and 14 must stay out: the first is on a budget line with EXTRA 'N', the
    // second on a line of entity 2. Commitment 11 has no ANO_RESTO and a source of its own, 1.501,
    // that differs from its budget line's 1.500.
    carrega(QStringLiteral(
        "INSERT INTO DESDIS (PK_DESDIS, DB, EMPRESA, EXTRA, BALCO, FONTE_STN) VALUES (1, 2, 1, 'S', '32110000', "
        "'1.500');"
        "INSERT INTO DESDIS (PK_DESDIS, DB, EMPRESA, EXTRA, BALCO, FONTE_STN) VALUES (2, 1, 1, 'S', '32110000', "
        "'1.500');"
        "INSERT INTO DESDIS (PK_DESDIS, DB, EMPRESA, EXTRA, BALCO, FONTE_STN) VALUES (3, 1, 1, 'N', '32110000', "
        "'1.500');"
        "INSERT INTO DESDIS (PK_DESDIS, DB, EMPRESA, EXTRA, BALCO, FONTE_STN) VALUES (4, 1, 2, 'S', '32110000', "
        "'1.500');"
        // The other database's commitment would make the first row 400 and 1600.
        "INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FK_DESDIS, DATAE, VADEM, ANO_RESTO) VALUES "
        "(1, 2, 10, '10', 1, '2024-05-01', 900, 2024);"
        "INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FK_DESDIS, DATAE, VADEM, ANO_RESTO) VALUES "
        "(2, 1, 10, '10', 2, '2024-05-01', 1000, 2024);"
        "INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FK_DESDIS, DATAE, VADEM, FONTE_STN) VALUES "
        "(3, 1, 11, '11', 2, '2025-03-01', 250.50, '1.501');"
        "INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FK_DESDIS, DATAE, VADEM, ANO_RESTO) VALUES "
        "(4, 1, 12, '12', 2, '2024-07-01', 100, 2024);"
        "INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FK_DESDIS, DATAE, VADEM) VALUES "
        "(5, 1, 13, '13', 3, '2024-07-01', 70);"
        "INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FK_DESDIS, DATAE, VADEM) VALUES "
        "(6, 1, 14, '14', 4, '2024-07-01', 80);"
        "INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, FK_DESPES, PKEMP, NUMSUB, DATAE, VADEM) VALUES "
        "(1, 1, 2, 10, 1, '2025-01-10', 300);"
        "INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, FK_DESPES, PKEMP, NUMSUB, DATAE, VADEM) VALUES "
        "(2, 2, 1, 10, 1, '2025-01-10', 100);"
        "COMMIT;"));
    modulo->PlanilhaIncisoV();
    EXPECT_EQ(dialogs.texts(), QStringList { sucesso });
    // For 2024 the commitments add up to 1000 + 100 = 1100, of which 300 is in VIEWLIQ and 800 is
    // left. Commitment 11 takes its year from its date and its own source before the budget
    // line's, and shows 0, not a blank, where it has no VIEWLIQ record.
    EXPECT_EQ(dados(), (QStringList { "2024|1500|300|800", "2025|1501|0|250,5" }));
}

// The exercise's last day, which the balances and the situation of the commitments are read up to, goes into
// each inciso's statement as a value.
TEST_F(Delib248Teste, TheExercisesLastDayIsBoundInEveryInciso)
{
    // Pointers to the methods let one loop run the same checks on incisos I, V and VI. Inciso IV
    // is not in the list.
    const std::pair<const char *, void (TDmDelib248::*)()> incisos[] = { { "I", &TDmDelib248::PlanilhaIncisoI },
        { "V", &TDmDelib248::PlanilhaIncisoV }, { "VI", &TDmDelib248::PlanilhaIncisoVI } };
    for (const auto &[nome, preenche] : incisos) {
        SCOPED_TRACE(nome);
        QStringList textos;
        QList<QDate> fins;
        // setTrace returns the trace that was set before, which is kept to be put back. The
        // function collects the text of every statement it is called with, and the date from those
        // that have the parameter.
        const auto anterior = platform::db::Statement::setTrace([&](const platform::db::Statement &comando) {
            textos << comando.sql();
            if (comando.hasParameter(QStringLiteral("FIM_EXERCICIO")))
                fins << comando.parameter(QStringLiteral("FIM_EXERCICIO")).toDate();
        });
        ((*modulo).*preenche)();
        // The trace must be put back before the round ends, because the function refers to textos
        // and fins, which live for one round.
        platform::db::Statement::setTrace(anterior);
        // newTexts and not texts, so that the messages of earlier rounds do not count in this one.
        EXPECT_EQ(dialogs.newTexts(), QStringList { sucesso });
        // One date in the list means that exactly one traced statement of the inciso has this
        // parameter.
        EXPECT_EQ(fins, QList<QDate> { QDate(2026, 12, 31) });
        // Looks for a quoted date such as '31.12.2026' in the SQL, which would mean the date was
        // written into the text instead of being bound. The statements are printed on failure.
        EXPECT_TRUE(textos.filter(QRegularExpression(QStringLiteral("'\\d\\d\\.\\d\\d\\.\\d{4}'"))).isEmpty())
            << textos.join(u'\n').toStdString();
    }
}

// The exercise's commitments with their execution: ordinary ones with annulments, advances, ordered by number.
TEST_F(Delib248Teste, IncisoVICommitmentsOfTheExercise)
{
    // 300 characters, 45 more than the 255 that the expected line keeps.
    const QString longo = QString(300, u'x');
    // Commitment 100 adds up to 1000 + 200 of its reinforcement - 100 of commitment 102, which
    // annuls it through PKEMPA: 1100. Its VIEWLIQ records give 600 - 100 = 500. Database 2 has a
    // commitment with the same PKEMP 100 and a VIEWLIQ record of 50, which a join on PKEMP alone
    // would mix in. Commitment 103 is of type 'DA' and gets no line, and neither does the
    // annulment.
    carrega(QStringLiteral(
        "INSERT INTO TABUNIDADE (PK_TABUNIDADE, CODLO, DB, CODAUDESP) VALUES (1, '02.01.00', 2, '99');"
        "INSERT INTO TABUNIDADE (PK_TABUNIDADE, CODLO, DB, CODAUDESP) VALUES (2, '02.01.00', 1, '0201');"
        "INSERT INTO TABUNIDADE (PK_TABUNIDADE, CODLO, DB) VALUES (3, '01020300', 1);"
        "INSERT INTO TABCATEC (PK_TABCATEC, CATEC, COD_KAVO, DB) VALUES (1, '3.3.90.30', '33903001', 1);"
        "INSERT INTO TABCATEC (PK_TABCATEC, CATEC, COD_KAVO, DB) VALUES (2, '3.3.90.39', '', 1);"
        "INSERT INTO TABCATEC (PK_TABCATEC, CATEC, COD_KAVO, DB) VALUES (3, '3.3.90.30', '33903001', 2);"
        "INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME, INSMF) VALUES (1, 2, 5, 'OUTRO', '111');"
        "INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME, INSMF) VALUES (2, 1, 5, 'FORNECEDOR LTDA', "
        "'12.345.678/0001-95');"
        "INSERT INTO DESDIS (PK_DESDIS, DB, EMPRESA, EXTRA, CODLO, FONTE_STN, ORGAO, UNIDADE, FK_TABCATEC) VALUES "
        "(11, 2, 1, 'N', '02.01.00', '1.500', '02', '01', 3);"
        "INSERT INTO DESDIS (PK_DESDIS, DB, EMPRESA, EXTRA, CODLO, FONTE_STN, ORGAO, UNIDADE, FK_TABCATEC) VALUES "
        "(12, 1, 1, 'N', '02.01.00', '1.500', '02', '01', 1);"
        "INSERT INTO DESDIS (PK_DESDIS, DB, EMPRESA, EXTRA, CODLO, FONTE_STN, ORGAO, UNIDADE, FK_TABCATEC) VALUES "
        "(13, 1, 1, 'N', '01020300', '1.600', '01', '02', 2);"
        // The other database's ordinary commitment and advance would be the first rows.
        "INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FK_DESDIS, CODIF, DATAE, TPEM, VADEM, VAPAG, CATEC, "
        "PRODU) VALUES (21, 2, 100, '00001', 11, 5, '2026-02-01', 'OR', 999, 0, '3.3.90.30', 'OUTRA');"
        "INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FK_DESDIS, CODIF, DATAE, TPEM, VADEM, VAPAG, CATEC, "
        "PRODU) VALUES (30, 2, 120, '00002', 11, 5, '2026-02-01', 'AD', 777, 0, '3.3.90.30', 'OUTRA');"
        "INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FK_DESDIS, CODIF, DATAE, TPEM, VADEM, VAPAG, CATEC, "
        "PRODU) VALUES (22, 1, 100, '00100', 12, 5, '2026-02-03', 'OR', 1000, 400, '3.3.90.30', "
        "'COMPRA DE MATERIAL');"
        "INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FK_DESDIS, CODIF, DATAE, TPEM, VADEM, VAPAG, CATEC, "
        "PRODU, FONTE_STN) VALUES (23, 1, 101, '00101', 13, 5, '2026-03-10', 'AD', 500, 500, '3.3.90.39', '%1', "
        "'1.601');"
        "INSERT INTO DESPES (PK_DESPES, DB, PKEMP, PKEMPA, NEMPG, FK_DESDIS, CODIF, DATAE, TPEM, VADEM, VAPAG) "
        "VALUES (24, 1, 102, 100, '00102', 12, 5, '2026-04-01', 'OR', -100, 0);"
        "INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FK_DESDIS, CODIF, DATAE, TPEM, VADEM, VAPAG) "
        "VALUES (25, 1, 103, '00103', 12, 5, '2026-05-01', 'DA', 50, 0);"
        // Neither the commitment nor its allocation has an expenditure classification: not listed.
        "INSERT INTO DESDIS (PK_DESDIS, DB, EMPRESA, EXTRA, CODLO, FONTE_STN, ORGAO, UNIDADE) VALUES "
        "(14, 1, 1, 'N', '02.01.00', '1.500', '02', '01');"
        "INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FK_DESDIS, CODIF, DATAE, TPEM, VADEM, VAPAG, CATEC, "
        "PRODU) VALUES (26, 1, 104, '00099', 14, 5, '2026-02-02', 'OR', 70, 0, '3.3.90.30', 'SEM CLASSIFICACAO');"
        // A reinforcement of commitment 100: its amount adds up on the commitment's line, dated and described by
        // the first row.
        "INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FK_DESDIS, CODIF, DATAE, TPEM, VADEM, VAPAG, CATEC, "
        "PRODU) VALUES (27, 1, 100, '00100', 12, 5, '2026-06-01', 'OR', 200, 0, '3.3.90.30', 'REFORCO');"
        // An ordinary commitment and an advance alike in every column: two lines.
        "INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FK_DESDIS, CODIF, DATAE, TPEM, VADEM, VAPAG, CATEC, "
        "PRODU) VALUES (28, 1, 110, '00110', 12, 5, '2026-07-01', 'OR', 80, 0, '3.3.90.30', 'IGUAL');"
        "INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FK_DESDIS, CODIF, DATAE, TPEM, VADEM, VAPAG, CATEC, "
        "PRODU) VALUES (29, 1, 111, '00110', 12, 5, '2026-07-01', 'AD', 80, 0, '3.3.90.30', 'IGUAL');"
        "INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, FK_DESPES, PKEMP, NUMSUB, DATAE, VADEM) VALUES "
        "(11, 1, 22, 100, 1, '2026-02-10', 600);"
        "INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, DB, PKEMP, NUMSUB, DTLAN, VALOR) VALUES "
        "(-11, 1, 100, 3, '2026-02-25', 400);"
        "INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, DB, PKEMP, NUMSUB, DTLAN, VALOR) VALUES "
        "(-12, 1, 101, 2, '2026-03-15', 500);"
        "INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, FK_DESPES, PKEMP, NUMSUB, NUMSUBA, DATAE, VADEM) VALUES "
        "(12, 1, 22, 100, 2, 1, '2026-02-20', -100);"
        "INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, FK_DESPES, PKEMP, NUMSUB, DATAE, VADEM) VALUES "
        "(13, 1, 23, 101, 1, '2026-03-15', 500);"
        "INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, FK_DESPES, PKEMP, NUMSUB, DATAE, VADEM) VALUES "
        "(14, 2, 21, 100, 1, '2026-02-10', 50);"
        "INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, FK_DESPES, PKEMP, NUMSUB, DATAE, VADEM) VALUES "
        "(15, 1, 28, 110, 1, '2026-07-05', 30);"
        "INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, FK_DESPES, PKEMP, NUMSUB, DATAE, VADEM) VALUES "
        "(16, 1, 29, 111, 1, '2026-07-05', 30);"
        "COMMIT;")
                .arg(longo));
    modulo->PlanilhaIncisoVI();
    EXPECT_EQ(dialogs.texts(), QStringList { sucesso });
    EXPECT_EQ(dados(),
        (QStringList {
            "00100|1001|0201|1500|33903001|12345678000195|FORNECEDOR LTDA|03/02/2026|COMPRA DE MATERIAL|1100|500|400",
            "00101|1001|0203|1601|339039|12345678000195|FORNECEDOR LTDA|10/03/2026|" + longo.left(255) + "|500|500|500",
            "00110|1001|0201|1500|33903001|12345678000195|FORNECEDOR LTDA|01/07/2026|IGUAL|80|30|0",
            "00110|1001|0201|1500|33903001|12345678000195|FORNECEDOR LTDA|01/07/2026|IGUAL|80|30|0" }));
}

// A template cell that already holds the value is not rewritten; one holding a formula is kept and counted.
TEST_F(Delib248Teste, EqualCellsStayAndFormulaCellsAreCountedAsNotFilled)
{
    // Row 2 starts with a text equal to the one assigned first, a formula and a number to be
    // replaced, one cell for each outcome of AtribuiCelula.
    escreveModelo({ { QStringLiteral("2700"), QStringLiteral("=1+1"), 5.0 } });
    carrega(QStringLiteral("INSERT INTO CONPLA_KAVO (PK_CONPLA_KAVO, DB, BALCO) VALUES (1, 1, '228800101');"
                           "INSERT INTO CONDIA_KAVO (PK_CONDIA_KAVO, DB, BALCO, UG, FONTE_STN, CREDI, DEBIT) VALUES "
                           "(1, 1, '228800101', 1, '2.700', 10, 0);"
                           "COMMIT;"));
    // AtribuiCelula is called directly here, so the test has to open the workbook itself.
    modulo->ArquivoXLS = std::make_unique<platform::sheet::TemplateWorkbook>(modelo);
    // False stands both for a cell that already holds the value and for one that cannot be
    // written. Only celulasNaoGravadas tells them apart, and it counts the formula alone. The
    // lower-case column name is accepted as well.
    EXPECT_FALSE(modulo->AtribuiCelula(QStringLiteral("a"), 2, CellValue::text(QStringLiteral("2700"))));
    EXPECT_FALSE(modulo->AtribuiCelula(QStringLiteral("B"), 2, CellValue::text(QStringLiteral("1"))));
    EXPECT_TRUE(modulo->AtribuiCelula(QStringLiteral("C"), 2, CellValue::number(QStringLiteral("10"))));
    EXPECT_EQ(modulo->celulasNaoGravadas(), 1);
    // Closes the workbook without saving, so the filling below starts from the template as it was
    // written, with 5 still in column C.
    modulo->ArquivoXLS.reset();

    modulo->PlanilhaIncisoIV();
    // Checked with ASSERT because the next line takes the first message.
    ASSERT_EQ(dialogs.texts().size(), 1);
    // The count is 1 and not 2, so the formula cell met by the direct calls above is not carried
    // into this filling.
    EXPECT_EQ(dialogs.texts().at(0),
        sucesso
            + QStringLiteral(
                "\r\rAtenção: 1 célula(s) não puderam ser preenchidas (fórmulas do modelo) e ficaram como estavam."));
    // The formula stays without a saved result: the spreadsheet program computes it on opening.
    EXPECT_EQ(dados(), QStringList { "1||10" });
    EXPECT_EQ(platform::sheet::TemplateWorkbook(modelo).value(2, 2).kind(), CellValue::Kind::Empty);
}

// Column letters count in base 26 with A as 1, in either case: AA is 26 + 1 = 27, az is 26 + 26 =
// 52, and XFD is 24 × 676 + 6 × 26 + 4 = 16384, the last column of an .xlsx sheet. The function is
// static, so no installation is needed.
TEST(Delib248, ColumnNumbers)
{
    const QList<std::pair<const char *, int>> nomes { { "A", 1 }, { "Z", 26 }, { "AA", 27 }, { "az", 52 },
        { "XFD", 16384 } };
    for (const auto &[nome, numero] : nomes)
        EXPECT_EQ(TDmDelib248::RetornaNumeroColuna(QString::fromLatin1(nome)), numero) << nome;
    // The empty name and ABCD fail on length. A1 has an accepted length and fails on its digit, so
    // it gets the other message.
    const QList<std::pair<const char *, const char *>> invalidos {
        { "", "O nome da coluna deve ter entre 1 e 3 caracteres." },
        { "ABCD", "O nome da coluna deve ter entre 1 e 3 caracteres." },
        { "A1", "Nome de coluna inválido. Use apenas letras de A a Z." },
    };
    for (const auto &[nome, mensagem] : invalidos) {
        try {
            TDmDelib248::RetornaNumeroColuna(QString::fromLatin1(nome));
            // Reached when the call did not throw. Without it an accepted invalid name would pass
            // unnoticed.
            ADD_FAILURE() << nome;
        } catch (const std::exception &erro) {
            // Compares the message's characters; a plain EXPECT_EQ on two C strings would compare
            // their addresses.
            EXPECT_STREQ(erro.what(), mensagem);
        }
    }
}

// Nothing is reported as done when the file cannot be filled or saved; the template stays as it was.
TEST_F(Delib248Teste, AFailedFillingOrSaveIsReportedWithoutSuccess)
{
    // Common frame of the failure messages; each case puts its own cause in place of %1.
    const QString erro = QStringLiteral("Erro ao preencher a Planilha, contate o suporte do Sistema!\r\rErro: \"%1\".");
    carrega(QStringLiteral("INSERT INTO CONPLA_KAVO (PK_CONPLA_KAVO, DB, BALCO) VALUES (1, 1, '228800101');"
                           "INSERT INTO CONDIA_KAVO (PK_CONDIA_KAVO, DB, BALCO, UG, FONTE_STN, CREDI, DEBIT) VALUES "
                           "(1, 1, '228800101', 1, '2.700', 10, 0);"
                           "COMMIT;"));
    // Taken before the first attempt, to compare the file byte for byte afterwards.
    const QByteArray original = bytes(modelo);

    QFile::setPermissions(modelo, QFileDevice::ReadOwner);
    modulo->PlanilhaIncisoIV();
    // Write permission is given back because the last part of this test fills and saves the same
    // template.
    QFile::setPermissions(modelo, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(dialogs.texts(),
        QStringList {
            erro.arg(QStringLiteral("A planilha %1 é somente leitura e não pode ser gravada.").arg(modelo)) });
    EXPECT_EQ(bytes(modelo), original);

    // texts() keeps the earlier messages, so the list is emptied before the next case.
    dialogs.clear();
    // Plain text under an .xlsx name: the extension alone must not be enough for the file to be
    // taken as a workbook.
    const QString texto = instalacao.filePath(QStringLiteral("texto.xlsx"));
    QFile arquivo(texto);
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write("Fonte;Tipo;Saldo\r\n");
    // Closing writes the buffered text to disk before the module reads the file.
    arquivo.close();
    modulo->CaminhoPlanilha = texto;
    modulo->PlanilhaIncisoIV();
    EXPECT_EQ(
        dialogs.texts(), QStringList { erro.arg(QStringLiteral("O arquivo %1 não é uma planilha .xlsx.").arg(texto)) });
    EXPECT_EQ(bytes(texto), QByteArray("Fonte;Tipo;Saldo\r\n"));

    // The file was saved but the desktop cannot open it: success, then the failure.
    dialogs.clear();
    modulo->CaminhoPlanilha = modelo;
    // This replacement answers false and notes nothing in abertas, unlike the one from SetUp.
    modulo->abrePlanilha = [](const QString &) { return false; };
    modulo->PlanilhaIncisoIV();
    EXPECT_EQ(dialogs.texts(),
        (QStringList { sucesso,
            QStringLiteral("A planilha foi gravada em: %1\r\rNão foi possível abri-la no programa de planilhas.")
                .arg(modelo) }));
    // The two failed fillings above still had the noting function in place, so an empty list shows
    // that neither tried to open its file.
    EXPECT_EQ(abertas, QStringList());
}

// An old binary workbook: converted once into an .xlsx beside it, which is filled; without the converter, a message
// naming the package and nothing written.
TEST_F(Delib248Teste, AnOldBinaryWorkbookIsConvertedOnceOrTheMissingConverterNamed)
{
    carrega(QStringLiteral("INSERT INTO CONPLA_KAVO (PK_CONPLA_KAVO, DB, BALCO) VALUES (1, 1, '228800101');"
                           "INSERT INTO CONDIA_KAVO (PK_CONDIA_KAVO, DB, BALCO, UG, FONTE_STN, CREDI, DEBIT) VALUES "
                           "(1, 1, '228800101', 1, '2.700', 10, 0);"
                           "COMMIT;"));
    const QString antiga = instalacao.filePath(QStringLiteral("Inciso IV.xls"));
    const QString nova = instalacao.filePath(QStringLiteral("Inciso IV.xlsx"));
    // A real .xls workbook from the test data, copied so that the original is not touched.
    ASSERT_TRUE(QFile::copy(testsupport::fixturesDir() + QStringLiteral("/court-tables/tabelas-ate-2023.xls"), antiga));
    // Looked up before PATH is changed below, since findExecutable searches the folders listed
    // there.
    const bool instalado = !QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty();
    {
        const QByteArray caminho = qgetenv("PATH");
        // Points PATH at a folder inside the installation where no soffice has been put, so the
        // converter is not found even on a machine that has it. The variable belongs to the whole
        // process and has to be restored right after the call.
        qputenv("PATH", instalacao.filePath(QStringLiteral("vazia")).toLocal8Bit());
        modulo->CaminhoPlanilha = antiga;
        modulo->PlanilhaIncisoIV();
        qputenv("PATH", caminho);
    }
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages().at(0).type, platform::ui::MessageType::Warning);
    EXPECT_TRUE(dialogs.texts().at(0).contains(QStringLiteral("libreoffice-calc-nogui")));
    EXPECT_FALSE(QFile::exists(nova));
    // The path still names the old workbook, so the second call below starts again from the .xls.
    EXPECT_EQ(modulo->CaminhoPlanilha, antiga);

    // The checks above need no converter and have already run. Only the conversion itself is
    // skipped on a machine without LibreOffice.
    if (!instalado)
        GTEST_SKIP() << "LibreOffice is not installed";
    dialogs.clear();
    modulo->PlanilhaIncisoIV();
    EXPECT_EQ(dialogs.texts(),
        QStringList { sucesso + QStringLiteral("\r\rA planilha no formato antigo .xls foi convertida e preenchida em: ")
            + nova });
    // From here on the module points at the new .xlsx, so another filling would start from that
    // file and not convert again.
    EXPECT_EQ(modulo->CaminhoPlanilha, nova);
    EXPECT_EQ(abertas, QStringList { nova });
    platform::sheet::TemplateWorkbook preenchida(nova);
    // Account 228800101 gives kind 1, source 2700 and 10 - 0 = 10, the texts stored as texts and
    // the balance as a number, as in a workbook that was .xlsx from the start.
    EXPECT_EQ(preenchida.value(2, 1), CellValue::text(QStringLiteral("1")));
    EXPECT_EQ(preenchida.value(2, 2), CellValue::text(QStringLiteral("2700")));
    EXPECT_EQ(preenchida.value(2, 3), CellValue::number(QStringLiteral("10")));
}
