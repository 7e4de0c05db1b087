#include "relmatriz.h"

#include "core/data/basedados.h"
#include "core/data/cadcli.h"
#include "core/data/databasenumber.h"
#include "core/data/empenho.h"
#include "core/data/generaldb.h"
#include "core/data/gravacaoincerta.h"
#include "core/data/sessao.h"
#include "core/helpers/general.h"
#include "core/helpers/messages.h"
#include "platform/db/error.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/db/writesql.h"
#include "platform/os/errormessage.h"

namespace relationships {

using platform::data::ClientDataSet;
using platform::data::Dataset;
using platform::data::FieldDef;
using platform::data::FieldType;
using platform::data::ProviderFlag;
using platform::data::ProviderFlags;
using platform::data::Value;
using platform::ui::Button;
using platform::ui::MessageType;

namespace {

struct DefinicaoPagina
{
    const char *aba;
    const char *parteNome; // of the exchange file's name
    const char *tabela;
    QStringList chaves;
    const char *chaveTroca; // the key an exchange file carries; empty: FUNCAO;SUBFUNCAO
    bool chaveNumerica;
    const char *titulo;
};

const DefinicaoPagina &definicao(int pagina)
{
    static const std::array<DefinicaoPagina, MscRelationship::numeroPaginas> paginas { {
        { "Plano", "Plano", "CONPLA_KAVO_MATRIZ", { "BALCO" }, "BALCO", false, "PLANO DE CONTAS" },
        { "NR", "NR", "RECTAB", { "CODRE" }, "CODRE", false, "TABELA DA RECEITA" },
        { "ND", "ND", "TABCATEC", { "CATEC" }, "CATEC", false, "TABELA DA DESPESA" },
        { "PO", "PO", "TABEMPRESA", { "EMPRESA" }, "EMPRESA", true, "PODER E ORGAO" },
        { "FS", "FS", "TABFUNCAOSUBFUNCAO", { "FUNCAO", "SUBFUNCAO" }, "", false, "FUNCAO E SUBFUNCAO" },
        { "FR REC", "FR-REC", "RECDIS", { "FICHA" }, "FICHA", true, "FONTES DE RECURSO DA RECEITA" },
        { "FR DES", "FR-DES", "DESDIS", { "FICHA" }, "FICHA", true, "FONTES DE RECURSO DA DESPESA" },
        { "FR CC", "FR-CC", "DESCON_DETALHE", { "CONTA", "CONTAD" }, "CONTAD", true,
            "FONTES DE RECURSO CONTAS BANCARIAS" },
        { "Restos", "Restos", "DESPES", { "PKEMP" }, "PKEMP", true, "FONTES DE RECURSO EMPENHOS DE RESTOS A PAGAR" },
    } };
    return paginas.at(std::size_t(pagina));
}

// The five source columns shared by the fund-source pages, over the allocation alias D.
const QString colunasFonte
    = QStringLiteral("D.FONGRUPO, G.FONGRUPODESC, D.FONCODIGO, C.FONCODIGODESC, D.VINGRUPO, VG.VINGRUPONOME, "
                     "D.VINCODIGO, VC.VINCODIGONOME, D.FONRO, R.DESCRICAO");

QString juncoesFonte(core::Tdm &dm)
{
    return QStringLiteral(" LEFT JOIN FONGRUPO G ON G.FONGRUPO = D.FONGRUPO%1"
                          " LEFT JOIN FONCODIGO C ON C.FONCODIGO = D.FONCODIGO%2"
                          " LEFT JOIN VINGRUPO VG ON VG.VINGRUPO = D.VINGRUPO%3"
                          " LEFT JOIN VINCODIGO VC ON VC.VINGRUPO = D.VINGRUPO AND VC.VINCODIGO = D.VINCODIGO%4"
                          " LEFT JOIN FONRO R ON R.FONRO = D.FONRO%5")
        .arg(core::sameDatabase(dm, QStringLiteral("G"), QStringLiteral("D")),
            core::sameDatabase(dm, QStringLiteral("C"), QStringLiteral("D")),
            core::sameDatabase(dm, QStringLiteral("VG"), QStringLiteral("D")),
            core::sameDatabase(dm, QStringLiteral("VC"), QStringLiteral("D")),
            core::sameDatabase(dm, QStringLiteral("R"), QStringLiteral("D")));
}

bool vazio(const Value &valor)
{
    return valor.isNull() || valor.toString().isEmpty();
}

QString semPontos(const QString &codigo)
{
    return QString(codigo).remove(u'.');
}

// The codes a commitment's rows held when the Restos page was read: "PK_DESPES=FONTE_STN" of each row, by key.
const QString fontesDoEmpenho = QStringLiteral("FONTES_EMPENHO");

QStringList fontesOrdenadas(QStringList fontes)
{
    fontes.sort();
    return fontes;
}

// The Restos page shows one row per commitment and writes its code to every row of the commitment, whatever codes
// they hold: the write is refused only when a row of the commitment no longer holds what was read (another user
// changed, added or removed one), which the codes of its rows read with the page tell. Rows are read with the
// page's provider.
class ProvedorRestos : public platform::data::Provider
{
public:
    ProvedorRestos(platform::db::QueryProvider &leitura, platform::db::Connection &conexao)
        : m_leitura(leitura)
        , m_conexao(conexao)
    {
    }

    platform::data::ProviderData getData(const QString &commandText, const platform::data::Params &params) override
    {
        return m_leitura.getData(commandText, params);
    }
    platform::data::Params fetchParams() override { return m_leitura.fetchParams(); }

