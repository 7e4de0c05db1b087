/*
 * Exercises LOA_VERIFICACAO_INICIAL from the outside: budget rows go into a Firebird database and
 * the court chart into a file, the check runs through dm(), and its result, the bytes of
 * ERAUDESP.TXT and the dialogs are compared. A BudgetCheck has to come first in each test, as it
 * loads the client, creates the application context and starts the session that dm() works in.
 * TRUE means that there is something to tell, an inconsistency or a failure. FALSE covers both a
 * budget in order and a client to which the check does not apply.
 */
#include "exercisedatabase.h"

#include "core/app/applicationcontext.h"
#include "core/config/configuracao.h"
#include "core/data/basedados.h"
#include "platform/data/clientdataset.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace core;
using platform::data::FieldDef;
using platform::data::FieldType;
using platform::data::Value;

namespace {

// The expected file in Windows-1252 with CR LF; a hex escape is closed by splitting the literal before a letter
// that is a hex digit.
const QByteArray nota = "ATEN\xC7\xC3O: AS LINHAS MARCADAS COMO INV\xC1LIDAS PARA AUDESP DEVEM SER COMPARADAS COM AS "
                        "TABELAS DE C\xD3"
                        "DIGOS DA AUDESP PUBLICADAS NO SITE DO TRIBUNAL DE CONTAS DO ESTADO DE S\xC3O PAULO.\r\n";

// Takes the code in its dotted form, such as 3.1.90.39.99, while the chart holds it as 331903999:
// a 3 in front and the digits without dots.
QByteArray linhaCategoria(const QByteArray &classificacao, const QByteArray &ficha)
{
    return "-> FICHA DA DESPESA - CATEGORIA INV\xC1LIDA PARA AUDESP:" + classificacao + " FICHA:" + ficha
        + " ALTERE PARA UMA CLASSIFICA\xC7\xC3O V\xC1LIDA.\r\n";
}

// digitos is CODRE without its dots and its last two digits: 1999.99.0.0.00 is expected as
// 19999900. The chart has the same digits with a 4 in front, so 1711.51.1.1.00 needs 417115111.
QByteArray linhaReceita(const QByteArray &digitos)
{
    return "->CODIGO DE RECEITA INV\xC1LIDO PARA AUDESP:" + digitos
        + " SOLU\xC7\xC3O: ENTRE NO M\xD3"
          "DULO OR\xC7"
          "AMENTO->CADASTROS AUXILIARES->TABELA DA RECEITA E ALTERE O C\xD3"
          "DIGO DE RECEITA PARA UM C\xD3"
          "DIGO V\xC1LIDO\r\n";
}

// One row of the chart. A codigo has nine digits, the first being 3 for an expense and 4 for a
// revenue.
struct Conta
{
    const char *ano;
    const char *codigo;
    // Counts only for a row reached by shortening a code: 1 is accepted there and 2 is not. A code
    // found in full passes with either.
    const char *tipo;
};

// A client of database number 1 (multi-database layout) in the state and exercise given, its session started.
class BudgetCheck
{
public:
    // The order matters: the version and client rows must be loaded before the context is created,
    // and refreshConnection(1) needs dm() and client record 1. The defaults put the check in
    // force, so a test names a state and exercise only to turn it off.
    explicit BudgetCheck(
        const QString &estado = QStringLiteral("SP"), const QString &exercicio = QStringLiteral("2026"))
    {
        installation.load(
            QStringLiteral("INSERT INTO VERSAO (NROSCRIPT) VALUES (16000);") + clientRecordSql(1, exercicio, estado));
        context.create({ QStringLiteral("kavoqz") });
        dm()->CadCli->refreshConnection(1);
    }

    // Replaces the court chart of the auxiliary-tables folder.
    void plano(const QList<Conta> &contas, bool comCodigo = true) const
    {
        // With comCodigo false the code column is called CONTA, which gives a chart without the
        // field that the check looks up.
        platform::data::ClientDataSet plano;
        plano.fieldDefs() = {
            FieldDef { QStringLiteral("ANO"), FieldType::String, 4 },
            FieldDef { comCodigo ? QStringLiteral("CODIGO") : QStringLiteral("CONTA"), FieldType::String, 30 },
            FieldDef { QStringLiteral("TIPO"), FieldType::String, 1 },
        };
        plano.createDataset();
        for (const Conta &conta : contas)
            plano.appendRecord({ Value(QString::fromLatin1(conta.ano)), Value(QString::fromLatin1(conta.codigo)),
                Value(QString::fromLatin1(conta.tipo)) });
        // The check sees only what is saved here, so plano() has to run before
        // LOA_VERIFICACAO_INICIAL.
        plano.saveToFile(installation.tabdefFolder() + dm()->ArqPlanoXML);
    }

