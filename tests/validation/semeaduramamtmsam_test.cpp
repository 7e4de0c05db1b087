#include "semeadura.h"

using namespace validation;

namespace {

class SemeaduraCentroNorte : public SeedingTest
{
protected:
    std::unique_ptr<TVerificacoesCadastro> semeia(const char *uf, const QString &ano)
    {
        auto objeto = base.objeto(QLatin1String(uf), ano);
        objeto->ATUALIZA_FONTES();
        return objeto;
    }
    std::unique_ptr<TVerificacoesCadastro> semeia(const char *uf, int ano) { return semeia(uf, QString::number(ano)); }
    QString texto(const char *tabela, const char *coluna, const char *chave, const QString &codigo, int db = 1) const
    {
        // The test's own rows come before the look-alike rows of number 2.
        return valor(QStringLiteral("SELECT %1 FROM %2 WHERE DB = %3 AND %4 = '%5' ORDER BY PK_%2")
                         .arg(QLatin1String(coluna), QLatin1String(tabela))
                         .arg(db)
                         .arg(QLatin1String(chave), codigo));
    }
    QString grupo(const QString &codigo, int db = 1) const
    {
        return texto("FONGRUPO", "FONGRUPODESC", "FONGRUPO", codigo, db);
    }
    QString codigo(const QString &codigo) const { return texto("FONCODIGO", "FONCODIGODESC", "FONCODIGO", codigo); }
    QString detalhe(qint64 codigo) const { return texto("FONRO", "DESCRICAO", "FONRO", QString::number(codigo)); }
    QString vinculo(const QString &grupo) const { return texto("VINGRUPO", "VINGRUPONOME", "VINGRUPO", grupo); }
    // Rows of the four fund-source tables and the application groups of database number 1.
    QList<int> contagens() const
    {
        QList<int> todas;
        for (const char *tabela : { "FONINDUSO", "FONGRUPO", "FONCODIGO", "FONRO", "VINGRUPO" })
            todas << linhas(tabela);
        return todas;
    }
};

using Contagens = QList<int>;

} // namespace

// Each exercise's first run on an empty database: the rows of database number 1 in FONINDUSO, FONGRUPO, FONCODIGO,
// FONRO and VINGRUPO.
TEST_F(SemeaduraCentroNorte, ListsByStateAndExercise)
{
    const struct
    {
        const char *uf;
        int ano;
        Contagens linhas;
    } casos[] = {
        { "MA", 2017, { 0, 0, 0, 0, 0 } },
        { "MA", 2019, { 0, 5, 29, 24, 0 } },
        { "MA", 2020, { 0, 2, 30, 67, 0 } },
        { "MA", 2021, { 0, 2, 30, 120, 0 } },
        { "MA", 2022, { 3, 79, 0, 0, 0 } },
        { "MA", 2023, { 3, 86, 0, 0, 0 } },
        { "MA", 2024, { 3, 88, 0, 0, 0 } },
        { "MA", 2025, { 3, 97, 0, 0, 0 } },
        { "MA", 2026, { 3, 98, 0, 0, 0 } },
        { "MT", 2019, { 8, 2, 42, 43, 0 } },
        { "MT", 2020, { 8, 2, 46, 49, 0 } },
        { "MT", 2021, { 0, 0, 0, 0, 0 } },
        { "MT", 2022, { 0, 0, 0, 0, 0 } },
        { "MT", 2023, { 9, 3, 86, 30, 0 } },
        { "MT", 2024, { 9, 3, 88, 34, 0 } },
        { "MT", 2025, { 9, 3, 94, 37, 0 } },
        { "MS", 2018, { 0, 0, 0, 0, 0 } },
        { "MS", 2019, { 0, 2, 56, 0, 46 } },
        { "MS", 2020, { 0, 2, 56 + 5, 0, 46 + 21 } },
        { "MS", 2021, { 0, 2, 56 + 2, 0, 65 } },
        { "MS", 2022, { 0, 2, 56 + 5, 0, 65 } },
        { "MS", 2023, { 2, 86, 17, 0, 0 } },
        { "MS", 2024, { 2, 88, 16, 0, 0 } },
        { "MS", 2025, { 2, 95, 44, 0, 0 } },
        { "MS", 2026, { 2, 98, 57, 0, 0 } },
        { "AM", 2024, { 0, 0, 0, 0, 0 } },
        { "AM", 2025, { 3, 96, 49, 1, 0 } },
    };
    for (const auto &caso : casos) {
        base.load(QStringLiteral("DELETE FROM FONINDUSO WHERE DB = 1;\nDELETE FROM FONGRUPO WHERE DB = 1;\nDELETE FROM "
                                 "FONCODIGO WHERE DB = 1;\nDELETE FROM FONRO WHERE DB = 1;\nDELETE FROM VINGRUPO WHERE "
                                 "DB = 1;\nDELETE FROM VINCODIGO WHERE DB = 1;\n"));
        dialogs.clear();
        auto objeto = semeia(caso.uf, caso.ano);
        EXPECT_EQ(contagens(), caso.linhas) << caso.uf << ' ' << caso.ano;
        EXPECT_TRUE(objeto->Erros().isEmpty()) << caso.uf << ' ' << caso.ano << ' ' << objeto->Erros().toStdString();
        EXPECT_TRUE(dialogs.messages().isEmpty()) << caso.uf << ' ' << caso.ano;
    }
}

