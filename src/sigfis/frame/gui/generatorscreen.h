#pragma once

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

class QGridLayout;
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
// and the closing of the screen or of the program during a run. Each layout's screen builds its controls (with the
// base's builders), names them to the base (ligaControles) and adds what its layout asks for.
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
        QCheckBox *cnpj;
        QRadioButton *licitacaoPor[2];
        QRadioButton *contratoPor[2];
        QLabel *titulo;
        QTabWidget *paginas;
        QWidget *abaErros;
        QWidget *abaEscolha;
        QWidget *abaSql;
        QPlainTextEdit *sql;
        QPushButton *parar;
        QLabel *contadorErros;
    };
    // Ties the entity, destination and folder inputs to their look-ups; Enter, Down and Up move between the inputs.
    void ligaControles(const ControlesComuns &controles);

    // The inputs of the first page every layout has, built into the screen's own members.
    struct Entradas
    {
        QComboBox *&periodo;
        QLineEdit *&nome;
        QLineEdit *&cpf;
        controls::TAkDateEdit *&dataInicio;
        QLineEdit *&caminho;
        QPushButton *&abrir;
        QLineEdit *&empresa;
        QPushButton *&entidade;
        QLabel *&nomeEmpresa;
        QLineEdit *&unidade;
        QLineEdit *&destino;
        QPushButton *&botaoDestino;
        QLabel *&nomeDestino;
    };
    // Builds them, the period list with nothing chosen, the buttons tied to the look-ups and the folder dialog;
    // returns the grid of the period and the responsible person.
    QGridLayout *criaEntradas(const Entradas &entradas, const QStringList &periodos);

    // The error log's page, built into the screen's own members: the kind and file filters, the print button, the
    // grid over the run's error list and the memo of the cell chosen.
    struct AbaErros
    {
        QComboBox *&filtro;
        QComboBox *&arquivos;
        QPushButton *&imprimir;
        QTableView *&grade;
        QPlainTextEdit *&celula;
    };
    struct NomesAbaErros
    {
        QString rotuloFiltro;
        QString arquivos;
        QString imprimir;
        QString celula;
    };
    // The grid's titles and widths follow the list; `status` draws its STATUS column. A click on a title sorts the
    // list, a click on a cell shows it in the memo; the filters filter the list (filtraErros).
    QWidget *criaAbaErros(const AbaErros &aba, const NomesAbaErros &nomes, platform::data::ClientDataSet &erros,
        QStyledItemDelegate *status);
    // The list's filter for the two filters' texts.
    void filtraErros();
    // The grid's current cell in the memo.
    void mostraCelulaLog();

    // The file list's page: the layout's group boxes in a row, the list in columns `largura` pixels wide and the
    // "Marcar/Desmarcar Todos." box, checked. When the user's rights leave no group to choose, the row says why.
    QWidget *criaAbaEscolha(const QList<QCheckBox *> &grupos, int largura, QListWidget *&lista, QCheckBox *&todos);
    // Fills a file list with the files, unchecked.
    static void preencheLista(QListWidget &lista, const QStringList &arquivos);
    // A read-only grid whose last column takes the rest of the width.
    static QTableView *criaGrade(const QString &nome);

    // The screen's values every layout's run takes, copied into the data module's filter (`_Empresa` is the
    // layout's).
    template <class Filtro> void preencheFiltro(Filtro &f) const
    {
        const ControlesComuns &c = m_comuns;
        f._CboMes = c.periodo->currentText();
        // The files go into the folder, also when it was typed without its final separator.
        f._EdCaminho = PastaComSeparador(c.caminho->text());
        f._EdNome = c.nome->text();
        f._EdCPF = c.cpf->text();
        f._EdUnidade = c.unidade->text();
        f._EdDestino = c.destino->text();
        f._LblNome = c.nomeEmpresa->text();
        f._EvDtInicio = c.dataInicio->DateText();
        f._ChRelaciona = c.relaciona->isChecked();
        f._ChLicitacao = c.licitacao->isChecked();
        f._ChContrato = c.contrato->isChecked();
        f._ChCheio = c.cheio->isChecked();
        f._CheckFazFiltroDataDiario = c.filtroDataDiario->isChecked();
        f._ChCNPJ = c.cnpj->isChecked();
        f._CkPartir01 = c.partir01->isChecked();
        f._Mexer = Mexer;
        f._CampoLicit = c.licitacaoPor[1]->isChecked() ? QStringLiteral("PROCESSO") : QStringLiteral("PROCLIC");
        f._CampoContrato = c.contratoPor[1]->isChecked() ? QStringLiteral("N") : QStringLiteral("C");
    }

    // The wait window with the text; hidden again.
    void abreAguarde(const QString &texto);
    void escondeAguarde();

    // A run: `geracao` with the screen marked as running; `terminou` (true when the run returned) once it has
    // ended, also when it failed. False when the screen or the program was closed meanwhile: they close now and
    // no outcome is shown.
    bool executaGeracao(const std::function<void()> &geracao, const std::function<void(bool concluida)> &terminou);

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
    ControlesComuns m_comuns {};
    std::unique_ptr<platform::ui::DatasetTableModel> m_modeloErros;
    platform::data::ClientDataSet *m_erros = nullptr;
    QComboBox *m_filtroErros = nullptr;
    QComboBox *m_arquivosComErro = nullptr;
    QTableView *m_gradeErros = nullptr;
    QPlainTextEdit *m_celulaErro = nullptr;
    QList<QCheckBox *> m_grupos;
    QLabel *m_semPermissao = nullptr;
    std::unique_ptr<Tfrmaguarde> m_aguarde;
    QPointer<QWidget> m_janelaPrincipal;
    bool m_mostrado = false;
    bool m_executando = false;
    bool m_fecharAoTerminar = false;
    bool m_fecharJanelaPrincipal = false;
};

// The calls of a run that the views of every layout share, over the common controls; `View` is the layout's view
// of its data module.
template <class View> class GeneratorScreenWithView : public GeneratorScreen, public View
{
public:
    void limpaSql() override { m_comuns.sql->clear(); }
    void adicionaLinhaSql(const QString &linha) override { m_comuns.sql->appendPlainText(linha); }
    bool mostraSql() const override
    {
        return m_comuns.paginas->isTabVisible(m_comuns.paginas->indexOf(m_comuns.abaSql));
    }
    void legendaParar(const QString &legenda) override { m_comuns.parar->setText(legenda); }
    void adicionaArquivoComErro(const QString &arquivo) override
    {
        if (m_arquivosComErro->findText(arquivo) < 0)
            m_arquivosComErro->addItem(arquivo);
    }
    void contadorErros(const QString &texto) override { m_comuns.contadorErros->setText(texto); }
    void fechaAguarde() override { escondeAguarde(); }

protected:
    using GeneratorScreen::GeneratorScreen;
};

} // namespace sigfis
