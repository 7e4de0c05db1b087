// The accounting database's procedures and views in the test schema return exactly the columns the program
// relies on: a column of their own would let a statement read what a real database may not have.
#include "testsupport.h"

#include "platform/db/connection.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

#include <optional>

namespace {

struct Objeto
{
    QString nome;
    QStringList colunas;
};

struct Objetos
{
    QList<Objeto> procedimentos;
    QList<Objeto> visoes;
};

// The shared document of the accounting database's objects, in the folder beside the source tree (its path is
// the build's own, never the tree above it); empty when there is none, as on CI.
QString caminhoDoDocumento()
{
    const QString caminho = QDir(QStringLiteral(KAVO_SOURCE_DIR "/../shared")).filePath(u"ACCOUNTING-DB.md"_qs);
    return QFile::exists(caminho) ? QDir::cleanPath(caminho) : QString();
}

// The lists of the document: a heading "## NAME (selectable stored procedure...)" or "## NAME (view)" opens an
// object, and the rows of its "| column |" table name its columns, in backticks in the first cell (a remark in
// parentheses there, such as "(written `DtAtesto`)", names none). A heading may name two objects; a name longer
// than the server's 31 characters cannot be one of the test database's. A view that stands in as a table has its
// key PK_<view> as one of its columns.
std::optional<Objetos> objetosDoDocumento()
{
    QFile arquivo(caminhoDoDocumento());
    if (arquivo.fileName().isEmpty() || !arquivo.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    const QRegularExpression titulo(QStringLiteral(R"(^## ([A-Za-z_ ]+?) \((selectable stored procedure|view\)))"));
    const QRegularExpression nome(QStringLiteral("`([A-Za-z_0-9]+)`"));
    const QRegularExpression observacao(QStringLiteral(R"(\([^)]*\))"));
    Objetos objetos;
    QList<Objeto> atuais;
    bool visao = false;
    bool naTabela = false;
    const auto fecha = [&] {
        for (Objeto &o : atuais) {
            if (visao && !o.colunas.contains(u"PK_"_qs + o.nome))
                o.colunas.append(u"PK_"_qs + o.nome);
            (visao ? objetos.visoes : objetos.procedimentos).append(o);
        }
        atuais.clear();
    };
    for (const QString &linha : QString::fromUtf8(arquivo.readAll()).split(u'\n')) {
        if (linha.startsWith(u'#')) {
            fecha();
            naTabela = false;
            const QRegularExpressionMatch m = titulo.match(linha);
            if (!m.hasMatch())
                continue;
            visao = m.captured(2).startsWith(u"view");
            for (const QString &n : m.captured(1).split(QStringLiteral(" and ")))
                if (n.size() <= 31)
                    atuais.append({ n.trimmed(), {} });
        } else if (linha.startsWith(u"| column |")) {
            naTabela = !atuais.isEmpty();
        } else if (!linha.startsWith(u'|')) {
            naTabela = false;
        } else if (naTabela && !linha.startsWith(u"|---")) {
            const QString celula = linha.section(u'|', 1, 1).remove(observacao);
            for (const QRegularExpressionMatch &m : nome.globalMatch(celula))
                for (Objeto &o : atuais)
                    o.colunas.append(m.captured(1).toUpper());
        }
    }
    fecha();
    return objetos;
}

// The trimmed names that a catalogue query returns for one object.
QStringList nomes(platform::db::Connection &conexao, const QString &sql, const QString &nome)
{
    QStringList colunas;
    const auto rows = conexao.select(sql, { { QStringLiteral("NOME"), platform::data::Value(nome) } });
    for (const auto &row : rows)
        colunas.append(row.front().toString());
    return colunas;
}

QStringList colunasDeSaida(platform::db::Connection &conexao, const QString &nome)
{
    return nomes(conexao,
        QStringLiteral("SELECT TRIM(RDB$PARAMETER_NAME) FROM RDB$PROCEDURE_PARAMETERS "
                       "WHERE RDB$PROCEDURE_NAME = :NOME AND RDB$PARAMETER_TYPE = 1"),
        nome);
}

QStringList colunasDaRelacao(platform::db::Connection &conexao, const QString &nome)
{
    return nomes(conexao,
        QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = :NOME"), nome);
}

bool ehVisao(platform::db::Connection &conexao, const QString &nome)
{
    return !nomes(conexao,
        QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = :NOME "
                       "AND RDB$VIEW_BLR IS NOT NULL"),
        nome)
                .isEmpty();
}

QStringList ordenadas(QStringList lista)
{
    lista.sort();
    return lista;
}

// The lists of the document when it is at hand, so that a change of the document is seen; else this copy of them.
Objetos objetosListados()
{
    if (std::optional<Objetos> doDocumento = objetosDoDocumento())
        return *doDocumento;
    Objetos copia;
    copia.procedimentos = {
        { u"CALCULA_APAGAR"_qs,
            { u"PKEMP"_qs, u"DB"_qs, u"NEMPG"_qs, u"PROCESSADO"_qs, u"NPROCESSADO"_qs, u"FICHA"_qs, u"VADEM"_qs,
                u"APAGAR"_qs, u"PK_DESPES"_qs } },
        { u"CALCULA_SITUACAO"_qs,
            { u"PKEMP"_qs, u"NEMPG"_qs, u"TPEM"_qs, u"FICHA"_qs, u"DB"_qs, u"VADEM"_qs, u"VALIQ"_qs, u"VAPAG"_qs } },
        { u"CALCULA_SITUACAO_COM_ANULACAO"_qs,
            { u"PKEMP"_qs, u"DB"_qs, u"NEMPG"_qs, u"CODIF"_qs, u"DATAE"_qs, u"VADEM"_qs, u"VADEMANULA"_qs, u"VALIQ"_qs,
                u"VALIQANULA"_qs, u"VAPAG"_qs, u"VAPAGANULA"_qs } },
        { u"SALDO_EXTRA_DATA_FICHA"_qs, { u"SALDO"_qs } },
        { u"CONCILIA_KAVO"_qs,
            { u"GRUPO"_qs, u"NOMEGRUPO"_qs, u"ORIGEM_LANCAMENTO"_qs, u"REG"_qs, u"CONTA"_qs, u"DTLAN"_qs, u"CHEQN"_qs,
                u"NOME"_qs, u"DEBIT"_qs, u"CREDI"_qs, u"SALDO"_qs, u"DB"_qs } },
        { u"CONCILIA"_qs, { u"CONTA"_qs, u"GRUPO"_qs, u"SALDO"_qs, u"DEBIT"_qs, u"CREDI"_qs } },
        { u"REGULARIZA_KAVO"_qs,
            { u"ORIGEM"_qs, u"REG"_qs, u"CONTA"_qs, u"DATA"_qs, u"CHEQN"_qs, u"NOME"_qs, u"DTREGULARIZA"_qs,
                u"DEBIT"_qs, u"CREDI"_qs, u"DB"_qs } },
        { u"PROCEDURE_ORDCAIBANCO"_qs,
            { u"CONTA"_qs, u"CREDI"_qs, u"DEBIT"_qs, u"DTCONCILIA"_qs, u"DTCONTABILIZADO"_qs, u"DB"_qs } },
        { u"RECEITA_NIVEL"_qs,
            { u"FICHA"_qs, u"DB"_qs, u"MES"_qs, u"ORCADA_INICIAL"_qs, u"ORCADA_ATUAL"_qs, u"ATUAL"_qs } },
        { u"DESPESA_NIVEL"_qs,
            { u"FICHA"_qs, u"DB"_qs, u"DOTAC"_qs, u"ALTDO"_qs, u"EMPMES"_qs, u"LIQMES"_qs, u"PAGOMES"_qs,
                u"EMPATUAL"_qs, u"LIQATUAL"_qs, u"PAGOATUAL"_qs, u"CATEC"_qs, u"CATEC_STN"_qs, u"VINGRUPO"_qs,
                u"VINCODIGO"_qs } },
        { u"BALANCETE_DARIDOR_ANALITICO"_qs,
            { u"CADPRO"_qs, u"DESTINO"_qs, u"VALE_ANT"_qs, u"VTRANSFE_ANT"_qs, u"VALS_ANT"_qs, u"VTRANSFS_ANT"_qs,
                u"VALE_PER"_qs, u"VTRANSFE_PER"_qs, u"VALS_PER"_qs, u"VTRANSFS_PER"_qs } },
        { u"VIEWVAPAG_ORDPG"_qs,
            { u"PKEMP"_qs, u"NEMPG"_qs, u"FICHA"_qs, u"CODIF"_qs, u"ORDPG"_qs, u"VAPAG"_qs, u"DESCO"_qs,
                u"DTPAG"_qs } },
    };
    // The views that stand in as tables have, besides the listed columns, only the key that holds their rows;
    // VIEWVAPAG is a view of the payment lines.
    copia.visoes = {
        { u"VIEWLIQ"_qs,
            { u"PK_VIEWLIQ"_qs, u"FK_DESPES"_qs, u"PKEMP"_qs, u"NUMSUB"_qs, u"NUMSUBA"_qs, u"DATAE"_qs, u"VADEM"_qs,
                u"DOC"_qs, u"PRODU"_qs, u"CODPER"_qs, u"LOGIN_NUMERO"_qs, u"FOLHA_ID_LIQ"_qs, u"DTATESTO"_qs,
                u"IDSOLIC"_qs, u"PROC"_qs, u"DB"_qs } },
        { u"VIEWLIQ_ATESTADORES"_qs,
            { u"PK_VIEWLIQ_ATESTADORES"_qs, u"PKEMP"_qs, u"NUMLIQ"_qs, u"CODIF"_qs, u"DB"_qs } },
        { u"VIEWLIQ_DOCFISCAL"_qs, { u"PK_VIEWLIQ_DOCFISCAL"_qs, u"PKEMP"_qs, u"NUMSUB"_qs, u"DB"_qs } },
        { u"VIEWVAPAG"_qs,
            { u"PKEMP"_qs, u"NUMSUB"_qs, u"FK_DESPES"_qs, u"FICHA"_qs, u"CODIF"_qs, u"NEMPG"_qs, u"TPEM"_qs,
                u"VAPAG"_qs, u"DTPAG"_qs, u"DB"_qs } },
    };
    return copia;
}

} // namespace

TEST(AccountingObjects, ProceduresReturnExactlyTheListedColumns)
{
    const auto [procedimentos, visoes] = objetosListados();
    ASSERT_FALSE(procedimentos.isEmpty());
    ASSERT_FALSE(visoes.isEmpty());
    testsupport::TestDatabase banco;
    platform::db::Connection conexao(banco.params());
    for (const Objeto &o : procedimentos) {
        SCOPED_TRACE(o.nome.toStdString());
        EXPECT_EQ(ordenadas(colunasDeSaida(conexao, o.nome)), ordenadas(o.colunas));
    }
    for (Objeto o : visoes) {
        SCOPED_TRACE(o.nome.toStdString());
        // A view computed from the recorded rows needs no key of its own.
        if (ehVisao(conexao, o.nome))
            o.colunas.removeAll(u"PK_"_qs + o.nome);
        EXPECT_EQ(ordenadas(colunasDaRelacao(conexao, o.nome)), ordenadas(o.colunas));
    }
    conexao.close();
}
