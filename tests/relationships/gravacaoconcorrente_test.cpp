// Saves of the relationship screens while another user works on the same rows: run on the embedded engine and
// through the test server, the program's connection and the other user's each an attachment of their own.
#include "exercisedatabase.h"
#include "sessionuser.h"
#include "testsupport.h"

#include "core/app/applicationcontext.h"
#include "core/data/basedados.h"
#include "core/data/cadcli.h"
#include "core/data/sessao.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "relationships/relacionamentofonte.h"
#include "relationships/relmatriz.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;
using platform::data::Value;
using platform::ui::Button;
using relationships::MscRelationship;

namespace {

// The program reaches its database through the test server in the server pass.
QByteArray iniDoServidor()
{
    const QString servidor = testsupport::testServerAddress();
    if (servidor.isEmpty())
        return {};
    const testsupport::ConnectionAccount conta = testsupport::testAccount();
    return "Servidor=" + servidor.toUtf8() + "\r\n[KAVOQZ]\r\nUSUARIO_BANCO=" + conta.user.toUtf8()
        + "\r\nSENHA_BANCO=" + conta.password.toUtf8() + "\r\n";
}

// Database 2's commitments on an allocation of restos (BALCO 3211...): 101 of two rows that hold the same source,
// 102 whose second row already holds another one; database 1's look-alike of 101 comes first, with a source of its
// own that a group counted without the database number would meet.
const QString restos = QStringLiteral(
    "INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, BALCO, EMPRESA) VALUES (19, 1, 7, '32110000', 1);\n"
    "INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, VADEM, FONTE_STN) VALUES (20, 1, 101, 7, 9, '1999000');\n"
    "INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, BALCO, EMPRESA) VALUES (30, 2, 7, '32110000', 1);\n"
    "INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, VADEM) VALUES (31, 2, 101, 7, 100);\n"
    "INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, VADEM) VALUES (32, 2, 102, 7, 50);\n"
    "INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, VADEM) VALUES (33, 2, 101, 7, 25);\n"
    "INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, VADEM, FONTE_STN) VALUES (34, 2, 102, 7, 5, '1700000');\n"
    "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME) VALUES (1, 2, 1, 'A');\n");

class GravacaoConcorrente : public ::testing::Test
{
protected:
    void inicia(const QString &linhas)
    {
        installation.load(QStringLiteral("INSERT INTO VERSAO (NROSCRIPT) VALUES (16000);")
            + clientRecordSql(1, QStringLiteral("2024")) + clientRecordSql(2, QStringLiteral("2024")) + linhas);
        installation.addReferenceDatabase();
        contexto.create({ QStringLiteral("kavoqz") });
        ASSERT_TRUE(core::dm() && core::dm()->CadCli) << installation.dialogs.texts().join(u'\n').toStdString();
        ASSERT_EQ(core::dm()->Conexao.Params.value(QStringLiteral("Database")).startsWith(u"127.0.0.1"),
            !testsupport::testServerAddress().isEmpty());
        core::dm()->CadCli->refreshConnection(2);
        installation.dialogs.clear();
    }

    // The program's connection waits `segundos` for a row another transaction holds, not its half minute.
    void esperaPorLinha(int segundos)
    {
        Intercept::FireDAC::TFDConnection &sessao = core::dm()->Conexao;
        platform::db::ConnectionParams params = sessao.connectionParams();
        params.lockTimeoutSeconds = segundos;
        sessao.Close();
        sessao.open(params);
        core::dm()->CadCli->refreshConnection(2);
    }

    QString armazenado(const QString &sql) const
    {
        return installation.ownerConnection()->select(sql).at(0).at(0).toString();
    }

    QString fontesDespes() const
    {
        return armazenado(QStringLiteral("SELECT LIST(PK_DESPES || '=' || COALESCE(FONTE_STN, ''), ',') FROM (SELECT "
                                         "PK_DESPES, FONTE_STN FROM DESPES ORDER BY PK_DESPES)"));
    }

    ExerciseInstallation installation { 2024, iniDoServidor() };
    core::ApplicationContext contexto;
};

} // namespace

