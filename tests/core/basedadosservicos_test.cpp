/*
 * Checks the central data module's services on an exercise database: entity headers, group
 * filters, user rights, the diary lock, defaults of new records, file writing and the audit log.
 * The fixture loads rows of database numbers 1 and 2 with overlapping entity and group numbers, so
 * a query that forgets the database number gives a visibly wrong answer. It then creates the
 * application context, selects number 1 and sets the session user. Tests add rights through
 * grant() and ask the module again, which must see the new rows at once. The tests outside the
 * fixture call static functions and need no database.
 */
#include "exercisedatabase.h"
#include "sessionuser.h"

#include "core/app/applicationcontext.h"
#include "core/data/basedados.h"
#include "core/data/sessao.h"
#include "core/permissions/dmpermissao.h"
#include "core/text/akcriptografa.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace core;
using platform::data::Value;

namespace {

// The exercise database of database number 1 (multi-database layout) with entities 1 to 3 and a look-alike
// entity 1 of database number 2; the session runs on number 1 as the user ANA (code "5").
class CentralServices : public ::testing::Test
{
protected:
    CentralServices()
    {
        // In database 1, group 10 holds entities 1 and 3, group 20 holds entity 2, and group 30 is
        // empty. Entity 1 has a diary lock of '05'; entity 2 has none and an MNOME of 'N'. The
        // expected values of the tests follow from these rows.
        installation.load(QStringLiteral("INSERT INTO VERSAO (NROSCRIPT) VALUES (16000);")
            + clientRecordSql(1, QStringLiteral("2026"), QStringLiteral("SP"))
            + QStringLiteral(
                // The other database number's look-alikes come first.
                "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, ENDERECO, CGC, MNOME) VALUES "
                "(-1, 2, 1, 'OUTRA BASE', 'OUTRA RUA', '99.999.999/0001-99', 'T');"
                "INSERT INTO TABEMPREL (PK_TABEMPREL, DB, GRUPO, EMPRESA) VALUES (-1, 2, 20, 1);"
                "INSERT INTO TABEMPREL (PK_TABEMPREL, DB, GRUPO, EMPRESA) VALUES (-1, 2, 30, 1);"
                "INSERT INTO TABEMPREL (PK_TABEMPREL, DB, GRUPO, EMPRESA) VALUES (-1, 2, 10, 2);"
                "INSERT INTO TABEMPGRUPO (PK_TABEMPGRUPO, DB, GRUPO) VALUES (-1, 2, 10);"
                "INSERT INTO TABEMPGRUPO (PK_TABEMPGRUPO, DB, GRUPO) VALUES (-1, 2, 40);"
                "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, ENDERECO, CGC, MNOME, TRAVADIARIO) VALUES "
                "(-1, 1, 1, 'PREFEITURA', 'PRACA 1', '11.111.111/0001-11', 'T', '05');"
                "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, ENDERECO, CGC, MNOME, TRAVADIARIO) VALUES "
                "(-1, 1, 2, 'CAMARA', 'RUA 2', '22.222.222/0001-22', 'N', NULL);"
                "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, MNOME) VALUES (-1, 1, 3, 'FUNDO', 'T');"
                "INSERT INTO TABEMPGRUPO (PK_TABEMPGRUPO, DB, GRUPO) VALUES (-1, 1, 10);"
                "INSERT INTO TABEMPGRUPO (PK_TABEMPGRUPO, DB, GRUPO) VALUES (-1, 1, 20);"
                // A group without entities of its own database number.
                "INSERT INTO TABEMPGRUPO (PK_TABEMPGRUPO, DB, GRUPO) VALUES (-1, 1, 30);"
                "INSERT INTO TABEMPREL (PK_TABEMPREL, DB, GRUPO, EMPRESA) VALUES (-1, 1, 10, 1);"
                "INSERT INTO TABEMPREL (PK_TABEMPREL, DB, GRUPO, EMPRESA) VALUES (-1, 1, 10, 3);"
                "INSERT INTO TABEMPREL (PK_TABEMPREL, DB, GRUPO, EMPRESA) VALUES (-1, 1, 20, 2);"
                // A relation left of a group that only the other database number holds.
                "INSERT INTO TABEMPREL (PK_TABEMPREL, DB, GRUPO, EMPRESA) VALUES (-1, 1, 40, 3);"));
        // The rows are already loaded when the context is created, and dm() is used only after
        // that.
        context.create({ QStringLiteral("kavoqz") });
        dm()->CadCli->refreshConnection(1);
        usuario.emplace(SessionUser::Fields { .codigo = QStringLiteral("5"), .nome = QStringLiteral("ANA") });
    }

