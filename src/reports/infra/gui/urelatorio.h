#pragma once

#include "reports/infra/udmrelatorios.h"

#include <QDialog>

#include <functional>
#include <optional>

class QLabel;
class QMenu;
class QPushButton;
class QTreeWidget;

namespace platform::report {
class ReportViewer;
}

namespace reports::infra {

// The layout manager of one report key: lists its stored layouts, previews the selected one, edits it in the
// designer, adds, copies, renames and deletes layouts, saves and loads layout files, marks defaults. Every change
// applies at once, by the row's key.
class TFRelatorio : public QDialog
{
    Q_OBJECT

public:
    explicit TFRelatorio(TdmRelatorios &dm, QWidget *parent = nullptr);

    // Set before showing it.
    QString Formulario;
    QString Arquivo;
    Report *Rel_Original = nullptr;
    Report *Relatorio = nullptr;

    // Seams of the modal helpers (tests answer them). An input box: false on "Cancel".
    static std::function<bool(const QString &Caption, const QString &Prompt, QString &Valor)> perguntaTexto;
    static std::function<QString(QWidget *, const QString &Sugestao)> escolheArquivoSalvar;
    static std::function<QString(QWidget *)> escolheArquivoAbrir;
    // The designer on a layout with the fields of the report's pipelines, maximized and modal; the edited layout
    // when it was saved there.
    static std::function<std::optional<platform::report::Layout>(
        QWidget *, const platform::report::Layout &, const platform::report::Pipelines &)>
        abreDesigner;

    void PreencheRelatorios();
    void NovoRelatorio(int tipo);
    // The selected row's layout into Relatorio; false (with a message) when it cannot be shown.
    bool CarregarLayout();
    void RestaurarLayout();
    static QString RetiraSimbolos(const QString &s);
    void Desabilita(QWidget *Form);
    void Abilita(QWidget *Form);

    // Actions of the buttons and menu items.
    void BtnNovoClick();
    void BtnAlterarClick();
    void BtnExcluirClick();
    void BtnPadraoClick();
    void btnOriginalClick();
    void BtnOKClick();
    void Renomear1Click();
    void Copiar1Click();
    void SalvarArquivo1Click();
    void CarregarArquivo1Click();

    // The row shown as selected; -1 when none.
    int linhaSelecionada() const;
    bool selecionaLinha(int indice);
    const QList<LayoutArmazenado> &linhas() const { return m_linhas; }
    QTreeWidget *lista() const { return m_lvRelatorios; }
    platform::report::ReportViewer *visualizador() const { return m_ppVisualizar; }
    QString statusText() const;

protected:
    void showEvent(QShowEvent *event) override;
    // The window manager's frame is known once the window is mapped: the first move that shows it fits the
    // window again.
    void moveEvent(QMoveEvent *event) override;

private:
    // The whole window, frame included, on the screen's free area.
    void cabeNaTela();
    void lvRelatoriosSelectItem();
    void mostraVisualizacao();
    bool perguntaNome(QString &nome);
    // A change applied to the table: a refused one stays pending for "Ok" to report.
    bool aplicado(bool ok);
    // Runs one change of the table; false when it was not stored. A change whose commit the server did not
    // confirm is told as possibly stored (a deletion as possibly done) and the list read again; false too, and
    // "Ok" tells it again.
    bool aplica(const std::function<bool(TabelaLayouts &)> &alteracao, bool exclusao = false);
    TabelaLayouts tabela();
    const LayoutArmazenado *selecionado() const;

    TdmRelatorios &m_dm;
    QList<LayoutArmazenado> m_linhas;
    bool m_molduraVista = false;
    bool m_falhaPendente = false;
    bool m_incertaPendente = false;
    // Whether the list was read again after it.
    bool m_incertaRelida = false;
    QTreeWidget *m_lvRelatorios = nullptr;
    platform::report::ReportViewer *m_ppVisualizar = nullptr;
    QLabel *m_ppStatus = nullptr;
    QPushButton *m_btnCancelar = nullptr;
    QPushButton *m_btnOK = nullptr;
    QMenu *m_popFerramentas = nullptr;
};

// The pick list among several default layouts: closes only with a row chosen.
class TFRelatorioImp : public QDialog
{
    Q_OBJECT

public:
    explicit TFRelatorioImp(QWidget *parent = nullptr);

    void preenche(const QList<LayoutArmazenado> &linhas);
    int escolhido() const;
    QTreeWidget *lista() const { return m_lvRelatorios; }

    void done(int result) override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QTreeWidget *m_lvRelatorios = nullptr;
};

// Installs the pick list and the manager as the screens of TdmRelatorios.
void registerScreensLayout();

} // namespace reports::infra
