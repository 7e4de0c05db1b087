#include "cliquegrade.h"
#include "exercisedatabase.h"
#include "firebirdserver.h"
#include "testsupport.h"

#include "core/app/applicationcontext.h"
#include "core/data/basedados.h"
#include "core/data/cadcli.h"
#include "core/errors/appexception.h"
#include "relationships/gui/graderelacionamento.h"
#include "relationships/gui/ucadresponsaveis.h"
#include "relationships/gui/ucontratosenvio.h"
#include "relationships/gui/ulicitacaodispensa.h"
#include "relationships/gui/usigfisentidade.h"
#include "relationships/gui/uunidademedida.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// The rows of database number 2 that the screens below list (a budget unit is listed when an allocation uses it).
const QString linhas = QStringLiteral(
    "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, NOME_CONT, CARGO_CONTADOR) VALUES"
    " (2, 2, 1, 'PREFEITURA', 'ANA', 'CONTADORA');\n"
    "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME) VALUES (3, 2, 2, 'CAMARA');\n"
    "INSERT INTO TABUNIDADE (PK_TABUNIDADE, DB, PODER, ORGAO, UNIDADE, CODLO, NOME) VALUES"
    " (2, 2, '01', '01', '01', '01010001', 'GABINETE');\n"
    "INSERT INTO TABUNIDADE (PK_TABUNIDADE, DB, PODER, ORGAO, UNIDADE, CODLO, NOME) VALUES"
    " (3, 2, '01', '02', '01', '01020001', 'SAUDE');\n"
    "INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, CODLO, EXTRA, BALCO) VALUES"
    " (2, 2, 10, 1, '01010001', 'N', '3221');\n"
    "INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, CODLO, EXTRA, BALCO) VALUES"
    " (3, 2, 11, 1, '01020001', 'N', '3221');\n"
    "INSERT INTO PPA_CADUNIMEDIDA (PK_PPA_CADUNIMEDIDA, DB, SIGLA, DESCRICAO) VALUES (2, 2, 'TON', 'TONELADA');\n"
    "INSERT INTO PPA_CADUNIMEDIDA (PK_PPA_CADUNIMEDIDA, DB, SIGLA, DESCRICAO) VALUES (3, 2, 'KM', 'QUILOMETRO');\n"
    "INSERT INTO CADUNIMEDIDA (PK_CADUNIMEDIDA, DB, SIGLA, DESCRICAO) VALUES (2, 2, 'CX', 'CAIXA');\n"
    "INSERT INTO CADUNIMEDIDA (PK_CADUNIMEDIDA, DB, SIGLA, DESCRICAO) VALUES (3, 2, 'UN', 'UNIDADE');\n"
    "INSERT INTO CADLIC (PK_CADLIC, DB, NUMLIC, PROCLIC, MODLIC, COMP, DATAE, NUMPRO, ANO) VALUES"
    " (10, 2, 5, '000005/26', 'DIS1', 3, '2026-03-10', '1', '2026');\n"
    "INSERT INTO CADLIC (PK_CADLIC, DB, NUMLIC, PROCLIC, MODLIC, COMP, DATAE, NUMPRO, ANO) VALUES"
    " (11, 2, 6, '000006/26', 'DIS1', 3, '2026-04-10', '2', '2026');\n"
    "INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME) VALUES (10, 2, 10, 'ALFA LTDA');\n"
    "INSERT INTO CONTRATOS (PK_CONTRATOS, DB, EMPRESA, CODIGO, CODIF, DTASSI, ANO, OBJETO) VALUES"
    " (10, 2, 1, '0001/26', 10, '2026-02-01', 2026, 'REFORMA');\n"
    "INSERT INTO CONTRATOS (PK_CONTRATOS, DB, EMPRESA, CODIGO, CODIF, DTASSI, ANO, OBJETO) VALUES"
    " (11, 2, 1, '0002/26', 10, '2026-03-01', 2026, 'LIMPEZA');\n");

