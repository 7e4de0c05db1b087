/*
 * Keeps the report signatures in one local file, one record per entity, and supplies them to the
 * layouts with the accountant's number and the responsible persons. Printing goes through
 * VerificaAssinatura, which leaves CdsAssinatura filtered on one entity, and
 * PreencheCdsAlteraLayout, which fills the other two datasets. Editing goes through
 * AbreParaDefinicao, LeDefinicao and GravaDefinicao. Saving and removing both end in reescreve,
 * which reads the file again instead of relying on CdsAssinatura. Records are matched by the key
 * that chaveEntidade produces.
 */
#include "udmdefineassina.h"
#include "platform/data/invalidinteger.h"

#include "core/app/applicationcontext.h"
#include "core/config/configuracao.h"
#include "core/data/basedados.h"
#include "core/helpers/general.h"
#include "core/helpers/messages.h"
#include "platform/os/errormessage.h"
#include "platform/os/pathlookup.h"
#include "reports/infra/databasenumber.h"

#include <QFileInfo>

#include <memory>

namespace reports::infra {

using platform::data::ClientDataSet;
using platform::data::Dataset;
using platform::data::FieldDef;
using platform::data::FieldDefs;
using platform::data::FieldType;
using platform::data::Value;

namespace {

FieldDef campo(const QString &nome, FieldType tipo, int tamanho = 0)
{
    FieldDef definicao;
    definicao.name = nome;
    definicao.type = tipo;
    definicao.size = tamanho;
    return definicao;
}

// Roles of the responsible persons: column prefix and the text TIPO_RESP contains, in column order.
const QList<QPair<QString, QString>> papeis {
    { QStringLiteral("CONTADOR"), QStringLiteral("CONTADOR") },
    { QStringLiteral("TESOUREIRO"), QStringLiteral("TESOUREIRO") },
    { QStringLiteral("PREFEITO"), QStringLiteral("PREFEITO") },
    { QStringLiteral("RESPBENS"), QStringLiteral("RESPONSÁVEL PELOS BENS") },
    { QStringLiteral("RESPALMOXARIFE"), QStringLiteral("RESP. PELOS BENS ALMOXARIFADO") },
    { QStringLiteral("AUTORIDADE"), QStringLiteral("AUTORIDADE MAIOR") },
};

} // namespace

const QString TdmAssinatura_KAVOQZ::NomeArquivo = QStringLiteral("ASSINATURA_RELATORIO_KAVOQZ.XML");

QString TdmAssinatura_KAVOQZ::Arquivo()
{
    // An installation may hold the file under its name in any case.
    return platform::os::resolveExistingPath(core::RetornaCaminho(QStringLiteral("D")) + NomeArquivo);
}

FieldDefs TdmAssinatura_KAVOQZ::camposAntigos()
{
    FieldDefs campos { campo(QStringLiteral("COD_EMPRESA"), FieldType::String, 6) };
    for (const QString &lado : { QStringLiteral("ESQUERDA"), QStringLiteral("CENTRO"), QStringLiteral("DIREITA") }) {
        campos.append(campo(QStringLiteral("FAZ_") + lado, FieldType::Boolean));
        campos.append(campo(QStringLiteral("NOME_") + lado, FieldType::String, 200));
        campos.append(campo(QStringLiteral("CARGO_") + lado, FieldType::String, 200));
        campos.append(campo(QStringLiteral("CPF_") + lado, FieldType::String, 20));
    }
    // The TIPO_ fields follow all the sides instead of sitting in the loop above, so the order is
    // the key, 3 * 4 fields and these 3, 16 in all.
    for (const QString &lado : { QStringLiteral("ESQUERDA"), QStringLiteral("CENTRO"), QStringLiteral("DIREITA") })
        campos.append(campo(QStringLiteral("TIPO_") + lado, FieldType::Integer));
    return campos;
}

FieldDefs TdmAssinatura_KAVOQZ::camposAtuais()
{
    // Building on the earlier layout puts the registration numbers last (16 + 3 = 19 fields).
    // AbreArquivo tells the two layouts apart by the last of them.
    FieldDefs campos = camposAntigos();
    for (const QString &lado : { QStringLiteral("ESQUERDA"), QStringLiteral("CENTRO"), QStringLiteral("DIREITA") })
        campos.append(campo(QStringLiteral("MATRICULA_") + lado, FieldType::String, 20));
    return campos;
}

QString TdmAssinatura_KAVOQZ::chaveEntidade(const QString &CodEMP)
{
    // Going through a number makes different spellings of one entity equal: "0012" and "12" both
    // give "12". Digits beyond the int range give "0", because toInt returns 0 on overflow.
    return QString::number(core::CompletaZeros(core::ExtraiDigitos(CodEMP), 4).toInt());
}

TdmAssinatura_KAVOQZ::TdmAssinatura_KAVOQZ(core::Tdm &dm)
    : dm(dm)
{
    CdsAssinaturaOld.fieldDefs() = camposAntigos();
    CdsAssinaturaNew.fieldDefs() = camposAtuais();
    CdsAlteraLayout.fieldDefs() = { campo(QStringLiteral("CRC_CONT"), FieldType::String, 20),
        campo(QStringLiteral("DATAFIM"), FieldType::String, 10) };

    // One row when the entity has a responsible person; each role's columns from its row of the highest CODIGO.
    QStringList colunas { QStringLiteral("E.EMPRESA") };
    // An arg call with several values does not rescan what it inserted, so a literal %1 survives
    // here as the place of the database filter. For CONTADOR and CARGO this gives LIKE
    // '%CONTADOR%'%1 and the column name CONTADORCARGO. Six roles with three columns each, plus
    // E.EMPRESA, make 19 columns.
    for (const auto &[prefixo, texto] : papeis) {
        for (const QString &coluna : { QStringLiteral("CARGO"), QStringLiteral("NOME"), QStringLiteral("MATRICULA") })
            colunas.append(QStringLiteral("(SELECT FIRST 1 R.%1 FROM RESPONSAVEIS R WHERE R.EMPRESA = E.EMPRESA "
                                          "AND R.TIPO_RESP LIKE '%%2%'%4 ORDER BY R.CODIGO DESC) AS %3%1")
                               .arg(coluna, texto, prefixo, QStringLiteral("%1")));
    }
    // The %1 marks inside the joined columns stay for the same reason, and %2 is put back as
    // itself. The inner select gives one row or none, so an entity without responsible persons
    // yields no row of nulls.
    const QString base = QStringLiteral("SELECT %1 FROM (SELECT FIRST 1 EMPRESA FROM RESPONSAVEIS "
                                        "WHERE EMPRESA = :EMPRESA%2) E")
                             .arg(colunas.join(QStringLiteral(", ")), QStringLiteral("%2"));
    SqlResponsavel.setConnection(&dm.Conexao);
    CdsResponsavel.setProvider(&DspResponsavel);
    CdsResponsavel.params().add(QStringLiteral("EMPRESA"), FieldType::Integer);
    // The SQL is rebuilt before each opening, so the database filter in force at that moment
    // applies. The subqueries need it with the alias R, the inner select without one. The template
    // is captured by value because the handler outlives the constructor.
    CdsResponsavel.events().beforeOpen = [this, base](Dataset &) {
        QString sql = base;
        sql.replace(QStringLiteral("%1"), infra::databaseFilter(this->dm, QStringLiteral("R")));
        sql.replace(QStringLiteral("%2"), infra::databaseFilter(this->dm, QString()));
        SqlResponsavel.setSql(sql);
    };
}

void TdmAssinatura_KAVOQZ::AbreArquivo()
{
    const QString arquivo = Arquivo();
    CdsAssinatura.close();
    // VerificaAssinatura leaves its filter on; without this line the definition screen would see a
    // single entity.
    CdsAssinatura.setFiltered(false);
    if (QFileInfo::exists(arquivo)) {
        CdsAssinatura.loadFromFile(arquivo);
        // A file of the earlier layout is converted on the definition screen, never read as the current one.
        if (!CdsAssinatura.findField(QStringLiteral("MATRICULA_DIREITA"))) {
            // Closed before the throw, so that active() does not report a file of the earlier
            // layout as loaded. AbreParaDefinicao recognises this error by the word
            // MATRICULA_ESQUERDA in its text, so a new wording must keep that word or the
            // conversion will not start.
            CdsAssinatura.close();
            throw platform::data::DatasetError(
                QStringLiteral("O arquivo de assinaturas \"%1\" é de um layout anterior, sem o campo "
                               "MATRICULA_ESQUERDA. Abra a tela \"Assinaturas\", que o converte, e tente de novo.")
                    .arg(arquivo));
        }
        return;
    }
    CdsAssinatura.fieldDefs() = camposAtuais();
    CdsAssinatura.createDataset();
    CdsAssinatura.saveToFile(arquivo);
}

// The result is false only when the user answers Yes, that is, when the definition should come
// before the report. The filter stays on after the return, so the layouts see just this entity's
// record, or none when it has no definition.
bool TdmAssinatura_KAVOQZ::VerificaAssinatura(const QString &CodEMP, int TipoAssinatura)
{
    AbreArquivo();
    const QString chave = chaveEntidade(CodEMP);
    CdsAssinatura.setFilterText(QStringLiteral(" COD_EMPRESA = '%1'").arg(chave));
    CdsAssinatura.setFiltered(true);
    CdsAssinatura.first();
    if (!CdsAssinatura.isEmpty() || TipoAssinatura == 0)
        return true;
    const QString quebra = core::RetornaQuebraLinha();
    const QString texto = QStringLiteral("Relatório sem Assinatura definida para a Entidade: \"%1\" ").arg(chave)
        + quebra + QStringLiteral("Deseja definir as assinaturas agora?") + quebra + quebra
        + QStringLiteral("Obs.: Caso escolha \"NÃO\" o relatório será apresentado sem as assinaturas.");
    const auto resposta = platform::ui::Dialogs::current().show(platform::ui::MessageType::Confirmation,
        QStringLiteral("Definir Assinaturas?"), texto, platform::ui::Button::Yes | platform::ui::Button::No,
        platform::ui::Button::No);
    return resposta != platform::ui::Button::Yes;
}

void TdmAssinatura_KAVOQZ::GravaEntidade(Dataset &definicao)
{
    reescreve(chaveEntidade(definicao.fieldValue(QStringLiteral("COD_EMPRESA")).toString()), &definicao);
}

void TdmAssinatura_KAVOQZ::ExcluiEntidade(const QString &chave)
{
    reescreve(chaveEntidade(chave), nullptr);
}

// Works on its own copy of the file, so CdsAssinatura keeps its old content until AbreArquivo runs
// again. GravaDefinicao does that itself; after GravaEntidade or ExcluiEntidade it is left to the
// caller. A null definicao means removal only.
void TdmAssinatura_KAVOQZ::reescreve(const QString &chave, Dataset *definicao)
{
    const QString arquivo = Arquivo();
    ClientDataSet atual;
    if (QFileInfo::exists(arquivo)) {
        atual.loadFromFile(arquivo);
    } else {
        atual.fieldDefs() = camposAtuais();
        atual.createDataset();
    }
    // Removing brings the following record under the cursor, so next() is called only when nothing
    // was removed; otherwise a record would be skipped. Stored codes are normalised before
    // comparing, so for key "12" a record "0012" goes as well, and so do duplicates.
    for (atual.first(); !atual.eof();) {
        if (chaveEntidade(atual.fieldValue(QStringLiteral("COD_EMPRESA")).toString()) == chave)
            atual.remove();
        else
            atual.next();
    }
    if (definicao) {
        atual.append();
        // Fields that the source lacks stay empty. COD_EMPRESA is copied too and then overwritten
        // with the normalised key, the form that the filter of VerificaAssinatura compares with.
        for (const FieldDef &definicaoCampo : camposAtuais()) {
            if (platform::data::Field *origem = definicao->findField(definicaoCampo.name))
                atual.fieldByName(definicaoCampo.name).setValue(origem->value());
        }
        atual.fieldByName(QStringLiteral("COD_EMPRESA")).setValue(chave);
        atual.post();
    }
    // The change log is folded in first, so the file holds the resulting records and not the
    // removals and additions that led to them.
    atual.mergeChangeLog();
    atual.saveToFile(arquivo);
}

// Position i here belongs to element i of DefinicaoAssinatura, so the order of the two must stay
// the same.
const std::array<QString, 3> TdmAssinatura_KAVOQZ::Lados { QStringLiteral("ESQUERDA"), QStringLiteral("CENTRO"),
    QStringLiteral("DIREITA") };

void TdmAssinatura_KAVOQZ::AbreParaDefinicao()
{
    try {
        AbreArquivo();
        return;
    } catch (const platform::data::DatasetError &erro) {
        // Only the error about the earlier layout leads to the conversion. Another dataset error
        // goes on to the caller, and the file is not overwritten.
        if (!platform::os::errorMessage(erro).toUpper().contains(QStringLiteral("MATRICULA_ESQUERDA")))
            throw;
    }
    // A file written before the registration numbers existed: its records copied into the current layout.
    const QString arquivo = Arquivo();
    CdsAssinaturaOld.close();
    CdsAssinaturaOld.loadFromFile(arquivo);
    CdsAssinaturaNew.close();
    CdsAssinaturaNew.fieldDefs() = camposAtuais();
    CdsAssinaturaNew.createDataset();
    CdsAssinaturaOld.first();
    // The file is written only after all the records are copied, so a failure up to that point
    // leaves the old one as it was.
    core::CopiaRegistros(CdsAssinaturaOld, CdsAssinaturaNew);
    CdsAssinaturaNew.mergeChangeLog();
    CdsAssinaturaNew.saveToFile(arquivo);
    CdsAssinaturaOld.close();
    CdsAssinaturaNew.close();
    AbreArquivo();
}

// Walks the records through whatever filter is on and moves the cursor of CdsAssinatura. The key
// is compared as text, so "0012" does not find a record stored as "12"; pass the result of
// chaveEntidade.
std::optional<DefinicaoAssinatura> TdmAssinatura_KAVOQZ::LeDefinicao(const QString &chave)
{
    if (!CdsAssinatura.active())
        AbreParaDefinicao();
    for (CdsAssinatura.first(); !CdsAssinatura.eof(); CdsAssinatura.next()) {
        if (CdsAssinatura.fieldValue(QStringLiteral("COD_EMPRESA")).toString() != chave)
            continue;
        DefinicaoAssinatura definicao;
        for (int i = 0; i < 3; ++i) {
            const auto valor = [this, i](const char *campo) {
                return CdsAssinatura.fieldValue(QString::fromLatin1(campo) + Lados[i]);
            };
            PosicaoAssinatura &p = definicao[i];
            p.FAZ = valor("FAZ_").toBool();
            p.NOME = valor("NOME_").toString();
            p.CARGO = valor("CARGO_").toString();
            p.CPF = valor("CPF_").toString();
            p.MATRICULA = valor("MATRICULA_").toString();
            p.TIPO = valor("TIPO_").toInt();
        }
        return definicao;
    }
    return std::nullopt;
}

// GravaEntidade takes a dataset positioned on a record, so the definition is first put into a
// temporary dataset with one posted row.
void TdmAssinatura_KAVOQZ::GravaDefinicao(const QString &chave, const DefinicaoAssinatura &definicao)
{
    ClientDataSet registro;
    registro.fieldDefs() = camposAtuais();
    registro.createDataset();
    registro.append();
    registro.fieldByName(QStringLiteral("COD_EMPRESA")).setValue(chave);
    for (int i = 0; i < 3; ++i) {
        const PosicaoAssinatura &p = definicao[i];
        registro.fieldByName(QStringLiteral("FAZ_") + Lados[i]).setValue(p.FAZ);
        registro.fieldByName(QStringLiteral("NOME_") + Lados[i]).setValue(p.NOME);
        registro.fieldByName(QStringLiteral("CARGO_") + Lados[i]).setValue(p.CARGO);
        registro.fieldByName(QStringLiteral("CPF_") + Lados[i]).setValue(p.CPF);
        registro.fieldByName(QStringLiteral("MATRICULA_") + Lados[i]).setValue(p.MATRICULA);
        registro.fieldByName(QStringLiteral("TIPO_") + Lados[i]).setValue(p.TIPO);
    }
    registro.post();
    GravaEntidade(registro);
    AbreArquivo();
}

// Leaves the dataset open without rows. PreencheCdsAlteraLayout appends and does not clear, so two
// calls without this one between them give two rows.
void TdmAssinatura_KAVOQZ::CriaCdsAlteraLayout()
{
    CdsAlteraLayout.close();
    CdsAlteraLayout.createDataset();
    CdsAlteraLayout.emptyDataset();
}

void TdmAssinatura_KAVOQZ::PreencheCdsAlteraLayout(const QString &Empresa, const QString &DataFim)
{
    bool ok = false;
    // Blanks around the code are accepted. An empty or non-numeric code raises an error before any
    // dataset is touched.
    const int codigo = Empresa.trimmed().toInt(&ok);
    if (!ok)
        platform::data::throwInvalidInteger(Empresa);
    const QString filtro = infra::databaseFilter(dm);
    auto &consulta = dm.CdsAuxiliar4;
    consulta.close();
    if (codigo <= 0) {
        consulta.setSql(
            QStringLiteral("SELECT FIRST 1 * FROM TABEMPRESA WHERE TIPO = 1%1 ORDER BY EMPRESA").arg(filtro));
    } else {
        consulta.setSql(QStringLiteral("SELECT * FROM TABEMPRESA WHERE EMPRESA = :EMPRESA%1").arg(filtro));
        consulta.paramByName(QStringLiteral("EMPRESA")).value = codigo;
    }
    consulta.open();
    // CdsAuxiliar4 belongs to the central module and is reused with other SQL, so the values are
    // copied out before it is closed. Without a matching row they become 0 and an empty text.
    const int empresa = consulta.isEmpty() ? 0 : consulta.fieldValue(QStringLiteral("EMPRESA")).toInt();
    const QString crc = consulta.isEmpty() ? QString() : consulta.fieldValue(QStringLiteral("CRC_CONT")).toString();
    consulta.close();

    if (!CdsAlteraLayout.active())
        CriaCdsAlteraLayout();
    CdsAlteraLayout.append();
    CdsAlteraLayout.fieldByName(QStringLiteral("CRC_CONT")).setValue(crc);
    // Works on a copy because replace changes the string in place: "31.12.2024" becomes
    // "31/12/2024".
    CdsAlteraLayout.fieldByName(QStringLiteral("DATAFIM")).setValue(QString(DataFim).replace(u'.', u'/'));
    CdsAlteraLayout.post();

    // When no company was found, the row above has still been added with an empty number, and
    // CdsResponsavel keeps what it held before.
    if (empresa > 0) {
        CdsResponsavel.close();
        CdsResponsavel.params().setValue(QStringLiteral("EMPRESA"), empresa);
        CdsResponsavel.open();
    }
}

void TdmAssinatura_KAVOQZ::publica(platform::report::Pipelines &pipelines)
{
    pipelines.add(QStringLiteral("Assinatura_KAVOQZ"), CdsAssinatura);
    pipelines.add(QStringLiteral("AlteraLayout"), CdsAlteraLayout);
    pipelines.add(QStringLiteral("Responsaveis"), CdsResponsavel);
}

// The instance is tied to the central module and its connection, so it is rebuilt when core::dm()
// returns another module. A reference kept from before then points to a destroyed object; call
// this function again instead of storing its result.
TdmAssinatura_KAVOQZ &dmAssinatura_KAVOQZ()
{
    static std::unique_ptr<TdmAssinatura_KAVOQZ> instancia;
    core::Tdm *dm = core::dm();
    if (!dm)
        throw std::logic_error("dmAssinatura_KAVOQZ needs the central data module");
    if (!instancia || &instancia->dm != dm)
        instancia = std::make_unique<TdmAssinatura_KAVOQZ>(*dm);
    return *instancia;
}

} // namespace reports::infra
