/*
 * Opens and closes the connections of a court-code validator, reads its client record and offers
 * the small query helpers the rules build on. The constructor connects to the exercise's database,
 * and each such connection sets the session's database number and turns the change log off. It
 * then reads the exercise, state and other client fields that later calls rely on. Scratch queries
 * share fixed names on the owner, claimed through marker objects. The destructor turns the log
 * back on before it releases the queries and closes the connections.
 */
#include "verificacoescadastro.h"

#include "codeset.h"

#include "core/config/installationsettings.h"
#include "core/data/logdb.h"
#include "core/helpers/general.h"

#include <stdexcept>

namespace validation {

using Intercept::FireDAC::TFDConnection;

QString cnpjCamaraEspecialMG()
{
    return core::installationSetting(QStringLiteral("CNPJ_CAMARA_ESPECIAL_MG"), QString());
}

// ------------------------------------------------------------------------------------------- scratch components

TVerificacoesCadastro::ComponentName::ComponentName(QObject &owner, const QString &name)
{
    // Only direct children count, so the name must be free on this owner, not in its whole tree.
    // The check comes before the marker is created, so a refused name leaves nothing behind.
    if (owner.findChild<QObject *>(name, Qt::FindDirectChildrenOnly))
        throw std::runtime_error(QStringLiteral("A component named %1 already exists").arg(name).toStdString());
    m_marker = new QObject(&owner);
    m_marker->setObjectName(name);
}

TVerificacoesCadastro::ComponentName::~ComponentName()
{
    delete m_marker;
}

// ------------------------------------------------------------------------------------------------ construction

void TVerificacoesCadastro::configuraConexao(TFDConnection &connection, const QString &database) const
{
    auto &params = connection.Params;
    // A null name leaves the database parameter unset, as for ConexaoAnt, whose database is not
    // known at construction. An empty but non-null name is still written.
    if (!database.isNull())
        params.setValue(QStringLiteral("DataBase"), database);
    params.setValue(QStringLiteral("User_Name"), core::databaseUser());
    params.setValue(QStringLiteral("Password"), core::databasePassword());
    params.setValue(QStringLiteral("SQLDialect"), QStringLiteral("3"));
    params.setValue(QStringLiteral("ServerCharSet"), QStringLiteral("WIN1252"));
    params.setValue(QStringLiteral("CharacterSet"), QStringLiteral("WIN1252"));
    params.setValue(QStringLiteral("Trim Char"), QStringLiteral("True"));
    params.setValue(QStringLiteral("DriverID"), QStringLiteral("FB"));
}

TVerificacoesCadastro::TVerificacoesCadastro(QObject &AOwner, const QString &CodEmpresa, const QString &StrConn,
    const QString &StrConnPCASP, bool UtilizaPlanoPadrao, int _DB)
    : _Owner(AOwner)
    , Empresa(CodEmpresa)
    , FDB(_DB)
{
    configuraConexao(Conexao, StrConn);
    // The handler is attached before the first Open, otherwise that session would start without
    // its database number and with the change log on.
    Conexao.AfterConnect = [this](TFDConnection &) { afterconection(); };
    Conexao.Open();
    configuraConexao(ConexaoPCASP, StrConnPCASP);
    configuraConexao(ConexaoAnt, QString());
    Qra = std::make_unique<Intercept::TFDQuery::TFDQuery>();
    Qra->setConnection(&ConexaoAnt);
    VUtilizaPlanoPadrao = UtilizaPlanoPadrao;
    Qrx = std::make_unique<Intercept::TFDQuery::TFDQuery>();
    Qrx->setConnection(&Conexao);

    // A negative number means no filter by database, so more than one client would make the record
    // read below ambiguous. One client, or none, passes.
    if (_DB < 0) {
        Qrx->setSql(QStringLiteral("select count(CGC) from cadcli "));
        Qrx->open();
        const qint64 clientes = Qrx->field(0).asLargeInt();
        Qrx->close();
        if (clientes > 1)
            throw std::runtime_error(
                QStringLiteral("Necessário informar o DB no construtor da classe “TVerificacoesCadastro” do Projeto!")
                    .toStdString());
    }
    Qrx->setSql(QStringLiteral("select mexer, est, CGC, PCASP, CORR_EXTRA from cadcli ")
        + FiltraDB(QString(), QStringLiteral("WHERE")));
    Qrx->open();
    // Without a client row the fields stay empty, and exercicio() then has no number to convert.
    if (!Qrx->isEmpty()) {
        Mexer = Qrx->fieldByName(QStringLiteral("MEXER")).asString();
        UF = Qrx->fieldByName(QStringLiteral("EST")).asString().toUpper();
        CGC = Qrx->fieldByName(QStringLiteral("CGC")).asString();
        CORR_EXTRA = Qrx->fieldByName(QStringLiteral("CORR_EXTRA")).asString();
        PCASP = Qrx->fieldByName(QStringLiteral("PCASP")).asString();
    }
    Qrx->close();

    qrxGravaName = std::make_unique<ComponentName>(_Owner, QStringLiteral("QRXGRAVA_TEMP"));
    QrxGrava = std::make_unique<Intercept::TFDQuery::TFDQuery>(QStringLiteral("QRXGRAVA_TEMP"));
    QrxGrava->setConnection(&Conexao);
    QrxGrava->setCachedUpdates(true);
    const auto cadeia = [this](const char *nome, TFDConnection &conexao) {
        const QString n = QString::fromLatin1(nome);
        return std::make_unique<ScratchChain>(_Owner, QStringLiteral("Q_%1_TEMP").arg(n),
            QStringLiteral("DSP_%1_TEMP").arg(n), QStringLiteral("CDS_%1_TEMP").arg(n), conexao);
    };
    aux = cadeia("AUX", Conexao);
    verifica = cadeia("VERIFICA", Conexao);
    ant = cadeia("ANT", ConexaoAnt);
}

TVerificacoesCadastro::~TVerificacoesCadastro()
{
    // The connection may have been closed by FechaConexoes, so it is opened again to restore the
    // log. Exceptions stop here because they must not leave a destructor.
    try {
        Conexao.Open();
        core::TLogDB::GetInstance(&Conexao)->logLigado();
    } catch (const std::exception &) {
        // A database that cannot be reached any more keeps its session setting; nothing else to undo.
    }
    // Queries go before the connections they use, and QrxGrava before the marker that holds its
    // name.
    Qrx.reset();
    Qra.reset();
    aux.reset();
    verifica.reset();
    QrxGrava.reset();
    qrxGravaName.reset();
    ant.reset();
    FechaConexoes();
}

void TVerificacoesCadastro::afterconection()
{
    // The number is an integer of the caller's; it goes in as a parameter all the same.
    Conexao.execute(QStringLiteral("EXECUTE PROCEDURE SET_CONTEXTO('_DB', :DB);"),
        { { QStringLiteral("DB"), platform::data::Value(QString::number(FDB).trimmed()) } });
    Conexao.execute(QStringLiteral("EXECUTE PROCEDURE SET_CONTEXTO('SESSION_LOG', 'N');"));
    core::TLogDB::GetInstance(&Conexao)->logDesligado();
}

void TVerificacoesCadastro::FechaConexoes()
{
    Conexao.Close();
    ConexaoPCASP.Close();
    ConexaoAnt.Close();
}

QString TVerificacoesCadastro::FiltraDB(const QString &Alias, const QString &TpFiltro) const
{
    // The keyword is dropped along with the condition, so no loose WHERE or AND remains in the
    // statement. With FDB 3, alias "c" and "WHERE", the text is "WHERE c.DB = 3" with blanks
    // around it, ready to be appended.
    if (FDB < 0)
        return {};
    const QString palavra = TpFiltro.trimmed().isEmpty() ? QString() : u' ' + TpFiltro.trimmed() + u' ';
    const QString apelido = Alias.trimmed().isEmpty() ? QString() : Alias.trimmed() + u'.';
    return u' ' + palavra + apelido + QStringLiteral("DB = ") + QString::number(FDB) + u' ';
}

QString TVerificacoesCadastro::LeParametro(const QString &Modulo, const QString &Parametro)
{
    if (!_PARAMETRO_CONTROLE_EXTRA.isEmpty())
        return _PARAMETRO_CONTROLE_EXTRA;
    _PARAMETRO_CONTROLE_EXTRA = lePametroSemCache(Modulo, Parametro);
    return _PARAMETRO_CONTROLE_EXTRA;
}

QString TVerificacoesCadastro::lePametroSemCache(const QString &Modulo, const QString &Parametro)
{
    Intercept::TFDQuery::TFDQuery query;
    query.setConnection(&Conexao);
    query.setSql(QStringLiteral("SELECT VALOR FROM CONFIG_MIRU WHERE modulo = :MODULO  AND parametro = :PARAMETRO ")
        + FiltraDB(QString(), QStringLiteral("AND")));
    query.paramByName(QStringLiteral("MODULO")).value = Modulo;
    query.paramByName(QStringLiteral("PARAMETRO")).value = Parametro;
    query.open();
    // A missing parameter and a blank one both come back as an empty string.
    const QString valor = query.isEmpty() ? QString() : query.field(0).asString().trimmed();
    query.close();
    return valor;
}

int TVerificacoesCadastro::exercicio() const
{
    return toInteger(Mexer);
}

bool TVerificacoesCadastro::qrxEncontra(const QString &sql)
{
    // Qrx is shared and stays open on the result, so callers can read the row found, but must do
    // so before the next call replaces it.
    Qrx->close();
    Qrx->setSql(sql);
    Qrx->open();
    return !Qrx->isEmpty();
}

} // namespace validation