    static QString arquivo() { return RetornaCaminho(QStringLiteral("D")) + QStringLiteral("ERAUDESP.TXT"); }
    // As bytes in a std::string, which a failure prints as text.
    static std::string escrito()
    {
        QFile file(arquivo());
        // A missing report comes back as a text of its own, so that a failed comparison tells it
        // from an empty file.
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string("<no file>");
    }
    // Reads through the owner's connection and not the program's, so it shows committed rows, of
    // every database number. The scripts insert with key -1; the expected lists rely on the stored
    // keys rising in the order of insertion.
    QStringList projetos() const
    {
        QStringList valores;
        for (const platform::db::Row &row : installation.ownerConnection()->select(
                 QStringLiteral("SELECT DB, PROJATIV FROM TABPROJATIV ORDER BY PK_TABPROJATIV")))
            valores.append(row.at(0).toString() + u'/' + row.at(1).toString());
        return valores;
    }
    // Has to ask through the program's own connection, because a USER_SESSION variable in Firebird
    // belongs to a single connection. An unset variable is expected as an empty string.
    QString tabelasForaDoLog() const
    {
        return dm()
            ->Conexao
            .select(QStringLiteral("SELECT RDB$GET_CONTEXT('USER_SESSION', 'SESSION_EXCEPT_TABLES') FROM RDB$DATABASE"))
            .front()
            .front()
            .toString();
    }

    // Declared before context so that it is built first and destroyed last.
    ExerciseInstallation installation;
    ApplicationContext context;
};

// Just enough chart for a budget in order: 331901100 is expense 3.1.90.11.00 and 417115111 is
// revenue 1711.51.1.1.00.
const QList<Conta> planoComum = {
    { "2026", "331901100", "1" },
    { "2026", "417115111", "1" },
};

} // namespace

// Each pair breaks one condition alone: another state in a late exercise, and SP in the last
// exercise before 2006.
TEST(BudgetConsistencyCheck, OnlyForSaoPauloFrom2006)
{
    for (const auto &[estado, exercicio] : { std::pair { "RJ", "2026" }, std::pair { "SP", "2005" } }) {
        BudgetCheck check { QString::fromLatin1(estado), QString::fromLatin1(exercicio) };
        // A revenue without EMPRESA is reported where the check applies. Without this row a quiet
        // result could also come from a budget with nothing to report.
        check.installation.load(QStringLiteral("INSERT INTO RECORC (PK_RECORC, DB, FICHA) VALUES (-1, 1, 1);"));
        EXPECT_FALSE(dm()->LOA_VERIFICACAO_INICIAL()) << estado << exercicio;
        EXPECT_FALSE(QFile::exists(BudgetCheck::arquivo())) << estado << exercicio;
        EXPECT_TRUE(check.installation.dialogs.messages().isEmpty()) << estado << exercicio;
    }
}

