/*
 * Loads a small multi-year plan into the test database, runs the 2024 generator on it and compares
 * the program and indicator files with literal XML. SetUp adds the plan's rows to the base
 * fixture's data and marks both files; the test then calls gera with a period and reads the
 * results back with arquivo. The indicator text of the first run serves as the expectation for the
 * second, so the two runs must stay in this order.
 */
#include "geradorteste.h"

#include "gerador2024.h"

// The plan of law 1 (2026 to 2029) with program 0001, two actions and one goal changed in its second year; program
// 0002 of law 2, whose plan ended in 2025. Database 2 has the look-alike law (ending 2026), program, action, goal
// and goal change, each first and each changing the files if it were read.
class RemessaPPA2024 : public Gerador2024<GeradorTeste>
{
protected:
    void SetUp() override
    {
        // Must run first: the script below updates CADCLI, and an UPDATE that finds no row changes
        // nothing and raises no error.
        GeradorTeste::SetUp();
        // PPA_PROGRAMA gets program 2 before program 1 while the file expects 0001 first, so an
        // order taken from insertion there would show. ASCII_CHAR(13) and ASCII_CHAR(10) put a
        // line break inside the objective.
        carrega(QStringLiteral(R"(
/* Database 2's client record, read first, is of another exercise. */
UPDATE CADCLI SET MEXER = '2027' WHERE DB = 2;
INSERT INTO TABPROGRAMA (PK_TABPROGRAMA, DB, PROGRAMA, NOME, OBJETIVO) VALUES (9, 2, '0001', 'OUTRA BASE', 'Outro');
INSERT INTO TABPROGRAMA (PK_TABPROGRAMA, DB, PROGRAMA, NOME, OBJETIVO) VALUES (1, 1, '0001', 'GESTÃO', 'Gerir a' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'cidade');
INSERT INTO TABPROGRAMA (PK_TABPROGRAMA, DB, PROGRAMA, NOME, OBJETIVO) VALUES (2, 1, '0002', 'SAÚDE', NULL);
INSERT INTO PPA_CADASTRO (PK_PPA_CADASTRO, DB, CODLEI, ANOFIM) VALUES (9, 2, 1, 2026);
INSERT INTO PPA_CADASTRO (PK_PPA_CADASTRO, DB, CODLEI, ANOFIM) VALUES (1, 1, 1, 2029);
INSERT INTO PPA_CADASTRO (PK_PPA_CADASTRO, DB, CODLEI, ANOFIM) VALUES (2, 1, 2, 2025);
INSERT INTO PPA_PROGRAMA (PK_PPA_PROGRAMA, DB, CODPROG, PROGRAMA, CODLEI) VALUES (9, 2, 1, '0001', 1);
INSERT INTO PPA_PROGRAMA (PK_PPA_PROGRAMA, DB, CODPROG, PROGRAMA, CODLEI) VALUES (2, 1, 2, '0002', 2);
INSERT INTO PPA_PROGRAMA (PK_PPA_PROGRAMA, DB, CODPROG, PROGRAMA, CODLEI) VALUES (1, 1, 1, '0001', 1);
INSERT INTO PPA_ACOES (PK_PPA_ACOES, DB, CODPROG, ANO1, ANO2, ANO3, ANO4) VALUES (9, 2, 1, 999, 999, 999, 999);
INSERT INTO PPA_ACOES (PK_PPA_ACOES, DB, CODPROG, ANO1, ANO2, ANO3, ANO4) VALUES (1, 1, 1, 100, 200, 300, 400);
INSERT INTO PPA_ACOES (PK_PPA_ACOES, DB, CODPROG, ANO1, ANO2, ANO3, ANO4) VALUES (2, 1, 1, 50.25, NULL, NULL, NULL);
INSERT INTO PPA_ACOES (PK_PPA_ACOES, DB, CODPROG, ANO1, ANO2, ANO3, ANO4) VALUES (3, 1, 2, 10, 10, 10, 10);
INSERT INTO PPA_METAS (PK_PPA_METAS, DB, CODMETA, CODPROG, DESCRICAO, ANO1, ANO2, ANO3, ANO4) VALUES (9, 2, 1, 1, 'META DA OUTRA BASE', 9, 9, 9, 9);
INSERT INTO PPA_METAS (PK_PPA_METAS, DB, CODMETA, CODPROG, DESCRICAO, ANO1, ANO2, ANO3, ANO4) VALUES (1, 1, 1, 1, 'Escolas reformadas', 10, 20, 30, NULL);
INSERT INTO PPA_METAALT (PK_PPA_METAALT, DB, CODMETA, ANO1, ANO2, ANO3, ANO4) VALUES (9, 2, 1, 999, 999, 999, 999);
INSERT INTO PPA_METAALT (PK_PPA_METAALT, DB, CODMETA, ANO1, ANO2, ANO3, ANO4) VALUES (1, 1, 1, NULL, 5, NULL, NULL);
COMMIT;
)"));
        view.marcados = { QStringLiteral("REMESSAPPAPROGRAMA.XML"), QStringLiteral("REMESSAPPAPROGRAMAINDICADOR.XML") };
    }
};

// The exercise 2026 is the first year of law 1 and outside law 2; another month of another managing unit writes
// the same plan.
TEST_F(RemessaPPA2024, TheWholePlanEveryMonth)
{
    gera(QStringLiteral("03"));

    // Valor adds up the year's column over the program's actions: 2026 is the first year of a plan
    // ending in 2029, so 100 + 50.25 = 150.25. Program 0002 is still listed, with 0.00 and an
    // empty objective for its NULL. The line break in the objective is dropped without a space,
    // hence "acidade".
    EXPECT_EQ(arquivo(QStringLiteral("RemessaPPAPrograma.xml")),
        linhas({
            "<RemessaPPAPrograma>",
            "\t<PPAProgramas>",
            "\t\t<PPAPrograma>",
            "\t\t\t<Identificador>1</Identificador>",
            "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
            "\t\t\t<Codigo>0001</Codigo>",
            "\t\t\t<Descricao>GESTÃO</Descricao>",
            "\t\t\t<Ano>2026</Ano>",
            "\t\t\t<Valor>150.25</Valor>",
            "\t\t\t<Objetivo>Gerir acidade</Objetivo>",
            "\t\t</PPAPrograma>",
            "\t\t<PPAPrograma>",
            "\t\t\t<Identificador>2</Identificador>",
            "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
            "\t\t\t<Codigo>0002</Codigo>",
            "\t\t\t<Descricao>SAÚDE</Descricao>",
            "\t\t\t<Ano>2026</Ano>",
            "\t\t\t<Valor>0.00</Valor>",
            "\t\t\t<Objetivo></Objetivo>",
            "\t\t</PPAPrograma>",
            "\t</PPAProgramas>",
            "</RemessaPPAPrograma>",
        }));

    // The markers are numbered by argument, not by position: %2, the year, stands after %3 and %4.
    // Each arg call fills the lowest number left, so the chain must keep the order id, year, then
    // the two values.
    const auto indicador = [](int id, int ano, const char *modificado, const char *final) {
        return QStringLiteral("\t\t<PPAProgramaIndicador>\r\n"
                              "\t\t\t<Identificador>%1</Identificador>\r\n"
                              "\t\t\t<Nome>Escolas reformadas</Nome>\r\n"
                              "\t\t\t<ValorModificado>%3</ValorModificado>\r\n"
                              "\t\t\t<ValorFinal>%4</ValorFinal>\r\n"
                              "\t\t\t<CodigoPPAPrograma>0001</CodigoPPAPrograma>\r\n"
                              "\t\t\t<Ano>%2</Ano>\r\n"
                              "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>\r\n"
                              "\t\t</PPAProgramaIndicador>\r\n")
            .arg(id)
            .arg(ano)
            .arg(QString::fromUtf8(modificado), QString::fromUtf8(final));
    };
    const QString indicadores = arquivo(QStringLiteral("RemessaPPAProgramaIndicador.xml"));
    // One goal gives four records, one a year, counted back from the plan's end. ValorFinal is
    // goal plus change: 2027 has 20 + 5 = 25.00, and 2029, NULL in both rows, gives 0.00.
    EXPECT_EQ(indicadores,
        linhas({ "<RemessaPPAProgramaIndicador>", "\t<Indicadores>" }) + indicador(1, 2026, "0.00", "10.00")
            + indicador(2, 2027, "5.00", "25.00") + indicador(3, 2028, "0.00", "30.00")
            + indicador(4, 2029, "0.00", "0.00") + linhas({ "\t</Indicadores>", "</RemessaPPAProgramaIndicador>" }));

    gera(QStringLiteral("07"), QStringLiteral("1002"));
    // The angle brackets limit the replacement to elements whose whole content is 1001. It works
    // on a copy because replace changes the string in place.
    EXPECT_EQ(arquivo(QStringLiteral("RemessaPPAProgramaIndicador.xml")),
        QString(indicadores).replace(QStringLiteral(">1001<"), QStringLiteral(">1002<")));
}