    platform::data::ApplyResult applyUpdates(const platform::data::FieldDefs &fields,
        const std::vector<platform::data::RecordPtr> &delta, int maxErrors) override
    {
        using platform::data::UpdateKind;
        const auto coluna = [&fields](const QString &nome) {
            for (qsizetype indice = 0; indice < fields.size(); ++indice) {
                if (fields.at(indice).name.compare(nome, Qt::CaseInsensitive) == 0)
                    return indice;
            }
            return qsizetype(-1);
        };
        const qsizetype pkemp = coluna(QStringLiteral("PKEMP"));
        const qsizetype db = coluna(QStringLiteral("DB"));
        const qsizetype fonte = coluna(QStringLiteral("FONTE_STN"));
        const qsizetype lidas = coluna(fontesDoEmpenho);
        platform::db::Transaction *trabalho
            = m_conexao.defaultTransaction().isActive() ? &m_conexao.defaultTransaction() : nullptr;
        std::unique_ptr<platform::db::Transaction> propria;
        if (!trabalho) {
            propria = std::make_unique<platform::db::Transaction>(m_conexao);
            propria->start();
            trabalho = propria.get();
        }
        platform::data::ApplyResult resultado;
        bool erros = false;
        for (const platform::data::RecordPtr &registro : delta) {
            const std::vector<Value> &lido = platform::data::originalValues(*registro);
            const auto valor = [](const std::vector<Value> &valores, qsizetype indice) {
                return indice >= 0 && std::size_t(indice) < valores.size() ? valores.at(std::size_t(indice)) : Value();
            };
            try {
                if (registro->status != platform::data::UpdateStatus::Modified || pkemp < 0 || fonte < 0 || lidas < 0)
                    throw platform::db::Error(
                        QStringLiteral("Só o código de um empenho pode ser alterado nesta página"));
                const QString doEmpenho
                    = QStringLiteral(" WHERE PKEMP = :PKEMP") + (db >= 0 ? QStringLiteral(" AND DB = :DB") : QString());
                platform::db::Parameters chave { { QStringLiteral("PKEMP"), valor(lido, pkemp) } };
                if (db >= 0)
                    chave.emplace_back(QStringLiteral("DB"), valor(lido, db));
                // Locked while compared and written: no other user changes them in between.
                platform::db::Statement agora(m_conexao);
                agora.setTransaction(trabalho);
                agora.prepare(QStringLiteral("SELECT PK_DESPES, FONTE_STN FROM DESPES") + doEmpenho
                    + QStringLiteral(" WITH LOCK"));
                agora.execute(chave);
                QStringList atuais;
                for (const platform::db::Row &linha : agora.rows())
                    atuais << linha.at(0).toString() + u'=' + linha.at(1).toString();
                const QString lidasTexto = valor(lido, lidas).toString();
                const QStringList lidasLista
                    = lidasTexto.isEmpty() ? QStringList() : lidasTexto.split(u',', Qt::KeepEmptyParts);
                if (atuais.isEmpty() || fontesOrdenadas(atuais) != fontesOrdenadas(lidasLista))
                    throw platform::db::Error(platform::db::changedByAnotherUser());
                platform::db::Statement escrita(m_conexao);
                escrita.setTransaction(trabalho);
                escrita.prepare(QStringLiteral("UPDATE DESPES SET FONTE_STN = :FONTE_STN") + doEmpenho);
                platform::db::Parameters valores = chave;
                valores.emplace_back(QStringLiteral("FONTE_STN"), valor(registro->values, fonte));
                escrita.execute(valores);
                resultado.applied.push_back(registro);
            } catch (const platform::db::Error &erro) {
                resultado.errors.push_back({ registro, UpdateKind::Modify, erro.message(), erro.errorCode() });
                if (platform::db::isRowHeld(erro))
                    break;
            }
            if (maxErrors >= 0 && int(resultado.errors.size()) > maxErrors) {
                erros = true;
                break;
            }
        }
        if (propria) {
            if (erros) {
                propria->rollback();
                resultado.rolledBack = true;
            } else {
                propria->commit();
            }
        }
        return resultado;
    }

private:
    platform::db::QueryProvider &m_leitura;
    platform::db::Connection &m_conexao;
};

} // namespace

struct MscRelationship::PaginaDados
{
    PaginaDados(const QString &nome, platform::db::Connection &conexao, bool paginaRestos)
        : query(QStringLiteral("qr") + nome)
        , provider(query)
        , restos(provider, conexao)
        , cds(QStringLiteral("cds") + nome)
    {
        provider.setUpdateMode(platform::data::UpdateMode::WhereKeyOnly);
        if (paginaRestos)
            cds.setProvider(&restos);
        else
            cds.setProvider(&provider);
    }

