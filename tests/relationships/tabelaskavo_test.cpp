/*
 * Checks that the court tables survive the trip to disk and back. Tests build a dataset from a
 * layout with cria, store it with grava or as a binary packet, and reopen it with abre for a given
 * exercise. The file names come from the fixture's data module, and some checks read the stored
 * file directly to confirm its format.
 */
#include "binarypacketwriter.h"
#include "exercisedatabase.h"

#include "core/data/basedados.h"
#include "platform/data/clientdataset.h"
#include "relationships/tabelaskavo.h"

#include <QFile>

#include <gtest/gtest.h>

namespace tabelaskavo = relationships::tabelaskavo;
using platform::data::ClientDataSet;
using platform::data::Value;

namespace {

class CourtTablesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        installation.load(clientRecordSql(1, QStringLiteral("2023")));
        // Runs after the 2023 client record is loaded; the tests then take file names and the
        // exercise from this module.
        dm.DataModuleCreate();
    }

    static QStringList codigos(ClientDataSet &tabela)
    {
        QStringList result;
        // Walks the rows the dataset currently shows, in its own order, and leaves the cursor at
        // the end.
        for (tabela.first(); !tabela.eof(); tabela.next())
            result << tabela.fieldByName(QStringLiteral("CODIGO")).asString();
        return result;
    }

    // Declared before dm, so the installation outlives the data module when the fixture is
    // destroyed.
    ExerciseInstallation installation { 2023 };
    core::Tdm dm;
};

} // namespace

TEST_F(CourtTablesTest, LayoutsRoundTripWithTextsCutToTheirWidths)
{
    ClientDataSet plano;
    tabelaskavo::cria(plano, tabelaskavo::camposPlanoContas());
    // Values are matched to fields by position, so they must follow the order of
    // camposPlanoContas. The 300-character description is deliberately longer than its field.
    plano.appendRecord({ Value(QStringLiteral("2023")), Value(QStringLiteral("1.1.1.1.1.01.02")),
        Value(QString(300, u'D')), Value(2), Value(1), Value(QStringLiteral("01")), Value(QStringLiteral("23")),
        Value(QStringLiteral("Conta corrente")), Value(QStringLiteral("1")), Value(false) });
    tabelaskavo::grava(plano, dm.ArqPlanoXML);

    ClientDataSet config;
    tabelaskavo::cria(config, tabelaskavo::camposConfigPlano());
    config.appendRecord({ Value(QStringLiteral("11111010")), Value(QString(200, u'T')), Value(QString()),
        Value(QStringLiteral("1")), Value(QStringLiteral("1")) });
    tabelaskavo::grava(config, dm.ArqConfPlanoXML);

    ClientDataSet lido;
    ASSERT_TRUE(tabelaskavo::abre(lido, dm.ArqPlanoXML, QStringLiteral("2023")));
    ASSERT_EQ(lido.recordCount(), 1);
    // 300 characters went in and 255 come back; the title below goes from 200 to 120 in the same
    // way.
    EXPECT_EQ(lido.fieldByName(QStringLiteral("DESCRICAO")).asString(), QString(255, u'D'));
    EXPECT_EQ(lido.fieldByName(QStringLiteral("SEQ")).asInteger(), 2);
    EXPECT_EQ(lido.fieldByName(QStringLiteral("FONCODIGO2")).asString(), QStringLiteral("23"));
    EXPECT_FALSE(lido.fieldByName(QStringLiteral("IMPOSTOS")).asBoolean());

    ClientDataSet relacao;
    // Loaded straight from its path, without the exercise argument that abre takes.
    relacao.loadFromFile(tabelaskavo::caminho(dm.ArqConfPlanoXML));
    EXPECT_EQ(relacao.fieldByName(QStringLiteral("TITCO")).asString(), QString(120, u'T'));

    // The stored packet declares the layout's widths, in the layout's order.
    QFile arquivo(tabelaskavo::caminho(dm.ArqPlanoXML));
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QByteArray xml = arquivo.readAll();
    EXPECT_TRUE(xml.startsWith("<?xml")) << xml.left(40).constData();
    // ANO must be directly followed by CODIGO, so a field inserted between them or a changed width
    // fails here.
    EXPECT_TRUE(xml.contains(R"(<FIELD attrname="ANO" fieldtype="string" WIDTH="4"/><FIELD attrname="CODIGO")"))
        << xml.constData();
}

TEST_F(CourtTablesTest, OnlyTheExercisesRowsShowAndAMissingFileIsSaid)
{
    ClientDataSet fontes;
    tabelaskavo::cria(fontes, tabelaskavo::camposFonteRecurso());
    fontes.appendRecord({ Value(QStringLiteral("2022")), Value(QStringLiteral("100")), Value(QStringLiteral("A")) });
    fontes.appendRecord({ Value(QStringLiteral("2023")), Value(QStringLiteral("101")), Value(QStringLiteral("B")) });
    fontes.appendRecord({ Value(QStringLiteral("2023")), Value(QStringLiteral("102")), Value(QStringLiteral("C")) });
    tabelaskavo::grava(fontes, dm.ArqFontRecXML);

    ClientDataSet lido;
    ASSERT_TRUE(tabelaskavo::abre(lido, dm.ArqFontRecXML, dm.DMExercicio));
    // Code 100 belongs to 2022 and must be absent; the other two keep the order in which they were
    // appended.
    EXPECT_EQ(codigos(lido), (QStringList { QStringLiteral("101"), QStringLiteral("102") }));
    // An exercise without rows still opens successfully: the result is true with an empty dataset,
    // unlike the missing file below.
    ASSERT_TRUE(tabelaskavo::abre(lido, dm.ArqFontRecXML, QStringLiteral("2021")));
    EXPECT_TRUE(lido.isEmpty());

    EXPECT_FALSE(tabelaskavo::abre(lido, dm.ArqEspRecXML, dm.DMExercicio));
    // lido was open from the previous call, so this also shows that a failed abre leaves the
    // dataset closed.
    EXPECT_FALSE(lido.active());
}

TEST_F(CourtTablesTest, ABinaryPacketUnderTheXmlNameIsReadAndSavedBackAsXml)
{
    ClientDataSet especificacao;
    tabelaskavo::cria(especificacao, tabelaskavo::camposEspecificacao());
    especificacao.appendRecord({ Value(QStringLiteral("2023")), Value(QStringLiteral("11180000")),
        Value(QStringLiteral("Impostos")), Value(QStringLiteral("0")) });
    // Folds the appended row into the base data, so the packet holds it as an ordinary record and
    // not as a pending insertion.
    especificacao.mergeChangeLog();
    QFile arquivo(installation.tabdefFolder() + dm.ArqEspRecXML);
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write(testsupport::BinaryPacketWriter::of(especificacao));
    // Closing flushes the bytes before abre reads them and lets the same QFile be reopened for
    // reading later.
    arquivo.close();

    ClientDataSet lido;
    ASSERT_TRUE(tabelaskavo::abre(lido, dm.ArqEspRecXML, QStringLiteral("2023")));
    EXPECT_EQ(codigos(lido), QStringList { QStringLiteral("11180000") });
    // Saving what was read from the binary packet must replace it with XML under the same name.
    tabelaskavo::grava(lido, dm.ArqEspRecXML);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    EXPECT_TRUE(arquivo.readAll().startsWith("<?xml"));
}
