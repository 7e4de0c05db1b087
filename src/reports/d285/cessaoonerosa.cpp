/*
 * Keeps the figures of the cessão onerosa models in two XML documents per model year, one for
 * revenue and one for spending, and fills them with sums from the database. The Carregar methods
 * load a document, remember the entity's rows in m_lidas and filter the dataset; the Salvar
 * methods merge the rows back through salva, which compares the stored rows with m_lidas first.
 * setEntidade must come before loading, and the revenue row must be loaded before any sum, because
 * its VINGRUPO and VINCODIGO select what is summed. QrSoma is shared by all sums and moves between
 * connections.
 */
#include "cessaoonerosa.h"

#include "core/data/sqlslots.h"
#include "d285comum.h"
#include "reports/infra/databasenumber.h"
#include "reports/infra/modelo.h"

#include "core/config/configuracao.h"
#include "core/data/basedados.h"
#include "core/data/empenho.h"
#include "core/data/gravacaoincerta.h"
#include "core/data/xmlforfiles.h"
#include "platform/db/error.h"

#include <QDate>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace reports::d285 {

using core::primeiraLinhaEmpenho;
using platform::data::FieldType;
using platform::data::Value;

namespace cessaoonerosa {

// The name carries the model year but not the entity, so all entities share the document. That is
// why its rows carry DB and EMPRESA and why a save has to merge instead of overwrite.
QString arquivoReceitas(int anoModelo)
{
    return core::RetornaCaminho(QStringLiteral("D"))
        + QStringLiteral("CAD_CESSAO_ONEROSA_DELIB285_%1.XML").arg(anoModelo);
}

QString arquivoDespesas(int anoModelo)
{
    return core::RetornaCaminho(QStringLiteral("D"))
        + QStringLiteral("DESP_CESSAO_ONEROSA_DELIB285_%1.XML").arg(anoModelo);
}

// For an exercise equal to the model year, both results reach back to 2020: 2024 - 4 and 2025 - 5.
// The number sets the columns of the spending document as well as the years that are queried.
int anosAnteriores(int anoModelo)
{
    return anoModelo >= 2025 ? 5 : 4;
}

// DB and EMPRESA must stay first: linhasDaEntidade and salva read them by position, 0 and 1. The
// list also fixes what a save writes.
platform::data::FieldDefs camposReceitas()
{
    return { campoDef(QStringLiteral("DB"), FieldType::Integer),
        campoDef(QStringLiteral("EMPRESA"), FieldType::Integer),
        campoDef(QStringLiteral("SALDO_2019"), FieldType::Currency),
        campoDef(QStringLiteral("VALOR_RECEBIDO_ANO_ATUAL"), FieldType::Currency),
        campoDef(QStringLiteral("VINGRUPO"), FieldType::String, 3),
        campoDef(QStringLiteral("VINCODIGO"), FieldType::String, 6),
        campoDef(QStringLiteral("VINCODIGONOME"), FieldType::String, 255) };
}

// Gives the column for a block and a distance in years: EMP with 0 is EMP_ANO_ATUAL, with 1
// EMP_ANO_ANT, with 3 EMP_ANO_ANT3. Both the field definitions and CarregarDespesaAno use it, so
// the names cannot drift apart.
QString campoAno(const QString &bloco, int anosAtras)
{
    if (anosAtras == 0)
        return bloco + QStringLiteral("_ANO_ATUAL");
    if (anosAtras == 1)
        return bloco + QStringLiteral("_ANO_ANT");
    return bloco + QStringLiteral("_ANO_ANT%1").arg(anosAtras);
}

platform::data::FieldDefs camposDespesas(int anoModelo)
{
    // The four descriptive fields come before the values; CarregarDespesas zeroes everything from
    // position 4 on, so a new descriptive field must move that start too.
    platform::data::FieldDefs campos { campoDef(QStringLiteral("DB"), FieldType::Integer),
        campoDef(QStringLiteral("EMPRESA"), FieldType::Integer), campoDef(QStringLiteral("GRUPO"), FieldType::Integer),
        campoDef(QStringLiteral("DESCRICAO"), FieldType::String, 255) };
    for (const QString &bloco : { QStringLiteral("EMP"), QStringLiteral("LIQ"), QStringLiteral("PAGO") }) {
        // The upper bound is included, as distance 0 is the current year. The 2024 model gets 3 x
        // 5 = 15 value columns, 19 fields in all; the 2025 model gets 3 x 6 = 18, 22 in all.
        for (int atras = 0; atras <= anosAnteriores(anoModelo); ++atras)
            campos.append(campoDef(campoAno(bloco, atras), FieldType::Currency));
    }
    return campos;
}

// Moves a dd.mm.yyyy date to another year, reading day and month by position. The day is cut to
// the length of the month there: "29.02.2024" moved to 2023 gives "28.02.2023", where keeping the
// 29 would give a date that does not exist.
QString dataNoAno(const QString &data, int ano)
{
    const int dia = data.left(2).toInt();
    const int mes = data.mid(3, 2).toInt();
    const int ultimo = QDate(ano, qBound(1, mes, 12), 1).daysInMonth();
    return QStringLiteral("%1.%2.%3")
        .arg(qMin(dia, ultimo), 2, 10, QLatin1Char('0'))
        .arg(mes, 2, 10, QLatin1Char('0'))
        .arg(ano, 4, 10, QLatin1Char('0'));
}

} // namespace cessaoonerosa