    Intercept::FireDAC::TFDQuery query;
    platform::db::QueryProvider provider;
    ProvedorRestos restos;
    ClientDataSet cds;
};

MscRelationship::MscRelationship(core::Tdm &central)
    : m_dm(central)
{
    const std::array<const char *, numeroPaginas> nomes { "Plano", "NR", "ND", "PO", "FS", "FRREC", "FRDES", "FRCC",
        "Restos" };
    for (int pagina = 0; pagina < numeroPaginas; ++pagina) {
        auto dados = std::make_unique<PaginaDados>(
            QString::fromLatin1(nomes.at(std::size_t(pagina))), m_dm.Conexao, pagina == Restos);
        dados->query.setConnection(&m_dm.Conexao);
        dados->provider.setUpdateTableName(QString::fromLatin1(definicao(pagina).tabela));
        dados->cds.setReconcileHandler([this, pagina](ClientDataSet &, const platform::data::ApplyError &erro) {
            m_errosGravacao << erro.message;
            if (erro.message == platform::db::changedByAnotherUser()) {
                m_paginasAlteradas.insert(pagina);
                m_recusadasPorOutro.insert(erro.record.get());
            }
            return platform::data::ReconcileAction::Skip;
        });
        m_paginas.at(std::size_t(pagina)) = std::move(dados);
    }
}

MscRelationship::~MscRelationship() = default;

ClientDataSet &MscRelationship::cds(int pagina) const
{
    return m_paginas.at(std::size_t(pagina))->cds;
}

QString MscRelationship::aba(int pagina)
{
    return QString::fromLatin1(definicao(pagina).aba);
}

QString MscRelationship::colunaEscrita(int pagina)
{
    return pagina <= FS ? QStringLiteral("CONTA_MATRIZ") : QStringLiteral("FONTE_STN");
}

QString MscRelationship::tituloPesquisa(int pagina)
{
    return QString::fromLatin1(definicao(pagina).titulo);
}

QString MscRelationship::exercicio() const
{
    return QString::number(core::ExercicioAtual);
}

QString MscRelationship::filtroEntidades(const QString &coluna) const
{
    if (m_entidades.isEmpty())
        return {};
    QStringList numeros;
    for (const QString &entidade : m_entidades.front())
        numeros << QString::number(entidade.toInt());
    return numeros.isEmpty() ? QStringLiteral(" AND 1 = 0")
                             : QStringLiteral(" AND %1 IN (%2)").arg(coluna, numeros.join(QStringLiteral(", ")));
}

QString MscRelationship::sqlPagina(int pagina) const
{
    core::TCadCli &cadCli = *m_dm.CadCli;
    // Kept to the session's database number: the rows shown, their key and the rows that decide which are shown.
    const QString db = cadCli.FiltraDB(QString(), QString()).isEmpty() ? QString() : QStringLiteral("DB");
    const auto coluna = [&](const char *alias) {
        return db.isEmpty() ? QString() : QStringLiteral(", %1.DB").arg(QLatin1String(alias));
    };
    switch (pagina) {
    case Plano: {
        QString sql = QStringLiteral("SELECT P.BALCO, P.ISF, P.D_C, P.TITCO, P.TIPO, P.CONTA_MATRIZ, P.TIPO_MATRIZ")
            + coluna("P") + QStringLiteral(" FROM CONPLA_KAVO_MATRIZ P WHERE 1 = 1");
        if (!m_todasContas)
            sql += QStringLiteral(" AND P.BALCO NOT LIKE '795%' AND P.BALCO NOT LIKE '895%'"
                                  " AND P.BALCO NOT LIKE '896%' AND P.BALCO NOT LIKE '796%'");
        return sql + core::databaseFilter(m_dm, QStringLiteral("P"));
    }
    case NR: {
        QString sql = QStringLiteral("SELECT R.CODRE, R.NOMRE, R.TIPO, R.CONTA_MATRIZ") + coluna("R")
            + QStringLiteral(" FROM RECTAB R WHERE (R.CODRE NOT LIKE '9%' OR R.CODRE LIKE '999%')")
            + core::databaseFilter(m_dm, QStringLiteral("R"))
            + QStringLiteral(" AND (EXISTS (SELECT 1 FROM RECDIS D JOIN RECTAB T ON T.CODRE = D.CODRE")
            + core::sameDatabase(m_dm, QStringLiteral("T"), QStringLiteral("D"))
            + QStringLiteral(" WHERE D.EXTRA = 'N' AND T.CODRE_ORIGEM = R.CODRE")
            + core::sameDatabase(m_dm, QStringLiteral("D"), QStringLiteral("R"))
            + QStringLiteral(") OR EXISTS (SELECT 1 FROM PREREC P JOIN RECTAB T ON T.CODRE = P.CODRE")
            + core::sameDatabase(m_dm, QStringLiteral("T"), QStringLiteral("P"))
            + QStringLiteral(" WHERE T.CODRE_ORIGEM = R.CODRE")
            + core::sameDatabase(m_dm, QStringLiteral("P"), QStringLiteral("R")) + QStringLiteral(")");
        if (vUF == u"GO" || vUF == u"MS")
            sql += QStringLiteral(" OR EXISTS (SELECT 1 FROM RECORC_DEDUCOES X JOIN RECTAB T"
                                  " ON T.CODRE = SUBSTRING(X.COD_KAVO FROM 2 FOR 11) || '.00'")
                + core::sameDatabase(m_dm, QStringLiteral("T"), QStringLiteral("X"))
                + QStringLiteral(" WHERE T.CODRE_ORIGEM = R.CODRE")
                + core::sameDatabase(m_dm, QStringLiteral("X"), QStringLiteral("R")) + QStringLiteral(")");
        return sql + QStringLiteral(") ORDER BY R.CODRE");
    }
    case ND: {
        const QString partes = QStringLiteral("%1.CATEGORIA = T.CATEGORIA AND %1.GRUPO = T.GRUPO AND "
                                              "%1.MODALIDADE = T.MODALIDADE AND %1.ELEMENTO = T.ELEMENTO AND "
                                              "%1.DESDOBRO = T.DESDOBRO");
        return QStringLiteral("SELECT T.CATEC, T.NOME, T.TIPO_CAT, T.CONTA_MATRIZ") + coluna("T")
            + QStringLiteral(" FROM TABCATEC T WHERE T.VALIDO = 'S'") + core::databaseFilter(m_dm, QStringLiteral("T"))
            + QStringLiteral(" AND (EXISTS (SELECT 1 FROM DESDIS D WHERE ") + partes.arg(QStringLiteral("D"))
            + QStringLiteral(" AND D.EXTRA = 'N'") + core::sameDatabase(m_dm, QStringLiteral("D"), QStringLiteral("T"))
            + QStringLiteral(") OR EXISTS (SELECT 1 FROM DESPES E JOIN DESDIS D ON D.FICHA = E.FICHA")
            + core::sameDatabase(m_dm, QStringLiteral("D"), QStringLiteral("E")) + QStringLiteral(" WHERE ")
            + partes.arg(QStringLiteral("E")) + QStringLiteral(" AND D.EXTRA = 'N'")
            + core::sameDatabase(m_dm, QStringLiteral("E"), QStringLiteral("T"))
            + QStringLiteral(") OR EXISTS (SELECT 1 FROM DESPES E JOIN DESDIS D ON D.FICHA = E.FICHA")
            + core::sameDatabase(m_dm, QStringLiteral("D"), QStringLiteral("E"))
            + QStringLiteral(" WHERE E.CATEC_ANT = T.CATEGORIA || '.' || T.GRUPO || '.' || T.MODALIDADE || '.' ||"
                             " T.ELEMENTO || '.' || T.DESDOBRO AND D.BALCO LIKE '3211%'")
            + core::sameDatabase(m_dm, QStringLiteral("E"), QStringLiteral("T"))
            + QStringLiteral(")) ORDER BY T.CATEC");
    }
    case PO:
        return QStringLiteral("SELECT E.CONTA_MATRIZ, E.EMPRESA, E.NOME") + coluna("E")
            + QStringLiteral(" FROM TABEMPRESA E WHERE 1 = 1") + core::databaseFilter(m_dm, QStringLiteral("E"))
            + filtroEntidades(QStringLiteral("E.EMPRESA"));
    case FS:
        return QStringLiteral("SELECT F.FUNCAO, F.SUBFUNCAO, F.NOMEFUNCAO, F.NOMESUBFUNCAO, F.CONTA_MATRIZ")
            + coluna("F") + QStringLiteral(" FROM TABFUNCAOSUBFUNCAO F WHERE 1 = 1")
            + core::databaseFilter(m_dm, QStringLiteral("F")) + QStringLiteral(" ORDER BY F.FUNCAO, F.SUBFUNCAO");
    case FRREC:
        return QStringLiteral("SELECT D.FONTE_STN, D.FICHA, D.CODRE, T.NOMRE, D.TIPO, ") + colunasFonte + coluna("D")
            + QStringLiteral(" FROM RECDIS D JOIN RECTAB T ON T.CODRE = D.CODRE")
            + core::sameDatabase(m_dm, QStringLiteral("T"), QStringLiteral("D")) + juncoesFonte(m_dm)
            + QStringLiteral(" WHERE 1 = 1") + core::databaseFilter(m_dm, QStringLiteral("D"))
            + filtroEntidades(QStringLiteral("D.EMPRESA"));
    case FRDES:
        return QStringLiteral("SELECT D.FONTE_STN, D.FICHA, D.CODLO, U.NOME UNIDADE, D.CFPRO, P.NOME PROJATIV, "
                              "D.CATEC, N.NOME CATEGORIA, ")
            + colunasFonte + coluna("D") + QStringLiteral(" FROM DESDIS D LEFT JOIN TABUNIDADE U ON U.CODLO = D.CODLO")
            + core::sameDatabase(m_dm, QStringLiteral("U"), QStringLiteral("D"))
            + QStringLiteral(" LEFT JOIN TABPROJATIV P ON P.PROJATIV = D.PROJATIV")
            + core::sameDatabase(m_dm, QStringLiteral("P"), QStringLiteral("D"))
            + QStringLiteral(" LEFT JOIN TABCATEC N ON N.CATEC = D.CATEC")
            + core::sameDatabase(m_dm, QStringLiteral("N"), QStringLiteral("D")) + juncoesFonte(m_dm)
            + QStringLiteral(" WHERE 1 = 1") + core::databaseFilter(m_dm, QStringLiteral("D"))
            + filtroEntidades(QStringLiteral("D.EMPRESA"));
    case FRCC:
        return QStringLiteral("SELECT D.FONTE_STN, DC.BANCO, D.CONTA, D.CONTAD, D.DESCRICAO DESCRCONTA, ")
            + colunasFonte + coluna("D") + QStringLiteral(" FROM DESCON_DETALHE D JOIN DESCON DC ON DC.CONTA = D.CONTA")
            + core::sameDatabase(m_dm, QStringLiteral("DC"), QStringLiteral("D")) + juncoesFonte(m_dm)
            + QStringLiteral(" WHERE 1 = 1") + core::databaseFilter(m_dm, QStringLiteral("D"))
            + filtroEntidades(QStringLiteral("DC.EMPRESA"));
    default:
        return QStringLiteral("SELECT A.FONTE_STN, A.PKEMP, A.NEMPG, A.DATAE, A.FICHA, A.VADEM, "
                              "COALESCE(A.FRI, 0) FRI, COALESCE(A.FRG, 0) FRG, COALESCE(A.FRC, 0) FRC, "
                              "COALESCE(A.FONRO, 0) FONRO, COALESCE(A.VINGRUPO, 0) VINGRUPO, "
                              "COALESCE(A.VINCODIGO, 0) VINCODIGO, B.EMPRESA ENTIDADE, F.NOME")
            + coluna("A")
            // The codes of all of the commitment's rows as read, which its save checks.
            + QStringLiteral(", (SELECT LIST(X.PK_DESPES || '=' || COALESCE(X.FONTE_STN, ''), ',') FROM DESPES X"
                             " WHERE X.PKEMP = A.PKEMP")
            + core::sameDatabase(m_dm, QStringLiteral("X"), QStringLiteral("A")) + QStringLiteral(") ")
            + fontesDoEmpenho + QStringLiteral(" FROM DESPES A JOIN DESDIS B ON B.FICHA = A.FICHA")
            + core::sameDatabase(m_dm, QStringLiteral("B"), QStringLiteral("A"))
            + QStringLiteral(" LEFT JOIN DESFOR F ON F.CODIF = A.CODIF")
            + core::sameDatabase(m_dm, QStringLiteral("F"), QStringLiteral("A"))
            + QStringLiteral(" WHERE B.BALCO LIKE '3211%'") + core::databaseFilter(m_dm, QStringLiteral("A"))
            + filtroEntidades(QStringLiteral("B.EMPRESA"))
            // One row per commitment, its first: the code is written to every row of the commitment at once.
            + QStringLiteral(" AND ") + core::primeiraLinhaEmpenho(QStringLiteral("A"), QStringLiteral("A"));
    }
}

void MscRelationship::marcaCampos(int pagina)
{
    ClientDataSet &dados = cds(pagina);
    QStringList chaves = definicao(pagina).chaves;
    if (dados.findField(QStringLiteral("DB")))
        chaves << QStringLiteral("DB");
    const QString escrita = colunaEscrita(pagina);
    for (int indice = 0; indice < dados.fieldCount(); ++indice) {
        platform::data::Field &campo = dados.field(indice);
        const QString nome = campo.fieldName().toUpper();
        ProviderFlags flags;
        if (chaves.contains(nome))
            flags = ProviderFlags(ProviderFlag::InKey) | ProviderFlag::InWhere;
        const bool escrito = nome == escrita || (pagina == Plano && nome == u"TIPO_MATRIZ");
        if (escrito)
            flags |= ProviderFlag::InUpdate;
        campo.setProviderFlags(flags);
        campo.setReadOnly(!escrito);
        if (nome == u"DB" || nome == fontesDoEmpenho)
            campo.setVisible(false);
    }
}

void MscRelationship::preparaPagina(int pagina)
{
    marcaCampos(pagina);
    if (pagina == Plano)
        cds(pagina).setIndexFieldNames(QStringLiteral("BALCO"));
    cds(pagina).first();
}

void MscRelationship::abre()
{
    core::TCadCli &cadCli = *m_dm.CadCli;
    m_dm.Conexao.ExecSQL(QStringLiteral("delete from conpla_kavo_matriz where balco = ''")
        + cadCli.FiltraDB(QString(), QStringLiteral("AND")));

    const auto valor = [this](const QString &sql) {
        Intercept::FireDAC::TFDQuery consulta(QStringLiteral("qrRelMatriz"));
        consulta.setConnection(&m_dm.Conexao);
        consulta.setSql(sql);
        consulta.open();
        const QList<Value> linha = consulta.eof()
            ? QList<Value>()
            : QList<Value> { consulta.field(0).value(),
                  consulta.fieldCount() > 1 ? consulta.field(1).value() : Value() };
        consulta.close();
        return linha;
    };

    const int ano = cadCli.Exercicio().toInt();
    m_todasContas = ano >= 2024 || (ano == 2023 && !m_dm.VerificaEstadoMT());
    if (!m_todasContas) {
        const QList<Value> msc89 = valor(QStringLiteral("select coalesce(msc89,'N') parametro from paramstn ")
            + cadCli.FiltraDB(QString(), QStringLiteral("WHERE")));
        m_todasContas = !msc89.isEmpty() && msc89.first().toString() == u"S";
    }

    cds(Plano).close();
    core::ImportaPlanoContasMatriz();
    abrePagina(Plano);

    if (valor(QStringLiteral("SELECT FIRST 1 CODRE FROM RECTAB WHERE TIPO = 'A' AND CODRE NOT LIKE '9%'")
            + cadCli.FiltraDB(QString(), QStringLiteral("AND")))
            .isEmpty())
        m_dm.Conexao.ExecSQL(QStringLiteral("UPDATE RECTAB SET TIPO = 'A', VALIDO = 'S' WHERE (CODRE IN (SELECT CODRE "
                                            "FROM RECDIS")
            + cadCli.FiltraDB(QString(), QStringLiteral("WHERE")) + QStringLiteral(") OR NIVEL = 7)")
            + cadCli.FiltraDB(QString(), QStringLiteral("AND")));
    if (valor(QStringLiteral("SELECT FIRST 1 CATEC FROM TABCATEC WHERE VALIDO = 'S'")
            + cadCli.FiltraDB(QString(), QStringLiteral("AND")))
            .isEmpty())
        m_dm.Conexao.ExecSQL(QStringLiteral("UPDATE TABCATEC SET VALIDO = 'S' WHERE CATEC IN (SELECT CATEC FROM DESDIS")
            + cadCli.FiltraDB(QString(), QStringLiteral("WHERE")) + QStringLiteral(")")
            + cadCli.FiltraDB(QString(), QStringLiteral("AND")));

    // A user limited to some entities sees and changes only their rows on the pages that carry an entity.
    m_entidades.clear();
    if (!m_dm.permissaoConsolidado())
        m_entidades.append(m_dm.entidadesPermitidas());

    const QList<Value> cliente
        = valor(QStringLiteral("SELECT EST, MEXER FROM CADCLI ") + cadCli.FiltraDB(QString(), QStringLiteral("WHERE")));
    vUF = cliente.isEmpty() ? QString() : cliente.at(0).toString().trimmed();
    vMexer = cliente.isEmpty() ? 0 : cliente.at(1).toString().trimmed().toInt();
}

bool MscRelationship::paginaVisivel(int pagina) const
{
    switch (pagina) {
    case Plano:
        return true;
    case ND:
    case FRREC:
    case FRDES:
    case FRCC:
    case Restos:
        return vMexer < 2019;
    default:
        return false;
    }
}

void MscRelationship::abrePagina(int pagina)
{
    ClientDataSet &dados = cds(pagina);
    dados.close();
    m_paginas.at(std::size_t(pagina))->query.setSql(sqlPagina(pagina));
    dados.open();
    preparaPagina(pagina);
    filtraSemRelacionamento(pagina, false);
}

bool MscRelationship::temAlteracoes() const
{
    for (int pagina = 0; pagina < numeroPaginas; ++pagina) {
        const ClientDataSet &dados = cds(pagina);
        if (dados.active() && (dados.updatesPending() || dados.state() == platform::data::DatasetState::Edit))
            return true;
    }
    return false;
}

QString MscRelationship::verificaCodigoPlano(const QString &balco, const QString &codigo) const
{
    const bool depoisDe2022 = m_dm.CadCli->Exercicio().toInt() > 2022;
    const bool mt = depoisDe2022 && m_dm.VerificaEstadoMT();
    const bool sp = depoisDe2022 && m_dm.VerificaEstadoSP();
    struct Regra
    {
        bool vale;
        const char *conta;
        const char *msc;
        QString mensagem;
    };
    const Regra regras[] {
        { mt, "7955", "799", QStringLiteral("Classificar as contas 7955x do APLIC com a conta 799x da MSC!") },
        { mt, "8955", "899", QStringLiteral("Classificar as contas 8955x do APLIC com a conta 899x da MSC!") },
        { sp, "6318", "6313", QStringLiteral("Classificar a conta 631800000 do AUDESP com a conta 631300000 da MSC!") },
        { sp, "796", "799", QStringLiteral("Classificar as contas 796x do AUDESP com as contas 799x da MSC!") },
        { sp, "896", "899", QStringLiteral("Classificar as contas 896x do AUDESP com as contas 899x da MSC!") },
    };
    for (const Regra &regra : regras) {
        if (regra.vale && balco.startsWith(QLatin1String(regra.conta)))
            return codigo.startsWith(QLatin1String(regra.msc)) ? QString() : regra.mensagem;
    }
    const QString conta = balco.trimmed();
    const QString msc = codigo.trimmed();
    if (conta.left(1) == msc.left(1))
        return {};
    return QStringLiteral("Nivel 1 da conta contábil devem ser iguais, favor verificar!");
}

void MscRelationship::gravaCodigo(int pagina, const QString &codigo)
{
    ClientDataSet &dados = cds(pagina);
    dados.edit();
    dados.fieldByName(colunaEscrita(pagina)).setValue(codigo.isNull() ? Value() : Value(codigo));
    dados.post();
}

bool MscRelationship::atribui(int pagina, const QString &codigo, const QString &tipo)
{
    ClientDataSet &dados = cds(pagina);
    if (!dados.active() || dados.isEmpty())
        return false;
    if (pagina == Plano) {
        const QString recusa = verificaCodigoPlano(dados.fieldByName(QStringLiteral("BALCO")).asString(), codigo);
        if (!recusa.isEmpty()) {
            core::ExibeMensagem(recusa, MessageType::Information);
            return false;
        }
        dados.edit();
        dados.fieldByName(QStringLiteral("CONTA_MATRIZ")).setValue(Value(codigo));
        dados.fieldByName(QStringLiteral("TIPO_MATRIZ")).setValue(Value(core::ApenasNumeros(tipo)));
        dados.post();
        return true;
    }
    // The classification of the row chosen, read before the write: with the unrelated-only filter the row leaves
    // the list once it has a code.
    const QStringList atual = pagina == Restos ? classificacaoRestos() : QStringList();
    gravaCodigo(pagina, codigo);
    if (pagina == Restos
        && core::PerguntaUsuario(
               QStringLiteral("Deseja duplicar o mesmo código para todos os empenhos com a mesma classificação ?"),
               MessageType::Confirmation, Button::Yes | Button::No)
            == Button::Yes)
        duplicaRestos(codigo, atual);
    return true;
}

QStringList MscRelationship::classificacaoRestos() const
{
    static const QStringList campos { QStringLiteral("FRI"), QStringLiteral("FRG"), QStringLiteral("FRC"),
        QStringLiteral("FONRO"), QStringLiteral("VINGRUPO"), QStringLiteral("VINCODIGO") };
    const ClientDataSet &dados = cds(Restos);
    QStringList valores;
    for (const QString &campo : campos)
        valores << dados.fieldByName(campo).asString();
    return valores;
}

void MscRelationship::duplicaRestos(const QString &codigo, const QStringList &atual)
{
    ClientDataSet &dados = cds(Restos);
    filtraSemRelacionamento(Restos, false);
    int atualizados = 0;
    for (dados.first(); !dados.eof(); dados.next()) {
        if (classificacaoRestos() != atual)
            continue;
        gravaCodigo(Restos, codigo);
        ++atualizados;
    }
    dados.first();
    if (atualizados > 0)
        core::ExibeMensagem(
            QStringLiteral("Foram atualizados %1 registros.").arg(atualizados), MessageType::Information);
}

void MscRelationship::limpaCampo(int pagina)
{
    ClientDataSet &dados = cds(pagina);
    if (dados.active() && !dados.isEmpty())
        gravaCodigo(pagina, QString());
}

void MscRelationship::limpaTodos(int pagina)
{
    if (core::PerguntaUsuario(QStringLiteral("Deseja realmente limpar todos os código já relacionados ?"),
            MessageType::Confirmation, Button::Yes | Button::No, Button::No)
        == Button::No)
        return;
    ClientDataSet &dados = cds(pagina);
    if (!dados.active())
        return;
    for (dados.first(); !dados.eof(); dados.next())
        gravaCodigo(pagina, QString());
    dados.first();
}

void MscRelationship::filtraSemRelacionamento(int pagina, bool marcado)
{
    for (int indice = 0; indice < numeroPaginas; ++indice) {
        cds(indice).setFiltered(false);
        cds(indice).setFilterPredicate({});
    }
    m_semRelacionamento = marcado;
    m_paginaFiltrada = pagina;
    if (!marcado)
        return;
    const QString coluna = colunaEscrita(pagina);
    cds(pagina).setFilterPredicate([coluna](Dataset &linha) {
        const Value valor = linha.fieldValue(coluna);
        return valor.isNull() || valor.toString().trimmed().isEmpty();
    });
    cds(pagina).setFiltered(true);
}

void MscRelationship::ordena(int pagina, const QString &campo)
{
    ClientDataSet &dados = cds(pagina);
    if (!dados.active() || !dados.findField(campo))
        return;
    dados.setIndexFieldNames(campo);
    dados.first();
}

bool MscRelationship::Salvar()
{
    std::array<QByteArray, numeroPaginas> antes;
    // The changes as they were before the save (a save marks the records it applied), by their record.
    std::array<std::vector<std::pair<const platform::data::Record *, platform::data::Record>>, numeroPaginas> alteradas;
    for (int pagina = 0; pagina < numeroPaginas; ++pagina) {
        ClientDataSet &dados = cds(pagina);
        if (dados.active())
            dados.checkBrowseMode();
        if (dados.active() && dados.updatesPending()) {
            antes.at(std::size_t(pagina)) = dados.saveToXml();
            for (const platform::data::RecordPtr &registro : dados.delta())
                alteradas.at(std::size_t(pagina)).emplace_back(registro.get(), *registro);
        }
    }
    const bool propria = !m_dm.Conexao.InTransaction();
    if (propria)
        m_dm.Conexao.StartTransaction();
    int erros = 0;
    m_errosGravacao.clear();
    m_paginasAlteradas.clear();
    m_recusadasPorOutro.clear();
    try {
        for (int pagina = 0; pagina < numeroPaginas; ++pagina) {
            if (!antes.at(std::size_t(pagina)).isEmpty())
                erros += cds(pagina).applyUpdates(-1);
        }
    } catch (const std::exception &erro) {
        ++erros;
        m_errosGravacao << platform::os::errorMessage(erro);
    }
    if (erros == 0) {
        try {
            if (propria)
                m_dm.Conexao.Commit();
        } catch (const platform::db::UnconfirmedCommit &perdida) {
            // May have been stored: the changes are taken as sent and the pages read again where the server
            // answers, the filter kept.
            const bool filtrado = m_semRelacionamento;
            const int paginaFiltrada = m_paginaFiltrada;
            for (int pagina = 0; pagina < numeroPaginas; ++pagina) {
                if (!antes.at(std::size_t(pagina)).isEmpty())
                    cds(pagina).commitUpdates();
            }
            const bool relidos = core::releOndeResponde(m_dm.Conexao, [&] {
                for (int pagina = 0; pagina < numeroPaginas; ++pagina) {
                    if (!antes.at(std::size_t(pagina)).isEmpty())
                        abrePagina(pagina);
                }
                if (filtrado)
                    filtraSemRelacionamento(paginaFiltrada, true);
            });
            core::avisaGravacaoIncerta(perdida, relidos);
            return false;
        }
        core::ExibeMensagem(QStringLiteral("Relacionamentos salvos com sucesso."), MessageType::Information);
        return true;
    }
    if (propria)
        m_dm.Conexao.Rollback();
    // Rows applied before the failure left the change log; the packets taken before the save bring every change
    // back, pending, for the next save. A page with rows that no longer hold what it read (another user changed
    // them) is read again instead, and its other changes made again on it, pending: the refused ones could never be
    // applied.
    const bool filtrado = m_semRelacionamento;
    const int paginaFiltrada = m_paginaFiltrada;
    QStringList lidas;
    for (int pagina = 0; pagina < numeroPaginas; ++pagina) {
        const QByteArray &pacote = antes.at(std::size_t(pagina));
        if (pacote.isEmpty())
            continue;
        ClientDataSet &dados = cds(pagina);
        const QString indice = dados.indexFieldNames();
        if (m_paginasAlteradas.contains(pagina)) {
            dados.close();
            m_paginas.at(std::size_t(pagina))->query.setSql(sqlPagina(pagina));
            dados.open();
            marcaCampos(pagina);
            refazAlteracoes(pagina, alteradas.at(std::size_t(pagina)));
            lidas << QStringLiteral("\"%1\"").arg(aba(pagina));
        } else {
            dados.loadFromXml(pacote, dados.name());
        }
        marcaCampos(pagina);
        dados.setIndexFieldNames(indice);
        dados.first();
    }
    if (filtrado)
        filtraSemRelacionamento(paginaFiltrada, true);
    QStringList detalhes = m_errosGravacao;
    if (!lidas.isEmpty())
        detalhes << QStringLiteral("Nada foi gravado. A página %1 foi lida novamente com o que está gravado: refaça "
                                   "as alterações das linhas que outro usuário alterou; as demais continuam "
                                   "pendentes.")
                        .arg(lidas.join(QStringLiteral(", ")));
    platform::ui::Dialogs::current().error(QString(),
        QStringLiteral("Erro ao salvar, tente novamente, se o problema persistir contate seu suporte técnico."),
        detalhes.join(u'\n'));
    return false;
}

void MscRelationship::refazAlteracoes(
    int pagina, const std::vector<std::pair<const platform::data::Record *, platform::data::Record>> &alteradas)
{
    ClientDataSet &dados = cds(pagina);
    QStringList chaves = definicao(pagina).chaves;
    if (dados.findField(QStringLiteral("DB")))
        chaves << QStringLiteral("DB");
    QStringList escritas { colunaEscrita(pagina) };
    if (pagina == Plano)
        escritas << QStringLiteral("TIPO_MATRIZ");
    const platform::data::FieldDefs &campos = dados.fieldDefs();
    const auto coluna = [&campos](const QString &nome) {
        for (qsizetype indice = 0; indice < campos.size(); ++indice) {
            if (campos.at(indice).name.compare(nome, Qt::CaseInsensitive) == 0)
                return std::size_t(indice);
        }
        return std::size_t(-1);
    };
    const auto valor = [](const std::vector<Value> &valores, std::size_t indice) {
        return indice < valores.size() ? valores.at(indice) : Value();
    };
    for (const auto &[origem, registro] : alteradas) {
        if (m_recusadasPorOutro.contains(origem) || registro.status != platform::data::UpdateStatus::Modified)
            continue;
        QList<Value> chave;
        for (const QString &nome : std::as_const(chaves))
            chave << valor(platform::data::originalValues(registro), coluna(nome));
        if (!dados.locate(chaves.join(u';'), chave))
            continue;
        dados.edit();
        for (const QString &nome : std::as_const(escritas))
            dados.fieldByName(nome).setValue(valor(registro.values, coluna(nome)));
        dados.post();
    }
}

bool MscRelationship::podeFechar()
{
    if (!temAlteracoes())
        return true;
    if (platform::ui::Dialogs::current().show(MessageType::Confirmation, QStringLiteral("Atenção"),
            QStringLiteral("Existem dados sem gravar. Deseja gravar antes de fechar ?"), Button::Yes | Button::No)
        != Button::Yes)
        return true;
    return Salvar();
}

QList<QStringList> MscRelationship::consultaReferencia(const QString &sql, const QString &padrao)
{
    Intercept::FireDAC::TFDQuery &consulta = m_dm.CdsPCasp;
    consulta.close();
    // The pattern comes from the accounting database: quoted, with its quotes doubled.
    consulta.setSql(padrao.isNull() ? sql : sql + QString(padrao).replace(u'\'', QStringLiteral("''")) + u'\'');
    consulta.open();
    QList<QStringList> linhas;
    for (consulta.first(); !consulta.eof(); consulta.next()) {
        QStringList linha;
        for (int indice = 0; indice < consulta.fieldCount(); ++indice)
            linha << consulta.field(indice).asString();
        linhas << linha;
    }
    consulta.close();
    return linhas;
}

void MscRelationship::relacionamentoAutomatico(int pagina, const Progresso &progresso)
{
    platform::ui::Dialogs::current().show(MessageType::Information, QStringLiteral("Atenção"),
        QStringLiteral("Mesmo usando o correlacionamento automático, \ras contas deverão ser verificadas se estão "
                       "\rcorrelacionadas corretamente."));
    if (pagina != Plano && pagina != NR && pagina != ND && pagina != FS)
        return;
    ClientDataSet &dados = cds(pagina);
    if (!dados.active())
        return;
    switch (pagina) {
    case Plano:
        automaticoPlano(progresso);
        break;
    case NR:
        automaticoReceitas(progresso);
        break;
    case ND:
        automaticoDespesas(progresso);
        break;
    default:
        automaticoFuncoes(progresso);
        break;
    }
    dados.first();
    core::ExibeMensagem(QStringLiteral("Relacionamento automático executado com sucesso."), MessageType::Information);
}

namespace {

// Walks the shown rows once; a row that takes a code may leave the only-unrelated view, so the walk goes by
// position over a fixed count and steps on only when the current row stayed.
template <typename Linha> void percorre(ClientDataSet &dados, const MscRelationship::Progresso &progresso, Linha tratar)
{
    const int total = dados.recordCount();
    if (progresso)
        progresso(0, total);
    dados.first();
    for (int feitos = 0; feitos < total && !dados.eof(); ++feitos) {
        const int antes = dados.recordCount();
        tratar();
        if (dados.recordCount() == antes)
            dados.next();
        if (progresso)
            progresso(feitos + 1, total);
    }
}

} // namespace

void MscRelationship::automaticoPlano(const Progresso &progresso)
{
    ClientDataSet &dados = cds(Plano);
    const QString sql = QStringLiteral("SELECT CONTA, DESCR, SUBSTRING(ESPECIFIC FROM 1 FOR 4) TIPO, NATUR D_C, "
                                       "INDICADOR_SUP_FINAN ISF  FROM PLANO_KAVO WHERE UF = 'ZZ'  AND ANO = '")
        + exercicio() + QStringLiteral("' AND CONTA LIKE '");
    percorre(dados, progresso, [&] {
        const QString balco = dados.fieldByName(QStringLiteral("BALCO")).asString();
        if (!vazio(dados.fieldValue(QStringLiteral("CONTA_MATRIZ"))))
            return;
        const QList<QStringList> candidatos = consultaReferencia(sql, semPontos(balco).left(9) + u'%');
        const auto examinado = std::find_if(
            candidatos.cbegin(), candidatos.cend(), [](const QStringList &linha) { return linha.at(2) != u"S"; });
        if (examinado == candidatos.cend())
            return;
        const QStringList &candidato = *examinado;
        const QString dc = candidato.at(3);
        const QString isf = candidato.at(4);
        if (dados.fieldByName(QStringLiteral("D_C")).asString() != dc && dc != u"X")
            return;
        const QString isfConta = dados.fieldByName(QStringLiteral("ISF")).asString();
        if ((balco.startsWith(u'1') || balco.startsWith(u'2')) && isf != u"X" && isfConta != u"X" && isf != isfConta)
            return;
        if (candidato.at(0).trimmed().left(1) != balco.trimmed().left(1))
            return;
        dados.edit();
        dados.fieldByName(QStringLiteral("CONTA_MATRIZ")).setValue(Value(candidato.at(0)));
        dados.fieldByName(QStringLiteral("TIPO_MATRIZ")).setValue(Value(core::ApenasNumeros(candidato.at(2))));
        dados.post();
    });
}

void MscRelationship::automaticoReceitas(const Progresso &progresso)
{
    ClientDataSet &dados = cds(NR);
    const QString sql = QStringLiteral("SELECT CODRE, DESCRICAO, TIPO FROM TABRECEITA WHERE UF = 'ZZ'  AND ANO = '")
        + exercicio() + QStringLiteral("' AND CODRE LIKE '");
    percorre(dados, progresso, [&] {
        if (!vazio(dados.fieldValue(QStringLiteral("CONTA_MATRIZ"))))
            return;
        QString chave = semPontos(dados.fieldByName(QStringLiteral("CODRE")).asString()).left(8);
        if (vUF == u"SP" && chave.size() >= 8 && chave.at(7) == u'9')
            chave[7] = u'3';
        for (const QStringList &candidato : consultaReferencia(sql, chave + u'%')) {
            if (candidato.at(2) != u"S" || candidato.at(0).startsWith(QLatin1String("999"))) {
                gravaCodigo(NR, candidato.at(0));
                return;
            }
        }
    });
}

void MscRelationship::automaticoDespesas(const Progresso &progresso)
{
    ClientDataSet &dados = cds(ND);
    const QString sql = QStringLiteral("SELECT CATEC, DESCRICAO, TIPO FROM TABCATEC WHERE UF = 'ZZ'  AND ANO = '")
        + exercicio() + QStringLiteral("' AND CATEC LIKE '");
    percorre(dados, progresso, [&] {
        if (!vazio(dados.fieldValue(QStringLiteral("CONTA_MATRIZ"))))
            return;
        const QString chave = semPontos(dados.fieldByName(QStringLiteral("CATEC")).asString()).left(8);
        for (const QString &padrao :
            { chave, chave.left(6) + QStringLiteral("00"), chave.left(4) + QStringLiteral("0000") }) {
            const QList<QStringList> candidatos = consultaReferencia(sql, padrao + u'%');
            if (!candidatos.isEmpty()) {
                gravaCodigo(ND, candidatos.first().at(0));
                return;
            }
        }
    });
}

void MscRelationship::automaticoFuncoes(const Progresso &progresso)
{
    ClientDataSet &dados = cds(FS);
    const QList<QStringList> nacionais
        = consultaReferencia(QStringLiteral("SELECT FS, DESCRICAO FROM FS_STN WHERE ANO_INICIO <= '") + exercicio()
                + QStringLiteral("' AND ANO_FIM > '") + exercicio() + u'\'',
            QString());
    if (progresso)
        progresso(0, int(nacionais.size()));
    int feitos = 0;
    for (const QStringList &nacional : nacionais) {
        const QString funcao = nacional.at(0).mid(0, 2);
        const QString subfuncao = nacional.at(0).mid(3, 3);
        for (dados.first(); !dados.eof(); dados.next()) {
            if (dados.fieldByName(QStringLiteral("FUNCAO")).asString().startsWith(funcao)
                && dados.fieldByName(QStringLiteral("SUBFUNCAO")).asString().startsWith(subfuncao)) {
                if (vazio(dados.fieldValue(QStringLiteral("CONTA_MATRIZ"))))
                    gravaCodigo(FS, nacional.at(0));
                break;
            }
        }
        if (progresso)
            progresso(++feitos, int(nacionais.size()));
    }
}

QString MscRelationship::nomeExportacao(int pagina, const QDateTime &momento)
{
    return QStringLiteral("ExportacaoRelacionamentoMSC_") + QString::fromLatin1(definicao(pagina).parteNome) + u'_'
        + momento.toString(QStringLiteral("dd-MM-yy_HH-mm-ss-zzz"));
}

QString MscRelationship::nomeComExtensao(const QString &arquivo)
{
    return arquivo.toUpper().contains(QLatin1String(".XML")) ? arquivo : arquivo + QStringLiteral(".xml");
}

QString MscRelationship::chaveTexto(int pagina) const
{
    const ClientDataSet &dados = cds(pagina);
    if (pagina == FS)
        return dados.fieldByName(QStringLiteral("FUNCAO")).asString() + u';'
            + dados.fieldByName(QStringLiteral("SUBFUNCAO")).asString();
    const Value chave = dados.fieldValue(QString::fromLatin1(definicao(pagina).chaveTroca));
    return definicao(pagina).chaveNumerica ? QString::number(chave.toInt64()) : chave.toString();
}

bool MscRelationship::exporta(int pagina, const QString &arquivo)
{
    ClientDataSet &dados = cds(pagina);
    ClientDataSet cdsDADOS(QStringLiteral("cdsDADOS"));
    cdsDADOS.fieldDefs() = { FieldDef { QStringLiteral("CONTA_MATRIZ"), FieldType::String, 50 },
        FieldDef { QStringLiteral("CODIGO"), FieldType::String, 50 },
        FieldDef { QStringLiteral("TIPO_MATRIZ"), FieldType::String, 50 } };
    cdsDADOS.createDataset();
    if (dados.active()) {
        const QString coluna = colunaEscrita(pagina);
        for (dados.first(); !dados.eof(); dados.next()) {
            const Value codigo = dados.fieldValue(coluna);
            if (vazio(codigo))
                continue;
            cdsDADOS.appendRecord({ codigo, Value(chaveTexto(pagina)),
                pagina == Plano ? dados.fieldValue(QStringLiteral("TIPO_MATRIZ")) : Value() });
        }
        dados.first();
    }
    if (cdsDADOS.isEmpty()) {
        core::ExibeMensagem(QStringLiteral("Sem registros para exportar!"), MessageType::Error);
        return false;
    }
    cdsDADOS.mergeChangeLog();
    cdsDADOS.saveToFile(arquivo);
    core::ExibeMensagem(QStringLiteral("Exportado Com Sucesso!"), MessageType::Information);
    return true;
}

bool MscRelationship::localizaChave(int pagina, const QString &codigo)
{
    ClientDataSet &dados = cds(pagina);
    if (pagina == FS) {
        const qsizetype separador = codigo.indexOf(u';');
        if (separador < 0)
            return false;
        return dados.locate(
            QStringLiteral("FUNCAO;SUBFUNCAO"), { Value(codigo.left(separador)), Value(codigo.mid(separador + 1)) });
    }
    const QString campo = QString::fromLatin1(definicao(pagina).chaveTroca);
    if (!definicao(pagina).chaveNumerica)
        return dados.locate(campo, { Value(codigo) });
    bool numero = false;
    const qint64 chave = codigo.toLongLong(&numero);
    if (!numero)
        return false;
    for (dados.first(); !dados.eof(); dados.next()) {
        if (!dados.fieldValue(campo).isNull() && dados.fieldValue(campo).toInt64() == chave)
            return true;
    }
    return false;
}

int MscRelationship::importa(int pagina, const QString &arquivo)
{
    ClientDataSet cdsDADOS(QStringLiteral("cdsDADOS"));
    cdsDADOS.loadFromFile(arquivo);
    if (cdsDADOS.isEmpty()) {
        platform::ui::Dialogs::current().show(
            MessageType::Custom, QString(), QStringLiteral("Nenhuma Conta Encontrada para Relacionamento no Arquivo!"));
        return 0;
    }
    ClientDataSet &dados = cds(pagina);
    int atualizados = 0;
    for (cdsDADOS.first(); dados.active() && !cdsDADOS.eof(); cdsDADOS.next()) {
        const Value codigo = cdsDADOS.fieldValue(QStringLiteral("CONTA_MATRIZ"));
        if (vazio(codigo) || !localizaChave(pagina, cdsDADOS.fieldByName(QStringLiteral("CODIGO")).asString()))
            continue;
        dados.edit();
        dados.fieldByName(colunaEscrita(pagina)).setValue(codigo);
        if (pagina == Plano)
            dados.fieldByName(QStringLiteral("TIPO_MATRIZ"))
                .setValue(cdsDADOS.fieldValue(QStringLiteral("TIPO_MATRIZ")));
        dados.post();
        ++atualizados;
    }
    if (dados.active())
        dados.first();
    if (atualizados == 0)
        core::ExibeMensagem(QStringLiteral("Nenhum registro encontrado para o relacionento!"), MessageType::Error);
    else
        core::ExibeMensagem(QStringLiteral("Arquivo Importado Com Sucesso!"), MessageType::Information);
    return atualizados;
}

} // namespace relationships
