#include "cadastromanualkavo.h"

#include "core/data/basedados.h"
#include "platform/os/atomicfile.h"
#include "platform/ui/dialogs.h"
#include "relationships/tabelaskavo.h"

#include <QFileInfo>

namespace relationships {

using platform::ui::Button;
using platform::ui::Dialogs;
using platform::ui::MessageType;

ManualCourtChart::ManualCourtChart(core::Tdm &central)
    : m_dm(central)
{
}

QString ManualCourtChart::arquivo() const
{
    return tabelaskavo::caminho(m_dm.ArqPlanoXML);
}

void ManualCourtChart::abre()
{
    // A missing file is refused as the reader words it ("Não foi possível ler o arquivo ...").
    if (!tabelaskavo::abre(Cds, m_dm.ArqPlanoXML, m_dm.DMExercicio))
        Cds.loadFromFile(arquivo());
    Cds.setIndexFieldNames(QStringLiteral("CODIGO"));
    Cds.first();
}

void ManualCourtChart::Inserir()
{
    Cds.insert();
}

bool ManualCourtChart::Excluir()
{
    if (!Cds.active() || Cds.isEmpty())
        return false;
    const QString texto = QStringLiteral("Deseja realmente excluir o registro: \"")
        + Cds.fieldByName(QStringLiteral("CODIGO")).asString() + QStringLiteral("\" \nConfirma?");
    if (Dialogs::current().show(
            MessageType::Confirmation, QStringLiteral("Excluir?"), texto, Button::Yes | Button::No, Button::No)
        != Button::Yes)
        return false;
    try {
        Cds.remove();
        tabelaskavo::grava(Cds, m_dm.ArqPlanoXML);
    } catch (const std::exception &) {
        Dialogs::current().show(MessageType::Error, QString(),
            QStringLiteral("Erro ao Excluir o Registro. Processo Cancelado!"), Button::Yes);
        return false;
    }
    Dialogs::current().information(QString(), QStringLiteral("REgistro Excluido com Sucesso!"));
    return true;
}

bool ManualCourtChart::Salvar()
{
    if (!QFileInfo::exists(arquivo())) {
        Dialogs::current().show(MessageType::Warning, QString(),
            QStringLiteral("Arquivo ou Pasta não Encontrada ou não foi Selecionada."), Button::Yes);
        return false;
    }
    try {
        // A record inserted with nothing typed in it is dropped, as a grid drops an empty new row.
        if (Cds.state() == platform::data::DatasetState::Insert && !Cds.modified())
            Cds.cancel();
        Cds.checkBrowseMode();
        tabelaskavo::grava(Cds, m_dm.ArqPlanoXML);
    } catch (const std::exception &) {
        Dialogs::current().show(MessageType::Error, QString(),
            QStringLiteral("Erro ao salvar o Arquivo. Processo Cancelado!"), Button::Yes);
        return false;
    }
    Dialogs::current().information(QString(), QStringLiteral("Arquivo Salvo com Sucesso!"));
    return true;
}

QString ManualCourtChart::linhaAtual() const
{
    return QStringLiteral(" Nº da Linha Atual: ")
        + QStringLiteral("%1").arg(Cds.active() ? Cds.recNo() : 0, 6, 10, QLatin1Char('0'));
}

} // namespace relationships