using namespace cessaoonerosa;

namespace {

// The numbers are the GRUPO values that CarregarDespesaAno tests: 30 and 31 narrow the spending by
// category, 32 adds no condition. The total is therefore queried on its own and can exceed the sum
// of the other two lines.
const QList<QPair<int, QString>> linhasDespesa { { 30, QStringLiteral("Investimentos") },
    { 31, QStringLiteral("Previdência") }, { 32, QStringLiteral("Total") } };

} // namespace

TCadastroCessaoOnerosa::TCadastroCessaoOnerosa(core::Tdm &dm, int anoModelo)
    : dm(dm)
    , m_anoModelo(anoModelo)
    , m_xml(std::make_unique<core::TdmdXmlForFiles>(&dm))
{
    QrSoma.setConnection(&dm.Conexao);
    // Every row carries the session's database number and the screen's entity.
    for (platform::data::Dataset *cds : { static_cast<platform::data::Dataset *>(&CdsReceitas),
             static_cast<platform::data::Dataset *>(&CdsDespesas) }) {
        // Reads the entity when the event fires, not when it is attached, so a later setEntidade
        // counts. Stamping again before the post overrides whatever was put in the two fields
        // since the row was created.
        const auto marca = [this](platform::data::Dataset &ds) {
            ds.fieldByName(QStringLiteral("DB")).setValue(db());
            ds.fieldByName(QStringLiteral("EMPRESA")).setValue(m_entidade.toInt());
        };
        cds->events().onNewRecord = marca;
        cds->events().beforePost = marca;
    }
    // The back pointer is set before the observer is registered, because recordChanged uses it
    // without a test.
    m_observaVinculo.cadastro = this;
    CdsReceitas.addObserver(&m_observaVinculo);
}

void TCadastroCessaoOnerosa::ObservaVinculo::recordChanged(platform::data::Dataset &, platform::data::Field *field)
{
    // Only a change of VINCODIGO starts the look-up, so VINGRUPO must already be in the row by
    // then. The ativo flag turns away notifications raised while the look-up itself writes to the
    // row.
    if (ativo || !field || field->fieldName().compare(QStringLiteral("VINCODIGO"), Qt::CaseInsensitive) != 0)
        return;
    ativo = true;
    try {
        // A failing query must still clear the flag, or every later change of the code would be
        // ignored.
        cadastro->vinculoAlterado();
    } catch (...) {
        ativo = false;
        throw;
    }
    ativo = false;
}

void TCadastroCessaoOnerosa::vinculoAlterado()
{
    const auto estado = CdsReceitas.state();
    // The description is written into the current row, which needs the row to be in edit or
    // insert; changes reported in another state are passed over.
    if (estado != platform::data::DatasetState::Edit && estado != platform::data::DatasetState::Insert)
        return;
    const QString grupo = CdsReceitas.fieldValue(QStringLiteral("VINGRUPO")).toString().trimmed();
    const QString codigo = CdsReceitas.fieldValue(QStringLiteral("VINCODIGO")).toString().trimmed();
    // With half of the key there is nothing to look up, and the description stays as it is. A
    // complete key that is not found writes an empty description instead.
    if (grupo.isEmpty() || codigo.isEmpty())
        return;
    platform::data::Field &descricao = CdsReceitas.fieldByName(QStringLiteral("VINCODIGONOME"));
    const bool somenteLeitura = descricao.readOnly(); // read-only for the user, not for the look-up
    descricao.setReadOnly(false);
    descricao.setValue(descricaoVinculo(grupo, codigo));
    descricao.setReadOnly(somenteLeitura);
}

