/*
 * Lets the user choose the program that opens generated text files. The constructor builds the
 * form and fills the edit with the stored path, localiza replaces that text from a file picker,
 * and salva writes it back. The line edit is the only working copy, so a picked path is lost
 * unless salva runs.
 */
#include "ucaminhonotas.h"

#include "core/config/visualizadortexto.h"
#include "core/helpers/general.h"
#include "platform/os/errormessage.h"
#include "platform/ui/dialogs.h"

#include <QFileDialog>
#include <QFont>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace relationships {

using platform::ui::MessageType;

TfrmCaminhoNotas::TfrmCaminhoNotas(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCaminhoNotas"));
    setWindowTitle(QStringLiteral("Selecione o Aplicativo de Edição de Texto para Visualizar os Arquivos"));
    auto *layout = new QVBoxLayout(this);
    auto *titulo
        = new QLabel(QStringLiteral("  Selecione o Aplicativo de Edição de Texto para Visualizar os Arquivos"), this);
    QFont fonte = titulo->font();
    fonte.setBold(true);
    titulo->setFont(fonte);
    layout->addWidget(titulo);
    layout->addWidget(
        new QLabel(QStringLiteral("Selecione o Caminho do Aplicativo para Visualizar o Conteúdo do Arquivo Gerado,\n"
                                  "para visualizar o arquivo basta dar um duplo clique no arquivo desejado\n\n"
                                  "Ex: C:\\windows\\notepad.exe"),
            this));
    auto *grupo = new QGroupBox(QStringLiteral(" Salvo Arquivos em: "), this);
    auto *grupoLayout = new QHBoxLayout(grupo);
    EdtCaminho = new QLineEdit(grupo);
    EdtCaminho->setObjectName(QStringLiteral("EdtCaminho"));
    BtnLocalizar = new QPushButton(QStringLiteral("..."), grupo);
    // Push buttons in a QDialog are auto-default unless told otherwise, so without this Enter in
    // the path edit would open the file picker. BtnSalvar is switched off in the same way, which
    // leaves saving to an explicit click or its Alt+S shortcut.
    BtnLocalizar->setAutoDefault(false);
    grupoLayout->addWidget(EdtCaminho);
    grupoLayout->addWidget(BtnLocalizar);
    layout->addWidget(grupo);
    auto *botoes = new QHBoxLayout;
    BtnSalvar = new QPushButton(QStringLiteral("&Salvar"), this);
    BtnSalvar->setAutoDefault(false);
    botoes->addStretch();
    botoes->addWidget(BtnSalvar);
    layout->addLayout(botoes);
    resize(560, 220);

    connect(BtnLocalizar, &QPushButton::clicked, this, &TfrmCaminhoNotas::localiza);
    connect(BtnSalvar, &QPushButton::clicked, this, &TfrmCaminhoNotas::salva);
    EdtCaminho->setText(core::LeCaminhoVisualizador());
}

void TfrmCaminhoNotas::localiza()
{
    // Programs of this platform have no extension of their own.
    const QString caminho
        = QFileDialog::getOpenFileName(this, windowTitle(), EdtCaminho->text(), QStringLiteral("Aplicativos (*)"));
    // The picker returns an empty string when cancelled, and the path already typed must then
    // survive.
    if (!caminho.isEmpty())
        EdtCaminho->setText(caminho);
}

void TfrmCaminhoNotas::salva()
{
    // Stored as typed: the opener starts it only when it is an executable file.
    try {
        core::GravaCaminhoVisualizador(EdtCaminho->text());
    } catch (const std::exception &erro) {
        platform::ui::Dialogs::current().error(
            QString(), QStringLiteral("O parâmetro não foi salvo."), platform::os::errorMessage(erro));
        // Leaves before the success message. The typed text stays in the edit and the dialog stays
        // open, so the user can try again.
        return;
    }
    platform::ui::Dialogs::current().show(
        MessageType::Custom, QString(), QStringLiteral("Parâmetro Salvo Com Sucesso!"));
}

} // namespace relationships