// Types a cell's value or, in a cell of options, picks it and leaves the cell for the row above, as the user does.
bool preencheCelula(QAbstractItemView &grade, int linha, const QString &campo, const QString &valor)
{
    const int coluna = colunaDoCampo(grade, campo);
    if (coluna < 0)
        return false;
    const QModelIndex celula = grade.model()->index(linha, coluna);
    clicaCelula(grade, linha, coluna);
    if (!grade.indexWidget(celula))
        grade.edit(celula);
    auto *lista = qobject_cast<QComboBox *>(grade.indexWidget(celula));
    if (!lista)
        return digitaNaCelula(grade, linha, campo, valor);
    lista->setCurrentText(valor);
    clicaCelula(grade, linha - 1, coluna);
    return celula.data(Qt::EditRole).toString() == valor;
}

// What the user does on a screen over the running server (antes) and, once it stopped, the load or save (depois).
struct Caso
{
    const char *nome;
    std::function<std::unique_ptr<QDialog>()> abre;
    std::function<void(QDialog &)> antes;
    std::function<void(QDialog &)> depois;
};

QPushButton *botao(QDialog &tela, const QString &texto)
{
    for (QPushButton *b : tela.findChildren<QPushButton *>()) {
        if (b->text() == texto)
            return b;
    }
    ADD_FAILURE() << "no button " << texto.toStdString();
    return nullptr;
}

// A relationship grid: the second row's cell filled, then the save button.
Caso grade(const char *nome, std::function<std::unique_ptr<QDialog>()> abre, const QString &campo, const QString &valor,
    const QString &salvar)
{
    return { nome, std::move(abre),
        [campo, valor](QDialog &tela) {
            auto *g = tela.findChild<relationships::GradeRelacionamento *>();
            ASSERT_NE(g, nullptr);
            ASSERT_TRUE(preencheCelula(*g, 1, campo, valor));
        },
        [salvar](QDialog &tela) {
            if (QPushButton *b = botao(tela, salvar))
                QTest::mouseClick(b, Qt::LeftButton);
        } };
}

