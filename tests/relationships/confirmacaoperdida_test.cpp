// Saves and deletes whose commit's answer is lost, each outcome forced in its own case: stored, not stored, or
// stored with the server still away. Each runs over a server of its own, once, in the embedded pass.
#include "conciliacaoteste.h"
#include "exercisedatabase.h"
#include "firebirdserver.h"
#include "frozencommit.h"
#include "testsupport.h"

#include "core/data/basedados.h"
#include "core/data/basedadosfd.h"
#include "core/data/cadcli.h"
#include "core/data/generaldb.h"
#include "core/data/gravacaoincerta.h"
#include "core/data/sharedmodules.h"
#include "core/errors/appexception.h"
#include "core/intercept/mirucommit.h"
#include "platform/data/clientdataset.h"
#include "platform/db/transaction.h"
#include "relationships/dispensainexig.h"

#include <QScopeGuard>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace Qt::StringLiterals;
using platform::ui::Button;
using relationships::ProcurementWaivers;

namespace {

const QString exclusaoIncerta = u"A exclusão pode ter sido gravada: o servidor deixou de responder antes de "
                                "confirmá-la. Os dados foram lidos novamente; confira-os antes de alterar de novo."_s;
const QString gravacaoIncerta = u"A gravação pode ter sido armazenada: o servidor deixou de responder antes de "
                                "confirmá-la. Os dados foram lidos novamente; confira-os antes de alterar de novo."_s;
// Nothing was read again: the server does not answer yet.
const QString exclusaoIncertaNaoRelida = u"A exclusão pode ter sido gravada: o servidor deixou de responder antes "
                                         "de confirmá-la. Confira os dados quando ele voltar a responder."_s;
const QString gravacaoIncertaNaoRelida = u"A gravação pode ter sido armazenada: o servidor deixou de responder antes "
                                         "de confirmá-la. Confira os dados quando ele voltar a responder."_s;

// A waiver that its checks let through: key, database number, code and object.
const QString dispensa
    = u"INSERT INTO DISPINEX (PK_DISPINEX, DB, CODIGO, NUMDISP, MODALIDADE, TIPO_FUNDAM, BALSE_LEGAL, "
      "OBJETO, VALOR, DT_INICIO) VALUES (%1, %2, %3, '000%3/26', '05', '09 - OUTROS', "
      "'02 - DISPENSAVEL, ART. 24, INCISO I', '%4', 1500.5, '2026-03-02');\n"_s;

// The program's installation over a server of the test's own, its central module connected with the program's
// bounds on an answer a fifth as long: it gives up on a commit to a server that stopped answering after 7 s.
class ConfirmacaoPerdida : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!testsupport::FirebirdServer::available())
            GTEST_SKIP() << "the Firebird server is not installed";
        if (!testsupport::testServerAddress().isEmpty())
            GTEST_SKIP() << "starts a server of its own: runs once, in the embedded pass";
    }

    // The waivers and fund codes of the cases that give no rows of their own.
    static QString registros()
    {
        // Database 1's waiver of the same code comes first: a delete without the database number takes it.
        return u"INSERT INTO VERSAO (NROSCRIPT) VALUES (16000);\n"_s + dispensa.arg(1).arg(1).arg(2).arg(u"OUTRA"_s)
            + dispensa.arg(2).arg(2).arg(1).arg(u"PAPEL"_s) + dispensa.arg(3).arg(2).arg(2).arg(u"TONER"_s)
            + u"INSERT INTO FONCODIGO (PK_FONCODIGO, DB, FONCODIGO, FONCODIGODESC) VALUES (1, 2, '1500', 'LIVRES');\n"
              "INSERT INTO FONCODIGO (PK_FONCODIGO, DB, FONCODIGO, FONCODIGODESC) VALUES (2, 2, '1501', "
              "'EDUCACAO');\n"_s;
    }

    // A server and an installation afresh for each case: a connection the program opened again after a lost
    // commit has the configured bounds, not the short ones.
    void prepara(const QString &nome, const QString &linhas = registros(), const QString &estado = u"RJ"_s)
    {
        dm.reset();
        installation.reset();
        parada.reset();
        servidor = std::make_unique<testsupport::FirebirdServer>(
            testsupport::FirebirdServer::start(pasta.filePath(u"server-"_s + nome)));
        parada = std::make_unique<testsupport::StopOnExit>(*servidor);
        const testsupport::ConnectionAccount conta = testsupport::testAccount();
        installation = std::make_unique<ExerciseInstallation>(2026,
            "Servidor=" + servidor->address().toUtf8() + "\r\n[KAVOQZ]\r\nUSUARIO_BANCO=" + conta.user.toUtf8()
                + "\r\nSENHA_BANCO=" + conta.password.toUtf8() + "\r\n");
        installation->load(clientRecordSql(1, u"2026"_s, estado) + clientRecordSql(2, u"2026"_s, estado) + linhas);
        dm = std::make_unique<core::Tdm>();
        dm->DataModuleCreate();
        ASSERT_TRUE(dm->Conexao.Params.value(u"Database"_s).startsWith(servidor->address()));
        testsupport::reopenWithShortAnswerBounds(dm->Conexao);
        dm->CadCli->refreshConnection(2);
        installation->dialogs.clear();
    }

    // What the server holds, read on a connection of its own.
    QStringList armazenado(const QString &sql) const
    {
        platform::db::ConnectionParams outra = installation->database().params();
        outra.database = servidor->address() + u':' + installation->database().path();
        platform::db::Connection leitura(outra);
        QStringList linhas;
        for (const platform::db::Row &linha : leitura.select(sql)) {
            QStringList colunas;
            for (const platform::data::Value &valor : linha)
                colunas << valor.toString();
            linhas << colunas.join(u'|');
        }
        return linhas;
    }

    static QStringList mostrado(platform::db::Query &consulta, const QStringList &campos)
    {
        QStringList linhas;
        for (consulta.first(); !consulta.eof(); consulta.next()) {
            QStringList colunas;
            for (const QString &campo : campos)
                colunas << consulta.fieldByName(campo).asString();
            linhas << colunas.join(u'|');
        }
        return linhas;
    }

    QTemporaryDir pasta;
    std::unique_ptr<testsupport::FirebirdServer> servidor;
    std::unique_ptr<testsupport::StopOnExit> parada;
    std::unique_ptr<ExerciseInstallation> installation;
    std::unique_ptr<core::Tdm> dm;
};

} // namespace

