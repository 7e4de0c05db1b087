#include "entidades285.h"
#include "firebirdserver.h"
#include "frozencommit.h"
#include "ownserver.h"
#include "testsupport.h"
#include "testthread.h"

#include "reports/d285/cessaoonerosa.h"
#include "reports/d285/d285comum.h"
#include "reports/d285/udmmodelocessaoonerosa_d285.h"
#include "reports/infra/udmdefineassina.h"

#include "core/data/basedados.h"
#include "core/data/gravacaoincerta.h"
#include "core/data/xmlforfiles.h"
#include "platform/data/datapacket.h"

#include <QScopeGuard>
#include <QTemporaryDir>

#include <map>
#include <optional>

#include <gtest/gtest.h>

using namespace reports::d285;
using platform::data::Value;

namespace {

// The stored document (the packet's rows as "DB EMPRESA ..." of the given fields).
QStringList documento(const QString &arquivo, const QStringList &campos)
{
    const auto conexao = platform::db::Connection(core::dm()->Conexao.params());
    Intercept::Tclientdataset::TClientDataSet cds;
    core::TdmdXmlForFiles(core::dm()).LoadXmlDb(cds, arquivo);
    QStringList linhas;
    if (!cds.active())
        return linhas;
    for (cds.first(); !cds.eof(); cds.next()) {
        QStringList l;
        for (const QString &c : campos)
            l.append(cds.fieldValue(c).toString());
        linhas.append(l.join(u' '));
    }
    return linhas;
}

QStringList nomesCampos(const QString &arquivo)
{
    Intercept::Tclientdataset::TClientDataSet cds;
    core::TdmdXmlForFiles(core::dm()).LoadXmlDb(cds, arquivo);
    QStringList nomes;
    for (int i = 0; i < cds.fieldCount(); ++i)
        nomes.append(cds.field(i).fieldName());
    return nomes;
}

QByteArray bytesArmazenados(const QString &nome)
{
    const platform::db::Rows rows
        = core::dm()->Conexao.select(QStringLiteral("select ARQUIVO from XMLFORFILES where NOMEARQUIVO = :N"),
            { { QStringLiteral("N"), Value(nome) } });
    return rows.empty() ? QByteArray() : rows.front().at(0).toBytes();
}

// Application code 'A'/'001' on the entity's budget lines; commitments of every kind of line, commitment 1 of two
// rows (1000 + 100) liquidated 800 and paid 600; database 2's commitment 1 of the same line comes first.
const QString despesasExercicio = QStringLiteral(R"(
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, VINGRUPO, VINCODIGO, CATEC) VALUES (-1, 2, 10, 1, 'N', 'A', '001', '4.4.90.51');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, DATAE, VADEM) VALUES (-1, 2, 1, 10, '%1-02-01', 9000);
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, VINGRUPO, VINCODIGO, CATEC) VALUES (-2, 1, 10, 1, 'N', 'A', '001', '4.4.90.51');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, VINGRUPO, VINCODIGO, CATEC) VALUES (-3, 1, 11, 1, 'N', 'B', '002', '3.1.90.11');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, VINGRUPO, VINCODIGO, CATEC) VALUES (-4, 1, 12, 1, 'S', 'A', '001', '4.4.90.51');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, VINGRUPO, VINCODIGO, CATEC) VALUES (-5, 1, 13, 2, 'N', 'A', '001', '4.4.90.51');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, DATAE, VADEM) VALUES (-2, 1, 1, 10, '%1-02-01', 1000);
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, DATAE, VADEM) VALUES (7, 1, 1, 10, '%1-02-03', 100);
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, DATAE, VADEM, VINGRUPO, VINCODIGO, CATEC) VALUES (-3, 1, 2, 11, '%1-02-28', 300, 'A', '001', '3.1.90.13.02');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, DATAE, VADEM) VALUES (-4, 1, 3, 12, '%1-02-01', 55);
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, DATAE, VADEM) VALUES (-5, 1, 4, 13, '%1-02-01', 66);
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, DATAE, VADEM) VALUES (-6, 1, 5, 10, '%1-06-01', 77);
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, PKEMP, NUMSUB, DATAE, VADEM) VALUES (-1, 1, 1, 1, '%1-02-10', 800);
INSERT INTO DESSUB (PK_DESSUB, DB, PKEMP, NUMSUB, NUMLIQ) VALUES (-1, 1, 1, 2, 1);
INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, DB, PKEMP, NUMSUB, DTLAN, VALOR) VALUES (-1, 1, 1, 2, '%1-02-20', 600);
INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, EXTRA, VINGRUPO, VINCODIGO) VALUES (-1, 2, 20, 1, 'N', 'A', '001');
INSERT INTO RECEIT (PK_RECEIT, DB, FICHA, DTREC, VAREC) VALUES (-1, 2, 20, '%1-02-01', 9999);
INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, EXTRA, VINGRUPO, VINCODIGO) VALUES (-2, 1, 20, 1, 'N', 'A', '001');
INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, EXTRA, VINGRUPO, VINCODIGO) VALUES (-3, 1, 21, 1, 'S', 'A', '001');
INSERT INTO RECEIT (PK_RECEIT, DB, FICHA, DTREC, VAREC) VALUES (-2, 1, 20, '%1-02-01', 2500);
INSERT INTO RECEIT (PK_RECEIT, DB, FICHA, DTREC, VAREC) VALUES (-3, 1, 21, '%1-02-01', 40);
INSERT INTO VINCODIGO (PK_VINCODIGO, DB, VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES (-1, 2, 'A', '1', 'OUTRA BASE');
INSERT INTO VINCODIGO (PK_VINCODIGO, DB, VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES (-2, 1, 'A', '1', 'CESSAO ONEROSA');
/* Database 2's liquidation and payment of its commitment 1, of the same numbers. */
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, PKEMP, NUMSUB, DATAE, VADEM) VALUES (-2, 2, 1, 1, '%1-02-10', 7777);
INSERT INTO DESSUB (PK_DESSUB, DB, PKEMP, NUMSUB, NUMLIQ) VALUES (-2, 2, 1, 2, 1);
INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, DB, PKEMP, NUMSUB, DTLAN, VALOR) VALUES (-2, 2, 1, 2, '%1-02-20', 5555);
)");

