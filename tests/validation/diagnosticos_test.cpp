/*
 * Runs the registration checks on Firebird databases seeded per test, and compares the returned
 * lines and the rows the checks wrote with what the seed should give. A test builds an Exercicios,
 * loads SQL into base (and into anterior where the previous exercise matters), asks for an object
 * and calls one of the two list methods. Seeding has to be finished before that call, because the
 * checks also correct rows. Session objects use database number 1; rows of number 2 with the same
 * keys are usually inserted first, so a query lacking its number clause would meet them first and
 * alter the result.
 */
#include "firebirdserver.h"
#include "fixture.h"
#include "frozencommit.h"
#include "ownserver.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace validation;

namespace {

// The exercise's database at a path that names its year, beside the previous exercise's when asked for.
struct Exercicios
{
    // Links base under the year's directory and, if asked, anterior under the year before: 2024
    // gives ARQ2024/MIRU2024.FDB next to ARQ2023/MIRU2023.FDB. Objects receive only the first
    // path, so passing false is how a test takes the previous exercise away.
    explicit Exercicios(bool comAnterior = true, int ano = 2024)
        : m_ano(ano)
    {
        liga(base.database.path(), ano);
        if (comAnterior)
            liga(anterior.path(), ano - 1);
    }

    // A link and not a copy, so rows loaded into base after construction are visible to the
    // object, and what the object writes is visible to base.consulta. The directory has to exist
    // before the link is made in it.
    void liga(const QString &path, int ano)
    {
        const QString pasta = pastas.path() + QStringLiteral("/ARQ%1").arg(ano);
        QDir().mkpath(pasta);
        QFile::link(path, pasta + QStringLiteral("/MIRU%1.FDB").arg(ano));
    }

    // `servidor`: the address of a server to open the exercise's database through.
    std::unique_ptr<TVerificacoesCadastro> objeto(
        const QString &empresa = QStringLiteral("1"), int db = 1, const QString &servidor = QString())
    {
        // The object is built on a reference to this QObject, so the owner is kept in the fixture
        // and the returned object must not outlive the Exercicios. The vector holds pointers, so a
        // later call that makes it grow does not move earlier owners.
        owners.push_back(std::make_unique<QObject>());
        // With a server the database is named as address:path, the Firebird form for a remote
        // database; with an empty address the bare path is passed.
        return std::make_unique<TVerificacoesCadastro>(*owners.back(), empresa,
            (servidor.isEmpty() ? QString() : servidor + u':') + caminho(), QString(), false, db);
    }

    // A single arg call fills both places marked %1, so 2024 gives ARQ2024/MIRU2024.FDB. It must
    // build the same name as liga, or objects would look for a file that was not linked.
    QString caminho() const { return pastas.path() + QStringLiteral("/ARQ%1/MIRU%1.FDB").arg(m_ano); }

    // Declared first and therefore destroyed last: the owners and both databases go before the
    // directory holding the links is removed.
    QTemporaryDir pastas;
    ValidationDatabase base;
    // Exists even when comAnterior is false, but then no link leads to it and rows loaded here
    // stay out of an object's reach.
    testsupport::TestDatabase anterior;
    std::vector<std::unique_ptr<QObject>> owners;
    // Keeps caminho on the year that the constructor linked.
    int m_ano;
};

// Starting state for tests that are not about the correction of carried-over commitments: the
// marker already holds C, the value that a successful correction leaves. Without a WHERE it
// applies to the CADCLI rows of both numbers present at that moment. It ends in a semicolon and a
// newline so that further statements can be appended.
const QString semCorrecao
    = QStringLiteral("UPDATE CADCLI SET EST = 'RJ', MEXER = '2024', CORR_EXTRA = 'C', PCASP = 'N';\n");

} // namespace

TEST(Inconsistencias, NothingToReportGivesAnEmptyList)
{
    Exercicios bases;
    bases.base.load(semCorrecao);
    // Baseline for the tests below: checks that find nothing add neither a heading nor a blank
    // line, so whatever appears in the other lists comes from the seeded rows.
    EXPECT_EQ(bases.objeto()->VERIFICACOES_COM_ERRO(), QStringList());
}

TEST(Inconsistencias, NegativeBalancesAndCommitmentsThatDoNotAddUp)
{
    Exercicios bases;
    // Number 2's commitments cover two different slips: 41 sits on allocation 5, which number 1
    // lacks, while 43 sits on allocation 7, which number 1 also has. The second would be listed by
    // a join that filters the allocation by number but not the commitment.
    bases.base.load(semCorrecao
        + QStringLiteral(
            // The other database's allocation comes first and would be listed without the number's clause.
            "INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, SATUA) VALUES (1, 2, 5, 1, 'N', -9);\n"
            "INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, SATUA) VALUES (2, 1, 7, 1, 'N', -1234.5);\n"
            "INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, SATUA) VALUES (3, 1, 8, 1, 'N', -0.5);\n"
            // So does its commitment whose liquidations exceed it, which the year-end blocks would list.
            "INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, TPEM, DATAE, VADEM, VAPAG) "
            "VALUES (9, 2, 9, '41', 5, 'OR', '2024-03-01', 100, 0);\n"
            "INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, FK_DESPES, PKEMP, NUMSUB, DATAE, VADEM) "
            "VALUES (19, 2, 9, 9, 1, '2024-03-02', 500);\n"
            // And one of the number of a session's allocation.
            "INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, TPEM, DATAE, VADEM, VAPAG) "
            "VALUES (11, 2, 11, '43', 7, 'OR', '2024-03-01', 100, 0);\n"
            "INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, FK_DESPES, PKEMP, NUMSUB, DATAE, VADEM) "
            "VALUES (21, 2, 11, 11, 1, '2024-03-02', 500);\n"
            "INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, TPEM, DATAE, VADEM, VAPAG) "
            "VALUES (10, 1, 10, '42', 7, 'OR', '2024-03-01', 100, 0);\n"
            "INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, FK_DESPES, PKEMP, NUMSUB, DATAE, VADEM) "
            "VALUES (20, 1, 10, 10, 1, '2024-03-02', 1150.25);\n"));
    const QStringList lista = bases.objeto()->VERIFICACOES_COM_ERRO();
    const QString urgente = QStringLiteral("  ********************    URGENTE ***************************");
    // An assertion that stops the test, since the indexes below would read past the end of a
    // shorter list.
    ASSERT_GE(lista.size(), 9);
    EXPECT_EQ(lista[0], urgente);
    // The banner at 0 and again at 6 encloses lines that are not compared here; the negative
    // balances start right after it.
    EXPECT_EQ(lista[6], urgente);
    // Balances print with a dot for thousands, a comma for decimals and three decimal places, so
    // -1234.5 becomes -1.234,500.
    EXPECT_EQ(lista[7], QStringLiteral("Ficha n.º 7 --- Entidade: 1 --SALDO DE DOTAÇÃO -1.234,500"));
    // The format requires no digit before the comma: -0.5 prints as -,500, not as -0,500.
    EXPECT_EQ(lista[8], QStringLiteral("Ficha n.º 8 --- Entidade: 1 --SALDO DE DOTAÇÃO -,500"));
    // Commitment 42 is worth 100 with nothing paid and 1150.25 liquidated. To pay is 100 - 0 =
    // 100, processed is 1150.25 - 0, and the unprocessed remainder is 100 - 1150.25 = -1050.25;
    // being negative, it puts the commitment in the first block. As 1150.25 also exceeds 100, the
    // same commitment appears again in the second block, with its number padded to six digits.
    EXPECT_EQ(lista.mid(9),
        QStringList({ QStringLiteral(
                          "Inconsistência encontrada com o valor a pagar dos seguintes empenhos! Tire a situação do "
                          "empenho e verifique a possível solução!"),
            QStringLiteral("EMPENHO:42 A PAGAR:100,00 A PAGAR PROCESSADO:1.150,25 A PAGAR NÃO PROCESSADO: -1.050,25"),
            QStringLiteral("Inconsistência encontrada com o valor Liquidado maior que o empenhado dos seguintes "
                           "empenhos! Tire a situação do empenho e verifique a possível solução!"),
            QStringLiteral("ENTIDADE:1->   EMPENHO:000042/OR\r     EMPENHADO:100,00\r     LIQUIDADO:1.150,25\r\r"),
            QString(), QString(), QString() }));
}

