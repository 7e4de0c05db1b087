#pragma once

#include <QSet>
#include <QString>

namespace platform::data {
class ClientDataSet;
}

// The generators' error list: SEQ, STATUS ("E" error, "A" warning), TIPO (the file), ID (the record's key), ERRO,
// SOLUCAO, kept in memory and saved empty to "LOG_ERROS.XML" in the court-tables folder at the start of a run.
namespace sigfis {

// Rebuilds the list empty, with ERRO of the given width, and replaces "LOG_ERROS.XML" with it (a run's start).
void criaListaErros(platform::data::ClientDataSet &erros, int larguraErro);
// Rebuilds the list empty, with ERRO of the given width, and leaves "LOG_ERROS.XML" as it is.
void montaListaErros(platform::data::ClientDataSet &erros, int larguraErro);

// Appends one entry, each text cut to its field; false, with nothing added, when the list already holds an entry
// of the same TIPO, ID and ERRO (compared without regard to case). With `chaves`, the keys of the entries so far,
// kept by the caller for long lists, take the place of the search of the list.
bool registraErro(platform::data::ClientDataSet &erros, int larguraErro, int seq, bool advertencia, const QString &tipo,
    const QString &id, const QString &erro, const QString &solucao, QSet<QString> *chaves = nullptr);

} // namespace sigfis