QString valor(platform::data::Dataset &cds, const QString &campo)
{
    return cds.fieldValue(campo).toDecimal(2).toString();
}

} // namespace

TEST(CessaoOnerosa, DocumentsAreSeededStoredAndMergedPerEntity)
{
    Entidades285 base(QString(), 2026);
    const QString receitas = cessaoonerosa::arquivoReceitas(2025);
    const QString despesas = cessaoonerosa::arquivoDespesas(2025);
    // Another database number's row of entity 1 is already stored.
    {
        Intercept::Tclientdataset::TClientDataSet outro;
        outro.fieldDefs() = cessaoonerosa::camposReceitas();
        outro.createDataset();
        outro.appendRecord({ 2, 1, 5, 6, u"Z"_qs, u"9"_qs, u"OUTRA"_qs });
        core::TdmdXmlForFiles(core::dm()).SaveXmlDb(outro, receitas);
    }

    TCadastroCessaoOnerosa primeira(*core::dm(), 2025);
    primeira.setEntidade(u"1"_qs);
    primeira.CarregarCadastro();
    primeira.CarregarDespesas();
    // The receipts document is not empty: no seed row; the expense lines are seeded for the entity.
    EXPECT_TRUE(primeira.CdsReceitas.isEmpty());
    EXPECT_EQ(documento(despesas, { u"DB"_qs, u"EMPRESA"_qs, u"GRUPO"_qs, u"DESCRICAO"_qs }),
        QStringList({ u"1 1 30 Investimentos"_qs, u"1 1 31 Previdência"_qs, u"1 1 32 Total"_qs }));
    QStringList esperados { u"DB"_qs, u"EMPRESA"_qs, u"GRUPO"_qs, u"DESCRICAO"_qs };
    for (const QString &bloco : { u"EMP"_qs, u"LIQ"_qs, u"PAGO"_qs })
        esperados += { bloco + u"_ANO_ATUAL"_qs, bloco + u"_ANO_ANT"_qs, bloco + u"_ANO_ANT2"_qs,
            bloco + u"_ANO_ANT3"_qs, bloco + u"_ANO_ANT4"_qs, bloco + u"_ANO_ANT5"_qs };
    EXPECT_EQ(nomesCampos(despesas), esperados);
    EXPECT_EQ(nomesCampos(receitas),
        QStringList({ u"DB"_qs, u"EMPRESA"_qs, u"SALDO_2019"_qs, u"VALOR_RECEBIDO_ANO_ATUAL"_qs, u"VINGRUPO"_qs,
            u"VINCODIGO"_qs, u"VINCODIGONOME"_qs }));

    // A second screen of entity 2 stores its row while the first is open.
    TCadastroCessaoOnerosa segunda(*core::dm(), 2025);
    segunda.setEntidade(u"2"_qs);
    segunda.CarregarCadastro();
    segunda.editaReceita();
    segunda.CdsReceitas.fieldByName(u"VINGRUPO"_qs).setValue(u"B"_qs);
    segunda.CdsReceitas.fieldByName(u"VINCODIGO"_qs).setValue(u"2"_qs);
    segunda.CdsReceitas.fieldByName(u"SALDO_2019"_qs).setValue(20);
    segunda.SalvarReceitas();

    // The first stores its own row: the second's row stays, the order is DB, EMPRESA.
    primeira.editaReceita();
    primeira.CdsReceitas.fieldByName(u"VINGRUPO"_qs).setValue(u"A"_qs);
    primeira.CdsReceitas.fieldByName(u"VINCODIGO"_qs).setValue(u"1"_qs);
    primeira.CdsReceitas.fieldByName(u"SALDO_2019"_qs).setValue(10.5);
    primeira.SalvarReceitas();
    EXPECT_EQ(documento(receitas, { u"DB"_qs, u"EMPRESA"_qs, u"VINGRUPO"_qs, u"VINCODIGO"_qs, u"SALDO_2019"_qs }),
        QStringList({ u"1 1 A 1 10.5"_qs, u"1 2 B 2 20"_qs, u"2 1 Z 9 5"_qs }));
    // The screen shows its own entity's row only.
    EXPECT_EQ(primeira.CdsReceitas.recordCount(), 1);
    EXPECT_EQ(primeira.CdsReceitas.fieldValue(u"EMPRESA"_qs).toInt(), 1);

    // The consolidated body keeps its rows under entity 0; a blank entity is the consolidated one.
    TCadastroCessaoOnerosa consolidado(*core::dm(), 2025);
    consolidado.setEntidade(u" "_qs);
    EXPECT_EQ(consolidado.Entidade(), u"0"_qs);
    consolidado.CarregarDespesas();
    EXPECT_EQ(documento(despesas, { u"EMPRESA"_qs, u"GRUPO"_qs }),
        QStringList({ u"0 30"_qs, u"0 31"_qs, u"0 32"_qs, u"1 30"_qs, u"1 31"_qs, u"1 32"_qs }));
}