TEST(Inconsistencias, DatesExtraCommitmentsPaymentOrdersAndVariationsOfTheSessionsNumber)
{
    Exercicios bases;
    // The session's rows pair a case to report with one to leave out. Order 7 has a SUBORD row of
    // number 1 and passes; order 9 has one only under number 2 and is reported. Allocation 8 has
    // variation 1 in RECDIS and 2 in RECORC and is reported; allocation 7 has 1 in both and would
    // differ only against number 2's RECORC row.
    bases.base.load(QStringLiteral(
        "UPDATE CADCLI SET EST = 'RJ', MEXER = '2024', CORR_EXTRA = 'C', PCASP = 'S';\n"
        // Each row of the other database number comes first, with the numbers of the session's rows; each would
        // be listed, or make a row of the session's be listed, without the number's clause.
        "INSERT INTO RECEIT (PK_RECEIT, DB, NLANC, FICHA, DTLAN) VALUES (1, 2, 5, 1, '2023-12-31');\n"
        "INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA) VALUES (1, 2, 3, 1, 'N');\n"
        "INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, TPEM, FICHA, DATAE, VADEM) "
        "VALUES (1, 2, 1, '51', 'EX', 3, '2023-12-30', 20);\n"
        "INSERT INTO ORDPAG (PK_ORDPAG, DB, ORDPG, ORDPGSEQ, EMPRESA, COMP) VALUES (1, 2, 7, 7, 1, 'S');\n"
        "INSERT INTO RECTAB (PK_RECTAB, DB, CODRE, NOMRE) VALUES (1, 2, '1.1.1', 'OUTRA BASE');\n"
        "INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, CODRE, EMPRESA, CONTR_VARIACAO) VALUES (1, 2, 9, '1.1.1', 1, '1');\n"
        "INSERT INTO RECORC (PK_RECORC, DB, FICHA, CODRE, EMPRESA, CONTR_VARIACAO) VALUES (1, 2, 9, '1.1.1', 1, '2');\n"
        "INSERT INTO RECORC (PK_RECORC, DB, FICHA, CODRE, EMPRESA, CONTR_VARIACAO) VALUES (2, 2, 7, '1.1.1', 1, '2');\n"
        "INSERT INTO RECEIT (PK_RECEIT, DB, NLANC, FICHA, DTLAN) VALUES (2, 1, 6, 1, '2025-01-02');\n"
        // Revenues and commitments of the exercise's first and last days are within it.
        "INSERT INTO RECEIT (PK_RECEIT, DB, NLANC, FICHA, DTLAN) VALUES (3, 1, 7, 1, '2024-01-01');\n"
        "INSERT INTO RECEIT (PK_RECEIT, DB, NLANC, FICHA, DTLAN) VALUES (4, 1, 8, 1, '2024-12-31');\n"
        "INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, TPEM, FICHA, DATAE, VADEM) "
        "VALUES (3, 1, 3, '52', 'OR', 3, '2024-01-01', 5);\n"
        "INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, TPEM, FICHA, DATAE, VADEM) "
        "VALUES (4, 1, 4, '53', 'OR', 3, '2024-12-31', 6);\n"
        "INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA) VALUES (2, 1, 3, 1, 'N');\n"
        "INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, TPEM, FICHA, DATAE, VADEM) "
        "VALUES (2, 1, 2, '50', 'EX', 3, '2025-01-03', 10);\n"
        "INSERT INTO ORDPAG (PK_ORDPAG, DB, ORDPG, ORDPGSEQ, EMPRESA, COMP) VALUES (2, 1, 7, 8, 1, 'S');\n"
        "INSERT INTO SUBORD (PK_SUBORD, DB, ORDPG) VALUES (1, 1, 7);\n"
        // A paid order whose commitments only the other database number's order of the same number lists.
        "INSERT INTO SUBORD (PK_SUBORD, DB, ORDPG) VALUES (2, 2, 9);\n"
        "INSERT INTO ORDPAG (PK_ORDPAG, DB, ORDPG, ORDPGSEQ, EMPRESA, COMP) VALUES (3, 1, 9, 9, 1, 'S');\n"
        "INSERT INTO RECTAB (PK_RECTAB, DB, CODRE, NOMRE) VALUES (2, 1, '1.1.1', 'IMPOSTO');\n"
        "INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, CODRE, EMPRESA, CONTR_VARIACAO) VALUES (2, 1, 8, '1.1.1', 1, '1');\n"
        "INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, CODRE, EMPRESA, CONTR_VARIACAO) VALUES (3, 1, 7, '1.1.1', 1, '1');\n"
        "INSERT INTO RECORC (PK_RECORC, DB, FICHA, CODRE, EMPRESA, CONTR_VARIACAO) VALUES (3, 1, 8, '1.1.1', 1, '2');\n"
        "INSERT INTO RECORC (PK_RECORC, DB, FICHA, CODRE, EMPRESA, CONTR_VARIACAO) VALUES (4, 1, 7, '1.1.1', 1, "
        "'1');\n"));
    // The whole list is compared, blank separators included, so the order of the blocks is fixed
    // too. Commitment 50 appears twice for two separate reasons: its date 2025-01-03 lies outside
    // the exercise, and its type EX stands on allocation 3, whose EXTRA is N. Commitments 52 and
    // 53 share that allocation but have type OR and dates on the first and last day, so neither
    // block takes them.
    EXPECT_EQ(bases.objeto()->VERIFICACOES_COM_ERRO(),
        QStringList({ QStringLiteral("Receita Numero 6 no dia 02/01/2025! Não podem haver receitas efetuadas fora do "
                                     "exercício! Altere a data ou zere a receita!"),
            QString(), QStringLiteral("ERRO:EXISTEM EMPENHOS COM DATA FORA DO EXERCÍCIO!"),
            QStringLiteral(
                "SOLUÇÃO: Altere a data dos empenhos abaixo para o data correta ou zere o valor do empenho!"),
            QStringLiteral("Empenho Numero 50-EX no valor de 10,00 !"), QString(), QString(), QString(), QString(),
            QStringLiteral("Os seguintes empenhos estão classificadas com fichas Orçamentárias e com o Tipo do "
                           "Empenho Extra-Orçamentário!!! "),
            QStringLiteral("Entre na tela de empenho e efetue a alteração ou reincorpore!!! "),
            QStringLiteral("Empenho n.º 50 - Entidade: 1"),
            QStringLiteral("As seguintes Ordens de Pagamento estão pagas e não constam os empenhos!!! "),
            QStringLiteral("Entre na Ordem de Pagamento (tecla F10) e efetue a correção!!! "),
            QStringLiteral("Ordem de Pagamento n.º 9 - Entidade: 1"),
            QStringLiteral("As seguintes Fichas de Receita estão com o Controle de Variação divergente do Orçamento "
                           "com o Contas!!! "),
            QStringLiteral("Ficha n.º 8-1.1.1 --- Entidade: 1") }));
}

