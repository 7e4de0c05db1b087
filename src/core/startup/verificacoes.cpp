/*
 * Decides whether the installation is recent enough to go on, telling the user what to update when
 * it is not. verificaScript compares the script number in the database with ScriptMinimo.
 * verificaProgramasCompanheiros passes each companion through verificaPrograma, which takes the
 * wording of the version message as a function so that both share one check. The results are plain
 * booleans; closing the program is left to the caller.
 */
#include "verificacoes.h"

#include "core/config/installationsettings.h"
#include "core/helpers/general.h"
#include "platform/os/pathlookup.h"
#include "platform/ui/dialogs.h"

#include <QFileInfo>

#include <exception>
#include <functional>

namespace core {

namespace {

const QChar CR = u'\r';

// The plain message box of the start-up checks, with the program's name as caption.
void mensagem(const QString &texto)
{
    platform::ui::Dialogs::current().show(platform::ui::MessageType::Custom, QString(), texto);
}

QString versaoAtual(const QString &versao)
{
    return QString(CR) + CR + QStringLiteral("Versão Atual: \"") + versao + u'"';
}

QString naoEncontrado(const QString &programa)
{
    return QStringLiteral("O programa \"") + programa + QStringLiteral("\" não foi encontrado na pasta do sistema.")
        + CR + QStringLiteral("É necessário atualizar o sistema.");
}

// One companion: missing (message), then its version against the minimum (message). An error ends the check
// without a message.
bool verificaPrograma(const QString &pastaPrograma, const QString &programa, const platform::os::FileVersion &minima,
    const std::function<QString(const QString &)> &mensagemVersao)
{
    // Declared outside the try so that a false already set survives a later exception.
    bool valido = true;
    try {
        // Nothing is put between folder and name, so pastaPrograma has to end with its separator.
        const QString arquivo = platform::os::resolveExistingPath(pastaPrograma + programa);
        if (!QFileInfo(arquivo).isFile()) {
            mensagem(naoEncontrado(programa));
            valido = false;
        }
        const platform::os::FileVersion versao
            = platform::os::readFileVersion(arquivo).value_or(platform::os::FileVersion {});
        if (versao < minima) {
            mensagem(mensagemVersao(RetornaVersaoArquivo(arquivo)));
            valido = false;
        }
    } catch (const std::exception &) {
    }
    return valido;
}

} // namespace

QString programaTabelasAuxiliares()
{
    return installationSetting(QStringLiteral("PROGRAMA_TABELAS_AUXILIARES"), QStringLiteral("TabelasAuxiliares.exe"));
}

QString programaDiario()
{
    return installationSetting(QStringLiteral("PROGRAMA_DIARIO"), QStringLiteral("Diario.exe"));
}

QString programaCadastroDuplicado()
{
    return installationSetting(
        QStringLiteral("PROGRAMA_CADASTRO_DUPLICADO"), QStringLiteral("AcertaCadastroDuplicado.exe"));
}

bool verificaScript(platform::db::Query &QrAtualiza)
{
    QrAtualiza.close();
    QrAtualiza.setSql(QStringLiteral("SELECT * FROM VERSAO"));
    QrAtualiza.open();
    // Script 8006 gives the message and 8007 passes. The number is taken before the query is
    // closed, and the query is closed before the dialog waits for the user.
    const int script = QrAtualiza.isEmpty() ? 0 : QrAtualiza.fieldValue(QStringLiteral("NROSCRIPT")).toInt();
    QrAtualiza.close();
    if (script >= ScriptMinimo)
        return true;
    mensagem(QStringLiteral("A Tabela de Definições (TABDEF) está desatualizada!!!") + CR
        + QStringLiteral("Entre no Módulo Principal > Menu Atualização e efetue a atualização do mesmo!!!"));
    return false;
}

bool verificaProgramasCompanheiros(const QString &pastaPrograma, const QString &exercicio)
{
    // Read once, so the file that is checked and the name in the message are the same.
    const QString tabelas = programaTabelasAuxiliares();
    bool valido = verificaPrograma(pastaPrograma, tabelas, VersaoMinimaTabelasAuxiliares, [&](const QString &versao) {
        return QStringLiteral("Necessário atualizar e executar o programa \"") + tabelas
            + QStringLiteral("\" do exercício atual (") + exercicio + QStringLiteral(").") + versaoAtual(versao);
    });
    // The call stands to the left of && so that it runs even when the first companion failed. With
    // valido first, short-circuit evaluation would skip this check and the user would learn of the
    // second problem only at a later start.
    valido = verificaPrograma(pastaPrograma, programaDiario(), VersaoMinimaDiario, [](const QString &versao) {
        return QStringLiteral("Necessário atualizar o Módulo \"Diário\" antes de continuar.") + versaoAtual(versao);
    }) && valido;
    return valido;
}

} // namespace core
