/*
 * Relates the expense natures in use (TABCATEC) to the codes of the court list read from an XML
 * file. CarregaXML should run before abreRelacionamentos, because EXISTE_KAVO is worked out for
 * the fetched rows only while the list is loaded. Every post of CdsCatec, from the grid or from
 * ImportaRelac, passes through the same two events: the first warns about an unknown code, the
 * second sends the row to the database at once. A commit left unconfirmed is kept in
 * m_gravacaoIncerta until concluiGravacaoIncerta, called after the post, rereads the rows and
 * tells the user.
 */
#include "udmtipocatec.h"

#include "core/config/configuracao.h"
#include "core/data/basedados.h"
#include "core/data/cadcli.h"
#include "core/data/gravacaoincerta.h"
#include "core/data/rotinas.h"
#include "core/helpers/general.h"
#include "core/helpers/messages.h"
#include "platform/os/pathlookup.h"
#include "relationships/padraocodigo.h"
#include "relationships/tabelaskavo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace relationships {

using platform::data::Dataset;
using platform::data::FieldDef;
using platform::data::FieldKind;
using platform::data::FieldType;
using platform::data::ProviderFlag;
using platform::data::ProviderFlags;
using platform::data::Value;
using platform::ui::MessageType;

namespace {

// The court list holds its codes without dots: "3.1.90.11.00" is looked up as "31901100".
QString semPontos(const QString &codigo)
{
    return QString(codigo).remove(u'.');
}

// Describes a column of TABCATEC. Whether it can be edited follows from its flags: without
// InUpdate it is read-only, so COD_KAVO, the one field given that flag, is the only one the user
// can change.
FieldDef campo(const char *nome, FieldType tipo, int tamanho, ProviderFlags flags = {})
{
    FieldDef definicao { QString::fromLatin1(nome), tipo, tamanho };
    definicao.originTable = QStringLiteral("TABCATEC");
    definicao.originColumn = definicao.name;
    definicao.providerFlags = flags;
    definicao.readOnly = !(flags & ProviderFlag::InUpdate);
    return definicao;
}

} // namespace

TDmTipoCatec::TDmTipoCatec(core::Tdm &central)
    : m_dm(central)
{
    SqlCatec.setConnection(&m_dm.Conexao);
    DspCatec.setUpdateMode(platform::data::UpdateMode::WhereKeyOnly);
    DspCatec.setUpdateTableName(QStringLiteral("TABCATEC"));
    CdsCatec.setProvider(&DspCatec);
    for (const auto &[nome, tamanho] : { std::pair { "CATEGORIA", 1 }, { "GRUPO", 1 }, { "MODALIDADE", 2 },
             { "ELEMENTO", 2 }, { "DESDOBRO", 2 }, { "NOME", 60 }, { "CATEC", 12 } })
        CdsCatec.addField(campo(nome, FieldType::String, tamanho));
    CdsCatec.addField(campo("COD_KAVO", FieldType::String, 8, ProviderFlag::InUpdate));
    // The row is located by this key alone, in keeping with WhereKeyOnly; DB and CATEC take no
    // part in the update.
    CdsCatec.addField(
        campo("PK_TABCATEC", FieldType::LargeInt, 0, ProviderFlags(ProviderFlag::InKey) | ProviderFlag::InWhere));
    CdsCatec.addField(campo("DB", FieldType::Integer, 0));
    // Not built with campo, since it has no column in the table: CdsCatecCalcFields fills it and
    // PesquisaDados filters by it.
    FieldDef existe { QStringLiteral("EXISTE_KAVO"), FieldType::String, 1 };
    existe.kind = FieldKind::InternalCalc;
    CdsCatec.addField(existe);

    CdsCatec.events().onCalcFields = [this](Dataset &) { CdsCatecCalcFields(); };
    CdsCatec.events().beforePost = [this](Dataset &) { CdsCatecBeforePost(); };
    CdsCatec.events().afterPost = [this](Dataset &) { CdsCatecAfterPost(); };
    // A row the database refuses is reported here and passed over, so the refusal does not come
    // out of the post as an exception.
    CdsCatec.setReconcileHandler([](platform::data::ClientDataSet &, const platform::data::ApplyError &erro) {
        core::TrataErroBanco(erro.message);
        return platform::data::ReconcileAction::Skip;
    });
}

void TDmTipoCatec::CarregaXML()
{
    const QString caminho = tabelaskavo::caminho(tabelaskavo::DespesaNivelada);
    if (!QFileInfo::exists(caminho)) {
        const QString quebra = core::RetornaQuebraLinha();
        core::ExibeMensagem(QStringLiteral("Arquivo XML não encontrado, faça o Download do Módulo:") + quebra + quebra
                + QStringLiteral("Arquivos Auxiliares (Tabdef)") + quebra + quebra
                + QStringLiteral("Instale a Atualização "),
            MessageType::Warning);
        return;
    }
    // The same file is loaded twice so that a look-up moves the cursor of CdsXMLFind and leaves
    // the row the user sees in CDSXML where it is. The index on CODIGO orders the display and
    // serves the look-ups.
    for (platform::data::ClientDataSet *lista : { &CDSXML, &CdsXMLFind }) {
        lista->close();
        lista->loadFromFile(caminho);
        lista->setIndexFieldNames(QStringLiteral("CODIGO"));
    }
}