TEST(Inconsistencias, ExcludedCategoriesOfSaoPauloIn2020OfTheSessionsNumber)
{
    // The fixture's year and MEXER in the seed are both 2020, and the previous exercise is left
    // out because this test needs no correction.
    Exercicios bases(false, 2020);
    // Category 3.3.90.30.00 is excluded under both numbers, but 3.3.90.39.00 only under number 2.
    // Commitment 52 uses the latter, so it would be reported if the category were looked up
    // without the number.
    bases.base.load(QStringLiteral(
        "UPDATE CADCLI SET EST = 'SP', MEXER = '2020', CORR_EXTRA = 'C', PCASP = 'N';\n"
        // The other database number's rows of the same codes and numbers come first: its excluded category
        // 3.3.90.39.00, its allocation 3 and its commitment 51 of an excluded category.
        "INSERT INTO TABCATEC (PK_TABCATEC, DB, CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, EXCLUIDO) "
        "VALUES (1, 2, '3.3.90.39.00', '3', '3', '90', '39', '00', 'S');\n"
        "INSERT INTO TABCATEC (PK_TABCATEC, DB, CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, EXCLUIDO) "
        "VALUES (2, 2, '3.3.90.30.00', '3', '3', '90', '30', '00', 'S');\n"
        "INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA) VALUES (1, 2, 3, 1, 'N');\n"
        "INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, "
        "DESDOBRO, DATAE, VADEM) VALUES (1, 2, 1, '51', 3, '3.3.90.30.00', '3', '3', '90', '30', '00', '2020-03-01', "
        "1);\n"
        "INSERT INTO TABCATEC (PK_TABCATEC, DB, CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, EXCLUIDO) "
        "VALUES (3, 1, '3.3.90.39.00', '3', '3', '90', '39', '00', 'N');\n"
        "INSERT INTO TABCATEC (PK_TABCATEC, DB, CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, EXCLUIDO) "
        "VALUES (4, 1, '3.3.90.30.00', '3', '3', '90', '30', '00', 'S');\n"
        "INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA) VALUES (2, 1, 3, 1, 'N');\n"
        "INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, "
        "DESDOBRO, DATAE, VADEM) VALUES (2, 1, 2, '50', 3, '3.3.90.30.00', '3', '3', '90', '30', '00', '2020-03-01', "
        "1);\n"
        "INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, "
        "DESDOBRO, DATAE, VADEM) VALUES (3, 1, 3, '52', 3, '3.3.90.39.00', '3', '3', '90', '39', '00', '2020-03-01', "
        "1);\n"));
    // Only commitment 50 qualifies: it belongs to number 1 and its category is excluded there.
    // Commitment 51 has the same category but belongs to number 2.
    EXPECT_EQ(bases.objeto()->VERIFICACOES_COM_ERRO(),
        QStringList({ QStringLiteral("Os Empenhos abaixo estão com Categoria Econômica inválida para o AUDESP!!! "),
            QStringLiteral("Empenho n.º 50- Ficha: 3 --- Categoria: 3.3.90.30.00") }));
}

TEST(Inconsistencias, EntityThatIsNotANumberRaises)
{
    Exercicios bases;
    bases.base.load(semCorrecao);
    // The text begins with a valid digit, so a parser that stops at the first odd character would
    // accept it as entity 1. The whole text has to be a number, and otherwise the call throws
    // instead of returning a line in the list.
    EXPECT_THROW(bases.objeto(QStringLiteral("1 OR 1=1"))->VERIFICACOES_COM_ERRO(), std::invalid_argument);
}

namespace {

// A commitment carried over from 2023 whose allocation must move from 100 to 200.
void empenhoTransportado(Exercicios &bases)
{
    // The move is found through a chain. Commitment 10 has PKEMPE 5, which is commitment 5 of the
    // previous exercise, on allocation 300 with extra account 70. Here account 7 has EXTRA_ANT 70
    // and allocation 200 has FICHA_EXTRA 7, so FICHA goes from 100 to 200. The UPDATE stands
    // before the INSERT of number 2's CADCLI row; the other way round it would wipe the X that the
    // tests look for.
    bases.base.load(QStringLiteral(
        "UPDATE CADCLI SET EST = 'RJ', MEXER = '2024', CORR_EXTRA = NULL, PCASP = 'N';\n"
        "INSERT INTO CADCLI (PK_CADCLI, DB, EST, MEXER, CORR_EXTRA) VALUES (2, 2, 'RJ', '2024', 'X');\n"
        // The other database number's commitment carried over from the same one comes first.
        "INSERT INTO DESPES (PK_DESPES, DB, PKEMP, PKEMPE, NEMPG, FICHA) VALUES (9, 2, 10, 5, '10', 100);\n"
        "INSERT INTO DESPES (PK_DESPES, DB, PKEMP, PKEMPE, NEMPG, FICHA) VALUES (10, 1, 10, 5, '10', 100);\n"
        "INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, FICHA_EXTRA) VALUES (1, 1, 200, 1, 'S', 7);\n"
        "INSERT INTO EXTRA (PK_EXTRA, DB, EMPRESA, EXTRA, EXTRA_ANT) VALUES (1, 1, 1, 7, 70);\n"
        // Carried over from commitment 6, which only the other database number had, and from commitment 7, whose
        // extra account only the other database number's account 8 continues: both stay where they are.
        "INSERT INTO DESPES (PK_DESPES, DB, PKEMP, PKEMPE, NEMPG, FICHA) VALUES (11, 1, 11, 6, '11', 100);\n"
        "INSERT INTO DESPES (PK_DESPES, DB, PKEMP, PKEMPE, NEMPG, FICHA) VALUES (12, 1, 12, 7, '12', 100);\n"
        "INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, FICHA_EXTRA) VALUES (3, 2, 250, 1, 'S', 8);\n"
        "INSERT INTO EXTRA (PK_EXTRA, DB, EMPRESA, EXTRA, EXTRA_ANT) VALUES (3, 2, 1, 8, 72);\n"
        // This database's own extra account 8 continues another account.
        "INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, FICHA_EXTRA) VALUES (4, 1, 260, 1, 'S', 8);\n"
        "INSERT INTO EXTRA (PK_EXTRA, DB, EMPRESA, EXTRA, EXTRA_ANT) VALUES (4, 1, 1, 8, 80);\n"
        // Carried over from commitment 8, whose extra account 73 only the other database number held in 2023:
        // it stays where it is, though account 9 continues an account 73.
        "INSERT INTO DESPES (PK_DESPES, DB, PKEMP, PKEMPE, NEMPG, FICHA) VALUES (13, 1, 13, 8, '13', 100);\n"
        "INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, FICHA_EXTRA) VALUES (5, 1, 270, 1, 'S', 9);\n"
        "INSERT INTO EXTRA (PK_EXTRA, DB, EMPRESA, EXTRA, EXTRA_ANT) VALUES (5, 1, 1, 9, 73);\n"));
    // The three commitments that must stay put break the chain at different tables. Number 11
    // stops at the old DESPES row, which exists only under number 2 although the rest of its chain
    // is complete there. Number 12 reaches account 72, which only a number 2 EXTRA row of 2024
    // continues. Number 13 reaches 73, whose old EXTRA row is only under number 2. Dropping the
    // number clause on one of those tables would move the matching commitment.
    bases.anterior.load(
        QStringLiteral("INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, TPEM, FICHA, VADEM, VAPAG, ANULA) "
                       "VALUES (5, 1, 5, '5', 'EX', 300, 100, 0, 0);\n"
                       "INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, BALCO, FICHA_EXTRA) "
                       "VALUES (1, 1, 300, 1, 'S', '2188', 70);\n"
                       "INSERT INTO EXTRA (PK_EXTRA, DB, EMPRESA, EXTRA) VALUES (1, 1, 1, 70);\n"
                       "INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, TPEM, FICHA, VADEM, VAPAG, ANULA) "
                       "VALUES (6, 2, 6, '6', 'EX', 300, 100, 0, 0);\n"
                       "INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, BALCO, FICHA_EXTRA) "
                       "VALUES (2, 2, 300, 1, 'S', '2188', 70);\n"
                       "INSERT INTO EXTRA (PK_EXTRA, DB, EMPRESA, EXTRA) VALUES (2, 2, 1, 70);\n"
                       "INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, TPEM, FICHA, VADEM, VAPAG, ANULA) "
                       "VALUES (7, 1, 7, '7', 'EX', 301, 100, 0, 0);\n"
                       "INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, BALCO, FICHA_EXTRA) "
                       "VALUES (3, 1, 301, 1, 'S', '2188', 72);\n"
                       "INSERT INTO EXTRA (PK_EXTRA, DB, EMPRESA, EXTRA) VALUES (3, 1, 1, 72);\n"
                       "INSERT INTO EXTRA (PK_EXTRA, DB, EMPRESA, EXTRA) VALUES (4, 2, 1, 73);\n"
                       "INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, TPEM, FICHA, VADEM, VAPAG, ANULA) "
                       "VALUES (8, 1, 8, '8', 'EX', 302, 100, 0, 0);\n"
                       "INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, BALCO, FICHA_EXTRA) "
                       "VALUES (4, 1, 302, 1, 'S', '2188', 73);\n"));
}

} // namespace