TCadastroCessaoOnerosa::~TCadastroCessaoOnerosa()
{
    // The observer is a member of this object, so it is taken off the dataset before the members
    // are destroyed.
    CdsReceitas.removeObserver(&m_observaVinculo);
}

void TCadastroCessaoOnerosa::setEntidade(const QString &entidade)
{
    // A blank entity becomes "0". In the sums that means no EMPRESA condition, so all entities are
    // added up; in the documents it is a key like any other, with rows of its own under EMPRESA 0.
    m_entidade = entidade.trimmed().isEmpty() ? QStringLiteral("0") : entidade.trimmed();
}

int TCadastroCessaoOnerosa::db() const
{
    // Without an open client the number is -1, which then also goes into the filter and into the
    // key of new rows.
    return dm.CadCli ? dm.CadCli->DB() : -1;
}

int TCadastroCessaoOnerosa::exercicio() const
{
    return (dm.CadCli ? dm.CadCli->Exercicio() : dm.DMExercicio).toInt();
}

void TCadastroCessaoOnerosa::filtra(platform::data::Dataset &cds)
{
    // For entity 3 in database 1 the filter reads "EMPRESA = 3 AND DB = 1". Going to the first
    // record afterwards puts the cursor on a row the filter lets through.
    cds.setFilterText(QStringLiteral("EMPRESA = %1 AND DB = %2").arg(m_entidade.toInt()).arg(db()));
    cds.setFiltered(true);
    cds.first();
}

void TCadastroCessaoOnerosa::CarregarCadastro()
{
    const QString arquivo = arquivoReceitas(m_anoModelo);
    // The filter of an earlier load is removed so that the emptiness test below sees the whole
    // document, not one entity's share of it.
    CdsReceitas.setFiltered(false);
    // A missing document is first stored empty, with its fields, so that the load below works the
    // same way on the first opening as on later ones.
    if (!m_xml->XmlDbExiste(arquivo)) {
        CdsReceitas.close();
        CdsReceitas.fieldDefs() = camposReceitas();
        CdsReceitas.createDataset();
        m_xml->SaveXmlDbVazio(CdsReceitas, arquivo);
    }
    CdsReceitas.close();
    m_xml->LoadXmlDb(CdsReceitas, arquivo);
    // Taken right after the load and before the seed row: salva compares this copy with the stored
    // document, which does not hold the seed row yet.
    lembraLidas(CdsReceitas, arquivo, camposReceitas());
    // The document is seeded once, for the first entity that opens it.
    if (CdsReceitas.isEmpty()) {
        CdsReceitas.append();
        CdsReceitas.fieldByName(QStringLiteral("SALDO_2019")).setValue(0);
        CdsReceitas.fieldByName(QStringLiteral("VALOR_RECEBIDO_ANO_ATUAL")).setValue(0);
        CdsReceitas.post();
        filtra(CdsReceitas);
        SalvarReceitas();
    }
    // An entity without rows in a document that others already use ends up with an empty dataset
    // here; editaReceita creates its row when one is needed.
    filtra(CdsReceitas);
}

void TCadastroCessaoOnerosa::CarregarDespesas()
{
    const QString arquivo = arquivoDespesas(m_anoModelo);
    CdsDespesas.setFiltered(false);
    if (!m_xml->XmlDbExiste(arquivo)) {
        CdsDespesas.close();
        CdsDespesas.fieldDefs() = camposDespesas(m_anoModelo);
        CdsDespesas.createDataset();
        m_xml->SaveXmlDbVazio(CdsDespesas, arquivo);
    }
    CdsDespesas.close();
    m_xml->LoadXmlDb(CdsDespesas, arquivo);
    lembraLidas(CdsDespesas, arquivo, camposDespesas(m_anoModelo));
    // Filtered before the emptiness test, unlike in CarregarCadastro, so the test is about this
    // entity's lines and not about the document.
    filtra(CdsDespesas);
    // Each entity gets its three lines on its first opening.
    if (CdsDespesas.isEmpty()) {
        for (const auto &[grupo, descricao] : linhasDespesa) {
            CdsDespesas.append();
            CdsDespesas.fieldByName(QStringLiteral("GRUPO")).setValue(grupo);
            CdsDespesas.fieldByName(QStringLiteral("DESCRICAO")).setValue(descricao);
            // Starts after DB, EMPRESA, GRUPO and DESCRICAO. The positions left are the yearly
            // values: 4 to 18 in the 2024 model, 4 to 21 in the 2025 one.
            for (int i = 4; i < CdsDespesas.fieldCount(); ++i)
                CdsDespesas.field(i).setValue(0);
            CdsDespesas.post();
        }
        SalvarDespesas();
    }
}

