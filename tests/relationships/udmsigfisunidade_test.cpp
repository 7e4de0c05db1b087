/*
 * Checks how TDmSigfisUnidade relates the budget units of TABUNIDADE to codes, and how it finds
 * restos-a-pagar commitments whose former unit does not exist. IniciaFormUnidade collects the
 * units in use and opens them in cdsUnidade, where edits wait until GravaDados writes them
 * together. BitVerificacaoClick needs no earlier call: it either fills the report RelErro or
 * returns a message that nothing was found. The session works on database 2, and the rows of
 * database 1 are there to show up in a result if a statement forgets the database number.
 */
#include "relacionamentoteste.h"

#include "platform/report/document.h"
#include "relationships/udmsigfisunidade.h"

using relationships::TDmSigfisUnidade;

namespace {

// Gives each test the same two databases and the steps a user would take on the list: read it,
// edit a row, and look at what reached the table.
class UnidadeTest : public RelacionamentoTeste
{
protected:
    // Database 2: unit 01010001 has a budget allocation, 01020001 is the former unit of a restos-a-pagar
    // commitment, 01030001 is used by nobody; commitment 77 names the unit 09990001, which does not exist (its
    // reinforcement another one); 01050001 is the unit of allocation 30 and the former unit of its commitment 78,
    // whose entity 3 database 2 does not have; the restos 79 and 80 name no former unit (null, empty).
    // Database 1 comes first, each row a look-alike that a statement meets without one of its number's clauses:
    // the unit 01010001 with the same key, the units 01030001 and 09990001, entity 3, allocation 1 of 01030001,
    // allocation 20 (restos, of entity 3) and 30 (restos, of entity 1), and its own commitments 76 (former unit
    // 01030001) and 77 (a unit that database 1 does not have).
    static QString linhas()
    {
        // CODLO joins PODER, ORGAO and UNIDADE, the last padded to four digits: 01, 02 and 01 give
        // 01020001. EXTRA is 'S' on the restos allocations and 'N' on the budget ones. Keys run on
        // across both databases, with those of database 1 lower, so a list ordered by key shows
        // database 1 first; the expected values of gravados() rely on this.
        return QStringLiteral(
            "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME) VALUES (1, 1, 3, 'OUTRA 3');\n"
            "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME) VALUES (2, 1, 1, 'OUTRA');\n"
            "INSERT INTO TABUNIDADE (PK_TABUNIDADE, DB, PODER, ORGAO, UNIDADE, CODLO, NOME) VALUES"
            " (1, 1, '01', '01', '01', '01010001', 'OUTRA BASE');\n"
            "INSERT INTO TABUNIDADE (PK_TABUNIDADE, DB, PODER, ORGAO, UNIDADE, CODLO, NOME) VALUES"
            " (2, 1, '09', '99', '01', '09990001', 'OUTRA BASE');\n"
            "INSERT INTO TABUNIDADE (PK_TABUNIDADE, DB, PODER, ORGAO, UNIDADE, CODLO, NOME) VALUES"
            " (3, 1, '01', '03', '01', '01030001', 'OUTRA BASE');\n"
            "INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, CODLO, EXTRA, BALCO) VALUES"
            " (1, 1, 20, 3, '01010001', 'S', '32110');\n"
            "INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, CODLO, EXTRA, BALCO) VALUES"
            " (2, 1, 30, 1, '01010001', 'S', '32110');\n"
            "INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, CODLO, EXTRA) VALUES (3, 1, 1, 1, '01030001', 'N');\n"
            "INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, DATAE, VADEM, CODLO_ANT) VALUES"
            " (1, 1, 76, '76', 20, '2025-05-01', 100, '01030001');\n"
            "INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, DATAE, VADEM, CODLO_ANT) VALUES"
            " (2, 1, 77, '77', 20, '2025-06-01', 50, '09970001');\n"
            "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME) VALUES (3, 2, 1, 'PREFEITURA');\n"
            "INSERT INTO TABUNIDADE (PK_TABUNIDADE, DB, PODER, ORGAO, UNIDADE, CODLO, NOME) VALUES"
            " (4, 2, '01', '01', '01', '01010001', 'GABINETE');\n"
            "INSERT INTO TABUNIDADE (PK_TABUNIDADE, DB, PODER, ORGAO, UNIDADE, CODLO, NOME) VALUES"
            " (5, 2, '01', '02', '01', '01020001', 'SAUDE');\n"
            "INSERT INTO TABUNIDADE (PK_TABUNIDADE, DB, PODER, ORGAO, UNIDADE, CODLO, NOME) VALUES"
            " (6, 2, '01', '03', '01', '01030001', 'OBRAS');\n"
            "INSERT INTO TABUNIDADE (PK_TABUNIDADE, DB, PODER, ORGAO, UNIDADE, CODLO, NOME) VALUES"
            " (7, 2, '01', '05', '01', '01050001', 'CULTURA');\n"
            "INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, CODLO, EXTRA, BALCO) VALUES"
            " (4, 2, 10, 1, '01010001', 'N', '3221');\n"
            "INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, CODLO, EXTRA, BALCO) VALUES"
            " (5, 2, 20, 1, '01010001', 'S', '32110');\n"
            "INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, CODLO, EXTRA) VALUES (6, 2, 30, 3, '01050001', 'N');\n"
            "INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, DATAE, VADEM, CODLO_ANT) VALUES"
            " (3, 2, 76, '76', 20, '2025-05-01', 100, '01020001');\n"
            "INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, DATAE, VADEM, CODLO_ANT) VALUES"
            " (4, 2, 77, '77', 20, '2025-06-01', 50, '09990001');\n"
            "INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, DATAE, VADEM, CODLO_ANT) VALUES"
            " (5, 2, 77, '77', 20, '2025-08-01', 20, '09980001');\n"
            "INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, DATAE, VADEM, CODLO_ANT) VALUES"
            " (6, 2, 78, '78', 30, '2025-07-01', 30, '01050001');\n"
            "INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, DATAE, VADEM, CODLO_ANT) VALUES"
            " (7, 2, 79, '79', 20, '2025-09-01', 40, NULL);\n"
            "INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, DATAE, VADEM, CODLO_ANT) VALUES"
            " (8, 2, 80, '80', 20, '2025-10-01', 60, '');\n");
    }