TEST(Inconsistencias, CarriedOverCommitmentsAreMovedOnceAndMarked)
{
    Exercicios bases;
    empenhoTransportado(bases);
    // A successful correction is silent: the list is empty although rows have been changed, so the
    // result has to be read from the tables.
    EXPECT_EQ(bases.objeto()->VERIFICACOES_COM_ERRO(), QStringList());
    EXPECT_EQ(
        bases.base.consulta(QStringLiteral("SELECT FICHA FROM DESPES WHERE PK_DESPES = 10")), QStringLiteral("200"));
    // The inner ORDER BY feeds LIST in key order, so a wrong value in the text can be traced to
    // its commitment: 9 belongs to number 2, and 11, 12 and 13 have the broken chains.
    EXPECT_EQ(bases.base.consulta(QStringLiteral("SELECT LIST(FICHA, ',') FROM (SELECT FICHA FROM DESPES WHERE "
                                                 "PK_DESPES IN (9, 11, 12, 13) ORDER BY PK_DESPES)")),
        QStringLiteral("100,100,100,100"));
    // The marker goes from NULL to C along with the move. This is the value that semCorrecao sets
    // beforehand to keep the correction out of other tests.
    EXPECT_EQ(bases.base.consulta(QStringLiteral("SELECT CORR_EXTRA FROM CADCLI WHERE DB = 1")), QStringLiteral("C"));
    // The other database number's marker is left alone.
    EXPECT_EQ(bases.base.consulta(QStringLiteral("SELECT CORR_EXTRA FROM CADCLI WHERE DB = 2")), QStringLiteral("X"));
}

TEST(Inconsistencias, AFailedCorrectionIsUndoneAndReported)
{
    Exercicios bases;
    empenhoTransportado(bases);
    // The trigger refuses just the update that sets FICHA to 200, so the failure arises in the
    // server in the middle of the correction. SET TERM switches the terminator to ^ because the
    // trigger's body contains semicolons of its own.
    bases.base.load(QStringLiteral("CREATE EXCEPTION E_RECUSADO 'recusado';\n"
                                   "SET TERM ^ ;\n"
                                   "CREATE TRIGGER DESPES_RECUSA FOR DESPES BEFORE UPDATE AS BEGIN "
                                   "IF (NEW.FICHA = 200) THEN EXCEPTION E_RECUSADO; END^\n"
                                   "SET TERM ; ^\n"));
    // The database error does not leave the method as an exception; the caller gets one line in
    // the list.
    EXPECT_EQ(bases.objeto()->VERIFICACOES_COM_ERRO(),
        QStringList({ QStringLiteral("*** ERRO ao efetuar a conferência dos empenhos extras ***") }));
    EXPECT_EQ(
        bases.base.consulta(QStringLiteral("SELECT FICHA FROM DESPES WHERE PK_DESPES = 10")), QStringLiteral("100"));
    // The marker has to be undone with the row. If it stayed at C, the correction would count as
    // done while commitment 10 was still on allocation 100. COALESCE makes the NULL visible as
    // text.
    EXPECT_EQ(bases.base.consulta(QStringLiteral("SELECT COALESCE(CORR_EXTRA, 'nulo') FROM CADCLI WHERE DB = 1")),
        QStringLiteral("nulo"));
}

// The correction's commit loses its answer, each outcome forced in its own case: the check tells what the server
// holds once it answers (stored: nothing to report; not stored: the failure, and the marker lets the next run try
// again), or, while it stays away, that the correction may have been stored.
TEST(Inconsistencias, ACorrectionWhoseCommitTheServerDidNotConfirmIsToldAsTheServerHoldsIt)
{
    const testsupport::OwnServer servidor;
    // Losing an answer on purpose takes a server that this test controls. Where none can be had,
    // the test is skipped with the reason given rather than failed.
    if (!servidor)
        GTEST_SKIP() << servidor.whyNot();
    using Answer = testsupport::LostCommitAnswer::Answer;
    const QString falha = QStringLiteral("*** ERRO ao efetuar a conferência dos empenhos extras ***");
    const QString incerta = QStringLiteral("*** A correção dos empenhos extras pode ter sido gravada: o servidor "
                                           "deixou de responder antes de confirmá-la. Confira-a quando ele voltar a "
                                           "responder. ***");
    // Each row joins a way of losing the answer to the list the check must return and to what the
    // database must then hold. In the last row the two differ in tone: the data is stored, 200 and
    // C, but the check cannot find that out and may only report doubt.
    const struct
    {
        // Shown by SCOPED_TRACE, so a failure inside the loop names its case.
        const char *nome;
        // Decides whether the commit takes effect before its answer is lost.
        Answer resposta;
        // When true the server stays unreachable after the loss, so the check cannot ask it what
        // became of the commit.
        bool servidorLonge;
        QStringList lista;
        // Expected FICHA of commitment 10: 200 if the correction was stored, 100 if not.
        QString ficha;
        // Expected CORR_EXTRA of number 1, with NULL written as nulo. It must agree with ficha,
        // since both are stored or dropped in the same commit.
        QString marca;
    } casos[] {
        { "stored", Answer::StoredThenLost, false, {}, QStringLiteral("200"), QStringLiteral("C") },
        { "not stored", Answer::LostUnstored, false, { falha }, QStringLiteral("100"), QStringLiteral("nulo") },
        { "server still away", Answer::StoredThenLost, true, { incerta }, QStringLiteral("200"), QStringLiteral("C") },
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // A fresh pair of databases per case, because a stored correction from one case would
        // leave nothing to correct in the next.
        Exercicios bases;
        empenhoTransportado(bases);
        // The object must connect through this server and not by the bare path, or its commit
        // would not pass through the server that the test can hold back.
        const auto objeto = bases.objeto(QStringLiteral("1"), 1, servidor->address());
        // The program's bounds on a server's answer, a fifth as long: a server that stays away is given up on
        // after 7 s.
        testsupport::reopenWithShortAnswerBounds(objeto->conexao());
        // The connection was reopened from outside the object, so the step that follows a
        // connection is run again by hand before the check uses it.
        objeto->afterconection();

        QStringList lista;
        // Created before the lost answer, which takes its atLoss() hook, and in the outer scope so
        // that it can still be thawed once the inner block has ended.
        testsupport::AwayAtLoss longe(*servidor, caso.servidorLonge);
        {
            // The loss is set up only now, after connecting, and lasts just for this block.
            // Commits made while the object was being opened are not affected, and neither are the
            // readings further down.
            testsupport::LostCommitAnswer perdida(caso.resposta, longe.atLoss());
            lista = objeto->VERIFICACOES_COM_ERRO();
            // Shows that a commit did pass through the interception. Without it a case could
            // return the expected list without having lost an answer.
            EXPECT_GE(perdida.commits(), 1);
        }
        // Has to come before the new connection below, which needs a server that answers.
        longe.thaw();
        EXPECT_EQ(lista, caso.lista);

        platform::db::ConnectionParams leitura = testsupport::testConnectionParams(bases.caminho());
        // Replaces the local path in the parameters with the address:path form, so this reading
        // goes to the same server that handled the commit.
        leitura.database = servidor->address() + u':' + bases.caminho();
        // A separate connection, so the values compared are those the server holds and do not
        // depend on the state in which the lost answer left the object's own connection.
        platform::db::Connection conexao(leitura);
        // Returns the first column of the first row as text. The query must yield at least one
        // row, which holds for the three below since they name rows that the seed created.
        const auto guardado = [&conexao](const QString &sql) { return conexao.select(sql).front().front().toString(); };
        EXPECT_EQ(guardado(QStringLiteral("SELECT FICHA FROM DESPES WHERE PK_DESPES = 10")), caso.ficha);
        EXPECT_EQ(guardado(QStringLiteral("SELECT COALESCE(CORR_EXTRA, 'nulo') FROM CADCLI WHERE DB = 1")), caso.marca);
        EXPECT_EQ(guardado(QStringLiteral("SELECT CORR_EXTRA FROM CADCLI WHERE DB = 2")), QStringLiteral("X"));
    }
}

TEST(Inconsistencias, WithoutThePreviousExercisesDatabaseNothingIsCorrected)
{
    Exercicios bases(false);
    // The marker starts as X, neither NULL nor C, so that clearing it is visible. EST is left as
    // the fixture has it.
    bases.base.load(QStringLiteral("UPDATE CADCLI SET MEXER = '2024', CORR_EXTRA = 'X', PCASP = 'N';\n"));
    EXPECT_EQ(bases.objeto()->VERIFICACOES_COM_ERRO(), QStringList());
    // Without a previous exercise the marker ends as NULL, not as C: nothing was verified, so the
    // correction stays open for a run that does find that database.
    EXPECT_EQ(bases.base.consulta(QStringLiteral("SELECT COALESCE(CORR_EXTRA, 'nulo') FROM CADCLI WHERE DB = 1")),
        QStringLiteral("nulo"));
}