// The waiver delete's commit loses its answer, each outcome forced in its own case: told as possibly done, the
// waivers shown are what the server holds where it answers; while the server stays away the screen keeps what it
// showed and the message says to check it once the server answers. Database 1's waiver of the same code stays.
TEST_F(ConfirmacaoPerdida, AWaiverDeleteWhoseAnswerIsLostShowsWhatTheServerHolds)
{
    using Answer = testsupport::LostCommitAnswer::Answer;
    const QString dispensas = u"SELECT CODIGO, OBJETO FROM DISPINEX WHERE DB = 2 ORDER BY CODIGO"_s;
    const QStringList antes { u"1|PAPEL"_s, u"2|TONER"_s };
    const struct
    {
        const char *nome;
        Answer resposta;
        bool servidorLonge;
        QString mensagem;
        QStringList armazenado;
    } casos[] {
        { "stored", Answer::StoredThenLost, false, exclusaoIncerta, { u"1|PAPEL"_s } },
        { "not stored", Answer::LostUnstored, false, exclusaoIncerta, antes },
        { "server still away", Answer::StoredThenLost, true, exclusaoIncertaNaoRelida, { u"1|PAPEL"_s } },
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        prepara(u"exclusao-"_s + QString::fromLatin1(caso.nome).replace(u' ', u'-'));
        ProcurementWaivers registro(*dm);
        registro.abre();
        ASSERT_TRUE(registro.CdsDisp.locate(u"CODIGO"_s, { platform::data::Value(2) }));
        installation->dialogs.queueAnswer(Button::Yes);
        QStringList mostradas;
        {
            testsupport::AwayAtLoss longe(*servidor, caso.servidorLonge);
            {
                testsupport::LostCommitAnswer perdida(caso.resposta, longe.atLoss());
                EXPECT_FALSE(registro.Excluir());
                EXPECT_EQ(perdida.commits(), 1);
            }
            mostradas = mostrado(registro.CdsDisp, { u"CODIGO"_s, u"OBJETO"_s });
        }
        ASSERT_EQ(
            installation->dialogs.texts(), (QStringList { u"Deseja realmente excluir o Registro?"_s, caso.mensagem }));
        EXPECT_FALSE(installation->dialogs.messages().last().detail.isEmpty());
        EXPECT_EQ(armazenado(dispensas), caso.armazenado);
        // Read again, the screen shows what the server holds; away, it keeps the rows it showed.
        EXPECT_EQ(mostradas, caso.servidorLonge ? antes : caso.armazenado);
        EXPECT_EQ(armazenado(u"SELECT CODIGO FROM DISPINEX WHERE DB = 1"_s), QStringList { u"2"_s });
        installation->dialogs.clear();
    }
}

