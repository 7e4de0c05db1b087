#include "cliquegrade.h"
#include "exercisedatabase.h"
#include "firebirdserver.h"
#include "testsupport.h"

#include "core/app/applicationcontext.h"
#include "core/data/basedados.h"
#include "core/data/cadcli.h"
#include "core/errors/appexception.h"
#include "relationships/gui/graderelacionamento.h"
#include "relationships/gui/usigfisentidade.h"
#include "relationships/gui/uunidademedida.h"

#include <QComboBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// The rows of database number 2 that the screens below list (a budget unit is listed when an allocation uses it).
const QString linhas = QStringLiteral(
    "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME) VALUES (2, 2, 1, 'PREFEITURA');\n"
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
    "INSERT INTO CADUNIMEDIDA (PK_CADUNIMEDIDA, DB, SIGLA, DESCRICAO) VALUES (3, 2, 'UN', 'UNIDADE');\n");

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

// A relationship grid edited over a running server and saved once the server stopped: the program's connection
// message, with the database's own text as its details, not the screen's save message around that text.
TEST(ConexaoPerdida, ASaveOverAStoppedServerIsTheProgramsConnectionMessage)
{
    if (!testsupport::FirebirdServer::available())
        GTEST_SKIP() << "the Firebird server is not installed";
    if (!testsupport::testServerAddress().isEmpty())
        GTEST_SKIP() << "starts a server of its own: runs once, in the embedded pass";
    struct Caso
    {
        const char *nome;
        std::function<std::unique_ptr<QDialog>()> abre;
        QString campo;
        QString valor;
        QString botao;
    };
    const QList<Caso> casos {
        { "entities",
            [] { return std::make_unique<relationships::TFSIGFISEntidade>(*core::dm(), *core::DmFD()); },
            QStringLiteral("CODAUDESP"), QStringLiteral("202"), QStringLiteral("&OK") },
        { "budget units", [] { return std::make_unique<relationships::TFSigfisUnidade>(*core::dm()); },
            QStringLiteral("CODAUDESP"), QStringLiteral("0102"), QStringLiteral("&OK") },
        { "plan measure units", [] { return std::make_unique<relationships::TFUnidadeMedidaPPA>(*core::dm()); },
            QStringLiteral("SIGLA_KAVO"), QStringLiteral("07 - ton"), QStringLiteral("&Salvar") },
        { "measure units", [] { return std::make_unique<relationships::TFUnidadeMedida>(*core::dm()); },
            QStringLiteral("SIGLA_KAVO"), QStringLiteral("kg"), QStringLiteral("&Salvar") },
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        QTemporaryDir pasta;
        const auto servidor = testsupport::FirebirdServer::start(pasta.filePath(QStringLiteral("server")));
        const struct Parada
        {
            const testsupport::FirebirdServer &servidor;
            ~Parada() { servidor.stop(); }
        } parada { servidor };
        const testsupport::ConnectionAccount conta = testsupport::testAccount();
        ExerciseInstallation installation(2026,
            "Servidor=" + servidor.address().toUtf8() + "\r\n[KAVOQZ]\r\nUSUARIO_BANCO=" + conta.user.toUtf8()
                + "\r\nSENHA_BANCO=" + conta.password.toUtf8() + "\r\n");
        installation.load(QStringLiteral("INSERT INTO VERSAO (NROSCRIPT) VALUES (16000);")
            + clientRecordSql(1, QStringLiteral("2026")) + clientRecordSql(2, QStringLiteral("2026")) + linhas);
        core::ApplicationContext contexto;
        contexto.create({ QStringLiteral("kavoqz") });
        ASSERT_TRUE(core::dm() && core::dm()->CadCli && core::DmFD());
        ASSERT_TRUE(core::dm()->Conexao.Params.value(QStringLiteral("Database")).startsWith(servidor.address()));
        core::dm()->CadCli->refreshConnection(2);

        const std::unique_ptr<QDialog> tela = caso.abre();
        tela->show();
        auto *grade = tela->findChild<relationships::GradeRelacionamento *>();
        ASSERT_NE(grade, nullptr);
        ASSERT_TRUE(preencheCelula(*grade, 1, caso.campo, caso.valor));
        QPushButton *salvar = nullptr;
        for (QPushButton *botao : tela->findChildren<QPushButton *>()) {
            if (botao->text() == caso.botao)
                salvar = botao;
        }
        ASSERT_NE(salvar, nullptr);

        servidor.stop();
        installation.dialogs.clear();
        // What reaches the event loop goes to the program's handler.
        try {
            QTest::mouseClick(salvar, Qt::LeftButton);
        } catch (...) {
            core::handleUncaughtException(std::current_exception());
        }
        const QList<platform::ui::Message> mensagens = installation.dialogs.messages();
        ASSERT_FALSE(mensagens.isEmpty());
        for (const platform::ui::Message &mensagem : mensagens) {
            EXPECT_EQ(mensagem.text, QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!"));
            EXPECT_FALSE(mensagem.detail.isEmpty());
        }
    }
}

} // namespace
