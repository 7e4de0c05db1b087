#include "binarypacketwriter.h"
#include "exercisedatabase.h"
#include "installation.h"

#include "reports/infra/udmdefineassina.h"

#include "core/app/applicationcontext.h"
#include "core/config/configuracao.h"
#include "core/data/basedados.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace reports::infra;
using platform::data::ClientDataSet;
using platform::data::Value;
using platform::ui::Button;

namespace {

// A multi-database exercise (the session is database number 1) with the program's objects over it.
class Signatures : public ::testing::Test
{
protected:
    Signatures()
    {
        installation.load(QStringLiteral("INSERT INTO VERSAO (NROSCRIPT) VALUES (16000);")
            + clientRecordSql(1, QStringLiteral("2026")));
        context.create({ QStringLiteral("kavoqz") });
        core::dm()->CadCli->refreshConnection(1);
    }

    ExerciseInstallation installation;
    core::ApplicationContext context;

    TdmAssinatura_KAVOQZ &store() { return dmAssinatura_KAVOQZ(); }
    QString file() const { return TdmAssinatura_KAVOQZ::Arquivo(); }

    // A definition of the current layout for one entity, the left name given.
    void define(const QString &entity, const QString &leftName)
    {
        ClientDataSet definition;
        definition.fieldDefs() = TdmAssinatura_KAVOQZ::camposAtuais();
        definition.createDataset();
        definition.append();
        definition.fieldByName(QStringLiteral("COD_EMPRESA")).setValue(entity);
        definition.fieldByName(QStringLiteral("FAZ_ESQUERDA")).setValue(true);
        definition.fieldByName(QStringLiteral("NOME_ESQUERDA")).setValue(leftName);
        definition.fieldByName(QStringLiteral("MATRICULA_ESQUERDA")).setValue(QStringLiteral("M-") + entity);
        definition.post();
        store().GravaEntidade(definition);
    }

    QStringList leftNames()
    {
        ClientDataSet read;
        read.loadFromFile(file());
        QStringList names;
        for (read.first(); !read.eof(); read.next())
            names.append(read.fieldValue(QStringLiteral("COD_EMPRESA")).toString() + u'='
                + read.fieldValue(QStringLiteral("NOME_ESQUERDA")).toString());
        names.sort();
        return names;
    }
};

} // namespace

TEST_F(Signatures, FirstCheckCreatesTheFileAndAnEntityWithoutDefinitionIsAsked)
{
    ASSERT_FALSE(QFile::exists(file()));
    // Mode 0: no question at all.
    EXPECT_TRUE(store().VerificaAssinatura(QStringLiteral("3"), 0));
    EXPECT_TRUE(installation.dialogs.messages().isEmpty());
    ASSERT_TRUE(QFile::exists(file()));
    EXPECT_TRUE(readFile(file()).contains("MATRICULA_DIREITA"));

    installation.dialogs.queueAnswer(Button::No);
    EXPECT_TRUE(store().VerificaAssinatura(QStringLiteral("0003"), -1));
    installation.dialogs.queueAnswer(Button::Yes);
    EXPECT_FALSE(store().VerificaAssinatura(QStringLiteral("3"), 1));
    ASSERT_EQ(installation.dialogs.messages().size(), 2);
    const auto &question = installation.dialogs.messages().last();
    EXPECT_EQ(question.caption, u"Definir Assinaturas?");
    EXPECT_EQ(question.text,
        u"Relatório sem Assinatura definida para a Entidade: \"3\" \rDeseja definir as assinaturas agora?\r\r"
        u"Obs.: Caso escolha \"NÃO\" o relatório será apresentado sem as assinaturas.");
    // "Não" is the box's default: Enter prints without signatures.
    EXPECT_EQ(question.defaultButton, Button::No);
    // Still without a definition: asked again, and Enter prints without signatures.
    const QString pergunta = question.text;
    EXPECT_TRUE(store().VerificaAssinatura(QStringLiteral("3"), 1));
    EXPECT_EQ(installation.dialogs.newTexts(), QStringList { pergunta });
}

