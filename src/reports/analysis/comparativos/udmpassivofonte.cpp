#include "udmpassivofonte.h"

#include "reports/infra/modelo.h"

#include "core/data/basedados.h"
#include "core/helpers/messages.h"
#include "reports/infra/databasenumber.h"
#include "reports/infra/moneymask.h"

namespace reports::analysis {

using platform::data::Value;
using platform::report::Component;
using platform::report::ComponentType;
using platform::report::Group;
using platform::report::Layout;
using platform::ui::MessageType;

TDmPassivoFonte::TDmPassivoFonte(core::Tdm &dm)
    : RelatorioAnalitico(dm, QStringLiteral("DmPassivoFonte"), layoutEmbutido())
{
    SqlRel.setConnection(&dm.Conexao);
    DspRel.setAllowCommandText(true);
    CdsRel.setProvider(&DspRel);
    Relatorio.pipelines().add(QStringLiteral("PipeRel"), CdsRel);
    // A line without fund source shows "Sim" in red.
    Relatorio.hooks().addBeforePrint(
        QStringLiteral("ppDetailBand1BeforePrint"), [](platform::report::PrintContext &contexto) {
            if (Component *texto = contexto.component(QStringLiteral("TxtSemFonte")))
                texto->font.color
                    = contexto.value(QStringLiteral("PipeRel"), QStringLiteral("SEMFONTE")).toString() == u"Sim"
                    ? QColor(Qt::red)
                    : QColor(Qt::black);
        });
}

std::optional<Comando> TDmPassivoFonte::montaComando()
{
    Comando comando;
    QStringList condicoes { QStringLiteral("A.DATAE <= :DATAFIM") };
    comando.parametros.append({ QStringLiteral("DATAFIM"), Tela.DataFim });
    if (Tela.REntidade == 1) {
        bool ok = false;
        const int empresa = Tela.Empresa.trimmed().toInt(&ok);
        if (!ok) {
            core::ExibeMensagem(QStringLiteral("Empresa deve ser informada!"), MessageType::Warning);
            return std::nullopt;
        }
        condicoes << QStringLiteral("A.UG = :EMPRESA");
        comando.parametros.append({ QStringLiteral("EMPRESA"), empresa });
    } else if (Tela.REntidade == 2 && !Tela.edGrupo.trimmed().isEmpty()) {
        const QString grupo = dm.MontaFiltroGrupo(QStringLiteral("A.UG"), Tela.edGrupo);
        if (grupo.isEmpty())
            core::ExibeMensagem(
                QStringLiteral("Nenhuma Empresa foi Encontrada Nesse Grupo(\"Consolidado\") !"), MessageType::Warning);
        else
            condicoes << grupo;
    }
    // Fund group and code compare as numbers: "01" and "1" are the same group.
    const QList<std::tuple<QString, QString, QString>> fontes {
        { Tela.FonGrupo, QStringLiteral("cast(coalesce(A.fongrupo,'01') as integer)"), QStringLiteral("FONGRUPO") },
        { Tela.FonCodigo, QStringLiteral("cast(coalesce(A.foncodigo,'00') as integer)"), QStringLiteral("FONCODIGO") },
    };
    for (const auto &[texto, expressao, nome] : fontes) {
        if (texto.trimmed().isEmpty())
            continue;
        bool ok = false;
        const int numero = texto.trimmed().toInt(&ok);
        if (!ok) {
            core::ExibeMensagem(
                u'\'' + texto.trimmed() + QStringLiteral("' não é um valor inteiro válido."), MessageType::Error);
            return std::nullopt;
        }
        condicoes << expressao + QStringLiteral(" = :") + nome;
        comando.parametros.append({ nome, numero });
    }
    if (!Tela.ContaContabil.trimmed().isEmpty()) {
        condicoes << QStringLiteral("A.Balco STARTING WITH :CONTA");
        comando.parametros.append({ QStringLiteral("CONTA"), Tela.ContaContabil.trimmed() });
    }
    const QString base = infra::databaseFilter(dm, QStringLiteral("A"), QString()).trimmed();
    if (!base.isEmpty())
        condicoes << base;
    comando.sql = QStringLiteral("select a.ug, b.n4, c.titco as titco_nivel4, a.balco, b.titco as titco_analitica, "
                                 "coalesce(a.isf,b.identificador_sup_finan)isf, ent.NOME AS EmpresaNome, "
                                 "coalesce(A.fongrupo,'01') as fongrupo, coalesce(A.foncodigo,'00') as foncodigo, "
                                 "COALESCE(FONGRUPO.FONGRUPODESC, 'RECURSO DO TESOURO') AS FONGRUPONOME, "
                                 "COALESCE(FONCODIGO.FONCODIGODESC, 'RECURSOS ORDINÁRIOS') AS FONCODIGONOME, "
                                 "iif (A.fongrupo is null and a.balco not like '2188%', 'Sim','Não') SEMFONTE, "
                                 "cast(sum(a.credi-a.debit) as numeric(14,2)) saldo from condia_kavo a "
                                 "inner join conpla_kavo b on a.balco=b.balco")
        + infra::sameDatabase(dm, QStringLiteral("b"), QStringLiteral("a"))
        + QStringLiteral(" inner join conpla_kavo c on c.balco=b.n4")
        + infra::sameDatabase(dm, QStringLiteral("c"), QStringLiteral("a"))
        + QStringLiteral(" inner join tabempresa ent on ent.EMPRESA = a.UG")
        + infra::sameDatabase(dm, QStringLiteral("ent"), QStringLiteral("a"))
        + QStringLiteral(" left join FONGRUPO on FONGRUPO.FONGRUPO = A.FONGRUPO")
        + infra::sameDatabase(dm, QStringLiteral("FONGRUPO"), QStringLiteral("a"))
        + QStringLiteral(" left join FONCODIGO on FONCODIGO.FONCODIGO = A.FONCODIGO")
        + infra::sameDatabase(dm, QStringLiteral("FONCODIGO"), QStringLiteral("a"))
        + QStringLiteral(" where a.balco like '2%' and coalesce(a.isf,b.identificador_sup_finan)='F' AND ")
        + condicoes.join(QStringLiteral(" AND "))
        // Ordered as the report's groups break: entity, fourth level, account, fund group.
        + QStringLiteral(" group by 1,2,3,4,5,6,7,8,9,10,11,12 having cast(sum(a.credi-a.debit) as numeric(14,2))<>0 "
                         "order by 1,2,4,8");
    return comando;
}

bool TDmPassivoFonte::Prepara()
{
    if (!Tela.DataFim.isValid()) {
        core::ExibeMensagem(QStringLiteral("Informe a Data do Período!"), MessageType::Information);
        return false;
    }
    const platform::db::ReadTransactionScope leituras(dm.Conexao); // the print reads in one transaction
    const std::optional<Comando> comando = montaComando();
    if (!comando)
        return false;
    carregaLayoutPadrao();
    CdsRel.close();
    CdsRel.setCommandText(comando->sql);
    CdsRel.params().clear();
    for (const auto &[nome, valor] : comando->parametros)
        CdsRel.params().add(nome).value = valor;
    CdsRel.open();
    preencheAviso();
    const int entidade = Tela.REntidade == 1 ? Tela.Empresa.trimmed().toInt() : 0;
    preencheCabecalho(entidade);
    const QString titulo = Relatorio.layout().text(QStringLiteral("TITA")).trimmed();
    nomeia(titulo.isEmpty() ? QStringLiteral("PASSIVO FINANCEIRO POR FONTE DE RECURSO") : titulo, entidade, QString(),
        Tela.DataFim.toString(QStringLiteral("dd/MM/yyyy")));
    return true;
}

void TDmPassivoFonte::preencheAviso()
{
    Component *aviso = Relatorio.layout().component(QStringLiteral("MmAviso"));
    if (!aviso)
        return;
    CdsRel.setFilterText(QStringLiteral("SEMFONTE = 'Sim' "));
    CdsRel.setFiltered(true);
    const bool diferencas = !CdsRel.isEmpty();
    CdsRel.setFiltered(false);
    CdsRel.setFilterText(QString());
    aviso->visible = true;
    if (diferencas) {
        aviso->font.color = Qt::red;
        aviso->text = QStringLiteral("Encontrado registros com diferenças de fontes de recursos.\n"
                                     "Acesse o módulo Diário Razão => Menu Lançamento Rotina => Verificação e Ajustes "
                                     "de Saldo (RESTOS A PAGAR - Passivo Financeiro Inicial) e faça o lançamento de "
                                     "ajuste.");
    } else {
        aviso->font.color = Qt::blue;
        aviso->text = QStringLiteral("Nenhuma diferença encontrada.");
    }
}

void TDmPassivoFonte::Imprimir()
{
    if (Prepara())
        envia();
}

Layout TDmPassivoFonte::layoutEmbutido()
{
    using namespace infra::layout;
    Layout l;
    l.name = QStringLiteral("Relatorio");
    l.pipeline = QStringLiteral("PipeRel");
    l.page.size = { 297, 210 };
    const double largura = 297 - 2 * 6.35;
    const double xSaldo = largura - 35;
    const QRectF rectSaldo { xSaldo, 0.5, 34, 4 };
    const Qt::Alignment direita = Qt::AlignRight | Qt::AlignTop;

    QList<Component> &h = l.pageHeader.components;
    l.pageHeader.height = 42;
    h = layoutAnalitico::cabecalho(largura);
    h.last().text = QStringLiteral("PASSIVO FINANCEIRO POR FONTE DE RECURSO");
    Component aviso = rotulo(QStringLiteral("MmAviso"), {}, { 0, 26, largura, 9 }, 8, true);
    aviso.type = ComponentType::Memo;
    aviso.wordWrap = true;
    aviso.visible = false;
    h.append(aviso);
    h.append(rotulo(QStringLiteral("lblFonteCodigo"), QStringLiteral("Fonte Código"), { 8, 36.5, 60, 4 }, 8, true));
    h.append(rotulo(QStringLiteral("lblIsf"), QStringLiteral("ISF"), { xSaldo - 45, 36.5, 10, 4 }, 8, true));
    h.append(
        rotulo(QStringLiteral("lblDiferenca"), QStringLiteral("Diferença?"), { xSaldo - 30, 36.5, 25, 4 }, 8, true));
    h.append(rotulo(QStringLiteral("lblSaldo"), QStringLiteral("Saldo"), { xSaldo, 36.5, 34, 4 }, 8, true, direita));
    h.append(linha(QStringLiteral("ppLine1"), { 0, 41, largura, 0 }));

    struct Nivel
    {
        QString nome, campo, rotulo, descricao;
        double recuo;
    };
    const QList<Nivel> niveis {
        { QStringLiteral("UG"), QStringLiteral("UG"), QStringLiteral("ENTIDADE: "), QStringLiteral("EMPRESANOME"), 0 },
        { QStringLiteral("N4"), QStringLiteral("N4"), QStringLiteral("4º NÍVEL: "), QStringLiteral("TITCO_NIVEL4"), 2 },
        { QStringLiteral("Balco"), QStringLiteral("BALCO"), QStringLiteral("CONTA CONTÁBIL: "),
            QStringLiteral("TITCO_ANALITICA"), 4 },
        { QStringLiteral("FonGrupo"), QStringLiteral("FONGRUPO"), QStringLiteral("FONTE GRUPO:"),
            QStringLiteral("FONGRUPONOME"), 6 },
    };
    for (const Nivel &n : niveis) {
        Group g;
        g.name = QStringLiteral("grp") + n.nome;
        g.field = n.campo;
        g.newPage = n.campo == u"UG"; // each entity on a page of its own
        g.keepTogether = !g.newPage;
        g.header.type = platform::report::BandType::GroupHeader;
        g.header.name = QStringLiteral("ppGroupHeader") + n.nome;
        g.header.height = 5;
        g.header.components = { rotulo(QStringLiteral("lbl") + n.nome, n.rotulo, { n.recuo, 0.5, 28, 4 }, 8, true),
            campo(QStringLiteral("txt") + n.nome, {}, n.campo, { n.recuo + 28, 0.5, 30, 4 }),
            campo(QStringLiteral("txtNome") + n.nome, {}, n.descricao, { n.recuo + 60, 0.5, xSaldo - n.recuo - 62, 4 }),
            layoutAnalitico::soma(QStringLiteral("vSoma") + n.nome, QStringLiteral("SALDO"), rectSaldo) };
        g.header.components[1].font.bold = true;
        g.footer.type = platform::report::BandType::GroupFooter;
        g.footer.name = QStringLiteral("ppGroupFooter") + n.nome;
        l.groups.append(g);
    }

    l.detail.height = 4.5;
    l.detail.beforePrint = QStringLiteral("ppDetailBand1BeforePrint");
    l.detail.components = { campo(QStringLiteral("txtFonCodigo"), {}, QStringLiteral("FONCODIGO"), { 8, 0.5, 12, 4 }),
        campo(QStringLiteral("txtFonCodigoNome"), {}, QStringLiteral("FONCODIGONOME"), { 21, 0.5, xSaldo - 67, 4 }),
        campo(QStringLiteral("txtIsf"), {}, QStringLiteral("ISF"), { xSaldo - 45, 0.5, 10, 4 }),
        campo(QStringLiteral("TxtSemFonte"), {}, QStringLiteral("SEMFONTE"), { xSaldo - 30, 0.5, 25, 4 }),
        campo(QStringLiteral("txtSaldo"), {}, QStringLiteral("SALDO"), rectSaldo, infra::moneyMask, direita) };
    return l;
}

} // namespace reports::analysis