QList<TCadastroCessaoOnerosa::Linha> TCadastroCessaoOnerosa::linhasDaEntidade(
    platform::data::Dataset &ds, const platform::data::FieldDefs &campos) const
{
    QList<Linha> linhas;
    if (!ds.active())
        return linhas;
    // Runs the cursor to the end and does not restore it; filtra moves it back to the first row. A
    // field the dataset lacks yields an empty value, so each row still has one entry for each
    // field of campos, in that order.
    for (ds.first(); !ds.eof(); ds.next()) {
        Linha linha;
        for (const platform::data::FieldDef &campo : campos) {
            const platform::data::Field *f = ds.findField(campo.name);
            linha.append(f ? f->value() : Value());
        }
        // DB and EMPRESA lead every document's fields.
        if (linha.at(0).toInt() == db() && linha.at(1).toInt() == m_entidade.toInt())
            linhas.append(linha);
    }
    return linhas;
}

void TCadastroCessaoOnerosa::lembraLidas(
    platform::data::Dataset &cds, const QString &arquivo, const platform::data::FieldDefs &campos)
{
    // Kept per file name, so the revenue and spending documents are checked independently of each
    // other.
    m_lidas.insert(arquivo, linhasDaEntidade(cds, campos));
}

namespace {

bool mesmasLinhas(const QList<QList<Value>> &a, const QList<QList<Value>> &b)
{
    // Compares row by row and position by position: the same rows in another order count as
    // different. Both sides must therefore come from linhasDaEntidade with the same campos.
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a.at(i).size() != b.at(i).size())
            return false;
        for (qsizetype j = 0; j < a.at(i).size(); ++j) {
            if (Value::compare(a.at(i).at(j), b.at(i).at(j)) != 0)
                return false;
        }
    }
    return true;
}

} // namespace

// Replaces the entity's rows in the shared document and keeps everyone else's. The merge runs as a
// callback of AtualizaXmlDb on the content stored at that moment, not on what this screen loaded,
// so rows other entities saved meanwhile survive.
void TCadastroCessaoOnerosa::salva(Intercept::Tclientdataset::TClientDataSet &cds, const QString &arquivo,
    const platform::data::FieldDefs &campos, const QStringList &ordem)
{
    // Ends a pending edit first, so that the rows collected below include it.
    cds.checkBrowseMode();
    const auto valores = [&campos](platform::data::Dataset &ds) {
        Linha linha;
        for (const platform::data::FieldDef &campo : campos) {
            const platform::data::Field *f = ds.findField(campo.name);
            linha.append(f ? f->value() : Value());
        }
        return linha;
    };
    const int iDb = 0;
    const int iEmpresa = 1;
    const QList<Linha> daEntidade = linhasDaEntidade(cds, campos);
    const QList<Linha> lidas = m_lidas.value(arquivo);
    QList<int> indices;
    // Turns the sort names into positions in campos: DB, EMPRESA and GRUPO become 0, 1 and 2. A
    // name that campos does not have is left out of the sort.
    for (const QString &nome : ordem) {
        for (int i = 0; i < campos.size(); ++i) {
            if (campos.at(i).name == nome)
                indices.append(i);
        }
    }
    const QString nomeDocumento = core::TdmdXmlForFiles::nomeDocumento(arquivo);
    const auto mescla = [&](const std::optional<QByteArray> &armazenado) {
        QList<Linha> linhas;
        // Without a stored document there is nothing to compare or keep, and the result is just
        // this entity's rows.
        if (armazenado) {
            Intercept::Tclientdataset::TClientDataSet documento;
            documento.loadFromXml(*armazenado, nomeDocumento);
            // Under the document's lock: the entity's rows are still those this screen read, or another session
            // saved them meanwhile and this save would silently undo that.
            if (!mesmasLinhas(linhasDaEntidade(documento, campos), lidas))
                throw core::XmlStoreChanged(mensagemAlterado);
            for (documento.first(); !documento.eof(); documento.next()) {
                Linha linha = valores(documento);
                // The entity's stored rows are dropped whole and its screen rows added after the
                // loop, so a row deleted on the screen also disappears from the document.
                if (linha.at(iDb).toInt() != db() || linha.at(iEmpresa).toInt() != m_entidade.toInt())
                    linhas.append(linha);
            }
        }
        linhas += daEntidade;
        // The sort is stable because keys can tie: revenue is sorted by DB and EMPRESA alone, and
        // several rows of one entity must keep their order, on which mesmasLinhas depends at the
        // next save.
        std::stable_sort(linhas.begin(), linhas.end(), [&indices](const Linha &a, const Linha &b) {
            for (int i : indices) {
                const int c = Value::compare(a.at(i), b.at(i));
                if (c != 0)
                    return c < 0;
            }
            return false;
        });
        Intercept::Tclientdataset::TClientDataSet saida;
        // The output is built from campos, so a stored column that the list does not name is not
        // carried over.
        saida.fieldDefs() = campos;
        saida.createDataset();
        for (const Linha &linha : std::as_const(linhas))
            saida.appendRecord(linha);
        // The rows were just appended and would otherwise be written as pending insertions;
        // merging the log makes them plain records.
        saida.mergeChangeLog();
        return saida.saveToXml();
    };
    try {
        m_xml->AtualizaXmlDb(arquivo, mescla);
    } catch (const core::GravacaoIncerta &) {
        // The rows sent are taken as stored, as a grid save takes its changes, and read again where the server
        // answers: the next save is checked against them, not refused as another user's change.
        m_lidas.insert(arquivo, daEntidade);
        if (core::respondeDeNovo(dm.Conexao)) {
            try {
                releDocumento(cds, arquivo, campos);
            } catch (const std::exception &) {
                // Out of reach again: the rows stay on the screen, and the message says to check them.
            }
        }
        throw;
    }
    // Set before the document is read again: if that read fails, the next save is still compared
    // with what was just stored and not with the older rows.
    m_lidas.insert(arquivo, daEntidade);
    try {
        releDocumento(cds, arquivo, campos);
    } catch (const std::exception &error) {
        // Stored and confirmed: a server gone just after leaves the saved rows on the screen.
        if (!platform::db::lostConnection(error))
            throw;
    }
}