TEST(CessaoOnerosa, ASecondSessionOfTheSameEntityIsRefusedAndStoresNothing)
{
    Entidades285 base(QString(), 2026);
    const QString receitas = cessaoonerosa::arquivoReceitas(2025);
    const QString despesas = cessaoonerosa::arquivoDespesas(2025);
    TCadastroCessaoOnerosa primeira(*core::dm(), 2025);
    primeira.setEntidade(u"1"_qs);
    primeira.CarregarCadastro();
    primeira.CarregarDespesas();
    // Another workstation, on a connection of its own, opens the same entity.
    core::Tdm outra;
    outra.DataModuleCreate();
    outra.CadCli->refreshConnection(1);
    TCadastroCessaoOnerosa segunda(outra, 2025);
    segunda.setEntidade(u"1"_qs);
    segunda.CarregarCadastro();
    segunda.CarregarDespesas();

    const auto edita = [](TCadastroCessaoOnerosa &cadastro, const QString &grupo, double saldo) {
        cadastro.editaReceita();
        cadastro.CdsReceitas.fieldByName(u"VINGRUPO"_qs).setValue(grupo);
        cadastro.CdsReceitas.fieldByName(u"VINCODIGO"_qs).setValue(u"1"_qs);
        cadastro.CdsReceitas.fieldByName(u"SALDO_2019"_qs).setValue(saldo);
    };
    edita(primeira, u"A"_qs, 10);
    primeira.SalvarReceitas();
    const QByteArray gravado = bytesArmazenados(u"CAD_CESSAO_ONEROSA_DELIB285_2025.XML"_qs);
    edita(segunda, u"B"_qs, 20);
    try {
        segunda.SalvarReceitas();
        ADD_FAILURE() << "the second save overwrote the first";
    } catch (const core::XmlStoreChanged &e) {
        EXPECT_EQ(e.message(), cessaoonerosa::mensagemAlterado);
    }
    EXPECT_EQ(bytesArmazenados(u"CAD_CESSAO_ONEROSA_DELIB285_2025.XML"_qs), gravado);
    EXPECT_EQ(documento(receitas, { u"EMPRESA"_qs, u"VINGRUPO"_qs, u"SALDO_2019"_qs }), QStringList({ u"1 A 10"_qs }));

    // Its expense lines, which nobody changed since it read them, are stored; the first session, which saved its
    // receipts row itself, goes on saving it.
    segunda.CdsDespesas.locate(u"GRUPO"_qs, { 31 });
    segunda.CdsDespesas.edit();
    segunda.CdsDespesas.fieldByName(u"EMP_ANO_ATUAL"_qs).setValue(7);
    segunda.SalvarDespesas();
    EXPECT_EQ(documento(despesas, { u"EMPRESA"_qs, u"GRUPO"_qs, u"EMP_ANO_ATUAL"_qs }),
        QStringList({ u"1 30 0"_qs, u"1 31 7"_qs, u"1 32 0"_qs }));
    edita(primeira, u"C"_qs, 30);
    primeira.SalvarReceitas();
    EXPECT_EQ(documento(receitas, { u"EMPRESA"_qs, u"VINGRUPO"_qs, u"SALDO_2019"_qs }), QStringList({ u"1 C 30"_qs }));
    // The first session's expense lines were changed by the second: its save is refused in turn.
    primeira.CdsDespesas.locate(u"GRUPO"_qs, { 30 });
    primeira.CdsDespesas.edit();
    primeira.CdsDespesas.fieldByName(u"EMP_ANO_ATUAL"_qs).setValue(5);
    EXPECT_THROW(primeira.SalvarDespesas(), core::XmlStoreChanged);
    EXPECT_EQ(documento(despesas, { u"EMPRESA"_qs, u"GRUPO"_qs, u"EMP_ANO_ATUAL"_qs }),
        QStringList({ u"1 30 0"_qs, u"1 31 7"_qs, u"1 32 0"_qs }));
}

