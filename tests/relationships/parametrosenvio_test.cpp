/*
 * Covers the setting USA_CONTAC, kept in one document with a record for each database number.
 * SubmissionParameters loads with CarregaParametros, enters edit mode with Alterar and leaves it
 * through Salvar or Cancelar. The tests compare the value the object shows with the one found by a
 * separate read of the document. The rule behind most of them is that a save changes the record of
 * the session's number and keeps those of the others.
 */
#include "bloqueiadocumentos.h"
#include "exercisedatabase.h"

#include "core/data/basedados.h"
#include "core/data/cadcli.h"
#include "core/data/parametroskavo.h"
#include "core/data/xmlforfiles.h"
#include "platform/os/abort.h"
#include "relationships/parametrosenvio.h"

#include <gtest/gtest.h>

using relationships::SubmissionParameters;

namespace {

class SubmissionParametersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        installation.load(QStringLiteral("INSERT INTO VERSAO (NROSCRIPT) VALUES (16000);")
            + clientRecordSql(1, QStringLiteral("2026")) + clientRecordSql(2, QStringLiteral("2026")));
        dm.DataModuleCreate();
        dm.CadCli->refreshConnection(2);
    }

    // USA_CONTAC of a database number as the generators read it.
    QString lido(int db)
    {
        // A new store and dataset for each call, so that nothing held by the object under test can
        // answer for the document.
        core::TdmdXmlForFiles store(&dm);
        platform::data::ClientDataSet parametros;
        return core::parametroskavo::LeUsaContaC(store, parametros, db);
    }

    // Every stored record as "DB/EMPRESA/USA_CONTAC", sorted.
    QStringList registros()
    {
        core::TdmdXmlForFiles store(&dm);
        platform::data::ClientDataSet parametros;
        store.LoadXmlDb(parametros, core::parametroskavo::documento());
        QStringList result;
        for (parametros.first(); !parametros.eof(); parametros.next())
            result << parametros.fieldByName(QStringLiteral("DB")).asString() + u'/'
                    + parametros.fieldByName(QStringLiteral("EMPRESA")).asString() + u'/'
                    + parametros.fieldByName(QStringLiteral("USA_CONTAC")).asString();
        // Sorted so that the checks don't depend on whose record was created first; in the next
        // tests number 2 is created before number 1.
        result.sort();
        return result;
    }

    ExerciseInstallation installation;
    core::Tdm dm;
};

} // namespace

TEST_F(SubmissionParametersTest, WithoutADocumentTheGeneratorsSendTheReducedCode)
{
    // No document at all gives R, while a document that lacks the number gives an empty value, as
    // number 3 shows in the next test.
    EXPECT_EQ(lido(2), QStringLiteral("R"));
}

TEST_F(SubmissionParametersTest, FirstUseCreatesTheSessionsRecordAndSavingKeepsTheOtherNumbers)
{
    SubmissionParameters parametros(dm);
    parametros.CarregaParametros();
    EXPECT_EQ(parametros.usaContaC(), QStringLiteral("R"));
    // Loading alone has already stored the record, with the default R, before any edit.
    EXPECT_EQ(registros(), QStringList { QStringLiteral("2/0/R") });

    // The same data module moves to database 1, so the second object works on that number while
    // the document already holds the record of 2.
    dm.CadCli->refreshConnection(1);
    SubmissionParameters outro(dm);
    outro.CarregaParametros();
    outro.Alterar();
    outro.setUsaContaC(QStringLiteral("C"));
    outro.Salvar();
    EXPECT_EQ(outro.usaContaC(), QStringLiteral("C"));

    EXPECT_EQ(registros(), (QStringList { QStringLiteral("1/0/C"), QStringLiteral("2/0/R") }));
    EXPECT_EQ(lido(1), QStringLiteral("C"));
    EXPECT_EQ(lido(2), QStringLiteral("R"));
    // A number without a record reads empty, which the generators treat as the reduced code.
    EXPECT_EQ(lido(3), QString());
}

TEST_F(SubmissionParametersTest, CancelShowsTheStoredValueAgain)
{
    SubmissionParameters parametros(dm);
    parametros.CarregaParametros();
    parametros.Alterar();
    parametros.setUsaContaC(QStringLiteral("C"));
    // Drops the C without saving and leaves edit mode, so the object and the document agree on R
    // again.
    parametros.Cancelar();
    EXPECT_EQ(parametros.usaContaC(), QStringLiteral("R"));
    EXPECT_FALSE(parametros.editando());
    EXPECT_EQ(lido(2), QStringLiteral("R"));
}

TEST_F(SubmissionParametersTest, ARefusedSaveIsReportedAndTheStoredDocumentStays)
{
    SubmissionParameters parametros(dm);
    parametros.CarregaParametros();
    // Blocked after the load, because the load itself writes the first record and would otherwise
    // be what is refused.
    bloqueiaDocumentos(installation);
    parametros.Alterar();
    parametros.setUsaContaC(QStringLiteral("C"));
    // Salvar shows the database's message itself and then throws Abort, so a caller has to expect
    // the exception and has no need to tell the user again.
    EXPECT_THROW(parametros.Salvar(), platform::Abort);
    ASSERT_EQ(installation.dialogs.texts().size(), 1);
    EXPECT_TRUE(installation.dialogs.texts().last().contains(QStringLiteral("documento bloqueado")));
    EXPECT_EQ(lido(2), QStringLiteral("R"));
    // The screen still shows the chosen value, so the user may try again or cancel.
    EXPECT_EQ(parametros.usaContaC(), QStringLiteral("C"));
}

TEST_F(SubmissionParametersTest, SessionsOfTwoNumbersSavingInTurnKeepEachOthersSetting)
{
    // A second data module on database 1 plays another user of the same installation.
    core::Tdm outraSessao;
    outraSessao.DataModuleCreate();
    outraSessao.CadCli->refreshConnection(1);
    // Both screens open before either saves: each holds the document as it was then.
    SubmissionParameters dois(dm);
    dois.CarregaParametros();
    SubmissionParameters um(outraSessao);
    um.CarregaParametros();
    dois.Alterar();
    dois.setUsaContaC(QStringLiteral("C"));
    dois.Salvar();
    um.Alterar();
    um.setUsaContaC(QStringLiteral("C"));
    // The copy held by um still has number 2 at R. Written back whole, it would undo the C that
    // dois has just saved, so the save must put its own record into the document as stored now. In
    // the same way dois, loaded before number 1 had a record, must not drop it.
    um.Salvar();
    EXPECT_EQ(registros(), (QStringList { QStringLiteral("1/0/C"), QStringLiteral("2/0/C") }));
    EXPECT_EQ(dois.usaContaC(), QStringLiteral("C"));
    EXPECT_EQ(um.usaContaC(), QStringLiteral("C"));
}