TEST_F(Signatures, TheFileIsFoundWhateverTheCaseOfItsName)
{
    define(QStringLiteral("5"), QStringLiteral("CINCO"));
    const QString upper = file();
    const QString lower = QFileInfo(upper).dir().filePath(QStringLiteral("assinatura_relatorio_kavoqz.xml"));
    ASSERT_TRUE(QFile::rename(upper, lower));
    EXPECT_TRUE(store().VerificaAssinatura(QStringLiteral("5"), 1));
    EXPECT_EQ(store().CdsAssinatura.fieldValue(QStringLiteral("NOME_ESQUERDA")).toString(), u"CINCO");
    EXPECT_TRUE(installation.dialogs.messages().isEmpty());
    EXPECT_FALSE(QFile::exists(upper)); // no second, empty file beside it
}

TEST_F(Signatures, EntityNumbersOfAnyFormFindOneRecordAndThePipelineShowsOnlyIt)
{
    define(QStringLiteral("0012"), QStringLiteral("DOZE"));
    define(QStringLiteral("1"), QStringLiteral("UM"));
    EXPECT_EQ(leftNames(), QStringList({ QStringLiteral("12=DOZE"), QStringLiteral("1=UM") }));
    for (const QString &code : { QStringLiteral("12"), QStringLiteral("0012"), QStringLiteral("ENT-12") }) {
        EXPECT_TRUE(store().VerificaAssinatura(code, 1)) << code.toStdString();
        ASSERT_EQ(store().CdsAssinatura.recordCount(), 1);
        EXPECT_EQ(store().CdsAssinatura.fieldValue(QStringLiteral("NOME_ESQUERDA")).toString(), u"DOZE");
    }
    EXPECT_EQ(TdmAssinatura_KAVOQZ::chaveEntidade(QString()), u"0");
    EXPECT_TRUE(installation.dialogs.messages().isEmpty());
}

TEST_F(Signatures, EachSaveRereadsTheFileSoAnotherUsersEntityIsKept)
{
    define(QStringLiteral("1"), QStringLiteral("PRIMEIRO"));
    // Another user saves entity 2 meanwhile; this session's copy of the file still holds only entity 1.
    ASSERT_TRUE(store().VerificaAssinatura(QStringLiteral("1"), 0));
    {
        TdmAssinatura_KAVOQZ other(store().dm);
        ClientDataSet definition;
        definition.fieldDefs() = TdmAssinatura_KAVOQZ::camposAtuais();
        definition.createDataset();
        definition.appendRecord({ Value(u"2"), Value(true), Value(u"OUTRO USUARIO") });
        other.GravaEntidade(definition);
    }
    define(QStringLiteral("1"), QStringLiteral("ALTERADO"));
    EXPECT_EQ(leftNames(), QStringList({ QStringLiteral("1=ALTERADO"), QStringLiteral("2=OUTRO USUARIO") }));
    store().ExcluiEntidade(QStringLiteral("0002"));
    EXPECT_EQ(leftNames(), QStringList({ QStringLiteral("1=ALTERADO") }));
}