// A commitment of several rows is one record of the restos page: saved to all its rows, whatever codes they held,
// when every row still holds what the page read; else nothing is written, the user is told and the page is read
// again.
TEST_F(GravacaoConcorrente, ARestosCommitmentIsSavedToAllItsRowsOrToNone)
{
    struct Caso
    {
        const char *nome;
        int pkemp;
        QString outroUsuario; // what another user commits after the page was read
        QString gravado; // DESPES after the save
        bool salvo;
    };
    const QList<Caso> casos {
        { "every row as read", 101, {}, u"20=1999000,31=1500000,32=,33=1500000,34=1700000"_qs, true },
        { "another user changed the reinforcement meanwhile", 101,
            u"UPDATE DESPES SET FONTE_STN = '1600000' WHERE PK_DESPES = 33"_qs,
            u"20=1999000,31=,32=,33=1600000,34=1700000"_qs, false },
        { "another user added a row meanwhile", 101,
            u"INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, VADEM) VALUES (35, 2, 101, 7, 1)"_qs,
            u"20=1999000,31=,32=,33=,34=1700000,35="_qs, false },
        { "the rows already differ", 102, {}, u"20=1999000,31=,32=1500000,33=,34=1500000"_qs, true },
    };
    inicia(restos);
    const SessionUser usuario({ .nome = QStringLiteral("MASTER") }); // sees every entity
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        installation.load(QStringLiteral("DELETE FROM DESPES WHERE PK_DESPES = 35;\n"
                                         "UPDATE DESPES SET FONTE_STN = NULL WHERE PK_DESPES IN (31, 32, 33);\n"
                                         "UPDATE DESPES SET FONTE_STN = '1700000' WHERE PK_DESPES = 34;\n"));
        installation.dialogs.clear();
        MscRelationship relacao(*core::dm());
        relacao.abre();
        relacao.abrePagina(MscRelationship::Restos);
        platform::data::ClientDataSet &pagina = relacao.cds(MscRelationship::Restos);
        ASSERT_EQ(pagina.recordCount(), 2);
        ASSERT_TRUE(pagina.locate(QStringLiteral("PKEMP"), { Value(caso.pkemp) }));
        installation.dialogs.queueAnswer(Button::No); // not repeated on the same classification
        ASSERT_TRUE(relacao.atribui(MscRelationship::Restos, QStringLiteral("1500000"), QString()));
        if (!caso.outroUsuario.isEmpty())
            installation.ownerConnection()->execute(caso.outroUsuario);

        EXPECT_EQ(relacao.Salvar(), caso.salvo);
        EXPECT_EQ(fontesDespes(), caso.gravado);
        ASSERT_FALSE(installation.dialogs.messages().isEmpty());
        const platform::ui::Message &aviso = installation.dialogs.messages().last();
        if (caso.salvo) {
            EXPECT_EQ(aviso.text, QStringLiteral("Relacionamentos salvos com sucesso."));
            continue;
        }
        EXPECT_EQ(aviso.text,
            QStringLiteral("Erro ao salvar, tente novamente, se o problema persistir contate seu suporte técnico."));
        EXPECT_EQ(aviso.detail,
            QStringLiteral("Registro alterado por outro usuário\nNada foi gravado. A página \"Restos\" foi lida "
                           "novamente com o que está gravado: refaça as alterações das linhas que outro usuário "
                           "alterou; as demais continuam pendentes."));
        // The page shows what is stored, nothing pending that a later save would refuse again.
        EXPECT_FALSE(relacao.temAlteracoes());
        ASSERT_TRUE(pagina.locate(QStringLiteral("PKEMP"), { Value(caso.pkemp) }));
        EXPECT_EQ(pagina.fieldByName(QStringLiteral("FONTE_STN")).asString(), QString());
        EXPECT_EQ(pagina.recordCount(), 2);
    }
}

// A save refused because another user changed one commitment reads the page again with what is stored there and
// keeps the user's change of the other commitment pending, which the next save stores.
TEST_F(GravacaoConcorrente, ARefusedSaveKeepsTheChangesAnotherUserDidNotTouchPending)
{
    inicia(restos);
    const SessionUser usuario({ .nome = QStringLiteral("MASTER") }); // sees every entity
    MscRelationship relacao(*core::dm());
    relacao.abre();
    relacao.abrePagina(MscRelationship::Restos);
    platform::data::ClientDataSet &pagina = relacao.cds(MscRelationship::Restos);
    for (const int pkemp : { 101, 102 }) {
        ASSERT_TRUE(pagina.locate(QStringLiteral("PKEMP"), { Value(pkemp) }));
        installation.dialogs.queueAnswer(Button::No);
        ASSERT_TRUE(relacao.atribui(MscRelationship::Restos, QStringLiteral("1500000"), QString()));
    }
    installation.ownerConnection()->execute(u"UPDATE DESPES SET FONTE_STN = '1600000' WHERE PK_DESPES = 33"_qs);
    installation.dialogs.clear();
    EXPECT_FALSE(relacao.Salvar());
    ASSERT_EQ(installation.dialogs.texts(),
        QStringList { u"Erro ao salvar, tente novamente, se o problema persistir contate seu suporte técnico."_qs });
    EXPECT_EQ(fontesDespes(), u"20=1999000,31=,32=,33=1600000,34=1700000"_qs);
    const auto fonte = [&pagina](int pkemp) {
        return pagina.locate(QStringLiteral("PKEMP"), { Value(pkemp) })
            ? pagina.fieldByName(QStringLiteral("FONTE_STN")).asString()
            : u"<sem linha>"_qs;
    };
    EXPECT_EQ(fonte(101), QString());
    EXPECT_EQ(fonte(102), u"1500000"_qs);
    EXPECT_TRUE(relacao.temAlteracoes());

    installation.dialogs.clear();
    EXPECT_TRUE(relacao.Salvar());
    EXPECT_EQ(installation.dialogs.texts(), QStringList { u"Relacionamentos salvos com sucesso."_qs });
    EXPECT_EQ(fontesDespes(), u"20=1999000,31=,32=1500000,33=1600000,34=1500000"_qs);
}