// The server froze with a save's commit and had it when it resumed, after the program had given up waiting for its
// answer: the user is told the save may have been stored, the screen reads the document again, and the next save is
// neither refused as another user's change nor made on a closed dataset.
TEST(CessaoOnerosa, ASaveWhoseCommitTheServerDidNotConfirmMayHaveBeenStoredAndTheNextSaveGoesThrough)
{
    const testsupport::OwnServer servidor;
    if (!servidor)
        GTEST_SKIP() << servidor.whyNot();
    Entidades285 base(QString(), 2026, serverIni(servidor->address()));
    // The program's bounds on a server's answer, a fifth as long (reconnections keep them): it gives up on the
    // commit after the answer check and the connect timeout (7 s).
    testsupport::reopenWithShortAnswerBounds(core::dm()->Conexao);
    TCadastroCessaoOnerosa cadastro(*core::dm(), 2025);
    cadastro.setEntidade(u"1"_qs);
    cadastro.CarregarCadastro();
    const auto edita = [&cadastro](double saldo) {
        cadastro.editaReceita();
        cadastro.CdsReceitas.fieldByName(u"VINGRUPO"_qs).setValue(u"A"_qs);
        cadastro.CdsReceitas.fieldByName(u"VINCODIGO"_qs).setValue(u"1"_qs);
        cadastro.CdsReceitas.fieldByName(u"SALDO_2019"_qs).setValue(saldo);
    };
    // What the server holds, read on a connection of its own.
    platform::db::ConnectionParams outra = base.installation.database().params();
    outra.database = servidor->address() + u':' + base.installation.database().path();
    const auto armazenado = [&outra] {
        platform::db::Connection leitura(outra);
        Intercept::Tclientdataset::TClientDataSet cds;
        cds.loadFromXml(leitura
                            .select(QStringLiteral("select ARQUIVO from XMLFORFILES where NOMEARQUIVO = "
                                                   "'CAD_CESSAO_ONEROSA_DELIB285_2025.XML'"))
                            .at(0)
                            .at(0)
                            .toBytes(),
            u"CAD"_qs);
        return cds.fieldValue(u"SALDO_2019"_qs).toString();
    };

    edita(10);
    {
        // Thawed and settled as the program, having given up on the commit, connects again to read the document.
        testsupport::FrozenUntilReconnect congelado(*servidor, core::dm()->Conexao);
        const auto anterior = core::TdmdXmlForFiles::setBeforeCommit([&congelado] { congelado.freeze(); });
        const QScopeGuard restaura([&anterior] { core::TdmdXmlForFiles::setBeforeCommit(anterior); });
        try {
            cadastro.SalvarReceitas();
            ADD_FAILURE() << "the unconfirmed save was reported as done";
        } catch (const core::GravacaoIncerta &erro) {
            EXPECT_TRUE(erro.message().startsWith(u"A gravação pode ter sido armazenada"_qs)) << erro.what();
        }
        EXPECT_TRUE(congelado.frozen());
    }
    // The server resumed with the commit it had received, which it applied or, once it saw the program gone,
    // dropped before the program read the document again: the screen shows what it holds.
    const QString guardado = armazenado();
    EXPECT_TRUE(guardado == u"10" || guardado == u"0") << guardado.toStdString();
    ASSERT_TRUE(cadastro.CdsReceitas.active());
    EXPECT_EQ(cadastro.CdsReceitas.fieldValue(u"SALDO_2019"_qs).toString(), guardado);

    edita(30);
    cadastro.SalvarReceitas();
    EXPECT_EQ(armazenado(), u"30"_qs);
    EXPECT_EQ(cadastro.CdsReceitas.fieldValue(u"SALDO_2019"_qs).toString(), u"30"_qs);
}