    // Grants the session user the entity: by a PERMISSAO row of the module CONTAS_ENT, or by a SENHA_EMPRESA row.
    void grant(int empresa, int db = 1, bool porSenhaEmpresa = false)
    {
        const QString sql = porSenhaEmpresa
            ? QStringLiteral("INSERT INTO SENHA_EMPRESA (PK_SENHA_EMPRESA, DB, CODIGO, EMPRESA) VALUES (-1, :DB, "
                             ":CODIGO, :EMPRESA)")
            : QStringLiteral("INSERT INTO PERMISSAO (PK_PERMISSAO, DB, CODIGO, MODULO, OPCAO) VALUES (-1, :DB, "
                             ":CODIGO, 'CONTAS_ENT', :EMPRESA)");
        // The code is stored in the form TextToCriptoBin produces, not as plain text, and is taken
        // from UsuarioCodigo, so the session user must be set before a grant. The entity is text
        // in PERMISSAO.OPCAO but a number in SENHA_EMPRESA.
        installation.ownerConnection()->execute(sql,
            { { QStringLiteral("DB"), Value(db) },
                { QStringLiteral("CODIGO"), Value(TAkCriptografa().TextToCriptoBin(UsuarioCodigo)) },
                { QStringLiteral("EMPRESA"), porSenhaEmpresa ? Value(empresa) : Value(QString::number(empresa)) } });
    }

    ExerciseInstallation installation;
    ApplicationContext context;
    // Declared last so that the session user ends before the context and the installation.
    std::optional<SessionUser> usuario;
};

} // namespace

TEST_F(CentralServices, EntityHeader)
{
    Tdm &central = *dm();
    // Entity 1 has MNOME 'T', so its own row supplies name, address and CNPJ. The row of database
    // 2 with the same entity number must not be picked.
    EXPECT_EQ(central.Retorna_Entidade(QStringLiteral("NOME"), 1), QStringLiteral("PREFEITURA"));
    EXPECT_EQ(central.Retorna_Entidade(QStringLiteral("ENDERECO"), 1), QStringLiteral("PRACA 1"));
    EXPECT_EQ(central.Retorna_Entidade(QStringLiteral("CNPJ"), 1), QStringLiteral("11.111.111/0001-11"));
    // MNOME other than 'T', and a missing entity: the client record's values.
    EXPECT_EQ(central.Retorna_Entidade(QStringLiteral("NOME"), 2), QStringLiteral("CLIENTE 1"));
    EXPECT_EQ(central.Retorna_Entidade(QStringLiteral("ENDERECO"), 2), QStringLiteral("RUA 1"));
    EXPECT_EQ(central.Retorna_Entidade(QStringLiteral("CNPJ"), 9), QStringLiteral("12.345.678/0001-95"));
    // The field name is matched exactly: in lower case it is unknown and gives an empty text.
    EXPECT_EQ(central.Retorna_Entidade(QStringLiteral("nome"), 1), QString());
}

TEST_F(CentralServices, GroupFilter)
{
    Tdm &central = *dm();
    // A prefix ending in a point, or an empty one, is completed with EMPRESA; 'X.COD' below is
    // used as the whole column name.
    EXPECT_EQ(central.MontaFiltroGrupo(QStringLiteral("B."), QStringLiteral("10")),
        QStringLiteral("(B.EMPRESA=1 OR B.EMPRESA=3)"));
    EXPECT_EQ(central.MontaFiltroGrupo(QString(), QStringLiteral("10")), QStringLiteral("(EMPRESA=1 OR EMPRESA=3)"));
    // The group's entity of the other database number stays out.
    EXPECT_EQ(central.MontaFiltroGrupo(QStringLiteral("X.COD"), QStringLiteral(" 20")), QStringLiteral("(X.COD=2)"));
    // Group 30 has relations in database 2 only. The result is an empty text, not an empty pair of
    // brackets, so a caller has to handle it before joining it with AND.
    EXPECT_EQ(central.MontaFiltroGrupo(QStringLiteral("B."), QStringLiteral("30")), QString());
    // The group must be a number; anything else throws instead of becoming part of the SQL.
    EXPECT_THROW(central.MontaFiltroGrupo(QStringLiteral("B."), QStringLiteral("1 OR 1=1")), std::invalid_argument);
}