bool TDmTipoCatec::existeNaLista(const QString &codigo)
{
    return CdsXMLFind.active() && CdsXMLFind.locate(QStringLiteral("CODIGO"), { Value(semPontos(codigo)) });
}

// Nature and allocation are compared by their first nine characters, so the last part does not
// count: an allocation on "3.1.90.11.01" also brings in the nature "3.1.90.11.99".
void TDmTipoCatec::abreRelacionamentos()
{
    CdsCatec.close();
    // Kept to the session's database number: the natures, the allocations and the imported relationships.
    SqlCatec.setSql(QStringLiteral("SELECT T.* FROM TABCATEC T WHERE EXISTS (SELECT 1 FROM DESDIS D"
                                   " WHERE D.DB = T.DB AND SUBSTRING(D.CATEC FROM 1 FOR 9) ="
                                   " SUBSTRING(T.CATEC FROM 1 FOR 9))")
        + m_dm.CadCli->FiltraDB(QStringLiteral("T"), QStringLiteral("AND")) + QStringLiteral(" ORDER BY T.CATEC"));
    CdsCatec.open();
}

void TDmTipoCatec::CdsCatecCalcFields()
{
    // Without the list EXISTE_KAVO stays empty instead of becoming "N", so no nature is marked as
    // missing just because the file was not there.
    if (!listaCarregada())
        return;
    const QString catec = CdsCatec.fieldByName(QStringLiteral("CATEC")).asString();
    // It is the nature's own CATEC that is looked up here, not the COD_KAVO related to it. A found
    // code leaves the field null; only "N" carries meaning.
    CdsCatec.fieldByName(QStringLiteral("EXISTE_KAVO"))
        .setValue(existeNaLista(catec) ? Value() : Value(QStringLiteral("N")));
}

// Only warns: the post goes on and the code is stored as typed. An empty code passes without a
// word, which allows a relationship to be removed.
void TDmTipoCatec::CdsCatecBeforePost()
{
    const QString codigo = CdsCatec.fieldByName(QStringLiteral("COD_KAVO")).asString().trimmed();
    if (listaCarregada() && !codigo.isEmpty() && !existeNaLista(codigo))
        core::ExibeMensagem(
            QStringLiteral("Este número de Despesa não existe no Plano de Despesa do KAVO."), MessageType::Warning);
}

void TDmTipoCatec::CdsCatecAfterPost()
{
    try {
        // With -1 there is no limit of errors that would stop the sending; refused rows go to the
        // reconcile handler.
        CdsCatec.applyUpdates(-1);
    } catch (const platform::db::UnconfirmedCommit &perdida) {
        // Taken as sent: sent again, its old values would refuse it as another user's change. The rows are read
        // again and the user told by concluiGravacaoIncerta, once the post has returned.
        CdsCatec.mergeChangeLog();
        m_gravacaoIncerta.emplace(perdida);
    }
}

void TDmTipoCatec::concluiGravacaoIncerta()
{
    if (!m_gravacaoIncerta)
        return;
    const platform::db::UnconfirmedCommit perdida = *m_gravacaoIncerta;
    // Emptied before the rows are read again and the message is shown, so that a call made
    // meanwhile finds nothing due and the user is told once.
    m_gravacaoIncerta.reset();
    core::avisaGravacaoIncerta(perdida, core::releOndeResponde(m_dm.Conexao, [this] { releRelacionamentos(); }));
}

void TDmTipoCatec::releRelacionamentos()
{
    if (!CdsCatec.active())
        return;
    // Reopening loses the cursor, so the key is noted first. It is null for an empty dataset, and
    // then no row is sought.
    const Value linha = CdsCatec.isEmpty() ? Value() : CdsCatec.fieldValue(QStringLiteral("PK_TABCATEC"));
    // The search stays: the filter belongs to the dataset, not to its rows.
    abreRelacionamentos();
    if (!linha.isNull())
        CdsCatec.locate(QStringLiteral("PK_TABCATEC"), { linha });
}

