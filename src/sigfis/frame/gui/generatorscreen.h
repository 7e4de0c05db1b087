#pragma once

#include "sigfis/frame/regrasgerador.h"

#include "core/permissions/dmpermissao.h"
#include "platform/db/query.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace controls {
class TAkDateEdit;
}
namespace core {
class Tdm;
}
namespace platform::data {
class Dataset;
}

namespace sigfis {

class EscolhaEntidade;

// What the generator screens of every layout share: the permission module and the look-up query of the session,
// the entity and destination inputs, the settings every layout keeps, the refusal of a run, the debug switch, and
// the closing of the screen or of the program during a run. Each layout's screen builds its controls, names them
// to the base (ligaControles) and adds what its layout asks for.
class GeneratorScreen : public QWidget
{
    Q_OBJECT

public:
    ~GeneratorScreen() override;

    // Seams: the folder dialog, and the look-ups (tests answer them instead of the modal dialogs).
    std::function<QString(const QString &atual)> escolhePasta;
    std::function<bool(platform::data::Dataset *&escolhido)> localizaEmpresa;
    std::function<bool(QString &codigo, QString &nome)> localizaDestino;

    QString Mexer;

    bool executando() const { return m_executando; }

    // The screens' settings file, KAVOQZPARAM.INI in the exercise's folder.
    static QString arquivoINI();
    // Design mode, or the switch file "kavo_debug.config" in the program's folder, or the installation's switch
    // (setting "ARQUIVO_DEBUG": the switch file itself or the folder that holds "kavo_debug.config").
    static bool modoDebug();
    // Where a debug run writes its files: "KAVO_QZ" in the user's home folder, which the user can write; created
    // when missing.
    static QString pastaDebug();

protected:
    GeneratorScreen(core::Tdm &dm, QWidget *parent);

    // The controls every layout's screen has, as the screen built them.
    struct ControlesComuns
    {
        QComboBox *periodo;
        QLineEdit *nome;
        QLineEdit *cpf;
        controls::TAkDateEdit *dataInicio;
        QLineEdit *caminho;
        QLineEdit *empresa;
        QLabel *nomeEmpresa;
        QLineEdit *unidade;
        QLineEdit *destino;
        QLabel *nomeDestino;
        QCheckBox *cheio;
        QCheckBox *licitacao;
        QCheckBox *contrato;
        QCheckBox *relaciona;
        QCheckBox *filtroDataDiario;
        QCheckBox *partir01;
        QRadioButton *licitacaoPor[2];
        QRadioButton *contratoPor[2];
        QTabWidget *paginas;
        QWidget *abaEscolha;
    };
    // Ties the entity and destination inputs to their look-ups; Enter, Down and Up move between the inputs.
    void ligaControles(const ControlesComuns &controles);

    // The title bar, and the page of the run's SQL (shown in debug mode).
    static QLabel *criaTitulo();
    static QWidget *criaAbaSql(QPlainTextEdit *&memo);
    static QLineEdit *criaEdit(const QString &nome);
    // How many items of a file list are checked.
    static int marcadosNaLista(const QListWidget &lista);
    // Checks or unchecks every item of a file list; a blocked file is disabled and left unchecked.
    static void marcaLista(QListWidget &lista, bool marcar);
    static QPushButton *criaBotao(const QString &nome, const QString &texto);

    // The settings every layout keeps, shown on and read from the common controls.
    void mostraConfiguracao(const ConfiguracaoGerador &configuracao);
    void leConfiguracao(ConfiguracaoGerador &configuracao) const;

    // The handlers of the common inputs.
    void escolheEntidade();
    void saiEntidade();
    void escolheDestino();
    void saiDestino();
    void escolheCaminho();

    // A refused run: the message, then the folder dialog or the control the refusal names (the file list's page
    // for "CheckXML").
    void mostraRecusa(const RecusaGeracao &recusa);

    // The first showing runs FormShow, after the program's window was told to wait for a run in progress.
    void showEvent(QShowEvent *event) override;
    virtual void FormShow() = 0;
    // Asks the layout's run to stop after the file in progress.
    virtual void pedeParada() = 0;
    // A close during a run is put off until the run stopped; true when it was.
    bool adiaFechamento(QCloseEvent *event);
    // The program's window closing during a run: the run stops first and both close after it; true when handled.
    bool adiaFechamentoDaJanelaPrincipal(QObject *watched, QEvent *event);
    // Enter and Down move to the next control, Up to the previous one; true when the key was taken.
    bool moveFocoPorTecla(QEvent *event);
    // After a run during which the screen (or the program) was closed: closes it now.
    void fechaDepoisDaExecucao();
    // Closes the screen's window (its frame in the program's window).
    void fechaTela();

    core::Tdm &m_dm;
    std::unique_ptr<core::TDmPermissao> m_permissao;
    platform::db::Query m_consulta { QStringLiteral("qrConsulta") };
    std::unique_ptr<EscolhaEntidade> m_escolha;
    ControlesComuns m_comuns {};
    QPointer<QWidget> m_janelaPrincipal;
    bool m_mostrado = false;
    bool m_executando = false;
    bool m_fecharAoTerminar = false;
    bool m_fecharJanelaPrincipal = false;
};

} // namespace sigfis
