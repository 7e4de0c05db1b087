#pragma once

#include "core/intercept/firedac.h"
#include "platform/data/value.h"
#include "platform/report/report.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

namespace core {
class Tdm;
}

namespace reports::analysis {

// A statement with the values typed by the user as its parameters.
struct Comando
{
    QString sql;
    QList<std::pair<QString, platform::data::Value>> parametros;
};

// What the analytical reports share: the report under its layout key, the logo and client pipelines, the
// entity header labels and the output.
class RelatorioAnalitico
{
public:
    RelatorioAnalitico(core::Tdm &dm, QString chaveLayout, platform::report::Layout layoutEmbutido);
    virtual ~RelatorioAnalitico() = default;
    RelatorioAnalitico(const RelatorioAnalitico &) = delete;
    RelatorioAnalitico &operator=(const RelatorioAnalitico &) = delete;

    // Where a prepared report goes: the screen preview, installed by the screens.
    static std::function<void(platform::report::Report &)> dispositivo;

    QString chaveLayout() const { return m_chaveLayout; }

    platform::report::Report Relatorio;
    Intercept::FireDAC::TFDQuery qrLogo { QStringLiteral("qrLogo") };
    core::Tdm &dm;

protected:
    // The stored default layout of the key, when there is one.
    void carregaLayoutPadrao();
    // Logo (shown where its row says so), entity name, address and CNPJ of the entity (0: the client record)
    // and the printed title.
    void preencheCabecalho(int entidade, const QString &titulo);
    // The logo and the entity's lines only: the layout keeps its own title.
    void preencheCabecalho(int entidade);
    // What the preview is titled and the name its PDF is proposed under (the title, the entity, the period).
    void nomeia(const QString &titulo, int entidade, const QString &inicio, const QString &fim);
    void envia();

private:
    QString m_chaveLayout;
};

// What the screens show beside a typed code: the entity's name (empty when there is none), the group's description
// (nothing when there is no such group), and whether a code table holds a code; of the session's database.
QString nomeDaEntidade(core::Tdm &dm, const QString &codigo);
std::optional<QString> descricaoDoGrupo(core::Tdm &dm, const QString &codigo);
bool existeCodigo(core::Tdm &dm, const QString &tabela, const QString &coluna, const QString &codigo);

// Components of the built-in layouts: the header of the analytical reports across a width (logo, entity, CNPJ,
// exercise, address, title, page) and a sum of a field.
namespace layoutAnalitico {
QList<platform::report::Component> cabecalho(double largura);
platform::report::Component soma(
    const QString &nome, const QString &campo, const QRectF &rect, const QString &grupo = {}, bool negrito = true);
} // namespace layoutAnalitico

} // namespace reports::analysis
