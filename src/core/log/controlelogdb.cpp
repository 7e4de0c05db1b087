#include "controlelogdb.h"

#include "core/data/basedados.h"
#include "core/data/logdb.h"
#include "core/data/rotinas.h"
#include "core/data/sessao.h"
#include "core/data/sharedmodules.h"
#include "core/helpers/general.h"

#include <QFileInfo>

namespace core {

using platform::data::Value;

namespace {

TCadCli *contextoSessao()
{
    Tdm *central = dm();
    return central ? central->CadCli : nullptr;
}

bool estruturaMultiBanco()
{
    TCadCli *contexto = contextoSessao();
    return contexto && contexto->EstruturaDB();
}

// Names and logins are compared whole, as bound values of any length.
const QString condicaoNome = QStringLiteral("TRIM(UPPER(NOME)) = UPPER(CAST(:NOME AS VARCHAR(4000)))");
const QString condicaoLogin = QStringLiteral("TRIM(LOGIN) = CAST(:LOGIN AS VARCHAR(4000))");

std::pair<QString, QString> parametro(const char16_t *nome, const QString &valor)
{
    return { QString::fromUtf16(nome), valor.trimmed().left(4000) };
}

bool conectada(Intercept::FireDAC::TFDQuery &query)
{
    Intercept::FireDAC::TFDConnection *conexao = query.programConnection();
    return conexao && conexao->Connected();
}

} // namespace

QString cpfSemPontuacao(const QString &cpf)
{
    return QString(cpf).remove(u'.').remove(u'-');
}

bool ControleLogDB::logPorTriggers()
{
    Tdm *central = dm();
    if (!central || !central->Conexao.Connected())
        return false;
    dmConexaoLogPorTriggers = &central->Conexao;
    const QString banco = central->Conexao.Params.database().trimmed();
    if (banco != vCamCnxDataBase) {
        vCamCnxDataBase = banco;
        vLogPorTriggers
            = !central->Conexao
                   .select(QStringLiteral("SELECT FIRST 1 RDB$TRIGGER_NAME AS TRIGGER_NAME FROM RDB$TRIGGERS "
                                          "WHERE RDB$TRIGGER_NAME = 'TLOG_CADCLI'"))
                   .empty();
    }
    if (vLogPorTriggers)
        TLogDB::GetInstance(&central->Conexao)->iniciaLog().logNomeUsuarioMIRU(UsuarioNome);
    return vLogPorTriggers;
}

void ControleLogDB::logEstruturaDB(Intercept::FireDAC::TFDQuery &sqlLog) const
{
    sqlLog.close();
    const AmbienteSessao programa = AmbienteSessao::doProcesso();
    const QString valoresPrograma = literalSql(programa.caminhoPrograma.trimmed()) + QStringLiteral(", ")
        + literalSql(QFileInfo(programa.caminhoPrograma).fileName().trimmed()) + QStringLiteral(", ")
        + literalSql(programa.versaoPrograma) + u')';
    const QString colunas = QStringLiteral("USUARIO, CPF, ACAO, TABELA, LOG, SQL, CAMINHOARQ, NOMEARQ, VERSAOARQ) ");
    const QString valores = QStringLiteral("TRIM(SUBSTRING(TRIM(:USUARIO) FROM 1 FOR 255)), "
                                           "TRIM(SUBSTRING(TRIM(:CPF) FROM 1 FOR 18)), :ACAO, :TABELA, :LOG, :SQL,");
    if (estruturaMultiBanco())
        sqlLog.setSql(QStringLiteral("INSERT INTO LOG_DB (PK_LOG_DB, DB, ") + colunas
            + QStringLiteral("VALUES (:PK_LOG_DB, :DB, ") + valores + valoresPrograma);
    else
        sqlLog.setSql(
            QStringLiteral("INSERT INTO LOG_DB (") + colunas + QStringLiteral("VALUES (") + valores + valoresPrograma);
}

void ControleLogDB::preencheLinha(Intercept::FireDAC::TFDQuery &sqlLog, const QString &usuario, const Value &cpf,
    const QString &acao, const Value &tabela, const Value &log) const
{
    if (sqlLog.params().find(QStringLiteral("PK_LOG_DB"))) {
        TCadCli *contexto = contextoSessao();
        sqlLog.paramByName(QStringLiteral("PK_LOG_DB")).value = -1;
        sqlLog.paramByName(QStringLiteral("DB")).value = contexto ? contexto->DB() : -1;
    }
    sqlLog.paramByName(QStringLiteral("USUARIO")).value = usuario;
    sqlLog.paramByName(QStringLiteral("CPF")).value = cpf;
    sqlLog.paramByName(QStringLiteral("ACAO")).value = acao;
    sqlLog.paramByName(QStringLiteral("TABELA")).value = tabela;
    sqlLog.paramByName(QStringLiteral("LOG")).value = log;
    sqlLog.paramByName(QStringLiteral("SQL")).value = Value();
}

QList<Value> ControleLogDB::procuraSenha(Intercept::FireDAC::TFDQuery &aux, const QString &colunas,
    const QString &condicao, const QList<std::pair<QString, QString>> &parametros)
{
    if (!conectada(aux))
        return {};
    aux.close();
    aux.setSql(QStringLiteral("SELECT FIRST 1 ") + colunas + QStringLiteral(" FROM SENHA WHERE (") + condicao
        + QStringLiteral(") ") + (estruturaMultiBanco() ? FiltroDB(QString(), QStringLiteral("AND")) : QString())
        + QStringLiteral(" ORDER BY CPF DESC"));
    for (const auto &[nome, valor] : parametros)
        aux.paramByName(nome).value = valor;
    aux.open();
    QList<Value> linha;
    if (!aux.isEmpty()) {
        for (int i = 0; i < aux.fieldCount(); ++i)
            linha.append(aux.field(i).value());
    }
    aux.close();
    return linha;
}

Value ControleLogDB::getUsuarioCPF(const QString &_Usuario, const QString &_CPF, Intercept::FireDAC::TFDQuery &aux)
{
    if (!cpfSemPontuacao(_CPF).isEmpty()) {
        vUsuarioAtivo = _Usuario.trimmed();
        vUsuarioCPF = _CPF.trimmed();
        return vUsuarioCPF;
    }
    if (vUsuarioAtivo.trimmed().toUpper() == _Usuario.trimmed().toUpper())
        return vUsuarioCPF.isEmpty() ? Value() : Value(vUsuarioCPF);
    if (!conectada(aux))
        return Value();
    vUsuarioAtivo = _Usuario.trimmed();
    vUsuarioCPF.clear();
    // The name is a bound value compared whole: a "%" or "_" in it matches only itself.
    const QList<Value> linha = procuraSenha(aux, QStringLiteral("CPF"), condicaoNome, { parametro(u"NOME", _Usuario) });
    if (!linha.isEmpty() && !cpfSemPontuacao(linha.first().toString()).trimmed().isEmpty()) {
        vUsuarioCPF = linha.first().toString().trimmed();
        return vUsuarioCPF;
    }
    return Value();
}

void ControleLogDB::setUsuarioCPF(
    const QString &login, const QString &nome, const QString &cpf, Intercept::FireDAC::TFDQuery &aux)
{
    const bool temCpf = !cpfSemPontuacao(cpf).trimmed().isEmpty();
    const bool temLogin = !login.trimmed().isEmpty();
    const bool temNome = !nome.trimmed().isEmpty();
    const auto lembra = [this](const QString &usuario, const QString &cpfUsuario) {
        vUsuarioAtivo = usuario.trimmed();
        vUsuarioCPF = cpfUsuario.trimmed();
    };
    const std::pair<QString, QString> parametroLogin = parametro(u"LOGIN", login);
    const std::pair<QString, QString> parametroNome = parametro(u"NOME", nome);
    const QString &porLogin = condicaoLogin;
    const QString &porNome = condicaoNome;

    if (temNome && temCpf) {
        lembra(nome, cpf);
        return;
    }
    if (temLogin && temCpf) {
        const QList<Value> linha = procuraSenha(aux, QStringLiteral("NOME"), porLogin, { parametroLogin });
        if (!linha.isEmpty()) {
            lembra(linha.first().toString(), cpf);
            return;
        }
    }
    if (temLogin && temNome) {
        const QList<Value> linha = procuraSenha(aux, QStringLiteral("CPF"),
            porLogin + QStringLiteral(" AND ") + porNome, { parametroLogin, parametroNome });
        if (!linha.isEmpty() && !cpfSemPontuacao(linha.first().toString()).trimmed().isEmpty()) {
            lembra(nome, linha.first().toString());
            return;
        }
    }
    if (temLogin && !temCpf) {
        const QList<Value> linha = procuraSenha(aux, QStringLiteral("NOME, CPF"), porLogin, { parametroLogin });
        if (linha.size() == 2 && !cpfSemPontuacao(linha.at(1).toString()).trimmed().isEmpty()) {
            lembra(linha.at(0).toString(), linha.at(1).toString());
            return;
        }
    }
    if (temNome && !temCpf) {
        const QList<Value> linha = procuraSenha(aux, QStringLiteral("CPF"), porNome, { parametroNome });
        if (!linha.isEmpty() && !linha.first().toString().trimmed().isEmpty())
            lembra(nome, linha.first().toString());
    }
}

QString sqlCamposChavePrimaria()
{
    return QStringLiteral(
        "SELECT TRIM(RC.RDB$RELATION_NAME) AS TABELA, TRIM(SEG.RDB$FIELD_NAME) AS CAMPO, "
        "SEG.RDB$FIELD_POSITION AS POSICAO, FLD.RDB$FIELD_TYPE AS TIPO, TRIM(TYP.RDB$TYPE_NAME) AS TIPO_NOME, "
        "FLD.RDB$FIELD_LENGTH AS TAMANHO "
        "FROM RDB$RELATION_CONSTRAINTS RC "
        "JOIN RDB$INDEX_SEGMENTS SEG ON SEG.RDB$INDEX_NAME = RC.RDB$INDEX_NAME "
        "JOIN RDB$RELATION_FIELDS RF ON RF.RDB$RELATION_NAME = RC.RDB$RELATION_NAME "
        "AND RF.RDB$FIELD_NAME = SEG.RDB$FIELD_NAME "
        "JOIN RDB$FIELDS FLD ON FLD.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
        "LEFT JOIN RDB$TYPES TYP ON TYP.RDB$FIELD_NAME = 'RDB$FIELD_TYPE' AND TYP.RDB$TYPE = FLD.RDB$FIELD_TYPE "
        "WHERE RC.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' AND RC.RDB$RELATION_NAME = :TABELA "
        "ORDER BY SEG.RDB$FIELD_POSITION");
}

QString sqlCamposChaveUnica()
{
    return QStringLiteral(
        "SELECT TRIM(RC.RDB$RELATION_NAME) AS TABELA, TRIM(SEG.RDB$FIELD_NAME) AS CAMPO, "
        "SEG.RDB$FIELD_POSITION AS POSICAO, FLD.RDB$FIELD_TYPE AS TIPO, TRIM(TYP.RDB$TYPE_NAME) AS TIPO_NOME, "
        "FLD.RDB$FIELD_LENGTH AS TAMANHO "
        "FROM RDB$RELATION_CONSTRAINTS RC "
        "JOIN RDB$INDEX_SEGMENTS SEG ON SEG.RDB$INDEX_NAME = RC.RDB$INDEX_NAME "
        "JOIN RDB$RELATION_FIELDS RF ON RF.RDB$RELATION_NAME = RC.RDB$RELATION_NAME "
        "AND RF.RDB$FIELD_NAME = SEG.RDB$FIELD_NAME "
        "JOIN RDB$FIELDS FLD ON FLD.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
        "LEFT JOIN RDB$TYPES TYP ON TYP.RDB$FIELD_NAME = 'RDB$FIELD_TYPE' AND TYP.RDB$TYPE = FLD.RDB$FIELD_TYPE "
        "WHERE RC.RDB$CONSTRAINT_TYPE = 'UNIQUE' AND RC.RDB$CONSTRAINT_NAME STARTING WITH 'IXU_' "
        "AND RC.RDB$RELATION_NAME = :TABELA "
        "ORDER BY RC.RDB$INDEX_NAME, SEG.RDB$FIELD_POSITION");
}

QStringList camposChave(Intercept::FireDAC::TFDQuery &query, const QString &sql, const QString &tabela)
{
    query.close();
    query.setSql(sql);
    query.paramByName(QStringLiteral("TABELA")).value = tabela.toUpper();
    query.open();
    QStringList campos;
    for (query.first(); !query.eof(); query.next())
        campos.append(query.fieldByName(QStringLiteral("CAMPO")).asString().trimmed());
    query.close();
    return campos;
}

} // namespace core
