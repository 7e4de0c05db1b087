#pragma once

#include <QString>

#include <functional>

namespace core {
class Tdm;
}
namespace platform::data {
class ClientDataSet;
}
namespace platform::sheet {
class Worksheet;
}

namespace relationships {

// Turns the court's code tables, copied by hand into a workbook (.xls or .xlsx), into the court-table files.
// Every table of a run is read whole before any file is replaced, and each file is replaced in one operation: a
// cell that cannot be read leaves the tables already in the folder as they were.
class CourtTableImporter
{
public:
    struct Tabelas
    {
        bool plano = false;
        bool receita = false;
        bool despesa = true;
        bool fonte = false;
    };

    explicit CourtTableImporter(core::Tdm &central);

    // The screen's status label, its status bar and its progress bar.
    std::function<void(const QString &texto)> mostraStatus;
    std::function<void(const QString &texto)> mostraLinha;
    std::function<void(int valor, int maximo)> mostraProgresso;

    // The levelled expense list of 2024 from the first sheet. True when the run ended without an error.
    bool gera2024(const QString &planilha, const QString &pasta, bool despesa);
    // The four tables until 2023 and the account relationship derived from the chart.
    bool geraAte2023(const QString &planilha, const QString &pasta, const Tabelas &tabelas);

    // The level of a court expense code: "1" to "5", "-" when no level fits.
    static QString nivelDespesa(const QString &codigo);

private:
    bool executa(const QString &planilha, const std::function<void(const QList<platform::sheet::Worksheet> &)> &corpo);
    using Linha = std::function<void(
        platform::data::ClientDataSet &tabela, const platform::sheet::Worksheet &folha, int linha)>;
    void leTabela(platform::data::ClientDataSet &tabela, const platform::sheet::Worksheet &folha, int primeira,
        const Linha &linha);
    void relacionamentoDoPlano(platform::data::ClientDataSet &plano, platform::data::ClientDataSet &config);

    core::Tdm &m_dm;
};

} // namespace relationships