void TDmTipoCatec::PesquisaDados()
{
    // An untouched edit still holds the dots of its mask, so that text counts as no filter.
    const QString categoria = EdCategoria.trimmed() == mascaraVazia() ? QString() : core::SubstituiEspacos(EdCategoria);
    const QString descricao = EdDescricao.trimmed().toUpper();
    const bool invalidas = CkInvalidas;
    CdsCatec.setFiltered(false);
    if (categoria.isEmpty() && descricao.isEmpty() && !invalidas) {
        CdsCatec.setFilterPredicate({});
        return;
    }
    // A predicate over the fetched rows: the user's text never becomes filter syntax.
    CdsCatec.setFilterPredicate([categoria, descricao, invalidas](Dataset &linha) {
        if (!categoria.isEmpty() && !comecaComPadrao(linha.fieldByName(QStringLiteral("CATEC")).asString(), categoria))
            return false;
        if (!descricao.isEmpty() && !linha.fieldByName(QStringLiteral("NOME")).asString().toUpper().contains(descricao))
            return false;
        return !invalidas || linha.fieldByName(QStringLiteral("EXISTE_KAVO")).asString() == u"N";
    });
    CdsCatec.setFiltered(true);
}

void TDmTipoCatec::PesquidaDadosXML()
{
    if (!CDSXML.active())
        return;
    // Dots go first, then the blanks of the unfilled positions: "3.1.  .  ." becomes "31" and
    // keeps the codes that start with it. Unlike in PesquisaDados, the description is matched with
    // its case.
    const QString categoria
        = EdCategoriaXML.trimmed() == mascaraVazia() ? QString() : semPontos(EdCategoriaXML).trimmed();
    const QString descricao = EdDescricaoXML.trimmed();
    CDSXML.setFiltered(false);
    if (categoria.isEmpty() && descricao.isEmpty()) {
        CDSXML.setFilterPredicate({});
        return;
    }
    CDSXML.setFilterPredicate([categoria, descricao](Dataset &linha) {
        if (!categoria.isEmpty() && !linha.fieldByName(QStringLiteral("CODIGO")).asString().startsWith(categoria))
            return false;
        return descricao.isEmpty() || linha.fieldByName(QStringLiteral("DESCRICAO")).asString().contains(descricao);
    });
    CDSXML.setFiltered(true);
}

// Goes through the rows CdsCatec currently shows, so an active search narrows the export. Natures
// without a COD_KAVO are left out, and an import of the file therefore does not touch them.
void TDmTipoCatec::ExportaRelac(const QString &ACaminho)
{
    if (ACaminho.isEmpty() || !QFileInfo(ACaminho).absoluteDir().exists())
        return;
    platform::data::ClientDataSet arquivo;
    arquivo.fieldDefs() = { FieldDef { QStringLiteral("DB"), FieldType::Integer },
        FieldDef { QStringLiteral("CATEC"), FieldType::String, 20 },
        FieldDef { QStringLiteral("NOME"), FieldType::String, 100 },
        FieldDef { QStringLiteral("COD_KAVO"), FieldType::String, 20 } };
    arquivo.createDataset();
    for (CdsCatec.first(); !CdsCatec.eof(); CdsCatec.next()) {
        const QString codigo = CdsCatec.fieldByName(QStringLiteral("COD_KAVO")).asString();
        if (codigo.trimmed().isEmpty())
            continue;
        arquivo.appendRecord({ CdsCatec.fieldValue(QStringLiteral("DB")), CdsCatec.fieldValue(QStringLiteral("CATEC")),
            CdsCatec.fieldValue(QStringLiteral("NOME")), Value(codigo) });
    }
    // The rows are saved as plain data, without a log of pending inserts.
    arquivo.mergeChangeLog();
    // Written in one operation, so a failed write leaves the earlier file as it was and shows no success.
    arquivo.saveToFile(ACaminho);
    core::ExibeMensagem(
        QStringLiteral("Arquivo: ") + ACaminho + QStringLiteral("Salvo com Sucesso!"), MessageType::Warning);
    CdsCatec.first();
}

void TDmTipoCatec::ImportaRelac(const QString &ACaminho)
{
    if (!QFileInfo::exists(ACaminho))
        return;
    platform::data::ClientDataSet arquivo;
    arquivo.loadFromFile(ACaminho);
    if (CdsCatec.isEmpty() || arquivo.isEmpty())
        return;
    for (arquivo.first(); !arquivo.eof(); arquivo.next()) {
        // Rows match on database number and nature together, so a file from another database
        // number changes nothing here. A nature not found in CdsCatec is skipped.
        if (!CdsCatec.locate(QStringLiteral("DB;CATEC"),
                { arquivo.fieldValue(QStringLiteral("DB")), arquivo.fieldValue(QStringLiteral("CATEC")) }))
            continue;
        CdsCatec.edit();
        CdsCatec.fieldByName(QStringLiteral("COD_KAVO")).setValue(arquivo.fieldValue(QStringLiteral("COD_KAVO")));
        // Each post writes its row at once through CdsCatecAfterPost; if the import ends early,
        // the rows already confirmed stay stored.
        CdsCatec.post();
        // The server stopped answering: the import ends there, told as possibly stored, with no success.
        if (gravacaoIncertaPendente()) {
            concluiGravacaoIncerta();
            return;
        }
    }
    core::ExibeMensagem(QStringLiteral("Operação Concluída com Sucesso!"), MessageType::Warning);
    CdsCatec.first();
}

} // namespace relationships