// The waiver save's commit loses its answer, each outcome forced in its own case: the rows shown are what the
// server holds where it answers, and the message says they were read again only when they were; while the server
// stays away the screen keeps what it showed and the message says to check it once the server answers. The next
// save of the same waiver is not refused as another user's change.
TEST_F(ConfirmacaoPerdida, AWaiverSaveWhoseAnswerIsLostIsReadAgainOnlyWhereTheServerAnswers)
{
    using Answer = testsupport::LostCommitAnswer::Answer;
    const QString dispensas = u"SELECT CODIGO, OBJETO FROM DISPINEX WHERE DB = 2 ORDER BY CODIGO"_s;
    const struct
    {
        const char *nome;
        Answer resposta;
        bool servidorLonge;
        QString mensagem;
        QString armazenado;
    } casos[] {
        { "stored", Answer::StoredThenLost, false, gravacaoIncerta, u"1|PAPEL A4"_s },
        { "not stored", Answer::LostUnstored, false, gravacaoIncerta, u"1|PAPEL"_s },
        { "server still away", Answer::StoredThenLost, true, gravacaoIncertaNaoRelida, u"1|PAPEL A4"_s },
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        prepara(QString::fromLatin1(caso.nome).replace(u' ', u'-'));
        ProcurementWaivers registro(*dm);
        registro.abre();
        ASSERT_TRUE(registro.CdsDisp.locate(u"CODIGO"_s, { platform::data::Value(1) }));
        registro.Alterar();
        registro.CdsDisp.fieldByName(u"OBJETO"_s).setAsString(u"PAPEL A4"_s);
        testsupport::AwayAtLoss longe(*servidor, caso.servidorLonge);
        {
            testsupport::LostCommitAnswer perdida(caso.resposta, longe.atLoss());
            EXPECT_EQ(registro.Confirmar(), ProcurementWaivers::Campo::Nenhum);
            EXPECT_EQ(perdida.commits(), 1);
        }
        const QStringList mostradas = mostrado(registro.CdsDisp, { u"CODIGO"_s, u"OBJETO"_s });
        longe.thaw();
        ASSERT_EQ(installation->dialogs.texts(), QStringList { caso.mensagem });
        EXPECT_FALSE(installation->dialogs.messages().last().detail.isEmpty());
        EXPECT_FALSE(registro.CdsDisp.updatesPending());
        EXPECT_EQ(armazenado(dispensas).first(), caso.armazenado);
        // Read again, the screen shows what the server holds; away, it keeps the rows as the user left them.
        EXPECT_EQ(mostradas.first(), caso.servidorLonge ? u"1|PAPEL A4"_s : caso.armazenado);
        installation->dialogs.clear();

        // The next save of the same waiver is not refused as another user's change.
        ASSERT_TRUE(registro.CdsDisp.locate(u"CODIGO"_s, { platform::data::Value(1) }));
        registro.Alterar();
        registro.CdsDisp.fieldByName(u"OBJETO"_s).setAsString(u"PAPEL A3"_s);
        EXPECT_EQ(registro.Confirmar(), ProcurementWaivers::Campo::Nenhum);
        EXPECT_TRUE(installation->dialogs.texts().isEmpty()) << installation->dialogs.texts().join(u'\n').toStdString();
        EXPECT_EQ(armazenado(dispensas).first(), u"1|PAPEL A3"_s);
    }
}

