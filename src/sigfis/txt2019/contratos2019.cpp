// Contract, rescission and amendment files, and the contracts' sent flag.
#include "udmgeral2019.h"

#include "core/data/basedados.h"
#include "core/data/databasenumber.h"
#include "core/data/gravacaoincerta.h"
#include "core/data/logdb.h"
#include "core/helpers/conversion.h"
#include "core/helpers/general.h"
#include "core/helpers/submissiontext.h"
#include "platform/db/transaction.h"
#include "platform/os/errormessage.h"

#include <optional>

namespace sigfis::txt2019 {

using platform::data::Value;
using enum TipoCampo;

namespace {

// Turns the publication vehicle's code into the text written to the files. Blanks around the code
// are ignored, and an unknown or empty code gives an empty string, so the field stays blank
// instead of stopping the run. The table is built on first use and kept.
QString veiculoPublicacao(const QString &codigo)
{
    static const QHash<QString, QString> veiculos = {
        { QStringLiteral("1"), QStringLiteral("DOU") },
        { QStringLiteral("2"), QStringLiteral("Jornal de Grande Circulação Nacional") },
        { QStringLiteral("3"), QStringLiteral("Outros sites") },
        { QStringLiteral("4"), QStringLiteral("Jornal de Grande Circulação Regional/Municipal") },
        { QStringLiteral("5"), QStringLiteral("DOE") },
        { QStringLiteral("6"), QStringLiteral("Site da Administração Direta na Internet") },
        { QStringLiteral("7"), QStringLiteral("DOM") },
        { QStringLiteral("8"), QStringLiteral("Quadro ou mural de acesso público") },
        { QStringLiteral("9"), QStringLiteral("DJE (Diário da Justiça Eletrônico)") },
    };
    return veiculos.value(codigo.trimmed());
}

// The term's number before its "/" without leading zeros ("03/2024" -> "3"); a term that is no number there is
// written as it is, so that one odd term does not end the run.
QString termoNovo(const QString &termo)
{
    const QString numero = termo.section(u'/', 0, 0).trimmed();
    bool inteiro = false;
    const qint64 valor = numero.toLongLong(&inteiro);
    // Cut to 16 characters, the width of the term's field in the amendment file. "12A/2024" has no
    // number before the slash and is kept whole.
    return (inteiro ? QString::number(valor) : termo.trimmed()).left(16);
}

// Only 'S' gives '1'; 'N', empty and NULL all give '2', so the field always has a value.
QString examePrevio(const QString &alias)
{
    return QStringLiteral("CAST(CASE WHEN %1.EXAME_PREVIO_ASSESSORIA = 'S' THEN '1' ELSE '2' END AS VARCHAR(1))"
                          " AS EXAMEPREVIO")
        .arg(alias);
}

// A row not sent yet: NULL, empty and 'N' mean not sent.
QString naoEnviado(const QString &alias)
{
    // Starts with AND, so it has to follow a condition already in the WHERE clause.
    return QStringLiteral(" AND COALESCE(NULLIF(%1.ENVIOU_KAVO, ''), 'N') = 'N'").arg(alias);
}

// The sent flags of one file, set in one transaction that is committed only once the file was delivered: a writer
// that fails on the way rolls them back, so no record counts as sent that never left.
class FlagsEnvio
{
public:
    // What the server holds once the file was delivered; Recusadas: it refused the commit (see recusa()).
    enum class Desfecho { Gravadas, NaoGravadas, Incerto, Recusadas };

    // Binds the update query to a transaction of its own on the shared connection. Nothing is
    // started here; that waits for the first mark.
    explicit FlagsEnvio(platform::db::Connection &conexao)
        : m_conexao(conexao)
        , m_transacao(conexao)
        , m_atualiza(QStringLiteral("QrAtualiza"))
    {
        m_atualiza.setConnection(&conexao);
        m_atualiza.setTransaction(&m_transacao);
    }