void TCadastroCessaoOnerosa::releDocumento(
    Intercept::Tclientdataset::TClientDataSet &cds, const QString &arquivo, const platform::data::FieldDefs &campos)
{
    // Read into a dataset of its own first: a read that fails leaves the screen's rows open as they are.
    Intercept::Tclientdataset::TClientDataSet lido;
    m_xml->LoadXmlDb(lido, arquivo);
    if (!lido.active())
        return;
    // The filter comes off before the swap and goes back on at the end, and the copy for the next
    // save is taken in between, from the unfiltered document.
    cds.setFiltered(false);
    cds.close();
    cds.loadFromXml(lido.saveToXml(), core::TdmdXmlForFiles::nomeDocumento(arquivo));
    lembraLidas(cds, arquivo, campos);
    filtra(cds);
}

void TCadastroCessaoOnerosa::SalvarReceitas()
{
    salva(CdsReceitas, arquivoReceitas(m_anoModelo), camposReceitas(),
        { QStringLiteral("DB"), QStringLiteral("EMPRESA") });
}

// GRUPO is part of the sort, so an entity's lines are stored as 30, 31, 32 whatever their order on
// the screen.
void TCadastroCessaoOnerosa::SalvarDespesas()
{
    salva(CdsDespesas, arquivoDespesas(m_anoModelo), camposDespesas(m_anoModelo),
        { QStringLiteral("DB"), QStringLiteral("EMPRESA"), QStringLiteral("GRUPO") });
}

bool TCadastroCessaoOnerosa::vinculoPreenchido() const
{
    if (!CdsReceitas.active())
        return false;
    const auto estado = CdsReceitas.state();
    // A row being inserted is not among the records yet.
    if (estado != platform::data::DatasetState::Edit && estado != platform::data::DatasetState::Insert
        && CdsReceitas.isEmpty())
        return false;
    // Both halves are required, and blanks count as missing, because every sum binds the two
    // trimmed values.
    return !CdsReceitas.fieldValue(QStringLiteral("VINGRUPO")).toString().trimmed().isEmpty()
        && !CdsReceitas.fieldValue(QStringLiteral("VINCODIGO")).toString().trimmed().isEmpty();
}