    void SetUp() override { inicia(linhas()); }

    QStringList unidades(TDmSigfisUnidade &modulo)
    {
        QStringList result;
        // The walk leaves the cursor past the last row. This does not disturb relaciona, which
        // places the cursor itself.
        for (modulo.cdsUnidade.first(); !modulo.cdsUnidade.eof(); modulo.cdsUnidade.next())
            result << modulo.cdsUnidade.fieldByName(QStringLiteral("CODLO")).asString();
        return result;
    }

    // Edits one row as the form would. Rows count from 1 in list order, so after IniciaFormUnidade
    // 1 is 01010001 and 2 is 01020001. The value can be set only between edit() and post(), and
    // post() keeps it in the dataset: the table changes only with GravaDados.
    void relaciona(TDmSigfisUnidade &modulo, int linha, const QString &codigo)
    {
        modulo.cdsUnidade.setRecNo(linha);
        modulo.cdsUnidade.edit();
        modulo.cdsUnidade.fieldByName(QStringLiteral("CODAUDESP")).setAsString(codigo);
        modulo.cdsUnidade.post();
    }

    // Reads both databases, so a write to the wrong number would show. COALESCE is needed because
    // joining a null in SQL makes the whole text null; a unit without a code reads 2:01030001:
    // instead.
    QStringList gravados() const
    {
        return valores(QStringLiteral(
            "SELECT DB || ':' || CODLO || ':' || COALESCE(CODAUDESP, '') FROM TABUNIDADE ORDER BY PK_TABUNIDADE"));
    }
};

} // namespace

