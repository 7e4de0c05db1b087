#pragma once

#include "platform/data/clientdataset.h"

#include <QString>

namespace core {
class Tdm;
}

namespace relationships {

// The working court chart of accounts ("PLANO_CONTAS_QZ.XML") edited row by row: the whole file is held, the rows
// of the exercise year are shown, and every save rewrites the whole file.
class ManualCourtChart
{
public:
    explicit ManualCourtChart(core::Tdm &central);

    platform::data::ClientDataSet Cds { QStringLiteral("Cds") };

    // Loads the chart; a missing file raises the file error.
    void abre();
    void Inserir();
    // Asks, deletes the current row and writes the file. True when deleted and written.
    bool Excluir();
    // Writes the whole chart to its file when the file exists. True when written.
    bool Salvar();
    // " Nº da Linha Atual: " and the current record number in six digits.
    QString linhaAtual() const;
    QString arquivo() const;

private:
    core::Tdm &m_dm;
};

} // namespace relationships