// The save's commit loses its answer, each outcome forced in its own case: told as possibly stored, the screen
// reads the document again and shows what the database holds, and the next save goes through.
TEST(CessaoOnerosa, ASaveWhoseAnswerIsLostShowsWhatTheDatabaseHolds)
{
    using Answer = testsupport::LostCommitAnswer::Answer;
    for (const auto &[nome, resposta, guardado] : { std::tuple { "not stored", Answer::LostUnstored, u"0"_qs },
             { "stored", Answer::StoredThenLost, u"10"_qs } }) {
        SCOPED_TRACE(nome);
        Entidades285 base(QString(), 2026);
        TCadastroCessaoOnerosa cadastro(*core::dm(), 2025);
        cadastro.setEntidade(u"1"_qs);
        cadastro.CarregarCadastro();
        const auto edita = [&cadastro](double saldo) {
            cadastro.editaReceita();
            cadastro.CdsReceitas.fieldByName(u"VINGRUPO"_qs).setValue(u"A"_qs);
            cadastro.CdsReceitas.fieldByName(u"VINCODIGO"_qs).setValue(u"1"_qs);
            cadastro.CdsReceitas.fieldByName(u"SALDO_2019"_qs).setValue(saldo);
        };
        const auto armazenado = [] {
            const QStringList linhas = documento(cessaoonerosa::arquivoReceitas(2025), { u"SALDO_2019"_qs });
            return linhas.isEmpty() ? u"0"_qs : linhas.first();
        };

        edita(10);
        {
            testsupport::LostCommitAnswer perdida(resposta);
            try {
                cadastro.SalvarReceitas();
                ADD_FAILURE() << "the unconfirmed save was reported as done";
            } catch (const core::GravacaoIncerta &erro) {
                EXPECT_TRUE(erro.message().startsWith(u"A gravação pode ter sido armazenada"_qs)) << erro.what();
            }
            EXPECT_EQ(perdida.commits(), 1);
        }
        EXPECT_EQ(armazenado(), guardado);
        ASSERT_TRUE(cadastro.CdsReceitas.active());
        EXPECT_EQ(cadastro.CdsReceitas.fieldValue(u"SALDO_2019"_qs).toString(), guardado);

        edita(30);
        cadastro.SalvarReceitas();
        EXPECT_EQ(armazenado(), u"30"_qs);
    }
}

TEST(CessaoOnerosa, ADocumentThatIsNotADataPacketIsReportedAndNeverOverwritten)
{
    Entidades285 base(QString(), 2026);
    const QString receitas = cessaoonerosa::arquivoReceitas(2024);
    const QByteArray lixo("<html>not a packet</html>");
    core::dm()->Conexao.ExecSQL(
        QStringLiteral("insert into XMLFORFILES (PK_XMLFORFILES, NOMEARQUIVO, ARQUIVO, DB) values (-1, :N, :A, 1)"),
        { { u"N"_qs, Value(u"CAD_CESSAO_ONEROSA_DELIB285_2024.XML"_qs) }, { u"A"_qs, Value(lixo) } });
    TCadastroCessaoOnerosa cadastro(*core::dm(), 2024);
    cadastro.setEntidade(u"1"_qs);
    EXPECT_THROW(cadastro.CarregarCadastro(), platform::data::DatasetError);
    // A screen that kept its rows cannot store them over the unreadable document either.
    cadastro.CdsReceitas.close();
    cadastro.CdsReceitas.fieldDefs() = cessaoonerosa::camposReceitas();
    cadastro.CdsReceitas.createDataset();
    cadastro.CdsReceitas.appendRecord({ 1, 1, 0, 0, u"A"_qs, u"1"_qs, QString() });
    try {
        cadastro.SalvarReceitas();
        ADD_FAILURE() << "stored over an unreadable document";
    } catch (const core::XmlStoreError &erro) {
        EXPECT_TRUE(erro.message().contains(u"CAD_CESSAO_ONEROSA_DELIB285_2024.XML"_qs))
            << erro.message().toStdString();
    }
    EXPECT_EQ(bytesArmazenados(u"CAD_CESSAO_ONEROSA_DELIB285_2024.XML"_qs), lixo);
    (void)receitas;
}