TEST_F(UnidadeTest, ListsTheUnitsInUseAndSavesTheirCodes)
{
    TDmSigfisUnidade modulo(*core::dm());
    modulo.IniciaFormUnidade();
    // 01010001 is in use through its allocations and 01020001 only as the former unit of
    // commitment 76. 01030001 is used in database 1 alone, and 01050001 is left out because its
    // allocation belongs to entity 3, which database 2 lacks.
    EXPECT_EQ(unidades(modulo), (QStringList { QStringLiteral("01010001"), QStringLiteral("01020001") }));
    // The codes are quoted and separated by commas, the form an SQL IN list takes.
    EXPECT_EQ(modulo.FListaUnidades, QStringLiteral("'01010001','01020001'"));

    relaciona(modulo, 1, QStringLiteral("0101"));
    relaciona(modulo, 2, QStringLiteral("0201"));
    QString mensagem;
    modulo.GravaDados(mensagem);
    EXPECT_EQ(mensagem, QStringLiteral("Alteração Salva Com Sucesso!"));
    // The first entry has the same CODLO as the unit that received 0101, but belongs to database 1
    // and must stay empty.
    EXPECT_EQ(gravados(),
        (QStringList { QStringLiteral("1:01010001:"), QStringLiteral("1:09990001:"), QStringLiteral("1:01030001:"),
            QStringLiteral("2:01010001:0101"), QStringLiteral("2:01020001:0201"), QStringLiteral("2:01030001:"),
            QStringLiteral("2:01050001:") }));
    // Success is told through the message alone. The refused saves in the tests below do the
    // opposite: the message stays empty and a dialog opens.
    EXPECT_TRUE(installation.dialogs.texts().isEmpty());
}

TEST_F(UnidadeTest, ARefusedRowIsReportedAndNothingIsSaved)
{
    // Only the code 9999 is refused, so the first row's 0101 would be stored if rows were saved
    // one by one.
    recusaAtualizacao(QStringLiteral("TABUNIDADE"), QStringLiteral("NEW.CODAUDESP = '9999'"));
    TDmSigfisUnidade modulo(*core::dm());
    modulo.IniciaFormUnidade();
    relaciona(modulo, 1, QStringLiteral("0101"));
    relaciona(modulo, 2, QStringLiteral("9999"));
    QString mensagem;
    modulo.GravaDados(mensagem);
    EXPECT_TRUE(mensagem.isEmpty());
    ASSERT_EQ(installation.dialogs.texts().size(), 1);
    EXPECT_TRUE(installation.dialogs.texts().front().contains(QStringLiteral("linha recusada")));
    EXPECT_EQ(gravados(),
        (QStringList { QStringLiteral("1:01010001:"), QStringLiteral("1:09990001:"), QStringLiteral("1:01030001:"),
            QStringLiteral("2:01010001:"), QStringLiteral("2:01020001:"), QStringLiteral("2:01030001:"),
            QStringLiteral("2:01050001:") }));
    // The edits outlive the failed save, so they can be corrected and saved again without
    // retyping.
    EXPECT_TRUE(modulo.cdsUnidade.updatesPending());
}

TEST_F(UnidadeTest, ARowAnotherUserChangedMeanwhileIsRefusedAndNothingIsSaved)
{
    TDmSigfisUnidade modulo(*core::dm());
    modulo.IniciaFormUnidade();
    // Runs after the list was loaded: the module still holds an empty code for 01020001 while the
    // table already has 7777. Made before IniciaFormUnidade, the change would simply be read and
    // cause no conflict.
    installation.ownerConnection()->execute(
        QStringLiteral("UPDATE TABUNIDADE SET CODAUDESP = '7777' WHERE DB = 2 AND CODLO = '01020001'"));
    relaciona(modulo, 1, QStringLiteral("0101"));
    relaciona(modulo, 2, QStringLiteral("0201"));
    QString mensagem;
    modulo.GravaDados(mensagem);
    EXPECT_TRUE(mensagem.isEmpty());
    ASSERT_EQ(installation.dialogs.texts().size(), 1);
    EXPECT_TRUE(installation.dialogs.texts().front().contains(QStringLiteral("Registro alterado por outro usuário")));
    // 7777 remains, and 01010001 has no code although nobody else touched it: one conflicting row
    // holds back the whole save.
    EXPECT_EQ(gravados(),
        (QStringList { QStringLiteral("1:01010001:"), QStringLiteral("1:09990001:"), QStringLiteral("1:01030001:"),
            QStringLiteral("2:01010001:"), QStringLiteral("2:01020001:7777"), QStringLiteral("2:01030001:"),
            QStringLiteral("2:01050001:") }));
}