    // Marks the rows of `tabela` that `condicao` selects (with its database-number clause) as sent.
    void marca(const QString &tabela, const QString &condicao, const platform::db::Parameters &valores)
    {
        // Started by the first row, so a file without rows opens no transaction and confirma() has
        // nothing to commit.
        if (!m_transacao.isActive())
            m_transacao.start();
        // The names are dropped and the values passed by position, so a caller must list them in
        // the order in which their placeholders appear in the condition.
        QList<Value> emOrdem;
        for (const auto &[nome, valor] : valores)
            emOrdem.append(valor);
        m_atualiza.execSql(
            QStringLiteral("UPDATE ") + tabela + QStringLiteral(" SET ENVIOU_KAVO = 'S' WHERE ") + condicao, emOrdem);
        // Remembered only after the update ran without an exception, so a kept mark stands for an
        // update the server accepted.
        m_marcas.append({ tabela, condicao, valores });
    }

    // A commit whose answer was lost is told by what the server holds, read again where it answers: a row it
    // marked means it stored them all.
    Desfecho confirma()
    {
        // No active transaction means no row was marked, which counts as success.
        if (!m_transacao.isActive())
            return Desfecho::Gravadas;
        // Two failures are told apart. A lost answer leaves open whether the flags are stored and
        // has to be looked up. A refusal means they are not, so the transaction is rolled back and
        // the reason kept for the caller.
        try {
            m_transacao.commit();
            return Desfecho::Gravadas;
        } catch (const platform::db::UnconfirmedCommit &) {
            return desfechoDaConfirmacaoPerdida();
        } catch (const platform::db::Error &recusa) {
            // Kept before the rollback, whose own failure must not replace the reason.
            m_recusa = platform::os::errorMessage(recusa);
            try {
                m_transacao.rollback();
            } catch (const std::exception &) {
                // The transaction is released either way; the refusal is what the list tells.
            }
            return Desfecho::Recusadas;
        }
    }

    // The engine's words of a refused commit.
    const QString &recusa() const { return m_recusa; }

private:
    // What it takes to find a marked row again once the commit's answer was lost.
    struct Marca
    {
        QString tabela;
        QString condicao;
        platform::db::Parameters valores;
    };

    // Asks the server whether the flags are there. One mark is enough, because all updates share a
    // transaction and are stored together or not at all.
    Desfecho desfechoDaConfirmacaoPerdida()
    {
        // Without a mark there is nothing to look for, and without a server that answers again
        // there is nobody to ask; both leave the result open.
        if (m_marcas.isEmpty() || !core::respondeDeNovo(m_conexao))
            return Desfecho::Incerto;
        try {
            const Marca &marca = m_marcas.first();
            // Read through the connection, not through m_atualiza, which is tied to the
            // transaction in doubt. The files select only rows not sent yet, so finding 'S' now
            // points to this commit.
            const platform::db::Rows linhas = m_conexao.select(QStringLiteral("SELECT COUNT(*) FROM ") + marca.tabela
                    + QStringLiteral(" WHERE ") + marca.condicao + QStringLiteral(" AND ENVIOU_KAVO = 'S'"),
                marca.valores);
            // A count of 0 means the row still lacks the flag, so the commit did not take effect.
            // If this query itself fails, the answer falls back to Incerto.
            return !linhas.empty() && linhas.front().front().toInt() > 0 ? Desfecho::Gravadas : Desfecho::NaoGravadas;
        } catch (const std::exception &) {
            return Desfecho::Incerto;
        }
    }