TEST(Inconsistencias, RoraimaAllocationsThatDifferBetweenModules)
{
    Exercicios bases;
    // Allocation 9 has its contas row under number 1 and its orçamento row only under number 2, on
    // both sides; it is a divergence only if the pair is joined across numbers. Having no partner
    // of its own number is not reported.
    bases.base.load(QStringLiteral(
        "UPDATE CADCLI SET EST = 'RR', MEXER = '2024', CORR_EXTRA = 'C', PCASP = 'N';\n"
        // Look-alikes of the other database number, and a pair across numbers, first.
        "INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, FONRO) VALUES (1, 2, 8, 1);\n"
        "INSERT INTO RECORC (PK_RECORC, DB, FICHA, FONRO) VALUES (1, 2, 8, 2);\n"
        "INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, FONRO) VALUES (2, 1, 9, 1);\n"
        "INSERT INTO RECORC (PK_RECORC, DB, FICHA, FONRO) VALUES (2, 2, 9, 2);\n"
        "INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, FONRO, VINCODIGO, FONGRUPO) VALUES (3, 1, 7, 1, '001', '1');\n"
        "INSERT INTO RECORC (PK_RECORC, DB, FICHA, FONRO, VINCODIGO, FONGRUPO) VALUES (3, 1, 7, 2, '002', '1');\n"
        // The same shapes on the expense side.
        "INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, FONRO) VALUES (1, 2, 8, 1);\n"
        "INSERT INTO DESORC (PK_DESORC, DB, FICHA, FONRO) VALUES (1, 2, 8, 2);\n"
        "INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, FONRO) VALUES (2, 1, 9, 1);\n"
        "INSERT INTO DESORC (PK_DESORC, DB, FICHA, FONRO) VALUES (2, 2, 9, 2);\n"
        "INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, FONRO, FONGRUPO) VALUES (3, 1, 6, 1, '1');\n"
        "INSERT INTO DESORC (PK_DESORC, DB, FICHA, FONRO, FONGRUPO) VALUES (3, 1, 6, 1, '2');\n"));
    // A line names just the parts that differ. Allocation 6 has FONRO 1 on both sides and FONGRUPO
    // 1 against 2, so one part; allocation 7 has FONRO 1 against 2 and VINCODIGO 001 against 002
    // with an equal group, so two. Expenses come before revenues, with one blank line between the
    // blocks and none at the end.
    EXPECT_EQ(bases.objeto()->VERIFICACOES_COM_ERRO(),
        QStringList({ QStringLiteral("As seguintes Fichas da Despesa estão com informações divergentes no módulo "
                                     "contas e no módulo orçamento:"),
            QStringLiteral("Ficha 6: \"Grupo\" da Fonte de Recurso."), QString(),
            QStringLiteral("As seguintes Fichas da Receita estão com informações divergentes no módulo "
                           "contas e no módulo orçamento:"),
            QStringLiteral("Ficha 7: \"Detalhamento\" da Fonte de Recurso (FONRO), \"Código\" do Código de "
                           "Aplicação.") }));
}

TEST(DesconDetalhe, FillsExtraAccountsOfItsDatabaseNumberAndListsWhatIsMissing)
{
    Exercicios bases;
    // Extra account 12 lacks its FONGRUPO, and allocation 9005, tied to it by FICHA_EXTRA 12 with
    // the same FONINDUSO and FONCODIGO, can supply 01. Its link 100 000 is already filled in and
    // differs from the allocation's 001 001, which leaves a divergence to list after the fill.
    bases.base.load(QStringLiteral(
        "UPDATE CADCLI SET EST = 'SP', MEXER = '2018';\n"
        "INSERT INTO CONFIG_MIRU (PK_CONFIG_MIRU, DB, MODULO, PARAMETRO, VALOR) VALUES (1, 1, 'CONTAS', "
        "'HABIL_FONRO', 'S');\n"
        // The other database number's account with the same entity and number comes first, its detailed source
        // empty too.
        "INSERT INTO EXTRA (PK_EXTRA, DB, EMPRESA, EXTRA, FONINDUSO, FONCODIGO) "
        "VALUES (1, 2, 1, 12, 1, '0001');\n"
        "INSERT INTO EXTRA (PK_EXTRA, DB, EMPRESA, EXTRA, FONINDUSO, FONCODIGO, VINGRUPO, VINCODIGO) "
        "VALUES (2, 1, 1, 12, 1, '0001', '100', '000');\n"
        // So does its allocation with the same number and the refused link.
        "INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, EXTRA, FICHA_EXTRA, FONINDUSO, FONGRUPO, FONCODIGO, "
        "VINGRUPO, VINCODIGO, FONRO) VALUES (1, 2, 9005, 1, 'S', 12, 1, '01', '0001', '001', '001', 7);\n"
        "INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, EXTRA, FICHA_EXTRA, FONINDUSO, FONGRUPO, FONCODIGO, "
        "VINGRUPO, VINCODIGO) VALUES (2, 1, 9005, 1, 'S', 12, 1, '01', '0001', '001', '001');\n"));
    // One call both writes the missing values and returns the list, so the tables are read after
    // it.
    const QStringList lista = bases.objeto()->VERIFICACOES_DESCON_DETALHE();
    // Copied from allocation 9005. Account 1 of number 2 lacks the same field and has an equally
    // suitable allocation, yet stays empty because the fill is confined to the session's number.
    EXPECT_EQ(
        bases.base.consulta(QStringLiteral("SELECT FONGRUPO FROM EXTRA WHERE PK_EXTRA = 2")), QStringLiteral("01"));
    EXPECT_EQ(bases.base.consulta(QStringLiteral("SELECT COALESCE(FONGRUPO, 'vazio') FROM EXTRA WHERE PK_EXTRA = 1")),
        QStringLiteral("vazio"));
    // Neither the fill nor the detail alignment takes the other database number's allocation.
    EXPECT_EQ(bases.base.consulta(QStringLiteral("SELECT COALESCE(FONRO, -1) FROM EXTRA WHERE PK_EXTRA = 2")),
        QStringLiteral("-1"));
    ASSERT_GE(lista.size(), 2);
    // The link 001 001 is refused by itself, whatever the extra account holds; the comparison with
    // the account is a separate block further down.
    EXPECT_EQ(lista[0],
        QStringLiteral("As seguintes fichas de receita estão com a vínculo 001 001. Este vínculo é "
                       "inválido para o AUDESP !!!"));
    EXPECT_EQ(lista[1], QStringLiteral("Ficha n.º 9005 --- Entidade: 1"));
    EXPECT_EQ(lista[2],
        QStringLiteral("Existe(m) divergência(s) entre vínculo ou fonte de recurso para as seguintes "
                       "fichas de receita !!!"));
    // Only the start is compared, as advice on the differing parts may follow on the same list
    // item.
    EXPECT_TRUE(lista[3].startsWith(QStringLiteral("Ficha Rec. n.º 9005 --- Ficha Extra: 12 --- Entidade: 1  \r\n")));
    EXPECT_EQ(lista.size(), 4);
}