// Leaves the dataset on a row that can be written to: a row already in edit or insert is kept, an
// empty dataset gets a new row with zero values, and otherwise the current row goes into edit.
// Posting is left to the caller.
void TCadastroCessaoOnerosa::editaReceita()
{
    if (CdsReceitas.state() == platform::data::DatasetState::Edit
        || CdsReceitas.state() == platform::data::DatasetState::Insert)
        return;
    if (CdsReceitas.isEmpty()) {
        CdsReceitas.append();
        CdsReceitas.fieldByName(QStringLiteral("SALDO_2019")).setValue(0);
        CdsReceitas.fieldByName(QStringLiteral("VALOR_RECEBIDO_ANO_ATUAL")).setValue(0);
    } else
        CdsReceitas.edit();
}

QString TCadastroCessaoOnerosa::descricaoVinculo(const QString &grupo, const QString &codigo)
{
    // Uses a query of its own, so a look-up started by a field change does not disturb the SQL or
    // the connection of QrSoma.
    Intercept::FireDAC::TFDQuery consulta;
    consulta.setConnection(&dm.Conexao);
    consulta.setSql(QStringLiteral("SELECT V.VINCODIGONOME FROM VINCODIGO V WHERE V.VINGRUPO = :VINGRUPO AND "
                                   "V.VINCODIGO = :VINCODIGO")
        + infra::databaseFilter(dm, QStringLiteral("V")));
    consulta.paramByName(QStringLiteral("VINGRUPO")).value = grupo;
    consulta.paramByName(QStringLiteral("VINCODIGO")).value = codigo;
    consulta.open();
    const QString descricao
        = consulta.isEmpty() ? QString() : consulta.fieldValue(QStringLiteral("VINCODIGONOME")).toString();
    consulta.close();
    return descricao;
}

// Returns the message to show, or an empty text when the period is good. For exercise 2024,
// 01.02.2024 to 29.02.2024 passes and so does a single day, while 01.12.2023 to 31.01.2024 is
// refused because it starts in another year.
QString TCadastroCessaoOnerosa::validaPeriodo() const
{
    const QDate inicio = QDate::fromString(DtInicioPontos, QStringLiteral("dd.MM.yyyy"));
    const QDate fim = QDate::fromString(DtFimPontos, QStringLiteral("dd.MM.yyyy"));
    const int ano = exercicio();
    if (!inicio.isValid() || !fim.isValid() || inicio > fim || inicio.year() != ano || fim.year() != ano)
        return QStringLiteral("O período deve estar dentro do exercício %1.").arg(ano);
    return {};
}

// Runs one sum on whatever connection QrSoma has, so the caller sets that first. The SQL must name
// its result VALOR and contain :VINGRUPO and :VINCODIGO besides the parameters of the period; the
// two codes come from the current revenue row. A null result becomes 0.
Value TCadastroCessaoOnerosa::soma(const QString &sql, const core::PeriodFilter &periodo)
{
    QrSoma.close();
    QrSoma.setSql(sql);
    periodo.bind(QrSoma.params());
    QrSoma.paramByName(QStringLiteral("VINGRUPO")).value
        = CdsReceitas.fieldValue(QStringLiteral("VINGRUPO")).toString().trimmed();
    QrSoma.paramByName(QStringLiteral("VINCODIGO")).value
        = CdsReceitas.fieldValue(QStringLiteral("VINCODIGO")).toString().trimmed();
    QrSoma.open();
    const Value valor = QrSoma.fieldValue(QStringLiteral("VALOR"));
    QrSoma.close();
    return valor.isNull() ? Value(0) : Value(valor.toCurrency());
}

void TCadastroCessaoOnerosa::CarregarValorRecebido()
{
    const core::PeriodFilter periodo = infra::filtroPeriodo(DtInicioPontos, DtFimPontos);
    QString sql
        = QStringLiteral("SELECT COALESCE(SUM(R.VAREC), 0) AS VALOR FROM RECEIT R JOIN RECDIS D ON D.FICHA = "
                         "R.FICHA%1 WHERE D.EXTRA = 'N' AND D.VINGRUPO = :VINGRUPO AND D.VINCODIGO = :VINCODIGO "
                         "AND %2")
              .arg(infra::sameDatabase(dm, QStringLiteral("D"), QStringLiteral("R")),
                  periodo.between(QStringLiteral("R.DTREC")));
    if (m_entidade != u"0")
        sql += QStringLiteral(" AND D.EMPRESA = %1").arg(m_entidade.toInt());
    sql += infra::databaseFilter(dm, QStringLiteral("R"));
    // CarregarDespesaAno may have left the shared query on an earlier year's connection or on
    // none, so it is put back on the session's.
    QrSoma.setConnection(&dm.Conexao);
    // Summed before the row is opened for editing: a query that fails leaves the revenue row as it
    // was.
    const Value valor = soma(sql, periodo);
    editaReceita();
    CdsReceitas.fieldByName(QStringLiteral("VALOR_RECEBIDO_ANO_ATUAL")).setValue(valor);
    CdsReceitas.post();
}