// The multi-query commit and the data module's save service (the settings' too), silent or not, each outcome of a
// lost answer forced in its own case: a save or a delete whose commit was not confirmed is never told as not
// stored; the changes are taken as sent and the rows read again where the server answers (kept as they were while
// it stays away); a save while it is away is told as the lost connection, and once it answers, also after it came
// back, the next save goes through.
TEST_F(ConfirmacaoPerdida, TheMultiQueryCommitOfASaveOrADeleteMayHaveStoredItAndReadsTheRowsAgain)
{
    using Answer = testsupport::LostCommitAnswer::Answer;
    const QString guardadas = u"SELECT PK_FONCODIGO, FONCODIGO, FONCODIGODESC FROM FONCODIGO ORDER BY 1"_s;
    const QStringList campos { u"PK_FONCODIGO"_s, u"FONCODIGO"_s, u"FONCODIGODESC"_s };
    const QStringList antes { u"1|1500|LIVRES"_s, u"2|1501|EDUCACAO"_s };

    const auto altera = [](Intercept::FireDAC::TFDQuery &fontes) {
        fontes.setRecNo(2);
        fontes.edit();
        fontes.fieldByName(u"FONCODIGODESC"_s).setAsString(u"EDUCACAO BASICA"_s);
        fontes.post();
    };
    const auto multipla
        = [](Intercept::FireDAC::TFDQuery &fontes) { TMIRUCommit::New()->SalvarQuery({ &fontes }, true); };
    const struct
    {
        const char *nome;
        std::function<void(Intercept::FireDAC::TFDQuery &)> altera;
        std::function<void(Intercept::FireDAC::TFDQuery &)> salva;
        QStringList depois;
    } casos[] {
        { "save", altera, multipla, { u"1|1500|LIVRES"_s, u"2|1501|EDUCACAO BASICA"_s } },
        { "delete",
            [](Intercept::FireDAC::TFDQuery &fontes) {
                fontes.setRecNo(1);
                fontes.remove();
            },
            multipla, { u"2|1501|EDUCACAO"_s } },
        { "service", altera,
            [this](Intercept::FireDAC::TFDQuery &fontes) {
                core::TDmFD servicos(*dm);
                servicos.SalvarQuery(fontes, -1, true);
            },
            { u"1|1500|LIVRES"_s, u"2|1501|EDUCACAO BASICA"_s } },
    };
    for (const auto &caso : casos)
        for (const auto &desfecho : testsupport::lostCommitOutcomes) {
            SCOPED_TRACE(std::string(caso.nome) + ", " + desfecho.nome);
            prepara(QString::fromLatin1(caso.nome) + u'-' + QString::fromLatin1(desfecho.nome).replace(u' ', u'-'));
            Intercept::FireDAC::TFDQuery fontes(u"FONCODIGO"_s);
            fontes.setConnection(&dm->Conexao);
            fontes.setCachedUpdates(true);
            fontes.setSql(
                u"SELECT PK_FONCODIGO, FONCODIGO, FONCODIGODESC FROM FONCODIGO WHERE DB = 2 ORDER BY PK_FONCODIGO"_s);
            fontes.open();
            caso.altera(fontes);
            const QStringList editadas = mostrado(fontes, campos);
            QStringList mostradas;
            {
                testsupport::AwayAtLoss longe(*servidor, desfecho.servidorLonge);
                {
                    testsupport::LostCommitAnswer perdida(desfecho.resposta, longe.atLoss());
                    try {
                        caso.salva(fontes);
                        ADD_FAILURE() << "the unconfirmed commit was reported as done, or as not done";
                    } catch (const core::GravacaoIncerta &erro) {
                        EXPECT_EQ(erro.message(), desfecho.servidorLonge ? gravacaoIncertaNaoRelida : gravacaoIncerta);
                        EXPECT_FALSE(erro.details().isEmpty());
                    }
                    EXPECT_EQ(perdida.commits(), 1);
                }
                EXPECT_FALSE(fontes.updatesPending());
                ASSERT_TRUE(fontes.active());
                mostradas = mostrado(fontes, campos);

                // A save while the server is still away is told as the lost connection (once: it waits for the
                // connect timeout) and keeps nothing pending.
                if (desfecho.servidorLonge && &caso == &casos[0]) {
                    fontes.last();
                    fontes.edit();
                    fontes.fieldByName(u"FONCODIGODESC"_s).setAsString(u"EDUCACAO ESPECIAL"_s);
                    fontes.post();
                    std::exception_ptr falha;
                    try {
                        TMIRUCommit::New()->SalvarQuery({ &fontes }, false);
                        ADD_FAILURE() << "a save to a server that does not answer was told as done";
                    } catch (const std::exception &) {
                        falha = std::current_exception();
                    }
                    core::TfrmAppException().AppException(falha);
                    ASSERT_EQ(installation->dialogs.texts().size(), 1);
                    EXPECT_TRUE(
                        installation->dialogs.texts().at(0).startsWith(u"FALHA DE CONEXÃO. TENTE NOVAMENTE!!"_s))
                        << installation->dialogs.texts().at(0).toStdString();
                    installation->dialogs.clear();
                    EXPECT_FALSE(fontes.updatesPending());
                }
            }
            const QStringList agora = armazenado(guardadas);
            EXPECT_EQ(agora, desfecho.resposta == Answer::StoredThenLost ? caso.depois : antes);
            // Read again, the rows are what the server holds; away, they stay as the user left them.
            EXPECT_EQ(mostradas, desfecho.servidorLonge ? editadas : agora);

            // The row the user changes again is written once the server answers, also when it came back after
            // the lost commit: the user's next save connects again.
            fontes.last();
            fontes.edit();
            fontes.fieldByName(u"FONCODIGODESC"_s).setAsString(u"EDUCACAO INFANTIL"_s);
            fontes.post();
            EXPECT_TRUE(TMIRUCommit::New()->SalvarQuery({ &fontes }, false));
            EXPECT_EQ(armazenado(guardadas).last(), u"2|1501|EDUCACAO INFANTIL"_s);
        }
}