TEST(CessaoOnerosa, LoadsReceiptsAndExpensesOfTheCodeFromTheCurrentAndTheEarlierDatabases)
{
    Entidades285 base(despesasExercicio.arg(2026), 2026);
    // The previous exercise's database and the oldest one the model reads, five years back, exist; the years
    // between do not. Through a server the path code of five years back names that exercise's folder; on this
    // computer alone it names the auxiliary-tables folder, which holds no exercise database.
    const bool cincoAnos = !testsupport::testServerAddress().isEmpty();
    base.installation.addExercise(2025).load(QStringLiteral("INSERT INTO VERSAO (NROSCRIPT) VALUES (16000);")
        + clientRecordSql(1, u"2025"_qs) + despesasExercicio.arg(2025)
        + QStringLiteral("UPDATE DESPES SET VADEM = VADEM * 2 WHERE DB = 1;\nCOMMIT;\n"));
    base.installation.addExercise(2021).load(QStringLiteral("INSERT INTO VERSAO (NROSCRIPT) VALUES (16000);")
        + clientRecordSql(1, u"2021"_qs) + despesasExercicio.arg(2021)
        + QStringLiteral("UPDATE DESPES SET VADEM = VADEM * 3 WHERE DB = 1;\nCOMMIT;\n"));

    TCadastroCessaoOnerosa cadastro(*core::dm(), 2025);
    cadastro.setEntidade(u"1"_qs);
    cadastro.DtInicioPontos = u"01.01.2026"_qs;
    cadastro.DtFimPontos = u"31.03.2026"_qs;
    EXPECT_TRUE(cadastro.validaPeriodo().isEmpty());
    cadastro.CarregarCadastro();
    cadastro.CarregarDespesas();
    EXPECT_EQ(cadastro.descricaoVinculo(u"A"_qs, u"1"_qs), u"CESSAO ONEROSA"_qs);
    EXPECT_EQ(cadastro.descricaoVinculo(u"A"_qs, u"9"_qs), QString());
    cadastro.editaReceita();
    cadastro.CdsReceitas.fieldByName(u"VINGRUPO"_qs).setValue(u"A"_qs);
    cadastro.CdsReceitas.fieldByName(u"VINCODIGO"_qs).setValue(u"001"_qs);
    cadastro.CdsReceitas.post();
    ASSERT_TRUE(cadastro.vinculoPreenchido());

    cadastro.CarregarValorRecebido();
    EXPECT_EQ(valor(cadastro.CdsReceitas, u"VALOR_RECEBIDO_ANO_ATUAL"_qs), u"2500.00"_qs);

    // Older blocks keep what they held.
    for (cadastro.CdsDespesas.first(); !cadastro.CdsDespesas.eof(); cadastro.CdsDespesas.next()) {
        cadastro.CdsDespesas.edit();
        cadastro.CdsDespesas.fieldByName(u"EMP_ANO_ANT2"_qs).setValue(7);
        cadastro.CdsDespesas.post();
    }
    const QStringList pulados = cadastro.CarregarDespesasAnos();
    EXPECT_EQ(pulados,
        cincoAnos ? QStringList({ u"2024"_qs, u"2023"_qs, u"2022"_qs })
                  : QStringList({ u"2024"_qs, u"2023"_qs, u"2022"_qs, u"2021"_qs }));
    QStringList linhas;
    auto &d = cadastro.CdsDespesas;
    for (d.first(); !d.eof(); d.next())
        linhas.append(
            QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9")
                .arg(d.fieldValue(u"GRUPO"_qs).toInt())
                .arg(valor(d, u"EMP_ANO_ATUAL"_qs), valor(d, u"LIQ_ANO_ATUAL"_qs), valor(d, u"PAGO_ANO_ATUAL"_qs),
                    valor(d, u"EMP_ANO_ANT"_qs), valor(d, u"EMP_ANO_ANT2"_qs), valor(d, u"EMP_ANO_ANT5"_qs),
                    valor(d, u"LIQ_ANO_ANT5"_qs), valor(d, u"PAGO_ANO_ANT5"_qs)));
    // Investments: the allocation's category 4.4; social security: the commitment's category, classified by its
    // own code over its line's; total: everything of the code. The previous exercise doubled its commitments, the
    // one five years back tripled them.
    const QStringList anteriores5 = cincoAnos
        ? QStringList({ u"3300.00 800.00 600.00"_qs, u"900.00 0.00 0.00"_qs, u"4200.00 800.00 600.00"_qs })
        : QStringList({ u"0.00 0.00 0.00"_qs, u"0.00 0.00 0.00"_qs, u"0.00 0.00 0.00"_qs });
    EXPECT_EQ(linhas,
        QStringList({ u"30 1100.00 800.00 600.00 2200.00 7.00 "_qs + anteriores5[0],
            u"31 300.00 0.00 0.00 600.00 7.00 "_qs + anteriores5[1],
            u"32 1400.00 800.00 600.00 2800.00 7.00 "_qs + anteriores5[2] }));
    // Nothing is stored until the user saves.
    EXPECT_EQ(documento(cessaoonerosa::arquivoDespesas(2025), { u"GRUPO"_qs, u"EMP_ANO_ATUAL"_qs }),
        QStringList({ u"30 0"_qs, u"31 0"_qs, u"32 0"_qs }));
}