// The extra account of full source takes its allocation's detailed source; the other database number's account
// with the same entity and number, placed first, keeps its own.
TEST(DesconDetalhe, DetailedSourceAlignmentWritesOnlyItsDatabaseNumber)
{
    Exercicios bases;
    // Both accounts already have their use, group and code, so the earlier fill has nothing to add
    // and FONRO is the only value left to move. HABIL_FONRO is set to S for number 1, as in the
    // other tests that deal with the detailed source.
    bases.base.load(QStringLiteral(
        "UPDATE CADCLI SET EST = 'SP', MEXER = '2018';\n"
        "INSERT INTO CONFIG_MIRU (PK_CONFIG_MIRU, DB, MODULO, PARAMETRO, VALOR) VALUES (1, 1, 'CONTAS', "
        "'HABIL_FONRO', 'S');\n"
        "INSERT INTO EXTRA (PK_EXTRA, DB, EMPRESA, EXTRA, FONINDUSO, FONGRUPO, FONCODIGO) "
        "VALUES (1, 2, 1, 13, 1, '01', '0001');\n"
        "INSERT INTO EXTRA (PK_EXTRA, DB, EMPRESA, EXTRA, FONINDUSO, FONGRUPO, FONCODIGO) "
        "VALUES (2, 1, 1, 13, 1, '01', '0001');\n"
        "INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, EXTRA, FICHA_EXTRA, FONINDUSO, FONGRUPO, FONCODIGO, "
        "FONRO) VALUES (2, 1, 9006, 1, 'S', 13, 1, '01', '0001', 4);\n"));
    // The returned list is dropped, because this test is about what the call writes.
    bases.objeto()->VERIFICACOES_DESCON_DETALHE();
    // The 4 comes from revenue allocation 9006: on the revenue side the allocation gives its
    // detailed source to the extra account. The -1 in these queries stands for NULL.
    EXPECT_EQ(bases.base.consulta(QStringLiteral("SELECT COALESCE(FONRO, -1) FROM EXTRA WHERE PK_EXTRA = 2")),
        QStringLiteral("4"));
    EXPECT_EQ(bases.base.consulta(QStringLiteral("SELECT COALESCE(FONRO, -1) FROM EXTRA WHERE PK_EXTRA = 1")),
        QStringLiteral("-1"));
}

// With revenue extra accounts to fill, the expense side fills its accounts from their linked allocations of the
// session's database number: the other number's account and allocation of the same numbers come first, with a
// detail the session's allocation does not have.
TEST(DesconDetalhe, ExpenseAllocationsFillTheirExtraAccountsOfItsDatabaseNumber)
{
    Exercicios bases;
    // Account 12 and allocation 9005 are there only to give the revenue side a gap to fill. The
    // subject is account 14: under number 1 it should take code 0002 from allocation 9020 and no
    // detailed source, while number 2's allocation 9020 offers 0009 and 7.
    bases.base.load(QStringLiteral(
        "UPDATE CADCLI SET EST = 'SP', MEXER = '2018';\n"
        "INSERT INTO EXTRA (PK_EXTRA, DB, EMPRESA, EXTRA, FONINDUSO, FONCODIGO) VALUES (1, 1, 1, 12, 1, '0001');\n"
        "INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, EXTRA, FICHA_EXTRA, FONINDUSO, FONGRUPO, FONCODIGO) "
        "VALUES (1, 1, 9005, 1, 'S', 12, 1, '01', '0001');\n"
        "INSERT INTO EXTRA (PK_EXTRA, DB, EMPRESA, EXTRA) VALUES (2, 2, 1, 14);\n"
        "INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, FICHA_EXTRA, FONCODIGO, FONRO) "
        "VALUES (1, 2, 9020, 1, 'S', 14, '0009', 7);\n"
        "INSERT INTO EXTRA (PK_EXTRA, DB, EMPRESA, EXTRA) VALUES (3, 1, 1, 14);\n"
        "INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, FICHA_EXTRA, FONCODIGO) "
        "VALUES (2, 1, 9020, 1, 'S', 14, '0002');\n"));
    bases.objeto()->VERIFICACOES_DESCON_DETALHE();
    // Confirms the condition the expense side depends on here, namely that the revenue side did
    // have an account to fill.
    EXPECT_EQ(
        bases.base.consulta(QStringLiteral("SELECT FONGRUPO FROM EXTRA WHERE PK_EXTRA = 1")), QStringLiteral("01"));
    // Joining a NULL with || gives NULL in SQL, so a FONCODIGO that was not filled fails this
    // comparison as well. The -1 shows that number 2's detail 7 was not borrowed.
    EXPECT_EQ(bases.base.consulta(
                  QStringLiteral("SELECT FONCODIGO || '/' || COALESCE(FONRO, -1) FROM EXTRA WHERE PK_EXTRA = 3")),
        QStringLiteral("0002/-1"));
    // Number 2's account 14 is just as empty and its allocation has values to give, but the call
    // leaves it alone.
    EXPECT_EQ(bases.base.consulta(QStringLiteral(
                  "SELECT COALESCE(FONCODIGO, 'vazio') || '/' || COALESCE(FONRO, -1) FROM EXTRA WHERE PK_EXTRA = 2")),
        QStringLiteral("vazio/-1"));
}

TEST(DesconDetalhe, AdviceAndBankAccountDetailsOfItsDatabaseNumber)
{
    Exercicios bases(false, 2023);
    // Two parts of allocation 9010 differ from extra account 20: group 01 against 02 and code 0001
    // against 0002. Group 01 is in the FONGRUPO table only under number 2, while code 0001 is in
    // FONCODIGO under number 1, so the two parts call for different advice. Number 2's extra
    // account has code 0000, equal to that of its own allocation.
    bases.base.load(QStringLiteral(
        "UPDATE CADCLI SET EST = 'RJ', MEXER = '2023';\n"
        // The other database number's allocation, extra account, codes and bank account with the same numbers come
        // first.
        "INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, FICHA_EXTRA, FONGRUPO, FONCODIGO) "
        "VALUES (1, 2, 9010, 1, 'S', 20, '01', '0000');\n"
        "INSERT INTO EXTRA (PK_EXTRA, DB, EMPRESA, EXTRA, FONGRUPO, FONCODIGO) VALUES (1, 2, 1, 20, '02', '0000');\n"
        "INSERT INTO FONGRUPO (PK_FONGRUPO, DB, FONGRUPO) VALUES (1, 2, '01');\n"
        "INSERT INTO CONPLA_KAVO (PK_CONPLA_KAVO, DB, BALCO, IDENTIFICADOR_SUP_FINAN) VALUES (1, 2, '111110100', "
        "'P');\n"
        "INSERT INTO DESCON (PK_DESCON, DB, EMPRESA, CONTA) VALUES (1, 2, 1, '55');\n"
        "INSERT INTO DESCON_DETALHE (PK_DESCON_DETALHE, DB, FK_DESCON, CONTA, CONTADNUM, BALCO_KAVO, BALCO_MIRU, ISF) "
        "VALUES (1, 2, 1, '55', 1, '111110100', '31140001', 'P');\n"
        "INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, FICHA_EXTRA, FONGRUPO, FONCODIGO) "
        "VALUES (2, 1, 9010, 1, 'S', 20, '01', '0001');\n"
        "INSERT INTO EXTRA (PK_EXTRA, DB, EMPRESA, EXTRA, FONGRUPO, FONCODIGO) VALUES (2, 1, 1, 20, '02', '0002');\n"
        "INSERT INTO FONCODIGO (PK_FONCODIGO, DB, FONCODIGO) VALUES (2, 1, '0001');\n"
        "INSERT INTO CONPLA_KAVO (PK_CONPLA_KAVO, DB, BALCO, IDENTIFICADOR_SUP_FINAN) VALUES (2, 1, '111110100', "
        "'F');\n"
        "INSERT INTO DESCON (PK_DESCON, DB, EMPRESA, CONTA) VALUES (2, 1, 1, '55');\n"
        "INSERT INTO DESCON_DETALHE (PK_DESCON_DETALHE, DB, FK_DESCON, CONTA, CONTADNUM, BALCO_KAVO, BALCO_MIRU, ISF, "
        "FONTE_STN) VALUES (2, 1, 2, '55', 1, '111110100', '31140001', 'N', '1.500.0000');\n"));
    const QStringList lista = bases.objeto()->VERIFICACOES_DESCON_DETALHE();
    // Stops before the fixed indexes below are used, and prints the whole list so that a changed
    // count can be traced to the block that caused it.
    ASSERT_EQ(lista.size(), 8) << lista.join(u'\n').toStdString();
    // The six items before this one are not compared individually; the divergence block comes
    // last.
    EXPECT_EQ(lista[6],
        QStringLiteral("Existe(m) divergência(s) entre vínculo ou fonte de recurso para as seguintes fichas de "
                       "despesa !!!"));
    // The advice compares the session's allocation with its own extra account and code tables.
    const QString conselho = lista[7];
    EXPECT_TRUE(conselho.startsWith(QStringLiteral("Ficha Desp. n.º 9010 --- Ficha Extra: 20 --- Entidade: 1  \r\n"
                                                   "Solução Ficha Desp. n° 9010 - ")));
    // A code missing from the session's own table yields the advice that it does not exist.
    // Reading FONGRUPO without the number would find 01 and give the other advice instead.
    EXPECT_TRUE(conselho.contains(QStringLiteral("\r\nO FONGRUPO informado nas Ficha não existe em: ")));
    // Code 0001 does exist for number 1, so here the advice shows the two values that disagree.
    // Borrowing from number 2 would print 0000 in place of one of them.
    EXPECT_TRUE(conselho.contains(QStringLiteral("FONCODIGO Ficha: 0001, Ficha Extra: 0002\r\n")));
    // Neither bank-account check lists the other database number's details.
    EXPECT_FALSE(lista.join(u'\n').contains(QStringLiteral("Conta")));
}