// Database number 2 is given faults of several kinds, which would add lines if its rows were read:
// project 8888, category 3.3.33.33.33 outside the chart, no source group, an unknown revenue code
// and a revenue without entity.
TEST(BudgetConsistencyCheck, CleanBudgetWritesTheNoteAlone)
{
    BudgetCheck check;
    check.plano(planoComum);
    // Another database number's rows are not this session's budget.
    check.installation.load(QStringLiteral(
        "INSERT INTO DESORC (PK_DESORC, DB, FICHA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, "
        "FONGRUPO) VALUES (-1, 2, 2, '8888', '3', '3', '33', '33', '33', NULL);"
        "INSERT INTO DESORC (PK_DESORC, DB, FICHA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, "
        "FONGRUPO) VALUES (-1, 1, 1, '1001', '3', '1', '90', '11', '00', '4');"
        "INSERT INTO RECTAB (PK_RECTAB, DB, CODRE) VALUES (-1, 2, '1777.00.0.0.00');"
        "INSERT INTO RECTAB (PK_RECTAB, DB, CODRE) VALUES (-1, 1, '1711.51.1.1.00');"
        // In this session's table but budgeted by the other number only.
        "INSERT INTO RECTAB (PK_RECTAB, DB, CODRE) VALUES (-1, 1, '1777.00.0.0.00');"
        "INSERT INTO RECORC (PK_RECORC, DB, FICHA, CODRE, EMPRESA) VALUES (-1, 2, 2, '1777.00.0.0.00', NULL);"
        "INSERT INTO RECORC (PK_RECORC, DB, FICHA, CODRE, EMPRESA) VALUES (-1, 1, 1, '1711.51.1.1.00', 1);"));

    // FALSE does not mean that there is no file: where the check applies the note is written even
    // with nothing to report, unlike for the clients skipped above.
    EXPECT_FALSE(dm()->LOA_VERIFICACAO_INICIAL());
    EXPECT_EQ(BudgetCheck::escrito(), QByteArray(nota).toStdString());
    EXPECT_TRUE(check.installation.dialogs.messages().isEmpty());
    // The chart is a scratch table: left closed and unfiltered.
    EXPECT_FALSE(dm()->CdsXML.active());
    EXPECT_FALSE(dm()->CdsXML.filtered());
}

// The faults are spread so that a line points to its cause: ficha 1 lacks the source group, 2 has
// the invalid 13, 4 has a category outside the chart, 7 lacks the entity and 8 has an unknown
// revenue code. Ficha 3 fails twice, by project 3001 and by its category.
TEST(BudgetConsistencyCheck, EachKindOfInconsistency)
{
    BudgetCheck check;
    // The code of ficha 3 exists only for another year.
    check.plano({ { "2026", "331901100", "1" }, { "2026", "417115111", "1" }, { "2025", "331903999", "1" } });
    // Category 9.9.99.99.98 of ficha 4 differs from the contingency reserve in the last digit
    // only, which shows that the exemption takes the whole code and not its beginning. Its project
    // 0999 and group 99 are accepted.
    check.installation.load(QStringLiteral(
        "INSERT INTO DESORC (PK_DESORC, DB, FICHA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, "
        "FONGRUPO) VALUES (-1, 1, 1, '1001', '3', '1', '90', '11', '00', NULL);"
        "INSERT INTO DESORC (PK_DESORC, DB, FICHA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, "
        "FONGRUPO) VALUES (-1, 1, 2, '2001', '3', '1', '90', '11', '00', '13');"
        "INSERT INTO DESORC (PK_DESORC, DB, FICHA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, "
        "FONGRUPO) VALUES (-1, 1, 3, '3001', '3', '1', '90', '39', '99', '5');"
        "INSERT INTO DESORC (PK_DESORC, DB, FICHA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, "
        "FONGRUPO) VALUES (-1, 1, 4, '0999', '9', '9', '99', '99', '98', '99');"
        // The contingency reserves are valid without a chart row.
        "INSERT INTO DESORC (PK_DESORC, DB, FICHA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, "
        "FONGRUPO) VALUES (-1, 1, 5, '0001', '9', '9', '99', '99', '99', '0');"
        "INSERT INTO DESORC (PK_DESORC, DB, FICHA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, "
        "FONGRUPO) VALUES (-1, 1, 6, '0001', '7', '7', '99', '99', '99', '97');"
        // The other database number's row of the same code comes first.
        "INSERT INTO RECTAB (PK_RECTAB, DB, CODRE) VALUES (-1, 2, '1999.99.0.0.00');"
        "INSERT INTO RECTAB (PK_RECTAB, DB, CODRE) VALUES (-1, 1, '1711.51.1.1.00');"
        "INSERT INTO RECTAB (PK_RECTAB, DB, CODRE) VALUES (-1, 1, '1999.99.0.0.00');"
        // Not budgeted: not checked.
        "INSERT INTO RECTAB (PK_RECTAB, DB, CODRE) VALUES (-1, 1, '1888.00.0.0.00');"
        "INSERT INTO RECORC (PK_RECORC, DB, FICHA, CODRE, EMPRESA) VALUES (-1, 1, 7, '1711.51.1.1.00', NULL);"
        "INSERT INTO RECORC (PK_RECORC, DB, FICHA, CODRE, EMPRESA) VALUES (-1, 1, 8, '1999.99.0.0.00', 1);"));

    EXPECT_TRUE(dm()->LOA_VERIFICACAO_INICIAL());
    // The lines are grouped by kind and not by ficha: project, missing group, invalid group,
    // category, revenue code, missing entity. The OBS line follows the categories here, where a
    // 9.9 code is refused, but is not expected in the next test, whose refused categories begin
    // with 3 and 4.
    EXPECT_EQ(BudgetCheck::escrito(),
        QByteArray(nota
            + "-> TABELA DA DESPESA - PROJETO/ATIVIDADE INV\xC1LIDO PARA AUDESP ->3001 (DEVEM COME\xC7"
              "AR COM 0,1,2)! Entre nos cadastrados auxiliares - Tabela da despesa - Funcional program\xE1tica - "
              "Projeto/Atividade e altere o c\xF3"
              "digo 3001 (DEVEM COME\xC7"
              "AR COM 0,1,2)!\r\n"
              "->FICHA DA DESPESA 1 SEM GRUPO DA FONTE DE RECURSO!\r\n"
              "->FICHA DA DESPESA 2 COM GRUPO DA FONTE DE RECURSO INV\xC1LIDO! ->13\r\n"
            + linhaCategoria("3.1.90.39.99", "3") + linhaCategoria("9.9.99.99.98", "4")
            + "OBS:RESERVA DE CONTING\xCANCIA DEVE SER:9.9.99.99.99 E RESERVA DO RPPS: 7.7.99.99.99\r\n"
            + linhaReceita("19999900") + "->FICHA DA RECEITA 7 SEM ESPECIFICA\xC7\xC3O DA ENTIDADE !\r\n")
            .toStdString());
    // Inconsistencies are told by the file and the result; dialogs are expected in the failure
    // tests further down.
    EXPECT_TRUE(check.installation.dialogs.messages().isEmpty());
}