TEST(CessaoOnerosa, AnEarlierLeapDayEndsOnTheMonthsLastDayAndTheExerciseBoundsThePeriod)
{
    EXPECT_EQ(cessaoonerosa::dataNoAno(u"29.02.2024"_qs, 2023), u"28.02.2023"_qs);
    EXPECT_EQ(cessaoonerosa::dataNoAno(u"29.02.2024"_qs, 2020), u"29.02.2020"_qs);
    EXPECT_EQ(cessaoonerosa::dataNoAno(u"31.03.2024"_qs, 2021), u"31.03.2021"_qs);

    Entidades285 base(despesasExercicio.arg(2024), 2024);
    base.installation.addExercise(2023).load(QStringLiteral("INSERT INTO VERSAO (NROSCRIPT) VALUES (16000);")
        + clientRecordSql(1, u"2023"_qs) + despesasExercicio.arg(2023) + u"COMMIT;\n"_qs);
    // The oldest exercise a model before 2025 reads is four years back.
    for (const int ano : { 2020, 2019 })
        base.installation.addExercise(ano).load(QStringLiteral("INSERT INTO VERSAO (NROSCRIPT) VALUES (16000);")
            + clientRecordSql(1, QString::number(ano)) + despesasExercicio.arg(ano) + u"COMMIT;\n"_qs);
    TCadastroCessaoOnerosa cadastro(*core::dm(), 2024);
    cadastro.setEntidade(u"1"_qs);
    cadastro.DtInicioPontos = u"01.02.2024"_qs;
    cadastro.DtFimPontos = u"29.02.2024"_qs;
    cadastro.CarregarCadastro();
    cadastro.CarregarDespesas();
    cadastro.editaReceita();
    cadastro.CdsReceitas.fieldByName(u"VINGRUPO"_qs).setValue(u"A"_qs);
    cadastro.CdsReceitas.fieldByName(u"VINCODIGO"_qs).setValue(u"001"_qs);
    cadastro.CdsReceitas.post();
    cadastro.CdsDespesas.locate(u"GRUPO"_qs, { 31 });
    ASSERT_TRUE(cadastro.CarregarDespesaAno(cadastro.CdsDespesas, 31, 2023));
    // The commitment of 28 February 2023 is within the earlier period.
    EXPECT_EQ(valor(cadastro.CdsDespesas, u"EMP_ANO_ANT"_qs), u"300.00"_qs);
    EXPECT_FALSE(cadastro.CarregarDespesaAno(cadastro.CdsDespesas, 31, 2022));
    // 2020 has its leap day: the commitment of 28 February is within.
    ASSERT_TRUE(cadastro.CarregarDespesaAno(cadastro.CdsDespesas, 31, 2020));
    EXPECT_EQ(valor(cadastro.CdsDespesas, u"EMP_ANO_ANT4"_qs), u"300.00"_qs);
    EXPECT_FALSE(cadastro.CarregarDespesaAno(cadastro.CdsDespesas, 31, 2019));

    for (const auto &[inicio, fim] :
        { std::pair { u"01.12.2023"_qs, u"31.12.2024"_qs }, std::pair { u"01.01.2024"_qs, u"31.01.2025"_qs },
            std::pair { u"31.03.2024"_qs, u"01.03.2024"_qs }, std::pair { u"/  /"_qs, u"31.12.2024"_qs } }) {
        cadastro.DtInicioPontos = inicio;
        cadastro.DtFimPontos = fim;
        EXPECT_EQ(cadastro.validaPeriodo(), u"O período deve estar dentro do exercício 2024."_qs)
            << inicio.toStdString();
    }
}

