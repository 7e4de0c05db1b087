#pragma once

#include "reports/infra/anexos.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace reports::d285 {

// Which launcher fields a model's option form receives besides the entity, the signature flags and the mode.
enum CampoAnexo285 {
    RecebeDataRef = 0x1,
    RecebeDatas = 0x2, // DtInicio, DtFim
    RecebePontos = 0x4, // DtInicioPontos, DtFimPontos
    RecebeDelib = 0x8,
    RecebeEntidade = 0x10, // lblEntNome
    RecebeTipo = 0x20,
    RecebeTipoQuadro = 0x40,
    RecebeDataFim = 0x80, // the form's own end-date edit
};

// One row of a launcher list and what it opens.
struct LinhaAnexo285
{
    QString MODELO;
    QString DESCRICAO;
    // The option form's class.
    QString tela;
    // New caption of the form's title panel; empty keeps the form's own.
    QString titulo;
    int campos = 0;
    QString Delib;
    // Report type set in the form's RgTipoRelatorio (-1: none), shown or hidden afterwards.
    int tipo = -1;
    bool tipoVisivel = false;
    QString TipoQuadro;
    // The user's module right the model needs ("CONTAS" for Modelos 1 to 3); empty: none.
    QString modulo;
};

// The list of the exercise: the 2024 list for 2024, the 2025 list for any other exercise; the trial-balance rows
// carry "BALANCETE CONTÁBIL DE VERIFICAÇÃO EM 31/12/" + the exercise.
QList<LinhaAnexo285> linhasAnexos285(int exercicio, const QString &anoExercicio);
// The caption of the list's tab.
QString tituloAbaAnexos285(int exercicio);

// Shared with the other annex launcher.
using infra::codEmpDoItem;
using infra::dataRefCliente;
using infra::defineDatasRelatorio;
using infra::itensEntidadesAnexos;

} // namespace reports::d285