// Puts the query on the database of the given year and tells whether that worked. On false the
// query is left without a connection, so it must not be opened until another call or the caller
// sets one.
bool TCadastroCessaoOnerosa::ConectaBaseAno(Intercept::FireDAC::TFDQuery &query, int ano)
{
    query.close();
    const int atras = exercicio() - ano;
    if (atras == 0) {
        query.setConnection(&dm.Conexao);
        return true;
    }
    // Detached before the earlier-year connection is opened again, so the query does not hang on
    // to the year it served before.
    query.setConnection(nullptr);
    // The range is tested first, so no database is looked for outside the model's columns: with
    // model and exercise 2025, year 2019 is 6 back, past the limit of 5, and a later year gives a
    // negative distance.
    if (atras < 0 || atras > anosAnteriores(m_anoModelo) || !dm.VerificaBaseAnterior(QString::number(ano)))
        return false;
    try {
        if (!dm.AbreConexaoAnoAnterior(QString::number(ano), QString::number(atras), true))
            return false;
    } catch (const platform::db::Error &error) {
        // A database that passed the check but does not open is skipped like a missing one; a server that does
        // not answer is no missing year.
        dm.ConexaoAnt.Close();
        if (error.serverStoppedAnswering())
            throw;
        return false;
    } catch (const std::exception &) {
        dm.ConexaoAnt.Close();
        return false;
    }
    query.setConnection(&dm.ConexaoAnt);
    return true;
}