// The month's reconciliation and regularization, its accounts' lock and their unlocking, a regularization's
// explanatory note: each told as possibly stored, never as done or as not done, and what the screen's rows show is what
// the server holds; a generation that may not be there locks no account.
TEST_F(ConfirmacaoPerdida, TheMonthsReconciliationAndItsLockMayHaveBeenStoredAndAreReadAgain)
{
    const auto data = [](const platform::data::Field &campo) { return campo.asDate().toString(Qt::ISODate); };
    const QString marco = u"SELECT SEQUENCIAL, TIPO, DESCRICAO FROM CONCILIACAO_QZ WHERE DB = 2 AND DATAREF "
                          "BETWEEN '2026-03-01' AND '2026-03-31' ORDER BY SEQUENCIAL, DATACONC, EMPRESA, DATALANC"_s;
    const QString travas = u"SELECT CONTA, CAST(TRAVA_CONCILIA AS VARCHAR(10)) FROM DESCON WHERE DB = 2 ORDER BY 1"_s;
    const QStringList travasAntes { u"101|2026-02-28"_s, u"102|2026-04-30"_s };
    std::unique_ptr<TDmConcilia_Novo> conciliacao;
    std::unique_ptr<TdmTravaConciliacao> trava;
    const auto escolheMarco = [&] {
        conciliacao = std::make_unique<TDmConcilia_Novo>(*dm);
        conciliacao->ComboEnt = u"1"_s;
        conciliacao->ComboMes = u"03 - Março"_s;
        conciliacao->FazSQL();
    };
    // A regularization of March on the February cheque's item, and database 1's look-alikes: a regularization of
    // March and an item of the same number, launch and entity.
    const QString regularizada
        = u"INSERT INTO REGULARIZACAO_QZ (PK_REGULARIZACAO_QZ, DB, SEQ_CONCILIA, TIPO, ORIGEM, REG_ORIGEM, EMPRESA, "
          "CONTA, DATAREF, DESCRICAO) VALUES (1901, 1, 50, '1', 'P', 1, 1, '999', '2026-03-31', 'OUTRA');\n"
          "INSERT INTO CONCILIACAO_QZ (PK_CONCILIACAO_QZ, DB, SEQUENCIAL, EMPRESA, CONTA, TIPO, ORIGEM, REG_ORIGEM, "
          "DATAREF) VALUES (1903, 1, 11, 1, '999', '4', 'P', 5, '2026-02-28');\n"
          "INSERT INTO REGULARIZACAO_QZ (PK_REGULARIZACAO_QZ, DB, SEQ_CONCILIA, TIPO, ORIGEM, REG_ORIGEM, EMPRESA, "
          "CONTA, DATAREF, DESCRICAO) VALUES (1902, 2, 11, '4', 'P', 5, 1, '101', '2026-03-31', 'ANTERIOR');\n"_s;
    // The screen's three lists read again hold the session's rows as the server holds them.
    const auto listas = [&] {
        QStringList itens = mostrado(conciliacao->CdsConc, { u"PK_CONCILIACAO_QZ"_s });
        QStringList regularizacoes = mostrado(conciliacao->CdsReg, { u"PK_REGULARIZACAO_QZ"_s });
        conciliacao->CdsConc1.setFiltered(false);
        QStringList aVincular = mostrado(conciliacao->CdsConc1, { u"SEQUENCIAL"_s, u"CONTA"_s });
        itens.sort();
        regularizacoes.sort();
        aVincular.sort();
        const QString marcoDe = u" WHERE DB = 2 AND DATAREF BETWEEN '2026-03-01' AND '2026-03-31'"_s;
        QStringList itensGuardados = armazenado(u"SELECT PK_CONCILIACAO_QZ FROM CONCILIACAO_QZ"_s + marcoDe);
        QStringList regularizacoesGuardadas
            = armazenado(u"SELECT PK_REGULARIZACAO_QZ FROM REGULARIZACAO_QZ"_s + marcoDe);
        QStringList aVincularGuardados
            = armazenado(u"SELECT SEQUENCIAL, CONTA FROM CONCILIACAO_QZ WHERE DB = 2 AND TIPO <> '3'"_s);
        itensGuardados.sort();
        regularizacoesGuardadas.sort();
        aVincularGuardados.sort();
        EXPECT_EQ(itens, itensGuardados);
        EXPECT_EQ(regularizacoes, regularizacoesGuardadas);
        EXPECT_EQ(aVincular, aVincularGuardados);
    };
    const auto contas = [&] {
        QStringList linhas;
        for (trava->CdsDescon.first(); !trava->CdsDescon.eof(); trava->CdsDescon.next()) {
            if (trava->CdsDescon.fieldByName(u"DB"_s).asInteger() == 2)
                linhas << trava->CdsDescon.fieldByName(u"CONTA"_s).asString() + u'|'
                        + data(trava->CdsDescon.fieldByName(u"TRAVA_CONCILIA"_s));
        }
        return linhas;
    };

    const struct
    {
        const char *nome;
        std::function<void()> acao;
        QString mensagem;
        QString armazenadas;
        std::function<QStringList()> mostradas;
        QList<QStringList> possiveis;
        QString linhas;
    } casos[] {
        { "generation",
            [&] {
                escolheMarco();
                conciliacao->GERA_CONCILIACAO_MES();
            },
            gravacaoIncerta + u"\rAs contas bancárias não foram travadas."_s, marco,
            [&] {
                return mostrado(conciliacao->CdsConc, { u"SEQUENCIAL"_s, u"TIPO"_s, u"DESCRICAO"_s });
            },
            { { u"50|1|"_s },
                { u"3|3|SALDO EXTRATO"_s, u"3|1|DEPOSITO"_s, u"12|4|CHEQUE 555"_s, u"13|4|CHEQUE 8"_s,
                    u"14|5|TARIFA"_s } },
            regularizada },
        { "regularization",
            [&] {
                escolheMarco();
                conciliacao->GERA_REGULARIZACAO_MES();
            },
            gravacaoIncerta, u"SELECT SEQ_CONCILIA, DESCRICAO FROM REGULARIZACAO_QZ WHERE DB = 2 ORDER BY 1, 2"_s,
            [&] {
                return mostrado(conciliacao->CdsReg, { u"SEQ_CONCILIA"_s, u"NOME"_s });
            },
            { { u"11|ANTERIOR"_s }, { u"11|CHEQUE 480"_s } }, regularizada },
        // The month's item renumbered.
        { "save",
            [&] {
                escolheMarco();
                conciliacao->CdsConc.first();
                ASSERT_EQ(conciliacao->CdsConc.fieldByName(u"SEQUENCIAL"_s).asInteger(), 50);
                conciliacao->CdsConc.edit();
                conciliacao->CdsConc.fieldByName(u"SEQUENCIAL"_s).setAsInteger(51);
                conciliacao->CdsConc.post();
                conciliacao->GravaDados();
            },
            gravacaoIncerta, marco,
            [&] {
                return mostrado(conciliacao->CdsConc, { u"SEQUENCIAL"_s, u"TIPO"_s, u"DESCRICAO"_s });
            },
            { { u"50|1|"_s }, { u"51|1|"_s } }, regularizada },
        // The month's deletion: the month is read again, the entity's unit with it.
        { "delete",
            [&] {
                escolheMarco();
                conciliacao->VarUNIDADE.clear();
                installation->dialogs.queueAnswer(Button::Yes);
                conciliacao->LimparClick();
                EXPECT_EQ(installation->dialogs.texts().front(),
                    u"Deseja realmente excluir a sequência do mês e entidade selecionados?\rExcluir Sequência?"_s);
                EXPECT_EQ(conciliacao->VarUNIDADE, u"0101"_s);
            },
            exclusaoIncerta, marco,
            [&] {
                return mostrado(conciliacao->CdsConc, { u"SEQUENCIAL"_s, u"TIPO"_s, u"DESCRICAO"_s });
            },
            { { u"50|1|"_s }, {} }, regularizada },
        { "lock",
            [&] {
                trava = std::make_unique<TdmTravaConciliacao>(*dm);
                trava->AdicionaItemTravaConciliacao(u"101"_s);
                trava->TravaConciliacao(u"31/03/2026"_s);
            },
            gravacaoIncerta, travas, contas, { travasAntes, { u"101|2026-03-31"_s, u"102|2026-04-30"_s } } },
        { "unlock",
            [&] {
                trava = std::make_unique<TdmTravaConciliacao>(*dm);
                trava->DestravaConciliacao();
            },
            gravacaoIncerta, travas, contas, { travasAntes, { u"101|"_s, u"102|2026-04-30"_s } } },
        // The explanatory note of the second regularization, saved as its row is posted.
        { "note",
            [&] {
                conciliacao = std::make_unique<TDmConcilia_Novo>(*dm);
                conciliacao->ComboEnt = u"1"_s;
                conciliacao->ComboMes = u"03 - Março"_s;
                conciliacao->FazSQL();
                conciliacao->CdsReg.setRecNo(2);
                ASSERT_EQ(conciliacao->CdsReg.fieldByName(u"REG_ORIGEM"_s).asInteger(), 5);
                conciliacao->CdsReg.edit();
                conciliacao->CdsReg.fieldByName(u"NOTA_EXPLICATIVA"_s).setAsString(u"COMPENSADO EM MARCO"_s);
                conciliacao->CdsReg.post();
            },
            gravacaoIncerta, u"SELECT DB, CHAVE, DESCR_NOTA FROM NOTA_EXPLICATIVA WHERE DB = 2"_s,
            [&] {
                return mostrado(conciliacao->QryNotaExplicativa, { u"DB"_s, u"CHAVE"_s, u"DESCR_NOTA"_s });
            },
            { { u"2|5|CHEQUE COMPENSADO"_s }, { u"2|5|COMPENSADO EM MARCO"_s } },
            u"INSERT INTO REGULARIZACAO_QZ (PK_REGULARIZACAO_QZ, DB, SEQ_CONCILIA, TIPO, ORIGEM, REG_ORIGEM, "
            "EMPRESA, CONTA, DATAREF, DESCRICAO) VALUES (2001, 2, 20, '4', 'P', 7, 1, '101', '2026-03-31', "
            "'CHEQUE 555');\n"
            "INSERT INTO REGULARIZACAO_QZ (PK_REGULARIZACAO_QZ, DB, SEQ_CONCILIA, TIPO, ORIGEM, REG_ORIGEM, "
            "EMPRESA, CONTA, DATAREF, DESCRICAO) VALUES (2002, 2, 21, '4', 'P', 5, 1, '101', '2026-03-31', "
            "'CHEQUE 480');\n"_s },
    };
    // Each outcome forced: not stored (the rows as before), stored (as after).
    using Answer = testsupport::LostCommitAnswer::Answer;
    for (const auto &caso : casos)
        for (const Answer resposta : { Answer::LostUnstored, Answer::StoredThenLost }) {
            const bool guardou = resposta == Answer::StoredThenLost;
            SCOPED_TRACE(std::string(caso.nome) + (guardou ? " stored" : " not stored"));
            prepara(QString::fromLatin1(caso.nome) + (guardou ? u"-s"_s : u"-n"_s),
                QString::fromUtf8(contaBancaria) + caso.linhas);
            {
                testsupport::LostCommitAnswer perdida(resposta);
                caso.acao();
                EXPECT_EQ(perdida.commits(), 1);
            }
            ASSERT_EQ(installation->dialogs.newTexts(), QStringList { caso.mensagem });
            EXPECT_FALSE(installation->dialogs.messages().last().detail.isEmpty());
            const QStringList agora = armazenado(caso.armazenadas);
            EXPECT_EQ(agora, caso.possiveis.at(guardou ? 1 : 0));
            EXPECT_EQ(caso.mostradas(), agora);
            if (conciliacao) {
                EXPECT_EQ(armazenado(travas), travasAntes);
                listas();
            }
            conciliacao.reset();
            trava.reset();
        }
}

