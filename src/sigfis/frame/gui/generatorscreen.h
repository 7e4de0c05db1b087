#pragma once

#include "sigfis/frame/gui/generatorparts.h"
#include "sigfis/frame/regrasgerador.h"

#include "controls/dateedit.h"
#include "core/permissions/dmpermissao.h"
#include "platform/db/query.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QWidget>

#include <functional>
#include <memory>

class QListWidget;
class QProgressBar;
class QStyledItemDelegate;
class QTableView;
class Tfrmaguarde;

namespace core {
class Tdm;
}
namespace platform::data {
class ClientDataSet;
class Dataset;
} // namespace platform::data
namespace platform::ui {
class DatasetTableModel;
}

namespace sigfis {

class EscolhaEntidade;

// The pictures of a file's status: 0 being filled, 1 written, 2 written with errors, 3 nothing found, 4 the
// layout's `quinta`; none for any other.
QIcon figuraStatus(int indice, QStyle::StandardPixmap quinta);

// What the generator screens of every layout share: the permission module and the look-up query of the session,
// the entity, destination and folder inputs, the settings every layout keeps, the screen's values a run takes, the
// run itself, the refusal of a run, the error log's page, the file list's page, the first showing, the debug switch,
// and the closing of the screen or of the program during a run. The base builds and owns these parts; each
// layout's screen places them, builds its generation page and adds what its layout asks for.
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

    // The parts every layout's screen has, built by the base: the common inputs, the title bar, the pages, the
    // error log's page, the file list's page, the page of the run's SQL (shown in debug mode), the stop button
    // and the error counter.
    GeneratorInputs &inputs() const { return *m_inputs; }
    QLabel *title() const { return m_title; }
    QTabWidget *pages() const { return m_pages; }
    ErrorLogPage &errorPage() const { return *m_errorPage; }
    FileListPage &fileListPage() const { return *m_fileListPage; }
    QWidget *sqlPage() const { return m_sqlPage; }
    QPlainTextEdit *sqlMemo() const { return m_sql; }
    QPushButton *stopButton() const { return m_stop; }
    QLabel *errorCounter() const { return m_errorCounter; }

protected:
    // The inputs tied to their look-ups and the folder dialog.
    GeneratorScreen(core::Tdm &dm, const QStringList &periods, const QString &monthOnlyText, QWidget *parent);

    // The layout's pages of the error log (over the run's error list) and of the file list (with its groups).
    void createErrorPage(
        const ErrorLogPage::Names &names, platform::data::ClientDataSet &errors, QStyledItemDelegate *status);
    void createFileListPage(const QList<QCheckBox *> &groups, int columnWidth);
    // The pages in their order: the layout's generation page, the error log, the file list under the layout's
    // caption, the SQL; from then on Enter, Down and Up move between the inputs.
    void addPages(QWidget *generationPage, const QString &fileListCaption);

    // The screen's values every layout's run takes, copied into the data module's filter (`_Empresa` is the
    // layout's).
    template <class Filtro> void preencheFiltro(Filtro &f) const
    {
        const GeneratorInputs &c = *m_inputs;
        f._CboMes = c.period->currentText();
        // The files go into the folder, also when it was typed without its final separator.
        f._EdCaminho = PastaComSeparador(c.folder->text());
        f._EdNome = c.name->text();
        f._EdCPF = c.cpf->text();
        f._EdUnidade = c.unit->text();
        f._EdDestino = c.destination->text();
        f._LblNome = c.entityName->text();
        f._EvDtInicio = c.startDate->DateText();
        f._ChRelaciona = c.relatedAccountsOnly->isChecked();
        f._ChLicitacao = c.noBidNumber->isChecked();
        f._ChContrato = c.noContractNumber->isChecked();
        f._ChCheio = c.onlyFilled->isChecked();
        f._CheckFazFiltroDataDiario = c.monthOnly->isChecked();
        f._ChCNPJ = c.validTaxIdsOnly->isChecked();
        f._CkPartir01 = c.actsFromJanuary->isChecked();
        f._Mexer = Mexer;
        f._CampoLicit = c.bidNumberBy[1]->isChecked() ? QStringLiteral("PROCESSO") : QStringLiteral("PROCLIC");
        f._CampoContrato = c.contractNumberBy[1]->isChecked() ? QStringLiteral("N") : QStringLiteral("C");
    }