// A commitment without a former unit has none of the exercise either: listed with an empty field.
TEST_F(UnidadeTest, TheCheckListsRestosWhoseUnitIsGoneOrMissing)
{
    TDmSigfisUnidade modulo(*core::dm());
    QString mensagem;
    modulo.BitVerificacaoClick(mensagem);
    // An empty message means that problems were found and are in the report.
    EXPECT_TRUE(mensagem.isEmpty());
    const platform::report::Document documento = modulo.RelErro.render();
    // Must stop the test on failure, since pages[0] is read below.
    ASSERT_EQ(documento.pageCount(), 1);
    // The texts are compared in order, and the page number comes before the records in that order.
    QStringList esperado { QStringLiteral("CLIENTE 2"), QStringLiteral("RUA 2"), QStringLiteral("12.345.678/0001-95"),
        QStringLiteral("Exercício: 2026"), QStringLiteral("RELAÇÃO DE PROBLEMAS ENCONTRADOS"),
        QStringLiteral("Página 1 de 1") };
    // Commitment 77 names 09990001, which only database 1 has. Its reinforcement with 09980001
    // adds no record of its own. Commitments 76 and 78 are absent because 01020001 and 01050001
    // exist in database 2, even though the second is not in the list of units in use.
    for (const QStringList &empenho : { QStringList { QStringLiteral("77"), QStringLiteral("09990001") },
             QStringList { QStringLiteral("79") }, QStringList { QStringLiteral("80") } }) {
        // mid(1) is the unit for 77 and an empty list for 79 and 80. Adding an empty list adds no
        // text, so for those two "CAMPO:" is followed directly by "Erro:".
        esperado << QStringLiteral("Tipo:") << QStringLiteral("EMPENHO") << QStringLiteral("ID:") << empenho.front()
                 << QStringLiteral("CAMPO:") << empenho.mid(1) << QStringLiteral("Erro:")
                 << QStringLiteral("CÓDIGO DA UNIDADE ORÇAMENTÁRIA INEXISTENTE NO EXERCÍCIO ATUAL")
                 << QStringLiteral("Solução:")
                 << QStringLiteral("ALTERE O EMPENHO DE RESTOS A PAGAR INFORMANDO UMA UNIDADE EXISTENTE");
    }
    EXPECT_EQ(documento.pages[0].texts(), esperado);
}

// A database with one unit but no allocation and no commitment: the unit exists, yet nothing uses
// it.
class UnidadeVaziaTest : public RelacionamentoTeste
{
protected:
    void SetUp() override
    {
        inicia(QStringLiteral("INSERT INTO TABUNIDADE (PK_TABUNIDADE, DB, PODER, ORGAO, UNIDADE, CODLO, NOME) VALUES"
                              " (2, 2, '01', '01', '01', '01010001', 'GABINETE');\n"));
    }
};

TEST_F(UnidadeVaziaTest, WithoutUseTheWarningAndNothingToCheck)
{
    TDmSigfisUnidade modulo(*core::dm());
    modulo.IniciaFormUnidade();
    EXPECT_EQ(installation.dialogs.texts(),
        QStringList { QStringLiteral("Nenhuma Unidade Orçamentária foi Encontrada Nessa Base de Dados!") });
    // With no unit in use the dataset is not opened, so the GravaDados call below meets a closed
    // one. It must neither fail nor report a success.
    EXPECT_FALSE(modulo.cdsUnidade.active());
    QString mensagem;
    modulo.GravaDados(mensagem);
    EXPECT_TRUE(mensagem.isEmpty());
    modulo.BitVerificacaoClick(mensagem);
    // With no commitment to check, the result comes as a message, the opposite of the check that
    // fills the report.
    EXPECT_EQ(mensagem, QStringLiteral("Nenhuma Inconsistência Referente as Unidades Orçamentárias Encontrada!"));
}
