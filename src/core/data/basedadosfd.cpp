/*
 * Keeps FireDAC connections beside those of the central data module, which supplies their database
 * names, and offers queries and save routines over them. Opening a connection runs its
 * BeforeConnect handler, which fills in the parameters; FDCnx and FDCnxAnt then pass session data
 * on in AfterConnect. The save routines apply a query's cached edits inside a transaction, commit,
 * and only then clear the pending changes, so that an ordinary failure can still cancel them.
 * GravacaoIncerta travels apart from ordinary errors, because the rows may already be stored.
 */
#include "basedadosfd.h"

#include "basedados.h"
#include "gravacaoincerta.h"
#include "logdb.h"
#include "rotinas.h"
#include "transacaooperacao.h"

#include "core/config/configuracao.h"
#include "core/config/installationsettings.h"
#include "core/data/databasenumber.h"
#include "core/helpers/conversion.h"
#include "core/helpers/messages.h"
#include "core/intercept/mirucommit.h"
#include "platform/db/error.h"
#include "platform/os/errormessage.h"
#include "platform/ui/dialogs.h"

namespace core {

using Intercept::FireDAC::TFDConnection;
using Intercept::FireDAC::TFDQuery;
using platform::data::Value;

namespace {

// "<b>Lugar</b>: Classe %s <CR><b>M?todo:</b> %s<CR><b>Descri??o do Erro:</b> <CR>", the header of the
// errors that the multi-query save raises, as the accounting system's programs show it.
QString cabecalhoErro(const QString &classe, const QString &metodo)
{
    return QStringLiteral("<b>Lugar</b>: Classe %1 \r<b>M?todo:</b> %2\r<b>Descri??o do Erro:</b> \r")
        .arg(classe, metodo);
}

// A QList of derived pointers does not convert to a QList of base pointers, so the list is rebuilt
// one element at a time. The pointers are borrowed; the queries stay with their owner.
QList<platform::db::Query *> consultas(const TDmFD::Queries &queries)
{
    QList<platform::db::Query *> lista;
    for (TFDQuery *query : queries)
        lista.append(query);
    return lista;
}

void cancelaComAlteracoes(const TDmFD::Queries &queries)
{
    for (TFDQuery *query : queries) {
        if (query->changeCount() > 0)
            query->cancelUpdates();
    }
}

} // namespace

// With Servidor "srv", Caminho_Base_Dados "/dados/", ANO 2024, a LINUX server and yearsBack 1, the
// result is "srv:/dados/ARQ2023/MIRU2023.FDB". Nothing is put between the folder and "ARQ", so the
// folder entry must end with its own separator.
QString bancoExercicioDoIni(int yearsBack)
{
    const platform::os::IniFile ini = openMiruIni();
    const QString secao = QStringLiteral("MIRU");
    // The comparison is exact: a value other than "LINUX" in capitals, or a missing entry, gives
    // the backslash.
    const QString separador
        = ini.readString(secao, QStringLiteral("SO_Servidor"), QStringLiteral("WINDOWS")) == QStringLiteral("LINUX")
        ? QStringLiteral("/")
        : QStringLiteral("\\");
    const QString ano = QString::number(parseInteger(ini.readString(secao, QStringLiteral("ANO"))) - yearsBack);
    return ini.readString(secao, QStringLiteral("Servidor")) + u':'
        + ini.readString(secao, QStringLiteral("Caminho_Base_Dados")) + QStringLiteral("ARQ") + ano + separador
        + QStringLiteral("MIRU") + ano + QStringLiteral(".FDB");
}

// The handlers and statement builders capture this, so they depend on the object staying where it
// was built; the class is not copyable. The builders also run once right here, through
// filtraPorBase, so dm must already be able to answer databaseFilter.
TDmFD::TDmFD(Tdm &dm)
    : m_dm(dm)
{
    FDCnx.BeforeConnect = [this](TFDConnection &connection) { FDCnxBeforeConnect(connection); };
    FDCnx.AfterConnect = [this](TFDConnection &connection) { FDCnxAfterConnect(connection); };
    FDCnxAnt.BeforeConnect = [this](TFDConnection &connection) { FDCnxAntBeforeConnect(connection); };
    FDCnxAnt.AfterConnect = [this](TFDConnection &connection) { FDCnxAntAfterConnect(connection); };
    FDCnxKavoPcasp.BeforeConnect = [this](TFDConnection &connection) { FDCnxKavoPcaspBeforeConnect(connection); };

    for (TFDQuery *query :
        { &QRATUALIZA, &qryAux, &cdsLogo, &cdsCliente, &cdsEmpresa, &FDQryTabEmpresaCadCli_consulta })
        query->setConnection(&FDCnx);
    // Only these two queries cache edits; the others set up here serve for reading.
    QRATUALIZA.setCachedUpdates(true);
    qryAux.setCachedUpdates(true);

    // The report headers take the client record, entity and logo of the session's database number: built on
    // each open, once the number is known.
    filtraPorBase(cdsLogo, [this] {
        return QStringLiteral("SELECT * FROM LOGO WHERE EMPRESA = :EMPRESA")
            + databaseFilter(m_dm, QString(), QStringLiteral("AND")) + QStringLiteral(" ROWS 1");
    });
    // The entity's name, address and tax number come first, so that they are the fields found by those names.
    filtraPorBase(cdsCliente, [this] {
        // The filter on E belongs to the join condition and the one on C to WHERE. With E's filter
        // in WHERE, a client record without a matching entity would vanish instead of coming back
        // with null entity fields.
        return QStringLiteral("SELECT E.NOME AS CLNT1, E.NOME AS ENTIDADENOME, E.ENDERECO AS ENDERE, E.ENDERECO, "
                              "E.CGC, E.BAIRRO, E.TIPO, E.ENDERECO || '     -     CNPJ:' || E.CGC AS END_CGC, "
                              "'Orçamento Programa     -     Exercício de  ' || C.MEXER AS ANO, C.* "
                              "FROM CADCLI C LEFT JOIN TABEMPRESA E ON E.EMPRESA = :EMPRESA")
            + databaseFilter(m_dm, QStringLiteral("E"), QStringLiteral("AND"))
            + databaseFilter(m_dm, QStringLiteral("C"), QStringLiteral("WHERE"));
    });
    filtraPorBase(cdsEmpresa, [this] {
        return QStringLiteral("SELECT * FROM TABEMPRESA WHERE EMPRESA = :EMPRESA")
            + databaseFilter(m_dm, QString(), QStringLiteral("AND"));
    });
    // The left join keeps an entity that has no CADCLI row; CADCLI_EMPRESA is then null, which
    // lets the reader tell the two cases apart.
    FDQryTabEmpresaCadCli_consulta.setSql(
        QStringLiteral("SELECT T.DB, T.EMPRESA, T.NOME, T.TIPO, C.EMPRESA AS CADCLI_EMPRESA FROM TABEMPRESA T "
                       "LEFT JOIN CADCLI C ON C.DB = T.DB WHERE T.EMPRESA = :PRM_EMPRESA AND T.DB = :PRM_DB"));
    // This comes after filtraPorBase, since the statement text is what introduces the EMPRESA
    // parameter.
    cdsLogo.paramByName(QStringLiteral("EMPRESA")).type = platform::data::FieldType::Integer;
}

TDmFD::~TDmFD() = default;

// The text is set at once, so that parameters can be reached before the first open, and again
// before each open, to pick up the current database number. The handler keeps a reference to
// query, which must therefore stay at the same address.
void TDmFD::filtraPorBase(TFDQuery &query, std::function<QString()> sql)
{
    // sql is called here before the next line moves it into the handler; the other way round, an
    // emptied function would be called.
    query.setSql(sql());
    query.events().beforeOpen = [&query, sql = std::move(sql)](platform::data::Dataset &) { query.setSql(sql()); };
}

// Clears the whole parameter list first, so nothing set earlier survives. A caller that wants to
// keep the connection's present database must copy it out before calling, as FDCnxAntBeforeConnect
// does.
void TDmFD::aplicaParametros(TFDConnection &connection, const QString &database)
{
    connection.Params.clear();
    for (const QString &line : { QStringLiteral("DriverID=FB"), QStringLiteral("DriverName=FB"),
             QStringLiteral("CharacterSet=WIN1252"), QStringLiteral("ServerCharSet=WIN1252"),
             QStringLiteral("SQLDialect=3"), QStringLiteral("UseUnicode=False") })
        connection.Params.add(line);
    connection.Params.setValue(QStringLiteral("User_Name"), databaseUser());
    connection.Params.setValue(QStringLiteral("Password"), databasePassword());
    connection.Params.setValue(QStringLiteral("DataBase"), database);
}

void TDmFD::FDCnxBeforeConnect(TFDConnection &connection)
{
    try {
        m_dm.Conexao.Open();
    } catch (const std::exception &) {
        // The database is then taken from MIRU.INI.
    }
    // MIRU.INI is consulted only when this value is empty, whether or not the open above
    // succeeded.
    QString database = m_dm.Conexao.Params.database();
    if (database.isEmpty())
        database = bancoExercicioDoIni(0);
    aplicaParametros(connection, database);
    connection.CheckRequired = false;
    connection.CheckReadOnly = false;
}

// A failure to start the change log is swallowed, but one raised by setContextoDB is not and
// reaches whoever is opening the connection. CadCli may still be null here and is then skipped.
void TDmFD::informaSessao(TFDConnection &connection)
{
    if (m_dm.CadCli)
        m_dm.CadCli->setContextoDB(&connection);
    try {
        TLogDB::GetInstance(&connection)->iniciaLog().logNomeUsuarioMIRU(UsuarioNome);
    } catch (const std::exception &) {
        // The connection works without the change log's session values.
    }
}

void TDmFD::FDCnxAfterConnect(TFDConnection &connection)
{
    informaSessao(connection);
}

// Tag 1 means that AbreConexaoAnoAnterior has just placed a database in this connection's own
// parameters, and it is kept. With another Tag the central module's previous-year connection
// decides. An empty name falls back to MIRU.INI with the year before ANO.
void TDmFD::FDCnxAntBeforeConnect(TFDConnection &connection)
{
    QString database = connection.Tag == 1 ? connection.Params.database() : m_dm.ConexaoAnt.Params.database();
    if (database.isEmpty())
        database = bancoExercicioDoIni(1);
    aplicaParametros(connection, database);
}

void TDmFD::FDCnxAntAfterConnect(TFDConnection &connection)
{
    informaSessao(connection);
}

// Unlike the other two connections, the parameters are overwritten one by one and not cleared. The
// database comes from ConexaoPCASP, while user, password, dialect and character set are borrowed
// from Conexao.
void TDmFD::FDCnxKavoPcaspBeforeConnect(TFDConnection &connection)
{
    const QString database = m_dm.ConexaoPCASP.Params.database();
    connection.Params.setValue(QStringLiteral("DriverName"), QStringLiteral("FB"));
    connection.Params.setValue(QStringLiteral("DriverID"), QStringLiteral("FB"));
    connection.Params.setValue(QStringLiteral("SQLDialect"), m_dm.Conexao.Params.value(QStringLiteral("SQLDialect")));
    connection.Params.setValue(QStringLiteral("User_Name"), m_dm.Conexao.Params.value(QStringLiteral("User_Name")));
    connection.Params.setValue(QStringLiteral("Password"), m_dm.Conexao.Params.value(QStringLiteral("Password")));
    connection.Params.setValue(
        QStringLiteral("CharacterSet"), m_dm.Conexao.Params.value(QStringLiteral("ServerCharSet")));
    const qsizetype doisPontos = database.indexOf(u':');
    if (doisPontos < 0) {
        // A database of the embedded engine, on this computer.
        connection.Params.setValue(QStringLiteral("DataBase"), database);
        // Blanked explicitly because the list is not cleared, so a server and port from an earlier
        // connect would otherwise remain.
        connection.Params.setValue(QStringLiteral("Server"), QString());
        connection.Params.setValue(QStringLiteral("Port"), QString());
        return;
    }
    // "server/port:path"
    const QString servidor = database.left(doisPontos);
    // For "srv/3050:/dados/ref.fdb" the first colon is at 8, so servidor is "srv/3050" and the
    // slash is at 3. That gives Server "srv", Port "3050" and DataBase "/dados/ref.fdb". Without a
    // slash the port stays empty.
    const qsizetype barra = servidor.indexOf(u'/');
    connection.Params.setValue(QStringLiteral("Protocol"), QStringLiteral("TCPIP"));
    connection.Params.setValue(QStringLiteral("DataBase"), database.mid(doisPontos + 1));
    connection.Params.setValue(QStringLiteral("Server"), barra < 0 ? servidor : servidor.left(barra));
    connection.Params.setValue(QStringLiteral("Port"), barra < 0 ? QString() : servidor.mid(barra + 1, 4));
}

// False means that the test of the file failed; an error while opening the connection is raised
// instead. MostraMSG only governs the message, and an empty PathAnoANT selects the milder warning.
bool TDmFD::AbreConexaoAnoAnterior(const QString &AnoANT, const QString &PathAnoANT, bool MostraMSG)
{
    const QString arquivo = QStringLiteral("MIRU") + AnoANT + QStringLiteral(".FDB");
    if (TestaConexaoBanco(arquivo, QStringLiteral("DA") + PathAnoANT)) {
        // Closed first so that the Open below really reconnects and BeforeConnect runs with the
        // new database.
        FDCnxAnt.Close();
        FDCnxAnt.Params.setValue(
            QStringLiteral("DataBase"), RetornaCaminho(QStringLiteral("BA") + PathAnoANT) + arquivo);
        FDCnxAnt.Tag = 1;
        try {
            FDCnxAnt.Open();
        } catch (...) {
            // Tag is put back on both paths; left at 1, later opens would keep using this database
            // instead of asking the central module.
            FDCnxAnt.Tag = 0;
            throw;
        }
        FDCnxAnt.Tag = 0;
        return true;
    }
    if (MostraMSG) {
        // The same warning as the central data module's.
        const QChar CR = u'\r';
        if (!PathAnoANT.isEmpty()) {
            platform::ui::Dialogs::current().show(platform::ui::MessageType::Error,
                QStringLiteral("Ano não pode ser calculado!"),
                QStringLiteral("Não foi encontrada a Base de Dados referente ao Ano ") + AnoANT
                    + QStringLiteral(" não foi encontrado!") + CR + QStringLiteral("DIGITE MANUALMENTE!"));
        } else {
            platform::ui::Dialogs::current().show(platform::ui::MessageType::Warning, QStringLiteral("Atençao"),
                QStringLiteral("Não foi encontrada a Base de Dados do ano Anterior ! ") + CR
                    + QStringLiteral("Alguns relatórios ficarão incompletos sem essas informações!"));
        }
    }
    return false;
}

// ApplyUpdates limits the errors within one query, but the commit needs a total of zero. With two
// queries returning 0 and 1 errors, erros is 1, both are cancelled and the result is false. When
// no query has changes, an empty transaction is committed and the result is true.
bool TDmFD::SalvarQuery(TFDConnection &Conexao, const Queries &Querys, int ApplyUpdates)
{
    Queries comAlteracoes;
    for (TFDQuery *query : Querys) {
        if (query->changeCount() > 0)
            comAlteracoes.append(query);
    }
    try {
        TransacaoDaOperacao transacao(Conexao);
        int erros = 0;
        for (TFDQuery *query : comAlteracoes)
            erros += query->applyUpdates(ApplyUpdates);
        if (erros == 0) {
            try {
                transacao.commit();
            } catch (const platform::db::UnconfirmedCommit &perdida) {
                confirmacaoPerdida(consultas(comAlteracoes), perdida);
            }
            // Pending changes are cleared only after the commit; cleared earlier, a failed commit
            // would leave nothing to cancel.
            for (TFDQuery *query : comAlteracoes)
                query->commitUpdates();
            return true;
        }
        cancelaComAlteracoes(comAlteracoes);
        transacao.rollback();
        return false;
    } catch (const GravacaoIncerta &) {
        // Passed on before the general handler can see it, because cancelling the edits would
        // present rows that may be stored as unsaved.
        throw;
    } catch (const std::exception &error) {
        // transacao belongs to the try block and is already destroyed here, so only the cached
        // edits remain to be dropped.
        cancelaComAlteracoes(comAlteracoes);
        throw std::runtime_error(
            (cabecalhoErro(QStringLiteral("TDmFD"), QStringLiteral("SalvarQuery")) + platform::os::errorMessage(error))
                .toStdString());
    }
}

// The inner blocks turn each failure into a message carrying the query's name, and the outermost
// one decides between raising and returning false. The connection is checked before the changes,
// so a query without one fails even when it has nothing to save.
bool TDmFD::SalvarQuery(TFDQuery &pQuery, int pApplyUpdates, bool pSilent)
{
    try {
        TFDConnection *conexao = pQuery.programConnection();
        if (!conexao)
            throw std::runtime_error(QStringLiteral("%1: Conexão não foi definida").arg(pQuery.name()).toStdString());
        // Without changes there is nothing to save, and no transaction is left open.
        if (pQuery.changeCount() == 0)
            return true;
        // Held by a pointer declared outside the next try block, so that its handler can still
        // roll back.
        std::unique_ptr<TransacaoDaOperacao> transacao;
        try {
            transacao = std::make_unique<TransacaoDaOperacao>(*conexao);
        } catch (const std::exception &error) {
            throw std::runtime_error(QStringLiteral("%1 - Connection: %2")
                                         .arg(pQuery.name(), platform::os::errorMessage(error))
                                         .toStdString());
        }
        try {
            const int erros = pQuery.applyUpdates(pApplyUpdates);
            // Any failed row ends the save, whatever pApplyUpdates tolerated; the exception goes
            // to the handler below, which cancels the edits and rolls back.
            if (erros > 0) {
                throw std::runtime_error(QStringLiteral("%1(%2) - ApplyUpdates: Erro: %3")
                                             .arg(pQuery.name())
                                             .arg(erros)
                                             .arg(pQuery.rowError())
                                             .toStdString());
            }
            try {
                transacao->commit();
            } catch (const platform::db::UnconfirmedCommit &perdida) {
                confirmacaoPerdida({ &pQuery }, perdida);
            }
            pQuery.commitUpdates();
            return true;
        } catch (const GravacaoIncerta &) {
            // May have been stored: told also when silent, never as not stored.
            throw;
        } catch (const std::exception &error) {
            pQuery.cancelUpdates();
            transacao->rollback();
            throw std::runtime_error(
                QStringLiteral("%1: %2").arg(pQuery.name(), platform::os::errorMessage(error)).toStdString());
        }
    } catch (const GravacaoIncerta &) {
        throw;
    } catch (const std::exception &) {
        if (pSilent)
            return false;
        throw;
    }
}

// Queries saved before the failing one stay committed. With pSilent false a failure leaves as an
// exception, so false is returned only in silent mode.
bool TDmFD::SalvarQuery(const Queries &pQuerys, int pApplyUpdates, bool pSilent)
{
    for (TFDQuery *query : pQuerys) {
        if (!SalvarQuery(*query, pApplyUpdates, pSilent))
            return false;
    }
    return true;
}

bool TDmFD::SalvarFDQuery(const Queries &pQuerys, bool pSilent)
{
    return TMIRUCommit::New()->SalvarQuery(consultas(pQuerys), pSilent);
}

void TDmFD::ExecDireto(const QString &Comando, bool gLog)
{
    // Opening FDCnx makes its BeforeConnect fill in the parameters copied below. The new
    // connection has no handlers of its own, so an unfilled list would leave it without a
    // database.
    FDCnx.ensureOpen();
    TFDConnection conexao(QStringLiteral("ConexaoDireta"));
    conexao.Params = FDCnx.Params;
    conexao.Open();
    conexao.StartTransaction();
    try {
        conexao.ExecSQL(Comando);
        conexao.Commit();
    } catch (...) {
        try {
            conexao.Rollback();
        } catch (const std::exception &) {
            // The statement's error is the one to report.
        }
        // Rethrows the statement's error, even when the rollback raised one of its own inside the
        // nested block.
        throw;
    }
}

// With cached updates, edits stay in memory until applied, which is what the SalvarQuery overloads
// count and send.
std::unique_ptr<TFDQuery> TDmFD::CriaFDQuery()
{
    auto query = std::make_unique<TFDQuery>();
    query->setConnection(&FDCnx);
    query->setCachedUpdates(true);
    return query;
}

// Cliente() gives empty texts and zeros until this has run. A field that is missing or null leaves
// the former value in FCliente, so a second call does not blank it.
void TDmFD::AtualizaCliente()
{
    auto query = CriaFDQuery();
    // The session's client record: in the multi-database layout CADCLI has one per database number.
    query->setSql(QStringLiteral("SELECT C.*, V.NROSCRIPT AS NROSCRIPT FROM CADCLI C CROSS JOIN VERSAO V")
        + databaseFilter(m_dm, QStringLiteral("C"), QStringLiteral("WHERE")));
    query->open();
    auto texto = [&](const char16_t *campo, QString &destino) {
        platform::data::Field *field = query->findField(QString::fromUtf16(campo));
        if (field && !field->isNull())
            destino = field->value().toString();
    };
    auto inteiro = [&](const char16_t *campo, int &destino) {
        platform::data::Field *field = query->findField(QString::fromUtf16(campo));
        if (!field || field->isNull())
            return;
        try {
            destino = parseInteger(field->value().toString());
        } catch (const std::exception &) {
            // A number that cannot be read keeps its old value, and the remaining fields are still
            // loaded after the message.
            ExibeMensagemBotoes(QStringLiteral("Erro ao Preencher Cliente (FireDAC)"),
                platform::ui::MessageType::Information, platform::ui::Button::Ok);
        }
    };
    texto(u"CGC", FCliente.CGC);
    texto(u"CLNT1", FCliente.CLNT1);
    texto(u"CLNT2", FCliente.CLNT2);
    texto(u"CLNT3", FCliente.CLNT3);
    texto(u"CID", FCliente.CID);
    texto(u"ENDERE", FCliente.ENDERE);
    texto(u"MEXER", FCliente.MEXER);
    inteiro(u"EMPRESA", FCliente.EMPRESA);
    inteiro(u"NROSCRIPT", FCliente.NROSCRIPT);
    query->close();
}

QString TDmFD::BuscaParametro(const QString &pModulo, const QString &pParametro, const QString &pPadrao)
{
    auto query = CriaFDQuery();
    query->setSql(QStringLiteral(
        "SELECT VALOR FROM CONFIG_MIRU WHERE UPPER(MODULO) = UPPER(:MODULO) AND UPPER(PARAMETRO) = UPPER(:PARAMETRO)"));
    query->paramByName(QStringLiteral("MODULO")).value = pModulo;
    query->paramByName(QStringLiteral("PARAMETRO")).value = pParametro;
    query->open();
    // A single row wins even if its VALOR is null; pPadrao is not used then.
    const QString resultado
        = query->recordCount() == 1 ? query->fieldByName(QStringLiteral("VALOR")).value().toString() : pPadrao;
    query->close();
    return resultado;
}

// pFrom is left at its end, and after a failure pTo may be closed or partly filled, so callers
// should not rely on either position or content.
bool TDmFD::CopyData(platform::data::Dataset &pFrom, platform::data::Dataset &pTo)
{
    try {
        pFrom.open();
        pTo.close();
        platform::data::FieldDefs definicoes;
        for (int index = 0; index < pFrom.fieldCount(); ++index) {
            platform::data::FieldDef definicao = pFrom.field(index).definition();
            // Marking each field as plain data lets the copy store values that the source
            // calculates.
            definicao.kind = platform::data::FieldKind::Data;
            definicoes.push_back(definicao);
        }
        pTo.fieldDefs() = definicoes;
        pTo.createDataset();
        pFrom.first();
        while (!pFrom.eof()) {
            // Values are gathered in the same field order as the definitions above, which is what
            // matches them to pTo's columns.
            QList<Value> valores;
            for (int index = 0; index < pFrom.fieldCount(); ++index)
                valores.append(pFrom.field(index).value());
            pTo.appendRecord(valores);
            pFrom.next();
        }
        pTo.first();
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

} // namespace core