    // The wait window with the text; hidden again.
    void abreAguarde(const QString &texto);
    void escondeAguarde();

    // A run: `geracao` with the screen marked as running; `terminou` (true when the run returned) once it has
    // ended, also when it failed. False when the screen or the program was closed meanwhile: they close now and
    // no outcome is shown.
    bool executaGeracao(const std::function<void()> &geracao, const std::function<void(bool concluida)> &terminou);

    // The settings every layout keeps, shown on and read from the common controls.
    void mostraConfiguracao(const ConfiguracaoGerador &configuracao);
    void leConfiguracao(ConfiguracaoGerador &configuracao) const;

    // The handlers of the common inputs.
    void escolheEntidade();
    void saiEntidade();
    void escolheDestino();
    void saiDestino();
    void escolheCaminho();

    // A message captioned "Atenção".
    static void avisa(platform::ui::MessageType tipo, const QString &mensagem);
    // A refused run: the message, then the folder dialog or the control the refusal names (the file list's page
    // for "CheckXML").
    void mostraRecusa(const RecusaGeracao &recusa);

    // The first showing runs FormShow, after the program's window was told to wait for a run in progress.
    void showEvent(QShowEvent *event) override;
    // The first page, the exercise in the title after `prefixoTitulo`, the saved settings and the file list
    // (leEscolhas), the user's rights (AplicaPermissoes); in debug mode the SQL page and the debug folder.
    void FormShow();
    virtual QString prefixoTitulo() const = 0;
    virtual void leEscolhas() = 0;
    // Limits the file groups to the rights of a user other than "MASTER" (outside design mode).
    virtual void AplicaPermissoes() = 0;
    // Saves the screen's settings.
    virtual void GravaINI() = 0;
    // A close during a run waits for it; otherwise the settings are saved.
    void closeEvent(QCloseEvent *event) override;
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
    std::unique_ptr<Tfrmaguarde> m_aguarde;
    QPointer<QWidget> m_janelaPrincipal;
    bool m_mostrado = false;
    bool m_executando = false;
    bool m_fecharAoTerminar = false;
    bool m_fecharJanelaPrincipal = false;

private:
    // The parts, reached through their accessors.
    GeneratorInputs *m_inputs;
    QLabel *m_title;
    QTabWidget *m_pages;
    ErrorLogPage *m_errorPage = nullptr;
    FileListPage *m_fileListPage = nullptr;
    QWidget *m_sqlPage;
    QPlainTextEdit *m_sql;
    QPushButton *m_stop;
    QLabel *m_errorCounter;
};

// The calls of a run that the views of every layout share, over the common controls; `View` is the layout's view
// of its data module.
template <class View> class GeneratorScreenWithView : public GeneratorScreen, public View
{
public:
    void limpaSql() override { sqlMemo()->clear(); }
    void adicionaLinhaSql(const QString &linha) override { sqlMemo()->appendPlainText(linha); }
    bool mostraSql() const override { return pages()->isTabVisible(pages()->indexOf(sqlPage())); }
    void legendaParar(const QString &legenda) override { stopButton()->setText(legenda); }
    void adicionaArquivoComErro(const QString &arquivo) override { errorPage().addFileWithErrors(arquivo); }
    void contadorErros(const QString &texto) override { errorCounter()->setText(texto); }
    void fechaAguarde() override { escondeAguarde(); }

protected:
    using GeneratorScreen::GeneratorScreen;
};

} // namespace sigfis