    platform::db::Connection &m_conexao;
    // Declared ahead of m_atualiza, which is given a pointer to it. Members are destroyed in
    // reverse order, so the query goes first and is not left pointing to a destroyed transaction.
    platform::db::Transaction m_transacao;
    platform::db::Query m_atualiza;
    QList<Marca> m_marcas;
    QString m_recusa;
};

} // namespace

// The date range for contracts, rescissions and amendments. With the option set it starts on 1
// January of the exercise and not at the period's start: for 2024 and an m_fim of 31 March it runs
// from 1 January to 31 March. Contracts and amendments of earlier months that are still unsent are
// then picked up too.
core::PeriodFilter TdmGeral_2019::periodoAtos() const
{
    if (!_FiltrosTela._CkPartir01)
        return periodo();
    return core::PeriodFilter(QDate(core::parseInteger(DMExercicio), 1, 1), m_fim, QStringLiteral("EXERCICIO"));
}

// Finds the budget classification of a contract through its FICHA. DESPES is tried first and
// CONTRATOS_DOTACAO only when it gives no row. Both use the shared m_qrQuery, which is closed
// before each return, so a caller must not count on a result it left open there.
TdmGeral_2019::OrcamentoContrato TdmGeral_2019::LeOrcamentoContrato(const QString &contrato)
{
    for (const QString &origem : { QStringLiteral("DESPES"), QStringLiteral("CONTRATOS_DOTACAO") }) {
        m_qrQuery->close();
        // The joins are INNER, so a FICHA without its unit or project row counts as not found and
        // the search moves on. The unit code is CODAUDESP or, when that is NULL, the first four
        // characters of CODLO. A project type other than 1, 2 or 3 becomes 3.
        m_qrQuery->setSql(
            QStringLiteral(
                "SELECT FIRST 1 D.PODER || D.ORGAO AS ORGAO,"
                " COALESCE(U.CODAUDESP, SUBSTRING(U.CODLO FROM 1 FOR 4)) AS CD_UNIDADEORCAMENTARIA, D.PROGRAMA,"
                " D.PROJATIV, D.CATEC, D.FONCODIGO, D.FUNCAO, D.SUBFUNCAO,"
                " CAST(CASE WHEN TP.TIPO IN ('1', '2', '3') THEN TP.TIPO ELSE '3' END AS VARCHAR(1)) AS TIPO_PROJATIV"
                " FROM %1 C"
                " INNER JOIN DESDIS D ON (D.FICHA = C.FICHA AND D.DB = C.DB)"
                " INNER JOIN TABUNIDADE U ON (U.CODLO = D.CODLO AND U.DB = D.DB)"
                " INNER JOIN TABPROJATIV TP ON (TP.PROJATIV = D.PROJATIV AND TP.DB = D.DB)"
                " WHERE C.CONTRATO = :CONTRATO")
                .arg(origem)
            + core::databaseFilter(m_dm, QStringLiteral("C"), QStringLiteral("AND")));
        m_qrQuery->paramByName(QStringLiteral("CONTRATO")).value = Value(contrato);
        m_qrQuery->open();
        if (!m_qrQuery->isEmpty()) {
            const auto coluna
                = [this](const char *nome) { return m_qrQuery->fieldByName(QString::fromLatin1(nome)).asString(); };
            // Filled by position in the order of the struct, where the project's type stands
            // before the project, unlike in the SELECT. The values are read before the query is
            // closed.
            OrcamentoContrato orcamento { coluna("ORGAO"), coluna("CD_UNIDADEORCAMENTARIA"), coluna("PROGRAMA"),
                coluna("TIPO_PROJATIV"), coluna("PROJATIV"), coluna("CATEC"), coluna("FONCODIGO"), coluna("FUNCAO"),
                coluna("SUBFUNCAO") };
            m_qrQuery->close();
            return orcamento;
        }
        m_qrQuery->close();
    }
    // A contract found in neither table gets empty budget values and is still written.
    return {};
}

// Writes the contracts not sent yet and flags them as sent. For a row, the budget is looked up,
// the flag set without a commit and the record built; the commit comes in the last step handed to
// EscreveArquivo. COD is the contract's key throughout, while CODIGO is the number to print and
// may come from CONTRATONUM.
void TdmGeral_2019::GeraContrato()
{
    const auto sql = [this] {
        const QString processo
            = _FiltrosTela._CampoLicit == u"PROCESSO" ? QStringLiteral("A.NPROLI") : QStringLiteral("A.PROCLIC");
        const QString codigo
            = _FiltrosTela._CampoContrato == u"N" ? QStringLiteral("A.CONTRATONUM") : QStringLiteral("A.CODIGO");
        // Used once for the date and once for the vehicle. Both sort by CODIGO and take the first,
        // so the two values belong to the same publication; changing the order in one use only
        // would mix two publications.
        const QString publicacao = QStringLiteral("(SELECT FIRST 1 Z.%1 FROM CONTRATOS_PUBLICACOES Z"
                                                  " WHERE Z.CONTRATO = A.CODIGO")
            + core::databaseFilter(m_dm, QStringLiteral("Z"), QStringLiteral("AND"))
            + QStringLiteral(" ORDER BY Z.CODIGO)");
        // The INNER JOIN with DESFOR leaves out contracts whose supplier is not found. Contracts
        // without an entity are accepted along with those of the chosen one.
        return QStringLiteral("SELECT DISTINCT A.EMPRESA, ") + processo
            + QStringLiteral(" AS PROCLIC, A.CODIGO AS COD, ") + codigo
            + QStringLiteral(" AS CODIGO, SUBSTRING(A.OBJETO_COMPLETO FROM 1 FOR 400) AS OBJETO, B.INSMF, B.NOME, ")
            + examePrevio(QStringLiteral("A")) + QStringLiteral(", A.DTASSI, A.VIGENF, ")
            + publicacao.arg(QStringLiteral("DTPUB")) + QStringLiteral(" AS DTPUBL, ")
            + publicacao.arg(QStringLiteral("VEICPUB"))
            + QStringLiteral(" AS VEICPUB, A.VALCON, A.VIGENI, A.TIPOCO, A.FUNDLEGAL, A.MODALI, ")
            + AnoMesDe(QStringLiteral("A.DTASSI"))
            + QStringLiteral(" FROM CONTRATOS A"
                             " INNER JOIN DESFOR B ON (B.CODIF = A.CODIF AND B.DB = A.DB)"
                             " LEFT JOIN CADLICITACAO L ON (L.NLICITACAO = A.NUMLIC AND L.DB = A.DB)"
                             " WHERE (A.EMPRESA = :EMPRESA OR A.EMPRESA IS NULL)")
            + naoEnviado(QStringLiteral("A")) + core::databaseFilter(m_dm, QStringLiteral("A"), QStringLiteral("AND"))
            + QStringLiteral(" AND ") + periodoAtos().between(QStringLiteral("A.DTASSI"))
            + QStringLiteral(" AND A.DTPUBL IS NOT NULL ORDER BY A.CODIGO");
    };
    // Empty until the first step fills it, so that it covers the updates and their commit.
    // Declared before the flags, it is destroyed after them if the run ends with an exception, and
    // so outlasts their transaction.
    std::optional<core::TabelaForaDoLog> foraDoLog;
    FlagsEnvio flags(m_dm.Conexao);
    const auto antes = [&] { foraDoLog.emplace(m_dm.Conexao, QStringLiteral("CONTRATOS")); };
    const auto linha = [&] {
        const QString cod = Campo(QStringLiteral("COD"));
        const OrcamentoContrato orcamento = LeOrcamentoContrato(cod);
        // Goes by COD, the key, and not by the printed number, which may be CONTRATONUM.
        flags.marca(QStringLiteral("CONTRATOS"),
            QStringLiteral("CODIGO = :COD")
                + core::databaseFilter(m_dm, QStringLiteral("CONTRATOS"), QStringLiteral("AND")),
            { { QStringLiteral("COD"), Value(cod) } });
        const QString fundamento = Campo(QStringLiteral("FUNDLEGAL")).trimmed();
        const bool licitacao = fundamento.startsWith(QStringLiteral("LICITA"));
        // A waiver needs the prefix in both the legal basis and the modality. It can't coincide
        // with a bidding, since FUNDLEGAL starts with one word or the other. With a different
        // basis both are false, both process fields stay blank and both flags at the end are "N".
        const bool dispensa = fundamento.startsWith(QStringLiteral("DISPENSA"))
            && Campo(QStringLiteral("MODALI")).trimmed().startsWith(QStringLiteral("DISPENSA"));
        const QString insmf = Campo(QStringLiteral("INSMF"));
        const QString ano = Campo(QStringLiteral("ANO"));
        // PROCLIC has two places: as it stands at 5 for a bidding, or formatted at 658 for a
        // waiver. The starts follow on without a gap up to 719, so changing a width means moving
        // every later start and the total.
        Registro(719,
            {
                { 1, 4, Numero, VarUNIDADE },
                { 5, 36, Bruto, licitacao ? Campo(QStringLiteral("PROCLIC")) : QString() },
                { 41, 16, Bruto, Campo(QStringLiteral("CODIGO")) },
                { 57, 2, Numero, QStringLiteral("1") },
                { 59, 400, Texto, Campo(QStringLiteral("OBJETO")) },
                { 459, 1, Texto, core::RetornaTipoPessoa(insmf, QStringLiteral("1"), QStringLiteral("2")) },
                { 460, 14, Bruto, core::RetiraNaoNumericos(insmf) },
                { 474, 50, Texto, Campo(QStringLiteral("NOME")) },
                { 524, 8, Data, Campo(QStringLiteral("DTASSI")) },
                { 532, 8, Data, Campo(QStringLiteral("VIGENF")) },
                { 540, 50, Texto, veiculoPublicacao(Campo(QStringLiteral("VEICPUB"))) },
                { 590, 8, Data, Campo(QStringLiteral("DTPUBL")) },
                { 598, 16, Valor, Campo(QStringLiteral("VALCON")) },
                { 614, 6, Numero, AnoMes(ano, Campo(QStringLiteral("MES"))) },
                { 620, 30, Branco },
                { 650, 8, Data, Campo(QStringLiteral("VIGENI")) },
                { 658, 16, Bruto, dispensa ? FormataNumeroProcesso(Campo(QStringLiteral("PROCLIC"))) : QString() },
                { 674, 4, Numero, orcamento.orgao },
                { 678, 4, Numero, orcamento.unidade },
                { 682, 4, Numero, orcamento.programa },
                { 686, 1, Numero, orcamento.tipoProjativ },
                { 687, 1, Branco },
                { 688, 4, Numero, orcamento.projativ },
                { 692, 1, Bruto, Campo(QStringLiteral("EXAMEPREVIO")) },
                { 693, 8, Numero, orcamento.catec },
                { 701, 4, Numero, orcamento.fonte },
                { 705, 4, Numero, ano },
                { 709, 2, Numero, orcamento.funcao },
                { 711, 4, Numero, orcamento.subfuncao },
                { 715, 1, Constante, QStringLiteral("N") },
                { 716, 2, Numero, Campo(QStringLiteral("TIPOCO")) },
                { 718, 1, Bruto, licitacao ? QStringLiteral("S") : QStringLiteral("N") },
                { 719, 1, Bruto, dispensa ? QStringLiteral("S") : QStringLiteral("N") },
            });
    };
    // The commit comes first and foraDoLog is released after it, so that it still holds while the
    // flags are stored. By this point the file is delivered, so a failed commit can only be
    // reported: a refusal with the engine's words, the rest with true when the flags are known to
    // be missing and false when it is unknown.
    const auto gravado = [&] {
        const FlagsEnvio::Desfecho desfecho = flags.confirma();
        foraDoLog.reset();
        if (desfecho == FlagsEnvio::Desfecho::Recusadas)
            AvisaMarcasRecusadas(flags.recusa());
        else if (desfecho != FlagsEnvio::Desfecho::Gravadas)
            AvisaMarcasNaoConfirmadas(desfecho == FlagsEnvio::Desfecho::NaoGravadas);
    };
    EscreveArquivo({ QStringLiteral("Contrato.txt"), sql, antes, linha, {}, gravado });
}

// Writes the contracts with TIPOANU '2' whose annulment has a publication date. No sent flag is
// read or set here, so the same rescission is written again in each run whose range includes it.
void TdmGeral_2019::GeraResCont()
{
    const auto sql = [this] {
        const QString codigo
            = _FiltrosTela._CampoContrato == u"N" ? QStringLiteral("A.CONTRATONUM") : QStringLiteral("A.CODIGO");
        // The entity must match exactly; unlike in GeraContrato, contracts without one are left
        // out.
        return QStringLiteral("SELECT DISTINCT A.EMPRESA, A.CODIGO AS COD, ") + codigo
            + QStringLiteral(" AS CODIGO, A.NUMANU, A.MOTIANU, A.DTANULA, A.DTPUBANU, ")
            + examePrevio(QStringLiteral("A")) + QStringLiteral(", A.VALMULTA, A.VALINDEN, A.VEICANU, A.ARTIGO, ")
            + AnoMesDe(QStringLiteral("A.DTANULA"))
            + QStringLiteral(" FROM CONTRATOS A WHERE A.TIPOANU = '2' AND A.EMPRESA = :EMPRESA")
            + core::databaseFilter(m_dm, QStringLiteral("A"), QStringLiteral("AND")) + QStringLiteral(" AND ")
            + periodoAtos().between(QStringLiteral("A.DTANULA"))
            + QStringLiteral(" AND A.DTPUBANU IS NOT NULL ORDER BY A.CODIGO");
    };
    const auto linha = [this] {
        // DTANULA fills both date fields, at 87 and at 95. The last field, 200 with width 50, ends
        // at the total of 249.
        Registro(249,
            {
                { 1, 4, Numero, VarUNIDADE },
                { 5, 16, Bruto, Campo(QStringLiteral("CODIGO")) },
                { 21, 16, Bruto, Campo(QStringLiteral("NUMANU")) },
                { 37, 50, Texto, Campo(QStringLiteral("MOTIANU")) },
                { 87, 8, Data, Campo(QStringLiteral("DTANULA")) },
                { 95, 8, Data, Campo(QStringLiteral("DTANULA")) },
                { 103, 8, Data, Campo(QStringLiteral("DTPUBANU")) },
                { 111, 16, Valor, Campo(QStringLiteral("VALMULTA")) },
                { 127, 16, Valor, Campo(QStringLiteral("VALINDEN")) },
                { 143, 6, Numero, AnoMes(Campo(QStringLiteral("ANO")), Campo(QStringLiteral("MES"))) },
                { 149, 1, Bruto, Campo(QStringLiteral("EXAMEPREVIO")) },
                { 150, 50, Texto, Campo(QStringLiteral("ARTIGO")) },
                { 200, 50, Texto, Campo(QStringLiteral("VEICANU")) },
            });
    };
    EscreveArquivo({ QStringLiteral("ResCont.txt"), sql, {}, linha });
}

// Runs no query and builds no record; just the file's name is passed on.
void TdmGeral_2019::GeraMaoObra()
{
    ArquivoNaoGerado(QStringLiteral("MaoObra.txt"));
}

// Writes amendments and apostilles into one file, from two tables read by the same selection. TIPO
// goes along with the row, because the row step needs it to choose the table to flag and the form
// of the term. Marking and committing work as in GeraContrato.
void TdmGeral_2019::GeraAdCont()
{
    // One selection per kind of term: amendments ('A') and apostilles ('P').
    const auto selecao = [this](const QString &tabela, const QString &tipo, const QString &dataInicio) {
        const QString contrato
            = _FiltrosTela._CampoContrato == u"N" ? QStringLiteral("CO.CONTRATONUM") : QStringLiteral("AD.CONTRATO");
        // Starts at FROM so that it serves both the lookup of the first publication and the EXISTS
        // test. Its own %1 is filled at once, which leaves the column name as the sole placeholder
        // when the lookup is put before it. A publication belongs to a term by contract, kind,
        // date and term number together.
        const QString publicacoes = QStringLiteral(" FROM CONTRATOS_PUBLICACOES Z WHERE Z.CONTRATO = AD.CONTRATO"
                                                   " AND Z.TIPO = '%1' AND Z.DTLAN = AD.DTLAN AND Z.TERMO = AD.TERMO")
                                        .arg(tipo)
            + core::databaseFilter(m_dm, QStringLiteral("Z"), QStringLiteral("AND"));
        const QString primeira
            = QStringLiteral("(SELECT FIRST 1 Z.%1") + publicacoes + QStringLiteral(" ORDER BY Z.CODIGO)");
        // At least one matching publication must have a date. The date and vehicle shown are those
        // of the publication with the lowest CODIGO.
        return QStringLiteral("SELECT DISTINCT CAST('%1' AS VARCHAR(1)) AS TIPO, CO.EMPRESA, AD.TERMO, AD.CONTRATO, ")
                   .arg(tipo)
            + contrato + QStringLiteral(" AS CONTR, SUBSTRING(AD.DESCRICAO FROM 1 FOR 50) AS DESCRICAO, AD.DTLAN, ")
            + dataInicio + QStringLiteral(" AS DATAINI, AD.DATAENCERRAMENTO, ") + examePrevio(QStringLiteral("AD"))
            + QStringLiteral(", ") + primeira.arg(QStringLiteral("DTPUB")) + QStringLiteral(" AS DTPUBL, ")
            + primeira.arg(QStringLiteral("VEICPUB"))
            + QStringLiteral(" AS VEICPUB, COALESCE(AD.VALOR, 0) AS VALOR, AD.FUNDLEGAL, ")
            + AnoMesDe(QStringLiteral("AD.DTLAN")) + QStringLiteral(" FROM ") + tabela
            + QStringLiteral(" AD INNER JOIN CONTRATOS CO ON (CO.CODIGO = AD.CONTRATO AND CO.DB = AD.DB)"
                             " WHERE (CO.EMPRESA = :EMPRESA OR CO.EMPRESA IS NULL)")
            + naoEnviado(QStringLiteral("AD")) + QStringLiteral(" AND ")
            + periodoAtos().between(QStringLiteral("AD.DTLAN")) + QStringLiteral(" AND EXISTS (SELECT 1") + publicacoes
            + QStringLiteral(" AND Z.DTPUB IS NOT NULL)")
            + core::databaseFilter(m_dm, QStringLiteral("AD"), QStringLiteral("AND"));
    };
    // The halves can't share a row, since TIPO differs, so UNION ALL saves a search for
    // duplicates. An amendment starts on DATAABERTURA, or on DTLAN when that is NULL; an apostille
    // starts on DTLAN.
    const auto sql = [this, selecao] {
        return selecao(QStringLiteral("CONTRATOSADITAMENTO"), QStringLiteral("A"),
                   QStringLiteral("COALESCE(AD.DATAABERTURA, AD.DTLAN)"))
            + QStringLiteral(" UNION ALL ")
            + selecao(QStringLiteral("CONTRATOSAPOSTILAMENTO"), QStringLiteral("P"), QStringLiteral("AD.DTLAN"));
    };
    std::optional<core::TabelaForaDoLog> foraDoLog;
    FlagsEnvio flags(m_dm.Conexao);
    // Names both tables, since a row of either kind may be flagged during the run.
    const auto antes
        = [&] { foraDoLog.emplace(m_dm.Conexao, QStringLiteral("CONTRATOSADITAMENTO;CONTRATOSAPOSTILAMENTO")); };
    const auto linha = [&] {
        const QString contrato = Campo(QStringLiteral("CONTRATO"));
        const OrcamentoContrato orcamento = LeOrcamentoContrato(contrato);
        const bool apostila = Campo(QStringLiteral("TIPO")) == u"P";
        const QString tabela
            = apostila ? QStringLiteral("CONTRATOSAPOSTILAMENTO") : QStringLiteral("CONTRATOSADITAMENTO");
        // A term has no single key here, so contract, term and date identify it. The values stand
        // in the order of the placeholders, as marca() requires. TERMO and DTLAN are passed as
        // read from the row, not as text, which spares a conversion that might no longer match.
        flags.marca(tabela,
            QStringLiteral("CONTRATO = :CONTRATO AND TERMO = :TERMO AND DTLAN = :DTLAN")
                + core::databaseFilter(m_dm, tabela, QStringLiteral("AND")),
            { { QStringLiteral("CONTRATO"), Value(contrato) },
                { QStringLiteral("TERMO"), m_CdsAux->fieldByName(QStringLiteral("TERMO")).value() },
                { QStringLiteral("DTLAN"), m_CdsAux->fieldByName(QStringLiteral("DTLAN")).value() } });
        // "03/2024" is written as "3" for an amendment and as "3APOST" for an apostille, which
        // keeps the two apart in the file.
        const QString termo
            = termoNovo(Campo(QStringLiteral("TERMO"))) + (apostila ? QStringLiteral("APOST") : QString());
        const QString ano = Campo(QStringLiteral("ANO"));
        // CONTR is the number to print, while the budget and the flag went by CONTRATO. The last
        // field, 457 with width 4, ends at the total of 460.
        Registro(460,
            {
                { 1, 4, Numero, VarUNIDADE },
                { 5, 26, Bruto, Campo(QStringLiteral("CONTR")) },
                { 31, 16, Texto, termo },
                { 47, 50, Texto, Campo(QStringLiteral("DESCRICAO")) },
                { 97, 50, Branco },
                { 147, 8, Data, Campo(QStringLiteral("DTLAN")) },
                { 155, 8, Data, Campo(QStringLiteral("DATAENCERRAMENTO")) },
                { 163, 50, Texto, veiculoPublicacao(Campo(QStringLiteral("VEICPUB"))) },
                { 213, 8, Data, Campo(QStringLiteral("DTPUBL")) },
                { 221, 16, Valor, Campo(QStringLiteral("VALOR")) },
                { 237, 120, Branco },
                { 357, 6, Bruto, AnoMes(ano, Campo(QStringLiteral("MES"))) },
                { 363, 8, Data, Campo(QStringLiteral("DATAINI")) },
                { 371, 4, Numero, orcamento.orgao },
                { 375, 4, Numero, orcamento.unidade },
                { 379, 4, Texto, orcamento.programa },
                { 383, 1, Numero, orcamento.tipoProjativ },
                { 384, 4, Texto, orcamento.projativ },
                { 388, 50, Texto, Campo(QStringLiteral("FUNDLEGAL")) },
                { 438, 1, Bruto, Campo(QStringLiteral("EXAMEPREVIO")) },
                { 439, 4, Bruto, ano },
                { 443, 4, Constante, QStringLiteral("00") },
                { 447, 2, Texto, orcamento.funcao },
                { 449, 8, Numero, orcamento.catec },
                { 457, 4, Texto, orcamento.subfuncao },
            });
    };
    // Amendments and apostilles share one transaction, so their flags are stored together or not
    // at all, and one outcome covers both tables.
    const auto gravado = [&] {
        const FlagsEnvio::Desfecho desfecho = flags.confirma();
        foraDoLog.reset();
        if (desfecho == FlagsEnvio::Desfecho::Recusadas)
            AvisaMarcasRecusadas(flags.recusa());
        else if (desfecho != FlagsEnvio::Desfecho::Gravadas)
            AvisaMarcasNaoConfirmadas(desfecho == FlagsEnvio::Desfecho::NaoGravadas);
    };
    EscreveArquivo({ QStringLiteral("AdCont.txt"), sql, antes, linha, {}, gravado });
}

} // namespace sigfis::txt2019
