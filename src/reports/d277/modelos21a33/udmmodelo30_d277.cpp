/*
 * Builds the yearly stockroom movement report in a dataset held in memory, either as one row of
 * totals or as one row per product. Opening the data runs one of two generators; both start from
 * the same preparation, read the donations once, then read a balance procedure separately for
 * consumption and permanent goods and add its rows to the result. The finished result is saved as
 * XML before the caller hides any zero rows. The working datasets are reopened for each statement,
 * with destination codes bound as numbered parameters. Both layouts share their header and
 * signature code and print the same six amounts from the result.
 */
#include "udmmodelo30_d277.h"

#include "core/data/sqlslots.h"
#include "modelos277.h"
#include "reports/infra/databasenumber.h"

#include "reports/infra/udmdefineassina.h"

#include "core/config/configuracao.h"
#include "core/data/basedados.h"
#include "core/data/cadcli.h"
#include "core/errors/programerror.h"
#include "core/helpers/general.h"
#include "core/helpers/submissiontext.h"
#include "platform/db/error.h"
#include "platform/os/atomicfile.h"
#include "platform/report/displayformat.h"
#include "reports/infra/moneymask.h"

#include <QDate>

using namespace Qt::StringLiterals;

namespace reports::d277 {

using namespace infra;
using platform::data::FieldDef;
using platform::data::FieldType;
using platform::report::Component;
using platform::report::Layout;

const QString TdmModelo30_D277::NomeArquivo = QStringLiteral("MODELO30_D277_QZ.XML");

namespace {

// The six printed amounts in the order of the heading letters (A) to (F). Both layouts place their
// columns by position in this list and abreDados builds its zero filter from it; cabecalho divides
// the width by a fixed 6, so the length can't change here alone.
const QStringList valores { QStringLiteral("SALDO_ANTERIOR"), QStringLiteral("DARIDOR"), QStringLiteral("DOACOES"),
    QStringLiteral("REQUISICAO_USO"), QStringLiteral("BAIXAS"), QStringLiteral("VALORES_ESTOQUE") };

// Builds the account condition for the chosen kinds. With both chosen, column C gives (C STARTING
// WITH '3311' OR C STARTING WITH '3312' OR C STARTING WITH '123'). At least one flag must be true,
// or the brackets stay empty and the SQL is invalid; sqlSaldo passes opposite flags, and the two
// tests of sqlDoacoes can't both fail.
QString consumoOuPermanente(const QString &coluna, bool consumo, bool permanente)
{
    QStringList c;
    if (consumo)
        c << QStringLiteral("%1 STARTING WITH '3311' OR %1 STARTING WITH '3312'").arg(coluna);
    if (permanente)
        c << QStringLiteral("%1 STARTING WITH '123'").arg(coluna);
    // The brackets keep the ORs together when the callers join the text to other conditions with
    // AND.
    return QStringLiteral("(") + c.join(QStringLiteral(" OR ")) + u')';
}

} // namespace

// The synthetic report goes to the base class and the analytic one is added after it;
// relatorioAtual picks them by that position, 0 and 1. Both layout functions are static because
// one of them already runs before this object's members exist.
TdmModelo30_D277::TdmModelo30_D277(core::Tdm &dm, infra::TdmAssinatura_KAVOQZ &assinaturas)
    : TdmModelo(dm, assinaturas, QStringLiteral("dmModelo27_D277_S"), layoutSintetico())
{
    adicionaRelatorio(QStringLiteral("Analitico"), QStringLiteral("dmModelo27_D277_A"), layoutAnalitico());
    // Pointers, so that the loop wires the members themselves. The provider must accept command
    // text because abreComDestinos sets the statement on the client dataset.
    for (auto [sql, dsp, cds] :
        { std::tuple { &SQLEst, &DSPEst, &CDSEst }, std::tuple { &SQLDoacao, &DSPDoacao, &CDSDoacao } }) {
        sql->setConnection(&dm.Conexao);
        dsp->setAllowCommandText(true);
        cds->setProvider(dsp);
    }
    const auto f = [](const QString &nome, FieldType tipo, int tamanho = 0) {
        FieldDef d;
        d.name = nome;
        d.type = tipo;
        d.size = tamanho;
        return d;
    };
    // cdsEstoque has no provider: inicio creates it from these definitions and the generators fill
    // it row by row. Both report kinds use the same fields, although only the synthetic one fills
    // VALOREXTENSO.
    cdsEstoque.fieldDefs() = { f(QStringLiteral("Empresa"), FieldType::Integer),
        f(QStringLiteral("CODIGO"), FieldType::String, 11), f(QStringLiteral("DESCRICAO"), FieldType::String, 200),
        f(QStringLiteral("SALDO_ANTERIOR"), FieldType::Float), f(QStringLiteral("DARIDOR"), FieldType::Float),
        f(QStringLiteral("DOACOES"), FieldType::Float), f(QStringLiteral("TRANSFERENCIAS"), FieldType::Float),
        f(QStringLiteral("DEVOLUCOES"), FieldType::Float), f(QStringLiteral("SOMA_ENTRADAS"), FieldType::Float),
        f(QStringLiteral("REQUISICAO_USO"), FieldType::Float), f(QStringLiteral("BAIXAS"), FieldType::Float),
        f(QStringLiteral("SOMA_SAIDAS"), FieldType::Float), f(QStringLiteral("VALORES_ESTOQUE"), FieldType::Float),
        f(QStringLiteral("VALOREXTENSO"), FieldType::String, 255) };
    adicionaPipeline(QStringLiteral("DBEstoque"), cdsEstoque);
}

TdmModelo::RelatorioModelo TdmModelo30_D277::relatorioAtual() const
{
    RelatorioModelo r = relatorios().at(Sintetico ? 0 : 1);
    // r is a copy, so clearing the key doesn't touch the registered report.
    if (parametros.Delib != Delib2018)
        r.chaveLayout.clear();
    return r;
}

QString TdmModelo30_D277::titulo() const
{
    return QStringLiteral("DEMONSTRATIVO DA MOVIMENTAÇÃO DOS BENS EM ALMOXARIFADO NO EXERCÍCIO");
}

QString TdmModelo30_D277::complementoNome() const
{
    return (parametros.Delib == Delib2018 ? QStringLiteral("MODELO 27 - ") : QStringLiteral("MODELO 30 - "))
        + (Sintetico ? QStringLiteral("Sintético") : QStringLiteral("Analítico"));
}

// Splits the comma list of the screen filter, trims each code and drops empty parts: "01, ,02"
// gives 01 and 02. The number of codes decides how many placeholders the statements get and
// abreComDestinos binds the same list, so FiltroTelaEstoque must not change between the two.
QStringList TdmModelo30_D277::destinos() const
{
    QStringList codigos;
    for (const QString &codigo : FiltroTelaEstoque.Destino.split(u','))
        if (!codigo.trimmed().isEmpty())
            codigos.append(codigo.trimmed());
    return codigos;
}

// The codes go in as parameters :DESTINO1, :DESTINO2 ... of the statement's text.
static QString filtroDestinos(const QString &coluna, int quantos)
{
    // No codes means no restriction; an empty IN list would be invalid SQL.
    if (quantos == 0)
        return {};
    QStringList parametros;
    // Numbered from 1, just as abreComDestinos names them. For two codes on CC.DESTINO the result
    // is AND (CC.DESTINO IN (CAST(:DESTINO1 AS VARCHAR(100)), CAST(:DESTINO2 AS VARCHAR(100)))).
    // As the codes are parameters, a quote inside one can't break the statement.
    for (int i = 1; i <= quantos; ++i)
        parametros.append(QStringLiteral("CAST(:DESTINO%1 AS VARCHAR(100))").arg(i));
    return QStringLiteral(" AND (%1 IN (%2))").arg(coluna, parametros.join(QStringLiteral(", ")));
}

// Balance of one kind of goods from the procedure's rows. With 100 + 10 in and 30 + 5 out before
// the period the opening is 75; 40 + 6 in and 20 + 1 out during it give a closing of 156 - 56 =
// 100. Without grouping an aggregate returns one row even when nothing matches, and COALESCE turns
// its nulls into zeros; the analytic form returns one row per product and description.
QString TdmModelo30_D277::sqlSaldo(bool consumo, bool analitico) const
{
    const int casas = 4;
    const QString procedimento = CasaDecimal == 1 ? QStringLiteral("BALANCETE_DARIDOR_ANALITICO_KAVO")
                                                  : QStringLiteral("BALANCETE_DARIDOR_ANALITICO");
    // The consolidated body, 0 in the parameters, is passed to the procedure as -1.
    const QString entidade = parametros.CodEmp == 0 ? QStringLiteral("-1") : QString::number(parametros.CodEmp);
    const QString n = QStringLiteral("NUMERIC(18,%1)").arg(casas);
    // The procedure's rows carry no database number (they are the session's); the products keep to it by their
    // own clause.
    return core::fillSlots(
        u"SELECT {product}COALESCE(SUM(CAST(B.VALE_ANT + B.VTRANSFE_ANT AS {numeric})) - SUM(CAST(B.VALS_ANT + "
        "B.VTRANSFS_ANT AS {numeric})), 0) "
        "AS SALDO_ANTERIOR, COALESCE(CAST(SUM(B.VALE_PER) AS {numeric}), 0) AS DARIDOR, "
        "COALESCE(SUM(B.VTRANSFE_PER), 0) AS TRANSFERENCIAS, COALESCE(SUM(B.VTRANSFS_PER), 0) AS TRANSFERENCIAS_SAIDA, "
        "COALESCE(CAST(SUM(B.VALS_PER) AS {numeric}), 0) AS REQUISICOES_USO, "
        "COALESCE(CAST(SUM(B.VALE_ANT + B.VTRANSFE_ANT + B.VALE_PER + B.VTRANSFE_PER) "
        "- SUM(B.VALS_ANT + B.VTRANSFS_ANT + B.VALS_PER + B.VTRANSFS_PER) AS {numeric}), 0) AS VALORES_ESTOQUE "
        "FROM {procedure}('{entity}', '___.___.___', '%', '{start}', '{end}') B JOIN CADEST P ON P.CADPRO = B.CADPRO "
        "WHERE {kind}{destinations}{database}{grouping}",
        { { u"product", analitico ? QStringLiteral("P.CADPRO AS PRODUTO, P.DISC1 AS DESCRICAO, ") : QString() },
            { u"numeric", n }, { u"procedure", procedimento }, { u"entity", entidade },
            { u"start", dataJan(parametros) }, { u"end", dataDez(parametros) },
            { u"kind", consumoOuPermanente(QStringLiteral("P.BALCO_KAVO_SAIDA"), consumo, !consumo) },
            { u"destinations", filtroDestinos(QStringLiteral("B.DESTINO"), int(destinos().size())) },
            { u"database", infra::databaseFilter(dm, QStringLiteral("P")) },
            { u"grouping", analitico ? QStringLiteral(" GROUP BY P.CADPRO, P.DISC1") : QString() } });
}

// Sums the value of donated items over the year, in total or per product. ComboTipo 0 restricts it
// to consumption goods, 1 to permanent goods, and another value takes both.
QString TdmModelo30_D277::sqlDoacoes(bool analitico) const
{
    // Each item is cast before it is added, so the sum is made of amounts already brought to 2 or
    // 4 decimals. In the WHERE clause COALESCE keeps products without a type and requisitions
    // without a COMP value: compared directly, a null would be neither equal nor different and the
    // row would drop out.
    const int casas = CasaDecimal == 1 ? 2 : 4;
    return core::fillSlots(
        u"SELECT {product}COALESCE(SUM(CAST(I.VATO1 AS NUMERIC(18,{decimals}))), 0) AS DOACOES FROM ICADREQ I "
        "JOIN REQUI R ON R.ID_REQUI = I.ID_REQUI{db_R} JOIN CADEST C ON C.CADPRO = I.CADPRO{db_C} "
        "JOIN CENTROCUSTO CC ON CC.CODCCUSTO = I.CODCCUSTO{db_CC} "
        "WHERE R.TPREQUI = 'DOAÇÃO' AND COALESCE(C.TIPOPRO, 'P') <> 'S' AND COALESCE(R.COMP, '') <> 'T' "
        "AND {period}{entity}{destinations} AND {kind}{database}{grouping}",
        { { u"product", analitico ? QStringLiteral("I.CADPRO, ") : QString() }, { u"decimals", QString::number(casas) },
            { u"db_R", infra::sameDatabase(dm, u"R"_s, u"I"_s) }, { u"db_C", infra::sameDatabase(dm, u"C"_s, u"I"_s) },
            { u"db_CC", infra::sameDatabase(dm, u"CC"_s, u"I"_s) },
            { u"period", periodoDoAno(parametros).between(u"R.DATAE"_s) },
            { u"entity",
                parametros.CodEmp != 0 ? QStringLiteral(" AND R.EMPRESA = %1").arg(parametros.CodEmp) : QString() },
            { u"destinations", filtroDestinos(QStringLiteral("CC.DESTINO"), int(destinos().size())) },
            { u"kind", consumoOuPermanente(QStringLiteral("C.BALCO_KAVO_SAIDA"), ComboTipo != 1, ComboTipo != 0) },
            { u"database", infra::databaseFilter(dm, QStringLiteral("I")) },
            { u"grouping", analitico ? QStringLiteral(" GROUP BY I.CADPRO") : QString() } });
}

// Opens a statement whose text may hold :DESTINO placeholders. The donations pass a period to
// bind; the balance passes none, because its dates stand in the text as arguments of the
// procedure.
void TdmModelo30_D277::abreComDestinos(Intercept::Tclientdataset::TClientDataSet &cds, const QString &sql,
    const std::optional<core::PeriodFilter> &periodo)
{
    cds.close();
    // The same dataset is used for several statements, so the parameters of the previous one must
    // go before new ones are added.
    cds.params().clear();
    if (periodo)
        periodo->bind(cds.params());
    const QStringList codigos = destinos();
    // Counting from 1 matches the names made by filtroDestinos; both sides have to keep the same
    // numbering.
    for (qsizetype i = 0; i < codigos.size(); ++i)
        cds.params().add(QStringLiteral("DESTINO%1").arg(i + 1), FieldType::String).value = codigos.at(i);
    cds.setCommandText(sql);
    cds.open();
}

// Opens the balance in CDSEst and turns one expected failure into a message that the user can
// understand.
void TdmModelo30_D277::abreSaldo(bool consumo, bool analitico)
{
    try {
        abreComDestinos(CDSEst, sqlSaldo(consumo, analitico));
    } catch (const platform::db::Error &erro) {
        // The rounding procedure's name has 32 characters: a database of an engine that holds at most 31 has no
        // such procedure and refuses the name itself.
        if (CasaDecimal != 1 || (erro.sqlCode() != -104 && erro.sqlCode() != -204))
            throw;
        throw core::ProgramError(QStringLiteral("O arredondamento alternativo precisa do procedimento "
                                                "BALANCETE_DARIDOR_ANALITICO_KAVO, que este banco de dados não "
                                                "possui."),
            erro.message());
    }
}

// Common start of both generators: it checks permission, sets the balance date and the file path,
// and empties the result. It has to run first, since declaracao and abreDados read DATA_SALDO and
// salvaArquivo reads PathARQ.
void TdmModelo30_D277::inicio()
{
    verificaModulo(dm, { QStringLiteral("PATRIMONIO"), QStringLiteral("DARIDOR") },
        QStringLiteral("Usuário não tem permissão nos módulos Patrimônio ou Daridor"));
    assinaturas.PreencheCdsAlteraLayout(QString::number(parametros.CodEmp), parametros.DtFim);
    const QString mes = mesRef(parametros);
    const QString ano = anoAtual(dm);
    Ultimodia = core::RetornaUltimoDiaMes(mes.toInt(), ano.toInt());
    // Month 12 of 2021 gives 31/12/2021. The first arg() fills the day and the second call fills
    // the two places left. abreDados reads the text back as dd/MM/yyyy, so the order and the
    // slashes have to stay.
    DATA_SALDO = QStringLiteral("%1/%2/%3").arg(Ultimodia, 2, 10, QLatin1Char('0')).arg(mes, ano);
    PathARQ = core::RetornaCaminho(QStringLiteral("D")) + NomeArquivo;
    // The file keeps the last result until the new one is complete (salvaArquivo at the end).
    cdsEstoque.close();
    // A filter left over from a zero-hiding analytic run would hide new rows while they still hold
    // zeros.
    cdsEstoque.setFiltered(false);
    // Starts with no rows; the generators add to what they find, so rows of an earlier run would
    // be counted twice.
    cdsEstoque.createDataset();
}

// Adds to a field of the current row of cdsEstoque, which must already be in edit or append state.
// An empty field counts as 0.
void TdmModelo30_D277::soma(const QString &campo, double valor)
{
    platform::data::Field &f = cdsEstoque.fieldByName(campo);
    f.setValue(f.value().toDouble() + valor);
}

QString TdmModelo30_D277::declaracao(platform::data::Currency valor, bool permanente)
{
    // The words are made from the absolute value, while the figures printed before them keep the
    // sign. The value must be set before Text() is read below.
    EvExtenso1.setValue(valor < platform::data::Currency() ? -valor : valor);
    return QStringLiteral("Declaro que o estoque em ") + DATA_SALDO
        + (permanente ? QStringLiteral(" de Material Permanente, importa em R$ ")
                      : QStringLiteral(" de Material de Consumo, importa em R$ "))
        + platform::report::formatNumber(valor.toDecimal(), QStringLiteral("#,0.00")) + QStringLiteral(" ( ")
        + EvExtenso1.Text().toUpper() + QStringLiteral(" )");
}

// Keeps a single row and adds each kind of goods to it, so with both kinds chosen the amounts are
// the totals of the two passes.
void TdmModelo30_D277::Gera_Sintetico_2019()
{
    inicio();
    const QString entidade = parametros.CodEmp == 0 ? QStringLiteral("-1") : QString::number(parametros.CodEmp);
    cdsEstoque.append();
    cdsEstoque.fieldByName(QStringLiteral("Empresa")).setValue(entidade.toInt());
    // All amounts start at zero, so that the passes can add to them; TRANSFERENCIAS and DEVOLUCOES
    // keep that zero to the end.
    for (const char *campo : { "SALDO_ANTERIOR", "DARIDOR", "DOACOES", "TRANSFERENCIAS", "DEVOLUCOES", "SOMA_ENTRADAS",
             "REQUISICAO_USO", "BAIXAS", "SOMA_SAIDAS", "VALORES_ESTOQUE" })
        cdsEstoque.fieldByName(QString::fromLatin1(campo)).setValue(0.0);
    cdsEstoque.post();
    // Read once, before the passes, for the kinds that ComboTipo selects. The dataset is closed as
    // soon as the total is in the variable.
    abreComDestinos(CDSDoacao, sqlDoacoes(false), periodoDoAno(parametros));
    double doacoes = CDSDoacao.fieldValue(QStringLiteral("DOACOES")).toDouble();
    CDSDoacao.close();
    // Consumption goes first, then permanent goods; ComboTipo 0 skips the second pass and 1 the
    // first.
    for (const bool consumo : { true, false }) {
        if ((consumo && ComboTipo == 1) || (!consumo && ComboTipo == 0))
            continue;
        abreSaldo(consumo, false);
        cdsEstoque.first();
        for (CDSEst.first(); !CDSEst.eof(); CDSEst.next()) {
            cdsEstoque.edit();
            const auto r = [this](const char *c) { return CDSEst.fieldValue(QString::fromLatin1(c)).toDouble(); };
            soma(QStringLiteral("SALDO_ANTERIOR"), r("SALDO_ANTERIOR"));
            // Donations are part of the procedure's entries, so they are taken out here and shown
            // under DOACOES together with the transfers in. With entries of 1000, donations of 150
            // and transfers of 50, DARIDOR gets 850 and DOACOES 200, which is still 1050 in all.
            // Only the consumption pass moves donations.
            soma(QStringLiteral("DARIDOR"), r("DARIDOR") - (consumo ? doacoes : 0));
            soma(QStringLiteral("DOACOES"), (consumo ? doacoes : 0) + r("TRANSFERENCIAS"));
            soma(QStringLiteral("REQUISICAO_USO"), r("REQUISICOES_USO"));
            soma(QStringLiteral("BAIXAS"), r("TRANSFERENCIAS_SAIDA"));
            soma(QStringLiteral("VALORES_ESTOQUE"), r("VALORES_ESTOQUE"));
            // Unlike r, which reads the row of the procedure, v reads the row being built, so the
            // two sums below must come after the additions above.
            const auto v = [this](const char *c) { return cdsEstoque.fieldValue(QString::fromLatin1(c)).toDouble(); };
            // Set and not added: each pass works it out again from the amounts gathered so far.
            // The opening balance is included, so this is A+B+C of the heading. The transfers
            // already sit in DOACOES, and the TRANSFERENCIAS field at zero keeps them from
            // counting twice.
            cdsEstoque.fieldByName(QStringLiteral("SOMA_ENTRADAS"))
                .setValue(v("SALDO_ANTERIOR") + v("DARIDOR") + v("DOACOES") + v("TRANSFERENCIAS") + v("DEVOLUCOES"));
            cdsEstoque.fieldByName(QStringLiteral("SOMA_SAIDAS")).setValue(v("REQUISICAO_USO") + v("BAIXAS"));
            cdsEstoque.post();
        }
        if (consumo)
            doacoes = 0;
        CDSEst.close();
        // The wording needs the stock value after the pass has been added, so it is written in a
        // second edit once the rows are done.
        cdsEstoque.edit();
        cdsEstoque.fieldByName(QStringLiteral("VALOREXTENSO"))
            .setValue(declaracao(platform::data::Currency::fromDouble(
                                     cdsEstoque.fieldValue(QStringLiteral("VALORES_ESTOQUE")).toDouble()),
                !consumo));
        cdsEstoque.post();
    }
    // Saving comes last: an error before this point leaves the file of the previous run in place.
    salvaArquivo();
}

// Builds one row per product. Donations are held in a hash by product code, so that each balance
// row can find its own while the passes run.
void TdmModelo30_D277::Gera_Analitico_2019()
{
    inicio();
    const int entidade = parametros.CodEmp == 0 ? -1 : parametros.CodEmp;
    // Orders the rows by product code, whichever pass they came from.
    cdsEstoque.setIndexFieldNames(QStringLiteral("CODIGO"));
    abreComDestinos(CDSDoacao, sqlDoacoes(true), periodoDoAno(parametros));
    QHash<QString, double> doacoes;
    // insert would replace an earlier value of the same key, but the statement groups by CADPRO
    // and so returns each product once.
    for (CDSDoacao.first(); !CDSDoacao.eof(); CDSDoacao.next())
        doacoes.insert(CDSDoacao.fieldValue(QStringLiteral("CADPRO")).toString(),
            CDSDoacao.fieldValue(QStringLiteral("DOACOES")).toDouble());
    CDSDoacao.close();
    for (const bool consumo : { true, false }) {
        if ((consumo && ComboTipo == 1) || (!consumo && ComboTipo == 0))
            continue;
        abreSaldo(consumo, true);
        for (CDSEst.first(); !CDSEst.eof(); CDSEst.next()) {
            const QString produto = CDSEst.fieldValue(QStringLiteral("PRODUTO")).toString();
            // A product that is already in the result is added to and not repeated. A new one
            // first gets zeros in the six printed amounts, which soma then builds upon.
            if (cdsEstoque.locate(QStringLiteral("CODIGO"), { produto })) {
                cdsEstoque.edit();
            } else {
                cdsEstoque.append();
                for (const char *campo :
                    { "SALDO_ANTERIOR", "DARIDOR", "DOACOES", "REQUISICAO_USO", "BAIXAS", "VALORES_ESTOQUE" })
                    cdsEstoque.fieldByName(QString::fromLatin1(campo)).setValue(0.0);
            }
            // A product with no donation is absent from the hash, and value() then returns 0.
            const double doacao = consumo ? doacoes.value(produto) : 0;
            const auto r = [this](const char *c) { return CDSEst.fieldValue(QString::fromLatin1(c)).toDouble(); };
            cdsEstoque.fieldByName(QStringLiteral("Empresa")).setValue(entidade);
            cdsEstoque.fieldByName(QStringLiteral("CODIGO")).setValue(produto);
            cdsEstoque.fieldByName(QStringLiteral("DESCRICAO"))
                .setValue(CDSEst.fieldValue(QStringLiteral("DESCRICAO")));
            soma(QStringLiteral("SALDO_ANTERIOR"), r("SALDO_ANTERIOR"));
            // The same shift as in the synthetic report, here per product: entries of 300 with a
            // donation of 40 leave 260, and the 40 goes to DOACOES with the transfers in.
            soma(QStringLiteral("DARIDOR"), r("DARIDOR") - doacao);
            soma(QStringLiteral("DOACOES"), doacao + r("TRANSFERENCIAS"));
            // The transfers are already inside DOACOES; these two fields are kept at zero and left
            // out of the sum below.
            cdsEstoque.fieldByName(QStringLiteral("TRANSFERENCIAS")).setValue(0.0);
            cdsEstoque.fieldByName(QStringLiteral("DEVOLUCOES")).setValue(0.0);
            soma(QStringLiteral("REQUISICAO_USO"), r("REQUISICOES_USO"));
            soma(QStringLiteral("BAIXAS"), r("TRANSFERENCIAS_SAIDA"));
            soma(QStringLiteral("VALORES_ESTOQUE"), r("VALORES_ESTOQUE"));
            // Reads the row being built, after all additions, so that the two sums agree with the
            // printed amounts.
            const auto v = [this](const char *c) { return cdsEstoque.fieldValue(QString::fromLatin1(c)).toDouble(); };
            cdsEstoque.fieldByName(QStringLiteral("SOMA_ENTRADAS"))
                .setValue(v("SALDO_ANTERIOR") + v("DARIDOR") + v("DOACOES"));
            cdsEstoque.fieldByName(QStringLiteral("SOMA_SAIDAS")).setValue(v("REQUISICAO_USO") + v("BAIXAS"));
            cdsEstoque.post();
        }
        CDSEst.close();
    }
    // Runs before abreDados sets the zero filter, so the file also holds the products that the
    // printed report may hide.
    salvaArquivo();
    // The passes leave the cursor on the last row written; readers of the dataset start from the
    // top.
    cdsEstoque.first();
}

// Writes the whole dataset to the path that inicio has set, so it can't be called before it.
void TdmModelo30_D277::salvaArquivo()
{
    platform::os::writeAtomically(PathARQ, cdsEstoque.saveToXml());
}

void TdmModelo30_D277::abreDados()
{
    // relatorioAtual returns a copy, but its relatorio points to the registered report, so the
    // texts set here land in the layout that belongs to the kind chosen by Sintetico.
    Layout &layout = relatorioAtual().relatorio->layout();
    aplicaDeclaracaoFixa(layout, parametros.RgAssinaturas, rotuloDeclaracao, textoDeclaracao(parametros.rgParidade));
    const QStringList codigos = destinos();
    // The region with the unit and sector codes appears only when the report is restricted to some
    // of them.
    layout.setVisible(QStringLiteral("ppRegionDestino"), !codigos.isEmpty());
    layout.setText(QStringLiteral("lblDestinos"), codigos.join(QStringLiteral(", ")));
    layout.setText(QStringLiteral("lblOrgaoNome"), dm.Retorna_Entidade(QStringLiteral("NOME"), parametros.CodEmp));
    if (Sintetico)
        Gera_Sintetico_2019();
    else
        Gera_Analitico_2019();
    // Must follow the generators, because DATA_SALDO gets its value in inicio.
    const QDate saldo = QDate::fromString(DATA_SALDO, QStringLiteral("dd/MM/yyyy"));
    layout.setText(QStringLiteral("ppMes"),
        QStringLiteral("Mês de ") + core::RetornaNomeMes(QString::number(saldo.month())) + QStringLiteral(" de ")
            + QString::number(saldo.year()));
    // Analytic only: the synthetic report has a single row, which must print even when it is all
    // zeros. The texts join to SALDO_ANTERIOR <> 0 OR DARIDOR <> 0 and so on, so a product with a
    // closing of zero stays if it had an opening or a movement.
    if (!Sintetico && OcultarZerados) {
        QStringList algum;
        for (const QString &v : valores)
            algum.append(v + QStringLiteral(" <> 0"));
        cdsEstoque.setFilterText(algum.join(QStringLiteral(" OR ")));
        cdsEstoque.setFiltered(true);
    }
    // Once the filter is set, the cursor has to move to the first row that is still visible.
    cdsEstoque.first();
}

void TdmModelo30_D277::fechaDadosModelo()
{
    // The result stays for the screen's panel; only the analytic filter goes.
    cdsEstoque.setFiltered(false);
    CDSEst.close();
    CDSDoacao.close();
}

namespace {

// The page header of both reports: the standard one, the unit/sector region, the body and month line and the
// column titles; `inicial` is the initial-value title of the report.
double cabecalho(QList<Component> &h, double largura, const QString &inicial, const QString &doacoes, double xValores)
{
    using namespace layout;
    // This assignment replaces the whole list, so it has to come before anything is appended.
    h = cabecalhoPadrao(largura);
    Component regiao;
    // abreDados shows or hides the region by its name and fills the second label in it with the
    // codes.
    regiao.type = platform::report::ComponentType::Region;
    regiao.name = QStringLiteral("ppRegionDestino");
    regiao.rect = { 200, 16, largura - 200, 10 };
    regiao.penWidth = 0;
    regiao.children
        = { rotulo(QStringLiteral("lblUnidadeSetor"), QStringLiteral("Unidade/Setor: "), { 0, 0, 30, 4 }, 8, true),
              rotulo(QStringLiteral("lblDestinos"), {}, { 0, 4, largura - 200, 4 }) };
    h.append(regiao);
    h.append(rotulo(QStringLiteral("lblOrgao"), QStringLiteral("Órgão:"), { 0, 30, 15, 4 }, 8, true));
    h.append(rotulo(QStringLiteral("lblOrgaoNome"), {}, { 15, 30, 140, 4 }));
    h.append(rotulo(QStringLiteral("lblMunicipio"), QStringLiteral("Município"), { 160, 30, 20, 4 }, 8, true));
    h.append(campo(QStringLiteral("dbCid"), QStringLiteral("Empresa"), QStringLiteral("CID"), { 180, 30, 60, 4 }));
    h.append(rotulo(QStringLiteral("ppMes"), {}, { 240, 30, largura - 240, 4 }));
    // Six equal columns share what is left to the right of the text area: (284.3 - 60) / 6 is
    // about 37.38 in the synthetic report and (284.3 - 90) / 6 about 32.38 in the analytic one.
    // The width is returned so that the callers set their amounts under the same headings.
    const double w = (largura - xValores) / 6;
    const auto t = [&](const QString &nome, const QString &texto, double x, double y, double wt, double a) {
        Component c = rotulo(nome, texto, { x, y, wt, a }, 7, true, Qt::AlignHCenter | Qt::AlignVCenter);
        c.wordWrap = true;
        h.append(c);
    };
    t(QStringLiteral("lblInicial"), inicial + QStringLiteral("\n(A)"), xValores, 36, w, 20);
    // Covers columns B and C, as the exits heading further down covers D and E. The group titles
    // fill 36 to 41 and the single ones 42 to 56, level with the tall headings of A and F.
    t(QStringLiteral("lblEntradas"), QStringLiteral("Entradas (R$)"), xValores + w, 36, 2 * w, 5);
    t(QStringLiteral("lblDaridor"), QStringLiteral("Daridor\n(B)"), xValores + w, 42, w, 14);
    t(QStringLiteral("lblDoacoes"), doacoes + QStringLiteral("\n(C)"), xValores + 2 * w, 42, w, 14);
    t(QStringLiteral("lblSaidas"), QStringLiteral("Saídas (R$)"), xValores + 3 * w, 36, 2 * w, 5);
    t(QStringLiteral("lblRequisicoes"), QStringLiteral("Requisições de Uso\n(D)"), xValores + 3 * w, 42, w, 14);
    t(QStringLiteral("lblBaixas"), QStringLiteral("Baixa/Perda\n(E)"), xValores + 4 * w, 42, w, 14);
    t(QStringLiteral("lblFinal"),
        QStringLiteral("Valor Líquido Final no Ano  Correspondente ao Registro Contábil (R$)\n(F = A+B+C-D-E)"),
        xValores + 5 * w, 36, w, 20);
    h.append(linha(QStringLiteral("ppLineCab"), { 0, 56.5, largura, 0 }));
    return w;
}

// Appends the memo and the signatures from topo downwards and returns the height that the band
// then needs, which both callers assign to it directly. The memo takes 8, and the signatures start
// 10 below topo.
double assinaturasEstoque(QList<Component> &s, double topo, double largura)
{
    using namespace layout;
    Component memo = rotulo(QStringLiteral("ppMemo3"), {}, { 0, topo, largura, 8 });
    memo.type = platform::report::ComponentType::Memo;
    memo.wordWrap = true;
    s.append(memo);
    return topo + 10
        + blocoAssinaturas277(s, topo + 10, largura,
            { colunaResponsavel(
                  QStringLiteral("Responsável Pelos Bens Almoxarifado"), QStringLiteral("RESPALMOXARIFE")),
                colunaContador() });
}

} // namespace

Layout TdmModelo30_D277::layoutSintetico()
{
    using namespace layout;
    Layout l;
    l.name = QStringLiteral("Relatorio");
    l.pipeline = QStringLiteral("DBEstoque");
    l.page.size = { 297, 210 };
    const double largura = 297 - 2 * 6.35;
    const double x0 = 60;
    l.pageHeader.height = 57;
    // The header must be built first: it gives the column width used for the detail fields and
    // replaces the component list, so the title of the first column is appended after it.
    const double w = cabecalho(l.pageHeader.components, largura,
        QStringLiteral("Valor Líquido Inicial no Ano Correspondente ao Registro Contábil (R$)"),
        QStringLiteral("Doações, Transferências e Devoluções"), x0);
    l.pageHeader.components.append(rotulo(QStringLiteral("lblTipo"), QStringLiteral("Tipo"), { 0, 36, x0, 20 }, 7, true,
        Qt::AlignHCenter | Qt::AlignVCenter));
    const QString p = QStringLiteral("DBEstoque");
    QList<Component> &d = l.detail.components;
    d.append(rotulo(QStringLiteral("lblBensEstoque"), QStringLiteral("Bens em Estoque"), { 1, 1, x0 - 2, 4 }, 8, true));
    // Column i starts at x0 + i * w, as in the headings: the third amount (i = 2) begins at 60 + 2
    // * 37.38, about 134.77.
    for (qsizetype i = 0; i < valores.size(); ++i)
        d.append(campo(QStringLiteral("db") + valores.at(i), p, valores.at(i), { x0 + i * w, 1, w - 1, 4 },
            QStringLiteral("$#,0.00;-$#,0.00"), Qt::AlignRight | Qt::AlignTop));
    // Bound to the sums and the amount in words, but invisible, so they sit in the layout without
    // printing.
    for (const auto &[nome, campoOculto] :
        { std::pair { QStringLiteral("dbSomaEntradas"), QStringLiteral("SOMA_ENTRADAS") },
            std::pair { QStringLiteral("dbSomaSaidas"), QStringLiteral("SOMA_SAIDAS") },
            std::pair { QStringLiteral("dbValorExtenso"), QStringLiteral("VALOREXTENSO") } }) {
        Component oculto = campo(nome, p, campoOculto, { 0, 6, 100, 4 });
        oculto.visible = false;
        d.append(oculto);
    }
    d.append(linha(QStringLiteral("ppLineDetalhe"), { 0, 6.5, largura, 0 }));
    // The signatures can stand in the detail band because the synthetic dataset has only one row;
    // with more rows they would repeat for each.
    l.detail.height = assinaturasEstoque(d, 9, largura);
    return l;
}

// Prints one detail line per product and, unlike the synthetic layout, puts the totals and
// signatures in the summary band, so they come once after the last product.
Layout TdmModelo30_D277::layoutAnalitico()
{
    using namespace layout;
    Layout l;
    l.name = QStringLiteral("Analitico");
    l.pipeline = QStringLiteral("DBEstoque");
    l.page.size = { 297, 210 };
    const double largura = 297 - 2 * 6.35;
    const double x0 = 90;
    l.pageHeader.height = 57;
    const double w = cabecalho(l.pageHeader.components, largura,
        QStringLiteral("Valor Líquido Inicial  no Ano Correspondente ao Registro Contábil (R$)"),
        QStringLiteral("Doações, Transf. e Devoluções"), x0);
    l.pageHeader.components.append(rotulo(QStringLiteral("lblProduto"), QStringLiteral("Produto"), { 0, 36, x0, 20 }, 7,
        true, Qt::AlignHCenter | Qt::AlignVCenter));
    const QString p = QStringLiteral("DBEstoque");
    l.detail.height = 5;
    QList<Component> &d = l.detail.components;
    d.append(campo(QStringLiteral("dbCodigo"), p, QStringLiteral("CODIGO"), { 0, 0.5, 20, 4 }));
    // Starts where the 20 wide code ends and is x0 - 21 = 69 wide, so it stops at 89, 1 short of
    // the first amount.
    d.append(campo(QStringLiteral("dbDescricao"), p, QStringLiteral("DESCRICAO"), { 20, 0.5, x0 - 21, 4 }));
    for (qsizetype i = 0; i < valores.size(); ++i)
        d.append(campo(QStringLiteral("db") + valores.at(i), p, valores.at(i), { x0 + i * w, 0.5, w - 1, 4 },
            infra::moneyMask, Qt::AlignRight | Qt::AlignTop));
    QList<Component> &s = l.summary.components;
    s.append(linha(QStringLiteral("ppLineTotal"), { 0, 0.5, largura, 0 }));
    s.append(rotulo(QStringLiteral("lblTotal"), QStringLiteral("Total:"), { 20, 1, 40, 4 }, 8, true));
    // The namespace has to be written out: inside this class the plain name soma finds the member
    // that adds to a field, which hides the layout helper.
    for (qsizetype i = 0; i < valores.size(); ++i)
        s.append(d277::soma(
            QStringLiteral("vTot") + valores.at(i), valores.at(i), { x0 + i * w, 1, w - 1, 4 }, infra::moneyMask));
    // Starts at 8, below the total line, and sets the height of the band from the signatures
    // placed in it.
    l.summary.height = assinaturasEstoque(s, 8, largura);
    return l;
}

} // namespace reports::d277