TEST_F(Signatures, BinaryFilesAreReadAndWrittenBackInXmlFormAnEarlierLayoutIsRefused)
{
    for (const bool earlier : { false, true }) {
        SCOPED_TRACE(earlier ? "16 fields" : "19 fields");
        ClientDataSet source;
        source.fieldDefs() = earlier ? TdmAssinatura_KAVOQZ::camposAntigos() : TdmAssinatura_KAVOQZ::camposAtuais();
        source.createDataset();
        source.appendRecord({ Value(u"7"), Value(true), Value(u"JOSÉ"), Value(u"PREFEITO"), Value(u"111") });
        source.mergeChangeLog();
        const QByteArray binary = testsupport::BinaryPacketWriter::of(source);
        writeFile(file(), binary);
        if (earlier) {
            // Kept as it is for the definition screen to convert; the message says where that happens.
            try {
                store().VerificaAssinatura(QStringLiteral("7"), 0);
                ADD_FAILURE() << "no error";
            } catch (const platform::data::DatasetError &error) {
                EXPECT_TRUE(QString::fromUtf8(error.what()).contains(u"Abra a tela \"Assinaturas\", que o converte"));
            }
            EXPECT_EQ(readFile(file()), binary);
            continue;
        }
        ASSERT_TRUE(store().VerificaAssinatura(QStringLiteral("7"), 1));
        EXPECT_EQ(store().CdsAssinatura.fieldValue(QStringLiteral("NOME_ESQUERDA")).toString(), u"JOSÉ");
        define(QStringLiteral("8"), QStringLiteral("OITO"));
        EXPECT_TRUE(readFile(file()).startsWith("<?xml"));
        EXPECT_EQ(leftNames(), QStringList({ QStringLiteral("7=JOSÉ"), QStringLiteral("8=OITO") }));
    }
}

TEST_F(Signatures, DefinitionOpeningConvertsAnEarlierLayoutFileKeepingItsValues)
{
    ClientDataSet source;
    source.fieldDefs() = TdmAssinatura_KAVOQZ::camposAntigos();
    source.createDataset();
    // COD_EMPRESA, then FAZ_, NOME_, CARGO_, CPF_ of each side, then the three TIPO_.
    source.appendRecord({ Value(u"7"), Value(true), Value(u"JOSÉ"), Value(u"PREFEITO"), Value(u"111"), Value(false),
        Value(u"ANA"), Value(u"CONTADORA"), Value(u"222"), Value(true), Value(u"RUI"), Value(u"TESOUREIRO"),
        Value(u"333"), Value(0), Value(2), Value(3) });
    source.appendRecord({ Value(u"9"), Value(true), Value(u"NOVE") });
    source.mergeChangeLog();
    writeFile(file(), testsupport::BinaryPacketWriter::of(source));

    store().AbreParaDefinicao();
    EXPECT_TRUE(readFile(file()).startsWith("<?xml"));
    EXPECT_FALSE(store().CdsAssinatura.filtered());
    EXPECT_EQ(store().CdsAssinatura.recordCount(), 2);
    const std::optional<DefinicaoAssinatura> sete = store().LeDefinicao(QStringLiteral("7"));
    ASSERT_TRUE(sete);
    EXPECT_TRUE((*sete)[0].FAZ);
    EXPECT_FALSE((*sete)[1].FAZ);
    EXPECT_EQ((*sete)[1].CARGO, u"CONTADORA");
    EXPECT_EQ((*sete)[2].CPF, u"333");
    EXPECT_EQ((*sete)[2].TIPO, 3);
    for (const PosicaoAssinatura &p : *sete)
        EXPECT_TRUE(p.MATRICULA.isEmpty());
    EXPECT_FALSE(store().LeDefinicao(QStringLiteral("0007")));
    // The converted file reads as the current layout from now on.
    EXPECT_TRUE(store().VerificaAssinatura(QStringLiteral("9"), -1));
    EXPECT_EQ(store().CdsAssinatura.fieldValue(QStringLiteral("NOME_ESQUERDA")).toString(), u"NOVE");
}