TEST(Modelo7, PrintsTheEntitysRegistrationOrStopsWithTheIncompleteMessage)
{
    Entidades285 base(QString(), 2026);
    const auto imprime = [](int codEmp) {
        auto modelo = std::make_unique<TdmCessaoOnerosa_D285_2025>(*core::dm(), reports::infra::dmAssinatura_KAVOQZ());
        Entidades285::parametrosPadrao(modelo->parametros, codEmp, u"2026"_qs);
        modelo->parametros.RgAssinaturas = 0;
        return modelo;
    };
    // No document yet.
    try {
        imprime(1)->Prepara();
        ADD_FAILURE() << "printed without a registration";
    } catch (const ImpressaoInterrompida &e) {
        EXPECT_EQ(e.mensagem(), cessaoonerosa::mensagemIncompleto);
    }

    // Database 2's registration of entity 1 is stored first.
    {
        core::TdmdXmlForFiles xml(core::dm());
        Intercept::Tclientdataset::TClientDataSet receitas;
        receitas.fieldDefs() = cessaoonerosa::camposReceitas();
        receitas.createDataset();
        receitas.appendRecord({ 2, 1, 9999, 9999, u"A"_qs, u"001"_qs, u"OUTRA BASE"_qs });
        xml.SaveXmlDb(receitas, cessaoonerosa::arquivoReceitas(2025));
        Intercept::Tclientdataset::TClientDataSet despesas;
        despesas.fieldDefs() = cessaoonerosa::camposDespesas(2025);
        despesas.createDataset();
        QList<Value> linha { 2, 1, 32, u"OUTRA BASE"_qs };
        while (linha.size() < despesas.fieldCount())
            linha.append(Value(7777));
        despesas.appendRecord(linha);
        xml.SaveXmlDb(despesas, cessaoonerosa::arquivoDespesas(2025));
    }

    {
        TCadastroCessaoOnerosa cadastro(*core::dm(), 2025);
        cadastro.setEntidade(u"1"_qs);
        cadastro.CarregarCadastro();
        cadastro.CarregarDespesas();
        cadastro.editaReceita();
        cadastro.CdsReceitas.fieldByName(u"VINGRUPO"_qs).setValue(u"A"_qs);
        cadastro.CdsReceitas.fieldByName(u"VINCODIGO"_qs).setValue(u"001"_qs);
        cadastro.CdsReceitas.fieldByName(u"SALDO_2019"_qs).setValue(1234.5);
        cadastro.CdsReceitas.fieldByName(u"VALOR_RECEBIDO_ANO_ATUAL"_qs).setValue(800);
        cadastro.SalvarReceitas();
        cadastro.CdsDespesas.locate(u"GRUPO"_qs, { 32 });
        cadastro.CdsDespesas.edit();
        cadastro.CdsDespesas.fieldByName(u"EMP_ANO_ANT5"_qs).setValue(55);
        cadastro.CdsDespesas.fieldByName(u"PAGO_ANO_ATUAL"_qs).setValue(1500.25);
        cadastro.SalvarDespesas();
    }

    // Entity 2 has no receipts row of its own.
    try {
        imprime(2)->Prepara();
        ADD_FAILURE() << "printed without the entity's registration";
    } catch (const ImpressaoInterrompida &e) {
        EXPECT_EQ(e.mensagem(), cessaoonerosa::mensagemIncompleto + u'\r' + cessaoonerosa::mensagemVinculo);
    }

    auto modelo = imprime(1);
    modelo->parametros.rgParidade = 1;
    modelo->Prepara();
    const platform::report::Document documento = modelo->relatorioAtual().relatorio->render();
    const QStringList textos = Entidades285::textos(documento);
    for (const QString &esperado :
        { u"lblTituloCessao=MODELO 7 - DEMONSTRATIVO DA APLICAÇÃO DE RECUROS DE CESSÃO ONEROSA"_qs,
            u"Entidade4=PREFEITURA"_qs, u"LReferencia4=Período: 01/01/2026 até 31/12/2026"_qs,
            u"dbSaldo2019=1.234,50"_qs, u"dbRecebido=800,00"_qs, u"dbEMP_ANO_ANT5=55,00"_qs,
            u"dbPAGO_ANO_ATUAL=1.500,25"_qs, u"EmpAnoAnt5_2025=2021"_qs, u"PagoAtual_2025=2026"_qs,
            u"LiqAnoAnt_2025=2025"_qs, u"DtFinal4=CIDADE 1/RJ, 31 de dezembro de 2026."_qs })
        EXPECT_TRUE(textos.contains(esperado)) << esperado.toStdString() << "\n" << textos.join(u'\n').toStdString();
    // The fixed block runs top to bottom; only who prepared it is asked the office, on the right.
    std::map<QString, QList<QRectF>> onde;
    for (const platform::report::Page &pagina : documento.pages) {
        for (const platform::report::PageItem &item : pagina.items)
            onde[item.text].append(item.rect);
    }
    const auto topo
        = [&onde](const QString &texto) { return onde[texto].isEmpty() ? -1.0 : onde[texto].first().top(); };
    const double elaboracao = topo(u"Responsável pela Elaboração"_qs);
    const double contabil = topo(u"Responsável pelo Setor Contábil:"_qs);
    const double prefeito = topo(u"Prefeito Municipal:"_qs);
    EXPECT_GT(elaboracao, 0);
    EXPECT_GT(contabil, elaboracao);
    EXPECT_GT(prefeito, contabil);
    ASSERT_EQ(onde[u"Cargo:"_qs].size(), 1);
    EXPECT_GT(topo(u"Cargo:"_qs), elaboracao);
    EXPECT_LT(topo(u"Cargo:"_qs), contabil);
    EXPECT_GT(onde[u"Cargo:"_qs].first().left(), onde[u"Nome:"_qs].first().right());
    EXPECT_GT(topo(u"QZ-123"_qs), contabil);
    EXPECT_LT(topo(u"QZ-123"_qs), prefeito);
    ASSERT_EQ(onde[u"Assinatura:"_qs].size(), 3);
    EXPECT_GT(onde[u"Assinatura:"_qs].last().top(), prefeito);
    // No two texts of the block lie on one another.
    QList<QRectF> bloco;
    for (const auto &[texto, rects] : onde) {
        for (const QRectF &r : rects) {
            if (r.top() >= elaboracao - 0.1)
                bloco.append(r);
        }
    }
    for (qsizetype i = 0; i < bloco.size(); ++i) {
        for (qsizetype j = i + 1; j < bloco.size(); ++j)
            EXPECT_FALSE(bloco[i].intersects(bloco[j])) << i << " " << j;
    }
    EXPECT_EQ(Entidades285::textosDe(documento, u"dbDescricao"_qs),
        QStringList({ u"Investimentos"_qs, u"Previdência"_qs, u"Total"_qs }));
    EXPECT_EQ(Entidades285::textosDe(documento, u"dbSaldo2019"_qs), QStringList { u"1.234,50"_qs });
    EXPECT_TRUE(Entidades285::textosDe(documento, u"Memo2025"_qs).join(u' ').contains(u"não guardam paridade"_qs));
    EXPECT_TRUE(Entidades285::textosDe(documento, u"ppRegionDIR4Tit"_qs).isEmpty());
    modelo->fechaDados();
}
