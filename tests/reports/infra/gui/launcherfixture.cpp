#include "launcherfixture.h"
#include "sessionuser.h"

#include "reports/infra/udmdefineassina.h"

#include "core/data/basedados.h"
#include "core/data/cadcli.h"
#include "core/data/sessao.h"
#include "core/gui/mainwindow/registrotelas.h"

#include <QCoreApplication>
#include <QTest>
#include <QTreeWidget>

DefinicaoRegistrada::DefinicaoRegistrada(QStringList &entidades)
    : TFDefineAssina(*core::dm(), reports::infra::dmAssinatura_KAVOQZ())
    , m_entidades(entidades)
{
}

int DefinicaoRegistrada::exec()
{
    m_entidades.append(VarCodEMP);
    return Rejected;
}

LauncherTest::LauncherTest(int ano, const QString &moreSql)
    : installation(ano)
{
    QString sql = QStringLiteral("INSERT INTO VERSAO (NROSCRIPT) VALUES (16000);")
        + clientRecordSql(2, QString::number(ano)) + clientRecordSql(1, QString::number(ano));
    sql.replace(QStringLiteral("VALUES (-1, 2,"), QStringLiteral("VALUES (-2, 2,"));
    installation.load(sql + QStringLiteral(R"(
INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, MNOME, TIPO) VALUES (-1, 2, 3, 'OUTRA BASE', 'T', 1);
INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, MNOME, TIPO) VALUES (-2, 1, 1, 'PREFEITURA', 'T', 1);
INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, MNOME, TIPO) VALUES (-3, 1, 2, 'CAMARA', 'N', 2);
)") + moreSql
        + QStringLiteral("COMMIT;\n"));
    context.create({ QStringLiteral("kavoqz") });
    core::dm()->CadCli->refreshConnection(1);
    usuario.emplace(SessionUser::Fields { .login = QStringLiteral("MASTER") });
    core::limpaRegistroTelas();
    core::registraTela(QStringLiteral("TFDefineAssina"),
        [this]() -> std::unique_ptr<QWidget> { return std::make_unique<DefinicaoRegistrada>(definicoes); });
}

LauncherTest::~LauncherTest()
{
    core::limpaRegistroTelas();
}

void LauncherTest::clica(QTreeWidget *lista, int linha)
{
    QPoint ponto(20, lista->viewport()->height() - 2);
    if (linha >= 0) {
        lista->scrollToItem(lista->topLevelItem(linha));
        ponto = lista->visualItemRect(lista->topLevelItem(linha)).center();
    }
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, ponto);
    QCoreApplication::processEvents();
}

void LauncherTest::define(const QString &entidade, bool esq, bool cen, bool dir)
{
    reports::infra::DefinicaoAssinatura d;
    d[0].FAZ = esq;
    d[1].FAZ = cen;
    d[2].FAZ = dir;
    reports::infra::dmAssinatura_KAVOQZ().GravaDefinicao(entidade, d);
}

QString LauncherTest::ultimaMensagem() const
{
    return installation.dialogs.messages().isEmpty() ? QString() : installation.dialogs.messages().last().text;
}