// Fills the three values of one line for one year and returns false, with the line untouched, when
// that year's database is not available. The same application code, entity and category conditions
// serve all three sums.
bool TCadastroCessaoOnerosa::CarregarDespesaAno(platform::data::Dataset &linha, int GRUPO, int ano)
{
    const int atras = exercicio() - ano;
    if (!ConectaBaseAno(QrSoma, ano))
        return false;
    // Earlier years use the same days and months as the current period: 01.01.2024 to 29.02.2024
    // becomes 01.01.2023 to 28.02.2023 for 2023.
    const QString inicio = atras == 0 ? DtInicioPontos : dataNoAno(DtInicioPontos, ano);
    const QString fim = atras == 0 ? DtFimPontos : dataNoAno(DtFimPontos, ano);
    // The commitment's own application code when it has one, else its budget line's.
    QString condicao = QStringLiteral(
        " B.EXTRA = 'N' AND (CASE WHEN COALESCE(TRIM(A.VINGRUPO), '') <> '' AND COALESCE(TRIM(A.VINCODIGO), '') <> '' "
        "THEN A.VINGRUPO ELSE B.VINGRUPO END) = :VINGRUPO AND (CASE WHEN COALESCE(TRIM(A.VINGRUPO), '') <> '' AND "
        "COALESCE(TRIM(A.VINCODIGO), '') <> '' THEN A.VINCODIGO ELSE B.VINCODIGO END) = :VINCODIGO");
    // Group 30 tests the category of the budget line (B), group 31 that of the commitment (A). Any
    // other group, such as 32, takes all categories.
    if (GRUPO == 30)
        condicao += QStringLiteral(" AND B.CATEC STARTING WITH '4.4'");
    else if (GRUPO == 31)
        condicao += QStringLiteral(" AND (A.CATEC STARTING WITH '3.1.90.13.02' OR A.CATEC STARTING WITH "
                                   "'3.1.90.13.08' OR A.CATEC STARTING WITH '3.1.91.13.08' OR A.CATEC STARTING WITH "
                                   "'4.6.90.71.01' OR A.CATEC STARTING WITH '4.6.91.71.02')");
    if (m_entidade != u"0")
        condicao += QStringLiteral(" AND B.EMPRESA = %1").arg(m_entidade.toInt());
    const core::PeriodFilter periodo = infra::filtroPeriodo(inicio, fim);
    const QString despesa = QStringLiteral("JOIN DESDIS B ON B.FICHA = A.FICHA")
        + infra::sameDatabase(dm, QStringLiteral("B"), QStringLiteral("A"));
    const Value empenhado = soma(QStringLiteral("SELECT COALESCE(SUM(A.VADEM), 0) AS VALOR FROM DESPES A %1 WHERE%2 "
                                                "AND %3%4")
                                     .arg(despesa, condicao, periodo.between(QStringLiteral("A.DATAE")),
                                         infra::databaseFilter(dm, QStringLiteral("A"))),
        periodo);
    // The period applies to the date in VIEWLIQ, not to that of the commitment, so a commitment
    // dated before the period still counts here for what was settled within it.
    const Value liquidado
        = soma(QStringLiteral("SELECT COALESCE(SUM(V.VADEM), 0) AS VALOR FROM VIEWLIQ V JOIN DESPES A "
                              "ON %1 %2 WHERE%3 AND %4%5")
                   .arg(primeiraLinhaEmpenho(QStringLiteral("A"), QStringLiteral("V")), despesa, condicao,
                       periodo.between(QStringLiteral("V.DATAE")), infra::databaseFilter(dm, QStringLiteral("V"))),
            periodo);
    // Goes from the payment through DESSUB to the VIEWLIQ entry it pays, and from there to the
    // commitment that carries the application code. The period is tested on DTPAG, so the three
    // values of one line can cover different commitments.
    const Value pago = soma(
        core::fillSlots(u"SELECT COALESCE(SUM(VP.VAPAG), 0) AS VALOR FROM VIEWVAPAG VP "
                        "JOIN DESSUB P ON P.PKEMP = VP.PKEMP AND P.NUMSUB = VP.NUMSUB{db_P} "
                        "JOIN VIEWLIQ V ON V.PKEMP = P.PKEMP AND V.NUMSUB = P.NUMLIQ{db_V} "
                        "JOIN DESPES A ON {commitment} {allocation} WHERE{condition} AND "
                        "{period}{database}",
            { { u"db_P", infra::sameDatabase(dm, u"P"_s, u"VP"_s) },
                { u"db_V", infra::sameDatabase(dm, u"V"_s, u"P"_s) },
                { u"commitment", primeiraLinhaEmpenho(QStringLiteral("A"), QStringLiteral("V")) },
                { u"allocation", despesa }, { u"condition", condicao }, { u"period", periodo.between(u"VP.DTPAG"_s) },
                { u"database", infra::databaseFilter(dm, QStringLiteral("A")) } }),
        periodo);
    // The line is opened after all three sums are ready, so an exception in a query cannot leave
    // it half filled or in edit.
    linha.edit();
    linha.fieldByName(campoAno(QStringLiteral("EMP"), atras)).setValue(empenhado);
    linha.fieldByName(campoAno(QStringLiteral("LIQ"), atras)).setValue(liquidado);
    linha.fieldByName(campoAno(QStringLiteral("PAGO"), atras)).setValue(pago);
    linha.post();
    Q_UNUSED(GRUPO);
    return true;
}

// Fills every line for the current year and each earlier year of the model, and returns the years
// that were passed over, for the caller to report. Values already in the columns of such a year
// stay.
QStringList TCadastroCessaoOnerosa::CarregarDespesasAnos()
{
    CdsDespesas.checkBrowseMode();
    // The groups are collected before any line is changed, because the work below moves the cursor
    // and posts rows, which would upset a loop over the dataset itself.
    QList<int> grupos;
    for (CdsDespesas.first(); !CdsDespesas.eof(); CdsDespesas.next())
        grupos.append(CdsDespesas.fieldValue(QStringLiteral("GRUPO")).toInt());
    std::sort(grupos.begin(), grupos.end());
    QList<int> pulados;
    for (int grupo : std::as_const(grupos)) {
        CdsDespesas.locate(QStringLiteral("GRUPO"), { grupo });
        for (int atras = 0; atras <= anosAnteriores(m_anoModelo); ++atras) {
            const int ano = exercicio() - atras;
            // An unavailable year fails again for each group, so it is noted once: with 2021
            // missing and three groups, the result holds a single "2021".
            if (!CarregarDespesaAno(CdsDespesas, grupo, ano) && !pulados.contains(ano))
                pulados.append(ano);
        }
    }
    // The last year tried may have left the query on the earlier-year connection or on none; later
    // sums expect the session's.
    QrSoma.setConnection(&dm.Conexao);
    QStringList anos;
    for (int ano : std::as_const(pulados))
        anos.append(QString::number(ano));
    return anos;
}

} // namespace reports::d285