TEST_F(Signatures, PeriodEndAccountantAndLatestResponsiblePersonsByRole)
{
    // Database number 2's look-alike rows come first; the session is database 1.
    installation.load(QStringLiteral(
        "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, TIPO, CRC_CONT) VALUES (-1, 2, 1, 'B2', 1, "
        "'CRC-B2');\n"
        "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, TIPO, CRC_CONT) VALUES (-1, 1, 1, 'CAMARA', 2, "
        "'CRC-1');\n"
        "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, TIPO, CRC_CONT) VALUES (-1, 1, 3, 'PREF', 1, "
        "'CRC-3');\n"
        "INSERT INTO RESPONSAVEIS (PK_RESPONSAVEIS, DB, EMPRESA, CODIGO, TIPO_RESP, CARGO, NOME, MATRICULA) "
        "VALUES (-1, 2, 1, 98, 'CONTADOR', 'C', 'OUTRA BASE', '8');\n"
        "INSERT INTO RESPONSAVEIS (PK_RESPONSAVEIS, DB, EMPRESA, CODIGO, TIPO_RESP, CARGO, NOME, MATRICULA) "
        "VALUES (-1, 2, 3, 99, 'CONTADOR', 'C', 'OUTRA BASE', '9');\n"
        "INSERT INTO RESPONSAVEIS (PK_RESPONSAVEIS, DB, EMPRESA, CODIGO, TIPO_RESP, CARGO, NOME, MATRICULA) "
        "VALUES (-1, 1, 3, 5, 'CONTADOR', 'CONTADOR', 'NOVO', '55');\n"
        "INSERT INTO RESPONSAVEIS (PK_RESPONSAVEIS, DB, EMPRESA, CODIGO, TIPO_RESP, CARGO, NOME, MATRICULA) "
        "VALUES (-1, 1, 3, 2, 'CONTADOR', 'CONTADOR', 'ANTIGO', '22');\n"
        "INSERT INTO RESPONSAVEIS (PK_RESPONSAVEIS, DB, EMPRESA, CODIGO, TIPO_RESP, CARGO, NOME, MATRICULA) "
        "VALUES (-1, 1, 3, 1, 'PREFEITO MUNICIPAL', 'PREFEITO', 'FULANO', '11');\n"));
    TdmAssinatura_KAVOQZ &s = store();
    s.CriaCdsAlteraLayout();
    s.PreencheCdsAlteraLayout(QStringLiteral("1"), QStringLiteral("31.12.2024"));
    EXPECT_TRUE(s.CdsResponsavel.isEmpty()); // entity 1 has none in this database number
    s.PreencheCdsAlteraLayout(QStringLiteral("0"), QStringLiteral("30/06/2024"));
    s.PreencheCdsAlteraLayout(QStringLiteral("9"), QStringLiteral("01.01.2024"));

    QStringList rows;
    for (s.CdsAlteraLayout.first(); !s.CdsAlteraLayout.eof(); s.CdsAlteraLayout.next())
        rows.append(s.CdsAlteraLayout.fieldValue(QStringLiteral("CRC_CONT")).toString() + u'|'
            + s.CdsAlteraLayout.fieldValue(QStringLiteral("DATAFIM")).toString());
    EXPECT_EQ(rows,
        QStringList(
            { QStringLiteral("CRC-1|31/12/2024"), QStringLiteral("CRC-3|30/06/2024"), QStringLiteral("|01/01/2024") }));

    // Consolidated: the first entity of type 1 of the session's database, 3.
    ASSERT_EQ(s.CdsResponsavel.recordCount(), 1);
    EXPECT_EQ(s.CdsResponsavel.fieldValue(QStringLiteral("EMPRESA")).toInt(), 3);
    EXPECT_EQ(s.CdsResponsavel.fieldValue(QStringLiteral("CONTADORNOME")).toString(), u"NOVO");
    EXPECT_EQ(s.CdsResponsavel.fieldValue(QStringLiteral("CONTADORMATRICULA")).toString(), u"55");
    EXPECT_EQ(s.CdsResponsavel.fieldValue(QStringLiteral("PREFEITONOME")).toString(), u"FULANO");
    EXPECT_TRUE(s.CdsResponsavel.fieldValue(QStringLiteral("TESOUREIRONOME")).isNull());
    EXPECT_EQ(s.CdsResponsavel.field(0).fieldName(), u"EMPRESA");
    EXPECT_EQ(s.CdsResponsavel.field(s.CdsResponsavel.fieldCount() - 1).fieldName(), u"AUTORIDADEMATRICULA");

    EXPECT_THROW(s.PreencheCdsAlteraLayout(QStringLiteral("X"), QStringLiteral("01.01.2024")), std::exception);
    s.CriaCdsAlteraLayout();
    EXPECT_TRUE(s.CdsAlteraLayout.isEmpty());
}