TEST_F(SemeaduraCentroNorte, Maranhao2018CleansRenumbersAndKeepsToItsDatabase)
{
    // Database 2's look-alike rows come first: its group "01" is unused, its detail row would give another group.
    base.load(QStringLiteral(
        "INSERT INTO FONGRUPO (PK_FONGRUPO, DB, FONGRUPO, FONGRUPODESC) VALUES (1, 2, '01', 'OUTRA BASE');\n"
        "INSERT INTO FONGRUPO (PK_FONGRUPO, DB, FONGRUPO, FONGRUPODESC) VALUES (2, 1, '01', 'USADO');\n"
        "INSERT INTO FONGRUPO (PK_FONGRUPO, DB, FONGRUPO, FONGRUPODESC) VALUES (3, 1, '07', 'SEM USO');\n"
        "INSERT INTO DESORC (PK_DESORC, DB, FONGRUPO) VALUES (1, 1, '01');\n"
        "INSERT INTO DESCON_DETALHE (PK_DESCON_DETALHE, DB, CONTA, FONGRUPO) VALUES (1, 2, '111', '9');\n"
        "INSERT INTO DESCON_DETALHE (PK_DESCON_DETALHE, DB, CONTA, FONGRUPO) VALUES (2, 1, '111', '01');\n"
        "INSERT INTO DESCON (PK_DESCON, DB, CONTA, FONGRUPO) VALUES (1, 1, '111', '3');\n"
        "INSERT INTO DESCON (PK_DESCON, DB, CONTA, FONGRUPO) VALUES (2, 1, '222', '01');\n"));
    auto objeto = semeia("MA", 2018);
    EXPECT_TRUE(objeto->Erros().isEmpty()) << objeto->Erros().toStdString();
    // The account takes its own database's detail group; the bank account without detail rows keeps its group.
    EXPECT_EQ(valor(QStringLiteral("SELECT FONGRUPO FROM DESCON WHERE PK_DESCON = 1")), QStringLiteral("01"));
    EXPECT_EQ(valor(QStringLiteral("SELECT FONGRUPO FROM DESCON WHERE PK_DESCON = 2")), QStringLiteral("01"));
    // The unused group went, the used one became "1" and was described; database 2's row is untouched.
    EXPECT_EQ(grupo(QStringLiteral("07")), QString());
    EXPECT_EQ(valor(QStringLiteral("SELECT FONGRUPO || FONTIPO || FONGRUPODESC FROM FONGRUPO WHERE PK_FONGRUPO = 2")),
        QStringLiteral("11Recursos do tesouro exercício corrente"));
    EXPECT_EQ(valor(QStringLiteral("SELECT FONGRUPO || FONGRUPODESC FROM FONGRUPO WHERE PK_FONGRUPO = 1")),
        QStringLiteral("01OUTRA BASE"));
    EXPECT_EQ(contagens(), Contagens({ 0, 5, 25, 27, 0 }));
    EXPECT_EQ(valor(QStringLiteral("SELECT TIPO || VINCULADO FROM FONCODIGO WHERE DB = 1 AND FONCODIGO = '90'")),
        QStringLiteral("SS"));
    EXPECT_EQ(valor(QStringLiteral("SELECT TIPO || VINCULADO FROM FONCODIGO WHERE DB = 1 AND FONCODIGO = '40'")),
        QStringLiteral("PN"));

    // Code 90 now exists: nothing runs again.
    base.load(QStringLiteral("UPDATE FONGRUPO SET FONGRUPODESC = 'ALTERADA' WHERE PK_FONGRUPO = 2 AND DB = 1;\nINSERT "
                             "INTO FONGRUPO (PK_FONGRUPO, DB, FONGRUPO) VALUES (4, 1, '08');\n"));
    semeia("MA", 2018);
    EXPECT_EQ(grupo(QStringLiteral("1")), QStringLiteral("ALTERADA"));
    EXPECT_EQ(linhas("FONGRUPO"), 6);
}