// A code without a chart row of its own has its digits turned to zero from the right until a row
// is found. The first row found ends the search, and it must have TIPO 1. Ficha 4 passes although
// its row has TIPO 2, because 331903905 is in the chart in full.
TEST(BudgetConsistencyCheck, CodesShortenedUntilOneIsFound)
{
    BudgetCheck check;
    // The row 330000000 works both ways: ficha 1 would wrongly pass if the search went on to it
    // past the refused 331900000, while ficha 2 passes only if the search comes that far.
    check.plano({
        { "2026", "330000000", "1" },
        { "2026", "331900000", "2" },
        { "2026", "331903905", "2" },
        { "2026", "411125000", "1" },
        { "2026", "413200000", "2" },
    });
    check.installation.load(QStringLiteral(
        // 331903901 -> ... -> 331900000, the first found, has TIPO 2 (330000000 further on is not reached).
        "INSERT INTO DESORC (PK_DESORC, DB, FICHA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, "
        "FONGRUPO) VALUES (-1, 1, 1, '1001', '3', '1', '90', '39', '01', '4');"
        // 331713901 -> ... -> 330000000.
        "INSERT INTO DESORC (PK_DESORC, DB, FICHA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, "
        "FONGRUPO) VALUES (-1, 1, 2, '1001', '3', '1', '71', '39', '01', '4');"
        // Nothing down to 300000000.
        "INSERT INTO DESORC (PK_DESORC, DB, FICHA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, "
        "FONGRUPO) VALUES (-1, 1, 3, '1001', '4', '3', '90', '39', '01', '4');"
        // Found as it is: not shortened.
        "INSERT INTO DESORC (PK_DESORC, DB, FICHA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, "
        "FONGRUPO) VALUES (-1, 1, 4, '1001', '3', '1', '90', '39', '05', '4');"
        // 411125001 -> 411125000; 413210011 -> ... -> 413200000 of TIPO 2.
        "INSERT INTO RECTAB (PK_RECTAB, DB, CODRE) VALUES (-1, 1, '1112.50.0.1.00');"
        "INSERT INTO RECTAB (PK_RECTAB, DB, CODRE) VALUES (-1, 1, '1321.00.1.1.00');"
        "INSERT INTO RECORC (PK_RECORC, DB, FICHA, CODRE, EMPRESA) VALUES (-1, 1, 1, '1112.50.0.1.00', 1);"
        "INSERT INTO RECORC (PK_RECORC, DB, FICHA, CODRE, EMPRESA) VALUES (-1, 1, 2, '1321.00.1.1.00', 1);"));

    EXPECT_TRUE(dm()->LOA_VERIFICACAO_INICIAL());
    // Fichas 2 and 4 and revenue 1112.50.0.1.00 give no line. The refused codes are shown as
    // budgeted, not as shortened.
    EXPECT_EQ(BudgetCheck::escrito(),
        QByteArray(
            nota + linhaCategoria("3.1.90.39.01", "1") + linhaCategoria("4.3.90.39.01", "3") + linhaReceita("13210011"))
            .toStdString());
}