// A load or save over a server that stopped after the screen opened: the program's connection message, with the
// database's own text as its details, not the screen's message around that text.
TEST(ConexaoPerdida, ALoadOrSaveOverAStoppedServerIsTheProgramsConnectionMessage)
{
    if (!testsupport::FirebirdServer::available())
        GTEST_SKIP() << "the Firebird server is not installed";
    if (!testsupport::testServerAddress().isEmpty())
        GTEST_SKIP() << "starts a server of its own: runs once, in the embedded pass";
    using namespace relationships;
    const QList<Caso> casos {
        grade(
            "entities", [] { return std::make_unique<TFSIGFISEntidade>(*core::dm(), *core::DmFD()); },
            QStringLiteral("CODAUDESP"), QStringLiteral("202"), QStringLiteral("&OK")),
        grade(
            "budget units", [] { return std::make_unique<TFSigfisUnidade>(*core::dm()); }, QStringLiteral("CODAUDESP"),
            QStringLiteral("0102"), QStringLiteral("&OK")),
        grade(
            "plan measure units", [] { return std::make_unique<TFUnidadeMedidaPPA>(*core::dm()); },
            QStringLiteral("SIGLA_KAVO"), QStringLiteral("07 - ton"), QStringLiteral("&Salvar")),
        grade(
            "measure units", [] { return std::make_unique<TFUnidadeMedida>(*core::dm()); },
            QStringLiteral("SIGLA_KAVO"), QStringLiteral("kg"), QStringLiteral("&Salvar")),
        // The legal basis of the second waiver, stored as it is chosen.
        { "waiver basis", [] { return std::make_unique<TFrmLicitacaoDispensa>(*core::dm()); },
            [](QDialog &tela) { clicaCelula(*static_cast<TFrmLicitacaoDispensa &>(tela).Grid, 1); },
            [](QDialog &tela) {
                QComboBox *inciso = static_cast<TFrmLicitacaoDispensa &>(tela).CbInciso;
                inciso->setCurrentIndex(3);
                Q_EMIT inciso->activated(3);
            } },
        // The sent mark of the second contract, clicked once the contract is the current one.
        { "contract sent mark", [] { return std::make_unique<TFrmContratosEnvio>(*core::dm()); },
            [](QDialog &tela) {
                QTableView &lista = *static_cast<TFrmContratosEnvio &>(tela).GridContratos;
                clicaCelula(lista, 1, colunaDoCampo(lista, QStringLiteral("CODIGO")));
            },
            [](QDialog &tela) {
                QTableView &lista = *static_cast<TFrmContratosEnvio &>(tela).GridContratos;
                clicaCelula(lista, 1, colunaDoCampo(lista, QStringLiteral("ENVIOU_KAVO")));
            } },
        // The last responsible person, opened from the navigation buttons.
        { "responsible persons' navigation", [] { return std::make_unique<TFrmCadResponsaveis>(*core::dm()); },
            [](QDialog &) {},
            [](QDialog &tela) {
                QTest::mouseClick(static_cast<TFrmCadResponsaveis &>(tela).BtnUltimo, Qt::LeftButton);
            } },
        // A new responsible person.
        { "responsible persons", [] { return std::make_unique<TFrmCadResponsaveis>(*core::dm()); },
            [](QDialog &dialogo) {
                auto &tela = static_cast<TFrmCadResponsaveis &>(dialogo);
                QTest::mouseClick(tela.BtnInserir, Qt::LeftButton);
                QTest::keyClicks(tela.EdtEmpresa, QStringLiteral("1"));
                QTest::keyClicks(tela.EdtNome, QStringLiteral("BRUNO"));
                QTest::keyClicks(tela.EdtCargo, QStringLiteral("TESOUREIRO"));
                tela.CbTipoRelat->setCurrentIndex(1);
            },
            [](QDialog &tela) { QTest::mouseClick(static_cast<TFrmCadResponsaveis &>(tela).BtnOk, Qt::LeftButton); } },
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        QTemporaryDir pasta;
        const auto servidor = testsupport::FirebirdServer::start(pasta.filePath(QStringLiteral("server")));
        const testsupport::StopOnExit parada(servidor);
        ExerciseInstallation installation(2026, serverIni(servidor.address()));
        installation.load(QStringLiteral("INSERT INTO VERSAO (NROSCRIPT) VALUES (16000);")
            + clientRecordSql(1, QStringLiteral("2026")) + clientRecordSql(2, QStringLiteral("2026")) + linhas);
        core::ApplicationContext contexto;
        contexto.create({ QStringLiteral("kavoqz") });
        ASSERT_TRUE(core::dm() && core::dm()->CadCli && core::DmFD());
        ASSERT_TRUE(core::dm()->Conexao.Params.value(QStringLiteral("Database")).startsWith(servidor.address()));
        core::dm()->CadCli->refreshConnection(2);
        installation.dialogs.clear();

        const std::unique_ptr<QDialog> tela = caso.abre();
        tela->show();
        caso.antes(*tela);
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(installation.dialogs.messages().isEmpty()) << installation.dialogs.texts().join(u'|').toStdString();

        servidor.stop();
        // What reaches the event loop goes to the program's handler.
        try {
            caso.depois(*tela);
        } catch (...) {
            core::handleUncaughtException(std::current_exception());
        }
        // One message: the failed renewal of a connection to a server still gone adds none.
        const QList<platform::ui::Message> mensagens = installation.dialogs.messages();
        ASSERT_EQ(mensagens.size(), 1) << installation.dialogs.texts().join(u'|').toStdString();
        EXPECT_EQ(mensagens.front().text, QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!"));
        EXPECT_FALSE(mensagens.front().detail.isEmpty());
    }
}

} // namespace