TEST_F(SemeaduraCentroNorte, Maranhao2018RenumberingRefusedKeepsTheCode)
{
    base.load(QStringLiteral("CREATE UNIQUE INDEX UQ_FONGRUPO_TESTE ON FONGRUPO (DB, FONGRUPO);\n"
                             "INSERT INTO FONGRUPO (PK_FONGRUPO, DB, FONGRUPO, FONTIPO) VALUES (1, 1, '01', '2');\n"
                             "INSERT INTO FONGRUPO (PK_FONGRUPO, DB, FONGRUPO, FONTIPO) VALUES (2, 1, '1', '2');\n"
                             "INSERT INTO DESORC (PK_DESORC, DB, FONGRUPO) VALUES (1, 1, '01');\n"
                             "INSERT INTO DESORC (PK_DESORC, DB, FONGRUPO) VALUES (2, 1, '1');\n"));
    auto objeto = semeia("MA", 2018);
    EXPECT_EQ(valor(QStringLiteral("SELECT FONGRUPO FROM FONGRUPO WHERE PK_FONGRUPO = 1")), QStringLiteral("01"));
    EXPECT_EQ(linhas("FONGRUPO"), 6);
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(SemeaduraCentroNorte, MaranhaoGuardsAndTexts)
{
    // 2019: a code 35 described otherwise does not stop the lists; the other database's look-alike row, first, is
    // left as it is.
    base.load(QStringLiteral(
        "INSERT INTO FONCODIGO (PK_FONCODIGO, DB, FONCODIGO, FONCODIGODESC) VALUES (1, 2, '35', 'OUTRA BASE');\n"
        "INSERT INTO FONCODIGO (PK_FONCODIGO, DB, FONCODIGO, FONCODIGODESC) VALUES (2, 1, '35', 'OUTRA');\n"));
    semeia("MA", 2019);
    EXPECT_EQ(codigo(QStringLiteral("35")), QStringLiteral("Cessão Onerosa do Bônus de Assinatura do Pré-Sal"));
    EXPECT_EQ(texto("FONCODIGO", "FONCODIGODESC", "FONCODIGO", QStringLiteral("35"), 2), QStringLiteral("OUTRA BASE"));
    EXPECT_EQ(detalhe(54), QStringLiteral("Transferências de Convênios da União"));

    // 2020 needs both the detail 135000000 with its text and the code 35: with them, nothing is written.
    semeia("MA", 2020);
    EXPECT_EQ(detalhe(200000000), QStringLiteral("RECURSOS DE OUTRAS FONTES - EXERCÍCIO CORRENTE"));
    base.load(QStringLiteral("UPDATE FONCODIGO SET FONCODIGODESC = 'ALTERADA' WHERE FONCODIGO = '00' AND DB = 1;\n"));
    semeia("MA", 2020);
    EXPECT_EQ(codigo(QStringLiteral("00")), QStringLiteral("ALTERADA"));

    // 2021: the twins' texts; a second call finds 1118 and writes nothing.
    semeia("MA", 2021);
    EXPECT_EQ(detalhe(1001), QStringLiteral("Recursos Ordinários - Recursos do Exercício Corrente"));
    EXPECT_EQ(detalhe(2001), QStringLiteral("Recursos Ordinários - Recursos de Exercícios Anteriores"));
    EXPECT_EQ(detalhe(2118), QStringLiteral("Transferências do FUNDEB 70% – Complementação da União - VAAT"));
    EXPECT_EQ(detalhe(2123), QStringLiteral("(PNATE) - Recursos de Exercícios Anteriores"));
    EXPECT_EQ(detalhe(2991), QString());
    base.load(QStringLiteral("UPDATE FONRO SET DESCRICAO = 'ALTERADA' WHERE FONRO = 1001 AND DB = 1;\n"));
    semeia("MA", 2021);
    EXPECT_EQ(detalhe(1001), QStringLiteral("ALTERADA"));

    // 2022: the wording of 2022; a 717 whose text says "Financeira" stops the lists.
    semeia("MA", 2022);
    EXPECT_EQ(grupo(QStringLiteral("898")), QStringLiteral("Recursos não classificados – a classificar"));
    EXPECT_EQ(grupo(QStringLiteral("632")),
        QStringLiteral("Transferências do Estado referentes a Convênios e Instrumentos Congêneres vinculados à Saúde"));
    EXPECT_EQ(grupo(QStringLiteral("702")),
        QStringLiteral("Outras Transferências de Convênios ou Instrumentos Congêneres dos Municípios"));
    EXPECT_EQ(valor(QStringLiteral("SELECT DESCRICAO FROM FONINDUSO WHERE DB = 1 AND FONINDUSO = '9'")),
        QStringLiteral("Recursos Recursos condicionado"));
    base.load(QStringLiteral("UPDATE FONGRUPO SET FONGRUPODESC = 'ALTERADA' WHERE FONGRUPO = '898' AND DB = 1;\n"));
    semeia("MA", 2022);
    EXPECT_EQ(grupo(QStringLiteral("898")), QStringLiteral("ALTERADA"));
    // 2023 rewrites it in the wording of 2023; 2024 stops at its 721.
    semeia("MA", 2023);
    EXPECT_EQ(grupo(QStringLiteral("898")), QStringLiteral("Recursos a Classificar"));
    semeia("MA", 2024);
    base.load(QStringLiteral("DELETE FROM FONGRUPO WHERE FONGRUPO = '720' AND DB = 1;\n"));
    semeia("MA", 2024);
    EXPECT_EQ(grupo(QStringLiteral("720")), QString());
}

TEST_F(SemeaduraCentroNorte, MatoGrossoUpTo2018)
{
    // 2015: the older codes, without the later indicators; group "1" renumbered to "001" and a new "1" beside it.
    // Database 2's unused group is neither removed nor renumbered.
    base.load(QStringLiteral("INSERT INTO FONGRUPO (PK_FONGRUPO, DB, FONGRUPO) VALUES (1, 1, '1');\n"
                             "INSERT INTO FONGRUPO (PK_FONGRUPO, DB, FONGRUPO) VALUES (2, 2, '5');\n"
                             "INSERT INTO DESORC (PK_DESORC, DB, FONGRUPO) VALUES (1, 1, '1');\n"));
    auto objeto = semeia("MT", 2015);
    EXPECT_EQ(valor(QStringLiteral("SELECT FONGRUPO FROM FONGRUPO WHERE PK_FONGRUPO = 2")), QStringLiteral("5"));
    EXPECT_TRUE(objeto->Erros().isEmpty()) << objeto->Erros().toStdString();
    EXPECT_EQ(contagens(), Contagens({ 6, 4, 29, 43, 0 }));
    EXPECT_EQ(valor(QStringLiteral("SELECT FONGRUPO || FONTIPO FROM FONGRUPO WHERE PK_FONGRUPO = 1")),
        QStringLiteral("0011"));
    EXPECT_EQ(grupo(QStringLiteral("3")), QStringLiteral("Recursos do Tesouro - Exercícios Anteriores"));
    EXPECT_EQ(codigo(QStringLiteral("94")), QStringLiteral("Remuneração de Depósitos Bancários"));
    EXPECT_EQ(codigo(QStringLiteral("50")), QString());
    EXPECT_EQ(detalhe(0), QStringLiteral("Sem Detalhamento da Destinação de Recursos"));

    // Any detail row stops the branch.
    base.load(QStringLiteral("DELETE FROM FONINDUSO WHERE DB = 1;\n"));
    semeia("MT", 2016);
    EXPECT_EQ(linhas("FONINDUSO"), 0);
}

TEST_F(SemeaduraCentroNorte, MatoGrosso2016WritesTheLaterCodes)
{
    semeia("MT", 2016);
    EXPECT_EQ(contagens(), Contagens({ 8, 3, 33, 43, 0 }));
    EXPECT_EQ(codigo(QStringLiteral("50")), QStringLiteral("Recursos do Regime Próprio de Previdência (RPPS)"));
    EXPECT_EQ(codigo(QStringLiteral("94")), QString());
}

TEST_F(SemeaduraCentroNorte, MatoGrossoGuardsFrom2019)
{
    semeia("MT", 2019);
    EXPECT_EQ(detalhe(21000), QStringLiteral("Atenção Especializada"));
    base.load(
        QStringLiteral("UPDATE FONCODIGO SET FONCODIGODESC = 'ALTERADA' WHERE FONCODIGO = '00' AND DB = 1;\nUPDATE "
                       "FONRO SET DESCRICAO = 'atenção especializada' WHERE FONRO = 21000 AND DB = 1;\n"));
    semeia("MT", 2019);
    EXPECT_EQ(codigo(QStringLiteral("00")), QStringLiteral("ALTERADA"));
    // 2020 stops at code 37 as 2019 describes it.
    semeia("MT", 2020);
    EXPECT_EQ(codigo(QStringLiteral("00")), QStringLiteral("ALTERADA"));
    base.load(QStringLiteral("UPDATE FONCODIGO SET FONCODIGODESC = 'OUTRA' WHERE FONCODIGO = '37' AND DB = 1;\n"));
    semeia("MT", 2020);
    EXPECT_EQ(codigo(QStringLiteral("00")), QStringLiteral("Recursos Ordinários"));
    EXPECT_EQ(detalhe(70000),
        QStringLiteral("Transferências da União decorrentes de emedas parlamentares individuais (§ 9., art.166 CF)"));

    // 2023: the lists stop only when both 502 and 501 carry their texts.
    semeia("MT", 2023);
    base.load(QStringLiteral("UPDATE FONINDUSO SET DESCRICAO = 'ALTERADA' WHERE FONINDUSO = '1' AND DB = 1;\n"));
    semeia("MT", 2023);
    EXPECT_EQ(valor(QStringLiteral("SELECT DESCRICAO FROM FONINDUSO WHERE DB = 1 AND FONINDUSO = '1'")),
        QStringLiteral("ALTERADA"));
    base.load(QStringLiteral("DELETE FROM FONCODIGO WHERE FONCODIGO = '501' AND DB = 1;\n"));
    semeia("MT", 2023);
    EXPECT_EQ(valor(QStringLiteral("SELECT DESCRICAO FROM FONINDUSO WHERE DB = 1 AND FONINDUSO = '1'")),
        QStringLiteral("Recursos Livres (Não Vinculados)"));
    // From 2024 the marker 546 is never a detail code: every call writes.
    semeia("MT", 2025);
    base.load(QStringLiteral("UPDATE FONRO SET DESCRICAO = 'ALTERADA' WHERE FONRO = 3140000 AND DB = 1;\n"));
    semeia("MT", 2025);
    EXPECT_EQ(detalhe(3140000),
        QStringLiteral("Identificação das Transferências da União decorrentes de emedas parlamentares de relator"));
}

TEST_F(SemeaduraCentroNorte, MatoGrossoDoSulUpTo2022)
{
    semeia("MS", 2020);
    EXPECT_EQ(codigo(QStringLiteral("88")), QStringLiteral("Outras Transferências de recursos do Estado"));
    EXPECT_EQ(vinculo(QStringLiteral("002")),
        QStringLiteral(
            "Programa de Apoio aos Sistemas de Ensino para Atendimento à Educação de Jovens e Adultos -PEJA"));
    EXPECT_EQ(valor(QStringLiteral(
                  "SELECT VINCODIGONOME FROM VINCODIGO WHERE DB = 1 AND VINGRUPO = '339' AND VINCODIGO = '000'")),
        QStringLiteral(" Recursos para aplicação em ações emergenciais destinadas ao setor cultural (Lei nº "
                       "14.017/2020)"));
    EXPECT_EQ(valor(QStringLiteral("SELECT VINCULADO FROM FONCODIGO WHERE DB = 1 AND FONCODIGO = '18'")),
        QStringLiteral("S"));

    // Two of the three codes present: the six codes are written again.
    base.load(QStringLiteral("DELETE FROM FONCODIGO WHERE FONCODIGO = '68' AND DB = 1;\nUPDATE FONCODIGO SET "
                             "FONCODIGODESC = 'ALTERADA' WHERE FONCODIGO = '07' AND DB = 1;\n"));
    semeia("MS", 2020);
    EXPECT_EQ(codigo(QStringLiteral("07")), QStringLiteral("Precatórios do Fundef"));

    // 2021: code 18 with the exact text stops its list (the test is case-sensitive).
    base.load(QStringLiteral(
        "UPDATE FONCODIGO SET FONCODIGODESC = 'TRANSFERÊNCIAS DO FUNDEB - IMPOSTOS 70%' WHERE FONCODIGO = '18' AND DB "
        "= 1;\nUPDATE FONCODIGO SET FONCODIGODESC = 'ALTERADA' WHERE FONCODIGO = '53' AND DB = 1;\n"));
    semeia("MS", 2021);
    EXPECT_EQ(
        codigo(QStringLiteral("53")), QStringLiteral("Transferências do FUNDEB 30% – Complementação da União - VAAT"));
    EXPECT_EQ(vinculo(QStringLiteral("036")), QStringLiteral("Remuneração de Depósit Banc - FUNDEB 70%"));
    base.load(QStringLiteral("UPDATE FONCODIGO SET FONCODIGODESC = 'ALTERADA' WHERE FONCODIGO = '53' AND DB = 1;\n"));
    semeia("MS", 2021);
    EXPECT_EQ(codigo(QStringLiteral("53")), QStringLiteral("ALTERADA"));
}

TEST_F(SemeaduraCentroNorte, MatoGrossoDoSulFrom2023)
{
    // 2023 with group 605 present: the groups are skipped, the codes still written.
    base.load(QStringLiteral("INSERT INTO FONGRUPO (PK_FONGRUPO, DB, FONGRUPO) VALUES (1, 1, '605');\n"));
    semeia("MS", 2023);
    EXPECT_EQ(contagens(), Contagens({ 0, 1, 17, 0, 0 }));
    EXPECT_EQ(codigo(QStringLiteral("7350")).isEmpty(), false);

    // From 2024 code 7350 is not written: an existing row stays as it was.
    base.load(QStringLiteral("UPDATE FONCODIGO SET FONCODIGODESC = 'ALTERADA' WHERE FONCODIGO = '7350' AND DB = 1;\n"));
    semeia("MS", 2024);
    EXPECT_EQ(linhas("FONGRUPO"), 88);
    EXPECT_EQ(codigo(QStringLiteral("7350")), QStringLiteral("ALTERADA"));

    // 2026: the later texts of the groups and codes written twice; code 1071 then stops the codes, only for its
    // own database number.
    semeia("MS", 2026);
    EXPECT_EQ(grupo(QStringLiteral("762")),
        QStringLiteral("Recursos de Alienação de Ativos - Cessão de Direitos Creditórios"));
    EXPECT_EQ(codigo(QStringLiteral("3130")),
        QStringLiteral("Identificação das Transferências da União decorrentes de emendas parlamentares de comissão"));
    base.load(QStringLiteral("UPDATE FONCODIGO SET FONCODIGODESC = 'ALTERADA' WHERE FONCODIGO = '1001' AND DB = 1;\n"));
    semeia("MS", 2026);
    EXPECT_EQ(codigo(QStringLiteral("1001")), QStringLiteral("ALTERADA"));
}

TEST_F(SemeaduraCentroNorte, AmazonasKeepsToItsDatabaseNumber)
{
    // Database 2's markers come first: they neither satisfy the guards nor are updated.
    base.load(QStringLiteral(
        "INSERT INTO FONGRUPO (PK_FONGRUPO, DB, FONGRUPO, FONGRUPODESC) VALUES (1, 2, '762', 'OUTRA BASE');\n"
        "INSERT INTO FONCODIGO (PK_FONCODIGO, DB, FONCODIGO, FONCODIGODESC) VALUES (1, 2, '2301', 'OUTRA BASE');\n"));
    semeia("AM", 2025);
    EXPECT_EQ(contagens(), Contagens({ 3, 96, 49, 1, 0 }));
    EXPECT_EQ(grupo(QStringLiteral("762"), 2), QStringLiteral("OUTRA BASE"));
    EXPECT_EQ(codigo(QStringLiteral("0000")), QStringLiteral("Não se aplica"));

    // Group 762 present, code 2301 missing: only the codes and the detail are written.
    base.load(QStringLiteral("DELETE FROM FONCODIGO WHERE FONCODIGO = '2301' AND DB = 1;\nUPDATE FONGRUPO SET "
                             "FONGRUPODESC = 'ALTERADA' WHERE FONGRUPO = '500' AND DB = 1;\nUPDATE FONCODIGO SET "
                             "FONCODIGODESC = 'ALTERADA' WHERE FONCODIGO = '1001' AND DB = 1;\n"));
    semeia("AM", 2025);
    EXPECT_EQ(grupo(QStringLiteral("500")), QStringLiteral("ALTERADA"));
    EXPECT_EQ(codigo(QStringLiteral("1001")),
        QStringLiteral("Identificação das despesas com manutenção e desenvolvimento do ensino"));
    EXPECT_EQ(contagens(), Contagens({ 3, 96, 49, 1, 0 }));
}

TEST_F(SemeaduraCentroNorte, SectionFailuresAreReportedWithTheirMessages)
{
    // Codes that are not numbers make a guard's numeric comparison or the renumbering raise inside the section.
    const struct
    {
        const char *uf;
        const char *ano;
        const char *dados;
        const char *inicio;
    } casos[] = {
        { "MT", "2015",
            "INSERT INTO FONGRUPO (PK_FONGRUPO, DB, FONGRUPO) VALUES (1, 1, 'A');\n"
            "INSERT INTO DESORC (PK_DESORC, DB, FONGRUPO) VALUES (1, 1, 'A');\n",
            "Ocorreram problemas na atualização das tabelas de FONTE E DESTINAÇÃO DE RECURSOS conforme a tabela do "
            "APLIC.\rErro: 'A' não é um valor inteiro válido" },
        { "MS", "2019", "",
            "Ocorreram problemas na atualização das tabelas de FONTE/DESTINAÇÃO DE RECURSOS de acordo com a tabela "
            "disponibilizada pelo SICOM.\rErro: " },
        { "MA", "2020",
            "INSERT INTO FONCODIGO (PK_FONCODIGO, DB, FONCODIGO) VALUES (1, 1, 'A1');\n"
            "INSERT INTO FONRO (PK_FONRO, DB, FONRO, DESCRICAO) VALUES (1, 1, 135000000, "
            "'Cessão Onerosa do Bônus de Assinatura do Pré-Sal');\n",
            "Ocorreram problemas na atualização da tabela de FONTE DE RECURSO de acordo com a tabela do KAVO-MA em "
            "conformidade com PORTARIA Nº 1107, DE 05 DE SETEMBRO DE 2018!\r\rERRO:" },
        { "AM", "20X1", "", "Atualizando Fontes \rErro: " },
    };
    for (const auto &caso : casos) {
        dialogs.clear();
        base.load(QString::fromUtf8(caso.dados));
        auto objeto = semeia(caso.uf, QLatin1String(caso.ano));
        EXPECT_TRUE(objeto->Erros().startsWith(QString::fromUtf8(caso.inicio))) << objeto->Erros().toStdString();
        ASSERT_EQ(dialogs.messages().size(), 1) << caso.uf;
        EXPECT_EQ(dialogs.messages().front().type, platform::ui::MessageType::Error);
    }
    // Mato Grosso's indicators, written before the renumbering failed, stay.
    EXPECT_EQ(linhas("FONINDUSO"), 6);
}

TEST_F(SemeaduraCentroNorte, NewRowsTakeAProvisionalKeyNoStoredRowHolds)
{
    // Nine in ten provisional keys are taken (by another database's rows): every new group keeps a provisional key
    // of its own, so a group that the 2026 list writes twice ends with its later text.
    platform::db::Connection conexao(base.database.params());
    conexao.execute(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1001; BEGIN WHILE (I <= 10000) DO BEGIN "
                                   "INSERT INTO FONGRUPO (PK_FONGRUPO, DB, FONGRUPO) VALUES (-:I, 2, 'X'); "
                                   "I = I + 1; END END"));
    conexao.close(platform::db::Connection::PendingWork::Commit);
    semeia("MS", 2026);
    EXPECT_EQ(linhas("FONGRUPO"), 98);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM FONGRUPO WHERE DB = 1 AND PK_FONGRUPO < 0")), 98);
    EXPECT_EQ(grupo(QStringLiteral("762")),
        QStringLiteral("Recursos de Alienação de Ativos - Cessão de Direitos Creditórios"));
}