// The advice on each part of a divergent allocation reads the allocation, its extra account and the part's code table
// of the session's database number. The other number's look-alikes come first in every reading: an allocation of
// the same extra account (lower number), an extra account of the same number (lower values) and the codes of the
// second allocation, which its own number does not hold.
TEST(DesconDetalhe, TheAdviceOnEachPartReadsItsOwnDatabaseNumber)
{
    Exercicios bases(false, 2018);
    // The two session allocations separate the two kinds of advice. For 9010 the codes exist and
    // only FONRO disagrees, 5 against 6. For 9011 only VINGRUPO disagrees, 300 against 301, but
    // its codes are in the tables of number 2 alone. Number 2's rows carry lower keys and values,
    // so a reading that takes the first or the smallest row would show them.
    bases.base.load(QStringLiteral(
        "UPDATE CADCLI SET EST = 'RJ', MEXER = '2018';\n"
        "INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, FICHA_EXTRA, VINGRUPO) "
        "VALUES (1, 2, 9005, 1, 'S', 20, '150');\n"
        "INSERT INTO EXTRA (PK_EXTRA, DB, EMPRESA, EXTRA, VINGRUPO, VINCODIGO, FONINDUSO, FONGRUPO, FONCODIGO, "
        "FONTE_STN, FONRO) VALUES (1, 2, 1, 20, '100', '001', 1, '01', '0001', '1.000.0000', 4);\n"
        "INSERT INTO VINGRUPO (PK_VINGRUPO, DB, VINGRUPO) VALUES (1, 2, '150');\n"
        "INSERT INTO VINGRUPO (PK_VINGRUPO, DB, VINGRUPO) VALUES (2, 2, '300');\n"
        "INSERT INTO VINCODIGO (PK_VINCODIGO, DB, VINGRUPO, VINCODIGO) VALUES (1, 2, '300', '003');\n"
        "INSERT INTO FONINDUSO (PK_FONINDUSO, DB, FONINDUSO) VALUES (1, 2, '3');\n"
        "INSERT INTO FONGRUPO (PK_FONGRUPO, DB, FONGRUPO) VALUES (1, 2, '03');\n"
        "INSERT INTO FONCODIGO (PK_FONCODIGO, DB, FONCODIGO) VALUES (1, 2, '0003');\n"
        "INSERT INTO FONTE_STN (PK_FONTE_STN, DB, FONTE_STN) VALUES (1, 2, '1.700.0000');\n"
        "INSERT INTO FONRO (PK_FONRO, DB, FONRO) VALUES (1, 2, 7);\n"
        // Allocation 9010 differs from its extra account in the detailed source only; its codes are all there.
        "INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, FICHA_EXTRA, VINGRUPO, VINCODIGO, FONINDUSO, "
        "FONGRUPO, FONCODIGO, FONTE_STN, FONRO) VALUES (2, 1, 9010, 1, 'S', 20, '200', '002', 2, '02', '0002', "
        "'1.500.0000', 5);\n"
        "INSERT INTO EXTRA (PK_EXTRA, DB, EMPRESA, EXTRA, VINGRUPO, VINCODIGO, FONINDUSO, FONGRUPO, FONCODIGO, "
        "FONTE_STN, FONRO) VALUES (2, 1, 1, 20, '200', '002', 2, '02', '0002', '1.500.0000', 6);\n"
        "INSERT INTO VINGRUPO (PK_VINGRUPO, DB, VINGRUPO) VALUES (3, 1, '200');\n"
        "INSERT INTO VINCODIGO (PK_VINCODIGO, DB, VINGRUPO, VINCODIGO) VALUES (2, 1, '200', '002');\n"
        "INSERT INTO FONINDUSO (PK_FONINDUSO, DB, FONINDUSO) VALUES (2, 1, '2');\n"
        "INSERT INTO FONGRUPO (PK_FONGRUPO, DB, FONGRUPO) VALUES (2, 1, '02');\n"
        "INSERT INTO FONCODIGO (PK_FONCODIGO, DB, FONCODIGO) VALUES (2, 1, '0002');\n"
        "INSERT INTO FONTE_STN (PK_FONTE_STN, DB, FONTE_STN) VALUES (2, 1, '1.500.0000');\n"
        "INSERT INTO FONRO (PK_FONRO, DB, FONRO) VALUES (2, 1, 5);\n"
        // Allocation 9011 differs from its extra account in the link group; none of its codes is of its number.
        "INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, FICHA_EXTRA, VINGRUPO, VINCODIGO, FONINDUSO, "
        "FONGRUPO, FONCODIGO, FONTE_STN, FONRO) VALUES (3, 1, 9011, 1, 'S', 21, '300', '003', 3, '03', '0003', "
        "'1.700.0000', 7);\n"
        "INSERT INTO EXTRA (PK_EXTRA, DB, EMPRESA, EXTRA, VINGRUPO, VINCODIGO, FONINDUSO, FONGRUPO, FONCODIGO, "
        "FONTE_STN, FONRO) VALUES (3, 1, 1, 21, '301', '003', 3, '03', '0003', '1.700.0000', 7);\n"));
    // The group of links is advised on only when its code exists, so allocation 9011 has no word on it.
    QString semCodigos = QStringLiteral("Solução Ficha Desp. n° 9011 - ");
    // Six sentences in one string, in the order in which the advice goes through the parts. These
    // six parts are equal between allocation 9011 and its extra account: once an allocation
    // diverges somewhere, its remaining codes are looked up too, and a missing one is mentioned
    // even though it does not differ.
    for (const char *parte : { "VINCODIGO", "FONINDUSO", "FONGRUPO", "FONCODIGO", "FONTE_STN", "FONRO" })
        semCodigos += QStringLiteral("O %1 informado nas Ficha não existe em: menu Cadastros Auxiliares -> 6 - "
                                     "Vínculos (Código de Aplicação)\r\n")
                          .arg(QString::fromLatin1(parte));
    // Allocation 9010 gets a single sentence, because a part that is equal on both sides and whose
    // code exists adds no text. Each allocation is one list item, with its advice appended after
    // the line break.
    EXPECT_EQ(bases.objeto()->VERIFICACOES_DESCON_DETALHE(),
        QStringList({ QStringLiteral("Existe(m) divergência(s) entre vínculo ou fonte de recurso para as seguintes "
                                     "fichas de despesa !!!"),
            QStringLiteral(
                "Ficha Desp. n.º 9010 --- Ficha Extra: 20 --- Entidade: 1  \r\nSolução Ficha Desp. n° 9010 - "
                "Verrifique, os dados do FONRO da Ficha e da Ficha Extra, os mesmo estão em desacordo. "
                "FONRO Ficha: 5, Ficha Extra: 6\r\n"),
            QStringLiteral("Ficha Desp. n.º 9011 --- Ficha Extra: 21 --- Entidade: 1  \r\n") + semCodigos }));
}