TEST_F(CentralServices, EntityRights)
{
    Tdm &central = *dm();
    EXPECT_FALSE(central.permissaoConsolidado());
    EXPECT_TRUE(central.entidadesPermitidas().isEmpty());
    EXPECT_TRUE(central.grupoEntPermitidas().isEmpty());

    grant(1);
    grant(3);
    EXPECT_FALSE(central.permissaoConsolidado());
    // Entity 2 is still missing, so these two grants do not add up to the consolidated right,
    // which needs every entity of the database number.
    EXPECT_EQ(central.entidadesPermitidas(), QStringList({ QStringLiteral("1"), QStringLiteral("3") }));
    EXPECT_EQ(central.grupoEntPermitidas(), QStringList({ QStringLiteral("10") })); // 20 holds the forbidden 2

    grant(2);
    EXPECT_TRUE(central.permissaoConsolidado());
    // Group 30 is not listed for an ordinary user, even one with all entities, because it has no
    // entity to be allowed. MASTER below does get it.
    EXPECT_EQ(central.grupoEntPermitidas(), QStringList({ QStringLiteral("10"), QStringLiteral("20") }));

    // The name MASTER is enough for full rights. The grants are already complete at this point, so
    // group 30 is what shows the difference.
    UsuarioNome = QStringLiteral("MASTER");
    EXPECT_TRUE(central.permissaoConsolidado());
    EXPECT_EQ(central.entidadesPermitidas().size(), 3);
    EXPECT_EQ(central.grupoEntPermitidas(),
        QStringList({ QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("30") }));
}

TEST_F(CentralServices, EntityGrantsOfAnotherDatabaseNumberGrantNothing)
{
    // Database 2 grants entity 2 in both grant tables, before database 1's grants of entities 1 and 3: taken
    // for the session's, they would grant every entity.
    grant(2, 2);
    // The last argument sends the grant to SENHA_EMPRESA, so both grant tables hold a row of the
    // wrong database number.
    grant(2, 2, true);
    grant(1);
    grant(3, 1, true);
    // Entity 3 now has a grant in both tables, yet the list below must name it once.
    grant(3);
    Tdm &central = *dm();
    EXPECT_FALSE(central.permissaoConsolidado());
    EXPECT_EQ(central.entidadesPermitidas(), QStringList({ QStringLiteral("1"), QStringLiteral("3") }));

    UsuarioLogin = QStringLiteral("ANA");
    TDmPermissao permissao(central.QrAtualiza, central.CdsAux);
    EXPECT_TRUE(permissao.Verifica_Permissao_Entidade()); // two of three: the screens filter
    QStringList visiveis;
    // Runs the SQL text that the permission object builds, to check the rows a screen would show
    // and not just the yes or no above.
    for (const platform::db::Row &row : central.Conexao.select(permissao.Get_Select_Entidade(QString())))
        visiveis << row.at(2).toString(); // PK_TABEMPRESA, DB, EMPRESA, ...
    EXPECT_EQ(visiveis, QStringList({ QStringLiteral("1"), QStringLiteral("3") }));
    // UsuarioLogin outlives the test, so it is emptied here to keep the name from reaching later
    // tests.
    UsuarioLogin.clear();
}

TEST_F(CentralServices, EmptyEntityTableIsNoConsolidatedRight)
{
    installation.load(QStringLiteral("DELETE FROM TABEMPREL; DELETE FROM TABEMPRESA;"));
    // With no entities, "all are granted" would hold for zero out of zero; the answer must still
    // be no.
    EXPECT_FALSE(dm()->permissaoConsolidado());
}

TEST_F(CentralServices, DiaryLockAndStates)
{
    Tdm &central = *dm();
    // A lock of '05' closes months 1 to 5. The month '3' without a zero shows that numbers are
    // compared: as text, "3" would sort after "05" and count as open.
    EXPECT_TRUE(central.TRAVA_ENTIDADE(QStringLiteral("1"), QStringLiteral("05"), QString()));
    EXPECT_TRUE(central.TRAVA_ENTIDADE(QStringLiteral("1"), QStringLiteral("3"), QString()));
    EXPECT_FALSE(central.TRAVA_ENTIDADE(QStringLiteral("1"), QStringLiteral("06"), QString()));
    EXPECT_FALSE(central.TRAVA_ENTIDADE(QStringLiteral("2"), QStringLiteral("01"), QString())); // no lock
    // The two closed months.
    ASSERT_EQ(installation.dialogs.messages().size(), 2);
    for (const platform::ui::Message &mensagem : installation.dialogs.messages()) {
        EXPECT_EQ(mensagem.caption, QStringLiteral("Procedimento Bloqueado"));
        EXPECT_EQ(mensagem.text, QStringLiteral("Mês já fechado ou enviado ao KAVO!!!"));
    }

    // The state is the 'SP' given to clientRecordSql in the fixture.
    EXPECT_TRUE(central.VerificaEstadoSP());
    EXPECT_FALSE(central.VerificaEstadoMT());
}

