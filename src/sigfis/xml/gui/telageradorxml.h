#pragma once

#include "sigfis/frame/gui/generatorscreen.h"
#include "sigfis/xml/geradorxml.h"

#include <memory>

namespace core {
class TDmFD;
}

namespace sigfis::xml {

// "Gerar Arquivos para o SIGFIS" of the XML layouts: the user's choices, their checks, a run of the generator, its
// progress, the status of each file and the error log with its printed list. The choices are kept in
// KAVOQZPARAM.INI. Each layout's screen gives its data module, name and file groups.
class TelaGeradorXml : public GeneratorScreenWithView<IGeraArquivoXmlView>
{
    Q_OBJECT

public:
    ~TelaGeradorXml() override;

    // Handlers.
    void btnGeraArqClick();
    void BitPararClick();
    void btnAbrirClick();
    void btnEntidadeClick();
    void EdEmpresaExit();
    void btnDestinoClick();
    void EdDestinoExit();
    void CheckBoxXMLClick();
    void ckContabilClick();
    void ComboFiltroErroChange();
    void btnVisualizarClick();

    // Settings.
    void GravaINI() override;
    void LeINI();

    GeradorXml &DMGeraXML() { return *m_DMGeraXML; }

    // The layout's controls (the common ones are the base's parts).
    QWidget *TabGeracao;
    QPushButton *btnGeraArq;
    QTableView *GridArquivos;
    QProgressBar *GParte, *GTodos;
    QWidget *pBase;
    QCheckBox *ckOrcamento, *ckContabil;
    QCheckBox *ckPPA = nullptr; // the 2024 layout's group of the plan files

    // The generator view (beside what the base shows).
    bool arquivoMarcado(const QString &nome) const override;
    void reiniciaPainelProgresso() override;
    void desabilitaBotoes() override;
    void habilitaGeracao() override;
    void mostraAguarde() override;
    void progresso() override { MostraProgresso(); }
    void processaMensagens() override;

protected:
    // The layout's screen: its name, its data module and its file groups ("Orçamento", "PPA" and "Contábil" in the
    // 2024 layout).
    struct LeiauteTela
    {
        QString nome;
        QString cabecalho; // the heading of the generation tab; none when empty
        bool grupoPPA = false;
        // A stop asked for during a run leaves "Imprimir" disabled until the run is over.
        bool imprimirAposGeracao = false;
        // The file statuses in the order the legend shows them.
        QList<int> legenda { 1, 2, 0, 3 };
    };
    using CriaModulo = std::function<std::unique_ptr<GeradorXml>(IGeraArquivoXmlView &view)>;
    TelaGeradorXml(core::Tdm &dm, const CriaModulo &criaModulo, const LeiauteTela &leiaute, QWidget *parent);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString prefixoTitulo() const override;
    void leEscolhas() override;
    void pedeParada() override;
    void CarregaListaArquivos();
    void AplicaPermissoes() override;
    void PreencheFiltroTela();
    void MostraProgresso();
    void ZeraProgresso();
    void executa();
    // Shows the "Log de Erros" tab, printable.
    void mostraLogDeErros();
    bool escolhaPermitida();
    void mostraColunasStatus();
    QWidget *criaAbaGeracao(const LeiauteTela &leiaute);
    QList<QCheckBox *> criaGrupos(bool grupoPPA);

    std::unique_ptr<GeradorXml> m_DMGeraXML;
    bool m_imprimirAposGeracao = false;
    std::unique_ptr<platform::ui::DatasetTableModel> m_modeloStatus;
};

} // namespace sigfis::xml