// The chart's import into the matrix whose commit loses its answer, each outcome forced in its own case: told as
// possibly stored, never as failed, and the matrix holds the session's accounts with entries as stored, never
// another database's.
TEST_F(ConfirmacaoPerdida, TheChartImportIntoTheMatrixMayHaveBeenStored)
{
    using Answer = testsupport::LostCommitAnswer::Answer;
    // Database 1's accounts of the same numbers come first; 111110300 has no entries in database 2.
    QString contas = u"INSERT INTO VERSAO (NROSCRIPT) VALUES (16000);\n"_s;
    const struct
    {
        int db;
        const char *balco;
        bool lancada;
    } plano[] { { 1, "111110100", true }, { 1, "111110300", true }, { 2, "111110100", true }, { 2, "111110200", true },
        { 2, "111110300", false } };
    for (const auto &[db, balco, lancada] : plano) {
        contas += u"INSERT INTO CONPLA_KAVO (PK_CONPLA_KAVO, DB, BALCO, TITCO, D_C, IDENTIFICADOR_SUP_FINAN, TIPO) "
                  "VALUES (-1, %1, '%2', 'CONTA %2', 'D', 'F', 'A');\n"_s.arg(db)
                      .arg(QLatin1String(balco));
        if (lancada)
            contas += u"INSERT INTO CONDIA_KAVO (PK_CONDIA_KAVO, DB, BALCO) VALUES (-1, %1, '%2');\n"_s.arg(db).arg(
                QLatin1String(balco));
    }
    const QStringList importadas { u"2|111110100|CONTA 111110100"_s, u"2|111110200|CONTA 111110200"_s };
    const struct
    {
        const char *nome;
        Answer resposta;
        bool servidorLonge;
        QStringList matriz;
    } casos[] {
        { "stored", Answer::StoredThenLost, false, importadas },
        { "not stored", Answer::LostUnstored, false, {} },
        { "server still away", Answer::StoredThenLost, true, importadas },
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        prepara(u"plano-"_s + QString::fromLatin1(caso.nome).replace(u' ', u'-'), contas);
        struct Modulos : core::SharedModules
        {
            core::Tdm *central = nullptr;
            core::Tdm *dm() const override { return central; }
            core::TDmFD *DmFD() const override { return nullptr; }
            core::TdmINI *dmINI() const override { return nullptr; }
            core::TDmPermissao *DmPermissao() const override { return nullptr; }
        } modulos;
        modulos.central = dm.get();
        core::SharedModules *const anteriores = core::setCurrentSharedModules(&modulos);
        const QScopeGuard restaura([anteriores] { core::setCurrentSharedModules(anteriores); });

        {
            testsupport::AwayAtLoss longe(*servidor, caso.servidorLonge);
            testsupport::LostCommitAnswer perdida(caso.resposta, longe.atLoss());
            core::ImportaPlanoContasMatriz();
            EXPECT_EQ(perdida.commits(), 1);
        }
        // The import reads nothing again: the caller reads the plan as the database holds it.
        ASSERT_EQ(installation->dialogs.texts(), QStringList { gravacaoIncertaNaoRelida });
        EXPECT_FALSE(installation->dialogs.messages().last().detail.isEmpty());
        EXPECT_EQ(armazenado(u"SELECT DB, BALCO, TITCO FROM CONPLA_KAVO_MATRIZ ORDER BY BALCO"_s), caso.matriz);
        installation->dialogs.clear();
    }
}