// The check makes this rename itself and does not count it as an inconsistency, so the result
// stays FALSE. Whether 0999 is free is decided within one database number.
TEST(BudgetConsistencyCheck, ProjectActivity9999BecomesFree0999)
{
    BudgetCheck check;
    check.plano(planoComum);
    // What the database's change-log triggers see during the update.
    check.installation.load(QStringLiteral(
        "CREATE TABLE VISTO_LOG (EXCLUIDAS VARCHAR(100));\n"
        "SET TERM ^ ;\n"
        "CREATE TRIGGER TABPROJATIV_VISTO FOR TABPROJATIV AFTER UPDATE AS BEGIN INSERT INTO VISTO_LOG VALUES ("
        "RDB$GET_CONTEXT('USER_SESSION', 'SESSION_EXCEPT_TABLES')); END^\n"
        "SET TERM ; ^\n"
        "GRANT ALL ON VISTO_LOG TO PUBLIC;\n"
        "INSERT INTO TABPROJATIV (PK_TABPROJATIV, DB, PROJATIV) VALUES (-1, 2, '9999');\n"
        "INSERT INTO TABPROJATIV (PK_TABPROJATIV, DB, PROJATIV) VALUES (-1, 2, '0999');\n"
        "INSERT INTO TABPROJATIV (PK_TABPROJATIV, DB, PROJATIV) VALUES (-1, 1, '9999');\n"));

    EXPECT_FALSE(dm()->LOA_VERIFICACAO_INICIAL());
    // 0999 of database number 2 does not hold back number 1, and number 2's 9999 stays.
    EXPECT_EQ(check.projetos(),
        QStringList({ QStringLiteral("2/9999"), QStringLiteral("2/0999"), QStringLiteral("1/0999") }));
    // The trigger fires once for each updated row, so a single record means that only number 1's
    // row was changed. Its content is the session variable at that moment: the table was being
    // kept out of the change log.
    const platform::db::Rows vistos
        = check.installation.ownerConnection()->select(QStringLiteral("SELECT EXCLUIDAS FROM VISTO_LOG"));
    ASSERT_EQ(vistos.size(), 1u);
    EXPECT_EQ(vistos.front().front().toString(), QStringLiteral("TABPROJATIV"));
    // Cleared afterwards, or later changes to TABPROJATIV in this session would stay out of the
    // log too.
    EXPECT_EQ(check.tabelasForaDoLog(), QString());

    // With 0999 taken, 9999 stays.
    check.installation.load(
        QStringLiteral("INSERT INTO TABPROJATIV (PK_TABPROJATIV, DB, PROJATIV) VALUES (-1, 1, '9999');"));
    // The 9999 left in the table is not reported, as no expense uses it; the 3001 of the earlier
    // test came from a DESORC row.
    EXPECT_FALSE(dm()->LOA_VERIFICACAO_INICIAL());
    EXPECT_EQ(check.projetos(),
        QStringList({ QStringLiteral("2/9999"), QStringLiteral("2/0999"), QStringLiteral("1/0999"),
            QStringLiteral("1/9999") }));
}

// The same text for both failures below; the cause goes into the message's detail and the FALHA
// line of the file.
const QString interrompida = QStringLiteral("A verificação do orçamento foi interrompida por uma falha: o que vem "
                                            "depois dela não foi verificado. O arquivo ERAUDESP.TXT registra a falha.");