// Rows held by another user's open save: the save stops at the first one, tells the user after one lock wait (not
// one per held row) and writes nothing, on a grid query and on a relationship page alike.
TEST_F(GravacaoConcorrente, RowsHeldByAnotherUserAreToldWithinOneLockWait)
{
    inicia(QStringLiteral(
        "INSERT INTO FONCODIGO (PK_FONCODIGO, DB, FONCODIGO, FONCODIGODESC) VALUES (1, 2, '1500', 'LIVRES');\n"
        "INSERT INTO FONCODIGO (PK_FONCODIGO, DB, FONCODIGO, FONCODIGODESC) VALUES (2, 2, '1501', 'EDUCACAO');\n"
        "INSERT INTO FONCODIGO (PK_FONCODIGO, DB, FONCODIGO, FONCODIGODESC) VALUES (3, 2, '1600', 'SAUDE');\n"
        "INSERT INTO CONPLA_KAVO_MATRIZ (PK_CONPLA_KAVO_MATRIZ, DB, BALCO, TITCO, D_C, ISF, TIPO) VALUES "
        "(1, 2, '111110100', 'CAIXA', 'D', 'F', 'A');\n"
        "INSERT INTO CONPLA_KAVO_MATRIZ (PK_CONPLA_KAVO_MATRIZ, DB, BALCO, TITCO, D_C, ISF, TIPO) VALUES "
        "(2, 2, '111110200', 'BANCOS', 'D', 'F', 'A');\n"
        "INSERT INTO CONPLA_KAVO_MATRIZ (PK_CONPLA_KAVO_MATRIZ, DB, BALCO, TITCO, D_C, ISF, TIPO) VALUES "
        "(3, 2, '113', 'CREDITOS', 'D', 'P', 'A');\n"));
    const int espera = 2;
    esperaPorLinha(espera);

    struct Caso
    {
        const char *nome;
        QString segura; // the other user's write, left open
        // The user's changes of the three rows, then `antes` (the other user's write starts), then the save.
        std::function<void(const std::function<void()> &antes)> salva;
        QString gravados;
        QString esperado;
    };
    const QList<Caso> casos {
        { "fund codes (grid query)", u"UPDATE FONCODIGO SET FONCODIGODESC = FONCODIGODESC || '.' WHERE DB = 2"_qs,
            [](const std::function<void()> &antes) {
                relationships::FundRelationship fontes(*core::dm());
                fontes.abre();
                for (fontes.FONCODIGO.first(); !fontes.FONCODIGO.eof(); fontes.FONCODIGO.next())
                    fontes.aplicaFonte(QStringLiteral("9"));
                antes();
                fontes.Salva();
            },
            u"SELECT LIST(COALESCE(FONCODIGOKAVO, '-'), ',') FROM FONCODIGO"_qs, u"-,-,-"_qs },
        { "MSC plan page", u"UPDATE CONPLA_KAVO_MATRIZ SET TITCO = TITCO || '.' WHERE DB = 2"_qs,
            [](const std::function<void()> &antes) {
                MscRelationship relacao(*core::dm());
                relacao.abre();
                platform::data::ClientDataSet &plano = relacao.cds(MscRelationship::Plano);
                for (plano.first(); !plano.eof(); plano.next())
                    ASSERT_TRUE(relacao.atribui(MscRelationship::Plano, QStringLiteral("100000000"), u"P"_qs));
                antes();
                relacao.Salvar();
            },
            u"SELECT LIST(COALESCE(CONTA_MATRIZ, '-'), ',') FROM CONPLA_KAVO_MATRIZ"_qs, u"-,-,-"_qs },
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        installation.dialogs.clear();
        auto outro = installation.ownerConnection();
        platform::db::Transaction aberta(*outro);
        platform::db::Statement segura(*outro);
        QElapsedTimer relogio;
        caso.salva([&] {
            aberta.start();
            segura.setTransaction(&aberta);
            segura.prepare(caso.segura);
            segura.execute();
            EXPECT_EQ(segura.rowsAffected(), 3);
            relogio.start();
        });
        const qint64 decorrido = relogio.elapsed();
        aberta.rollback();
        if (HasFatalFailure())
            return;

        // One wait for the first held row; a wait per row would take three.
        EXPECT_LT(decorrido, 2 * espera * 1000);
        EXPECT_EQ(armazenado(caso.gravados), caso.esperado);
        ASSERT_EQ(installation.dialogs.messages().size(), 1) << installation.dialogs.texts().join(u'|').toStdString();
        const QString detalhe = installation.dialogs.messages().front().detail;
        EXPECT_TRUE(detalhe.startsWith(QStringLiteral("Registro em uso por outro usuário"))) << detalhe.toStdString();
        EXPECT_EQ(detalhe.count(QStringLiteral("Registro em uso")), 1) << detalhe.toStdString();
    }
}