TEST(DiaryLock, EitherFormOfTheLockClosesTheMonthsItReaches)
{
    // The stored lock: a month number of the exercise or a date; none is no lock.
    EXPECT_EQ(Tdm::DataDaTravaDiario(Value(u"03"_qs), 2026), QDate(2026, 3, 31));
    EXPECT_EQ(Tdm::DataDaTravaDiario(Value(QDate(2026, 3, 15)), 2026), QDate(2026, 3, 15));
    EXPECT_EQ(Tdm::DataDaTravaDiario(Value(u"15/03/2026"_qs), 2026), QDate(2026, 3, 15));
    // Null, month zero, blank text and 30/12/1899, the zero of Delphi dates, all mean that there
    // is no lock.
    for (const Value &nenhuma : { Value(), Value(u"00"_qs), Value(u" "_qs), Value(QDate(1899, 12, 30)) })
        EXPECT_FALSE(Tdm::DataDaTravaDiario(nenhuma, 2026).isValid()) << nenhuma.toString().toStdString();

    // A month with a locked day is closed; the opening counts as January.
    const QDate meioDeMarco(2026, 3, 15);
    EXPECT_TRUE(Tdm::MesTravadoNoDiario(meioDeMarco, 0, 2026));
    // A lock on 15 March closes the whole of March, although the days after the 15th are not
    // locked; April stays open.
    EXPECT_TRUE(Tdm::MesTravadoNoDiario(meioDeMarco, 3, 2026));
    EXPECT_FALSE(Tdm::MesTravadoNoDiario(meioDeMarco, 4, 2026));
    EXPECT_FALSE(Tdm::MesTravadoNoDiario(QDate(), 1, 2026));
}

TEST_F(CentralServices, ResponsiblePersonDefaults)
{
    Tdm &central = *dm();
    // The parameters are set before open, because the query needs them to run.
    central.CdsResponsavel.params().setValue(QStringLiteral("EMPRESA"), Value(1));
    central.CdsResponsavel.params().setValue(QStringLiteral("CODIGO"), Value(1));
    central.CdsResponsavel.open();
    central.CdsResponsavel.append();
    // The new record starts with code 0 and not with the CODIGO parameter, which is 1; the
    // database number comes from the session.
    EXPECT_EQ(central.CdsResponsavel.fieldValue(QStringLiteral("CODIGO")).toInt(), 0);
    EXPECT_EQ(central.CdsResponsavel.fieldValue(QStringLiteral("DB")).toInt(), 1);
    // The new row already has a key, and only its sign is checked, not its value.
    EXPECT_LT(central.CdsResponsavel.fieldValue(QStringLiteral("PK_RESPONSAVEIS")).toInt(), 0);
}

TEST(CentralServicesFiles, XmlLinesWrittenForTheOtherCourt)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("saida.xml"));
    // Several changes are checked at once: the encoding is added to the declaration, the empty
    // xmlns goes away, and 1,50 becomes 1.50 while the comma in "a, b" stays.
    Tdm::SALVA_ARQUIVO({ QStringLiteral("<?xml version=\"1.0\"?>"),
                           QStringLiteral("<a xmlns=\"\"><v>1,50</v><t>a, b</t><n>ação</n></a>") },
        file, QStringLiteral("X"));
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The file is opened without text mode and compared as bytes, so the line ends stay visible as
    // CR LF and "ção" must be the single bytes E7 E3 followed by o.
    EXPECT_EQ(written.readAll(),
        QByteArray(
            "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<a><v>1.50</v><t>a, b</t><n>a\xE7\xE3o</n></a>\r\n"));
}

TEST_F(CentralServices, AuditEntryOfTheCurrentRecord)
{
    Tdm &central = *dm();
    // Entity 2 exists only under database number 1, so this condition yields a single row without
    // naming DB.
    central.CdsAux.setSql(QStringLiteral("SELECT PK_TABEMPRESA, DB, EMPRESA, NOME FROM TABEMPRESA WHERE EMPRESA = 2"));
    central.CdsAux.open();
    central.CdsAux.edit();
    central.CdsAux.fieldByName(QStringLiteral("NOME")).setValue(Value(QStringLiteral("CAMARA MUNICIPAL")));
    central.CdsAux.post();
    // The log entry is made from the dataset's current record, so the call has to come after post
    // and before close.
    central.Contas_Log(
        QStringLiteral("ANA"), QStringLiteral("TABEMPRESA"), central.CdsAux, platform::data::UpdateKind::Modify);
    central.CdsAux.close();
    const platform::db::Rows rows
        = installation.ownerConnection()->select(QStringLiteral("SELECT USUARIO, TABELA, LOG FROM LOG_DB"));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.front().at(0).toString(), QStringLiteral("ANA"));
    EXPECT_EQ(rows.front().at(1).toString(), QStringLiteral("TABEMPRESA"));
    // Only the presence of the new name is checked, which leaves the layout of the log text free.
    EXPECT_TRUE(rows.front().at(2).toString().contains(QStringLiteral("CAMARA MUNICIPAL")));
}