// Extra-budget allocations count from number 9000 on: their empty sources are listed, their extra account's
// detailed source is given to them and their divergences from it are listed; those of 8999 are not.
TEST(DesconDetalhe, ExtraAllocationsFrom9000OnAndBudgetOnesAreChecked)
{
    Exercicios bases(false, 2023);
    // FONINDUSO is left out of the three allocations, so they are alike apart from number, entity
    // and kind. Accounts 20 and 21 are equal as well, which leaves the number, 8999 against 9000,
    // as the reason why one extra allocation is checked and the other is not.
    bases.base.load(QStringLiteral(
        "UPDATE CADCLI SET EST = 'RJ', MEXER = '2023';\n"
        "INSERT INTO CONFIG_MIRU (PK_CONFIG_MIRU, DB, MODULO, PARAMETRO, VALOR) VALUES (1, 1, 'CONTAS', "
        "'HABIL_FONRO', 'S');\n"
        "INSERT INTO EXTRA (PK_EXTRA, DB, EMPRESA, EXTRA, FONINDUSO, FONGRUPO, FONCODIGO, VINGRUPO, VINCODIGO, FONRO) "
        "VALUES (1, 1, 1, 20, 1, '01', '0001', '100', '000', 5);\n"
        "INSERT INTO EXTRA (PK_EXTRA, DB, EMPRESA, EXTRA, FONINDUSO, FONGRUPO, FONCODIGO, VINGRUPO, VINCODIGO, FONRO) "
        "VALUES (2, 1, 1, 21, 1, '01', '0001', '100', '000', 5);\n"
        "INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, FICHA_EXTRA, FONGRUPO, FONCODIGO, VINGRUPO, "
        "VINCODIGO) VALUES (1, 1, 8999, 1, 'S', 21, '01', '0001', '100', '000');\n"
        "INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, FICHA_EXTRA, FONGRUPO, FONCODIGO, VINGRUPO, "
        "VINCODIGO) VALUES (2, 1, 9000, 1, 'S', 20, '01', '0001', '100', '000');\n"
        "INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, FONGRUPO, FONCODIGO, VINGRUPO, VINCODIGO) "
        "VALUES (3, 1, 15, 2, 'N', '01', '0001', '100', '000');\n"));
    const QStringList lista = bases.objeto()->VERIFICACOES_DESCON_DETALHE();
    ASSERT_EQ(lista.size(), 5) << lista.join(u'\n').toStdString();
    // Allocation 15 has EXTRA N, so the limit of 9000 does not apply to it. It belongs to entity 2
    // although the session is for entity 1: this check is bound to the database number and not to
    // the entity.
    EXPECT_EQ(lista.mid(0, 4),
        QStringList({ QStringLiteral("As seguintes fichas de despesa estão com a fonte iduso vazio !!!"),
            QStringLiteral("Ficha n.º 9000 --- Entidade: 1"), QStringLiteral("Ficha n.º 15 --- Entidade: 2"),
            QStringLiteral("Existe(m) divergência(s) entre vínculo ou fonte de recurso para as seguintes fichas de "
                           "despesa !!!") }));
    // The extra account has FONINDUSO 1 and the allocation none, so the empty field reported above
    // also counts as a divergence.
    EXPECT_TRUE(lista[4].startsWith(QStringLiteral("Ficha Desp. n.º 9000 --- Ficha Extra: 20 --- Entidade: 1  \r\n")))
        << lista[4].toStdString();
    // On the expense side the detailed source travels from the extra account to the allocation,
    // the reverse of the revenue side: 9000 takes the 5 of account 20. Allocation 8999 is under
    // the limit although account 21 offers the same 5, and 15 has no extra account to take it
    // from.
    EXPECT_EQ(bases.base.consulta(QStringLiteral("SELECT LIST(FICHA || ':' || COALESCE(FONRO, '-'), ' ') FROM "
                                                 "(SELECT FICHA, FONRO FROM DESDIS ORDER BY FICHA)")),
        QStringLiteral("15:- 8999:- 9000:5"));
}

TEST(DesconDetalhe, ParameterReadFailureLeavesAtOnce)
{
    Exercicios bases;
    bases.base.load(QStringLiteral("DROP TABLE CONFIG_MIRU_EMPRESA;\nDROP TABLE CONFIG_MIRU;\n"));
    // With the parameter tables gone the failure reaches the caller as an exception, unlike a
    // failed correction, which becomes a line in the list. The object is created inside the macro,
    // so an exception raised while opening it would count too.
    EXPECT_ANY_THROW(bases.objeto()->VERIFICACOES_DESCON_DETALHE());
}

TEST(Inconsistencias, TheTreasuryLookUpReopensItsTableAfterTheList)
{
    Exercicios bases(false, 2019);
    // The FONRO of revenue allocation 7 differs, 1 against 2, so that the list has something to
    // report before the look-up. FONTE_STN gets one row for the look-up to find.
    bases.base.load(
        QStringLiteral("UPDATE CADCLI SET EST = 'RR', MEXER = '2019', CORR_EXTRA = 'C', PCASP = 'N';\n"
                       "INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, FONRO) VALUES (3, 1, 7, 1);\n"
                       "INSERT INTO RECORC (PK_RECORC, DB, FICHA, FONRO) VALUES (3, 1, 7, 2);\n"
                       "INSERT INTO FONTE_STN (PK_FONTE_STN, DB, FONTE_STN) VALUES (1, 1, '1.090.0000');\n"));
    // The object is kept for both calls. A second one would start with fresh tables and could not
    // show whether the list leaves the look-up's table usable.
    auto objeto = bases.objeto();
    // A heading and the line of allocation 7.
    EXPECT_EQ(objeto->VERIFICACOES_COM_ERRO().size(), 2);
    // The look-up completes a shortened code: 1.090 finds the stored 1.090.0000.
    EXPECT_EQ(objeto->RETORNA_FONTE_STN(QStringLiteral("1.090")), QStringLiteral("1.090.0000"));
}

TEST(Inconsistencias, RetentionsMissingFromAnInstalmentWithoutNumber)
{
    Exercicios bases;
    // The commitments and liquidations are worth 0, so the checks on amounts to pay and on excess
    // liquidation have nothing to say. What remains is the instalment's DESCO of 12.5, for which
    // the seed holds no retention rows. Number 2 has the same situation with 99, reachable through
    // its own entity 1.
    bases.base.load(semCorrecao
        + QStringLiteral(
            // The other database number's entity 1 and its own liquidation with a retention missing come first.
            "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA) VALUES (2, 2, 1);\n"
            "INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, SATUA) VALUES (2, 2, 7, 1, 'N', 0);\n"
            "INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, FK_DESDIS, TPEM, DATAE, VADEM, VAPAG) "
            "VALUES (11, 2, 11, '41', 7, 2, 'OR', '2024-03-01', 0, 0);\n"
            "INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, FK_DESPES, PKEMP, NUMSUB, DATAE, VADEM) "
            "VALUES (21, 2, 11, 11, 1, '2024-03-02', 0);\n"
            "INSERT INTO DESSUB (PK_DESSUB, DB, FK_VIEWLIQ, PKEMP, NUMSUB, DESCO) VALUES (31, 2, 21, 11, 1, 99);\n"
            "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA) VALUES (1, 1, 1);\n"
            "INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, SATUA) VALUES (1, 1, 7, 1, 'N', 0);\n"
            "INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, FK_DESDIS, TPEM, DATAE, VADEM, VAPAG) "
            "VALUES (10, 1, 10, '42', 7, 1, 'OR', '2024-03-01', 0, 0);\n"
            "INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, FK_DESPES, PKEMP, NUMSUB, DATAE, VADEM) "
            "VALUES (20, 1, 10, 10, 3, '2024-03-02', 0);\n"
            // An instalment without its number prints as number 0.
            "INSERT INTO DESSUB (PK_DESSUB, DB, FK_VIEWLIQ, PKEMP, NUMSUB, DESCO) VALUES (30, 1, 20, 10, NULL, "
            "12.5);\n"));
    const QString urgente = QStringLiteral("  ********************    URGENTE ***************************");
    const QStringList lista = bases.objeto()->VERIFICACOES_COM_ERRO();
    // Exactly one finding: the seventh item closes the block, so a line for number 2's liquidation
    // would change the count.
    ASSERT_EQ(lista.size(), 7);
    EXPECT_EQ(lista[0], urgente);
    // 42/3 is the commitment and its liquidation's NUMSUB, while the instalment's own NUMSUB is
    // NULL and prints as 0. The amount 12.5 takes two decimals here, 12,50, where the balances of
    // allocations take three.
    EXPECT_EQ(lista[5],
        QStringLiteral("  - Entidade: 1 Liquidação OR 42/3 Parc. 0, valor descontos não encontrados na parcela R$ "
                       "12,50 "));
    EXPECT_EQ(lista[6], urgente);
}
