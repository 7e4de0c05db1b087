#include "relatorioanalitico.h"

#include "reports/infra/databasenumber.h"
#include "reports/infra/modelo.h"
#include "reports/infra/udmrelatorios.h"

#include "core/data/basedados.h"
#include "core/data/cadcli.h"
#include "reports/infra/moneymask.h"

namespace reports::analysis {

using platform::report::Component;
using platform::report::ComponentType;

std::function<void(platform::report::Report &)> RelatorioAnalitico::dispositivo;

RelatorioAnalitico::RelatorioAnalitico(core::Tdm &dm, QString chaveLayout, platform::report::Layout layoutEmbutido)
    : Relatorio(QStringLiteral("Relatorio"), std::move(layoutEmbutido))
    , dm(dm)
    , m_chaveLayout(std::move(chaveLayout))
{
    qrLogo.setConnection(&dm.Conexao);
    Relatorio.pipelines().add(QStringLiteral("Logotipo"), qrLogo);
    Relatorio.pipelines().add(QStringLiteral("Cliente"), dm.CdsCli);
}

void RelatorioAnalitico::carregaLayoutPadrao()
{
    infra::dmRelatorios().CarregarLayoutPadrao({ &Relatorio }, m_chaveLayout, Relatorio);
}

void RelatorioAnalitico::preencheCabecalho(int entidade, const QString &titulo)
{
    preencheCabecalho(entidade);
    Relatorio.layout().setText(QStringLiteral("TITA"), titulo);
}

void RelatorioAnalitico::nomeia(const QString &titulo, int entidade, const QString &inicio, const QString &fim)
{
    Relatorio.setTitle(titulo);
    Relatorio.setDocumentName(
        infra::nomeDocumento(titulo, QString(), infra::entidadeDocumento(dm, entidade), inicio, fim));
}

void RelatorioAnalitico::preencheCabecalho(int entidade)
{
    platform::report::Layout &layout = Relatorio.layout();
    // The session's database only: the table holds a logo per database number.
    qrLogo.setSql(QStringLiteral("select * from logo") + infra::databaseFilter(dm, QString(), QStringLiteral("WHERE")));
    qrLogo.close();
    qrLogo.open();
    const platform::data::Field *mostra = qrLogo.findField(QStringLiteral("MOSTRA"));
    layout.setVisible(
        QStringLiteral("ppDBImage1"), mostra && !qrLogo.isEmpty() && mostra->asString().trimmed() == u"S");
    if (!dm.CdsCli.active())
        dm.CdsCli.open();
    layout.setText(QStringLiteral("TITEMPRESA"), dm.Retorna_Entidade(QStringLiteral("NOME"), entidade));
    layout.setText(QStringLiteral("endereco_entidade"), dm.Retorna_Entidade(QStringLiteral("ENDERECO"), entidade));
    layout.setText(QStringLiteral("cnpj_entidade"), dm.Retorna_Entidade(QStringLiteral("CNPJ"), entidade));
}

void RelatorioAnalitico::envia()
{
    if (dispositivo)
        dispositivo(Relatorio);
}

namespace {

} // namespace

QString nomeDaEntidade(core::Tdm &dm, const QString &codigo)
{
    bool ok = false;
    const int empresa = codigo.trimmed().toInt(&ok);
    if (!ok)
        return {};
    const auto linhas = dm.Conexao.select(
        QStringLiteral("select nome from TABEMPRESA where EMPRESA = :EMPRESA") + infra::databaseFilter(dm),
        { { QStringLiteral("EMPRESA"), platform::data::Value(empresa) } });
    return linhas.empty() ? QString() : linhas.front().at(0).toString();
}

std::optional<QString> descricaoDoGrupo(core::Tdm &dm, const QString &codigo)
{
    bool ok = false;
    const int grupo = codigo.trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    const auto linhas = dm.Conexao.select(
        QStringLiteral("select descricao from TABEMPGRUPO where GRUPO = :GRUPO") + infra::databaseFilter(dm),
        { { QStringLiteral("GRUPO"), platform::data::Value(grupo) } });
    if (linhas.empty())
        return std::nullopt;
    return linhas.front().at(0).toString();
}

bool existeCodigo(core::Tdm &dm, const QString &tabela, const QString &coluna, const QString &codigo)
{
    // Table and column come from the program, the code from the user.
    return !dm.Conexao
                .select(QStringLiteral("select 1 from %1 where %2 = :CODIGO").arg(tabela, coluna)
                        + infra::databaseFilter(dm),
                    { { QStringLiteral("CODIGO"), platform::data::Value(codigo.trimmed()) } })
                .empty();
}

namespace layoutAnalitico {

QList<Component> cabecalho(double largura)
{
    using infra::layout::campo;
    using infra::layout::rotulo;
    Component logo;
    logo.type = ComponentType::Image;
    logo.name = QStringLiteral("ppDBImage1");
    logo.pipeline = QStringLiteral("Logotipo");
    logo.field = QStringLiteral("LOGO");
    logo.rect = { 0, 0, 18, 18 };
    Component pagina;
    pagina.type = ComponentType::SystemVariable;
    pagina.name = QStringLiteral("ppPagina");
    pagina.systemVariable = platform::report::SystemVariableType::PageNumber;
    pagina.mask = QStringLiteral("pag 00");
    pagina.rect = { largura - 30, 0, 30, 4 };
    pagina.font.size = 8;
    pagina.alignment = Qt::AlignRight | Qt::AlignTop;
    Component exercicio = campo(QStringLiteral("ppExercicio"), QStringLiteral("Cliente"), QStringLiteral("MEXER"),
        { largura - 30, 5, 30, 4 }, {}, Qt::AlignRight | Qt::AlignTop);
    return { logo, pagina, rotulo(QStringLiteral("TITEMPRESA"), {}, { 22, 0, largura - 60, 5 }, 11, true),
        rotulo(QStringLiteral("cnpj_entidade"), {}, { 22, 6, largura - 60, 4 }),
        rotulo(QStringLiteral("endereco_entidade"), {}, { 22, 11, largura - 60, 4 }),
        rotulo(QStringLiteral("lblExercicio"), QStringLiteral("Exercício:"), { largura - 50, 5, 20, 4 }, 8, false,
            Qt::AlignRight | Qt::AlignTop),
        exercicio,
        rotulo(QStringLiteral("TITA"), {}, { 0, 19, largura, 6 }, 11, true, Qt::AlignHCenter | Qt::AlignTop) };
}

Component soma(const QString &nome, const QString &campo, const QRectF &rect, const QString &grupo, bool negrito)
{
    Component v;
    v.type = ComponentType::Variable;
    v.name = nome;
    v.field = campo;
    v.calc = platform::report::CalcType::Sum;
    v.mask = infra::moneyMask;
    v.rect = rect;
    v.resetGroup = grupo;
    v.font.size = 8;
    v.font.bold = negrito;
    v.alignment = Qt::AlignRight | Qt::AlignTop;
    return v;
}

} // namespace layoutAnalitico

} // namespace reports::analysis