TEST(BudgetConsistencyCheck, OutdatedChartIsAFailure)
{
    BudgetCheck check;
    check.plano(planoComum, false);
    // This revenue without entity would add a line if the check went on, so its absence from the
    // report shows that the check stopped.
    check.installation.load(QStringLiteral("INSERT INTO RECORC (PK_RECORC, DB, FICHA) VALUES (-1, 1, 1);"));

    EXPECT_TRUE(dm()->LOA_VERIFICACAO_INICIAL());
    EXPECT_EQ(BudgetCheck::escrito(), QByteArray(nota + "FALHA-> CdsXML: Field 'CODIGO' not found\r\n").toStdString());
    // The first message is the advice about the chart, the second the general notice that the
    // check was interrupted.
    ASSERT_EQ(check.installation.dialogs.messages().size(), 2);
    // The engine's words are the details of both messages.
    EXPECT_EQ(check.installation.dialogs.texts(),
        (QStringList {
            QStringLiteral("Tabdef está desatualizado! Atualize o TABDEF! O seguinte erro ocorreu:"), interrompida }));
    EXPECT_EQ(check.installation.dialogs.messages().front().detail, QStringLiteral("CdsXML: Field 'CODIGO' not found"));
    EXPECT_EQ(check.installation.dialogs.messages().back().caption, QStringLiteral("Atenção"));
    EXPECT_EQ(check.installation.dialogs.messages().back().detail, QStringLiteral("CdsXML: Field 'CODIGO' not found"));
    EXPECT_FALSE(dm()->CdsXML.active());
}

TEST(BudgetConsistencyCheck, FailedRenameIsRolledBackAndReported)
{
    BudgetCheck check;
    check.plano(planoComum);
    // SET TERM lets the trigger's body keep its semicolons. POSITION 10 makes the refusal come
    // after the triggers of lower position, so that what they did has to be undone as well.
    check.installation.load(
        QStringLiteral("CREATE EXCEPTION E_PROJATIV 'PROJETO BLOQUEADO';\n"
                       "SET TERM ^ ;\n"
                       "CREATE TRIGGER TABPROJATIV_RECUSA FOR TABPROJATIV AFTER UPDATE POSITION 10 AS BEGIN "
                       "EXCEPTION E_PROJATIV; END^\n"
                       "SET TERM ; ^\n"
                       "GRANT USAGE ON EXCEPTION E_PROJATIV TO PUBLIC;\n"
                       "INSERT INTO TABPROJATIV (PK_TABPROJATIV, DB, PROJATIV) VALUES (-1, 1, '9999');\n"
                       "INSERT INTO RECORC (PK_RECORC, DB, FICHA) VALUES (-1, 1, 1);\n"));

    EXPECT_TRUE(dm()->LOA_VERIFICACAO_INICIAL());
    // Only the general notice this time: the advice to update the TABDEF belongs to chart errors.
    ASSERT_EQ(check.installation.dialogs.messages().size(), 1);
    const platform::ui::Message &mensagem = check.installation.dialogs.messages().front();
    EXPECT_EQ(mensagem.caption, QStringLiteral("Atenção"));
    EXPECT_EQ(mensagem.text, interrompida);
    EXPECT_TRUE(mensagem.detail.contains(QStringLiteral("PROJETO BLOQUEADO"))) << mensagem.detail.toStdString();
    // The check stops at the failure: the entity-less revenue line is not reached.
    QString falha = QStringLiteral("FALHA-> ") + mensagem.detail;
    // The breaks are first brought to LF and then to CR LF; replacing LF directly would double the
    // CR of a break that already has one.
    falha.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\n', QStringLiteral("\r\n"));
    EXPECT_EQ(BudgetCheck::escrito(), QByteArray(nota + falha.toLatin1() + "\r\n").toStdString());
    // The old name is back, no transaction stays open and the log variable is cleared, so the
    // session can go on after the failure.
    EXPECT_EQ(check.projetos(), QStringList({ QStringLiteral("1/9999") }));
    EXPECT_FALSE(dm()->Conexao.InTransaction());
    EXPECT_EQ(check.tabelasForaDoLog(), QString());
}

TEST(BudgetConsistencyCheck, NoValidationObject)
{
    // The pointer is null even with the client open and its session started, so a caller has to be
    // ready for that.
    BudgetCheck check;
    EXPECT_EQ(dm()->getVerCadastros(), nullptr);
}
