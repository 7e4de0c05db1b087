#include "relatorioproblemas.h"

#include "platform/report/listheader.h"

namespace relationships {

using namespace platform::report;

namespace {

constexpr double largura = 210 - 2 * 6.35;

Component campo(const QString &coluna, const QRectF &rect, ComponentType tipo = ComponentType::DataText)
{
    Component resultado = textComponent(tipo, QStringLiteral("pp") + coluna, rect, 8);
    resultado.field = coluna;
    return resultado;
}

Component linha(const QString &nome, double topo)
{
    return lineComponent(nome, topo, largura);
}

} // namespace

Layout layoutRelErro()
{
    Component moldura;
    moldura.type = ComponentType::Shape;
    moldura.name = QStringLiteral("ppMoldura");
    moldura.rect = QRectF(0, 0.5, largura, 5);
    Component solucao = campo(QStringLiteral("SOLUCAO"), QRectF(18, 4.5, largura - 20, 3.5), ComponentType::Memo);
    solucao.wordWrap = true;
    solucao.stretch = true;
    return errorListLayout(QStringLiteral("RelErro"), QStringLiteral("ppDBErro"),
        { QStringLiteral("ppCliente"), QStringLiteral("ppEndereco"), QStringLiteral("ppCNPJ"),
            QStringLiteral("ppExercicio") },
        QStringLiteral("RELAÇÃO DE PROBLEMAS ENCONTRADOS"), QStringLiteral("CHAVE"), QStringLiteral("Chave"),
        { moldura,
            labelComponent(QStringLiteral("ppRotuloTipo"), QStringLiteral("Tipo:"), QRectF(1, 1, 10, 4), 8, true),
            campo(QStringLiteral("TIPO"), QRectF(11, 1, 60, 4)),
            labelComponent(QStringLiteral("ppRotuloID"), QStringLiteral("ID:"), QRectF(73, 1, 7, 4), 8, true),
            campo(QStringLiteral("CHAVE"), QRectF(80, 1, 45, 4)),
            labelComponent(QStringLiteral("ppRotuloCampo"), QStringLiteral("CAMPO:"), QRectF(127, 1, 14, 4), 8, true),
            campo(QStringLiteral("VALOR"), QRectF(141, 1, largura - 142, 4)) },
        { labelComponent(QStringLiteral("ppRotuloErro"), QStringLiteral("Erro:"), QRectF(2, 0.5, 15, 4), 8, true),
            campo(QStringLiteral("ERRO"), QRectF(18, 0.5, largura - 20, 4)),
            labelComponent(
                QStringLiteral("ppRotuloSolucao"), QStringLiteral("Solução:"), QRectF(2, 4.5, 15, 4), 8, true),
            solucao });
}

Layout layoutListaEspecificacao()
{
    Layout layout;
    layout.name = QStringLiteral("ppReport1");
    layout.pipeline = QStringLiteral("XML");
    Component titulo = labelComponent(QStringLiteral("ppTitulo"), QString(), QRectF(0, 0, largura, 6), 11, true);
    titulo.alignment = Qt::AlignHCenter | Qt::AlignTop;
    Component paginas
        = textComponent(ComponentType::SystemVariable, QStringLiteral("ppPagina"), QRectF(largura - 40, 7, 40, 4), 8);
    paginas.systemVariable = SystemVariableType::PageNumberOfCount;
    paginas.alignment = Qt::AlignRight | Qt::AlignTop;
    Component lanc = labelComponent(
        QStringLiteral("ppRotuloTipo"), QStringLiteral("LANÇ."), QRectF(largura - 14, 12, 14, 4), 8, true);
    lanc.alignment = Qt::AlignHCenter | Qt::AlignTop;
    layout.pageHeader = { BandType::PageHeader, QStringLiteral("ppHeaderBand1"), 18, true,
        { titulo, paginas,
            labelComponent(QStringLiteral("ppRotuloCodigo"), QStringLiteral("CÓDIGO"), QRectF(0, 12, 40, 4), 8, true),
            labelComponent(QStringLiteral("ppRotuloDescricao"), QStringLiteral("DESCRIÇÃO"),
                QRectF(42, 12, largura - 58, 4), 8, true),
            lanc, linha(QStringLiteral("ppLinhaCabecalho"), 16.5) } };
    Component tipo = campo(QStringLiteral("TIPO"), QRectF(largura - 14, 0.5, 14, 4));
    tipo.alignment = Qt::AlignHCenter | Qt::AlignTop;
    layout.detail = { BandType::Detail, QStringLiteral("ppDetailBand1"), 5, true,
        { campo(QStringLiteral("CODIGO"), QRectF(0, 0.5, 40, 4)),
            campo(QStringLiteral("DESCRICAO"), QRectF(42, 0.5, largura - 58, 4)), tipo } };
    return layout;
}

} // namespace relationships
