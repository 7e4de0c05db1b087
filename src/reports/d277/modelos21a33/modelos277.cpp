/*
 * Turns the launcher's parameters into years, dates and entity names, stops a print for lack of a
 * module right, and builds layout pieces that several reports can share. The date helpers feed one
 * another: the two bounds are worked out first and then joined into one period filter. The
 * signature columns are plain descriptions that the block builder places inside the fixed block,
 * where the parity text is later written by component name.
 */
#include "modelos277.h"

#include "core/data/basedados.h"
#include "core/data/cadcli.h"
#include "core/helpers/general.h"
#include "core/permissions/dmpermissao.h"
#include "platform/data/dataset.h"
#include "platform/os/abort.h"
#include "platform/ui/dialogs.h"

namespace reports::d277 {

using platform::report::Component;
using platform::report::ComponentType;
using platform::report::Layout;

// A null CadCli gives an empty text.
QString anoAtual(core::Tdm &dm)
{
    return dm.CadCli ? dm.CadCli->Exercicio() : QString();
}

// "31/12/2024" gives "12"; a text that ends before the month gives an empty result, which the
// caller has to handle.
QString mesRef(const infra::ParametrosModelo &p)
{
    return p.DtFim.mid(3, 2);
}

// The dotted text wins when the launcher has filled it in; otherwise the entry date is converted.
QString dataJan(const infra::ParametrosModelo &p)
{
    return p.DtInicioPontos.isEmpty() ? infra::dataSQL(p.DtInicio) : p.DtInicioPontos;
}

QString dataDez(const infra::ParametrosModelo &p)
{
    return p.DtFimPontos.isEmpty() ? infra::dataSQL(p.DtFim) : p.DtFimPontos;
}

core::PeriodFilter periodoDoAno(const infra::ParametrosModelo &p)
{
    return infra::filtroPeriodo(dataJan(p), dataDez(p));
}

// For "CIDADE" the code is ignored: the city comes from CdsCli, which is opened on demand and left
// open. A missing CID field or an empty dataset gives an empty text.
QString entidade(core::Tdm &dm, const QString &campo, int codigo)
{
    if (campo != u"CIDADE")
        return dm.Retorna_Entidade(campo, codigo);
    if (!dm.CdsCli.active())
        dm.CdsCli.open();
    const platform::data::Field *cid = dm.CdsCli.findField(QStringLiteral("CID"));
    return cid && !dm.CdsCli.isEmpty() ? cid->asString() : QString();
}

// A code of 0 stands for the consolidated print. The row's "7" then becomes "007" and so 7, while
// a text that is no number gives 0.
int entidadeLinha(int codEmp, const QString &empresaDaLinha)
{
    if (codEmp != 0)
        return codEmp;
    return core::CompletaZeros(empresaDaLinha, 3).toInt();
}

// Walks the whole dataset, so the caller's row position is lost. With a chosen entity and the
// default rule, every row yields the same code and a single name is read.
QHash<int, QString> nomesDasEntidades(core::Tdm &dm, int codEmp, platform::data::Dataset &linhas, const QString &campo,
    const std::function<int(const QString &)> &entidade)
{
    QHash<int, QString> nomes;
    const auto le = [&](const QString &empresa) {
        const int codigo = entidade ? entidade(empresa) : entidadeLinha(codEmp, empresa);
        if (!nomes.contains(codigo))
            nomes.insert(codigo, dm.Retorna_Entidade(QStringLiteral("NOME"), codigo));
    };
    for (linhas.first(); !linhas.eof(); linhas.next())
        le(linhas.fieldValue(campo).toString());
    // Nothing to list: the pages are headed by the entity of no row (the chosen one, or the consolidated body).
    if (nomes.isEmpty())
        le(QString());
    linhas.first();
    return nomes;
}

QList<Component> cabecalhoComOrgao(double largura)
{
    using namespace infra::layout;
    QList<Component> h = cabecalhoPadrao(largura);
    h.append(rotulo(QStringLiteral("lblOrgao"), QStringLiteral("Órgão:"), { 0, 30, 15, 4 }, 8, true));
    h.append(rotulo(QStringLiteral("lblOrgaoNome"), {}, { 15, 30, 150, 4 }));
    h.append(rotulo(QStringLiteral("lblMunicipio"), QStringLiteral("Município:"), { 170, 30, 20, 4 }, 8, true));
    h.append(campo(QStringLiteral("dbCid"), QStringLiteral("Empresa"), QStringLiteral("CID"), { 190, 30, 80, 4 }));
    return h;
}

// One right out of the list is enough, and an empty list refuses. The exception leaves the caller
// at once, so this must run before any data is opened.
void verificaModulo(core::Tdm &dm, const QStringList &modulos, const QString &mensagem)
{
    core::TDmPermissao permissao(dm.QrAtualiza, dm.CdsAux);
    permissao.InserePermissao();
    for (const QString &modulo : modulos) {
        if (permissao.Verifica_permissao(modulo))
            return;
    }
    platform::ui::Dialogs::current().show(platform::ui::MessageType::Warning, QStringLiteral("Aviso"), mensagem);
    throw platform::Abort();
}

void verificaPatrimonio(core::Tdm &dm)
{
    verificaModulo(
        dm, { QStringLiteral("PATRIMONIO") }, QStringLiteral("Usuário não tem permissão no módulo Patrimônio"));
}

void verificaContas(core::Tdm &dm)
{
    verificaModulo(dm, { QStringLiteral("CONTAS") }, QStringLiteral("Usuário não tem permissão no módulo Contas"));
}

// Both memos are written on each call, because the layout may still hold the text of a print made
// with the other mode.
void aplicaDeclaracaoFixa(Layout &layout, int RgAssinaturas, const QString &memoBanda, const QString &texto)
{
    const bool fixa = RgAssinaturas == 0;
    layout.setText(memoBanda, texto);
    layout.setVisible(memoBanda, !fixa);
    layout.setText(QStringLiteral("ppMemoAss"), fixa ? texto : QString());
}

ColunaAssinatura colunaContador()
{
    const QString lay = QStringLiteral("AlteraLayout");
    const QString resp = QStringLiteral("Responsaveis");
    return { QStringLiteral("Responsável pelo Setor Contábil"),
        { { QStringLiteral("Nome:"), resp, QStringLiteral("CONTADORNOME") },
            { QStringLiteral("Matrícula:"), resp, QStringLiteral("CONTADORMATRICULA") },
            { QStringLiteral("CRC-QZ Nº"), lay, QStringLiteral("CRC_CONT") },
            { QStringLiteral("Data:"), lay, QStringLiteral("DATAFIM") }, { QStringLiteral("Assinatura:"), {}, {} } } };
}

// The prefix must match the field names of "Responsaveis": "TESOUREIRO" reads TESOUREIRONOME and
// TESOUREIROMATRICULA.
ColunaAssinatura colunaResponsavel(const QString &titulo, const QString &prefixo)
{
    const QString resp = QStringLiteral("Responsaveis");
    return { titulo,
        { { QStringLiteral("Nome:"), resp, prefixo + QStringLiteral("NOME") },
            { QStringLiteral("Matrícula:"), resp, prefixo + QStringLiteral("MATRICULA") },
            { QStringLiteral("Data:"), QStringLiteral("AlteraLayout"), QStringLiteral("DATAFIM") },
            { QStringLiteral("Assinatura:"), {}, {} } } };
}

// The standard block is built first and the children of its fixed part are then replaced. `fixo`
// refers to an element inside `componentes`, so nothing may be appended to that list while it is
// in use. The height is the larger of the two: a standard 40 against a fixed part of 35 gives
// max(40, 8 + 35 + 1) = 44.
double blocoAssinaturas277(
    QList<Component> &componentes, double topo, double largura, const QList<ColunaAssinatura> &colunas)
{
    using namespace infra::layout;
    const double altura = blocoAssinaturas(componentes, topo, largura);
    Component &fixo = blocoFixo(componentes);
    fixo.children.clear();
    Component memo = rotulo(QStringLiteral("ppMemoAss"), {}, { 0, 0, largura, 8 });
    memo.type = ComponentType::Memo;
    memo.wordWrap = true;
    fixo.children.append(memo);
    colunasAssinatura(fixo, 9, colunas);
    return qMax(altura, 8 + fixo.rect.height() + 1);
}

// The reset group has to be the name of a group in the layout, not the field it breaks on.
Component soma(
    const QString &nome, const QString &campo, const QRectF &rect, const QString &mascara, const QString &grupo)
{
    Component v;
    v.type = ComponentType::Variable;
    v.name = nome;
    v.field = campo;
    v.calc = platform::report::CalcType::Sum;
    v.mask = mascara;
    v.rect = rect;
    v.font.size = 8;
    v.font.bold = true;
    v.alignment = Qt::AlignRight | Qt::AlignTop;
    v.resetGroup = grupo;
    return v;
}

} // namespace reports::d277
