/*
 * Loads the client record of one database number and serves its values, parameters and lock dates.
 * The constructor and later number changes go through refreshConnection, which opens the
 * connection, sets the database context and runs carregaCliente when FAtualizado is false.
 * Statements are narrowed by FiltraDB, which relies on GetDB and so on the script number read from
 * VERSAO and kept in vNROSCRIPT. FQryAux is a scratch query for single reads, while the two
 * FCdsConfig_MIRU queries stay open as lookup tables between calls.
 */
#include "cadcli.h"

#include "sessao.h"

#include "core/helpers/conversion.h"
#include "core/helpers/general.h"
#include "platform/data/columntext.h"
#include "platform/db/error.h"

namespace core {

using platform::data::Value;

namespace {

// Columns an older database may lack, added in this order when the client record is loaded.
struct ColunaNova
{
    const char16_t *tabela;
    const char16_t *coluna;
    const char16_t *tipo;
};

// A column listed for a further table also needs that table in the IN list of atualizaColunas.
// Otherwise it would look absent on each load and the ALTER TABLE would be tried again.
constexpr ColunaNova colunasNovas[] = {
    { u"CADCLI", u"EST", u"VARCHAR(2)" },
    { u"CADCLI", u"MEXER", u"VARCHAR(4)" },
    { u"CADCLI", u"CGC", u"VARCHAR(18)" },
    { u"CADCLI", u"CLNT1", u"VARCHAR(80)" },
    { u"CADCLI", u"CONTROLE_RESERVA", u"VARCHAR(1)" },
    { u"CADCLI", u"CID", u"VARCHAR(30)" },
    { u"CADCLI", u"SEMXML", u"VARCHAR(1)" },
    { u"CADCLI", u"CICLO_PPA", u"INTEGER" },
    { u"CADCLI", u"PCASP", u"VARCHAR(1)" },
    { u"CADCLI", u"CIDADE_IBGE", u"VARCHAR(7)" },
    { u"CADCLI", u"CARREGA_XML", u"VARCHAR(1)" },
    { u"CADCLI", u"EMPRESA", u"INTEGER" },
    { u"TABEMPRESA", u"TIPO", u"INTEGER" },
};

// Multi-database layout from this script number on.
constexpr int primeiroScriptMultiBase = 15344;

bool marcado(const Value &valor)
{
    // Only an exact "S" counts as set; a lower-case "s" or any other text is false.
    return valor.toString() == QStringLiteral("S");
}

} // namespace

TCadCli::TCadCli(Intercept::FireDAC::TFDConnection *Conexao, int DB)
    : FConexao(Conexao)
    , FDB(DB)
    , FQuery(std::make_unique<Intercept::TFDQuery::TFDQuery>(QStringLiteral("FQuery")))
    , FQryAux(std::make_unique<Intercept::TFDQuery::TFDQuery>(QStringLiteral("FQryAux")))
    , FCdsConfig_MIRU(std::make_unique<Intercept::TFDQuery::TFDQuery>(QStringLiteral("FCdsConfig_MIRU")))
    , FCdsConfig_MIRU_Empresa(
          std::make_unique<Intercept::TFDQuery::TFDQuery>(QStringLiteral("FCdsConfig_MIRU_Empresa")))
{
    for (auto *query : { FQuery.get(), FQryAux.get(), FCdsConfig_MIRU.get(), FCdsConfig_MIRU_Empresa.get() })
        query->setConnection(FConexao);
    FCdsConfig_MIRU->setCachedUpdates(true);
    FCdsConfig_MIRU_Empresa->setCachedUpdates(true);
    // FDB already equals DB here, so this call does not report a number change. It still loads the
    // record, because FAtualizado starts as false.
    refreshConnection(DB);
}

TCadCli::~TCadCli()
{
    for (auto *query : { FQuery.get(), FQryAux.get(), FCdsConfig_MIRU.get(), FCdsConfig_MIRU_Empresa.get() })
        query->close();
}

bool TCadCli::connected() const
{
    return FConexao && FConexao->Connected();
}

void TCadCli::refreshConnection(int DB)
{
    // Noted before FDB is overwritten, because the callback at the end depends on it.
    const bool outroNumero = DB != FDB;
    if (outroNumero)
        FAtualizado = false;
    FDB = DB;
    // A negative number does not open the connection. It also resets the script number to its
    // unread state, so GetEstruturaDB queries VERSAO again when connected.
    if (DB < 0)
        vNROSCRIPT = -1;
    else if (FConexao && !FConexao->Connected())
        FConexao->Open();
    // The context is set before the record is loaded, so the load already runs under the new
    // number. Without a connection FAtualizado stays as it is, and a later refresh can still do
    // the load.
    if (connected()) {
        setContextoDB(FConexao);
        if (!FAtualizado)
            carregaCliente();
    }
    // Called last, so that a handler reading this object finds the new number and, when connected,
    // its record.
    if (outroNumero && onDatabaseNumberChanged)
        onDatabaseNumberChanged();
}

void TCadCli::setContextoDB(platform::db::Connection *Conexao)
{
    if (!Conexao || !Conexao->isOpen())
        return;
    try {
        Conexao->execute(
            QStringLiteral("EXECUTE PROCEDURE SET_CONTEXTO('_DB', %1);").arg(literalSql(QString::number(FDB))));
    } catch (const std::exception &) {
        // Older databases without the context procedure work without it.
    }
}

int TCadCli::GetDB()
{
    // The number is handed out only in the multi-database layout. In the older layout this gives
    // -1 even if FDB holds a number, which is what makes FiltraDB return nothing there.
    return GetEstruturaDB() ? FDB : -1;
}

bool TCadCli::GetEstruturaDB()
{
    // -1 means the script number has not been read yet, so VERSAO is normally queried once. If the
    // table is empty, the value stays -1 and the next call asks again.
    if (connected() && vNROSCRIPT == -1) {
        const platform::db::Rows rows = FConexao->select(QStringLiteral("SELECT NROSCRIPT FROM VERSAO"));
        if (!rows.empty()) {
            vNROSCRIPT = rows.front().front().toInt();
            // The limit itself belongs to the new layout: 15343 gives false, 15344 gives true.
            FEstruturaDB = vNROSCRIPT >= primeiroScriptMultiBase;
        }
    }
    return FEstruturaDB;
}

QString TCadCli::FiltraDB(const QString &ALIAS, const QString &TPFILTRO)
{
    const int db = GetDB();
    if (db < 0)
        return {};
    // The leading space lets callers append the clause straight after their text. For number 3,
    // alias "A" and keyword "WHERE" the result is "  WHERE A.DB = 3 ".
    QString clausula = QStringLiteral(" ");
    if (!TPFILTRO.trimmed().isEmpty())
        clausula += u' ' + TPFILTRO.trimmed() + u' ';
    if (!ALIAS.trimmed().isEmpty())
        clausula += ALIAS.trimmed() + u'.';
    return clausula + QStringLiteral("DB = ") + QString::number(db) + u' ';
}

void TCadCli::atualizaColunas()
{
    try {
        // The existing columns are read once and checked in memory. TRIM is needed because
        // Firebird pads these system names with blanks, which would defeat the comparison below.
        const platform::db::Rows existentes = FConexao->select(QStringLiteral(
            "SELECT TRIM(RDB$RELATION_NAME) AS TBL, TRIM(RDB$FIELD_NAME) AS CLMN FROM RDB$RELATION_FIELDS "
            "WHERE RDB$RELATION_NAME IN ('CADCLI', 'TABEMPRESA')"));
        auto existe = [&existentes](const QString &tabela, const QString &coluna) {
            for (const platform::db::Row &row : existentes) {
                if (row.at(0).toString().compare(tabela, Qt::CaseInsensitive) == 0
                    && row.at(1).toString().compare(coluna, Qt::CaseInsensitive) == 0)
                    return true;
            }
            return false;
        };
        // An ALTER TABLE that throws leaves the whole loop, so the columns after it are not tried
        // in this load.
        for (const ColunaNova &nova : colunasNovas) {
            const QString tabela = QString::fromUtf16(nova.tabela);
            const QString coluna = QString::fromUtf16(nova.coluna);
            if (!existe(tabela, coluna))
                FConexao->execute(
                    QStringLiteral("ALTER TABLE %1 ADD %2 %3").arg(tabela, coluna, QString::fromUtf16(nova.tipo)));
        }
    } catch (const std::exception &) {
        // A database the account may not alter keeps its columns; the load below says what is missing.
    }
}

void TCadCli::carregaCliente()
{
    // The open parameter tables may belong to the previous number; closing them makes
    // RETORNA_PARAMETRO read them again.
    FECHA_CDS_PARAMETRO();
    // Must come before the SELECT, which names its columns one by one and fails as a whole if one
    // is absent.
    atualizaColunas();

    FQuery->close();
    FQuery->setSql(QStringLiteral("SELECT CC.EST, CC.MEXER, CC.CGC, CC.SEMXML, CC.CLNT1, CC.CICLO_PPA, "
                                  "CC.CONTROLE_RESERVA, CC.CID, CC.ENDERE, CC.PCASP, CC.CIDADE_IBGE, CC.CARREGA_XML, "
                                  "CC.EMPRESA, CC.ORDCRE FROM CADCLI CC")
        + FiltraDB(QStringLiteral("CC"), QStringLiteral("WHERE")));
    FQuery->open();
    // Set only after the query has opened, so a failed load is tried again by the next
    // refreshConnection.
    FAtualizado = true;
    auto texto
        = [this](const char16_t *coluna) { return FQuery->fieldByName(QString::fromUtf16(coluna)).value().toString(); };
    auto chave
        = [this](const char16_t *coluna) { return marcado(FQuery->fieldByName(QString::fromUtf16(coluna)).value()); };
    FEstado = texto(u"EST");
    FExercicio = texto(u"MEXER");
    FCNPJ = texto(u"CGC");
    FSEMXML = chave(u"SEMXML");
    FCLNT1 = texto(u"CLNT1");
    FCicloPPA = FQuery->fieldByName(QStringLiteral("CICLO_PPA")).value().toInt();
    FCONTROLE_RESERVA = chave(u"CONTROLE_RESERVA");
    FCidade = texto(u"CID");
    FENDERECO = texto(u"ENDERE");
    FPCASP = chave(u"PCASP");
    FCidade_IBGE = texto(u"CIDADE_IBGE");
    FCarregaXML = chave(u"CARREGA_XML");
    FOrdcre = chave(u"ORDCRE");
    FQuery->close();
}

void TCadCli::FECHA_CDS_PARAMETRO()
{
    // Closing is enough to discard the values, since RETORNA_PARAMETRO reopens both tables when it
    // finds the first one inactive.
    FCdsConfig_MIRU->close();
    FCdsConfig_MIRU_Empresa->close();
}

void TCadCli::abreParametros()
{
    // Reset first, because an earlier open may have left it true and the fallback below does not
    // change it.
    FParametrosPorEmpresa = false;
    FCdsConfig_MIRU->setSql(QStringLiteral("SELECT A.PK_CONFIG_MIRU, A.MODULO, A.PARAMETRO, A.VALOR FROM CONFIG_MIRU A")
        + FiltraDB(QStringLiteral("A"), QStringLiteral("WHERE")));
    // Opening the query is itself the test for the key column. The flag becomes true only if that
    // succeeds.
    try {
        FCdsConfig_MIRU->open();
        FParametrosPorEmpresa = true;
    } catch (const platform::db::Error &) {
        // Databases without the key column have no per-entity values.
        FCdsConfig_MIRU->setSql(QStringLiteral("SELECT A.MODULO, A.PARAMETRO, A.VALOR FROM CONFIG_MIRU A")
            + FiltraDB(QStringLiteral("A"), QStringLiteral("WHERE")));
        // This second attempt is not guarded: if it fails too, the error reaches the caller of
        // RETORNA_PARAMETRO.
        FCdsConfig_MIRU->open();
    }
    // The index covers the same fields, in the same order, as the locate in RETORNA_PARAMETRO.
    FCdsConfig_MIRU->setIndexFieldNames(QStringLiteral("MODULO;PARAMETRO"));

    // The per-entity rows point to their parameter through PK_CONFIG_MIRU, so they are of use only
    // when the first query delivered that key.
    if (FParametrosPorEmpresa) {
        FCdsConfig_MIRU_Empresa->setSql(
            QStringLiteral("SELECT A.PK_CONFIG_MIRU_EMPRESA, A.FK_CONFIG_MIRU, A.EMPRESA, A.VALOR "
                           "FROM CONFIG_MIRU_EMPRESA A JOIN CONFIG_MIRU B ON B.PK_CONFIG_MIRU = A.FK_CONFIG_MIRU "
                           "WHERE COALESCE(B.PARAMETROPOR, '') = 'E'")
            + FiltraDB(QStringLiteral("A"), QStringLiteral("AND")));
        try {
            FCdsConfig_MIRU_Empresa->open();
            FCdsConfig_MIRU_Empresa->setIndexFieldNames(QStringLiteral("FK_CONFIG_MIRU;EMPRESA"));
        } catch (const platform::db::Error &) {
            // Without per-entity rows the general values still work; RETORNA_PARAMETRO checks that
            // this query is active before using it.
            FCdsConfig_MIRU_Empresa->close();
        }
    }
}

QString TCadCli::RETORNA_PARAMETRO(const QString &MODULO, const QString &PARAMETRO)
{
    if (!connected())
        return {};
    if (!FCdsConfig_MIRU->active())
        abreParametros();
    if (!FCdsConfig_MIRU->locate(QStringLiteral("MODULO;PARAMETRO"), { Value(MODULO), Value(PARAMETRO) }))
        return {};
    // The general value is the default. It stands if no entity is selected or the entity has no
    // row of its own.
    QString resultado = FCdsConfig_MIRU->fieldByName(QStringLiteral("VALOR")).value().toString().trimmed();
    if (FParametrosPorEmpresa && FCdsConfig_MIRU_Empresa->active() && !EmpresaSelecionada.trimmed().isEmpty()) {
        const Value chave = FCdsConfig_MIRU->fieldByName(QStringLiteral("PK_CONFIG_MIRU")).value();
        const int empresa = parseInteger(EmpresaSelecionada);
        // A row found for the entity wins even if its VALOR is empty: general "S" with an empty
        // entity value returns an empty string.
        if (FCdsConfig_MIRU_Empresa->locate(QStringLiteral("FK_CONFIG_MIRU;EMPRESA"), { chave, Value(empresa) }))
            resultado = FCdsConfig_MIRU_Empresa->fieldByName(QStringLiteral("VALOR")).value().toString().trimmed();
    }
    return resultado;
}

QString TCadCli::GetCampo(const QString &campo)
{
    FQryAux->close();
    // All columns are selected and the name is looked up afterwards, so an unknown column leads to
    // the message below instead of an SQL error.
    FQryAux->setSql(QStringLiteral("SELECT * FROM CADCLI") + FiltraDB(QString(), QStringLiteral("WHERE")));
    FQryAux->open();
    platform::data::Field *field = FQryAux->findField(campo);
    if (!field) {
        FQryAux->close();
        throw std::runtime_error(
            (QStringLiteral("Campo: ") + campo + QStringLiteral(" não encontrado na tabela cadcli.")
                + QStringLiteral("\r\nPor favor atualizar o sistema ou entra em contato com o nosso suporte"))
                .toStdString());
    }
    const QString valor = platform::data::columnText(*field);
    FQryAux->close();
    return valor;
}

void TCadCli::SetCampo(const QString &campo, const QString &valor)
{
    if (!connected())
        return;
    // The value is turned into a literal, but the column name goes into the statement unchanged.
    const QString atribuicao = valor.isEmpty() ? QStringLiteral(" = NULL ") : QStringLiteral(" = ") + literalSql(valor);
    // Without a database number there is no WHERE, and the update applies to all rows of CADCLI.
    // The values held in members are not touched: after writing EST, Estado() returns the old text
    // until the record is loaded again.
    FConexao->execute(
        QStringLiteral("UPDATE CADCLI SET ") + campo + atribuicao + FiltraDB(QString(), QStringLiteral("WHERE")));
}

QString TCadCli::primeiroValor(const QString &sql)
{
    if (!connected())
        return {};
    FQryAux->close();
    FQryAux->setSql(sql);
    FQryAux->open();
    // No row and an empty column both come back as an empty string, so callers cannot tell them
    // apart.
    const QString valor = FQryAux->isEmpty() ? QString() : platform::data::columnText(FQryAux->field(0));
    FQryAux->close();
    return valor;
}

QString TCadCli::Empresa()
{
    return primeiroValor(QStringLiteral("SELECT CADCLI.EMPRESA FROM CADCLI")
        + FiltraDB(QStringLiteral("CADCLI"), QStringLiteral("WHERE")));
}

// Both filters extend the ON condition of the join, hence AND in each. The lower-case "b" still
// matches alias B because unquoted SQL names ignore case.
QString TCadCli::EmpresaTipo()
{
    // Both sides keep to the session's number: an entity number repeats in every database of the layout.
    return primeiroValor(QStringLiteral("SELECT A.TIPO FROM TABEMPRESA A JOIN CADCLI B ON A.EMPRESA = B.EMPRESA")
        + FiltraDB(QStringLiteral("b"), QStringLiteral("AND")) + FiltraDB(QStringLiteral("A"), QStringLiteral("AND")));
}

QString TCadCli::CHAVE()
{
    return primeiroValor(QStringLiteral("SELECT CHAVE FROM CADCLI") + FiltraDB(QString(), QStringLiteral("WHERE")));
}

bool TCadCli::Implantado()
{
    // Needs its own check: primeiroValor returns an empty string when disconnected, and the test
    // below would take that as true.
    if (!connected())
        return false;
    const QString orcamento
        = primeiroValor(QStringLiteral("SELECT ORCAMENTO FROM CADCLI") + FiltraDB(QString(), QStringLiteral("WHERE")));
    // An empty ORCAMENTO counts as implanted; only some other text gives false.
    return orcamento.isEmpty() || orcamento == QStringLiteral("IMPLANTADO");
}

QString TCadCli::leiInicial(const QString &tipoLei, const QString &coluna)
{
    // tipoLei is a value and becomes a literal, while coluna is a column name and is inserted as
    // it stands.
    return primeiroValor(QStringLiteral("SELECT %1 FROM AUTORCAM WHERE tipolei = %2").arg(coluna, literalSql(tipoLei))
        + FiltraDB(QStringLiteral("AUTORCAM"), QStringLiteral("AND")));
}

QString TCadCli::LeiPPAInicial()
{
    return leiInicial(QStringLiteral("PPA"), QStringLiteral("LEI"));
}

QString TCadCli::LeiLDOInicial()
{
    return leiInicial(QStringLiteral("LDO"), QStringLiteral("LEI"));
}

QString TCadCli::LeiLOAInicial()
{
    return leiInicial(QStringLiteral("LOA"), QStringLiteral("LEI"));
}

QString TCadCli::PKLeiPPAInicial()
{
    // Same lookup as LeiPPAInicial, but it returns the row's key instead of LEI.
    return leiInicial(QStringLiteral("PPA"), QStringLiteral("PK_AUTORCAM"));
}

QString TCadCli::PKLeiLDOInicial()
{
    return leiInicial(QStringLiteral("LDO"), QStringLiteral("PK_AUTORCAM"));
}

QString TCadCli::leTrava(QString &guardada, const QString &coluna)
{
    // An empty text doubles as "not read yet", so while no lock is stored each call queries the
    // database again.
    if (guardada.trimmed().isEmpty() && connected())
        guardada = primeiroValor(
            QStringLiteral("SELECT %1 FROM CADCLI").arg(coluna) + FiltraDB(QString(), QStringLiteral("WHERE")));
    return guardada;
}

void TCadCli::gravaTrava(QString &guardada, const QString &coluna, const QString &valor)
{
    if (!connected())
        return;
    // The database is written first, so if the update throws, the kept value still shows the old
    // lock.
    SetCampo(coluna, valor);
    guardada = valor;
}

QString TCadCli::TRAVA()
{
    return leTrava(FTRAVA, QStringLiteral("TRAVA"));
}

void TCadCli::setTRAVA(const QString &valor)
{
    // An empty valor removes the lock: the column becomes NULL and the kept text is blank, so the
    // next TRAVA() reads the database again.
    gravaTrava(FTRAVA, QStringLiteral("TRAVA"), valor);
}

QString TCadCli::TRAVADIARIO()
{
    return leTrava(FTRAVADIARIO, QStringLiteral("TRAVADIARIO"));
}

void TCadCli::setTRAVADIARIO(const QString &valor)
{
    gravaTrava(FTRAVADIARIO, QStringLiteral("TRAVADIARIO"), valor);
}

} // namespace core