// The budget check's renumbering of project 9999 to the free 0999 whose commit loses its answer, each outcome forced
// in its own case: told as possibly stored, read again only where the server answers, and the check goes on;
// another database's 9999 stays.
TEST_F(ConfirmacaoPerdida, TheBudgetChecksRenumberingMayHaveBeenStored)
{
    using Answer = testsupport::LostCommitAnswer::Answer;
    const struct
    {
        const char *nome;
        Answer resposta;
        bool servidorLonge;
        QString mensagem;
        QStringList projetos;
    } casos[] {
        { "stored", Answer::StoredThenLost, false, gravacaoIncerta, { u"1|9999"_s, u"2|0999"_s } },
        { "not stored", Answer::LostUnstored, false, gravacaoIncerta, { u"1|9999"_s, u"2|9999"_s } },
        // The checks that follow cannot read the projects either, and say so.
        { "server still away", Answer::StoredThenLost, true, gravacaoIncertaNaoRelida, { u"1|9999"_s, u"2|0999"_s } },
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        prepara(u"loa-"_s + QString::fromLatin1(caso.nome).replace(u' ', u'-'),
            u"INSERT INTO VERSAO (NROSCRIPT) VALUES (16000);\n"
            "INSERT INTO TABPROJATIV (PK_TABPROJATIV, DB, PROJATIV) VALUES (-1, 1, '9999');\n"
            "INSERT INTO TABPROJATIV (PK_TABPROJATIV, DB, PROJATIV) VALUES (-1, 2, '9999');\n"_s,
            u"SP"_s);
        platform::data::ClientDataSet plano;
        plano.fieldDefs() = {
            platform::data::FieldDef { u"ANO"_s, platform::data::FieldType::String, 4 },
            platform::data::FieldDef { u"CODIGO"_s, platform::data::FieldType::String, 30 },
            platform::data::FieldDef { u"TIPO"_s, platform::data::FieldType::String, 1 },
        };
        plano.createDataset();
        plano.appendRecord(
            { platform::data::Value(u"2026"_s), platform::data::Value(u"331901100"_s), platform::data::Value(u"1"_s) });
        plano.saveToFile(installation->tabdefFolder() + dm->ArqPlanoXML);

        {
            testsupport::AwayAtLoss longe(*servidor, caso.servidorLonge);
            testsupport::LostCommitAnswer perdida(caso.resposta, longe.atLoss());
            dm->LOA_VERIFICACAO_INICIAL();
            EXPECT_EQ(perdida.commits(), 1);
        }
        const QStringList textos = installation->dialogs.texts();
        ASSERT_EQ(textos.size(), caso.servidorLonge ? 2 : 1) << textos.join(u'\n').toStdString();
        EXPECT_EQ(textos.first(), caso.mensagem);
        EXPECT_FALSE(installation->dialogs.messages().first().detail.isEmpty());
        EXPECT_EQ(armazenado(u"SELECT DB, PROJATIV FROM TABPROJATIV ORDER BY DB"_s), caso.projetos);
        installation->dialogs.clear();
    }
}
