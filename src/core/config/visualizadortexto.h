#pragma once

#include <QString>

// The program that shows generated text files: MIRU.INI, section KAVOQZ, key BLOCO_NOTAS.
namespace core {

QString LeCaminhoVisualizador();
// Stores Caminho as given. Throws platform::os::FileWriteError when MIRU.INI cannot be written (it stays as it
// was).
void GravaCaminhoVisualizador(const QString &Caminho);
// Opens Arquivo with the viewer: the program started with the file as its one argument (no shell), or the
// desktop's default application when no viewer is set. False, with nothing started, when the viewer is not an
// executable file or could not be started.
bool AbreNoVisualizador(const QString &Arquivo);

} // namespace core
